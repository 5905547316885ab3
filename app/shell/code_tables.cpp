/*
 * Turns pad texts, net classes, access values and probe families into fixed codes, names, colours
 * and drill sizes; the functions hold no state and answer an unlisted value with 0 or an empty
 * text.
 */
#include "app/shell/code_tables.h"

#include <cctype>

#include "platform/core/text_compare.h"

namespace qx {
namespace {

bool Holds(const std::string& text, const char* word) { return platform::ContainsNoCase(text, word); }

// "*#x#*": a digit, a lower-case x and a digit somewhere in the text.
bool HasSizePattern(const std::string& t) {
  // Starting at 1 and stopping one short of the end keeps both neighbours inside the text; texts
  // under three characters never enter the loop.
  for (size_t i = 1; i + 1 < t.size(); ++i)
    if (t[i] == 'x' && std::isdigit(static_cast<unsigned char>(t[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(t[i + 1])))
      return true;
  return false;
}

}  // namespace

int32_t gfGetPadTypeFromName(const std::string& text) {
  // The order decides texts that hold several words: "Bead Pad 10x20" gives 8, "Bead Pad" 10 and
  // "Bead Via" 9, because the plain "Bead" test comes after both.
  if (Holds(text, "Pad")) return Holds(text, "Bead") ? (HasSizePattern(text) ? 8 : 10) : 1;
  if (Holds(text, "Via")) return Holds(text, "Bead") ? 9 : (Holds(text, "Blind") ? 7 : 2);
  if (Holds(text, "TH Leg")) return 3;
  if (Holds(text, "SM Pin")) return 5;
  if (Holds(text, "TH Pin")) return 6;
  if (Holds(text, "Bead")) return 8;
  if (Holds(text, "Finger")) return 4;
  return 0;
}

std::string gfGetNetClassName(int32_t netClass, bool noneForZero) {
  static const char* kNames[] = {"", "Signal", "Clock", "Fixed", "Ground", "Unused", "BSCAN Tap", "Critical", "True NC"};
  if (netClass == 0) return noneForZero ? "None" : "Any";
  return netClass > 0 && netClass <= 8 ? kNames[netClass] : "";
}

int32_t gfGetPadAccessColor(int32_t access) {
  // The built-in colours until the per-user table ("<n>PadAccessColor") is read.
  static const int32_t kColors[] = {0x00FF00, 0x0000FF, 0x000080, 0xFF0000, 0xFF00FF, 0x00FFFF, 0x8000FF, 0x808080};
  return access >= 0 && access <= 7 ? kColors[access] : 0;
}

float gfGetDefaultProbeDrill(int16_t family) {
  switch (family) {
    case 0: case 1: case 7: case 8: case 9: return 0.062f;
    case 2: case 6: return 0.047f;
    case 3: return 0.035f;
    case 4: return 0.029f;
    case 5: return 0.02f;
    default: return 0.0f;
  }
}

}  // namespace qx
