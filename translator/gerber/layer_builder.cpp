#include "translator/gerber/layer_builder.h"

#include <string>

#include "boardlib/layers/layer.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/fixed_digits.h"
#include "translator/gerber/cls_layer.h"
#include "translator/steps/format_text.h"

namespace ventrix {

GerberLayerBuilder::GerberLayerBuilder(const clsLayer& layer, int32_t layerID)
    : layerID_(layerID), board_(*layer.BoardLayer()), shapes_(board_.ShapeBuilder()) {}

std::string GerberLayerBuilder::ApertureName(int32_t dCode) const {
  return platform::FormatInt(layerID_) + ":" + platform::FormatInt(dCode);
}

void GerberLayerBuilder::OpenPolyLine(int32_t dCode) {
  if (!lines_) lines_ = shapes_->PolyLineBuilder();
  // Named after the aperture in force, also before any was selected ("<layer ID>:0").
  current_ = lines_->PolyLine(ApertureName(dCode), "");
  currentAperture_ = dCode;
}

qsb::GCPolyGon& GerberLayerBuilder::PolyLineFor(int32_t dCode) {
  // A step-and-repeat copy may go on with another aperture than the one selected last.
  if (!current_ || currentAperture_ != dCode) {
    OpenPolyLine(dCode);
    startPending_ = true;
  }
  return *current_;
}

void GerberLayerBuilder::Take(const qsb::Gerber::ParseObject& o) {
  using Kind = qsb::Gerber::ParseObject::Kind;
  switch (o.What) {
    case Kind::Select:
      OpenPolyLine(o.DCode);
      startPending_ = true;
      return;
    case Kind::Move:
      PolyLineFor(o.DCode).StartAt(o.X, o.Y);
      startPending_ = false;
      break;
    case Kind::Draw: {
      // A selection, a move (the parse gives one after a flash) or an arc opens the first
      // polyline, also a move the builder was not given (in a region, under clear polarity): a
      // straight draw with no operation before it has no start, and ends the parse.
      if (!current_ && !o.AfterOperation)
        throw platform::Error(platform::err::kObjectNotSet, "Gerber",
                              "A draw (D01) before any aperture selection or move");
      qsb::GCPolyGon& line = PolyLineFor(o.DCode);
      // The parse's current point moves also where no object came (regions, clear polarity,
      // words without an operation): a draw from elsewhere than the last end starts there.
      if (startPending_ || o.FromX != x_ || o.FromY != y_) line.StartAt(o.FromX, o.FromY);
      line.LineTo(o.X, o.Y);
      startPending_ = false;
      break;
    }
    case Kind::Arc: {
      qsb::GCPolyGon& line = PolyLineFor(o.DCode);
      line.StartAt(o.FromX, o.FromY);
      line.CircArcTo(o.X, o.Y, o.CentreX, o.CentreY, o.Clockwise ? "CLKW" : "CCLKW");
      // An arc is no operation of its own: a draw right after a selection or a flash and an arc
      // still starts its sub-path at the current point.
      break;
    }
    case Kind::Flash:
      // The point in fixed digits: the pad reference text is read back by readers of no exponent.
      board_.PadPrimitiveRef(
          ApertureName(o.DCode),
          gfFormatPointRotation(platform::FormatSingleFixed(o.X), platform::FormatSingleFixed(o.Y), "0", ""),
          0);
      startPending_ = true;
      break;
  }
  x_ = o.X;
  y_ = o.Y;
}

}  // namespace ventrix

namespace ventrix {

void gsSetEngineReading(qsb::Gerber::ParseHooks& hooks) {
  hooks.FormatXSetsLeadingZeros = true;
  hooks.ZeroGDrawsStraight = true;
  // The layer keeps the polarity the load step gave it.
  hooks.KeepLayerPolarity = true;
  hooks.EngineWords = true;
  hooks.LoneMoveMoves = true;
  hooks.ZeroDTakesPrevious = true;
  hooks.SelectionIsOperation = true;
  hooks.ArcNeedsOffsets = true;
  hooks.OnlyStandardMarksUsed = true;
  hooks.StopMakesNoDefaults = true;
  hooks.UpperCaseOnly = true;
  // A macro statement short of items draws with the missing ones 0 (a circle without its centre
  // sits at the aperture's origin).
  hooks.KeepShortMacroStatements = true;
  // A macro name defined again draws its later definition; a modifier reads as the number it
  // starts with.
  hooks.LastMacroOnly = true;
  hooks.LeadingNumberModifiers = true;
  // The format statement is read with its closing "*", so its last letter counts.
  hooks.FormatReadsLastCharacter = true;
  // The step's bar moves once more than 10 non-empty blocks were read since it last moved.
  hooks.ProgressAfterNonEmpty = 10;
}

}  // namespace ventrix
