/*
 * Drives the file dialogs through a scripted message service: a test queues the user's answer or a
 * cancel, calls a prompt function, then reads what was shown from the last recorded prompt. The
 * folders travel through the settings store, so a setting saved before a prompt comes back as the
 * dialog's start folder, and a chosen file changes the setting that is read afterwards. An answer
 * has to be queued before the call that uses it up. The retry tests put their own dialog in place
 * of the scripted one, because it has to throw on its first call.
 */
#include "app/base/file_prompts.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "boardlib/fileformat/file_options.h"
#include "platform/core/error.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using FilePromptsTest = ShellTest;
using qsb::qviFileFormat;

// The filter is made of label and pattern pairs parted by bars. The flag adds the All pair and the
// closing double bar together, so without it the text ends at the last pattern. An empty first
// extension gives an empty filter even when a second one is passed.
TEST(FileFilter, FromOneOrTwoExtensions) {
  EXPECT_EQ(gfBuildFileFilter("qxp", "", true), "(*.qxp)|*.qxp|All (*.*)|*.*||");
  EXPECT_EQ(gfBuildFileFilter("xml", "qxp", true), "(*.xml)|*.xml|(*.qxp)|*.qxp|All (*.*)|*.*||");
  EXPECT_EQ(gfBuildFileFilter("xml", "qxp", false), "(*.xml)|*.xml|(*.qxp)|*.qxp");
  EXPECT_EQ(gfBuildFileFilter("", "qxp", true), "");
}

// A format without a name of its own gives empty text, not a fallback word, so text built from the
// name has to allow for that.
TEST(FileKindName, ByFormat) {
  const std::pair<qviFileFormat, const char*> cases[] = {
      {qviFileFormat::qvFFQuorvexXML, "Quorvex XML"},
      {qviFileFormat::qvFFQuorvexXMLProduct, "Quorvex Product"},
      {qviFileFormat::qvFFQuorvexXMLCircuitBoard, "Quorvex Circuit Board"},
      {qviFileFormat::qvFFQuorvexXMLDevice, "Quorvex Device"},
      {qviFileFormat::qvFFQuorvexXMLCutout, "Quorvex Cutout"},
      {qviFileFormat::qvFFQuorvexXMLPackage, "Quorvex Package"},
      {qviFileFormat::qvFFNone, ""},
      {qviFileFormat::qvFFGenCAM, ""},
      {qviFileFormat::qvFFGenCAD14, ""},
  };
  for (const auto& [format, name] : cases) EXPECT_EQ(gfFileKindName(format), name);
}

// Every kind: its title and filter, the folder it starts in (its own setting, else the install
// folder's default sub-folder) and the setting that keeps the chosen folder.
TEST_F(FilePromptsTest, EveryKindShowsItsTitleFilterAndFolders) {
  // The prompt reads its start folder from folderKey and writes the chosen folder under
  // storedUnder; the two differ for Device. subFolder is relative to the install folder, and empty
  // means the install folder itself. An empty filter, as for PDL, is expected to reach the dialog
  // as empty.
  struct Case {
    const char* kind;
    const char* title;
    const char* filter;
    const char* folderKey;
    const char* subFolder;
    const char* storedUnder;
  } cases[] = {
      {"CircuitBoard", "Select the Norvel Project", "(*.obd)|*.obd|All (*.*)|*.*||", "DefaultCBDir",
       "Circuit Boards", "DefaultCBDir"},
      {"Template", "Select the Quorvex Ruvavudez Probes Macro", "(*.twt)|*.twt|All (*.*)|*.*||",
       "DefaultPlaceProbesDir", "Templates", "DefaultPlaceProbesDir"},
      {"BeadAnalysis", "Select the Pellanor Analysis Macro", "(*.twt)|*.twt|All (*.*)|*.*||",
       "DefaultPlaceProbesDir", "Templates", "DefaultPlaceProbesDir"},
      {"DFTAnalysis", "Select the DFT Analysis Macro", "(*.twt)|*.twt|All (*.*)|*.*||",
       "DefaultPlaceProbesDir", "Templates", "DefaultPlaceProbesDir"},
      {"PlaceProbesGroup", "Select the Quorvex Ruvavudez Place Probes Group", "(*.ppg)|*.ppg|All (*.*)|*.*||",
       "DefaultPlaceProbesDir", "Templates/Groups", "DefaultPlaceProbesDir"},
      {"WiringGroup", "Select the Quorvex Ruvavudez Wiring Group", "(*.wrg)|*.wrg|All (*.*)|*.*||",
       "DefaultPlaceProbesDir", "Templates", "DefaultPlaceProbesDir"},
      {"Fixture", "Select the Quorvex Project", "(*.qxp)|*.qxp|All (*.*)|*.*||", "DefaultFixtureDir",
       "Fixtures", "DefaultFixtureDir"},
      {"TestHeadKit", "Select the Test Head Kit", "(*.thk)|*.thk|All (*.*)|*.*||", "DefaultTestHeadKitDir",
       "TestHeadKits", "DefaultTestHeadKitDir"},
      {"Settings", "Select the Settings File", "(*.tws)|*.tws|All (*.*)|*.*||", "DefaultSettingsDir",
       "Settings", "DefaultSettingsDir"},
      {"Probes", "Select the Probes File", "(*.twp)|*.twp|All (*.*)|*.*||", "DefaultProbesDir", "Probes",
       "DefaultProbesDir"},
      {"GenCAM", "Select the GenCAM File to Import", "(*.gcm)|*.gcm|All (*.*)|*.*||", "DefaultGenCAMDir",
       "Circuit Boards", "DefaultGenCAMDir"},
      {"XML", "Select the Quorvex XML File", "(*.xml)|*.xml|(*.qxp)|*.qxp|All (*.*)|*.*||", "DefaultXMLDir",
       "Circuit Boards", "DefaultXMLDir"},
      {"BOMParser", "Select the BOM Parser File", "(*.bpf)|*.bpf|All (*.*)|*.*||", "DefaultBOMParserDir",
       "Parsers", "DefaultBOMParserDir"},
      {"DefaultTipAssignment", "Select the Default Tip Assignment File", "(*.dta)|*.dta|All (*.*)|*.*||",
       "DefaultProbesDir", "Probes", "DefaultProbesDir"},
      {"Devices", "Select the Devices File", "(*.xml)|*.xml|All (*.*)|*.*||", "DefaultDevicesDir", "Devices",
       "DefaultDevicesDir"},
      {"PDL", "Select the PDL File", "", "DefaultPDLDir", "Devices", "DefaultPDLDir"},
      {"Device", "Select the Quorvex Device File", "(*.qxd)|*.qxd|All (*.*)|*.*||", "DefaultDeviceDir",
       "Devices", "DefaultDevicesDir"},
      {"CSWireRun", "Select the CheckSum Wire Run Report", "(*.rpt)|*.rpt|All (*.*)|*.*||",
       "DefaultCSWireRun", "", "DefaultCSWireRun"},
      {"Cutout", "Select the Cutout File", "(*.qxu)|*.qxu|All (*.*)|*.*||", "DefaultCutoutsDir", "Cutouts",
       "DefaultCutoutsDir"},
      {"BOMReport", "Select the BOM Report Format File", "(*.brf)|*.brf|All (*.*)|*.*||",
       "DefaultSettingsDir", "Settings", "DefaultSettingsDir"},
      {"ProbePictures", "Select the Probe Fixture File", "(*.jpg)|*.jpg|All (*.*)|*.*||",
       "DefaultProbesPicturesDir", "Probes/Pictures", "DefaultProbesPicturesDir"},
  };
  // A kind added to the program's list without a row here stops the test at this point, so the
  // table has to grow with the list.
  ASSERT_EQ(FilePromptKinds().size(), std::size(cases));
  const std::string install = gfGetInstallFolder();
  const std::string remembered = (dir / "remembered").string();
  const std::string chosenFolder = (dir / "chosen").string();
  // Both folders must exist on disk: a missing one is not offered as a start folder, and a file in
  // a missing folder does not change the setting.
  std::filesystem::create_directories(remembered);
  std::filesystem::create_directories(chosenFolder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Several kinds share a key. Template and WiringGroup both use DefaultPlaceProbesDir, so
    // without these deletes the folder stored by an earlier row would be the start folder of a
    // later one.
    settings->DeleteSetting(Program().settingsApp, "Settings", c.folderKey);
    settings->DeleteSetting(Program().settingsApp, "Settings", c.storedUnder);
    // A new dialog for each row, because a used one keeps its last start folder and would hide the
    // empty start folder expected when the default folder is missing.
    CommonDialog dialog;
    // No setting yet: the default folder under the install folder, when it exists.
    messages->QueueCancel();
    // A cancel gives empty text, not the proposed name "start", so a caller can tell it from an
    // accepted proposal.
    EXPECT_EQ(gfGetFileNameByKind(dialog, c.kind, true, "start"), "");
    const std::string defaultFolder = *c.subFolder ? install + "/" + c.subFolder : install;
    // The expected folder is worked out from the disk, so the row holds whether or not the install
    // folder has this sub-folder.
    EXPECT_EQ(messages->Last().initialDir, gfDirExists(defaultFolder) ? defaultFolder : "");
    EXPECT_EQ(messages->Last().title, c.title);
    EXPECT_EQ(messages->Last().filter, c.filter);
    EXPECT_EQ(messages->Last().text, "start");
    EXPECT_EQ(messages->Last().kind, platform::PromptKind::OpenFile);
    EXPECT_EQ(GetTarnwickSetting(c.storedUnder, "none"), "none");  // a cancel stores nothing

    // A remembered folder; a save to a file that does not exist yet stores its folder.
    SaveTarnwickSetting(c.folderKey, remembered);
    // The extension is cut from the filter: in "(*.obd)|*.obd" position 3 is just after "(*.", so
    // three characters give "obd". PDL has no filter to cut and gets its extension by hand.
    const std::string answer =
        chosenFolder + "/new." + (*c.filter ? std::string(c.filter).substr(3, 3) : "pdl");
    messages->QueueText(answer);
    // The false asks for a save, which is why a file that was never written is accepted as the
    // answer.
    EXPECT_EQ(gfGetFileNameByKind(dialog, c.kind, false, ""), answer);
    EXPECT_EQ(messages->Last().kind, platform::PromptKind::SaveFile);
    EXPECT_EQ(messages->Last().initialDir, remembered);
    // What is stored is the folder part of the answer, without a separator at its end.
    EXPECT_EQ(GetTarnwickSetting(c.storedUnder, ""), chosenFolder);
    // For Device the answer goes to DefaultDevicesDir while DefaultDeviceDir keeps the remembered
    // folder. Where both keys are the same, the check above has already shown the new value.
    if (std::string(c.folderKey) != c.storedUnder) {
      EXPECT_EQ(GetTarnwickSetting(c.folderKey, ""), remembered);
    }
  }
  EXPECT_EQ(FindFilePromptKind("settings"), nullptr);  // kinds are named exactly
  // An unknown kind gives empty text, the same result as a cancel. The dialog made inside the call
  // lives until the end of the statement, long enough for the prompt to use it.
  EXPECT_EQ(gfGetFileNameByKind(*std::make_unique<CommonDialog>(), "settings", true, ""), "");
}

// Covers the cases in which a folder is not taken over: one that has gone, an answer with no
// folder part, and a dialog that already holds an earlier start folder.
TEST_F(FilePromptsTest, MissingRememberedFolderStartsNowhereAndPathsWithoutFolderStoreNothing) {
  CommonDialog dialog;
  // This folder is never created, so the setting names a place that is not on disk.
  SaveTarnwickSetting("DefaultFixtureDir", (dir / "gone").string());
  messages->QueueText("x.qxp");
  EXPECT_EQ(gfGetFileNameByKind(dialog, "Fixture", false, ""), "x.qxp");
  EXPECT_EQ(messages->Last().initialDir, "");
  // "x.qxp" has no folder part, so the old setting stays as it was, although it names a missing
  // folder.
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureDir", ""), (dir / "gone").string());

  gsSaveFolderSetting("C:\\Data\\x.qxp", "DefaultFixtureDir");  // no such folder here
  EXPECT_EQ(GetTarnwickSetting("DefaultFixtureDir", ""), (dir / "gone").string());

  // A dialog used before keeps the start folder it was last given, not the chosen file's folder.
  std::filesystem::create_directories(dir / "start");
  std::filesystem::create_directories(dir / "chosen");
  SaveTarnwickSetting("DefaultCBDir", (dir / "start").string());
  // This file's folder exists and differs from the start folder, so the check below can tell which
  // of the two the dialog holds.
  messages->QueueText((dir / "chosen" / "b.obd").string());
  gfGetFileNameByKind(dialog, "CircuitBoard", false, "");
  EXPECT_EQ(messages->Last().initialDir, (dir / "start").string());
  messages->QueueText("y.qxp");
  gfGetFileNameByKind(dialog, "Fixture", false, "");
  // DefaultFixtureDir still names the missing folder, so this prompt has no start folder to give
  // and the one from the CircuitBoard prompt shows through.
  EXPECT_EQ(messages->Last().initialDir, (dir / "start").string());
}

TEST_F(FilePromptsTest, OpenedFileOfAnotherFormatIsRefused) {
  CommonDialog dialog;
  qsb::FileOptions options;
  // Both files have the extension qxu, so only their content can tell a board from a cutout.
  const std::string board = WriteFile("board.qxu", "<CircuitBoard>\r\n</CircuitBoard>\r\n");
  const std::string cutout = WriteFile("cut.qxu", "<CutOut>\r\n</CutOut>\r\n");
  messages->QueueText(board);
  // The format check needs both the options and the wanted format. A file that fails it gives
  // empty text, as a cancel does.
  EXPECT_EQ(gfGetFileNameByKind(dialog, "Cutout", true, "", &options, qviFileFormat::qvFFQuorvexXMLCutout),
            "");
  // The last thing shown is now the refusal and no longer the file prompt. Its wording carries the
  // full path and the name of the wanted format.
  EXPECT_EQ(messages->Last().text, board + " is not a valid Quorvex Cutout file!");
  // The folder is stored only after the check has passed, so a refused file leaves the setting
  // unset.
  EXPECT_EQ(GetTarnwickSetting("DefaultCutoutsDir", "none"), "none");
  messages->QueueText(cutout);
  EXPECT_EQ(gfGetFileNameByKind(dialog, "Cutout", true, "", &options, qviFileFormat::qvFFQuorvexXMLCutout),
            cutout);
  EXPECT_EQ(GetTarnwickSetting("DefaultCutoutsDir", ""), dir.string());
  messages->QueueText(board);  // without options nothing is checked
  EXPECT_EQ(gfGetFileNameByKind(dialog, "Cutout", true, ""), board);
}

TEST_F(FilePromptsTest, CadFilePromptRemembersTheFolderPerCadType) {
  CommonDialog dialog;
  std::string initial = "first.cad";
  // The key is "CBDir:" followed by the CAD type, which gives each type its own remembered folder.
  settings->SaveSetting("Quorvex", "Settings", "CBDir:GenCAD", "/cad/folder");
  messages->QueueCancel();
  // A cancel here gives back the initial name, unlike gfGetFileNameByKind, which gives empty text.
  // A caller cannot tell it from choosing that same file.
  EXPECT_EQ(gfPromptForCADFile(dialog, "Open CAD", "GenCAD", "cad", true, initial, "", ""), "first.cad");
  EXPECT_EQ(messages->Last().initialDir, "/cad/folder");
  // With no filter passed, one is built from the extension; a filter that is passed, as in the
  // next prompt, is used unchanged.
  EXPECT_EQ(messages->Last().filter, "(*.cad)|*.cad|All (*.*)|*.*||");

  const std::string chosen = WriteFile("cad/board.cad", "$HEADER");
  messages->QueueText(chosen);
  EXPECT_EQ(gfPromptForCADFile(dialog, "Open CAD", "GenCAD", "cad", true, initial, "", "Own|*.x"), chosen);
  EXPECT_EQ(messages->Last().filter, "Own|*.x");
  // A chosen file updates two places: the program-wide last used folder and the setting of its CAD
  // type.
  EXPECT_EQ(Program().lastUsedFolder, (dir / "cad").string());
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "CBDir:GenCAD", ""), (dir / "cad").string());

  messages->QueueCancel();  // the last used folder comes first now
  // No folder was stored for the empty CAD type in this test, so the start folder can only come
  // from the last used one.
  gfPromptForCADFile(dialog, "Open", "", "dxf", true, initial, "", "");
  EXPECT_EQ(messages->Last().initialDir, (dir / "cad").string());
}

TEST_F(FilePromptsTest, SaveNamePromptCleansTheNameAndStoresNothing) {
  CommonDialog dialog;
  messages->QueueText("/out/A_B_C.rpt");
  EXPECT_EQ(gfPromptSaveFileName(dialog, "Save Report", "rpt", "", "A/B\\C"), "/out/A_B_C.rpt");
  // Each slash and backslash of the proposed name becomes an underscore, so "A/B\C" is offered as
  // "A_B_C" and is not read as a path.
  EXPECT_EQ(messages->Last().text, "A_B_C");
  EXPECT_EQ(messages->Last().filter, "(*.rpt)|*.rpt|All (*.*)|*.*||");
  messages->QueueCancel();
  EXPECT_EQ(gfPromptSaveFileName(dialog, "Save Report", "rpt", "", "x"), "");
}

// The save-name dialog asks nothing about replacing a file; the program's question does, and No
// is a cancel. A caller that asks itself gets the name unasked.
TEST_F(FilePromptsTest, SaveNamePromptAsksTheProgramsQuestionForAnExistingFile) {
  CommonDialog dialog;
  const std::string existing = WriteFile("old.rpt", "kept");
  struct Case {
    const char* name;
    bool askBeforeReplacing;
    std::optional<platform::MsgBoxResult> answer;  // none: no question
    std::string result;
  } const cases[] = {
      {"No", true, platform::MsgBoxResult::No, ""},
      {"Yes", true, platform::MsgBoxResult::Yes, existing},
      {"the caller asks", false, std::nullopt, existing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier rows leave their prompts in the record. Clearing it makes entry 0 this row's file
    // prompt and keeps the counts below right.
    messages->ClearShown();
    messages->QueueText(existing);
    // The file dialog takes the queued text and the question after it takes the queued answer, so
    // an answer is queued only for rows that expect a question.
    if (c.answer) messages->QueueAnswer(*c.answer);
    EXPECT_EQ(gfPromptSaveFileName(dialog, "Save Report", "rpt", "", "old", c.askBeforeReplacing), c.result);
    ASSERT_FALSE(messages->Shown().empty());
    // The dialog's own replace question is off in each row; with it on, the user would be asked
    // twice about the same file.
    EXPECT_FALSE(messages->Shown()[0].asksBeforeReplacing);
    if (c.answer) {
      // The file prompt comes first and the question second. The assert guards the reading of the
      // last entry as the question.
      ASSERT_EQ(messages->Shown().size(), 2u);
      EXPECT_EQ(messages->Last().text, existing + " already exists! Do you want to replace it?");
    } else {
      EXPECT_EQ(messages->Shown().size(), 1u);
    }
  }
  // Even after Yes the prompt only returns the name: replacing the file is left to the caller, so
  // its content is untouched.
  EXPECT_EQ(ReadFile(existing), "kept");
}

// A dialog that refuses the first name it is offered.
class RefusingDialog final : public platform::MessageService {
 public:
  // The number of the error thrown on the first call, to be set before prompting. 0 means a plain
  // runtime_error in place of a platform::Error.
  int32_t firstError = kInvalidFileNameError;
  // The name proposed at each call, so a second try shows up as a second entry.
  std::vector<std::string> offered;
  platform::MsgBoxResult MsgBox(std::string_view text, platform::MsgBoxStyle, std::string_view) override {
    shown.emplace_back(text);
    return platform::MsgBoxResult::OK;
  }
  std::string InputBox(std::string_view, std::string_view, std::string_view) override { return {}; }
  // Opening takes the same path as saving, so both share one count of calls.
  platform::FileAnswer OpenFile(const platform::FilePrompt& p) override { return SaveFile(p); }
  platform::FileAnswer SaveFile(const platform::FilePrompt& p) override {
    // Recorded before any throw, so the refused name is kept and a size of 1 marks the first call.
    offered.push_back(p.fileName);
    if (offered.size() == 1 && firstError == 0) throw std::runtime_error("no dialog");
    if (offered.size() == 1) throw platform::Error(firstError, "dialog", "refused");
    // From the second call on, the dialog succeeds with a fixed path that differs from the offered
    // names.
    return {"/out/second.rpt", 1, false};
  }
  platform::ColorAnswer ChooseColor(int32_t) override { return {}; }
  platform::FontAnswer ChooseFont(const platform::FontSpec&, int32_t) override { return {}; }
  std::vector<std::string> shown;
};

TEST_F(FilePromptsTest, SaveNamePromptAsksAgainOnceForAnInvalidName) {
  CommonDialog dialog;
  // The test shares ownership with the services, so it can still read the record after the prompt
  // has returned.
  auto refusing = std::make_shared<RefusingDialog>();
  platform::Services().messages = refusing;
  EXPECT_EQ(gfPromptSaveFileName(dialog, "Save", "rpt", "", "bad:name"), "/out/second.rpt");
  // The second try offers an empty name, since offering "bad:name" again would be refused for the
  // same reason.
  EXPECT_EQ(refusing->offered, (std::vector<std::string>{"bad:name", ""}));

  // A new dialog is needed for each case, because the refusal depends on the number of names
  // offered so far.
  refusing = std::make_shared<RefusingDialog>();
  // Any number other than kInvalidFileNameError will do here: the prompt must not try again, but
  // show the error's text and give empty text.
  refusing->firstError = 5;
  platform::Services().messages = refusing;
  EXPECT_EQ(gfPromptSaveFileName(dialog, "Save", "rpt", "", "x"), "");
  EXPECT_EQ(refusing->shown, std::vector<std::string>{"refused"});

  // Any other failure of the dialog is told too, and gives empty text.
  refusing = std::make_shared<RefusingDialog>();
  // Selects the runtime_error, which carries no error number, so the prompt has to handle more
  // than platform::Error.
  refusing->firstError = 0;
  platform::Services().messages = refusing;
  EXPECT_EQ(gfPromptSaveFileName(dialog, "Save", "rpt", "", "x"), "");
  EXPECT_EQ(refusing->shown, std::vector<std::string>{"no dialog"});
}

}  // namespace
}  // namespace qx::test
