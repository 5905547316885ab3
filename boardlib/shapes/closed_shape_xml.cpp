// The "ClosedShape" element.
#include <string>

#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

void psWriteClosedShapeXML(const GCClosedShape& shape, platform::TextWriter& file,
                           std::string_view /*indent*/) {
  const auto& d = shape.pfDescriptor();
  gsWriteXMLTag(file, "ClosedShape", true, "");
  gsWriteXMLElement(file, "Shape", platform::FormatInt(shape.ShapeType()), "");
  gsWriteXMLElement(file, "Offset",
                    gfFormatXYZ(shape.Offset(qviAxes::qvXAxis), shape.Offset(qviAxes::qvYAxis),
                                shape.Offset(qviAxes::qvZAxis)),
                    "");
  gsWriteXMLElementIfSet(file, "Key", shape.Key(), "");
  gsWriteXMLElement(file, "Color", platform::FormatInt(shape.Color()), "");
  gsWriteXMLBooleanIfTrue(file, "Pocket", shape.Pocket(), "");
  gsWriteXMLElement(file, "Params",
                    gfConvSngToXMLStr(d.Size1) + "|" + gfConvSngToXMLStr(d.Size2) + "|" +
                        gfConvSngToXMLStr(d.Size3) + "|" + d.ColorRef + "|" + d.LineDescRef + "|" +
                        d.PaintDescRef,
                    "");
  if (shape.pfShapeKind() == qviClosedShapeType::qvCSPolygon && shape.pfPolyGonIfAny())
    shape.pfPolyGonIfAny()->psWritePolyGonXML(file, "");
  gsWriteXMLTag(file, "ClosedShape", false, "");
}

void psReadClosedShapeXML(GCClosedShape& shape, platform::TextReader& file) {
  std::string raw;
  while (file.ReadLine(raw)) {
    const std::string line(platform::TrimBlanks(raw));
    try {
      if (platform::ContainsNoCase(line, "<Shape>")) {
        int32_t value = 0;
        if (platform::TryParseInt32(gfGetXMLValueAt(line, 7), value)) shape.psSetShapeType(value);
      } else if (platform::ContainsNoCase(line, "<Offset>")) {
        float x = shape.Offset(qviAxes::qvXAxis), y = shape.Offset(qviAxes::qvYAxis),
              z = shape.Offset(qviAxes::qvZAxis);
        gsParseXYZ(gfGetXMLValue(line, "<Offset>"), x, y, z);
        shape.SetOffset(qviAxes::qvXAxis, x);
        shape.SetOffset(qviAxes::qvYAxis, y);
        shape.SetOffset(qviAxes::qvZAxis, z);
      } else if (line.find("<Key>") != std::string::npos) {
        shape.SetKey(gfGetXMLValueAt(line, 5));
      } else if (platform::ContainsNoCase(line, "<Color>")) {
        int32_t value = 0;
        if (platform::TryParseInt32(gfGetXMLValueAt(line, 7), value)) shape.SetColor(value);
      } else if (platform::ContainsNoCase(line, "<Pocket>")) {
        bool value = false;
        if (platform::TryParseBool(gfGetXMLValueAt(line, 8), value)) shape.SetPocket(value);
      } else if (platform::ContainsNoCase(line, "<Params>")) {
        ClosedShapeDesc d = shape.pfDescriptor();
        const std::string value = gfGetXMLValueAt(line, 8);
        float* sizes[] = {&d.Size1, &d.Size2, &d.Size3};
        std::string* texts[] = {&d.ColorRef, &d.LineDescRef, &d.PaintDescRef};
        size_t from = 0;
        for (size_t part = 0; part < 6 && from <= value.size(); ++part) {
          const size_t bar = value.find('|', from);
          const std::string field =
              value.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
          if (part < 3)
            *sizes[part] = gfConvXMLStrToSng(field);
          else
            *texts[part - 3] = field;
          if (bar == std::string::npos) break;
          from = bar + 1;
        }
        shape.psSetDescriptor(d);
      } else if (platform::ContainsNoCase(line, "<PolyGon>")) {
        auto polygon = std::make_shared<GCPolyGon>();
        shape.psSetPolyGon(polygon);
        polygon->psReadPolyGonXML(file);
      }
    } catch (const platform::Error&) {
      // a value that does not convert leaves its field as it was
    }
    if (platform::ContainsNoCase(line, "</ClosedShape>")) break;
  }
}

}  // namespace qsb
