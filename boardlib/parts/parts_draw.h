#pragma once
// Drawing parts on a board view's picture box or the printer: a part's body and name, the parts
// pass and the names pass of the collection, the pins from the board pin table and the pin
// names. Everything works in the surface's user scale (board inches) and takes the visible window
// from the caller. A cancel flag set from outside (a key press) stops every pass.
#include <cstdint>
#include <string>

#include "boardlib/enums/sides_units.h"
#include "boardlib/rendering/render_state.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

class Part;
class Parts;
struct ShapeTables;

// ---- One part ----

// Draws the part body for one side: its closed body outline, its box (at right angles) or its
// body line array, coloured by the hidden-part mode, the side pass, the current-part flag and
// the print palette; then its TestJet site when testJet is set.
void psDrawPart(Part& part, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen, qviSides side,
                int16_t penWidth, const ViewWindow& window, bool whiteBackground, const ShapeTables& tables,
                bool otherSide, bool showZeroPinParts, bool currentPart, bool testJet,
                const std::string& testerKey);
// Writes the part's name in its body when it fits, level or turned (never turned when
// fontCannotTurn); sets the part's pin-names-hidden flag. textHeight is the height of "A" in the
// current font. True when the name was written. The part is never changed beyond that flag.
bool pfDrawPartName(Part& part, platform::DrawingSurface& surface, bool toScreen, const std::string& fontName,
                    float fontSize, bool bold, const ViewWindow& window, float textHeight,
                    bool showZeroPinParts, bool fontCannotTurn);
// The part's TestJet site for the tester key draws itself in the two colours.
void psDrawPartTestJet(Part& part, platform::DrawingSurface& surface, bool toScreen, int32_t color,
                       int32_t fillColor, const std::string& testerKey);
// The board's view setting of that view key for the parts.
bool pfGetViewVisible(const Part& part, const std::string& viewKey);

// ---- The collection ----

// The parts pass: every part of the side (and of both sides), the current part once more, and
// with ViewBothSides the parts of the other side seen through the board.
void psDrawParts(Parts& parts, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                 qviSides side, const ViewWindow& window, int32_t backColor, const ShapeTables& tables,
                 bool highlightCurrent);
// The names pass: each part's name in the collection's font; on the printer names that do not
// fit are tried again half a point smaller down to the first size at or below 3.2 points.
void psDrawPartNames(Parts& parts, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                     qviSides side, const ViewWindow& window);
// The pads of the pins of one side by the colour rules (highlighted nets 1 and 2, net colours,
// pin colours, polarity pins; others only with plainPins). penScale is pixels per inch.
void psDrawPins(Parts& parts, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                const ShapeTables& tables, qviSides side, int32_t net1, int32_t net2,
                const ViewWindow& window, float penScale, int32_t outlineColor, int32_t fillColor,
                bool plainPins);
// The pin names printed into the pads of one side, level or turned, where they fit.
void psPrintPinNames(Parts& parts, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                     qviSides side, const ViewWindow& window);

}  // namespace qsb
