#include "asciitemplates/core/field_record.h"

#include <array>
#include <cmath>
#include <type_traits>

#include "asciitemplates/core/rowlex_enums.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace rowlex {

int16_t FieldTypeCode(std::string_view word) {
  static const std::array<std::pair<const char*, int16_t>, 9> kWords{{
      {"text", fieldtype::kText},
      {"int", fieldtype::kInteger},
      {"single", fieldtype::kSingle},
      {"double", fieldtype::kDouble},
      {"long", fieldtype::kLong},
      {"bool", fieldtype::kBoolean},
      {"Translate", fieldtype::kTranslate},
      {"ExternalSingle", fieldtype::kExternalSingle},
      {"AppendCounter", fieldtype::kAppendCounter},
  }};
  for (const auto& [prefix, code] : kWords)
    if (platform::StartsWithNoCase(word, prefix)) return code;
  return fieldtype::kText;
}

int16_t PackingCode(std::string_view word) {
  if (platform::StartsWithNoCase(word, "Abs")) return 1;
  if (platform::StartsWithNoCase(word, "SL")) return 2;
  if (platform::StartsWithNoCase(word, "ST")) return 3;
  return 0;
}

std::string FieldTypeName(int16_t code) {
  switch (code) {
    case fieldtype::kInteger: return "Integer";
    case fieldtype::kLong: return "Long";
    case fieldtype::kSingle: return "Single";
    case fieldtype::kDouble: return "Double";
    case fieldtype::kBoolean: return "Boolean";
    case fieldtype::kTranslate: return "Translate";
    case fieldtype::kExternalSingle: return "ExternalSingle";
    case fieldtype::kAppendCounter: return "AppendCounter";
    default: return "Text";
  }
}

bool IsFieldTypeCode(int16_t code) {
  switch (code) {
    case fieldtype::kText:
    case fieldtype::kInteger:
    case fieldtype::kLong:
    case fieldtype::kSingle:
    case fieldtype::kDouble:
    case fieldtype::kBoolean:
    case fieldtype::kTranslate:
    case fieldtype::kExternalSingle:
    case fieldtype::kAppendCounter: return true;
    default: return false;
  }
}

std::string PackingName(int16_t packing) {
  switch (packing) {
    case 1: return "Absolute";
    case 2: return "Suppress Leading Zeros";
    case 3: return "Suppress Trailing Zeros";
    default: return {};
  }
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number of the file as the field's type; false for a single beyond the single range.
template <typename Real>
bool AsReal(double number, Real& out) {
  if constexpr (std::is_same_v<Real, float>) {
    return platform::TryNarrowToSingle(number, out);
  } else {
    out = number;
    return true;
  }
}

// The item as a packed number's digits and the power of ten to apply; false when it cannot be.
template <typename Real>
bool Unpack(std::string_view item, std::string_view factor, int16_t packing, Real& value) {
  if (item.empty()) return false;
  double number = 0;
  switch (packing) {
    case 2: {
      if (factor.empty() || !IsDigit(factor.front()) || !IsDigit(factor.back())) return false;
      Real read = 0;
      if (!platform::TryParseDouble(item, number) || !AsReal(number, read)) return false;
      int d = factor.back() - '0';
      value = read * static_cast<Real>(std::pow(10.0, -d));
      return true;
    }
    case 3: {
      if (factor.empty() || !IsDigit(factor.front()) || !IsDigit(factor.back())) return false;
      int whole = factor.front() - '0';
      int d = factor.back() - '0';
      std::string text(item);
      size_t n = text.size();
      if (text.find_first_of("-+") != std::string::npos) --n;
      if (n < static_cast<size_t>(whole + d)) text.append(whole + d - n, '0');
      Real read = 0;
      if (!platform::TryParseDouble(text, number) || !AsReal(number, read)) return false;
      value = read * static_cast<Real>(std::pow(10.0, -d));
      return true;
    }
    case 0:
    case 1: {
      float f = platform::LeadingSingle(factor);  // 0 beyond a single, as no number
      if (f == 0.0f) f = 1.0f;
      Real read = 0;
      if (!platform::TryParseDouble(item, number) || !AsReal(number, read)) return false;
      value = read * static_cast<Real>(f);
      return std::isfinite(static_cast<double>(value));
    }
    default: return false;
  }
}

}  // namespace

bool UnpackDouble(std::string_view item, std::string_view factor, int16_t packing, double& value) {
  return Unpack<double>(item, factor, packing, value);
}

bool UnpackSingle(std::string_view item, std::string_view factor, int16_t packing, float& value) {
  return Unpack<float>(item, factor, packing, value);
}

std::string TranslateValue(std::string_view item, const std::vector<TranslationEntry>& table) {
  std::string fallback;
  for (const TranslationEntry& e : table) {
    switch (e.EntryKind) {
      case 0:
        if (platform::EqualsNoCase(e.FromText, item)) return e.ToText;
        if (platform::StartsWithNoCase(e.FromText, "Else")) fallback = e.ToText;
        break;
      case 1: return std::string(item) + e.ToText;
      case 2: return e.FromText + std::string(item);
      default: break;
    }
  }
  return fallback.empty() ? std::string(item) : fallback;
}

void ParseTranslationPairs(std::string_view fieldName, std::string_view body,
                           std::vector<TranslationEntry>& entries) {
  std::string w(body);
  if (w.find('=') != std::string::npos) {
    entries.clear();
    while (w.find('=') != std::string::npos) {
      TranslationEntry e;
      e.FromText = TrimSpaces(GetNextToken(w, "="));
      e.ToText = TrimSpaces(GetNextToken(w, ","));
      e.EntryKind = 0;
      entries.push_back(std::move(e));
      w = TrimSpaces(w);
    }
  } else if (w.find('&') != std::string::npos) {
    TranslationEntry e;
    e.FromText = TrimSpaces(GetNextToken(w, "&"));
    e.ToText = TrimSpaces(w);
    e.EntryKind = platform::ContainsNoCase(e.FromText, fieldName) ? 1 : 2;
    entries.assign(1, std::move(e));
  }
}

}  // namespace rowlex
