#include "translator/gerber/layer_builder.h"

#include <string>

#include "boardlib/layers/layer.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/conversions.h"
#include "translator/gerber/cls_layer.h"
#include "translator/steps/format_text.h"

namespace ventrix {

namespace {
// Apertures below 10 are no apertures: what is drawn with them takes the default line.
constexpr int32_t kFirstAperture = 10;
}  // namespace

GerberLayerBuilder::GerberLayerBuilder(const clsLayer& layer)
    : layer_(layer), board_(*layer.BoardLayer()), shapes_(board_.ShapeBuilder()) {}

std::string GerberLayerBuilder::LineDescription(int32_t dCode) const {
  return dCode >= kFirstAperture ? layer_.ApertureName(dCode) : std::string();
}

void GerberLayerBuilder::OpenPolyLine(int32_t dCode) {
  if (!lines_) lines_ = shapes_->PolyLineBuilder();
  current_ = lines_->PolyLine(LineDescription(dCode), "");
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
      qsb::GCPolyGon& line = PolyLineFor(o.DCode);
      if (startPending_) line.StartAt(x_, y_);
      line.LineTo(o.X, o.Y);
      startPending_ = false;
      break;
    }
    case Kind::Arc: {
      qsb::GCPolyGon& line = PolyLineFor(o.DCode);
      line.StartAt(x_, y_);
      line.CircArcTo(o.X, o.Y, o.CentreX, o.CentreY, o.Clockwise ? "CLKW" : "CCLKW");
      startPending_ = false;
      break;
    }
    case Kind::Flash:
      if (o.DCode >= kFirstAperture)
        board_.PadPrimitiveRef(
            layer_.ApertureName(o.DCode),
            gfFormatPointRotation(platform::FormatSingle(o.X), platform::FormatSingle(o.Y), "0", ""), 0);
      startPending_ = true;
      break;
  }
  x_ = o.X;
  y_ = o.Y;
}

}  // namespace ventrix
