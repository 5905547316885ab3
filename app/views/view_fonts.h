#pragma once
// The probe label font given to every test-point set, the default look of the two view arrows,
// the scratch drawing object "GeneralDraw" of mouse commands, and fonts described and copied for
// the print window.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/font.h"

namespace qsb {
class DrawingObject;
class Quorvex;
class System;
}  // namespace qsb

namespace qx {

struct ViewArrowSettings;

// The test point label font (the screen's face, size 8, then the stored "ProbesScreenFont"
// setting) given to every test-point set of every board.
void gsApplyProbesScreenFont(qsb::System& system);
// Arrow 1 green, arrow 2 red, both a cross tip of width 1.
void gsSetDefaultArrowSettings();
// The colour, type and width every pointing arrow of the views is drawn with from now on (the
// display options' pointer settings): the pin, grid, schematic and view arrows alike.
void gsSetArrowSettings(const ViewArrowSettings& arrows);
// The system's "GeneralDraw" drawing object, emptied (made when missing); none without a view.
std::shared_ptr<qsb::DrawingObject> gfGetEmptyGeneralDraw(qsb::Quorvex* view);
// "<name>, <size>" with the size as a decimal number ("Arial, 8.25"); empty without a font.
std::string gfFontCaption(const platform::FontSpec* font);
// The target takes the source's name, size, bold and italic.
void gsCopyFont(const platform::FontSpec* source, platform::FontSpec* target);

}  // namespace qx
