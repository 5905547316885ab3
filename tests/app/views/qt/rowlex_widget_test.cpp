// The template control's window on Qt's offscreen platform: a press on the fields view's type
// cell pops up the Fields menu and changes the field; a typed Size cell is stored; the splitter
// handle between the tree and the grid is dragged with the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QLabel>
#include <QTableView>
#include <QTreeView>

#include "app/views/qt/host_input.h"
#include "app/views/qt/rowlex_debug_panel.h"
#include "app/views/qt/rowlex_widget.h"
#include "asciitemplates/control/rowlex.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/app/app_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx {
namespace {

// Selects in the control a template "T" that saves the number and name of each "V" line of the
// source, with its results shown.
void SelectValueTemplate(rowlex::Rowlex& control, const std::string& source) {
  auto t = control.AddNewTemplate("T", false);
  t->AddLine("Format: N(Integer)", 1);
  t->AddLine("\"V\" N Name Save", 1);
  control.SetSelectedTemplate("T");
  control.SetResultsVisible(true);
  control.SetSourceFileName(source);
}

TEST(RowlexWidgetTest, TheFieldsViewsMenusAndCellsEditTheFields) {
  test::TestApp();
  platform::ResetServices();
  auto prompts = platform::UseScriptedMessages();
  rowlex::Rowlex control;
  auto t = control.AddNewTemplate("T", false);
  t->AddLine("Format: N(Integer)", 1);
  t->AddLine("\"V\" N Name Save", 1);
  ASSERT_TRUE(control.CompileTemplate("T"));
  control.SetResultsVisible(true);
  RowlexWidget widget(control);
  widget.resize(900, 600);
  widget.show();
  control.ListResults("T");
  QApplication::processEvents();
  QTableView* grid = widget.ResultsView();
  ASSERT_TRUE(grid->isVisible());
  EXPECT_TRUE(grid->alternatingRowColors()) << "the results view shades alternate rows";
  control.ListFields("T");
  QApplication::processEvents();
  EXPECT_FALSE(grid->alternatingRowColors());
  ASSERT_EQ(grid->model()->rowCount(), 2);
  // The Fields menu over N's type.
  prompts->QueuePopup({"Single"});
  const QPoint at(grid->columnViewportPosition(1) + 3, grid->rowViewportPosition(0) + 3);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), grid->viewport()->mapToGlobal(QPointF(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &press);
  EXPECT_EQ(prompts->PendingAnswers(), 0u);
  EXPECT_EQ(t->FieldType(0), 6);
  EXPECT_EQ(grid->model()->index(0, 1).data().toString().toStdString(), "Single");
  // A size typed into the Text field's row.
  const QModelIndex size = grid->model()->index(1, 2);
  ASSERT_TRUE(grid->model()->flags(size) & Qt::ItemIsEditable);
  EXPECT_FALSE(grid->model()->flags(grid->model()->index(1, 3)) & Qt::ItemIsEditable);
  grid->setCurrentIndex(size);
  grid->edit(size);
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("20");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();
  EXPECT_EQ(t->FieldLength(1), 20);
  EXPECT_EQ(grid->model()->index(1, 2).data().toString().toStdString(), "20");
  platform::ResetServices();
}

// The window's grid reads the results from the control a batch of rows at a time; the "Row"
// panel shows the row reached after each batch.
TEST(RowlexWidgetTest, TheGridReadsTheRowsInBatches) {
  test::TestApp();
  quorvex::test::TempFolder folder{"qvx_rowlex_widget"};
  std::string source;
  for (int i = 0; i < 100; ++i) source += "V " + std::to_string(i) + "\r\n";
  const std::string path = (std::filesystem::path(folder.Path()) / "src.txt").string();
  platform::WriteWholeFile(path, source);
  rowlex::Rowlex control;
  control.AddNewTemplate("T", false)->AddLine("\"V\" N Save", 1);
  control.SetSourceFileName(path);
  control.SetResultsVisible(true);
  RowlexWidget widget(control);
  ASSERT_TRUE(control.RunTemplate("T"));
  QAbstractItemModel* model = widget.ResultsView()->model();
  ASSERT_EQ(model->rowCount(), 101);  // the stored rows and the empty last row
  control.MutablePanels().Row.clear();
  EXPECT_EQ(model->index(5, 0).data().toString().toStdString(), "5");
  EXPECT_EQ(control.Panels().Row, "64");
  EXPECT_EQ(model->index(70, 0).data().toString().toStdString(), "70");
  EXPECT_EQ(control.Panels().Row, "101");
  EXPECT_EQ(model->index(100, 0).data().toString().toStdString(), "");
}

TEST(RowlexWidgetTest, TheSplitterHandleIsDraggedBetweenTreeAndGrid) {
  test::TestApp();
  rowlex::Rowlex control;
  control.AddNewTemplate("T", false)->AddLine("\"V\" N Save", 1);
  control.SetSelectedTemplate("T");
  control.SetResultsVisible(true);
  control.SetViewTemplatesMode(rowlex::ViewTemplatesModes::ViewSelectedOnly);
  RowlexWidget widget(control);
  widget.resize(600, 600);
  widget.show();
  QApplication::processEvents();
  auto* handle = widget.findChild<QWidget*>("imgHorizSplitter");
  auto* bar = widget.findChild<QWidget*>("picHorizSplitter");
  auto* tree = widget.findChild<QTreeView*>();
  ASSERT_TRUE(handle && bar && tree);
  ASSERT_TRUE(handle->isVisible());
  EXPECT_NEAR(handle->y(), 360, 2);  // 0.6 of the height until the user moves it
  EXPECT_FALSE(bar->isVisible());
  auto send = [&](QEvent::Type type, int y) {
    QMouseEvent e(type, QPointF(2, y), handle->mapToGlobal(QPointF(2, y)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &e);
  };
  // Dragged up by 200 pixels: the bar follows; on release the tree ends at the bar.
  send(QEvent::MouseButtonPress, 2);
  EXPECT_TRUE(bar->isVisible());
  send(QEvent::MouseMove, -200);
  EXPECT_NEAR(bar->y(), 160, 2);
  send(QEvent::MouseButtonRelease, -200);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_NEAR(handle->y(), 160, 2);
  EXPECT_NEAR(tree->height(), 160, 2);
  EXPECT_GE(widget.ResultsView()->y(), handle->y() + handle->height() - 1);
  // Dragged to the very top: the bar stops 500 twips down.
  send(QEvent::MouseButtonPress, 2);
  send(QEvent::MouseMove, -1000);
  send(QEvent::MouseButtonRelease, -1000);
  EXPECT_NEAR(tree->height(), 500 / 15, 2);
  // A press with the other button drags the handle too.
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), handle->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &right);
  EXPECT_TRUE(bar->isVisible());
  send(QEvent::MouseButtonRelease, 100);
  EXPECT_FALSE(bar->isVisible());
}

// The tree leaves the window when the template view is ViewNone, also when run-only mode sets
// it after the tree had been shown with a width.
TEST(RowlexWidgetTest, TheTreeHidesUnderRunOnlyAndViewNone) {
  test::TestApp();
  rowlex::Rowlex control;
  control.AddNewTemplate("T", false)->AddLine("\"V\" N Save", 1);
  control.SetSelectedTemplate("T");
  control.SetResultsVisible(true);
  RowlexWidget widget(control);
  widget.resize(600, 600);
  widget.show();
  control.SetViewTemplatesMode(rowlex::ViewTemplatesModes::ViewSelectedOnly);
  widget.Refresh();
  QTreeView* tree = widget.findChild<QTreeView*>();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->isVisible());
  control.SetMode(rowlex::Modes::MODE_RUNONLY);
  widget.Refresh();
  EXPECT_FALSE(tree->isVisible()) << "run-only mode hides the tree";
  control.SetMode(rowlex::Modes::MODE_EDIT);
  widget.Refresh();
  EXPECT_TRUE(tree->isVisible());
  control.SetViewTemplatesMode(rowlex::ViewTemplatesModes::ViewNone);
  widget.Refresh();
  EXPECT_FALSE(tree->isVisible());
}

// Go To Line, Go To End, Find and Go To Start scroll the window's grid; loading and clearing
// templates make it read its rows afresh.
TEST(RowlexWidgetTest, NavigationScrollsTheGridAndLoadsResetIt) {
  test::TestApp();
  quorvex::test::TempFolder folder{"qvx_rowlexwidget"};
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "V " + std::to_string(i) + (i == 70 ? " needle" : " x") + "\n";
  const std::string source = (folder.Path() / "src.txt").string();
  platform::WriteWholeFile(source, text);
  rowlex::Rowlex control;
  SelectValueTemplate(control, source);
  RowlexWidget widget(control);
  widget.resize(600, 600);
  widget.show();
  ASSERT_TRUE(control.RunTemplate("T"));
  widget.Refresh();
  QApplication::processEvents();
  QTableView* grid = widget.ResultsView();
  ASSERT_EQ(control.ResultsCount("T"), 100);
  ASSERT_GE(grid->model()->rowCount(), 100);
  ASSERT_TRUE(control.GoToLine(50));
  QApplication::processEvents();
  EXPECT_EQ(grid->rowAt(0), 49);
  EXPECT_EQ(control.Find(0, "NEEDLE"), 70);
  QApplication::processEvents();
  EXPECT_EQ(grid->rowAt(0), 69);
  control.GoToStart();
  QApplication::processEvents();
  EXPECT_EQ(grid->rowAt(0), 0);
  control.GoToEnd();
  QApplication::processEvents();
  EXPECT_GT(grid->rowAt(0), 69) << "the last rows are in view";
  int resets = 0;
  QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
  std::string name;
  int32_t count = 0;
  control.LoadTemplates(std::vector<std::string>{"Template U", "\"U\" Save", "End Template"}, name, count);
  EXPECT_GT(resets, 0) << "a load makes the grid read its rows afresh";
  resets = 0;
  control.ClearTemplates();
  EXPECT_GT(resets, 0) << "so does a clear";
}

// The debugger panel's resize: the status bars stretch, the buttons stack under them and the
// line buffer takes half the room beside the buttons.
TEST(RowlexWidgetTest, TheDebuggerPanelsResize) {
  test::TestApp();
  rowlex::Rowlex control;
  control.SetResultsVisible(true);
  control.SetShowDebugger(true);
  RowlexWidget widget(control);
  widget.resize(700, 600);
  widget.show();
  RowlexDebugPanel* panel = widget.DebugPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  panel->resize(600, 120);  // 9000 by 1800 twips
  const rowlex::DebugPanelLayout& p = panel->Places();
  EXPECT_EQ(p.sbMatchLine.Left, 10);
  EXPECT_EQ(p.sbMatchLine.Top, 10);
  EXPECT_EQ(p.sbMatchLine.Width, 9000 - 20);
  EXPECT_EQ(p.sbTemplateLine.Top, 10 + 252 + 10);
  EXPECT_EQ(p.sbTemplateLine.Width, 9000 - 20);
  EXPECT_EQ(p.cmdNext.Top, 272 + 252 + 40);
  EXPECT_EQ(p.cmdNext.Left, 2880);
  EXPECT_EQ(p.cmdContinue.Top, p.cmdNext.Bottom() + 40);
  EXPECT_EQ(p.cmdCancel.Top, p.cmdContinue.Bottom() + 40);
  EXPECT_EQ(p.cmdCancel.Left, 2880);
  const int32_t left = 2880 + 1332 + 20;
  EXPECT_EQ(p.lstLineBuffer.Left, left);
  EXPECT_EQ(p.lstLineBuffer.Top, p.cmdNext.Top);
  EXPECT_EQ(p.lstLineBuffer.Width, (9000 - left) / 2);
  EXPECT_EQ(p.lstLineBuffer.Height, 1800 - p.sbTemplateLine.Bottom() - 20);
  EXPECT_EQ(p.chkHaltOnLine.Top, 1080) << "the check boxes stay as designed";
  auto* list = panel->findChild<QWidget*>("lstLineBuffer");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->x(), HostPixels(left));
  // Too narrow for the status bars: their step is skipped, they keep their place.
  panel->resize(1, 120);
  EXPECT_EQ(p.sbMatchLine.Width, 9000 - 20);
}

// The model index of the tree row whose node has that key.
QModelIndex RowOfKey(QAbstractItemModel* model, const QString& key, const QModelIndex& parent = {}) {
  for (int r = 0; r < model->rowCount(parent); ++r) {
    const QModelIndex i = model->index(r, 0, parent);
    if (i.data(Qt::UserRole).toString() == key) return i;
    const QModelIndex below = RowOfKey(model, key, i);
    if (below.isValid()) return below;
  }
  return {};
}

// Types a label into the tree's row as the user does: the editor opens, takes the text and Enter.
void TypeLabel(QTreeView* tree, const QModelIndex& row, const QString& text) {
  tree->setCurrentIndex(row);
  tree->edit(row);
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : tree->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr) << "the label cannot be edited";
  editor->setText(text);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the tree's row with the left button as the user does, its parent expanded first.
void ClickRow(QTreeView* tree, const QModelIndex& row) {
  ASSERT_TRUE(row.isValid());
  tree->expand(row.parent());
  QApplication::processEvents();
  const QPoint at = tree->visualRect(row).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &e);
  }
  QApplication::processEvents();
}

// Labels typed into the window's tree rename a template or rewrite a line; a refused label comes
// back. Expanding a "Source:" line adds its two choices. A shifted press reaches the host with
// its shift state.
TEST(RowlexWidgetTest, TheTreeTakesLabelEditsExpansionAndShiftedPresses) {
  test::TestApp();
  rowlex::Rowlex control;
  auto a = control.AddNewTemplate("A", false);
  a->AddLine("\"V\" N Save", 1);
  a->AddLine("Source:", 1);
  control.AddNewTemplate("B", false)->AddLine("\"W\" N Save", 1);
  control.SetSelectedTemplate("A");
  control.SetViewTemplatesMode(rowlex::ViewTemplatesModes::ViewAll);
  RowlexWidget widget(control);
  widget.resize(600, 600);
  widget.show();
  QApplication::processEvents();
  QTreeView* tree = widget.findChild<QTreeView*>();
  ASSERT_NE(tree, nullptr);
  QAbstractItemModel* model = tree->model();
  TypeLabel(tree, RowOfKey(model, "StartTemplateA"), "Template C");
  EXPECT_EQ(control.TemplateName(1), "C");
  EXPECT_EQ(control.SelectedTemplate(), "C");
  // A click on a line of the renamed template makes its new name current.
  std::string clicked;
  control.Events.NodeClick = [&](std::string& name, int32_t&) { clicked = name; };
  ClickRow(tree, model->index(1, 0, model->index(0, 0)));
  EXPECT_EQ(clicked, "C");
  EXPECT_EQ(control.SelectedTemplate(), "C");
  ASSERT_TRUE(RowOfKey(model, "StartTemplateC").isValid()) << "the renamed template's nodes carry its new name";
  EXPECT_EQ(RowOfKey(model, "StartTemplateC").data().toString().toStdString(), "Template C");
  for (const char* refused : {"Junk", "Template B", "Template"}) {
    TypeLabel(tree, RowOfKey(model, "StartTemplateC"), refused);
    EXPECT_EQ(control.TemplateName(1), "C") << refused;
    EXPECT_EQ(RowOfKey(model, "StartTemplateC").data().toString().toStdString(), "Template C") << refused;
  }
  TypeLabel(tree, RowOfKey(model, "C:1"), "\"X\" N Save");
  EXPECT_EQ(control.GetTemplate("C")->Line(1), "\"X\" N Save");
  EXPECT_EQ(RowOfKey(model, "C:1").data().toString().toStdString(), "\"X\" N Save");
  // Expansion of the childless "Source:" line.
  tree->expand(RowOfKey(model, "C:2"));
  QApplication::processEvents();
  const QModelIndex ascii = RowOfKey(model, "SrcASC");
  ASSERT_TRUE(ascii.isValid());
  EXPECT_EQ(ascii.data().toString().toStdString(), "ASCII File");
  EXPECT_EQ(RowOfKey(model, "SrcPrompt").data().toString().toStdString(), "Prompt For ASCII File");
  // A press with Shift and Ctrl held.
  int16_t shift = -1;
  control.Events.MouseDownTreeView = [&](int16_t, int16_t s, float, float) { shift = s; };
  const QPointF at(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::RightButton,
                    Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
  QApplication::sendEvent(tree->viewport(), &press);
  EXPECT_EQ(shift, 3);
}

// The status bar under the grid shows the counts after a run and the grid's current row.
TEST(RowlexWidgetTest, TheStatusBarShowsCountsAndRow) {
  test::TestApp();
  quorvex::test::TempFolder folder{"qvx_rowlexstatus"};
  const std::string source = (folder.Path() / "src.txt").string();
  platform::WriteWholeFile(source, "V 1 a\nV 2 b\nV 3 c\n");
  rowlex::Rowlex control;
  SelectValueTemplate(control, source);
  RowlexWidget widget(control);
  widget.resize(600, 600);
  widget.show();
  ASSERT_TRUE(control.RunTemplate("T"));
  widget.Refresh();
  auto* bar = widget.findChild<QStatusBar*>("sbProgress");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->findChild<QLabel*>("Results")->text().toStdString(), "Results Count: 3");
  EXPECT_EQ(bar->findChild<QLabel*>("Errors")->text().toStdString(), "Translation Errors: 0");
  widget.ResultsView()->setCurrentIndex(widget.ResultsView()->model()->index(1, 0));
  EXPECT_EQ(bar->findChild<QLabel*>("Row")->text().toStdString(), "2");
}

// With ShowProgress on, the window's progress bar shows and moves while a run reads its source,
// and hides as soon as the run's results are shown or the run fails.
TEST(RowlexWidgetTest, TheProgressBarMovesDuringARunAndHidesAfterIt) {
  test::TestApp();
  quorvex::test::TempFolder folder{"qvx_rowlexprogress"};
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "V " + std::to_string(i) + " x\n";
  const std::string source = (folder.Path() / "src.txt").string();
  platform::WriteWholeFile(source, text);
  rowlex::Rowlex control;
  SelectValueTemplate(control, source);
  RowlexWidget widget(control);
  widget.resize(600, 600);
  widget.show();
  auto* bar = widget.findChild<QProgressBar*>("ProgressBar1");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisible()) << "hidden at start";
  control.SetShowProgress(true);
  int reads = 0;
  bool shownLate = false;
  int valueLate = -1;
  control.Events.NewSourceLine = [&](bool&) {
    if (++reads != 30) return;
    shownLate = bar->isVisible();
    valueLate = bar->value();
  };
  ASSERT_TRUE(control.RunTemplate("T"));
  EXPECT_TRUE(shownLate) << "the bar shows during the run";
  EXPECT_GT(valueLate, 0) << "and moves";
  EXPECT_FALSE(bar->isVisible()) << "the results shown hide it";
  control.SetShowProgress(true);
  EXPECT_TRUE(bar->isVisible());
  // It stands over the "Errors" panel at any width of the control.
  auto* errors = widget.findChild<QLabel*>("Errors");
  ASSERT_NE(errors, nullptr);
  for (int width : {600, 1200}) {
    widget.resize(width, 600);
    QApplication::processEvents();
    control.SetShowProgress(true);
    EXPECT_EQ(bar->x(), errors->mapTo(&widget, QPoint(0, 0)).x()) << width;
    EXPECT_EQ(bar->width(), errors->width()) << width;
  }
  control.SetSourceFileName((folder.Path() / "missing.txt").string());
  EXPECT_FALSE(control.RunTemplate("T"));
  EXPECT_FALSE(bar->isVisible()) << "a failed run hides it";
}

// The grid shows or hides as the last layout placed it: shown results follow at the next layout.
TEST(RowlexWidgetTest, TheGridFollowsResultsVisibleAtTheNextLayout) {
  test::TestApp();
  rowlex::Rowlex control;
  control.AddNewTemplate("T", false)->AddLine("\"V\" N Save", 1);
  control.SetSelectedTemplate("T");
  control.SetResultsVisible(true);
  RowlexWidget widget(control);
  widget.resize(600, 600);
  widget.show();
  control.Resize();
  widget.Refresh();
  QTableView* grid = widget.ResultsView();
  ASSERT_TRUE(grid->isVisible());
  control.SetResultsVisible(false);
  control.Resize();
  widget.Refresh();
  ASSERT_FALSE(grid->isVisible());
  QTreeView* tree = widget.findChild<QTreeView*>();
  ASSERT_NE(tree, nullptr);
  EXPECT_NEAR(tree->height(), 600, 2) << "the tree takes the whole control";
  control.SetResultsVisible(true);
  widget.Refresh();
  EXPECT_FALSE(grid->isVisible()) << "not before the next layout";
  control.Resize();
  widget.Refresh();
  EXPECT_TRUE(grid->isVisible());
  EXPECT_GE(grid->y(), tree->y() + tree->height());
}

}  // namespace
}  // namespace qx
