#pragma once
// Work on the boards of the open project as a whole: the board combo boxes, a board's outline
// colour in one view, the instance labels of a panel, hidden parts made visible, and the
// board-wide display switches (parts without pins, parts of both sides, trace widths).
#include <cstdint>
#include <string>

#include "boardlib/enums/sides_units.h"

namespace platform {
class ComboBox;
}
namespace qsb {
class CircuitBoard;
class Product;
class System;
}  // namespace qsb

namespace qx {

// The text object key of a board's instance label.
inline constexpr char kInstanceLabelKey[] = "CBIK";

void gsSetCBOutlineColor(const std::string& viewKey, qsb::CircuitBoard* board, int32_t color,
                         qsb::qviSides side);
// Lists the product's boards (caption without revision, data the board's ID); the tag becomes
// the product's key. Selects nothing.
void gsFillCBCombo(platform::ComboBox& combo, qsb::Product* product);
// Selects the board's item (none without a board); the combo is disabled while it changes.
void gsSelectCBInCombo(platform::ComboBox& combo, const qsb::CircuitBoard* board);
// Re-creates (show, while the instance switch is on) or removes the instance label of every
// board of every product: the instance number 0.2 of the first board's height high.
void gsShowCBInstanceLabels(qsb::System& system, bool show);
// Makes every hidden part of the board visible, asking first and telling the count when ask.
void gsClearHiddenParts(qsb::CircuitBoard* board, bool ask);
void gsSetZeroPinPartsVisible(qsb::Product* product, bool visible);
void gsSetCBZeroPinPartsVisible(qsb::CircuitBoard& board, bool visible);
void gsSetPartsViewBothSides(qsb::System& system, bool on);
void gsSetLayersAllowDrawWidth(qsb::Product& product, bool allow);

}  // namespace qx
