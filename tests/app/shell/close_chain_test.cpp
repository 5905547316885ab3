// The close: the layout saved first, then the save prompts in order; Cancel keeps running.
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "app/analysis/dft_subsystem.h"
#include "app/probes/macro_library.h"
#include "app/probes/placement_state.h"
#include "app/probes/placement_subsystem.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_library_subsystem.h"
#include "app/shell/close_chain.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/shell/project_subsystem.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "app/testers/project_track_file.h"
#include "app/testers/readiness_subsystem.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class CloseChainTest : public ShellTest {
 protected:
  // Every file of the chain changed, each with a path of its own.
  template <typename T>
  static T& Sub() {
    T* s = ProgramSubsystems().Find<T>();
    if (!s) throw std::logic_error("subsystem missing");
    return *s;
  }
  void ChangeEverything() {
    CurrentSession().SetProjectChanged(true);
    CurrentSession().SetProjectPath((dir / "project.qxs").string());
    SettingsData& settingsData = Sub<SettingsSubsystem>().Data();
    settingsData.changed = true;
    settingsData.currentPath = (dir / "settings.tws").string();
    DftSettingsData& dft = Sub<DftSubsystem>().DftSettings();
    dft.changed = true;
    dft.currentPath = (dir / "settings.dft").string();
    // A changed macro of the library, the current one; the package-height keepout table edited.
    auto macro = Placement().macros->Add("Edited", "Edited");
    macro->Changed = true;
    Placement().macros->SetCurrentMacro(macro);
    Sub<DftSubsystem>().KeepoutTable().SetChanged(true);
    ProbeLib().ProbesChanged = true;
    ProbeLib().ProbesFilePath = (dir / "probes.twp").string();
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> t;
    for (const auto& p : messages->Shown()) t.push_back(p.title);
    return t;
  }
};

TEST_F(CloseChainTest, NothingChangedClosesWithoutAPromptAfterSavingTheLayout) {
  MainForm w;
  w.show();
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_NE(GetTarnwickSetting("MainFormSize", ""), "");
}

TEST_F(CloseChainTest, CancelAtEachStepKeepsTheProgramRunning) {
  const std::vector<std::string> order = {"New File",    "Save Macro Library", "Load Settings",
                                          "Load Probes", "Quorvex Ruvavudez",  "Quorvex Ruvavudez"};
  for (size_t cancelAt = 0; cancelAt < order.size(); ++cancelAt) {
    ResetProgramState();
    ChangeEverything();
    messages->ClearShown();
    for (size_t i = 0; i < cancelAt; ++i) messages->QueueAnswer(MsgBoxResult::No);
    messages->QueueAnswer(MsgBoxResult::Cancel);
    MainForm w;
    // The window's load starts the package-height keep-outs afresh: their edit comes after it.
    Sub<DftSubsystem>().KeepoutTable().SetChanged(true);
    w.show();
    EXPECT_FALSE(w.close()) << cancelAt;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Titles(),
              std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(cancelAt) + 1));
    EXPECT_EQ(messages->PendingAnswers(), 0u);
    w.hide();
  }
}

TEST_F(CloseChainTest, YesSavesTheProjectAndTheFilesThenCloses) {
  MainForm w;  // its load reads the settings in force; the changes come after it
  ChangeEverything();
  const std::string previous = WriteFile("project.qxs", "previous");
  CurrentSession().System().Products().Add("Panel");
  w.show();
  for (int i = 0; i < 5; ++i) messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueText((dir / "settings.dft").string());  // the DFT settings' save dialog
  messages->QueueAnswer(MsgBoxResult::Yes);
  const std::string keepouts = (dir / "heights.dko").string();
  messages->QueueText(keepouts);  // the keepout table's save dialog
  EXPECT_TRUE(w.close()) << ::testing::PrintToString(Titles());
  // The macro library and the keepout table were saved by their owners.
  EXPECT_FALSE(Placement().macros->Changed());
  EXPECT_TRUE(std::filesystem::is_regular_file(gfMacroLibraryFolder() + "Edited.twt"));
  EXPECT_FALSE(Sub<DftSubsystem>().KeepoutTable().Changed());
  EXPECT_TRUE(std::filesystem::is_regular_file(keepouts));
  EXPECT_NE(ReadFile(previous).find("Panel"), std::string::npos);
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  EXPECT_NE(ReadFile(ProbeLib().ProbesFilePath).find("<TarnwickProbes>"), std::string::npos);
  EXPECT_FALSE(ProbeLib().ProbesChanged);
  // Only the saved files are left: no temporary file beside them.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) ++files;
  EXPECT_EQ(files, 5);
}

TEST_F(CloseChainTest, AFailedSaveKeepsThePreviousFileAndTheProgram) {
  CurrentSession().SetProjectChanged(true);
  WriteFile("blocker", "a file where a folder should be");
  CurrentSession().SetProjectPath((dir / "blocker" / "project.qxs").string());
  MainForm w;
  w.show();
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(ReadFile((dir / "blocker").string()), "a file where a folder should be");
  EXPECT_NE(messages->Shown().back().text.find("Could not save"), std::string::npos);
}

// A save that fails inside a question (here each file's own, written into a folder that is a
// file) is told and answers Cancel: the program keeps running with the changes, and no later
// question is asked.
TEST_F(CloseChainTest, AFailedSaveOfEachFileKeepsTheProgramWithItsChanges) {
  WriteFile("blocker", "a file where a folder should be");
  const std::string blocked = (dir / "blocker").string() + "/";
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<bool()> changed;
    std::vector<std::string> answers;  // "Yes", or a file name for a save dialog
  };
  const std::vector<Case> cases = {
      {"settings",
       [&] {
         Sub<SettingsSubsystem>().Data().changed = true;
         Sub<SettingsSubsystem>().Data().currentPath = blocked + "settings.tws";
       },
       [&] { return Sub<SettingsSubsystem>().Data().changed; },
       {"Yes"}},
      {"probes",
       [&] {
         ProbeLib().ProbesChanged = true;
         ProbeLib().ProbesFilePath = blocked + "probes.twp";
       },
       [] { return ProbeLib().ProbesChanged; },
       {"Yes"}},
      {"DFT settings",
       [&] { Sub<DftSubsystem>().DftSettings().changed = true; },
       [&] { return Sub<DftSubsystem>().DftSettings().changed; },
       {"Yes", blocked + "settings.dft"}},
      {"keep-outs",
       [&] { Sub<DftSubsystem>().KeepoutTable().SetChanged(true); },
       [&] { return Sub<DftSubsystem>().KeepoutTable().Changed(); },
       {"Yes", blocked + "heights.dko"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    MainForm w;
    c.change();
    w.show();
    messages->ClearShown();
    for (const std::string& a : c.answers) {
      if (a == "Yes")
        messages->QueueAnswer(MsgBoxResult::Yes);
      else
        messages->QueueText(a);
    }
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(c.changed());
    ASSERT_FALSE(messages->Shown().empty());
    EXPECT_NE(messages->Shown().back().text.find("Could not save"), std::string::npos);
    EXPECT_EQ(ReadFile((dir / "blocker").string()), "a file where a folder should be");
    w.hide();
  }
}

// A macro that fails to save is told and the close stops there: no later question is asked and
// the window stays open with the macro's changes.
TEST_F(CloseChainTest, AMacroThatFailsToSaveKeepsTheProgram) {
  WriteFile("blocker", "a file where a folder should be");
  MainForm w;
  SaveTarnwickSetting("DefaultPlaceProbesDir", (dir / "blocker").string() + "/");
  auto macro = Placement().macros->Add("Edited", "Edited");
  macro->Changed = true;
  Sub<SettingsSubsystem>().Data().changed = true;
  w.show();
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::Yes);  // the macro question
  messages->QueueAnswer(MsgBoxResult::OK);   // the failed save's message
  // No answer for a later question: none is asked, the close stops with the macro's changes.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  std::vector<std::string> texts;
  for (const auto& p : messages->Shown()) texts.push_back(p.text.substr(0, 28));
  EXPECT_EQ(texts, (std::vector<std::string>{"Save changes to the Quorvex ", "The macro could not be saved"}));
  EXPECT_TRUE(Placement().macros->Changed());
  w.hide();
}

// A failure inside a question ends the questions without cancelling the close: the window
// closes and unloads, nothing after the failing question is asked or written.
TEST_F(CloseChainTest, AFailureInsideAQuestionEndsThemAndTheWindowCloses) {
  MainForm w;
  auto macro = Placement().macros->Add("Edited", "Edited");
  macro->Changed = true;
  Sub<SettingsSubsystem>().Data().changed = true;
  SavedFile& tips = Sub<ProbeLibrarySubsystem>().TipAssignments();
  tips.changed = true;
  w.show();
  settings->DeleteSetting("Quorvex", "Settings", "ToolingColor");
  messages->ClearShown();
  // A text where the macro question wants a button: the message service raises inside it.
  messages->QueueText("not a button");
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
  for (const auto& p : messages->Shown()) EXPECT_NE(p.title, "Load Settings");
  EXPECT_TRUE(tips.changed);                              // the writes after the questions did not run
  EXPECT_NE(GetTarnwickSetting("ToolingColor", ""), "");  // the unload ran
}

TEST_F(CloseChainTest, NoPathAndACancelledFileDialogCountsAsCancel) {
  CurrentSession().SetProjectChanged(true);
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueCancel();
  EXPECT_EQ(gfPromptSaveFixture(CurrentSession()), 2);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
}

// File > "Exit" with changed settings asks the question of "Open Settings File", under its title
// "Load Settings". No lets the program close.
TEST_F(CloseChainTest, TheSettingsQuestionHasOneTitle) {
  SettingsData& s = Sub<SettingsSubsystem>().Data();
  s.changed = true;
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(gsOpenSettingsFile(Sub<SettingsSubsystem>().Dialog(), s));
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().title, "Load Settings");
  MainForm w;
  w.show();
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::No);
  w.MainBars().EntryAction("CloseMenu")->trigger();
  bool asked = false;
  for (const auto& p : messages->Shown()) {
    if (p.text != "Save changes to the current Settings file?") continue;
    asked = true;
    EXPECT_EQ(p.title, "Load Settings");
  }
  EXPECT_TRUE(asked);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(CloseChainTest, TheShippedStandardSettingsFileIsNeverOverwritten) {
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", (dir / "install").string());
  for (const char* name : {"StandardSettings.tws", "STANDARDsettings.TWS"}) {
    const std::string shipped = WriteFile(std::string("install/Settings/") + name, "shipped");
    SettingsData& s = Sub<SettingsSubsystem>().Data();
    s.currentPath = shipped;
    s.changed = true;
    messages->QueueAnswer(MsgBoxResult::Yes);
    EXPECT_TRUE(Sub<SettingsSubsystem>().QueryClose());
    EXPECT_EQ(ReadFile(shipped), "shipped");
    EXPECT_EQ(s.currentPath, (dir / "userdata" / "Settings" / "MySettings.tws").string());
    EXPECT_NE(ReadFile(s.currentPath).find("TarnwickSettings"), std::string::npos);
    EXPECT_FALSE(s.changed);
  }
}

TEST_F(CloseChainTest, TipAssignmentsAndTrackingAreWrittenWithoutAskingToTheUserFolder) {
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", (dir / "install").string());
  SavedFile& tips = Sub<ProbeLibrarySubsystem>().TipAssignments();
  tips.changed = true;
  TesterTrack().gProjectTrackChanged = true;
  EXPECT_FALSE(RunCloseChain(ProgramSubsystems()));
  EXPECT_TRUE(messages->Shown().empty());
  // The assignment table is written (the file holds its one section).
  const std::string tipsText = ReadFile((dir / "userdata" / "Probes" / "DefaultTipAssignments.dta").string());
  EXPECT_NE(tipsText.find("<ProbePadAssignments>"), std::string::npos);
  EXPECT_EQ(tipsText.find("<ProbePointDefs>"), std::string::npos);
  EXPECT_FALSE(tips.changed);
  EXPECT_EQ(ReadFile((dir / "userdata" / "Settings" / "ProjectTrack.pts").string()),
            gfProjectTrackText(TesterTrack().gTesters));
  EXPECT_FALSE(TesterTrack().gProjectTrackChanged);
  EXPECT_FALSE(std::filesystem::exists(dir / "install"));
}

}  // namespace
}  // namespace qx::test
