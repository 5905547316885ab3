// The Progress Track Options dialog without widgets, with scripted prompts: switching keeps the
// edited lists, the number fields, Apply then Cancel, OK and the close box, and every menu item.
#include <filesystem>

#include "app/base/file_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/program_settings.h"
#include "app/testers/completion_dialog.h"
#include "app/testers/project_track_file.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using C = frmCompletion::Criteria;

// Fixture that hands each test a dialog already loaded from the program state. Edits go to the
// dialog's own working lists, read through Working(), while TesterTrack() shows what has been
// committed; most assertions compare these two sides.
class CompletionDialogTest : public TestersTest {
 protected:
  void SetUp() override {
    TestersTest::SetUp();
    // The colours and the track list are in place before Load, because Load fills the dialog from
    // the program state. A test that changes a setting the dialog reads has to call Load again
    // afterwards.
    gsLoadCompletionColors();
    gsLoadProjectTrack();
    dialog.Load();
  }
  // Path a commit writes to when no other track file has been chosen. The tests use its existence
  // as the sign that a write took place.
  std::string DefaultTrackFile() const { return UserData() + "/Settings/ProjectTrack.pts"; }
  frmCompletion dialog;
  CommonDialog common;
};

TEST_F(CompletionDialogTest, LoadShowsTheCurrentSelection) {
  EXPECT_EQ(dialog.Caption(), "Project Track - ");
  EXPECT_EQ(dialog.TesterCombo().ListCount(), 16);
  EXPECT_EQ(dialog.TesterCombo().ListIndex(), 0);
  EXPECT_EQ(dialog.PlanCombo().ListCount(), 2);
  EXPECT_EQ(dialog.PowerProbesText(0), "500");
  EXPECT_EQ(dialog.PowerProbesText(1), "2");
  EXPECT_EQ(dialog.GroundProbesText(), "100");
  EXPECT_TRUE(dialog.IncludePowerReturn());
  EXPECT_FALSE(dialog.Changed());
  EXPECT_FALSE(dialog.TopicsEnabled());
}

TEST_F(CompletionDialogTest, SwitchingKeepsEditedListsAndTheFramesStayLockedUntilEditTopics) {
  dialog.SetCriterion(C::CBDef, 2, false);  // locked: ignored
  EXPECT_TRUE(dialog.Criterion(C::CBDef, 2));
  dialog.SetCriterion(C::Tester, 3, false);  // outside its frame
  EXPECT_FALSE(dialog.Criterion(C::Tester, 3));
  EXPECT_TRUE(dialog.Changed());
  dialog.EditTopics();
  dialog.SetCriterion(C::CBDef, 2, false);
  // Leaving plan 0 and coming back proves that the edit is stored in the working list and not just
  // in the controls. The check on plan 1 can't show this by itself, since that plan has the item
  // off anyway.
  dialog.ChoosePlan(1);
  EXPECT_FALSE(dialog.Criterion(C::CBDef, 2));  // "Shorts" has it off as well
  dialog.ChoosePlan(0);
  EXPECT_FALSE(dialog.Criterion(C::CBDef, 2));
  EXPECT_FALSE(dialog.Criterion(C::Tester, 3));
  dialog.ChooseTester(7);  // another tester shows its first plan
  EXPECT_EQ(dialog.PlanIndex(), 0);
  EXPECT_EQ(dialog.PlanCombo().ListCount(), 1);
  EXPECT_TRUE(dialog.Criterion(C::Probes, 1));
  // Going back to tester 0 must also bring back its edited plan 0, so an edit survives a change of
  // tester as well as a change of plan.
  dialog.ChooseTester(0);
  EXPECT_FALSE(dialog.Criterion(C::CBDef, 2));
  // Nothing reached the program yet.
  EXPECT_TRUE(TesterTrack().gTesters[0].Jobs[0].CBDefList[2]);
}

TEST_F(CompletionDialogTest, TheNumberFields) {
  dialog.EditTopics();
  // One row is one edit of one field, followed by the complete expected state. The starting values
  // are 500 mA, 2 additional probes and 100 nets, so the columns for the other two fields show
  // that they were left alone.
  struct Case {
    int field;  // 0 mA, 1 additional probes, 2 ground
    const char* text;
    float amp;
    int32_t additional, perNets;
    bool changed, invalid;
  };
  // Negative input is dropped without a change, and a comma works as the decimal sign, so "12,5"
  // gives 12.5. The whole-number fields round halves to the even neighbour: "2.5" gives 2 and
  // "3.5" gives 4. Text that is no number gives 0 in the mA field, but in the additional probes
  // field it keeps 2, shows a message and still counts as a change.
  const Case cases[] = {
      {0, "abc", 0, 2, 100, true, false},      {0, "-5", 500, 2, 100, false, false},
      {0, "12,5", 12.5f, 2, 100, true, false}, {1, "2.5", 500, 2, 100, true, false},
      {1, "3.5", 500, 4, 100, true, false},    {1, "x", 500, 2, 100, true, true},
      {1, "-1", 500, 2, 100, false, false},    {2, "2.5", 500, 2, 2, true, false},
      {2, "-3", 500, 2, 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Load throws away the edits of the row before. Without it the "-5" row would start from the 0
    // left by "abc" instead of 500, and Changed() would still be set.
    dialog.Load();
    dialog.EditTopics();
    // The message check below looks at what has been shown so far, so the "Invalid Number" from
    // the "x" row would otherwise be counted against the "-1" row after it.
    messages->ClearShown();
    if (c.field == 2) {
      dialog.GroundProbesLostFocus(c.text);
    } else {
      dialog.PowerProbesLostFocus(c.field, c.text);
    }
    const TesterEntry& t = dialog.Working()[0];
    EXPECT_FLOAT_EQ(t.ProbePermAmp, c.amp);
    EXPECT_EQ(t.AdditionalProbes, c.additional);
    EXPECT_EQ(t.ProbesPerSignalNets, c.perNets);
    EXPECT_EQ(dialog.Changed(), c.changed);
    EXPECT_EQ(!messages->Shown().empty() && messages->Last().text == "Invalid Number", c.invalid);
    if (c.invalid) {
      // The text box is put back to the kept number too, so the rejected text does not stay on
      // screen.
      EXPECT_EQ(dialog.PowerProbesText(1), "2");
    }
  }
}

TEST_F(CompletionDialogTest, ApplyThenCancelKeepsTheListAndTheColourTable) {
  // This is a copy, taken before the recolouring, so that the comparison after Apply has the
  // earlier values to work with.
  const auto colours = Program().flags.completionColors;
  dialog.EditTopics();
  dialog.ChooseTester(9);
  dialog.ChoosePlan(1);
  messages->QueueColor(0x123456);
  dialog.PickColor(2);
  EXPECT_EQ(dialog.Colors()[2], 0x123456);
  dialog.SetCriterion(C::Probes, 0, true);
  // Apply copies the shown tester's key, plan name and criteria into the current settings. It does
  // not store the working list itself, which is why the checks after Cancel find gTesters[9]
  // without the edit and gCurrentTester still 0.
  dialog.Apply();
  EXPECT_EQ(Program().tables.currentTesterKey, "T2286|");
  EXPECT_EQ(TesterTrack().gJobName, "Shorts");
  EXPECT_TRUE(TesterTrack().gProbesList[0]);
  EXPECT_EQ(Program().flags.completionColors, colours);  // restored after the recolouring
  dialog.Cancel();
  EXPECT_TRUE(dialog.Closed());
  EXPECT_FALSE(TesterTrack().gTesters[9].Jobs[1].ProbesList[0]);
  EXPECT_EQ(TesterTrack().gCurrentTester, 0);
  EXPECT_EQ(Program().tables.currentTesterKey, "T2286|");  // Apply's copies stay in force
  EXPECT_FALSE(std::filesystem::exists(DefaultTrackFile()));
}

// Apply highlights the nets without probes again, and redraws, only while the main window keeps
// them highlighted.
TEST_F(CompletionDialogTest, ApplyRehighlightsTheNetsWithoutProbesWhileTheMainWindowShowsThem) {
  struct Window final : MainWindowServices {
    bool highlighted = false;
    int redraws = 0;
    bool NetsWithoutProbesHighlighted() const override { return highlighted; }
    void RedrawViewPorts() override { ++redraws; }
  };
  auto window = std::make_shared<Window>();
  Program().mainWindow = window;
  // Both states run on the same dialog with the counter set back each time, so a redraw is tied to
  // the flag alone: none for false, exactly one for true.
  for (const bool on : {false, true}) {
    window->highlighted = on;
    window->redraws = 0;
    dialog.Apply();
    EXPECT_EQ(window->redraws, on ? 1 : 0) << on;
  }
  // The program state shares ownership of the stub, so it is released here to keep it from
  // reaching into later tests.
  Program().mainWindow.reset();
}

TEST_F(CompletionDialogTest, OkCommitsAndWritesTheFileOnlyWhenChanged) {
  // Choosing a tester and a colour does not edit the lists. OK therefore stores the selection and
  // the colour as settings but writes no track file.
  dialog.ChooseTester(7);
  messages->QueueColor(77);
  dialog.PickColor(0);
  dialog.Ok();
  EXPECT_TRUE(dialog.Closed());
  EXPECT_EQ(TesterTrack().gCurrentTester, 7);
  EXPECT_EQ(Completion("Tester"), "TKYA|");
  EXPECT_EQ(Completion("Job"), "0");
  EXPECT_EQ(Program().flags.completionColors[0], 77);
  EXPECT_EQ(GetTarnwickSetting("IncompleteColor", ""), "77");
  // The fallback "x" tells a setting stored as empty from one that was not stored, which would
  // return "x".
  EXPECT_EQ(GetTarnwickSetting("ProgressTrack", "x"), "");
  EXPECT_FALSE(std::filesystem::exists(DefaultTrackFile()));

  dialog.Load();
  dialog.EditTopics();
  dialog.SetIncludePowerReturn(true);  // not a change of its own, but committed
  EXPECT_FALSE(dialog.Changed());
  // This edit is what marks the dialog as changed, so OK now writes the file. The file takes the
  // whole working list, and the power return flag set above goes along with it.
  dialog.SetCriterion(C::CBDef, 0, true);
  dialog.Ok();
  EXPECT_TRUE(TesterTrack().gTesters[7].IncludePowerReturn);
  EXPECT_TRUE(TesterTrack().gCBDefList[0]);
  TesterList back;
  gsReadProjectTrackFile(back, DefaultTrackFile());
  EXPECT_EQ(back, TesterTrack().gTesters);
  EXPECT_FALSE(TesterTrack().gProjectTrackChanged);
}

// OK has the main window lay itself out again; the close box's Yes commits without it.
TEST_F(CompletionDialogTest, OkRelaysTheMainWindowOutAndTheCloseBoxDoesNot) {
  struct Window final : MainWindowServices {
    int relayouts = 0;
    void RelayoutMainWindow() override { ++relayouts; }
  };
  auto window = std::make_shared<Window>();
  Program().mainWindow = window;
  // An edit is needed here, because an unchanged dialog closes without asking and would leave the
  // queued Yes unused.
  dialog.SetCriterion(C::Tester, 3, false);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(dialog.CloseBox());
  EXPECT_FALSE(TesterTrack().gTesters[0].Jobs[0].TesterList[3]) << "committed";
  EXPECT_EQ(window->relayouts, 0);
  dialog.Load();
  // Nothing was edited since Load, so the layout pass belongs to OK itself and does not depend on
  // there being a change.
  dialog.Ok();
  EXPECT_EQ(window->relayouts, 1);
  Program().mainWindow.reset();
}

TEST_F(CompletionDialogTest, TheCloseBox) {
  EXPECT_TRUE(dialog.CloseBox());  // unchanged: closes without asking
  EXPECT_TRUE(messages->Shown().empty());

  dialog.Load();
  dialog.ResetCriteria(2);  // a reset alone is no change, and is lost
  EXPECT_TRUE(dialog.CloseBox());
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_EQ(TesterTrack().gTesters[0].Jobs[0], gfBuiltInTesters()[0].Jobs[0]);

  dialog.Load();
  dialog.SetCriterion(C::Tester, 3, false);
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(dialog.CloseBox());
  EXPECT_EQ(messages->Last().text, "Project Track settings have changed! Save changes?");
  EXPECT_EQ(messages->Last().title, "Project Track Settings");
  // Cancel kept the dialog open with its edit, so the second CloseBox asks again. No then closes
  // it, and the stored list keeps the tick.
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(dialog.CloseBox());
  EXPECT_TRUE(TesterTrack().gTesters[0].Jobs[0].TesterList[3]);

  dialog.Load();
  dialog.SetCriterion(C::Tester, 3, false);
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(dialog.CloseBox());
  EXPECT_FALSE(TesterTrack().gTesters[0].Jobs[0].TesterList[3]);
  EXPECT_TRUE(std::filesystem::exists(DefaultTrackFile()));
}

TEST_F(CompletionDialogTest, TestPlanMenus) {
  dialog.EditTopics();
  // Ticked before the add, so the comparison of the two plans further down covers an edit made in
  // this session.
  dialog.SetCriterion(C::CBDef, 0, true);
  // A cancelled name prompt adds nothing, and the tester keeps its two plans.
  messages->QueueCancel();
  dialog.AddTestPlan();
  EXPECT_EQ(dialog.Working()[0].Jobs.size(), 2u);
  messages->QueueText("Third");
  dialog.AddTestPlan();
  EXPECT_EQ(messages->Last().title, "Add Project");
  ASSERT_EQ(dialog.Working()[0].Jobs.size(), 3u);
  EXPECT_EQ(dialog.PlanIndex(), 2);
  EXPECT_EQ(dialog.PlanCombo().List(2), "Third");
  EXPECT_EQ(dialog.PlanCombo().ListIndex(), 2);
  // The new plan and the one shown before carry the same ticks.
  EXPECT_TRUE(dialog.Working()[0].Jobs[0].CBDefList[0]);
  EXPECT_EQ(dialog.Working()[0].Jobs[2].CBDefList, dialog.Working()[0].Jobs[0].CBDefList);

  // An empty answer keeps the old name, as the next prompt shows by offering "Third" as its
  // default text.
  messages->QueueText("");
  dialog.RenameTestPlan();
  EXPECT_EQ(dialog.Working()[0].Jobs[2].JobName, "Third");
  messages->QueueText("Renamed");
  dialog.RenameTestPlan();
  EXPECT_EQ(messages->Last().defaultText, "Third");
  EXPECT_EQ(dialog.PlanCombo().List(2), "Renamed");

  messages->QueueAnswer(MsgBoxResult::No);
  dialog.DeleteTestPlan();
  EXPECT_EQ(messages->Last().text, "Delete the project Renamed?");
  EXPECT_EQ(dialog.Working()[0].Jobs.size(), 3u);
  messages->QueueAnswer(MsgBoxResult::Yes);
  dialog.DeleteTestPlan();
  EXPECT_EQ(dialog.Working()[0].Jobs.size(), 2u);
  // The deleted plan was number 2, the last one; the selection goes back to the first plan.
  EXPECT_EQ(dialog.PlanIndex(), 0);

  // Tester 3 has a single plan, and a tester must keep at least one. The delete is refused with a
  // message, so no answer is queued.
  dialog.ChooseTester(3);
  dialog.DeleteTestPlan();
  EXPECT_EQ(messages->Last().text, "Can't delete last project!");
  EXPECT_EQ(dialog.Working()[3].Jobs.size(), 1u);

  // Apply while a new plan is shown names it from the working list.
  messages->QueueText("New");
  dialog.AddTestPlan();
  dialog.Apply();
  EXPECT_EQ(TesterTrack().gJobName, "New");
  dialog.Ok();
  EXPECT_EQ(TesterTrack().gTesters[3].Jobs.size(), 2u);
  EXPECT_EQ(TesterTrack().gCurrentJob, 1);
}

TEST_F(CompletionDialogTest, ResetMenus) {
  // The frames are still locked here, since EditTopics was not called: a reset works regardless of
  // the lock that makes SetCriterion ignore CBDef.
  for (int preset = 0; preset < 3; ++preset) {
    dialog.ResetCriteria(preset);
    std::array<bool, 4> tl{};
    std::array<bool, 7> cb{};
    std::array<bool, 5> pl{};
    gsResetJobCriteria(preset, tl, cb, pl);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(dialog.Criterion(C::CBDef, i), cb[static_cast<size_t>(i)]);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog.Criterion(C::Probes, i), pl[static_cast<size_t>(i)]);
  }
  // A fixed value beside the loop, which only compares the dialog with gsResetJobCriteria and
  // would not notice if the preset itself changed.
  EXPECT_FALSE(dialog.Criterion(C::CBDef, 5));  // preset 2
  EXPECT_FALSE(dialog.Changed());
}

TEST_F(CompletionDialogTest, FileOpenAndSave) {
  // Cancelling keeps the file path.
  SaveTarnwickSetting("ProgressTrack", "/kept.pts");
  // The fixture loaded the dialog before this setting existed, so it is loaded again to pick up
  // the path.
  dialog.Load();
  messages->QueueCancel();
  dialog.FileOpen(common);
  messages->QueueCancel();
  dialog.FileSave(common);
  EXPECT_EQ(dialog.FilePath(), "/kept.pts");
  EXPECT_TRUE(std::filesystem::exists(dir / "userdata" / "Settings"));

  // A file of other testers merges by name: the list keeps its sixteen testers.
  dialog.ChooseTester(9);
  // Two testers: one that matches a known name and brings a single plan, and one with an unknown
  // name, which the merge leaves out.
  const std::string other =
      WriteFile("other.pts",
                "<Tester>\r\n  <TesterName>Teradyne 2286</TesterName>\r\n  <TesterKey>T2286|</TesterKey>\r\n"
                "<Job>\r\n  <JobName>Only</JobName>\r\n</Job>\r\n</Tester>\r\n<Tester>\r\n  "
                "<TesterName>Stranger</TesterName>\r\n"
                "</Tester>\r\n");
  messages->QueueText(other);
  dialog.FileOpen(common);
  EXPECT_EQ(messages->Last().title, "Open Project Track File");
  EXPECT_EQ(dialog.Working().size(), 16u);
  EXPECT_EQ(dialog.TesterIndex(), 9);  // the shown tester stays
  // The plans from the file replace those of the matching tester. Number 9 had a second plan
  // before and now has just "Only".
  EXPECT_EQ(dialog.PlanCombo().ListCount(), 1);
  EXPECT_EQ(dialog.Caption(), "Project Track - other");
  EXPECT_EQ(dialog.FilePath(), other);
  EXPECT_FALSE(dialog.Changed());
  EXPECT_EQ(dialog.Working()[9].Jobs[0].CBDefList[6], true);  // lists missing: as an old file

  const std::string saved = (dir / "saved.pts").string();
  messages->QueueText(saved);
  // Saving also commits: the shown tester becomes the current one, the path is remembered in the
  // settings, and the file reads back equal to the committed list.
  dialog.FileSave(common);
  EXPECT_EQ(GetTarnwickSetting("ProgressTrack", ""), saved);
  EXPECT_EQ(TesterTrack().gCurrentTester, 9);
  TesterList back;
  gsReadProjectTrackFile(back, saved);
  EXPECT_EQ(back, TesterTrack().gTesters);
  EXPECT_EQ(TesterTrack().gProjectTrackFile, saved);
}

TEST_F(CompletionDialogTest, SetDefaultFixtureFile) {
  const std::string kit = WriteFile("kits/a.thk", "kit");
  messages->QueueCancel();
  dialog.SetDefaultFixtureFile(common);
  EXPECT_FALSE(dialog.Changed());
  EXPECT_EQ(messages->Last().title, "Select the Fixture file.");
  messages->QueueText(kit);
  dialog.SetDefaultFixtureFile(common);
  // The chosen path is split in two: the bare file name, and the directory with its closing slash.
  // Joining both gives the path again.
  EXPECT_EQ(dialog.Working()[0].DefaultFixture, "a.thk");
  EXPECT_EQ(dialog.Working()[0].FixtureDir, (dir / "kits").string() + "/");
  EXPECT_TRUE(dialog.Changed());
  // The choice belongs to the tester in the working list. The fallback "none" coming back shows
  // that no program-wide setting was written.
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureFile", "none"), "none");
}

}  // namespace
}  // namespace qx::test
