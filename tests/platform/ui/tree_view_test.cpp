/*
 * Builds trees by key and relation, then opens, moves through and removes nodes, checking the
 * nodes, the owner's events and the window's log against each other. RecordTreeEvents also
 * installs the Populate handler that makes the children of lazy branches, so it must run before a
 * branch is opened. A RecordingTreeWindow logs from the moment it is created, which is why some
 * tests create it only after the setup.
 */
#include "platform/ui/tree_view.h"

#include <gtest/gtest.h>

#include "platform/ui/recording_tree_window.h"
#include "tests/platform/ui/window_scripts.h"

namespace {

using namespace platform;
using platform::test::TreeScriptEvents;

// Joins the keys of the parent's children in order, or of the top level when parent is null. A
// Find that fails therefore lists the top level instead of an empty branch.
std::string TopKeys(const TreeView& tree, const TreeNode* parent = nullptr) {
  std::string out;
  for (const TreeNode* n : parent ? parent->Children() : tree.TopNodes())
    out += (out.empty() ? "" : ",") + n->Key();
  return out;
}

// First, Last, Next and Previous place the new node among the siblings of the relative; Child
// alone goes a level down. So First with "b2" gives n,b1,b2 under "b". With an empty relative,
// First, Last and Child work on the top level, and Child appends.
TEST(TreeView, RelationsPlaceNodesAroundTheirRelative) {
  struct Case {
    std::string relative;
    TreeRelation relation;
    const char* top;       // top-level keys after the add
    const char* children;  // children of "b" after the add
  } cases[] = {
      {"", TreeRelation::Last, "a,b,c,n", "b1,b2"},      {"", TreeRelation::First, "n,a,b,c", "b1,b2"},
      {"", TreeRelation::Child, "a,b,c,n", "b1,b2"},     {"b", TreeRelation::Next, "a,b,n,c", "b1,b2"},
      {"b", TreeRelation::Previous, "a,n,b,c", "b1,b2"}, {"b", TreeRelation::Child, "a,b,c", "b1,b2,n"},
      {"b2", TreeRelation::First, "a,b,c", "n,b1,b2"},   {"b1", TreeRelation::Last, "a,b,c", "b1,b2,n"},
      {"b1", TreeRelation::Next, "a,b,c", "b1,n,b2"},    {"c", TreeRelation::Next, "a,b,c,n", "b1,b2"},
  };
  for (const Case& c : cases) {
    TreeView tree;
    for (const char* k : {"a", "b", "c"}) tree.Add("", TreeRelation::Last, {.key = k, .text = k});
    tree.Add("b", TreeRelation::Child, {.key = "b1"});
    tree.Add("b", TreeRelation::Child, {.key = "b2"});
    // Created after the five setup nodes, so the log holds the tested add alone.
    RecordingTreeWindow window(tree);
    const TreeNode* added = tree.Add(c.relative, c.relation, {.key = "n", .text = "New"});
    ASSERT_NE(added, nullptr) << c.relative << " " << static_cast<int>(c.relation);
    EXPECT_EQ(TopKeys(tree), c.top) << c.relative << " " << static_cast<int>(c.relation);
    EXPECT_EQ(TopKeys(tree, tree.Find("b")), c.children) << c.relative << " " << static_cast<int>(c.relation);
    // Positions stay numbered after an insert in the middle.
    const TreeNode* parent = added->Parent();
    const auto& siblings = parent ? parent->Children() : tree.TopNodes();
    for (std::size_t i = 0; i < siblings.size(); ++i)
      EXPECT_EQ(siblings[i]->Index(), static_cast<int32_t>(i));
    // One add gives one line, even when later siblings are renumbered.
    ASSERT_EQ(window.Log().size(), 1u);
    // Next to "b" at the top level this reads "insert - 2"; First with "b2" gives "insert b 0".
    EXPECT_EQ(window.Log()[0],
              "insert " + std::string(parent ? parent->Key() : "-") + " " + std::to_string(added->Index()));
  }
}

TEST(TreeView, KeysAreUniqueAndRelativesMustExist) {
  TreeView tree;
  ASSERT_NE(tree.Add("", TreeRelation::Last, {.key = "CB|1|", .text = "Board"}), nullptr);
  EXPECT_EQ(tree.Add("", TreeRelation::Last, {.key = "CB|1|", .text = "Again"}), nullptr);
  // A key must be unique in the whole tree, not just among siblings.
  EXPECT_EQ(tree.Add("CB|1|", TreeRelation::Child, {.key = "CB|1|", .text = "As its own child"}), nullptr);
  EXPECT_EQ(tree.Add("", TreeRelation::Last, {.key = "", .text = "No key"}), nullptr);
  EXPECT_EQ(tree.Add("missing", TreeRelation::Child, {.key = "x"}), nullptr);
  // Next needs a node to stand beside, so an empty relative is refused here although Last accepts
  // it.
  EXPECT_EQ(tree.Add("", TreeRelation::Next, {.key = "y"}), nullptr);
  EXPECT_NE(tree.Add("", TreeRelation::Last, {.key = "cb|1|"}), nullptr);  // keys compare exactly
  EXPECT_EQ(tree.Count(), 2u);
  EXPECT_EQ(tree.Find("CB|1|")->Text(), "Board");
  // A refused add tells the window nothing and leaves the node with the key as it was.
  {
    RecordingTreeWindow window(tree);
    EXPECT_EQ(tree.Add("", TreeRelation::First, {.key = "cb|1|", .text = "Taken", .tag = "T"}), nullptr);
    EXPECT_EQ(tree.Add("CB|1|", TreeRelation::Child, {.key = "CB|1|", .text = "Taken"}), nullptr);
    EXPECT_TRUE(window.Log().empty());
    EXPECT_EQ(TopKeys(tree), "CB|1|,cb|1|");
    EXPECT_EQ(tree.Find("cb|1|")->Tag(), "");
    EXPECT_TRUE(tree.Find("CB|1|")->Children().empty());
  }

  // A removed branch frees its keys.
  tree.Add("CB|1|", TreeRelation::Child, {.key = "CB|1|NT|5|"});
  // The selected node lies inside the branch removed next, so the removal has to clear the
  // selection as well as free the key.
  tree.Select("CB|1|NT|5|");
  ASSERT_TRUE(tree.Remove("CB|1|"));
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_FALSE(tree.Exists("CB|1|NT|5|"));
  EXPECT_NE(tree.Add("", TreeRelation::Last, {.key = "CB|1|NT|5|"}), nullptr);
  EXPECT_FALSE(tree.Remove("CB|1|"));
}

TEST(TreeView, LazyChildrenAreMadeOnFirstExpansionOnly) {
  TreeView tree;
  RecordingTreeWindow window(tree);
  std::vector<std::string> events;
  // Must come before the first expansion: the handler set here adds the children.
  platform::test::RecordTreeEvents(tree, events);
  platform::test::BuildScriptTree(tree);
  // A lazy node shows "+" before it has children, so the button is no proof that any exist.
  EXPECT_EQ(window.Dump(), "+ Boards\n+ Nets\n. Notes\n");
  EXPECT_EQ(tree.Count(), 3u);  // nothing made before it is needed
  window.ClearLog();

  tree.UserExpand("boards");
  EXPECT_EQ(events, (std::vector<std::string>{"populate boards", "expand boards"}));
  // The window learns of the children before it opens the node.
  EXPECT_EQ(window.Log(),
            (std::vector<std::string>{"insert boards 0", "insert boards 1", "expanded boards"}));
  // Closing keeps the children, so the second opening raises "expand" without "populate".
  tree.UserCollapse("boards");
  tree.UserExpand("boards");
  EXPECT_EQ(events, (std::vector<std::string>{"populate boards", "expand boards", "collapse boards",
                                              "expand boards"}));
  // Three top-level nodes and two boards. Board 2 is lazy itself and its child is not made yet.
  EXPECT_EQ(tree.Count(), 5u);

  // A lazy branch that turns out empty loses its button.
  tree.UserExpand("nets");
  // The Populate handler adds nothing for "nets", and only after that call can the tree tell that
  // the branch is empty.
  EXPECT_FALSE(tree.Find("nets")->HasChildren());
  EXPECT_EQ(window.Dump(), "- Boards\n  . Board 1\n  + Board 2\n. Nets\n. Notes\n");

  // Made lazy again, a node drops its children and fills them anew on the next opening.
  events.clear();
  // The two boards go, which takes the count from 5 to 3. The branch was open, yet no "collapse"
  // is raised.
  tree.SetLazy("boards", true);
  EXPECT_EQ(tree.Count(), 3u);
  // Opening from the program raises the same events as the user's expansion.
  tree.SetExpanded("boards", true);
  EXPECT_EQ(events, (std::vector<std::string>{"populate boards", "expand boards"}));
}

TEST(TreeView, EnsureVisibleOpensTheAncestorsOutermostFirst) {
  TreeView tree;
  std::vector<std::string> events;
  platform::test::RecordTreeEvents(tree, events);
  platform::test::BuildScriptTree(tree);
  // Both levels are opened once so that the target node exists, then closed again so that both
  // need opening.
  tree.UserExpand("boards");
  tree.UserExpand("boards|2");
  tree.UserCollapse("boards|2");
  tree.UserCollapse("boards");
  events.clear();
  RecordingTreeWindow window(tree);
  ASSERT_TRUE(tree.EnsureVisible("boards|2|nets"));
  // No "populate" here, as the children were made by the earlier openings.
  EXPECT_EQ(events, (std::vector<std::string>{"expand boards", "expand boards|2"}));
  EXPECT_EQ(window.Log().back(), "scroll boards|2|nets");
  EXPECT_FALSE(tree.EnsureVisible("nowhere"));
}

TEST(TreeView, NodePropertiesReachTheWindow) {
  TreeView tree;
  tree.Add("", TreeRelation::Last, {.key = "n", .text = "Net1"});
  RecordingTreeWindow window(tree);
  EXPECT_EQ(tree.Find("n")->BackColor(), kDefaultBackColor);
  EXPECT_TRUE(tree.SetText("n", "Net1: 4"));
  EXPECT_TRUE(tree.SetColor("n", 255));
  EXPECT_TRUE(tree.SetBackColor("n", 0xFF0000));
  EXPECT_FALSE(tree.SetBackColor("other", 0));
  EXPECT_TRUE(tree.SetBold("n", true));
  EXPECT_TRUE(tree.SetImage("n", "Net"));
  EXPECT_TRUE(tree.SetTag("n", "NT|"));
  EXPECT_FALSE(tree.SetText("other", "x"));
  const TreeNode& n = *tree.Find("n");
  EXPECT_EQ(n.Text(), "Net1: 4");
  EXPECT_EQ(n.Color(), 255);
  EXPECT_EQ(n.BackColor(), 0xFF0000);
  EXPECT_TRUE(n.Bold());
  EXPECT_EQ(n.Image(), "Net");
  EXPECT_EQ(n.Tag(), "NT|");
  // Six setters succeed but the log has five lines: text, two colours, bold and image account for
  // them, which leaves none for the tag.
  EXPECT_EQ(window.Log(),
            (std::vector<std::string>{"changed n", "changed n", "changed n", "changed n", "changed n"}));
}

TEST(TreeView, KeysMoveTheSelectionOverTheShownNodes) {
  TreeView tree;
  std::vector<std::string> events;
  platform::test::RecordTreeEvents(tree, events);
  platform::test::BuildScriptTree(tree);
  struct Step {
    int32_t key;
    const char* selected;
  } steps[] = {
      {40, "boards"},    // Down with nothing selected: the first node
      {39, "boards"},    // Right: opens it
      {39, "boards|1"},  // Right again: its first child
      {40, "boards|2"},  //
      {40, "nets"},      // past the end of a branch: the parent's next sibling
      {38, "boards|2"},  // Up
      {37, "boards"},    // Left on a closed node: its parent
      {37, "boards"},    // Left on an open node: closes it
      {40, "nets"},      //
      {35, "notes"},     // End
      {40, "notes"},     // Down at the end: stays, no click
      {36, "boards"},    // Home
  };
  // The steps run on one tree and depend on their order. The second Right moves to a child only
  // because the first one opened the branch, and Up from "nets" reaches "boards|2" because the
  // branch is still open.
  for (const Step& s : steps) {
    tree.UserKey(s.key, 0);
    // Stops the test here, since the next line reads through the pointer.
    ASSERT_NE(tree.Selected(), nullptr) << s.key;
    EXPECT_EQ(tree.Selected()->Key(), s.selected) << s.key;
  }
  // The key event comes before whatever the key causes. Opening or closing a branch adds no click
  // because the selection stays; the Down at the last node leaves only its "key 40 0".
  const std::vector<std::string> expected = {
      "key 40 0",    "click boards",    "key 39 0",       "populate boards", "expand boards",
      "key 39 0",    "click boards|1",  "key 40 0",       "click boards|2",  "key 40 0",
      "click nets",  "key 38 0",        "click boards|2", "key 37 0",        "click boards",
      "key 37 0",    "collapse boards", "key 40 0",       "click nets",      "key 35 0",
      "click notes", "key 40 0",        "key 36 0",       "click boards"};
  EXPECT_EQ(events, expected);
}

TEST(TreeView, ScriptGivesItsEventsHeadless) {
  TreeView tree;
  RecordingTreeWindow window(tree);
  std::vector<std::string> events;
  platform::test::RecordTreeEvents(tree, events);
  platform::test::BuildScriptTree(tree);
  platform::test::HeadlessTreeUser user(tree);
  // The script toggles "boards" twice, so its rows are hidden at the end, and Home leaves "Boards"
  // selected, the row marked with "*".
  platform::test::RunTreeScript(user);
  EXPECT_EQ(events, TreeScriptEvents());
  EXPECT_EQ(window.Dump(), platform::test::TreeScriptRows());
}

}  // namespace
