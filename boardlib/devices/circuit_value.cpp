#include "boardlib/devices/circuit_value.h"

#include <cmath>
#include <exception>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

// The platform's display form of a number, with the locale's decimal character.
std::string DisplayNumber(float value) { return gfConvDecimalToLocale(platform::FormatSingle(value)); }

}  // namespace

int32_t CircuitValue::ValueDef(std::string_view text) {
  if (text.empty()) return 0;
  const std::vector<std::string_view> fields = gfSplitFields(text, ",");
  value_ = gfConvGCStrToSng(fields[0]);
  if (fields.size() < 2) return 0;
  valueType_ = gfGetGCValueType(fields[1]);
  if (fields.size() > 2) nTol_ = gfConvGCStrToSng(fields[2]);
  if (fields.size() > 3) pTol_ = gfConvGCStrToSng(fields[3]);
  return 0;
}

void CircuitValue::psWriteCircuitValueXML(platform::TextWriter& file, std::string_view indent) const {
  std::string line = platform::FormatInt(static_cast<int32_t>(valueType_));
  line += '|';
  // A "|" inside the text or the key would split the line on reading, and a "<" could read as a
  // tag of its element: such a text is encoded.
  line += valueType_ == qviValueType::qvVTString ? gfEncodeJoinedText(valueStr_) : gfConvSngToXMLStr(value_);
  line += '|';
  line += gfConvSngToXMLStr(nTol_);
  line += '|';
  line += gfConvSngToXMLStr(pTol_);
  line += '|';
  line += gfEncodeJoinedText(key_);
  line += '|';
  line += platform::BoolText(allowZero_);
  gsWriteXMLElement(file, "Value", line, indent);
}

void CircuitValue::psReadCircuitValueXML(std::string_view line) {
  std::string text;
  if (platform::ContainsNoCase(line, "<Value>")) {
    try {
      text = gfGetXMLValueAt(platform::TrimBlanks(line), 7);
    } catch (const std::exception&) {
      return;
    }
  } else {
    text = std::string(line);
  }
  const std::vector<std::string_view> f = gfSplitFields(text, CurrentReadContext().ListSeparator());
  int32_t type = 0;
  if (platform::TryParseInt32(f[0], type)) valueType_ = static_cast<qviValueType>(type);
  if (f.size() > 1) {
    if (valueType_ == qviValueType::qvVTString)
      valueStr_ = gfDecodeJoinedText(f[1]);
    else
      value_ = gfConvXMLStrToSng(f[1]);
  }
  if (f.size() > 2) nTol_ = gfConvXMLStrToSng(f[2]);
  if (f.size() > 3) pTol_ = gfConvXMLStrToSng(f[3]);
  if (f.size() > 4) key_ = gfDecodeJoinedText(f[4]);
  bool allow = false;
  if (f.size() > 5 && platform::TryParseBool(f[5], allow)) allowZero_ = allow;
}

void CircuitValue::psCopyCircuitValueTo(CircuitValue& target) const {
  target.nTol_ = nTol_;
  target.pTol_ = pTol_;
  target.value_ = value_;
  target.valueStr_ = valueStr_;
  target.valueType_ = valueType_;
  target.key_ = key_;
  target.allowZero_ = allowZero_;
  target.limits_ = limits_;
}

void CircuitValue::SetReadLimits(float plusLimit, float minusLimit) {
  limits_ = Limits{plusLimit, minusLimit, value_, pTol_, nTol_};
}

bool CircuitValue::ReadLimits(float& plusLimit, float& minusLimit) const {
  if (!limits_ || limits_->value != value_ || limits_->pTol != pTol_ || limits_->nTol != nTol_) return false;
  plusLimit = limits_->plus;
  minusLimit = limits_->minus;
  return true;
}

std::string gfFormatValueTolerance(std::string_view deviceType, const CircuitValue* value) {
  if (!value || deviceType == "SWITCH") return {};
  if (std::fabs(value->pTol()) == std::fabs(value->nTol()))
    return "+/- " + DisplayNumber(value->pTol()) + "%";
  return "+" + DisplayNumber(value->pTol()) + ", -" + DisplayNumber(value->nTol()) + "%";
}

std::string gfFormatCircuitValue(const CircuitValue* value, bool noUnit) {
  if (!value) return "Undefined";
  std::string text = gfConvSngToEngStr(value->Value());
  if (noUnit) return text;
  switch (value->ValueType()) {
    case qviValueType::qvVTOhm: return text + "Ohm";
    case qviValueType::qvVTFarad: return text + "F";
    case qviValueType::qvVTHenry: return text + "H";
    case qviValueType::qvVTVolt: return text + "V";
    case qviValueType::qvVTAmp: return text + "A";
    default: return text;
  }
}

}  // namespace qsb
