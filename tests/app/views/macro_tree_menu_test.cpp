// The macro tree's node menus: enabled states by the current items and clipboards, the nets
// group and pads step items carried out from the pop-up, and the nets group file items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/probes/macro_tree.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "app/views/macro_tree_menu.h"
#include "app/views/popup_menus.h"
#include "platform/core/reached_defaults.h"
#include "boardlib/core/library_state.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "platform/ui/tree_view.h"
#include "tests/app/views/pad_popup_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class MacroTreeMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    platform::Services().settings =
        std::make_shared<platform::FileSettingsStore>((folder.Path() / "config").string());
    messages = platform::UseScriptedMessages();
    gsFillProbeTypeTable(Program().tables.probeTypes);
  }
  void TearDown() override {
    gsClearCurrentMacro();
    ResetProgramState();
  }
  void MakeSeries() {
    series = gfAddProbeSeries(gActiveSeries());
    gCurrentSeries() = series;
    group = gfAddGroupToSeries(*series);
    gCurrentGroup() = group;
    gCurrentStep() = group->PlaceProbes().AddPlaceProbesStep(group);
  }
  bool Enabled(const std::string& key) {
    for (const platform::Command& c : messages->Shown().back().menuRows)
      if (c.key == key) return c.enabled;
    ADD_FAILURE() << key << " not shown";
    return false;
  }
  quorvex::test::TempFolder folder{"macro_tree_menu"};
  CommonDialog dialog;
  std::shared_ptr<platform::ScriptedMessages> messages;
  std::shared_ptr<clsProbeSeries> series;
  std::shared_ptr<clsGroups> group;
};

TEST_F(MacroTreeMenu, EditSubmenusFollowTheCurrentItems) {
  struct Case {
    int level;  // 0 nothing current, 1 series, 2 group, 3 step
    bool series, group, step;
  };
  const Case cases[] = {
      {0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
  for (const Case& c : cases) {
    gsClearCurrentMacro();
    MakeSeries();
    if (c.level < 3) gCurrentStep() = nullptr;
    if (c.level < 2) gCurrentGroup() = nullptr;
    if (c.level < 1) gCurrentSeries() = nullptr;
    messages->QueueCancel();
    ASSERT_TRUE(RunMacroTreeMenu("TMP|", dialog));
    EXPECT_EQ(Enabled("EditProbeSeries"), c.series) << c.level;
    EXPECT_EQ(Enabled("EditGroup"), c.group) << c.level;
    EXPECT_EQ(Enabled("EditStep"), c.step) << c.level;
    EXPECT_TRUE(Enabled("EditTemplate"));
  }
  EXPECT_FALSE(RunMacroTreeMenu("XX|", dialog));
}

TEST_F(MacroTreeMenu, CopyThenPasteFromTheGroupMenu) {
  MakeSeries();
  messages->QueuePopup({"Copy"});
  RunMacroTreeMenu("NG|", dialog);
  EXPECT_FALSE(Enabled("mnuCopyGroup(2)"));  // shown before the copy
  for (int i = 0; i < 2; ++i) {
    messages->QueuePopup({"Paste"});
    RunMacroTreeMenu("NG|", dialog);
    EXPECT_TRUE(Enabled("mnuCopyGroup(2)"));
    EXPECT_TRUE(Enabled("mnuCopyGroup(3)"));
  }
  ASSERT_EQ(series->Groups().Count(), 3);
  EXPECT_NE(series->Groups().Item(1)->Key, series->Groups().Item(2)->Key);
  EXPECT_EQ(series->Groups().Item(3), group);
  // The step menu: cut asks, No keeps the step.
  gCurrentGroup() = group;
  gCurrentStep() = group->PlaceProbes().Item(1);
  messages->QueuePopup({"Cut"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  RunMacroTreeMenu("NS|", dialog);
  EXPECT_EQ(messages->Last().text, "Cut the current step?");
  EXPECT_EQ(group->PlaceProbes().Count(), 1);
}

TEST_F(MacroTreeMenu, GroupSavedToAFileAndLoadedIntoTheSeries) {
  MakeSeries();
  group->SetNet("VCC*");
  const std::string path = (folder.Path() / "g.ppg").string();
  messages->QueuePopup({"Save To File"});
  messages->QueueText(path);
  RunMacroTreeMenu("NG|", dialog);
  ASSERT_TRUE(std::filesystem::exists(path));
  Program().flags.gbMacroChanged = false;
  messages->QueuePopup({"Load Nets Group From File"});
  messages->QueueText(path);
  RunMacroTreeMenu("PS|", dialog);
  ASSERT_EQ(series->Groups().Count(), 2);
  EXPECT_EQ(gCurrentGroup(), series->Groups().Item(2));
  EXPECT_EQ(gCurrentGroup()->Net(), "VCC*");
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  // A file without the word is refused with its full path.
  const std::string plain = (folder.Path() / "plain.ppg").string();
  { std::ofstream(plain) << "<Groups>\n</Groups>\n"; }
  messages->QueuePopup({"Load Nets Group From File"});
  messages->QueueText(plain);
  RunMacroTreeMenu("PS|", dialog);
  EXPECT_EQ(messages->Last().text, plain + " is not a Quorvex Ruvavudez File!");
  EXPECT_EQ(messages->Last().title, "Load Quorvex Ruvavudez File");
  EXPECT_EQ(series->Groups().Count(), 2);
}

TEST_F(MacroTreeMenu, ProbeSeriesCutInsertAndAddNetsGroup) {
  MakeSeries();
  auto second = gfAddProbeSeries(gActiveSeries());
  gfAddGroupToSeries(*second)->PlaceProbes();
  Program().flags.gbMacroChanged = false;
  // Insert New: before the current series, current with its first group; not marked changed.
  messages->QueuePopup({"Insert New"});
  RunMacroTreeMenu("PS|", dialog);
  ASSERT_EQ(gActiveSeries()->Count(), 3);
  EXPECT_EQ(gActiveSeries()->Item(1), gCurrentSeries());
  EXPECT_EQ(gCurrentGroup(), gfGetFirstGroup(gCurrentSeries().get()));
  EXPECT_FALSE(Program().flags.gbMacroChanged);
  // Cut after Yes: the first remaining series becomes current.
  auto inserted = gCurrentSeries();
  gCurrentSeries() = series;
  messages->QueuePopup({"Cut"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunMacroTreeMenu("PS|", dialog);
  EXPECT_EQ(messages->Last().text, "Cut the current probe series?");
  ASSERT_EQ(gActiveSeries()->Count(), 2);
  EXPECT_EQ(gCurrentSeries(), inserted);
  ASSERT_NE(Placement().copiedSeries, nullptr);
  EXPECT_EQ(Placement().copiedSeries->Groups().Count(), 1);
  // "Add Nets Group" appends a group with one step and marks the macro changed.
  const int32_t groups = inserted->Groups().Count();
  messages->QueuePopup({"Add Nets Group"});
  RunMacroTreeMenu("PS|", dialog);
  EXPECT_EQ(inserted->Groups().Count(), groups + 1);
  EXPECT_EQ(gCurrentGroup(), inserted->Groups().Item(groups + 1));
  EXPECT_EQ(gCurrentGroup()->PlaceProbes().Count(), 1);
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  // Paste Append of the cut series: a copy at the end, the clipboard kept.
  messages->QueuePopup({"Paste Append"});
  RunMacroTreeMenu("PS|", dialog);
  ASSERT_EQ(gActiveSeries()->Count(), 3);
  EXPECT_EQ(gActiveSeries()->Item(3), gCurrentSeries());
  EXPECT_NE(gCurrentSeries(), Placement().copiedSeries);
}

TEST_F(MacroTreeMenu, AddPadsStepAndNewFromTheSettingsList) {
  MakeSeries();
  Program().flags.gbMacroChanged = false;
  messages->QueuePopup({"Add Pads Step"});
  RunMacroTreeMenu("NG|", dialog);
  ASSERT_EQ(group->PlaceProbes().Count(), 2);
  EXPECT_EQ(gCurrentStep(), group->PlaceProbes().Item(2));
  EXPECT_TRUE(Program().flags.gbMacroChanged);
  // The new step's node is shown and coloured as the current step.
  const platform::TreeNode* added = MacroTree().Find(gCurrentStep()->NodeKey);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Color(), kMacroCurrentColor);
  // "New" of the settings list asks the name and makes the macro with its first series.
  messages->QueueText("Single");
  ProbeMacroFileClick(0, dialog);
  EXPECT_EQ(messages->Last().text, "Enter the Macro name.");
  EXPECT_NE(gCurrentSeries(), nullptr);
  EXPECT_NE(gCurrentSeries(), series);
  // The same from the settings list's "Probe Macro File" menu; dismissed it makes nothing.
  const auto made = gCurrentSeries();
  messages->QueueCancel();
  RunProbeMacroFileMenu(dialog);
  EXPECT_EQ(gCurrentSeries(), made);
  messages->QueuePopup({"New"});
  messages->QueueText("Another");
  RunProbeMacroFileMenu(dialog);
  EXPECT_NE(gCurrentSeries(), made);
}

TEST_F(MacroTreeMenu, MacroMenuAddsAndPastesProbeSeries) {
  MakeSeries();
  // "Paste Probe Series" waits for a copied series.
  messages->QueueCancel();
  RunMacroTreeMenu("TMP|", dialog);
  EXPECT_FALSE(Enabled("mnuEditTemplate(2)"));
  messages->QueuePopup({"Edit", "Macro", "Add Probe Series"});
  RunMacroTreeMenu("TMP|", dialog);
  ASSERT_EQ(gActiveSeries()->Count(), 2);
  EXPECT_EQ(gActiveSeries()->Item(2), gCurrentSeries());
  EXPECT_NE(gCurrentGroup(), nullptr);
  gCurrentSeries() = series;
  messages->QueuePopup({"Copy"});
  RunMacroTreeMenu("PS|", dialog);
  messages->QueuePopup({"Edit", "Macro", "Paste Probe Series"});
  RunMacroTreeMenu("TMP|", dialog);
  EXPECT_TRUE(Enabled("mnuEditTemplate(2)"));
  ASSERT_EQ(gActiveSeries()->Count(), 3);
  // Before the current series, which was the first.
  EXPECT_EQ(gActiveSeries()->Item(1), gCurrentSeries());
  EXPECT_EQ(gCurrentSeries()->Groups().Count(), 1);
}

// Runs need the placement board: the pad pop-up's board with its series, group and step current.
class MacroTreeMenuRuns : public PadPopupTest {};

TEST_F(MacroTreeMenuRuns, NodeRunsAskNothingAndTheMacroMenuAsksFirst) {
  MakeStep();
  CommonDialog dialog;
  messages->QueuePopup({"Run", "Probe Series"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  RunMacroTreeMenu("TMP|", dialog);
  EXPECT_EQ(messages->Last().text, "Run the current Probe Series?");
  messages->ClearShown();
  for (const char* kind : {"PS|", "NG|"}) {
    messages->QueuePopup({"Run"});
    RunMacroTreeMenu(kind, dialog);
  }
  for (const platform::ShownPrompt& p : messages->Shown())
    EXPECT_NE(p.style, platform::MsgBoxStyle::YesNo) << p.text;
  // The series ran: the step placed probes on the board.
  EXPECT_GT(my->movCBTestPoints->TPCount(), 0);
}

// A macro made in the program, whose subsystem list installs the engine's switch, turns the "Edit"
// items "Nets Group" and "Pads Step" on.
TEST_F(MacroTreeMenu, ANewMacroTurnsTheNetsGroupAndPadsStepItemsOn) {
  ProgramSubsystems();
  for (const char* row : {"EditGroup", "EditStep"}) MenuForm().Row(row)->enabled = false;
  platform::ClearReachedDefaults();
  gsNewMacro(false, "Fresh");
  EXPECT_TRUE(MenuForm().Row("EditGroup")->enabled);
  EXPECT_TRUE(MenuForm().Row("EditStep")->enabled);
  EXPECT_EQ(platform::ReachedDefaults(), std::vector<std::string>{});
  gsEnableMacroEditMenus(false);
  EXPECT_FALSE(MenuForm().Row("EditGroup")->enabled);
  EXPECT_FALSE(MenuForm().Row("EditStep")->enabled);
}

}  // namespace
}  // namespace qx::test
