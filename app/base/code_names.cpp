#include "app/base/code_names.h"

#include <cctype>
#include <iterator>
#include <string>

#include "boardlib/views/quorvex.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

template <size_t N>
std::string FromTable(const char* const (&table)[N], int32_t code, const char* fallback = "") {
  if (code < 0 || static_cast<size_t>(code) >= N) return fallback;
  return table[code];
}

constexpr const char* kNetClasses[] = {"Any",    "Signal",    "Clock",    "Fixed",  "Ground",
                                       "Unused", "BSCAN Tap", "Critical", "True NC"};
constexpr const char* kClockTypes[] = {"None", "Driver", "Sync", "Trigger"};
constexpr const char* kNetSides[] = {"None", "Top Only", "Bottom Only", "Both"};
constexpr const char* kNetProbeTypes[] = {"", "No Probe", "No Access", "No Manual", "Critical", "Long"};
constexpr const char* kSides[] = {"None", "Top", "Bottom", "Both", "Any", "Internal", "All"};
constexpr const char* kPadNames[] = {"Pad",    "Pad",       "Via",  "TH Leg",   "Finger",  "SM Pin",
                                     "TH Pin", "Blind Via", "Bead", "Bead Via", "Bead Pad"};
constexpr const char* kPadKeys[] = {"AllPads", "Pad",      "Via",  "THLeg",   "Finger", "SMPin",
                                    "THPin",   "BlindVia", "Bead", "BeadVia", "BeadPad"};
constexpr const char* kGCLayerWords[] = {
    "CONDUCTOR",      "",          "CONDUCTOR",    "CONDUCTOR", "LEGEND",    "SolderMask",
    "PASTEMASK",      "WireBond",  "BOARDOUTLINE", "",          "GLUE",      "COATINGCOND",
    "COATINGNONCOND", "COURTYARD", "DIELBASE",     "DIELCORE",  "DIELPREG",  "DIELADHV",
    "SOLDERBUMP",     "HOLEFILL",  "PIN",          "COMPONENT", "RESISTIVE", "CAPACITIVE",
    "PROBE",          "REWORK",    "FIXTURE",      "GRAPHIC"};
constexpr const char* kLayerNames[] = {
    "Conductor",      "",          "CONDUCTOR",     "Conductor", "Silk Screen", "Solder Mask",
    "Paste Stencil",  "WireBond",  "Board Outline", "",          "GLUE",        "COATINGCOND",
    "COATINGNONCOND", "COURTYARD", "DIELBASE",      "DIELCORE",  "DIELPREG",    "DIELADHV",
    "SOLDERBUMP",     "HOLEFILL",  "PIN",           "COMPONENT", "RESISTIVE",   "CAPACITIVE",
    "PROBE",          "REWORK",    "FIXTURE",       "Graphic"};

// A digit, a lower-case x and a digit, anywhere in the text (as a bead size 10x20).
bool HasDigitXDigit(std::string_view text) {
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == 'x' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(text[i + 1])))
      return true;
  return false;
}

}  // namespace

std::string gfGetNetClassName(int32_t code, bool noneForZero) {
  if (code == 0) return noneForZero ? "None" : "Any";
  return FromTable(kNetClasses, code);
}

std::string gfGetClockTypeName(int32_t code) { return FromTable(kClockTypes, code); }
std::string gfGetNetSideName(int32_t code) { return FromTable(kNetSides, code); }
std::string gfGetNetProbeTypeName(int16_t code) { return FromTable(kNetProbeTypes, code); }
std::string gfGetSideName(int32_t code) { return FromTable(kSides, code); }

std::string gfSideName(int32_t side) {
  static const char* const names[] = {"None", "Top", "Bottom", "Both", "Any", "Internal"};
  return side >= 0 && side <= 5 ? names[side] : std::string();
}

int32_t gfGetSideFromText(std::string_view text) {
  static constexpr std::pair<const char*, int32_t> kTests[] = {{"Top", 1}, {"Both", 3}, {"Bot", 2},
                                                               {"Btm", 2}, {"(T)", 1},  {"(B)", 2}};
  for (const auto& [word, side] : kTests)
    if (platform::ContainsNoCase(text, word)) return side;
  return 0;
}

std::string gfGetPadTypeName(int32_t code) { return FromTable(kPadNames, code, "Pad"); }
std::string gfGetPadTypeKey(int32_t code) { return FromTable(kPadKeys, code); }

int32_t gfGetPadTypeFromName(std::string_view text) {
  using platform::ContainsNoCase;
  if (ContainsNoCase(text, "Pad")) {
    if (!ContainsNoCase(text, "Bead")) return 1;
    return HasDigitXDigit(text) ? 8 : 10;
  }
  if (ContainsNoCase(text, "Via")) {
    if (ContainsNoCase(text, "Bead")) return 9;
    return ContainsNoCase(text, "Blind") ? 7 : 2;
  }
  static constexpr std::pair<const char*, int32_t> kTests[] = {
      {"TH Leg", 3}, {"SM Pin", 5}, {"TH Pin", 6}, {"Bead", 8}, {"Finger", 4}};
  for (const auto& [word, code] : kTests)
    if (ContainsNoCase(text, word)) return code;
  return 0;
}

namespace {

// A code past the table whose decimal text holds the digit 8 (28, 80, -8) still reads as an
// outline layer, in both tables.
std::string LayerTypeText(const char* const (&table)[std::size(kLayerNames)], int32_t code) {
  const bool inTable = code >= 0 && static_cast<size_t>(code) < std::size(kLayerNames);
  if (!inTable && std::to_string(code).find('8') != std::string::npos) return "Outline";
  return FromTable(table, code);
}

}  // namespace

std::string gfGetGCLayerTypeName(int32_t code) { return LayerTypeText(kGCLayerWords, code); }
std::string gfGetLayerTypeName(int32_t code) { return LayerTypeText(kLayerNames, code); }

std::string gfGetViewFlipName(qsb::qviBottomViewFlip flip, bool shortName) {
  switch (flip) {
    case qsb::qviBottomViewFlip::qvBVFHorizontal: return shortName ? "HF" : "Horizontal Flip";
    case qsb::qviBottomViewFlip::qvBVFVertical: return shortName ? "VF" : "Vertical Flip";
    default: return shortName ? "NF" : "No Flip";
  }
}

std::string gfGetViewFlipName(const qsb::Quorvex& view, bool shortName) {
  return gfGetViewFlipName(view.BottomViewFlip(), shortName);
}

}  // namespace qx
