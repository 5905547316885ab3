#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "translator/editor/job_commands.h"
#include "translator/editor/run_commands.h"
#include "translator/editor/window_life.h"
#include "translator/files/source_file.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/selection_step.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

// A step kind whose runs give scripted results: each run takes the next (result, error) pair;
// when none is left, success.
class ScriptedKind final : public StepKind {
 public:
  std::vector<std::pair<bool, int16_t>> script;
  int runs = 0;
  std::function<void()> onRun;  // called inside the run, as a long step's pumped events are
  bool Run(clsStep& step) override {
    ++runs;
    if (onRun) onRun();
    step.SetResult(0, "ran " + step.Key);
    if (script.empty()) return true;
    auto [result, error] = script.front();
    script.erase(script.begin());
    step.RunError = error;
    return result;
  }
};

class RunControl : public ::testing::Test {
 protected:
  void SetUp() override {
    messages_ = platform::UseScriptedMessages();
    NewEngine();
  }
  // A fresh engine whose events the test records.
  void NewEngine() {
    engine_.reset();
    ResetState();
    events_.clear();
    engine_ = std::make_unique<Ventrix>();
    engine_->Events.JobDone = [this](int16_t& error) {
      events_.push_back("JobDone " + std::to_string(error));
      error = 99;
    };
    engine_->Events.JobCancelled = [this] { events_.push_back("JobCancelled"); };
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    engine_.reset();
    ResetState();
  }

  // A job of steps (code, level, name) whose kinds are scripted; the primary step does not wait.
  std::shared_ptr<clsJob> MakeJob(const std::string& name,
                                  const std::vector<std::tuple<std::string, int16_t, std::string>>& steps) {
    std::string key;
    auto job = State().gJobs->Add(name, key);
    job->JobStep->ShowAtRun = false;
    for (const auto& [code, level, stepName] : steps) {
      std::string type = code, stepKey;
      auto step = job->Steps().Add(type, job.get(), level, stepKey);
      step->Name = stepName;
      if (step->StepClass) step->StepClass = std::make_unique<ScriptedKind>();
      int32_t at = job->LastPosition() + 1;
      job->InsertLine(at, stepKey);
    }
    if (!State().gCurrentJob) State().gCurrentJob = job;
    return job;
  }
  ScriptedKind& Kind(const std::shared_ptr<clsJob>& job, const std::string& key) {
    return *static_cast<ScriptedKind*>(job->Steps().Item(key)->GetClass());
  }
  // Makes the step `key` of `job` a run-job step that calls `called`.
  void CallsJob(const std::shared_ptr<clsJob>& job, const std::string& key, const std::string& called) {
    auto selection = std::make_unique<clsSelection>();
    selection->NoSelect = true;
    selection->JobList = {called};
    job->Steps().Item(key)->StepClass = std::move(selection);
  }
  // Bounds run loops that would not end: from `turns` pumped events on, every pump stops the
  // loop as a waiting step would stop it, and `spun_` tells the test.
  class BoundingPump final : public platform::EventPump {
   public:
    BoundingPump(int turns, bool& spun) : turns_(turns), spun_(spun) {}
    void DoEvents() override {
      if (++calls_ < turns_) return;
      spun_ = true;
      State().gWaiting = true;
    }

   private:
    int turns_, calls_ = 0;
    bool& spun_;
  };
  void BoundRunLoop(int turns = 200) {
    spun_ = false;
    platform::SetEventPump(std::make_shared<BoundingPump>(turns, spun_));
  }
  WindowControl& Button(int i) { return State().window["cmdRunJob(" + std::to_string(i) + ")"]; }
  bool Log(const std::string& line) const {
    for (const std::string& l : State().jobResults)
      if (l == line) return true;
    return false;
  }

  std::shared_ptr<platform::ScriptedMessages> messages_;
  std::unique_ptr<Ventrix> engine_;
  std::vector<std::string> events_;
  bool spun_ = false;
};

TEST_F(RunControl, AJobThatNeverWaitsEndsInsideRunJob) {
  auto job = MakeJob("A", {{"LL", 1, "L1"}, {"SR", 1, "S1"}, {"LL", 2, "L2"}});
  EXPECT_EQ(engine_->RunJob(), -1);
  EXPECT_EQ(events_, std::vector<std::string>{"JobDone 0"});  // raised before RunJob returned, always 0
  EXPECT_TRUE(State().gJobsEnded);
  EXPECT_EQ(Kind(job, "LL1").runs, 1);
  EXPECT_EQ(Kind(job, "LL2").runs, 1);
  EXPECT_TRUE(Log("  Start Job A"));
  EXPECT_TRUE(Log("    ran LL2"));  // indented two blanks per level
  EXPECT_EQ(State().window["lblNoStepView"].Caption, "JOB DONE");
  // Without a current job RunJob gives 0 and raises nothing.
  ResetState();
  Ventrix fresh;
  EXPECT_EQ(fresh.RunJob(), 0);
}

TEST_F(RunControl, WaitsBeforeAndAfterFinishAndPrevious) {
  auto job = MakeJob("A", {{"PF", 1, "P1"}, {"PF", 1, "P2"}, {"RT", 1, "T"}});
  job->Steps().Item(std::string("RT1"))->ShowAtRun = true;
  engine_->RunJob();
  EXPECT_TRUE(State().gWaiting);
  EXPECT_EQ(job->CurrentStep->Key, "PF1");
  EXPECT_TRUE(Button(2).Enabled);
  EXPECT_EQ(Button(2).Caption, "Next >>");
  EXPECT_EQ(Kind(job, "PF1").runs, 0);
  gsRunButtonNext();
  EXPECT_EQ(Kind(job, "PF1").runs, 1);
  EXPECT_EQ(job->CurrentStep->Key, "PF2");
  EXPECT_TRUE(Button(1).Enabled);
  // "<< Previous" goes back to the first prompt, which waits again.
  gsRunButtonPrevious();
  EXPECT_EQ(job->CurrentStep->Key, "PF1");
  EXPECT_TRUE(State().gWaiting);
  EXPECT_FALSE(Button(1).Enabled);
  gsRunButtonNext();
  gsRunButtonNext();  // PF2 runs; the template step runs and waits after running
  EXPECT_EQ(job->CurrentStep->Key, "RT1");
  EXPECT_EQ(Kind(job, "RT1").runs, 1);
  EXPECT_TRUE(job->CurrentStep->StepDone);
  EXPECT_TRUE(events_.empty());
  gsRunButtonNext();
  EXPECT_EQ(events_, std::vector<std::string>{"JobDone 0"});

  // The last line of a job that no other job called is "Finish".
  NewEngine();
  MakeJob("B", {{"PF", 1, "P"}});
  engine_->RunJob();
  EXPECT_EQ(Button(2).Caption, "Finish");
}

TEST_F(RunControl, SkipOverNestedLines) {
  auto job = MakeJob("A", {{"PF", 1, "P"}, {"LL", 2, "L"}, {"SR", 3, "S"}, {"LL", 1, "M"}});
  job->Steps().Item(std::string("PF1"))->OKtoSkip = true;
  engine_->RunJob();
  EXPECT_TRUE(Button(3).Enabled);
  gsRunButtonSkip();
  EXPECT_TRUE(Log("    Skipped Step: Prompt For File"));
  EXPECT_EQ(Kind(job, "LL1").runs, 0);
  EXPECT_EQ(Kind(job, "SR1").runs, 0);
  EXPECT_EQ(Kind(job, "LL2").runs, 1);
  EXPECT_EQ(events_, std::vector<std::string>{"JobDone 0"});
}

TEST_F(RunControl, StepErrors) {
  struct Case {
    const char* name;
    int16_t error;
    std::vector<std::string> answers;  // message box answers in order
    int firstRuns, secondRuns;         // runs of the failing step and of the step after it
    const char* logLine;
    bool ended;
  };
  const Case cases[] = {
      {"pass branch", 30000, {}, 1, 1, nullptr, true},
      {"skip branch", 30002, {}, 1, 0, "    Skipped Step: Loading Layers L", true},
      {"cancelled", 30001, {}, 2, 1, "    Cancelled Step: Loading Layers L", true},
      {"cancel prompt no", 31003, {"No"}, 2, 1, nullptr, true},
      {"cancel prompt yes", 31003, {"Yes"}, 1, 0, nullptr, true},
      {"fatal",
       31008,
       {"OK"},
       1,
       0,
       "   Error running step Loading Layers L!  No select layers step prior to load.",
       true},
  };
  for (const Case& c : cases) {
    NewEngine();
    messages_->ClearShown();
    auto job = MakeJob("A", {{"LL", 1, "L"}, {"SR", 2, "S"}, {"SR", 1, "E"}});
    Kind(job, "LL1").script = {{false, c.error}};
    for (const std::string& a : c.answers)
      messages_->QueueAnswer(a == "Yes"  ? platform::MsgBoxResult::Yes
                             : a == "No" ? platform::MsgBoxResult::No
                                         : platform::MsgBoxResult::OK);
    engine_->RunJob();
    EXPECT_EQ(Kind(job, "LL1").runs, c.firstRuns) << c.name;
    EXPECT_EQ(Kind(job, "SR1").runs, c.secondRuns) << c.name;
    if (c.logLine) {
      EXPECT_TRUE(Log(c.logLine)) << c.name;
    }
    EXPECT_EQ(State().gJobsEnded, c.ended) << c.name;
    EXPECT_EQ(messages_->PendingAnswers(), 0u) << c.name;
    if (c.error == 31008) {
      ASSERT_FALSE(messages_->Shown().empty());
      EXPECT_EQ(messages_->Shown().back().text,
                "Fatal Error running step Loading Layers L!  No select layers step prior to load.  The "
                "translation job "
                "is being terminated.");
      EXPECT_EQ(messages_->Shown().back().title, "Run Translation Job");
      EXPECT_EQ(Kind(job, "SR2").runs, 0);
    }
    if (c.error == 30000) {
      EXPECT_EQ(Kind(job, "SR2").runs, 1) << c.name;
    }
    if (c.error == 31003 && c.answers[0] == "Yes") {
      EXPECT_FALSE(State().window.visible);
    }
  }
}

// A library's failure inside a step (here no data folder can be made and the temporary folder the
// work copy falls back on is missing) is a fatal step error with the failure's own text: the run
// ends and the program goes on.
TEST_F(RunControl, ALibraryFailureInsideAStepIsAFatalStepError) {
  const std::filesystem::path source = std::filesystem::temp_directory_path() / "run_control_source.txt";
  std::ofstream(source) << "line\n";
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  const char* dataBefore = std::getenv("QUORVEX_DATA_DIR");
  const std::string dataKept = dataBefore ? dataBefore : "";
  auto job = MakeJob("A", {{"LL", 1, "L"}, {"SR", 1, "E"}});
  std::string thrown;
  Kind(job, "LL1").onRun = [&] {
    setenv("QUORVEX_DATA_DIR", "/proc/no/such/data/folder", 1);
    setenv("TMPDIR", "/no/such/folder/for/work/copies", 1);
    try {
      static_cast<void>(std::filesystem::temp_directory_path());
    } catch (const std::exception& e) {
      thrown = e.what();
    }
    gsMakeSourceWorkCopy(source.string());
  };
  messages_->QueueAnswer(platform::MsgBoxResult::OK);
  EXPECT_NO_THROW(engine_->RunJob());
  if (before)
    setenv("TMPDIR", kept.c_str(), 1);
  else
    unsetenv("TMPDIR");
  if (dataBefore)
    setenv("QUORVEX_DATA_DIR", dataKept.c_str(), 1);
  else
    unsetenv("QUORVEX_DATA_DIR");
  std::filesystem::remove(source);
  ASSERT_FALSE(thrown.empty());
  ASSERT_FALSE(messages_->Shown().empty());
  EXPECT_EQ(messages_->Shown().back().text, "Fatal Error running step Loading Layers L!  " + thrown +
                                                ".  The translation job is being terminated.");
  EXPECT_TRUE(State().gJobsEnded);
  EXPECT_EQ(Kind(job, "SR1").runs, 0);
}

TEST_F(RunControl, ACalledJobLeftWithoutAStepReturnsOrEndsTheRun) {
  // A run-job step calls B; what B's step does decides whether the run goes back to A's next
  // step or ends, but it never starts B again at its primary step.
  struct Case {
    const char* name;
    int16_t error;  // of B's only step; -1: B has no steps
    platform::MsgBoxResult answer;
    int calledRuns, afterRuns;  // runs of B's step and of A's step after the call
    const char* logLine;
    bool windowVisible;
  };
  const Case cases[] = {
      {"empty called job", -1, platform::MsgBoxResult::OK, 0, 1, nullptr, true},
      {"skip past the last line", 30002, platform::MsgBoxResult::OK, 1, 1, "    Skipped Step: Loading Layers L",
       true},
      {"fatal error", 31008, platform::MsgBoxResult::OK, 1, 0,
       "   Error running step Loading Layers L!  No select layers step prior to load.", true},
      {"cancel prompt yes", 31003, platform::MsgBoxResult::Yes, 1, 0, nullptr, false},
      {"no source file", 31010, platform::MsgBoxResult::OK, 1, 1, nullptr, true},
  };
  for (const Case& c : cases) {
    NewEngine();
    messages_->ClearShown();
    auto a = MakeJob("A", {{"RJ", 1, "Call"}, {"SR", 1, "After"}});
    auto b = c.error < 0 ? MakeJob("B", {}) : MakeJob("B", {{"LL", 1, "L"}});
    CallsJob(a, "SJ1", "B");
    if (c.error >= 0) {
      Kind(b, "LL1").script = {{false, c.error}, {false, c.error}};
      if (c.error != 30002) messages_->QueueAnswer(c.answer);
    }
    State().window.visible = true;
    BoundRunLoop();
    engine_->RunJob();
    EXPECT_FALSE(spun_) << c.name;
    if (c.error >= 0) {
      EXPECT_EQ(Kind(b, "LL1").runs, c.calledRuns) << c.name;
    }
    EXPECT_EQ(Kind(a, "SR1").runs, c.afterRuns) << c.name;
    if (c.logLine) {
      EXPECT_TRUE(Log(c.logLine)) << c.name;
    }
    EXPECT_TRUE(State().gJobsEnded) << c.name;
    EXPECT_EQ(events_, std::vector<std::string>{"JobDone 0"}) << c.name;
    EXPECT_EQ(State().window.visible, c.windowVisible) << c.name;
  }
}

TEST_F(RunControl, PromptErrorWaitsAgain) {
  auto job = MakeJob("A", {{"PF", 1, "P"}});
  Kind(job, "PF1").script = {{false, 31009}};
  engine_->RunJob();
  messages_->QueueAnswer(platform::MsgBoxResult::OK);
  gsRunButtonNext();
  ASSERT_FALSE(messages_->Shown().empty());
  EXPECT_EQ(messages_->Shown().back().text, "Error running step Prompt For File P!  No layers selected.");
  EXPECT_TRUE(Log("   Error running step Prompt For File P!  No layers selected."));
  EXPECT_TRUE(State().gWaiting);  // shown at run: the prompt waits again
  EXPECT_EQ(job->CurrentStep->Key, "PF1");
  gsRunButtonNext();
  EXPECT_EQ(events_, std::vector<std::string>{"JobDone 0"});
}

TEST_F(RunControl, AStepThatFailsWithoutAnErrorGoesBackToTheStepThatWaited) {
  // A step without a step kind (a "RunSQL" line) fails each time it is reached: the run goes
  // back to the prompt that waited before it, which waits again.
  auto job = MakeJob("A", {{"PF", 1, "P"}, {"RS", 1, "Q"}, {"LL", 1, "After"}});
  job->Steps().Item(std::string("RS1"))->LineKeyword = "RunSQL";
  engine_->RunJob();
  ASSERT_EQ(job->CurrentStep->Key, "PF1");
  for (int press = 1; press <= 2; ++press) {
    gsRunButtonNext();
    EXPECT_EQ(Kind(job, "PF1").runs, press);
    ASSERT_TRUE(job->CurrentStep) << press;
    EXPECT_EQ(job->CurrentStep->Key, "PF1") << press;
    EXPECT_TRUE(State().gWaiting) << press;
    EXPECT_TRUE(Button(2).Enabled) << press;  // "Next >>"
  }
  EXPECT_EQ(Kind(job, "LL1").runs, 0);
  EXPECT_FALSE(Log("    Skipped Step: RunSQL Q"));
  EXPECT_TRUE(events_.empty());

  // With no step that waited before it, the run stops there without ending the jobs (no
  // JobDone reported as if the job had run); the window's Cancel then ends them.
  for (const char* code : {"RS", "LL"}) {
    NewEngine();
    auto lone = MakeJob("B", {{code, 1, "L"}});
    if (std::string(code) == "LL") Kind(lone, "LL1").script = {{false, 0}};
    engine_->RunJob();
    EXPECT_FALSE(State().gJobsEnded) << code;
    EXPECT_FALSE(State().gCurrentJob) << code;
    EXPECT_TRUE(events_.empty()) << code;
    EXPECT_TRUE(Button(0).Enabled) << code;  // "Cancel"
    gsRunButtonCancel();
    EXPECT_TRUE(State().gJobsEnded) << code;
    EXPECT_EQ(events_, (std::vector<std::string>{"JobDone 0", "JobCancelled"})) << code;
  }
}

TEST_F(RunControl, RunStepReturnsToEditing) {
  auto job = MakeJob("A", {{"RT", 1, "T"}});
  auto step = job->Steps().Item(std::string("RT1"));
  State().gRunOneStep = true;
  step->Reset();
  State().gWaiting = false;
  step->RunStep(2, State().gCurrentJob);
  EXPECT_TRUE(State().gWaiting);
  EXPECT_TRUE(Button(2).Enabled);
  gsRunButtonNext();
  EXPECT_FALSE(State().gRunOneStep);
  EXPECT_EQ(step->StepRunMode, 1);
  EXPECT_TRUE(State().window["tvJob"].Visible);
  EXPECT_FALSE(Button(2).Enabled);
  EXPECT_TRUE(events_.empty());
}

TEST_F(RunControl, RunStepOnAStepThatFailsReturnsToEditing) {
  // A step without a kind fails at once; a select-job step waits, and after "Next >>" its run
  // in single-step mode fails without an error. Either way the one step ends in its edit view.
  for (const char* code : {"RS", "SJ"}) {
    NewEngine();
    auto job = MakeJob("A", {{code, 1, "Q"}});
    auto step = job->Steps().Item(std::string(code) + "1");
    if (std::string(code) == "RS") step->LineKeyword = "RunSQL";
    else step->StepClass = std::make_unique<clsSelection>();
    job->CurrentStep = step;
    BoundRunLoop();
    ASSERT_TRUE(gsEditStepsCommand("Run Step")) << code;
    if (State().gWaiting && State().gRunOneStep) gsRunButtonNext();
    EXPECT_FALSE(spun_) << code;
    EXPECT_FALSE(State().gRunOneStep) << code;
    EXPECT_EQ(step->StepRunMode, 1) << code;
    EXPECT_TRUE(State().window["tvJob"].Visible) << code;
    EXPECT_FALSE(Button(2).Enabled) << code;
    EXPECT_TRUE(events_.empty()) << code;
  }
}

TEST_F(RunControl, ACancelledRunStepLeavesTheNextRunWhole) {
  // Cancel during "Run Step" goes back to editing; the job run after it runs each step as part
  // of the job, not as single steps that stop at the primary step.
  auto job = MakeJob("A", {{"PF", 1, "P"}, {"LL", 1, "L"}});
  job->CurrentStep = job->Steps().Item(std::string("PF1"));
  ASSERT_TRUE(gsEditStepsCommand("Run Step"));
  ASSERT_TRUE(State().gWaiting);  // the prompt waits
  gsRunButtonClick(0);
  EXPECT_TRUE(events_.empty());
  engine_->RunJob();
  ASSERT_TRUE(job->CurrentStep);
  EXPECT_EQ(job->CurrentStep->Key, "PF1");
  EXPECT_EQ(job->CurrentStep->StepRunMode, 3);
  gsRunButtonClick(2);
  EXPECT_EQ(Kind(job, "LL1").runs, 1);
  EXPECT_EQ(events_, std::vector<std::string>{"JobDone 0"});
}

TEST_F(RunControl, ClosingTheWindowAsksUntilTheRunHasEnded) {
  MakeJob("A", {{"PF", 1, "P"}});
  // Editing: asked; No keeps the window.
  messages_->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(gfMainWindowQueryClose());
  EXPECT_EQ(messages_->Shown().back().text, "Cancel the current job?");
  EXPECT_EQ(messages_->Shown().back().title, "Cancel Job");
  // A finished run: nothing is asked and the host hears nothing more.
  engine_->RunJob();
  gsRunButtonClick(2);
  ASSERT_EQ(events_, std::vector<std::string>{"JobDone 0"});
  const size_t shown = messages_->Shown().size();
  EXPECT_TRUE(gfMainWindowQueryClose());
  EXPECT_EQ(messages_->Shown().size(), shown);
  EXPECT_EQ(events_, std::vector<std::string>{"JobDone 0"});
  // While a run waits: Yes cancels it and lets the window close.
  NewEngine();
  MakeJob("B", {{"PF", 1, "P"}});
  engine_->RunJob();
  messages_->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(gfMainWindowQueryClose());
  EXPECT_EQ(events_, (std::vector<std::string>{"JobDone 0", "JobCancelled"}));
}

TEST_F(RunControl, ClicksBetweenTwoTurnsContinueTheRunAndClicksWhileAStepWorksDoNot) {
  // While a step's kind works (and lets events through) only Cancel acts. A "Next >>" handled
  // in the events the run lets through right after a step began to wait runs that step: the
  // later loop goes on to the end, and the earlier one stops.
  auto job = MakeJob("A", {{"LL", 1, "L"}, {"PF", 1, "P"}, {"LL", 1, "M"}});
  class ClickingPump final : public platform::EventPump {
   public:
    bool clicked = false;
    void DoEvents() override {
      if (clicked || !State().gWaiting) return;
      clicked = true;
      gsRunButtonClick(2);
    }
  };
  auto pump = std::make_shared<ClickingPump>();
  platform::SetEventPump(pump);
  int64_t refused = -1;
  Kind(job, "LL1").onRun = [&] {
    const int64_t beeps = platform::CurrentDesktop().Beeps();
    gsRunButtonClick(1);
    gsRunButtonClick(2);
    gsRunButtonClick(3);
    refused = platform::CurrentDesktop().Beeps() - beeps;
  };
  engine_->RunJob();
  EXPECT_EQ(refused, 3);
  EXPECT_TRUE(pump->clicked);
  EXPECT_EQ(Kind(job, "LL1").runs, 1);
  EXPECT_EQ(Kind(job, "PF1").runs, 1);
  EXPECT_EQ(Kind(job, "LL2").runs, 1);
  EXPECT_EQ(events_, std::vector<std::string>{"JobDone 0"});
}

TEST_F(RunControl, AnErrorWithNothingWaitedStopsTheRunUntilCancel) {
  // A non-fatal error of a step not shown at run goes back to the step that waited; with none,
  // the run stops without ending, so the host is not told a failed run finished.
  auto job = MakeJob("A", {{"SR", 1, "S"}, {"LL", 1, "After"}});
  Kind(job, "SR1").script = {{false, 31007}};
  messages_->QueueAnswer(platform::MsgBoxResult::OK);
  BoundRunLoop();
  engine_->RunJob();
  EXPECT_FALSE(spun_);
  EXPECT_EQ(messages_->PendingAnswers(), 0u);
  EXPECT_EQ(Kind(job, "LL1").runs, 0);
  EXPECT_FALSE(State().gJobsEnded);
  EXPECT_FALSE(State().gCurrentJob);
  EXPECT_TRUE(events_.empty());
  gsRunButtonCancel();
  EXPECT_TRUE(State().gJobsEnded);
  EXPECT_EQ(events_, (std::vector<std::string>{"JobDone 0", "JobCancelled"}));
}

TEST_F(RunControl, CancelAndTheHost) {
  MakeJob("A", {{"PF", 1, "P"}});
  engine_->RunJob();
  messages_->QueueAnswer(platform::MsgBoxResult::No);
  gsRunButtonCancel();
  EXPECT_TRUE(events_.empty());
  messages_->QueueAnswer(platform::MsgBoxResult::Yes);
  gsRunButtonCancel();
  EXPECT_EQ(events_, (std::vector<std::string>{"JobDone 0", "JobCancelled"}));
  EXPECT_EQ(State().cancelCode, 30001);
  EXPECT_EQ(messages_->Shown().back().title, "Cancel Job");
  EXPECT_TRUE(State().gCancelSelection);
  {
    // The next engine's run layout clears the confirmed cancel.
    Ventrix next;
    EXPECT_FALSE(State().gCancelSelection);
  }

  // A host that releases the engine inside JobDone hears no JobCancelled.
  ResetState();
  events_.clear();
  auto host = std::make_unique<Ventrix>();
  host->Events.JobDone = [&](int16_t&) {
    events_.push_back("JobDone");
    host->UnloadVentrix();
    host.reset();
  };
  host->Events.JobCancelled = [&] { events_.push_back("JobCancelled"); };
  MakeJob("A", {{"PF", 1, "P"}});
  host->RunJob();
  messages_->QueueAnswer(platform::MsgBoxResult::Yes);
  gsRunButtonCancel();
  EXPECT_EQ(events_, std::vector<std::string>{"JobDone"});
  EXPECT_FALSE(host);
  EXPECT_EQ(State().gJobs, nullptr);
}

TEST_F(RunControl, TwoEnginesTheLastHears) {
  std::vector<std::string> heard;
  Ventrix first;
  first.Events.JobDone = [&](int16_t&) { heard.push_back("first"); };
  Ventrix second;
  second.Events.JobDone = [&](int16_t&) { heard.push_back("second"); };
  MakeJob("A", {{"LL", 1, "L"}});
  EXPECT_EQ(State().gVentrix, &second);
  first.RunJob();  // the object that starts a run hears its end
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace ventrix
