// The bead design windows opened from the real main window's Tools menu, offscreen: each through
// its entry; a bead length edited in the definition tables (the ratio follows) and the design
// saved through a scripted dialog; the stencil and defaults boxes applied.
#include <cctype>
#include <QAction>
#include <QPlainTextEdit>
#include <QProcess>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/base/program_settings.h"
#include "app/model/bead_edit.h"
#include "boardlib/fixtures/fixtures.h"
#include "app/probes/bead_design.h"
#include "app/probes/qt/bead_windows.h"
#include "app/probes/qt/bead_net_rows_window.h"
#include "app/probes/qt/layer_thickness_window.h"
#include "app/base/general_report.h"
#include "app/base/layer_regions.h"
#include "app/base/model_lookups.h"
#include "app/base/qt/general_report_form.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/base/program_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "app/views/main_views.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/qt/design_centre_widget.h"
#include "platform/core/conversions.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_list_view.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/services.h"
#include "platform/ui/printers.h"
#include "platform/ui/list_view.h"
#include <QTreeView>
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"
#include "app/base/session.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class BeadWindowsMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    clsBeadEdit::BeadDefsChanged() = false;
    window = std::make_unique<MainForm>();
    window->resize(1000, 700);
    window->show();
    // The window's load gives its bead page the base set and limits 5 and 2; these tests work on
    // the tables of set 1 with one bead per net and segment.
    clsBeadEdit& design = MainBeadDesign();
    design.InitBeadsDef(1);
    design.SetMaxBeadsPerNet(1);
    design.SetMaxBeadsPerSegment(1);
  }
  void TearDown() override {
    window.reset();
    clsBeadEdit::BeadDefsChanged() = false;
    ShellTest::TearDown();
  }
  void Click(const std::string& key) {
    QAction* a = window->MainBars().EntryAction(key);
    ASSERT_NE(a, nullptr) << key;
    ASSERT_TRUE(a->isEnabled()) << key << " " << a->toolTip().toStdString();
    a->trigger();
  }
  // The sample board loaded, current and given its per-board object; null when it does not load.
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
  template <typename W>
  W* Shown() {
    for (QWidget* w : window->findChildren<QWidget*>())
      if (auto* typed = dynamic_cast<W*>(w); typed && typed->isVisible()) return typed;
    return nullptr;
  }
  static QAction* ToolbarAction(BeadDefWindow& w, const QString& text) {
    for (QAction* a : w.Toolbar().actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  static std::string Cell(platform::QtDataGrid& grid, int row, int column) {
    return grid.View()->model()->index(row, column).data().toString().toStdString();
  }
  std::unique_ptr<MainForm> window;
};

TEST_F(BeadWindowsMainTest, EachBeadDesignEntryOpensItsWindow) {
  const struct {
    int index;
    const char* objectName;
    const char* title;
  } rows[] = {{0, "frmBeadDef", "Bead Definition Tables"},
              {1, "frmStencilSettings", "Paste Stencil Settings"},
              {2, "frmBeadDefaults", "Pellanor Defaults"},
              {3, "frmBeadMaskPrint", "Pellanor Gerber Mask Print"},
              {4, "frmLayerThickness", "Layer Thickness"}};
  for (const auto& row : rows) {
    Click("mnuBeadDesign(" + std::to_string(row.index) + ")");
    QWidget* shown = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>())
      if (w->isWindow() && w->isVisible() && w->objectName() == row.objectName) shown = w;
    ASSERT_NE(shown, nullptr) << row.objectName;
    EXPECT_EQ(shown->windowTitle().toStdString(), row.title);
    // A second click brings the same window to the front.
    Click("mnuBeadDesign(" + std::to_string(row.index) + ")");
    int count = 0;
    for (QWidget* w : window->findChildren<QWidget*>())
      if (w->isWindow() && w->isVisible() && w->objectName() == row.objectName) ++count;
    EXPECT_EQ(count, 1) << row.objectName;
  }
}

TEST_F(BeadWindowsMainTest, DefinitionTablesEditABeadLengthAndSaveTheDesign) {
  Click("mnuBeadDesign(0)");
  auto* w = Shown<BeadDefWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(&*w->Logic().BeadsEdit(), &MainBeadDesign());
  platform::QtDataGrid& trace = w->Grid(0);
  ASSERT_EQ(trace.View()->model()->rowCount(), 10);
  EXPECT_EQ(Cell(trace, 0, 4), "6.67");
  EXPECT_EQ(w->Description().text().toStdString(), clsBeadEdit::kDesign1);
  // A length of 24 mil on the 3 mil row: the ratio becomes 8.
  messages->QueueText("0.024");
  Q_EMIT trace.View()->doubleClicked(trace.View()->model()->index(0, 3));
  EXPECT_FLOAT_EQ(MainBeadDesign().TraceBeadDefs[0].BeadLen, 0.024f);
  EXPECT_EQ(Cell(trace, 0, 3), "0.024");
  EXPECT_EQ(Cell(trace, 0, 4), "8");
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  // Save: no file remembered, so the dialog asks; the design goes where it says.
  const std::string path = (dir / "fine pitch.bdf").string();
  messages->QueueText(path);
  QAction* save = ToolbarAction(*w, "Save");
  ASSERT_NE(save, nullptr);
  save->trigger();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_NE(ReadFile(path).find("  <Def>0.0029|0.00325|0|8|0.024|0.003|0.006|0|</Def>\r\n"), std::string::npos);
  EXPECT_EQ(GetTarnwickSetting("DefaultBeadFile", ""), path);
  EXPECT_FALSE(clsBeadEdit::BeadDefsChanged());
  // The uVia tab shows the via grid; nothing changed since the save, so OK closes.
  w->Tabs().setCurrentIndex(1);
  EXPECT_EQ(w->Logic().SelectedTab(), 1);
  EXPECT_EQ(Cell(w->Grid(1), 0, 2), "0.005");
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
}

// "Delete" takes the selected rows of the shown tab's table and makes row 0 current; "Save Bead
// Definition File" into a folder that cannot be made says "Error opening file: " and why, and
// writes nothing.
TEST_F(BeadWindowsMainTest, DefinitionTablesDeleteRowsAndReportAFileThatDoesNotOpen) {
  Click("mnuBeadDesign(0)");
  auto* w = Shown<BeadDefWindow>();
  ASSERT_NE(w, nullptr);
  platform::QtDataGrid& trace = w->Grid(0);
  QTableView* view = trace.View();
  ASSERT_EQ(view->model()->rowCount(), 10);
  view->selectionModel()->setCurrentIndex(view->model()->index(6, 0), QItemSelectionModel::NoUpdate);
  ASSERT_TRUE(trace.AddSelBookmark("3"));
  ASSERT_TRUE(trace.AddSelBookmark("4"));
  QAction* remove = ToolbarAction(*w, "Delete");
  ASSERT_NE(remove, nullptr);
  messages->QueueAnswer(MsgBoxResult::Yes);
  remove->trigger();
  EXPECT_EQ(MainBeadDesign().TraceBeadDefs.size(), 8u);
  EXPECT_EQ(view->model()->rowCount(), 8);
  EXPECT_EQ(view->currentIndex().row(), 0);

  QAction* save = nullptr;
  for (QAction* a : w->findChildren<QAction*>())
    if (a->text() == "Save Bead Definition File") save = a;
  ASSERT_NE(save, nullptr);
  std::ofstream((dir / "afile").string()) << "x";
  const std::string path = (dir / "afile" / "x.bdf").string();
  messages->QueueText(path);
  save->trigger();
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
  EXPECT_EQ(messages->Last().text.find(path), std::string::npos) << messages->Last().text;
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_NE(GetTarnwickSetting("DefaultBeadFile", ""), path);
}

TEST_F(BeadWindowsMainTest, TheCloseBoxAsksAboutUnsavedEdits) {
  Click("mnuBeadDesign(0)");
  auto* w = Shown<BeadDefWindow>();
  ASSERT_NE(w, nullptr);
  messages->QueueText("0.0062");
  Q_EMIT w->Grid(0).View()->doubleClicked(w->Grid(0).View()->model()->index(1, 5));
  messages->QueueAnswer(MsgBoxResult::Cancel);
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(messages->Last().text, "The Bead Definition Tables have changed! Save Changes?");
  messages->QueueAnswer(MsgBoxResult::No);
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FLOAT_EQ(MainBeadDesign().TraceBeadDefs[1].FixedHeight, 0.0062f);
}

// The window opened before any board, then a board loaded and the bead page entered: the page
// takes the board's design, and the window follows it (its rows and description); with unsaved edits it closes, asking
// about them first.
TEST_F(BeadWindowsMainTest, TheDefinitionWindowFollowsTheDesignTheBeadPageTakes) {
  for (const bool edited : {false, true}) {
    SCOPED_TRACE(edited ? "unsaved edits" : "no edits");
    TearDown();
    SetUp();
    Click("mnuBeadDesign(0)");
    auto* w = Shown<BeadDefWindow>();
    ASSERT_NE(w, nullptr);
    const QPointer<BeadDefWindow> guard(w);
    std::weak_ptr<clsBeadEdit> before = MainBeadDesignShared();
    if (edited) {
      messages->QueueText("0.0062");
      Q_EMIT w->Grid(0).View()->doubleClicked(w->Grid(0).View()->model()->index(1, 5));
      ASSERT_TRUE(clsBeadEdit::BeadDefsChanged());
    }
    // A board with its own design, then the design centre's "Bead Design" header clicked: the
    // page takes the board's design and lets its own go.
    ASSERT_NE(LoadVideoBoard(), nullptr);
    QLabel* header = window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)");
    ASSERT_NE(header, nullptr);
    if (edited) messages->QueueAnswer(MsgBoxResult::No);
    const QPointF at(header->width() / 2.0, header->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, header->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(header, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, header->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(header, &release);
    QApplication::processEvents();
    ASSERT_NE(before.lock().get(), &MainBeadDesign()) << "the page kept its design";
    EXPECT_EQ(before.lock(), nullptr) << "the page's own design is let go";
    if (edited) {
      EXPECT_EQ(messages->Last().text, "The Bead Definition Tables have changed! Save Changes?");
      EXPECT_TRUE(!guard || !guard->isVisible());
      continue;
    }
    ASSERT_TRUE(guard);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->Logic().BeadsEdit(), &MainBeadDesign());
    EXPECT_EQ(w->Description().text().toStdString(), MainBeadDesign().Description());
    EXPECT_EQ(w->Grid(0).View()->model()->rowCount(), static_cast<int>(MainBeadDesign().TraceBeadDefs.size()));
    // An edit reaches the design the page shows.
    messages->QueueText("0.0063");
    Q_EMIT w->Grid(0).View()->doubleClicked(w->Grid(0).View()->model()->index(0, 5));
    EXPECT_FLOAT_EQ(MainBeadDesign().TraceBeadDefs[0].FixedHeight, 0.0063f);
    clsBeadEdit::BeadDefsChanged() = false;
  }
}

// The stencil and defaults windows opened from the bead page's toolbar before any board, then a
// board loaded and the bead page entered: the page takes the board's design and lets its own go,
// and each window shows and edits the page's new design.
TEST_F(BeadWindowsMainTest, TheStencilAndDefaultsWindowsFollowTheDesignTheBeadPageTakes) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  for (const char* key : {"Stencil", "Defaults"}) {
    SCOPED_TRACE(key);
    TearDown();
    SetUp();
    // The page's first design gets a ratio the board's design does not have.
    MainBeadDesign().PasteMetalRatio = 0.7f;
    ASSERT_NE(window->Panes().BeadPage(), nullptr);
    QToolButton* button = window->Panes().BeadPage()->Button(0, key);
    ASSERT_NE(button, nullptr);
    button->click();
    QDialog* shown = std::string(key) == "Stencil" ? static_cast<QDialog*>(Shown<StencilSettingsWindow>())
                                                   : static_cast<QDialog*>(Shown<BeadDefaultsWindow>());
    ASSERT_NE(shown, nullptr);
    const QPointer<QDialog> guard(shown);
    auto* box = shown->findChild<QLineEdit*>("txtBeadSettings1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), "0.7");
    std::weak_ptr<clsBeadEdit> before = MainBeadDesignShared();

    ASSERT_NE(LoadVideoBoard(), nullptr);
    QLabel* header = window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)");
    ASSERT_NE(header, nullptr);
    const QPointF at(header->width() / 2.0, header->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, header->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(header, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, header->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(header, &release);
    QApplication::processEvents();
    ASSERT_NE(before.lock().get(), &MainBeadDesign()) << "the page kept its design";
    EXPECT_TRUE(before.expired()) << "the page's first design is still held";
    ASSERT_TRUE(guard);
    ASSERT_TRUE(shown->isVisible());
    clsBeadEdit& design = MainBeadDesign();
    ASSERT_NE(design.PasteMetalRatio, 0.7f);
    if (auto* stencil = dynamic_cast<StencilSettingsWindow*>(shown)) {
      ASSERT_EQ(stencil->Logic().BeadsEdit(), &design);
      EXPECT_EQ(stencil->Box(1).text().toStdString(), platform::FormatSingle(design.PasteMetalRatio));
      EXPECT_EQ(stencil->Grid().View()->model()->rowCount(), 7);
      // OK writes the box into the design the page shows.
      stencil->Box(1).setText("0.6");
      stencil->findChild<QPushButton*>("cmdOK")->click();
      EXPECT_FALSE(stencil->isVisible());
      EXPECT_FLOAT_EQ(design.PasteMetalRatio, 0.6f);
      EXPECT_EQ(stencil->Design(), nullptr) << "the closed window still holds the design";
    } else {
      auto* defaults = dynamic_cast<BeadDefaultsWindow*>(shown);
      ASSERT_NE(defaults, nullptr);
      EXPECT_EQ(defaults->Box(1).text().toStdString(), platform::FormatSingle(design.PasteMetalRatio));
      // An applied box reaches the design the page shows.
      defaults->Box(1).setText("0.45");
      Q_EMIT defaults->Box(1).editingFinished();
      EXPECT_FLOAT_EQ(design.PasteMetalRatio, 0.45f);
      EXPECT_EQ(defaults->Box(1).text().toStdString(), "0.45");
    }
  }
}

// The print window open on the second of two boards, then the first made current and the bead
// page entered: the page takes that board's design, and the window moves the bead mask layers
// over to it; closed, it keeps no hold on the design.
TEST_F(BeadWindowsMainTest, TheMaskPrintWindowFollowsTheDesignTheBeadPageTakes) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto first = LoadVideoBoard();
  const auto second = LoadVideoBoard();
  ASSERT_TRUE(first && second && first != second);
  ASSERT_EQ(CurrentSession().CurrentBoard(), second);
  Click("mnuBeadDesign(3)");
  auto* print = Shown<BeadMaskPrintWindow>();
  ASSERT_NE(print, nullptr);
  const QPointer<QDialog> guard(print);
  ASSERT_EQ(print->Logic().BeadEdit()->CB(), second.get());
  for (const char* key : clsBeadEdit::kBeadMaskKeys) EXPECT_TRUE(second->Layers()->pfLayerKeyExists(key)) << key;

  CurrentSession().SetCurrentBoard(first);
  QLabel* header = window->Panes().DesignCentre()->findChild<QLabel*>("lblDesign(3)");
  ASSERT_NE(header, nullptr);
  const QPointF at(header->width() / 2.0, header->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, header->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(header, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, header->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(header, &release);
  QApplication::processEvents();
  ASSERT_TRUE(guard);
  ASSERT_TRUE(print->isVisible());
  ASSERT_EQ(MainBeadDesign().CB(), first.get()) << "the page did not take the first board's design";
  EXPECT_EQ(print->Logic().BeadEdit(), &MainBeadDesign());
  for (const char* key : clsBeadEdit::kBeadMaskKeys) {
    EXPECT_TRUE(first->Layers()->pfLayerKeyExists(key)) << key;
    EXPECT_FALSE(second->Layers()->pfLayerKeyExists(key)) << key;
  }
  print->close();
  EXPECT_EQ(print->Design(), nullptr) << "the closed window still holds the design";
  for (const char* key : clsBeadEdit::kBeadMaskKeys) EXPECT_FALSE(first->Layers()->pfLayerKeyExists(key)) << key;
}

// Asked for again while open, the window takes a new copy of the tables and shows the design as
// it is now: Cancel then brings back the tables of that showing.
TEST_F(BeadWindowsMainTest, EveryShowingHandsTheWindowTheDesignAgain) {
  Click("mnuBeadDesign(0)");
  auto* w = Shown<BeadDefWindow>();
  ASSERT_NE(w, nullptr);
  messages->QueueText("0.0062");
  Q_EMIT w->Grid(0).View()->doubleClicked(w->Grid(0).View()->model()->index(1, 5));
  MainBeadDesign().AddBeadDef(0);
  MainBeadDesign().SetDescription("Second showing");
  Click("mnuBeadDesign(0)");
  ASSERT_EQ(Shown<BeadDefWindow>(), w);
  EXPECT_EQ(w->Grid(0).View()->model()->rowCount(), 11);
  EXPECT_EQ(w->Description().text().toStdString(), "Second showing");
  messages->QueueText("0.007");
  Q_EMIT w->Grid(0).View()->doubleClicked(w->Grid(0).View()->model()->index(2, 5));
  messages->QueueAnswer(MsgBoxResult::Yes);
  w->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_FALSE(w->isVisible());
  ASSERT_EQ(MainBeadDesign().TraceBeadDefs.size(), 11u);
  EXPECT_FLOAT_EQ(MainBeadDesign().TraceBeadDefs[1].FixedHeight, 0.0062f);
  EXPECT_FLOAT_EQ(MainBeadDesign().TraceBeadDefs[2].FixedHeight, 0.0057f);
}

// A cell stored through the grid, the bead type pop-up and the mask width pop-up: the grid keeps
// its current row, its selection and its first row shown.
TEST_F(BeadWindowsMainTest, AStoredCellKeepsTheGridsSelectionAndPosition) {
  Click("mnuBeadDesign(0)");
  auto* w = Shown<BeadDefWindow>();
  ASSERT_NE(w, nullptr);
  platform::QtDataGrid& trace = w->Grid(0);
  QTableView* view = trace.View();
  const struct {
    int column;
    const char* popup;
    const char* text;
  } edits[] = {{3, nullptr, "0.024"}, {2, "Mask Defined", "0.006"}, {6, "Bead Width + SM Reg Err", nullptr}};
  for (const auto& e : edits) {
    SCOPED_TRACE(e.column);
    view->selectionModel()->setCurrentIndex(view->model()->index(7, e.column), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(trace.AddSelBookmark("6"));
    ASSERT_TRUE(trace.AddSelBookmark("7"));
    view->scrollTo(view->model()->index(9, 0), QAbstractItemView::PositionAtBottom);
    const std::string first = trace.FirstRow();
    if (e.popup) messages->QueuePopup({e.popup});
    if (e.text) messages->QueueText(e.text);
    Q_EMIT view->doubleClicked(view->model()->index(7, e.column));
    EXPECT_EQ(view->currentIndex().row(), 7);
    EXPECT_EQ(trace.SelBookmarkCount(), 2);
    EXPECT_EQ(trace.FirstRow(), first);
    view->clearSelection();
  }
  EXPECT_FLOAT_EQ(MainBeadDesign().TraceBeadDefs[7].BeadLen, 0.024f);
  EXPECT_FLOAT_EQ(MainBeadDesign().TraceBeadDefs[7].BeadWidth, 0.006f);
  EXPECT_EQ(MainBeadDesign().TraceBeadDefs[7].SMSize, -1.0f);
}

// Leaving the description box marks the tables changed, also when its text did not change.
TEST_F(BeadWindowsMainTest, LeavingTheDescriptionMarksTheTablesChanged) {
  Click("mnuBeadDesign(0)");
  auto* w = Shown<BeadDefWindow>();
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  const std::string text = w->Description().text().toStdString();
  w->Description().setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(w->Description().hasFocus());
  ASSERT_FALSE(clsBeadEdit::BeadDefsChanged());
  w->Grid(0).View()->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  EXPECT_EQ(MainBeadDesign().Description(), text);
  // Again, after a save cleared the flag: still unchanged, still marked.
  clsBeadEdit::BeadDefsChanged() = false;
  w->Description().setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  w->Grid(0).View()->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  // A new text is taken the same way.
  clsBeadEdit::BeadDefsChanged() = false;
  w->Description().setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  w->Description().selectAll();
  QTest::keyClicks(&w->Description(), "Fine pitch");
  w->Grid(0).View()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(clsBeadEdit::BeadDefsChanged());
  EXPECT_EQ(MainBeadDesign().Description(), "Fine pitch");
  // Closing with No keeps the text and leaves the flag clear.
  messages->QueueAnswer(MsgBoxResult::No);
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(clsBeadEdit::BeadDefsChanged());
}

TEST_F(BeadWindowsMainTest, StencilAndDefaultsBoxesReachTheDesign) {
  Click("mnuBeadDesign(1)");
  auto* stencil = Shown<StencilSettingsWindow>();
  ASSERT_NE(stencil, nullptr);
  EXPECT_EQ(stencil->StencilTech().count(), 4);
  EXPECT_EQ(stencil->Grid().View()->model()->rowCount(), 7);
  stencil->Box(1).setText("0.02");
  Q_EMIT stencil->Box(1).editingFinished();
  EXPECT_EQ(messages->Last().text, "Enter a value from 0.05 to 1!");
  EXPECT_EQ(stencil->Box(1).text().toStdString(), "0.5");
  // The close box with both boxes wrong: each box tells its fault, and the window stays.
  {
    const QSignalBlocker quiet0(&stencil->Box(0)), quiet1(&stencil->Box(1));
    stencil->Box(0).setText("50");
    stencil->Box(1).setText("2");
  }
  messages->ClearShown();
  stencil->close();
  EXPECT_TRUE(stencil->isVisible());
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[0].text, "Enter a value from 100 to 10000!");
  EXPECT_EQ(messages->Shown()[1].text, "Enter a value from 0.05 to 1!");
  EXPECT_EQ(stencil->Box(0).text().toStdString(), "5000");
  EXPECT_EQ(stencil->Box(1).text().toStdString(), "0.5");
  stencil->Box(1).setText("0.6");
  stencil->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(stencil->isVisible());
  EXPECT_FLOAT_EQ(MainBeadDesign().PasteMetalRatio, 0.6f);

  Click("mnuBeadDesign(2)");
  auto* defaults = Shown<BeadDefaultsWindow>();
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->Box(1).text().toStdString(), "0.6");
  defaults->Box(3).setText("0.004");
  Q_EMIT defaults->Box(3).editingFinished();
  EXPECT_FLOAT_EQ(MainBeadDesign().MaskThickness(6, 1), 0.004f);
  EXPECT_FLOAT_EQ(MainBeadDesign().MaskThickness(6, 2), 0.005f);
  defaults->Box(0).setText("123");
  defaults->Box(3).setText("0.003");  // typed, not yet applied
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&defaults->Box(3), &escape);
  EXPECT_EQ(defaults->Box(0).text().toStdString(), "5000");
  EXPECT_EQ(defaults->Box(3).text().toStdString(), "0.003");
  EXPECT_FLOAT_EQ(MainBeadDesign().MaskThickness(6, 1), 0.004f);
  EXPECT_TRUE(defaults->isVisible());
}

// The print window on the sample board: a layer written through a scripted dialog; once closed
// no bead mask layer is left on the board.
TEST_F(BeadWindowsMainTest, MaskPrintWritesALayerAndLeavesNoneBehind) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto video = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, video));
  const auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  Click("mnuBeadDesign(3)");
  auto* w = Shown<BeadMaskPrintWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(MainBeadDesign().CB(), board.get());
  EXPECT_TRUE(w->Merge().isChecked());
  for (const char* key : clsBeadEdit::kBeadMaskKeys) EXPECT_TRUE(board->Layers()->pfLayerKeyExists(key)) << key;
  w->Units(1).setChecked(true);
  EXPECT_EQ(w->Logic().Units(), 3);
  const std::string path = (dir / "top paste.gbr").string();
  messages->QueueText(path);
  w->Print(1).click();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_NE(ReadFile(path).find("%MOMM*%"), std::string::npos);
  // A write that fails (the target is a folder) is told, with the error.
  const std::string folder = (dir / "folder.gbr").string();
  WriteFile("folder.gbr/kept.txt", "kept");
  messages->ClearShown();
  messages->QueueText(folder);
  w->Print(1).click();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::MsgBox);
  EXPECT_NE(messages->Last().text.find("writing " + folder + ": the file there before is unchanged."),
            std::string::npos)
      << messages->Last().text;
  EXPECT_EQ(ReadFile(folder + "/kept.txt"), "kept");
  // Pressed again while open: the same window, bound again with its options back at their start
  // and the layers built again.
  w->Merge().setChecked(false);
  const int32_t builds = w->Logic().Rebuilds();
  Click("mnuBeadDesign(3)");
  EXPECT_EQ(Shown<BeadMaskPrintWindow>(), w);
  EXPECT_EQ(w->Logic().Rebuilds(), builds + 1);
  EXPECT_TRUE(w->Merge().isChecked());
  EXPECT_TRUE(w->Logic().Merge());
  EXPECT_TRUE(w->Units(0).isChecked());
  EXPECT_EQ(w->Logic().Units(), 0);
  for (const char* key : clsBeadEdit::kBeadMaskKeys) EXPECT_TRUE(board->Layers()->pfLayerKeyExists(key)) << key;
  // Closing hands the design's board to the main view again.
  window->Views().Quorvex1().SetCurrentCircuitBoard(nullptr);
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(window->Views().Quorvex1().CurrentCircuitBoard(), board);
  for (const char* key : clsBeadEdit::kBeadMaskKeys) EXPECT_FALSE(board->Layers()->pfLayerKeyExists(key)) << key;
}

// The layer thickness window on the sample board: a cut-down thickness typed in millimetres is
// kept in inches in the area's tag and shown in millimetres again.
TEST_F(BeadWindowsMainTest, LayerThicknessEditsACutDownInMillimetres) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto video = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, video));
  const auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  auto paste = gfFindLayer(board.get(), "TOP", 6);
  if (!paste) paste = board->Layers()->Add("TopPasteStencil", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  auto area = std::make_shared<qsb::GCPolyGon>();
  area->StartAt(0, 0);
  area->LineTo(1, 0);
  area->LineTo(1, 1);
  area->LineTo(0, 0);
  area->SetClosed(true);
  area->SetKey("CutDown7");
  area->SetTag("0.004");
  paste->Regions()->Add(area, "CutDown7");
  Program().tables.gDisplayUnits = 3;
  Click("mnuBeadDesign(4)");
  auto* w = Shown<LayerThicknessWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Logic().CB(), board.get());
  platform::QtDataGrid& top = w->Grid(1);
  ASSERT_EQ(top.View()->model()->rowCount(), 1);
  EXPECT_EQ(Cell(top, 0, 0), "CutDown7");
  EXPECT_EQ(Cell(top, 0, 1), "0.1016");
  EXPECT_EQ(top.ColumnCaption(1), "Thickness (mm)");
  messages->QueueText("0.1");
  Q_EMIT top.View()->doubleClicked(top.View()->model()->index(0, 1));
  EXPECT_NEAR(std::stod(area->Tag()), 0.1 / 25.4, 1e-6);
  EXPECT_EQ(Cell(top, 0, 1), "0.1");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // With "," as the locale's decimal separator the number the range check passed is the one
  // stored, in the area's tag and in the outer layer's thickness.
  Program().gDecimalSeparator = ',';
  Program().gPointDecimal = false;
  messages->QueueText("0,2");
  Q_EMIT top.View()->doubleClicked(top.View()->model()->index(0, 1));
  EXPECT_NEAR(std::stod(area->Tag()), 0.2 / 25.4, 1e-6) << area->Tag();
  platform::QtDataGrid& layers = w->Grid(0);
  messages->QueueText("0,1524");
  Q_EMIT layers.View()->doubleClicked(layers.View()->model()->index(1, 1));
  EXPECT_NEAR(paste->Thickness(), 0.006, 1e-6);
  Program().gDecimalSeparator = '.';
  Program().gPointDecimal = true;
  // A row made current selects its area; "Nudge Up" then the button moves it up by the nudge
  // value; "Delete Selected Cut Downs" takes it after the question.
  paste->SetSurface(qsb::qviSides::qvTop);
  Program().tables.gDisplayUnits = 0;
  gBeadNudgeValues().location = 0.5f;
  Q_EMIT top.View()->clicked(top.View()->model()->index(0, 0));
  EXPECT_TRUE(area->VertexSelect(1));
  EXPECT_EQ(top.SelBookmarkCount(), 1);
  w->findChild<QAction*>("NudgeUp")->trigger();
  EXPECT_FLOAT_EQ(area->Min(qsb::qviAxes::qvYAxis), 0);
  EXPECT_EQ(w->findChild<QToolButton*>("NudgeDir")->text(), "NudgeUp");
  w->findChild<QToolButton*>("NudgeDir")->click();
  EXPECT_FLOAT_EQ(area->Min(qsb::qviAxes::qvYAxis), 0.5f);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  w->findChild<QAction*>("DSCD")->trigger();
  EXPECT_EQ(messages->Last().text, "About to delete 1 Cut Downs. Continue?");
  EXPECT_EQ(top.View()->model()->rowCount(), 0);
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->Logic().CB(), nullptr);
}

// The nudge steps are the main window's: the step its load read is the one the layer thickness
// window moves a cut-down by, and a step set in that window shows in the bead panel's "Set Nudge
// Value" entries.
TEST_F(BeadWindowsMainTest, LayerThicknessNudgesByTheMainWindowsSteps) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  window.reset();
  SaveTarnwickSetting("BeadKeepoutLocNudge", "0.6");
  window = std::make_unique<MainForm>();
  window->show();
  EXPECT_FLOAT_EQ(gBeadNudgeValues().location, 0.6f);
  const auto video = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, video));
  const auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  auto paste = gfFindLayer(board.get(), "TOP", 6);
  if (!paste) paste = board->Layers()->Add("TopPasteStencil", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  paste->SetSurface(qsb::qviSides::qvTop);
  auto area = gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown");
  ASSERT_NE(area, nullptr);
  Click("mnuBeadDesign(4)");
  auto* w = Shown<LayerThicknessWindow>();
  ASSERT_NE(w, nullptr);
  platform::QtDataGrid& top = w->Grid(1);
  ASSERT_EQ(top.View()->model()->rowCount(), 1);
  Q_EMIT top.View()->clicked(top.View()->model()->index(0, 0));
  ASSERT_TRUE(area->VertexSelect(1));
  w->findChild<QAction*>("NudgeUp")->trigger();
  w->findChild<QToolButton*>("NudgeDir")->click();
  EXPECT_FLOAT_EQ(area->Min(qsb::qviAxes::qvYAxis), 0.6f);

  messages->QueueText("0.05");
  w->findChild<QAction*>("SLNV")->trigger();
  EXPECT_EQ(GetTarnwickSetting("BeadKeepoutLocNudge", ""), "0.05");
  BeadDesignPageWidget* beads = window->Panes().BeadPage();
  ASSERT_NE(beads, nullptr);
  for (int32_t bar : {3, 4}) {
    QToolButton* nudge = beads->Button(bar, "NudgeDir");
    ASSERT_TRUE(nudge && nudge->menu()) << bar;
    QAction* entry = nudge->menu()->findChild<QAction*>("SLNV");
    ASSERT_NE(entry, nullptr) << bar;
    EXPECT_EQ(entry->text().toStdString(), "Nudge Value: 0.05") << bar;
  }
}

// With the print window open, every change the layer thickness window makes to a paste thickness
// the bead openings are sized by (a cut-down's thickness, a cut-down added at the markers, moved
// or resized, the paste stencil's own thickness) makes the next print build the layers again.
TEST_F(BeadWindowsMainTest, EveryLayerThicknessChangeMakesTheNextPrintBuildAgain) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto video = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, video));
  const auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  auto paste = gfFindLayer(board.get(), "TOP", 6);
  if (!paste) paste = board->Layers()->Add("TopPasteStencil", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  paste->SetSurface(qsb::qviSides::qvTop);
  auto area = gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown");
  ASSERT_NE(area, nullptr);
  Click("mnuBeadDesign(3)");
  auto* print = Shown<BeadMaskPrintWindow>();
  ASSERT_NE(print, nullptr);
  Click("mnuBeadDesign(4)");
  auto* w = Shown<LayerThicknessWindow>();
  ASSERT_NE(w, nullptr);
  platform::QtDataGrid& top = w->Grid(1);
  platform::QtDataGrid& layers = w->Grid(0);
  ASSERT_EQ(top.View()->model()->rowCount(), 1);
  qsb::Quorvex& view = window->Views().Quorvex1();
  ASSERT_EQ(view.Side(), qsb::qviSides::qvTop);
  int printed = 0;
  const auto Print = [&] {
    messages->QueueText((dir / ("top paste " + std::to_string(++printed) + ".gbr")).string());
    print->Print(1).click();
  };
  const struct {
    const char* change;
    std::function<void()> make;
    std::function<bool()> made;
  } cases[] = {
      {"cut-down thickness typed",
       [&] {
         messages->QueueText("0.003");
         Q_EMIT top.View()->doubleClicked(top.View()->model()->index(0, 1));
       },
       [&] { return std::fabs(std::stod(area->Tag()) - 0.003) < 1e-6; }},
      {"paste stencil thickness typed",
       [&] {
         messages->QueueText("0.007");
         Q_EMIT layers.View()->doubleClicked(layers.View()->model()->index(1, 1));
       },
       [&] { return std::fabs(paste->Thickness() - 0.007f) < 1e-6f; }},
      {"cut-down added at the markers",
       [&] {
         qsb::qviSides side = qsb::qviSides::qvTop;
         view.SetMarker(qsb::qviWhichMarker::qvMarker1, 2, 2, side, true);
         view.SetMarker(qsb::qviWhichMarker::qvMarker2, 3, 3, side, true);
         w->findChild<QAction*>("ACDMK12")->trigger();
       },
       [&] { return top.View()->model()->rowCount() == 2; }},
      {"cut-down nudged",
       [&] {
         w->findChild<QAction*>("NudgeUp")->trigger();
         w->findChild<QToolButton*>("NudgeDir")->click();
       },
       [&] { return gfGetCutdownRegion(board.get(), 1, 2)->Min(qsb::qviAxes::qvYAxis) > 2.0f; }},
      {"cut-down resized",
       [&] {
         w->findChild<QAction*>("ExpandWidth")->trigger();
         w->findChild<QToolButton*>("NudgeSize")->click();
       },
       [&] { return gfGetCutdownRegion(board.get(), 1, 2)->Min(qsb::qviAxes::qvXAxis) < 2.0f; }},
  };
  gBeadNudgeValues().location = 0.1f;
  gBeadNudgeValues().size = 0.1f;
  Print();  // the layers as they stand; nothing left to build again
  for (const auto& c : cases) {
    const int32_t builds = print->Logic().Rebuilds();
    Print();
    ASSERT_EQ(print->Logic().Rebuilds(), builds) << c.change << ": nothing changed yet";
    c.make();
    ASSERT_TRUE(c.made()) << c.change;
    Print();
    EXPECT_EQ(print->Logic().Rebuilds(), builds + 1) << c.change;
  }
}

// "Start New Polygon Cut Down" of the layer thickness window: the points clicked in the board
// view make a cut-down area of the top paste stencil, which the open window lists and selects.
TEST_F(BeadWindowsMainTest, PolygonCutDownDrawnInTheViewJoinsTheWindow) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto video = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, video));
  const auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  auto paste = gfFindLayer(board.get(), "TOP", 6);
  if (!paste) paste = board->Layers()->Add("TopPasteStencil", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  paste->SetSurface(qsb::qviSides::qvTop);
  InstallFormQueries();  // the board views ask whether the window shows
  Click("mnuBeadDesign(4)");
  auto* w = Shown<LayerThicknessWindow>();
  ASSERT_NE(w, nullptr);
  platform::QtDataGrid& top = w->Grid(1);
  const int rowsBefore = top.View()->model()->rowCount();
  w->findChild<QAction*>("DPGCD")->trigger();
  ASSERT_EQ(window->Views().gCursorMode, 67);
  // The view takes the drawing pointer, and a click draws instead of searching for an item.
  EXPECT_EQ(static_cast<int>(window->Views().Quorvex1().MousePointer()), 2);
  EXPECT_FALSE(window->Views().Quorvex1().MouseClickAutoSearch());
  const float x = board->MinX() + 0.5f, y = board->MinY() + 0.5f;
  // The board, added onto the probe plate, is brought to fill the view, as the user zooms to it
  // before drawing.
  window->Views().Quorvex1().FitObjectInView(board.get(), 90);
  qsb::QuorvexEvents& e = window->Views().Quorvex1().Events();
  const float points[][2] = {{x, y}, {x + 0.4f, y}, {x + 0.4f, y + 0.3f}, {x, y + 0.3f}, {x, y}};
  for (const auto& p : points) {
    e.MouseDown(1, 0, p[0], p[1], static_cast<qsb::qviSnapTo>(0));
    e.MouseUp(1, 0, p[0], p[1], static_cast<qsb::qviSnapTo>(0));
  }
  EXPECT_EQ(window->Views().gCursorMode, 0);
  ASSERT_EQ(top.View()->model()->rowCount(), rowsBefore + 1);
  const auto area = gfGetCutdownRegion(board.get(), 1, rowsBefore + 1);
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->Closed());
  EXPECT_EQ(area->VertexCount(), 4);
  EXPECT_EQ(Cell(top, rowsBefore, 0), area->Key());
  EXPECT_EQ(top.SelBookmarkCount(), 1);
  w->findChild<QPushButton*>("cmdOK")->click();
}

// "Place Bead At Mark 1": without the marker only the message; with marker 1 on a trace of a
// width the trace rows cover, a trace bead and its mask pads at the foot of the marker.
TEST_F(BeadWindowsMainTest, BeadPlacedAtMarker1ThroughTheMenu) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  const auto topLayer = gfGetSideLayer(board.get(), 1);
  ASSERT_NE(topLayer, nullptr);
  const float x0 = board->MinX() - 2, y0 = board->MinY() - 2;
  topLayer->AddTrace(x0, y0, x0 + 0.5f, y0, 0.0079f, 0);
  const int32_t padsBefore = topLayer->PadCount();
  messages->QueueAnswer(MsgBoxResult::OK);
  Click("mnuBeadDesign(14)");
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(topLayer->PadCount(), padsBefore);

  qsb::Quorvex& view = window->Views().Quorvex1();
  ASSERT_EQ(view.Side(), qsb::qviSides::qvTop);
  qsb::qviSides side = qsb::qviSides::qvTop;
  view.SetMarker(qsb::qviWhichMarker::qvMarker1, x0 + 0.25f, y0 + 0.002f, side, true);
  const size_t shown = messages->Shown().size();
  Click("mnuBeadDesign(14)");
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_EQ(topLayer->PadCount(), padsBefore + 1);
  const int32_t bead = topLayer->FindPad(x0 + 0.25f, y0);
  ASSERT_GT(bead, 0);
  EXPECT_EQ(static_cast<int32_t>(topLayer->QVPadType(bead)), 8);
  EXPECT_NEAR(topLayer->PadY(bead), y0, 1e-4);
  clsBeadEdit& design = MainBeadDesign();
  ASSERT_NE(design.TopPasteLayer, nullptr);
  EXPECT_GT(design.TopPasteLayer->FindPad(x0 + 0.25f, y0), 0);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

// A new paste metal ratio in the defaults window reaches the installed bead: its record is built
// again, so its reached height follows the smaller ratio.
TEST_F(BeadWindowsMainTest, DefaultsMetalRatioRebuildsTheInstalledBeads) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  const auto topLayer = gfGetSideLayer(board.get(), 1);
  ASSERT_NE(topLayer, nullptr);
  const float x0 = board->MinX() - 2, y0 = board->MinY() - 2;
  topLayer->AddTrace(x0, y0, x0 + 0.5f, y0, 0.0079f, 0);
  qsb::qviSides side = qsb::qviSides::qvTop;
  window->Views().Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker1, x0 + 0.25f, y0, side, true);
  Click("mnuBeadDesign(14)");
  clsBeadEdit& design = MainBeadDesign();
  const auto heights = [&design] {
    std::map<std::string, float> byKey;
    for (const auto& bead : design.BeadDefs)
      if (bead && bead->BeadHeight(0) > 0) byKey[bead->Key] = bead->BeadHeight(0);
    return byKey;
  };
  Click("mnuBeadDesign(2)");
  auto* defaults = Shown<BeadDefaultsWindow>();
  ASSERT_NE(defaults, nullptr);
  // The ratio applied as it stands: the records as the board's pads give them.
  defaults->Box(1).setText("0.5");
  Q_EMIT defaults->Box(1).editingFinished();
  const std::map<std::string, float> before = heights();
  ASSERT_FALSE(before.empty());
  defaults->Box(1).setText("0.45");
  Q_EMIT defaults->Box(1).editingFinished();
  EXPECT_FLOAT_EQ(design.PasteMetalRatio, 0.45f);
  const std::map<std::string, float> after = heights();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [key, height] : before) {
    ASSERT_EQ(after.count(key), 1u) << key;
    EXPECT_LT(after.at(key), height) << key;
  }
}

// "Place Beads On All Nets" on the sample board's top side: trace beads (type 8) named BD from 1,
// each on a trace of its net, with their paste openings; a second run adds only what the limits
// allow (one bead per net).
TEST_F(BeadWindowsMainTest, PlaceBeadsOnAllNetsThroughTheMenu) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  Click("mnuBeadDesign(15)");
  clsBeadEdit& design = MainBeadDesign();
  const auto topLayer = gfGetSideLayer(board.get(), 1);
  ASSERT_NE(topLayer, nullptr);
  const int32_t placed = design.CountBeadsOnSide(1);
  EXPECT_GT(placed, 0);
  std::set<int32_t> netsWithBeads;
  for (size_t k = 1; k < design.SideBeads[0].size(); ++k) {
    const int32_t pad = design.SideBeads[0][k].PadIndex;
    EXPECT_EQ(static_cast<int32_t>(topLayer->QVPadType(pad)), 8);
    float xOn = 0, yOn = 0, width = 0;
    int32_t netID = 0;
    ASSERT_TRUE(topLayer->FindTraceIntersept(topLayer->PadX(pad), topLayer->PadY(pad), xOn, yOn, width, netID));
    EXPECT_EQ(topLayer->PadNetID(pad), netID);
    EXPECT_TRUE(netsWithBeads.insert(netID).second) << "two beads on net " << netID;
    EXPECT_GT(design.TopPasteLayer->FindPad(topLayer->PadX(pad), topLayer->PadY(pad)), 0);
  }
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  Click("mnuBeadDesign(15)");
  EXPECT_EQ(design.CountBeadsOnSide(1), placed);
}

// "Place Bead At Mark 1" where the bead rules are broken: a pad 0.01 from the trace under the
// marker; the rules check asks, No keeps the board as it was, Yes adds the bead with its mask pads.
TEST_F(BeadWindowsMainTest, BeadAtMarker1AsksWhereARuleIsBroken) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  const auto topLayer = gfGetSideLayer(board.get(), 1);
  ASSERT_NE(topLayer, nullptr);
  const float x0 = board->MinX() - 2, y0 = board->MinY() - 2;
  topLayer->AddTrace(x0, y0, x0 + 0.5f, y0, 0.0079f, 0);
  topLayer->AddPad1(qsb::qviShapesTypes::qvSTCircle, x0 + 0.25f, y0 + 0.01f, 0.004f, 0.004f, 0, 0, 0,
                    qsb::qviAccessType::qvATPreferred, "Pad");
  const int32_t padsBefore = topLayer->PadCount();
  qsb::Quorvex& view = window->Views().Quorvex1();
  qsb::qviSides side = qsb::qviSides::qvTop;
  view.SetMarker(qsb::qviWhichMarker::qvMarker1, x0 + 0.25f, y0 + 0.002f, side, true);
  const size_t shown = messages->Shown().size();
  CurrentSession().SetProjectChanged(false);
  messages->QueueAnswer(MsgBoxResult::No);
  Click("mnuBeadDesign(14)");
  ASSERT_EQ(messages->Shown().size(), shown + 1);
  EXPECT_EQ(messages->Last().text.rfind("Spacing from ", 0), 0u) << messages->Last().text;
  EXPECT_NE(messages->Last().text.find("! Continue?"), std::string::npos);
  EXPECT_EQ(topLayer->PadCount(), padsBefore);
  EXPECT_FALSE(CurrentSession().ProjectChanged());

  messages->QueueAnswer(MsgBoxResult::Yes);
  Click("mnuBeadDesign(14)");
  EXPECT_EQ(messages->Shown().size(), shown + 2);
  EXPECT_EQ(topLayer->PadCount(), padsBefore + 1);
  const int32_t bead = topLayer->FindPad(x0 + 0.25f, y0);
  ASSERT_GT(bead, 0);
  EXPECT_EQ(static_cast<int32_t>(topLayer->QVPadType(bead)), 8);
  clsBeadEdit& design = MainBeadDesign();  // the board's own design, swapped in by the command
  ASSERT_NE(design.TopSolderMaskLayer, nullptr);
  EXPECT_GT(design.TopSolderMaskLayer->FindPad(x0 + 0.25f, y0), 0);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

// "Place Beads On All Nets" with two beads per net and per trace: no net gets more than two, some
// get their second (the later passes ran); the nets' listed trace lengths stay as they were; a
// second run adds nothing where the limits are reached.
TEST_F(BeadWindowsMainTest, PlaceBeadsOnAllNetsKeepsThePerNetLimit) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  Click("mnuBeadDesign(15)");
  clsBeadEdit& used = gfBeadDesignOnCurrentBoard();
  ASSERT_EQ(used.CB(), board.get());
  const auto lengths = used.NetTraceLength[0];
  ASSERT_FALSE(lengths.empty());
  // The first run kept one per net (the window's limits); now two.
  used.SetMaxBeadsPerNet(2);
  used.SetMaxBeadsPerSegment(2);
  Click("mnuBeadDesign(15)");
  std::map<int32_t, int32_t> perNet;
  const auto topLayer = gfGetSideLayer(board.get(), 1);
  for (size_t k = 1; k < used.SideBeads[0].size(); ++k) ++perNet[topLayer->PadNetID(used.SideBeads[0][k].PadIndex)];
  int32_t seconds = 0;
  for (const auto& [net, count] : perNet) {
    EXPECT_LE(count, 2) << "net " << net;
    seconds += count == 2;
  }
  EXPECT_GT(seconds, 0);
  for (const auto& [net, count] : perNet) EXPECT_EQ(used.NetBeadCount[0][net], count) << "net " << net;
  EXPECT_EQ(used.NetTraceLength[0], lengths);
  const int32_t placed = used.CountBeadsOnSide(1);
  Click("mnuBeadDesign(15)");
  EXPECT_EQ(used.CountBeadsOnSide(1), placed);
}

// "Run Analysis" on the sample board without beads: the question answered Yes, the analysis
// list shown in the report window, no temporary set left on the board.
TEST_F(BeadWindowsMainTest, RunAnalysisThroughTheMenu) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto board = LoadVideoBoard();
  ASSERT_NE(board, nullptr);
  const int32_t sets = board->Fixtures()->Count();
  messages->QueueAnswer(MsgBoxResult::Yes);
  Click("mnuBeadDesign(16)");
  EXPECT_EQ(messages->Last().text, "There are no beads on the circuit board! Continue?");
  const std::string& report = frmGeneralPrint().ReportText();
  EXPECT_NE(report.find("Probes On Thru-Hole Legs"), std::string::npos) << report;
  EXPECT_NE(report.find("Nets, "), std::string::npos);
  EXPECT_EQ(board->Fixtures()->Count(), sets);
  EXPECT_EQ(board->Fixtures()->Item("A1"), nullptr);
}

// The delete commands through the Bead Design submenu on the sample board: the question counts
// the top beads; No keeps them, Yes cuts them. The count rows and the beads grid of the design
// shown in the platform's Qt list view and grid.
TEST_F(BeadWindowsMainTest, DeleteTopBeadsThroughTheMenuAndTheListsOnQt) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto video = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, video));
  const auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  const auto topLayer = gfGetSideLayer(board.get(), 1);
  ASSERT_NE(topLayer, nullptr);
  const float x0 = board->MinX() + 0.2f, y0 = board->MinY() + 0.2f;
  for (int b = 0; b < 3; ++b) {
    const int32_t i = topLayer->AddPad1(qsb::qviShapesTypes::qvSTOblong, x0 + 0.1f * static_cast<float>(b), y0, 0.02f,
                                        0.006f, 0, 0, 0, qsb::qviAccessType::qvATPreferred, "Bead");
    topLayer->SetQVPadType(i, static_cast<qsb::qviPadType>(8));
    topLayer->SetPadName(i, "BD" + std::to_string(b + 1));
  }
  // The probe model of the board, as the fixture object makes it when a board is added.
  if (!gfGetMyCB(board.get())) {
    auto my = CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(true);
  }
  messages->QueueAnswer(MsgBoxResult::No);
  Click("mnuBeadDesign(6)");
  EXPECT_EQ(messages->Last().text, "About to delete 3 beads on the top layer! Continue?");
  clsBeadEdit& design = MainBeadDesign();
  EXPECT_EQ(design.CB(), board.get());
  EXPECT_EQ(design.CountBeadsOnSide(1), 3);

  // The count rows in the Qt list view, the top beads in the Qt grid.
  platform::ListView counts;
  counts.SetWidth(400);
  platform::QtListView countsView(counts);
  design.InitBeadsCountListView(counts);
  design.RefreshBeadCountsListView(counts);
  ASSERT_EQ(countsView.View()->model()->rowCount(), 8);
  EXPECT_EQ(countsView.View()->model()->index(0, 0).data().toString().toStdString(), "All Top Beads");
  EXPECT_EQ(countsView.View()->model()->index(0, 1).data().toString().toStdString(), "3");
  design.ListedBeadsKey = "TopBeads";
  design.ListedBeadsSide = 1;
  platform::QtDataGrid beads({"Bead", "Type", "Size", "X", "Y", "Side", "Net", "Key"});
  struct Rows final : platform::DataGridSource {
    clsBeadEdit* design;
    void UnboundReadData(platform::GridRowBuffer& b, const std::string& s, bool p) override {
      design->BeadsOnSide_UnboundReadData(b, s, p);
    }
  } source;
  source.design = &design;
  beads.View()->resize(700, 300);
  beads.View()->show();
  beads.SetSource(&source);
  beads.Refresh();
  ASSERT_EQ(beads.View()->model()->rowCount(), 3);
  EXPECT_EQ(Cell(beads, 2, 0), "BD3");
  beads.SetSource(nullptr);

  // The beads report through the menu, in the report window.
  Click("mnuBeadDesign(10)");
  const std::string report = frmGeneralPrint().ReportText();
  EXPECT_NE(report.find("Top Beads Count: 3\r\n"), std::string::npos) << report.substr(0, 400);
  EXPECT_NE(report.find("\r\nBD3      "), std::string::npos);
  auto* reportForm = Shown<GeneralReportForm>();
  ASSERT_NE(reportForm, nullptr);
  auto* reportText = reportForm->findChild<QPlainTextEdit*>("RichTextBox1");
  ASSERT_NE(reportText, nullptr);
  EXPECT_TRUE(reportText->toPlainText().contains("Top Layer Beads"));
  // The complete bead nets report: a section for every net row that names a filter, one net
  // line per net the row counts.
  Click("mnuBeadDesign(12)");
  const std::string nets = frmGeneralPrint().ReportText();
  EXPECT_EQ(nets.rfind("Quorvex Beads Report, ", 0), 0u) << nets.substr(0, 200);
  EXPECT_NE(nets.find("\r\nNets W/ Beads ("), std::string::npos) << nets.substr(0, 400);
  EXPECT_EQ(nets.find("\r\nAll Nets ("), std::string::npos);
  EXPECT_NE(nets.find("  Net Name"), std::string::npos);
  Click("mnuBeadDesign(10)");
  // Printed to PDF through Qt, the first page carries the report's lines.
  const std::string pdf = (dir / "beads.pdf").string();
  auto printers = std::make_shared<platform::FixedPrinterList>();
  printers->Add(std::make_shared<platform::QtPdfPrinter>(pdf));
  platform::Services().printers = printers;
  reportForm->findChild<QPushButton*>("cmdPrint1")->click();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The page's text as poppler reads it (never how a font darkens pixels): the report's lines in
  // order.
  QProcess toText;
  const std::string txt = (dir / "beads_page.txt").string();
  toText.start("pdftotext", {"-layout", "-f", "1", "-l", "1", QString::fromStdString(pdf), QString::fromStdString(txt)});
  if (toText.waitForFinished(30000) && toText.exitStatus() == QProcess::NormalExit && toText.exitCode() == 0) {
    auto trimmed = [](std::string line) {  // trailing blanks, CR and form feed off
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\f')) line.pop_back();
      return line;
    };
    auto textLines = [&](const std::string& text) {
      std::vector<std::string> lines;
      size_t at = 0;
      while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = trimmed(text.substr(at, end - at));
        if (!line.empty()) lines.push_back(line);
        at = end + 1;
      }
      return lines;
    };
    const std::vector<std::string> page = textLines(ReadFile(txt));
    const std::vector<std::string> printed = textLines(frmGeneralPrint().ReportText());
    // The report of three beads fits on one page: every line of it is there.
    ASSERT_GT(printed.size(), 10u);
    // A line wider than the paper (a hundred columns of the fixed font) goes on over the next
    // printed line, so the page has more lines than the report and every character of the report
    // is on it, in order (blanks are the text layout's guess at columns: left out).
    EXPECT_GT(page.size(), printed.size());
    auto letters = [](const std::string& text) {
      std::string c;
      for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch))) c += ch;
      return c;
    };
    EXPECT_EQ(letters(ReadFile(txt)), letters(frmGeneralPrint().ReportText()));
    EXPECT_EQ(trimmed(page[0]), trimmed(printed[0]));
  } else {
    std::fprintf(stderr, "pdftotext is not available (scripts/setup.sh installs poppler-utils): page not read\n");
  }

  messages->QueueAnswer(MsgBoxResult::Yes);
  Click("mnuBeadDesign(6)");
  EXPECT_EQ(design.CountBeadsOnSide(1), 0);
  design.RefreshBeadCountsListView(counts);
  EXPECT_EQ(countsView.View()->model()->index(0, 1).data().toString().toStdString(), "0");
}

// The selected bead nets report: the window from the menu lists the net rows with check boxes;
// only the checked rows get a section, nothing checked asks for a row and writes nothing.
TEST_F(BeadWindowsMainTest, SelectedBeadNetsReportOfTheCheckedRows) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto video = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(AddGenCADBoard(*window, video));
  const auto board = CurrentSession().CurrentBoard();
  ASSERT_NE(board, nullptr);
  const auto topLayer = gfGetSideLayer(board.get(), 1);
  ASSERT_NE(topLayer, nullptr);
  std::shared_ptr<qsb::Net> net;
  for (const auto& n : *board->Nets())
    if (!n->NoConnect() && !n->Name().empty()) {
      net = n;
      break;
    }
  ASSERT_NE(net, nullptr);
  for (int b = 0; b < 2; ++b) {
    const int32_t i = topLayer->AddPad1(qsb::qviShapesTypes::qvSTOblong, board->MinX() + 0.2f + 0.1f * static_cast<float>(b),
                                        board->MinY() + 0.2f, 0.02f, 0.006f, 0, 0, net->ID(),
                                        qsb::qviAccessType::qvATPreferred, "Bead");
    topLayer->SetQVPadType(i, static_cast<qsb::qviPadType>(8));
    topLayer->SetPadName(i, "BD" + std::to_string(b + 1));
  }
  if (!gfGetMyCB(board.get())) {
    auto my = CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(true);
  }
  frmGeneralPrint().NewReport();
  frmGeneralPrint().ShowReport("before");
  Click("mnuBeadDesign(13)");
  auto* w = Shown<BeadNetRowsWindow>();
  ASSERT_NE(w, nullptr);
  QAbstractItemModel* model = w->RowsView().View()->model();
  ASSERT_EQ(model->rowCount(), 9);
  int withBeads = -1;
  for (int r = 0; r < model->rowCount(); ++r)
    if (model->index(r, 0).data().toString() == "Nets W/ Beads") withBeads = r;
  ASSERT_GE(withBeads, 0);
  EXPECT_EQ(model->index(withBeads, 1).data().toString().toStdString(), "1");

  messages->QueueAnswer(MsgBoxResult::OK);
  w->PrintButton().click();
  EXPECT_EQ(messages->Last().text, "No net rows checked!");
  EXPECT_EQ(frmGeneralPrint().ReportText(), "before");

  ASSERT_TRUE(model->setData(model->index(withBeads, 0), Qt::Checked, Qt::CheckStateRole));
  w->PrintButton().click();
  const std::string report = frmGeneralPrint().ReportText();
  EXPECT_EQ(report.rfind("Quorvex Beads Report, ", 0), 0u) << report.substr(0, 200);
  EXPECT_NE(report.find("\r\nNets W/ Beads (1)\r\n"), std::string::npos) << report.substr(0, 400);
  EXPECT_NE(report.find("\r\n  " + net->Name() + " "), std::string::npos) << report.substr(0, 600);
  EXPECT_EQ(report.find("Nets W/O Beads"), std::string::npos);
  EXPECT_EQ(report.find("Unprobed Nets"), std::string::npos);
  EXPECT_NE(Shown<GeneralReportForm>(), nullptr);
}

}  // namespace
}  // namespace qx::test
