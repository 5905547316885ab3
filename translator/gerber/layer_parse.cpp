// The Gerber layer parse of the translation engine: the board library's RS-274X reader reads
// the file and hands its drawing objects over; the engine builds its own form of the layer from
// them (pads and polylines by reference to the aperture primitives named after the layer,
// compiled at the end) and adds what the job needs around it: the job's number format in and
// out, range warnings, cancel and the question whether to keep a layer whose parse failed.
#include <cmath>
#include <functional>
#include <set>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "translator/files/file_helpers.h"
#include "translator/gerber/aperture_shapes.h"
#include "translator/gerber/cls_layer.h"
#include "translator/gerber/layer_builder.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/engine_strings.h"
#include "translator/steps/format_step.h"

namespace ventrix {

namespace {

constexpr float kReasonableInches = 100.0f;

void CopyFormatIn(const clsFormat& from, qsb::NumericFormat& to) {
  to.SetFormatString(from.FormatString);
  to.SetScaleFactor(from.ScaleFactor == 0 ? 1.0f : from.ScaleFactor);
  to.SetPackingStyle(static_cast<qsb::qviPackingStyle>(
      from.PackingStyle >= 0 && from.PackingStyle <= 3 ? from.PackingStyle : 0));
  to.SetUnits(static_cast<qsb::qviUnits>(from.Units()));
}

void CopyFormatOut(const qsb::NumericFormat& from, clsFormat& to) {
  to.FormatString = from.FormatString();
  to.PackingStyle = static_cast<int32_t>(from.PackingStyle());
  to.SetUnits(static_cast<int32_t>(from.Units()));
}

// While it lives, the board layer's load progress moves the step's progress bar; the layer's
// own handler comes back afterwards.
class StepProgressFromLayer {
 public:
  explicit StepProgressFromLayer(qsb::Layer& layer) : layer_(layer), before_(layer.Events().LoadProgress) {
    layer_.Events().LoadProgress = [](float percent) {
      gsSetProgressPercent(State().window["pbStepProgress"], static_cast<int32_t>(std::lround(percent * 10)),
                           1000);
    };
  }
  ~StepProgressFromLayer() { layer_.Events().LoadProgress = std::move(before_); }
  StepProgressFromLayer(const StepProgressFromLayer&) = delete;
  StepProgressFromLayer& operator=(const StepProgressFromLayer&) = delete;

 private:
  qsb::Layer& layer_;
  std::function<void(float)> before_;
};

// While it lives, GenCAM dimensions are read as they stand: the pads' position texts are inches,
// whatever units a GenCAM file read before left in force.
class PlainGenCamUnits {
 public:
  PlainGenCamUnits() : before_(qsb::State().gencamUnitFactor) { qsb::State().gencamUnitFactor = 1.0f; }
  ~PlainGenCamUnits() { qsb::State().gencamUnitFactor = before_; }
  PlainGenCamUnits(const PlainGenCamUnits&) = delete;
  PlainGenCamUnits& operator=(const PlainGenCamUnits&) = delete;

 private:
  float before_;
};

}  // namespace

std::string clsLayer::ApertureName(int32_t dCode) const {
  return platform::FormatInt(LayerID) + ":" + platform::FormatInt(dCode);
}

void clsLayer::RunParse(int16_t& RunError) {
  VentrixState& st = State();
  if (!st.gCircuitBoard) throw platform::Error(31001, "clsLayer", "No DataBase Selected");
  // What the layer held before, so that a "No" below takes the parse off again.
  qsb::LineArray linesBefore;
  qsb::PadList padsBefore;
  const bool heldNothing = !layer_ || (layer_->NextRecordIndex() <= 1 && layer_->PadCount() == 0);
  if (layer_) gsCopyLayerArraysInUse(*layer_, linesBefore, padsBefore);
  // The product's primitives named after the layer's ID before the parse (another board's layer
  // may have the same ID): a discarded parse takes away only those it made.
  const std::string prefix = platform::FormatInt(LayerID) + ":";
  std::set<std::string> namedBefore;
  if (st.gProduct)
    for (int32_t i = 1; i <= st.gProduct->Primitives().Count(); ++i) {
      const std::string& name = st.gProduct->Primitives().Item(i)->Name();
      if (name.rfind(prefix, 0) == 0) namedBefore.insert(name);
    }
  if (ParseLayer(LayerID, RunError)) return;
  const platform::MsgBoxResult answer = platform::MsgBox(
      "Error parsing layer " + LayerPath + "!  " + runErrorDescription_ + ". Do you want to save the layer?",
      platform::MsgBoxStyle::YesNo, "Load Gerber Layer");
  // "No" is obeyed: a layer made for this file goes from the board; one that held content before
  // keeps that and loses what this parse added.
  if (answer != platform::MsgBoxResult::No || !layer_) return;
  if (heldNothing) {
    // The aperture primitives the parse named after the layer go with it: a later layer may get
    // its ID.
    if (st.gProduct) {
      qsb::Primitives& primitives = st.gProduct->Primitives();
      for (int32_t i = primitives.Count(); i >= 1; --i) {
        const std::string& name = primitives.Item(i)->Name();
        if (name.rfind(prefix, 0) == 0 && namedBefore.count(name) == 0) primitives.Remove(i);
      }
    }
    st.gCircuitBoard->Layers()->Remove(std::string_view(layer_->Key()));
    layer_.reset();
    discarded_ = true;
    return;
  }
  layer_->psCopyLayerArrays(linesBefore, padsBefore);
  layer_->psBuildPadTraceIndex();
  layer_->psBuildPadSearchIndex();
}

bool clsLayer::ParseLayer(int16_t ln, int16_t& RunError) {
  VentrixState& st = State();
  parseMessages_.clear();
  runErrorDescription_.clear();
  if (!layer_ || !st.gCircuitBoard) {
    RunError = 31001;
    runErrorDescription_ = gfGetResStringHead(31001);
    return false;
  }
  qsb::Gerber gerber(layer_.get(), st.gCircuitBoard.get());
  if (st.gCurrentFormat) CopyFormatIn(*st.gCurrentFormat, gerber.Format());
  gerber.SetAbsoluteData(AbsoluteData);

  bool cancelled = false, refused = false, warningsOff = false, askedContinue = false;
  qsb::Gerber::ParseHooks hooks;
  hooks.DefaultApertures = true;
  gsSetEngineReading(hooks);
  // Without a number format a file reads until it first needs one: a file of comments loads.
  hooks.FormatNeeded = [&]() {
    if (!st.gCurrentFormat) throw platform::Error(31001, "clsLayer", "No number format in force");
  };
  hooks.Pump = [&]() {
    platform::DoEvents();
    if (st.cancelCode == 30001) cancelled = true;
    return !cancelled;
  };
  hooks.Coordinate = [&](float x, float y, std::string_view block) {
    for (int axis = 0; axis < 2 && !warningsOff; ++axis) {
      const float v = axis == 0 ? x : y;
      if (v == 0 || (v <= kReasonableInches && v >= -kReasonableInches)) continue;
      const std::string text = std::string("Warning:  ") + (axis == 0 ? "X" : "Y") +
                               " exceeds reasonable values in line: '" + std::string(block) + "'.  Continue?";
      if (platform::MsgBox(text, platform::MsgBoxStyle::YesNo, "Parse Gerber") ==
          platform::MsgBoxResult::No) {
        refused = true;
        return false;
      }
      if (!askedContinue) {
        askedContinue = true;
        if (platform::MsgBox("Continue Warnings?", platform::MsgBoxStyle::YesNo, "Parse Gerber") ==
            platform::MsgBoxResult::No)
          warningsOff = true;
      }
    }
    return true;
  };
  // The parse names each aperture "<layer ID>:<D code>" in the engine's product; the shapes the
  // library cannot hold answer the reader's own board shape.
  gerber.SetAperturePrimitives(st.gProduct.get(), ln);
  // Every definition statement counts, also one the parse refuses.
  hooks.ApertureStatement = [&]() { GerberIncludesAperture = true; };
  // A macro, a polygon (the library has hexagons and octagons, unturned) and an aperture with a
  // hole (as the reader kept it: an absurd one is none) are shapes the library cannot hold.
  hooks.Aperture = [&](const qsb::rs274x::ApertureStatement& a, const std::vector<float>&, bool macro) {
    const auto made = gerber.pfApertures().find(a.DCode);
    if (made == gerber.pfApertures().end()) return;
    if (macro || a.Name == "P" || gerber.pfShapeHasHole(made->second.ShapeCode))
      UseBoardShape(ln, a.DCode, made->second.ShapeCode);
  };
  GerberLayerBuilder builder(*this, ln);
  hooks.Objects = [&](const qsb::Gerber::ParseObject& object) { builder.Take(object); };
  gerber.SetParseHooks(std::move(hooks));

  int16_t error = 0;
  {
    const StepProgressFromLayer progress(*layer_);
    error = gerber.LoadSave(LayerPath);
  }
  if (st.gCurrentFormat) CopyFormatOut(gerber.Format(), *st.gCurrentFormat);
  AbsoluteData = gerber.AbsoluteData();
  parseMessages_ = gerber.pfLoadMessages();
  runErrorDescription_ = gerber.pfRunErrorDescription();
  // What was read, cancelled or not, becomes the layer's pads and records now, so that a drill
  // file loaded later in the job aligns to the pads and the view shows them.
  const qsb::Primitives* primitives = st.gProduct ? &st.gProduct->Primitives() : nullptr;
  {
    const PlainGenCamUnits plain;
    layer_->psCompileNewPrimitiveRefs(primitives);
  }
  gsKeepApertureShapes(layer_, ln,
                       gfApertureCodesOnBoard(ln, st.gCircuitBoard.get(), gerber.pfApertures(), primitives));
  if (gerber.FormatStated() && st.gCurrentFormat)
    st.gFormatNote = "Format " + st.gCurrentFormat->FormatString;
  layer_->psTrimLineArray();
  layer_->psBuildPadTraceIndex();
  layer_->psBuildPadSearchIndex();
  if (cancelled) return true;
  if (refused) return false;
  if (error != 0) {
    RunError = error;
    return false;
  }
  return true;
}

}  // namespace ventrix
