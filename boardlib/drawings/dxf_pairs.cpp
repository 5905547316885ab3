/*
 * Turns floats into exponent-free decimal text and writes group codes and values as alternating
 * lines to a TextWriter. The writing methods all come down to Code followed by Value, so those two
 * fix the line layout. The writer is held by reference and has to outlive the DXFPairWriter.
 */
#include "boardlib/drawings/dxf_pairs.h"

#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

// "1.5E-05" as "0.000015", "1.234568E+07" as "12345680": the same digits without an exponent.
std::string WithoutExponent(const std::string& text) {
  const size_t e = text.find('E');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  const int exponent = std::stoi(text.substr(e + 1));
  std::string sign;
  if (!mantissa.empty() && mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  size_t point = mantissa.find('.');
  if (point == std::string::npos) point = mantissa.size();
  std::string digits =
      mantissa.substr(0, point) + (point < mantissa.size() ? mantissa.substr(point + 1) : "");
  // For "1.5E-05" the digits are "15" and the point moves from 1 to -4, so four zeros go in front
  // and the result is "0.000015". For "1.234568E+07" it moves from 1 to 8, one past the seven
  // digits, so one zero is appended.
  long long at = static_cast<long long>(point) + exponent;  // where the point goes in digits
  if (at <= 0) {
    digits.insert(0, static_cast<size_t>(-at), '0');
    at = 0;
  }
  if (at >= static_cast<long long>(digits.size())) {
    digits.append(static_cast<size_t>(at) - digits.size(), '0');
    return sign + digits;
  }
  std::string whole = digits.substr(0, static_cast<size_t>(at)),
              fraction = digits.substr(static_cast<size_t>(at));
  if (whole.empty()) whole = "0";
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace

std::string gfDXFNumber(float value) {
  std::string text = WithoutExponent(platform::FormatSingle(value));
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

void DXFPairWriter::Code(int code) const {
  std::string c = platform::FormatInt(code);
  // Gives "  0", " 10" and "100"; a code of three or more characters is left as it is.
  if (!plainCodes_ && c.size() < 3) c.insert(0, 3 - c.size(), ' ');
  file_.WriteLine(c);
}

void DXFPairWriter::Value(std::string_view value) const { file_.WriteLine(value); }

void DXFPairWriter::Pair(int code, std::string_view value) const {
  Code(code);
  Value(value);
}

std::string DXFPairWriter::Num(float value) const {
  return xmlNumbers_ ? gfConvSngToXMLStr(value) : gfDXFNumber(value);
}

void DXFPairWriter::Number(int code, float value) const { Pair(code, Num(value)); }

// Ends between sections: the caller opens ENTITIES and writes the final EOF. Names go out
// unchanged, so entities must repeat the same spelling in group 8.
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
  for (const std::string& name : layers) {
    Pair(0, "LAYER");
    Pair(2, name);
  }
  Pair(0, "ENDTAB");
  Pair(0, "ENDSEC");
}

}  // namespace qsb
