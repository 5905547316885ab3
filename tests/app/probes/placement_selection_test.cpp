// The placement selection (modes, manual macro, new macros, series keys, paste, clearing), the
// macro tree (keys, tags, colours, clicks, the step-change question) and its expansion.
#include <gtest/gtest.h>

#include <fstream>

#include "app/probes/macro_library.h"
#include "app/probes/macro_template.h"
#include "app/probes/macro_tree.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/tree_view.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// Fixture for the selection and macro tree tests. It replaces the panel callbacks with ones that
// append a short text to `calls`, so a test can check which panel requests an operation made and
// in what order. Tests that compare the whole list clear it first, because building the macro
// already makes such requests.
class PlacementSelectionTest : public PlacedProbesTest {
 protected:
  void SetUp() override {
    PlacedProbesTest::SetUp();
    PlacementPanelCalls& p = Placement().panel;
    // These callbacks capture `this` and write into the fixture's own vector, so they may only be
    // called while the fixture is alive.
    p.showRuleSettings = [this] { calls.push_back("settings"); };
    p.setRulesDisplay = [this](const std::string& panel) { calls.push_back("rules " + panel); };
    p.setPadRulesOption = [this](int32_t i) { calls.push_back("option " + std::to_string(i)); };
    p.enableMacroEditMenus = [this](bool on) { calls.push_back(on ? "menus on" : "menus off"); };
  }
  // A macro "M" of two series (two groups in the first, with two steps each), current.
  std::shared_ptr<clsMacro> TwoSeriesMacro() {
    // The new macro already comes with a series holding one group and its step, so the rest only
    // adds to it. The group added below is therefore Item(2); collections count from 1.
    gsNewMacro(false, "M");
    auto macro = Placement().macros->CurrentMacro();
    auto first = gCurrentSeries();
    gfAddGroupToSeries(*first)->PlaceProbes();
    auto g2 = first->Groups().Item(2);
    // The order fixes the node keys used by the tests: in group 2 the placing step becomes
    // "PT|2:1|" and the wiring step "NS|2:2|".
    g2->PlaceProbes().AddPlaceProbesStep(g2);
    g2->PlaceProbes().AddWiringStep(g2);
    auto second = gfAddProbeSeries(gActiveSeries());
    auto g3 = gfAddGroupToSeries(*second);
    g3->PlaceProbes().AddPlaceProbesStep(g3);
    // The tree is listed once the macro is complete, so that tests can look up nodes straight
    // away. Passing false leaves the current series, group and step as they are.
    gsListMacroTree(MacroTree(), false);
    return macro;
  }
  // Looks a node up by its full path, such as "TMP|PS|1|NG|2|PT|2:1|" for series 1, group 2, step
  // 2:1. A missing key is reported as a test failure that names the key.
  const platform::TreeNode& Node(const std::string& key) {
    const platform::TreeNode* n = MacroTree().Find(key);
    EXPECT_NE(n, nullptr) << key;
    static platform::TreeNode* none = nullptr;
    return n ? *n : *none;
  }
  std::vector<std::string> calls;
};

TEST_F(PlacementSelectionTest, ModesKeepTheMacroSelectionAsideAndBringItBack) {
  auto macro = TwoSeriesMacro();
  const auto series = gActiveSeries();
  const auto step = gCurrentStep();
  ASSERT_TRUE(step);
  // Mode 2 shows whichever selection was active before it. Reached from mode 1 it stays on the
  // manual series, whereas further down, reached from mode 0, it stays on the macro's series.
  for (int32_t mode : {1, 2, 1}) {
    gsSetPlacementMode(mode);
    EXPECT_EQ(gActiveSeries(), Placement().manual.series) << mode;
  }
  const auto manualStep = gCurrentStep();
  EXPECT_NE(manualStep, step);
  EXPECT_EQ(manualStep->Group()->ProbesPerNet(0), 1);
  EXPECT_EQ(manualStep->Group()->ProbesPerNet(1), 1);
  // Going back to mode 0 must return the very same objects, not equal copies, which is why
  // pointers are compared here.
  gsSetPlacementMode(0);
  EXPECT_EQ(gActiveSeries(), series);
  EXPECT_EQ(gCurrentStep(), step);
  EXPECT_EQ(Placement().macros->CurrentMacro()->ProbeSeriesPtr(), series);
  // The probes view from the macro keeps the macro selection active.
  gsSetPlacementMode(2);
  EXPECT_EQ(gActiveSeries(), series);
  // The manual macro is built once and keeps its step.
  gsSetPlacementMode(1);
  EXPECT_EQ(gCurrentStep(), manualStep);
}

TEST_F(PlacementSelectionTest, TheManualStepTakesTheDftPadSizesWhenThereAreAny) {
  gsBuildManualMacro();
  // With no DFT sizes supplied, the manual step keeps the pad width that a newly constructed step
  // has.
  EXPECT_FLOAT_EQ(Placement().manual.currentStep->PadWidth(0), clsPlaceProbes().PadWidth(0));
  Placement().panel.dftAccessPadSizes = [](float& size, float& relief) {
    size = 0.03f, relief = 0.005f;
    return true;
  };
  // The sizes are read while the manual macro is built, so it has to be built again after the
  // callback is set. The step is fetched afterwards, since the earlier one belongs to the previous
  // build.
  gsBuildManualMacro();
  const auto& step = Placement().manual.currentStep;
  EXPECT_FLOAT_EQ(step->PadWidth(0), 0.03f);
  EXPECT_FLOAT_EQ(step->PadWidth(1), 0.07f);
  EXPECT_FLOAT_EQ(step->Relief(), 0.005f);
}

TEST_F(PlacementSelectionTest, ANewMacroOfATakenNameChangesNothing) {
  auto first = TwoSeriesMacro();
  // Cleared so that the later check can tell whether making another macro touched this one; a
  // macro is marked as changed when it is made.
  first->Changed = false;
  const auto series = gActiveSeries();
  // "m" is refused although the existing macro is "M": names are compared without regard to case.
  // The refusal must leave both the library and the active selection alone.
  gsNewMacro(false, "m");
  EXPECT_EQ(messages->Last().text, "A Macro already exists named m!");
  EXPECT_EQ(Placement().macros->Count(), 1);
  EXPECT_EQ(gActiveSeries(), series);
  // An empty answer to the name prompt does nothing.
  messages->QueueText("");
  gsNewMacro(false);
  EXPECT_EQ(messages->Last().text, "Enter the Macro name.");
  EXPECT_EQ(Placement().macros->Count(), 1);
  // A new macro leaves the previous one as it was and is made with one series, group and step.
  Program().flags.gbAutoNumber = true;
  calls.clear();
  gsNewMacro(false, "N");
  EXPECT_EQ(first->ProbeSeries().Count(), 2);
  EXPECT_FALSE(first->Changed);
  auto second = Placement().macros->CurrentMacro();
  EXPECT_EQ(second->Name(), "N");
  EXPECT_TRUE(second->Changed);
  EXPECT_FALSE(Program().flags.gbAutoNumber);
  EXPECT_EQ(second->ProbeSeries().Count(), 1);
  EXPECT_EQ(gCurrentSeries()->Key(), "1");
  // The current group and step must be the first ones of the new series, so that nothing of the
  // selection still points into the previous macro.
  EXPECT_EQ(gCurrentGroup(), gfGetFirstGroup(gCurrentSeries().get()));
  EXPECT_EQ(gCurrentStep(), gfGetFirstStep(gCurrentGroup().get()));
  EXPECT_EQ(calls, (std::vector<std::string>{"settings", "menus on"}));
  EXPECT_EQ(MacroLibraryGrid().Rows(), 11);
}

TEST_F(PlacementSelectionTest, SeriesKeysFollowTheLargestNumber) {
  std::shared_ptr<colProbeSeries> series;
  // A null collection counts as empty and gives "1". gfAddProbeSeries takes the pointer by
  // reference and creates the collection on the first add, which is why `series` can be used
  // afterwards.
  EXPECT_EQ(gfNextSeriesKey(series.get()), "1");
  auto a = gfAddProbeSeries(series);
  auto b = gfAddProbeSeries(series);
  auto c = gfAddProbeSeries(series);
  EXPECT_EQ(c->Key(), "3");
  // Keys 1 and 3 remain, so the next is 3 + 1 = 4. The gap at 2 is not filled, and counting the
  // entries would give 3, which is already taken.
  series->Remove("2");
  EXPECT_EQ(gfNextSeriesKey(series.get()), "4");
  auto x = std::make_shared<clsProbeSeries>();
  x->SetKey("abc");
  series->Add(x, "abc");
  // A key that is not a number stays out of the search for the largest, so the result is still 4.
  EXPECT_EQ(gfNextSeriesKey(series.get()), "4");
  // Before a key: directly before it.
  auto d = gfAddProbeSeries(series, "3");
  // The order was 1, 3, abc and becomes 1, 4, 3, abc. The key shows when a series was added, not
  // where it stands, so code must not take one for the other.
  EXPECT_EQ(series->IndexOf("4"), 2);
  EXPECT_EQ(series->IndexOf("3"), 3);
}

TEST_F(PlacementSelectionTest, PasteGoesBeforeTheCurrentSeriesOrAtTheEnd) {
  TwoSeriesMacro();
  auto& s = Placement();
  gsPasteProbeSeries(false);  // nothing copied: only the tree and the panel
  EXPECT_EQ(gActiveSeries()->Count(), 2);
  EXPECT_EQ(calls.back(), "rules Family");
  // Series 1 is copied while series 2 is current, so the source and the insertion point differ.
  // The paste gives the order 1, 3, 2: the new series has key 3 but stands at position 2.
  s.copiedSeries = gActiveSeries()->Item(1);
  gCurrentSeries() = gActiveSeries()->Item(2);
  gsPasteProbeSeries(false);
  ASSERT_EQ(gActiveSeries()->Count(), 3);
  EXPECT_EQ(gActiveSeries()->Item(2), gCurrentSeries());
  EXPECT_EQ(gCurrentSeries()->Key(), "3");
  // Two groups show that the content came from the copied series 1; series 2 has only one.
  EXPECT_EQ(gCurrentSeries()->Groups().Count(), 2);
  // The group and step were still those of series 1 before the paste. They must move into the
  // pasted series together with the current series, or the three would no longer belong together.
  EXPECT_EQ(gCurrentGroup(), gCurrentSeries()->Groups().Item(1));
  EXPECT_EQ(gCurrentStep(), gfGetFirstStep(gCurrentGroup().get()));
  // Passing true ignores the current series and appends: the order is now 1, 3, 2, 4, so here key
  // and position are both 4.
  gsPasteProbeSeries(true);
  EXPECT_EQ(gActiveSeries()->Item(4), gCurrentSeries());
  EXPECT_TRUE(MacroTree().Exists("TMP|PS|4|"));
}

TEST_F(PlacementSelectionTest, ClearingFreesAMacroNothingHolds) {
  std::weak_ptr<clsProbeSeries> series;
  std::weak_ptr<clsGroups> group;
  std::weak_ptr<clsPlaceProbes> step;
  {
    // The inner scope ends the life of the local shared pointers. After it only the program's own
    // state and links between the objects can keep them alive, so the weak pointers show whether
    // clearing releases all of that, including the copied series and any link between the step and
    // its group.
    auto& active = gActiveSeries();
    auto s = gfAddProbeSeries(active);
    auto g = gfAddGroupToSeries(*s);
    auto st = g->PlaceProbes().AddPlaceProbesStep(g);
    gCurrentSeries() = s, gCurrentGroup() = g, gCurrentStep() = st;
    Placement().copiedSeries = s;
    series = s, group = g, step = st;
  }
  gsClearCurrentMacro();
  EXPECT_TRUE(series.expired());
  EXPECT_TRUE(group.expired());
  EXPECT_TRUE(step.expired());
  EXPECT_FALSE(gCurrentSeries() || gCurrentGroup() || gCurrentStep() || Placement().active.series);
  // A library macro keeps its content.
  auto macro = TwoSeriesMacro();
  // Clearing drops the selection but must not empty the series collection itself, because a
  // library macro shares that collection with the selection.
  gsClearCurrentMacro();
  EXPECT_EQ(macro->ProbeSeries().Count(), 2);
  EXPECT_EQ(macro->ProbeSeries().Item(1)->Groups().Count(), 2);
}

TEST_F(PlacementSelectionTest, TheTreeShowsKeysTagsAndColours) {
  TwoSeriesMacro();
  // With no name set, the listing falls back to a default title and also stores it in the
  // placement state, so listing is not purely a read.
  Placement().macroName.clear();
  gsListMacroTree(MacroTree(), false);
  const auto& root = Node("TMP|");
  EXPECT_EQ(root.Text(), "Probes Placement Macro");
  EXPECT_EQ(Placement().macroName, "Probes Placement Macro");
  EXPECT_TRUE(root.Bold());
  EXPECT_EQ(root.Color(), kMacroRootColor);
  EXPECT_TRUE(root.Expanded());
  const auto& series = Node("TMP|PS|1|");
  // A series tag carries the series key, while group and step tags hold only the kind. Telling
  // groups or steps apart therefore needs the node key, not the tag.
  EXPECT_EQ(series.Tag(), "PS|1");
  EXPECT_EQ(series.Color(), kMacroCurrentColor);
  EXPECT_EQ(Node("TMP|PS|2|").Color(), kMacroNodeColor);
  EXPECT_EQ(Node("TMP|PS|1|NG|1|").Tag(), "NG|");
  EXPECT_EQ(Node("TMP|PS|1|NG|1|").Color(), kMacroCurrentColor);
  EXPECT_EQ(Node("TMP|PS|1|NG|2|").Color(), kMacroNodeColor);
  // The kind of step decides this part of the key and tag: PT for a placing step, NS for a wiring
  // step.
  EXPECT_EQ(Node("TMP|PS|1|NG|1|PT|1:1|").Tag(), "PT|");
  EXPECT_EQ(Node("TMP|PS|1|NG|1|PT|1:1|").Color(), kMacroCurrentColor);
  EXPECT_EQ(Node("TMP|PS|1|NG|2|NS|2:2|").Tag(), "NS|");
  EXPECT_EQ(Placement().currentStepNodeKey, "TMP|PS|1|NG|1|PT|1:1|");
  // Listing with bSelectFirst selects only when no series is current.
  gCurrentSeries().reset();
  gCurrentGroup().reset();
  gCurrentStep().reset();
  gsListMacroTree(MacroTree(), true);
  EXPECT_EQ(gCurrentSeries()->Key(), "1");
  // Step keys have the form group:step and start again in each series, so "1:1" identifies a step
  // only together with its series.
  EXPECT_EQ(gCurrentStep()->Key, "1:1");
  gCurrentSeries() = gActiveSeries()->Item(2);
  gsListMacroTree(MacroTree(), true);
  EXPECT_EQ(gCurrentSeries()->Key(), "2");
  EXPECT_EQ(gCurrentStep()->Key, "1:1");
}

// Green marks what the selection holds: a step current without a current group or series
// leaves its group's and series' nodes black.
TEST_F(PlacementSelectionTest, OnlyTheSelectionsOwnCurrentObjectsAreGreen) {
  TwoSeriesMacro();
  const auto step = gActiveSeries()->Item(1)->Groups().Item(2)->PlaceProbes().Item(1);
  struct Case {
    bool series, group;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.series) + std::to_string(c.group));
    // The three current objects are set by hand to states that a click would not leave behind, to
    // show that each node's colour is decided by its own object and not derived from the step.
    gCurrentSeries() = c.series ? gActiveSeries()->Item(1) : nullptr;
    gCurrentGroup() = c.group ? gActiveSeries()->Item(1)->Groups().Item(2) : nullptr;
    gCurrentStep() = step;
    gsListMacroTree(MacroTree(), false);
    EXPECT_EQ(Node("TMP|PS|1|").Color(), c.series ? kMacroCurrentColor : kMacroNodeColor);
    EXPECT_EQ(Node("TMP|PS|1|NG|2|").Color(), c.group ? kMacroCurrentColor : kMacroNodeColor);
    EXPECT_EQ(Node("TMP|PS|1|NG|1|").Color(), kMacroNodeColor);
    // The step stays current in all three cases, so its node is green even when both nodes above
    // it are black.
    EXPECT_EQ(Node("TMP|PS|1|NG|2|" + std::string("PT|2:1|")).Color(), kMacroCurrentColor);
  }
}

// A series whose probe type is outside the probe type table has no description: it fails with
// an index failure, and the macro tree keeps what it listed before it.
TEST_F(PlacementSelectionTest, ASeriesOfAProbeTypeOutsideTheTableStopsTheListingSoundly) {
  TwoSeriesMacro();
  auto second = gActiveSeries()->Item(2);
  second->SetProbeSize(40);
  try {
    (void)second->Description();
    ADD_FAILURE() << "no failure";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kSubscriptOutOfRange);
  }
  // The listing handles the failure itself instead of passing it on. Series 1 is listed in full,
  // down to its last step, and series 2 gets no node because its text cannot be made.
  EXPECT_NO_THROW(gsListMacroTree(MacroTree(), false));
  EXPECT_TRUE(MacroTree().Exists("TMP|PS|1|NG|2|NS|2:2|"));
  EXPECT_FALSE(MacroTree().Exists("TMP|PS|2|"));
  // Putting a valid type back and listing again is enough to recover; the failed listing leaves
  // nothing behind that blocks the next one.
  second->SetProbeSize(2);
  gsListMacroTree(MacroTree(), false);
  EXPECT_EQ(Node("TMP|PS|2|").Text(), second->Description());
}

// A template number outside its type, or a probe type outside the table, ends the reading there:
// the library's load keeps what was read before it, quietly, and the field keeps its own value
// instead of a wrapped or out-of-table one.
TEST_F(PlacementSelectionTest, ALibraryTemplateWithANumberOutOfRangeEndsItsReadingThere) {
  std::shared_ptr<colProbeSeries> series;
  auto s = gfAddProbeSeries(series);
  // These values are set so that the written template contains exactly the two elements the cases
  // below replace.
  s->SetProbeSize(2);
  gfAddGroupToSeries(*s)->SetPlaceOnNets(4);
  platform::MemoryTextWriter w;
  gsWriteMacroTemplateLines(w, series.get(), false, "");
  const std::string text = w.Text();
  std::shared_ptr<colProbeSeries> fresh;
  // A new series and group supply the default values, so that the comparison at the end does not
  // depend on a fixed number.
  const auto freshSeries = gfAddProbeSeries(fresh);
  const auto freshGroup = gfAddGroupToSeries(*freshSeries);
  struct Case {
    const char *from, *to;
  };
  // 70000 does not fit in 16 bits; cut down to them it would become 4464, which the comparison
  // with a new group's value would reveal. 40 is a valid number but lies outside the probe type
  // table.
  for (const Case c : {Case{"<PlaceOnNets>4</PlaceOnNets>", "<PlaceOnNets>70000</PlaceOnNets>"},
                       Case{"<ProbeSize>2</ProbeSize>", "<ProbeSize>40</ProbeSize>"}}) {
    SCOPED_TRACE(c.to);
    std::string bad = text;
    const size_t at = bad.find(c.from);
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, std::string(c.from).size(), c.to);
    const std::string path = (dir / "bad.twt").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadTemplate opens it.
    std::ofstream(path, std::ios::binary) << bad;
    clsMacro macro;
    messages->ClearShown();
    // Loading reports success even though the reading stopped early, so a true result does not
    // mean that the whole template was read.
    EXPECT_TRUE(macro.LoadTemplate(path));
    EXPECT_TRUE(messages->Shown().empty());
    ASSERT_GE(macro.ProbeSeries().Count(), 1);
    const auto read = macro.ProbeSeries().Item(1);
    EXPECT_NE(read->ProbeSize(), 40);
    // The groups are checked only if there are any, because the reading may stop at the series'
    // probe type before it reaches a group.
    if (read->Groups().Count() > 0) EXPECT_EQ(read->Groups().Item(1)->PlaceOnNets(), freshGroup->PlaceOnNets());
  }
}

TEST_F(PlacementSelectionTest, ClicksSelectByTheKindOfNode) {
  TwoSeriesMacro();
  const auto first = gActiveSeries()->Item(1);
  const auto group1 = first->Groups().Item(1);
  const auto step1 = gCurrentStep();
  // The root changes nothing.
  gsSelectMacroNode(Node("TMP|"));
  EXPECT_EQ(gCurrentStep(), step1);
  // A series holding the current group keeps it.
  gsSelectMacroNode(Node("TMP|PS|1|"));
  EXPECT_EQ(gCurrentGroup(), group1);
  // A group of another series: that series, the group and its first step; the group rules.
  calls.clear();
  gsSelectMacroNode(Node("TMP|PS|2|NG|1|"));
  EXPECT_EQ(gCurrentSeries()->Key(), "2");
  EXPECT_EQ(gCurrentGroup(), gActiveSeries()->Item(2)->Groups().Item(1));
  EXPECT_EQ(gCurrentStep(), gfGetFirstStep(gCurrentGroup().get()));
  EXPECT_EQ(calls, std::vector<std::string>{"option 1"});
  // The test does not list the tree again, so the selection itself must colour the new nodes and
  // set the old ones back to black.
  EXPECT_EQ(Node("TMP|PS|2|NG|1|").Color(), kMacroCurrentColor);
  EXPECT_EQ(Node("TMP|PS|1|NG|1|").Color(), kMacroNodeColor);
  // A series node whose series lacks the current group: its first group and step.
  gsSelectMacroNode(Node("TMP|PS|1|"));
  EXPECT_EQ(gCurrentGroup(), group1);
  EXPECT_EQ(gCurrentStep(), step1);
  // A step node: the step, without the question even when the current step changed; pad rules.
  calls.clear();
  // This leaves the current step with an unsaved change. Clicking a node goes past the question
  // that gfSelectStep asks in the same situation.
  step1->SetPadWidth(0, 0.5f);
  gsSelectMacroNode(Node("TMP|PS|1|NG|2|NS|2:2|"));
  EXPECT_EQ(gCurrentStep()->StepType, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"option 0"});
  EXPECT_TRUE(messages->Shown().empty());
  // The rules panel by tag.
  calls.clear();
  // One key for each level of the tree, from the root down to a step, each of which brings up its
  // own rules panel.
  for (const char* key : {"TMP|", "TMP|PS|1|", "TMP|PS|1|NG|2|", "TMP|PS|1|NG|2|NS|2:2|"})
    gsShowRulesForNode(Node(key));
  EXPECT_EQ(calls, (std::vector<std::string>{"rules Settings", "rules Family", "rules Group", "rules Step"}));
}

TEST_F(PlacementSelectionTest, TheStepChangeQuestionFollowsTheAnswer) {
  TwoSeriesMacro();
  const auto step1 = gCurrentStep();
  const auto other = gActiveSeries()->Item(2)->Groups().Item(1)->PlaceProbes().Item(1);
  // Taken before any change, as the value that a No has to bring back.
  const float saved = step1->PadWidth(0);
  struct Case {
    MsgBoxResult answer;
    bool result;
    float width;
  } cases[] = {
      {MsgBoxResult::Cancel, false, 0.5f}, {MsgBoxResult::No, true, saved}, {MsgBoxResult::Yes, true, 0.5f}};
  // Cancel stays on the step and keeps the edit, No moves on and restores the width, Yes moves on
  // and keeps the edit. Yes has to come last: it makes 0.5 the saved width, after which a No would
  // return to 0.5 and no longer to `saved`.
  for (const auto& c : cases) {
    // The No and Yes cases move the selection to the other step, so each round starts by making
    // the edited step current again.
    gCurrentStep() = step1;
    step1->SetPadWidth(0, 0.5f);
    messages->QueueAnswer(c.answer);
    EXPECT_EQ(gfSelectStep(other), c.result);
    EXPECT_EQ(messages->Last().text, "Step parameters have changed!  Save Changes?");
    EXPECT_EQ(messages->Last().title, "Edit Step Parameters");
    EXPECT_FLOAT_EQ(step1->PadWidth(0), c.width);
    EXPECT_EQ(gCurrentStep(), c.result ? other : step1);
    if (c.answer == MsgBoxResult::Yes) {
      // Kept: a later No goes back to the saved 0.5.
      gCurrentStep() = step1;
      step1->SetPadWidth(0, 0.7f);
      messages->QueueAnswer(MsgBoxResult::No);
      EXPECT_TRUE(gfSelectStep(other));
      EXPECT_FLOAT_EQ(step1->PadWidth(0), 0.5f);
    }
  }
  // The current step itself never asks.
  messages->ClearShown();
  // The last round left this step current. It now has an unsaved change too, so the missing
  // question is due to selecting the same step again and not to a lack of changes.
  other->SetPadWidth(0, 0.9f);
  EXPECT_TRUE(gfSelectStep(other));
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(Node(other->NodeKey).Color(), kMacroCurrentColor);
}

TEST_F(PlacementSelectionTest, ExpansionAndCollapseFollowTheTag) {
  TwoSeriesMacro();
  auto& tree = MacroTree();
  std::vector<std::string> expanded;
  // Both expanders record the node they were called for and add one child, which gives the
  // collapse checks below something to keep or remove.
  Placement().expanders.expandFailedNets = [&](clsPlaceProbes&, platform::TreeView& t,
                                               const platform::TreeNode& n) {
    expanded.push_back("failed " + n.Key());
    platform::TreeNodeFields child;
    child.key = n.Key() + "N|1|";
    child.text = "GND";
    t.Add(n.Key(), platform::TreeRelation::Child, child);
  };
  Placement().expanders.expandPassedNets = [&](clsPlaceProbes&, platform::TreeView& t,
                                               const platform::TreeNode& n) {
    expanded.push_back("placed " + n.Key());
    platform::TreeNodeFields child;
    child.key = n.Key() + "N|2|";
    t.Add(n.Key(), platform::TreeRelation::Child, child);
  };
  const std::string stepKey = "TMP|PS|2|NG|1|PT|1:1|";
  // Adds a node under the step of series 2. The key becomes the step's key plus the given ending,
  // and the tag is what expansion and collapse later go by.
  auto add = [&](const std::string& key, const std::string& tag) {
    platform::TreeNodeFields n;
    n.key = stepKey + key;
    n.tag = tag;
    tree.Add(stepKey, platform::TreeRelation::Child, n);
    return n.key;
  };
  const std::string failed = add("NF|", "NetsFailed");
  const std::string placed = add("NP|", "NetsPlaced");
  // This tag belongs to neither kind of net list, so expanding the node must call no expander and
  // add no children.
  const std::string rule = add("R|5|", "Rule5");
  // While the tree is being filled nothing happens.
  Program().flags.gbvTreeExpanding = true;
  gsExpandMacroTreeNode(tree, Node(failed));
  EXPECT_TRUE(expanded.empty());
  EXPECT_EQ(gCurrentSeries()->Key(), "1");
  Program().flags.gbvTreeExpanding = false;
  gsExpandMacroTreeNode(tree, Node(failed));
  gsExpandMacroTreeNode(tree, Node(placed));
  gsExpandMacroTreeNode(tree, Node(rule));
  EXPECT_EQ(expanded, (std::vector<std::string>{"failed " + failed, "placed " + placed}));
  EXPECT_EQ(gCurrentSeries()->Key(), "2");  // the node's own step is current
  EXPECT_EQ(gCurrentStep()->NodeKey, stepKey);
  EXPECT_TRUE(Node(rule).Children().empty());
  // "Nets Failed" keeps its children; "Nets Placed" loses them for a placeholder.
  gsCollapseMacroTreeNode(tree, Node(failed));
  EXPECT_TRUE(tree.Exists(failed + "N|1|"));
  gsCollapseMacroTreeNode(tree, Node(placed));
  EXPECT_FALSE(tree.Exists(placed + "N|2|"));
  // Exactly one child is left, the placeholder, whose key is the node's key followed by "None".
  // The real children are filled in again on a later expansion.
  ASSERT_EQ(Node(placed).Children().size(), 1u);
  EXPECT_EQ(Node(placed).Children().front()->Key(), placed + "None");
  // A group node: Expanded follows; the next listing opens every group node all the same.
  const std::string groupKey = "TMP|PS|1|NG|2|";
  gsExpandMacroTreeNode(tree, Node(groupKey));
  EXPECT_TRUE(gCurrentGroup()->Expanded);
  gsCollapseMacroTreeNode(tree, Node(groupKey));
  EXPECT_FALSE(gCurrentGroup()->Expanded);
  gsSelectMacroNode(Node(stepKey));  // the current step's node is scrolled into view when listed
  gsListMacroTree(tree, false);
  // The field in the group and the state of the tree node are separate: the listing opens the
  // nodes but does not write that back to the group.
  EXPECT_FALSE(gCurrentGroup()->Expanded);
  EXPECT_TRUE(Node(groupKey).Expanded());
  EXPECT_TRUE(Node("TMP|PS|1|NG|1|").Expanded());
  EXPECT_TRUE(Node("TMP|PS|2|NG|1|").Expanded());
  EXPECT_TRUE(Node(stepKey).Parent()->Expanded());
}

TEST_F(PlacementSelectionTest, ANetCountsForAGroupThroughThePartsItsFilterPasses) {
  auto board = AddBoard("B");
  auto onU = board->Nets()->Add("ONU");
  auto onR = board->Nets()->Add("ONR");
  // This net gets no pin, so it is on no part at all. The other two are each tied to one part by
  // the net ID given to its pin.
  auto none = board->Nets()->Add("FREE");
  auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  u1->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, onU->ID(), {}, {});
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 2, 2, 0.1f, 0.1f);
  r1->PinAdd1("1", 2, 2, qsb::qviSides::qvTop, onR->ID(), {}, {});
  clsGroups group;
  EXPECT_TRUE(gfNetOnGroupParts(&group, board.get(), onU.get()));
  // Without a filter both parts pass, but a net must still have a pin on one of them to count.
  EXPECT_FALSE(gfNetOnGroupParts(&group, board.get(), none.get()));
  // The pattern passes U1 and not R1, so ONU still counts through its pin on U1 while ONR, which
  // counts only through R1, drops out.
  group.SetPartsLike("U*");
  EXPECT_TRUE(gfNetOnGroupParts(&group, board.get(), onU.get()));
  EXPECT_FALSE(gfNetOnGroupParts(&group, board.get(), onR.get()));
  // A null group gives false and not "no filter", even for a net that a group without a filter
  // accepts.
  EXPECT_FALSE(gfNetOnGroupParts(nullptr, board.get(), onU.get()));
}

}  // namespace
}  // namespace qx::test
