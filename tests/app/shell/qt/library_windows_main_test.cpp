// The windows of the probe library, the probe rules and the net identifiers opened from the real
// main window on a sample board, offscreen: each through its menu entry or button, one value
// changed, OK (the model or settings change) or Cancel (nothing changes), one window per form.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTableView>
#include <QTreeView>

#include <filesystem>
#include <string>

#include "app/testers/tester_selection.h"
#include "app/base/fixture_lookups.h"
#include "app/base/general_report.h"
#include "app/base/qt/general_report_form.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/net_class_identifiers.h"
#include "app/model/net_class_window.h"
#include "app/model/net_name_lists.h"
#include "app/model/qt/net_identifier_forms.h"
#include "app/probes/component_maps.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probes_file.h"
#include "app/probes/qt/component_window.h"
#include "app/probes/qt/library_windows.h"
#include "app/probes/qt/rule_windows.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_layout.h"
#include "app/base/probe_types.h"
#include "app/base/project_trees.h"
#include "app/tree/fixture_pin_nodes.h"
#include "platform/ui/tree_view.h"
#include "app/base/toolbar_indexes.h"
#include "app/shell/qt/about_window.h"
#include "app/shell/qt/explorer_lists.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/pin_map_window.h"
#include "app/shell/qt/tip_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/base/session.h"
#include "app/shell/settings_list.h"
#include "app/base/settings_subsystem.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/list_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class LibraryWindowsMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<MainForm>();
    window->resize(1000, 700);
    window->show();
  }
  void TearDown() override {
    window.reset();
    ShellTest::TearDown();
  }
  // Opens the sample board; false (the test skips) without the sample files.
  bool LoadVideo() {
    const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!std::filesystem::exists(path)) return false;
    return AddGenCADBoard(*window, path);
  }
  QAction* Entry(const std::string& key) { return window->MainBars().EntryAction(key); }
  // Clicks the menu entry; it must be enabled.
  void Click(const std::string& key) {
    QAction* a = Entry(key);
    ASSERT_NE(a, nullptr) << key;
    ASSERT_TRUE(a->isEnabled()) << key << " " << a->toolTip().toStdString();
    a->trigger();
  }
  // The windows of a class among the main window's children (the classes carry no meta-object of
  // their own, so they are told apart by their C++ type).
  template <typename W>
  std::vector<W*> All() {
    std::vector<W*> found;
    for (QWidget* w : window->findChildren<QWidget*>())
      if (auto* typed = dynamic_cast<W*>(w)) found.push_back(typed);
    return found;
  }
  template <typename W>
  W* Shown() {
    for (W* w : All<W>())
      if (w->isVisible()) return w;
    return nullptr;
  }
  // The window is on screen and draws something.
  static void ExpectDrawn(QWidget& w) {
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isWindow());
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QRgb first = image.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 3)
      for (int x = 0; x < image.width() && !varied; x += 3) varied = image.pixel(x, y) != first;
    EXPECT_TRUE(varied) << w.objectName().toStdString() << " is blank";
  }
  // The editor open over a grid cell; none when the cell is not being edited.
  static QLineEdit* CellEditor(QTableView& view, int row, int column) {
    return qobject_cast<QLineEdit*>(view.indexWidget(view.model()->index(row, column)));
  }
  // Enter in a cell's editor: the grid takes the text once the key has been handled.
  static void FinishCellEdit(QLineEdit& editor) {
    QTest::keyClick(&editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  // Double-clicks a grid cell as the user does.
  static void DoubleClickCell(QTableView& view, int row, int column) {
    const QRect cell = view.visualRect(view.model()->index(row, column));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
  }
  // Types a text into a grid cell as the user does: the cell is made current, the first key
  // opens its editor over the old text, the rest goes into the editor and Enter finishes it.
  static void TypeIntoCell(QTableView& view, int row, int column, const std::string& text) {
    ASSERT_FALSE(text.empty());
    view.setCurrentIndex(view.model()->index(row, column));
    QTest::keyClick(&view, text[0]);
    QLineEdit* editor = CellEditor(view, row, column);
    ASSERT_NE(editor, nullptr) << row << "," << column;
    QTest::keyClicks(editor, QString::fromStdString(text.substr(1)));
    FinishCellEdit(*editor);
    EXPECT_EQ(CellEditor(view, row, column), nullptr);
  }
  // Opens a cell's editor with its first key and types the rest, leaving the editor open.
  static QLineEdit* StartTyping(QTableView& view, int row, int column, const std::string& text) {
    view.setCurrentIndex(view.model()->index(row, column));
    QTest::keyClick(&view, text[0]);
    QLineEdit* editor = CellEditor(view, row, column);
    if (editor) QTest::keyClicks(editor, QString::fromStdString(text.substr(1)));
    return editor;
  }
  // A right-button press on a grid cell as the window system gives it: the press, the context
  // menu request that follows it, the release.
  static void RightPressCell(QTableView& view, int row, int column) {
    const QPoint at = view.visualRect(view.model()->index(row, column)).center();
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &request);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, at);
    QApplication::processEvents();
  }
  static QAction* MenuAction(QWidget& w, const QString& text) {
    for (QAction* a : w.findChildren<QAction*>())
      if (a->text() == text) return a;
    return nullptr;
  }
  std::unique_ptr<MainForm> window;
};

TEST_F(LibraryWindowsMainTest, EveryProbesEntryOfTheToolsMenuOpensItsWindow) {
  struct Row {
    int index;
    const char* objectName;
    const char* title;
  };
  const Row rows[] = {{0, "frmDefaultTipTypes", nullptr},
                      {1, "frmProbeDef", nullptr},
                      {2, "frmProbeSpacing", "Probe Separation Rules"},
                      {3, "frmProbeDrillSize", "Probe Socket Drill Sizes"},
                      {4, "frmSpring", "Spring Definition"},
                      {5, "frmSelectProbeTips", "Set Probe Tip"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.objectName);
    Click("mnuProbeDef(" + std::to_string(row.index) + ")");
    auto* w = window->findChild<QWidget*>(row.objectName);
    ASSERT_NE(w, nullptr);
    if (row.title) {
      EXPECT_EQ(w->windowTitle().toStdString(), row.title);
    }
    ExpectDrawn(*w);
    // Shown next to the main window, not over its corner.
    EXPECT_GE(w->x(), window->x());
    // Asked for again: the same window comes to the front.
    Click("mnuProbeDef(" + std::to_string(row.index) + ")");
    int open = 0;
    for (QWidget* other : window->findChildren<QWidget*>(row.objectName)) open += other->isVisible() ? 1 : 0;
    EXPECT_EQ(open, 1);
  }
}

// The macro toolbar's "Probe Tools" items open the library windows as the Tools menu does: in
// the normal state, placed again by the main window's corner each time, not left where the user
// moved them or maximised.
TEST_F(LibraryWindowsMainTest, TheMacroToolbarsProbeToolsItemsPlaceTheirWindowsByTheMainWindow) {
  QAction* tools = window->MainBars().ButtonAction(kRunTemplateToolbar, "ProbeSep");
  ASSERT_NE(tools, nullptr);
  ASSERT_NE(tools->menu(), nullptr);
  const auto item = [&](const QString& text) -> QAction* {
    for (QAction* a : tools->menu()->actions())
      if (a->text().remove('&') == text) return a;
    return nullptr;
  };
  struct Row {
    const char* text;
    const char* objectName;
  };
  const Row rows[] = {{"Default Tip Assignments", "frmDefaultTipTypes"},
                      {"Tip Definition Editor", "frmProbeDef"},
                      {"Probe Series Drill", "frmProbeDrillSize"},
                      {"Spring Definition", "frmSpring"},
                      {"Set Probe Tip", "frmSelectProbeTips"},
                      {"Edit Probe Separation Rules", "frmProbeSpacing"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.objectName);
    QAction* a = item(row.text);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    auto* w = window->findChild<QWidget*>(row.objectName);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    const QPoint placed = w->pos();
    // Moved away by the user: asked for again, it goes back to its place.
    w->move(placed + QPoint(37, 23));
    ASSERT_NE(w->pos(), placed);
    a->trigger();
    EXPECT_EQ(w->pos(), placed);
    // Maximised: asked for again, it comes back in the normal state.
    w->setWindowState(Qt::WindowMaximized);
    a->trigger();
    EXPECT_FALSE(w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    EXPECT_FALSE(w->isModal());
    w->close();
  }
}

TEST_F(LibraryWindowsMainTest, EntriesFollowTheWindowsTheProgramHas) {
  for (const char* key :
       {"mnuProbeDef(0)", "mnuProbeDef(1)", "mnuProbeDef(2)", "mnuProbeDef(3)", "mnuProbeDef(4)",
        "mnuProbeDef(5)", "mnuOptions(0)", "mnuBoardTools(4)", "mnuSettings(0)", "mnuWindow(1)",
        "mnuPlatesTools(0)", "mnuTools(0)", "mnuTesters(2)", "mnuBoardTools(0)", "mnuProbeTools(0)"}) {
    QAction* a = Entry(key);
    ASSERT_NE(a, nullptr) << key;
    EXPECT_TRUE(a->isEnabled()) << key;
    EXPECT_TRUE(a->toolTip().isEmpty() || a->toolTip() == a->text()) << key;
  }
  // Buttons show words a user reads (the tooltip without the note), not their keys.
  MainCommandBars& bars = window->MainBars();
  EXPECT_EQ(bars.ButtonAction(kMainToolbar, "FileOpen")->text().toStdString(), "Open File");
  EXPECT_EQ(bars.ButtonAction(kMainToolbar, "ShowGrid")->text().toStdString(), "Show Grid");
  EXPECT_EQ(bars.ButtonAction(kViewPortToolbar1, "DrawMode")->text().toStdString(), "Set Drawing Mode");
  EXPECT_EQ(bars.ButtonAction(kMainToolbar, "Project")->text().toStdString(), "Progress Track Editor");
  EXPECT_FALSE(bars.ButtonAction(kMainToolbar, "FileOpen")->icon().isNull());
  EXPECT_EQ(bars.ButtonAction(kMainToolbar, "NetsID")->toolTip().toStdString(),
            "Edit Nets Class Identifiers");
}

TEST_F(LibraryWindowsMainTest, TipEditorChangesATipDiameterOnOk) {
  Click("mnuProbeDef(1)");
  auto* w = Shown<ProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  ASSERT_GT(view.model()->rowCount(), 0);
  const int32_t tip = w->Logic().Rows()[0];
  ASSERT_GE(tip, 0);
  TypeIntoCell(view, 0, 7, "0.123");
  EXPECT_FLOAT_EQ(w->Logic().WorkingTips()[static_cast<size_t>(tip)].TipDiam, 0.123f);
  EXPECT_NE(ProbeLib().tables.ProbePointDefs[static_cast<size_t>(tip)].TipDiam, 0.123f);  // only the copy
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FLOAT_EQ(ProbeLib().tables.ProbePointDefs[static_cast<size_t>(tip)].TipDiam, 0.123f);
}

// The Spring, Show and Print cells pop up their menus (the Springs menu with the family's
// springs, the Show menu with the tip's flag ticked); choosing an entry changes the cell. The
// Picture cell's dialog puts the chosen picture into the tip panel.
TEST_F(LibraryWindowsMainTest, TipEditorCellsPopUpTheirMenusAndShowThePicture) {
  Click("mnuProbeDef(1)");
  auto* w = Shown<ProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  ASSERT_GT(view.model()->rowCount(), 0);
  const auto cell = [&](int column) { return view.model()->index(0, column); };
  const auto text = [&](int column) { return cell(column).data().toString().toStdString(); };
  Q_EMIT view.clicked(cell(0));

  Q_EMIT view.doubleClicked(cell(2));
  QMenu& springs = w->SpringsMenu();
  ASSERT_TRUE(springs.isVisible());
  std::vector<QAction*> offered;
  for (QAction* a : springs.actions())
    if (a->isVisible()) offered.push_back(a);
  const platform::ComboBox& chooser = w->Logic().cmbSprings;
  ASSERT_EQ(static_cast<int32_t>(offered.size()), chooser.ListCount());
  ASSERT_GE(offered.size(), 1u);
  for (size_t i = 0; i < offered.size(); ++i)
    EXPECT_EQ(offered[i]->text().toStdString(), chooser.List(static_cast<int32_t>(i)));
  offered.back()->trigger();
  springs.hide();
  EXPECT_EQ(text(2), offered.back()->text().toStdString());

  for (const bool shown : {false, true}) {
    Q_EMIT view.doubleClicked(cell(4));
    QMenu& show = w->ShowMenu();
    ASSERT_TRUE(show.isVisible());
    show.actions()[shown ? 0 : 1]->trigger();
    show.hide();
    EXPECT_EQ(text(4), shown ? "True" : "False");
    EXPECT_EQ(show.actions()[0]->isChecked(), shown);
    EXPECT_EQ(show.actions()[1]->isChecked(), !shown);
  }

  Q_EMIT view.doubleClicked(cell(5));
  ASSERT_TRUE(w->ShapesMenu().isVisible());
  w->ShapesMenu().actions()[3]->trigger();
  w->ShapesMenu().hide();
  EXPECT_EQ(text(5), gfGetTipShapeName(3));

  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::string picture = (dir / "crown.png").string();
  ASSERT_TRUE(image.save(QString::fromStdString(picture)));
  EXPECT_TRUE(w->TipPanel().pixmap().isNull());
  messages->QueueText(picture);
  Q_EMIT view.doubleClicked(cell(6));
  EXPECT_EQ(text(6), "crown.png");
  EXPECT_FALSE(w->TipPanel().pixmap().isNull());
}

// A right-button press on a spring's row pops up the Edit menu, whose Delete Spring deletes it.
TEST_F(LibraryWindowsMainTest, SpringWindowRightPressPopsUpTheEditMenu) {
  Click("mnuProbeDef(4)");
  auto* w = Shown<SpringWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  const int rows = view.model()->rowCount();
  ASSERT_GT(rows, 0);
  Q_EMIT view.customContextMenuRequested(view.visualRect(view.model()->index(0, 0)).center());
  ASSERT_TRUE(w->EditMenu().isVisible());
  w->EditMenu().actions()[1]->trigger();
  w->EditMenu().hide();
  EXPECT_EQ(static_cast<int32_t>(w->Logic().Rows().size()), rows - 1);
}

// A right press pops up a cell's menu on the grid's current row only: on another row it pops up
// nothing and leaves the current row and tip alone, and a choice from a menu popped up on the
// current row changes that row's tip.
TEST_F(LibraryWindowsMainTest, TipEditorRightPressOnAnotherRowPopsUpNothing) {
  Click("mnuProbeDef(1)");
  auto* w = Shown<ProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  ASSERT_GE(view.model()->rowCount(), 2);
  const int32_t first = w->Logic().Rows()[0], second = w->Logic().Rows()[1];
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  const auto text = [&](int row, int column) {
    return view.model()->index(row, column).data().toString().toStdString();
  };
  QMenu* springs = &w->SpringsMenu();
  QMenu* show = &w->ShowMenu();
  QMenu* shapes = &w->ShapesMenu();
  const struct {
    int column;
    QMenu* menu;
  } cells[] = {{2, springs}, {3, springs}, {4, show}, {5, shapes}};
  view.setCurrentIndex(view.model()->index(1, 0));
  ASSERT_EQ(w->Logic().CurrentTip(), second);
  const std::string shownBefore = text(1, 4);
  for (const auto& cell : cells) {
    RightPressCell(view, 0, cell.column);
    EXPECT_FALSE(springs->isVisible() || show->isVisible() || shapes->isVisible()) << cell.column;
    EXPECT_EQ(view.currentIndex().row(), 1) << cell.column;
    EXPECT_EQ(w->Logic().CurrentTip(), second) << cell.column;

    RightPressCell(view, 1, cell.column);
    EXPECT_TRUE(cell.menu->isVisible()) << cell.column;
    EXPECT_EQ(view.currentIndex().row(), 1) << cell.column;
    cell.menu->hide();
  }
  EXPECT_EQ(text(1, 4), shownBefore);  // the press on a Show cell is no click on it
  // A left click on the Show cell toggles the tip, and the cell shows it at once.
  const QRect showCell = view.visualRect(view.model()->index(1, 4));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, showCell.center());
  EXPECT_NE(text(1, 4), shownBefore);
  EXPECT_EQ(text(1, 4), w->Logic().WorkingTips()[static_cast<size_t>(second)].Show ? "True" : "False");
  EXPECT_EQ(view.currentIndex().row(), 1);

  const auto shape = [&](int32_t tip) { return w->Logic().WorkingTips()[static_cast<size_t>(tip)].THShape; };
  const auto firstShape = shape(first);
  int chosen = 0;
  while (chosen == firstShape || chosen == shape(second)) ++chosen;
  RightPressCell(view, 1, 5);
  ASSERT_TRUE(shapes->isVisible());
  shapes->actions()[chosen]->trigger();
  shapes->hide();
  EXPECT_EQ(shape(second), chosen);
  EXPECT_EQ(shape(first), firstShape);
}

// Yes in the closing prompt keeps the text still being typed into a cell: the grid finishes the
// edit before the working copies go into the library.
TEST_F(LibraryWindowsMainTest, TipEditorYesOnClosingKeepsTheTextBeingTyped) {
  Click("mnuProbeDef(1)");
  auto* w = Shown<ProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  ASSERT_GT(view.model()->rowCount(), 0);
  const int32_t tip = w->Logic().Rows()[0];
  ASSERT_GE(tip, 0);
  TypeIntoCell(view, 0, 7, "0.123");
  ASSERT_TRUE(w->Logic().Edited());
  ASSERT_NE(StartTyping(view, 0, 1, "Typed at the close"), nullptr);
  messages->QueueAnswer(MsgBoxResult::Yes);
  w->close();
  EXPECT_EQ(messages->Last().text, "The Probe Tip settings have changed!  Save Settings?");
  EXPECT_FALSE(w->isVisible());
  const ProbePointDef& stored = ProbeLib().tables.ProbePointDefs[static_cast<size_t>(tip)];
  EXPECT_FLOAT_EQ(stored.TipDiam, 0.123f);
  EXPECT_EQ(stored.Desc, "Typed at the close");
}

// The spring editor's close box: Yes keeps the name still being typed as well.
TEST_F(LibraryWindowsMainTest, SpringWindowYesOnClosingKeepsTheTextBeingTyped) {
  Click("mnuProbeDef(4)");
  auto* w = Shown<SpringWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  ASSERT_GT(view.model()->rowCount(), 0);
  const int32_t spring = w->Logic().Rows()[0];
  TypeIntoCell(view, 0, 1, "6.5");
  ASSERT_TRUE(w->Logic().Edited());
  ASSERT_NE(StartTyping(view, 0, 0, "Typed at the close"), nullptr);
  messages->QueueAnswer(MsgBoxResult::Yes);
  w->close();
  EXPECT_EQ(messages->Last().title, "Save Settings");
  EXPECT_FALSE(w->isVisible());
  const SpringDef& stored = ProbeLib().tables.SpringDefs[static_cast<size_t>(spring)];
  EXPECT_FLOAT_EQ(stored.Force, 6.5f);
  EXPECT_EQ(stored.Name, "Typed at the close");
}

// Every request to close the tip editor, also one answered Cancel, lets the main board view
// redraw by itself again after a held-back redraw.
TEST_F(LibraryWindowsMainTest, ClosingTheTipEditorLetsTheBoardViewRedrawAgain) {
  Click("mnuProbeDef(1)");
  auto* w = Shown<ProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  ASSERT_GT(view.model()->rowCount(), 0);
  TypeIntoCell(view, 0, 7, "0.123");
  ASSERT_TRUE(w->Logic().Edited());
  gsSuppressQuorvexRedraw(60000);
  ASSERT_FALSE(MainView().AutoRedraw());
  messages->QueueAnswer(MsgBoxResult::Cancel);
  w->close();
  EXPECT_EQ(messages->Last().text, "The Probe Tip settings have changed!  Save Settings?");
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(MainView().AutoRedraw());
  gsSuppressQuorvexRedraw(60000);
  ASSERT_FALSE(MainView().AutoRedraw());
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(MainView().AutoRedraw());
}

TEST_F(LibraryWindowsMainTest, SpringWindowChangesAForceOnOkAndNotOnCancel) {
  Click("mnuProbeDef(4)");
  auto* w = Shown<SpringWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  ASSERT_GT(view.model()->rowCount(), 0);
  const std::string name = view.model()->index(0, 0).data().toString().toStdString();
  auto force = [&name] {
    for (const auto& s : ProbeLib().tables.SpringDefs)
      if (s.Name == name) return s.Force;
    return -1.0f;
  };
  const float before = force();
  // Cancel drops the edit.
  TypeIntoCell(view, 0, 1, "17.5");
  w->Button(1).click();
  EXPECT_FLOAT_EQ(force(), before);
  // A new window reads the table afresh; OK keeps the edit.
  Click("mnuProbeDef(4)");
  w = Shown<SpringWindow>();
  ASSERT_NE(w, nullptr);
  TypeIntoCell(*w->Grid().View(), 0, 1, "17.5");
  w->Button(0).click();
  EXPECT_FLOAT_EQ(force(), 17.5f);
}

// The spring grid's cells are typed into: a double click opens the cell's editor over its value
// and Esc leaves the spring as it was; a finished edit stores the text, an empty name too; a
// force that is no number is refused and the cell shows the old force again.
TEST_F(LibraryWindowsMainTest, SpringWindowCellsAreTypedIntoAndEscKeepsTheValue) {
  Click("mnuProbeDef(4)");
  auto* w = Shown<SpringWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  ASSERT_GT(view.model()->rowCount(), 0);
  const auto spring = [&] { return w->Logic().Working()[static_cast<size_t>(w->Logic().Rows()[0])]; };
  const auto text = [&](int column) { return view.model()->index(0, column).data().toString().toStdString(); };
  const SpringDef before = spring();
  const std::string shownForce = text(1);
  const size_t prompts = messages->Shown().size();
  for (int column : {0, 1}) {
    DoubleClickCell(view, 0, column);
    QLineEdit* editor = CellEditor(view, 0, column);
    ASSERT_NE(editor, nullptr) << column;
    EXPECT_EQ(editor->text().toStdString(), column == 0 ? before.Name : shownForce) << column;
    QTest::keyClicks(editor, "9");
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(CellEditor(view, 0, column), nullptr) << column;
  }
  EXPECT_EQ(spring().Name, before.Name);
  EXPECT_FLOAT_EQ(spring().Force, before.Force);
  EXPECT_FALSE(w->Logic().Edited());
  EXPECT_EQ(messages->Shown().size(), prompts);  // no prompt of any kind

  TypeIntoCell(view, 0, 1, "6.5");
  EXPECT_FLOAT_EQ(spring().Force, 6.5f);
  EXPECT_EQ(text(1), "6.5");
  EXPECT_TRUE(w->Logic().Edited());
  TypeIntoCell(view, 0, 1, "abc");
  EXPECT_EQ(messages->Last().text, "'abc' is not a valid value!");
  EXPECT_FLOAT_EQ(spring().Force, 6.5f);
  EXPECT_EQ(text(1), "6.5");

  DoubleClickCell(view, 0, 0);
  QLineEdit* name = CellEditor(view, 0, 0);
  ASSERT_NE(name, nullptr);
  name->clear();
  FinishCellEdit(*name);
  EXPECT_EQ(spring().Name, "");
  EXPECT_EQ(text(0), "");
  // Add and delete come from the Edit menu alone: the window has no buttons for them.
  EXPECT_EQ(w->findChildren<QPushButton*>().size(), 2u);
}

// An edit dropped with Esc on the entry row of a vendor without tips makes no tip; a part number
// typed into the row's cell makes one.
TEST_F(LibraryWindowsMainTest, TipEditorEscOnTheEntryRowMakesNoTip) {
  Click("mnuProbeDef(1)");
  auto* w = Shown<ProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  messages->QueueText("Acme");
  MenuAction(*w, "Add")->trigger();
  ASSERT_EQ(w->Logic().CurrentVendor(), "Acme");
  ASSERT_EQ(w->Logic().Rows(), (std::vector<int32_t>{-1}));
  const size_t tips = w->Logic().WorkingTips().size();
  QTableView& view = *w->Grid().View();
  view.setCurrentIndex(view.model()->index(0, 0));
  QTest::keyClick(&view, Qt::Key_A);
  QLineEdit* editor = CellEditor(view, 0, 0);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text().toStdString(), "a");
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(CellEditor(view, 0, 0), nullptr);
  EXPECT_EQ(w->Logic().WorkingTips().size(), tips);
  EXPECT_EQ(w->Logic().Rows(), (std::vector<int32_t>{-1}));
  TypeIntoCell(view, 0, 0, "AC-1");
  ASSERT_EQ(w->Logic().Rows().size(), 1u);
  const int32_t made = w->Logic().Rows()[0];
  ASSERT_GE(made, 0);
  EXPECT_EQ(w->Logic().WorkingTips()[static_cast<size_t>(made)].PartNumber, "AC-1");
  EXPECT_EQ(w->Logic().WorkingTips()[static_cast<size_t>(made)].Vendor, "Acme");
}

// Part Number, Description and Tip Diam are typed into their cells; a Part Number and a
// Description can be emptied; a Tip Diam outside 0.01 to 0.2 or no number is refused with its
// message and the cell shows the old value; a key typed on a Spring or Print cell pops up its
// menu instead of typing over the cell.
TEST_F(LibraryWindowsMainTest, TipEditorCellsAreTypedInto) {
  Click("mnuProbeDef(1)");
  auto* w = Shown<ProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  ASSERT_GT(view.model()->rowCount(), 0);
  const int32_t k = w->Logic().Rows()[0];
  ASSERT_GE(k, 0);
  const auto tip = [&] { return w->Logic().WorkingTips()[static_cast<size_t>(k)]; };
  const auto text = [&](int column) { return view.model()->index(0, column).data().toString().toStdString(); };

  TypeIntoCell(view, 0, 0, "PN-7");
  TypeIntoCell(view, 0, 1, "Seven");
  TypeIntoCell(view, 0, 7, "0.2");
  EXPECT_EQ(tip().PartNumber, "PN-7");
  EXPECT_EQ(tip().Desc, "Seven");
  EXPECT_FLOAT_EQ(tip().TipDiam, 0.2f);
  EXPECT_EQ(text(0), "PN-7");
  EXPECT_TRUE(w->Logic().Edited());

  const struct {
    const char* typed;
    const char* message;
  } refused[] = {{"0.21", "Enter a value from 0.01 to 0.2!"}, {"abc", "'abc' is not a valid value!"}};
  for (const auto& c : refused) {
    TypeIntoCell(view, 0, 7, c.typed);
    EXPECT_EQ(messages->Last().text, c.message) << c.typed;
    EXPECT_FLOAT_EQ(tip().TipDiam, 0.2f) << c.typed;
    EXPECT_EQ(text(7), "0.2") << c.typed;
  }

  // A double click opens the cell's editor over its text; emptied and finished, the field is empty.
  for (int column : {0, 1}) {
    DoubleClickCell(view, 0, column);
    QLineEdit* editor = CellEditor(view, 0, column);
    ASSERT_NE(editor, nullptr) << column;
    EXPECT_EQ(editor->text().toStdString(), column == 0 ? "PN-7" : "Seven");
    editor->clear();
    FinishCellEdit(*editor);
    EXPECT_EQ(text(column), "") << column;
  }
  EXPECT_EQ(tip().PartNumber, "");
  EXPECT_EQ(tip().Desc, "");

  const auto spring = tip().SpringName;
  view.setCurrentIndex(view.model()->index(0, 2));
  QTest::keyClick(&view, Qt::Key_X);
  EXPECT_EQ(CellEditor(view, 0, 2), nullptr);
  EXPECT_TRUE(w->SpringsMenu().isVisible());
  w->SpringsMenu().hide();
  EXPECT_EQ(tip().SpringName, spring);
  view.setCurrentIndex(view.model()->index(0, 5));
  QTest::keyClick(&view, Qt::Key_X);
  EXPECT_EQ(CellEditor(view, 0, 5), nullptr);
  EXPECT_TRUE(w->ShapesMenu().isVisible());
  w->ShapesMenu().hide();
}

// "&Add Point" makes the new row current and opens its Part Number cell's editor; the keys move the
// current tip; "&Delete Point" then removes the tip of the current row, and Delete on a Picture
// cell clears that tip's picture.
TEST_F(LibraryWindowsMainTest, TipEditorAddPointEditsTheNewRowAndTheKeysMoveTheCurrentTip) {
  Click("mnuProbeDef(1)");
  auto* w = Shown<ProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  QTableView& view = *w->Grid().View();
  const int rows = view.model()->rowCount();
  ASSERT_GT(rows, 0);
  const auto tipOfRow = [&](int row) { return w->Logic().Rows()[static_cast<size_t>(row)]; };
  const std::string firstPart = w->Logic().WorkingTips()[static_cast<size_t>(tipOfRow(0))].PartNumber;

  const size_t prompts = messages->Shown().size();
  MenuAction(*w, "&Add Point")->trigger();
  ASSERT_EQ(view.model()->rowCount(), rows + 1);
  EXPECT_EQ(view.currentIndex().row(), rows);
  EXPECT_EQ(view.currentIndex().column(), 0);
  QLineEdit* editor = CellEditor(view, rows, 0);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "NEW-1");
  FinishCellEdit(*editor);
  EXPECT_EQ(messages->Shown().size(), prompts);  // no prompt: the text went into the cell
  EXPECT_EQ(w->Logic().CurrentTip(), tipOfRow(rows));
  EXPECT_EQ(w->Logic().WorkingTips()[static_cast<size_t>(tipOfRow(rows))].PartNumber, "NEW-1");
  EXPECT_EQ(view.model()->index(rows, 0).data().toString().toStdString(), "NEW-1");

  // Up moves the current tip with the row; Down brings the new one back.
  QTest::keyClick(&view, Qt::Key_Up);
  EXPECT_EQ(view.currentIndex().row(), rows - 1);
  EXPECT_EQ(w->Logic().CurrentTip(), tipOfRow(rows - 1));
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(w->Logic().CurrentTip(), tipOfRow(rows));

  // Delete on its Picture cell empties the picture the dialog gave it.
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::string picture = (dir / "tip.png").string();
  ASSERT_TRUE(image.save(QString::fromStdString(picture)));
  messages->QueueText(picture);
  Q_EMIT view.doubleClicked(view.model()->index(rows, 6));
  ASSERT_EQ(w->Logic().WorkingTips()[static_cast<size_t>(tipOfRow(rows))].Picture, picture);
  ASSERT_FALSE(w->TipPanel().pixmap().isNull());
  view.setCurrentIndex(view.model()->index(rows, 6));
  QTest::keyClick(&view, Qt::Key_Delete);
  EXPECT_TRUE(w->Logic().WorkingTips()[static_cast<size_t>(tipOfRow(rows))].Picture.empty());
  EXPECT_EQ(view.model()->index(rows, 6).data().toString().toStdString(), "");
  EXPECT_TRUE(w->TipPanel().pixmap().isNull());
  EXPECT_EQ(view.currentIndex().row(), rows);

  MenuAction(*w, "&Delete Point")->trigger();
  ASSERT_EQ(view.model()->rowCount(), rows);
  for (int row = 0; row < rows; ++row)
    EXPECT_NE(w->Logic().WorkingTips()[static_cast<size_t>(tipOfRow(row))].PartNumber, "NEW-1") << row;
  EXPECT_EQ(w->Logic().WorkingTips()[static_cast<size_t>(tipOfRow(0))].PartNumber, firstPart);
}

TEST_F(LibraryWindowsMainTest, SeparationRulesChangeACellOnOkAndNothingOnCancel) {
  Click("mnuProbeDef(2)");
  auto* w = Shown<SeparationRulesWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->FromProbes().count(), w->Logic().FromProbes().ListCount());
  const float live = ProbeLib().params.FamilySeparations[1][3];
  const float edge0 = ProbeLib().params.EdgeSeparations[0];
  w->EditSeparation(2, "0.05");
  EXPECT_FLOAT_EQ(w->Logic().Separations()[1][3], 0.05f);
  EXPECT_FLOAT_EQ(ProbeLib().params.FamilySeparations[1][3], live);
  // An edge clearance typed and left.
  w->EdgeBox(1).setFocus();
  w->EdgeBox(1).setText("0.02");
  Q_EMIT w->EdgeBox(1).editingFinished();
  EXPECT_FLOAT_EQ(w->Logic().EdgeSeparations()[1], 0.02f);
  // Cancel: the live tables stay.
  w->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FLOAT_EQ(ProbeLib().params.FamilySeparations[1][3], live);
  // Cancel pressed while an edge box holds a number out of range: closed, no message.
  Click("mnuProbeDef(2)");
  w = Shown<SeparationRulesWindow>();
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  SettingsData* settings = ProgramSettingsData();
  ASSERT_NE(settings, nullptr);
  settings->changed = false;
  w->EdgeBox(0).setFocus();
  QFocusEvent focusIn(QEvent::FocusIn);
  QApplication::sendEvent(&w->EdgeBox(0), &focusIn);
  w->EdgeBox(0).setText("5");
  Q_EMIT w->EdgeBox(0).textEdited("5");  // as the user types it
  const size_t shown = messages->Shown().size();
  auto* cancel = w->findChild<QPushButton*>("cmdCancel");
  Q_EMIT cancel->pressed();
  Q_EMIT w->EdgeBox(0).editingFinished();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(messages->Shown().size(), shown);
  EXPECT_FLOAT_EQ(ProbeLib().params.EdgeSeparations[0], edge0);
  EXPECT_TRUE(settings->changed);  // the window was changed: so are the settings
  // The close box counts as Cancel too.
  Click("mnuProbeDef(2)");
  w = Shown<SeparationRulesWindow>();
  ASSERT_NE(w, nullptr);
  w->EditSeparation(2, "0.05");
  w->close();
  EXPECT_FLOAT_EQ(ProbeLib().params.FamilySeparations[1][3], live);
  // OK applies both cells of the pair.
  Click("mnuProbeDef(2)");
  w = Shown<SeparationRulesWindow>();
  ASSERT_NE(w, nullptr);
  w->FromProbes().setCurrentIndex(2);
  Q_EMIT w->FromProbes().activated(2);
  EXPECT_EQ(w->Logic().SelectedFamily(), 3);
  w->EditSeparation(0, "0.06");
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FLOAT_EQ(ProbeLib().params.FamilySeparations[3][1], 0.06f);
  EXPECT_FLOAT_EQ(ProbeLib().params.FamilySeparations[1][3], 0.06f);
}

// The tester reset follows the current tester: with the I1000 chosen its caption and question
// name the CheckSum table, and Yes applies that table.
TEST_F(LibraryWindowsMainTest, SeparationRulesResetFollowsTheCurrentTester) {
  gsSelectTesterAndJob(2, 0);
  Click("mnuProbeDef(2)");
  auto* w = Shown<SeparationRulesWindow>();
  ASSERT_NE(w, nullptr);
  QAction* reset = nullptr;
  for (QAction* a : w->findChildren<QAction*>())
    if (a->text() == QStringLiteral("CheckSum Standard Center To Center Separations")) reset = a;
  ASSERT_NE(reset, nullptr);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  reset->trigger();
  EXPECT_EQ(messages->Last().text, "Reset Center to Center spacing using CheckSum Standard Separations?");
  EXPECT_FLOAT_EQ(w->Logic().Separations()[1][3], 0.071f);  // the I1000 table
  w->findChild<QPushButton*>("cmdCancel")->click();
  gsSelectTesterAndJob(0, 0);
}

TEST_F(LibraryWindowsMainTest, DrillSizesChangeOnOkOnly) {
  const float before = ProbeTypeTable()[3].Size;
  Click("mnuProbeDef(3)");
  auto* w = Shown<DrillSizesWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->EditDiameter(3, "0.5"));  // above 0.2 in: refused
  ASSERT_TRUE(w->EditDiameter(3, "0.04"));
  EXPECT_FLOAT_EQ(ProbeTypeTable()[3].Size, before);
  // Cancel works on the press.
  Q_EMIT w->findChild<QPushButton*>("cmdCancel")->pressed();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FLOAT_EQ(ProbeTypeTable()[3].Size, before);
  // The close box drops the copy too.
  Click("mnuProbeDef(3)");
  w = Shown<DrillSizesWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->EditDiameter(3, "0.04"));
  w->close();
  EXPECT_FLOAT_EQ(ProbeTypeTable()[3].Size, before);
  Click("mnuProbeDef(3)");
  w = Shown<DrillSizesWindow>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->EditDiameter(3, "0.04"));
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FLOAT_EQ(ProbeTypeTable()[3].Size, 0.04f);
}

TEST_F(LibraryWindowsMainTest, DefaultTipsWindowKeepsTheChoiceOnOk) {
  Click("mnuProbeDef(0)");
  auto* w = Shown<DefaultTipsWindow>();
  ASSERT_NE(w, nullptr);
  QComboBox& tip = w->Tip(0);
  ASSERT_GT(tip.count(), 1);
  const int other = tip.currentIndex() == 0 ? 1 : 0;
  const std::string chosen = tip.itemText(other).toStdString();
  tip.setCurrentIndex(other);
  Q_EMIT tip.activated(other);
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
  // A new window shows the kept choice.
  Click("mnuProbeDef(0)");
  w = Shown<DefaultTipsWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Tip(0).currentText().toStdString(), chosen);
}

// The window's Edit menu gives the board's unset probes their default tips, and the main
// window's probe counts list shows the springs those tips bring.
TEST_F(LibraryWindowsMainTest, DefaultTipsUpdateShowsTheNewSpringForcesInTheCountsList) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  QApplication::processEvents();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto set = gfGetFixture(board.get(), "MFK|");
  auto top = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(set && top);
  for (int32_t i = 1; i <= 5; ++i) {
    const int32_t added = set->TPAdd(100 + i, "", top->PadX(i), top->PadY(i), qsb::qviSides::qvTop, 0.05f);
    set->SetTPFamily(added, 1);
  }
  window->Views().ListCBProbeCounts();
  QApplication::processEvents();
  auto* counts = window->findChild<QTreeView*>("lvCB");
  ASSERT_NE(counts, nullptr);
  const auto topSpring = [&] {
    QAbstractItemModel* model = counts->model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row, 0).data().toString() == "Top Spring Force")
        return model->index(row, 1).data().toString().toStdString();
    return std::string("no row");
  };
  ASSERT_EQ(topSpring(), "0");

  Click("mnuProbeDef(0)");
  auto* w = Shown<DefaultTipsWindow>();
  ASSERT_NE(w, nullptr);
  QAction* update = MenuAction(*w, "Update Unset Probe Tips");
  ASSERT_NE(update, nullptr);
  messages->QueueAnswer(MsgBoxResult::Yes);
  update->trigger();
  QApplication::processEvents();
  EXPECT_EQ(messages->Last().text, "Updated 5 Probe Tips.");
  float total = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) total += set->TPSpring(i);
  ASSERT_GT(total, 0.0f);
  EXPECT_NE(topSpring(), "0");
  EXPECT_NEAR(std::stod(topSpring()), total, 0.05);
}

TEST_F(LibraryWindowsMainTest, SetProbeTipSetsTheTipOfTheListedTestPoint) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  auto board = CurrentSession().CurrentBoard();
  if (!board) board = CurrentSession().CurrentProduct()->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  const int32_t i = set->TPAddWithNet(1, "TP1", 1, 1, qsb::qviSides::qvTop, 0.05f, 0);
  set->SetTPFamily(i, 1);
  // The opened board has its per-board object already (the project tree binds it).
  auto my = CurrentMyFixture().MyCircuitBoards().Item(board->Key());
  if (!my) my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "MFK|");
  Click("mnuProbeDef(5)");
  auto* w = Shown<SelectProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->SetButton(0).isEnabled());
  // The main window's current test point reaches the open window.
  InstallFormQueries();
  window->Views().SetCurrentTP(set.get(), i, false);
  ASSERT_GT(w->Tips().count(), 0);
  w->Tips().setCurrentRow(0);
  EXPECT_TRUE(w->SetButton(0).isEnabled());
  w->SetButton(0).click();
  const std::string expected =
      ProbeLib().tables.ProbePointDefs[static_cast<size_t>(w->Logic().lstTips.ItemData(0))].PartNumber;
  EXPECT_EQ(set->TPPartNumber(i), expected);
  EXPECT_FALSE(w->SetButton(0).isEnabled());
  // The model replaced under the window closes it.
  CurrentSession().System().Clear();
  CurrentSession().ModelChanged.Emit();
  EXPECT_FALSE(w->isVisible());
}

// "Set Tip" reaches the test point's tip nodes in the circuit-board tree and the board tree, and
// sets the tip on the current set of the board, whichever set that is.
TEST_F(LibraryWindowsMainTest, SetProbeTipRenamesTheTipNodesAndEditsTheCurrentSet) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  auto board = CurrentSession().CurrentBoard();
  if (!board) board = CurrentSession().CurrentProduct()->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  auto mainSet = board->Fixtures()->Add("MFK|", "MFK|");
  const int32_t m1 = mainSet->TPAddWithNet(1, "TP1", 1, 1, qsb::qviSides::qvTop, 0.05f, 0);
  const int32_t m2 = mainSet->TPAddWithNet(1, "TP2", 2, 2, qsb::qviSides::qvTop, 0.05f, 0);
  mainSet->SetTPFamily(m1, 1);
  mainSet->SetTPFamily(m2, 1);
  auto my = CurrentMyFixture().MyCircuitBoards().Item(board->Key());
  if (!my) my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "MFK|");
  // An alternates set made current after the main set: its first point is listed and edited.
  auto other = board->Fixtures()->Add("ALTK|", "ALTK|");
  const int32_t a1 = other->TPAddWithNet(1, "ALT1", 5, 5, qsb::qviSides::qvTop, 0.05f, 0);
  const int32_t a2 = other->TPAddWithNet(1, "ALT2", 6, 6, qsb::qviSides::qvTop, 0.05f, 0);
  other->SetTPNumber(a1, 71);
  board->Fixtures()->SetCurrent(other);
  // The tip nodes of the current set's test points, built as the trees build them.
  struct TreeNodes {
    platform::TreeView* tree;
    std::string tip1, tip2;
  };
  std::vector<TreeNodes> shown;
  for (int index : {trees::kCircuitBoard, trees::kProbes}) {
    platform::TreeView* tree = ProjectTree(index);
    ASSERT_NE(tree, nullptr) << index;
    TreeNodes nodes{tree, {}, {}};
    for (int32_t i : {a1, a2}) {
      const std::string key = "TIPTEST" + std::to_string(index) + "|PO|" + std::to_string(other->TPID(i)) + "|";
      tree->Add("", platform::TreeRelation::Last, {.key = key, .text = other->TPName(i), .tag = "PO|"});
      gsExpandTPNode(*tree, *tree->Find(key), other.get(), false, false);
      ASSERT_NE(tree->Find(key + "TIP"), nullptr);
      (i == a1 ? nodes.tip1 : nodes.tip2) = key + "TIP";
    }
    shown.push_back(nodes);
  }
  Click("mnuProbeDef(5)");
  auto* w = Shown<SelectProbeTipsWindow>();
  ASSERT_NE(w, nullptr);
  InstallFormQueries();
  window->Views().SetCurrentTP(other.get(), a1, false);
  EXPECT_EQ(w->Logic().lblProbe, "71, ALT1, " + gfLookupProbeTypeName(1));
  ASSERT_GT(w->Tips().count(), 0);
  w->Tips().setCurrentRow(0);
  ASSERT_TRUE(w->SetButton(0).isEnabled());
  w->SetButton(0).click();
  const std::string chosen =
      ProbeLib().tables.ProbePointDefs[static_cast<size_t>(w->Logic().lstTips.ItemData(0))].PartNumber;
  EXPECT_EQ(other->TPPartNumber(a1), chosen);
  EXPECT_EQ(mainSet->TPPartNumber(m1), "");
  for (const TreeNodes& nodes : shown) {
    EXPECT_EQ(nodes.tree->Find(nodes.tip1)->Text(), "Tip: " + chosen);
    EXPECT_EQ(nodes.tree->Find(nodes.tip2)->Text(), "Tip: ");
  }
  // A test point without a tip clears the choice; "Set Tip" then changes no tip but still gives
  // the nodes the tip the test point has.
  w->Tips().setCurrentRow(-1);
  w->Tips().setCurrentRow(0);
  ASSERT_TRUE(w->SetButton(0).isEnabled());
  window->Views().SetCurrentTP(other.get(), a2, false);
  EXPECT_EQ(w->Logic().lstTips.ListIndex(), -1);
  other->SetTPPartNumber(a2, "Tip1: Via");
  ASSERT_TRUE(w->SetButton(0).isEnabled());
  w->SetButton(0).click();
  EXPECT_EQ(other->TPPartNumber(a2), "Tip1: Via");
  for (const TreeNodes& nodes : shown) EXPECT_EQ(nodes.tree->Find(nodes.tip2)->Text(), "Tip: Tip1: Via");
  for (const TreeNodes& nodes : shown) {
    nodes.tree->Remove(nodes.tree->Find(nodes.tip1)->Parent()->Key());
    nodes.tree->Remove(nodes.tree->Find(nodes.tip2)->Parent()->Key());
  }
}

TEST_F(LibraryWindowsMainTest, NetClassIdentifierFromTheToolsMenuAndTheToolbar) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  Click("mnuBoardTools(4)");
  auto* form = Shown<NetClassForm>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle().toStdString(), "Nets Class Identifier");
  ExpectDrawn(*form);
  // An identifier added to the first list, then OK: the program's list has it.
  messages->QueueText("TESTNET*");
  QAction* add = MenuAction(*form, "Add Net Identifier");
  ASSERT_NE(add, nullptr);
  add->trigger();
  form->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(form->isVisible());
  const auto& fixed = *gfNetClassList(gNetNameLists(), kNetClassTabs[0].code);
  EXPECT_NE(std::find(fixed.begin(), fixed.end(), "TESTNET*"), fixed.end());
  // The toolbar button opens the same window, once.
  QAction* button = window->MainBars().ButtonAction(kMainToolbar, "NetsID");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  button->trigger();
  button->trigger();
  EXPECT_EQ(All<NetClassForm>().size(), 1u);  // the closed one is gone
  // The model emptied under it: the window closes.
  form = Shown<NetClassForm>();
  ASSERT_NE(form, nullptr);
  CurrentSession().ModelChanged.Emit();
  EXPECT_EQ(Shown<NetClassForm>(), nullptr);
}

// A table row typed into the class window's grid names a ground net as Critical; after
// "Set Net Classes From Table" the first print item of the Edit Table menu shows the conflict in
// the report window, modeless over the main window.
TEST_F(LibraryWindowsMainTest, NetClassFindingsPrintToTheShownReportWindow) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  const auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board && board->Nets()->Count() > 0);
  const auto net = board->Nets()->Item(1);
  net->SetClass(qsb::qviGCNetClass::qvNCGround);
  const std::string name = net->Name(0);
  ASSERT_FALSE(name.empty());
  Click("mnuBoardTools(4)");
  auto* form = Shown<NetClassForm>();
  ASSERT_NE(form, nullptr);
  form->findChild<QTabBar*>()->setCurrentIndex(7);  // "Table"
  auto* grid = form->findChild<QTableView*>();
  auto* box = form->findChild<QLineEdit*>("txtCellEdit");
  ASSERT_TRUE(grid && box);
  // The new table's one row, its Net cell typed; the Class cell holds the default "Critical".
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
  QTest::keyClicks(grid, QString::fromStdString(name.substr(0, 1)));
  QTest::keyClicks(box, QString::fromStdString(name.substr(1)));
  QTest::keyClick(box, Qt::Key_Return);
  ASSERT_EQ(grid->model()->index(0, 1).data().toString().toStdString(), name);
  ASSERT_EQ(grid->model()->index(0, 4).data().toString().toStdString(), "Critical");

  QAction* print = MenuAction(*form, "Print Critical Pins Connected To Fixed/Ground");
  QAction* run = MenuAction(*form, "Set Net Classes From Table");
  ASSERT_TRUE(print && run);
  run->trigger();
  EXPECT_NE(messages->Last().text.find("1 Critical Pins connected to Fixed or Ground"), std::string::npos)
      << messages->Last().text;
  print->trigger();
  QApplication::processEvents();
  GeneralReportForm* shown = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (auto* report = dynamic_cast<GeneralReportForm*>(w); report && report->isVisible()) shown = report;
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->isModal());
  EXPECT_EQ(shown->parentWidget(), window.get());
  EXPECT_NE(frmGeneralPrint().ReportText().find(name + "\t\t\tCritical"), std::string::npos)
      << frmGeneralPrint().ReportText();
  shown->close();
  form->findChild<QPushButton*>("cmdCancel")->click();
}

TEST_F(LibraryWindowsMainTest, NetProbeIdentifierCancelKeepsTheLists) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  const auto before = gNetNameLists().gasvNoProbeNets;
  ASSERT_TRUE(ShowToolWindow(window->CommandHost(), "Nets Probe Identifier"));
  auto* form = Shown<NetProbeForm>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle().toStdString(), "Nets Probe Identifier");
  // The window's own spelling of its edit and reset rows.
  for (const char* caption : {"Add Net Identifyer", "Delete Net Identifyer", "Reset All Power Net Identifyers",
                              "Reset All Ground Net Identifyers"})
    EXPECT_NE(MenuAction(*form, caption), nullptr) << caption;
  messages->QueueText("NOPROBE*");
  QAction* add = MenuAction(*form, "Add Net Identifyer");
  ASSERT_NE(add, nullptr);
  add->trigger();
  form->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_EQ(gNetNameLists().gasvNoProbeNets, before);
}

TEST_F(LibraryWindowsMainTest, ComponentMapsAreAddedAndEditedAtOnce) {
  window->CommandHost().OpenForm(FormRequest{"frmComponent", FormPlacement::Own});
  auto* w = Shown<ComponentWindow>();
  ASSERT_NE(w, nullptr);
  const auto before = gComponents().Count();
  messages->QueueText("My Flash");
  QAction* add16 = MenuAction(*w, "16 Pin");
  ASSERT_NE(add16, nullptr);
  add16->trigger();
  ASSERT_EQ(gComponents().Count(), before + 1);
  EXPECT_EQ(w->Packages().currentText().toStdString(), "My Flash");
  const auto map = w->Logic().CurrentMap();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->PinCount(), 16);
  QTableView& view = *w->Grid().View();
  // The 16 pins and the blank new-row line below them.
  ASSERT_EQ(view.model()->rowCount(), 17);
  EXPECT_EQ(view.model()->headerData(16, Qt::Vertical).toString().toStdString(), "*");
  EXPECT_EQ(view.model()->index(16, 0).data().toString().toStdString(), "");
  // Typed into its cell (no prompt): the pin's entry takes the text as it stands, untrimmed.
  const size_t prompts = messages->Shown().size();
  ProgramSettingsData()->changed = false;
  struct Typed {
    int row, column;
    const char* text;
  };
  for (const Typed& c : {Typed{2, 1, "7"}, Typed{2, 2, "TP 7 "}, Typed{5, 0, "5A"}})
    TypeIntoCell(view, c.row, c.column, c.text);
  EXPECT_EQ(messages->Shown().size(), prompts);
  EXPECT_EQ(map->Probe(2), "7");
  EXPECT_EQ(map->ProbeName(2), "TP 7 ");
  EXPECT_EQ(map->Pin(2), "3");
  EXPECT_EQ(map->Pin(5), "5A");
  EXPECT_EQ(map->Probe(5), "");
  EXPECT_EQ(map->PinCount(), 16);
  EXPECT_TRUE(ProgramSettingsData()->changed);
  EXPECT_EQ(view.model()->index(2, 2).data().toString().toStdString(), "TP 7 ");
  // The new-row line: the typed value makes a 17th pin at the end, the other columns empty (the
  // map trims what is added); the line moves below it.
  ProgramSettingsData()->changed = false;
  TypeIntoCell(view, 16, 1, "42 ");
  ASSERT_EQ(map->PinCount(), 17);
  EXPECT_EQ(map->Pin(16), "");
  EXPECT_EQ(map->Probe(16), "42");
  EXPECT_EQ(map->ProbeName(16), "");
  EXPECT_EQ(map->Pin(15), "16");
  EXPECT_TRUE(ProgramSettingsData()->changed);
  ASSERT_EQ(view.model()->rowCount(), 18);
  EXPECT_EQ(view.model()->index(16, 1).data().toString().toStdString(), "42");
  EXPECT_EQ(view.model()->headerData(17, Qt::Vertical).toString().toStdString(), "*");
  TypeIntoCell(view, 17, 0, "18");
  ASSERT_EQ(map->PinCount(), 18);
  EXPECT_EQ(map->Pin(17), "18");
  EXPECT_EQ(view.model()->rowCount(), 19);
  // Cancel keeps what was edited: the maps changed at once.
  w->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(map->Probe(2), "7");
  EXPECT_EQ(map->PinCount(), 18);
}

TEST_F(LibraryWindowsMainTest, PinMapChangesTheMapsOnOkAndAsksOnCancel) {
  SettingsData* settings = ProgramSettingsData();
  ASSERT_NE(settings, nullptr);
  auto& diode = settings->pinMaps[static_cast<size_t>(PinMapKind::Diode)];
  auto& pcap = settings->pinMaps[static_cast<size_t>(PinMapKind::PCAP)];
  const auto before = diode;
  FormRequest request{"frmPinMap", FormPlacement::Own};
  auto choose = [](QComboBox& list, const char* text) {
    list.showPopup();
    list.hidePopup();
    const int item = list.findText(text);
    ASSERT_GE(item, 0) << text;
    list.setCurrentIndex(item);
    Q_EMIT list.activated(item);
  };
  window->CommandHost().OpenForm(request);
  auto* w = Shown<PinMapWindow>();
  ASSERT_NE(w, nullptr);
  ExpectDrawn(*w);
  EXPECT_EQ(w->List(PinMapKind::Diode, 0).currentText(), "Anode");
  // A list opened, then Cancel: asked; No keeps the maps.
  choose(w->List(PinMapKind::Diode, 0), "Cathode");
  messages->QueueAnswer(MsgBoxResult::No);
  w->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_EQ(messages->Last().text, "Settings have changed! Save changes?");
  EXPECT_EQ(diode, before);
  EXPECT_FALSE(w->isVisible());
  // The close box is Cancel: Yes keeps the choice.
  window->CommandHost().OpenForm(request);
  w = Shown<PinMapWindow>();
  ASSERT_NE(w, nullptr);
  choose(w->List(PinMapKind::Diode, 0), "Cathode");
  messages->QueueAnswer(MsgBoxResult::Yes);
  w->close();
  EXPECT_EQ(diode, (std::vector<int32_t>{8, 8}));
  EXPECT_TRUE(settings->changed);
  // OK keeps the choice without asking.
  window->CommandHost().OpenForm(request);
  w = Shown<PinMapWindow>();
  ASSERT_NE(w, nullptr);
  choose(w->List(PinMapKind::PCAP, 0), "Anode");
  const size_t asked = messages->Shown().size();
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(messages->Shown().size(), asked);
  EXPECT_EQ(pcap, (std::vector<int32_t>{4, 4}));
}

TEST_F(LibraryWindowsMainTest, HelpMenuShowsTheTipAndAboutWindows) {
  Program().installFolder = (dir / "install").string();
  WriteFile("install/TIPOFDAY.TXT", "First tip\nSecond tip\n");
  // A value an earlier build stored in a file of its own under the name "quorvex" is taken to the
  // program's name, once.
  settings->SaveSetting("Quorvex", "Options", "Other", "1");
  WriteFile("config/quorvex.ini", "[Options]\r\nShow Tips at Startup=0\r\n");
  ASSERT_NE(settings->ApplicationFile("quorvex"), settings->ApplicationFile("Quorvex"));
  Click("mnuHelp(1)");
  EXPECT_EQ(settings->GetSetting("Quorvex", "Options", "Show Tips at Startup", ""), "0");
  EXPECT_EQ(settings->GetSetting("quorvex", "Options", "Show Tips at Startup", ""), "");
  auto* tip = Shown<TipOfTheDayWindow>();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->isModal());
  ExpectDrawn(*tip);
  // The window's picture is there, shown beside the tip.
  auto* picture = tip->findChild<QLabel*>("picTip");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_FALSE(picture->pixmap().isNull());
  EXPECT_TRUE(tip->ShowAtStartup().isChecked());
  tip->Tips().random = [] { return 0.9; };
  tip->NextTip().click();
  EXPECT_EQ(tip->TipText().text().toStdString(), "Second tip");
  tip->ShowAtStartup().click();
  tip->ShowAtStartup().click();
  EXPECT_EQ(settings->GetSetting("Quorvex", "Options", "Show Tips at Startup", ""), "1");
  tip->ShowAtStartup().click();
  EXPECT_EQ(settings->GetSetting("Quorvex", "Options", "Show Tips at Startup", ""), "0");
  tip->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(tip->isVisible());
  Click("mnuHelp(3)");
  auto* about = Shown<AboutWindow>();
  ASSERT_NE(about, nullptr);
  ExpectDrawn(*about);
  about->CmdOK().click();
  EXPECT_FALSE(about->isVisible());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(LibraryWindowsMainTest, SettingsListRowsOpenTheirWindowsAndNotesWriteTheNote) {
  auto panes = All<SettingsListPane>();
  ASSERT_EQ(panes.size(), 1u);
  SettingsListPane& pane = *panes[0];
  platform::ListView& list = pane.List();
  ASSERT_NE(list.Find("ProbeTips"), nullptr);
  ASSERT_NE(list.Find("ProbeDef"), nullptr);
  QTreeView* view = pane.findChild<QTreeView*>();
  ASSERT_NE(view, nullptr);
  auto clickRow = [&](const std::string& key) {
    for (std::size_t i = 0; i < list.Count(); ++i)
      if (list.At(i).key == key) Q_EMIT view->clicked(view->model()->index(static_cast<int>(i), 0));
  };
  clickRow("ProbeTips");
  EXPECT_NE(Shown<DefaultTipsWindow>(), nullptr);
  clickRow("ProbeDef");
  ASSERT_NE(Shown<ProbeTipsWindow>(), nullptr);
  // The tip editor's changes show in the list as unsaved, in red.
  ProbeLib().ProbesChanged = true;
  pane.Refresh();
  EXPECT_EQ(list.Find("ProbeDef")->color, kSettingsListRed);
  // The "Settings" row offers the settings file's menu.
  clickRow("Settings");
  ASSERT_NE(pane.LastPopup(), nullptr);
  EXPECT_EQ(pane.LastPopup()->actions().size(), 2);
  // The "Macro" row offers the probe macro file menu; "New" makes a macro under the name asked.
  ASSERT_NE(list.Find("Macro"), nullptr);
  messages->QueuePopup({"New"});
  messages->QueueText("From The List");
  clickRow("Macro");
  EXPECT_EQ(messages->Last().text, "Enter the Macro name.");

  // Typing into the notes writes a note and counts it.
  auto boxes = All<NotesBox>();
  auto bars = All<NoteCountBar>();
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->Count().text().toStdString(), "None");
  boxes[0]->setFocus();
  for (const QChar c : QStringLiteral("Check the rods")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(boxes[0], &press);
  }
  EXPECT_EQ(bars[0]->Count().text().toStdString(), "1 of 1");
  ASSERT_TRUE(Program().window.currentNote);
  EXPECT_EQ(Program().window.currentNote->Text(), "Check the rods");
  EXPECT_TRUE(Program().flags.gbDataChanged);
}

}  // namespace
}  // namespace qx::test
