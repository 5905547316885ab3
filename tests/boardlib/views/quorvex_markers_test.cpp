// Markers of the board view: placing and removing them (with their events and inverting images),
// the readout texts in every unit and offset mode, the offset-mode cycle and the units label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/rendering/grid_layout.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/conversions.h"
#include "platform/ui/control_label.h"
#include "platform/ui/property_store.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/views/view_fixture.h"

namespace qsb::test {
namespace {

using Log = std::vector<std::string>;
// Places and removes markers through the view and checks what follows from it: events, labels,
// inverting images, the offset mode and a grid that tracks the readout. The fixture turns events
// into text lines in log, so one comparison covers their content and order, and drawing is read
// back from the recording surface. The text functions are also called directly on hand-built
// MarkerRecords. Both log and the surface keep collecting until cleared, so tests clear them just
// before the step they measure.
constexpr auto M1 = qviWhichMarker::qvMarker1;
constexpr auto M2 = qviWhichMarker::qvMarker2;
constexpr auto Datum = qviWhichMarker::qvMarkerDatum;

// The inverting calls since the last clear cancel out when each appears an even number of times.
bool MarkerCallsCancel(const platform::RecordingSurface& s) {
  // The key is the kind of call plus its exact arguments. Colour and order do not matter, but a
  // line redrawn from its other end would count as a different call.
  std::map<std::pair<int, std::vector<double>>, int> n;
  for (const auto& c : s.Calls())
    if (c.state.drawMode == platform::DrawMode::NotXorPen || c.state.drawMode == platform::DrawMode::XorPen)
      ++n[{static_cast<int>(c.kind), c.args}];
  for (const auto& [k, count] : n)
    if (count % 2) return false;
  // With no inverting call at all the answer is false, so a marker that was never drawn cannot
  // pass as removed.
  return !n.empty();
}

// Logs markers, sides, units and modes as their enum numbers: "MarkerSet 2 3 3 1" is Marker 2 at
// (3, 3) on side 1, the top.
class QuorvexMarkersTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    auto& e = view->Events();
    e.MarkerSet = [this](qviWhichMarker w, float x, float y, qviSides s) {
      log.push_back("MarkerSet " + std::to_string(int(w)) + " " + platform::FormatSingle(x) + " " +
                    platform::FormatSingle(y) + " " + std::to_string(int(s)));
    };
    e.ChangedDisplayUnits = [this](qviUnits u) { log.push_back("Units " + std::to_string(int(u))); };
    e.ChangedDisplayOffset = [this](qviOffset o) { log.push_back("Offset " + std::to_string(int(o))); };
    e.ClickedOnMarkerPanel = [this](int32_t b) { log.push_back("Panel " + std::to_string(b)); };
    log.clear();
    Surface().ClearCalls();
  }
  // The cast is unchecked, so it relies on the fixture's view drawing on a recording surface.
  platform::RecordingSurface& Surface() { return static_cast<platform::RecordingSurface&>(view->Picture()); }
  // SetMarker may change the side it is given. Here that change ends in the by-value parameter, so
  // a test that needs the resulting side calls SetMarker itself.
  void Place(qviWhichMarker w, float x, float y, qviSides side = qviSides::qvTop) {
    view->SetMarker(w, x, y, side, true);
  }
  // The position 0, 0 is a filler: a removed marker keeps the place it had.
  void Remove(qviWhichMarker w) {
    qviSides side = qviSides::qvTop;
    view->SetMarker(w, 0, 0, side, false);
  }
};

TEST(MarkerReadout, NumbersAreRoundedWithoutTrailingZerosInTheLocaleForm) {
  // A plain TEST has no fixture to prepare shared state, so the locale separator is reset here,
  // and again at the end after the comma case.
  ResetLibraryState();
  struct Case {
    float value;
    int32_t decimals;
    const char* text;
  };
  // Rounding comes before trailing zeros are dropped: at four decimals 0.00004 becomes 0.0000 and
  // prints as "0", while 0.00015, about half a step, goes up to "0.0002".
  for (const Case& c :
       {Case{0, 4, "0"}, Case{1.23456f, 4, "1.2346"}, Case{2.5f, 4, "2.5"}, Case{-0.5f, 4, "-0.5"},
        Case{1234.56f, 2, "1234.56"}, Case{0.00004f, 4, "0"}, Case{0.00015f, 4, "0.0002"}})
    EXPECT_EQ(gfFormatValue(c.value, c.decimals), c.text) << c.value;
  EXPECT_EQ(gfFormatValue(gfConvInchesToUnits(1.23456f, qviUnits::qvMilliInches), 2), "1234.56");
  State().localeDecimalSeparator = ',';
  EXPECT_EQ(gfFormatValue(2.5f, 4), "2,5");
  ResetLibraryState();
}

TEST(MarkerReadout, PositionInEveryUnitAndOffsetMode) {
  ResetLibraryState();
  // Value-initialised, so every marker starts clear. Records are indexed by marker number, which
  // makes m[3] the datum.
  MarkerRecords m{};
  gsSetMarkerRecord(3, qviSides::qvTop, 1, 1, m);      // datum
  gsSetMarkerRecord(1, qviSides::qvTop, 2, 0.25f, m);  // Marker 1
  struct Case {
    qviOffset mode;
    qviUnits units;
    const char* text;
  };
  using O = qviOffset;
  using U = qviUnits;
  // The pointer is at (2.25, 0.5). From the datum (1, 1) that is 1.25 and -0.5, with R =
  // sqrt(1.5625 + 0.25) = 1.3463. Centimetres multiply by 2.54 and keep three decimals, so 3.4196
  // prints as 3.42. From Marker 1 at (2, 0.25) both differences are 0.25 and R is 0.3536. Without
  // an offset there is no R.
  for (const Case& c : {Case{O::qvFromDatum, U::qvInches, " X: 1.25,  Y: -0.5, R: 1.3463"},
                        Case{O::qvFromDatum, U::qvCentimeters, " X: 3.175,  Y: -1.27, R: 3.42"},
                        Case{O::qvFromDatum, U::qvMilliInches, " X: 1250,  Y: -500, R: 1346.29"},
                        Case{O::qvFromDatum, U::qvMilliMeters, " X: 31.75,  Y: -12.7, R: 34.196"},
                        Case{O::qvNoOffset, U::qvInches, " X: 2.25,  Y: 0.5"},
                        Case{O::qvFromMarker1, U::qvInches, " X: 0.25,  Y: 0.25, R: 0.3536"},
                        Case{O::qvFromOrigin, U::qvInches, "unchanged"}}) {
    platform::ControlLabel label;
    // A caption set beforehand shows that qvFromOrigin leaves the label untouched instead of
    // writing an equal text.
    label.Caption = "unchanged";
    gsShowPosition(2.25f, 0.5f, label, m, c.mode, c.units);
    EXPECT_EQ(label.Caption, c.text) << int(c.mode) << " " << int(c.units);
  }
  // A mode whose marker is clear measures from the origin.
  m[3].Set = false;
  // With the datum set this would be 2.25 - 1 = 1.25.
  EXPECT_FLOAT_EQ(gfGetDisplayX(O::qvFromDatum, 2.25f, m, U::qvInches), 2.25f);
}

TEST_F(QuorvexMarkersTest, MarkerTwoIsRefusedNearMarkerOneAndEverySetIsReported) {
  view->Resize(12000, 8000);
  qviSides side = qviSides::qvTop;
  view->SetMarker(M2, 3, 3, side, true);  // Marker 1 is clear: nothing placed, still reported
  EXPECT_FALSE(view->Marker(M2));
  // The readout shows the requested position even though the marker was refused.
  EXPECT_EQ(view->lblXY.Caption, " X: 3,  Y: 3");
  Place(M1, 1, 1);
  // About 0.0007 away from Marker 1 is too near; the 0.002 of the next call is far enough.
  Place(M2, 1.0005f, 1.0005f);
  EXPECT_FALSE(view->Marker(M2));
  Place(M2, 1.002f, 1);
  EXPECT_TRUE(view->Marker(M2));
  // The refused placements are in the log too, so the event alone does not tell a host that the
  // marker stands; Marker() does.
  EXPECT_EQ(log, (Log{"MarkerSet 2 3 3 1", "MarkerSet 1 1 1 1", "MarkerSet 2 1.0005 1.0005 1",
                      "MarkerSet 2 1.002 1 1"}));
  // With both markers set the label gives Marker 2 relative to Marker 1: 1.002 - 1 = 0.002 in X, 0
  // in Y.
  EXPECT_EQ(view->lblMark.Caption, " Mk1-2 (0.002, 0) R: 0.002");
  EXPECT_TRUE(view->lblMark.Visible);  // the marker panel shows while Marker 1 is set
  float x = 0, y = 0;
  qviSides s = qviSides::qvNone;
  EXPECT_TRUE(view->Marker(M2, &x, &y, &s));
  EXPECT_FLOAT_EQ(x, 1.002f);
  EXPECT_EQ(s, qviSides::qvTop);
  // A cleared marker keeps its place.
  Remove(M2);
  // The return value says whether the marker is set; the position is filled in either way.
  EXPECT_FALSE(view->Marker(M2, &x, &y));
  EXPECT_FLOAT_EQ(x, 1.002f);
  EXPECT_EQ(view->lblMark.Caption, " Mk1 (1, 1)");
  Remove(M1);
  EXPECT_FALSE(view->lblMark.Visible);
  EXPECT_EQ(view->lblMark.Caption, "");
}

TEST_F(QuorvexMarkersTest, NoSideMeansBothSidesAndOtherMarkersAreIgnored) {
  qviSides side = qviSides::qvNone;
  view->SetMarker(M1, 2, 3, side, true);
  // The side is passed by reference, and the resolved value comes back to the caller.
  EXPECT_EQ(side, qviSides::qvBoth);
  qviSides stored = qviSides::qvNone;
  // Null is allowed for the values a caller does not want.
  view->Marker(M1, nullptr, nullptr, &stored);
  EXPECT_EQ(stored, qviSides::qvBoth);
  log.clear();
  side = qviSides::qvTop;
  // An unknown marker number is dropped without an event, unlike a refused Marker 2, which is
  // still reported.
  view->SetMarker(static_cast<qviWhichMarker>(4), 1, 1, side, true);
  view->SetMarker(static_cast<qviWhichMarker>(4), 1, 1, side, false);
  EXPECT_FALSE(view->Marker(static_cast<qviWhichMarker>(4)));
  EXPECT_TRUE(log.empty());
}

TEST_F(QuorvexMarkersTest, MarkerImagesAreInvertingAndRemovedExactly) {
  for (auto style :
       {qviMarkerStyle::qvMSSmallCross, qviMarkerStyle::qvMSLargeCross, qviMarkerStyle::qvMSBombSight,
        qviMarkerStyle::qvMSBoxedSmallCross, qviMarkerStyle::qvMSCircleAngledCross}) {
    Surface().ClearCalls();
    view->SetMarkerStyle(M1, 0, style);
    Place(M1, 4, 4);
    Place(M1, 5, 4.5f);  // moving removes the old image first
    // So far (4, 4) was drawn and removed, and (5, 4.5) was drawn once, so one image is left
    // unpaired. Remove repeats exactly those calls, and then every count is even.
    EXPECT_FALSE(MarkerCallsCancel(Surface())) << int(style);
    EXPECT_EQ(Surface().Calls().back().state.foreColor,
              view->HighlightColors(qviHighlightTypes::qvHLMarker1, qviSetColor::qvSCScreen));
    Remove(M1);
    EXPECT_TRUE(MarkerCallsCancel(Surface())) << int(style);
  }
  // A marker of the other side is neither drawn nor removed on this view.
  Surface().ClearCalls();
  Place(M2, 1, 1, qviSides::qvBottom);
  Place(Datum, 1, 1, qviSides::qvBottom);
  EXPECT_TRUE(Surface().Calls().empty());
  // The black view draws with the XOR pen.
  view->SetBackColor(qviBackColor::qvBCBlack);
  Surface().ClearCalls();
  Place(Datum, 2, 2);
  // Calls().back() needs at least one call, so an empty list has to end the test here.
  ASSERT_FALSE(Surface().Calls().empty());
  EXPECT_EQ(Surface().Calls().back().state.drawMode, platform::DrawMode::XorPen);
}

TEST_F(QuorvexMarkersTest, ABombSightTakesFivePercentOfTheWidthOnceAndTheRepaintRedrawsMarkers) {
  // Width 4, and a top of 4 with height -3, so Y runs upwards.
  view->ScaleView(0, 4, 4, -3, qviSides::qvTop);
  ASSERT_FLOAT_EQ(std::fabs(view->ViewScaleWidth()), 4);
  view->SetMarkerStyle(Datum, 0, qviMarkerStyle::qvMSBombSight);
  Surface().ClearCalls();
  Place(Datum, 2, 2);
  float size = 0;
  EXPECT_EQ(view->MarkerStyle(Datum, &size), qviMarkerStyle::qvMSBombSight);
  // Set with size 0, the style gets its size on drawing: 5% of the width 4 is 0.2.
  EXPECT_FLOAT_EQ(size, 0.2f);
  // The third circle argument is the radius. It is compared with 0.2f, not 0.2, because the size
  // is kept as a float and its widened value differs from the double 0.2.
  EXPECT_DOUBLE_EQ(Surface().Last(platform::DrawKind::Circle).args[2], 0.2f);
  // The zoom changes the visible width, so a size worked out afresh would no longer be 0.2.
  view->SetViewPortZoom(4);
  view->MarkerStyle(Datum, &size);
  EXPECT_FLOAT_EQ(size, 0.2f);
  // The repaint clears the picture and draws the marker again, with the kept radius.
  Surface().ClearCalls();
  view->RequestPaint();
  EXPECT_DOUBLE_EQ(Surface().Last(platform::DrawKind::Circle).args[2], 0.2f);
  // A marker number outside the known ones answers with the small cross.
  EXPECT_EQ(view->MarkerStyle(static_cast<qviWhichMarker>(5)), qviMarkerStyle::qvMSSmallCross);
}

// The circle with the angled cross leaves the pen on its lower rim as seen: on a view whose Y
// runs up, below the centre in drawing units.
TEST_F(QuorvexMarkersTest, ACircleWithAnAngledCrossEndsOnItsLowerRim) {
  view->ScaleView(0, 4, 4, -3, qviSides::qvTop);
  // The rim check below holds only while Y runs up, so the direction is verified first.
  ASSERT_LT(view->Picture().ScaleHeight(), 0);
  view->SetMarkerStyle(Datum, 0, qviMarkerStyle::qvMSCircleAngledCross);
  Surface().ClearCalls();
  Place(Datum, 2, 2);
  const auto& circle = Surface().Last(platform::DrawKind::Circle);
  const double r = circle.args[2];
  ASSERT_GT(r, 0);
  EXPECT_NEAR(circle.args[1], 2, 1e-6);
  // CurrentY is where the last stroke left the pen. With Y running up, 2 - r is the lower rim and
  // 2 + r would be the upper one.
  EXPECT_NEAR(Surface().CurrentY(), 2 - r, 1e-5);
}

TEST_F(QuorvexMarkersTest, MarkersArePrintedInTheCopyPenWithoutEdgeTicks) {
  platform::RecordingPrinter printer;
  printer.Scale(0, 10, 10, 0);
  // The printer is picked up from the shared rendering state: the view's picture is still the
  // surface passed in, yet the calls land on the printer.
  RenderingState().printer = &printer;
  MarkerRecords m{};
  gsSetMarkerRecord(1, qviSides::qvTop, 5, 5, m);
  float size = 0;
  gsDrawMarker(view->Picture(), false, qviSides::qvTop, 1, 0xFFFFFF, m, qviMarkerStyle::qvMSSmallCross, size);
  // Cleared before the first ASSERT, because a failing ASSERT returns at once and would leave the
  // shared pointer aimed at a destroyed local.
  RenderingState().printer = nullptr;
  ASSERT_EQ(printer.Calls().size(), 2u);  // the cross only
  for (const auto& c : printer.Calls()) EXPECT_EQ(c.state.drawMode, platform::DrawMode::CopyPen);
  // The first stroke is the horizontal one, reaching 0.4 to each side of the marker at (5, 5) on a
  // page 10 wide.
  const std::vector<double> cross{4.6, 5, 5.4, 5};
  for (size_t i = 0; i < cross.size(); ++i) EXPECT_NEAR(printer.Calls()[0].args[i], cross[i], 1e-5);
}

TEST_F(QuorvexMarkersTest, OffsetModeCyclesSkippingClearMarkers) {
  struct Case {
    bool datum, marker1;
    Log events;
  };
  // Offset 1 is the datum, 2 is Marker 1 and 0 is none. Every row ends at 0, so the next one
  // starts without an offset.
  for (const Case& c :
       {Case{true, false, {"Offset 1", "Offset 0"}}, Case{false, true, {"Offset 2", "Offset 0"}},
        Case{true, true, {"Offset 1", "Offset 2", "Offset 0"}}}) {
    // The markers of the previous row are still set, so both are removed before this row's are
    // placed.
    Remove(Datum);
    Remove(M1);
    if (c.datum) Place(Datum, 1, 1);
    if (c.marker1) Place(M1, 2, 2);
    // Placing logs MarkerSet lines, which do not belong to the cycle.
    log.clear();
    for (size_t i = 0; i < c.events.size(); ++i) view->OffsetLabelDblClick();
    EXPECT_EQ(log, c.events) << c.datum << c.marker1;
    EXPECT_EQ(view->lblOffset.Caption, "No Offset");
  }
  view->SetXYOffset(qviOffset::qvFromMarker1);
  EXPECT_EQ(view->lblOffset.Caption, "From Mark");
  log.clear();
  Remove(M1);  // removing the origin's marker drops the mode without an event
  EXPECT_EQ(view->XYOffset(), qviOffset::qvNoOffset);
  EXPECT_TRUE(log.empty());
  view->SetXYOffset(qviOffset::qvFromOrigin);  // kept, measured like no offset, caption stays
  EXPECT_EQ(view->XYOffset(), qviOffset::qvFromOrigin);
  EXPECT_EQ(view->lblOffset.Caption, "No Offset");
  // The datum is still set from the last row, yet the step after qvFromOrigin is no offset, not
  // the datum.
  view->OffsetLabelDblClick();
  EXPECT_EQ(view->XYOffset(), qviOffset::qvNoOffset);
}

TEST_F(QuorvexMarkersTest, MarkerOneReadsFromTheDatumAndNamesTheBoardUnderIt) {
  Place(Datum, 1, 1);
  Place(M1, 3, 2);
  view->SetXYOffset(qviOffset::qvFromDatum);
  // Marker 1 at (3, 2) less the datum at (1, 1).
  EXPECT_EQ(view->lblMark.Caption, " Mk1 (2, 1)");
  auto board = view->System().Products().Add("P")->CircuitBoards().Add("B");
  // The board has its own datum, which gives the second pair in the text: 3 - 2 = 1 and 2 - 1 = 1.
  board->SetXDatum(2);
  board->SetYDatum(1);
  // The extents take in Marker 1 at (3, 2), and the hole added next lies exactly under it.
  board->psSetExtents(0, 0, 10, 10);
  board->DrillCollection()->Add("", "")->DrillAdd(3, 2, 0.03f, true);  // a board answers where it has a hole
  const std::string text =
      gfMarkerText(1, view->Markers().records, qviOffset::qvFromDatum, qviUnits::qvInches);
  EXPECT_EQ(text, " Mk1 (2, 1), CB (1, 1)");
}

TEST_F(QuorvexMarkersTest, UnitsAreCheckedStoredAndAnnounced) {
  platform::PropertyStore store;
  view->SetPropertyStore(&store);
  // A unit that is not accepted leaves inches in force, but the property is still reported as
  // changed.
  view->SetUnits(static_cast<qviUnits>(4));
  EXPECT_EQ(view->Units(), qviUnits::qvInches);
  EXPECT_EQ(store.Changed(), (Log{"DisplayUnits"}));
  view->SetUnits(qviUnits::qvInches);
  // Covers both calls above: neither the refused value nor the repeated one changed the units, so
  // no event was sent.
  EXPECT_TRUE(log.empty());
  Place(M1, 1.23456f, 0);
  view->SetUnits(qviUnits::qvMilliInches);
  EXPECT_EQ(view->lblUnits.Caption, "mInch ");
  // The label is rewritten on a change of units: 1.23456 inches are 1234.56 thousandths.
  EXPECT_EQ(view->lblMark.Caption, " Mk1 (1234.56, 0)");
  // Two steps go from 2 to 3 and then wrap round to 0, inches.
  view->UnitsLabelDblClick();
  view->UnitsLabelDblClick();
  EXPECT_EQ(view->Units(), qviUnits::qvInches);
  EXPECT_EQ(log, (Log{"MarkerSet 1 1.23456 0 1", "Units 2", "Units 3", "Units 0"}));
  log.clear();
  view->MarkLabelMouseUp(2);
  EXPECT_EQ(log, (Log{"Panel 2"}));
}

}  // namespace
}  // namespace qsb::test

namespace qsb::test {
namespace {

// A host that places Marker 1 where the user clicks, as the program's marker tool does.
TEST_F(QuorvexMarkersTest, AClickThatPlacesAMarkerReportsItInOrderAndTheReadoutFollowsThePointer) {
  auto& e = view->Events();
  e.MouseDown = [this](int32_t, int32_t, float x, float y, qviSnapTo) {
    log.push_back("MouseDown " + platform::FormatSingle(x) + " " + platform::FormatSingle(y));
  };
  // The marker is set inside the handler, so its MarkerSet line falls between MouseUp and
  // MouseUpLoc: the view sends its remaining click events after the handler returns.
  e.MouseUp = [this](int32_t, int32_t, float x, float y, qviSnapTo) {
    log.push_back("MouseUp");
    // No side is given, so the marker goes on both sides, which is the 3 at the end of the
    // expected MarkerSet line.
    qviSides side = qviSides::qvNone;
    view->SetMarker(qviWhichMarker::qvMarker1, x, y, side, true);
  };
  e.MouseUpLoc = [this](float, float) { log.push_back("MouseUpLoc"); };
  e.ClickedOnDone = [this](int32_t, int32_t, float, float, qviSnapTo) { log.push_back("ClickedOnDone"); };
  view->PictureMouseDown(1, 0, 2.5f, 1.5f);
  view->PictureMouseUp(1, 0, 2.5f, 1.5f);
  EXPECT_EQ(log,
            (Log{"MouseDown 2.5 1.5", "MouseUp", "MarkerSet 1 2.5 1.5 3", "MouseUpLoc", "ClickedOnDone"}));
  EXPECT_EQ(view->lblXY.Caption, " X: 2.5,  Y: 1.5");
  // The readout follows a zoom rectangle's corner, measured from the marker.
  view->SetXYOffset(qviOffset::qvFromMarker1);
  // Marker 1 stands at (2.5, 1.5) from the click. Dragging to (4, 3) reads 1.5 and 1.5, with R =
  // sqrt(4.5) = 2.1213.
  view->PictureMouseDown(1, 0, 1, 1);
  view->PictureMouseMove(1, 0, 4, 3);
  EXPECT_EQ(view->MouseMode(), 1);
  EXPECT_EQ(view->lblXY.Caption, " X: 1.5,  Y: 1.5, R: 2.1213");
}

// A grid that tracks the readout follows each marker, offset and units change: its ruler
// counts from the marker the readout counts from, in the view's units, over the visible area.
// A ruler overlay follows each rescale of the view, tracking or not; other overlays keep theirs.
TEST_F(QuorvexMarkersTest, ARulerGridFollowsTheZoom) {
  GridView& grid = *view->Grid();
  for (qviGridView shown : {qviGridView::qvGVRuler, qviGridView::qvGVCoordinates}) {
    grid.SetView(shown);
    // A deliberately wrong area from 0 to 1. The zoom has to overwrite it for a ruler and leave it
    // for coordinates.
    grid.SetRulerExtents(0, 0, 1, 1);
    view->SetViewPortZoom(2);
    const GridLayout& ruler = grid.RulerLayout();
    const bool follows = shown == qviGridView::qvGVRuler;
    const float left = view->ViewScaleLeft(), right = left + view->ViewScaleWidth();
    // The visible width must differ clearly from the planted width of 1, or the comparison could
    // not tell the two apart.
    ASSERT_GT(std::fabs(right - left), 1.5f);  // not the area set above
    EXPECT_EQ(std::fabs(ruler.minX - left) < 1e-4 && std::fabs(ruler.maxX - right) < 1e-4, follows)
        << static_cast<int>(shown);
    // Back to 1, so the zoom to 2 in the next pass is a real change again.
    view->SetViewPortZoom(1);
  }
}

TEST_F(QuorvexMarkersTest, ATrackingGridFollowsMarkersOffsetAndUnits) {
  GridView& grid = *view->Grid();
  grid.SetTrackDisplay(true);
  auto origin = [&] {
    return std::make_pair(grid.Origin(qviAxes::qvXAxis, qviGridView::qvGVRuler),
                          grid.Origin(qviAxes::qvYAxis, qviGridView::qvGVRuler));
  };
  struct Step {
    const char* name;
    std::function<void()> change;
    float originX, originY;
    qviUnits units;
  };
  // The steps build on each other, so their order matters. Placing the datum alone leaves the
  // origin at 0, 0, because no offset is chosen yet; removing it later drops the offset mode and
  // the origin returns to 0, 0. Millimetres stay in force from the third step on.
  const Step steps[] = {
      {"datum placed", [&] { Place(qviWhichMarker::qvMarkerDatum, 2, 3); }, 0, 0, qviUnits::qvInches},
      {"offset from the datum", [&] { view->OffsetLabelDblClick(); }, 2, 3, qviUnits::qvInches},
      {"units", [&] { view->SetUnits(qviUnits::qvMilliMeters); }, 2, 3, qviUnits::qvMilliMeters},
      {"datum moved", [&] { Place(qviWhichMarker::qvMarkerDatum, 4, 1); }, 4, 1, qviUnits::qvMilliMeters},
      {"datum removed", [&] { Remove(qviWhichMarker::qvMarkerDatum); }, 0, 0, qviUnits::qvMilliMeters},
      {"grid drawn after it was moved away",
       [&] {
         // Moves origin, units and area away behind the view's back, so the values checked
         // afterwards can only come from SetGridDraw bringing the grid back in line.
         grid.SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVRuler, 7);
         grid.SetDisplayUnits(qviUnits::qvInches);
         grid.SetRulerExtents(0, 0, 1, 1);
         view->SetGridDraw(true);
       },
       0, 0, qviUnits::qvMilliMeters},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(origin(), std::make_pair(s.originX, s.originY)) << s.name;
    EXPECT_EQ(grid.DisplayUnits(), s.units) << s.name;
    const GridLayout& ruler = grid.RulerLayout();
    EXPECT_FLOAT_EQ(ruler.minX, view->ViewScaleLeft()) << s.name;
    EXPECT_FLOAT_EQ(ruler.maxX, view->ViewScaleLeft() + view->ViewScaleWidth()) << s.name;
    // The spacing has to change with the units as well, not just the unit stored in the grid.
    EXPECT_FLOAT_EQ(ruler.majorInterval, gfRulerInterval(s.units)) << s.name;
  }
  // A grid that does not track is left alone.
  grid.SetTrackDisplay(false);
  view->SetUnits(qviUnits::qvInches);
  Place(qviWhichMarker::qvMarkerDatum, 5, 5);
  // The view is in inches by now, so millimetres here are the last units the grid took while
  // tracking.
  EXPECT_EQ(grid.DisplayUnits(), qviUnits::qvMilliMeters);
  EXPECT_EQ(origin(), std::make_pair(0.0f, 0.0f));
}

// A ruler drawn over the view in units that have none (micrometres here) shows no marks, labels
// or dots, whether the units were chosen from the start or after an inch ruler was drawn.
TEST_F(QuorvexMarkersTest, ARulerInUnitsWithoutOneDrawsNothing) {
  GridView& grid = *view->Grid();
  // A distinctive colour, so the grid's calls can be told from the rest of the repaint.
  constexpr int32_t kGridColor = 0x00ABCDEF;
  // While tracking, the grid takes the view's units, which would replace the ones set on it below.
  grid.SetTrackDisplay(false);
  grid.SetView(qviGridView::qvGVRuler);
  grid.SetColor(kGridColor);
  grid.SetVisible(true);
  auto gridCalls = [&] {
    Surface().ClearCalls();
    view->RequestPaint();
    return std::count_if(Surface().Calls().begin(), Surface().Calls().end(),
                         [](const platform::DrawCall& c) { return c.color == kGridColor; });
  };
  struct Step {
    qviUnits units;
    bool drawn;
  };
  for (const Step& s : {Step{qviUnits::qvMicroMeter, false}, Step{qviUnits::qvInches, true},
                        Step{qviUnits::qvMicroMeter, false}}) {
    grid.SetDisplayUnits(s.units);
    EXPECT_EQ(gridCalls() > 0, s.drawn) << static_cast<int>(s.units);
  }
}

}  // namespace
}  // namespace qsb::test
