// The body side of a part: resizing, package height and tolerances, the technology it is built
// in, the pads under its pins, and the pin members that work by pin Index on the pin table.
#include <algorithm>
#include <cmath>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/outline_edits.h"

namespace qsb {

// ---------------------------------------------------------------- pins by Index

int32_t Part::FindPin(float X, float Y, qviSides Side) {
  // A part without an owner has no pin table to search, so the answer is 0. The same 0 comes back
  // when the search leaves position as it was set here.
  if (!owner_) return 0;
  const qviSides side = Side == qviSides::qvNone ? qviSides::qvAny : Side;
  int32_t position = 0;
  owner_->psFindPinInList(pinIndexes_, pinCount_, static_cast<int32_t>(side), X, Y, position);
  return position;
}

// The pins are sorted before TableIndex is asked, because Index is a place in the part's pin
// order, while the owner's table is addressed by its own row number.
std::string Part::PinAlias(int32_t Index) {
  EnsurePinsSorted();
  return owner_ ? owner_->pfGetTablePinAlias(TableIndex(Index)) : std::string();
}

void Part::SetPinAlias(int32_t Index, const std::string& alias) {
  if (owner_) owner_->psSetTablePinAlias(TableIndex(Index), alias);
}

void Part::psRenamePartPin(int32_t Index, const std::string& newName) {
  const int32_t t = TableIndex(Index);
  // A row below 1 means that Index has no pin behind it. The part's name and group go along with
  // the new name so that the owner is told whose pin it is renaming.
  if (t < 1 || !owner_) return;
  owner_->psRenamePin(t, newName, name_, genCAMGroup_);
}

int32_t Part::pfGetPartPinPadIndex(int32_t Index) {
  EnsurePinsSorted();
  return owner_ ? owner_->pfGetTablePinPadIndex(TableIndex(Index)) : 0;
}

void Part::psSetPartPinPadIndex(int32_t Index, int32_t padIndex) {
  if (owner_) owner_->psSetTablePinPadIndex(TableIndex(Index), padIndex);
}

void Part::psGetPinLocation(int32_t Index, std::string& name, int32_t& side, float& x, float& y) {
  EnsurePinsSorted();
  PinData d;
  // On this early return the four outputs keep what the caller put in them, so a caller must set
  // them beforehand, as pfDeriveTechnology does.
  if (!owner_ || !owner_->pfGetPinData(TableIndex(Index), d)) return;
  name = d.Name;
  side = d.Side;
  x = d.X;
  y = d.Y;
}

// ---------------------------------------------------------------- body

float Part::PackageHeight() {
  // A positive height on the package wins. Zero or less counts as not set there, and the part's
  // own value is used.
  if (auto package = Package(); package && package->PackageHeight() > 0.0f) return package->PackageHeight();
  return packageHeight_;
}

void Part::SetPackageHeight(float v) {
  // Negative heights are ignored, but zero is accepted. The value goes to the package as well
  // because PackageHeight reads the package first; an older positive height there would otherwise
  // hide the new one.
  if (v < 0.0f) return;
  packageHeight_ = v;
  if (auto package = Package()) package->SetPackageHeight(v);
}

void Part::Resize(float Width, float Height, float Rotation) {
  // A zero in either dimension asks for a body worked out from the pins instead of a given size.
  if (Width == 0.0f || Height == 0.0f) {
    if (pinCount_ > 0) {
      // The old lines, box and outline are dropped before the rebuild so that it can't pick up the
      // former shape. A part without pins skips this and keeps its body data, as there would be
      // nothing to replace it with.
      outlineLines_ = LineArray(1);
      width_ = height_ = xCenter_ = yCenter_ = 0.0f;
      bodyOutline_.reset();
      gsNoteOutlineEdit();
    }
    if (owner_) owner_->psBuildPartBodyFromPins(*this, true);
    return;
  }
  // Size and rotation are stored before the lines are built, as psBuildOutlineLines is handed only
  // the angle. The outline's vertices are then taken from the finished lines, so these steps must
  // stay in this order.
  width_ = Width;
  height_ = Height;
  rotation_ = Rotation;
  psBuildOutlineLines(rotation_);
  psSetOutlineVertices(*BodyOutline(), outlineLines_);
}

bool Part::DrawPackageTolerance(qviToleranceType ToleranceType) const {
  return bodyOutline_ && bodyOutline_->DrawTolerance(ToleranceType);
}

void Part::SetDrawPackageTolerance(qviToleranceType ToleranceType, bool value) {
  if (!bodyOutline_) return;
  // The tolerance outlines are built from the package body each time a tolerance is switched on.
  // Switching off changes the flag only, and without a package the flag is set with nothing built.
  if (value)
    if (auto package = Package()) bodyOutline_->psBuildToleranceOutlines(package->BodyOutline().get());
  bodyOutline_->SetDrawTolerance(ToleranceType, value);
}

// ---------------------------------------------------------------- technology

const std::string& Part::Technology() {
  // Worked out on the first call and then kept, so a later change of pins or pads shows only once
  // technology_ has been emptied.
  if (technology_.empty()) technology_ = pfDeriveTechnology();
  return technology_;
}

std::string Part::pfDeriveTechnology() {
  if (pinCount_ < 1) return "SM";
  // The library package is believed only when its pin count equals the part's. A mismatch, or a
  // package of some other technology, leaves the decision to the pads below.
  if (auto package = pfLibraryPackage(); package && package->PinCount() == pinCount_) {
    if (package->Technology() == qviPackageTechnology::qvPKGTThruHole) return "TH";
    if (package->Technology() == qviPackageTechnology::qvPKGTSurfaceMount) return "SM";
  }
  if (!board_ || !owner_) return "SM";
  auto layers = board_->Layers();
  auto top = layers->pfGetTopTraceLayer();
  auto bottom = layers->pfGetBottomTraceLayer();
  // Each pin must sit on a leg or through-hole pad for the answer to be "TH". The first pin with
  // no layer, no pad or another kind of pad settles it as "SM".
  for (int32_t i = 1; i <= pinCount_; ++i) {
    std::string name;
    int32_t side = 0;
    float x = 0.0f, y = 0.0f;
    psGetPinLocation(i, name, side, x, y);
    Layer* layer = side == static_cast<int32_t>(qviSides::qvTop) ? top.get() : bottom.get();
    if (!layer) return "SM";
    const int32_t pad = layer->FindPad(x, y);
    if (pad < 1) return "SM";
    const qviPadType kind = layer->QVPadType(pad);
    if (kind != qviPadType::qvPTLeg && kind != qviPadType::qvPTTHPin) return "SM";
  }
  return "TH";
}

// ---------------------------------------------------------------- pads under the part

namespace {

bool IsPlainPadKind(qviPadType kind) {
  switch (kind) {
    case qviPadType::qvPTPad:
    case qviPadType::qvPTVia:
    case qviPadType::qvPTBlindVia:
    case qviPadType::qvPTBead:
    case qviPadType::qvPTBeadVia:
    case qviPadType::qvPTBeadPad: return true;
    default: return false;
  }
}

// Empties the pad's kind so that reading it works it out again from the board around the pad.
void Reclassify(Layer& layer, int32_t pad) {
  // The steps must run in this order: the stored kind is cleared first, and the final read is made
  // for its effect, its result being dropped.
  layer.ClearPadType(pad);
  layer.SetQVPadType(pad, qviPadType::qvPTNoSetting);
  layer.PadType(pad);
}

}  // namespace

int32_t Part::pfRefreshPadTypesUnderPart() {
  if (!board_) return 0;
  auto layers = board_->Layers();
  std::shared_ptr<Layer> primary, secondary;
  // A part on both sides takes the top as its primary layer and handles the bottom in the last
  // block of the method.
  if (side_ == qviSides::qvTop || side_ == qviSides::qvBoth) {
    primary = layers->pfGetTopTraceLayer();
    secondary = layers->pfGetBottomTraceLayer();
  } else if (side_ == qviSides::qvBottom) {
    primary = layers->pfGetBottomTraceLayer();
    secondary = layers->pfGetTopTraceLayer();
  } else {
    return 0;
  }
  const Outline& body = *BodyOutline();
  // The radius is half the larger body dimension times the square root of two, the circle around a
  // square of that side. A body of 0.4 by 0.2 gives 0.4 / 2 * 1.414, about 0.283.
  const float r = std::max(body.Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis),
                           body.Metric(qviMetric::qvMELength, qviAxes::qvYAxis)) /
                  2 * 1.414213562373f;
  const float cx = Centroid(qviAxes::qvXAxis), cy = Centroid(qviAxes::qvYAxis);

  int32_t reset = 0;
  auto resetNear = [&](Layer& layer) {
    std::vector<int32_t> found;
    const int32_t n = layer.FindClosestPads(cx, cy, r, found);
    // The list is read from element 1, and the second test keeps k inside it should the count be
    // larger than the list.
    for (int32_t k = 1; k <= n && static_cast<size_t>(k) < found.size(); ++k) {
      const int32_t pad = found[static_cast<size_t>(k)];
      // Other kinds, such as pin pads, are left alone here; the part's own pins are handled by
      // resetPins. Only the pads reset in this loop are counted in the result.
      if (!IsPlainPadKind(layer.QVPadType(pad))) continue;
      Reclassify(layer, pad);
      ++reset;
    }
  };
  auto resetPins = [&](Layer& layer, bool setAccess) {
    for (int32_t i = 1; i <= pinCount_; ++i) {
      const int32_t pad = layer.FindPad(PinX(i), PinY(i));
      if (pad < 1) continue;
      Reclassify(layer, pad);
      if (!setAccess) continue;
      // Pads of a hidden part become accessible, while surface-mount pin pads of a visible one
      // become unreliable. Other pads keep the layer's access, and the pin then copies whatever
      // its pad ended with.
      if (!visible_)
        layer.SetPadAccess(pad, qviAccessType::qvATAccessible);
      else if (layer.QVPadType(pad) == qviPadType::qvPTSMPin)
        layer.SetPadAccess(pad, qviAccessType::qvATUnreliable);
      SetPinAccess(i, layer.PadAccess(pad));
    }
  };

  if (primary) {
    resetNear(*primary);
    resetPins(*primary, true);
    // Technology is asked after the primary pads were reclassified, so a first derivation sees
    // fresh kinds. The far pads of a through-hole part are reclassified too, but pin access stays
    // as the primary layer set it.
    if (secondary && Technology() == "TH") resetPins(*secondary, false);
  }
  // For a part on both sides this pass comes last, so a pin with a pad on each layer ends with the
  // access of the secondary one.
  if (side_ == qviSides::qvBoth && secondary) {
    resetNear(*secondary);
    resetPins(*secondary, true);
  }
  return reset;
}

}  // namespace qsb
