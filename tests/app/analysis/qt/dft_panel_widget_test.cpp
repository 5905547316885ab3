// The DFT panel in the main window's design centre on the video board (Qt offscreen): the
// "DFT Analysis" header counts the board, ticking "No Access Pads" fills the pads grid with them.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/captions.h"
#include "app/base/general_report.h"
#include "app/base/list_view_helpers.h"
#include "app/base/program_state.h"
#include "app/base/qt/find_windows.h"
#include "app/base/qt/general_report_form.h"
#include "app/base/session.h"
#include "app/model/bead_edit.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/shell/main_commands.h"
#include "app/base/main_window_services.h"
#include "app/shell/main_progress.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/tester_selection.h"
#include "app/views/bead_design_page.h"
#include "app/views/main_views.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/qt/design_centre_widget.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/timer.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class DftPanelWidgetTest : public ShellTest {
 protected:
  void TearDown() override {
    qdr::ResetImportContext();
    ShellTest::TearDown();
  }
  // The sample board imported and made current in the window, with its per-board object counted.
  std::shared_ptr<qsb::CircuitBoard> OpenVideoBoard(MainForm& w) {
    std::filesystem::create_directories(dir / "cad");
    video = quorvex::test::ImportSharedGenCad("video.cad", dir / "cad");
    if (!video.read) return nullptr;
    auto board = video.Board();
    w.resize(1100, 800);
    w.show();
    CurrentSession().SetCurrentBoard(board);
    auto my = CurrentMyFixture().MyCircuitBoards().Item(board->Key());
    if (!my) my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(false);
    return board;
  }
  quorvex::test::GenCadImport video;  // holds the imported board's system for the test
};

bool VideoBoardPresent() {
  return std::filesystem::exists(std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" /
                                 "video.cad");
}

// Pixels of the widget as painted that are not white.
int PaintedPixels(QWidget* w) {
  const QImage image = w->grab().toImage();
  int painted = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++painted;
  return painted;
}

void ClickDftHeader(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// The window hands the panel its own progress bar for the spacing and probe collision runs, and
// the pad access count's steps (through the program's main window) move the same bar.
TEST_F(DftPanelWidgetTest, ThePanelsRunsMoveTheMainWindowsProgressBar) {
  MainForm w;
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  ASSERT_TRUE(dft->Panel().Hooks().progressBar);
  platform::ProgressBar& bar = w.MainMenuCommands().Progress().Bar();
  EXPECT_EQ(dft->Panel().Hooks().progressBar(), &bar);
  bar.Show("Initializing DFT List");
  MainWindow().IncrementProgress(3);
  EXPECT_EQ(bar.Value(), 3);
}

// Each board keeps its own spacing kind: the panel's spacing kinds combo shows the kind of the
// board it counts, also after a switch to another board and back.
TEST_F(DftPanelWidgetTest, TheSpacingKindsComboFollowsTheShownBoardsAnalysis) {
  MainForm w;
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  auto* kind = dft->findChild<QComboBox*>("cmbDFTAnalysis(1)");
  ASSERT_NE(kind, nullptr);
  auto product = std::make_shared<qsb::Product>();
  std::vector<std::shared_ptr<qsb::CircuitBoard>> boards;
  for (const char* name : {"B1", "B2"}) {
    auto board = product->CircuitBoards().Add(name);
    board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(false);
    boards.push_back(board);
  }
  DftPanel& panel = dft->Panel();
  panel.psRunDFTAnalysis(boards[0], false);
  kind->setCurrentIndex(2);
  Q_EMIT kind->activated(2);
  ASSERT_EQ(panel.Analysis()->PadSepType(), 2);
  panel.psRunDFTAnalysis(boards[1], false);
  EXPECT_EQ(panel.Analysis()->PadSepType(), 0);
  EXPECT_EQ(kind->currentIndex(), 0);
  panel.psRunDFTAnalysis(boards[0], false);
  EXPECT_EQ(kind->currentIndex(), 2);
}

// The side button has no key of its own and shows the side last chosen from its menu, starting
// with both sides; "INCN" and "ISN" take their pressed or released look on each click, also after
// the published tester rules have set "INCN" from its switch.
TEST_F(DftPanelWidgetTest, TheSideAndExcludeButtonsShowTheirChoices) {
  MainForm w;
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B1");
  board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "MFK|");
  my->GetAllCBValues(false);
  dft->Panel().psRunDFTAnalysis(board, false);
  ASSERT_TRUE(dft->Panel().Analysis());

  // The side button: the one whose menu holds the side items.
  QToolButton* side = nullptr;
  for (QToolButton* b : dft->Toolbar()->findChildren<QToolButton*>())
    if (b->menu() && b->menu()->findChild<QAction*>("BothSides")) side = b;
  ASSERT_NE(side, nullptr);
  EXPECT_TRUE(side->objectName().isEmpty());
  EXPECT_EQ(side->toolTip().toStdString(), "Pads Analysis Side Access");
  EXPECT_EQ(side->text().toStdString(), "BothSides");
  struct SideCase {
    const char* item;
    int32_t side;
  };
  for (const SideCase c : {SideCase{"TopSide", 1}, SideCase{"BottomSide", 2}, SideCase{"BothSides", 4}}) {
    SCOPED_TRACE(c.item);
    QAction* item = side->menu()->findChild<QAction*>(c.item);
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::processEvents();
    EXPECT_EQ(side->text().toStdString(), c.item);
    EXPECT_EQ(dft->Panel().Analysis()->AnalysisSide(), c.side);
  }

  QToolButton* incn = dft->Button(-1, "INCN");
  QToolButton* isn = dft->Button(-1, "ISN");
  ASSERT_NE(incn, nullptr);
  ASSERT_NE(isn, nullptr);
  EXPECT_EQ(isn->text().toStdString(), "Scanned");
  const bool noConnectsBefore = DftProgramSwitches().gbIncludeNoConnectNets;
  const bool scannedBefore = DftProgramSwitches().gbIncludeScannedNets;
  // The published rules write "INCN"'s look from its switch; each click then writes its own.
  DftProgramSwitches().gbIncludeNoConnectNets = false;
  gsPublishTesterRules();
  ASSERT_EQ(incn->text().toStdString(), "ENCN");
  ASSERT_TRUE(incn->isChecked());
  struct ClickCase {
    QToolButton* button;
    bool pressed;
    const char* image;
    bool includes;
  };
  const ClickCase clicks[] = {{incn, false, "NCN", true},
                              {incn, true, "ENCN", false},
                              {isn, true, "ExcludeScan", false},
                              {isn, false, "Scanned", true}};
  for (const ClickCase& c : clicks) {
    SCOPED_TRACE(c.image);
    c.button->click();
    QApplication::processEvents();
    EXPECT_EQ(c.button->isChecked(), c.pressed);
    EXPECT_EQ(c.button->text().toStdString(), c.image);
    EXPECT_EQ(c.button == incn ? DftProgramSwitches().gbIncludeNoConnectNets
                               : DftProgramSwitches().gbIncludeScannedNets,
              c.includes);
  }
  DftProgramSwitches().gbIncludeNoConnectNets = noConnectsBefore;
  DftProgramSwitches().gbIncludeScannedNets = scannedBefore;
}

// The toolbar's "AMF" asks for an analysis macro and the panel's analysis takes it; a file that
// is not a macro is refused with its message and the macro stays.
TEST_F(DftPanelWidgetTest, TheMacroButtonLoadsAnotherAnalysisMacro) {
  MainForm w;
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  ASSERT_TRUE(dft->Panel().Analysis());
  QToolButton* button = dft->Button(-1, "AMF");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  const std::string good = WriteFile("Mine.twt", "<TarnwickTemplate>\n");
  const std::string other = WriteFile("notes.twt", "just text\n");
  messages->QueueText(good);
  button->click();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().front().title, "Select the DFT Analysis Macro");
  EXPECT_EQ(dft->Panel().Analysis()->AnalysisMacroFile, good);
  messages->ClearShown();
  messages->QueueText(other);
  button->click();
  EXPECT_EQ(messages->Last().text, other + " is not a Ruvavudez Macro File!");
  EXPECT_EQ(messages->Last().title, "Load Quorvex Ruvavudez Macro File");
  EXPECT_EQ(dft->Panel().Analysis()->AnalysisMacroFile, good);
  // A cancelled dialog changes nothing.
  messages->QueueText("");
  button->click();
  EXPECT_EQ(dft->Panel().Analysis()->AnalysisMacroFile, good);
}

// Leaving the board (no board current) clears the panel: its analysis lets the board go and
// the counts of its lists are blank.
TEST_F(DftPanelWidgetTest, NoCurrentBoardEmptiesThePanelsLists) {
  if (!VideoBoardPresent()) GTEST_SKIP() << "shared sample data not present";
  MainForm w;
  const auto board = OpenVideoBoard(w);
  ASSERT_NE(board, nullptr);
  ClickDftHeader(w.Panes().DesignCentre()->findChild<QLabel*>("lblDesign(5)"));
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  ASSERT_TRUE(dft->Panel().Analysis());
  const platform::ListItem* noAccess = dft->Panel().List(2).Find("NoICTAccessPads");
  ASSERT_NE(noAccess, nullptr);
  ASSERT_FALSE(noAccess->subItems.empty());
  ASSERT_FALSE(noAccess->subItems[0].empty());
  w.Views().SetCurrentCB(CurrentSession().CurrentProduct(), nullptr, false);
  EXPECT_EQ(dft->Panel().Analysis()->CB(), nullptr);
  noAccess = dft->Panel().List(2).Find("NoICTAccessPads");
  ASSERT_NE(noAccess, nullptr);
  for (const std::string& text : noAccess->subItems) EXPECT_EQ(text, "");
}

// The DFT page of the shown main window, on its Beads tab.
DftPanelWidget* OpenDftBeadsTab(MainForm& w) {
  w.resize(1100, 800);
  w.show();
  ClickDftHeader(w.Panes().DesignCentre()->findChild<QLabel*>("lblDesign(5)"));
  DftPanelWidget* dft = w.Panes().DftPanel();
  for (int i = 0; dft && i < dft->Tabs()->count(); ++i)
    if (dft->Tabs()->tabData(i).toString() == "Beads") dft->Tabs()->setCurrentIndex(i);
  return dft;
}

// Each category list's columns take their shares of the list's width, at every size of the
// panel; the pad stack values among them (set up while the list had no width yet).
TEST_F(DftPanelWidgetTest, CategoryListColumnsTakeTheirSharesOfTheListsWidth) {
  MainForm w;
  DftPanelWidget* dft = OpenDftBeadsTab(w);
  ASSERT_NE(dft, nullptr);
  struct Shares {
    int32_t list;
    std::vector<double> percents;  // the columns before the last, which takes the rest
  };
  const std::vector<Shares> table = {{0, {50, 20}}, {1, {70}},          {2, {50, 20}},
                                     {3, {25, 10, 10, 10, 10}}, {4, {45, 15, 15}}, {5, {50, 20}},
                                     {6, {50, 20}}, {7, {50, 20}},      {8, {50, 20}}};
  for (const int width : {900, 1300}) {
    dft->resize(width, 500);
    for (const Shares& row : table) {
      auto* view = static_cast<QTreeView*>(dft->ListWidget(row.list));
      ASSERT_GT(view->width(), 100) << row.list;
      for (size_t c = 0; c < row.percents.size(); ++c)
        EXPECT_NEAR(view->header()->sectionSize(static_cast<int>(c)), view->width() * row.percents[c] / 100, 1)
            << "list " << row.list << " column " << c << " at " << width;
    }
  }
}

// On the Beads page the sub-tab strip lies under the pad stack values and the beads grid: a
// click on either reaches it, not the strip.
TEST_F(DftPanelWidgetTest, BeadsSubTabsLeaveClicksToTheValuesAndTheGrid) {
  MainForm w;
  DftPanelWidget* dft = OpenDftBeadsTab(w);
  ASSERT_NE(dft, nullptr);
  ASSERT_TRUE(dft->Page(3)->isVisible());
  auto* sub = dft->findChild<QTabBar*>("tabDFTAnalysis(1)");
  ASSERT_NE(sub, nullptr);
  auto under = [&](QWidget* control) {
    QWidget* hit = dft->Page(3)->childAt(control->geometry().center());
    return hit == control || control->isAncestorOf(hit);
  };
  ASSERT_TRUE(dft->ListWidget(4)->isVisible());
  EXPECT_TRUE(under(dft->ListWidget(4)));
  sub->setCurrentIndex(1);
  ASSERT_TRUE(dft->Grid(3)->isVisible());
  EXPECT_TRUE(under(dft->Grid(3)));
  // The strip's own tabs stay within reach.
  EXPECT_EQ(dft->Page(3)->childAt(sub->geometry().topLeft() + sub->tabRect(0).center()), sub);
}

TEST_F(DftPanelWidgetTest, VideoBoardNoAccessPadsFillTheGrid) {
  if (!VideoBoardPresent()) GTEST_SKIP() << "shared sample data not present";
  MainForm w;
  const auto board = OpenVideoBoard(w);
  ASSERT_NE(board, nullptr);
  auto my = CurrentMyFixture().MyCircuitBoards().Item(board->Key());

  DesignCentreWidget* centre = w.Panes().DesignCentre();
  ClickDftHeader(centre->findChild<QLabel*>("lblDesign(5)"));
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  EXPECT_TRUE(dft->isVisible());
  ASSERT_TRUE(dft->Panel().Analysis());
  EXPECT_EQ(dft->Panel().Analysis(), my->DFTAnalysis());
  EXPECT_EQ(dft->Panel().Analysis()->CB(), board);

  dft->Tabs()->setCurrentIndex(2);  // "ICT Access Pads"
  EXPECT_TRUE(dft->Page(2)->isVisible());
  platform::ListView& pads = dft->Panel().List(2);
  const platform::ListItem* noAccess = pads.Find("NoICTAccessPads");
  ASSERT_NE(noAccess, nullptr);
  ASSERT_FALSE(noAccess->subItems.empty());
  const int count = std::stoi(noAccess->subItems[0]);
  pads.UserCheck("NoICTAccessPads", true);
  QTableView* grid = dft->Grid(2);
  EXPECT_TRUE(grid->isVisible());
  // Every pad of the category is a row of the grid.
  EXPECT_GT(count, 0);
  EXPECT_EQ(grid->model()->rowCount(), count);
  EXPECT_FALSE(grid->model()->index(0, 0).data().toString().isEmpty());
  // Choosing a pad row goes to the main window (its net, side and arrow) without harm.
  grid->setCurrentIndex(grid->model()->index(0, 0));
  EXPECT_EQ(grid->currentIndex().row(), 0);
  // Clearing the tick empties the grid again.
  pads.UserCheck("NoICTAccessPads", false);
  EXPECT_EQ(grid->model()->rowCount(), 0);

  // "Find" (enabled on the pads page) opens the find window over the panel's grids.
  QToolButton* find = dft->Button(-1, "Find");
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->isEnabled());
  find->click();
  QApplication::processEvents();
  // The find window has no meta-object of its own: found by its C++ type.
  FindWindow* findWindow = nullptr;
  for (QWidget* child : w.findChildren<QWidget*>())
    if (auto* typed = dynamic_cast<FindWindow*>(child)) findWindow = typed;
  ASSERT_NE(findWindow, nullptr);
  EXPECT_TRUE(findWindow->isVisible());
  findWindow->close();

  // "Load DFT Files" > the coverage detail report opens the text import wizard on the chosen file.
  std::ofstream(dir / "coverage.csv") << "Net,Pins\n";
  messages->QueueText((dir / "coverage.csv").string());
  dft->Button(-1, "FileOpen")->menu()->findChild<QAction*>("CNPCDR")->trigger();
  QApplication::processEvents();
  BomWizardWindow* wizard = nullptr;
  for (QWidget* child : w.findChildren<QWidget*>())
    if (auto* typed = dynamic_cast<BomWizardWindow*>(child); typed && typed->isVisible()) wizard = typed;
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(wizard->Wizard().ParseMode(), 1);  // the boundary-scan coverage parse
  wizard->close();

  // "Print" > "Print ICT Access Pads Report" shows that report in the report viewer.
  QToolButton* print = dft->Button(-1, "Print");
  ASSERT_NE(print, nullptr);
  QAction* padsReport = print->menu()->findChild<QAction*>("PTPR");
  ASSERT_NE(padsReport, nullptr);
  EXPECT_EQ(padsReport->text().toStdString(), "Print ICT Access Pads Report");
  padsReport->trigger();
  QApplication::processEvents();
  EXPECT_EQ(frmGeneralPrint().Caption(), "DFT Report");
  EXPECT_EQ(frmGeneralPrint().FileExtension(), "txt");
  EXPECT_EQ(frmGeneralPrint().ReportTitle(), gfGetCircuitBoardCaption(board.get(), false) + "_DFTTestPads");
  EXPECT_EQ(frmGeneralPrint().TextBox().Text().rfind("Quorvex ICT Access Pads Report, ", 0), 0u);
  GeneralReportForm* viewer = nullptr;
  for (QWidget* child : w.findChildren<QWidget*>())
    if (auto* typed = dynamic_cast<GeneralReportForm*>(child)) viewer = typed;
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  // In the tab format the extension follows; the parts page's report menu reaches its writer.
  Program().reportFormat = 2;
  dft->Button(1, "Report")->menu()->findChild<QAction*>("NoAccessParts")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(frmGeneralPrint().FileExtension(), "prn");
  EXPECT_EQ(frmGeneralPrint().ReportTitle(), gfGetCircuitBoardCaption(board.get(), false) + "_DFTPartsAccess");
  EXPECT_EQ(frmGeneralPrint().TextBox().Text().rfind("Quorvex ICT Parts Access Report, ", 0), 0u);
  Program().reportFormat = 1;
  // The print menu's format item reads the program's format.
  EXPECT_EQ(print->menu()->findChild<QAction*>("RF")->text().toStdString(), "Report Format: Column");

  // "Fix Mask" counts masked pads as access pads and marks the panel's title; "Access Plot" shows
  // the pads by access in the print window.
  auto* title = centre->findChild<QLabel*>("lblDesign(5)");
  QAction* fixMask = dft->findChild<QToolBar*>("tbDFTAccess(2)")->findChild<QAction*>("FixMask");
  ASSERT_NE(fixMask, nullptr);
  fixMask->trigger();
  EXPECT_TRUE(dft->Panel().Analysis()->IncludeMaskedICTAccessPads());
  EXPECT_TRUE(title->text().endsWith(" MASK FIXED"));
  // A resize of the window lays the headers out again (once the window is ready, after its
  // deferred layout): the text stays while the button is pressed.
  const bool ready = Program().gbMainFormReady;
  Program().gbMainFormReady = true;
  const QSize size = w.size(), centreSize = centre->size();
  auto resizeWindow = [&](QSize to) {
    w.resize(to);
    QApplication::processEvents();
    platform::Clock().Advance(1000);
    QApplication::processEvents();
  };
  resizeWindow(QSize(size.width() - 200, size.height() - 150));
  ASSERT_NE(centre->size(), centreSize);  // the design centre was laid out again
  EXPECT_TRUE(title->text().endsWith(" MASK FIXED")) << title->text().toStdString();
  fixMask->trigger();
  EXPECT_FALSE(dft->Panel().Analysis()->IncludeMaskedICTAccessPads());
  EXPECT_FALSE(title->text().contains("MASK FIXED"));
  resizeWindow(size);
  EXPECT_FALSE(title->text().contains("MASK FIXED")) << title->text().toStdString();
  Program().gbMainFormReady = ready;
  dft->findChild<QToolBar*>("tbDFTAccess(2)")->findChild<QAction*>("Plot")->trigger();
  QApplication::processEvents();
  QWidget* printWindow = nullptr;
  for (QWidget* top : w.findChildren<QWidget*>("frmPrint"))
    if (top->isVisible()) printWindow = top;
  EXPECT_NE(printWindow, nullptr);
  if (printWindow) printWindow->close();

  // "Settings" opens the DFT settings window on its spacing tab.
  QToolButton* settings = dft->Button(-1, "Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isEnabled());
  EXPECT_FALSE(dft->Button(-1, "FixBeads")->isEnabled());
  settings->click();
  QWidget* window = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "frmDFTSettings" && top->isVisible()) window = top;
  ASSERT_NE(window, nullptr);
  auto* tabs = window->findChild<QTabWidget*>("TabStrip1");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "DFT Spacing");
  window->close();
}

// The Beads tab: the board's own bead design listed, a checked pad stack drawn on the square
// picture beside its values (drawn again at a new size), the beads grid in its place on the other
// sub-tab, and the picture and values cleared when the tab is chosen again.
// "Set Analysis Area To Markers" takes markers 1 and 2 of the first view, also while the second
// view has the focus and markers of its own.
TEST_F(DftPanelWidgetTest, SetAreaToMarkersReadsTheFirstViewsMarkers) {
  if (!VideoBoardPresent()) GTEST_SKIP() << "shared sample data not present";
  MainForm w;
  const auto board = OpenVideoBoard(w);
  ASSERT_NE(board, nullptr);
  ClickDftHeader(w.Panes().DesignCentre()->findChild<QLabel*>("lblDesign(5)"));
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  ASSERT_TRUE(dft->Panel().Analysis());
  QToolButton* areaButton = dft->Button(-1, "AnalyzeArea");
  ASSERT_NE(areaButton, nullptr);
  QAction* toMarkers = areaButton->menu()->findChild<QAction*>("SAAToMarkers");
  ASSERT_NE(toMarkers, nullptr);

  qsb::Quorvex& first = w.Views().Quorvex1();
  qsb::Quorvex& second = w.Views().Quorvex2();
  qsb::qviSides side = qsb::qviSides::qvTop;
  second.SetMarker(qsb::qviWhichMarker::qvMarker1, 2.5f, 2.5f, side, true);
  second.SetMarker(qsb::qviWhichMarker::qvMarker2, 3.5f, 3.25f, side, true);
  w.Views().SetActiveBoardView(&second);
  ASSERT_EQ(MainWindow().ActiveBoardView(), &second);

  // The first view has no markers: its message, and no area, though the focused view has both.
  messages->ClearShown();
  toMarkers->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text, "Markers not set!");
  EXPECT_EQ(messages->Last().title, "Set DFT Analysis Area To Markers");
  EXPECT_FALSE(dft->Panel().Analysis()->ValidArea());
  EXPECT_FALSE(dft->Panel().Analysis()->AnalyzeArea());
  EXPECT_FALSE(areaButton->isChecked());

  // Both markers on the first view: the area runs between them, area analysis is on and the
  // toolbar's button pressed.
  first.SetMarker(qsb::qviWhichMarker::qvMarker1, 1.5f, 1.25f, side, true);
  first.SetMarker(qsb::qviWhichMarker::qvMarker2, 0.25f, 0.5f, side, true);
  messages->ClearShown();
  toMarkers->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(messages->Shown().empty());
  clsDFTAnalysis& a = *dft->Panel().Analysis();
  ASSERT_TRUE(a.ValidArea());
  EXPECT_FLOAT_EQ(a.AreaMinX(), 0.25f);
  EXPECT_FLOAT_EQ(a.AreaMinY(), 0.5f);
  EXPECT_FLOAT_EQ(a.AreaMaxX(), 1.5f);
  EXPECT_FLOAT_EQ(a.AreaMaxY(), 1.25f);
  EXPECT_TRUE(a.AnalyzeArea());
  EXPECT_TRUE(areaButton->isChecked());
}

TEST_F(DftPanelWidgetTest, BeadsTabDrawsTheCheckedPadStack) {
  if (!VideoBoardPresent()) GTEST_SKIP() << "shared sample data not present";
  MainForm w;
  const auto board = OpenVideoBoard(w);
  ASSERT_NE(board, nullptr);
  // Beads placed through the bead page install their definitions on the board.
  BeadDesignPage& beads = w.Panes().BeadPage()->Page();
  beads.SetBeadsEditCB(board);
  beads.ButtonClick(0, "Run", false);
  ASSERT_GT(beads.Editor()->BeadDefs.Count(), 0);
  ClickDftHeader(w.Panes().DesignCentre()->findChild<QLabel*>("lblDesign(5)"));
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_TRUE(dft->Panel().Analysis());

  int beadsTab = -1;
  for (int i = 0; i < dft->Tabs()->count(); ++i)
    if (dft->Tabs()->tabData(i).toString() == "Beads") beadsTab = i;
  ASSERT_GE(beadsTab, 0);
  dft->Tabs()->setCurrentIndex(beadsTab);
  EXPECT_TRUE(dft->Page(3)->isVisible());
  // The bead page's set-up bound the board's own design, whose definitions are listed.
  clsBeadEdit* design = beads.Editor();
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design, CurrentMyFixture().MyCircuitBoards().Item(board->Key())->BeadsEdit().get());
  EXPECT_EQ(design->CB(), board.get());
  platform::ListView& stacks = dft->Panel().List(3);
  ASSERT_GT(stacks.Count(), 0u);
  EXPECT_EQ(stacks.Count(), static_cast<size_t>(design->BeadDefs.Count()));

  auto* picture = dft->findChild<QWidget*>("pbBead(1)");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_FALSE(dft->Grid(3)->isVisible());
  EXPECT_EQ(picture->width(), picture->height());
  EXPECT_GT(picture->width(), 10);
  EXPECT_EQ(PaintedPixels(picture), 0);

  const std::string key = stacks.At(0).key;
  stacks.UserCheck(key, true);
  const platform::ListView& values = dft->Panel().List(4);
  const platform::ListItem* width = values.Find("TW");
  ASSERT_NE(width, nullptr);
  EXPECT_FALSE(width->Column(1).empty());
  EXPECT_GT(PaintedPixels(picture), 0);
  // A lower panel: the picture stays square and is drawn again at its new size.
  const int before = picture->width();
  dft->resize(dft->width(), dft->height() - 30);
  EXPECT_EQ(picture->width(), picture->height());
  EXPECT_LT(picture->width(), before);
  EXPECT_GT(PaintedPixels(picture), 0);
  const QImage shown = picture->grab().toImage();
  dft->Panel().RefreshBeadPadStack();
  EXPECT_EQ(picture->grab().toImage(), shown);  // drawn at the new size already

  // The "Beads" sub-tab shows the grid in place of the values and the picture, and back.
  QTabBar* sub = dft->findChild<QTabBar*>("tabDFTAnalysis(1)");
  ASSERT_NE(sub, nullptr);
  sub->setCurrentIndex(1);
  EXPECT_TRUE(dft->Grid(3)->isVisible());
  EXPECT_FALSE(picture->isVisible());
  EXPECT_FALSE(dft->ListWidget(4)->isVisible());
  sub->setCurrentIndex(0);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_GT(PaintedPixels(picture), 0);

  // Another tab and the Beads tab again: the pad stacks listed anew, none checked, the values
  // blank and the picture cleared.
  dft->Tabs()->setCurrentIndex(beadsTab == 0 ? 1 : 0);
  dft->Tabs()->setCurrentIndex(beadsTab);
  EXPECT_EQ(gfGetCheckedListItem(&stacks), nullptr);
  EXPECT_TRUE(values.Find("TW")->Column(1).empty());
  EXPECT_EQ(PaintedPixels(picture), 0);
}

}  // namespace
}  // namespace qx::test
