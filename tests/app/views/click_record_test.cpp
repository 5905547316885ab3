// The click record of the board views, the markers read for commands with their messages, the
// marker nudge keys and the marker shortcut keys.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "app/shell/main_keys.h"
#include "app/base/program_state.h"
#include "app/views/click_record.h"
#include "app/views/view_helper_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace qx::test {
namespace {

using qsb::qviSides;
using qsb::qviWhichMarker;

// Gives each test one view keyed "Q1" on a system with one product, one board and one part, and
// scripted messages in place of real message boxes. The click record and the nudge step are
// reached through ViewHelpers(), not through the view, so program and library state are reset
// before and after each test.
class ClickRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
    view = qsb::Quorvex::Create();
    // A raw pointer into what the view hands out by reference. It keeps nothing alive, so don't
    // use it after TearDown has dropped the view.
    system = &view->System();
    product = system->Products().Add("P", "P1|");
    board = product->CircuitBoards().Add("B");
    part = board->Parts()->Add("R1");
    // A system 20 by 15 inches, so the view can be scaled to any width.
    board->psSetExtents(0, 0, 20, 15);
    product->pfUpdateProductExtents();
    view->FitObjectInView(qsb::ViewObject(system), 100);
    view->SetKey("Q1");
  }
  void TearDown() override {
    // The view goes first, while the library state it was created in still stands; the resets
    // follow.
    view.reset();
    ResetProgramState();
    qsb::ResetLibraryState();
  }
  // The last argument marks the marker as set. MarkerMessagesAndTitles passes false there to unset
  // Mark 1 again.
  void SetMark(qviWhichMarker which, float x, float y, qviSides side = qviSides::qvTop) {
    view->SetMarker(which, x, y, side, true);
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
  std::shared_ptr<qsb::Quorvex> view;
  qsb::System* system = nullptr;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Part> part;
};

TEST_F(ClickRecordTest, AClickFillsTheRecordAndTheNextMouseDownEmptiesIt) {
  int earlier = 0;
  // Must be assigned before gsConnectClickRecord, which then has a handler to call on to; assigned
  // afterwards it would replace the record's own. The count of 1 after one part click shows that
  // both ran.
  view->Events().ClickedOnPart = [&](qsb::Part*) { ++earlier; };  // the window's own handler stays
  std::vector<std::string> seen;
  // Runs at ClickedOnDone and describes the record as it stands at that moment, so the string
  // shows what the earlier events of the click had stored.
  gsConnectClickRecord(*view, [&](int32_t button, int32_t) {
    const ClickRecord& r = ViewHelpers().click;
    seen.push_back(std::to_string(button) + (r.gClickedCircuitBoard == board ? " board" : "") +
                   (r.gClickedPart == part.get() ? " part" : "") + " tp" +
                   std::to_string(r.gClickedTestPoint));
  });
  qsb::QuorvexEvents& e = view->Events();
  e.MouseDown(1, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
  e.ClickedOnCircuitBoard(board.get());
  e.ClickedOnPart(part.get());
  e.ClickedOnTestPoint(3);
  EXPECT_EQ(ViewHelpers().click.gClickedCircuitBoard, board);
  EXPECT_EQ(ViewHelpers().click.gClickedPart, part.get());
  EXPECT_EQ(earlier, 1);
  // A mouse-down empties the record before the next click's events.
  e.MouseDown(1, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_FALSE(ViewHelpers().click.gClickedCircuitBoard);
  EXPECT_EQ(ViewHelpers().click.gClickedPart, nullptr);
  EXPECT_EQ(ViewHelpers().click.gClickedTestPoint, 0);

  // This click has no test point event. The expected "tp0" therefore also proves the mouse-down
  // wiped the 3 from the click before; otherwise the entry would read "tp3".
  e.ClickedOnCircuitBoard(board.get());
  e.ClickedOnPart(part.get());
  qsb::TextObject text;
  e.ClickedOnCircuitBoardText(&text, 4);
  EXPECT_EQ(ViewHelpers().click.gClickedCBText, &text);
  EXPECT_EQ(ViewHelpers().click.gClickedCBTextIndex, 4);
  e.ClickedOnDone(2, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
  // One entry for two clicks: the first click never reached ClickedOnDone, so its handling did not
  // run.
  EXPECT_EQ(seen, (std::vector<std::string>{"2 board part tp0"}));
  EXPECT_FALSE(ViewHelpers().click.gClickedCircuitBoard);  // emptied after the handling
  EXPECT_EQ(ViewHelpers().click.gClickedCBText, nullptr);
  EXPECT_EQ(ViewHelpers().click.gClickedCBTextIndex, 0);

  // A handling that fails still leaves the record empty: a removed board is not kept alive.
  std::weak_ptr<qsb::CircuitBoard> gone = board;
  auto failing = qsb::Quorvex::Create();
  // Both views write to the one record behind ViewHelpers(), so the exception thrown here has to
  // pass through code that still empties that record.
  gsConnectClickRecord(*failing, [](int32_t, int32_t) { throw std::runtime_error("no"); });
  failing->Events().ClickedOnCircuitBoard(board.get());
  EXPECT_THROW(failing->Events().ClickedOnDone(1, 0, 0, 0, qsb::qviSnapTo::qvSnapToNone), std::runtime_error);
  EXPECT_FALSE(ViewHelpers().click.gClickedCircuitBoard);
  // Boards are counted from 1. With the list's entry removed and the fixture's part and board
  // pointers dropped, the weak pointer expires only if nobody else, the click record included,
  // still holds the board.
  product->CircuitBoards().Remove(1);
  part.reset();
  board.reset();
  EXPECT_TRUE(gone.expired());
}

TEST_F(ClickRecordTest, MarkerMessagesAndTitles) {
  float x = 0, y = 0, x2 = 0, y2 = 0;
  qviSides side = qviSides::qvNone;
  EXPECT_FALSE(gfGetMarker1(*view, "Add Probe At Mark1", x, y, side));
  EXPECT_FALSE(gfGetMarker(*view, 2, "", x, y, side));
  // A null view counts as having no markers: the call returns false with the usual message instead
  // of reading through the pointer.
  EXPECT_FALSE(gfGetBothMarkers(nullptr, "Move Circuit Board", x, y, x2, y2, side));
  SetMark(qviWhichMarker::qvMarker1, 1, 2, qviSides::qvTop);
  // With Mark 1 set and Mark 2 missing, the message names the missing one. When Mark 1 is missing
  // the text is the general "Markers not set!".
  EXPECT_FALSE(gfGetMarkers(*view, "Move Selected Plate From Mark 1 to Mark 2", x, y, x2, y2, side));
  SetMark(qviWhichMarker::qvMarker2, 3, 4, qviSides::qvBottom);
  ASSERT_TRUE(gfGetMarkers(*view, "T", x, y, x2, y2, side));
  EXPECT_EQ(side, qviSides::qvBottom);  // Mark 2's side
  EXPECT_FLOAT_EQ(x2, 3);
  ASSERT_TRUE(gfGetMarker(*view, 2, "T", x, y, side));
  EXPECT_FLOAT_EQ(y, 4);
  struct Said {
    std::string text, title;
  };
  // Four messages for six calls: the two successful reads say nothing. An empty title is passed on
  // as it is, with no default put in its place.
  const std::vector<Said> want = {{"Marker not set!", "Add Probe At Mark1"},
                                  {"Marker not set!", ""},
                                  {"Markers not set!", "Move Circuit Board"},
                                  {"Marker 2 not set!", "Move Selected Plate From Mark 1 to Mark 2"}};
  // Has to be an ASSERT, because the loop indexes Shown() by the size of want.
  ASSERT_EQ(messages->Shown().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(messages->Shown()[i].text, want[i].text);
    EXPECT_EQ(messages->Shown()[i].title, want[i].title);
    EXPECT_EQ(messages->Shown()[i].style, platform::MsgBoxStyle::OK);
  }
  // Mark 1 missing: "Markers not set!" and nothing about Mark 2, even when Mark 2 is set.
  messages->ClearShown();
  view->SetMarker(qviWhichMarker::qvMarker1, 0, 0, side, false);
  EXPECT_FALSE(gfGetMarkers(*view, "T", x, y, x2, y2, side));
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Markers not set!");
}

TEST_F(ClickRecordTest, MarkerInProductViewReadsTheFirstViewShowingTheProduct) {
  auto second = qsb::Quorvex::Create();
  second->SetKey("Q2");
  // Visibility is stored per view key, so the second view needs a key of its own, "Q2", to be
  // switched apart from "Q1".
  qsb::InView& inView = *product->InView();
  float x = 0, y = 0, x2 = 0, y2 = 0;
  inView.SetVisible(view->Key(), false);
  inView.SetVisible(second->Key(), false);
  SetMark(qviWhichMarker::qvMarker1, 1, 1);
  EXPECT_FALSE(gfGetMarkerInProductView(product.get(), 1, view.get(), second.get(), "T", x, y, x2, y2));
  EXPECT_TRUE(messages->Shown().empty());  // silent when in no view

  inView.SetVisible(second->Key(), true);
  qviSides side = qviSides::qvTop;
  second->SetMarker(qviWhichMarker::qvMarker1, 5, 6, side, true);
  // The first view is hidden for this product, so X comes from the second view's mark, 5, and not
  // from the 1 set in the first view.
  ASSERT_TRUE(gfGetMarkerInProductView(product.get(), 1, view.get(), second.get(), "T", x, y, x2, y2));
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FALSE(gfGetMarkerInProductView(product.get(), 2, view.get(), second.get(), "Set Datum To Mark 1", x,
                                        y, x2, y2));
  EXPECT_EQ(messages->Last().text, "Marker 2 not set!");
  EXPECT_EQ(messages->Last().title, "Set Datum To Mark 1");
  // Marker number 0 asks for both marks. Mark 1 is set here, so the failure names Mark 2, and
  // setting that mark makes the same call succeed.
  EXPECT_FALSE(gfGetMarkerInProductView(product.get(), 0, view.get(), second.get(), "T", x, y, x2, y2));
  EXPECT_EQ(messages->Last().text, "Marker 2 not set!");
  second->SetMarker(qviWhichMarker::qvMarker2, 7, 8, side, true);
  ASSERT_TRUE(gfGetMarkerInProductView(product.get(), 0, view.get(), second.get(), "T", x, y, x2, y2));
  EXPECT_FLOAT_EQ(y2, 8);
  // View 1 first when both show the product.
  inView.SetVisible(view->Key(), true);
  ASSERT_TRUE(gfGetMarkerInProductView(product.get(), 1, view.get(), second.get(), "T", x, y, x2, y2));
  EXPECT_FLOAT_EQ(x, 1);
}

TEST_F(ClickRecordTest, NudgingAMarkerByKeyOnAFlippedView) {
  view->ScaleView(0, 10, 10, -10, qviSides::qvTop);
  ASSERT_NEAR(std::fabs(view->ViewScaleWidth()), 10, 1e-4);
  // At a view width of 10 the step comes out as 0.02. It is worked out before the check that the
  // marker is set, which is why it can be read after a nudge that moved nothing.
  gsNudgeMarkerByKey(39, *view, 1);  // not set: nothing, but the step is fixed
  EXPECT_NEAR(ViewHelpers().gMarkerNudge, 0.02f, 1e-6);
  SetMark(qviWhichMarker::qvMarker1, 5, 5);
  float x = 0, y = 0;
  gsNudgeMarkerByKey(39, *view, 1);  // Right
  gsNudgeMarkerByKey(38, *view, 1);  // Up: Y grows upward in this view
  view->Marker(qviWhichMarker::qvMarker1, &x, &y);
  EXPECT_NEAR(x, 5.02f, 1e-5);
  EXPECT_NEAR(y, 5.02f, 1e-5);
  // A view whose width runs negative: Left still moves the marker left on the screen (+X).
  view->SetViewFlip(qviSides::qvTop, qsb::qviViewFlip::qvVFHorizontal);
  ASSERT_LT(view->ViewScaleWidth(), 0);
  // The negative width turns the direction round: Left adds the step, 5.02 + 0.02 = 5.04, where on
  // the unflipped view Right did the adding.
  gsNudgeMarkerByKey(37, *view, 1);
  view->Marker(qviWhichMarker::qvMarker1, &x, &y);
  EXPECT_NEAR(x, 5.04f, 1e-5);
  gsNudgeMarkerByKey(65, *view, 1);  // any other key: nothing
  view->Marker(qviWhichMarker::qvMarker1, &x, &y);
  EXPECT_NEAR(x, 5.04f, 1e-5);

  // Page keys grow Mark 1's circle only in the bomb-sight style.
  view->SetMarkerStyle(qviWhichMarker::qvMarker1, 1.0f, qsb::qviMarkerStyle::qvMSSmallCross);
  gsNudgeMarkerByKey(33, *view, 1);
  float diam = 0;
  EXPECT_EQ(view->MarkerStyle(qviWhichMarker::qvMarker1, &diam), qsb::qviMarkerStyle::qvMSSmallCross);
  EXPECT_FLOAT_EQ(diam, 1.0f);
  view->SetMarkerStyle(qviWhichMarker::qvMarker1, 1.0f, qsb::qviMarkerStyle::qvMSBombSight);
  // The guard looks at the marker named in the call. Mark 1 is set and in the bomb-sight style,
  // yet a page key meant for Mark 2 leaves its circle alone.
  gsNudgeMarkerByKey(33, *view, 2);  // Mark 2 is not set: nothing
  view->MarkerStyle(qviWhichMarker::qvMarker1, &diam);
  EXPECT_FLOAT_EQ(diam, 1.0f);
  gsNudgeMarkerByKey(33, *view, 1);
  view->MarkerStyle(qviWhichMarker::qvMarker1, &diam);
  EXPECT_NEAR(diam, 1.01f, 1e-6);
  // Growing multiplies by 1.01 and shrinking by 0.99, so one of each does not return to the start:
  // 1.0 becomes 1.01, then 0.9999.
  gsNudgeMarkerByKey(34, *view, 1);
  view->MarkerStyle(qviWhichMarker::qvMarker1, &diam);
  EXPECT_NEAR(diam, 1.01f * 0.99f, 1e-6);
}

TEST_F(ClickRecordTest, MarkerShortcutKeys) {
  struct Case {
    int32_t shift, key;
    bool want;
  };
  // The shift state has to match exactly: key 112 passes with 2 but not with 3 or 0, and key 8
  // passes with 4 but not with 6 or 2. With shift 2, keys 112 and 119 are accepted and 120 is
  // refused. The table holds shift first, while the function takes the key first.
  const Case cases[] = {{2, 112, true}, {2, 119, true}, {3, 112, false}, {2, 120, false},
                        {4, 8, true},   {6, 8, false},  {0, 112, false}, {2, 8, false}};
  for (const Case& c : cases)
    EXPECT_EQ(gfIsMarkerShortcutKey(c.key, c.shift), c.want) << c.shift << " " << c.key;
}

}  // namespace
}  // namespace qx::test
