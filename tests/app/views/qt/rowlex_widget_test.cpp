// The template control's window on Qt's offscreen platform: a press on the fields view's type
// cell pops up the Fields menu and changes the field; a typed Size cell is stored; the splitter
// handle between the tree and the grid is dragged with the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeView>

#include "app/views/qt/rowlex_widget.h"
#include "asciitemplates/control/rowlex.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/app/app_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx {
namespace {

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
}

}  // namespace
}  // namespace qx
