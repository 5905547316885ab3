// The Qt forms of the net class and net probe identifier windows, offscreen: they show the
// windows' state and hand the user's actions to them.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

#include "app/base/tree_helpers.h"
#include "app/model/net_class_window.h"
#include "app/model/net_probe_window.h"
#include "app/model/qt/net_identifier_forms.h"
#include "tests/app/model/net_class_fixture.h"

namespace qx::test {
namespace {

class NetIdentifierFormsQt : public NetClassTest {
 protected:
  void SetUp() override {
    NetClassTest::SetUp();
    a = AddBoard("A", {"VCC", "GND"});
    AddBoard("B", {"VCC"});
    MakeCurrent();
  }
  std::shared_ptr<qsb::CircuitBoard> a;
};

TEST_F(NetIdentifierFormsQt, ClassFormTabsListGridAndClosing) {
  frmNetClass w;
  auto* form = new NetClassForm(w);
  form->show();
  auto* tabs = form->findChild<QTabBar*>();
  auto* list = form->findChild<QListWidget*>();
  auto* grid = form->findChild<QTableView*>();
  ASSERT_TRUE(tabs && list && grid);
  EXPECT_EQ(tabs->count(), 8);
  EXPECT_EQ(tabs->tabText(4), "BScan TAP");
  EXPECT_EQ(list->count(), static_cast<int>(w.ListItems().size()));
  EXPECT_EQ(form->findChild<QTreeView*>()->model()->rowCount(), 2);  // two boards
  tabs->setCurrentIndex(7);
  EXPECT_EQ(w.SelectedTabKey(), "Table");
  EXPECT_TRUE(grid->isVisible());
  EXPECT_FALSE(list->isVisible());
  tabs->setCurrentIndex(1);
  EXPECT_EQ(list->count(), 2);  // the ground list's built-in patterns
  EXPECT_TRUE(list->isVisible());

  // The close box with a changed table asks; Cancel keeps the form open.
  w.mnuEditTable_Click(0);
  messages->QueueCancel();
  EXPECT_FALSE(form->close());
  EXPECT_EQ(messages->Last().text, "The Net Class Table has changed! Save Changes?");
  form->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_TRUE(w.Unloaded());
  EXPECT_FALSE(form->isVisible());
  delete form;
}

// A class node opened in the form lists the board's net nodes as the project tree has them: a
// click on one makes its net the current net.
TEST_F(NetIdentifierFormsQt, ClassNodesListTheProjectTreesNetNodes) {
  gNetNameLists().gasvGroundNets = {"GND"};
  a->Nets()->LookUp("VCC")->SetClass(qsb::qviGCNetClass::qvNCFixed);
  CurrentMyFixture().AddNewMyCBs();  // the boards' own objects, as a board load makes them
  frmNetClass w;
  auto* form = new NetClassForm(w);
  form->show();
  const std::string board = "CB|" + a->Key() + "|";
  struct Case {
    std::string classNode;
    std::string net;
  };
  for (const Case& c : {Case{board + "PatternMatch|NCLS|NCGND|", "GND"}, Case{board + "NCLS|NCFXD|", "VCC"}}) {
    SCOPED_TRACE(c.classNode);
    ASSERT_TRUE(w.Tree().Find(c.classNode));
    w.Tree().UserExpand(c.classNode);
    const auto& children = w.Tree().Find(c.classNode)->Children();
    ASSERT_EQ(children.size(), 1u);
    const auto net = a->Nets()->LookUp(c.net);
    EXPECT_EQ(children[0]->Text(), c.net + " (NC)");  // a net on one pin: the tree marks it
    EXPECT_EQ(children[0]->Tag(), "NT|");
    EXPECT_EQ(children[0]->Key(), gfBuildNetKey(c.classNode, net->ID()));
    w.Tree().UserClick(children[0]->Key());
    EXPECT_EQ(a->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
  }
  form->findChild<QPushButton*>("cmdCancel")->click();
  delete form;
}

TEST_F(NetIdentifierFormsQt, ProbeFormTabsAndCancel) {
  gNetNameLists().gasvNoAccessNets = {"GND", "VCC"};
  frmNetProbe w;
  auto* form = new NetProbeForm(w);
  form->show();
  auto* tabs = form->findChild<QTabBar*>();
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->count(), 4);
  tabs->setCurrentIndex(1);
  EXPECT_EQ(form->findChild<QListWidget*>()->count(), 2);
  EXPECT_EQ(form->findChild<QTreeView*>()->model()->rowCount(), 2);
  form->findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_TRUE(w.Unloaded());
  delete form;
}

}  // namespace
}  // namespace qx::test
