// The bead design page in the real main window on Qt's offscreen platform: opened from the design
// centre's "Bead Design" header on the sample board, its counts list and beads grid in the list
// and grid widgets, "Run" of the Place page placing beads, an installed definition checked (the
// picture drawn, the properties filled), and a delete command asked through its menu entry.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QHeaderView>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/analysis/compare_pair_rows.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/dft_settings_window.h"
#include "app/analysis/report_frame.h"
#include "app/base/format_prompt.h"
#include "app/base/qt/format_prompt_dialog.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/layer_regions.h"
#include "app/base/model_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/probes/bead_design.h"
#include "app/base/session.h"
#include "app/fixture/board_moves.h"
#include "app/model/bead_edit.h"
#include "app/probes/layer_thickness.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/net_clicks.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_progress.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/gerber_load_form.h"
#include "app/fixture/board_keepouts.h"
#include "boardlib/fixtures/keepout.h"
#include "platform/core/conversions.h"
#include "app/probes/qt/layer_thickness_window.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/qt/design_centre_widget.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/event_pump.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class BeadDesignPageMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<MainForm>();
    window->resize(1200, 800);
    window->show();
  }
  void TearDown() override {
    window.reset();
    ShellTest::TearDown();
  }
  std::shared_ptr<qsb::CircuitBoard> LoadVideoBoard() {
    const auto video = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!AddGenCADBoard(*window, video)) return nullptr;
    auto board = CurrentSession().CurrentBoard();
    if (board && !gfGetMyCB(board.get())) {
      auto my = CurrentMyFixture().MyCBs()->Add(board->Key());
      my->InitializeCB(board, "MFK|");
      my->GetAllCBValues(true);
    }
    return board;
  }
  static void Click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
  // "Nets W/ Beads" + "Nets W/O Beads" against "All Nets", as the counts list shows them.
  static void ExpectNetCountsAddUp(const platform::ListView& counts) {
    ASSERT_GE(counts.Count(), 3u);
    EXPECT_EQ(counts.At(0).text.rfind("All Nets", 0), 0u) << counts.At(0).text;
    const int all = std::stoi(counts.At(0).Column(1));
    const int with = std::stoi(counts.At(1).Column(1));
    const int without = std::stoi(counts.At(2).Column(1));
    EXPECT_GT(all, 0);
    EXPECT_EQ(with + without, all);
  }
  std::unique_ptr<MainForm> window;
};

TEST_F(BeadDesignPageMainTest, BeadDesignHeaderOpensThePageAndRunPlacesBeads) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  Click(centre->findChild<QLabel*>("lblDesign(3)"));
  ASSERT_TRUE(widget->isVisible());
  EXPECT_TRUE(centre->Page(2)->isAncestorOf(widget));
  BeadDesignPage& page = widget->Page();
  ASSERT_NE(page.Editor(), nullptr);
  EXPECT_EQ(page.Editor(), gfGetMyCB(board.get())->BeadsEdit().get());
  EXPECT_EQ(page.Editor()->CB(), board.get());
  EXPECT_FALSE(centre->findChild<QLabel*>("lblDesign(3)")->text().isEmpty());

  // A change of the DFT rules in force sets the page's mask allowance to the registration rule.
  page.Editor()->ShowRegistrationError = false;
  page.Editor()->SetSolderMaskAllowance(0, -1.0f);
  ASSERT_TRUE(DftAccessPadsRecountHook());
  DftAccessPadsRecountHook()();
  EXPECT_TRUE(page.Editor()->ShowRegistrationError);
  EXPECT_FLOAT_EQ(page.Editor()->SolderMaskAllowance(0), gfDFTSpacing(5));

  // The Place page: the counts list in its tree view, the limit labels, the place list.
  EXPECT_TRUE(widget->PageWidget(0)->isVisible());
  auto* counts = widget->ListWidget(kBeadCountsList);
  EXPECT_TRUE(counts->isVisible());
  EXPECT_EQ(counts->model()->rowCount(), static_cast<int>(page.List(kBeadCountsList).Count()));
  EXPECT_EQ(widget->BeadsPerLabel(0)->text().toStdString(), page.BeadsPerCaption(0));
  ExpectNetCountsAddUp(page.List(kBeadCountsList));

  // "Run" places beads on both sides and reports them.
  QToolButton* run = widget->Button(0, "Run");
  ASSERT_NE(run, nullptr);
  run->click();
  ASSERT_FALSE(messages->Shown().empty());
  const std::string result = messages->Shown().back().text;
  EXPECT_EQ(result.rfind("Placed ", 0), 0u) << result;
  const int placed = page.Editor()->BeadsCount(1) + page.Editor()->BeadsCount(2);
  EXPECT_GT(placed, 0);
  ExpectNetCountsAddUp(page.List(kBeadCountsList));
  // A change of the board's probe counts loads the page's counts list again.
  const std::string withBeads = page.List(kBeadCountsList).At(1).key;
  const std::string count = page.List(kBeadCountsList).At(1).Column(1);
  page.List(kBeadCountsList).SetText(withBeads, 1, "");
  MainWindow().RefreshBeadsCountView(board.get());
  EXPECT_EQ(page.List(kBeadCountsList).Find(withBeads)->Column(1), count);
  // So does moving the board with its plate items, which binds the board's design again.
  page.List(kBeadCountsList).SetText(withBeads, 1, "");
  gsMoveCBWithPlateItems(board.get(), 0, 0);
  EXPECT_EQ(page.Editor(), gfGetMyCB(board.get())->BeadsEdit().get());
  EXPECT_EQ(page.Editor()->CB(), board.get());
  EXPECT_EQ(page.List(kBeadCountsList).Find(withBeads)->Column(1), count);

  // The bead lists: "All Top Beads" fills the beads grid shown in place of the trace lengths.
  widget->Button(5, "ListBeads")->click();
  EXPECT_EQ(page.CountsListMode(), 1);
  page.List(kBeadCountsList).UserClick("TopBeads");
  EXPECT_TRUE(widget->GridView(kBeadsOnSideGrid)->isVisible());
  EXPECT_FALSE(widget->GridView(kTraceLengthsGrid)->isVisible());
  EXPECT_EQ(widget->GridView(kBeadsOnSideGrid)->model()->rowCount(), page.Editor()->BeadsCount(1));

  // The Stencil page: a checked installed definition draws its picture and fills its properties.
  widget->Tabs()->setCurrentIndex(1);
  EXPECT_TRUE(widget->PageWidget(1)->isVisible());
  page.ButtonClick(1, "Run", false);
  platform::ListView& installed = page.List(kInstalledBeadsList);
  ASSERT_FALSE(installed.Items().empty());
  const std::string key = installed.At(0).key;
  ASSERT_NE(page.Editor()->BeadDefs.Item(key), nullptr) << key;
  installed.UserCheck(key, true);
  EXPECT_EQ(page.Editor()->BeadDef, page.Editor()->BeadDefs.Item(key));
  const platform::ListView& properties = page.List(kBeadDefList);
  ASSERT_GT(properties.Count(), 0u);
  EXPECT_FALSE(properties.At(0).Column(1).empty());
  const platform::QtRasterSurface& picture = widget->PictureSurface();
  int drawn = 0;
  for (int y = 0; y < picture.PixelHeight(); y += 2)
    for (int x = 0; x < picture.PixelWidth(); x += 2)
      if (picture.Pixel(x, y) != 0xFFFFFF) ++drawn;
  EXPECT_GT(drawn, 0);
  // A smaller page draws the definition again at the new size.
  const int side = picture.PixelWidth();
  widget->resize(widget->width(), 160);
  EXPECT_LT(picture.PixelWidth(), side);
  drawn = 0;
  for (int y = 0; y < picture.PixelHeight(); y += 2)
    for (int x = 0; x < picture.PixelWidth(); x += 2)
      if (picture.Pixel(x, y) != 0xFFFFFF) ++drawn;
  EXPECT_GT(drawn, 0);
  const QImage shown = picture.Image().copy();
  page.RepaintPicture();
  EXPECT_EQ(picture.Image(), shown);  // drawn at the new size already

  // "Delete All Beads On Top Layer" through its menu entry, answered No: the beads stay.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  QAction* deleteTop = widget->Button(0, "Delete")->menu()->findChild<QAction*>("DBOTL");
  ASSERT_NE(deleteTop, nullptr);
  deleteTop->trigger();
  EXPECT_NE(messages->Shown().back().text.find("Continue?"), std::string::npos);
  EXPECT_EQ(page.Editor()->BeadsCount(1) + page.Editor()->BeadsCount(2), placed);
}

// Deleting the top cut-downs in the layer thickness window, with the bead panel shown: the
// installed beads that sat in the area take the stencil's own thickness again.
TEST_F(BeadDesignPageMainTest, DeletedCutDownsRefreshTheInstalledBeads) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  BeadDesignPage& page = window->Panes().BeadPage()->Page();
  ASSERT_EQ(Program().window.designViewMode, 3);
  window->Panes().BeadPage()->Button(0, "Run")->click();
  ASSERT_GT(page.Editor()->BeadsCount(1), 0);
  const auto paste = gfGetPasteMaskLayer(board.get(), 1);
  ASSERT_NE(paste, nullptr);
  const float stencil = paste->Thickness();
  auto area = gfAddLayerRegionRect(paste.get(), board->MinX() - 1, board->MinY() - 1, board->MaxX() + 1,
                                   board->MaxY() + 1, "CutDown");
  ASSERT_NE(area, nullptr);
  const float cut = stencil / 2;
  area->SetTag(std::to_string(cut));
  page.RefreshInstalledBeads(false);
  const auto beadsWith = [&](float thickness) {
    int n = 0;
    for (const auto& bead : page.Editor()->BeadDefs)
      if (bead && std::fabs(bead->PMThickness - thickness) < 1e-6f) ++n;
    return n;
  };
  ASSERT_GT(beadsWith(cut), 0);

  window->MainBars().EntryAction("mnuBeadDesign(4)")->trigger();
  LayerThicknessWindow* thickness = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (auto* typed = dynamic_cast<LayerThicknessWindow*>(w); typed && typed->isVisible()) thickness = typed;
  ASSERT_NE(thickness, nullptr);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  thickness->findChild<QAction*>("DTCD")->trigger();
  EXPECT_EQ(gfGetCutdownRegion(board.get(), 1, 1), nullptr);
  EXPECT_EQ(beadsWith(cut), 0);
  EXPECT_GT(beadsWith(stencil), 0);
}

// A box drawn in the main view after "Draw Rectangular Cut Down" makes the viewed side's paste
// stencil the selected mask layer: the mask-layers grid selects its row.
TEST_F(BeadDesignPageMainTest, DrawnCutDownBoxSelectsItsStencilInTheMaskLayers) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  BeadDesignPage& page = widget->Page();
  ASSERT_NE(page.Editor(), nullptr);
  const auto paste = gfGetPasteMaskLayer(board.get(), 1);
  ASSERT_NE(paste, nullptr);
  window->Views().Quorvex1().SetSide(qsb::qviSides::qvTop);
  page.Editor()->SelectMaskLayer(0);  // the top solder mask
  page.RefreshInstalledBeads(false);
  platform::DataGrid* masks = page.Grid(kMaskLayersGrid);
  ASSERT_NE(masks, nullptr);
  ASSERT_EQ(masks->SelBookmarkCount(), 1);
  ASSERT_EQ(masks->SelBookmark(0), "0");

  QToolButton* draw = widget->Button(4, "DrawRectCutDown");
  ASSERT_TRUE(draw && draw->menu());
  QAction* box = draw->menu()->findChild<QAction*>("DRCD");
  ASSERT_NE(box, nullptr);
  box->trigger();
  ASSERT_EQ(window->Views().gCursorMode, 63);
  EXPECT_EQ(static_cast<int>(window->Views().Quorvex1().MousePointer()), 2);
  EXPECT_FALSE(window->Views().Quorvex1().MouseClickAutoSearch());
  const float x = (board->MinX() + board->MaxX()) / 2, y = (board->MinY() + board->MaxY()) / 2;
  qsb::QuorvexEvents& events = window->Views().Quorvex1().Events();
  events.MouseDown(1, 0, x, y, qsb::qviSnapTo::qvSnapToNone);
  events.MouseUp(1, 0, x + 0.2f, y + 0.2f, qsb::qviSnapTo::qvSnapToNone);
  ASSERT_EQ(gfCountLayerRegions(paste.get(), "CutDown"), 1);
  EXPECT_EQ(page.Editor()->SelectedMaskLayer, paste);
  ASSERT_EQ(masks->SelBookmarkCount(), 1);
  EXPECT_EQ(masks->SelBookmark(0), "1");  // the top paste stencil's row
}

// A row the user chooses in the mask layers grid is the design's selected mask layer, and the
// grid keeps it chosen when the installed beads are listed again.
TEST_F(BeadDesignPageMainTest, MaskLayersRowChosenIsTheSelectedMaskLayer) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  BeadDesignPage& page = widget->Page();
  clsBeadEdit* edit = page.Editor();
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->BottomPasteLayer, nullptr);
  widget->Tabs()->setCurrentIndex(5);
  QTableView* masks = widget->GridView(kMaskLayersGrid);
  ASSERT_EQ(masks->model()->rowCount(), 6);
  QApplication::setActiveWindow(window.get());
  masks->setFocus();
  ASSERT_TRUE(masks->hasFocus());
  masks->setCurrentIndex(masks->model()->index(3, 0));  // the bottom paste stencil
  EXPECT_EQ(edit->SelectedMaskLayerIndex, 3);
  EXPECT_EQ(edit->SelectedMaskLayer, edit->BottomPasteLayer);
  page.RefreshInstalledBeads(false);
  platform::DataGrid* grid = page.Grid(kMaskLayersGrid);
  ASSERT_EQ(grid->SelBookmarkCount(), 1);
  EXPECT_EQ(grid->SelBookmark(0), "3");
}

// Each of the five lists gives its columns their shares of the list's width whenever the page is
// laid out: at each new size, and after the counts list changes its mode (new columns).
TEST_F(BeadDesignPageMainTest, ListColumnsTakeTheirSharesOfTheListWidth) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  Click(centre->findChild<QLabel*>("lblDesign(3)"));
  ASSERT_TRUE(widget->isVisible());
  BeadDesignPage& page = widget->Page();
  struct Shares {
    int32_t list;
    std::vector<int> percents;
  };
  const Shares table[] = {{kBeadCountsList, {63, 14, 14}},
                          {kPlaceOnList, {65, 30}},
                          {kInstalledBeadsList, {20, 15, 20, 10, 30}},
                          {kBeadDefList, {45, 15, 15, 15}},
                          {kBeadAnalysisList, {37, 10, 10, 10, 10, 10, 10}}};
  const auto expectShares = [&](const char* when) {
    for (const Shares& row : table) {
      QTreeView* view = widget->ListWidget(row.list);
      ASSERT_EQ(page.List(row.list).Columns().size(), row.percents.size()) << when << " list " << row.list;
      ASSERT_GT(view->width(), 100) << when << " list " << row.list;
      for (size_t c = 0; c < row.percents.size(); ++c)
        EXPECT_NEAR(view->header()->sectionSize(static_cast<int>(c)), view->width() * row.percents[c] / 100.0, 1.0)
            << when << " list " << row.list << " column " << c;
    }
  };
  widget->resize(1000, 560);
  expectShares("1000 x 560");
  widget->resize(1500, 700);
  expectShares("1500 x 700");
  widget->Button(5, "ListBeads")->click();
  EXPECT_EQ(page.CountsListMode(), 1);
  expectShares("bead lists");
}

// The last entries of the keep-out and cut-down toolbars' nudge menus name the bead steps: after a
// new step is entered there, and in the new display units once the view's units change.
TEST_F(BeadDesignPageMainTest, NudgeMenusNameTheBeadSteps) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  Click(centre->findChild<QLabel*>("lblDesign(3)"));
  ASSERT_TRUE(widget->isVisible());
  const auto item = [widget](int32_t bar, const char* button, const char* key) -> QAction* {
    QToolButton* b = widget->Button(bar, button);
    return b && b->menu() ? b->menu()->findChild<QAction*>(key) : nullptr;
  };
  const auto expectTexts = [&](const std::string& location, const std::string& size) {
    for (int32_t bar : {3, 4}) {
      ASSERT_NE(item(bar, "NudgeDir", "SLNV"), nullptr) << bar;
      ASSERT_NE(item(bar, "NudgeSize", "SSNV"), nullptr) << bar;
      EXPECT_EQ(item(bar, "NudgeDir", "SLNV")->text().toStdString(), "Nudge Value: " + location) << bar;
      EXPECT_EQ(item(bar, "NudgeSize", "SSNV")->text().toStdString(), "Nudge Value: " + size) << bar;
    }
  };
  gBeadNudgeValues() = {};
  messages->QueueText("0.02");
  item(3, "NudgeDir", "SLNV")->trigger();
  EXPECT_FLOAT_EQ(gBeadNudgeValues().location, 0.02f);
  expectTexts("0.02", "0.01");
  window->Views().Quorvex1().SetUnits(qsb::qviUnits::qvMilliMeters);
  expectTexts("0.508", "0.254");
}

// "RunAnalysis" of the Analyze page moves the main window's progress bar through the run and hides
// it after.
TEST_F(BeadDesignPageMainTest, AnalysisMovesTheMainProgressBar) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  Click(centre->findChild<QLabel*>("lblDesign(3)"));
  ASSERT_TRUE(widget->isVisible());
  widget->Tabs()->setCurrentIndex(2);
  platform::ProgressBar& bar = window->MainMenuCommands().Progress().Bar();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // no beads yet: go on
  QToolButton* run = widget->Button(2, "RunAnalysis");
  ASSERT_NE(run, nullptr);
  run->click();
  // Shown at 100 steps, then set by the run to three steps per macro step (never 100).
  EXPECT_NE(bar.Max(), 100);
  EXPECT_TRUE(bar.Max() % 3 == 0 || bar.Max() == 1) << bar.Max();
  EXPECT_FALSE(bar.Visible());
}

// Tools > Bead Design > "Run Analysis" moves the bar the main window shows, as the panel's button does.
TEST_F(BeadDesignPageMainTest, ToolsMenuAnalysisMovesTheMainProgressBar) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_NE(LoadVideoBoard(), nullptr);
  platform::ProgressBar& bar = window->MainMenuCommands().Progress().Bar();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // no beads yet: go on
  QAction* analysis = window->MainBars().EntryAction("mnuBeadDesign(16)");
  ASSERT_NE(analysis, nullptr);
  analysis->trigger();
  EXPECT_EQ(messages->Shown().back().text, "There are no beads on the circuit board! Continue?");
  EXPECT_NE(bar.Max(), 100);
  EXPECT_TRUE(bar.Max() % 3 == 0 || bar.Max() == 1) << bar.Max();
  EXPECT_FALSE(bar.Visible());
}

// Tools > Bead Design > "Delete All Beads On Top Layer" with the bead panel shown: the panel's
// counts, its beads grid and its installed beads follow, as after the panel's own menu entry.
TEST_F(BeadDesignPageMainTest, ToolsMenuDeleteRefreshesTheBeadPanel) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_NE(LoadVideoBoard(), nullptr);
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  BeadDesignPage& page = widget->Page();
  widget->Button(0, "Run")->click();
  ASSERT_GT(page.Editor()->BeadsCount(1), 0);
  widget->Button(5, "ListBeads")->click();
  page.List(kBeadCountsList).UserClick("TopBeads");
  ASSERT_EQ(page.List(kBeadCountsList).Find("TopBeads")->Column(1), std::to_string(page.Editor()->BeadsCount(1)));
  ASSERT_GT(widget->GridView(kBeadsOnSideGrid)->model()->rowCount(), 0);
  const size_t installed = page.List(kInstalledBeadsList).Count();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  QAction* deleteTop = window->MainBars().EntryAction("mnuBeadDesign(6)");
  ASSERT_NE(deleteTop, nullptr);
  deleteTop->trigger();
  EXPECT_NE(messages->Shown().back().text.find("beads on the top layer! Continue?"), std::string::npos);
  EXPECT_EQ(page.Editor()->BeadsCount(1), 0);
  EXPECT_EQ(page.List(kBeadCountsList).Find("TopBeads")->Column(1), "0");
  EXPECT_EQ(widget->GridView(kBeadsOnSideGrid)->model()->rowCount(), 0);
  if (page.Editor()->BeadsCount(2) == 0) EXPECT_LT(page.List(kInstalledBeadsList).Count(), installed);
}

// The events a placement pass lets through, each noting how far the window's bar has moved
// while it shows a pass, and whether the window showed the hourglass meanwhile.
class PlacementBarPump final : public platform::EventPump {
 public:
  PlacementBarPump(const platform::ProgressBar& bar, const QWidget& window) : bar_(bar), window_(window) {}
  void DoEvents() override {
    if (!bar_.Visible() || bar_.Message().rfind("Placing Beads", 0) != 0) return;
    highest = std::max(highest, bar_.Value());
    hourglass = hourglass || window_.cursor().shape() == Qt::WaitCursor;
  }
  int32_t highest = 0;
  bool hourglass = false;

 private:
  const platform::ProgressBar& bar_;
  const QWidget& window_;
};

// Binding the board when the bead section opens steps the main window's bar through its ten
// steps, and a placement run moves it through each pass under the hourglass, which is gone by
// the end of the run.
TEST_F(BeadDesignPageMainTest, BindingAndPlacementMoveTheMainProgressBar) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  platform::ProgressBar& bar = window->MainMenuCommands().Progress().Bar();
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  ASSERT_EQ(widget->Page().Editor()->CB(), board.get());
  EXPECT_EQ(bar.Max(), 10);
  EXPECT_EQ(bar.Value(), 10);
  EXPECT_FALSE(bar.Visible());

  auto pump = std::make_shared<PlacementBarPump>(bar, *window);
  platform::SetEventPump(pump);
  widget->Button(0, "Run")->click();
  platform::SetEventPump(nullptr);
  ASSERT_GT(widget->Page().Editor()->BeadsCount(1) + widget->Page().Editor()->BeadsCount(2), 0);
  EXPECT_GT(pump->highest, 0);
  EXPECT_TRUE(pump->hourglass);
  EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
  EXPECT_FALSE(bar.Visible());
}

// "Refresh Installed Beads", "Fix Bead Mask Layers" and "Build Bead Mask Layers" each give the
// current board again to every view that shows it: the second view as well as the first.
TEST_F(BeadDesignPageMainTest, MaskLayerCommandsGiveBothViewsTheBoardAgain) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  widget->Tabs()->setCurrentIndex(1);
  QToolButton* run = widget->Button(1, "Run");
  ASSERT_NE(run, nullptr);
  ASSERT_NE(run->menu(), nullptr);
  for (const char* key : {"RIBL", "FBML", "BMLPE"}) {
    QAction* entry = run->menu()->findChild<QAction*>(key);
    ASSERT_NE(entry, nullptr) << key;
    window->Views().Quorvex2().SetCurrentCircuitBoard(nullptr);
    entry->trigger();
    EXPECT_EQ(window->Views().Quorvex1().CurrentCircuitBoard(), board) << key;
    EXPECT_EQ(window->Views().Quorvex2().CurrentCircuitBoard(), board) << key;
  }
}

// A trace-length row made current without the grid having the focus still makes its net the
// board's current net.
TEST_F(BeadDesignPageMainTest, TraceLengthRowMadeCurrentByProgramMakesItsNetCurrent) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_TRUE(widget->isVisible());
  BeadDesignPage& page = widget->Page();
  page.List(kBeadCountsList).UserClick(page.List(kBeadCountsList).At(0).key);  // "All Nets"
  QTableView* lengths = widget->GridView(kTraceLengthsGrid);
  ASSERT_GT(lengths->model()->rowCount(), 2);
  lengths->clearFocus();
  ASSERT_FALSE(lengths->hasFocus());
  const QModelIndex row = lengths->model()->index(2, 0);
  lengths->setCurrentIndex(row);
  const auto net = board->Nets()->Current(qsb::qviWhichNet::qvNet1);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->Name(0), row.data().toString().toStdString());
}

// Rows of the "Top Keepouts" grid clicked with the mouse: a plain click leaves that keep-out alone
// selected (the other side's too unselected), a Ctrl+click adds its keep-out to the ones selected,
// and the grid's rows follow the board's selection.
TEST_F(BeadDesignPageMainTest, KeepoutRowsClickedWithAndWithoutCtrlSelectTheirKeepouts) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_TRUE(widget->isVisible());
  BeadDesignPage& page = widget->Page();
  clsBeadEdit* edit = page.Editor();
  ASSERT_NE(edit, nullptr);
  std::vector<std::shared_ptr<qsb::KeepOut>> top;
  for (int i = 0; i < 3; ++i)
    top.push_back(edit->AddBeadKeepout(board.get(), 1, 2.0f * i, 0, 2.0f * i + 1, 1, "BDKeepout", 2));
  auto bottom = edit->AddBeadKeepout(board.get(), 2, 0, 0, 1, 1, "BDKeepout", 2);
  bottom->SetSelected(true);
  page.RefreshKeepoutRows();
  for (int i = 0; i < widget->Tabs()->count(); ++i)
    if (widget->Tabs()->tabText(i) == "Keepouts") widget->Tabs()->setCurrentIndex(i);
  QTableView* grid = widget->GridView(kTopKeepoutGrid);
  ASSERT_TRUE(grid->isVisible());
  ASSERT_EQ(grid->model()->rowCount(), 3);
  QApplication::setActiveWindow(window.get());
  grid->setFocus();
  ASSERT_TRUE(grid->hasFocus());
  // The main window records the held key; the click goes to the grid.
  const auto clickRow = [&](int row, Qt::KeyboardModifiers keys, int32_t heldShift) {
    Program().window.heldShift = heldShift;
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, keys);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, keys);
    QApplication::sendEvent(grid->viewport(), &release);
    QCoreApplication::processEvents();
    Program().window.heldShift = 0;
  };
  const auto selected = [&] {
    std::vector<bool> flags;
    for (const auto& k : top) flags.push_back(k->Selected());
    return flags;
  };
  const auto rows = [&] {
    std::vector<std::string> marks;
    platform::DataGrid* g = page.Grid(kTopKeepoutGrid);
    for (int32_t i = 0; i < g->SelBookmarkCount(); ++i) marks.push_back(g->SelBookmark(i));
    return marks;
  };
  struct Step {
    int row;
    Qt::KeyboardModifiers keys;
    int32_t heldShift;
    std::vector<bool> keepouts;
    std::vector<std::string> rows;
  };
  const Step steps[] = {
      {1, Qt::NoModifier, 0, {false, true, false}, {"1"}},
      {2, Qt::ControlModifier, 2, {false, true, true}, {"1", "2"}},
      {2, Qt::NoModifier, 0, {false, false, true}, {"2"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.row);
    clickRow(step.row, step.keys, step.heldShift);
    EXPECT_EQ(selected(), step.keepouts);
    EXPECT_EQ(rows(), step.rows);
    EXPECT_FALSE(bottom->Selected());
  }
  // The main view went to the top side and onto the keep-out clicked last.
  EXPECT_EQ(window->Views().Quorvex1().Side(), qsb::qviSides::qvTop);
  EXPECT_FLOAT_EQ(window->Views().Quorvex1().CenterX(), 4.5f);
}

// Plain clicks on keep-out rows of either grid, through the mouse: each leaves its keep-out alone
// selected and turns and centres the main view on it, also a click on the first row after a click
// on another row, and a click on the row the grid already has as its current one. A click on a
// row of a scrolled grid leaves the grid where it was.
TEST_F(BeadDesignPageMainTest, PlainClicksOnKeepoutRowsChooseThemOnEveryRowAndKeepTheGridsPlace) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_TRUE(widget->isVisible());
  BeadDesignPage& page = widget->Page();
  clsBeadEdit* edit = page.Editor();
  ASSERT_NE(edit, nullptr);
  // Keep-out i of a side spans x 2i .. 2i + 1 (its centre at 2i + 0.5), y 0 .. 1 on the top and
  // y 2 .. 3 on the bottom.
  std::vector<std::shared_ptr<qsb::KeepOut>> top, bottom;
  for (int i = 0; i < 40; ++i)
    top.push_back(edit->AddBeadKeepout(board.get(), 1, 2.0f * i, 0, 2.0f * i + 1, 1, "BDKeepout", 2));
  for (int i = 0; i < 3; ++i)
    bottom.push_back(edit->AddBeadKeepout(board.get(), 2, 2.0f * i, 2, 2.0f * i + 1, 3, "BDKeepout", 2));
  page.RefreshKeepoutRows();
  for (int i = 0; i < widget->Tabs()->count(); ++i)
    if (widget->Tabs()->tabText(i) == "Keepouts") widget->Tabs()->setCurrentIndex(i);
  QTableView* grids[2] = {widget->GridView(kTopKeepoutGrid), widget->GridView(kBottomKeepoutGrid)};
  ASSERT_TRUE(grids[0]->isVisible() && grids[1]->isVisible());
  ASSERT_EQ(grids[0]->model()->rowCount(), 40);
  QApplication::setActiveWindow(window.get());
  const auto clickRow = [&](int side, int row) {
    QTableView* grid = grids[side - 1];
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    ASSERT_TRUE(grid->viewport()->rect().contains(at)) << grid->viewport()->height();
    grid->setFocus(Qt::MouseFocusReason);  // the press gives the grid the focus
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
    QCoreApplication::processEvents();
  };
  const auto onlySelected = [&](int side, int row) {
    for (int s : {1, 2})
      for (size_t i = 0; i < (s == 1 ? top : bottom).size(); ++i)
        EXPECT_EQ((s == 1 ? top : bottom)[i]->Selected(), s == side && static_cast<int>(i) == row)
            << "side " << s << " keep-out " << i;
  };
  struct Step {
    int side;
    int row;
  };
  const Step steps[] = {{2, 1}, {1, 0}, {2, 0}, {2, 2}, {1, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "side " << step.side << " row " << step.row);
    clickRow(step.side, step.row);
    onlySelected(step.side, step.row);
    EXPECT_EQ(window->Views().Quorvex1().Side(), step.side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom);
    EXPECT_FLOAT_EQ(window->Views().Quorvex1().CenterX(), 2.0f * step.row + 0.5f);
    EXPECT_FLOAT_EQ(window->Views().Quorvex1().CenterY(), step.side == 1 ? 0.5f : 2.5f);
  }
  // The other side's keep-out chosen again elsewhere (the views' own selection), then a plain click
  // on the top grid's current row: that keep-out alone selected again, the view back on it.
  bottom[2]->SetSelected(true);
  top[0]->SetSelected(false);
  window->Views().Quorvex1().SetSide(qsb::qviSides::qvBottom, 4.5f, 2.5f);
  clickRow(1, 0);
  onlySelected(1, 0);
  EXPECT_EQ(window->Views().Quorvex1().Side(), qsb::qviSides::qvTop);
  EXPECT_FLOAT_EQ(window->Views().Quorvex1().CenterX(), 0.5f);
  // A scrolled top grid: the row clicked stays the current one and the grid does not scroll back.
  QScrollBar* scroll = grids[0]->verticalScrollBar();
  ASSERT_GE(scroll->maximum(), 10);
  scroll->setValue(10);
  clickRow(1, 11);
  onlySelected(1, 11);
  EXPECT_EQ(scroll->value(), 10);
  EXPECT_EQ(grids[0]->currentIndex().row(), 11);
  EXPECT_FLOAT_EQ(window->Views().Quorvex1().CenterX(), 22.5f);
}

// A trace-length row's net is made current without the views' own redraw step: the compare nets
// grid keeps the row the user chose there (the no-redraw form does not show the net's compare
// row), and the views are redrawn once after.
TEST_F(BeadDesignPageMainTest, TraceLengthRowNetLeavesTheCompareNetsRowAlone) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  Click(window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)"));
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_TRUE(widget->isVisible());
  BeadDesignPage& page = widget->Page();
  page.List(kBeadCountsList).UserClick(page.List(kBeadCountsList).At(0).key);  // "All Nets"
  QTableView* lengths = widget->GridView(kTraceLengthsGrid);
  ASSERT_GT(lengths->model()->rowCount(), 2);
  const std::string rowNet = lengths->model()->index(2, 0).data().toString().toStdString();
  // The compare nets grid lists another net of the board, its row chosen.
  std::shared_ptr<clsNet> listed;
  for (const auto& net : *board->Nets())
    if (net && net->Name(0) != rowNet && (listed = gfGetMyNet(net.get()))) break;
  ASSERT_NE(listed, nullptr);
  gCompareReport().Nets = {listed};
  platform::DataGrid* compareNets = gfCompareGrid(kFamilyNets);
  ASSERT_NE(compareNets, nullptr);
  compareNets->Refresh();
  ASSERT_TRUE(compareNets->AddSelBookmark("0"));
  lengths->setCurrentIndex(lengths->model()->index(2, 0));
  const auto net = board->Nets()->Current(qsb::qviWhichNet::qvNet1);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->Name(0), rowNet);
  EXPECT_EQ(compareNets->SelBookmarkCount(), 1);
  gCompareReport() = CompareReportSelection{};
}

// While the bead section is open its header shows the editor's caption, here the one the board's
// own design was given by its built-in set.
TEST_F(BeadDesignPageMainTest, OpenBeadHeaderShowsTheEditorsCaption) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ASSERT_NE(LoadVideoBoard(), nullptr);
  auto* header = window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)");
  ASSERT_NE(header, nullptr);
  Click(header);
  ASSERT_EQ(Program().window.designViewMode, 3);
  MainBeadDesign().InitBeadsDef(2);
  window->Views().Quorvex1().SetUnits(qsb::qviUnits::qvMilliMeters);  // a display refresh
  EXPECT_EQ(header->text().toStdString(), "Max 3 Mil SM Reg Error");
}

// A display refresh while the bead section is closed shows "Beads Design" in its header.
TEST_F(BeadDesignPageMainTest, ClosedBeadHeaderShowsBeadsDesignAfterARefresh) {
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  auto* header = centre->findChild<QLabel*>("lblDesign(3)");
  ASSERT_NE(header, nullptr);
  Click(header);
  ASSERT_EQ(Program().window.designViewMode, 3);
  Click(header);
  ASSERT_EQ(Program().window.designViewMode, 0);
  EXPECT_EQ(header->text().toStdString(), "Bead Design");
  window->Views().Quorvex1().SetUnits(qsb::qviUnits::qvMilliMeters);
  EXPECT_EQ(header->text().toStdString(), "Beads Design");
}

// The report format chosen in the prompt opened from the bead page's "Format" item is named by
// that item and by the current item panel's Print menus.
TEST_F(BeadDesignPageMainTest, ChosenReportFormatNamesTheBeadAndCurrentItemFormatItems) {
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  auto* current = window->findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(current, nullptr);
  QAction* beadFormat = nullptr;
  for (QToolButton* b : widget->findChildren<QToolButton*>("FileSave"))
    if (b->menu() && b->menu()->findChild<QAction*>("RF")) beadFormat = b->menu()->findChild<QAction*>("RF");
  ASSERT_NE(beadFormat, nullptr);
  std::vector<QAction*> printFormats;
  for (int i = 0; i < 3; ++i) {
    auto* bar = current->findChild<QToolBar*>(QString("tbCurrent(%1)").arg(i));
    ASSERT_NE(bar, nullptr) << i;
    QAction* item = bar->findChild<QAction*>("RF");
    ASSERT_NE(item, nullptr) << i;
    printFormats.push_back(item);
  }
  settings->DeleteSetting(Program().settingsApp, "Settings", "FormatPrompt");
  // The prompt is modal: answered "Tab Delimitted" with Enter once it shows.
  bool answered = false;
  QTimer::singleShot(0, window.get(), [&answered] {
    auto* prompt = dynamic_cast<FormatPromptDialog*>(QApplication::activeModalWidget());
    if (!prompt) return;
    prompt->findChild<QRadioButton*>("optFormat1")->setChecked(true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(prompt, &press);
    answered = true;
  });
  beadFormat->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(answered) << "the format prompt did not show";
  EXPECT_EQ(gfReportFormat(), 2);
  EXPECT_EQ(beadFormat->text().toStdString(), "Report Format: Tab Delimitted");
  for (QAction* item : printFormats) EXPECT_EQ(item->text().toStdString(), "Report Format: Tab Delimitted");
}

// The page's draw commands put the main view into their cursor mode with the cross-hair pointer
// and the search on click off, as every other draw command of the program does.
TEST_F(BeadDesignPageMainTest, BeadDrawCommandsGiveTheViewTheCrossPointer) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  Click(centre->findChild<QLabel*>("lblDesign(3)"));
  ASSERT_TRUE(widget->isVisible());
  qsb::Quorvex& view = window->Views().Quorvex1();
  qsb::qviSides side = qsb::qviSides::qvTop;
  view.SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  view.SetMarker(qsb::qviWhichMarker::qvMarker2, 2, 2, side, true);
  const struct {
    int32_t bar;
    const char* button;
    const char* entry;  // empty: the button itself
    int32_t mode;
  } rows[] = {{3, "DrawRectKeepout", "", 64},         {3, "DrawPolygonKeepout", "", 65},
              {3, "DrawRectKeepout", "DKO", 64},      {3, "DrawPolygonKeepout", "DrawPolygon", 65},
              {0, "Keepout", "DKO", 64},              {3, "DrawPolygonKeepout", "StartMarks", 66}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.button) + " " + row.entry);
    window->Views().CancelCursor();
    ASSERT_NE(view.MousePointer(), qsb::qviMousePointers::qvMPCross);
    ASSERT_TRUE(view.MouseClickAutoSearch());
    QToolButton* button = widget->Button(row.bar, row.button);
    ASSERT_NE(button, nullptr);
    if (*row.entry) {
      QAction* entry = button->menu() ? button->menu()->findChild<QAction*>(row.entry) : nullptr;
      ASSERT_NE(entry, nullptr);
      entry->trigger();
    } else {
      button->click();
    }
    EXPECT_EQ(window->Views().gCursorMode, row.mode);
    EXPECT_EQ(view.MousePointer(), qsb::qviMousePointers::qvMPCross);
    EXPECT_FALSE(view.MouseClickAutoSearch());
  }
  window->Views().CancelCursor();
}

// The Cut Down Areas page's nudge entries choose the direction and change and ask the steps
// without a board, as those of the Keepouts page do.
TEST_F(BeadDesignPageMainTest, CutDownNudgeEntriesWorkWithoutABoard) {
  ASSERT_EQ(CurrentSession().CurrentBoard(), nullptr);
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  const auto item = [widget](const char* button, const char* key) -> QAction* {
    QToolButton* b = widget->Button(4, button);
    return b && b->menu() ? b->menu()->findChild<QAction*>(key) : nullptr;
  };
  ASSERT_NE(item("NudgeDir", "NudgeUp"), nullptr);
  item("NudgeDir", "NudgeUp")->trigger();
  EXPECT_EQ(widget->Page().ButtonImage(4, "NudgeDir"), "NudgeUp");
  item("NudgeSize", "ContractHeight")->trigger();
  EXPECT_EQ(widget->Page().ButtonImage(4, "NudgeSize"), "ContractHeight");
  gBeadNudgeValues() = {};
  messages->QueueText("0.03");
  item("NudgeDir", "SLNV")->trigger();
  EXPECT_FLOAT_EQ(gBeadNudgeValues().location, 0.03f);
  messages->QueueText("0.04");
  item("NudgeSize", "SSNV")->trigger();
  EXPECT_FLOAT_EQ(gBeadNudgeValues().size, 0.04f);
}

// A keep-out added, moved or deleted and a cut-down moved from the page are edits of the
// project: closing the main window afterwards asks to save it. A nudge with nothing selected
// changes nothing.
TEST_F(BeadDesignPageMainTest, KeepoutAndCutDownEditsFromThePageAskToSaveAtTheClose) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  Click(centre->findChild<QLabel*>("lblDesign(3)"));
  ASSERT_TRUE(widget->isVisible());
  qsb::Quorvex& view = window->Views().Quorvex1();
  view.SetSide(qsb::qviSides::qvTop);
  qsb::qviSides side = qsb::qviSides::qvTop;
  view.SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  view.SetMarker(qsb::qviWhichMarker::qvMarker2, 2, 2, side, true);
  auto paste = gfGetPasteMaskLayer(board.get(), 1);
  if (!paste) {
    paste = board->Layers()->Add("TopPasteStencil", qsb::qviLayerTypes::qvLTPasteMask, "Top");
    paste->SetSurface(qsb::qviSides::qvTop);
  }
  const auto area = gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown");
  ASSERT_NE(area, nullptr);
  const auto entry = [widget](int32_t bar, const char* button, const char* key) {
    QToolButton* b = widget->Button(bar, button);
    QAction* a = b && b->menu() ? b->menu()->findChild<QAction*>(key) : nullptr;
    ASSERT_NE(a, nullptr) << key;
    a->trigger();
  };
  const auto selectOneKeepout = [&] {
    gsUnselectKeepOuts(board.get(), 4);
    MainBeadDesign().AddBeadKeepout(board.get(), 1, 3, 3, 4, 4, "BDKeepout", 2)->SetSelected(true);
  };
  const struct {
    const char* name;
    std::function<void()> edit;
    bool changes;
  } rows[] = {
      {"keep-out from the markers", [&] { entry(3, "DrawRectKeepout", "AKOMK12"); }, true},
      {"keep-out nudged",
       [&] {
         selectOneKeepout();
         widget->Button(3, "NudgeDir")->click();
       },
       true},
      {"keep-out resized",
       [&] {
         selectOneKeepout();
         widget->Button(3, "NudgeSize")->click();
       },
       true},
      {"keep-out deleted",
       [&] {
         selectOneKeepout();
         messages->QueueAnswer(platform::MsgBoxResult::Yes);
         entry(3, "DeleteKeepouts", "DSKO");
       },
       true},
      {"keep-out nudged with none selected",
       [&] {
         gsUnselectKeepOuts(board.get(), 4);
         widget->Button(3, "NudgeDir")->click();
       },
       false},
      {"cut-down nudged",
       [&] {
         area->SetVertexSelect(1, true);
         widget->Button(4, "NudgeDir")->click();
       },
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CurrentSession().SetProjectChanged(false);
    row.edit();
    EXPECT_EQ(CurrentSession().ProjectChanged(), row.changes);
    if (!row.changes) continue;
    messages->QueueAnswer(platform::MsgBoxResult::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages->Last().text, "Save changes to the current fixture file?");
    EXPECT_TRUE(window->isVisible());
  }
  CurrentSession().SetProjectChanged(false);
}

// "Open" of the Gerber page shows the Gerber window in its mask layer view on the current board;
// the page's save menu lists the mask reports too.
TEST_F(BeadDesignPageMainTest, GerberPageOpenShowsTheMaskLayerViewOfTheCurrentBoard) {
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  QToolButton* save = widget->Button(6, "FileSave");
  ASSERT_TRUE(save && save->menu());
  QAction* masks = save->menu()->findChild<QAction*>("PMR");
  EXPECT_NE(masks, nullptr);
  if (masks) EXPECT_EQ(masks->text().toStdString(), "Print Mask Reports");

  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  gfrmGerber().SetView(false);
  gfrmGerber().SetCB(nullptr);
  QToolButton* open = widget->Button(6, "Open");
  ASSERT_NE(open, nullptr);
  open->click();
  QWidget* shown = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->isWindow() && w->isVisible() && w->objectName() == "frmGerber") shown = w;
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(gfrmGerber().maskMode);
  EXPECT_EQ(gfrmGerber().Board(), board.get());
  ASSERT_EQ(gfrmGerber().rows.size(), 4u);
  EXPECT_EQ(gfrmGerber().rows[0].LayerType, 6);
  shown->close();
}

// "Defaults" and "Stencil" hand their window the page's design on every click: a window left
// open while the page took another design (the current board changed) edits the new one.
TEST_F(BeadDesignPageMainTest, StencilAndDefaultsWindowsTakeThePagesDesignOnEveryClick) {
  BeadDesignPageWidget* widget = window->Panes().BeadPage();
  ASSERT_NE(widget, nullptr);
  const auto shownOf = [this](const char* name) -> QWidget* {
    for (QWidget* w : window->findChildren<QWidget*>())
      if (w->isWindow() && w->isVisible() && w->objectName() == name) return w;
    return nullptr;
  };
  const struct {
    int32_t bar;
    const char* key;
    const char* form;
  } rows[] = {{0, "Defaults", "frmBeadDefaults"}, {0, "Stencil", "frmStencilSettings"},
              {1, "Stencil", "frmStencilSettings"}};
  float ratio = 0.7f;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.bar) + " " + row.key);
    QToolButton* button = widget->Button(row.bar, row.key);
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_NE(shownOf(row.form), nullptr);
    // What binding another board does: the page takes that board's design. The first stays
    // alive here so that a window still holding it reads no freed design.
    const auto previous = Program().beadDesign;
    auto next = std::make_shared<clsBeadEdit>();
    next->PasteMetalRatio = ratio;
    Program().beadDesign = next;
    button->click();
    QWidget* shown = shownOf(row.form);
    ASSERT_NE(shown, nullptr);
    auto* box = shown->findChild<QLineEdit*>("txtBeadSettings1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), platform::FormatSingle(ratio));
    box->setText("0.65");
    Q_EMIT box->editingFinished();
    if (auto* ok = shown->findChild<QPushButton*>("cmdOK")) ok->click();
    EXPECT_FLOAT_EQ(next->PasteMetalRatio, 0.65f);
    shown->close();
    ratio += 0.05f;
  }
}

}  // namespace
}  // namespace qx::test
