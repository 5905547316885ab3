#pragma once
// A closed shape made of one standard primitive or one polygon. So far the shape keeps the lines
// of its element as read and writes them back unchanged; the polygon and the geometric tests are
// not available yet.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/fileformat/xml_block_lines.h"
#include "boardlib/shapes/closed_shape_desc.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class GCPolyGon;

class GCClosedShape {
 public:
  // qvCSNone until the shape is read or given a kind; 17 is a polygon shape.
  int32_t ShapeType() const { return shapeType_; }
  void psSetShapeType(int32_t value) { shapeType_ = value; }
  // True when the shape holds a closed polygon. (No polygon is kept yet.)
  bool pfPolygonClosed() const { return false; }
  // Widens the bounds by the polygon; false when there is no closed polygon.
  bool pfPolygonExtents(float& /*minX*/, float& /*minY*/, float& /*maxX*/, float& /*maxY*/) const { return false; }
  void psSetPolygonVisible(bool value) { polygonVisible_ = value; }
  bool pfPolygonVisible() const { return polygonVisible_; }
  void psMoveShape(float /*deltaX*/, float /*deltaY*/) {}

  // Fills the shape of type 1 to 16 from a GenCAM statement's fields (kept as given so far).
  void pfSetClosedShape(const std::vector<std::string>& fields, int32_t type) {
    shapeType_ = type;
    fields_ = fields;
  }
  const std::vector<std::string>& pfShapeFields() const { return fields_; }
  // The shape's polygon, created on first use.
  std::shared_ptr<GCPolyGon> PolyGon();

  XmlBlockLines& pfElementLines() { return element_; }
  const XmlBlockLines& pfElementLines() const { return element_; }

 private:
  int32_t shapeType_ = 0;
  bool polygonVisible_ = false;
  XmlBlockLines element_;
  std::vector<std::string> fields_;
  std::shared_ptr<GCPolyGon> polyGon_;
};

// Reads the shape's element lines up to "</ClosedShape>".
void psReadClosedShapeXML(GCClosedShape& shape, platform::TextReader& file);
// Writes the shape's element ("<ClosedShape>" ... "</ClosedShape>").
void psWriteClosedShapeXML(const GCClosedShape& shape, platform::TextWriter& file, std::string_view indent);

}  // namespace qsb
