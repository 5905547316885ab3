/*
 * Draws the test head overlays as drawing objects that live in a product under string keys, while
 * shared holders remember them between calls. A show call drops a holder that no longer fits the
 * product, finds or makes the overlay by key, fills it if it was just made, and then sets its
 * visibility. Colours and sizes are read while filling, so later changes to them do not reach
 * overlays that already exist. Other functions search the pin overlays for a clicked element and
 * point an arrow at it. At program start the pin grid is also registered as a hook for the
 * testers.
 */
#include "app/views/test_head_overlays.h"

#include <string>
#include <string_view>

#include "app/base/display_colors.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/testers/blocked_pins.h"
#include "app/model/tester_options.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"

namespace qx {

namespace {

// Rows and columns count from 1. A second pin row has its columns numbered from 101 to 178.
constexpr int16_t kOverlayRows = 23, kOverlayColumns = 78;

// 7 becomes "07" and 23 stays "23"; a value of three digits, such as column 105, is not cut.
std::string OverlayTwoDigits(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// A held overlay stays only while it is still the product's drawing object under its key.
void KeepOverlayOfProduct(std::shared_ptr<qsb::DrawingObject>& held, const std::string& key, qsb::Product* product) {
  // Compares pointers, so an object made anew under the same key also drops the old one. Without a
  // product the holder is emptied. The reset gives up this reference alone and does not remove the
  // object from its product.
  if (held && (!product || gfGetDrawingObject(key, product) != held)) held.reset();
}

// Callers fill the overlay only when made is true, so an existing one does not get its elements
// twice. If Add gives nothing, made stays false and the callers return the null without touching
// it.
std::shared_ptr<qsb::DrawingObject> NewOverlay(qsb::Product& product, const std::string& key, bool& made) {
  made = false;
  if (auto existing = gfGetDrawingObject(key, &product)) return existing;
  auto overlay = product.DrawingObjects().Add(key);
  if (overlay) {
    overlay->SetNoSave(true);
    made = true;
  }
  return overlay;
}

// Whether the slot's second pin row is drawn.
bool OverlayHasSecondRow(int32_t bank, int32_t row, bool singlePinRow) {
  if (singlePinRow) return false;
  // Row 12 is the gap, so a bank's modules hold rows 1 to 11 and 13 to 23. Bank 1 lacks the second
  // pin row at the last row of each module, bank 2 at the first.
  if (bank == 1 && (row == 11 || row == 23)) return false;
  if (bank == 2 && (row == 1 || row == 13)) return false;
  return true;
}

// The offset goes into the tag but not into x: both pin rows of a slot ask for x with columns 1 to
// 78 and differ in y. Bank 1, row 7, column 5 gets the tag "10705", and with offset 100 "107105".
void AddBRCPinRow(qsb::DrawingObject& drawing, float y, int32_t bank, int32_t row, float markSize, int32_t offset) {
  const PlotOverlaySettings& s = gPlotOverlays();
  for (int16_t column = kOverlayColumns; column >= 1; --column) {
    const auto x = static_cast<float>(gfGetBRCX(static_cast<int16_t>(bank), column));
    const int32_t index = drawing.ElementAdd(qsb::qviDrawingShapes::qvDSDiamond, x, y, 0, 0, markSize,
                                             qsb::qviFillStyle::qvFillTransparent, s.BRCPinLineWidth, s.BRCPinColor, 0,
                                             false, 0);
    const int32_t c = column + offset;
    drawing.SetElementTag(index, std::to_string(bank) + OverlayTwoDigits(row) + OverlayTwoDigits(c));
  }
}

// The pin rows of the bank, row 23 first: each row's callback gets y and the column offset.
template <typename EachPinRow>
void ForEachOverlayPinRow(int32_t bank, bool singlePinRow, EachPinRow each) {
  for (int16_t row = kOverlayRows; row >= 1; --row) {
    if (row == 12) continue;  // the gap between the bank's two modules
    // The last argument picks the pin row: 0 for the first, 101, the first column of the second
    // row, for the other. A bank has 22 slots, 20 of them with a second row, so the callback runs
    // 42 times, or 22 times with singlePinRow.
    each(row, gfGetBRCY(static_cast<int16_t>(bank), row, 0), 0);
    if (OverlayHasSecondRow(bank, row, singlePinRow)) each(row, gfGetBRCY(static_cast<int16_t>(bank), row, 101), 100);
  }
}

void AddOverlayBox(qsb::DrawingObject& drawing, float x1, float y1, float x2, float y2, int32_t colour) {
  drawing.ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, x1, y1, x2, y2, 0, qsb::qviFillStyle::qvFillTransparent, 1,
                     colour, 0, true, 0);
}

// The show rule on one pair of holders. With carryOn a failing step of a bank is passed over and
// the other bank goes on; without it the failure reaches the caller.
template <typename Make>
void ShowOverlayPair(std::array<std::shared_ptr<qsb::DrawingObject>, 2>& held, const char* keyBase, bool visible,
                     int32_t bankSelection, qsb::Product* product, bool carryOn, Make make) {
  // Size 0 lets both banks get an overlay, 1 or 2 just that bank. The size limits the making only:
  // an overlay already held for the other bank still follows the visibility rule below.
  const int32_t size = TesterOptions().FixtureSize;
  for (int32_t bank = 1; bank <= 2; ++bank) {
    auto& holder = held[static_cast<size_t>(bank - 1)];
    // The order matters: a stale holder must be emptied first, or the test for a missing overlay
    // would pass it by. A missing overlay is made even when visible is false, and is then hidden.
    // Without a product the holder ends up empty and nothing is made.
    auto show = [&] {
      KeepOverlayOfProduct(holder, keyBase + std::to_string(bank), product);
      if (!holder && product && (size == 0 || size == bank)) holder = make(*product, bank);
      // With visible true and bankSelection 2, bank 1 is hidden and bank 2 shown; 0 shows both.
      if (holder) holder->SetVisible(visible && (bankSelection == 0 || bankSelection == bank));
    };
    if (!carryOn) {
      show();
      continue;
    }
    try {
      show();
    } catch (...) {
      // the pin grid passes over a failing bank
    }
  }
}

}  // namespace

// A local static, made with the struct's defaults on the first call, so it can be used before
// gsInitPlotDimensions or gsLoadPlotColors has run.
PlotOverlaySettings& gPlotOverlays() {
  static PlotOverlaySettings settings;
  return settings;
}

// The holders share ownership, so an overlay taken out of its product stays alive until its holder
// is replaced or cleared.
TestHeadOverlayHolders& gTestHeadOverlays() {
  static TestHeadOverlayHolders holders;
  return holders;
}

// The grid pen and the pin outline are half the plot pen, 0.005 against 0.01. Pin grids already
// made keep their old sizes.
void gsInitPlotDimensions() {
  PlotOverlaySettings& s = gPlotOverlays();
  DisplayColors().gsngPlotPenWidth = 0.01f;
  DisplayColors().gsngGridPenWidth = 0.01f / 2;
  s.BRCPinMarkSize = 0.03f;
  s.BRCPinLineWidth = 0.01f / 2;
}

void gsLoadPlotColors() {
  PlotOverlaySettings& s = gPlotOverlays();
  // A colour of the "Quorvex" settings: the whole 32-bit range, the default when not a number.
  int32_t grid = 65280;
  if (const auto& store = platform::Services().settings) {
    // Parsed into its own variable, so text that is not a number leaves the default in grid.
    int32_t value = 0;
    if (platform::TryParseInt32(platform::TrimBlanks(store->GetSetting("Quorvex", "Settings", "GridColor", "")), value))
      grid = value;
  }
  // Stored before the next call, which is given no colour of its own.
  DisplayColors().glGridColor = grid;
  gsApplyGridColorToViews();
  // With red in the low byte, 16744448 is hex FF8000: blue 255, green 128, red 0. The 8388736
  // below is hex 800080, equal parts of blue and red.
  s.BRCPinColor = 16744448;
  s.CardColor = 8388736;
  s.ModuleColor = 8388736;
}

// singlePinRow counts only while the overlay is being made; an existing grid keeps the rows it
// has. A full bank gets 42 rows of 78 pins, 3276 elements, and one with single pin rows 1716.
std::shared_ptr<qsb::DrawingObject> pfNewBRCGridObject(qsb::Product& product, bool singlePinRow, int32_t bank) {
  bool made = false;
  auto overlay = NewOverlay(product, "BRCS|" + std::to_string(bank), made);
  if (!made) return overlay;
  const float markSize = gPlotOverlays().BRCPinMarkSize;
  ForEachOverlayPinRow(bank, singlePinRow, [&](int16_t row, float y, int32_t offset) {
    AddBRCPinRow(*overlay, y, bank, row, markSize, offset);
  });
  return overlay;
}

std::shared_ptr<qsb::DrawingObject> pfNewCardsObject(qsb::Product& product, bool singlePinRow, int32_t bank) {
  bool made = false;
  auto overlay = NewOverlay(product, "CRDS|" + std::to_string(bank), made);
  if (!made) return overlay;
  // Both banks' cards are 11.85 wide. One box is drawn per pin row, 0.335 high and centred on the
  // row's y, so a slot with two pin rows gets two boxes.
  const float x1 = bank == 1 ? 16.25f : 2.0f, x2 = bank == 1 ? 28.1f : 13.85f;
  const int32_t colour = gPlotOverlays().CardColor;
  ForEachOverlayPinRow(bank, singlePinRow, [&](int16_t, float y, int32_t) {
    AddOverlayBox(*overlay, x1, y - 0.1675f, x2, y + 0.1675f, colour);
  });
  return overlay;
}

std::shared_ptr<qsb::DrawingObject> pfNewModulesObject(qsb::Product& product, int32_t bank) {
  bool made = false;
  auto overlay = NewOverlay(product, "MKS|" + std::to_string(bank), made);
  if (!made) return overlay;
  const float x1 = bank == 1 ? 15.1f : 1.0f, x2 = bank == 1 ? 29.0f : 15.0f;
  const int32_t colour = gPlotOverlays().ModuleColor;
  // One box for each of the bank's two modules, with a gap of 0.1 between y 8.9 and 9.0.
  AddOverlayBox(*overlay, x1, 9.0f, x2, 17.34f, colour);
  AddOverlayBox(*overlay, x1, 0.6345f, x2, 8.9f, colour);
  return overlay;
}

// An existing overlay is returned as it is, even when other personality pins are passed in; new
// pins take effect only once the product no longer has "APK|". Both early returns come before the
// wait cursor is set, so they need not clear it.
std::shared_ptr<qsb::DrawingObject> pfGetAlignPinsObject(qsb::Product& product, qsb::DrawingObject* personalityPins) {
  if (auto existing = gfGetDrawingObject("APK|", &product)) return existing;
  if (!personalityPins) return nullptr;
  MainWindow().SetWaitCursor(true);
  bool made = false;
  auto overlay = NewOverlay(product, "APK|", made);
  const float width = DisplayColors().gsngPlotPenWidth;
  // Elements count from 1. The test of overlay in the condition skips the loop when the product
  // gave no object.
  for (int32_t i = 1; overlay && i <= personalityPins->ElementCount(); ++i) {
    const std::string tag = personalityPins->ElementTag(i);
    // The part before the colon is the BRC: "10705:x" gives "10705". Without a colon find returns
    // npos, and substr then keeps the whole tag.
    const std::string brc = tag.substr(0, tag.find(':'));
    int16_t bank = 0, row = 0, column = 0;
    // A text too short to hold bank, row and column is no BRC.
    if (brc.size() <= 3 || !gfParseBRC(brc, bank, row, column)) continue;
    float w = 0, h = 0;
    // The shape of the personality pin chooses the box size: an octagon gives a narrow, short box,
    // a rectangle a wider, taller one. Other shapes get no box.
    const qsb::qviDrawingShapes shape = personalityPins->ElementShape(i);
    if (shape == qsb::qviDrawingShapes::qvDSOctagon) {
      w = 0.075f, h = 0.3f;
    } else if (shape == qsb::qviDrawingShapes::qvDSRectangle) {
      w = 0.145f, h = 0.94f;
    } else {
      continue;
    }
    // The box is centred on the place worked out from the BRC, not on the element's own
    // coordinates. Around x 10 and y 5 an octagon's box runs from 9.9625 to 10.0375 and from 4.85
    // to 5.15.
    const auto x = static_cast<float>(gfGetBRCX(bank, column));
    const float y = gfGetBRCY(bank, row, column);
    overlay->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, x - w / 2, y - h / 2, x + w / 2, y + h / 2, 0,
                        qsb::qviFillStyle::qvFillTransparent, width, 0, 0, false, 0);
  }
  MainWindow().SetWaitCursor(false);
  return overlay;
}

// Passes carryOn as true, so a failure in bank 1 still lets bank 2 be drawn; the cards and modules
// pass false and let the exception out.
void gsShowBRCGrid(bool visible, int32_t bankSelection, bool singlePinRow, qsb::Product* product) {
  ShowOverlayPair(gTesterPinGrids().bank, "BRCS|", visible, bankSelection, product, true,
                  [singlePinRow](qsb::Product& p, int32_t bank) { return pfNewBRCGridObject(p, singlePinRow, bank); });
}

void gsShowCards(bool visible, int32_t bankSelection, bool singlePinRow, qsb::Product* product) {
  ShowOverlayPair(gTestHeadOverlays().cards, "CRDS|", visible, bankSelection, product, false,
                  [singlePinRow](qsb::Product& p, int32_t bank) { return pfNewCardsObject(p, singlePinRow, bank); });
}

void gsShowModules(bool visible, int32_t bankSelection, qsb::Product* product) {
  ShowOverlayPair(gTestHeadOverlays().modules, "MKS|", visible, bankSelection, product, false,
                  [](qsb::Product& p, int32_t bank) { return pfNewModulesObject(p, bank); });
}

void gsShowAlignPins(bool visible, qsb::DrawingObject* personalityPins, qsb::Product* product) {
  if (!product) return;
  // Hiding takes the same path, so a missing overlay is made from the pins even when visible is
  // false.
  if (auto overlay = pfGetAlignPinsObject(*product, personalityPins)) overlay->SetVisible(visible);
}

// Visibility is not changed here. The next show finds the objects by key in their product and
// takes them back without filling them again.
void gsClearPlotOverlays() {
  gTesterPinGrids().bank = {};
  gTestHeadOverlays().cards = {};
  gTestHeadOverlays().modules = {};
}

void gsClearFixturePinHolders() {
  TestHeadOverlayHolders& held = gTestHeadOverlays();
  held.personalityPins.reset();
  held.drilledPins.reset();
  held.blockedPins.reset();
}

void gsHideFixtureOverlays(qsb::Product* product, std::shared_ptr<qsb::DrawingObject>& personalityPins,
                           std::shared_ptr<qsb::DrawingObject>& drilledPins,
                           std::shared_ptr<qsb::DrawingObject>& blockedPins) {
  const std::pair<const char*, std::shared_ptr<qsb::DrawingObject>*> holders[] = {
      {"PPNS|", &personalityPins}, {"DNS|", &drilledPins}, {"BPS|", &blockedPins}};
  for (const auto& [key, holder] : holders) {
    KeepOverlayOfProduct(*holder, key, product);
    // A holder that still fits is left alone, so an overlay shown since it was taken stays
    // visible. Hiding happens just at the moment an empty holder takes its object.
    if (*holder || !product) continue;
    if ((*holder = gfGetDrawingObject(key, product))) (*holder)->SetVisible(false);
  }
}

int32_t gfFindFixturePinElement(float x, float y, qsb::DrawingObject* personalityPins, qsb::DrawingObject* drilledPins,
                                qsb::DrawingObject* blockedPins, qsb::DrawingObject*& found) {
  // The order decides where overlays overlap: personality pins come before drilled, and drilled
  // before blocked. Hidden and null overlays are passed over, and found is written only on a hit.
  for (qsb::DrawingObject* overlay : {personalityPins, drilledPins, blockedPins}) {
    if (!overlay || !overlay->Visible()) continue;
    if (const int32_t index = overlay->ElementFind(x, y, 0); index > 0) {
      found = overlay;
      return index;
    }
  }
  return 0;
}

int32_t gfFindBRCGridElement(float x, float y, qsb::DrawingObject* bank1Grid, qsb::DrawingObject* bank2Grid,
                             qsb::DrawingObject*& found) {
  // Bank 2 goes into the first place to be searched first; the null in the third place is skipped.
  return gfFindFixturePinElement(x, y, bank2Grid, bank1Grid, nullptr, found);
}

void gsPointArrowAtElement(qsb::DrawingObject* drawing, int32_t index) {
  // An index of 0 is what the find functions return for a miss, so their result can be passed on
  // unchecked.
  if (!drawing || index <= 0) return;
  qsb::ArrowArguments arrow;
  arrow.X = drawing->XStart(index);
  arrow.Y = drawing->YStart(index);
  arrow.Side = qsb::qviSides::qvBoth;
  arrow.Color = 255;
  MainView().SetArrow(1, arrow, true);
}

void gsLoadProbeColors() {
  const auto& store = platform::Services().settings;
  if (!store) return;
  auto& t = Program().tables;
  // The present colour is the default given to GetSetting, and it is overwritten only when the
  // text parses. The first probe type reads "Color0", the second "Color1".
  auto read = [&](const std::string& key, int32_t& color) {
    int32_t value = 0;
    const std::string text = store->GetSetting("Quorvex", "Probes", key, platform::FormatInt(color));
    if (platform::TryParseInt32(text, value)) color = value;
  };
  for (size_t n = 0; n < t.probeTypes.size(); ++n) read("Color" + std::to_string(n), t.probeTypes[n].Color);
  // Reset before reading, so a reload without a usable setting returns to 65280. The probe types
  // above keep the colour already in the table instead.
  t.FlexProbeColor = 65280;
  read("FlexProbeColor", t.FlexProbeColor);
}

}  // namespace qx

namespace qx {
namespace {

// The 3070 blocked-pin count makes the pin grids through the testers' hook.
const bool kTestHeadGridHookSet = [] {
  // Runs while the program's statics are initialised; the constant exists so that this lambda is
  // executed. The banks argument is passed on as bankSelection, so 0 means both.
  ShowBRCGridHook() = [](bool visible, int32_t banks, bool singlePinRow, qsb::Product* product) {
    gsShowBRCGrid(visible, banks, singlePinRow, product);
  };
  return true;
}();

}  // namespace
}  // namespace qx
