// The net rows of the board data tree in the main window, offscreen: a click makes the net
// current; each further click on the current net's row clicks the main window on the net's next
// pad of the side the view shows, so the arrow steps from pad to pad, stays once after the last
// and starts over.
#include <QApplication>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/base/model_lookups.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using NetNodeClickTest = ShellTest;

const platform::TreeNode* FindNodeEndingWith(const platform::TreeNode& node, const std::string& tail) {
  const std::string& key = node.Key();
  if (key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0) return &node;
  for (const auto* child : node.Children())
    if (const auto* found = FindNodeEndingWith(*child, tail)) return found;
  return nullptr;
}

TEST_F(NetNodeClickTest, ClickingTheCurrentNetsRowStepsThroughItsPadsOnTheSideShown) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  qsb::Quorvex& view = w.Quorvex1().View();
  view.SetSide(qsb::qviSides::qvTop);
  auto top = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(top);

  // A net with three top pads or more, each at a place of its own.
  std::shared_ptr<qsb::Net> net;
  for (int32_t i = 1; i <= board->Nets()->Count() && !net; ++i) {
    auto candidate = board->Nets()->Item(i);
    if (!candidate) continue;
    std::vector<std::pair<float, float>> places;
    bool shared = false;
    for (int32_t p = 1; p <= top->PadCount(); ++p) {
      if (top->PadNetID(p) != candidate->ID()) continue;
      const std::pair<float, float> at{top->PadX(p), top->PadY(p)};
      for (const auto& seen : places) shared = shared || seen == at;
      places.push_back(at);
    }
    if (places.size() >= 3 && places.size() <= 6 && !shared) net = candidate;
  }
  ASSERT_TRUE(net);

  platform::TreeView& data = *ProjectTree(trees::kCircuitBoard);
  const platform::TreeNode* allNets = nullptr;
  for (const auto* root : data.TopNodes())
    if (!allNets) allNets = FindNodeEndingWith(*root, "|Nets|AN|");
  ASSERT_NE(allNets, nullptr);
  const std::string allNetsKey = allNets->Key();
  data.UserExpand(allNetsKey);
  const auto* row = FindNodeEndingWith(*data.Find(allNetsKey), "NT|" + std::to_string(net->ID()) + "|");
  ASSERT_NE(row, nullptr);
  const std::string rowKey = row->Key();

  data.UserClick(rowKey);
  ASSERT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
  const auto arrow = [&] {
    return std::pair{view.ArrowLoc(1, qsb::qviAxes::qvXAxis), view.ArrowLoc(1, qsb::qviAxes::qvYAxis)};
  };
  size_t pads = 0;
  for (int32_t p = 1; p <= top->PadCount(); ++p) pads += top->PadNetID(p) == net->ID();
  std::vector<std::pair<float, float>> arrows;
  for (size_t click = 0; click < pads + 2; ++click) {
    data.UserClick(rowKey);
    arrows.push_back(arrow());
  }
  // One pad after the other, then nothing moves, then the first pad again; the view stays on top.
  for (size_t i = 1; i < pads; ++i) EXPECT_NE(arrows[i], arrows[i - 1]) << i;
  EXPECT_EQ(arrows[pads], arrows[pads - 1]);
  EXPECT_EQ(arrows[pads + 1], arrows[0]);
  EXPECT_EQ(view.Side(), qsb::qviSides::qvTop);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
}

}  // namespace
}  // namespace qx::test
