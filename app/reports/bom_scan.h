#pragma once
// What the import wizard recognises inside free text: values with their units, tolerances,
// ratings and part types, steered by the scan function (five ordered lists of scan elements:
// values, tolerances, ratings, part types, field delimiters). A field's text is cut into tokens
// at the delimiter characters and each token recognised by the code of the field it came from.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct ScanElement {
  std::string Text;
  int32_t ValueType = 0;
  std::string DeviceType;
  float Multiplier = 0;
  bool operator==(const ScanElement&) const = default;
};

enum : int32_t { kScanValue = 0, kScanTolerance = 1, kScanRating = 2, kScanPartType = 3, kScanDelimiter = 4 };

using ScanFunctions = std::array<std::vector<ScanElement>, 5>;

// The built-in scan function (its part types ordered by psSortPartTypeScans).
ScanFunctions gfBuiltInScanFunctions();
// Orders part-type patterns by their first two characters (upper case, by code); ties keep
// their order, and a one-character pattern follows the longer ones of its first character.
void psSortPartTypeScans(std::vector<ScanElement>& list);

// Whole-text pattern match: "?" one character, "*" any run, "#" one digit, "[...]" one of the
// listed characters ("[!...]" none of them); letters compared without regard to case unless
// exactCase.
bool gfLikeText(std::string_view text, std::string_view pattern, bool exactCase = false);
// A number gfIsSng reads that does not start with "0" unless it holds a ".".
bool pfIsPlainNumber(std::string_view text);
// The text without any of the characters (letters in any case).
std::string pfStripChars(std::string_view text, std::string_view characters);

// The recognisers; each true when the text is recognised, its out-arguments changed only then
// (pfScanValue also writes the value of a text refused for the part type).
bool pfScanValue(const ScanFunctions& scan, std::string_view text, std::string& value,
                 const std::string& currentValue, bool& confirmed, const std::string& partType);
bool pfScanTolerance(const ScanFunctions& scan, std::string_view text, std::string& tolerance);
bool pfScanRating(const ScanFunctions& scan, std::string_view text, std::string& rating);
bool pfScanPartType(const ScanFunctions& scan, std::string_view text, std::string& partType);
bool pfScanToken(const ScanFunctions& scan, int32_t fieldCode, std::string_view token, std::string& value,
                 std::string& rating, std::string& tolerance, std::string& partType, bool& confirmed);
// Cuts a field's text at the delimiters and recognises every token into the four items.
void psScanFieldText(const ScanFunctions& scan, int32_t fieldCode, std::string_view text, std::string& value,
                     std::string& tolerance, std::string& rating, std::string& partType);

// The scan function file (root "ScanFile", sections Value, Tolerance, Rating, PartType and
// FieldDelim, one "Field" line per element: text|value type|device type, and |multiplier in the
// Value section), CR LF lines. Numbers are written with "." whatever the locale; a "|" or "&" in an
// element's text is written as "&#124;" or "&amp;" so that it survives the split.
std::string gfScanFileText(const ScanFunctions& scan);
// Reads the trimmed lines of a scan function file; false (out unchanged) with fewer than four
// sections. A delimiter list of fewer than two elements becomes the five defaults.
bool gfReadScanFileLines(const std::vector<std::string>& lines, ScanFunctions& out);

}  // namespace qx
