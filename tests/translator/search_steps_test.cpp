/*
 * Tests the search, file-include and pop-up message steps, from reading their blocks out of a job
 * file to what they do in a run. The fixture builds one job in the global State(); a test adds
 * steps to it, casts a step's class to its kind and sets the fields directly. Steps are then run
 * either singly with Run or as a whole job through the engine. State().gSourceFile carries the
 * input: a search step points it at a work copy, which later steps read until EndJobs deletes it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ui/messages.h"
#include "tests/common/temp_folder.h"
#include "translator/editor/editor_lists.h"
#include "translator/files/source_file.h"
#include "translator/files/translation_file.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/search_steps.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

// Reads in binary so that the tests compare line ends byte for byte. A file that can't be opened
// reads as an empty string.
std::string SearchBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Cuts at each "\r\n" and drops whatever follows the last one: "a\r\nb" gives just "a". Test texts
// must therefore end in a line break, or their last line is lost.
std::vector<std::string> Lines(std::string text) {
  std::vector<std::string> lines;
  for (size_t at; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2))
    lines.push_back(text.substr(0, at));
  return lines;
}

class SearchSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    messages_ = platform::UseScriptedMessages();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
    engine_ = std::make_unique<Ventrix>();
    std::string key;
    job_ = State().gJobs->Add("A", key);
    job_->JobStep->ShowAtRun = false;
    State().gCurrentJob = job_;
  }
  void TearDown() override {
    engine_.reset();
    ResetState();
  }
  std::string Write(const std::string& name, const std::string& text) const {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Adds a top-level step in two moves: Add creates it and hands its key back in key, then
  // InsertLine puts that key after the job's last line. Both are needed, as a step can belong to a
  // job without being one of its lines.
  std::shared_ptr<clsStep> AddStep(const std::string& code) {
    std::string type = code, key;
    auto step = job_->Steps().Add(type, job_.get(), 1, key);
    int32_t at = job_->LastPosition() + 1;
    job_->InsertLine(at, key);
    return step;
  }
  std::shared_ptr<platform::ScriptedMessages> messages_;
  quorvex::test::TempFolder folder_{"qvx_search"};
  std::filesystem::path dir_;
  std::unique_ptr<Ventrix> engine_;
  std::shared_ptr<clsJob> job_;
};

TEST_F(SearchSteps, BlocksReadBack) {
  clsSearch search;
  size_t pos = 0;
  int16_t error = 0;
  ASSERT_TRUE(search.Load(
      Lines("     Action 1\r\n     SearchFor   abc  \r\n     StartCol 0\r\n     EndCol 9\r\nEnd Search\r\n"),
      pos, "Search", error));
  EXPECT_EQ(search.Action, 1);
  EXPECT_EQ(search.SearchFor, "abc");
  // A start column of 0 in the block reads as 1, the first column.
  EXPECT_EQ(search.StartColumn, 1);
  EXPECT_EQ(search.EndColumn, 9);
  clsPopUpMessage popup;
  // Load takes its start line from pos, so each new block has to begin at 0 again.
  pos = 0;
  ASSERT_TRUE(popup.Load(Lines("     MessageType 2\r\nEnd PopUpMessage\r\n"), pos, "PopUpMessage", error));
  EXPECT_EQ(popup.MessageType, 2);
  // The block names no title, so the default stays.
  EXPECT_EQ(popup.MessageTitle, "Ventrix Message");
  clsSearchFile file;
  pos = 0;
  // Without its "End FileIncludesString" line the block fails to load, yet the fields read up to
  // there keep their values.
  EXPECT_FALSE(
      file.Load(Lines("       MessageIfTrue Say Search For: this\r\n"), pos, "FileIncludesString", error));
  EXPECT_EQ(file.MessageIfTrue, "Say Search For: this");  // a key inside a message stays the message
  EXPECT_EQ(file.SearchForString, "");

  // The sample file's steps.
  ASSERT_TRUE(gfLoadTranslationFile(std::string(QUORVEX_TEST_DATA) + "/translator/sample.gmj"));
  auto a = State().gJobs->GetJobFromName("A");
  // The cast is unchecked: the key must belong to a step of exactly this kind.
  auto* fi = static_cast<clsSearchFile*>(a->Steps().Item(std::string("FI1"))->GetClass());
  EXPECT_EQ(fi->SearchForString, "X");
  EXPECT_FALSE(fi->IfIncludes);
  // Text that looks like a key or like the block's end line stays part of the message.
  EXPECT_EQ(fi->MessageIfTrue, "Found the Search For: text");
  EXPECT_EQ(fi->MessageIfFalse, "End FileIncludesString is no end here");
  EXPECT_EQ(fi->LinesToSearch, 3);
  auto* pm = static_cast<clsPopUpMessage*>(a->Steps().Item(std::string("PM1"))->GetClass());
  EXPECT_EQ(pm->MessageTitle, "Note");
  EXPECT_EQ(static_cast<clsSearch*>(a->Steps().Item(std::string("SR1"))->GetClass())->ReplaceWith, "xyz");
}

TEST_F(SearchSteps, SearchWorksOnAUniqueWorkCopyGoneAfterTheRun) {
  const std::string source = Write("parts.txt", "R1 10k\r\nR2 10k\r\nC1 1u\r\n");
  // A file of the name a fixed work copy would have is never overwritten.
  const std::string fixed = Write("parts.nrvltmp", "keep");
  // The copy goes to the user's data folder, here the test's own.
  const std::filesystem::path data = dir_ / "data";
  const char* before = std::getenv("QUORVEX_DATA_DIR");
  // The value is copied because the setenv below may invalidate the pointer from getenv.
  // Afterwards the pointer just tells whether the variable was set at all.
  const std::string kept = before ? before : "";
  ::setenv("QUORVEX_DATA_DIR", data.c_str(), 1);
  State().gSourceFile = source;
  auto step = AddStep("SR");
  auto* search = static_cast<clsSearch*>(step->GetClass());
  search->Action = 3;
  // Upper case on purpose: "10K" matches both "10k" values, so case doesn't count, and the result
  // line repeats the text as it was typed here.
  search->SearchFor = "10K";
  search->ReplaceWith = "4k7";
  step->Start(3);
  ASSERT_TRUE(step->Run(3));
  EXPECT_EQ(step->Result(0), "Replaced String: 10K With String 4k7 (2)");
  // Run has redirected gSourceFile to the work copy. The name is kept here because the file must
  // still be looked for after EndJobs.
  const std::string copy = State().gSourceFile;
  EXPECT_NE(copy, source);
  EXPECT_TRUE(gfIsSourceWorkCopy(copy));
  EXPECT_EQ(std::filesystem::path(copy).parent_path(), data);
  EXPECT_EQ(SearchBytes(copy), "R1 4k7\r\nR2 4k7\r\nC1 1u\r\n");
  EXPECT_EQ(SearchBytes(source), "R1 10k\r\nR2 10k\r\nC1 1u\r\n");
  EXPECT_EQ(SearchBytes(fixed), "keep");
  EXPECT_EQ(State().gSourceFileOriginal, source);
  // A second search works on the same copy; in a test run the copy stays as it was.
  State().gTestRun = true;
  search->Action = 2;
  search->SearchFor = "C1";
  ASSERT_TRUE(step->Run(3));
  // The result counts the line as deleted although the test run leaves it in the file. Result(0)
  // is now the second run's line, without another Start.
  EXPECT_EQ(step->Result(0), "Deleted Line Containing String: C1 (1)");
  EXPECT_EQ(State().gSourceFile, copy);
  EXPECT_EQ(SearchBytes(copy), "R1 4k7\r\nR2 4k7\r\nC1 1u\r\n");
  // The end of the run deletes the copy.
  State().gJobs->EndJobs();
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_TRUE(std::filesystem::exists(source));
  // No source file: 31007, nothing copied.
  State().gSourceFile = (dir_ / "none.txt").string();
  step->Start(3);
  EXPECT_FALSE(step->Run(3));
  EXPECT_EQ(step->RunError, 31007);
  // A variable that was unset must be removed again, since an empty value is not the same as none.
  if (before)
    ::setenv("QUORVEX_DATA_DIR", kept.c_str(), 1);
  else
    ::unsetenv("QUORVEX_DATA_DIR");
}

// The search and the file test read the source file by its own line ends, also after another
// file without line ends (a read-me, a Gerber file) was looked at last.
TEST_F(SearchSteps, TheSourceIsReadByItsOwnLineEndsAfterAnotherFile) {
  const std::string readMe = Write("readme.gbr", "G04 no line end*X1Y1D02*M02*");
  State().gSourceFile = Write("f.txt", "a\r\nb\r\nc\r\nNEEDLE\r\n");
  auto fileTest = AddStep("FI");
  auto* test = static_cast<clsSearchFile*>(fileTest->GetClass());
  test->SearchForString = "needle";
  test->LinesToSearch = 1;  // lines 1 and 2 are tested
  gfLoadReadMeList(readMe, false);
  fileTest->Start(3);
  EXPECT_FALSE(fileTest->Run(3));
  EXPECT_EQ(fileTest->Result(0), "File Includes: needle: FALSE");

  auto search = AddStep("SR");
  auto* sr = static_cast<clsSearch*>(search->GetClass());
  sr->Action = 2;
  sr->SearchFor = "C1";
  State().gSourceFile = Write("parts.txt", "R1 10k\r\nC1 1u\r\n");
  // Loaded again so that the read-me is once more the last file looked at before the search runs.
  gfLoadReadMeList(readMe, false);
  search->Start(3);
  ASSERT_TRUE(search->Run(3));
  EXPECT_EQ(search->Result(0), "Deleted Line Containing String: C1 (1)");
  EXPECT_EQ(SearchBytes(State().gSourceFile), "R1 10k\r\n");
  State().gJobs->EndJobs();
}

TEST_F(SearchSteps, FileTestLimitsAndMessages) {
  const std::string path = Write("f.txt", "a\r\nb\r\nc\r\nNEEDLE\r\ne\r\n");
  State().gSourceFile = path;
  auto step = AddStep("FI");
  auto* test = static_cast<clsSearchFile*>(step->GetClass());
  test->SearchForString = "needle";
  test->LinesToSearch = 3;
  test->MessageIfTrue = "It is there";
  step->Start(3);
  EXPECT_TRUE(step->Run(3));  // line 4 is still tested under a limit of 3
  EXPECT_EQ(step->Result(0), "File Includes: needle: TRUE");
  EXPECT_EQ(State().window["lblFIMessage"].Caption, "It is there");
  Write("f.txt", "a\r\nb\r\nc\r\nd\r\nNEEDLE\r\n");
  EXPECT_FALSE(step->Run(3));
  EXPECT_EQ(step->Result(0), "File Includes: needle: FALSE");
  // With IfIncludes off the outcome is turned round: text that isn't found makes the step succeed.
  test->IfIncludes = false;
  State().gSourceFile = (dir_ / "none").string();  // a missing file: not found
  EXPECT_TRUE(step->Run(3));
  EXPECT_EQ(step->Result(0), "File Does Not Include: needle: TRUE");
}

TEST_F(SearchSteps, AnEmptySearchTextIsInEveryFile) {
  State().gSourceFile = Write("one.txt", "only line\r\n");
  auto step = AddStep("FI");
  auto* test = static_cast<clsSearchFile*>(step->GetClass());
  test->SearchForString.clear();
  test->IfIncludes = true;
  engine_->RunJob();
  // If the run stopped to wait for the user, Next carries it on; without this the step's result
  // might not be listed yet.
  if (!State().gJobsEnded) gsRunButtonNext();
  bool listed = false;
  // Lines in jobResults are indented by two blanks, and the empty search text leaves nothing
  // between the two colons.
  for (const std::string& line : State().jobResults) listed = listed || line == "  File Includes: : TRUE";
  EXPECT_TRUE(listed);
}

// An empty search text stands in every line: "Delete Line Containing String" drops each line
// and "Replace Line Containing String" replaces each; the two string actions pass it by.
TEST_F(SearchSteps, AnEmptySearchTextUnderTheLineActions) {
  struct Case {
    int16_t action;
    const char* result;
    const char* copy;
  };
  // Deleting both lines leaves a single line break, not an empty file. Action 3 finds nothing to
  // replace, reports 0 and leaves the copy equal to the source.
  for (const Case c : {Case{2, "Deleted Line Containing String:  (2)", "\r\n"},
                       Case{4, "Replaced Line Containing String:  With String z (2)", "z\r\nz\r\n"},
                       Case{3, "Replaced String:  With String z (0)", "a b\r\nc\r\n"}}) {
    // Has to be set in every round, because the previous Run left gSourceFile pointing at a work
    // copy that EndJobs then deleted.
    State().gSourceFile = Write("two.txt", "a b\r\nc\r\n");
    auto step = AddStep("SR");
    auto* search = static_cast<clsSearch*>(step->GetClass());
    search->Action = c.action;
    search->SearchFor.clear();
    search->ReplaceWith = "z";
    step->Start(3);
    ASSERT_TRUE(step->Run(3));
    EXPECT_EQ(step->Result(0), c.result);
    EXPECT_EQ(SearchBytes(State().gSourceFile), c.copy) << c.action;
    State().gJobs->EndJobs();
    // Clears the ended mark so that the next round starts like the first.
    State().gJobsEnded = false;
  }
}

TEST_F(SearchSteps, PopUpAnswers) {
  auto step = AddStep("PM");
  auto* popup = static_cast<clsPopUpMessage*>(step->GetClass());
  popup->MessageText = "Go on?";
  popup->MessageType = 1;
  // Answers are queued before the box is shown and used up in order.
  messages_->QueueAnswer(platform::MsgBoxResult::Cancel);
  EXPECT_TRUE(step->Run(3));
  EXPECT_EQ(step->Result(0), "Pop Up Prompt: Go on?,  Responded: Cancel");
  EXPECT_EQ(messages_->Last().title, "Ventrix Message");
  popup->MessageType = 0;
  // Under type 0 a No makes Run return false, whereas the Cancel under type 1 above still counted
  // as success.
  messages_->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(step->Run(3));
  EXPECT_EQ(static_cast<int32_t>(clsPopUpMessage::GetMessagePromptType(3)), 16);
  EXPECT_EQ(static_cast<int32_t>(clsPopUpMessage::GetMessagePromptType(9)), 0);
  // In a run, No takes the skip branch.
  auto after = AddStep("LL");
  // Indent 2 puts this step below the pop-up, so it belongs to the branch that a No passes over;
  // the next step is back at level 1 and runs.
  after->Indent = 2;
  auto last = AddStep("PM");
  static_cast<clsPopUpMessage*>(last->GetClass())->MessageType = 2;
  // One answer per box in step order: No for the first pop-up, which still has type 0, then OK for
  // the last.
  messages_->QueueAnswer(platform::MsgBoxResult::No);
  messages_->QueueAnswer(platform::MsgBoxResult::OK);
  engine_->RunJob();
  bool sawLast = false;
  for (const std::string& line : State().jobResults)
    sawLast |= line.find("Pop Up Prompt: ,  Responded: OK") != std::string::npos;
  EXPECT_TRUE(sawLast);
  EXPECT_TRUE(State().gJobsEnded);
}

}  // namespace
}  // namespace ventrix
