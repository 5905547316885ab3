#include "boardlib/shapes/closed_shape.h"

#include <string>

#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

std::shared_ptr<GCPolyGon> GCClosedShape::PolyGon() {
  if (!polyGon_) polyGon_ = std::make_shared<GCPolyGon>();
  return polyGon_;
}

void psReadClosedShapeXML(GCClosedShape& shape, platform::TextReader& file) {
  XmlBlockLines& element = shape.pfElementLines();
  element.Clear();
  // Called on the line before the element (the board's "<OUTLINE>"): the element's own opening
  // line comes next and is kept once. Lines without it get one, so the block always writes whole.
  const std::string first(platform::TrimBlanks(file.LineInput()));
  if (!platform::ContainsNoCase(first, "<ClosedShape>")) element.Append("<ClosedShape>");
  element.Read(file, first, "</ClosedShape>");
  for (const auto& line : shape.pfElementLines().Lines()) {
    if (platform::ContainsNoCase(line, "<Shape>")) {
      int32_t value = 0;
      if (platform::TryParseInt32(gfGetXMLValue(line, "<Shape>"), value)) shape.psSetShapeType(value);
    }
  }
}

void psWriteClosedShapeXML(const GCClosedShape& shape, platform::TextWriter& file, std::string_view indent) {
  if (!shape.pfElementLines().Empty()) {
    shape.pfElementLines().Write(file, indent);
    return;
  }
  gsWriteXMLTag(file, "ClosedShape", true, indent);
  gsWriteXMLElement(file, "Shape", platform::FormatInt(shape.ShapeType()), indent);
  gsWriteXMLTag(file, "ClosedShape", false, indent);
}

}  // namespace qsb
