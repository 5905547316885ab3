#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/tree_view.h"
#include "tests/asciitemplates/template_fixture.h"

namespace rowlex::testing {
namespace {

// Presses the debugger's buttons from a script at each pause and records what the pause showed:
// "<row>|<group>|<value>|<template line>|<consumed>|<remaining>|<node>". 'N' is "Next Step",
// 'C' "Continue", 'X' "Cancel"; when the script runs out, "Continue".
class DebugScript final : public platform::EventPump {
 public:
  DebugScript(RunContext& run, std::string buttons) : run_(run), buttons_(std::move(buttons)) {}
  void DoEvents() override {
    DebuggerState& d = run_.debugger;
    if (!d.waiting) return;
    pauses.push_back(d.row + "|" + d.group + "|" + d.groupValue + "|" + d.templateLine + "|" + d.matchLine +
                     "|" + d.truncatedLine + "|" + d.highlightedNode);
    if (OnPause) OnPause();
    char button = next_ < buttons_.size() ? buttons_[next_++] : 'C';
    if (button == 'N') run_.NextStep();
    if (button == 'C') run_.Continue();
    if (button == 'X') run_.Cancel();
  }
  std::vector<std::string> pauses;
  std::function<void()> OnPause;

 private:
  RunContext& run_;
  std::string buttons_;
  size_t next_ = 0;
};

class Debugger : public RowlexTest {
 protected:
  // Compiles the lines as template "T" and runs them over the source with the debugger shown.
  bool Run(const std::vector<std::string>& lines, const std::string& source, const std::string& buttons) {
    t_.Name = "T";
    AddLines(t_, lines);
    EXPECT_TRUE(t_.CompileTemplate()) << t_.ErrorMessage();
    t_.Run().ShowDebugger(true);
    script_ = std::make_shared<DebugScript>(t_.Run(), buttons);
    platform::SetEventPump(script_);
    return RunOverFile(t_, folder_.Write("s.txt", source));
  }
  clsTemplate t_;
  std::shared_ptr<DebugScript> script_;
  TempFolder folder_;
};

TEST_F(Debugger, HaltOnMatch) {
  ASSERT_TRUE(Run({"\"PART\" Name", "->X\",\" Y Save"}, "PART R1\n10, 20\n", "NNNCC"));
  EXPECT_EQ(script_->pauses, (std::vector<std::string>{
                                 "1|PART|PART|\"PART\" Name|PART| R1|T:1",
                                 "1|Name||\"PART\" Name|PART| R1|T:1",
                                 "1|Name|R1|\"PART\" Name|PART R1||T:1",
                                 "2|||\"PART\" Name||10, 20|T:1",
                                 "2|,|,|X\",\" Y Save|10,| 20|T:2",
                             }));
  EXPECT_EQ(Rows(t_), (std::vector<std::string>{"R1|10|20"}));
  // A run that ends well empties the panels.
  const DebuggerState& d = t_.Run().debugger;
  EXPECT_EQ(d.row, "");
  EXPECT_EQ(d.highlightedNode, "");
  EXPECT_TRUE(d.lineBuffer.empty());
}

// A pause shows its template line white on blue in the control's tree, the line shown before
// goes back to black on white, and nothing stays selected; a run that ends well clears every
// node. A line the tree does not list ends the pause at once and stops the run.
TEST_F(Debugger, PausesHighlightTheTemplateLineInTheTree) {
  platform::TreeView tree;
  auto build = [&](bool withSecond) {
    tree.Clear();
    tree.Add({}, platform::TreeRelation::Last, {"StartTemplateT", "Template T"});
    tree.Add("StartTemplateT", platform::TreeRelation::Child, {"T:1", "line 1"});
    if (withSecond) tree.Add("StartTemplateT", platform::TreeRelation::Child, {"T:2", "line 2"});
    tree.Select("T:1");
  };
  build(true);
  t_.Run().templateTree = &tree;
  std::vector<std::string>
      seen;  // per pause: "<back of T:1>/<text of T:1>,<back of T:2>/<text of T:2>,<selected>"
  auto colours = [&](const std::string& key) {
    const platform::TreeNode* n = tree.Find(key);
    return std::to_string(n->BackColor()) + "/" + std::to_string(n->Color());
  };
  t_.Name = "T";
  AddLines(t_, {"\"PART\" Name", "->X\",\" Y Save"});
  ASSERT_TRUE(t_.CompileTemplate()) << t_.ErrorMessage();
  t_.Run().ShowDebugger(true);
  script_ = std::make_shared<DebugScript>(t_.Run(), "NNNCC");
  script_->OnPause = [&] {
    seen.push_back(colours("T:1") + "," + colours("T:2") + "," +
                   (tree.Selected() ? tree.Selected()->Key() : ""));
  };
  platform::SetEventPump(script_);
  ASSERT_TRUE(RunOverFile(t_, folder_.Write("s.txt", "PART R1\n10, 20\n")));
  const std::string blue = std::to_string(0xFF0000) + "/" + std::to_string(0xFFFFFF);
  const std::string plain = std::to_string(0xFFFFFF) + "/0";
  const std::string untouched =
      std::to_string(platform::kDefaultBackColor) + "/" + std::to_string(platform::kDefaultTextColor);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], blue + "," + untouched + ",");
  EXPECT_EQ(seen[3], blue + "," + untouched + ",");
  EXPECT_EQ(seen[4], plain + "," + blue + ",");
  EXPECT_EQ(colours("T:1"), plain);
  EXPECT_EQ(colours("T:2"), plain);
  EXPECT_EQ(colours("StartTemplateT"), plain);
  EXPECT_EQ(t_.Run().debugger.highlightedNode, "");

  // The tree lists no node for line 2: the pause that names it fails with the tree's number.
  build(false);
  seen.clear();
  script_ = std::make_shared<DebugScript>(t_.Run(), "NNNCC");
  platform::SetEventPump(script_);
  EXPECT_FALSE(RunOverFile(t_, folder_.Write("s.txt", "PART R1\n10, 20\n")));
  EXPECT_EQ(t_.ErrorCode, 35601);
  // The failed pause waited for no answer; the line's last field still pauses, then the run stops.
  ASSERT_EQ(script_->pauses.size(), 5u) << ::testing::PrintToString(script_->pauses);
  EXPECT_EQ(script_->pauses[4], "2|Y|20|\"PART\" Name|10, 20||");
}

TEST_F(Debugger, HaltOnEachLine) {
  t_.Run().debugger.haltOnMatch = false;
  t_.Run().debugger.haltOnEachLine = true;
  ASSERT_TRUE(Run({"\"V\" V Save"}, "V 1\nV 2\n", "CC"));
  EXPECT_EQ(script_->pauses,
            (std::vector<std::string>{"1|||\"V\" V Save||V 1|T:1", "2|||\"V\" V Save||V 2|T:1"}));
}

TEST_F(Debugger, HaltAtALineNumberThenStepUntilContinue) {
  RunContext& run = t_.Run();
  run.debugger.haltOnMatch = false;
  run.debugger.haltAtLine = true;
  run.SetHaltLineText("2abc");
  ASSERT_TRUE(Run({"\"V\" V Save"}, "V 1\nV 2\nV 3\nV 4\n", "NNNNNC"));
  EXPECT_EQ(script_->pauses, (std::vector<std::string>{
                                 "2|||\"V\" V Save||V 2|T:1",
                                 "2|V||\"V\" V Save||V 2|T:1",
                                 "2|V||\"V\" V Save|V| 2|T:1",
                                 "2|V|2|\"V\" V Save|V 2||T:1",
                                 "2|Save||\"V\" V Save|V 2||T:1",
                                 "3|||\"V\" V Save||V 3|T:1",
                             }));
  EXPECT_EQ(Rows(t_), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(Debugger, CancelKeepsTheRowsStored) {
  EXPECT_FALSE(Run({"\"V\" V Save"}, "V 1\nV 2\nV 3\n", "NNNNX"));
  EXPECT_EQ(t_.ErrorCode, 31004);
  ASSERT_EQ(script_->pauses.size(), 5u);
  EXPECT_EQ(script_->pauses[3], "1|Save||\"V\" V Save|V 1||T:1");
  EXPECT_EQ(script_->pauses[4], "2|||\"V\" V Save||V 2|T:1");
  EXPECT_EQ(Rows(t_), (std::vector<std::string>{"1"}));
  // The panels keep the last pause.
  EXPECT_EQ(t_.Run().debugger.row, "2");
}

TEST_F(Debugger, HeadlessWithoutAPumpRunsOn) {
  t_.Name = "T";
  AddLines(t_, {"\"V\" V Save"});
  ASSERT_TRUE(t_.CompileTemplate());
  t_.Run().ShowDebugger(true);
  ASSERT_TRUE(RunOverFile(t_, folder_.Write("s.txt", "V 1\nV 2\n")));
  EXPECT_EQ(Rows(t_), (std::vector<std::string>{"1", "2"}));
}

TEST_F(Debugger, LineBufferAndSwitches) {
  t_.AddLine("PadSize Pad Save", 1);
  ASSERT_TRUE(t_.CompileTemplate());
  t_.UpdateDebugListBox({}, {}, true);
  EXPECT_EQ(t_.Run().debugger.lineBuffer, (std::vector<std::string>{"PadSize: ", "Pad: "}));
  t_.UpdateDebugListBox("Pad", "5", false);
  t_.UpdateDebugListBox("PadSize", "7", false);
  EXPECT_EQ(t_.Run().debugger.lineBuffer, (std::vector<std::string>{"Pad: 5", "Pad: "}));

  RunContext& run = t_.Run();
  struct Case {
    std::string text;
    int32_t line;
  } numbers[] = {{"12abc", 12}, {"", 0}, {"2.5", 2}, {"3.5", 4}, {"1e20", 0}};
  for (const Case& c : numbers) {
    run.SetHaltLineText(c.text);
    EXPECT_EQ(run.debugger.haltLineNumber, c.line) << c.text;
  }
  run.ShowDebugger(true);
  run.debugger.haltOnEachLine = true;
  run.debugger.haltRequest = true;
  run.ShowDebugger(false);
  EXPECT_FALSE(run.debugger.haltOnEachLine || run.debugger.haltOnMatch || run.debugger.haltAtLine);
  EXPECT_TRUE(run.debugger.haltRequest);
}

}  // namespace
}  // namespace rowlex::testing
