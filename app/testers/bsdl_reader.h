#pragma once
// Reads the subset of a BSDL device description (IEEE 1149.1) that marks a part for boundary-scan
// testing: the generic's package default, the use clauses (checked against the standard
// packages), the port clause, the TAP attributes and the PIN_MAP_STRING constants. A tokenizer of
// the VHDL text (comments outside strings, strings joined by "&", identifiers in any case) feeds a
// parser of statements ended by ";". Problems become entries with their line; reading stops at
// the first one that leaves the rest uncertain.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// One problem found in a file: an error keeps the file from being loaded, a warning does not.
struct BSDLEntry {
  int32_t line = 0;  // 1-based; 0 for the file as a whole
  bool warning = false;
  std::string text;
  // "Line 12: error: ..." / "Line 3: warning: ..." (no line part for line 0).
  std::string Text() const;
};

struct BSDLPortDecl {
  std::string name;
  std::string mode;  // "in", "out", "inout", "buffer" or "linkage", lower case
  bool vector = false;
  int32_t rangeFrom = 0, rangeTo = 0;  // as written, for a vector
  int32_t line = 0;
  int32_t RangeCount() const { return vector ? (rangeFrom > rangeTo ? rangeFrom - rangeTo : rangeTo - rangeFrom) + 1 : 1; }
};

struct BSDLTapAttribute {
  std::string attribute;  // "TAP_SCAN_CLOCK", ... in upper case
  std::string port;
  int32_t line = 0;
};

struct BSDLPinMapEntry {
  std::string port;
  std::vector<std::string> pins;
  int32_t line = 0;
};

struct BSDLPinMap {
  std::string name;
  int32_t line = 0;
  std::vector<BSDLPinMapEntry> entries;
};

// What one file holds of the subset read.
struct BSDLDescription {
  std::string packageDefault;  // the PHYSICAL_PIN_MAP generic's default, empty when none
  int32_t packageDefaultLine = 0;
  std::vector<BSDLPortDecl> ports;
  std::vector<BSDLTapAttribute> tapAttributes;
  std::vector<BSDLPinMap> pinMaps;
  std::vector<BSDLEntry> entries;
  bool HasErrors() const;
};

// The standard packages a description may use (the names of their files as well).
const std::vector<std::string>& gfBSDLStandardPackages();

// Larger files are refused (no description comes near it).
inline constexpr size_t kBSDLMaxFileBytes = 64u << 20;

// Parses the text of a file.
BSDLDescription gfParseBSDLText(std::string_view text);
// Reads and parses a file; a file that cannot be read or is too large gives an entry.
BSDLDescription gfReadBSDLFile(const std::string& path);

}  // namespace qx
