#include "app/testers/tester_part_value.h"

#include <cmath>

#include "app/base/eng_values.h"
#include "app/testers/flying_probe_program.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/parts/part.h"
#include "platform/core/checked_single.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

bool TpvDigit(char c) { return c >= '0' && c <= '9'; }
bool TpvLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A letter-and-digit code: a letter between two digits (4K7, 2R2, 4u7) or a leading R before a
// digit (R47). The engineering reader would stop at the letter (4K7 reading 4K).
bool TpvLetterCode(const std::string& text) {
  if (text.size() >= 2 && (text[0] == 'R' || text[0] == 'r') && TpvDigit(text[1])) return true;
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if (TpvLetter(text[i]) && TpvDigit(text[i - 1]) && TpvDigit(text[i + 1])) return true;
  return false;
}

float TpvTextValue(const std::string& text) {
  if (TpvLetterCode(text)) {
    try {
      bool zeroOhm = false;
      if (const float v = gfConvRKMToSng(text, zeroOhm); v != 0) return v;
    } catch (const platform::Error&) {
      return 0;  // a code beyond the single range is no value
    }
  }
  return gfConvEngFormatToSng(text);
}

// "0", "0R", "0 Ohm", "0.0": a zero written as a number, with at most the ohm unit after it.
bool TpvZeroText(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.size() >= 3 && platform::EqualsNoCase(std::string_view(text).substr(text.size() - 3), "Ohm"))
    text.resize(text.size() - 3);
  else if (!text.empty() && (text.back() == 'R' || text.back() == 'r'))
    text.pop_back();
  float v = 1;
  return platform::TryParseSingle(platform::TrimBlanks(text), v) && v == 0;
}

}  // namespace

bool gfTesterValueTextReadable(const std::string& text) {
  const float v = TpvTextValue(text);
  return (v != 0 && std::isfinite(v)) || TpvZeroText(text);
}

float gfTesterPartNumber(qsb::Part& part, float* plus, float* minus) {
  float value = 0, p = 0, n = 0;
  const auto& device = part.Device();
  const auto measured = device ? device->MeasuredValue(1) : nullptr;
  if (measured) value = measured->Value(), p = measured->pTol(), n = measured->nTol();
  if (value == 0) value = TpvTextValue(part.Value());
  if (!std::isfinite(value)) value = 0;
  if (plus) *plus = p;
  if (minus) *minus = n;
  return value;
}

const char* gfTesterKindName(char kind) {
  return kind == 'C' ? "Capacitor" : kind == 'L' ? "Inductor" : "Resistor";
}

bool gfTesterTwoPinValue(qsb::Part& part, char kind, qsb::CircuitValue& out) {
  float plus = 0, minus = 0;
  const float value = gfTesterPartNumber(part, &plus, &minus);
  if (value == 0) return false;
  if (!(plus > 0)) {
    // The part's own tolerance text: one number for both sides, or "plus,minus".
    const std::string& text = part.Tolerance();
    plus = platform::LeadingSingle(text);
    const size_t comma = text.find(',');
    minus = comma == std::string::npos ? plus : platform::LeadingSingle(std::string_view(text).substr(comma + 1));
    if (!(plus > 0)) {
      plus = minus = 0;
      if (const auto& lookUp = gCA8DeviceCalls().defaultTolerances) lookUp(gfTesterKindName(kind), plus, minus);
    }
  }
  out = qsb::CircuitValue{};
  out.SetValue(value);
  out.SetValueType(kind == 'C'   ? qsb::qviValueType::qvVTFarad
                   : kind == 'L' ? qsb::qviValueType::qvVTHenry
                                 : qsb::qviValueType::qvVTOhm);
  out.SetpTol(plus);
  out.SetnTol(minus > 0 ? minus : plus);
  return true;
}

}  // namespace qx
