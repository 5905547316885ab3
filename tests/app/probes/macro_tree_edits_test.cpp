// The macro tree's nets group and pads step commands: cut (Yes, No), copy, paste and paste
// append; two pastes of one copy give two full groups with their own keys, the clipboard kept;
// commands without a current item at their level do nothing; which mark the macro changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/probes/macro_tree_edits.h"
#include "app/probes/nets_group.h"
#include "app/probes/nets_group_file.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/placement_template_xml.h"
#include "app/probes/probe_series.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx::test {
namespace {

std::string MacroEditsGroupText(clsGroups& group) {
  platform::MemoryTextWriter w;
  psWriteGroupXML(group, w, "");
  return w.Text();
}

class MacroTreeEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    gsFillProbeTypeTable(Program().tables.probeTypes);
    messages = platform::UseScriptedMessages();
    series = gfAddProbeSeries(gActiveSeries());
    gCurrentSeries() = series;
    std::string error;
    // The first group is the golden file's: every group and step parameter set.
    full = gfReadNetsGroupFile(*series, std::string(QUORVEX_TEST_DATA) + "/app/nets_group.ppg", error);
    ASSERT_NE(full, nullptr) << error;
    plain = gfAddGroupToSeries(*series);
    plain->PlaceProbes().AddPlaceProbesStep(plain);
    Select(full, 1);
    Program().flags.gbMacroChanged = false;
  }
  void TearDown() override {
    gsClearCurrentMacro();
    platform::UseScriptedMessages();
    ResetProgramState();
  }
  void Select(const std::shared_ptr<clsGroups>& group, int32_t step) {
    gCurrentGroup() = group;
    gCurrentStep() = group ? group->PlaceProbes().Item(step) : nullptr;
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
  std::shared_ptr<clsProbeSeries> series;
  std::shared_ptr<clsGroups> full, plain;
};

TEST_F(MacroTreeEdits, TwoPastesOfOneCopiedGroupGiveTwoFullGroupsWithTheirOwnKeys) {
  gsCopyNetsGroup();
  ASSERT_NE(Placement().copiedGroup, nullptr);
  // Every paste is the clipboard's content (what the group's copy carries), steps included.
  const std::string text = MacroEditsGroupText(*Placement().copiedGroup);
  EXPECT_EQ(Placement().copiedGroup->PlaceProbes().Count(), 2);
  Select(plain, 1);
  gsPasteNetsGroup(false);
  auto firstPaste = gCurrentGroup();
  Select(plain, 1);
  gsPasteNetsGroup(false);
  auto secondPaste = gCurrentGroup();
  ASSERT_EQ(series->Groups().Count(), 4);
  // Both stand before the group that was current, in paste order.
  EXPECT_EQ(series->Groups().Item(2), firstPaste);
  EXPECT_EQ(series->Groups().Item(3), secondPaste);
  EXPECT_EQ(series->Groups().Item(4), plain);
  EXPECT_NE(firstPaste->Key, secondPaste->Key);
  EXPECT_NE(firstPaste, Placement().copiedGroup);
  ASSERT_NE(Placement().copiedGroup, nullptr);
  for (const auto& g : {firstPaste, secondPaste}) {
    EXPECT_EQ(MacroEditsGroupText(*g), text);
    EXPECT_EQ(g->ProbeSeries(), series.get());
  }
  EXPECT_EQ(gCurrentStep(), secondPaste->PlaceProbes().Item(1));
  // Paste append adds at the end.
  gsPasteNetsGroup(true);
  EXPECT_EQ(series->Groups().Item(5), gCurrentGroup());
}

TEST_F(MacroTreeEdits, CutAsksAndNoKeepsTreeAndClipboard) {
  gsCopyPadsStep();
  auto held = Placement().copiedStep;
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(gfCutPadsStep());
  EXPECT_EQ(messages->Last().text, "Cut the current step?");
  EXPECT_EQ(messages->Last().title, "Edit Step");
  EXPECT_EQ(full->PlaceProbes().Count(), 2);
  EXPECT_EQ(Placement().copiedStep, held);
  // Yes: the step leaves its group; "Paste Append" on another group adds its copy last.
  Select(full, 2);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(gfCutPadsStep());
  EXPECT_EQ(full->PlaceProbes().Count(), 1);
  EXPECT_EQ(gCurrentStep(), nullptr);
  Select(plain, 1);
  gsPastePadsStep(true);
  ASSERT_EQ(plain->PlaceProbes().Count(), 2);
  auto pasted = plain->PlaceProbes().Item(2);
  EXPECT_EQ(pasted->StepType, 1);
  EXPECT_NE(pasted, Placement().copiedStep);
  EXPECT_EQ(gCurrentStep(), pasted);
  // A cut group: asked, removed, the clipboard holds its full copy.
  const std::string text = MacroEditsGroupText(*plain);
  Select(plain, 1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(gfCutNetsGroup());
  EXPECT_EQ(messages->Last().text, "Cut the current nets group?");
  EXPECT_EQ(series->Groups().Count(), 1);
  EXPECT_EQ(gCurrentGroup(), nullptr);
  ASSERT_NE(Placement().copiedGroup, nullptr);
  EXPECT_EQ(MacroEditsGroupText(*Placement().copiedGroup), text);
}

TEST_F(MacroTreeEdits, CommandsWithoutTheirCurrentItemDoNothing) {
  gsCopyNetsGroup();
  gsCopyPadsStep();
  Program().flags.gbMacroChanged = false;
  Select(nullptr, 0);
  gsPasteNetsGroup(false);
  gsPastePadsStep(true);
  gsInsertPadsStep();
  gsCopyNetsGroup();  // nothing current: the clipboard stays
  EXPECT_FALSE(gfCutNetsGroup());
  EXPECT_FALSE(gfCutPadsStep());
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(series->Groups().Count(), 2);
  EXPECT_NE(Placement().copiedGroup, nullptr);
  gCurrentSeries() = nullptr;
  gsInsertNetsGroup();
  gsPasteNetsGroup(true);
  EXPECT_EQ(series->Groups().Count(), 2);
  EXPECT_FALSE(Program().flags.gbMacroChanged);
}

TEST_F(MacroTreeEdits, InsertNewMarksTheMacroChangedForAGroupOnly) {
  Select(plain, 1);
  gsInsertPadsStep();
  EXPECT_EQ(plain->PlaceProbes().Count(), 2);
  EXPECT_EQ(plain->PlaceProbes().Item(1), gCurrentStep());
  EXPECT_FALSE(Program().flags.gbMacroChanged);
  gsInsertNetsGroup();
  ASSERT_EQ(series->Groups().Count(), 3);
  EXPECT_EQ(series->Groups().Item(2), gCurrentGroup());
  EXPECT_EQ(gCurrentGroup()->PlaceProbes().Count(), 1);
  EXPECT_EQ(gCurrentStep(), gCurrentGroup()->PlaceProbes().Item(1));
  EXPECT_TRUE(Program().flags.gbMacroChanged);
}

}  // namespace
}  // namespace qx::test
