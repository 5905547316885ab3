#pragma once
// The prompts for numbers: lengths shown in the display units and handed back in inches, plain
// numbers, whole numbers and ranges of them, each checked against its limits or as a number; the
// two range checks windows call on their text boxes; and four small shared dialogs (font, tooling
// colour, save changed settings, minimum probed pad size). A prompt writes its results only when
// it succeeds; an empty answer (Cancel) ends it with false and no message.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/font.h"

namespace qx {

struct CommonDialog;

// The text is a single-precision number from min to max (both included). Unless the limits are
// in display units they are taken as inches and converted first. Messages: "Enter a value from "
// min " to " max "!" and "'" text "' is not a valid value!" (an overflow is no valid value).
bool gfCheckSngInRange(std::string_view text, float min, float max, bool showMessage,
                       bool limitsInDisplayUnits);
// The same for a 32-bit whole number (a fraction rounded, halves to even).
bool gfCheckLongInRange(std::string_view text, int32_t min, int32_t max, bool showMessage);

// A length: shown in the display units, checked against min and max (inches) when either is not
// 0, handed back in inches.
bool gfInputValue(float value, float& result, std::string_view label = {}, float min = 0, float max = 0);
// The entered text itself; "" on failure.
std::string gfInputSngText(float value, std::string_view label = {}, float min = 0, float max = 0);
bool gfInputRotation(float value, float& result, std::string_view label = {}, float min = 0, float max = 0);
// A whole number, checked against min and max only when both are not 0.
bool gfInputLong(int32_t value, int32_t& result, std::string_view label = {}, int32_t min = 0,
                 int32_t max = 0);
// A start and an end value (start not above end). Start is written once its entry passes and end
// once its entry does, before the final comparison, so a false result can leave them changed.
bool gfInputLongRange(int32_t defaultValue, int32_t& start, int32_t& end, int32_t min = 0, int32_t max = 0);
bool gfInputXYLocation(float x, float y, float& xOut, float& yOut);
// The magnitudes of the entries.
bool gfInputWidthHeight(float width, float height, float& widthOut, float& heightOut);
// On side 2 (bottom) X is negated for mirrored axis 1, Y for axis 2.
bool gfInputXYOffset(float x, float y, float& xOut, float& yOut, std::string_view title, int32_t mirroredAxis,
                     int32_t side);

// The font prompt (flags 257 screen fonts, 258 printer fonts); the font changes only when the
// user confirms.
bool gfShowFontDialog(platform::FontSpec& font, CommonDialog& dialog, bool printerFonts);
// The colour chosen, saved as the setting "ToolingColor"; the current colour on cancel.
int32_t gfChooseToolingColor(CommonDialog& dialog, int32_t currentColor);
// Asks "Settings have changed! Save Changes?" when changed: Yes saves (true), No does not,
// Cancel sets `cancel`; Yes and No clear `changed`.
bool gfAskSaveChangedSettings(bool& changed, bool& cancel);
// Asks for the minimum probed pad size in inches (strictly between 0.01 and 1).
void gsInputMinProbePadSize(float& size);

}  // namespace qx
