#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "tests/common/temp_folder.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/job_commands.h"
#include "translator/editor/run_commands.h"
#include "translator/editor/window_life.h"
#include "translator/files/translation_file.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/selection_step.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

// Records the source file and layer of each run of its job.
class RecordingKind final : public StepKind {
 public:
  std::vector<std::string>* log = nullptr;
  bool Run(clsStep& step) override {
    log->push_back(step.ParentJob->Name + ":" + State().gCurrentLayerID + ":" +
                   std::filesystem::path(State().gSourceFile).filename().string());
    return true;
  }
};

class Selection : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    messages_ = platform::UseScriptedMessages();
    engine_ = std::make_unique<Ventrix>();
    engine_->Events.JobDone = [this](int16_t&) { ++done_; };
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    engine_.reset();
    ResetState();
  }
  std::shared_ptr<clsJob> Job(const std::string& name) {
    std::string key;
    auto job = State().gJobs->Add(name, key);
    job->JobStep->ShowAtRun = false;
    return job;
  }
  std::shared_ptr<clsStep> Add(const std::shared_ptr<clsJob>& job, const std::string& code,
                               int16_t level = 1) {
    std::string type = code, key;
    auto step = job->Steps().Add(type, job.get(), level, key);
    int32_t at = job->LastPosition() + 1;
    job->InsertLine(at, key);
    return step;
  }
  std::shared_ptr<clsStep> Recording(const std::shared_ptr<clsJob>& job, const std::string& code = "LL") {
    auto step = Add(job, code);
    auto kind = std::make_unique<RecordingKind>();
    kind->log = &runs_;
    step->StepClass = std::move(kind);
    step->WaitBeforeRun = false;
    return step;
  }
  clsSelection& Kind(const std::shared_ptr<clsStep>& step) {
    return *static_cast<clsSelection*>(step->GetClass());
  }

  std::shared_ptr<platform::ScriptedMessages> messages_;
  std::unique_ptr<Ventrix> engine_;
  quorvex::test::TempFolder folder_{"qvx_sel"};
  std::filesystem::path dir_;
  std::vector<std::string> runs_;
  int done_ = 0;
};

TEST_F(Selection, ListingAndClicks) {
  auto a = Job("A");
  auto b = Job("B");
  b->JobStep->StepHeading = "The B files";
  b->JobStep->SetExample("x y\r\n\r\nz\r\n");
  auto c = Job("C");
  State().gCurrentJob = a;
  auto step = Add(a, "SJ");
  Kind(step).AddSelection("B");
  Kind(step).AddSelection("Gone");
  Kind(step).AddSelection("C");
  step->StepRunMode = 3;
  Kind(step).Show(*step);
  const std::vector<std::string>& list = State().window["lstSelection"].Items;
  ASSERT_GE(list.size(), 7u);
  EXPECT_EQ(list[0], "Job: B");
  EXPECT_EQ(list[1], "   Description: The B files");
  EXPECT_EQ(list[2], "   Example  " + std::string(51, '-'));
  EXPECT_EQ(list[2].size(), 63u);
  EXPECT_EQ(list[3], "     x y");
  EXPECT_EQ(list[4], "     z");
  EXPECT_EQ(list[5], std::string(67, '-'));
  EXPECT_EQ(list[6], "Job: C");
  EXPECT_EQ(State().gSelectedJob, b);  // the first listed job is picked when the panel shows
  Kind(step).ShowSelection(8);         // a click on C's lines
  EXPECT_EQ(State().gSelectedJob, c);
  EXPECT_EQ(State().window["sbStepStatus"].Text, "Selected Job: C");

  // Not run immediately: only the choice is recorded.
  Kind(step).RunImmediately = false;
  EXPECT_TRUE(Kind(step).Run(*step));
  EXPECT_EQ(step->Result(0), "Selected Job: ");
  EXPECT_EQ(State().gCurrentJob, a);

  // Editing the list.
  Kind(step).RemoveSelection("Gone");
  EXPECT_EQ(Kind(step).JobList, (std::vector<std::string>{"B", "C"}));
  clsSelection twice;
  twice.AddSelection("X");
  twice.AddSelection("X");
  twice.RemoveSelection("X");
  EXPECT_EQ(twice.JobList, (std::vector<std::string>{"", ""}));
  twice.AddSelection("Y");
  EXPECT_EQ(twice.JobList, (std::vector<std::string>{"", "Y"}));
}

TEST_F(Selection, TheListIsPlacedOnEveryShow) {
  // Editing puts the list below the job combo; a run (here "Run Step") puts it at the panel's
  // top, where the combo and the buttons are hidden. Each show places it again, whatever the
  // show before it was.
  gsLoadMainWindow();
  auto a = Job("A");
  Job("B");
  State().gCurrentJob = a;
  auto step = Add(a, "SJ");
  Kind(step).AddSelection("B");
  WindowModel& w = State().window;
  for (int round = 0; round < 2; ++round) {
    gsShowNodeStep(step->Key);
    EXPECT_TRUE(w["cmbSelection"].Visible) << round;
    EXPECT_EQ(w["lstSelection"].Top, w["cmbSelection"].Top + w["cmbSelection"].Height + 20) << round;
    EXPECT_GT(w["lstSelection"].Top, 20) << round;
    ASSERT_TRUE(gsEditStepsCommand("Run Step")) << round;  // waits, shown for the run
    EXPECT_FALSE(w["cmbSelection"].Visible) << round;
    EXPECT_EQ(w["lstSelection"].Top, 20) << round;
    EXPECT_EQ(w["lstSelection"].Items.front(), "Job: B") << round;
    gsRunButtonClick(0);  // Cancel: back to editing
  }
}

TEST_F(Selection, JobNamesThatLookLikeKeysRoundTrip) {
  ASSERT_TRUE(gfLoadTranslationFile(std::string(QUORVEX_TEST_DATA) + "/translator/sample.gmj"));
  auto a = State().gJobs->GetJobFromName("A");
  auto& sj = Kind(a->Steps().Item(std::string("SJ1")));
  EXPECT_EQ(sj.JobList, (std::vector<std::string>{"AB", "End Selection Job", "NoSelect Test"}));
  EXPECT_FALSE(sj.NoSelect);
  auto& rj = Kind(a->Steps().Item(std::string("SJ2")));
  EXPECT_TRUE(rj.NoSelect);
  EXPECT_EQ(rj.JobList, std::vector<std::string>{"C"});
}

TEST_F(Selection, AListWithoutItsEndLineStopsAtTheBlockEnd) {
  // The select-job list lacks "End SelectJobList": the block's end line still ends it, and the
  // next job of the file is read as a job, not as names in the list.
  const std::filesystem::path file = dir_ / "no_list_end.gmj";
  {
    std::ofstream out(file);
    out << gfTranslationFileHeader() << "\nStartUpJob A\n\nStart Job A\nStart StepList\n"
        << "  PrimaryStep JS1\n  Selection SJ1\nEnd StepList\n"
        << "Start Selection SJ1\n   Start Specific\n     NoSelect False\n     Start SelectJobList\n"
        << "       B\n       C\nEnd Selection\nEnd Job\n\n"
        << "Start Job C\nStart StepList\n  PrimaryStep JS1\n  Load LL1\nEnd StepList\n"
        << "Start Load LL1\n   Start Specific\n   Load Type Gerber\nEnd Load\nEnd Job\n";
  }
  ASSERT_TRUE(gfLoadTranslationFile(file.string()));
  auto check = [&](const char* when) {
    auto a = State().gJobs->GetJobFromName("A");
    ASSERT_TRUE(a) << when;
    EXPECT_EQ(Kind(a->Steps().Item(std::string("SJ1"))).JobList, (std::vector<std::string>{"B", "C"})) << when;
    auto c = State().gJobs->GetJobFromName("C");
    ASSERT_TRUE(c) << when;
    EXPECT_TRUE(c->Steps().Item(std::string("LL1"))) << when;
  };
  check("loaded");
  // Saved and read back, the file keeps both jobs and the list its two names.
  gsSaveTranslationFile(file.string());
  ResetState();
  engine_ = std::make_unique<Ventrix>();
  ASSERT_TRUE(gfLoadTranslationFile(file.string()));
  check("saved and read back");
}

TEST_F(Selection, RunJobAndTheCallChain) {
  auto a = Job("A");
  auto b = Job("B");
  Recording(b);
  auto call = Add(a, "RJ");
  Kind(call).AddSelection("B");
  Recording(a);
  State().gCurrentJob = a;
  engine_->RunJob();
  EXPECT_EQ(runs_, (std::vector<std::string>{"B::", "A::"}));  // B runs, then A goes on after the step
  EXPECT_EQ(done_, 1);

  // A job that runs itself: 31001 and a message. Nothing waited before the step, so the run
  // stops there and the window's Cancel ends it.
  ResetState();
  engine_ = std::make_unique<Ventrix>();
  auto self = Job("Self");
  auto again = Add(self, "RJ");
  Kind(again).AddSelection("Self");
  State().gCurrentJob = self;
  messages_->QueueAnswer(platform::MsgBoxResult::OK);
  engine_->RunJob();
  EXPECT_EQ(again->RunError, 31001);
  EXPECT_FALSE(State().gJobsEnded);
  EXPECT_FALSE(State().gCurrentJob);
  EXPECT_EQ(messages_->Last().text, "Error running step Running Job !  No DataBase Selected.");
  gsRunButtonCancel();
  EXPECT_TRUE(State().gJobsEnded);

  // A job named by no job: 31001 as well.
  ResetState();
  engine_ = std::make_unique<Ventrix>();
  auto lost = Job("Lost");
  Kind(Add(lost, "RJ")).AddSelection("Nobody");
  State().gCurrentJob = lost;
  messages_->QueueAnswer(platform::MsgBoxResult::OK);
  engine_->RunJob();
  EXPECT_EQ(messages_->PendingAnswers(), 0u);
  EXPECT_FALSE(State().gJobsEnded);
  gsRunButtonCancel();
  EXPECT_TRUE(State().gJobsEnded);
}

TEST_F(Selection, PerLayerRunsAfterAPrompt) {
  auto a = Job("A");
  auto per = Job("Per");
  Recording(per);
  auto prompt = Recording(a);  // stands for the prompt step: a step of type PF that succeeds
  prompt->StepType = "PF";
  auto select = Add(a, "SJ");
  Kind(select).AddSelection("Per");
  Recording(a, "SR");  // never reached: the per-layer runs end the run
  const std::string f2 = (dir_ / "two.gbr").string(), f4 = (dir_ / "four.gbr").string();
  std::ofstream(f2) << "x";
  std::ofstream(f4) << "x";
  auto row = [](const std::string& title, const std::string& aperture, int32_t id) {
    PromptLayer r;
    r.Title = title;
    r.AperturePath = aperture;
    r.LayerID = id;
    return r;
  };
  State().gPromptLayers = {row("L1", "", 1), row("L2", f2, 2), row("L3", "", 3), row("L4", f4, 4),
                           row("L5", (dir_ / "none.gbr").string(), 5)};
  State().gCurrentJob = a;
  engine_->RunJob();
  EXPECT_EQ(runs_, (std::vector<std::string>{"A::", "Per:2:two.gbr", "Per:3:two.gbr", "Per:4:four.gbr",
                                             "Per:5:four.gbr"}));
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(State().window["lblNoStepView"].Caption, "JOB DONE");
  // After the per-layer runs no layer counts: a later pads save goes to every layer.
  EXPECT_EQ(State().gCurrentLayerID, "");
  State().gCurrentLayerID = "7";
  Ventrix next;
  EXPECT_EQ(State().gCurrentLayerID, "");
}

// The user at the engine window: while a step works the clicks are held back; when the run waits
// for the user, one click on the given run button. A run that keeps waiting is cancelled.
class RunButtonUser final : public platform::EventPump {
 public:
  // The buttons pressed at the waits in turn; the last one again at every later wait.
  RunButtonUser(std::vector<int32_t> buttons, platform::ScriptedMessages& messages)
      : buttons_(std::move(buttons)), messages_(messages) {}
  void DoEvents() override {}
  void WaitForUser() override {
    if (++waits > 8) {
      messages_.QueueAnswer(platform::MsgBoxResult::Yes);
      gsRunButtonClick(0);
      return;
    }
    gsRunButtonClick(buttons_[std::min<size_t>(static_cast<size_t>(waits) - 1, buttons_.size() - 1)]);
  }
  int waits = 0;

 private:
  std::vector<int32_t> buttons_;
  platform::ScriptedMessages& messages_;
};

// A row's job whose step waits for the user runs to its end, under that row's layer and file,
// before the next row starts; headless, the wait goes on as if "Next >>" had been pressed.
TEST_F(Selection, PerLayerRunsWaitForEachRowsJob) {
  struct Case {
    const char* name;
    int32_t button;  // -1: headless
    std::vector<std::string> runs;
    int waits;
  };
  const std::vector<Case> cases = {
      {"Next", 2, {"A::", "Per:1:one.gbr", "Per:1:one.gbr", "Per:2:two.gbr", "Per:2:two.gbr"}, 2},
      {"headless", -1, {"A::", "Per:1:one.gbr", "Per:1:one.gbr", "Per:2:two.gbr", "Per:2:two.gbr"}, 0},
      {"Skip", 3, {"A::", "Per:1:one.gbr", "Per:2:two.gbr"}, 2},
      {"Cancel", 0, {"A::"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    engine_ = std::make_unique<Ventrix>();
    engine_->Events.JobDone = [this](int16_t&) { ++done_; };
    runs_.clear();
    done_ = 0;
    auto a = Job("A");
    auto per = Job("Per");
    auto shown = Recording(per);  // shown at run: waits for the user before it runs
    shown->WaitBeforeRun = shown->ShowAtRun = true;
    shown->OKtoSkip = true;
    Recording(per, "SR");  // stands for the pads save, which writes into the row's layer
    auto prompt = Recording(a);
    prompt->StepType = "PF";
    Kind(Add(a, "SJ")).AddSelection("Per");
    const std::string f1 = (dir_ / "one.gbr").string(), f2 = (dir_ / "two.gbr").string();
    std::ofstream(f1) << "x";
    std::ofstream(f2) << "x";
    PromptLayer l1, l2;
    l1.AperturePath = f1;
    l1.LayerID = 1;
    l2.AperturePath = f2;
    l2.LayerID = 2;
    State().gPromptLayers = {l1, l2};
    auto user = std::make_shared<RunButtonUser>(std::vector<int32_t>{c.button}, *messages_);
    if (c.button >= 0) platform::SetEventPump(user);
    if (c.button == 0) messages_->QueueAnswer(platform::MsgBoxResult::Yes);
    State().gCurrentJob = a;
    engine_->RunJob();
    platform::SetEventPump(nullptr);
    EXPECT_EQ(runs_, c.runs);
    EXPECT_EQ(user->waits, c.waits);
    EXPECT_EQ(done_, 1);  // the run ends once
    EXPECT_TRUE(State().gJobsEnded);
    EXPECT_EQ(State().gCurrentLayerID, "");
  }
}

// "<< Previous" at a row's second wait goes back to its first wait, within the same row.
TEST_F(Selection, PreviousWithinAPerLayerRow) {
  auto a = Job("A");
  auto per = Job("Per");
  for (int i = 0; i < 2; ++i) {
    auto shown = Recording(per);
    shown->WaitBeforeRun = shown->ShowAtRun = true;
  }
  auto prompt = Recording(a);
  prompt->StepType = "PF";
  Kind(Add(a, "SJ")).AddSelection("Per");
  const std::string f1 = (dir_ / "one.gbr").string();
  std::ofstream(f1) << "x";
  PromptLayer l1;
  l1.AperturePath = f1;
  l1.LayerID = 1;
  State().gPromptLayers = {l1};
  auto user = std::make_shared<RunButtonUser>(std::vector<int32_t>{2, 1, 2, 2}, *messages_);
  platform::SetEventPump(user);
  State().gCurrentJob = a;
  engine_->RunJob();
  platform::SetEventPump(nullptr);
  // Next, Previous (the first step again), Next, Next.
  EXPECT_EQ(runs_, (std::vector<std::string>{"A::", "Per:1:one.gbr", "Per:1:one.gbr", "Per:1:one.gbr"}));
  EXPECT_EQ(user->waits, 4);
  EXPECT_EQ(done_, 1);
}

}  // namespace
}  // namespace ventrix
