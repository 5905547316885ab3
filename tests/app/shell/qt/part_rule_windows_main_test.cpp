// The part rule windows opened from the real main window, offscreen. The set-part-type rules
// window (the "Show Parts" drop-down): the grid shows the rules, Set To comes only from the type
// list, Hide from its pop-up, and Run All on the video board (loaded without the automatic run)
// types the parts the test counts itself; OK keeps the edits. The parallel parts window (Tools):
// the board's tree, the groups listed under "Parallel Parts" with their count.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/qt/set_part_type_window.h"
#include "app/model/set_part_types.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/tree/qt/parallel_parts_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class PartRuleWindowsMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gsSetDefaultPartTypeRules();
    window = std::make_unique<MainForm>();
    window->resize(1000, 700);
    window->show();
  }
  void TearDown() override {
    window.reset();
    gsSetDefaultPartTypeRules();
    ShellTest::TearDown();
  }
  SetPartTypeWindow* Open() {
    QAction* button = window->MainBars().ButtonAction(kMainToolbar, "ShowParts");
    if (!button || !button->menu()) return nullptr;
    for (QAction* a : button->menu()->actions())
      if (a->text() == "Show Parts Type Identifyer" && a->isEnabled()) a->trigger();
    for (QWidget* w : window->findChildren<QWidget*>("frmSetPartType"))
      if (auto* typed = dynamic_cast<SetPartTypeWindow*>(w); typed && typed->isVisible()) return typed;
    return nullptr;
  }
  std::unique_ptr<MainForm> window;
};

TEST_F(PartRuleWindowsMainTest, GridEditsListAndPopupThenOk) {
  SetPartTypeWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Set Part Type");
  QTableWidget& grid = w->Grid();
  ASSERT_EQ(grid.rowCount(), 4);
  EXPECT_EQ(grid.item(1, 0)->text().toStdString(), "R#*");
  EXPECT_EQ(grid.item(1, 1)->text().toStdString(), "3");
  EXPECT_EQ(grid.item(1, 2)->text().toStdString(), "VRES");
  EXPECT_EQ(grid.item(1, 3)->text().toStdString(), "False");
  // Set To and Hide are not editable in place.
  EXPECT_FALSE(grid.item(1, 2)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(grid.item(1, 3)->flags() & Qt::ItemIsEditable);
  // A typed pin count.
  grid.item(1, 1)->setText("3.5");
  EXPECT_EQ(grid.item(1, 1)->text().toStdString(), "4");
  // Set To through the type list.
  w->StartEdit(1, 2);
  QComboBox& types = w->TypeList();
  EXPECT_TRUE(types.isVisible());
  const int diode = types.findText("DIODE");
  ASSERT_GE(diode, 0);
  types.setCurrentIndex(diode);
  Q_EMIT types.activated(diode);
  EXPECT_FALSE(types.isVisible());
  EXPECT_EQ(grid.item(1, 2)->text().toStdString(), "DIODE");
  // Hide through its pop-up.
  w->StartEdit(1, 3, false);
  QAction* hideTrue = w->HideMenu().findChild<QAction*>("mnuHide(1)");
  ASSERT_NE(hideTrue, nullptr);
  hideTrue->trigger();
  EXPECT_EQ(grid.item(1, 3)->text().toStdString(), "True");
  // Add from the Edit menu; OK commits.
  QAction* add = w->findChild<QAction*>("mnuEdit(0)");
  ASSERT_NE(add, nullptr);
  add->trigger();
  EXPECT_EQ(grid.rowCount(), 5);
  EXPECT_EQ(SetPartTypeRules()[1].SetTo, "VRES");
  w->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_FALSE(w->isVisible());
  ASSERT_EQ(SetPartTypeRules().size(), 5u);
  EXPECT_EQ(SetPartTypeRules()[1], (SetPartTypeRule{"R#*", 4, "DIODE", true}));
}

TEST_F(PartRuleWindowsMainTest, RunAllOnTheVideoBoardTypesTheCountedParts) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  Program().flags.setPartTypesOnLoad = false;
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  // Parts of one device share its type: a part typed by a rule types its device's other parts.
  std::map<const void*, std::string> deviceType;
  std::map<std::string, std::string> partType;
  auto typeOf = [&](qsb::Part& part) -> std::string& {
    if (part.Device()) return deviceType.try_emplace(part.Device().get(), part.PartType()).first->second;
    return partType.try_emplace(part.Name(), part.PartType()).first->second;
  };
  int counted = 0;
  const struct {
    char letter;
    int pins;
    const char* type;
  } rules[] = {{'U', 0, "LOGIC"}, {'R', 3, "VRES"}, {'R', 2, "RES"}, {'C', 2, "CAP"}};
  for (const auto& rule : rules) {
    for (const auto& part : *board->Parts()) {
      const std::string& name = part->Name();
      const bool fits = name.size() >= 2 &&
                        std::toupper(static_cast<unsigned char>(name[0])) == rule.letter &&
                        std::isdigit(static_cast<unsigned char>(name[1])) &&
                        (rule.pins == 0 || part->PinCount() == rule.pins);
      std::string& type = typeOf(*part);
      if (type != "OTHER" || !fits) continue;
      type = rule.type;
      ++counted;
    }
  }
  ASSERT_GT(counted, 0);
  SetPartTypeWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // A visible BOM window is handed the board after the run.
  struct BomFollower : ToolWindowFollower {
    qsb::CircuitBoard* board = nullptr;
    void SetCircuitBoard(qsb::CircuitBoard* b) override { board = b; }
  };
  auto bom = std::make_shared<BomFollower>();
  ToolWindowFollowers& followers = window->Views().Followers();
  followers.Register("frmBOM", bom);
  followers.isFormVisible = [](const std::string& form) { return form == "frmBOM"; };
  messages->QueueAnswer(MsgBoxResult::Yes);
  w->findChild<QPushButton*>("cmdRun(0)")->click();
  EXPECT_EQ(messages->Last().text, "Set the type on " + std::to_string(counted) + " parts.");
  EXPECT_EQ(bom->board, board.get());
  for (const auto& part : *board->Parts()) EXPECT_EQ(part->PartType(), typeOf(*part)) << part->Name();
  // The automatic run's item follows the flag and saves it.
  EXPECT_FALSE(w->AutoOnLoadItem().isChecked());
  w->AutoOnLoadItem().trigger();
  EXPECT_TRUE(Program().flags.setPartTypesOnLoad);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "SetPartTypesOnLoad", ""), "True");
  w->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_FALSE(w->isVisible());
}

TEST_F(PartRuleWindowsMainTest, ParallelPartsFromToolsListTheGroups) {
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample files not found";
  ASSERT_TRUE(AddGenCADBoard(*window, path));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(3)");
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->text().remove('&').toStdString(), "Parallel Parts");
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  ParallelPartsWindow* w = nullptr;
  for (QWidget* found : window->findChildren<QWidget*>("frmParallelParts"))
    if (auto* typed = dynamic_cast<ParallelPartsWindow*>(found); typed && typed->isVisible()) w = typed;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Parallel Res, Ind, Cap  Parts");
  platform::TreeView& tree = w->Form().Tree();
  const auto* root = tree.Find("Main|");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), board->Name());
  ASSERT_NE(w->findChild<QTreeView*>("tvParts"), nullptr);
  // Expanding the parallel parts node through the tree lists one node per group of more than one
  // part, and the count says as many.
  tree.UserExpand("Main|PPRS|");
  auto myCB = gfGetMyCB(board.get());
  ASSERT_TRUE(myCB);
  const int32_t groups = myCB->ParallelPartsCount();
  ASSERT_GT(groups, 0);
  EXPECT_EQ(static_cast<int32_t>(tree.Find("Main|PPRS|")->Children().size()), groups);
  auto* count = w->findChild<QLabel*>("Count");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text().toStdString(), "Total Parallel Nets: " + std::to_string(groups));
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdCancel")->isEnabled());
  // A key in the tree is the program's last key; Ctrl gives the main board view the focus.
  QTreeView* parts = w->findChild<QTreeView*>("tvParts");
  w->activateWindow();
  parts->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return parts->hasFocus(); }));
  Program().window.lastKeyCode = 0;
  QTest::keyClick(parts, Qt::Key_Escape);
  EXPECT_EQ(Program().window.lastKeyCode, 27);
  QTest::keyClick(parts, Qt::Key_Control);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &window->Quorvex1(); }));
  // Cancel answered Yes: the next board change closes the window.
  messages->QueueAnswer(MsgBoxResult::Yes);
  w->findChild<QPushButton*>("cmdCancel")->setEnabled(true);
  w->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_TRUE(w->Form().CancelPending());
  w->SetCB(myCB.get());
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace qx::test
