// The current-item page: the grids' event protocol, the row selections and how they point the
// views, the package height edit, the tab strips, the toolbar commands and SizeCurrent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_grids.h"
#include "app/base/program_settings.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/net_clicks.h"
#include "app/model/net_display.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "app/views/current_item_page.h"
#include "app/views/current_trees.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/dft_analysis.h"
#include "platform/ui/tree_view.h"
#include "app/views/current_page_commands.h"
#include "app/views/display_switches.h"
#include "app/views/current_page_layout.h"
#include "app/views/main_find.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_report_select.h"
#include "app/views/my_part_lookup.h"
#include "platform/ui/fake_data_grid.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

// Records what the selections do to the views.
class RecordingPointing final : public GridPointing {
 public:
  // Tests compare this log as whole strings, in order, so the wording of the entries below is part
  // of what they check. The number in an entry is the view, except in "Mark", where it is the
  // part's X.
  std::vector<std::string> log;
  // What the double answers to the page's questions: whether the views are locked together,
  // whether the second view shows, and whether a net can be located. Tests change them between
  // calls.
  bool locked = false, second = true, located = true;
  bool ViewsLocked() override { return locked; }
  bool SecondVisible() override { return second; }
  void SetHideViews(int32_t v, bool hide) override {
    log.push_back("Hide " + std::to_string(v) + (hide ? " on" : " off"));
  }
  void Redraw(int32_t v) override { log.push_back("Redraw " + std::to_string(v)); }
  void RedrawViewPorts() override { log.push_back("RedrawViewPorts"); }
  // Reads net->Name without a check, so a call with a null net would crash the test. The position
  // is filled in even when located is false; the return value alone says whether it counts.
  bool LocateNet(int32_t v, clsNet* net, float& x, float& y) override {
    log.push_back("Locate " + std::to_string(v) + " " + net->Name);
    x = 1, y = 2;
    return located;
  }
  void SetArrow1(int32_t v, float, float, bool) override { log.push_back("Arrow1 " + std::to_string(v)); }
  void HideArrow1(int32_t v) override { log.push_back("NoArrow1 " + std::to_string(v)); }
  void TurnView(int32_t v, int32_t, float, float) override { log.push_back("Turn " + std::to_string(v)); }
  // X is cut to a whole number, so a part at X 4 is logged as "Mark 4".
  void MarkPart(float x, float, int32_t) override { log.push_back("Mark " + std::to_string(static_cast<int>(x))); }
  // " keep" is added when the call asks to keep what is there. The reference argument is left as
  // the caller set it.
  void PointToPin(int32_t v, qsb::Part*, const std::string& pin, bool keep, bool&) override {
    log.push_back("Pin " + std::to_string(v) + " " + pin + (keep ? " keep" : ""));
  }
  // A missing net is written as "-", so selecting probe row 0 without a second board reads "Net P0
  // -".
  void SetCurrentNet(clsNet* a, clsNet* b) override {
    log.push_back("Net " + std::string(a ? a->Name : "-") + " " + (b ? b->Name : "-"));
  }
};

// Runs a CurrentItemPage against fake grids and the recording pointing. Tests play the grid
// control: they move the fake grid's cursor, raise the matching event on the page, then read the
// log, the shown rows and the state behind gCompareShown() and gCompareGridHit().
class CurrentItemPageTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    pointing = std::make_shared<RecordingPointing>();
    page = std::make_unique<CurrentItemPage>();
    page->SetPointing(pointing);
    // There is no net grid 3, so that slot of the array stays a default grid that the page never
    // receives.
    for (int i : {0, 1, 2, 4}) {
      // Column 0 is the blank one, so the captions start at column 1, and the cell numbers used by
      // the tests count the blank column.
      std::vector<std::string> caps{""};
      for (const auto& c : gfNetGridCaptions(i)) caps.push_back(c);
      net[i] = platform::FakeDataGrid(caps);
      // The page keeps working on this very array element, which is why tests can change net[i]
      // and see the page react. Fill the element before handing over its address.
      page->SetNetGrid(i, &net[i]);
    }
    for (int i : {0, 1}) {
      std::vector<std::string> caps{""};
      for (const auto& c : gfPinsGridCaptions(i)) caps.push_back(c);
      pins[i] = platform::FakeDataGrid(caps);
      page->SetPinsGrid(i, &pins[i]);
    }
    // The shown pairs live outside the page, so a new page alone would still start with the rows
    // of the test before.
    gCompareShown() = CompareShownPairs{};
  }
  // Probe rows whose probes sit on nets named P0, P1, ...
  void ProbeRows(int n) {
    for (int i = 0; i < n; ++i) {
      auto myNet = std::make_shared<clsNet>();
      myNet->Name = "P" + std::to_string(i);
      auto probe = std::make_shared<clsProbe>();
      probe->SetNet(1, myNet);
      probe->Number = i + 1;
      // Holds the nets for the whole test, whatever the probe itself keeps of them.
      keep.push_back(myNet);
      // The second place is empty, so these rows stand for probes of the first board alone.
      gCompareShown().ProbeRows.push_back(NetProbeRow{probe, nullptr, 0});
    }
    // Rows pushed into the shared list reach the grid at the next refresh, not when they are
    // added.
    page->RefreshNetGrids();
  }

  std::shared_ptr<RecordingPointing> pointing;
  std::unique_ptr<CurrentItemPage> page;
  platform::FakeDataGrid net[5], pins[2];
  std::vector<std::shared_ptr<clsNet>> keep;
};

// The probes grid names a probe's side as the program names sides everywhere.
TEST_F(CurrentItemPageTest, ProbesGridNamesEverySide) {
  ProbeRows(4);
  const char* const names[] = {"None", "Top", "Bottom", "Both"};
  for (int32_t side = 0; side < 4; ++side) gCompareShown().ProbeRows[static_cast<size_t>(side)].Probe1->Side = side;
  // The sides were changed after ProbeRows had filled the grid, so the rows have to be built again
  // before they are read.
  page->RefreshNetGrids();
  // Looks the column up by caption, so the test does not depend on the column order. If the
  // caption is missing the loop stops at 8, and the ASSERT below ends the test before that number
  // is used as an index.
  int32_t column = 0;
  while (column < 8 && net[1].ColumnCaption(column) != "Side") ++column;
  ASSERT_LT(column, 8);
  ASSERT_GE(net[1].ShownRows().size(), 4u);
  for (size_t row = 0; row < 4; ++row)
    EXPECT_EQ(net[1].ShownRows()[row].at(static_cast<size_t>(column)), names[row]) << row;
}

// Follows the event order a data grid produces: focus, then row changes, with scrolls and
// mouse-downs between. A row change selects once per row, and a new focus lets the same row act
// again.
TEST_F(CurrentItemPageTest, NetGridProtocolActsOncePerRowAndAgainAfterFocus) {
  ProbeRows(3);
  ASSERT_EQ(net[1].ShownRows().size(), 4u);  // the three pairs and the blank row after them
  struct Step {
    const char* event;
    int row;
    const char* expected;  // the selection made, "" none
  };
  // The steps build on one another and cannot be reordered. Row 2 acts twice because a focus lies
  // between. The scroll blocks the row change to 1 until a mouse-down lifts the block. After the
  // focus is lost, moving to row 0 selects nothing.
  const Step steps[] = {
      {"focus", 0, ""},       {"row", 0, "Net P0 -"}, {"row", 0, ""},  // the same row twice acts once
      {"row", 2, "Net P2 -"}, {"focus", 2, ""},       {"row", 2, "Net P2 -"},  // a new focus acts again
      {"scroll", 1, ""},      {"row", 1, ""},  // after a scroll a cursor move does not select
      {"down", 1, ""},        {"row", 1, "Net P1 -"}, {"lost", 0, ""},  {"row", 0, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.event) + " " + std::to_string(s.row));
    pointing->log.clear();
    const std::string e = s.event;
    if (e == "focus") page->NetGridGotFocus(1);
    if (e == "lost") page->NetGridLostFocus(1);
    if (e == "scroll") page->NetGridScroll(1);
    if (e == "down") page->NetGridMouseDown(1, 1, 0, 50, 10);
    if (e == "row") {
      // The fake grid does not raise the event itself: the cursor is moved first, then the page is
      // told, in the order of a real cursor move.
      net[1].SetRow(s.row);
      page->NetGridRowColChange(1);
    }
    std::string made;
    // A selection also logs view actions such as "Locate" and "Redraw". rfind with position 0
    // tests for a prefix, so this picks the last "Net " entry, or leaves the text empty when no
    // selection was made.
    for (const auto& l : pointing->log)
      if (l.rfind("Net ", 0) == 0) made = l;
    EXPECT_EQ(made, s.expected);
    if (!std::string(s.expected).empty()) {
      // Rows are selected by bookmark, here the row number as text, and the new selection replaces
      // the one before.
      EXPECT_EQ(net[1].Selected(), std::vector<std::string>{std::to_string(s.row)});
    }
  }
  // Delete removes nothing in any grid; only the pads grid and the part pins grid refuse edits.
  for (int i : {0, 1, 2, 4}) {
    // True is the cancel answer of the "before" events: it stops the delete or the edit.
    EXPECT_TRUE(page->NetGridBeforeDelete(i));
    EXPECT_EQ(page->NetGridBeforeColEdit(i), i == kNetPadsGrid);
  }
  for (int i : {0, 1}) {
    EXPECT_TRUE(page->PinsGridBeforeDelete(i));
    EXPECT_EQ(page->PinsGridBeforeColEdit(i), i == kPartPinsGrid);
  }
  EXPECT_FALSE(page->mbPinsGridActive);
  page->PinsGridMouseDown(0, 1, 0, 5, 5);
  // One grid kind is active at a time. The mouse-down in the steps above had made the net grid
  // active, and this one takes that over.
  EXPECT_TRUE(page->mbPinsGridActive);
  EXPECT_FALSE(page->mbNetGridActive);
}

TEST_F(CurrentItemPageTest, PartPinsSelectOnlyOutsideTheBlankColumnOrOnTheRecordSelector) {
  auto product = AddProduct("A", 1);
  views->SetCurrentCB(product, Board(product, 1), false);
  page->ShowPartPair(gfGetMyPart(PartOf(Board(product, 1)).get()), nullptr);
  ASSERT_EQ(pins[0].ShownRows().size(), 1u);
  EXPECT_EQ(pins[0].ShownRows()[0][2], "1");  // the pin
  // Without the focus first, the row changes below would be ignored for a reason other than the
  // blank column.
  page->PinsGridGotFocus(0);
  pins[0].SetCol(0);
  page->PinsGridRowColChange(0);
  // Column 0 is the blank column. A row change there is not taken as a choice, so not one view
  // call is made.
  EXPECT_TRUE(pointing->log.empty());
  pins[0].SetCol(2);
  page->PinsGridRowColChange(0);
  EXPECT_EQ(pins[0].Selected(), std::vector<std::string>{"0"});
  // The view is hidden before the selection works on it and shown again as the last step, so the
  // changes between are not drawn one by one.
  EXPECT_EQ(pointing->log.front(), "Hide 1 on");
  EXPECT_EQ(pointing->log.back(), "Hide 1 off");
  // The selection parks the current cell in the blank column, so the row change it raises does nothing.
  EXPECT_EQ(pins[0].Col(), 0);
  pointing->log.clear();
  page->PinsGridRowColChange(0);
  EXPECT_TRUE(pointing->log.empty());
  // The record selector: a click left of the first column.
  pointing->log.clear();
  // Gives the columns left edges of 100, 150, 200 and so on, so a click at X 10 lies left of them
  // all and counts as one on the record selector.
  for (size_t c = 0; c < pins[0].Columns().size(); ++c) pins[0].Columns()[c].left = 100 + 50.0f * c;
  page->PinsGridMouseDown(0, 1, 0, 10, 5);
  // The mouse-down only notes the hit, as kind -1. The selection change that follows uses the note
  // and sets it back to 0, so a later selection change does not take it for a new click.
  EXPECT_EQ(gCompareGridHit().ColumnKind, -1);
  page->PinsGridSelChange(0);
  EXPECT_FALSE(pointing->log.empty());
  EXPECT_EQ(gCompareGridHit().ColumnKind, 0);
}

TEST_F(CurrentItemPageTest, PackageHeightIsCheckedAndStoredOnTheFirstBoardsPartOnly) {
  auto product = AddProduct("A", 2);
  auto part1 = PartOf(Board(product, 1)), part2 = PartOf(Board(product, 2));
  part1->SetPackageHeight(0.1f), part2->SetPackageHeight(0.1f);
  page->ShowPartPair(gfGetMyPart(part1.get()), gfGetMyPart(part2.get()));
  // One row for each property. Each cell holds two lines split by "\r", the first board's part
  // above the second's, which is why the caption is doubled as well.
  ASSERT_EQ(pins[1].ShownRows().size(), 11u);
  EXPECT_EQ(pins[1].ShownRows()[4][2], "Height (In)\rHeight (In)");
  // Plays one edit: put the cursor on the height row, type into column 3, raise the after-update
  // event, and return what the cell then shows. A refused value shows as the old text coming back.
  auto edit = [&](const std::string& text) {
    pins[1].SetRow(kPackageHeightRow);
    pins[1].SetCol(3);
    pins[1].SetColumnText(3, text);
    page->PinsGridAfterColUpdate(kPartPropertiesGrid, 3);
    return pins[1].ColumnText(3);
  };
  messages->ClearShown();
  // 12 lies outside 0 to 10, so the part keeps 0.1 and the cell is written back from the part.
  EXPECT_EQ(edit("12"), "0.1");  // refused and restored
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Enter a value from 0 to 10!");
  EXPECT_FLOAT_EQ(part1->PackageHeight(), 0.1f);
  edit("0.25");
  EXPECT_FLOAT_EQ(part1->PackageHeight(), 0.25f);
  // The cell stands for the pair, but the edit goes to the first board's part alone; the second
  // keeps 0.1.
  EXPECT_FLOAT_EQ(part2->PackageHeight(), 0.1f);
  // In millimetres the text is millimetres.
  Program().tables.gDisplayUnits = 3;
  // 6.35 mm / 25.4 = 0.25 in: heights are stored in inches whatever the display unit. Taken as
  // inches, 6.35 would pass the 0 to 10 check and be stored as it is.
  edit("6.35");
  EXPECT_NEAR(part1->PackageHeight(), 0.25f, 1e-4);
  // Another row of the grid stores nothing.
  pins[1].SetRow(1);
  // 5 would be a valid height, so the row check is what keeps the part unchanged here.
  pins[1].SetColumnText(3, "5");
  page->PinsGridAfterColUpdate(kPartPropertiesGrid, 3);
  EXPECT_NEAR(part1->PackageHeight(), 0.25f, 1e-4);
}

// Each case gives the page up to two nets and the half of the row that was clicked, and checks
// exactly which view calls follow and in what order.
TEST_F(CurrentItemPageTest, GridNetViewsFollowTheRowHalfAndTheLock) {
  clsNet a, b;
  a.Name = "A", b.Name = "B";
  struct Case {
    bool locked, second;
    // The line of the row that was clicked: 1 for the first board's net, 2 for the second's, 0 for
    // neither.
    int half;
    bool give1, give2;
    std::vector<std::string> expected;
  };
  // Unlocked, the clicked half's net is located in its own view and the other view redraws; if
  // that half has no net, both redraw. Locked, one net is located and the arrow goes into both
  // views at that place. When the clicked half has no net, the other net steps in, located in view
  // 2 if that is visible and otherwise in view 1.
  const Case cases[] = {
      {false, true, 1, true, true, {"Locate 1 A", "Arrow1 1", "Redraw 2"}},
      {false, true, 2, true, true, {"Locate 2 B", "Arrow1 2", "Redraw 1"}},
      {false, true, 1, false, true, {"Redraw 1", "Redraw 2"}},
      {false, true, 0, true, true, {}},
      {true, true, 1, true, true, {"Locate 1 A", "Arrow1 1", "Arrow1 2"}},
      {true, true, 2, true, true, {"Locate 2 B", "Arrow1 1", "Arrow1 2"}},
      {true, false, 1, false, true, {"Locate 1 B", "Arrow1 1", "Arrow1 2"}},  // second view hidden
      {true, true, 1, false, true, {"Locate 2 B", "Arrow1 1", "Arrow1 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.locked) + std::to_string(c.second) + std::to_string(c.half));
    pointing->log.clear();
    pointing->locked = c.locked, pointing->second = c.second;
    // Set by hand here; in the program's own flow a mouse-down on the grid fills it, as the next
    // test shows.
    gCompareGridHit().RowHalf = c.half;
    page->SetClickedOnGridNetViews(c.give1 ? &a : nullptr, c.give2 ? &b : nullptr);
    EXPECT_EQ(pointing->log, c.expected);
  }
  // A net without copper: the arrow stays, only the other view redraws.
  pointing->log.clear();
  // The pointing now reports that the net was not found, so no "Arrow1" entry may follow the
  // "Locate".
  pointing->locked = false, pointing->located = false;
  gCompareGridHit().RowHalf = 2;
  page->SetClickedOnGridNetViews(&a, &b);
  EXPECT_EQ(pointing->log, (std::vector<std::string>{"Locate 2 B", "Redraw 1"}));
}

// A mouse-down on a row tells which line it is on; below the last row no row is hit and the line
// stays as the last row hit left it.
TEST_F(CurrentItemPageTest, AMouseDownBelowTheLastRowKeepsTheRowHalf) {
  ProbeRows(2);  // two probe rows and the blank row after them: three rows of 240
  ASSERT_EQ(net[1].ShownRows().size(), 3u);
  const struct {
    float y;
    int32_t half;
  } downs[] = {
      {700, 2},   // the lower line of the third row
      {760, 2},   // below the last row: kept
      {-5, 2},    // above the first row: kept
      {100, 1},   // the upper line of the first row
      {680, 2},   // the lower line of the third row
      {2000, 2},  // far below: kept
  };
  // The cases run in order on one shared hit record: a "kept" case expects the half its last row
  // hit left, so moving a line of the table can change the expected value.
  for (const auto& d : downs) {
    page->NetGridMouseDown(1, 1, 0, 50, d.y);
    EXPECT_EQ(gCompareGridHit().RowHalf, d.half) << d.y;
  }
}

// Covers both ways of pointing at parts. Unlocked, the clicked half's view turns to its part;
// locked, the part is marked without a turn.
TEST_F(CurrentItemPageTest, GridPartViewsMarkThePartAndPointAtNamedPins) {
  auto product = AddProduct("A", 2);
  auto p1 = gfGetMyPart(PartOf(Board(product, 1)).get()), p2 = gfGetMyPart(PartOf(Board(product, 2)).get());
  pointing->locked = false;
  gCompareGridHit().RowHalf = 2;
  // Half 2 with the views unlocked. The pin names are given per board, and an empty name means
  // there is no pin to point at on that side.
  page->SetClickedOnGridPartViews(p1.get(), p2.get(), "1", "");
  // Board 2's U1 sits at x 4: the second view turns to it; pin 2 missing hides arrow 1 there only.
  EXPECT_EQ(pointing->log, (std::vector<std::string>{"Turn 2", "Mark 4", "Redraw 1", "Pin 1 1 keep", "NoArrow1 2"}));
  pointing->log.clear();
  pointing->locked = true;
  gCompareGridHit().RowHalf = 1;
  // Half 1 marks the first board's part, at X 3. Neither side names a pin, so arrow 1 is hidden in
  // both views, and nothing turns or redraws.
  page->SetClickedOnGridPartViews(p1.get(), p2.get(), "", "");
  EXPECT_EQ(pointing->log, (std::vector<std::string>{"Mark 3", "NoArrow1 1", "NoArrow1 2"}));
}

TEST_F(CurrentItemPageTest, PinGridsShowTheBoundaryScanTypeAndTheNetsICTPads) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  views->SetCurrentCB(product, board, false);
  auto part = PartOf(board);
  auto n1 = gfGetMyNet(NetOf(board, "N1").get());
  auto my = gfGetMyPart(part.get());
  // The lookups give the program's own records for a library net and part. Stop here if either is
  // missing, since n1 is dereferenced below.
  ASSERT_TRUE(n1 && my);
  struct Case {
    qsb::qviBoundaryScanType type;
    const char* shown;
  };
  // The scan type by its name, "None" included.
  for (const Case c : {Case{qsb::qviBoundaryScanType::qvBSTNone, "None"}, Case{qsb::qviBoundaryScanType::qvBSTIn, "In"},
                       Case{qsb::qviBoundaryScanType::qvBSTInOut, "InOut"}}) {
    part->SetPinBoundaryScanType(1, c.type);
    // The pair is cleared first, so that the next call has to build the rows again and read the
    // scan type just set.
    page->ShowNetPair(nullptr, nullptr);
    page->ShowNetPair(n1, nullptr);
    ASSERT_EQ(net[0].ShownRows().size(), 1u);
    EXPECT_EQ(net[0].ShownRows()[0][4], c.shown) << "net pins";
  }
  // The pin's net N1 has one top pad; a second pad on the bottom adds one ICT access pad.
  page->ShowPartPair(my, nullptr);
  ASSERT_EQ(pins[0].ShownRows().size(), 1u);
  // Only the difference matters: the count is read before the second pad is added and compared
  // with the count after it.
  const std::string before = pins[0].ShownRows()[0][5];
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  // The pad gets N1's ID, which ties it to the net of the shown pin. With another net's ID the
  // count in this row would not move.
  bottom->pfAddPad(2, 2, round, NetOf(board, "N1")->ID(), 0, 0, 0, "", "", 0, 0);
  // The count is kept on the net record, so it has to be dealt with before the grid is filled
  // again. The -1 is not what the cell shows: after the rebuild it reads one more than before.
  n1->SetICTAccessPadsCount(3, -1);
  page->ShowPartPair(nullptr, nullptr);
  page->ShowPartPair(my, nullptr);
  EXPECT_EQ(pins[0].ShownRows()[0][3], "N1");
  EXPECT_EQ(pins[0].ShownRows()[0][5], std::to_string(std::stoi(before) + 1));
  // Still "InOut" from the last round of the loop above, which changed the type on the same pin.
  EXPECT_EQ(pins[0].ShownRows()[0][6], "InOut");  // the part pins' own scan column
}

// The net tree is hidden while its nodes are rebuilt and shown again afterwards; a hidden tree
// stays hidden.
TEST_F(CurrentItemPageTest, TheNetTreeIsRebuiltHiddenAndKeepsItsVisibility) {
  // Stands in for the window that draws the tree. Structure changes are logged with the tree's
  // visibility at that moment, so a rebuild done in view of the user shows up as an entry ending
  // in " shown".
  struct Recorder : platform::TreeViewWindow {
    platform::TreeView* tree = nullptr;
    std::vector<std::string> log;
    void Change(const char* what) { log.push_back(std::string(what) + (tree->Visible() ? " shown" : " hidden")); }
    void BeginInsert(const platform::TreeNode*, int32_t) override { Change("insert"); }
    void EndInsert() override {}
    void BeginRemove(const platform::TreeNode*, int32_t) override { Change("remove"); }
    void EndRemove() override {}
    void BeginReset() override { Change("reset"); }
    void EndReset() override {}
    void NodeChanged(const platform::TreeNode&) override {}
    void ExpandedChanged(const platform::TreeNode&) override {}
    void SelectionChanged(const platform::TreeNode*) override {}
    void ScrollTo(const platform::TreeNode&) override {}
    void VisibleChanged(bool visible) override { log.push_back(visible ? "show" : "hide"); }
  };
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  views->SetCurrentCB(product, board, false);
  platform::TreeView tree;
  Recorder window;
  window.tree = &tree;
  tree.SetWindow(&window);
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    tree.SetVisible(shown);
    // SetVisible may itself log a change, so the log is emptied between it and the rebuild under
    // test.
    window.log.clear();
    psSetNetTreeView(tree, NetOf(board, "N1").get(), nullptr);
    ASSERT_FALSE(window.log.empty());
    EXPECT_EQ(tree.Visible(), shown);
    if (shown) {
      EXPECT_EQ(window.log.front(), "hide");
      EXPECT_EQ(window.log.back(), "show");
    } else {
      // A tree that was hidden beforehand must not be shown at the end, not even for a moment, so
      // the test counts "show" entries instead of looking at the final state alone.
      EXPECT_EQ(std::count(window.log.begin(), window.log.end(), "show"), 0);
    }
    // The search text starts with a blank, so it matches "insert shown" but not the plain "show"
    // entry that ends the rebuild.
    for (const std::string& entry : window.log)
      EXPECT_EQ(entry.find(" shown"), std::string::npos) << entry;  // no change while it shows
    EXPECT_EQ(tree.TopNodes().size(), 1u);
  }
  // The recorder is declared after the tree and so destroyed before it. Without this line the tree
  // would hold a pointer to a dead window while it is being destroyed itself.
  tree.SetWindow(nullptr);
}

// The order of the nodes follows the boards, not the order of the arguments: the current board's
// item leads even when the second board's item is given first.
TEST_F(CurrentItemPageTest, CurrentTreesListTheFirstBoardsItemFirst) {
  platform::TreeView tree;
  auto product = AddProduct("A", 2);
  auto b1 = Board(product, 1), b2 = Board(product, 2);
  auto net1 = NetOf(b1, "N1"), net2 = NetOf(b2, "N1");
  // No current product: the trees stay as they are.
  psSetNetTreeView(tree, net1.get(), nullptr);
  psSetPartTreeView(tree, PartOf(b1).get(), nullptr);
  EXPECT_TRUE(tree.TopNodes().empty());
  views->SetCurrentCB(product, b1, false);
  // Makes b2 the second board of the comparison. The state is shared by the whole program, so the
  // test sets it back at the end.
  gCompareState().CompareCB2 = b2;
  struct Case {
    bool secondFirst;  // the second board's item given first
    bool both;
  };
  // In the middle case the second board's net is given first, and node 0 must still name the first
  // board. The other two cases give the first board's item first, once alone and once with its
  // partner.
  for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(std::to_string(c.secondFirst) + std::to_string(c.both));
    qsb::Net* given1 = c.secondFirst ? net2.get() : net1.get();
    qsb::Net* given2 = c.both ? (c.secondFirst ? net1.get() : net2.get()) : nullptr;
    psSetNetTreeView(tree, given1, given2);
    // One node per net, plus "Parts On Both Nets" when two nets are given. The part tree below has
    // no such third node, hence 2 there.
    ASSERT_EQ(tree.TopNodes().size(), c.both ? 3u : 1u);
    // Two boards: each node names its board; the first board's net comes first.
    EXPECT_NE(tree.TopNodes()[0]->Text().find(b1->Name()), std::string::npos) << tree.TopNodes()[0]->Text();
    EXPECT_TRUE(tree.TopNodes()[0]->Expanded());
    if (c.both) {
      EXPECT_NE(tree.TopNodes()[1]->Text().find(b2->Name()), std::string::npos);
      EXPECT_EQ(tree.TopNodes()[2]->Text(), "Parts On Both Nets");
    }
    qsb::Part* part1 = PartOf(c.secondFirst ? b2 : b1).get();
    qsb::Part* part2 = c.both ? PartOf(c.secondFirst ? b1 : b2).get() : nullptr;
    // Fills the same tree that just held the nets, so the count also checks that the old nodes
    // were cleared.
    psSetPartTreeView(tree, part1, part2);
    ASSERT_EQ(tree.TopNodes().size(), c.both ? 2u : 1u);  // the net nodes are gone
    EXPECT_EQ(tree.TopNodes()[0]->Tag(), "PART|");
    EXPECT_NE(tree.TopNodes()[0]->Text().find(b1->Name()), std::string::npos) << tree.TopNodes()[0]->Text();
    if (c.both) {
      EXPECT_NE(tree.TopNodes()[1]->Text().find(b2->Name()), std::string::npos);
    }
  }
  gCompareState().CompareCB2.reset();
}

// Choosing a pin row in the net grid leads on to the pin's part: the Part frame is filled from it
// while the views are hidden, and they are shown again at the end.
TEST_F(CurrentItemPageTest, NetPinsRowShowsThePartPairAndNeverLeavesTheViewsHidden) {
  auto product = AddProduct("A", 1);
  views->SetCurrentCB(product, Board(product, 1), false);
  auto n1 = gfGetMyNet(NetOf(Board(product, 1), "N1").get());
  page->ShowNetPair(n1, nullptr);
  ASSERT_EQ(net[0].ShownRows().size(), 1u);
  EXPECT_EQ(net[0].ShownRows()[0][2], "U1");
  page->NetGridGotFocus(0);
  net[0].SetRow(0);
  page->NetGridRowColChange(0);
  EXPECT_EQ(pointing->log.front(), "Hide 1 on");
  // The last call shows view 2, so with the hide at the front the whole selection lies between the
  // two.
  EXPECT_EQ(pointing->log.back(), "Hide 2 off");
  EXPECT_EQ(pins[0].ShownRows().size(), 1u);  // the pin's part is shown in the Part frame
  // Looking up the same library part twice gives an equal record, so the shown pair can be
  // compared with a fresh lookup.
  EXPECT_EQ(gCompareShown().Part1, gfGetMyPart(PartOf(Board(product, 1)).get()));
}

TEST_F(CurrentItemPageTest, StatusPanelsShowThePartOnTheShownSideAndTheNetOrNone) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  // Replaces the fixture's recording calls with the plain MainViewsCalls, so that the panel texts
  // are really written.
  auto defaults = std::make_shared<MainViewsCalls>();
  views->SetCalls(defaults);
  views->SetCurrentCB(product, board, false);
  board->Parts()->SetCurrent(PartOf(board));
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nullptr);
  // A marker text in the second view's panel. Port numbers start at 0, so port 1 is view 2; if the
  // text survives, the hidden view was not written to.
  views->Port(1).sbViewPort.SetText("Part", "kept");
  views->Quorvex1().SetSide(qsb::qviSides::qvTop);
  defaults->psSetPartPanels();
  EXPECT_EQ(PanelText(0, "Part"), "U1");
  EXPECT_EQ(PanelText(1, "Part"), "kept");  // the second view is hidden
  // The name, then ", " and each text the part has.
  PartOf(board)->SetValue("10K");
  defaults->psSetPartPanels();
  EXPECT_EQ(PanelText(0, "Part"), "U1, 10K");
  views->Quorvex1().SetSide(qsb::qviSides::qvBottom);
  defaults->psSetPartPanels();
  // U1 is on the top side, so with the bottom shown the panel is emptied although the part is
  // still the current one.
  EXPECT_EQ(PanelText(0, "Part"), "");
  defaults->psSetNetPanels();
  // No current net is written as "None". ClearCurrentNetDisplay below leaves the panel empty
  // instead, so the two states can be told apart.
  EXPECT_EQ(PanelText(0, "Net"), "None");
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, NetOf(board, "N2"));
  defaults->psSetNetPanels();
  EXPECT_EQ(PanelText(0, "Net"), "N2");
  defaults->ClearCurrentNetDisplay();
  EXPECT_EQ(PanelText(0, "Net"), "");
}

TEST_F(CurrentItemPageTest, PadTypeFilterActsOnlyOnTheUsersChoiceAndThePartFrameShowsItsMenu) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  views->SetCurrentCB(product, board, false);
  // The filter lives on the net display object, not in the combo box. A new one starts at -1, the
  // value expected while the user has chosen nothing.
  views->gNetDisplay = std::make_shared<clsNetDisplay>();
  page->FillPadTypeCombo();
  ASSERT_GE(page->cmbPadType.ListCount(), 2);
  EXPECT_EQ(page->cmbPadType.ItemData(1), -2);  // "ICT Access Pads"
  page->cmbPadType.SetListIndex(1);
  // The flag tells a choice by the user from one made by code. Without it, filling the combo or
  // setting its index would rebuild the display.
  page->cmbPadType_Click(false);  // a change made by code rebuilds nothing
  EXPECT_EQ(views->gNetDisplay->Filter(), -1);
  page->cmbPadType_Click(true);
  EXPECT_EQ(views->gNetDisplay->Filter(), -2);
  // The menu call logs the current part's name, so the board needs a current part before the
  // mouse-up.
  board->Parts()->SetCurrent(PartOf(board));
  calls->log.clear();
  page->framCurrent_MouseUp(1, 2);  // the Net frame: nothing
  page->framCurrent_MouseUp(0, 2);
  EXPECT_EQ(calls->log, std::vector<std::string>{"RunPartMenu U1"});
}

// ---- Layout ----

struct SizeCase {
  const char* name;
  // One tag for each frame: 0 the part, 1 the net, 2 the coverage. "Maximize" marks the frame that
  // fills the space; empty means normal size.
  std::array<std::string, 3> tags;
  bool coverage;
  float pageHeight;
};

// Works the formulas out again beside the layout code and compares the results. If a spacing is
// changed there, the same number has to change here.
TEST(CurrentPageLayoutTest, SizeCurrentFollowsTheFormulas) {
  const SizeCase cases[] = {
      {"plain", {"", "", ""}, false, 9000},
      {"coverage", {"", "", ""}, true, 9000},
      {"part maximised", {"Maximize", "", ""}, false, 9000},
      {"coverage maximised", {"", "", "Maximize"}, true, 9000},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentPageLayout page;
    page.pageWidth = 3000, page.pageHeight = c.pageHeight;
    page.frameTag = c.tags;
    page.mbFrameShown[2] = c.coverage;
    // The splitter's place is input to the layout, not a result: the thumbnails take their height
    // from it.
    page.At("imgViewSplitter(1)").top = 3000;
    page.At("imgViewSplitter(1)").height = 60;
    page.At("tbCurrent(3)").height = 400;
    SizeCurrent(page);
    const float tb = 400, sh = 60;
    // 3000 / 2 - 400 = 1100 for each thumbnail, so the second starts at 1500.
    const float thumbH = 3000 / 2 - tb;
    EXPECT_EQ(page.At("ThumbNail1").height, thumbH);
    EXPECT_EQ(page.At("ThumbNail2").top, tb + thumbH);
    // With these sizes b = 400 + 2200 = 2600, t = 2680 and w = 2940.
    const float b = tb + 2 * thumbH, t = b + 20 + sh, l = 40, w = 3000 - 60;
    const bool maximised = !c.tags[0].empty() || !c.tags[2].empty();
    // For a page height of 9000 the net frame gets 6300 when a frame is maximised, (9000 - 2860 -
    // 2620) / 2 - 60 = 1700 with coverage shown, and (9000 - 2620) / 2 - 80 = 3110 in the plain
    // case.
    float h = maximised ? c.pageHeight - (b + 20) - 20 - sh
                        : c.coverage ? (c.pageHeight - 2860 - (b + 20)) / 2 - sh
                                     : (c.pageHeight - (b + 20)) / 2 - 20 - sh;
    const PageControl& part = page.At("framCurrent(0)");
    const PageControl& netFrame = page.At("framCurrent(1)");
    const PageControl& cov = page.At("framCurrent(2)");
    EXPECT_EQ(netFrame.left, l);
    EXPECT_EQ(netFrame.width, w);
    EXPECT_EQ(netFrame.top, t);
    EXPECT_EQ(netFrame.height, h);
    if (c.tags[0] == "Maximize") {
      EXPECT_EQ(part.top, t);
      EXPECT_FALSE(netFrame.visible);
      EXPECT_FALSE(cov.visible);
      // 2680 + 6300 = 8980, so the maximised frame ends 20 above the bottom of the page.
      EXPECT_EQ(part.top + part.height, c.pageHeight - 20);
    } else {
      // In the plain case the part frame starts at 2680 + 3110 + 20 = 5810, right below the net
      // frame.
      EXPECT_EQ(part.top, t + h + 20);
    }
    if (!maximised && !c.coverage) {
      EXPECT_EQ(part.top + part.height, c.pageHeight - 20 - sh);
    }
    if (c.coverage && c.tags[2].empty()) {
      EXPECT_EQ(cov.height, 2900);
      EXPECT_EQ(cov.top, c.pageHeight - 2860);
      EXPECT_TRUE(cov.visible);
    }
    if (c.tags[2] == "Maximize") {
      EXPECT_EQ(cov.top, t);
      // A maximised coverage frame takes the place and height of the net frame and not its fixed
      // 2900.
      EXPECT_EQ(cov.height, h);
    }
    if (c.coverage) {
      // The three columns together take 89 percent of the list's width, and the remainder stays
      // free.
      const float lw = page.At("lvCB").width;
      EXPECT_NEAR(page.lvCBColumns[0] + page.lvCBColumns[1] + page.lvCBColumns[2], 0.89f * lw, 1e-2);
    }
    // The pads grid sits below the pad type filter.
    const PageControl client = page.Client("tabCurrent(1)");
    // Both controls share one tab, so the filter's height plus a gap of 20 is taken off the top of
    // the pads grid. The pins grid has its tab to itself and gets the full client height.
    EXPECT_EQ(page.At("dbgNet(4)").top, client.top + page.At("cmbPadType").height + 20);
    EXPECT_EQ(page.At("dbgNet(0)").height, client.height);
    // Running the layout twice gives the same result.
    const auto before = page.Controls();
    // The layout reads some of the positions it also writes, so a second run could drift. The
    // controls were copied beforehand, and tops and heights must come out the same.
    SizeCurrent(page);
    for (const auto& [name, ctl] : before) {
      EXPECT_EQ(page.At(name).top, ctl.top) << name;
      EXPECT_EQ(page.At(name).height, ctl.height) << name;
    }
  }
}

TEST(CurrentPageLayoutTest, NegativeSizesSkipOnlyTheirControlAndTheSplitterFeedsTheThumbnails) {
  CurrentPageLayout page;
  page.pageWidth = 3000, page.pageHeight = 9000;
  SizeCurrent(page);
  const PageControl netBefore = page.At("framCurrent(1)");
  const float thumb = page.At("ThumbNail1").height;
  page.At("imgViewSplitter(1)").top += 1000;  // dragged down
  SizeCurrent(page);
  // Each thumbnail takes half of the splitter's way: dragged down by 1000, both grow by 500. The
  // space comes from the frames below, so the net frame shrinks.
  EXPECT_EQ(page.At("ThumbNail1").height, thumb + 500);
  EXPECT_LT(page.At("framCurrent(1)").height, netBefore.height);
  // A page so small that the frames' height is negative: they keep their place, the rest runs.
  page.pageHeight = 3500;
  const PageControl netSmall = page.At("framCurrent(1)");
  // The width changes along with the height, so that the controls with a valid size show a visible
  // result while the net frame keeps its old height.
  page.pageWidth = 2000;
  SizeCurrent(page);
  EXPECT_EQ(page.At("framCurrent(1)").height, netSmall.height);
  EXPECT_EQ(page.At("tbCurrent(3)").width, 2000);
  EXPECT_EQ(page.At("ThumbNail1").width, 2000);
}

TEST(CurrentPageLayoutTest, TabsShowTheirGridsAndThePadFilterOnlyWithPads) {
  CurrentPageLayout page;
  struct Case {
    int strip;
    const char* key;
    std::vector<std::string> shown;
  };
  // Each case names a strip, the key of the tab and the controls that must then show. On the
  // "Pads" tab the filter and its grid appear together.
  const Case cases[] = {
      {0, "Pins", {"dbgPins(0)"}},
      {0, "Properties", {"dbgPins(1)"}},
      {0, "Tree", {"tvProject(7)"}},
      {1, "Pins", {"dbgNet(0)"}},
      {1, "Probes", {"dbgNet(1)"}},
      {1, "Alternates", {"dbgNet(2)"}},
      {1, "Pads", {"cmbPadType", "dbgNet(4)"}},
      {1, "Tree", {"tvProject(8)"}},
      {2, "Summary", {"lvCB"}},
      {2, "Probes", {"tvProject(9)"}},
  };
  // All the controls of each strip, so that the loop checks the hidden ones as well as the shown
  // ones.
  const std::vector<std::vector<std::string>> strips = {
      {"dbgPins(0)", "dbgPins(1)", "tvProject(7)"},
      {"dbgNet(0)", "dbgNet(1)", "dbgNet(2)", "dbgNet(4)", "cmbPadType", "tvProject(8)"},
      {"lvCB", "tvProject(9)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.strip) + c.key);
    // One page object serves all the cases, so a click also has to hide what the tab before it had
    // shown.
    page.TabClick(c.strip, c.key);
    for (const std::string& name : strips[static_cast<size_t>(c.strip)]) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
      EXPECT_EQ(page.At(name).visible, expected) << name;
    }
  }
}

// ---- Toolbars ----

class CurrentPageCommandsTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    // The commands work on this layout object, so their effect on the frames can be read from it
    // directly. It is declared before them and thus outlives them.
    commands = std::make_unique<CurrentPageCommands>(layout);
    // The commands reach the rest of the program through these hooks. Here each action writes a
    // line to the log instead of opening a window or printing.
    auto& h = commands->hooks;
    h.psRunLookUp = [this](int32_t i) { log.push_back("LookUp " + std::to_string(i)); };
    h.psOpenToolWindow = [this](const std::string& s) { log.push_back("Open " + s); };
    h.ShowForm = [this](const std::string& s, bool modal) { log.push_back("Form " + s + (modal ? " modal" : "")); };
    h.Beep = [this] { log.push_back("Beep"); };
    // This hook and CurrentPart read the members at the time of the call, so a test can change
    // hasBoard or part between two clicks.
    h.HasCurrentBoard = [this] { return hasBoard; };
    h.CurrentPart = [this] { return part; };
    h.ShowPartTestForm = [this](int32_t k, qsb::Part*) { log.push_back("PartTests " + std::to_string(k)); };
    h.ShowDevice = [this](qsb::Part*) { log.push_back("Device"); };
    h.psPrintPartPinsReport = [this](qsb::Part*, int32_t limit) { log.push_back("PinsReport " + std::to_string(limit)); };
    h.ShowTestabilityReport = [this] { log.push_back("Testability"); };
    h.psShowCBProbesReport = [this] { log.push_back("ProbesReport"); };
    h.HighlightNetsWithoutProbes = [this] { log.push_back("HighlightUnprobed"); };
    h.ListCBProbeCounts = [this] { log.push_back("ListCBProbeCounts"); };
    h.PrintNetPads = [this] { log.push_back("NetPads"); };
    h.SetCurrentPageVisible = [this](bool v) { log.push_back(std::string("PageVisible ") + (v ? "1" : "0")); };
  }
  // A check button already carries its new state when the click arrives, so the value is set
  // first. The default of -1 leaves it alone, for plain buttons.
  void Click(int32_t bar, const std::string& key, int32_t value = -1) {
    if (value >= 0) commands->Button(bar, key)->value = value;
    commands->ButtonClick(bar, key);
  }
  CurrentPageLayout layout;
  std::unique_ptr<CurrentPageCommands> commands;
  std::vector<std::string> log;
  bool hasBoard = true;
  qsb::Part* part = nullptr;
};

TEST_F(CurrentPageCommandsTest, EveryKeyReachesItsCommand) {
  struct Case {
    int bar;
    const char* key;
    bool item;
    const char* expected;
  };
  // The same key can exist on several bars with a different meaning: "Find" gives "LookUp 2" on
  // bar 0 and "LookUp 0" on bar 1, so bar and key are matched together.
  const Case cases[] = {
      {0, "Find", false, "LookUp 2"},
      {0, "PartTest", false, "PartTests 0"},
      {0, "Device", false, "Device"},
      {0, "ED", true, "Device"},
      {0, "SSPT", true, "Form frmSetPartType"},
      {0, "RF", true, "Form frmFormatPrompt modal"},
      {1, "Find", false, "LookUp 0"},
      {1, "NetClass", false, "Open Nets Class Identifier"},
      {1, "ICTAccess", false, "Form frmDFTSettings"},
      {1, "PSPR", true, "NetPads"},
      {1, "SNCI", true, "Open Nets Class Identifier"},
      {1, "SNPI", true, "Open Nets Probe Identifier"},
      {2, "SCBPL", true, "ProbesReport"},
      {2, "PCBTR", true, "Testability"},
      {2, "RF", true, "Form frmFormatPrompt modal"},
      {3, "Minimize", false, "PageVisible 0"},
      {0, "Open", false, ""},  // drop-down buttons themselves do nothing
      {1, "Print", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bar) + c.key);
    log.clear();
    if (c.item)
      commands->ButtonMenuClick(c.bar, c.key);
    else
      commands->ButtonClick(c.bar, c.key);
    // Compares the first logged action, and an empty log stands for a command that did nothing.
    EXPECT_EQ(log.empty() ? "" : log.front(), c.expected);
  }
  // Without a board: "PartTest" only beeps, "Device" does nothing.
  hasBoard = false;
  log.clear();
  commands->ButtonClick(0, "PartTest");
  commands->ButtonClick(0, "Device");
  // Compares the whole log this time, so a "Device" entry or a second beep would fail.
  EXPECT_EQ(log, std::vector<std::string>{"Beep"});
}

TEST_F(CurrentPageCommandsTest, MaximizeTwiceRestoresAndCoverageReleaseClearsItsMaximize) {
  // Lays the page out once, so that the part frame has real sizes to return to.
  SizeCurrent(layout);
  // A copy, not a reference: it has to keep the old place while the layout moves the frame.
  const PageControl part = layout.At("framCurrent(0)");
  Click(0, "Maximize");
  // The image names what the next click will do, so a maximised frame shows "Minimize".
  EXPECT_EQ(commands->Button(0, "Maximize")->image, "Minimize");
  EXPECT_EQ(layout.frameTag[0], "Maximize");
  EXPECT_FALSE(layout.At("framCurrent(1)").visible);
  Click(0, "Maximize");
  EXPECT_EQ(commands->Button(0, "Maximize")->image, "Maximize");
  EXPECT_TRUE(layout.At("framCurrent(1)").visible);
  EXPECT_EQ(layout.At("framCurrent(0)").top, part.top);
  EXPECT_EQ(layout.At("framCurrent(0)").height, part.height);
  Click(3, "Coverage", 1);
  EXPECT_TRUE(layout.mbFrameShown[2]);
  EXPECT_TRUE(layout.At("framCurrent(2)").visible);
  Click(2, "Maximize");
  EXPECT_EQ(layout.frameTag[2], "Maximize");
  // Releasing the button hides the coverage frame and also drops its "Maximize" tag and image.
  // With the tag left behind, the other frames would still be laid out around a frame nobody sees.
  Click(3, "Coverage", 0);
  EXPECT_TRUE(layout.frameTag[2].empty());
  EXPECT_EQ(commands->Button(2, "Maximize")->image, "Maximize");
  EXPECT_FALSE(layout.At("framCurrent(2)").visible);
  Click(3, "Coverage", 1);
  // Shown again, it has its normal height of 2900, which proves the maximised state did not come
  // back.
  EXPECT_EQ(layout.At("framCurrent(2)").height, 2900);
}

TEST_F(CurrentPageCommandsTest, PartPinsReportAsksForTheLimit) {
  hasBoard = true;
  part = nullptr;
  // The part is checked before the limit is asked for, so the single message is the refusal and no
  // prompt appears.
  commands->ButtonMenuClick(0, "PSPR");
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "No Part Selected!");
  EXPECT_TRUE(log.empty());
  auto product = AddProduct("A", 1);
  part = PartOf(Board(product, 1)).get();
  messages->ClearShown();
  SaveTarnwickSetting("ListNetPinsLimit", "20");
  // Answers are queued before the command, because the prompt is opened and read inside it.
  messages->QueueText("abc");  // no whole number: the stored limit
  commands->ButtonMenuClick(0, "PSPR");
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Enter the list net pins limit (0 for all).");
  EXPECT_EQ(messages->Shown()[0].title, "List Net Pins Limit");
  EXPECT_EQ(messages->Shown()[0].defaultText, "20");
  EXPECT_EQ(log, std::vector<std::string>{"PinsReport 20"});
  // The unusable answer did not overwrite the stored limit; the valid "0" below does.
  EXPECT_EQ(GetTarnwickSetting("ListNetPinsLimit", ""), "20");
  messages->QueueText("0");
  commands->ButtonMenuClick(0, "PSPR");
  EXPECT_EQ(log.back(), "PinsReport 0");
  EXPECT_EQ(GetTarnwickSetting("ListNetPinsLimit", ""), "0");
  log.clear();
  messages->QueueCancel();
  commands->ButtonMenuClick(0, "PSPR");
  // Cancel is not the same as a bad answer: no report is printed, whereas "abc" still printed one
  // with the stored limit.
  EXPECT_TRUE(log.empty());
}

// The highlight follows the display switches' flag, as the nets highlight command leaves it.
TEST_F(CurrentPageCommandsTest, NoConnectNetsOptionSwapsItsImageAndReHighlights) {
  // The switch is shared by the program, so it is saved here and put back near the end.
  const bool before = DisplaySwitches().gbUnprobedNetsHighlighted;
  DisplaySwitches().gbUnprobedNetsHighlighted = true;
  Click(2, "NCN", 1);
  EXPECT_EQ(commands->Button(2, "NCN")->image, "ENCN");
  // The flag runs against the button: pressed (1) makes completionOptions[0] false, released (0)
  // makes it true.
  EXPECT_FALSE(Program().flags.completionOptions[0]);
  // The highlight is redone before the probe counts are listed. With the highlight switched off,
  // only the listing is left.
  EXPECT_EQ(log, (std::vector<std::string>{"HighlightUnprobed", "ListCBProbeCounts"}));
  DisplaySwitches().gbUnprobedNetsHighlighted = false;
  log.clear();
  Click(2, "NCN", 0);
  EXPECT_EQ(commands->Button(2, "NCN")->image, "NCN");
  EXPECT_TRUE(Program().flags.completionOptions[0]);
  EXPECT_EQ(log, (std::vector<std::string>{"ListCBProbeCounts"}));  // nothing highlighted
  DisplaySwitches().gbUnprobedNetsHighlighted = before;
  Click(2, "ListScipped", 1);
  EXPECT_TRUE(Program().window.listSkipped);
}

// The "NCN" choice goes into the current test plan: choosing the plan again keeps it, and the
// project track is marked changed; another plan of the tester keeps its own.
TEST_F(CurrentPageCommandsTest, NoConnectNetsOptionIsKeptInTheCurrentTestPlan) {
  // A reference to the shared state, followed by a copy of it. The reference is what the test
  // changes, and the copy is assigned back through it at the end.
  TesterTrackState& track = TesterTrack();
  const TesterTrackState before = track;
  const ProjectFlags flagsBefore = Program().flags;
  const std::string keyBefore = Program().tables.currentTesterKey;
  TesterEntry tester;
  tester.TesterName = "T";
  tester.TesterKey = "TK";
  for (const char* name : {"Plan A", "Plan B"}) {
    JobEntry plan;
    plan.JobName = name;
    plan.ProbesList[0] = true;
    tester.Jobs.push_back(plan);
  }
  track.gTesters = {tester};
  track.gProjectTrackChanged = false;
  // Choosing a plan loads its ProbesList into the program's options, which is why option 0 is true
  // here although nothing has been clicked.
  gsSelectTesterAndJob(0, 0);
  ASSERT_TRUE(Program().flags.completionOptions[0]);

  Click(2, "NCN", 1);
  EXPECT_FALSE(track.gTesters[0].Jobs[0].ProbesList[0]);
  EXPECT_TRUE(track.gTesters[0].Jobs[1].ProbesList[0]);
  EXPECT_TRUE(track.gProjectTrackChanged);
  // Going to Plan B and back loads the options afresh both times, so the values read afterwards
  // come from the plans and not from a flag left over by the click.
  gsSelectTesterAndJob(0, 1);
  EXPECT_TRUE(Program().flags.completionOptions[0]);
  gsSelectTesterAndJob(0, 0);
  EXPECT_FALSE(Program().flags.completionOptions[0]);
  Click(2, "NCN", 0);
  EXPECT_TRUE(track.gTesters[0].Jobs[0].ProbesList[0]);
  gsSelectTesterAndJob(0, 0);
  EXPECT_TRUE(Program().flags.completionOptions[0]);

  // No fixture step here puts these values back, so the test does it itself. The flags and the
  // tester key were changed by choosing the plans, not just by the clicks.
  track = before;
  Program().flags = flagsBefore;
  Program().tables.currentTesterKey = keyBefore;
}

// ---- Find ----

class MainFindTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    // The report selection is shared state, and a search reads its rows, so it is emptied along
    // with the finder's own position.
    gCompareReport() = CompareReportSelection{};
    find = MainFind{};
  }
  MainFind find;
};

TEST_F(MainFindTest, CompareRecordsAreSearchedOnAndStartOverAfterAMiss) {
  Program().window.designViewMode = 4;
  CompareReportSelection& sel = gCompareReport();
  // A family without a search is reported like a miss, with the same message, so the user is not
  // left without an answer.
  sel.TypeCode = kFamilyPads;  // no search for pads
  EXPECT_FALSE(find.Find("R1", true, false));
  EXPECT_EQ(messages->Last().text, "String not found!");
  sel.TypeCode = kFamilyNetList;
  sel.NetList.Columns.ColumnShown = {true, true, true, true};
  // The lists describe the grid's columns in order, the blank one included, which has width 0
  // here.
  sel.NetList.Columns.ColumnWidth = {0, 8, 8, 8};
  // Row 0 is blank and "R1" stands in rows 1 and 3, so repeated searches have two hits to step
  // through and one row to pass over.
  sel.NetListRows = {NetListRow{}, NetListRow{nullptr, nullptr, "R1", "", "1", ""},
                     NetListRow{nullptr, nullptr, "U7", "", "2", ""}, NetListRow{nullptr, nullptr, "R1", "", "3", ""}};
  platform::FakeDataGrid grid({"", "CB", "Net", "Part", "Pin"});
  find.compareRecordsGrid = &grid;
  messages->ClearShown();
  EXPECT_TRUE(find.Find("r1", true, false));
  // The position is the row of the last hit, and the next search starts after it: 1, then 3, then
  // a miss that sets it back to 0. That makes the fourth search land on row 1 again.
  EXPECT_EQ(find.mlFindPos, 1);
  EXPECT_EQ(grid.Selected(), std::vector<std::string>{"1"});
  EXPECT_TRUE(find.Find("R1", true, false));
  EXPECT_EQ(find.mlFindPos, 3);
  EXPECT_FALSE(find.Find("R1", true, false));  // the end: once the message, then from the top
  // The list was cleared after the pads search, so this one message belongs to the miss at the
  // end; the hits before it were silent.
  EXPECT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(find.mlFindPos, 0);
  EXPECT_TRUE(find.Find("R1", true, false));
  EXPECT_EQ(find.mlFindPos, 1);
  // Outside the compare and DFT views nothing is searched.
  Program().window.designViewMode = 1;
  EXPECT_FALSE(find.Find("R1", true, false));
}

// The DFT analysis view: only its "Pads" tab searches, the pads grid while it shows, else the nets
// list unless grid 5 covers it; the nets list's hit is selected one row above its position.
TEST_F(MainFindTest, DftTabsChooseTheGridSearched) {
  Program().window.designViewMode = 5;
  clsDFTAnalysis analysis;
  // One entry per row, with the fields split by "|" in the order of the grid's columns after the
  // blank one.
  analysis.GridNets = {"GND|4|2", "CLK1|3|1", "CLK2|2|0"};
  platform::FakeDataGrid nets({"", "Net", "Pins", "Probes"});
  nets.SetVisibleRows(8);
  find.dftNetsGrid = &nets;
  std::string tab = "Pads";
  std::vector<int32_t> shown;
  // Both hooks read local variables by reference, so each case can switch the tab and the visible
  // grids without connecting them again.
  find.dftTabKey = [&] { return tab; };
  find.dftGridVisible = [&](int32_t grid) { return std::find(shown.begin(), shown.end(), grid) != shown.end(); };
  // No analysis yet: the search must end as a miss and not read through the null pointer.
  find.dftAnalysis = [] { return nullptr; };
  EXPECT_FALSE(find.Find("CLK", true, false));  // no analysis object
  find.dftAnalysis = [&] { return &analysis; };
  struct Case {
    const char* tab;
    std::vector<int32_t> shown;
    bool found;
    int32_t position;
  };
  // The cases run on one finder and depend on their order. Positions count from 1 here: "CLK1" is
  // entry 1 of the list and gives position 2, "CLK2" gives 3, and the miss after them returns to
  // 0.
  const Case cases[] = {
      {"Pads", {}, true, 2},        // the nets list, first "CLK" row
      {"Pads", {}, true, 3},        // goes on from the last hit
      {"Pads", {}, false, 0},       // the end: once the message
      {"Pads", {}, true, 2},        // then from the first row again
      {"Pads", {5}, false, 0},      // grid 5 covers the list: nothing searched
      {"Spacing", {}, false, 0},    // another tab: nothing searched
      {"Pads", {2}, false, 0},      // the pads grid, without pads rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.position));
    tab = c.tab;
    shown = c.shown;
    messages->ClearShown();
    EXPECT_EQ(find.Find("CLK", true, false), c.found);
    EXPECT_EQ(find.mlFindPos, c.position);
    if (c.found) {
      EXPECT_TRUE(messages->Shown().empty());
      // The grid's bookmarks count from 0, so position 2 selects row "1".
      EXPECT_EQ(nets.Selected(), std::vector<std::string>{std::to_string(c.position - 1)});
    } else {
      ASSERT_EQ(messages->Shown().size(), 1u);
      EXPECT_EQ(messages->Last().text, "String not found!");
    }
  }
}

// The nets list is searched in its stored fields, whole: a pin past the grid's 50-character cut
// is found, and the dots the cut adds are not there to be found.
TEST_F(MainFindTest, DftNetsSearchReadsTheStoredFieldsNotTheCutText) {
  Program().window.designViewMode = 5;
  clsDFTAnalysis analysis;
  // Fills exactly 50 characters, so that " U7-3" begins where the grid's text is cut and can be
  // found in the stored field alone.
  const std::string pins(50, 'p');
  analysis.GridNets = {"GND|" + pins + " U7-3", "CLK|2"};
  platform::FakeDataGrid nets({"", "Net", "Pins"});
  nets.SetVisibleRows(8);
  find.dftNetsGrid = &nets;
  find.dftTabKey = [] { return std::string("Pads"); };
  find.dftGridVisible = [](int32_t) { return false; };
  find.dftAnalysis = [&] { return &analysis; };
  EXPECT_TRUE(find.Find("u7-3", true, false));
  EXPECT_EQ(find.mlFindPos, 1);
  EXPECT_EQ(nets.Selected(), std::vector<std::string>{"0"});
  find.mlFindPos = 0;  // from the top again
  // The last argument asks for a match with the whole field, which is possible only against the
  // full text.
  EXPECT_TRUE(find.Find(pins + " U7-3", true, true));  // the whole field, word for word
  EXPECT_EQ(find.mlFindPos, 1);
  messages->ClearShown();
  find.mlFindPos = 0;
  // A cut text would end in dots, so a search through the grid's cells would wrongly succeed here.
  EXPECT_FALSE(find.Find("...", true, false));
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "String not found!");
}

// A pad name on both sides is found on the side the view shows.
TEST_F(MainFindTest, PadNameIsLookedUpOnTheViewedSideFirst) {
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  auto topLayer = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  // The same name on both layers at different places: X 1 on top and X 4 on the bottom, so the
  // arrow's X tells which pad was taken.
  topLayer->pfAddPad(1, 2, round, 0, 0, 0, 0, "", "TP7", 0, 0);
  bottom->pfAddPad(4, 5, round, 0, 0, 0, 0, "", "TP7", 0, 0);
  views->SetCurrentCB(product, board, false);
  for (const auto& [side, x] : {std::pair{qsb::qviSides::qvBottom, 4.0f}, std::pair{qsb::qviSides::qvTop, 1.0f}}) {
    views->Quorvex1().SetSide(side);
    messages->QueueText("TP7");
    find.psRunLookUp(6);
    // The pad was found on the side already shown, so the view must not be turned over.
    EXPECT_EQ(views->Quorvex1().Side(), side);
    EXPECT_FLOAT_EQ(views->Quorvex1().ArrowLoc(1, qsb::qviAxes::qvXAxis), x);
  }
}

TEST_F(MainFindTest, PadNameIsFoundInAnyCaseAndOnTheOtherSideOnTheSecondTry) {
  find.psRunLookUp(6);  // no board: nothing asked
  EXPECT_TRUE(messages->Shown().empty());
  auto product = AddProduct("A", 1);
  auto board = Board(product, 1);
  auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  bottom->pfAddPad(4, 5, round, 0, 0, 0, 0, "", "TP7", 0, 0);
  views->SetCurrentCB(product, board, false);
  views->Quorvex1().SetSide(qsb::qviSides::qvTop);
  // Lower case, and the view shows the top while the pad is on the bottom, so both the case-blind
  // comparison and the second try on the other side are needed for a hit.
  messages->QueueText("tp7");
  find.psRunLookUp(6);
  EXPECT_EQ(messages->Shown().size(), 1u);  // only the prompt
  EXPECT_EQ(messages->Shown()[0].title, "Find Pad Name");
  // A hit on the other side turns the view to it, as the arrow would otherwise point at a pad that
  // is not on the shown side.
  EXPECT_EQ(views->Quorvex1().Side(), qsb::qviSides::qvBottom);
  EXPECT_TRUE(views->Quorvex1().Arrow(1));
  EXPECT_FLOAT_EQ(views->Quorvex1().ArrowLoc(1, qsb::qviAxes::qvXAxis), 4);
  messages->QueueText("nothing");
  find.psRunLookUp(6);
  EXPECT_EQ(messages->Last().text, "Could not find pad nothing!");
  // Entry 5 wants a board view with the focus.
  int padsTab = 0;
  find.showPadsTab = [&] { ++padsTab; };
  views->gFocusView = nullptr;
  find.psRunLookUp(5);
  // Without a focused view the lookup ends before the tab switch, so the counter stays at 0.
  EXPECT_EQ(padsTab, 0);
  views->gFocusView = &views->Quorvex1();
  find.psRunLookUp(5);
  EXPECT_EQ(padsTab, 1);
  // A tab switch that fails is passed over: the pads grid still gets the focus.
  platform::FakeDataGrid pads({"", "CB", "Pad"});
  // This lookup works through the shared CurrentPage(), not a page owned by the test, so the local
  // grid has to be registered there.
  CurrentPage().SetNetGrid(kNetPadsGrid, &pads);
  find.showPadsTab = [&] {
    ++padsTab;
    throw std::runtime_error("no tab strip");
  };
  find.psRunLookUp(5);
  // The hook counts before it throws, so 2 shows that it was called, and the focus count below
  // shows that the exception did not end the command.
  EXPECT_EQ(padsTab, 2);
  EXPECT_EQ(pads.FocusCount(), 1);
  // A pads grid that is not on screen is not given the focus.
  pads.SetShown(false);
  find.psRunLookUp(5);
  // The grid is a local variable and the page outlives it, so it is taken out again before the
  // test returns.
  CurrentPage().SetNetGrid(kNetPadsGrid, nullptr);
  EXPECT_EQ(padsTab, 3);
  // Still 1 from the call before: the tab switch was tried again, but the hidden grid did not get
  // the focus.
  EXPECT_EQ(pads.FocusCount(), 1);
}

}  // namespace
}  // namespace qx::test
