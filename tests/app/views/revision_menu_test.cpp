// The revision menu of a product's fixture node: rename any product (node captions, revision
// lists, changed mark), delete only a revision product after the question.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_state.h"
#include "app/base/program_state.h"
#include "app/model/compare_part.h"
#include "app/tree/project_tree.h"
#include "app/views/revision_manager.h"
#include "app/views/revision_menu.h"
#include "platform/ui/tree_view.h"
#include "tests/app/views/pad_popup_fixture.h"

namespace qx::test {
namespace {

class RevisionMenuTest : public PadPopupTest {
 protected:
  void SetUp() override {
    PadPopupTest::SetUp();
    revision = system->Products().Add("Rev B", "RVK1|");
    tree = std::make_shared<platform::TreeView>();
    Program().window.tvProject[0] = tree;
    for (const auto& p : {product, revision})
      tree->Add("", platform::TreeRelation::Last, {gfGetProductKeyPart(*p) + "FX|", p->Name(), "", "FX|"});
    Program().flags.gbDataChanged = false;
  }
  std::string NodeText(const std::shared_ptr<qsb::Product>& p) {
    return tree->Find(gfGetProductKeyPart(*p) + "FX|")->Text();
  }
  std::shared_ptr<qsb::Product> revision;
  std::shared_ptr<platform::TreeView> tree;
};

TEST_F(RevisionMenuTest, RenameGivesTheNodeItsCaption) {
  struct Case {
    bool revisionProduct;
    const char* name;
    const char* caption;
  };
  const Case cases[] = {{false, "My Fixture", "Fixture"}, {false, "Main", "Fixture: Main"},
                        {true, "Rev C", "Revision: Rev C"}};
  // A product that is neither a revision nor a fixture (a GenCAM load) is never in the lists; the
  // main window's revisions panel fills them, each port selecting the product it shows.
  system->Products().Add("GenCAM1", "GenCAM1|");
  RevisionManager manager(*views);
  manager.InitRevisionsView(revision.get(), 0);
  for (const Case& c : cases) {
    auto p = c.revisionProduct ? revision : product;
    messages->QueuePopup({"Rename"});
    messages->QueueText(c.name);
    RunRevisionMenu(p);
    EXPECT_EQ(ShownRow("mnuRevision(2)").enabled, c.revisionProduct) << c.name;
    EXPECT_EQ(p->Name(), c.name);
    EXPECT_EQ(NodeText(p), c.caption);
  }
  EXPECT_TRUE(Program().flags.gbDataChanged);
  const platform::ComboBox& combo = views->Port(0).cmbRevision;
  ASSERT_EQ(combo.ListCount(), 1);
  EXPECT_EQ(combo.List(0), "Rev C");
  EXPECT_EQ(combo.ListIndex(), 0);
  // A cancelled rename changes nothing.
  Program().flags.gbDataChanged = false;
  messages->QueuePopup({"Rename"});
  messages->QueueCancel();
  RunRevisionMenu(revision);
  EXPECT_EQ(revision->Name(), "Rev C");
  EXPECT_FALSE(Program().flags.gbDataChanged);
}

TEST_F(RevisionMenuTest, DeleteAsksAndNoKeepsTheRevision) {
  messages->QueuePopup({"Delete"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  RunRevisionMenu(revision);
  EXPECT_EQ(messages->Last().text, "This will delete revision Rev B! Continue?");
  EXPECT_EQ(system->Products().Count(), 2);
  EXPECT_FALSE(Program().flags.gbDataChanged);
  messages->QueuePopup({"Delete"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunRevisionMenu(revision);
  EXPECT_EQ(system->Products().Count(), 1);
  EXPECT_TRUE(Program().flags.gbDataChanged);
}

// The deleted revision holds compare board 2: its compare's shown pair and lists go with it.
TEST_F(RevisionMenuTest, DeleteForgetsTheCompare) {
  auto compared = revision->CircuitBoards().Add("R");
  gCompareState().CompareCB2 = compared;
  gCompareShown().Part1 = std::make_shared<clsPart>();
  gCompareShown().PinRows.assign(1, ComparePinRow{});
  gCompareReport().Parts.assign(1, std::make_shared<clsPart>());
  messages->QueuePopup({"Delete"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunRevisionMenu(revision);
  EXPECT_EQ(gCompareShown().Part1, nullptr);
  EXPECT_TRUE(gCompareShown().PinRows.empty());
  EXPECT_TRUE(gCompareReport().Parts.empty());
  EXPECT_EQ(gCompareState().CompareCB2.lock(), nullptr);
}

bool Lists(const platform::ComboBox& combo, const std::string& text) {
  for (int32_t i = 0; i < combo.ListCount(); ++i)
    if (combo.List(i) == text) return true;
  return false;
}

// With the revisions panel open and the revision's board shown in the second port, deleting the
// revision makes the main product current and refills both ports' lists without it.
TEST_F(RevisionMenuTest, DeleteRefillsTheRevisionCombosAndShowsTheMainProduct) {
  RevisionManager manager(*views);
  auto revisionBoard = revision->CircuitBoards().Add("RB1");
  manager.InitRevisionsView(product.get(), 0);
  views->Port(1).view->SetCurrentCircuitBoard(revisionBoard);
  manager.InitRevisionsView(revision.get(), 1);
  manager.SetCurrentRevision(revision, revisionBoard, 1, false);
  for (int port : {0, 1}) ASSERT_TRUE(Lists(views->Port(port).cmbRevision, "Rev B")) << port;
  ASSERT_EQ(views->Port(1).cmbCurrentCB.ListCount(), 1);
  const std::string boardItem = views->Port(1).cmbCurrentCB.List(0);
  ASSERT_NE(boardItem.find("RB1"), std::string::npos);
  ASSERT_EQ(CurrentSession().CurrentProduct(), revision);
  messages->QueuePopup({"Delete"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunRevisionMenu(revision);
  for (int port : {0, 1}) {
    EXPECT_FALSE(Lists(views->Port(port).cmbRevision, "Rev B")) << port;
    EXPECT_FALSE(Lists(views->Port(port).cmbCurrentCB, boardItem)) << port;
  }
  EXPECT_EQ(CurrentSession().CurrentProduct(), product);
  EXPECT_EQ(views->Port(0).view->CurrentCircuitBoard(), board);
}

}  // namespace
}  // namespace qx::test
