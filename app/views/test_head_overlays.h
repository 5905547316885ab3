#pragma once
// The 3070 test head overlays of the board views: the bank/row/column pin grid ("BRCS|" bank),
// the card outlines ("CRDS|" bank), the module outlines ("MKS|" bank) and the alignment pin boxes
// ("APK|") built from the personality pins; the fixture pin overlays ("PPNS|", "DNS|", "BPS|")
// hidden, and the pin under a click found. None of these overlays is saved with the project.
//
// The overlays held belong to one product: a holder whose overlay is no longer that product's
// drawing object under its key is dropped before use, so another product never shows the former
// product's objects.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class DrawingObject;
class Product;
}  // namespace qsb

namespace qx {

// Colours and line sizes of the plot overlays (colours with red in the low byte). The plot and
// grid pen widths, the grid colour and the alignment plot colour are the program's display
// values (DisplayColors(), which the colour options edit).
struct PlotOverlaySettings {
  float BRCPinMarkSize = 0.03f;
  float BRCPinLineWidth = 0.005f;
  int32_t BRCPinColor = 16744448;
  int32_t CardColor = 8388736;
  int32_t ModuleColor = 8388736;
};
PlotOverlaySettings& gPlotOverlays();
// The pen widths of plot drawings (0.01) and of the grid (0.005) and the pin mark sizes.
void gsInitPlotDimensions();
// The view grid colour from "GridColor" of section "Settings" (default 65280), given to the board
// views' grids, and the three fixed overlay colours.
void gsLoadPlotColors();

// Holders of the card and module overlays of banks 1 and 2 (the pin grids are the testers'
// gTesterPinGrids()).
struct TestHeadOverlayHolders {
  std::array<std::shared_ptr<qsb::DrawingObject>, 2> cards, modules;
  // The main window's fixture pin overlays: personality, drilled, blocked pins.
  std::shared_ptr<qsb::DrawingObject> personalityPins, drilledPins, blockedPins;
};
TestHeadOverlayHolders& gTestHeadOverlays();

// Banks: 0 both, 1 bank 1, 2 bank 2. The banks the fixture size allows get their overlay when it
// is missing; each held overlay shows when `visible` and its bank is selected.
void gsShowBRCGrid(bool visible, int32_t bankSelection, bool singlePinRow, qsb::Product* product);
void gsShowCards(bool visible, int32_t bankSelection, bool singlePinRow, qsb::Product* product);
void gsShowModules(bool visible, int32_t bankSelection, qsb::Product* product);
// The product's "APK|" overlay, made from the personality pins when missing, shown or hidden.
void gsShowAlignPins(bool visible, qsb::DrawingObject* personalityPins, qsb::Product* product);
// Empties the six holders of the pin grids, cards and modules; the drawing objects stay in their
// product.
void gsClearPlotOverlays();
// Empties the main window's fixture pin holders (personality, drilled, blocked pins), which the
// project's clearing does with its other state.
void gsClearFixturePinHolders();

// The overlay of the key, made and filled when the product has none (never refilled).
std::shared_ptr<qsb::DrawingObject> pfNewBRCGridObject(qsb::Product& product, bool singlePinRow, int32_t bank);
std::shared_ptr<qsb::DrawingObject> pfNewCardsObject(qsb::Product& product, bool singlePinRow, int32_t bank);
std::shared_ptr<qsb::DrawingObject> pfNewModulesObject(qsb::Product& product, int32_t bank);
// Null without personality pins when "APK|" is missing.
std::shared_ptr<qsb::DrawingObject> pfGetAlignPinsObject(qsb::Product& product, qsb::DrawingObject* personalityPins);

// The empty holders take the product's pin overlays and hide them (once each).
void gsHideFixtureOverlays(qsb::Product* product, std::shared_ptr<qsb::DrawingObject>& personalityPins,
                           std::shared_ptr<qsb::DrawingObject>& drilledPins,
                           std::shared_ptr<qsb::DrawingObject>& blockedPins);
// The element of the first visible overlay (personality, drilled, blocked) at the point; 0 none.
int32_t gfFindFixturePinElement(float x, float y, qsb::DrawingObject* personalityPins, qsb::DrawingObject* drilledPins,
                                qsb::DrawingObject* blockedPins, qsb::DrawingObject*& found);
// The same on the pin grids, bank 2 first.
int32_t gfFindBRCGridElement(float x, float y, qsb::DrawingObject* bank1Grid, qsb::DrawingObject* bank2Grid,
                             qsb::DrawingObject*& found);
// Arrow 1 of the main view points at the element's start, on both sides, in red.
void gsPointArrowAtElement(qsb::DrawingObject* drawing, int32_t index);

// The probe type colours ("Color" + n, section "Probes" of application "Quorvex", default the
// table's colour) and "FlexProbeColor" (default 65280); a damaged value keeps the colour.
void gsLoadProbeColors();

}  // namespace qx
