// The plates editor beside the shown main window. Keys pressed in it reach the main window's key
// handling: the main view takes its arrow and page keys, the markers window runs its short cuts,
// Delete with one modifier acts on the plate design; a text field keeps its own keys. Its plate
// edits keep the fixture tree's plate nodes current.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/list_view_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plate_holes.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plate_undo.h"
#include "app/fixture/plates.h"
#include "app/fixture/qt/plates_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/views/main_views.h"
#include "app/views/markers_form.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

class PlatesWindowMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    ASSERT_TRUE(product);
    board = product->CircuitBoards().Add("B1");
    CurrentSession().SetCurrentBoard(board);
    board->psSetExtents(0, 0, 4, 3);
    gsCreateDefaultPlates(product.get());
    plate = product->Plates().Item(std::string_view("ProbePlate"));
    ASSERT_TRUE(plate);
    PlateDesign().currentPlate = plate;
    window->MainBars().EntryAction("mnuPlatesTools(0)")->trigger();
    QApplication::processEvents();
    plates = ShownWindow<PlatesWindow>();
    ASSERT_NE(plates, nullptr);
    plates->Grid()->setCurrentCell(plates->Editor().FindPlateRow(plate->Key()), 0);
    ASSERT_EQ(gfCurrentPlate(), plate);
    plates->Grid()->setFocus();
  }
  void TearDown() override {
    // A marker short cut leaves its menu for the markers window's next timer tick, which a test
    // does not wait for: the program-wide markers form must not hand it to the next test.
    gfrmMarkers().TakePendingMenu();
    ShownMainWindowTest::TearDown();
  }
  qsb::Quorvex& View() { return window->Views().Quorvex1(); }
  // A drill point of the probe plate, selected; the element count of the drill object.
  // The probe plate is made current again (the grid moved on with the page and arrow keys it got
  // too); the delete's question is answered Yes.
  int32_t AddSelectedDrill() {
    plates->Grid()->setCurrentCell(plates->Editor().FindPlateRow(plate->Key()), 0);
    EXPECT_EQ(gfCurrentPlate(), plate);
    gfAddPlateHole(plate.get(), nullptr, 0.04f, 1, 1, true, "Drill");
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    return DrillCount();
  }
  int32_t DrillCount() {
    auto drills = gfGetPlateDrillObject(plate.get());
    return drills ? drills->ElementCount() : 0;
  }
  bool Mark1Set() { return View().Marker(qsb::qviWhichMarker::qvMarker1); }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Plate> plate;
  PlatesWindow* plates = nullptr;
};

// Each key pressed in the plates grid, and what the main window's key handling made of it.
TEST_F(PlatesWindowMainTest, KeysInThePlatesEditorReachTheMainWindowsKeyHandling) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    std::function<void()> before;
    std::function<void()> check;
  };
  float zoom = 0, centreX = 0;
  const std::vector<Case> cases = {
      {"Page Up zooms the main view", Qt::Key_PageUp, Qt::NoModifier, [&] { zoom = View().ViewPortZoom(); },
       [&] { EXPECT_GT(View().ViewPortZoom(), zoom); }},
      {"Left pans the main view", Qt::Key_Left, Qt::NoModifier, [&] { centreX = View().CenterX(); },
       [&] { EXPECT_NE(View().CenterX(), centreX); }},
      {"Ctrl+Page Down zooms out", Qt::Key_PageDown, Qt::ControlModifier,
       [&] { zoom = View().ViewPortZoom(); }, [&] { EXPECT_LT(View().ViewPortZoom(), zoom); }},
      {"Shift+Page Up is no view key", Qt::Key_PageUp, Qt::ShiftModifier,
       [&] { zoom = View().ViewPortZoom(); }, [&] { EXPECT_FLOAT_EQ(View().ViewPortZoom(), zoom); }},
      {"Ctrl+F1 sets Mark 1 at the next click", Qt::Key_F1, Qt::ControlModifier,
       [&] { window->Views().gCursorMode = 0; }, [&] { EXPECT_EQ(window->Views().gCursorMode, 10); }},
      {"Ctrl+F3 sets Mark 1 at a typed position", Qt::Key_F3, Qt::ControlModifier,
       [&] {
         qsb::qviSides side = qsb::qviSides::qvNone;
         View().SetMarker(qsb::qviWhichMarker::qvMarker1, 0, 0, side, false);
         messages->QueueText("1");
         messages->QueueText("2");
       },
       [&] {
         float x = 0, y = 0;
         ASSERT_TRUE(View().Marker(qsb::qviWhichMarker::qvMarker1, &x, &y));
         EXPECT_FLOAT_EQ(x, 1);
         EXPECT_FLOAT_EQ(y, 2);
       }},
      {"Alt+Backspace clears the markers", Qt::Key_Backspace, Qt::AltModifier,
       [&] {
         qsb::qviSides side = qsb::qviSides::qvTop;
         View().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
         ASSERT_TRUE(Mark1Set());
       },
       [&] { EXPECT_FALSE(Mark1Set()); }},
      {"Shift+Delete deletes the plate's selected items", Qt::Key_Delete, Qt::ShiftModifier,
       [&] { ASSERT_GT(AddSelectedDrill(), 0); }, [&] { EXPECT_EQ(DrillCount(), 0); }},
      {"Alt+Delete deletes them too", Qt::Key_Delete, Qt::AltModifier,
       [&] { ASSERT_GT(AddSelectedDrill(), 0); }, [&] { EXPECT_EQ(DrillCount(), 0); }},
      {"Ctrl+Shift+Delete is the short cut's", Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier,
       [&] { ASSERT_GT(AddSelectedDrill(), 0); }, [&] { EXPECT_EQ(DrillCount(), 0); }},
  };
  platform::ClearReachedDefaults();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    Program().window.lastKeyCode = 0;
    QTest::keyClick(plates->Grid(), static_cast<Qt::Key>(c.key), c.mods);
    c.check();
    EXPECT_NE(Program().window.lastKeyCode, 0) << "the key is the program's last key";
  }
  EXPECT_EQ(platform::ReachedDefaults(), std::vector<std::string>{});
}

// Ctrl pressed alone in the plates editor gives the main board view the main window's keyboard
// focus (it takes it when the window is active again).
TEST_F(PlatesWindowMainTest, CtrlAloneGivesTheMainViewTheFocus) {
  QWidget* view = window->findChild<QWidget*>("Quorvex1");
  ASSERT_NE(view, nullptr);
  QWidget* other = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w != view && w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
      other = w;
      break;
    }
  ASSERT_NE(other, nullptr);
  other->setFocus();
  ASSERT_NE(window->focusWidget(), view);
  QTest::keyClick(plates->Grid(), Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(window->focusWidget(), view);
}

// A key typed into an Options field stays the field's: Delete there leaves the plate's selection.
TEST_F(PlatesWindowMainTest, ATextFieldKeepsItsKeys) {
  QLineEdit* field = plates->OptionField(0);
  ASSERT_NE(field, nullptr);
  ASSERT_GT(AddSelectedDrill(), 0);
  const int32_t count = DrillCount();
  field->setText("0.375");
  field->setCursorPosition(0);
  QTest::keyClick(field, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(DrillCount(), count);
  const float zoom = View().ViewPortZoom();
  QTest::keyClick(field, Qt::Key_PageUp);
  EXPECT_FLOAT_EQ(View().ViewPortZoom(), zoom);
}

// Edit > Set Selected > "Drill Size": with no hole selected (nothing, or only a rod's body)
// nothing changes and no undo record is made; the plate's selected holes take the tool's size, and F2 pressed in the plates editor gives
// them their old size back.
TEST_F(PlatesWindowMainTest, DrillSizeResizesTheSelectedHolesOnceUndoably) {
  gfAddPlateHole(plate.get(), nullptr, 0.04f, 1, 1, false, "");
  gfAddPlateHole(plate.get(), nullptr, 0.04f, 2, 1, true, "Drill");
  auto undoRecords = [] { return PlateModule().undo ? PlateModule().undo->records.size() : 0u; };
  if (PlateModule().undo) PlateModule().undo->records.clear();
  QMenu* sizes = plates->Menu("ResizeDrillMenu");
  ASSERT_NE(sizes, nullptr);
  Q_EMIT sizes->aboutToShow();
  QAction* first = plates->Action("mnuResizeDrill0");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->isVisible());
  const float diameter = gfToolDiameterFromTag(first->data().toString().toStdString());
  ASSERT_GT(diameter, 0);
  ASSERT_NE(diameter, 0.04f);
  auto drills = gfGetPlateDrillObject(plate.get());
  ASSERT_TRUE(drills);

  drills->SetElementSelected(2, false);
  first->trigger();
  EXPECT_FLOAT_EQ(drills->Radius(2), 0.02f);
  EXPECT_EQ(undoRecords(), 0u);
  // Only a rod's body selected: no hole to resize, so no undo record either.
  auto rods = gfGetOrAddPlateRodsObject(plate.get());
  const int32_t body = rods->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 3, 1, 0, 0, 0.1f,
                                        qsb::qviFillStyle::qvFillSolid, 0, 0, 0, false, 0, kRodBodyID);
  rods->SetElementSelected(body, true);
  first->trigger();
  EXPECT_FLOAT_EQ(rods->Radius(body), 0.1f);
  EXPECT_EQ(undoRecords(), 0u);
  rods->SetElementSelected(body, false);

  drills->SetElementSelected(2, true);
  first->trigger();
  EXPECT_FLOAT_EQ(drills->Radius(1), 0.02f) << "not selected";
  EXPECT_FLOAT_EQ(drills->Radius(2), diameter / 2);
  EXPECT_EQ(undoRecords(), 1u);
  QTest::keyClick(plates->Grid(), Qt::Key_F2);
  EXPECT_FLOAT_EQ(drills->Radius(2), 0.02f);
}

// The fixture tree's node with the tag whose key holds the text; none.
const platform::TreeNode* PlateTreeNode(const std::vector<platform::TreeNode*>& nodes, const std::string& tag,
                                        const std::string& keyPart) {
  for (const platform::TreeNode* node : nodes) {
    if (node->Tag() == tag && node->Key().find(keyPart) != std::string::npos) return node;
    if (const auto* found = PlateTreeNode(node->Children(), tag, keyPart)) return found;
  }
  return nullptr;
}

// The keep-out menu acts where it was opened: from a circuit board's keep-out node "Draw Keepout"
// enters the board keep-out mode 36 and "Add Keepout From Mark1 to Mark2" adds a keep-out to the
// board; opened from a plate's keep-out node the same entries work on the plate (mode 2, its
// "KOS|" object).
TEST_F(PlatesWindowMainTest, KeepOutEntriesActWhereTheMenuWasOpened) {
  MainWindow().RebuildProjectTree();
  platform::TreeView* boardTree = ProjectTree(trees::kCBDef);
  ASSERT_NE(boardTree, nullptr);
  ASSERT_NE(boardTree->Add("", platform::TreeRelation::Last,
                           {.key = "BDTK|@KOSC|", .text = "Keep Outs", .tag = "KOSC|"}),
            nullptr);
  qsb::qviSides side = qsb::qviSides::qvTop;
  View().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  View().SetMarker(qsb::qviWhichMarker::qvMarker2, 2, 1.5f, side, true);
  QMenu* menu = plates->Menu("EditKeepOuts");
  ASSERT_NE(menu, nullptr);
  auto plateKeepOuts = [&] {
    auto object = gfFindPlateObject(plate.get(), "KOS|");
    return object ? object->ElementCount() : 0;
  };

  boardTree->UserRightClick("BDTK|@KOSC|");
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  plates->Action("mnuKeepOuts0")->trigger();
  EXPECT_EQ(window->Views().gCursorMode, 36);
  EXPECT_EQ(View().MouseClickSnap(), 0);
  MainWindow().CancelCursor();
  const int32_t boardKeepOuts = board->pfHasKeepOuts() ? board->KeepOuts().Count() : 0;
  plates->Action("mnuKeepOuts1")->trigger();
  ASSERT_TRUE(board->pfHasKeepOuts());
  EXPECT_EQ(board->KeepOuts().Count(), boardKeepOuts + 1);
  EXPECT_EQ(plateKeepOuts(), 0);

  platform::TreeView* fixtureTree = ProjectTree(trees::kFixture);
  ASSERT_NE(fixtureTree, nullptr);
  const platform::TreeNode* plateNode = PlateTreeNode(fixtureTree->TopNodes(), "KOS|", "PL|" + plate->Key());
  ASSERT_NE(plateNode, nullptr);
  fixtureTree->UserRightClick(plateNode->Key());
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  plates->Action("mnuKeepOuts0")->trigger();
  EXPECT_EQ(window->Views().gCursorMode, 2);
  MainWindow().CancelCursor();
  plates->Action("mnuKeepOuts1")->trigger();
  EXPECT_EQ(plateKeepOuts(), 1);
  EXPECT_EQ(board->KeepOuts().Count(), boardKeepOuts + 1);
}

// Each plate edit of the plates editor, and the fixture tree's plate nodes after it: an added plate
// gets its node with its parameters, keep-outs and areas; a size or place typed into the grid
// rewrites that plate's nodes only; a datum command rewrites every plate's nodes; a keep-out from
// the markers gets its node and loses it with the keep-out; a probeable area from the markers gets
// none; a deleted plate takes its node with it.
TEST_F(PlatesWindowMainTest, PlateEditsKeepTheFixtureTreesPlateNodesCurrent) {
  MainWindow().RebuildProjectTree();
  platform::TreeView* tree = ProjectTree(trees::kFixture);
  ASSERT_NE(tree, nullptr);
  const std::string probeKey = "PL|" + plate->Key();
  auto node = [&](const char* tag, const std::string& keyPart) {
    return PlateTreeNode(tree->TopNodes(), tag, keyPart);
  };
  auto text = [&](const char* tag, const std::string& keyPart) {
    const platform::TreeNode* found = node(tag, keyPart);
    return found ? found->Text() : std::string("(none)");
  };
  auto show = [](float inches) { return platform::FormatSingle(inches); };
  auto caption = [](const qsb::Plate* p) {
    bool nameOnly = false;
    return gfGetPlateCaption(p, nameOnly);
  };
  ASSERT_NE(node("PL|", probeKey), nullptr);
  std::shared_ptr<qsb::Plate> middle;
  std::string middleKey, before;
  auto typeIntoGrid = [&](const std::string& plateKey, int column, const char* typed) {
    QTableWidget* grid = plates->Grid();
    const int row = plates->Editor().FindPlateRow(plateKey);
    grid->setCurrentCell(row, 0);
    grid->item(row, column)->setText(typed);
  };
  auto setMarker = [&](qsb::qviWhichMarker which, float x, float y) {
    qsb::qviSides side = qsb::qviSides::qvTop;
    View().SetMarker(which, x, y, side, true);
  };
  struct Case {
    const char* name;
    std::function<void()> run;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"Add Plate",
       [&] {
         messages->QueueText("Middle");
         messages->QueueText("12");
         messages->QueueText("10");
         plates->Action("mnuAddPlate1")->trigger();
       },
       [&] {
         for (const auto& p : product->Plates())
           if (p && p->Name() == "Middle") middle = p;
         ASSERT_TRUE(middle);
         middleKey = "PL|" + middle->Key();
         const platform::TreeNode* added = node("PL|", middleKey);
         ASSERT_NE(added, nullptr);
         EXPECT_EQ(added->Text(), caption(middle.get()));
         for (const char* tag : {"PPR|", "KOS|", "PAS|", "DT|", "POR|", "PTH|", "PZT|", "PZB|"})
           EXPECT_NE(node(tag, middleKey), nullptr) << tag;
         EXPECT_EQ(node("PGPK|", middleKey), nullptr) << "only the probe plate has guide pins";
       }},
      {"Width typed into the grid",
       [&] {
         before = text("PL|", probeKey);
         middle->SetThickness(0.75f);  // not shown until the middle plate's nodes are rewritten
         typeIntoGrid(plate->Key(), 2, "5");
       },
       [&] {
         EXPECT_NE(text("PL|", probeKey), before);
         EXPECT_EQ(text("PL|", probeKey), caption(plate.get()));
         EXPECT_NE(text("PTH|", middleKey), "Thickness: " + show(0.75f));
       }},
      {"X typed into the grid", [&] { typeIntoGrid(plate->Key(), 4, "2"); },
       [&] {
         EXPECT_EQ(text("POR|", probeKey), "Origin (2, 0)");
         EXPECT_NE(text("PTH|", middleKey), "Thickness: " + show(0.75f));
       }},
      {"Set To Plate Center", [&] { plates->Action("mnuPlateDatum2")->trigger(); },
       [&] {
         const float dx = plate->Datum(qsb::qviAxes::qvXAxis) - plate->Offset(qsb::qviAxes::qvXAxis);
         const float dy = plate->Datum(qsb::qviAxes::qvYAxis) - plate->Offset(qsb::qviAxes::qvYAxis);
         EXPECT_GT(dx, 0);
         EXPECT_EQ(text("DT|", probeKey), "Datum (" + show(dx) + ", " + show(dy) + ")");
         EXPECT_EQ(text("PTH|", middleKey), "Thickness: " + show(0.75f)) << "every plate's nodes";
       }},
      {"Add Keepout From Mark1 to Mark2",
       [&] {
         setMarker(qsb::qviWhichMarker::qvMarker1, 1, 1);
         setMarker(qsb::qviWhichMarker::qvMarker2, 2, 1.5f);
         plates->Action("mnuKeepOuts1")->trigger();
       },
       [&] {
         const platform::TreeNode* keepOut = node("KO|", probeKey);
         ASSERT_NE(keepOut, nullptr);
         EXPECT_EQ(keepOut->Text().rfind("KO: ", 0), 0u) << keepOut->Text();
         EXPECT_NE(keepOut->Key().find("KOS|"), std::string::npos);
       }},
      {"Delete Selected Keepout",
       [&] {
         messages->QueueAnswer(platform::MsgBoxResult::Yes);
         plates->Action("mnuDeleteKeepOut0")->trigger();
       },
       [&] { EXPECT_EQ(node("KO|", probeKey), nullptr); }},
      {"Add Area From Mark 1 to Mark2", [&] { plates->Action("mnuProbeableArea1")->trigger(); },
       [&] { EXPECT_EQ(node("PA|", probeKey), nullptr); }},
      {"Delete Plate",
       [&] {
         plates->Grid()->setCurrentCell(plates->Editor().FindPlateRow(middle->Key()), 0);
         ASSERT_EQ(gfCurrentPlate(), middle);
         messages->QueueAnswer(platform::MsgBoxResult::Yes);
         plates->Action("mnuPlates1")->trigger();
       },
       [&] {
         EXPECT_EQ(node("PL|", middleKey), nullptr);
         EXPECT_NE(node("PL|", probeKey), nullptr);
       }},
  };
  platform::ClearReachedDefaults();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
    c.check();
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(platform::ReachedDefaults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qx::test
