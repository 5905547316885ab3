/*
 * Builds jobs in memory and checks their step keys, line order, indent levels and run order, and
 * what editing them does to the tree, the panels and the translator's templates. A job keeps its
 * steps by key and the order of those keys in a separate list of lines, so a step is first added
 * to get its key and then inserted as a line. Answers to prompts are queued in a scripted message
 * object before the call that asks for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text_file.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "translator/editor/editor_lists.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/engine_strings.h"
#include "translator/steps/format_step.h"
#include "translator/steps/prompt_step.h"

namespace ventrix {
namespace {

class Jobs : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    messages_ = platform::UseScriptedMessages();
    // A new collection after the reset lets job keys start at JB1 in every test.
    State().gJobs = std::make_shared<colJobs>();
  }
  void TearDown() override { ResetState(); }

  // A job with steps "<code><n>" at the given levels, in order.
  std::shared_ptr<clsJob> MakeJob(const std::string& name,
                                  const std::vector<std::pair<std::string, int16_t>>& steps) {
    std::string key;
    auto job = State().gJobs->Add(name, key);
    for (const auto& [code, level] : steps) {
      // Add takes both by reference: it may change the type, and it fills in an empty key. They
      // are therefore fresh variables for each step and not the entries of the table.
      std::string type = code, stepKey;
      job->Steps().Add(type, job.get(), level, stepKey);
      // A named variable is needed because InsertLine writes the position it used back into it.
      // Its result is ignored here, as appending after the last line returns false although the
      // line is added.
      int32_t position = job->LastPosition() + 1;
      job->InsertLine(position, stepKey);
    }
    return job;
  }
  std::vector<std::string> Keys(const clsJob& job) const {
    // Lines count from 1; entry 0 is no step and is skipped.
    return std::vector<std::string>(job.Lines().begin() + 1, job.Lines().end());
  }
  std::shared_ptr<platform::ScriptedMessages> messages_;
};

TEST_F(Jobs, KeysOfStepsAndJobs) {
  auto job = MakeJob("A", {{"LL", 1}, {"LL", 1}});
  EXPECT_EQ(Keys(*job), (std::vector<std::string>{"LL1", "LL2"}));
  std::string type = "LL", key = "LL7";
  job->Steps().Add(type, job.get(), 1, key);
  key.clear();
  job->Steps().Add(type, job.get(), 1, key);
  // The number goes one past LL7 and doesn't fill the gap at LL3.
  EXPECT_EQ(key, "LL8");
  job->Steps().Remove("LL8");
  key.clear();
  job->Steps().Add(type, job.get(), 1, key);
  // LL7 is the highest again after the removal, so LL8 is given a second time. A key of a removed
  // step may come back for another step.
  EXPECT_EQ(key, "LL8");
  // A run-job step is kept as a select-job step, numbered with them.
  type = "SJ";
  key.clear();
  job->Steps().Add(type, job.get(), 1, key);
  type = "RJ";
  key.clear();
  // Add rewrites the type from "RJ" to "SJ", so afterwards only the description and the wait flag
  // tell the two kinds apart.
  auto run = job->Steps().Add(type, job.get(), 1, key);
  EXPECT_EQ(type, "SJ");
  EXPECT_EQ(key, "SJ2");
  EXPECT_EQ(run->StepDescription, "RunJob");
  EXPECT_FALSE(run->WaitBeforeRun);
  // Job keys start at the count + 1 and skip keys in use.
  std::string jobKey;
  State().gJobs->Add("B", jobKey);
  EXPECT_EQ(jobKey, "JB2");
  State().gJobs->Remove("JB1");
  State().gJobs->Add("C", jobKey);
  // With JB1 gone one job is left, so the count + 1 gives JB2, which is taken, and the next is
  // JB3.
  EXPECT_EQ(jobKey, "JB3");
  // Every job has its default format step, which is the format in force and no line.
  EXPECT_TRUE(State().gJobs->GetJobFromName("C")->Steps().Item(std::string("QVTDefault")));
  ASSERT_TRUE(State().gCurrentFormat);
  EXPECT_TRUE(State().gCurrentFormat->IsDefault);
  EXPECT_EQ(State().gCurrentFormat->FormatString, "24");
}

TEST_F(Jobs, InsertLineEdgeCases) {
  struct Case {
    std::vector<std::string> before;
    int32_t index;
    bool result;
    int32_t indexAfter;
    std::vector<std::string> after;
  };
  // The index comes back as the position used: 0 becomes 1, and -1 with two lines becomes 2. False
  // doesn't mean that nothing was added: 3 with two lines appends the key, while -2 adds nothing
  // and leaves the index alone.
  const Case cases[] = {
      {{}, 5, false, 1, {"K"}},  // the single empty entry is replaced whatever the position
      {{}, 1, true, 1, {"K"}},
      {{"A", "B"}, 0, true, 1, {"K", "A", "B"}},
      {{"A", "B"}, 2, true, 2, {"A", "K", "B"}},
      {{"A", "B"}, -1, true, 2, {"A", "K", "B"}},  // -1: before the last line
      {{"A", "B"}, 3, false, 3, {"A", "B", "K"}},
      {{"A", "B"}, -2, false, -2, {"A", "B"}},
  };
  for (const Case& c : cases) {
    clsJob job;
    for (const std::string& k : c.before) {
      int32_t at = job.LastPosition() + 1;
      job.InsertLine(at, k);
    }
    // A copy, since InsertLine changes its argument and the table is const.
    int32_t index = c.index;
    EXPECT_EQ(job.InsertLine(index, "K"), c.result) << c.index;
    EXPECT_EQ(index, c.indexAfter) << c.index;
    EXPECT_EQ(Keys(job), c.after) << c.index;
  }
}

TEST_F(Jobs, MovesIndentsAndTheirChangeMarks) {
  auto job = MakeJob("A", {{"LL", 1}, {"PF", 1}, {"SR", 1}});
  // Cleared so that the next check sees only the mark made by the move itself.
  job->JobChanged = false;
  EXPECT_FALSE(job->MoveLineUp("LL1"));
  EXPECT_TRUE(job->JobChanged);  // marked all the same
  job->JobChanged = false;
  EXPECT_FALSE(job->MoveLineDown("SR1"));
  // Unlike the failed move up, a failed move down leaves the job unmarked.
  EXPECT_FALSE(job->JobChanged);
  EXPECT_FALSE(job->MoveLineDown("StartJobA"));
  EXPECT_TRUE(job->MoveLineDown("LL1"));
  EXPECT_EQ(Keys(*job), (std::vector<std::string>{"PF1", "LL1", "SR1"}));
  EXPECT_TRUE(job->MoveLineUp("SR1"));
  EXPECT_EQ(Keys(*job), (std::vector<std::string>{"PF1", "SR1", "LL1"}));

  EXPECT_FALSE(job->IndentLine("PF1"));  // the first line keeps its level
  EXPECT_TRUE(job->IndentLine("SR1"));
  // SR1 is at level 2 and PF1 above it at 1. LL1 below can then go from 1 to 3, one deeper than
  // SR1.
  EXPECT_FALSE(job->IndentLine("SR1"));  // never more than one deeper than the line above
  EXPECT_TRUE(job->IndentLine("LL1"));
  EXPECT_TRUE(job->IndentLine("LL1"));
  EXPECT_EQ(job->Steps().Item(std::string("LL1"))->Indent, 3);
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  EXPECT_FALSE(job->IndentLine("XX9"));
  EXPECT_FALSE(job->OutdentLine("XX9"));
  // An unknown key beeps once for each call; refusals for known steps aren't counted here.
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 2);
  EXPECT_FALSE(job->OutdentLine("PF1"));
  EXPECT_TRUE(job->OutdentLine("SR1"));
  EXPECT_TRUE(job->OutdentLine("SR1"));  // level 0
  EXPECT_FALSE(job->OutdentLine("SR1"));
  EXPECT_EQ(job->StepLine(*job->Steps().Item(std::string("SR1"))), "  Search SR1");
}

TEST_F(Jobs, IndentStopsAtTheDeepestLevel) {
  std::vector<std::pair<std::string, int16_t>> steps;
  for (int i = 1; i <= 12; ++i) steps.push_back({"LL", static_cast<int16_t>(i)});
  auto job = MakeJob("Deep", steps);  // made at levels 1 to 12 directly
  auto last = job->Steps().Item(std::string("LL12"));
  // Both last lines are set to level 10, so the rule of one deeper than the line above would still
  // allow 11 and only the depth limit can refuse.
  last->Indent = 10;
  job->Steps().Item(std::string("LL11"))->Indent = 10;
  EXPECT_FALSE(job->IndentLine("LL12"));
  EXPECT_EQ(last->Indent, 10);
  job->ListJob();  // levels up to 10 list without failure
  // LL10, LL11 and LL12 all stand at level 10, so the parent is the nearest line above with a
  // lower level, LL9.
  EXPECT_EQ(State().jobTree.Find("LL12")->Parent()->Key(), "LL9");
}

TEST_F(Jobs, PassAndSkipRules) {
  // The levels 1, 2, 3, 2, 1 form a small tree. Passing goes to the next line, while skipping goes
  // to the next line at the same or a lower level and so leaves out the steps nested below.
  auto job = MakeJob("A", {{"LL", 1}, {"LL", 2}, {"LL", 3}, {"LL", 2}, {"LL", 1}});
  auto step = [&](const char* key) { return job->Steps().Item(std::string(key)); };
  EXPECT_EQ(job->GetNextPassStep(*job->JobStep)->Key, "LL1");
  EXPECT_EQ(job->GetNextPassStep(*step("LL2"))->Key, "LL3");
  EXPECT_FALSE(job->JobDone);
  EXPECT_EQ(job->GetNextPassStep(*step("LL5")), nullptr);
  EXPECT_TRUE(job->JobDone);
  job->JobDone = false;
  // LL3 at level 3 has no later line of its own level, so it goes to LL4 at level 2.
  const std::pair<const char*, const char*> skips[] = {{"LL1", "LL5"}, {"LL2", "LL4"}, {"LL3", "LL4"}};
  for (const auto& [from, to] : skips) EXPECT_EQ(job->GetNextSkipStep(*step(from))->Key, to) << from;
  EXPECT_EQ(job->GetNextSkipStep(*step("LL5")), nullptr);
  EXPECT_EQ(job->GetNextSkipStep(*job->JobStep), nullptr);
  // Only passing beyond the last line marks the job as done; skipping beyond it returns null
  // without the mark.
  EXPECT_FALSE(job->JobDone);
  EXPECT_TRUE(job->LastStep(*step("LL5")));
  EXPECT_FALSE(job->LastStep(*step("LL4")));
  auto empty = MakeJob("E", {});
  EXPECT_EQ(empty->GetNextPassStep(*empty->JobStep), nullptr);
  clsJob caller;
  // In a job called by another job the last line doesn't count as the last step.
  job->CalledByJob = &caller;
  EXPECT_FALSE(job->LastStep(*step("LL5")));
}

TEST_F(Jobs, DeleteJobAndNames) {
  MakeJob("A", {});
  MakeJob("B", {});
  MakeJob("C", {});
  colJobs& jobs = *State().gJobs;
  State().gStartUpJob = "A";
  // Names are compared with their case, so "a" finds nothing and deletes nothing.
  EXPECT_FALSE(jobs.JobExists("a"));
  EXPECT_FALSE(jobs.DeleteJob("a"));
  EXPECT_TRUE(jobs.DeleteJob("A"));
  // Deleting the start-up job also clears its name, so it can't point to a job that is gone.
  EXPECT_EQ(State().gStartUpJob, "");
  EXPECT_EQ(State().gCurrentJob->Name, "B");  // the first deleted: the one that follows
  EXPECT_TRUE(jobs.DeleteJob("C"));
  EXPECT_EQ(State().gCurrentJob->Name, "B");  // the one before
  EXPECT_TRUE(jobs.JobsChanged);
  EXPECT_TRUE(jobs.DeleteJob("B"));
  EXPECT_EQ(State().gCurrentJob, nullptr);
}

TEST_F(Jobs, AddAndDeleteStepsThroughTheTree) {
  auto job = MakeJob("A", {{"LL", 1}, {"PF", 2}});
  State().gCurrentJob = job;
  State().gCurrentNodeKey = "StartJobA";
  ASSERT_TRUE(job->AddStep("SR"));
  EXPECT_EQ(Keys(*job), (std::vector<std::string>{"SR1", "LL1", "PF1"}));
  EXPECT_EQ(State().gCurrentNodeKey, "SR1");
  State().gCurrentNodeKey = "PF1";
  // Queued before the call, because AddStep asks for the name while it runs. The blanks around the
  // answer are trimmed.
  messages_->QueueText("  Parts  ");
  ASSERT_TRUE(job->AddStep("RT"));
  EXPECT_EQ(Keys(*job), (std::vector<std::string>{"SR1", "LL1", "RT1", "PF1"}));
  auto rt = job->Steps().Item(std::string("RT1"));
  EXPECT_EQ(rt->Name, "Parts");
  // The step goes in before the current node PF1 and takes its level 2, which puts it below LL1 in
  // the tree.
  EXPECT_EQ(rt->Indent, 2);
  // Adding this kind of step also creates a template in the translator, and deleting the step has
  // to take it away again.
  EXPECT_EQ(gTranslator().TemplatesCount(), 1);
  EXPECT_EQ(State().jobTree.Find("RT1")->Parent()->Key(), "LL1");
  // An empty answer adds nothing.
  messages_->QueueText("");
  EXPECT_FALSE(job->AddStep("GP"));
  // A key that names neither a job node nor a step: the error's message.
  State().gCurrentNodeKey = "";
  EXPECT_FALSE(job->AddStep("LL"));
  // Deleting asks; No keeps the step; the template goes with its step.
  messages_->QueueAnswer(platform::MsgBoxResult::No);
  job->DeleteStep("RT1");
  EXPECT_TRUE(job->Steps().Item(std::string("RT1")));
  messages_->QueueAnswer(platform::MsgBoxResult::Yes);
  job->DeleteStep("RT1");
  EXPECT_FALSE(job->Steps().Item(std::string("RT1")));
  EXPECT_EQ(gTranslator().TemplatesCount(), 0);
  EXPECT_EQ(messages_->Shown().back().text, "Delete the step TemplateRules Parts?");
  // Showing a node's step: the job's nodes show the primary step.
  gsShowNodeStep("StartJobA");
  EXPECT_EQ(job->CurrentStep, job->JobStep);
  EXPECT_EQ(State().window["picJob"].Left, State().window.panelLeft);
  EXPECT_EQ(State().window["picPrompt"].Left, -20000);
}

TEST_F(Jobs, RunInstructionsOfEachPromptType) {
  auto job = MakeJob("A", {{"PF", 1}});
  auto step = job->Steps().Item(std::string("PF1"));
  // Refers to the step's own object, so each type set in the loop changes what StepRunInstructions
  // returns.
  auto& prompt = *dynamic_cast<clsPrompt*>(step->GetClass());
  prompt.PromptTitle = "Pick the netlist";
  // Types 3, 4 and 1 have a fixed text without the title; 0 and 6 put the title and a full stop
  // before theirs.
  const std::pair<int16_t, std::string> cases[] = {
      {3, gfGetResStringHead(2100)},
      {4, gfGetResStringHead(2101)},
      {1, gfGetResStringHead(2102)},
      {0, "Pick the netlist. " + gfGetResStringHead(2103)},
      {6, "Pick the netlist. " + gfGetResStringHead(2103)},
  };
  for (const auto& [type, text] : cases) {
    prompt.PromptType = type;
    EXPECT_EQ(step->StepRunInstructions(), text) << type;
  }
  // Pins real text, since the comparisons above would also hold if the lookup gave the same wrong
  // string on both sides.
  EXPECT_EQ(gfGetResStringHead(2100).rfind("Select the layer file(s)", 0), 0u);
}

TEST_F(Jobs, EmptyJobBlockAndPrimaryStep) {
  auto job = MakeJob("Empty", {});
  platform::MemoryTextWriter out;
  job->SaveSteps(out);
  EXPECT_EQ(out.Text(), "\r\nStart StepList\r\n\r\n\r\nEnd StepList\r\n");
  // A job without steps still runs with success and stands on its primary step, which isn't one of
  // the lines.
  EXPECT_TRUE(job->Run());
  EXPECT_EQ(job->CurrentStep, job->JobStep);
  ASSERT_TRUE(job->JobStep->GetClass()->Run(*job->JobStep));
  EXPECT_EQ(job->JobStep->Result(0), "Start Job Empty");
  job->JobStep->SetExample("one\r\n\r\ntwo\n");
  // The example is split at CR LF and at a lone LF alike, and empty lines are dropped.
  EXPECT_EQ(clsJobStep::ListExample(job->JobStep->Example()), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(job->JobStep->MarginNoteHeading, "Start Job");
  // The note ends in LF CR CR, not in CR LF pairs, and is compared byte for byte.
  EXPECT_EQ(job->JobStep->MarginNote, "When you are ready to start, press the 'Next' button\n\r\r");
}

}  // namespace
}  // namespace ventrix
