// Entries of the main window's menus and toolbars, tried on the video board in the shown window
// offscreen: each enabled entry changes what its command changes (the board picture, a list
// mode, a pane), or opens its window; a failed File > Open leaves the open board as it was.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/base/file_helpers.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/settings_notes.h"
#include "app/fixture/plate_edit.h"
#include "app/fixture/plates.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_layout.h"
#include "app/shell/project_files.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/layers/layers.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/progress_bar.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class MainWindowEntriesTest : public ShownMainWindowTest {
 protected:
  bool LoadVideo() {
    const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!std::filesystem::exists(path)) return false;
    return AddGenCADBoard(*window, path);
  }
  QImage Picture() {
    QApplication::processEvents();
    return window->Quorvex1().Picture().Image().copy();
  }
  QAction* Button(int16_t toolbar, const char* key) { return window->MainBars().ButtonAction(toolbar, key); }
  static QAction* Item(QAction* button, const char* key) {
    if (!button || !button->menu()) return nullptr;
    for (QAction* a : button->menu()->actions())
      if (a->objectName() == key) return a;
    return nullptr;
  }
  // Triggers a drop-down button's item, which must be there and enabled.
  void Choose(int16_t toolbar, const char* button, const char* item) {
    QAction* a = Item(Button(toolbar, button), item);
    ASSERT_NE(a, nullptr) << button << " > " << item;
    ASSERT_TRUE(a->isEnabled()) << button << " > " << item;
    a->trigger();
  }
  static int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
  }
  QWidget* VisibleTop(const char* name) {
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName() == name) return w;
    for (QWidget* w : window->findChildren<QWidget*>(name))
      if (w->isVisible() && w->isWindow()) return w;
    return nullptr;
  }
};

// The events a load lets through, each seeing whether the window's progress bar is up.
class BarSeeingPump final : public platform::EventPump {
 public:
  explicit BarSeeingPump(const platform::ProgressBar& bar) : bar_(bar) {}
  void DoEvents() override { shownCount += bar_.Visible() ? 1 : 0; }
  int shownCount = 0;

 private:
  const platform::ProgressBar& bar_;
};

// Opening a board shows the compile on the window's progress bar and takes the bar away at the
// compile's end.
TEST_F(MainWindowEntriesTest, OpeningABoardShowsItsCompileAndHidesTheBarAfter) {
  const platform::ProgressBar& bar = window->MainMenuCommands().Progress().Bar();
  auto pump = std::make_shared<BarSeeingPump>(bar);
  platform::SetEventPump(pump);
  const bool loaded = LoadVideo();
  platform::SetEventPump(nullptr);
  if (!loaded) GTEST_SKIP() << "sample files not found";
  EXPECT_GT(pump->shownCount, 0);
  EXPECT_FALSE(bar.Visible());
}

// What view port 0's status bar shows at each event a load lets through while the bar is up.
class StatusSeeingPump final : public platform::EventPump {
 public:
  StatusSeeingPump(const platform::ProgressBar& bar, QStatusBar& status) : bar_(bar), status_(status) {}
  void DoEvents() override {
    if (!bar_.Visible()) return;
    ++shown;
    const QWidget* frame = status_.parentWidget();
    if (status_.currentMessage().isEmpty()) ++withoutMessage;
    if (status_.x() != 0 || status_.width() != frame->width()) ++notAcross;
    if (QWidget* side = status_.findChild<QLabel*>("Side"); side && side->isVisibleTo(&status_)) ++panelsShown;
  }
  int shown = 0, withoutMessage = 0, notAcross = 0, panelsShown = 0;

 private:
  const platform::ProgressBar& bar_;
  QStatusBar& status_;
};

// While a board opens, the main view's status bar shows the load's message alone across the
// whole frame; at the end it has its panels back in their place.
TEST_F(MainWindowEntriesTest, OpeningABoardShowsItsMessageOnTheMainViewsStatusBar) {
  QApplication::processEvents();
  auto* status = window->findChild<QStatusBar*>("sbViewPort(0)");
  ASSERT_NE(status, nullptr);
  auto pump = std::make_shared<StatusSeeingPump>(window->MainMenuCommands().Progress().Bar(), *status);
  platform::SetEventPump(pump);
  const bool loaded = LoadVideo();
  platform::SetEventPump(nullptr);
  if (!loaded) GTEST_SKIP() << "sample files not found";
  ASSERT_GT(pump->shown, 0);
  EXPECT_EQ(pump->withoutMessage, 0);
  EXPECT_EQ(pump->notAcross, 0);
  EXPECT_EQ(pump->panelsShown, 0);
  QApplication::processEvents();
  EXPECT_TRUE(status->currentMessage().isEmpty());
  // The frame's own layout gives the status bar no other place than the one it has.
  const QRect restored = status->geometry();
  window->Views().ResizeQuorvexPB(0);
  EXPECT_EQ(status->geometry(), restored);
  QWidget* side = status->findChild<QLabel*>("Side");
  ASSERT_NE(side, nullptr);
  EXPECT_TRUE(side->isVisibleTo(status));
}

TEST_F(MainWindowEntriesTest, EveryDrawModeDrawsTheBoardItsOwnWayAndRedrawKeepsIt) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  const char* modes[] = {"DrawAll", "DrawPads", "DrawParts", "DrawOutlines"};
  QImage pictures[4];
  for (int m = 0; m < 4; ++m) {
    Choose(kViewPortToolbar1, "DrawMode", modes[m]);
    Button(kViewPortToolbar1, "Redraw")->trigger();
    pictures[m] = Picture();
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(pictures[a], pictures[b]) << modes[a] << " and " << modes[b];
  // The button steps the mode: from outlines back to "Draw All".
  Button(kViewPortToolbar1, "DrawMode")->trigger();
  EXPECT_EQ(window->Views().CircuitBoardView(), 0);
  EXPECT_EQ(Picture(), pictures[0]);
}

TEST_F(MainWindowEntriesTest, NetClassHighlightsColourTheGroundNetGreen) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  Choose(kViewPortToolbar1, "DrawMode", "DrawAll");
  const QRgb green = qRgb(0, 255, 0);
  const int before = CountColour(Picture(), green);
  Choose(kMainToolbar, "Unprobed", "HLGround");
  const int ground = CountColour(Picture(), green);
  EXPECT_GT(ground, before + 100);
  // Another class takes the colour off the ground net; clearing takes every highlight off.
  Choose(kMainToolbar, "Unprobed", "HLCritical");
  EXPECT_LT(CountColour(Picture(), green), ground);
  Choose(kMainToolbar, "Unprobed", "HLGround");
  EXPECT_EQ(CountColour(Picture(), green), ground);
  Button(kMainToolbar, "ClearHighlights")->trigger();
  EXPECT_EQ(CountColour(Picture(), green), before);
}

// The view port's Markers button face: the next click places a marker, under a cross-hair, in
// both views of a split view.
TEST_F(MainWindowEntriesTest, TheMarkersButtonSetsTheMarkerModeWithACrossHair) {
  QAction* markers = Button(kViewPortToolbar1, "Markers");
  ASSERT_NE(markers, nullptr);
  markers->trigger();
  EXPECT_EQ(window->Views().gCursorMode, 10);
  EXPECT_EQ(window->Quorvex1().View().MousePointer(), qsb::qviMousePointers::qvMPCross);
  EXPECT_FALSE(window->Quorvex1().View().MouseClickAutoSearch());
}

// "Clear All Highlights" on the main toolbar: on the plates panel the plate's selection goes
// first; the package keep-out button comes up with its outlines, so one click shows them again.
TEST_F(MainWindowEntriesTest, ClearAllHighlightsReleasesTheKeepoutButtonAndThePlateSelection) {
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  auto plate = gfAddPlate(product.get(), "Top", 1, -5, -5, 15, 15);
  gsSetCurrentPlate(plate);
  auto cutout = gPlateEdit().AddCutoutShape(plate.get(), nullptr, 15, 6, 6, 8, 8, 0.125f, "EM", 1, 0);
  ASSERT_TRUE(cutout);
  cutout->SetSelected(true);
  Program().window.designViewMode = 2;
  QAction* keepout = Button(kMainToolbar, "PackageKeepout");
  ASSERT_NE(keepout, nullptr);
  keepout->trigger();
  const ToolbarButton* button = window->MainMenuCommands().ToolbarAt(kMainToolbar).Find("PackageKeepout");
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->value, 1);
  ASSERT_TRUE(keepout->isChecked());
  Button(kMainToolbar, "ClearHighlights")->trigger();
  EXPECT_EQ(button->value, 0);
  EXPECT_FALSE(keepout->isChecked());
  EXPECT_FALSE(cutout->Selected());
  keepout->trigger();
  EXPECT_EQ(button->value, 1);
}

// File > Open takes the highlights off whether or not a project was read: a cancelled open
// releases the highlight button and clears the picture's highlighted nets.
TEST_F(MainWindowEntriesTest, ACancelledOpenTakesTheHighlightsOff) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  Choose(kViewPortToolbar1, "DrawMode", "DrawAll");
  const QRgb green = qRgb(0, 255, 0);
  const int before = CountColour(Picture(), green);
  Choose(kMainToolbar, "Unprobed", "HLGround");
  ASSERT_GT(CountColour(Picture(), green), before + 100);
  Choose(kMainToolbar, "PadColor", "HPA");
  const ToolbarButton* padColor = window->MainMenuCommands().ToolbarAt(kMainToolbar).Find("PadColor");
  ASSERT_NE(padColor, nullptr);
  ASSERT_EQ(padColor->value, 1);
  CurrentSession().SetProjectChanged(false);  // no save question
  messages->ClearShown();
  window->MainBars().EntryAction("mnuFixture(1)")->trigger();  // the file prompt is cancelled
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_TRUE(messages->Shown().back().cancelled);
  EXPECT_EQ(padColor->value, 0);
  EXPECT_EQ(CountColour(Picture(), green), before);
  EXPECT_NE(window->Quorvex1().View().CurrentCircuitBoard(), nullptr) << "the open board stays";
}

TEST_F(MainWindowEntriesTest, ShowPartsAndTheRulerChangeThePicture) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  const QImage start = Picture();
  QAction* parts = Button(kMainToolbar, "ShowParts");
  parts->trigger();
  const QImage noParts = Picture();
  EXPECT_NE(noParts, start);
  // The button menu's "Show Parts" has no command: only the face turns the parts over.
  const bool pressed = parts->isChecked();
  Choose(kMainToolbar, "ShowParts", "ShowParts");
  EXPECT_EQ(Picture(), noParts);
  EXPECT_FALSE(CurrentSession().CurrentBoard()->Parts()->Visible());
  EXPECT_EQ(parts->isChecked(), pressed);
  parts->trigger();
  EXPECT_EQ(Picture(), start);
  Choose(kMainToolbar, "ShowGrid", "SR");
  EXPECT_TRUE(window->Quorvex1().View().Grid()->Visible());
  Button(kViewPortToolbar1, "Redraw")->trigger();
  EXPECT_NE(Picture(), start);
}

TEST_F(MainWindowEntriesTest, ListChoicesSetTheListModesTheViewsDrawBy) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  struct Case {
    const char* button;
    const char* item;
    int32_t mode;
    const char* saved;  // the "ProbeListView" setting afterwards, "" unchanged
  };
  const Case cases[] = {{"ShowProbes", "LPIndex", 3, "3"},     {"ShowProbes", "LPNames", 1, "1"},
                        {"ShowAlts", "LANumbers", 0, "1"},     {"ShowProbes", "LPPartNumbers", 4, "4"},
                        {"ShowAlts", "LANames", 1, "4"},       {"ShowProbes", "LPNumbers", 0, "0"}};
  for (const Case& c : cases) {
    Choose(kMainToolbar, c.button, c.item);
    EXPECT_EQ(Program().tables.gnProbeListView, c.mode) << c.item;
    EXPECT_EQ(GetTarnwickSetting("ProbeListView", ""), c.saved) << c.item;
  }
  // The chosen probe list is marked in its menu.
  EXPECT_TRUE(Item(Button(kMainToolbar, "ShowProbes"), "LPNumbers")->text().startsWith("-> "));
  EXPECT_FALSE(Item(Button(kMainToolbar, "ShowProbes"), "LPIndex")->text().startsWith("-> "));
}

TEST_F(MainWindowEntriesTest, PrintButtonAndEntriesOpenThePrintWindow) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  QAction* print = Button(kMainToolbar, "Print");
  ASSERT_TRUE(print->isEnabled());
  print->trigger();
  EXPECT_NE(VisibleTop("frmPrint"), nullptr);
  EXPECT_TRUE(window->Views().gPrintWindowOpen);
}

TEST_F(MainWindowEntriesTest, TestersPrintOpensTheWriterOfTheCurrentTesterOrIsGreyed) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  QAction* entry = window->MainBars().EntryAction("mnuTesters(0)");
  ASSERT_NE(entry, nullptr);
  QAction* menu = window->MainBars().EntryAction("Testers");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->menu(), nullptr);
  // No tester chosen: nothing to write, the entry says so.
  Program().tables.currentTesterKey.clear();
  Q_EMIT menu->menu()->aboutToShow();
  EXPECT_FALSE(entry->isEnabled());
  EXPECT_EQ(entry->toolTip().toStdString(), kNotAvailable);
  // The 3070 tester: its board file writer opens.
  Program().tables.currentTesterKey = "KZ3070|";
  Q_EMIT menu->menu()->aboutToShow();
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  EXPECT_NE(VisibleTop("frm3070Reports"), nullptr);
}

TEST_F(MainWindowEntriesTest, ResetInternalSizingPutsTheHorizontalSplitterBack) {
  MainLayout& layout = window->Panes().Layout();
  SaveTarnwickSetting("HSplitterTop", "1500");
  layout.C(Ctl::imgHSplitter).Top = 2600;
  QAction* entry = window->MainBars().EntryAction("mnuWindow(1)");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  // Below 2000 twips in a window under 10000 twips high: 2000.
  const double inner = window->centralWidget()->height() * 15.0;
  const double expected = inner > 10000 ? 0.7 * inner : 2000;
  EXPECT_NEAR(layout.C(Ctl::imgHSplitter).Top, expected, 30);

  // A top saved in a much taller window: the splitter stays inside this one, at most as low as a
  // drag can take it.
  SaveTarnwickSetting("HSplitterTop", "99999");
  entry->trigger();
  QApplication::processEvents();
  EXPECT_NEAR(layout.C(Ctl::imgHSplitter).Top, std::max(kMaxHSplitterShare * inner, kMinHSplitterTop), 30);
  QWidget* splitter = window->Panes().Widget(Ctl::imgHSplitter);
  ASSERT_NE(splitter, nullptr);
  EXPECT_LT(splitter->geometry().bottom(), window->Panes().height());
  // The design centre below it starts inside the window.
  QWidget* centre = window->Panes().DesignCentre();
  ASSERT_NE(centre, nullptr);
  EXPECT_LT(centre->geometry().top(), window->Panes().height());
}

TEST_F(MainWindowEntriesTest, LowerStripHasNoTabsAndShowsTheBoardTree) {
  // The window's load removed the lower strip's design-time tab, before and after a board opens.
  auto* strip = window->findChild<QTabBar*>("tabViews(1)");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->count(), 0);
  EXPECT_TRUE(window->Panes().Layout().tabs[1].empty());
  // The tree moves up into the removed tab's place at once, not at the next resize.
  QWidget* pane = window->findChild<QWidget*>("tvProject(3)");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->geometry().top(), strip->geometry().top());
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  QApplication::processEvents();
  EXPECT_EQ(strip->count(), 0);
  EXPECT_EQ(pane->geometry().top(), strip->geometry().top());
  EXPECT_TRUE(pane->isVisible());
  // The tree fills the strip's area: below the strips' splitter, inside the explorer pane.
  QWidget* splitter = window->findChild<QWidget*>("imgViewSplitter(0)");
  ASSERT_NE(splitter, nullptr);
  EXPECT_GE(pane->geometry().top(), splitter->geometry().bottom());
  EXPECT_GT(pane->height(), 0);
  EXPECT_LE(pane->geometry().bottom(), pane->parentWidget()->height());
  auto* tree = pane->findChild<QTreeView*>();
  ASSERT_NE(tree, nullptr);
  EXPECT_GT(tree->model()->rowCount(), 0);
}

TEST_F(MainWindowEntriesTest, TypingInTheNotesTabMakesANote) {
  auto* strip = window->findChild<QTabBar*>("tabViews(0)");
  ASSERT_NE(strip, nullptr);
  int notes = -1;
  for (int i = 0; i < strip->count(); ++i)
    if (strip->tabText(i) == "Notes") notes = i;
  ASSERT_GE(notes, 0);
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(notes).center());
  QApplication::processEvents();
  auto* box = window->findChild<QTextEdit*>("rtbNotes");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  ASSERT_TRUE(box->isEnabled());
  box->setFocus();
  QTest::keyClicks(box, "Fixture rev B");
  QApplication::processEvents();
  EXPECT_EQ(CurrentSession().System().Notes().Count(), 1);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(ProjectNotes().CountPanel(), "1 of 1");
  bool shown = false;
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->isVisible() && l->text() == "1 of 1") shown = true;
  EXPECT_TRUE(shown);
}

TEST_F(MainWindowEntriesTest, AFailedOpenLeavesTheOpenBoardAndNamesTheFile) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  Session& session = CurrentSession();
  const auto board = session.CurrentBoard();
  ASSERT_NE(board, nullptr);
  const std::string name = board->Name();
  const int32_t parts = board->Parts()->Count();
  const QString caption = window->windowTitle();
  const bool changed = session.ProjectChanged();
  const std::string document = session.DocumentTitle();
  // The project cut short half-way.
  const std::string good = (dir / "good.qxp").string();
  session.System().Save(good, true);
  const std::string whole = ReadFile(good);
  const std::string bad = WriteFile("damaged.qxp", whole.substr(0, whole.size() / 2));
  messages->ClearShown();
  std::string path = bad;
  CommonDialog dialog;
  EXPECT_FALSE(gfLoadFixtureFile(path, dialog));
  // The message names the file.
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().text, "Error opening fixture: " + bad);
  // The board is still open under its name; the caption and the status are unchanged.
  auto now = session.CurrentBoard();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->Name(), name);
  EXPECT_EQ(now->Parts()->Count(), parts);
  EXPECT_EQ(window->windowTitle(), caption);
  EXPECT_EQ(session.ProjectPath(), "");
  EXPECT_EQ(session.DocumentTitle(), document);
  EXPECT_EQ(session.ProjectChanged(), changed);
  EXPECT_NE(window->Quorvex1().View().CurrentCircuitBoard(), nullptr);
}

TEST_F(MainWindowEntriesTest, LayerButtonsShowTheirLayersShortName) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  QApplication::processEvents();
  qsb::Quorvex& view = window->Quorvex1().View();
  auto board = view.CurrentCircuitBoard();
  ASSERT_NE(board, nullptr);
  int shown = 0;
  bool copper = false;
  for (const auto& layer : *board->Layers()) {
    const int32_t d = layer->pfGetLayerButtonIndex();
    if (d < 0 || d >= static_cast<int32_t>(std::size(view.lblLayers)) || !view.lblLayers[d].Visible) continue;
    ++shown;
    platform::ControlLabel label;
    qsb::gsSetLayerTypeLabel(label, static_cast<int32_t>(layer->LayerType()));
    EXPECT_TRUE(view.lblLDesc[d].Visible) << layer->Name();
    EXPECT_EQ(view.lblLDesc[d].Caption, label.Caption) << layer->Name();
    EXPECT_FALSE(label.Caption.empty()) << layer->Name();
    copper = copper || label.Caption == "CD";
  }
  EXPECT_GT(shown, 2);
  EXPECT_TRUE(copper);
  // The panel's own buttons carry their captions.
  EXPECT_EQ(view.cmdLayerSelectView.Caption, "<<");
}

TEST_F(MainWindowEntriesTest, TheToolbarOverflowClosesOnAPressElsewhere) {
  QApplication::processEvents();
  QToolBar* bar = window->findChild<QToolBar*>("tbToolBar0");
  ASSERT_NE(bar, nullptr);
  QToolButton* arrow = bar->findChild<QToolButton*>("qt_toolbar_ext_button", Qt::FindDirectChildrenOnly);
  ASSERT_NE(arrow, nullptr);
  ASSERT_TRUE(arrow->isVisible()) << "the main toolbar fits a 1000 pixel window";
  QTest::mouseClick(arrow, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(arrow->isChecked());
  // A press inside the open panel leaves it open.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(arrow->isChecked());
  // A press on the explorer's tabs closes it; the arrow opens it again.
  auto* strip = window->findChild<QTabBar*>("tabViews(0)");
  ASSERT_NE(strip, nullptr);
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
  QApplication::processEvents();
  EXPECT_FALSE(arrow->isChecked());
  QTest::mouseClick(arrow, Qt::LeftButton);
  EXPECT_TRUE(arrow->isChecked());
}

}  // namespace
}  // namespace qx::test
