// The bead pad placed on a trace: how far its centre keeps from the ends of its segment, and the
// pad itself (size from the trace bead row, turned along the segment, named BD and the next
// number).
#include <cmath>

#include "app/base/dft_spacing_table.h"
#include "app/model/bead_edit.h"
#include "boardlib/layers/layer.h"
#include "platform/core/conversions.h"

namespace qx {

float clsBeadEdit::BeadCornerDistance(int32_t row) const {
  if (row < 0) return 0;
  const BeadDefRow& def = TraceBeadDefs.at(static_cast<size_t>(row));
  const float width = def.BeadWidth > 0 ? def.BeadWidth : def.MaxWidth;
  return width * def.AspectRatio * gfDFTSpacing(kDftBeadFromCorner) / 100.0f;
}

float clsBeadEdit::BeadWidthFor(int32_t row, float traceWidth) const {
  const BeadDefRow& def = TraceBeadDefs.at(static_cast<size_t>(row));
  return def.BeadWidth > 0 ? def.BeadWidth : traceWidth;
}

float clsBeadEdit::BeadLengthFor(int32_t row, float traceWidth) const {
  return BeadWidthFor(row, traceWidth) * TraceBeadDefs.at(static_cast<size_t>(row)).AspectRatio;
}

int32_t clsBeadEdit::AddTraceBeadPad(int32_t row, qsb::Layer& traceLayer, float x, float y, float width, float angle,
                                     int32_t netID) {
  if (row < 0) return 0;
  const BeadDefRow& def = TraceBeadDefs.at(static_cast<size_t>(row));
  constexpr double kDegreesPerRadian = 57.29577951307855;
  const auto rotation = static_cast<float>(platform::RoundHalfEven(angle * kDegreesPerRadian * 10.0) / 10.0);
  float beadWidth = width;
  std::string sizeTag = "METB";
  if (def.BeadWidth > 0) {
    sizeTag = "MSKB" + std::to_string(static_cast<int64_t>(platform::RoundHalfEven(width * 10000.0)));
    beadWidth = def.BeadWidth;
  }
  const float beadLength = def.BeadLen > 0 ? def.BeadLen : beadWidth * def.AspectRatio;
  const int32_t pad = traceLayer.AddPad1(qsb::qviShapesTypes::qvSTOblong, x, y, beadLength, beadWidth, 0, rotation,
                                         netID, qsb::qviAccessType::qvATPreferred, "Bead, " + sizeTag);
  if (pad < 1) return 0;
  traceLayer.SetPadName(pad, "BD" + std::to_string(++LastBeadNumber));
  return pad;
}

}  // namespace qx
