// The design centre in the main window on Qt's offscreen platform: a click on a header opens its
// page below the horizontal splitter, a second click closes it back to a strip of headers; leaving
// a section takes back what it showed, and the DFT header names the analysed board.
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <string>
#include <vector>

#include "app/base/general_report.h"
#include "app/base/qt/find_windows.h"
#include "app/base/qt/general_report_form.h"
#include "app/views/main_find.h"
#include "app/views/main_views.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/plate_edit.h"
#include "app/fixture/fixture_plate_coords.h"
#include "app/fixture/plates.h"
#include "app/views/qt/plates_page_widget.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/closed_shape.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/common/plate_samples.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_panel.h"
#include "app/base/captions.h"
#include "app/base/toolbar_indexes.h"
#include "app/model/bead_edit.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_progress.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "app/fixture/plate_state.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include "app/fixture/qt/plates_window.h"
#include "app/views/qt/current_item_widget.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using DesignCentreMainTest = ShellTest;

TEST_F(DesignCentreMainTest, HeaderClickOpensAndClosesThePlatesPage) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  MainPanes& panes = w.Panes();
  DesignCentreWidget* centre = panes.DesignCentre();
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->objectName(), "picDesignCenter");
  auto* plates = centre->findChild<QLabel*>("lblDesign(2)");
  ASSERT_NE(plates, nullptr);
  EXPECT_EQ(plates->text(), "Plates Design");
  EXPECT_FALSE(centre->findChild<QLabel*>("lblDesign(7)")->isVisible());
  const int stripHeight = centre->height();
  EXPECT_FALSE(panes.Layout().C(Ctl::imgHSplitter).Visible);

  ClickHeader(plates);
  EXPECT_EQ(Program().window.designViewMode, 2);
  EXPECT_EQ(plates->text(), "Plates Design: No Plate Selected");
  EXPECT_TRUE(centre->Page(1)->isVisible());
  EXPECT_FALSE(centre->Page(0)->isVisible());
  EXPECT_TRUE(panes.Layout().C(Ctl::imgHSplitter).Visible);
  EXPECT_GT(centre->height(), stripHeight);
  // The open header spans the centre; the page lies below it.
  EXPECT_EQ(plates->y(), DesignCentreWidget::Px(40));
  EXPECT_GT(centre->Page(1)->y(), plates->y() + plates->height() - 1);
  // The views end above the centre.
  EXPECT_LE(panes.Widget(Ctl::picQuorvex0)->geometry().bottom(), centre->y());

  ClickHeader(plates);
  EXPECT_EQ(Program().window.designViewMode, 0);
  EXPECT_EQ(plates->text(), "Plates Design");
  EXPECT_FALSE(centre->Page(1)->isVisible());
  EXPECT_EQ(centre->height(), stripHeight);
}

// Opening Probes Placement shows the current-item page's probe coverage frame and presses its
// "Coverage" button.
TEST_F(DesignCentreMainTest, ProbesPlacementShowsTheProbeCoverageFrame) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  auto* page = dynamic_cast<CurrentItemWidget*>(w.findChild<QWidget*>("picCurrent"));
  ASSERT_NE(page, nullptr);
  QWidget* frame = page->Control("framCurrent(2)");
  QToolButton* coverage = page->ToolButton(3, "Coverage");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(coverage, nullptr);
  ASSERT_FALSE(page->Layout().mbFrameShown[2]);
  ASSERT_FALSE(coverage->isChecked());
  ClickDesignHeader(w, 1);
  ASSERT_EQ(Program().window.designViewMode, 1);
  EXPECT_TRUE(page->Layout().mbFrameShown[2]);
  EXPECT_TRUE(page->Layout().At("framCurrent(2)").visible);
  EXPECT_FALSE(frame->isHidden());
  EXPECT_TRUE(coverage->isChecked());
}

// A right click on the explorer's header (label 0) pops up the probes editor's edit menu.
TEST_F(DesignCentreMainTest, RightClickOnTheExplorerHeaderPopsUpTheProbesEditMenu) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  QLabel* header = w.Panes().DesignCentre()->Label(0);
  ASSERT_NE(header, nullptr);
  messages->ClearShown();
  const QPointF at(header->width() / 2.0, header->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, header->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(header, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, header->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(header, &release);
  ASSERT_FALSE(messages->Shown().empty());
  const platform::ShownPrompt& popup = messages->Shown().back();
  EXPECT_EQ(popup.kind, platform::PromptKind::Popup);
  EXPECT_FALSE(popup.menuRows.empty());
}

// The plate status bar's panels: a left click pops up the plates editor's menu of the panel, a
// right click its selection menu, a double click shows the panel's editor; a right click on the
// plate list pops up the plates editor's View menu.
TEST_F(DesignCentreMainTest, PlateStatusBarAndPlateListClicksPopUpThePlatesMenus) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  DesignCentreWidget* centre = w.Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  const auto mouse = [](QWidget* target, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent e(type, at, target->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  const auto click = [&](const char* panel, Qt::MouseButton button) {
    QWidget* target = page->findChild<QWidget*>(QString("sbPlates_") + panel);
    ASSERT_NE(target, nullptr) << panel;
    mouse(target, QEvent::MouseButtonPress, button);
    mouse(target, QEvent::MouseButtonRelease, button);
  };
  const auto shownMenu = [&w](const char* name) {
    auto* plates = w.findChild<PlatesWindow*>("frmPlates");
    QMenu* menu = plates ? plates->Menu(name) : nullptr;
    const bool shown = menu && menu->isVisible();
    if (menu) menu->hide();
    return shown;
  };
  click("Rod", Qt::LeftButton);
  EXPECT_TRUE(shownMenu("PressureRodsMenu"));
  click("Drill", Qt::LeftButton);
  EXPECT_TRUE(shownMenu("DrillMenu"));
  click("Plate", Qt::RightButton);
  EXPECT_TRUE(shownMenu("SelectPlateMenu"));
  click("Rod", Qt::RightButton);
  EXPECT_TRUE(shownMenu("SelectedRodMenu"));
  // The end-mill selection of the drill editor, as a pop-up of its own.
  messages->ClearShown();
  click("Router", Qt::RightButton);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().kind, platform::PromptKind::Popup);
  // A left click on "Router" does nothing.
  messages->ClearShown();
  click("Router", Qt::LeftButton);
  EXPECT_TRUE(messages->Shown().empty());
  // A double click on "Drill" shows the drill and route tools editor.
  QWidget* drill = page->findChild<QWidget*>("sbPlates_Drill");
  mouse(drill, QEvent::MouseButtonDblClick, Qt::LeftButton);
  auto* tools = w.findChild<QWidget*>("frmDrillDef");
  ASSERT_NE(tools, nullptr);
  EXPECT_TRUE(tools->isVisible());
  tools->hide();
  // The plate list's right button.
  auto* list = qobject_cast<QAbstractItemView*>(w.findChild<QWidget*>("lsvPlates"));
  ASSERT_NE(list, nullptr);
  mouse(list->viewport(), QEvent::MouseButtonPress, Qt::RightButton);
  mouse(list->viewport(), QEvent::MouseButtonRelease, Qt::RightButton);
  EXPECT_TRUE(shownMenu("ViewPlatesMenu"));
}

TEST_F(DesignCentreMainTest, PlateTickedGridTypedAndCutoutListPrinted) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  DesignCentreWidget* centre = w.Panes().DesignCentre();
  ClickHeader(centre->findChild<QLabel*>("lblDesign(2)"));
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  auto plate = product->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(plate);
  auto cutout = qsb::test::MakeCutout("A", 1, 1, qsb::qviSides::qvTop);
  cutout->SetName("A");
  cutout->Shapes().Add(qsb::test::MakeCircle(0.2f));
  plate->Cutouts().Add(cutout, "A");
  cutout->psSetCutoutPlate(plate.get());
  PlatesPageWidget* page = centre->PlatesPage();
  ASSERT_NE(page, nullptr);
  // The plate list in the explorer is the page's; ticking the plate makes it current.
  EXPECT_NE(w.Panes().findChild<QWidget*>("lsvPlates"), nullptr);
  page->Page().SetPlatesView(true);
  page->PlateList().UserCheck(plate->Key(), true);
  EXPECT_EQ(gfCurrentPlate(), plate);
  EXPECT_EQ(centre->findChild<QLabel*>("lblDesign(2)")->text().toStdString(), "Plates Design: " + plate->Name());
  // An X typed into the grid moves the cutout.
  QTableView* table = page->Grid().View();
  EXPECT_EQ(table->objectName(), "dbgCutouts");
  const QModelIndex x = table->model()->index(0, 1);
  table->setCurrentIndex(x);
  ASSERT_TRUE(table->model()->flags(x) & Qt::ItemIsEditable);
  EXPECT_TRUE(table->model()->setData(x, "2.5", Qt::EditRole));
  EXPECT_FLOAT_EQ(cutout->XLoc(), gfViewToPlateCoord(plate.get(), MainView(), 1, 2.5f));
  EXPECT_FALSE(table->model()->flags(table->model()->index(0, 6)) & Qt::ItemIsEditable);  // "Shape"
  // Selecting the row selects its cutout.
  table->clearSelection();
  EXPECT_FALSE(cutout->Selected());
  table->selectRow(0);
  EXPECT_TRUE(cutout->Selected());
  // "Print Cutout List" shows the report viewer.
  auto* save = page->findChild<QToolButton*>("SaveCutout");
  ASSERT_NE(save, nullptr);
  QAction* print = save->menu()->findChild<QAction*>("PrintCutoutList");
  ASSERT_NE(print, nullptr);
  print->trigger();
  QApplication::processEvents();
  EXPECT_EQ(frmGeneralPrint().Caption(), "Cutout Report");
  EXPECT_EQ(frmGeneralPrint().ReportTitle(), plate->Name() + "_CutoutReport");
  // The report window has no meta-object of its own: found by its C++ type.
  GeneralReportForm* viewer = nullptr;
  for (QWidget* child : w.findChildren<QWidget*>())
    if (auto* typed = dynamic_cast<GeneralReportForm*>(child)) viewer = typed;
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(frmGeneralPrint().TextBox().Text().rfind("Quorvex Plate Cutout Report", 0), 0u);
  // "Plates" opens the plates editor.
  page->findChild<QToolButton*>("Plates")->click();
  QApplication::processEvents();
  QWidget* editor = w.findChild<QWidget*>("frmPlates");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  // The "RF" item follows the format.
  QAction* format = save->menu()->findChild<QAction*>("RF");
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->text().toStdString(), "Report Format: Column");
}

TEST_F(DesignCentreMainTest, DftAnalysisHeaderOpensTheDftPanel) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  DesignCentreWidget* centre = w.Panes().DesignCentre();
  DftPanelWidget* dft = w.Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  auto* header = centre->findChild<QLabel*>("lblDesign(5)");
  ASSERT_NE(header, nullptr);
  ClickHeader(header);
  EXPECT_TRUE(centre->Page(4)->isVisible());
  EXPECT_TRUE(dft->isVisible());
  EXPECT_TRUE(centre->Page(4)->isAncestorOf(dft));
  // The first tab shows the nets access page with its lists filled.
  QTabBar* tabs = dft->Tabs();
  EXPECT_EQ(tabs->objectName(), "tabDFTAnalysis(0)");
  EXPECT_EQ(tabs->tabText(0), "Nets Access");
  EXPECT_TRUE(dft->Page(5)->isVisible());
  auto* coverage = qobject_cast<QTreeView*>(dft->ListWidget(6));
  ASSERT_NE(coverage, nullptr);
  EXPECT_TRUE(coverage->isVisible());
  EXPECT_GT(coverage->model()->rowCount(), 0);
  // The list takes the left third of the page and the grid the rest.
  EXPECT_LT(coverage->geometry().right(), dft->Grid(4)->x());
  EXPECT_GT(dft->Grid(4)->width(), coverage->width());
  EXPECT_EQ(dft->Grid(2)->model()->headerData(0, Qt::Horizontal).toString(), "Net");
  // "ICT Access Pads" shows the pads page; "Critical Nets" the coverage page with its own list.
  tabs->setCurrentIndex(2);
  EXPECT_TRUE(dft->Page(2)->isVisible());
  EXPECT_FALSE(dft->Page(5)->isVisible());
  EXPECT_EQ(qobject_cast<QTreeView*>(dft->ListWidget(2))->model()->rowCount(),
            static_cast<int>(dft->Panel().List(2).Count()));
  tabs->setCurrentIndex(7);
  EXPECT_TRUE(dft->Page(5)->isVisible());
  EXPECT_FALSE(dft->ListWidget(6)->isVisible());
  EXPECT_TRUE(dft->ListWidget(8)->isVisible());
  // The Beads page's sub-tabs swap the pad stack list and the beads grid.
  tabs->setCurrentIndex(5);
  EXPECT_TRUE(dft->Page(3)->isVisible());
  EXPECT_TRUE(dft->ListWidget(4)->isVisible());
  EXPECT_FALSE(dft->Grid(3)->isVisible());
  dft->findChild<QTabBar*>("tabDFTAnalysis(1)")->setCurrentIndex(1);
  EXPECT_TRUE(dft->Grid(3)->isVisible());
  EXPECT_FALSE(dft->ListWidget(4)->isVisible());
  // "Find" (offered on the pads page) opens the find window over the main window's search, from
  // the first row.
  gMainFind().mlFindPos = 7;
  dft->Panel().TabClick("Pads");
  dft->Apply();
  auto* find = dft->findChild<QToolButton*>("Find");
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(find->isEnabled());
  find->click();
  QApplication::processEvents();
  auto* window = w.findChild<FindWindow*>("frmFind");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(gMainFind().mlFindPos, 0);
  window->TxtFind().setText("no such text anywhere");
  window->CmdFind().click();
  EXPECT_EQ(messages->Last().text, "String not found!");
}

// A small board made current with its per-board object, two nets and no solder mask layers.
std::shared_ptr<qsb::CircuitBoard> MakeDesignCentreBoard() {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("Main Board");
  board->psSetExtents(0, 0, 4, 4);
  board->Nets()->Add("SIG", 1);
  board->Nets()->Add("GND", 2);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  auto my = CurrentMyFixture().MyCBs()->Add(board->Key());
  my->InitializeCB(board, "MFK|");
  my->GetAllCBValues(true);
  return board;
}

// Leaving Bead Design resets the net colours of the page's board (whichever section opens next).
TEST_F(DesignCentreMainTest, LeavingBeadDesignResetsTheBoardsNetColours) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  const auto board = MakeDesignCentreBoard();
  for (const int next : {3, 1}) {  // closing the section, and opening another
    SCOPED_TRACE(next);
    ClickDesignHeader(w, 3);
    ASSERT_EQ(Program().window.designViewMode, 3);
    const clsBeadEdit* design = w.Panes().BeadPage()->Page().Editor();
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->CB(), board.get());
    for (const auto& net : *board->Nets()) net->SetColor(0x00FF00);
    ClickDesignHeader(w, next);
    ASSERT_NE(Program().window.designViewMode, 3);
    for (const auto& net : *board->Nets()) EXPECT_EQ(net->Color(), 0) << net->Name();
  }
}

// Leaving DFT Analysis hides the analysis area; while it is open its header names the analysed
// board and the solder mask layers the board lacks.
TEST_F(DesignCentreMainTest, TheDftSectionTitlesItsBoardAndHidesItsAreaOnLeaving) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  const auto board = MakeDesignCentreBoard();
  auto* header = w.Panes().DesignCentre()->findChild<QLabel*>("lblDesign(5)");
  ASSERT_NE(header, nullptr);
  ClickDesignHeader(w, 5);
  ASSERT_EQ(Program().window.designViewMode, 5);
  const std::shared_ptr<clsDFTAnalysis> analysis = w.Panes().DftPanel()->Panel().Analysis();
  ASSERT_TRUE(analysis);
  ASSERT_EQ(analysis->CB(), board);
  const std::string boardCaption = gfGetCircuitBoardCaption(board.get(), false);
  EXPECT_EQ(header->text().toStdString(), "DFT Analysis: " + boardCaption + " - NO TOP OR BOTTOM SOLDERMASK");
  analysis->SetAnalyzeArea(true);
  analysis->SetArea(1, 1, 2, 2);
  ASSERT_NE(analysis->AnalyzeAreaObject(), nullptr);
  analysis->SetAreaView(true);
  ASSERT_TRUE(analysis->AnalyzeAreaObject()->Visible());
  ClickDesignHeader(w, 5);
  EXPECT_EQ(Program().window.designViewMode, 0);
  EXPECT_FALSE(analysis->AnalyzeAreaObject()->Visible());
  EXPECT_EQ(header->text().toStdString(), "DFT Analysis");
}

// Each full count renews the DFT header: another board made current is named with the solder
// mask it lacks, "Clear Analysis Area" after a top mask is added drops the warning, and a board
// the panel cannot count leaves no board named.
TEST_F(DesignCentreMainTest, EachDftCountTitlesTheCountedBoardAndItsMissingMask) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  MakeDesignCentreBoard();
  const auto product = CurrentSession().CurrentProduct();
  auto second = product->CircuitBoards().Add("Second Board");
  second->psSetExtents(0, 0, 4, 4);
  second->Nets()->Add("SIG", 1);
  second->Layers()->Add("BottomMask", qsb::qviLayerTypes::qvLTSolderMask, "Bottom")->SetSurface(qsb::qviSides::qvBottom);
  auto my = CurrentMyFixture().MyCBs()->Add(second->Key());
  my->InitializeCB(second, "MFK|");
  my->GetAllCBValues(true);
  auto* header = w.Panes().DesignCentre()->findChild<QLabel*>("lblDesign(5)");
  ASSERT_NE(header, nullptr);
  ClickDesignHeader(w, 5);
  ASSERT_EQ(Program().window.designViewMode, 5);

  w.Views().SetCurrentCB(product, second, false);
  DftPanel& panel = w.Panes().DftPanel()->Panel();
  ASSERT_TRUE(panel.Analysis());
  ASSERT_EQ(panel.Analysis()->CB(), second);
  const std::string caption = "DFT Analysis: " + gfGetCircuitBoardCaption(second.get(), false);
  EXPECT_EQ(header->text().toStdString(), caption + " - NO TOP SOLDERMASK");

  second->Layers()->Add("TopMask", qsb::qviLayerTypes::qvLTSolderMask, "Top")->SetSurface(qsb::qviSides::qvTop);
  QToolButton* area = w.Panes().DftPanel()->Button(-1, "AnalyzeArea");
  ASSERT_TRUE(area && area->menu());
  auto* clear = area->menu()->findChild<QAction*>("CAA");
  ASSERT_NE(clear, nullptr);
  clear->trigger();
  EXPECT_EQ(header->text().toStdString(), caption);

  // A board without its per-board object is not counted: the header names no board.
  auto bare = product->CircuitBoards().Add("Bare Board");
  w.Views().SetCurrentCB(product, bare, false);
  EXPECT_EQ(panel.Analysis()->CB(), nullptr);
  EXPECT_EQ(header->text().toStdString(), "DFT Analysis");
}

// A full count on the Beads tab takes the progress bar down before it lists the bead pad stacks.
TEST_F(DesignCentreMainTest, AFullDftCountHidesTheProgressBarBeforeTheBeadsListing) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  MakeDesignCentreBoard();
  ClickDesignHeader(w, 5);
  ASSERT_EQ(Program().window.designViewMode, 5);
  DftPanelWidget* dft = w.Panes().DftPanel();
  QTabBar* tabs = dft->Tabs();
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabData(i).toString() == "Beads") tabs->setCurrentIndex(i);
  ASSERT_EQ(tabs->tabData(tabs->currentIndex()).toString(), "Beads");
  QProgressBar* bar = w.MainBars().ProgressBar();
  ASSERT_NE(bar, nullptr);
  // The program's bead panel set-up still runs; the test notes whether the bar was up then.
  auto& setUp = dft->Panel().Hooks().setUpBeadPanel;
  ASSERT_TRUE(setUp);
  std::vector<bool> barShown;
  setUp = [&barShown, bar, programs = setUp] {
    barShown.push_back(bar->isVisible());
    programs();
  };
  QToolButton* area = dft->Button(-1, "AnalyzeArea");
  ASSERT_TRUE(area && area->menu());
  bool barDuringCount = false;
  auto seen = QObject::connect(bar, &QProgressBar::valueChanged, [&] { barDuringCount |= bar->isVisible(); });
  area->menu()->findChild<QAction*>("CAA")->trigger();
  QObject::disconnect(seen);
  ASSERT_TRUE(barDuringCount);
  EXPECT_EQ(barShown, std::vector<bool>{false});
}

// Opening "DFT Analysis": the panel's count of the current board runs while the bar shows
// "Initializing DFT Analysis", and the bar is gone after it.
TEST_F(DesignCentreMainTest, OpeningDftAnalysisCountsUnderTheInitializingMessage) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  MakeDesignCentreBoard();
  auto& enter = w.Panes().DesignCentre()->Hooks().enterDftAnalysis;
  ASSERT_TRUE(enter);
  MainProgress& progress = w.MainMenuCommands().Progress();
  std::vector<std::string> shown;
  enter = [&shown, &progress, programs = enter] {
    const bool up = progress.Bar().Visible() && progress.Status().Simple();
    shown.push_back(up ? progress.Status().SimpleText() : "");
    programs();
  };
  ClickDesignHeader(w, 5);
  ASSERT_EQ(Program().window.designViewMode, 5);
  EXPECT_EQ(shown, std::vector<std::string>{"Initializing DFT Analysis"});
  EXPECT_FALSE(progress.Bar().Visible());
}

// Leaving placement releases the macro toolbar's "PadRules" button and hides the pad rules
// caption it showed on the main view.
TEST_F(DesignCentreMainTest, LeavingPlacementReleasesPadRules) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  MakeDesignCentreBoard();
  ClickDesignHeader(w, 1);
  ASSERT_EQ(Program().window.designViewMode, 1);
  QAction* padRules = w.MainBars().ButtonAction(kRunTemplateToolbar, "PadRules");
  ASSERT_NE(padRules, nullptr);
  ASSERT_TRUE(padRules->isCheckable());
  padRules->trigger();
  const ToolbarButton* button = w.MainMenuCommands().RunTemplateBar().Find("PadRules");
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->value, 1);
  ASSERT_TRUE(w.Quorvex1().View().PrintControl().CaptionVisible());
  ClickDesignHeader(w, 2);
  ASSERT_EQ(Program().window.designViewMode, 2);
  EXPECT_EQ(button->value, 0);
  EXPECT_FALSE(padRules->isChecked());
  EXPECT_FALSE(w.Quorvex1().View().PrintControl().CaptionVisible());
}

TEST_F(DesignCentreMainTest, PlateViewFlagsPressTheMainToolbarButtons) {
  MainForm w;
  w.resize(1000, 700);
  w.show();
  PlatesPageWidget* page = w.Panes().DesignCentre()->PlatesPage();
  ASSERT_NE(page, nullptr);
  MainCommands& commands = w.MainMenuCommands();
  const PlateDesignState saved = PlateDesign();
  for (const bool on : {true, false}) {
    PlateDesign().showRods = on;
    PlateDesign().showStandoffs = on;
    PlateDesign().showKeepOuts = on;
    PlateDesign().showProbable = !on;
    page->Page().SetPlateViewButtons();
    EXPECT_EQ(commands.ToolbarAt(kMainToolbar).Find("Rods")->value, on ? 1 : 0);
    EXPECT_EQ(commands.ToolbarAt(kMainToolbar).Find("StandOff")->value, on ? 1 : 0);
    EXPECT_EQ(commands.ToolbarAt(kMainToolbar).Find("Keepouts")->value, on ? 1 : 0);
    EXPECT_EQ(commands.ToolbarAt(kMainToolbar).Find("Probable")->value, on ? 0 : 1);
  }
  PlateDesign() = saved;
}

}  // namespace
}  // namespace qx::test
