#include "boardlib/drawings/dxf_pairs.h"

#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qsb {

std::string gfDXFNumber(float value) {
  std::string text = platform::FormatSingle(value);
  if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) text += ".0";
  return text;
}

void DXFPairWriter::Pair(int code, std::string_view value) const {
  std::string c = platform::FormatInt(code);
  if (!plainCodes_ && c.size() < 3) c.insert(0, 3 - c.size(), ' ');
  file_.WriteLine(c);
  file_.WriteLine(value);
}

std::string DXFPairWriter::Num(float value) const {
  return xmlNumbers_ ? gfConvSngToXMLStr(value) : gfDXFNumber(value);
}

void DXFPairWriter::Number(int code, float value) const { Pair(code, Num(value)); }

void DXFPairWriter::HeaderAndLayerTable(const std::vector<std::string>& layers) const {
  Pair(0, "SECTION");
  Pair(2, "HEADER");
  Pair(9, "$DIMSCALE");
  Pair(40, "1.0");
  Pair(0, "ENDSEC");
  Pair(0, "SECTION");
  Pair(2, "TABLES");
  Pair(0, "TABLE");
  Pair(2, "LAYER");
  Pair(70, platform::FormatInt(static_cast<int64_t>(layers.size())));
  for (const std::string& name : layers) {
    Pair(0, "LAYER");
    Pair(2, name);
    Pair(70, "0");
    Pair(62, "7");
    Pair(6, "CONTINUOUS");
  }
  Pair(0, "ENDTAB");
  Pair(0, "ENDSEC");
}

}  // namespace qsb
