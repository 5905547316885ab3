// Numbers, units, points and list helpers of the ACCEL reader. Number texts handed to the model
// use the system's decimal separator; point texts always use the period.
#include <cmath>
#include <string>

#include "boardlib/enums/sides_units.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/model/product_header.h"
#include "cadreader/accel/accel_frame.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qdr::accel {

std::string pfConvValueToLocale(std::string_view text) {
  std::string out(platform::TrimBlanks(text));
  const bool point = ImportContext().gbvDecimalIsPoint;
  for (char& c : out) {
    if (point && c == ',') c = '.';
    if (!point && c == '.') c = ',';
  }
  return out;
}

bool pfIsSng(std::string& text) {
  text = pfConvValueToLocale(text);
  return gfDRIsSng(text);
}

bool pfIsLong(std::string_view text) { return gfDRIsLong(text); }

float SystemValue(std::string_view text) { return gfDRGetSingleValue(text); }

namespace {

// The unit of a unit word, or -1 for no unit.
int32_t UnitOf(std::string_view word) {
  if (platform::EqualsNoCase(word, "mm")) return static_cast<int32_t>(qsb::qviUnits::qvMilliMeters);
  if (platform::EqualsNoCase(word, "mil")) return static_cast<int32_t>(qsb::qviUnits::qvMilliInches);
  if (platform::EqualsNoCase(word, "in")) return static_cast<int32_t>(qsb::qviUnits::qvInches);
  return -1;
}

bool IsUnitWord(std::string_view word) { return UnitOf(word) >= 0; }

// Removes every occurrence of a unit text (without regard to case).
std::string WithoutUnit(std::string text, std::string_view unit) {
  for (size_t at = platform::FindNoCase(text, unit); at != std::string::npos;
       at = platform::FindNoCase(text, unit, at))
    text.erase(at, unit.size());
  return text;
}

// The unit text a token carries as a suffix or inside it, "" for none; "mil" is tried before
// "mm" and "in".
std::string_view UnitInside(std::string_view token) {
  for (std::string_view unit : {"mil", "mm", "in"})
    if (platform::ContainsNoCase(token, unit)) return unit;
  return {};
}

}  // namespace

std::string pfConvertNum(const std::string& value, std::string_view unit) {
  std::string copy = value;
  if (!pfIsSng(copy)) return {};
  float v = SystemValue(copy);
  const int32_t from = UnitOf(unit);
  const qsb::Header* header = ImportContext().gHeader;
  if (from >= 0 && header) {
    try {
      v = gfDRConvUnits(v, from, static_cast<int32_t>(header->Unit()));
    } catch (const platform::Error& e) {
      // A number too large for the board's unit is no number: it is logged and not kept.
      if (e.Number() != platform::err::kOverflow) throw;
      gsDRLogErrorText("Syntax Error: " + e.Description(), "ACCEL", value + " " + std::string(unit));
      return {};
    }
  }
  return qsb::FormatLocaleSingle(v);
}

std::string pfParseDBUnit(const Group& tokens) {
  std::string value;
  for (size_t i = 1; i < tokens.size(); ++i) {
    std::string token = tokens[i];
    if (pfIsSng(token)) {
      value = token;
    } else if (IsUnitWord(token)) {
      value = pfConvertNum(value, token);
    } else if (std::string_view unit = UnitInside(token); !unit.empty()) {
      value = pfConvertNum(WithoutUnit(token, unit), unit);
    }
  }
  return value;
}

std::string pfParsePT(Group& tokens, std::string& x, std::string& y) {
  for (size_t i = 1; i < tokens.size(); ++i) {
    std::string& token = tokens[i];
    if (pfIsSng(token)) {
      (i == 1 ? x : y) = token;
    } else if (IsUnitWord(token)) {
      if (i == 2) x = pfConvertNum(x, token);
      if (i >= 3) y = pfConvertNum(y, token);
    } else if (std::string_view unit = UnitInside(token); !unit.empty()) {
      const std::string u(unit);
      token = WithoutUnit(token, u);
      (i == 1 ? x : y) = pfConvertNum(token, u);
    }
  }
  return gfDRBuildXYString(x, y);
}

bool AddUniqueStringToStringArray(const std::string& text, std::vector<std::string>& list) {
  for (const std::string& entry : list)
    if (platform::EqualsNoCase(entry, text)) return false;
  if (!list.empty() && list.back().empty())
    list.back() = text;
  else
    list.push_back(text);
  return true;
}

std::string pfFormatPipeDelimitedString(const std::string& list, const std::string& item) {
  return list.empty() ? item : list + "|" + item;
}

}  // namespace qdr::accel
