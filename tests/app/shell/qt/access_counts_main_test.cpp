// The nets' access counts the window shows in two places, on a real board: the project tree's
// "Top Access Only" / "Bottom Access Only" count the nets that reach only that side, as the
// testability report's "Exclusive Side Access" of the side does; its "Total Nets Accessible"
// counts every net that reaches the side, so it is never below.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <filesystem>
#include <regex>
#include <string>

#include "app/analysis/qt/testability_window.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/shell/qt/main_command_bars.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

using AccessCountsMainTest = ShownMainWindowTest;

// The count in the text of the first node of any project tree with the tag ("TON|": "Top Access
// Only: 12"); -1 when there is none.
int32_t TreeCount(const std::string& tag) {
  for (int index : {trees::kFixture, trees::kProbes, trees::kCBDef, trees::kCircuitBoard, trees::kTester}) {
    platform::TreeView* tree = ProjectTree(index);
    if (!tree) continue;
    std::vector<const platform::TreeNode*> stack(tree->TopNodes().begin(), tree->TopNodes().end());
    while (!stack.empty()) {
      const platform::TreeNode* n = stack.back();
      stack.pop_back();
      std::smatch m;
      const std::string text = n->Text();
      if (n->Tag() == tag && std::regex_search(text, m, std::regex(R"(: (\d+)$)"))) return std::stoi(m[1]);
      for (const auto* c : n->Children()) stack.push_back(c);
    }
  }
  return -1;
}

// The value of a line of the side block ("Top, Connected Nets" then "Exclusive Side Access....N").
int32_t SideValue(const std::string& report, const std::string& side, const std::string& kind,
                  const std::string& label) {
  std::smatch m;
  const std::regex block("\\n *" + side + ", " + kind + "\\r?\\n(?: *[^\\n]*\\r?\\n)*? *" + label + R"(\.+(\d+))");
  return std::regex_search(report, m, block) ? std::stoi(m[1]) : -1;
}

TEST_F(AccessCountsMainTest, TheTreesOneSideCountsAreTheReportsExclusiveSideAccess) {
  const fs::path copy = quorvex::test::CopySharedSample(dir, "gencad/kit-dev-coldfire-xilinx_5213.cad");
  if (copy.empty()) GTEST_SKIP() << "sample files not found in " << quorvex::test::SharedDataDir();
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", copy.string()));
  QApplication::processEvents();
  const int32_t topOnly = TreeCount("TON|"), bottomOnly = TreeCount("BON|");
  ASSERT_GE(topOnly, 0) << "the tree's \"Top Access Only\" node";
  ASSERT_GE(bottomOnly, 0);

  window->MainBars().EntryAction("mnuPrint(1)")->trigger();
  QApplication::processEvents();
  auto* testability = ShownWindow<TestabilityWindow>();
  ASSERT_NE(testability, nullptr);
  const std::string file = (dir / "testability.txt").string();
  testability->askFileName = [&] { return file; };
  testability->ToFileBox().setChecked(true);
  testability->findChild<QCheckBox*>("chkIncludeNoConnect")->setChecked(true);
  testability->PrintButton().click();
  const std::string report = ReadFile(file);
  testability->close();

  // The tree counts the no-connect nets too while the tester counts them.
  const bool withNoConnect = Program().flags.completionOptions[0];
  for (const auto& [side, treeCount] : {std::pair<const char*, int32_t>{"Top", topOnly}, {"Bottom", bottomOnly}}) {
    SCOPED_TRACE(side);
    const int32_t connected = SideValue(report, side, "Connected Nets", "Exclusive Side Access");
    const int32_t noConnect = SideValue(report, side, "No Connect Nets", "Exclusive Side Access");
    ASSERT_GE(connected, 0) << report.substr(0, 1500);
    ASSERT_GE(noConnect, 0);
    EXPECT_EQ(treeCount, connected + (withNoConnect ? noConnect : 0));
    for (const char* kind : {"Connected Nets", "No Connect Nets"})
      EXPECT_GE(SideValue(report, side, kind, "Total Nets Accessible"), SideValue(report, side, kind, "Exclusive Side Access"));
  }
  EXPECT_GT(topOnly + bottomOnly, 0) << "the board has nets reaching one side only";
}

}  // namespace
}  // namespace qx::test
