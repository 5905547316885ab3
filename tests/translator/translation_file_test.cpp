#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"
#include "tests/common/temp_folder.h"
#include "translator/files/translation_file.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/load_step.h"
#include "translator/steps/print_report_step.h"
#include "translator/steps/prompt_step.h"
#include "translator/steps/save_step.h"

namespace ventrix {
namespace {

std::string Sample() { return std::string(QUORVEX_TEST_DATA) + "/translator/sample.gmj"; }

std::string TranslationBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string SavedTranslation() {
  platform::MemoryTextWriter out;
  gsWriteTranslationFile(out);
  return out.Text();
}

class TranslationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    messages_ = platform::UseScriptedMessages();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { ResetState(); }
  std::string Temp(const std::string& name) const { return (dir_ / name).string(); }

  std::shared_ptr<platform::ScriptedMessages> messages_;
  quorvex::test::TempFolder folder_{"qvx_tf"};
  std::filesystem::path dir_;
};

TEST_F(TranslationFile, HandWrittenFileLoadsJobByJobAndStepByStep) {
  ASSERT_TRUE(gfIsTranslationFile(Sample()));
  ASSERT_TRUE(gfLoadTranslationFile(Sample()));
  VentrixState& st = State();
  ASSERT_EQ(st.gJobs->Count(), 3);
  EXPECT_EQ(st.gStartUpJob, "A");
  ASSERT_TRUE(st.gCurrentJob);
  EXPECT_EQ(st.gCurrentJob->Name, "A");
  EXPECT_EQ(st.jobCombo, (std::vector<std::string>{"A", "AB", "C"}));

  auto a = st.gJobs->GetJobFromName("A");
  ASSERT_EQ(a->LastPosition(), 30);
  EXPECT_FALSE(a->JobChanged);
  EXPECT_EQ(a->JobError, 0);
  struct Row {
    int pos;
    const char* key;
    const char* type;
    int level;
    const char* parent;
    const char* description;
  };
  const Row rows[] = {
      {1, "JS1", "JS", 1, "StartJobA", "PrimaryStep"},
      {2, "PF1", "PF", 1, "StartJobA", "Prompt"},
      {3, "GF1", "GF", 2, "PF1", "GetFormat"},
      {4, "LL1", "LL", 3, "GF1", "Load"},
      {5, "RT1", "RT", 1, "StartJobA", "TemplateRules"},
      {6, "TR1", "TR", 1, "StartJobA", ""},
      {7, "JB1", "JB", 1, "StartJobA", ""},
      {8, "RS1", "RS", 1, "StartJobA", ""},
      {12, "ML1", "ML", 1, "StartJobA", ""},
      {13, "SJ1", "SJ", 1, "StartJobA", "Selection"},
      {14, "SJ2", "SJ", 1, "StartJobA", "RunJob"},
      {15, "SR1", "SR", 2, "SJ2", "Search"},
      {16, "GP1", "GP", 1, "StartJobA", ""},
      {18, "SD1", "SD", 2, "FI1", "SaveToDatabase"},
      {28, "PM1", "PM", 1, "StartJobA", "PopUpMessage"},
      {30, "Unknown Step", "NC", 2, "DD1", ""},
  };
  for (const Row& r : rows) {
    ASSERT_EQ(a->Lines()[r.pos], r.key) << r.pos;
    auto step = a->Steps().Item(std::string(r.key));
    ASSERT_TRUE(step) << r.key;
    EXPECT_EQ(step->StepType, r.type) << r.key;
    EXPECT_EQ(step->Indent, r.level) << r.key;
    EXPECT_EQ(step->ParentKey, r.parent) << r.key;
    EXPECT_EQ(step->StepDescription, r.description) << r.key;
  }
  // The shared step lines.
  auto pf = a->Steps().Item(std::string("PF1"));
  EXPECT_EQ(pf->Name, "Choose");
  EXPECT_EQ(pf->StepHeading, "The parts list (End Prompt comes later)");
  // Its last example line is empty: a text ending in a line break is written that way.
  EXPECT_EQ(pf->Example(), "End Prompt is no end here\n\rsecond example\n\r\n\r");
  EXPECT_TRUE(pf->ShowAtRun);
  EXPECT_TRUE(pf->OKtoSkip);
  EXPECT_EQ(pf->MarginNoteHeading, "Pick A File");
  EXPECT_EQ(pf->MarginNote, "First line of the note\n\r\rSecond line\n\r\rThird line\n\r\r");
  EXPECT_EQ(pf->SavedStepRunDescription, "Choosing the parts file");
  const auto* prompt = dynamic_cast<const clsPrompt*>(pf->GetClass());
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->PromptType, 0);
  EXPECT_EQ(prompt->PromptTitle, "Parts File");
  EXPECT_EQ(prompt->DefaultExtension, "txt");
  EXPECT_EQ(prompt->BrowseExample, "PART R1 10K");
  EXPECT_EQ(a->Steps().Item(std::string("RS1"))->Name, "Kept RS1");
  EXPECT_EQ(a->Steps().Item(std::string("Unknown Step"))->Name, "Odd");
  EXPECT_EQ(a->JobStep->StepHeading, "Loads the parts of a board");
  // The default format step is a step of the job but no line of it.
  EXPECT_TRUE(a->Steps().Item(std::string("QVTDefault")));

  // AB reads its own block only; C calls A.
  auto ab = st.gJobs->GetJobFromName("AB");
  EXPECT_EQ(ab->Steps().Item(std::string("LL1"))->StepHeading, "Only AB's load");
  const auto* load = dynamic_cast<const clsLoad*>(ab->Steps().Item(std::string("LL1"))->GetClass());
  ASSERT_TRUE(load);
  EXPECT_EQ(load->LoadType, 2);
  EXPECT_EQ(load->DataStyle(), 2);
  EXPECT_EQ(load->DrillType, "Hole Type 1");
  auto c = st.gJobs->GetJobFromName("C");
  EXPECT_EQ(c->Steps().Item(std::string("SJ1"))->StepDescription, "RunJob");

  // Templates, one per template step.
  rowlex::Rowlex& r = gTranslator();
  ASSERT_EQ(r.TemplatesCount(), 2);
  auto parts = r.GetTemplate("Parts");
  ASSERT_TRUE(parts);
  ASSERT_EQ(parts->LineCount(), 4);
  EXPECT_EQ(parts->Line(2), "\"End Template\" mentioned");
  EXPECT_EQ(parts->LineIndent(2), 2);
  EXPECT_EQ(parts->LineIndent(3), 3);
  EXPECT_EQ(parts->TranslationString, "Translation: Side|T=Top, B=Bottom|");
  ASSERT_TRUE(r.GetTemplate("Pads"));

  // The job tree of the current job.
  const platform::TreeNode* gf = st.jobTree.Find("GF1");
  ASSERT_TRUE(gf);
  EXPECT_EQ(gf->Parent()->Key(), "PF1");
  EXPECT_EQ(gf->Text(), "GetFormat ");
  EXPECT_TRUE(st.jobTree.Find("EndJobA"));
  // A step without a kind has an empty description: its node is a blank and its name.
  EXPECT_EQ(st.jobTree.Find("RS1")->Text(), " Kept RS1");
}

TEST_F(TranslationFile, SavedFileIsTheHandWrittenOneAndReloadsTheSame) {
  ASSERT_TRUE(gfLoadTranslationFile(Sample()));
  const std::string first = SavedTranslation();
  EXPECT_EQ(first, TranslationBytes(Sample()));  // the hand-written file is the golden file
  const std::string path = Temp("copy.gmj");
  gsSaveTranslationFile(path);
  EXPECT_EQ(TranslationBytes(path), first);
  ResetState();
  ASSERT_TRUE(gfLoadTranslationFile(path));
  EXPECT_EQ(SavedTranslation(), first);
}

TEST_F(TranslationFile, FailedSaveKeepsThePreviousFile) {
  ASSERT_TRUE(gfLoadTranslationFile(Sample()));
  const std::string path = Temp("keep.gmj");
  platform::WriteWholeFile(path, "previous");
  {
    platform::FileTextWriter out(path);
    gsWriteTranslationFile(out);
    // No commit: the writer is dropped as a failure would drop it.
  }
  EXPECT_EQ(TranslationBytes(path), "previous");
  // A failed save leaves the jobs unsaved, so closing still asks; a good one clears them.
  State().gJobs->JobsChanged = false;
  ASSERT_FALSE(State().gJobs->Changed());
  EXPECT_THROW(gsSaveTranslationFile(Temp("missing/dir/x.gmj")), platform::Error);
  EXPECT_TRUE(State().gJobs->Changed());
  gsSaveTranslationFile(path);
  EXPECT_FALSE(State().gJobs->Changed());
}

TEST_F(TranslationFile, CheckAndLoadEdgeCases) {
  struct Case {
    const char* text;
    bool passes;
  };
  const Case cases[] = {
      {"Quorvex Systems Inc. Ventrix Data Translation System File, Version 9.9.9\r\n", true},
      {"x\r\nx\r\nthe Translator File of quorvex systems\r\n", true},
      {"Quorvex Systems\r\nTranslation System\r\n", false},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\nQuorvex Systems Translation System\r\n",
       false},
      {"", false},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string path = Temp("check" + std::to_string(i++) + ".gmj");
    platform::WriteWholeFile(path, c.text);
    EXPECT_EQ(gfIsTranslationFile(path), c.passes) << c.text;
  }
  EXPECT_FALSE(gfIsTranslationFile(Temp("none.gmj")));

  // A start-up job the file does not hold: the first job; a second StartUpJob line is ignored.
  const std::string path = Temp("two.gmj");
  platform::WriteWholeFile(
      path,
      "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9\r\n"
      "StartUpJob Z\r\nStartUpJob B\r\n\r\nStart Job A\r\nStart StepList\r\n  Load\r\nEnd StepList\r\n"
      "End Job\r\n\r\nStart Job B\r\nEnd Job\r\n");
  ASSERT_TRUE(gfLoadTranslationFile(path));
  EXPECT_EQ(State().gStartUpJob, "A");
  // Loading again into an engine that holds A: A is replaced and current, B added.
  State().gCurrentJob = State().gJobs->GetJobFromName("B");
  ASSERT_TRUE(gfLoadTranslationFile(path));
  EXPECT_EQ(State().gJobs->Count(), 2);
  EXPECT_EQ(State().gCurrentJob->Name, "A");
  EXPECT_EQ(State().gCurrentJob->Steps().Item(std::string("LL1"))->StepType, "LL");

  // No job at all, or no file: the load error message.
  const std::string empty = Temp("empty.gmj");
  platform::WriteWholeFile(empty, "Quorvex Systems Translation System\r\n");
  ResetState();
  EXPECT_FALSE(gfLoadTranslationFile(empty));
  EXPECT_FALSE(gfLoadTranslationFile(Temp("missing.gmj")));
  ASSERT_EQ(messages_->Shown().size(), 2u);
  EXPECT_EQ(messages_->Shown()[1].text, "Error Loading File " + Temp("missing.gmj") + "!");
  EXPECT_EQ(messages_->Shown()[1].title, "Load Error");
}

// A job's template is found anywhere in the file, also before the job's own block; a job whose
// block the file does not hold ("Start JobX" names job X, but only "Start Job " starts a block)
// still counts as loaded, unchanged.
TEST_F(TranslationFile, TemplatesAnywhereAndABlockNotFound) {
  const std::string path = Temp("templates.gmj");
  platform::WriteWholeFile(path,
                           "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9\r\n"
                           "StartUpJob A\r\n\r\nStart Job A\r\nStart StepList\r\nEnd StepList\r\n"
                           "Start Template Early\r\n\r\nName X Save\r\n\r\nEnd Template\r\nEnd Job\r\n"
                           "\r\nStart Job B\r\nStart StepList\r\n  RunTemplate RT1\r\nEnd StepList\r\n"
                           "Start TemplateRules RT1\r\n   StepName Early\r\nEnd TemplateRules\r\nEnd Job\r\n"
                           "\r\nStart JobX\r\nEnd Job\r\n");
  ASSERT_TRUE(gfLoadTranslationFile(path));
  rowlex::Rowlex& r = gTranslator();
  auto early = r.GetTemplate("Early");
  ASSERT_TRUE(early);
  EXPECT_EQ(early->Line(1), "Name X Save");
  auto x = State().gJobs->GetJobFromName("X");
  ASSERT_TRUE(x);
  EXPECT_FALSE(x->JobChanged);
  EXPECT_FALSE(State().gJobs->Changed());

  // A job named twice is read from its first block.
  const std::string twice = Temp("twice.gmj");
  platform::WriteWholeFile(twice,
                           "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9\r\n"
                           "StartUpJob A\r\n\r\nStart Job T\r\nStart StepList\r\n  Load\r\nEnd StepList\r\n"
                           "End Job\r\n\r\nStart Job T\r\nStart StepList\r\n  Search\r\nEnd StepList\r\n"
                           "End Job\r\n");
  ASSERT_TRUE(gfLoadTranslationFile(twice));
  auto t = State().gJobs->GetJobFromName("T");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->Steps().Item(std::string("LL1")));
  EXPECT_FALSE(t->Steps().Item(std::string("SR1")));

  // A block headed by the name after two blanks is not that job's block.
  const std::string spaced = Temp("spaced.gmj");
  platform::WriteWholeFile(spaced,
                           "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9\r\n"
                           "StartUpJob T\r\n\r\nStart Job  T\r\nStart StepList\r\n  Load\r\nEnd StepList\r\n"
                           "End Job\r\n\r\nStart Job T\r\nStart StepList\r\n  Search\r\nEnd StepList\r\n"
                           "End Job\r\n");
  ASSERT_TRUE(gfLoadTranslationFile(spaced));
  t = State().gJobs->GetJobFromName("T");
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->Steps().Item(std::string("LL1")));
  EXPECT_TRUE(t->Steps().Item(std::string("SR1")));
}

// A job file's whole-number fields beyond their type (SaveType and Overwrite Warning 32-bit,
// PrintType 16-bit) read as a text with no number does: 0.
// A save step's numbers beyond their fields read as no number; a "PrintType" beyond 16 bits fails
// the job's load with the overflow error.
TEST_F(TranslationFile, NumbersBeyondTheirFieldsReadAsNoNumber) {
  struct Case {
    const char* text;
    int32_t saveType;
    int16_t printType;
    int16_t jobError;
  };
  const int16_t overflow = platform::err::kOverflow;
  const Case cases[] = {{"1e39", 0, 0, overflow},          {"-1e39", 0, 0, overflow},
                        {"3e9", 0, 0, overflow},           {"70000", 70000, 0, overflow},
                        {"-32768", -32768, -32768, 0},     {"2.5", 2, 2, 0}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = Temp("numbers" + std::to_string(i++) + ".gmj");
    const std::string n = c.text;
    platform::WriteWholeFile(
        path,
        "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9\r\nStartUpJob A\r\n"
        "Start Job A\r\nStart StepList\r\n  SaveToDatabase SD1\r\n  PrintReport PR1\r\nEnd StepList\r\n"
        "Start SaveToDatabase SD1\r\n   Start Specific\r\n     SaveType " +
            n + "\r\n     Overwrite Warning " + n +
            "\r\nEnd SaveToDatabase\r\n"
            "Start PrintReport PR1\r\n   Start Specific\r\n     PrintType " +
            n + "\r\nEnd PrintReport\r\nEnd Job\r\n");
    ResetState();
    ASSERT_TRUE(gfLoadTranslationFile(path));
    auto job = State().gJobs->GetJobFromName("A");
    ASSERT_TRUE(job);
    const auto* save = dynamic_cast<const clsSaveToDB*>(job->Steps().Item(std::string("SD1"))->GetClass());
    const auto* print =
        dynamic_cast<const clsPrintReport*>(job->Steps().Item(std::string("PR1"))->GetClass());
    ASSERT_TRUE(save && print);
    EXPECT_EQ(save->SaveType, c.saveType);
    EXPECT_EQ(save->OverwriteWarning, c.saveType);
    EXPECT_EQ(print->PrintType, c.printType);
    EXPECT_EQ(job->JobError, c.jobError);
  }
}

}  // namespace
}  // namespace ventrix
