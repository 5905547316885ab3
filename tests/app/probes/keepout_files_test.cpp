// Package-height keepout files: the save question and dialog, the remembered file, the check of
// a chosen file, and the table's file form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/analysis/dft_subsystem.h"
#include "app/probes/probe_keepout.h"
#include "app/probes/keepout_files.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/subsystem_registry.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

// Drives the save, load and close paths of the package height keepouts with scripted answers: a
// test queues what the user would type or press, makes the call, then checks the returned code,
// the prompts shown, the remembered setting and the table's changed flag. Queued answers are used
// up in order, so each must be queued in the order its prompt appears. The subsystem test at the
// end works on the subsystem's own table instead of the one held here.
class KeepoutFiles : public ProbesTest {
 protected:
  void SetUp() override {
    ProbesTest::SetUp();
    // The values stand in the order maximum height, minimum height, keepout: the second row reads
    // back as 0.1 to 0.5 with keepout 0.125. The third row has maximum 0, so only two of the three
    // rows reach a file.
    table.Rows() = {{0.1f, 0.0f, 0.05f}, {0.5f, 0.1f, 0.125f}, {0.0f, 0.5f, 9.0f}};
    // Marked as changed so that a test can tell a save or load that clears the flag from one that
    // leaves it alone.
    table.SetChanged(true);
  }
  ProbeKeepout table;
  CommonDialog dialog;
};

TEST_F(KeepoutFiles, SaveOffersTheUsersCopyFirstThenTheLastFile) {
  const std::string path = (dir / "mine.dko").string();
  messages->QueueText(path);
  // The last argument chooses whether the save question comes before the dialog. The results are
  // the usual message box codes: 6 for Yes, 7 for No and 2 for Cancel.
  EXPECT_EQ(gfSavePackageHeightKeepouts(dialog, table, false), 6);
  const auto& shown = messages->Last();
  EXPECT_EQ(shown.kind, platform::PromptKind::SaveFile);
  EXPECT_EQ(shown.title, "Save Package Height Keepouts File");
  EXPECT_EQ(shown.text, "PackageHeightKeepouts");
  EXPECT_EQ(shown.initialDir, gfWritablePath(gfGetInstallFolder() + "/Settings"));
  EXPECT_NE(shown.initialDir.find("userdata"), std::string::npos);
  EXPECT_EQ(messages->Shown().size(), 1u);  // no question
  EXPECT_FALSE(table.Changed());
  EXPECT_EQ(GetTarnwickSetting("DefaultProbeKeepouts", ""), path);
  // Rows without a maximum height are not written.
  EXPECT_EQ(ReadFile(path), Golden("keepouts.dko", ReadFile(path)));

  // Saved again over the file: the program asks before replacing it.
  messages->QueueText(path);
  // The queued path answers the file dialog and this Yes answers the replace question that follows
  // it.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gfSavePackageHeightKeepouts(dialog, table, false);
  const auto& prompts = messages->Shown();
  // One dialog from the first save, then a dialog and a replace question from the second. The
  // assertion also guards the indexes used below.
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[1].text, "mine");
  EXPECT_EQ(prompts[1].initialDir, dir.string() + "/");
  EXPECT_EQ(prompts[2].text, path + " already exists! Do you want to replace it?");
}

TEST_F(KeepoutFiles, QuestionAnswersAndFailures) {
  // A marker value: it must survive each refused, cancelled or failed save in this test.
  SaveTarnwickSetting("DefaultProbeKeepouts", "kept");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(gfSavePackageHeightKeepouts(dialog, table, true), 7);
  EXPECT_EQ(messages->Last().text, "Package Height Keepouts have changed! Save Changes?");
  messages->QueueAnswer(platform::MsgBoxResult::Cancel);
  EXPECT_EQ(gfSavePackageHeightKeepouts(dialog, table, true), 2);
  // Yes only gets as far as the file dialog; cancelling there gives 2, the same as Cancel on the
  // question itself.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  messages->QueueCancel();
  EXPECT_EQ(gfSavePackageHeightKeepouts(dialog, table, true), 2);
  EXPECT_EQ(GetTarnwickSetting("DefaultProbeKeepouts", ""), "kept");
  EXPECT_TRUE(table.Changed());

  // A save that fails answers 2, so that a close stops; the setting and flag stay.
  const std::string blocked = WriteFileForTest("plain", "x") + "/under/k.dko";
  // "plain" is an ordinary file, so no folder can exist beneath it and the write has to fail.
  messages->QueueText(blocked);
  EXPECT_EQ(gfSavePackageHeightKeepouts(dialog, table, false), 2);
  EXPECT_NE(messages->Last().text.find("Could not save"), std::string::npos);
  EXPECT_EQ(GetTarnwickSetting("DefaultProbeKeepouts", ""), "kept");
  EXPECT_TRUE(table.Changed());
}

TEST_F(KeepoutFiles, AFileChosenInTheInstallFolderGoesToTheUsersDataFolder) {
  const std::string installed = gfGetInstallFolder() + "/Settings/chosen_by_test.dko";
  messages->QueueText(installed);
  EXPECT_EQ(gfSavePackageHeightKeepouts(dialog, table, false), 6);
  const std::string written = gfWritablePath(installed);
  EXPECT_NE(written, installed);
  EXPECT_TRUE(std::filesystem::exists(written));
  EXPECT_FALSE(std::filesystem::exists(installed));
  // The setting holds the path really written, not the one chosen, so it names a file that exists.
  EXPECT_EQ(GetTarnwickSetting("DefaultProbeKeepouts", ""), written);
}

TEST_F(KeepoutFiles, LoadChecksTheFirstElevenLines) {
  std::string eleventh, twelfth;
  for (int i = 0; i < 10; ++i) eleventh += "filler\r\n";
  twelfth = eleventh + "filler\r\n";
  // The opening tag is in lower case and the closing one is not; the file must still load as one
  // row.
  const std::string rows =
      "<default>\r\n  <MinHeight>0.1</MinHeight>\r\n  <MaxHeight>0.2</MaxHeight>\r\n  "
      "<Keepout>0.3</Keepout>\r\n"
      "</Default>\r\n";
  const std::string late = WriteFileForTest("late.dko", twelfth + rows);
  const std::string ok = WriteFileForTest("ok.dko", eleventh + rows);

  messages->QueueText(late);
  EXPECT_FALSE(gfLoadPackageHeightKeepouts(dialog, table, true));
  EXPECT_EQ(messages->Last().text, late + " is not a Quorvex Default Probe Keepout file!");
  // A refused file leaves the three rows from the set-up in place.
  EXPECT_EQ(table.Rows().size(), 3u);
  messages->QueueText(late);
  const size_t before = messages->Shown().size();
  // With false as the last argument the refusal is silent and shows only in the result.
  EXPECT_FALSE(gfLoadPackageHeightKeepouts(dialog, table, false));
  EXPECT_EQ(messages->Shown().size(), before + 1);  // the dialog only
  messages->QueueCancel();
  EXPECT_FALSE(gfLoadPackageHeightKeepouts(dialog, table, true));

  // The remembered file lies in the test folder, so a dialog that started from it would be caught
  // by the folder check below.
  SaveTarnwickSetting("DefaultProbeKeepouts", late);
  messages->QueueText(ok);
  CommonDialog fresh;
  EXPECT_TRUE(gfLoadPackageHeightKeepouts(fresh, table, true));
  EXPECT_EQ(messages->Last().title, "Load Package Height Keepouts File");
  // Not the last file's folder: the installed "Settings" folder when it exists.
  EXPECT_EQ(messages->Last().initialDir.find(dir.string()), std::string::npos);
  // Loading replaces the rows instead of adding to them: three before, one after.
  ASSERT_EQ(table.Rows().size(), 1u);
  EXPECT_FLOAT_EQ(table.Rows()[0].MinHeight, 0.1f);
  EXPECT_FLOAT_EQ(table.Rows()[0].MaxHeight, 0.2f);
  EXPECT_FLOAT_EQ(table.Rows()[0].Keepout, 0.3f);
  EXPECT_FALSE(table.Changed());
  EXPECT_EQ(GetTarnwickSetting("DefaultProbeKeepouts", ""), ok);
}

TEST_F(KeepoutFiles, TableRoundTripAndOlderFiles) {
  const std::string path = (dir / "round.dko").string();
  ASSERT_TRUE(table.SaveKeepouts(path));
  ProbeKeepout back;
  back.LoadKeepouts(path);
  ASSERT_EQ(back.Rows().size(), 2u);
  EXPECT_FLOAT_EQ(back.Rows()[1].MinHeight, 0.1f);
  EXPECT_FLOAT_EQ(back.Rows()[1].MaxHeight, 0.5f);
  EXPECT_FLOAT_EQ(back.Rows()[1].Keepout, 0.125f);

  // Older files give heights only; a row's minimum is the maximum of the row before. Values for
  // rows the file never opened are dropped.
  const std::string old = WriteFileForTest(
      "old.dko",
      "<Default>\n<Height>0.2</Height>\n<Keepout>1</Keepout>\n</Default>\n<Default>\n<Height>0.4</Height>\n"
      "</Default>\n</Default>\n<Keepout>7</Keepout>\n");
  back.LoadKeepouts(old);
  // Still two rows, not four: the earlier contents are replaced, and the surplus closing tag adds
  // no row.
  ASSERT_EQ(back.Rows().size(), 2u);
  EXPECT_FLOAT_EQ(back.Rows()[1].MinHeight, 0.2f);
  EXPECT_FLOAT_EQ(back.Rows()[1].MaxHeight, 0.4f);
  // The second row gives no keepout, so it gets 0; neither the 1 of the row before nor the stray 7
  // after the last row carries over.
  EXPECT_FLOAT_EQ(back.Rows()[1].Keepout, 0.0f);

  // A missing file is reported and leaves the table as it was.
  EXPECT_FALSE(back.LoadKeepouts((dir / "missing.dko").string()));
  EXPECT_EQ(back.Rows().size(), 2u);
  EXPECT_NE(messages->Last().text.find("Error opening file"), std::string::npos);
}

TEST_F(KeepoutFiles, TheCloseStopsWhenTheChangedTableIsNotSaved) {
  DftSubsystem* dft = ProgramSubsystems().Find<DftSubsystem>();
  ASSERT_TRUE(dft);
  EXPECT_TRUE(dft->QueryClose());  // unchanged: no question
  EXPECT_TRUE(messages->Shown().empty());
  // Copies the rows into the subsystem's own table, the one its close question looks at.
  dft->KeepoutTable().Rows() = table.Rows();
  dft->KeepoutTable().SetChanged(true);
  messages->QueueAnswer(platform::MsgBoxResult::Cancel);
  EXPECT_FALSE(dft->QueryClose());
  EXPECT_EQ(messages->Last().text, "Package Height Keepouts have changed! Save Changes?");
  // Yes, then a save that fails: the close stops too.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  // The path runs through an ordinary file, so the save fails after the user said Yes.
  messages->QueueText(WriteFileForTest("plain2", "x") + "/k.dko");
  EXPECT_FALSE(dft->QueryClose());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  // No gives up the changes and lets the close go on, unlike Cancel or a failed save.
  EXPECT_TRUE(dft->QueryClose());
}

}  // namespace
}  // namespace qx::test
