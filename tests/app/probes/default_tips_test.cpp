// The default tip assignment file and its window: golden file and read-back, the window's working
// copy with OK, Cancel and the closing prompt, open and save, and the three apply commands.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/probes/default_tips.h"
#include "app/probes/probe_library_subsystem.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probes_file.h"
#include "app/probes/probes_file_load.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "platform/core/text_file.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class DefaultTipsTest : public PlacedProbesTest {
 protected:
  static std::string TableText() {
    platform::MemoryTextWriter out;
    gsWriteDefaultTipAssignments(out, Tables());
    return out.Text();
  }
  static ProbePadAssignment& Cell(int32_t family, int32_t padType) {
    return Tables().ProbePadAssignments[static_cast<size_t>(family)][static_cast<size_t>(padType)];
  }
  // The list index of the family's tip with the part number in a row combo.
  static int32_t ItemOf(const platform::ComboBox& box, const std::string& partNumber) {
    for (int32_t i = 0; i < box.ListCount(); ++i)
      if (Tables().ProbePointDefs[static_cast<size_t>(box.ItemData(i))].PartNumber == partNumber) return i;
    return -1;
  }
};

TEST_F(DefaultTipsTest, TheFileHoldsOnlyTheAssignmentsAndReadsBack) {
  const std::string text = TableText();
  EXPECT_EQ(text, Golden("default_tip_assignments.dta", text));
  EXPECT_EQ(text.find("ProbePointDef"), std::string::npos);
  EXPECT_EQ(text.rfind("<TarnwickProbes>\r\n    <Version>10.7</Version>\r\n  <ProbePadAssignments>\r\n", 0),
            0u);

  Cell(2, 5) = {"Tip1: Test Pad", 0, 0};  // a family-1 tip assigned to family 2 on SM pins
  const auto written = Tables().ProbePadAssignments;
  const std::string path = (dir / "tips.dta").string();
  ASSERT_TRUE(gsWriteDefaultTipAssignments(path));
  EXPECT_EQ(ProbeLib().tipAssignments.path, path);
  gsInitProbeLibraryTables();
  ASSERT_NE(Cell(2, 5).PartNumber, "Tip1: Test Pad");
  std::string reason;
  ASSERT_TRUE(gfReadProbesFileInto(path, reason)) << reason;
  EXPECT_EQ(Cell(2, 5).PartNumber, "Tip1: Test Pad");
  EXPECT_EQ(Cell(2, 5).TipType,
            Tables().ProbePointDefs[static_cast<size_t>(gfFindProbePointDef("Tip1: Test Pad"))].THShape);
  // Every part number comes back (the reader gives TH pins of families 1 to 3 the via's tip).
  for (size_t f = 0; f < written.size(); ++f)
    for (size_t p = 0; p < written[f].size(); ++p)
      if (!(p == 6 && f >= 1 && f <= 3)) {
        EXPECT_EQ(Tables().ProbePadAssignments[f][p].PartNumber, written[f][p].PartNumber);
      }
}

TEST_F(DefaultTipsTest, AFailedWriteKeepsTheChangedFlagAndSaysSo) {
  // The user's data folder cannot be made: a file stands where it should be.
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", (dir / "install").string());
  WriteFile("userdata", "a file where a folder should be");
  ProbeLib().tipAssignments.changed = true;
  EXPECT_FALSE(gsSaveChangedTipAssignments());
  EXPECT_TRUE(ProbeLib().tipAssignments.changed);
  EXPECT_FALSE(messages->Shown().empty());
}

TEST_F(DefaultTipsTest, ShutdownWritesAChangedTableIntoTheUserFolderWithoutAsking) {
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", (dir / "install").string());
  ProbeLibrarySubsystem probes;
  EXPECT_EQ(&probes.TipAssignments(), &ProbeLib().tipAssignments);
  ProbeLib().tipAssignments.changed = true;
  probes.Closing();
  EXPECT_TRUE(messages->Shown().empty());
  const auto written = dir / "userdata" / "Probes" / "DefaultTipAssignments.dta";
  EXPECT_EQ(ReadFile(written.string()), TableText());
  EXPECT_FALSE(ProbeLib().tipAssignments.changed);
  EXPECT_FALSE(std::filesystem::exists(dir / "install"));
  // The start-up reads it back when the setting names it.
  SaveTarnwickSetting("DefaultTipAssignments", written.string());
  ProbeLib().tipAssignments.path.clear();
  gsLoadDefaultTipAssignments();
  EXPECT_EQ(ProbeLib().tipAssignments.path, written.string());
}

// Changes saved at shutdown over the installed library and tip table go to the user's copies;
// the next start reads those copies, not the installed files.
TEST_F(DefaultTipsTest, WhatShutdownSavedOverTheInstalledFilesComesBackAtTheNextStart) {
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", (dir / "install").string());
  platform::MemoryTextWriter library;
  gsWriteProbesFile(library, Tables());
  WriteFile("install/Probes/StandardProbes.twp", library.Text());
  WriteFile("install/Probes/DefaultTipAssignments.dta", TableText());
  ProbeLibrarySubsystem probes;
  probes.LoadSettings();
  ASSERT_EQ(ProbeLib().ProbesFilePath, gfStandardProbesFile());
  ASSERT_GT(Tables().ProbePointDefs.size(), 1u);
  ASSERT_FALSE(Tables().ProbePointDefs[1].PartNumber.empty());

  // The user edits a tip and a default tip, and closes the program saving the library.
  Tables().ProbePointDefs[1].Desc = "Edited before closing";
  ProbeLib().ProbesChanged = true;
  Cell(2, 5) = {"Tip1: Test Pad", 0, 0};
  ProbeLib().tipAssignments.changed = true;
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(probes.QueryClose());
  probes.Closing();
  EXPECT_TRUE(std::filesystem::exists(dir / "userdata" / "Probes" / "StandardProbes.twp"));
  EXPECT_TRUE(std::filesystem::exists(dir / "userdata" / "Probes" / "DefaultTipAssignments.dta"));

  // The next start.
  gsInitProbeLibraryTables();
  ASSERT_NE(Tables().ProbePointDefs[1].Desc, "Edited before closing");
  probes.LoadSettings();
  EXPECT_EQ(Tables().ProbePointDefs[1].Desc, "Edited before closing");
  EXPECT_EQ(Cell(2, 5).PartNumber, "Tip1: Test Pad");
  EXPECT_EQ(ProbeLib().ProbesFilePath, (dir / "userdata" / "Probes" / "StandardProbes.twp").string());
}

TEST_F(DefaultTipsTest, TheWindowEditsAWorkingCopy) {
  EXPECT_EQ(GetPadTypeFromIndex(0), 1);
  EXPECT_EQ(GetPadTypeFromIndex(2), 2);
  EXPECT_EQ(GetPadTypeFromIndex(5), 8);
  EXPECT_EQ(GetPadTypeFromIndex(6), 0);
  Cell(1, 8).PartNumber = "NoSuchTip";
  const auto before = Tables().ProbePadAssignments;

  frmDefaultTipTypes window;
  window.Load();
  EXPECT_EQ(window.CurrentFamily(), 1);
  EXPECT_EQ(window.cmbProbeSize.ListIndex(), 0);
  const ProbePointDef& crown =
      Tables().ProbePointDefs[static_cast<size_t>(gfFindProbePointDef("Tip1: Test Pad"))];
  EXPECT_EQ(window.tipText[0], "Tip1: Test Pad:  " + crown.Desc);
  EXPECT_EQ(window.tipText[5], "");  // a part number no tip has

  // A choice changes the working copy only; Cancel drops it but the changed flag stays.
  const int32_t via = ItemOf(window.cmbTip[0], "Tip1: Via");
  ASSERT_GE(via, 0);
  window.cmbTip[0].SetListIndex(via);
  window.cmbTip_Click(0);
  EXPECT_EQ(window.WorkingCopy()[1][1].PartNumber, "Tip1: Via");
  EXPECT_EQ(Cell(1, 1).PartNumber, "Tip1: Test Pad");
  EXPECT_TRUE(ProbeLib().tipAssignments.changed);
  window.cmdCancel_Click();
  EXPECT_EQ(Tables().ProbePadAssignments[1][1].PartNumber, before[1][1].PartNumber);
  EXPECT_TRUE(ProbeLib().tipAssignments.changed);

  // Closing with a change: Cancel keeps the window, Yes copies.
  window.Load();
  window.cmbTip[0].SetListIndex(via);
  window.cmbTip_Click(0);
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(window.QueryUnload());
  EXPECT_EQ(messages->Last().text, "The Default Tip settings have changed!  Save Settings?");
  EXPECT_EQ(Cell(1, 1).PartNumber, "Tip1: Test Pad");
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(window.QueryUnload());
  EXPECT_EQ(Cell(1, 1).PartNumber, "Tip1: Via");

  // Another family, then OK.
  window.Load();
  window.cmbProbeSize.SetListIndex(2);
  window.cmbProbeSize_Click();
  EXPECT_EQ(window.CurrentFamily(), 3);
  window.cmbTip[3].SetListIndex(0);
  window.cmbTip_Click(3);
  const std::string chosen = window.WorkingCopy()[3][5].PartNumber;
  window.cmdOK_Click();
  EXPECT_EQ(Cell(3, 5).PartNumber, chosen);
}

// The main window's list of current settings files, refreshed once a file is in force.
struct SettingsListRefreshes : MainWindowServices {
  int refreshes = 0;
  void RefreshSettingsList() override { ++refreshes; }
};

TEST_F(DefaultTipsTest, SaveAndOpenThroughTheWindow) {
  auto services = std::make_shared<SettingsListRefreshes>();
  Program().mainWindow = services;
  frmDefaultTipTypes window;
  window.Load();
  window.cmbTip[1].SetListIndex(0);
  window.cmbTip_Click(1);
  const std::string chosen = window.WorkingCopy()[1][3].PartNumber;
  const std::string path = (dir / "saved.dta").string();
  messages->QueueText(path);
  window.mnuFile_Click(1);
  EXPECT_FALSE(ProbeLib().tipAssignments.changed);
  EXPECT_FALSE(window.Changed());
  EXPECT_EQ(Cell(1, 3).PartNumber, chosen);
  EXPECT_EQ(GetTarnwickSetting("DefaultTipAssignments", ""), path);
  EXPECT_EQ(ProbeLib().tipAssignments.path, path);
  EXPECT_EQ(services->refreshes, 1);

  // Saving over the existing file asks first; No is a cancelled dialog and writes nothing.
  const std::string written = ReadFile(path);
  window.cmbTip[1].SetListIndex(window.cmbTip[1].ListCount() - 1);
  window.cmbTip_Click(1);
  ASSERT_TRUE(window.Changed());
  ASSERT_NE(window.WorkingCopy()[1][3].PartNumber, chosen);
  messages->QueueText(path);
  messages->QueueAnswer(MsgBoxResult::No);
  window.mnuFile_Click(1);
  EXPECT_EQ(messages->Last().text, path + " already exists! Do you want to replace it?");
  EXPECT_EQ(ReadFile(path), written);
  EXPECT_TRUE(window.Changed());
  EXPECT_EQ(services->refreshes, 1);
  messages->QueueText(path);
  messages->QueueAnswer(MsgBoxResult::Yes);
  window.mnuFile_Click(1);
  EXPECT_FALSE(window.Changed());
  EXPECT_EQ(services->refreshes, 2);
  window.cmbTip[1].SetListIndex(0);
  window.cmbTip_Click(1);
  messages->QueueText(path);
  messages->QueueAnswer(MsgBoxResult::Yes);
  window.mnuFile_Click(1);
  EXPECT_EQ(ReadFile(path), written);
  EXPECT_EQ(services->refreshes, 3);
  EXPECT_EQ(messages->PendingAnswers(), 0u);

  // Opening replaces the table at once, even when the window is then cancelled.
  gsInitProbeLibraryTables();
  messages->QueueText(path);
  window.mnuFile_Click(0);
  EXPECT_EQ(Cell(1, 3).PartNumber, chosen);
  EXPECT_EQ(window.Caption, "Default Probe Tip Assignments: saved");
  EXPECT_EQ(services->refreshes, 4);
  window.cmdCancel_Click();
  EXPECT_EQ(Cell(1, 3).PartNumber, chosen);
  // A file of another family is ignored without a message.
  const std::string foreign = WriteFile("foreign.dta", "hello\r\n");
  messages->ClearShown();
  messages->QueueText(foreign);
  window.mnuFile_Click(0);
  EXPECT_EQ(messages->Shown().size(), 1u);  // the file prompt alone
  EXPECT_EQ(ProbeLib().tipAssignments.path, path);
  EXPECT_EQ(services->refreshes, 4);
  // A file of the family that cannot be read is said so and not taken as the current file, so a
  // later save of the assignments never writes over it.
  const std::string broken = WriteFile("broken.dta", "<TarnwickSettings>\r\n</TarnwickSettings>\r\n");
  messages->QueueText(broken);
  window.mnuFile_Click(0);
  EXPECT_EQ(messages->Last().title, "Load XML");
  EXPECT_EQ(ProbeLib().tipAssignments.path, path);
  EXPECT_EQ(GetTarnwickSetting("DefaultTipAssignments", ""), path);
  EXPECT_EQ(window.Caption, "Default Probe Tip Assignments: saved");
  EXPECT_EQ(services->refreshes, 4);
  Program().mainWindow.reset();
}

TEST_F(DefaultTipsTest, TheApplyCommandsUseTheTableNotTheWorkingCopy) {
  auto board = AddBoard("B");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  for (float x : {1.0f, 2.0f, 3.0f})
    top->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, 1, 0.06f, 0.06f, 0.03f, 0, 0,
                 qsb::qviAccessType::qvATAccessible, "");
  for (int32_t k = 1; k <= 3; ++k) top->SetQVPadType(k, qsb::qviPadType::qvPTPad);
  auto set = AddSet(board, "MFK|");
  AddPoint(*set, 1, 1, 1);
  AddPoint(*set, 2, 2, 1);
  AddPoint(*set, 3, 3, 1);
  set->SetTPPartNumber(1, "Mine");
  set->SetTPPartNumber(3, "Other");
  gsSelectTestPoint(*set, 3, true);
  Bind(board);
  frmDefaultTipTypes window;
  window.Load();
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_EQ(window.mnuEdit_Click(0), 0);
  EXPECT_EQ(set->TPPartNumber(1), "Mine");
  EXPECT_EQ(window.mnuEdit_Click(2), 2);  // the unset one and the selected one
  EXPECT_EQ(messages->Last().text, "Updated 2 Probe Tips.");
  EXPECT_EQ(set->TPPartNumber(1), "Mine");
  EXPECT_EQ(set->TPPartNumber(3), "Tip1: Test Pad");
  EXPECT_EQ(window.mnuEdit_Click(1), 0);
  EXPECT_EQ(window.mnuEdit_Click(0), 3);
  EXPECT_EQ(set->TPPartNumber(1), "Tip1: Test Pad");
}

}  // namespace
}  // namespace qx::test
