// The markers window's logic on a board view: refresh, typed entries, styles and colours, the
// nudge step, and the marker commands of its menu and shortcut keys.
#include <gtest/gtest.h>

#include <cmath>

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/views/markers_form.h"
#include "app/views/view_helper_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using qsb::qviSides;
using qsb::qviWhichMarker;

// Each test gets freshly reset global state and one view, already attached to the form, holding
// one product with one board of 20 by 15. Messages are scripted: a test queues its answers before
// running a command, then checks the markers through the view and the prompts through the recorded
// list.
class MarkersFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
    // An empty path would turn the settings path below into a relative "config" outside the
    // temporary folder, so setup stops here.
    ASSERT_FALSE(folder.Path().empty());
    platform::Services().settings =
        std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
    view = qsb::Quorvex::Create();
    product = view->System().Products().Add("P", "P1|");
    board = product->CircuitBoards().Add("B");
    board->psSetExtents(0, 0, 20, 15);
    // The order matters: the board's extents come first, then the product's are updated from them,
    // and only then is the view fitted.
    product->pfUpdateProductExtents();
    view->FitObjectInView(qsb::ViewObject(&view->System()), 100);
    form.isVisible = [this] { return visible; };
    form.SetQuorvex(view.get());
  }
  void TearDown() override {
    view.reset();
    ResetProgramState();
    qsb::ResetLibraryState();
  }
  // The number is cast straight to the marker enum: 1 and 2 are the two marks, 3 is the datum.
  void Mark(int which, float x, float y) {
    qviSides side = qviSides::qvTop;
    view->SetMarker(static_cast<qviWhichMarker>(which), x, y, side, true);
  }
  bool At(int which, float& x, float& y) { return view->Marker(static_cast<qviWhichMarker>(which), &x, &y); }
  // ASSERT_TRUE leaves only this helper, so the calling test carries on after a missing marker.
  // The marker number in each message tells which call failed.
  void ExpectAt(int which, float x, float y) {
    float ax = 0, ay = 0;
    ASSERT_TRUE(At(which, ax, ay)) << "marker " << which;
    EXPECT_NEAR(ax, x, 1e-4) << "marker " << which;
    EXPECT_NEAR(ay, y, 1e-4) << "marker " << which;
  }
  // The empty default makes a setting that was never written read as "".
  std::string Setting(const std::string& key) {
    return GetTarnwickSetting(key, "");
  }
  quorvex::test::TempFolder folder{"quorvex_markers"};
  std::shared_ptr<platform::ScriptedMessages> messages;
  std::shared_ptr<qsb::Quorvex> view;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  frmMarkers form;
  bool visible = true;
};

TEST_F(MarkersFormTest, RefreshShowsPositionsDifferenceSeparationAndRotation) {
  Mark(1, 1, 2);
  Mark(2, 4, 6);
  form.RefreshDisplay();
  // A reference, not a copy, so the checks after later refreshes see the new texts.
  const MarkerFormTexts& t = form.texts;
  EXPECT_EQ(t.frameCaption, "Location From 0,0");
  EXPECT_EQ(t.xLoc[0] + " " + t.yLoc[0] + " " + t.xLoc[1] + " " + t.yLoc[1], "1 2 4 6");
  EXPECT_EQ(t.xLoc[2] + " " + t.yLoc[2], "3 4");
  EXPECT_EQ(t.rad, "5");
  // The offset of 3 and 4 gives a separation of 5 and an angle of 53.130102 degrees, shown rounded
  // to three decimals.
  EXPECT_EQ(t.rotation, platform::FormatSingle(std::round(std::atan2(4.0, 3.0) * 180 / M_PI * 1000) / 1000));

  // From the datum every position is shown relative to it; the difference stays.
  Mark(3, 0.5f, 1);
  // With the datum at 0.5, 1, Mark 1 at 1, 2 reads 0.5, 1 and Mark 2 at 4, 6 reads 3.5, 5.
  view->SetXYOffset(qsb::qviOffset::qvFromDatum);
  form.RefreshDisplay();
  EXPECT_EQ(t.frameCaption, "Location From Datum");
  EXPECT_EQ(t.xLoc[0] + " " + t.yLoc[0] + " " + t.xLoc[1] + " " + t.yLoc[1], "0.5 1 3.5 5");
  EXPECT_EQ(t.xLoc[2], "3");
  // A typed position is relative to the datum too, and shows the same value again.
  form.texts.xLoc[0] = "2";
  // An empty box counts as 0, so Y lands on the datum's own Y of 1, while X becomes 0.5 + 2 = 2.5.
  form.texts.yLoc[0] = "";
  form.ApplyLocationRow(0);
  ExpectAt(1, 2.5f, 1);
  EXPECT_EQ(t.xLoc[0] + " " + t.yLoc[0], "2 0");
}

TEST_F(MarkersFormTest, OnlyMark2SetLeavesTheOtherRowsEmptyAndTypingChangesNothing) {
  Mark(1, 1, 1);
  Mark(2, 3, 3);
  // Takes the row index, one less than the marker number, so 0 clears Mark 1. The texts are
  // brought up to date without a separate refresh.
  form.ClearMarker(0);
  const MarkerFormTexts& t = form.texts;
  EXPECT_EQ(t.xLoc[1] + " " + t.yLoc[1], "3 3");
  EXPECT_EQ(t.xLoc[0] + t.yLoc[0] + t.xLoc[2] + t.yLoc[2] + t.rad + t.rotation, "");
  form.texts.xLoc[1] = "7";
  form.ApplyLocationRow(1);  // Mark 2 is placed only while Mark 1 is set
  ExpectAt(2, 3, 3);
  // The refused 7 is replaced by the position the view still holds.
  EXPECT_EQ(t.xLoc[1], "3");
}

TEST_F(MarkersFormTest, Mark1OnMark2FacesDownAndTypedSeparationAndRotationTurnMark2) {
  Mark(1, 5, 5);
  // Angles run counter-clockwise from +X within 0 to 360, so straight down is 270 and not -90.
  Mark(2, 5, 3);  // straight below
  form.RefreshDisplay();
  EXPECT_EQ(form.texts.rotation, "270");
  Mark(1, 5, 3);
  form.RefreshDisplay();
  EXPECT_EQ(form.texts.rad, "0");
  EXPECT_EQ(form.texts.rotation, "270");
  // With both marks on 5, 3 there is no direction to measure, so the shown 270 is used and Mark 2
  // goes one unit down to 5, 2.
  form.texts.rad = "1";
  form.ApplyRadialSep();
  ExpectAt(2, 5, 2);

  struct Case {
    const char* typed;
    float x2, y2;
  };
  // The cases build on each other: Mark 1 stays at 5, 3 and Mark 2 starts each case where the last
  // one left it, at distance 1. "-45" is taken as 45 degrees, so both offsets are the root of 0.5,
  // about 0.7071.
  const Case rotations[] = {
      {"-45", 5 + std::sqrt(0.5f), 3 + std::sqrt(0.5f)},  // the magnitude is the direction
      {"360", 5 + std::sqrt(0.5f), 3 + std::sqrt(0.5f)},  // refused
      {"0", 6, 3},                                       // +X at the same distance
  };
  for (const Case& c : rotations) {
    form.texts.rotation = c.typed;
    form.ApplyRotation();
    ExpectAt(2, c.x2, c.y2);
  }
  // The direction is now 0 degrees. "-2" is taken as a distance of 2, giving 5 + 2 = 7, and "0"
  // leaves Mark 2 there.
  const Case separations[] = {{"-2", 7, 3}, {"0", 7, 3}};
  for (const Case& c : separations) {
    form.texts.rad = c.typed;
    form.ApplyRadialSep();
    ExpectAt(2, c.x2, c.y2);
  }
}

TEST_F(MarkersFormTest, MillimetresAreTypedAndShownInDisplayUnits) {
  // Only the form's texts change unit; the view keeps inches, so a typed 25.4 is stored as 1.
  Program().tables.gDisplayUnits = 3;
  form.texts.xLoc[0] = "25.4";
  form.texts.yLoc[0] = "";
  form.ApplyLocationRow(0);
  ExpectAt(1, 1, 0);
  EXPECT_EQ(form.texts.xLoc[0], "25.4");
  EXPECT_EQ(form.texts.xHead, "X (mm)");
  EXPECT_EQ(form.texts.nudgeLabel, "Nudge Value (mm)");

  // Nudge limits are 0.0001 and 1 inch, compared in millimetres.
  ViewHelpers().gMarkerNudge = 0.01f;
  struct Case {
    const char* typed;
    float step;
  };
  // The upper limit is inclusive: 25.4 mm is exactly 1 inch. 25.5 is above it and 0.001 is below
  // the lower limit of 0.00254 mm, so both keep the previous step of 1.
  const Case cases[] = {{"25.4", 1.0f}, {"25.5", 1.0f}, {"0.001", 1.0f}, {"0.5", 0.5f / 25.4f}};
  for (const Case& c : cases) {
    form.texts.nudge = c.typed;
    form.NudgeLostFocus();
    EXPECT_NEAR(ViewHelpers().gMarkerNudge, c.step, 1e-6) << c.typed;
  }
  EXPECT_EQ(messages->Shown().size(), 2u);  // the two refusals
  // The step is saved in inches, whatever the display unit.
  EXPECT_NEAR(std::stod(Setting("MarkerNudge")), 0.5 / 25.4, 1e-6);
}

TEST_F(MarkersFormTest, StylesAndColoursComeBackOnCancelAndOnlyColoursAreSavedOnOK) {
  // Read before anything changes, to compare with after Cancel.
  const int32_t colour1 = view->HighlightColors(qsb::qviHighlightTypes::qvHLMarker1, qsb::qviSetColor::qvSCScreen);
  // A style the window does not offer, set elsewhere, leaves the list where it was.
  view->SetMarkerStyle(qviWhichMarker::qvMarker2, 0, qsb::qviMarkerStyle::qvMSLargeCross);
  form.RefreshDisplay();
  EXPECT_EQ(form.texts.styleIndex[1], 1);
  view->SetMarkerStyle(qviWhichMarker::qvMarker2, 0, qsb::qviMarkerStyle::qvMSBoxedSmallCross);
  form.RefreshDisplay();
  EXPECT_EQ(form.texts.styleIndex[1], 1);

  // Row 0 is Mark 1 and entry 2 is the bomb sight. Style and colour reach the view at once, before
  // OK, which is why Cancel has to put them back.
  form.ChooseStyle(0, 2);
  messages->QueueColor(255);
  ASSERT_TRUE(form.ChooseColor(0));
  EXPECT_EQ(view->MarkerStyle(qviWhichMarker::qvMarker1), qsb::qviMarkerStyle::qvMSBombSight);
  EXPECT_EQ(view->HighlightColors(qsb::qviHighlightTypes::qvHLMarker1, qsb::qviSetColor::qvSCScreen), 255);
  messages->QueueCancel();
  EXPECT_FALSE(form.ChooseColor(1));
  form.Cancel();
  EXPECT_EQ(view->MarkerStyle(qviWhichMarker::qvMarker1), qsb::qviMarkerStyle::qvMSSmallCross);
  EXPECT_EQ(view->HighlightColors(qsb::qviHighlightTypes::qvHLMarker1, qsb::qviSetColor::qvSCScreen), colour1);

  // Hands the view over again for a second round of changes, this time ended with OK.
  form.SetQuorvex(view.get());
  form.ChooseStyle(1, 2);
  messages->QueueColor(65280);
  form.ChooseColor(1);
  form.OK();
  EXPECT_EQ(view->MarkerStyle(qviWhichMarker::qvMarker2), qsb::qviMarkerStyle::qvMSBombSight);
  EXPECT_EQ(Setting("HighLightColor16"), "65280");
  // Mark 1's colour is written too, though only Mark 2's changed, and it is the value that Cancel
  // restored.
  EXPECT_EQ(Setting("HighLightColor15"), std::to_string(colour1));
  EXPECT_EQ(form.View(), nullptr);
}

TEST_F(MarkersFormTest, MenuCaptionsFollowTheViewOffsetAndTwoQuickCallsPopOneMenu) {
  int timers = 0;
  // Stands in for a real timer and counts the starts; the test plays the tick itself through
  // TakePendingMenu.
  form.startMenuTimer = [&] { ++timers; };
  Mark(1, 1, 1);
  Mark(3, 0, 0);
  struct Case {
    qsb::qviOffset offset;
    const char* mark1;
    const char* mark2;
  };
  // Mark 2's caption follows the datum but not Mark 1: with the offset from Mark 1 it falls back
  // to "From 0,0".
  const Case cases[] = {
      {qsb::qviOffset::qvNoOffset, "At X,Y (From 0,0)", "At X,Y (From 0,0)"},
      {qsb::qviOffset::qvFromDatum, "At X,Y Offset From Datum", "At X,Y Offset From Datum"},
      {qsb::qviOffset::qvFromMarker1, "At X,Y Offset From Mark 1", "At X,Y (From 0,0)"},
  };
  for (const Case& c : cases) {
    view->SetXYOffset(c.offset);
    form.RunMarkerMenu(view.get(), 1);
    EXPECT_EQ(form.mark1ToXYCaption, c.mark1);
    EXPECT_EQ(form.mark2ToXYCaption, c.mark2);
  }
  // Replaces the request for menu 1 still pending from the loop, so a single tick yields menu 2
  // and a second finds nothing, marked by -1.
  form.RunMarkerMenu(view.get(), 2);
  EXPECT_EQ(form.TakePendingMenu(), 2);  // the timer's one tick
  EXPECT_EQ(form.TakePendingMenu(), -1);
  // Three calls in the loop and one after it each started the timer.
  EXPECT_EQ(timers, 4);
}

TEST_F(MarkersFormTest, EveryShortcutKeyRunsItsCommand) {
  constexpr int kCtrl = 2, kAlt = 4;
  ViewHelpers().snap.gMDSnapInUse = 8;
  // Ctrl+F1: Mark 1 by the next press, with the press snap and a cross pointer.
  EXPECT_TRUE(form.RunMarkerShortCuts(view.get(), 112, kCtrl));
  EXPECT_EQ(view->MouseClickSnap(), 8);
  EXPECT_EQ(view->MousePointer(), qsb::qviMousePointers::qvMPCross);
  EXPECT_FALSE(view->MouseClickAutoSearch());

  // Ctrl+F3: typed X, Y of Mark 1.
  messages->QueueText("2");
  messages->QueueText("3");
  EXPECT_TRUE(form.RunMarkerShortCuts(view.get(), 114, kCtrl));
  ExpectAt(1, 2, 3);
  EXPECT_EQ(messages->Shown()[0].text, "Enter X In Inches.");
  EXPECT_EQ(messages->Shown()[0].title, "Set Mark 1");
  // Ctrl+F6: Mark 2 offset from Mark 1.
  messages->QueueText("4");
  messages->QueueText("-1");
  EXPECT_TRUE(form.RunMarkerShortCuts(view.get(), 117, kCtrl));
  ExpectAt(2, 6, 2);
  // Ctrl+F4: Mark 1 to the midpoint.
  EXPECT_TRUE(form.RunMarkerShortCuts(view.get(), 115, kCtrl));
  ExpectAt(1, 4, 2.5f);
  // Ctrl+F5 and Ctrl+F8: relative moves.
  messages->QueueText("1");
  messages->QueueText("1");
  EXPECT_TRUE(form.RunMarkerShortCuts(view.get(), 116, kCtrl));
  ExpectAt(1, 5, 3.5f);
  messages->QueueText("0.5");
  messages->QueueText("0");
  EXPECT_TRUE(form.RunMarkerShortCuts(view.get(), 119, kCtrl));
  ExpectAt(2, 6.5f, 2);
  // Ctrl+F7: Mark 2 to a typed position; Cancel on the second box moves nothing.
  messages->QueueText("9");
  // The X of 9 was already accepted, so this shows that nothing moves until both values are in.
  messages->QueueCancel();
  EXPECT_TRUE(form.RunMarkerShortCuts(view.get(), 118, kCtrl));
  ExpectAt(2, 6.5f, 2);
  // Ctrl+F2: Mark 2 by the next release.
  EXPECT_TRUE(form.RunMarkerShortCuts(view.get(), 113, kCtrl));

  // Other keys are not taken; Alt+Backspace clears both markers.
  EXPECT_FALSE(form.RunMarkerShortCuts(view.get(), 120, kCtrl));
  // Alt on top of Ctrl no longer matches Ctrl+F1.
  EXPECT_FALSE(form.RunMarkerShortCuts(view.get(), 112, kCtrl | kAlt));
  EXPECT_FALSE(form.RunMarkerShortCuts(view.get(), 8, kCtrl));
  float x = 0, y = 0;
  EXPECT_TRUE(form.RunMarkerShortCuts(view.get(), 8, kAlt));
  EXPECT_FALSE(At(1, x, y));
  EXPECT_FALSE(At(2, x, y));
}

TEST_F(MarkersFormTest, MissingMarkersStopTheCommandsWithTheirMessages) {
  // Offset from Mark 1 and the moves say which marker is missing and ask nothing.
  form.RunMarkerSetMenu(view.get(), 1, 2, 0);
  EXPECT_EQ(messages->Last().text, "Mark 1 Not Set");
  form.RunMarkerSetMenu(view.get(), 4, 1, 0);
  EXPECT_EQ(messages->Last().text, "Mark 1 Not Set");
  Mark(1, 1, 1);
  form.RunMarkerSetMenu(view.get(), 4, 2, 0);
  EXPECT_EQ(messages->Last().text, "Mark 2 Not Set");
  // No input box may have appeared, only message boxes.
  for (const auto& shown : messages->Shown()) EXPECT_EQ(shown.kind, platform::PromptKind::MsgBox);
  // Midpoint with Mark 2 missing does nothing, without a message.
  messages->ClearShown();
  form.RunMarkerSetMenu(view.get(), 3, 1, 0);
  ExpectAt(1, 1, 1);
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(MarkersFormTest, RelativeMoveInMillimetresAndCornersFromOutlineOrExtents) {
  Mark(1, 2, 2);
  // The prompt's unit comes from the view here, so 25.4 moves Mark 1 by 1 inch, from 2 to 3.
  view->SetUnits(qsb::qviUnits::qvMilliMeters);
  messages->QueueText("25.4");
  messages->QueueText("0");
  form.RunMarkerSetMenu(view.get(), 4, 1, 0);
  ExpectAt(1, 3, 2);
  EXPECT_EQ(messages->Shown()[0].text, "Enter the Relative X Coordinate in Millimeters.");

  // Without an outline the board's own extents give the corner.
  view->SetCurrentCircuitBoard(board);
  form.RunCornerSetMenu(view.get(), 3);
  ExpectAt(1, board->MaxX(), board->MaxY());
  // A closed outline gives its extremes.
  auto outline = board->Outline()->PolyGon("", "", "");
  outline->VertexAdd(1, qsb::qviPolyGonElementType::qvPGDStartAt, 1, 2);
  outline->VertexAdd(2, qsb::qviPolyGonElementType::qvPGDLINETO, 9, 2);
  outline->VertexAdd(3, qsb::qviPolyGonElementType::qvPGDLINETO, 9, 7);
  // Returning to the start point 1, 2 closes the triangle.
  outline->VertexAdd(4, qsb::qviPolyGonElementType::qvPGDLINETO, 1, 2);
  ASSERT_TRUE(outline->Closed());
  // Corners are numbered min X min Y, max X min Y, min X max Y, max X max Y. The third, 1, 7, is
  // no vertex of the triangle, which shows that the extremes count and not the points.
  const float expected[4][2] = {{1, 2}, {9, 2}, {1, 7}, {9, 7}};
  for (int corner = 0; corner < 4; ++corner) {
    float x = 0, y = 0;
    // Returns the corner through x and y and also moves Mark 1 there.
    form.fsSetMarkerToCBCorner(*view, *board, corner, x, y);
    EXPECT_FLOAT_EQ(x, expected[corner][0]);
    EXPECT_FLOAT_EQ(y, expected[corner][1]);
    ExpectAt(1, x, y);
  }
}

}  // namespace
}  // namespace qx::test
