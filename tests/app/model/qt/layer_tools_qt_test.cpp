// The layer tool windows opened from the main window, offscreen: "Pen Options" opens the plot
// file import settings, whose swatch click and closing store the colour; a right click on a
// layer button of the main view and "Edit Layer" open the Edit Layer window on that layer.
#include <QApplication>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <QAction>
#include <QLabel>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/base/program_settings.h"
#include "app/model/qt/plot_import_window.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_window.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/tree/project_tree.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"
#include "app/testers/blocked_pins.h"
#include "app/views/layer_edit_form.h"
#include "app/views/test_head_overlays.h"
#include "boardlib/shapes/drawing_objects.h"
#include "app/views/qt/host_input.h"
#include "app/views/qt/layer_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/views/qt/widget_events.h"

namespace qx::test {
namespace {

using LayerToolsQtTest = ShellTest;

TEST_F(LayerToolsQtTest, PenOptionsOpensPlotImportAndClosingStoresTheSwatches) {
  MainForm w;
  w.show();
  // The call names the button and its menu entry by key, "Options" and "PO", as a pick from the
  // toolbar's drop-down would. The window is then looked up by object name among the main window's
  // descendants; a null result stays null through the cast, so the assertion below catches a
  // window that was not opened.
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "Options", "PO");
  auto* window = static_cast<PlotImportWindow*>(w.findChild<QWidget*>("frmPlotImport"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Plot File Import");
  EXPECT_EQ(window->FontPanel()->text().toStdString(), "Arial Narrow");
  // The answer has to be queued before the click, because the swatch asks for its colour while the
  // click is being handled. The value is 255, so the setting read at the end is the decimal text
  // "255", not a hex string.
  messages->QueueColor(0x0000FF);
  QTest::mouseClick(window->Swatch(2), Qt::LeftButton);
  EXPECT_EQ(window->Form().penColors[2], 0x0000FF);
  platform::FontSpec bold;
  bold.name = "Courier New";
  bold.bold = true;
  messages->QueueFont(bold);
  QTest::mouseClick(window->FontPanel(), Qt::LeftButton);
  EXPECT_EQ(window->FontPanel()->text().toStdString(), "Courier New");
  // The picks so far were checked on the open window; the stored settings are read only once it is
  // closed. Both reads give "" as the default, so a setting that was never written fails the
  // comparison.
  window->close();
  EXPECT_EQ(GetTarnwickSetting("PenColor2", ""), std::to_string(0x0000FF));
  EXPECT_EQ(GetTarnwickSetting("PlotFileFontBold", ""), "True");
}

TEST_F(LayerToolsQtTest, LayerButtonMenuOpensEditLayerAndLegendIsSaved) {
  EventDevices devices;
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  std::string key = "TOP";
  ASSERT_TRUE(board->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTConductor, "Top", &key));
  auto layer = board->Layers()->Item("TOP");
  // Index 3 ties this layer to lblLayers[3], the label that is checked and pressed below. Change
  // one and the other has to follow.
  layer->psSetLayerButtonIndex(3);
  board->Layers()->psSetLayersSorted(true);  // the button indices are assigned
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  QuorvexWidget& widget = w.Quorvex1();
  // The label can be used only after the view has the board and the widget is refreshed: its
  // visibility and the rectangle that gives the press point are both read from the view.
  widget.View().SetCurrentCircuitBoard(board);
  widget.Refresh();
  ASSERT_TRUE(widget.View().lblLayers[3].Visible);
  const QPoint button = LabelRect(widget.View().lblLayers[3]).center();
  // Queued ahead of both mouse events, so the choice is ready whichever of them opens the menu.
  messages->QueuePopup({"Edit Layer"});
  Press(widget, button, Qt::RightButton);
  Release(widget, button, Qt::RightButton);
  auto* window = static_cast<LayerWindow*>(w.findChild<QWidget*>("frmLayer"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "TOP");
  EXPECT_EQ(gfrmLayer().BoundLayer(), layer);
  EXPECT_FALSE(window->SaveButton()->isEnabled());
  EXPECT_FALSE(window->MenuItem("Undo Cut")->isEnabled());

  // "Legend" from the type pop-up, then "Save Settings".
  messages->QueuePopup({"Legend"});
  // The pick shows first in the label and in the enabled Save button. The layer's own type is read
  // after the Save click, which also disables the button again.
  Press(*window->ValueLabel(1), QPoint(2, 2), Qt::RightButton);
  EXPECT_EQ(window->ValueLabel(1)->text().toStdString(), "LEGEND");
  ASSERT_TRUE(window->SaveButton()->isEnabled());
  QTest::mouseClick(window->SaveButton(), Qt::LeftButton);
  EXPECT_EQ(layer->LayerType(), qsb::qviLayerTypes::qvLTLEGEND);
  EXPECT_FALSE(window->SaveButton()->isEnabled());

  // Ctrl with Page Up on the window zooms the main view in; with Shift held as well the key is
  // left to the window.
  const float width = widget.View().ViewScaleWidth();
  // The events are built here and sent directly so that their accepted flag can be read
  // afterwards. A key event starts out accepted, so the false result for the second one shows that
  // it was ignored along the way.
  QKeyEvent zoom(QEvent::KeyPress, Qt::Key_PageUp, Qt::ControlModifier);
  QApplication::sendEvent(window, &zoom);
  EXPECT_TRUE(zoom.isAccepted());
  // Magnitudes are compared, so the check holds whatever the sign of the scale width; a smaller
  // width means less of the board in view, a zoom in.
  EXPECT_LT(std::fabs(widget.View().ViewScaleWidth()), std::fabs(width));
  QKeyEvent shifted(QEvent::KeyPress, Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::sendEvent(window, &shifted);
  EXPECT_FALSE(shifted.isAccepted());

  // "Select In Area" starts cursor mode 42 and shows the select frame; closing unbinds.
  window->MenuItem("Select In Area")->trigger();
  EXPECT_TRUE(window->SelectFrame()->isVisible());
  window->close();
  EXPECT_FALSE(gfrmLayer().Bound());
}

TEST_F(LayerToolsQtTest, The3070BrcButtonShowsTheCurrentProductsPinGrid) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  product->CircuitBoards().Add("B");
  CurrentSession().SetCurrentProduct(product);
  // The last argument is the button's state: 1 shows the grid and 0 hides it. The object is
  // fetched after the first click and kept, so the last check asks the same grid again.
  w.MainMenuCommands().tbToolBar_ButtonClick(kMainToolbar, "BRCs", 1);
  auto grid = product->DrawingObjects().Item(std::string_view("BRCS|1"));
  ASSERT_TRUE(grid);
  EXPECT_TRUE(grid->Visible());
  EXPECT_EQ(grid->ElementCount(), 3276);
  w.MainMenuCommands().tbToolBar_ButtonClick(kMainToolbar, "BRCs", 0);
  EXPECT_FALSE(grid->Visible());
  gsClearPlotOverlays();
}

// Every node of the tree, expanding lazy ones on the way.
// The texts of the part nodes under the tree's "All Parts" node (expanded first).
std::vector<std::string> LayerToolsPartNodeTexts(platform::TreeView& tree) {
  // A depth-first walk with its own stack over the nodes already in the tree. It expands nothing,
  // so the pointers on the stack stay valid, and it stops at the first match.
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().begin(), tree.TopNodes().end());
  std::string partsKey;
  while (!stack.empty() && partsKey.empty()) {
    const platform::TreeNode* node = stack.back();
    stack.pop_back();
    // Searching backwards from position 0 makes this a prefix test, so a caption with a count,
    // such as "All Parts: 2", matches too.
    if (node->Text().rfind("All Parts", 0) == 0) partsKey = node->Key();
    for (const auto* child : node->Children()) stack.push_back(child);
  }
  std::vector<std::string> texts;
  // Without such a node the list is empty, which fails the callers' comparisons instead of
  // crashing.
  if (partsKey.empty()) return texts;
  tree.UserExpand(partsKey);
  // Looked up again by key, since expanding may have changed the tree since the walk.
  if (const platform::TreeNode* parts = tree.Find(partsKey))
    for (const auto* child : parts->Children()) texts.push_back(child->Text());
  return texts;
}

TEST_F(LayerToolsQtTest, ClosingEditLayerDeletesCutPartsAndMarksTheirTreeNodes) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  std::string key = "TOP";
  ASSERT_TRUE(board->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTConductor, "Top", &key));
  board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  board->Parts()->Add("R2", qsb::qviSides::qvTop, 5, 5, 0.1f, 0.1f);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  w.Quorvex1().View().SetCurrentCircuitBoard(board);
  gsRebuildProjectTree();
  platform::TreeView* tree = ProjectTree(trees::kCircuitBoard);
  ASSERT_NE(tree, nullptr);
  // This is a step as well as a check: it expands the parts node, so R1 has a node that the
  // deletion can mark.
  EXPECT_EQ(LayerToolsPartNodeTexts(*tree), (std::vector<std::string>{"R1", "R2"}));

  frmLayer& form = gfrmLayer();
  form.SetLayer(board->Layers()->Item("TOP"), board);
  form.selectTypes = {false, false, false, true};
  // The area runs from 0.5 to 1.5 both ways, so R1 at (1, 1) lies inside and R2 at (5, 5) outside.
  form.SetInsideSelectedArea(0.5f, 0.5f, 1.5f, 1.5f, 0);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  form.CutSelected();
  // The parts and the tree are checked only after this closing step, which completes the deletion.
  form.Unload();
  EXPECT_EQ(board->Parts()->Item("R1"), nullptr);
  EXPECT_NE(board->Parts()->Item("R2"), nullptr);
  // R1 is gone from the board, yet its node stays in its place with a changed caption.
  EXPECT_EQ(LayerToolsPartNodeTexts(*tree), (std::vector<std::string>{"R1: Deleted", "R2"}));
}

}  // namespace
}  // namespace qx::test
