// The engine window's logic without a window: its life cycle and settings, the change log and
// the translation report, the job tree and its commands, runs from the window, the panel
// handlers and the step grids.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "tests/common/temp_folder.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/job_commands.h"
#include "translator/editor/panel_handlers.h"
#include "translator/editor/run_commands.h"
#include "translator/editor/step_grids.h"
#include "translator/editor/window_life.h"
#include "translator/files/translation_file.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/jobs/translation_changes.h"
#include "translator/steps/format_step.h"
#include "translator/steps/prompt_step.h"
#include "translator/steps/save_step.h"
#include "translator/steps/search_steps.h"
#include "translator/steps/selection_step.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

namespace fs = std::filesystem;
using platform::MsgBoxResult;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EngineWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    platform::ResetServices();
    messages_ = platform::UseScriptedMessages();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
    fs::create_directories(dir_ / "config");
    fs::create_directories(dir_ / "data");
    ::setenv("QUORVEX_CONFIG_DIR", (dir_ / "config").c_str(), 1);
    engine_ = std::make_unique<Ventrix>();
    engine_->Events.JobDone = [this](int16_t&) { events_.push_back("JobDone"); };
    engine_->Events.JobCancelled = [this]() { events_.push_back("JobCancelled"); };
    State().changeLogFolder = (dir_ / "data").string();
    gsLoadMainWindow();
  }
  void TearDown() override {
    engine_.reset();
    ResetState();
    platform::ResetServices();
    ::unsetenv("QUORVEX_CONFIG_DIR");
  }
  std::string Setting(const char* key) {
    return platform::FileSettingsStore((dir_ / "config").string())
        .GetSetting(kEngineSettingsApp, "Settings", key, "-");
  }
  std::string Log(const char* section, const char* key) {
    return platform::FileSettingsStore((dir_ / "data").string())
        .GetSetting("TranslationChanges", section, key, "-");
  }
  // A job "Load" with a prompt step (waits before it runs) and a message step.
  std::shared_ptr<clsJob> MakeJob(const std::string& name = "Load") {
    std::string key;
    auto job = State().gJobs->Add(name, key);
    job->JobStep->ShowAtRun = false;
    for (const std::string code : {"PF", "PM"}) {
      std::string type = code, stepKey;
      job->Steps().Add(type, job.get(), 1, stepKey);
      int32_t at = job->LastPosition() + 1;
      job->InsertLine(at, stepKey);
    }
    State().gCurrentJob = job;
    return job;
  }
  std::string WriteSource(int lines) {
    const std::string path = (dir_ / "source.txt").string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= lines; ++i) out << "line " << i << "\r\n";
    return path;
  }
  std::shared_ptr<platform::ScriptedMessages> messages_;
  quorvex::test::TempFolder folder_{"qvx_window"};
  fs::path dir_;
  std::unique_ptr<Ventrix> engine_;
  std::vector<std::string> events_;
};

// ---- life cycle and settings ----

TEST_F(EngineWindow, FirstStartPlaceAndThePlaceStoredAtUnload) {
  WindowModel& w = State().window;
  EXPECT_EQ(w.left, 1000);
  EXPECT_EQ(w.top, 1000);
  EXPECT_EQ(w.width, 6500);
  EXPECT_EQ(w.height, 6500);
  EXPECT_EQ(w["cmbDrillType"].Text, "Excellon");
  EXPECT_EQ(w["cmbDrillType"].Items.size(), 4u);
  EXPECT_EQ(gTranslator().ViewTemplatesMode(), rowlex::ViewTemplatesModes::ViewSelectedOnly);
  EXPECT_EQ(w.splitterX, 500);  // the first layout with x 0
  w.left = 1234;
  w.top = 2345;
  w.width = 9000;
  w.height = 7000;
  gsUnloadMainWindow();
  EXPECT_EQ(Setting("MainLeft"), "1234");
  EXPECT_EQ(Setting("MainHeight"), "7000");
  EXPECT_EQ(State().gVentrix, nullptr);
  // The next load opens there; closing it minimised stores nothing.
  gsLoadMainWindow();
  EXPECT_EQ(w.left, 1234);
  EXPECT_EQ(w.width, 9000);
  w.minimised = true;
  w.left = 1;
  gsUnloadMainWindow();
  EXPECT_EQ(Setting("MainLeft"), "1234");
}

TEST_F(EngineWindow, CircuitBoardDirectoryFromAChosenPath) {
  // Nothing stored: the window's default, and the file prompt step's own.
  EXPECT_EQ(gfCircuitBoardDir(), "c:\\Circuit Board");
  EXPECT_EQ(gfCircuitBoardDir("c:\\Circuit Boards"), "c:\\Circuit Boards");
  struct Case {
    const char* path;
    const char* stored;
  };
  for (const Case c : {Case{"C:\\Circuit Boards\\B1\\gerber\\top.gbr", "C:\\Circuit Boards"},
                       Case{"/home/u/Circuit Boards/B1/gerber/top.gbr", "/home/u/Circuit Boards"},
                       Case{"/home/u/ckt/b2/top.gbr", "/home/u/ckt"},
                       Case{"/home/u/data/top.gbr", "/home/u/ckt"}}) {  // no such folder: nothing stored
    gsSaveCircuitBoardDir(c.path);
    EXPECT_EQ(Setting("CircuitBoardDirectory"), c.stored) << c.path;
  }
  EXPECT_EQ(gfCircuitBoardDir(), "/home/u/ckt");
}

TEST_F(EngineWindow, ClosingDuringAJobAsksAndCancelsClosingAfterARunAsksNothing) {
  auto job = MakeJob();
  engine_->RunJob();
  ASSERT_TRUE(job->CurrentStep);
  ASSERT_EQ(job->CurrentStep->Key, "PF1");
  messages_->QueueAnswer(MsgBoxResult::No);
  EXPECT_FALSE(gfMainWindowQueryClose());
  EXPECT_EQ(messages_->Last().text, "Cancel the current job?");
  EXPECT_EQ(messages_->Last().title, "Cancel Job");
  EXPECT_TRUE(events_.empty());
  messages_->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(gfMainWindowQueryClose());
  EXPECT_EQ(events_, (std::vector<std::string>{"JobDone", "JobCancelled"}));
  const size_t asked = messages_->Shown().size();
  EXPECT_TRUE(gfMainWindowQueryClose());
  EXPECT_EQ(messages_->Shown().size(), asked);
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(EngineWindow, SourceFilePromptAndOpenDialogFilter) {
  EXPECT_EQ(gfOpenDialogFilter("gbr,gtl"), "(*.gbr)|*.gbr|(*.gtl)|*.gtl|All (*.*)|*.*||");
  EXPECT_EQ(gfOpenDialogFilter("txt"), "(*.txt)|*.txt|All (*.*)|*.*||");
  EXPECT_EQ(gfOpenDialogFilter(""), "All (*.*)|*.*||");
  const std::string source = WriteSource(3);
  messages_->QueueText(source);
  PromptForSourceFile();
  EXPECT_EQ(messages_->Last().title, "Open Source File");
  EXPECT_EQ(State().gSourceFile, source);
  EXPECT_EQ(State().window["lstSourcePreview"].Items.size(), 3u);
  EXPECT_TRUE(State().window["lstSourcePreview"].Visible);
  messages_->QueueText((dir_ / "missing.txt").string());
  PromptForSourceFile();
  EXPECT_EQ(messages_->Last().text, "Could not load source file '" + (dir_ / "missing.txt").string() + "'!");
  EXPECT_EQ(messages_->Last().title, "Load Source File");
  messages_->QueueCancel();
  PromptForSourceFile();
  EXPECT_EQ(State().gSourceFile, source);
}

// ---- the change log and the translation report ----

// "Source File" of the View menu and its option button read the preview again, from a file
// prompt's own file (the database prompt's choice is the job's source file) or else from the
// job's source file, and beep whenever it cannot be listed.
TEST_F(EngineWindow, TheViewMenusSourceFileReloadsAndBeeps) {
  auto job = MakeJob();
  const std::string source = WriteSource(3);
  const std::string missing = (dir_ / "gone.txt").string();
  const std::string own = (dir_ / "own.txt").string();
  std::ofstream(own, std::ios::binary) << "own 1\r\nown 2\r\n";
  auto& prompt = *static_cast<clsPrompt*>(job->Steps().Item(std::string("PF1"))->GetClass());
  StepKind* message = job->Steps().Item(std::string("PM1"))->GetClass();
  struct Case {
    StepKind* current;
    int16_t promptType;
    std::string sourceFile, resultPath;
    const char* firstLine;  // of the preview afterwards
    int64_t beeps;
  };
  const std::vector<Case> cases = {
      {nullptr, 0, source, own, "line 1", 0},  {&prompt, 0, source, own, "own 1", 0},
      {&prompt, 1, source, own, "line 1", 0},  {message, 0, source, own, "line 1", 0},
      {&prompt, 3, source, own, "own 1", 0},   {nullptr, 0, missing, own, "marker", 1},
      {message, 0, missing, own, "marker", 1}, {&prompt, 0, source, missing, "marker", 1},
      {&prompt, 1, missing, own, "marker", 1}};
  WindowModel& w = State().window;
  std::vector<std::string>& shown = w["lstSourcePreview"].Items;
  for (const std::function<void()>& click : std::vector<std::function<void()>>{
           [] { gsViewMenuCommand("Source File"); }, [] { gsViewFilesClick(0); }}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(&c - cases.data()));
      shown = {"marker"};
      State().loadedSourcePath.clear();
      w["optViewFiles(0)"].Value = 0;
      w["optViewFiles(0)"].Enabled = false;
      w["lstSourcePreview"].Visible = false;
      job->CurrentClass = c.current;
      prompt.PromptType = c.promptType;
      prompt.ResultPath = c.resultPath;
      State().gSourceFile = c.sourceFile;
      const int64_t beeps = platform::CurrentDesktop().Beeps();
      click();
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.front(), c.firstLine);
      EXPECT_EQ(platform::CurrentDesktop().Beeps() - beeps, c.beeps);
      EXPECT_EQ(w["lstSourcePreview"].Visible, c.beeps == 0);
      EXPECT_EQ(w["optViewFiles(0)"].Value, 1);
      EXPECT_TRUE(w["optViewFiles(0)"].Enabled);
    }
  }
  // The file already listed is read again: a change on disk shows.
  job->CurrentClass = nullptr;
  State().gSourceFile = source;
  gsViewMenuCommand("Source File");
  ASSERT_EQ(shown.size(), 3u);
  WriteSource(4);
  gsViewMenuCommand("Source File");
  EXPECT_EQ(shown.size(), 4u);
}

// The step's preview: the prompt step previews the file it chose itself (nothing for the
// database prompt); any other step, and no step, the job's source file. Only with no step does
// a file that cannot be listed beep, and the file already listed is not read again.
TEST_F(EngineWindow, TheSourceFilePreviewOfEachStep) {
  auto job = MakeJob();
  const std::string source = WriteSource(3);
  const std::string missing = (dir_ / "gone.txt").string();
  const std::string own = (dir_ / "own.txt").string();
  std::ofstream(own, std::ios::binary) << "own 1\r\nown 2\r\n";
  auto& prompt = *static_cast<clsPrompt*>(job->Steps().Item(std::string("PF1"))->GetClass());
  StepKind* message = job->Steps().Item(std::string("PM1"))->GetClass();
  struct Case {
    StepKind* current;
    int16_t promptType;
    std::string sourceFile, resultPath;
    const char* firstLine;  // of the preview afterwards
    int64_t beeps;
  };
  const std::vector<Case> cases = {
      {nullptr, 0, source, own, "line 1", 0},  {&prompt, 0, source, own, "own 1", 0},
      {&prompt, 1, source, own, "marker", 0},  {message, 0, source, own, "line 1", 0},
      {&prompt, 3, source, own, "own 1", 0},   {nullptr, 0, missing, own, "marker", 1},
      {message, 0, missing, own, "marker", 0}, {&prompt, 0, source, missing, "marker", 0}};
  std::vector<std::string>& shown = State().window["lstSourcePreview"].Items;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases.data()));
    shown = {"marker"};
    State().loadedSourcePath.clear();
    job->CurrentClass = c.current;
    prompt.PromptType = c.promptType;
    prompt.ResultPath = c.resultPath;
    State().gSourceFile = c.sourceFile;
    const int64_t beeps = platform::CurrentDesktop().Beeps();
    gsPreviewStepSource();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.firstLine);
    EXPECT_EQ(platform::CurrentDesktop().Beeps() - beeps, c.beeps);
  }
  job->CurrentClass = nullptr;
  State().gSourceFile = source;
  gsPreviewStepSource();
  shown.push_back("kept");
  gsPreviewStepSource();
  EXPECT_EQ(shown.back(), "kept");
}

// A file the preview could not read is read once it can be: the list of another file is not
// taken for it.
TEST_F(EngineWindow, ASourceFileThatCouldNotBeListedIsListedOnceItCanBe) {
  const std::string first = WriteSource(3);
  const std::string later = (dir_ / "later.txt").string();
  const std::vector<std::string>& shown = State().window["lstSourcePreview"].Items;
  State().gSourceFile = first;
  gsPreviewStepSource();
  ASSERT_EQ(shown.front(), "line 1");
  State().gSourceFile = later;  // not there yet
  gsPreviewStepSource();
  EXPECT_EQ(shown.front(), "line 1");
  std::ofstream(later, std::ios::binary) << "later 1\r\n";
  gsPreviewStepSource();
  EXPECT_EQ(shown, std::vector<std::string>{"later 1"});
  // A file that is there but cannot be read empties the list and is read once it can be.
  if (::geteuid() != 0) {
    fs::permissions(later, fs::perms::none);
    State().loadedSourcePath.clear();
    EXPECT_FALSE(gfLoadSourceFileList(later, 500));
    EXPECT_FALSE(gfLoadSourceFileList(later, 500));
    fs::permissions(later, fs::perms::owner_read | fs::perms::owner_write);
    gsPreviewStepSource();
    EXPECT_EQ(shown, std::vector<std::string>{"later 1"});
  }
}

TEST_F(EngineWindow, ChangeLogAtLoadAfterANetListSaveAndAtUnload) {
  EXPECT_EQ(gfTranslationChangesPath(), (dir_ / "data" / "TranslationChanges.ini").string());
  for (const char* key : {"Parts", "Nets", "TestPoints", "Drill", "Layers"})
    EXPECT_EQ(Log("Changes", key), "No") << key;
  EXPECT_EQ(Log("Files", "New"), "No");
  EXPECT_EQ(Log("Files", "DBPath"), "");
  const std::regex date(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))");
  EXPECT_TRUE(std::regex_match(Log("Times", "StopTime"), date)) << Log("Times", "StopTime");
  EXPECT_NE(Bytes(gfTranslationChangesPath()).find("\r\n"), std::string::npos);
  // A net list saved by a save step.
  auto product = std::make_shared<qsb::Product>();
  auto board = std::make_shared<qsb::CircuitBoard>();
  engine_->SetProduct(product);
  engine_->SetCircuitBoard(board);
  std::string key;
  auto job = State().gJobs->Add("A", key);
  std::string type = "SD", stepKey;
  auto step = job->Steps().Add(type, job.get(), 1, stepKey);
  auto* save = static_cast<clsSaveToDB*>(step->GetClass());
  const std::string source = (dir_ / "nets.txt").string();
  std::ofstream(source, std::ios::binary) << "N GND R1 1\r\nN VCC R1 2\r\n";
  auto t = gTranslator().AddNewTemplate("T", false);
  t->AddLine("\"N\" Net Part Pin Save", 1);
  gTranslator().SetSourceFileName(source);
  ASSERT_TRUE(gTranslator().RunTemplate("T"));
  save->SourceName = "T";
  save->SaveType = 1;
  save->FillMappingTable();
  save->SetDBField(1, "Net Name");
  save->SetDBField(2, "Part Name");
  save->SetDBField(3, "Pin");
  ASSERT_TRUE(step->Run(3)) << step->RunError;
  // Other content of the file stays.
  platform::FileSettingsStore((dir_ / "data").string())
      .SaveSetting("TranslationChanges", "Other", "Kept", "1");
  gsUnloadMainWindow();
  EXPECT_EQ(Log("Changes", "Nets"), "Yes");
  for (const char* key : {"Parts", "TestPoints", "Drill", "Layers"})
    EXPECT_EQ(Log("Changes", key), "No") << key;
  EXPECT_EQ(Log("Other", "Kept"), "1");
  // A second window in the same engine life: "No" at load, the flag again at unload.
  gsLoadMainWindow();
  EXPECT_EQ(Log("Changes", "Nets"), "No");
  gsUnloadMainWindow();
  EXPECT_EQ(Log("Changes", "Nets"), "Yes");
}

TEST_F(EngineWindow, TwoTranslationReportsAppendedToOneFile) {
  const std::string source = (dir_ / "parts.txt").string();
  std::ofstream(source, std::ios::binary) << "R1 10k T\r\nC1 1u B\r\n";
  auto t = gTranslator().AddNewTemplate("Parts", false);
  t->AddLine("Ref Val Side Save", 1);
  gTranslator().SetSourceFileName(source);
  ASSERT_TRUE(gTranslator().RunTemplate("Parts"));
  gTranslator().AddNewTemplate("Empty", false);
  const std::string report = (dir_ / "report.txt").string();
  gsWriteTranslationReport("Empty", report);
  EXPECT_FALSE(fs::exists(report));  // no records: the file is not touched
  gsWriteTranslationReport("", report);
  EXPECT_FALSE(fs::exists(report));
  gsWriteTranslationReport("Parts", report);
  gsWriteTranslationReport("Parts", report);
  const std::string one = "\r\nTranslation Report Parts, Record Count: 2\r\n\r\nR1, 10k, T\r\nC1, 1u, B\r\n";
  EXPECT_EQ(Bytes(report), one + one);
  // Through the Templates menu, to the file chosen in the dialog.
  gTranslator().SetSelectedTemplate("Parts");
  const std::string menu = (dir_ / "menu.txt").string();
  messages_->QueueText(menu);
  ASSERT_TRUE(gsTemplatesMenuCommand("Print Template Results"));
  // A save prompt, so a new file can be named; the report replaces nothing, so it asks nothing.
  EXPECT_EQ(messages_->Last().kind, platform::PromptKind::SaveFile);
  EXPECT_FALSE(messages_->Last().asksBeforeReplacing);
  EXPECT_EQ(messages_->Last().title, "Write Template Results");
  EXPECT_EQ(messages_->Last().filter, "All (*.*)|*.*||");
  EXPECT_EQ(Bytes(menu), one);
}

// ---- the engine object ----

// With two engines alive the events go to the one made last; releasing the older one leaves the
// newer one registered, so its run still ends with JobDone.
TEST_F(EngineWindow, ReleasingAnOlderEngineKeepsTheNewerOnesEvents) {
  auto newer = std::make_unique<Ventrix>();
  std::vector<std::string> newerEvents;
  newer->Events.JobDone = [&](int16_t&) { newerEvents.push_back("JobDone"); };
  engine_.reset();
  EXPECT_EQ(State().gVentrix, newer.get());
  MakeJob();
  State().gJobs->EndJobs();
  EXPECT_EQ(newerEvents, std::vector<std::string>{"JobDone"});
  EXPECT_TRUE(events_.empty());
  newer.reset();
  EXPECT_EQ(State().gVentrix, nullptr);
}

// A new engine starts with one empty prompt-selection row, whatever the engine before it chose,
// and loads its window (also without a screen): the change log is reset, the run layout set.
TEST_F(EngineWindow, ANewEngineStartsWithOneEmptyPromptLayerRowAndItsWindowLoaded) {
  PromptLayer chosen;
  chosen.Path = (dir_ / "old_top.gbr").string();
  State().gPromptLayers = {chosen, chosen};
  State().partsChanged = true;
  State().gLastFolder = (dir_ / "picked").string() + "/";
  State().gNetShiftX = 2;
  State().gNetShiftY = -3;
  engine_->UnloadVentrix();
  engine_.reset();
  ASSERT_EQ(Log("Changes", "Parts"), "Yes");
  State().window["tvJob"].Visible = true;
  engine_ = std::make_unique<Ventrix>();
  // The folder picked and the net shift of the earlier engine are gone.
  EXPECT_TRUE(State().gLastFolder.empty());
  EXPECT_EQ(State().gNetShiftX, 0.0f);
  EXPECT_EQ(State().gNetShiftY, 0.0f);
  ASSERT_EQ(State().gPromptLayers.size(), 1u);
  EXPECT_TRUE(State().gPromptLayers.front().Path.empty());
  EXPECT_TRUE(State().window.loaded);
  EXPECT_FALSE(State().window.visible);
  EXPECT_EQ(Log("Changes", "Parts"), "No");
  EXPECT_FALSE(State().window["tvJob"].Visible);
}

// The caption names the loaded file by its title before the first "."; a name that is no
// translation file changes nothing. The product works in inches from SetProduct on.
TEST_F(EngineWindow, TheCaptionAfterLoadTemplateAndTheProductsUnits) {
  const fs::path folder = dir_ / "some.folder";
  fs::create_directories(folder);
  const std::string path = (folder / "Std.Gerber.gmj").string();
  std::ofstream(path, std::ios::binary)
      << "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9\r\nStartUpJob A\r\n\r\n"
         "Start Job A\r\nStart StepList\r\nEnd StepList\r\nEnd Job\r\n";
  engine_->SetCaption("before");
  EXPECT_FALSE(engine_->LoadTemplate(""));
  EXPECT_EQ(engine_->Caption(), "before");
  ASSERT_TRUE(engine_->LoadTemplate(path));
  EXPECT_EQ(engine_->Caption(), "Ventrix Data Translation System: Std");
  auto product = std::make_shared<qsb::Product>();
  product->Header().SetUnit(qsb::qviUnits::qvCentimeters);
  product->Header().SetGridValue(5);
  engine_->SetProduct(product);
  EXPECT_EQ(product->Header().Unit(), qsb::qviUnits::qvInches);
  EXPECT_EQ(product->Header().GridValue(), 1);
}

// Visible and Caption reach the window on screen.
TEST_F(EngineWindow, VisibleAndCaptionReachTheWindow) {
  struct Host : VentrixWindowHost {
    std::vector<std::string> calls;
    void ShowWindow() override { calls.push_back("show"); }
    void HideWindow() override { calls.push_back("hide"); }
    void CloseWindow() override {}
    void ModelChanged() override { calls.push_back("sync " + State().window.caption); }
    void PopupMenu(const std::string&) override {}
  };
  auto* host = new Host;
  RegisterWindowHost([host] { return std::unique_ptr<VentrixWindowHost>(host); });
  gsUnloadMainWindow();
  gsLoadMainWindow();
  ASSERT_EQ(WindowHost(), host);
  host->calls.clear();  // the load's own refresh
  engine_->SetVisible(false);
  EXPECT_FALSE(engine_->Visible());
  engine_->SetVisible(true);
  EXPECT_TRUE(engine_->Visible());
  engine_->SetCaption("Title");
  EXPECT_EQ(host->calls, (std::vector<std::string>{"hide", "show", "sync Title"}));
  gsUnloadMainWindow();
  RegisterWindowHost(nullptr);
}

// ---- the job tree and the Edit Steps menu ----

TEST_F(EngineWindow, LoadingAJobFileSelectsTheLogFileView) {
  const std::string path = (dir_ / "two.gmj").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9\r\n"
           "StartUpJob A\r\n\r\nStart Job A\r\nStart StepList\r\n  Load LL1\r\nEnd StepList\r\n"
           "End Job\r\n\r\nStart Job B\r\nEnd Job\r\n";
  }
  WindowModel& w = State().window;
  gsSetViewFileOption(0);
  EXPECT_FALSE(w["optViewFiles(1)"].Enabled);
  ASSERT_TRUE(engine_->LoadTemplate(path));
  EXPECT_TRUE(w["optViewFiles(1)"].Enabled);
  EXPECT_EQ(w["optViewFiles(1)"].Value, 1);
  EXPECT_EQ(w["optViewFiles(0)"].Value, 0);
  EXPECT_EQ(w.mousePointer, 0);  // the wait cursor is gone again
}

TEST_F(EngineWindow, NodeClicksAndTheIgnoreFlagAroundThePopUp) {
  auto job = MakeJob();
  // Listing a job the engine does not hold is no error: the tree is left empty.
  ASSERT_TRUE(gfListJobs("Load", false));
  EXPECT_GT(State().jobTree.Count(), 0u);
  EXPECT_TRUE(gfListJobs("NoSuchJob", false));
  EXPECT_EQ(State().jobTree.Count(), 0u);
  gfListJobs("Load", false);
  gsJobTreeNodeClick("PF1");
  EXPECT_EQ(State().gCurrentNodeKey, "PF1");
  EXPECT_EQ(job->CurrentStep->Key, "PF1");
  EXPECT_EQ(State().window.currentPanel, "picPrompt");
  EXPECT_TRUE(State().window["tvJob"].Visible);
  EXPECT_FALSE(State().window["sbStepStatus"].Visible);
  gsJobTreeNodeClick("EndJobLoad");
  EXPECT_EQ(job->CurrentStep, job->JobStep);
  EXPECT_EQ(State().window.currentPanel, "picJob");
  // A host whose pop-up gets a node click while it is open: the click only clears the flag.
  struct Host : VentrixWindowHost {
    std::vector<std::string> menus;
    void ShowWindow() override {}
    void HideWindow() override {}
    void CloseWindow() override {}
    void ModelChanged() override {}
    void PopupMenu(const std::string& menu) override {
      menus.push_back(menu);
      EXPECT_TRUE(State().window.ignoreNodeClick);
      gsJobTreeNodeClick("PM1");
    }
  };
  auto* host = new Host;
  RegisterWindowHost([host] { return std::unique_ptr<VentrixWindowHost>(host); });
  gsUnloadMainWindow();
  gsLoadMainWindow();
  gsJobTreeMouseDown(1);
  EXPECT_TRUE(host->menus.empty());
  gsJobTreeMouseDown(2);
  EXPECT_EQ(host->menus, std::vector<std::string>{"Edit Steps"});
  EXPECT_EQ(job->CurrentStep, job->JobStep);  // the click in the pop-up was ignored
  EXPECT_FALSE(State().window.ignoreNodeClick);
  // A splitter drop sets the flag until the next click.
  gsJobTreeSplitterDrop(2000);
  EXPECT_EQ(State().window.splitterX, 2000);
  gsJobTreeNodeClick("PM1");
  EXPECT_EQ(job->CurrentStep, job->JobStep);
  gsJobTreeNodeClick("PM1");
  EXPECT_EQ(job->CurrentStep->Key, "PM1");
  gsUnloadMainWindow();
  RegisterWindowHost(nullptr);
}

TEST_F(EngineWindow, EditStepsEnabling) {
  auto enabled = [](const char* caption) {
    for (size_t i = 0; i < kEditStepsItems.size(); ++i)
      if (std::string(kEditStepsItems[i]) == caption)
        return State().window["mnuJobEdit(" + std::to_string(i) + ")"].Enabled;
    return false;
  };
  struct Case {
    bool job, step;
    bool add, others;
  };
  for (const Case c :
       {Case{false, false, false, false}, Case{true, false, true, false}, Case{true, true, true, true}}) {
    ResetState();
    State().gJobs = std::make_shared<colJobs>();
    if (c.job) {
      auto job = MakeJob();
      if (c.step) job->CurrentStep = job->Steps().Item(std::string("PF1"));
    }
    gsEnableEditStepsMenu();
    EXPECT_EQ(enabled("Add Step.."), c.add);
    for (const char* item :
         {"Delete Step", "Move Down", "Move Up", "Indent", "Outdent", "Edit Margin Notes", "Run Step"})
      EXPECT_EQ(enabled(item), c.others) << item;
    EXPECT_TRUE(enabled("Rename Step"));
    EXPECT_FALSE(State().window["mnuJobEdit(2)"].Visible);  // "Skip Step" is hidden
  }
}

TEST_F(EngineWindow, StepsWithoutAKindAddedFromTheMenuKeepTheirCodeInTheFile) {
  auto job = MakeJob();
  gfListJobs("Load", false);
  for (int item : {1, 2, 4, 15, 18}) {  // Make Table, Action SQL, Delete Table, View Database, Delete From Database
    gsJobTreeNodeClick("StartJobLoad");
    messages_->QueueText("Q" + std::to_string(item));
    gsAddJobStep(item);
  }
  const std::string file = (dir_ / "kindless.gmj").string();
  gsSaveTranslationFile(file);
  ResetState();
  engine_ = std::make_unique<Ventrix>();
  ASSERT_TRUE(gfLoadTranslationFile(file));
  auto back = State().gJobs->GetJobFromName("Load");
  ASSERT_TRUE(back);
  for (const char* key : {"MT1", "RS1", "DT1", "VW1", "DD1"}) {
    auto step = back->Steps().Item(std::string(key));
    ASSERT_TRUE(step) << key;
    EXPECT_EQ(step->StepType, std::string(key, 2)) << key;
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("  RunSQL RS1"), std::string::npos);
}

TEST_F(EngineWindow, AllNineteenAddStepItems) {
  auto job = MakeJob();
  struct Expect {
    const char* prompt;
    const char* title;
    const char* description;
  };
  const Expect expected[19] = {{"Enter the Template Name.", "Add Template", "TemplateRules"},
                               {nullptr, nullptr, ""},
                               {"Enter the Action SQL Name.", "Add Action SQL", ""},
                               {nullptr, nullptr, ""},
                               {nullptr, nullptr, ""},
                               {nullptr, nullptr, "PopUpMessage"},
                               {nullptr, nullptr, "Prompt"},
                               {nullptr, nullptr, "GetFormat"},
                               {nullptr, nullptr, "Selection"},
                               {nullptr, nullptr, "RunJob"},
                               {nullptr, nullptr, "Load"},
                               {nullptr, nullptr, "Search"},
                               {nullptr, nullptr, "FileIncludesString"},
                               {nullptr, nullptr, "SaveToDatabase"},
                               {nullptr, nullptr, "MoveDataFromTable"},
                               {nullptr, nullptr, ""},
                               {nullptr, nullptr, "PrintReport"},
                               {nullptr, nullptr, "RenameRecords"},
                               {nullptr, nullptr, ""}};
  gfListJobs("Load", false);
  gsJobTreeNodeClick("StartJobLoad");
  for (int i = 0; i < 19; ++i) {
    const int32_t before = job->Steps().Count();
    messages_->ClearShown();
    if (expected[i].prompt) messages_->QueueText("  Step" + std::to_string(i) + " ");
    gsAddJobStep(i);
    ASSERT_EQ(job->Steps().Count(), before + 1) << kAddStepItems[static_cast<size_t>(i)].caption << " "
                                                << (messages_->Shown().empty() ? "" : messages_->Last().text);
    auto step = job->Steps().Item(State().gCurrentNodeKey);
    ASSERT_TRUE(step) << i;
    const std::string code = kAddStepItems[static_cast<size_t>(i)].code;
    EXPECT_EQ(step->StepType, code == "RJ" ? "SJ" : code) << i;
    if (expected[i].prompt) {
      ASSERT_FALSE(messages_->Shown().empty()) << i;
      EXPECT_EQ(messages_->Shown()[0].text, expected[i].prompt);
      EXPECT_EQ(messages_->Shown()[0].title, expected[i].title);
    } else {
      EXPECT_TRUE(messages_->Shown().empty()) << i;
      EXPECT_EQ(step->Name, "");
    }
    if (*expected[i].description) {
      EXPECT_EQ(step->StepDescription, expected[i].description) << i;
    }
    EXPECT_EQ(State().jobTree.Selected() ? State().jobTree.Selected()->Key() : "", step->Key);
    // The new step's node stands out: blue background, white text.
    const platform::TreeNode* node = State().jobTree.Find(step->Key);
    ASSERT_TRUE(node) << i;
    EXPECT_EQ(node->BackColor(), 0xFF0000) << i;
    EXPECT_EQ(node->Color(), 0xFFFFFF) << i;
  }
  EXPECT_EQ(job->Steps().Item(std::string("RT1"))->Name, "Step0");  // trimmed
  EXPECT_EQ(job->Steps().Item(std::string("RS1"))->Name, "  Step2 ");  // as answered
  std::string name = "Step0";
  EXPECT_TRUE(gTranslator().TemplateLoaded(name));
  // An empty name adds nothing; no job: "No Job Selected!".
  // A template name of blanks is empty once trimmed; an Action SQL name is taken as answered.
  int32_t count = job->Steps().Count();
  messages_->QueueText("   ");
  gsAddJobStep(0);
  EXPECT_EQ(job->Steps().Count(), count);
  gsJobTreeNodeClick("StartJobLoad");
  messages_->QueueText("   ");
  gsAddJobStep(2);
  ASSERT_EQ(job->Steps().Count(), count + 1);
  EXPECT_EQ(job->Steps().Item(std::string("RS2"))->Name, "   ");
  // A new step whose key another kind's step already holds: the key's failure, not the
  // "already a step of that name" message.
  std::string selection = "SJ", taken = "LL2";  // the menu made LL1 above
  ASSERT_TRUE(job->Steps().Add(selection, job.get(), 1, taken));
  count = job->Steps().Count();
  gsJobTreeNodeClick("StartJobLoad");
  messages_->ClearShown();
  gsAddJobStep(10);
  EXPECT_EQ(job->Steps().Count(), count);
  ASSERT_EQ(messages_->Shown().size(), 1u);
  EXPECT_NE(messages_->Last().text, "There is already an step of that name!");
  EXPECT_EQ(messages_->Last().text, platform::Error(platform::err::kDuplicateKey, "").Description());
  // A selected key that names no node of the job (none selected yet): the error, no step.
  for (const std::string key : {"", "XX9"}) {
    State().gCurrentNodeKey = key;
    messages_->ClearShown();
    gsAddJobStep(10);
    EXPECT_EQ(job->Steps().Count(), count) << key;
    ASSERT_EQ(messages_->Shown().size(), 1u) << key;
    EXPECT_EQ(messages_->Last().text, "Object variable or With block variable not set") << key;
  }
  State().gCurrentJob = nullptr;
  gsAddJobStep(5);
  EXPECT_EQ(messages_->Last().text, "No Job Selected!");
  EXPECT_EQ(messages_->Last().title, "Add Step");
}

TEST_F(EngineWindow, DeleteMoveIndentRenameAndTheJobSelector) {
  auto job = MakeJob();
  gfListJobs("Load", false);
  gsJobTreeNodeClick("PM1");
  // Delete answered No: the step stays, the selection goes and the primary step shows.
  messages_->QueueAnswer(MsgBoxResult::No);
  ASSERT_TRUE(gsEditStepsCommand("Delete Step"));
  EXPECT_EQ(messages_->Last().title, "Delete Step");
  EXPECT_TRUE(job->Steps().Item(std::string("PM1")));
  EXPECT_EQ(State().gCurrentNodeKey, "");
  EXPECT_EQ(job->CurrentStep, job->JobStep);
  // Moves.
  gsJobTreeNodeClick("PM1");
  job->JobChanged = false;
  gsEditStepsCommand("Move Down");  // the last line: nothing moves, not marked
  EXPECT_EQ(job->Lines()[2], "PM1");
  EXPECT_FALSE(job->JobChanged);
  gsEditStepsCommand("Move Up");
  EXPECT_EQ(job->Lines()[1], "PM1");
  EXPECT_TRUE(job->JobChanged);
  EXPECT_EQ(State().jobTree.Selected()->Key(), "PM1");
  // Indent on the first line changes nothing but marks; then under the prompt.
  job->JobChanged = false;
  gsEditStepsCommand("Indent");
  EXPECT_EQ(job->Steps().Item(std::string("PM1"))->Indent, 1);
  EXPECT_TRUE(job->JobChanged);
  gsEditStepsCommand("Move Down");
  gsEditStepsCommand("Indent");
  EXPECT_EQ(job->Steps().Item(std::string("PM1"))->Indent, 2);
  EXPECT_EQ(job->Steps().Item(std::string("PM1"))->ParentKey, "PF1");
  gsEditStepsCommand("Outdent");
  gsEditStepsCommand("Outdent");
  EXPECT_EQ(job->Steps().Item(std::string("PM1"))->Indent, 0);
  gsEditStepsCommand("Outdent");
  EXPECT_EQ(job->Steps().Item(std::string("PM1"))->Indent, 0);
  // Rename.
  messages_->QueueText("Ask");
  gsEditStepsCommand("Rename Step");
  EXPECT_EQ(messages_->Last().text, "Enter the step name.");
  EXPECT_EQ(messages_->Last().title, "Rename Current Step");
  EXPECT_EQ(job->Steps().Item(std::string("PM1"))->Name, "Ask");
  EXPECT_EQ(State().jobTree.Find("PM1")->Text(), "PopUpMessage Ask");
  job->CurrentStep = nullptr;
  gsEditStepsCommand("Rename Step");
  EXPECT_EQ(messages_->Last().text, "No Step Selected!");
  EXPECT_EQ(messages_->Last().title, "Rename Step");
  // Delete answered Yes.
  gsJobTreeNodeClick("PM1");
  messages_->QueueAnswer(MsgBoxResult::Yes);
  gsEditStepsCommand("Delete Step");
  EXPECT_FALSE(job->Steps().Item(std::string("PM1")));
  EXPECT_FALSE(State().jobTree.Find("PM1"));
  // The job selector.
  auto other = MakeJob("Other");
  State().gCurrentJob = job;
  gsPanelEvent("cmbJobs", PanelEvent::Click, "Other");
  EXPECT_EQ(State().gCurrentJob, other);
  EXPECT_TRUE(State().jobTree.Find("StartJobOther"));
  EXPECT_FALSE(State().jobTree.Find("StartJobLoad"));
  EXPECT_EQ(other->CurrentStep, other->JobStep);
  gsPanelEvent("cmbJobs", PanelEvent::Click, "Nobody");
  EXPECT_EQ(messages_->Last().text, "Can't Find the Job Nobody!");
  EXPECT_EQ(messages_->Last().title, "Select Job");
  EXPECT_EQ(State().gCurrentJob, other);
}

TEST_F(EngineWindow, AReportFileChosenDuringAJobRunGoesOnWithoutNext) {
  auto job = MakeJob();
  auto prompt = job->Steps().Item(std::string("PF1"));
  dynamic_cast<clsPrompt*>(prompt->GetClass())->PromptType = 2;
  engine_->RunJob();
  ASSERT_EQ(job->CurrentStep, prompt);
  ASSERT_TRUE(State().gWaiting);
  const std::string report = (dir_ / "report.txt").string();
  messages_->QueueText(report);
  gsPanelEvent("cmdBrowse", PanelEvent::Click, "");
  // The report need not exist yet: it is asked with a save prompt that asks nothing more.
  ASSERT_FALSE(messages_->Shown().empty());
  EXPECT_EQ(messages_->Shown().front().kind, platform::PromptKind::SaveFile);
  EXPECT_FALSE(messages_->Shown().front().asksBeforeReplacing);
  EXPECT_EQ(State().window["lblPromptResult"].Caption, report);
  bool listed = false;
  for (const std::string& line : State().jobResults)
    listed = listed || line.find("Selected Report File: " + report) != std::string::npos;
  EXPECT_TRUE(listed);
  EXPECT_EQ(events_, std::vector<std::string>{"JobDone"});  // the message step ran, the job ended
}

TEST_F(EngineWindow, AnAccessDatabaseChosenButMissingIsCopiedFromTheEmptyOne) {
  fs::create_directories(dir_ / "engine");
  std::ofstream(dir_ / "engine" / "EmptyAccessDatabase.mdb", std::ios::binary) << "empty db";
  State().engineFolder = (dir_ / "engine").string();
  struct Case {
    const char* chosen;
    bool testRun;
    bool emptyThere;
    const char* made;  // "" when no file is made
    const char* line;  // "" when the step fails
    const char* named;  // the database's name
  };
  fs::create_directories(dir_ / "dir.d");
  const Case cases[] = {
      {"x.dat", false, true, "x.mdb", "Created Access Database: ", "x.mdb"},
      {"y", false, true, "y.mdb", "Created Access Database: ", "y.mdb"},
      // Only the file's own name loses its extension, never a folder above it.
      {"dir.d/w", false, true, "dir.d/w.mdb", "Created Access Database: ", "dir.d/w.mdb"},
      {"t.dat", true, true, "", "Created Access Database: ", "t.mdb"},  // a test run copies nothing
      {"z.dat", false, false, "", "", "z.mdb"},                         // no empty database: 31006
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    events_.clear();
    engine_ = std::make_unique<Ventrix>();
    engine_->Events.JobDone = [this](int16_t&) { events_.push_back("JobDone"); };
    State().jobResults.clear();
    State().gTestRun = c.testRun;
    if (!c.emptyThere) fs::remove(dir_ / "engine" / "EmptyAccessDatabase.mdb");
    auto job = MakeJob("Db" + std::string(c.chosen));
    dynamic_cast<clsPrompt*>(job->Steps().Item(std::string("PF1"))->GetClass())->PromptType = 5;
    engine_->RunJob();
    const std::string chosen = (dir_ / c.chosen).string();
    messages_->QueueText(chosen);
    gsPanelEvent("cmdBrowse", PanelEvent::Click, "");
    const std::string expected = (dir_ / c.named).string();
    bool listed = false;
    for (const std::string& line : State().jobResults)
      listed = listed || line == "  " + std::string(c.line) + expected;
    EXPECT_EQ(listed, *c.line != 0);
    EXPECT_EQ(fs::exists(expected), *c.made != 0);
    if (*c.made) { EXPECT_EQ(Bytes(expected), "empty db"); }
    EXPECT_FALSE(fs::exists(expected + ".part"));
    if (!*c.line) { EXPECT_NE(messages_->Last().text.find("Fatal Error running step"), std::string::npos); }
  }
  State().gTestRun = false;
}

TEST_F(EngineWindow, AJobChosenInTheRunLayoutIsShownInTheEditLayout) {
  auto job = MakeJob();
  MakeJob("Other");
  engine_->ShowMain();  // the run layout: status bar shown, tree hidden
  WindowModel& w = State().window;
  ASSERT_TRUE(w["sbStepStatus"].Visible);
  for (int i = 0; i < 4; ++i) w["cmdRunJob(" + std::to_string(i) + ")"].Enabled = true;
  w["pgbJob"].Visible = true;
  gsPanelEvent("cmbJobs", PanelEvent::Click, "Load");
  EXPECT_EQ(job->CurrentStep, job->JobStep);
  EXPECT_FALSE(w["sbStepStatus"].Visible);
  EXPECT_FALSE(w["pgbJob"].Visible);
  EXPECT_TRUE(w["tvJob"].Visible);
  EXPECT_FALSE(w["frameMarginNote"].Visible);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(w["cmdRunJob(" + std::to_string(i) + ")"].Enabled) << i;
}

}  // namespace
}  // namespace ventrix

namespace ventrix {
namespace {

// One node at a time is drawn selected: the one the user clicked or the step just added, also
// after the tree is listed again.
TEST_F(EngineWindow, OnlyTheSelectedNodeIsDrawnWhiteOnBlue) {
  MakeJob();
  gfListJobs("Load", false);
  auto colours = [](const std::string& key) {
    const platform::TreeNode* node = State().jobTree.Find(key);
    return node ? std::pair<int32_t, int32_t>{node->Color(), node->BackColor()} : std::pair<int32_t, int32_t>{};
  };
  const std::pair<int32_t, int32_t> selected{0xFFFFFF, 0xFF0000}, plain{0x000000, 0xFFFFFF};
  gsJobTreeNodeClick("PF1");
  gsAddJobStep(5);  // "Pop Up Message" after PF1
  const std::string added = State().gCurrentNodeKey;
  EXPECT_EQ(colours(added), selected);
  gsJobTreeNodeClick("PM1");
  EXPECT_EQ(colours(added), plain);
  EXPECT_EQ(colours("PM1"), selected);
  gsJobTreeNodeClick("PF1");
  EXPECT_EQ(colours("PM1"), plain);
  EXPECT_EQ(colours("PF1"), selected);
  gsEditStepsCommand("Move Down");  // the tree is listed afresh
  EXPECT_EQ(colours("PF1"), selected);
  EXPECT_EQ(State().jobTree.Selected()->Key(), "PF1");
}

// "Run Step" starts its single step without the net shift an earlier run left.
TEST_F(EngineWindow, RunStepResetsTheNetShift) {
  MakeJob();
  gfListJobs("Load", false);
  gsJobTreeNodeClick("PM1");
  State().gNetShiftX = 0.25f;
  State().gNetShiftY = 0.5f;
  gsEditStepsCommand("Run Step");
  EXPECT_EQ(State().gNetShiftX, 0);
  EXPECT_EQ(State().gNetShiftY, 0);
}

// Controls no fill sets: "Run Immediately" on and "Inches" chosen from the window's load.
TEST_F(EngineWindow, RunImmediatelyAndInchesStartChosen) {
  WindowModel& w = State().window;
  EXPECT_EQ(w["chkRunImmediate"].Value, 1);
  EXPECT_EQ(w["optUnits(0)"].Value, 1);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(w["optUnits(" + std::to_string(i) + ")"].Value, 0) << i;
}

}  // namespace
}  // namespace ventrix
