// The Qt forms of the window interfaces, driven with real mouse and key events on Qt's
// offscreen platform: each user script gives the same events as on the headless control.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_grid_view.h"
#include "platform/qt/qt_list_view.h"
#include "platform/qt/qt_status_panels.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/recording_list_window.h"
#include "platform/ui/recording_tree_window.h"
#include "platform/ui/status_bar.h"
#include "tests/platform/ui/window_scripts.h"

namespace {

using namespace platform;
using namespace platform::test;

// The scripts give keys as Windows virtual-key numbers. A code without a case here becomes
// Key_unknown, so a script that uses another key needs a new case first, or the view gets a key it
// has no action for.
Qt::Key QtKeyOf(int32_t code) {
  switch (code) {
    case 33: return Qt::Key_PageUp;
    case 34: return Qt::Key_PageDown;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    case 113: return Qt::Key_F2;
    default: return Qt::Key_unknown;
  }
}

// The scripts' shift value is a set of bits: 1 is Shift, 2 is Control, so 3 gives both. Other bits
// are dropped.
Qt::KeyboardModifiers ModifiersOf(int32_t shift) {
  Qt::KeyboardModifiers m;
  if (shift & 1) m |= Qt::ShiftModifier;
  if (shift & 2) m |= Qt::ControlModifier;
  return m;
}

// The users below work out where to click from the view's layout, so the widget gets its size and
// handles its pending show and layout events before any of them act.
void Show(QWidget* w) {
  w->resize(400, 400);
  w->show();
  QApplication::processEvents();
}

// The index whose Qt::UserRole is the key.
QModelIndex FindKey(const QAbstractItemModel* model, const std::string& key, const QModelIndex& parent = {}) {
  // Depth first: a row is tested before the rows below it, and the first match ends the search. A
  // key that is nowhere gives an invalid index, which callers must check.
  for (int r = 0; r < model->rowCount(parent); ++r) {
    const QModelIndex i = model->index(r, 0, parent);
    if (i.data(Qt::UserRole).toString().toStdString() == key) return i;
    const QModelIndex below = FindKey(model, key, i);
    if (below.isValid()) return below;
  }
  return {};
}

// Turns a row's key into real input: the key gives the index, the index its rectangle, and the
// centre of that is clicked. Rectangles are in viewport coordinates, so mouse events go to the
// viewport, while key events go to the view itself.
class QtTreeUser final : public TreeUser {
 public:
  explicit QtTreeUser(QTreeView* view) : view_(view) {}
  QPoint At(const std::string& key) {
    const QModelIndex i = FindKey(view_->model(), key);
    EXPECT_TRUE(i.isValid()) << key;
    // Scrolling moves the rows, so it comes before the rectangle is read. In a QTreeView it also
    // opens closed parents, so naming a row below a closed one expands that one.
    view_->scrollTo(i);
    return view_->visualRect(i).center();
  }
  void Click(const std::string& key) override {
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, At(key));
  }
  void RightClick(const std::string& key) override {
    QTest::mouseClick(view_->viewport(), Qt::RightButton, {}, At(key));
  }
  void DoubleClick(const std::string& key) override {
    const QPoint p = At(key);
    // A user's double click starts with a plain click on the same spot, so the row gets that click
    // first. The point is worked out once, and stays the same even if the first click changes the
    // layout.
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, p);
  }
  void ToggleButton(const std::string& key) override {
    const QModelIndex i = FindKey(view_->model(), key);
    const QRect r = view_->visualRect(i);
    // The button is not part of the item's rectangle but sits in the indentation to its left. With
    // an indentation of 20 and a rectangle starting at 40, the click lands at 30. Unlike At, this
    // method does not scroll or check the key, so the row has to be in view.
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {},
                      QPoint(r.left() - view_->indentation() / 2, r.center().y()));
  }
  void Key(int32_t code) override { QTest::keyClick(view_, QtKeyOf(code)); }

 private:
  QTreeView* view_;
};

// The list is shown in a QTreeView with columns. FindKey returns indexes of column 0, so clicks on
// a row land in its first cell. Nothing here scrolls, so the rows a script names must fit in the
// window that Show sizes.
class QtListUser final : public ListUser {
 public:
  explicit QtListUser(QTreeView* view) : view_(view) {}
  QRect RectOf(const std::string& key) {
    const QModelIndex i = FindKey(view_->model(), key);
    EXPECT_TRUE(i.isValid()) << key;
    return view_->visualRect(i);
  }
  void Click(const std::string& key, int32_t shift) override {
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, ModifiersOf(shift), RectOf(key).center());
  }
  void DoubleClick(const std::string& key) override {
    const QPoint p = RectOf(key).center();
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, p);
  }
  void ToggleCheck(const std::string& key) override {
    const QModelIndex i = FindKey(view_->model(), key);
    // The check box has no index or widget of its own, so its place is asked of the style, with an
    // option filled in like the one for drawing the row. The style lays out box and text together,
    // so the features and the text must match what the row shows.
    QStyleOptionViewItem option;
    option.initFrom(view_->viewport());
    option.rect = view_->visualRect(i);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = i.data().toString();
    const QRect box = view_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view_);
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, box.center());
  }
  void HeaderClick(int32_t column) override {
    QHeaderView* header = view_->header();
    // The middle of the section, counted in the header's viewport: one that starts at 100 and is
    // 60 wide is clicked at 130.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }
  void Key(int32_t code) override { QTest::keyClick(view_, QtKeyOf(code)); }

 private:
  QTreeView* view_;
};

// Addresses cells by row and column instead of by key. At does not scroll, so a cell must be in
// view before it is clicked.
class QtGridUser final : public GridUser {
 public:
  explicit QtGridUser(QTableView* view) : view_(view) {}
  QPoint At(int32_t row, int32_t column) {
    const QModelIndex i = view_->model()->index(row, column);
    return view_->visualRect(i).center();
  }
  void Click(int32_t row, int32_t column, int32_t shift) override {
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, ModifiersOf(shift), At(row, column));
  }
  void DoubleClick(int32_t row, int32_t column) override {
    const QPoint p = At(row, column);
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, p);
  }
  void Key(int32_t code, int32_t shift) override {
    QTest::keyClick(view_, QtKeyOf(code), ModifiersOf(shift));
  }
  void HeaderClick(int32_t column) override {
    QHeaderView* header = view_->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    // The view's selection is still the grid's.
    const QItemSelection shown = view_->selectionModel()->selection();
    // By default a QTableView selects the column whose header is clicked; for column 2 that would
    // give a left edge of 2. A failed assertion leaves only this method, and the script goes on.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().left(), 0);
  }
  // Row and column are ignored: F2 opens the editor on the view's current cell, so the script must
  // have moved there first.
  void Edit(int32_t, int32_t, const std::string& text) override {
    QTest::keyClick(view_, Qt::Key_F2);
    QLineEdit* editor = nullptr;  // the open one: closed editors wait for their deletion
    for (QLineEdit* e : view_->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    // Typed characters replace a selection, so the old text goes and the cell gets just the new
    // one.
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
    // What follows Return may be queued, so pending events are handled here and the result of the
    // edit is there before the script's next step.
    QApplication::processEvents();
  }

 private:
  QTableView* view_;
};

// Widgets need an application object, so that comes first. The scripted messages go in after the
// services are reset; they record each prompt, and the tests read the prompts back through the
// member.
class WindowFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetServices();
    prompts = UseScriptedMessages();
  }
  void TearDown() override { ResetServices(); }
  std::shared_ptr<ScriptedMessages> prompts;
};

TEST_F(WindowFormsTest, TreeScriptGivesTheSameEventsAsHeadless) {
  TreeView tree;
  // The form is attached while the tree is still empty, so all rows reach the view as changes to a
  // tree it already follows.
  QtTreeView form(tree);
  std::vector<std::string> events;
  // Recording starts before the tree is built, so an event raised by building it would show up in
  // the comparison too.
  RecordTreeEvents(tree, events);
  BuildScriptTree(tree);
  Show(form.View());
  QtTreeUser user(form.View());
  RunTreeScript(user);
  // The expected events and rows come from the shared script file, not from this test, so a change
  // to the script has to be made there for both kinds of control.
  EXPECT_EQ(events, TreeScriptEvents());
  EXPECT_EQ(RecordingTreeWindow::DumpTreeRows(tree), TreeScriptRows());
  // The view shows what the tree holds: Boards closed and selected.
  const QModelIndex boards = FindKey(form.View()->model(), "boards");
  EXPECT_FALSE(form.View()->isExpanded(boards));
  EXPECT_EQ(form.View()->currentIndex(), boards);
  EXPECT_EQ(form.View()->model()->rowCount(boards), 2);
  EXPECT_FALSE(
      form.View()->model()->hasChildren(FindKey(form.View()->model(), "nets")));  // filled with nothing
}

TEST_F(WindowFormsTest, TreeChangesMadeByTheProgramReachTheView) {
  TreeView tree;
  QtTreeView form(tree);
  std::vector<std::string> events;
  RecordTreeEvents(tree, events);
  BuildScriptTree(tree);
  Show(form.View());
  tree.EnsureVisible("boards");
  tree.SetExpanded("boards", true);
  tree.Select("boards|2");
  // The colour has red in its low byte: 255 is 0x0000FF and must come out as QColor(255, 0, 0),
  // not as blue.
  tree.SetColor("boards|2", 255);
  tree.SetBold("boards|2", true);
  const QModelIndex b2 = FindKey(form.View()->model(), "boards|2");
  ASSERT_TRUE(b2.isValid());
  EXPECT_TRUE(form.View()->isExpanded(FindKey(form.View()->model(), "boards")));
  EXPECT_EQ(form.View()->currentIndex(), b2);
  EXPECT_EQ(b2.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_TRUE(b2.data(Qt::FontRole).value<QFont>().bold());
  EXPECT_TRUE(form.View()->model()->hasChildren(b2));  // lazy: a button before any child
  // Boards was filled with two rows when it was opened, so one must be left.
  tree.Remove("boards|1");
  EXPECT_EQ(form.View()->model()->rowCount(FindKey(form.View()->model(), "boards")), 1);
  tree.Clear();
  EXPECT_EQ(form.View()->model()->rowCount(), 0);
  // Only the opening is reported, with the filling before the expansion. Selecting, colouring,
  // removing and clearing from the program add nothing to the list.
  EXPECT_EQ(events, (std::vector<std::string>{"populate boards", "expand boards"}));
}

TEST_F(WindowFormsTest, TreeLearnsTheImageKeysItsViewHasPicturesFor) {
  TreeView tree;
  QtTreeView form(tree);
  EXPECT_FALSE(tree.HasImageList());
  QPixmap red(16, 16);
  red.fill(Qt::red);
  // The picture is given to the form, yet the tree is what answers: it has no image list until the
  // form gets its first picture, and then knows just the keys that were given.
  form.SetImage("NT|", QIcon(red));
  EXPECT_TRUE(tree.HasImageList());
  EXPECT_TRUE(tree.HasImageKey("NT|"));
  EXPECT_FALSE(tree.HasImageKey("PO|"));
}

TEST_F(WindowFormsTest, TreeBatchTellsTheViewOfALongListAsOneBlock) {
  TreeView tree;
  QtTreeView form(tree);
  Show(form.View());
  QAbstractItemModel& model = *form.View()->model();
  tree.Add("", TreeRelation::Child, {.key = "list", .text = "List", .lazy = true});
  int inserts = 0, removes = 0;
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
  QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++removes; });
  // The batch is a local object, so it ends when the lambda returns, and the counts below are read
  // after that.
  const auto fill = [&](int rows) {
    TreeBatch batch(tree);
    for (int i = 0; i < rows; ++i) {
      const std::string key = "list|" + std::to_string(i);
      tree.Add("list", TreeRelation::Child, {.key = key, .text = key});
      // The parent was added a moment ago in the same batch, so the view may not know of it yet.
      // The child must still be there afterwards, which the row count of the last row checks.
      tree.Add(key, TreeRelation::Child, {.key = key + "|None", .text = "None"});  // below a held row
      tree.SetColor(key, 255);
    }
  };
  // One signal for each row would make 6000 here: 3000 rows and a child below each.
  fill(3000);
  // The first row gives the list its button; the rest come as one block.
  EXPECT_LE(inserts, 2);
  const QModelIndex list = FindKey(&model, "list");
  ASSERT_EQ(model.rowCount(list), 3000);
  const QModelIndex last = model.index(2999, 0, list);
  EXPECT_EQ(last.data(Qt::UserRole).toString(), "list|2999");
  EXPECT_EQ(model.rowCount(last), 1);
  // The list is opened and laid out first, so that the removal happens under a view that really
  // shows the rows.
  form.View()->expand(list);
  QApplication::processEvents();
  // Every child at once.
  tree.RemoveChildren("list");
  // The children of the removed rows get no signal of their own; they go with their parents.
  EXPECT_EQ(removes, 1);
  EXPECT_EQ(model.rowCount(list), 0);
  // Outside a batch each row is told as it comes.
  inserts = 0;
  for (int i = 0; i < 3; ++i) tree.Add("list", TreeRelation::Child, {.key = "x" + std::to_string(i), .text = "x"});
  EXPECT_EQ(inserts, 3);
  EXPECT_EQ(model.rowCount(list), 3);
}

TEST_F(WindowFormsTest, ListScriptGivesTheSameEventsAsHeadless) {
  ListView list;
  QtListView form(list);
  std::vector<std::string> events;
  // As with the tree, recording begins before the list is filled.
  RecordListEvents(list, events);
  BuildScriptList(list);
  Show(form.View());
  QtListUser user(form.View());
  RunListScript(user);
  EXPECT_EQ(events, ListScriptEvents());
  EXPECT_EQ(RecordingListWindow::DumpListRows(list), ListScriptRows());
  // The view shows the list's order, its selection and its sort column.
  QAbstractItemModel* model = form.View()->model();
  // Cells are read by position, so these checks depend on the order after sorting and not on the
  // order of adding.
  EXPECT_EQ(model->index(0, 0).data().toString(), "gnd");
  EXPECT_EQ(model->index(2, 2).data().toString(), "1");
  EXPECT_EQ(form.View()->header()->sortIndicatorSection(), 2);
  EXPECT_EQ(form.View()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
  // Qt counts a row here only if all its columns are selected, so this also shows that the
  // selection covers whole rows.
  const QModelIndexList selected = form.View()->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].row(), 2);
}

TEST_F(WindowFormsTest, GridScriptGivesTheSameEventsAsHeadless) {
  // The grid asks the owner for its cells, so the owner is declared first and destroyed last.
  NumberedRows owner(30);
  GridView grid;
  QtGridView form(grid);
  std::vector<std::string> events;
  RecordGridEvents(grid, events);
  BuildScriptGrid(grid, owner);
  Show(form.View());
  QtGridUser user(form.View());
  RunGridScript(user);
  EXPECT_EQ(events, GridScriptEvents(30));
  EXPECT_EQ(owner.edits.at(4), "77");
  // One entry in the whole script is refused, so just one prompt is expected.
  ASSERT_EQ(prompts->Shown().size(), 1u);
  EXPECT_EQ(prompts->Last().text, "Enter a whole number.");
  const QItemSelectionRange range = form.View()->selectionModel()->selection().first();
  // Rows count from 0, so 29 is the last of the 30.
  EXPECT_EQ(range.top(), 29);
  EXPECT_EQ(range.left(), 2);
}

// What the user selects on the grid's screen by dragging, Shift+clicking or the keys is the
// grid's selection too, and the view shows no other; a right click changes neither.
TEST_F(WindowFormsTest, GridSelectionMadeOnScreenIsTheGrids) {
  NumberedRows owner(30);
  GridView grid;
  QtGridView form(grid);
  std::vector<std::string> events;
  RecordGridEvents(grid, events);
  BuildScriptGrid(grid, owner);
  Show(form.View());
  QTableView* view = form.View();
  QtGridUser user(view);
  // What the view shows as a range. A selection in several pieces, or none at all, becomes the
  // default range, so that a first piece that happens to match cannot hide the others.
  auto shown = [&] {
    const QItemSelection s = view->selectionModel()->selection();
    return s.size() == 1 ? GridRange{s.first().top(), s.first().left(), s.first().bottom(), s.first().right()}
                         : GridRange{};
  };
  // Press, move and release, as a hand would do it. The move event is built by hand because it
  // must carry the left button as held: without it the view takes the move for hovering and does
  // not extend the selection.
  auto drag = [&](int32_t row0, int32_t column0, int32_t row1, int32_t column1) {
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, user.At(row0, column0));
    const QPoint to = user.At(row1, column1);
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
  };
  // A step starts from the state the one before it left, so the order of the steps is part of the
  // test.
  struct Step {
    const char* what;
    std::function<void()> act;
    GridRange selection;
    int32_t row, column;  // the current cell
  };
  // A range is kept with its top row first, whatever way it was dragged, but the anchor stays
  // where the drag began. Dragging from row 9 up to row 6 gives rows 6 to 9 with row 6 current;
  // Shift+click on row 11 then selects from the anchor, rows 9 to 11, not from row 6. Select all
  // puts the current cell at the last row and column.
  const std::vector<Step> steps = {
      {"drag down", [&] { drag(2, 1, 5, 2); }, {2, 1, 5, 2}, 5, 2},
      {"drag up", [&] { drag(9, 0, 6, 0); }, {6, 0, 9, 0}, 6, 0},
      {"shift click after a drag", [&] { user.Click(11, 1, 1); }, {9, 0, 11, 1}, 11, 1},
      {"right click elsewhere", [&] { QTest::mouseClick(view->viewport(), Qt::RightButton, {}, user.At(20, 2)); },
       {9, 0, 11, 1}, 11, 1},
      {"click", [&] { user.Click(3, 2, 0); }, {3, 2, 3, 2}, 3, 2},
      {"shift down", [&] { user.Key(40, 1); }, {3, 2, 4, 2}, 4, 2},
      {"select all", [&] { QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier); }, {0, 0, 29, 2}, 29, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(grid.Selection(), step.selection);
    EXPECT_EQ(shown(), step.selection);
    EXPECT_EQ(grid.CurrentRow(), step.row);
    EXPECT_EQ(grid.CurrentColumn(), step.column);
  }
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "selection 0 0 29 2");  // the owner heard of it
}

TEST_F(WindowFormsTest, GridOfAMillionRowsAsksOnlyForTheCellsInView) {
  NumberedRows owner(1'000'000);
  GridView grid;
  QtGridView form(grid);
  BuildScriptGrid(grid, owner);
  Show(form.View());
  // Showing the form has already asked for cells, so the count starts again just before the jump.
  owner.cellsAsked = 0;
  grid.SetFirstVisibleRow(500'000);
  // repaint draws at once instead of waiting for the event loop, so the count is complete on the
  // next line.
  form.View()->viewport()->repaint();
  // One more for a row that is only partly visible at the bottom. With 15 full rows the limit
  // below is 16 * 3 * 4 = 192 requests, for a grid of three million cells.
  const int32_t inView = grid.VisibleRowCount() + 1;
  EXPECT_GT(owner.cellsAsked, 0);
  EXPECT_LE(owner.cellsAsked, static_cast<int64_t>(inView) * 3 * 4);  // a few roles per cell shown
  EXPECT_EQ(form.View()->rowAt(0), 500'000);
  EXPECT_EQ(form.View()->model()->index(500'003, 2).data(Qt::ForegroundRole).value<QColor>(),
            QColor(255, 0, 0));
}

TEST_F(WindowFormsTest, ProgressAndStatusFormsFollowTheirControls) {
  ProgressBar progress;
  QtProgressBar bar(progress);
  StatusBar status;
  QtStatusBar statusForm(status);
  int cancels = 0;
  progress.Cancel = [&] { ++cancels; };
  progress.Show("Loading Pads Collection (Esc to Cancel)", true);
  progress.SetMax(200);
  progress.Increment(50);
  Show(bar.Widget());
  EXPECT_EQ(bar.Bar()->maximum(), 200);
  EXPECT_EQ(bar.Bar()->value(), 50);
  ASSERT_TRUE(bar.CancelButton()->isVisible());
  // One click must do three things: mark the progress as cancelled, call the handler once, and
  // disable the button, so that it cannot be pressed a second time.
  QTest::mouseClick(bar.CancelButton(), Qt::LeftButton);
  EXPECT_TRUE(progress.Cancelled());
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(bar.CancelButton()->isEnabled());
  progress.Hide();
  EXPECT_FALSE(bar.Widget()->isVisible());

  std::vector<std::string> clicks;
  status.PanelClick = [&](const std::string& key) { clicks.push_back(key); };
  status.AddPanel({"units", "Inches", 80});
  status.AddPanel({"xy", "0, 0", 0});
  Show(statusForm.Bar());
  // Set before the simple message hides the panels, so the last checks show that a panel keeps its
  // text while it is hidden.
  status.SetText("xy", "1.5, 2.5");
  QTest::mouseClick(statusForm.Panel("units"), Qt::LeftButton);
  status.ShowSimple("Loading Board...");
  EXPECT_EQ(statusForm.Bar()->currentMessage(), "Loading Board...");
  EXPECT_FALSE(statusForm.Panel("xy")->isVisible());
  status.ShowPanels();
  EXPECT_TRUE(statusForm.Bar()->currentMessage().isEmpty());
  EXPECT_TRUE(statusForm.Panel("xy")->isVisible());
  EXPECT_EQ(static_cast<QLabel*>(statusForm.Panel("xy"))->text(), "1.5, 2.5");
  EXPECT_EQ(clicks, (std::vector<std::string>{"units"}));
}

}  // namespace
