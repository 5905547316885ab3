#pragma once
// The fonts of the probe (test point) labels: one for the screen, one for the printer, stored
// per user under the application "Quorvex", section "Settings", keys of a prefix
// ("ProbesScreenFont", "ProbesPrinterFont") followed by "Size", "Bold", "Name", "Italic".
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font.h"

namespace qsb {
class System;
}

namespace qx {

struct CommonDialog;

inline constexpr char kProbeFontsApp[] = "Quorvex";
inline constexpr char kProbesScreenFont[] = "ProbesScreenFont";
inline constexpr char kProbesPrinterFont[] = "ProbesPrinterFont";
// The size a font without one starts from; a stored size above kMaxProbeFontSize is not read.
inline constexpr float kDefaultProbeFontSize = 6.0f;
inline constexpr float kMaxProbeFontSize = 400.0f;

// A face the screen (or the current printer) offers: "Arial" or "Arial Narrow" (exact letter
// case) when offered, else "MS Sans Serif", else the first face, else "Arial".
std::string gfPickFontName(bool printer);
std::string gfPickFontNameFrom(const std::vector<std::string>& fonts);
// Size, bold, name and italic from the settings under the prefix, in that order, where they
// exist. A stored value that cannot be read (a size that is no number, not above 0 or above
// kMaxProbeFontSize; a bold or italic that is no truth value) ends the load there, the font
// keeping what it has. The stored name is taken as it is.
void gsLoadFontSetting(std::string_view prefix, platform::FontSpec& font, bool printer);
void gsSaveFontSetting(std::string_view prefix, const platform::FontSpec& font);
// Every test-point set of every board of every product of the System takes a copy of the font.
void gsSetFixturesFont(qsb::System& system, const platform::FontSpec& font);

// Target 0 the screen font, 1 the printer font; other targets do nothing. True when the user
// chose a font.
bool SetProbesFont(int target, CommonDialog& dialog);

}  // namespace qx
