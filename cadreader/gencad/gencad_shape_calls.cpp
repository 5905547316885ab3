#include "cadreader/gencad/gencad_shape_calls.h"

#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/shape_builder.h"

namespace qdr::gencad {

namespace {
// Open-shape types of the builder's records.
constexpr int32_t kArc = 1, kLine = 7, kCornerRectangle = 8;

void AddOpen(qsb::GCShapeBuilder& builder, const char* keyword, int32_t type, const std::string& params) {
  qsb::GCStatement statement;
  statement.Keyword = keyword;
  statement.Params = params;
  builder.pfAddOpenShape(statement, type);
}
}  // namespace

void gsShapeLine(qsb::GCShapeBuilder& builder, const std::string& start, const std::string& end) {
  AddOpen(builder, "LINE", kLine, start + "|" + end);
}

void gsShapeCircArc(qsb::GCShapeBuilder& builder, const std::string& start, const std::string& end,
                    const std::string& centre) {
  AddOpen(builder, "CIRCARC", kArc, start + "|" + end + "|" + centre);
}

void gsShapeRectCorner(qsb::GCShapeBuilder& builder, const std::string& corner1, const std::string& corner2) {
  AddOpen(builder, "RECTCORNER", kCornerRectangle, corner1 + "|" + corner2);
}

std::shared_ptr<qsb::GCClosedShape> gfShapeClosedShape(qsb::GCShapeBuilder& builder) {
  auto shape = std::make_shared<qsb::GCClosedShape>();
  builder.pfGetClosedShapes().Add(shape);
  return shape;
}

}  // namespace qdr::gencad
