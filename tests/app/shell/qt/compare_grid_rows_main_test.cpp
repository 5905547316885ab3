// A row click in the revision page's compare grids of the real main window, offscreen, on a
// compared pair of boards: the net list row shows its nets and parts in the current-item page,
// a tooling row with a location turns the main view to it and points at it, and a part or net
// row points the board view of the clicked half at the pair.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QCoreApplication>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/project_trees.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/shell/qt/main_window.h"
#include "app/views/current_item_page.h"
#include "app/views/main_views.h"
#include "app/views/qt/current_item_widget.h"
#include "app/model/net_display.h"
#include "app/base/program_state.h"
#include "app/views/qt/revision_page_widget.h"
#include "app/views/revision_manager.h"
#include "app/views/view_fonts.h"
#include "app/views/view_helper_state.h"
#include "app/model/compare_records.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class CompareGridRowsMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<MainForm>();
    window->resize(1000, 700);
    window->show();
    auto main = gfGetOrAddProduct("Fixture", "FX|");
    b1 = Board(main, "B1");
    if (padsOnBoard1Only) {
      // A test pad and a bead on N1 of the first board that the revision's board lacks.
      auto top = b1->Layers()->pfGetTopTraceLayer();
      ASSERT_NE(top, nullptr);
      const int32_t round = b1->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
      const int32_t n1 = b1->Nets()->LookUp("N1")->ID();
      top->pfAddPad(3.5f, 2, round, n1, 0, 0, 0, "Pad", "", 1, 0);
      top->pfAddPad(3.5f, 2.5f, round, n1, 0, 0, 0, "Bead", "", 8, 0);
      gfGetMyCB(b1.get())->GetAllCBValues(true);
    }
    messages->QueueText("Rev B");
    auto rev = gfAddRevision();
    ASSERT_NE(rev, nullptr);
    b2 = Board(rev, "B2", "Capacitor", newPartOnBoard2);  // the revision's R2 changed its type
    gCompareState().CBsAligned = true;
    gsAlignCompareBoards(b1, b2, false, true);
    ASSERT_TRUE(gCompareState().CompareRunDone);
    page = ActiveRevisionPage();
    ASSERT_NE(page, nullptr);
    manager = &page->Manager();
  }
  void TearDown() override {
    window.reset();
    ShellTest::TearDown();
  }
  // A board of two two-pin parts R1 at (1.05, 1) and R2 at (2.05, 1), their pins 1 on net N1 and
  // pins 2 on net N2, with a pad under each pin on the top trace layer.
  // With `r3`, a third part R3 at (3.05, 1) on the same nets.
  static std::shared_ptr<qsb::CircuitBoard> Board(const std::shared_ptr<qsb::Product>& product,
                                                  const std::string& key, const std::string& r2Type = "Resistor",
                                                  bool r3 = false) {
    auto board = product->CircuitBoards().Add("Board", key);
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    std::vector<std::pair<std::string, float>> parts = {{"R1", 1}, {"R2", 2}};
    if (r3) parts.emplace_back("R3", 3);
    for (const auto& [name, x] : parts) {
      auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, x + 0.05f, 1, 0.2f, 0.1f);
      part->SetPartType(name == "R2" ? r2Type : "Resistor");
      for (int pin = 1; pin <= 2; ++pin) {
        const std::string netName = "N" + std::to_string(pin);
        auto net = board->Nets()->LookUp(netName);
        if (!net) net = board->Nets()->Add(netName);
        const float px = x + 0.1f * static_cast<float>(pin - 1);
        part->PinAdd1(std::to_string(pin), px, 1, qsb::qviSides::qvTop, net->ID(), {}, {});
        top->pfAddPad(px, 1, round, net->ID(), 0, 0, 0, "", "", 0, 0);
      }
    }
    board->psSetExtents(0, 0, 4, 3);
    board->Nets()->psCountNetPins();
    auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add(key);
    record->InitializeCB(board, "Fixture");
    record->GetAllCBValues(true);
    return board;
  }
  // The report of that name chosen by the user: its group and family in the combos, then its
  // entry in the report list.
  void ChooseReport(int32_t group, int32_t family, const std::string& name) {
    manager->activeControl = "cmbCompareReports(0)";
    manager->cmbCompareReports[0].SetListIndex(group);
    manager->cmbCompareReports_Click(0);
    const auto& sections = CompareReportGroups()[static_cast<size_t>(group)].Sections;
    int32_t section = -1;
    for (size_t i = 0; i < sections.size(); ++i)
      if (sections[i].SectionFamily == family) section = static_cast<int32_t>(i);
    ASSERT_GE(section, 0);
    platform::ComboBox& reports = manager->cmbCompareReports[1];
    manager->activeControl = "cmbCompareReports(1)";
    for (int32_t i = 0; i < reports.ListCount(); ++i)
      if (reports.ItemData(i) == section) reports.SetListIndex(i);
    manager->cmbCompareReports_Click(1);
    std::string key;
    for (const platform::ListItem& item : manager->lsvCompare.Items())
      if (item.text.rfind(name, 0) == 0) key = item.key;
    ASSERT_FALSE(key.empty()) << name;
    manager->lsvCompare_ItemClick(key);
    QCoreApplication::processEvents();
  }
  // A left click on the upper or lower half of row `row` of grid `index`, through the page's grid
  // widget, as the user makes it.
  void ClickRow(int32_t index, int32_t row, bool lowerHalf = false) {
    auto* view = qobject_cast<QTableView*>(page->GridWidget(index));
    ASSERT_NE(view, nullptr);
    // Tall enough to show the rows; no row current yet, as before the user's first click.
    view->setMinimumHeight(400);
    QCoreApplication::processEvents();
    manager->dbgCompare_LostFocus(index);
    view->selectionModel()->clearCurrentIndex();
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    ASSERT_TRUE(cell.isValid());
    const QPoint at(cell.center().x(), cell.top() + cell.height() * (lowerHalf ? 3 : 1) / 4);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->currentIndex().row(), row);
  }
  // The colours of the nodes of a tag in a project tree.
  static std::vector<int32_t> TagColors(int index, const std::string& tag) {
    std::vector<int32_t> colors;
    platform::TreeView* tree = ProjectTree(index);
    if (!tree) return colors;
    std::vector<const platform::TreeNode*> stack(tree->TopNodes().begin(), tree->TopNodes().end());
    while (!stack.empty()) {
      const platform::TreeNode* node = stack.back();
      stack.pop_back();
      if (node->Tag() == tag) colors.push_back(node->Color());
      for (const platform::TreeNode* child : node->Children()) stack.push_back(child);
    }
    return colors;
  }
  // The text of a cell of a grid as its widget shows it.
  static std::string Cell(platform::DataGrid* grid, int row, int column) {
    auto* qt = dynamic_cast<platform::QtDataGrid*>(grid);
    if (!qt) return "<no grid>";
    return qt->View()->model()->data(qt->View()->model()->index(row, column)).toString().toStdString();
  }
  // The caption of a frame of the current-item page (0 the part frame, 1 the net frame).
  std::string FrameCaption(int index) {
    auto* widget = window->findChild<CurrentItemWidget*>("picCurrent");
    QWidget* frame = widget ? widget->Control("framCurrent(" + std::to_string(index) + ")") : nullptr;
    QLabel* label = frame ? frame->findChild<QLabel*>() : nullptr;
    return label ? label->text().toStdString() : "<no caption>";
  }
  static int Rows(platform::DataGrid* grid) {
    auto* qt = dynamic_cast<platform::QtDataGrid*>(grid);
    return qt ? qt->View()->model()->rowCount() : -1;
  }
  bool newPartOnBoard2 = false;  // set before SetUp: the revision's board has R3 as well
  bool padsOnBoard1Only = false;  // set before SetUp: the first board has a pad and a bead more
  std::unique_ptr<MainForm> window;
  std::shared_ptr<qsb::CircuitBoard> b1, b2;
  RevisionPageWidget* page = nullptr;
  RevisionManager* manager = nullptr;
};

// "Net List - All Nets": a row names a net and a part pin on both boards; clicking it shows the
// net pair and the part pair, and the current-item page's part pins grid lists the part's pins.
TEST_F(CompareGridRowsMainTest, ANetListRowShowsItsNetsAndPartsInTheCurrentItemPage) {
  ChooseReport(1, kFamilyNetList, "Net List - All Nets");
  ASSERT_EQ(manager->ReportType(), kFamilyNetList);
  const auto& rows = gCompareReport().NetListRows;
  size_t r = 0;
  while (r < rows.size() && rows[r].Part1 != "R2") ++r;
  ASSERT_LT(r, rows.size());
  ASSERT_TRUE(rows[r].Net1 && rows[r].Net2);
  const std::string net = rows[r].Net1->Name;
  ClickRow(kFamilyNetList, static_cast<int32_t>(r));
  ASSERT_TRUE(gCompareShown().Net1 && gCompareShown().Net2);
  EXPECT_EQ(gCompareShown().Net1->Name, net);
  ASSERT_TRUE(gCompareShown().Part1 && gCompareShown().Part2);
  EXPECT_EQ(gCompareShown().Part1->Name(), "R2");
  EXPECT_EQ(gCompareShown().Part2->Name(), "R2");
  // The part pins grid shows R2's two pins (and no row selected).
  platform::DataGrid* pins = CurrentPage().PinsGrid(kPartPinsGrid);
  ASSERT_NE(pins, nullptr);
  EXPECT_GE(Rows(pins), 2);
  EXPECT_EQ(pins->SelBookmarkCount(), 0);
  // The clicked upper half points board view 1 at the row's board-1 net.
  EXPECT_TRUE(manager->Views().Quorvex1().Arrow(1));
}

// "Pressure Rods Hitting Parts": a hit row's X and Y turn the main view to the top, centred on
// the rod, and point at it on either side; a row whose location is no number leaves the view
// where it is.
TEST_F(CompareGridRowsMainTest, AToolingRowCentresTheMainViewOnItsLocation) {
  // Two rods of board 1's plate came down on board 2's parts in the run.
  gCompareState().RodCollisions = {"", "2|Plate|R1|1.25|2.5", "2|Plate|R2|n/a|2.5"};
  ChooseReport(0, kFamilyTooling, "Pressure Rods Hitting Parts");
  ASSERT_EQ(manager->ReportType(), kCompareTextGrid);
  platform::DataGrid* grid = manager->Grid(kCompareTextGrid);
  ASSERT_EQ(Rows(grid), 2);
  qsb::Quorvex& view = manager->Views().Quorvex1();
  view.SetArrow(1, qsb::ArrowArguments{}, false);
  // The main view shows the bottom when the row is clicked.
  view.SetSide(qsb::qviSides::qvBottom, 0.5f, 0.5f);
  ClickRow(kCompareTextGrid, 0);
  EXPECT_EQ(view.Side(), qsb::qviSides::qvTop);
  EXPECT_NEAR(view.CenterX(), 1.25f, 1e-4f);
  EXPECT_NEAR(view.CenterY(), 2.5f, 1e-4f);
  EXPECT_TRUE(view.Arrow(1));
  EXPECT_NEAR(view.ArrowLoc(1, qsb::qviAxes::qvXAxis), 1.25f, 1e-4f);
  // The arrow stays on the rod when the user turns the view over.
  EXPECT_TRUE(view.Arrows().OnSide(0, qsb::qviSides::qvBottom));
  view.SetSide(qsb::qviSides::qvBottom, 3, 0.5f);
  ClickRow(kCompareTextGrid, 1);
  EXPECT_EQ(view.Side(), qsb::qviSides::qvBottom);
  EXPECT_NEAR(view.CenterX(), 3.0f, 1e-4f);
  EXPECT_NEAR(view.CenterY(), 0.5f, 1e-4f);
}

// "All Parts" and "All Nets": the clicked half of a row names the board whose view is turned to
// the item and pointed at it.
TEST_F(CompareGridRowsMainTest, APartOrNetRowPointsTheViewOfTheClickedHalf) {
  // The views apart: each half of a row belongs to its own board view.
  manager->Views().SetViewsLockedValue(false);
  qsb::Quorvex& view2 = manager->Views().Quorvex2();
  ChooseReport(1, kFamilyParts, "All Parts");
  ASSERT_EQ(manager->ReportType(), kFamilyParts);
  const auto& parts = gCompareReport().Parts;
  size_t r = 0;
  while (r < parts.size() && parts[r]->Name() != "R2") ++r;
  ASSERT_LT(r, parts.size());
  view2.SetSide(view2.Side(), 3.5f, 2.5f);
  ClickRow(kFamilyParts, static_cast<int32_t>(r), true);
  // The lower half: board view 2 turned to board 2's R2.
  EXPECT_NEAR(view2.CenterX(), 2.05f, 1e-4f);
  EXPECT_NEAR(view2.CenterY(), 1.0f, 1e-4f);

  // The lower half of a net row: board view 2 turned to board 2's net N2 and pointing at it.
  ChooseReport(1, kFamilyNets, "All Nets");
  const auto& nets = gCompareReport().Nets;
  size_t n = 0;
  while (n < nets.size() && !(nets[n] && nets[n]->Name == "N2")) ++n;
  ASSERT_LT(n, nets.size());
  view2.SetSide(view2.Side(), 3.5f, 2.5f);
  view2.SetArrow(1, qsb::ArrowArguments{}, false);
  ClickRow(kFamilyNets, static_cast<int32_t>(n), true);
  EXPECT_TRUE(view2.Arrow(1));
  EXPECT_NEAR(view2.CenterY(), 1.0f, 1e-4f);  // N2's pads lie at Y 1
  EXPECT_LT(view2.CenterX(), 3.0f);
}

// The revision's board has a part the first board lacks ("Parts Added" lists it alone).
class CompareGridRowsNewPartTest : public CompareGridRowsMainTest {
 protected:
  void SetUp() override {
    newPartOnBoard2 = true;
    CompareGridRowsMainTest::SetUp();
  }
};

// A row of a board-2 part listed alone: the picked pair in board order is (none, R3), so the lower
// half of the row (board 2's line) turns board view 2 to R3, and the part stays the one the
// compare's actions go to.
TEST_F(CompareGridRowsNewPartTest, ABoardTwoPartListedAloneIsTheSecondOfThePickedPair) {
  manager->Views().SetViewsLockedValue(false);
  qsb::Quorvex& view2 = manager->Views().Quorvex2();
  ChooseReport(1, kFamilyParts, "Parts Added");
  ASSERT_EQ(manager->ReportType(), kFamilyParts);
  const auto& parts = gCompareReport().Parts;
  size_t r = 0;
  while (r < parts.size() && !(parts[r] && parts[r]->Name() == "R3")) ++r;
  ASSERT_LT(r, parts.size());
  qsb::Quorvex& view1 = manager->Views().Quorvex1();
  view2.SetSide(view2.Side(), 0.5f, 2.5f);
  view1.SetArrow(2, qsb::ArrowArguments{}, false);
  ClickRow(kFamilyParts, static_cast<int32_t>(r), true);
  // R3 marked (arrow 2 at its centre), as the board-2 part of the pair.
  EXPECT_TRUE(view1.Arrow(2));
  EXPECT_NEAR(view1.ArrowLoc(2, qsb::qviAxes::qvXAxis), 3.05f, 1e-4f);
  EXPECT_NEAR(view1.ArrowLoc(2, qsb::qviAxes::qvYAxis), 1.0f, 1e-4f);
  const CompareShownPairs& shown = gCompareShown();
  EXPECT_EQ(shown.SelectedComparePart, nullptr);
  ASSERT_NE(shown.SelectedComparePart2, nullptr);
  EXPECT_EQ(shown.SelectedComparePart2->Name(), "R3");
  EXPECT_NEAR(view2.CenterX(), 3.05f, 1e-4f);
  EXPECT_NEAR(view2.CenterY(), 1.0f, 1e-4f);
  ASSERT_NE(gCompareState().CurrentPart, nullptr);
  EXPECT_EQ(gCompareState().CurrentPart->Name(), "R3");
}

// With the compared pair shown in the revision view, the user's choice in the Net frame's pad
// type filter rebuilds the pads grid from the current nets of both compared boards.
TEST_F(CompareGridRowsMainTest, ThePadTypeFilterListsThePadsOfTheComparedNetsOnBothBoards) {
  ChooseReport(1, kFamilyNets, "All Nets");
  const auto& nets = gCompareReport().Nets;
  size_t n = 0;
  while (n < nets.size() && !(nets[n] && nets[n]->Name == "N1")) ++n;
  ASSERT_LT(n, nets.size());
  ClickRow(kFamilyNets, static_cast<int32_t>(n));
  ASSERT_EQ(Program().window.designViewMode, 4);
  ASSERT_EQ(b1->Nets()->Current(qsb::qviWhichNet::qvNet1), b1->Nets()->LookUp("N1"));
  ASSERT_EQ(b2->Nets()->Current(qsb::qviWhichNet::qvNet1), b2->Nets()->LookUp("N1"));
  auto* widget = window->findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(widget, nullptr);
  auto* combo = qobject_cast<QComboBox*>(widget->Control("cmbPadType"));
  ASSERT_NE(combo, nullptr);
  ASSERT_GE(combo->count(), 1);
  ASSERT_EQ(combo->itemText(0), "All Pads");
  MainViews& views = manager->Views();
  ASSERT_TRUE(views.gNetDisplay);
  views.gNetDisplay->Clear();  // so that only the filter's rebuild can fill it
  combo->setCurrentIndex(0);
  combo->activated(0);  // the signal a choice in the list sends
  QCoreApplication::processEvents();
  // N1 has a pad under pin 1 of R1 and of R2 on each board: two rows, each for both boards.
  ASSERT_EQ(views.gNetDisplay->RowCount(), 2);
  for (int32_t row = 0; row < 2; ++row) {
    const std::vector<std::string>& fields = views.gNetDisplay->RowFields(row);
    ASSERT_FALSE(fields.empty());
    EXPECT_NE(fields[0].find('2'), std::string::npos) << row;  // the board column names board 2
  }
  EXPECT_EQ(Rows(CurrentPage().NetGrid(kNetPadsGrid)), 2);
}

// A compared net pair gives every detail grid, the part's too, two lines a row and the "CB"
// column, though no part pair is shown.
TEST_F(CompareGridRowsMainTest, ANetPairGivesEveryDetailGridThePairedLayout) {
  ChooseReport(1, kFamilyNets, "All Nets");
  const auto& nets = gCompareReport().Nets;
  size_t n = 0;
  while (n < nets.size() && !(nets[n] && nets[n]->Name == "N2")) ++n;
  ASSERT_LT(n, nets.size());
  ClickRow(kFamilyNets, static_cast<int32_t>(n));
  ASSERT_TRUE(gCompareShown().Net1 && gCompareShown().Net2);
  ASSERT_FALSE(gCompareShown().Part1 && gCompareShown().Part2);
  auto* widget = window->findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(widget, nullptr);
  QTableView* netPins = widget->NetGrid(kNetPinsGrid).View();
  QTableView* partPins = widget->PinsGrid(kPartPinsGrid).View();
  EXPECT_FALSE(netPins->isColumnHidden(1));
  EXPECT_FALSE(partPins->isColumnHidden(1));
  EXPECT_EQ(partPins->verticalHeader()->defaultSectionSize(), netPins->verticalHeader()->defaultSectionSize());
  EXPECT_EQ(manager->Views().dbgPins[0].rowHeight, kTwoLineRow);
}

// A clicked row becomes the grid's only selected row, also after a Shift-click that spans rows,
// and the current cell is parked in the blank column 0.
TEST_F(CompareGridRowsMainTest, AClickedRowIsTheOnlySelectedRow) {
  ChooseReport(1, kFamilyParts, "All Parts");
  ASSERT_EQ(manager->ReportType(), kFamilyParts);
  auto* view = qobject_cast<QTableView*>(page->GridWidget(kFamilyParts));
  ASSERT_NE(view, nullptr);
  ASSERT_GE(view->model()->rowCount(), 2);
  ClickRow(kFamilyParts, 0);
  platform::DataGrid* grid = manager->Grid(kFamilyParts);
  ASSERT_EQ(grid->SelBookmarkCount(), 1);
  EXPECT_EQ(view->currentIndex().column(), 0);
  const QRect cell = view->visualRect(view->model()->index(1, 2));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
  QCoreApplication::processEvents();
  ASSERT_EQ(view->currentIndex().row(), 1);
  EXPECT_EQ(grid->SelBookmarkCount(), 1);
  EXPECT_EQ(grid->SelBookmark(0), "1");
  EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(view->currentIndex().column(), 0);
}

// The nets grid stands on its last column ("Alternate") once it has read its rows: when the
// report is chosen and again after the user moved to another column and the rows are read anew.
TEST_F(CompareGridRowsMainTest, TheNetsGridReadsItsRowsOnTheAlternateColumn) {
  ChooseReport(1, kFamilyNets, "All Nets");
  ASSERT_EQ(manager->ReportType(), kFamilyNets);
  auto* view = qobject_cast<QTableView*>(page->GridWidget(kFamilyNets));
  ASSERT_NE(view, nullptr);
  ASSERT_GT(view->model()->rowCount(), 0);
  EXPECT_EQ(view->currentIndex().column(), 4);
  EXPECT_EQ(manager->Grid(kFamilyNets)->Col(), 4);
  ClickRow(kFamilyNets, 0);
  EXPECT_EQ(view->currentIndex().column(), 0);  // the clicked cell parked in the blank column
  manager->Grid(kFamilyNets)->Refresh();
  EXPECT_EQ(view->currentIndex().column(), 4);
  // The other grids keep their first column.
  ChooseReport(1, kFamilyParts, "All Parts");
  auto* parts = qobject_cast<QTableView*>(page->GridWidget(kFamilyParts));
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(parts->currentIndex().column(), 0);
}

// A compared pair shown in the current-item page colours its part and net trees: a changed
// attribute in the "IncompleteColor" (red), an unchanged one in the "CompleteColor" (blue).
TEST_F(CompareGridRowsMainTest, TheCurrentItemTreesMarkWhatChangedOfTheShownPair) {
  constexpr int32_t kChanged = 255, kUnchanged = 16711680;
  ChooseReport(1, kFamilyParts, "All Parts");
  const auto& parts = gCompareReport().Parts;
  size_t r = 0;
  while (r < parts.size() && parts[r]->Name() != "R2") ++r;
  ASSERT_LT(r, parts.size());
  ClickRow(kFamilyParts, static_cast<int32_t>(r));
  // R2's type changed, its place and name did not.
  const std::pair<const char*, int32_t> marks[] = {{"PTYP|", kChanged}, {"PLC|", kUnchanged}, {"PART|", kUnchanged}};
  for (const auto& [tag, color] : marks) {
    const std::vector<int32_t> colors = TagColors(trees::kCurrentParts, tag);
    ASSERT_FALSE(colors.empty()) << tag;
    for (int32_t c : colors) EXPECT_EQ(c, color) << tag;
  }

  // A pair of nets of the same name and pins: every compared node unchanged.
  ChooseReport(1, kFamilyNets, "All Nets");
  ASSERT_EQ(manager->ReportType(), kFamilyNets);
  const auto& nets = gCompareReport().Nets;
  size_t n = 0;
  while (n < nets.size() && !(nets[n] && nets[n]->Name == "N1")) ++n;
  ASSERT_LT(n, nets.size());
  ClickRow(kFamilyNets, static_cast<int32_t>(n));
  const std::vector<int32_t> names = TagColors(trees::kCurrentNets, "NT|");
  ASSERT_FALSE(names.empty());
  for (int32_t color : names) EXPECT_EQ(color, kUnchanged);
}

// The revision toolbar's Align > "RCA" compares the pair again: the pair shown from the first
// run, the report's lists and the rows of the current-item page's grids are gone.
TEST_F(CompareGridRowsMainTest, ARunAgainForgetsTheShownPairAndEmptiesTheItemGrids) {
  ChooseReport(1, kFamilyParts, "All Parts");
  const auto& parts = gCompareReport().Parts;
  size_t r = 0;
  while (r < parts.size() && parts[r]->Name() != "R2") ++r;
  ASSERT_LT(r, parts.size());
  ClickRow(kFamilyParts, static_cast<int32_t>(r));
  platform::DataGrid* pins = CurrentPage().PinsGrid(kPartPinsGrid);
  ASSERT_NE(pins, nullptr);
  ASSERT_GE(Rows(pins), 2);
  ASSERT_TRUE(gCompareShown().Part1);
  platform::DataGrid* properties = CurrentPage().PinsGrid(kPartPropertiesGrid);
  ASSERT_NE(properties, nullptr);
  ASSERT_GE(Rows(properties), 1);
  ASSERT_EQ(Cell(properties, 0, 2), "Pin Count\rPin Count");  // each board's label
  ASSERT_EQ(FrameCaption(0), "Part 1: R2, 2: R2");

  MainViews& views = manager->Views();
  views.Quorvex1().SetCurrentCircuitBoard(b1);
  views.Quorvex2().SetCurrentCircuitBoard(b2);
  manager->tbRevisions_ButtonMenuClick(0, "Align", "RCA");
  QCoreApplication::processEvents();
  ASSERT_TRUE(gCompareState().CompareRunDone);
  EXPECT_FALSE(gCompareShown().Part1);
  EXPECT_FALSE(gCompareShown().Part2);
  EXPECT_TRUE(gCompareShown().PinRows.empty());
  EXPECT_TRUE(gCompareReport().Parts.empty());
  EXPECT_EQ(Rows(pins), 0);
  // The part properties grid names no part any more, and the frames name no pair (the compare
  // report view shows "None" for each board).
  for (int row = 0; row < Rows(properties); ++row)
    for (int column = 2; column <= 3; ++column) EXPECT_EQ(Cell(properties, row, column), "") << row << " " << column;
  EXPECT_EQ(FrameCaption(0), "Part 1: None, 2: None");
  EXPECT_EQ(FrameCaption(1), "Net 1: None, 2: None");
}

// In split compare a part pin row of the shown part pair shows its net pair in the net half of
// the current-item page: the net pins grid lists the pair's pins and the frame names the pair.
TEST_F(CompareGridRowsMainTest, APartPinRowShowsItsNetPairInTheNetHalf) {
  ASSERT_TRUE(Program().window.gbSplitView);
  ChooseReport(1, kFamilyParts, "All Parts");
  const auto& parts = gCompareReport().Parts;
  size_t r = 0;
  while (r < parts.size() && parts[r]->Name() != "R2") ++r;
  ASSERT_LT(r, parts.size());
  ClickRow(kFamilyParts, static_cast<int32_t>(r));
  ASSERT_TRUE(gCompareShown().Part1 && gCompareShown().Part2);
  auto* widget = window->findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(widget, nullptr);
  QTableView* pinsView = widget->PinsGrid(kPartPinsGrid).View();
  pinsView->setMinimumHeight(200);
  QCoreApplication::processEvents();
  ASSERT_GE(pinsView->model()->rowCount(), 2);
  // R2's pin 1 (on N1 on both boards), clicked in its Net cell.
  int row = -1;
  for (int i = 0; i < pinsView->model()->rowCount(); ++i)
    if (Cell(CurrentPage().PinsGrid(kPartPinsGrid), i, 2).rfind("1", 0) == 0) row = i;
  ASSERT_GE(row, 0);
  pinsView->selectionModel()->clearCurrentIndex();
  const QRect cell = pinsView->visualRect(pinsView->model()->index(row, 3));
  ASSERT_TRUE(cell.isValid());
  QTest::mouseClick(pinsView->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QCoreApplication::processEvents();
  ASSERT_TRUE(gCompareShown().Net1 && gCompareShown().Net2);
  EXPECT_EQ(gCompareShown().Net1->Name, "N1");
  platform::DataGrid* netPins = CurrentPage().NetGrid(kNetPinsGrid);
  ASSERT_EQ(Rows(netPins), 2);  // R1 pin 1 and R2 pin 1, on each board
  EXPECT_EQ(Cell(netPins, 0, 2).substr(0, 2), "R1");
  EXPECT_EQ(Cell(netPins, 1, 2).substr(0, 2), "R2");
  EXPECT_EQ(FrameCaption(1), "Net 1: N1, 2: N1");
}

// The first board has a test pad and a bead that the revision's board lacks.
class CompareGridRowsLayerTest : public CompareGridRowsMainTest {
 protected:
  void SetUp() override {
    padsOnBoard1Only = true;
    CompareGridRowsMainTest::SetUp();
  }
};

// In split view, a row of the ICT access pads or the beads report turns board view 1 to the top
// and centres it on the pad; the arrow in the user's look points at it in both board views, also
// in board view 2 showing the bottom, which the row leaves as it is (the views unlocked).
TEST_F(CompareGridRowsLayerTest, APadOrBeadRowPointsBothViewsWhicheverSideTheyShow) {
  ASSERT_TRUE(Program().window.gbSplitView);
  ViewArrowSettings look;
  look.gArrow1Color = 0x00FFFF;
  look.gArrow1Type = 2;
  look.gArrow1Width = 3;
  gsSetArrowSettings(look);
  MainViews& views = manager->Views();
  views.SetViewsLockedValue(false);
  qsb::Quorvex& view1 = views.Quorvex1();
  qsb::Quorvex& view2 = views.Quorvex2();
  struct Case {
    int32_t family;
    const char* report;
  };
  for (const Case& c : {Case{kFamilyPads, "Missing Pads, Top"}, Case{kFamilyBeads, "All Top"}}) {
    SCOPED_TRACE(c.report);
    ChooseReport(1, c.family, c.report);
    ASSERT_EQ(manager->ReportType(), c.family);
    clsLayer* layer = gCompareReport().Layer.get();
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->ReportCount, 0);
    float x = 0, y = 0;
    ASSERT_TRUE(c.family == kFamilyPads ? layer->GetPadLocation(0, x, y) : layer->GetBeadLocation(0, x, y));
    view1.SetSide(qsb::qviSides::qvBottom, 0.5f, 0.5f);
    view2.SetSide(qsb::qviSides::qvBottom, 0.5f, 0.5f);
    for (qsb::Quorvex* v : {&view1, &view2}) v->SetArrow(1, qsb::ArrowArguments{}, false);
    ClickRow(c.family, 0);
    EXPECT_EQ(view1.Side(), qsb::qviSides::qvTop);
    EXPECT_NEAR(view1.CenterX(), x, 1e-4f);
    EXPECT_NEAR(view1.CenterY(), y, 1e-4f);
    EXPECT_EQ(view2.Side(), qsb::qviSides::qvBottom);
    for (qsb::Quorvex* v : {&view1, &view2}) {
      EXPECT_TRUE(v->Arrow(1));
      EXPECT_NEAR(v->ArrowLoc(1, qsb::qviAxes::qvXAxis), x, 1e-4f);
      EXPECT_NEAR(v->ArrowLoc(1, qsb::qviAxes::qvYAxis), y, 1e-4f);
      // Drawn in the view whichever side it shows.
      EXPECT_TRUE(v->Arrows().OnSide(0, v->Side()));
      EXPECT_TRUE(v->Arrows().OnSide(0, qsb::qviSides::qvBottom));
      const qsb::ArrowEntry& arrow = v->Arrows().arrows[0].entry;
      EXPECT_EQ(arrow.arrowColor, 0x00FFFF);
      EXPECT_EQ(static_cast<int32_t>(arrow.arrowType), 2);
      EXPECT_EQ(arrow.arrowWidth, 3);
    }
  }
  gsSetDefaultArrowSettings();
}

// The compare's arrow at a probe's pad takes the look the user gave the board views' arrow.
TEST_F(CompareGridRowsMainTest, TheProbePadArrowTakesTheUsersArrowLook) {
  ViewArrowSettings look;
  look.gArrow1Color = 0x0000FF;
  look.gArrow1Type = 2;
  look.gArrow1Width = 3;
  gsSetArrowSettings(look);
  clsProbe probe;
  probe.Side = 1;
  probe.SetPadX(1, 1.05f), probe.SetPadY(1, 1.0f);
  gsShowProbePadArrow(probe, 1);
  MainViews& views = manager->Views();
  for (qsb::Quorvex* view : {&views.Quorvex1(), &views.Quorvex2()}) {
    EXPECT_TRUE(view->Arrow(1));
    const qsb::ArrowEntry& arrow = view->Arrows().arrows[0].entry;
    EXPECT_EQ(arrow.arrowColor, 0x0000FF);
    EXPECT_EQ(static_cast<int32_t>(arrow.arrowType), 2);
    EXPECT_EQ(arrow.arrowWidth, 3);
    EXPECT_EQ(arrow.fromDirection, qsb::qviArrowDirection::qvFromLeft);
  }
  gsSetDefaultArrowSettings();
}

}  // namespace
}  // namespace qx::test
