// File > "Add Revision" on the real main window, offscreen: a scripted name adds the revision
// product, makes it current and shows it in the second view.
#include <QAction>

#include <memory>
#include <string>
#include <vector>

#include "app/analysis/revision_products.h"
#include "app/base/main_window_services.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/my_fixture.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class AddRevisionQtTest : public ShellTest {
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
  void ClickAddRevision() {
    QAction* a = window->MainBars().EntryAction("RevisionMenu");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled()) << a->toolTip().toStdString();
    ASSERT_TRUE(a->isVisible());
    a->trigger();
  }
  std::unique_ptr<MainForm> window;
};

TEST_F(AddRevisionQtTest, TheFileMenuAddsANamedRevision) {
  qsb::Products& products = CurrentSession().System().Products();
  const int32_t before = products.Count();
  messages->QueueText("Rev 2");
  ClickAddRevision();
  ASSERT_EQ(products.Count(), before + 1);
  auto revision = products.Item(std::string_view("RVK1"));
  ASSERT_NE(revision, nullptr);
  EXPECT_EQ(revision->Name(), "Rev 2");
  EXPECT_EQ(CurrentSession().CurrentProduct(), revision);
  EXPECT_EQ(gfGetProductFixture(revision.get())->Product(), revision);
  if (qsb::Quorvex* second = MainWindow().BoardView(2)) {
    EXPECT_EQ(gfGetFirstProductInView(second->Key()), revision);
  }

  // The same name again is refused and adds nothing.
  messages->QueueText("REV 2");
  ClickAddRevision();
  EXPECT_EQ(products.Count(), before + 1);
  EXPECT_EQ(messages->Last().text, "Revision REV 2 already exists!");
}

// The top node of the tree with the text; null when there is none.
const platform::TreeNode* TopNode(const platform::TreeView& tree, const std::string& text) {
  for (const platform::TreeNode* node : tree.TopNodes())
    if (node->Text() == text) return node;
  return nullptr;
}

// The texts of a node's children, in order.
std::vector<std::string> ChildTexts(const platform::TreeNode& node) {
  std::vector<std::string> texts;
  for (const platform::TreeNode* child : node.Children()) texts.push_back(child->Text());
  return texts;
}

// A revision added from the File menu shows in the project trees at once: the trees are built
// again from their skeleton, so the nodes the user had open are closed and nothing stays selected;
// deleting it from its fixture node's menu takes its nodes away.
TEST_F(AddRevisionQtTest, TheTreesShowTheAddedRevisionAndLoseTheRemovedOne) {
  platform::TreeView* fixture = ProjectTree(trees::kFixture);
  platform::TreeView* tester = ProjectTree(trees::kTester);
  ASSERT_NE(fixture, nullptr);
  ASSERT_NE(tester, nullptr);
  ASSERT_FALSE(tester->TopNodes().empty());
  const std::string testerRoot = tester->TopNodes().front()->Key();
  ASSERT_FALSE(tester->TopNodes().front()->Children().empty());
  const std::string families = tester->TopNodes().front()->Children().front()->Key();
  tester->UserExpand(testerRoot);
  tester->Select(families);
  const platform::TreeNode* before = TopNode(*fixture, "Fixture");
  ASSERT_NE(before, nullptr);
  std::string panel;
  for (const platform::TreeNode* child : before->Children())
    if (child->Text() == "Circuit Board Panel") panel = child->Key();
  ASSERT_FALSE(panel.empty());
  fixture->UserExpand(panel);
  ASSERT_TRUE(fixture->Find(panel)->Expanded());

  messages->QueueText("Rev 2");
  ClickAddRevision();
  const platform::TreeNode* revision = TopNode(*fixture, "Revision: Rev 2");
  ASSERT_NE(revision, nullptr);

  // Each product's fixture root open on its skeleton; the panel the user opened closed again.
  for (const char* root : {"Fixture", "Revision: Rev 2"}) {
    const platform::TreeNode* node = TopNode(*fixture, root);
    ASSERT_NE(node, nullptr) << root;
    EXPECT_TRUE(node->Expanded()) << root;
    const std::vector<std::string> texts = ChildTexts(*node);
    ASSERT_GE(texts.size(), 2u) << root;
    EXPECT_EQ(texts[texts.size() - 2], "Drawings") << root;
    EXPECT_EQ(texts.back(), "Circuit Board Panel") << root;
  }
  ASSERT_NE(fixture->Find(panel), nullptr);
  EXPECT_FALSE(fixture->Find(panel)->Expanded());
  EXPECT_EQ(fixture->Selected(), nullptr);

  // One tester root per product, each with its logic families, the one that was open closed and
  // its selected child no longer selected.
  ASSERT_EQ(tester->TopNodes().size(), 2u);
  for (const platform::TreeNode* root : tester->TopNodes()) {
    ASSERT_FALSE(root->Children().empty()) << root->Text();
    EXPECT_EQ(root->Children().front()->Text(), "Logic Families") << root->Text();
  }
  EXPECT_EQ(tester->TopNodes().back()->Text(), "Revision: Rev 2");
  ASSERT_NE(tester->Find(testerRoot), nullptr);
  EXPECT_FALSE(tester->Find(testerRoot)->Expanded());
  EXPECT_EQ(tester->Selected(), nullptr);

  // The revision menu's "Delete", answered Yes.
  messages->QueuePopup({"Delete"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  fixture->UserRightClick(revision->Key());
  EXPECT_EQ(CurrentSession().System().Products().Item(std::string_view("RVK1")), nullptr);
  EXPECT_EQ(TopNode(*fixture, "Revision: Rev 2"), nullptr);
  EXPECT_NE(TopNode(*fixture, "Fixture"), nullptr);
}

}  // namespace
}  // namespace qx::test
