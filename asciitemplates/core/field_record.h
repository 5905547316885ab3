#pragma once
// A template's field: its record, the type and packing codes, translation tables, and the
// conversions of packed numbers. Every number is read and written with "." as the decimal point.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rowlex {

struct TranslationEntry {
  std::string FromText;
  std::string ToText;
  int32_t EntryKind = 0;  // 0 a pair, 1 the value followed by ToText, 2 FromText followed by the value
};

struct FieldRecord {
  std::string Value;  // the field's value in the current record
  std::string Name;   // compared exactly
  int16_t Type = 0;   // field type code; 0 only in an empty placeholder
  int16_t Size = 0;
  int16_t Packing = 0;  // 0 none, 1 absolute, 2 suppress leading zeros, 3 suppress trailing zeros
  std::string Factor;   // scale factor, packed-number format or translation table text
  bool FixedSize = false;
  bool Truncate = false;
  std::vector<TranslationEntry> Table;
};

// Type word of a "Format:" entry to its code (compared at the start, any case); Text otherwise.
int16_t FieldTypeCode(std::string_view word);
// "Abs" 1, "SL" 2, "ST" 3 (compared at the start, any case); 0 otherwise.
int16_t PackingCode(std::string_view word);
// The shown and written name of a type code; "Text" for codes outside the table.
std::string FieldTypeName(int16_t code);
// True for the codes of the type table.
bool IsFieldTypeCode(int16_t code);
// The packing as shown: "Absolute", "Suppress Leading Zeros", "Suppress Trailing Zeros" or "".
std::string PackingName(int16_t packing);

bool UnpackDouble(std::string_view item, std::string_view factor, int16_t packing, double& value);
bool UnpackSingle(std::string_view item, std::string_view factor, int16_t packing, float& value);

// The translation of an item by a field's table.
std::string TranslateValue(std::string_view item, const std::vector<TranslationEntry>& table);
// Splits a translation body into entries ("A = Alpha, B = Beta" or "Pad & _X").
void ParseTranslationPairs(std::string_view fieldName, std::string_view body,
                           std::vector<TranslationEntry>& entries);

}  // namespace rowlex
