#pragma once
// The package editor's value entry: lengths between inches (the model) and the display units
// (what the user types and sees), the input-box prompts for one value, a width and height pair
// and an X,Y pair, the range check with its messages, and the unit suffix of column captions.
// A number is read once, with "." or "," as the decimal point.
#include <cstdint>
#include <optional>
#include <string>

namespace qx {

// The display unit of the package editor's values: the editor's own while it has set one
// (`RefreshDisplay`), else the program's. -1 goes back to the program's.
int32_t gfPackageEditorUnits();
void gsSetPackageEditorUnits(int32_t units);
// The number the whole text gives ("." or "," the decimal point, blanks around allowed); none.
std::optional<float> gfReadPromptNumber(const std::string& text);
// Display units to inches and back, rounded to `decimals` (0: not rounded; halves to even).
float pfWriteValue(float displayValue, int32_t decimals);
float pfReadValue(float inches, int32_t decimals);
// The text within low to high (inches unless boundsInDisplayUnits); the messages "'" text "' is
// not a valid value!" and "Enter a value from " low " to " high "!" (display units).
bool pfValidateRange(const std::string& text, float low, float high, bool showMessage, bool boundsInDisplayUnits);
// One value in the display units ("Set Value"); low and high 0 apply no range. `value` (inches)
// is written only on True.
bool pfPromptForSingleValue(float current, float& value, const std::string& prompt, float low, float high);
// Width and height (both made positive), in inches.
bool pfPromptForWidthHeight(float defaultWidth, float defaultHeight, float& width, float& height);
// An X,Y offset or location; the defaults in display units, the results in inches.
bool pfPromptForXYOffset(float defaultX, float defaultY, float& x, float& y, const std::string& title);
bool pfPromptForXYLocation(float defaultX, float defaultY, float& x, float& y, const std::string& title);
// The caption with every " (<unit>)" removed and the display unit's appended.
std::string pfAddUnitsToCaption(const std::string& caption);

}  // namespace qx
