#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "tests/common/temp_folder.h"
#include "tests/translator/one_step_job_file.h"
#include "translator/editor/panel_handlers.h"
#include "translator/files/translation_file.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/print_report_step.h"
#include "translator/ventrix.h"

namespace ventrix {
namespace {

std::string ReportBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PrintReport : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    platform::ResetServices();
    messages_ = platform::UseScriptedMessages();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
    engine_ = std::make_unique<Ventrix>();
    std::string key;
    job_ = State().gJobs->Add("A", key);
    std::string type = "PR", stepKey;
    step_ = job_->Steps().Add(type, job_.get(), 1, stepKey);
    report_ = static_cast<clsPrintReport*>(step_->GetClass());
    // A template with three result rows.
    const std::string source = (dir_ / "src.txt").string();
    std::ofstream(source, std::ios::binary) << "R1 10k T\r\nR2 4k7 B\r\nC1 1u T\r\n";
    rowlex::Rowlex& r = gTranslator();
    auto t = r.AddNewTemplate("Parts", false);
    t->AddLine("Ref Val Side Save", 1);
    r.SetSourceFileName(source);
    ASSERT_TRUE(r.RunTemplate("Parts"));
    report_->PrintSource = "Parts";
  }
  void TearDown() override {
    engine_.reset();
    ResetState();
    platform::ResetServices();
  }
  std::shared_ptr<platform::ScriptedMessages> messages_;
  quorvex::test::TempFolder folder_{"qvx_print"};
  std::filesystem::path dir_;
  std::unique_ptr<Ventrix> engine_;
  std::shared_ptr<clsJob> job_;
  std::shared_ptr<clsStep> step_;
  clsPrintReport* report_ = nullptr;
};

TEST_F(PrintReport, ToAFileThenAppended) {
  report_->ToFile = true;
  report_->SetPrintField(0, "Side");
  report_->SetPrintField(1, "Missing");
  report_->SetPrintField(5, "Ref");
  const std::string path = (dir_ / "out.rpt").string();
  std::ofstream(path, std::ios::binary) << "old report\r\n";
  messages_->QueueText(path);
  ASSERT_TRUE(step_->Run(3));
  EXPECT_EQ(ReportBytes(path), "T, R1\r\nB, R2\r\nT, C1\r\n");  // replaced; a field matching nothing adds nothing
  EXPECT_EQ(step_->Result(0), "Printed Parts To File (3 Lines): " + path);
  EXPECT_EQ(messages_->Last().title, "Select the report file");
  EXPECT_EQ(messages_->Last().filter, "(*.rpt)|*.rpt|All (*.*)|*.*||");
  report_->Append = true;
  messages_->QueueText(path);
  ASSERT_TRUE(step_->Run(3));
  EXPECT_EQ(ReportBytes(path), "T, R1\r\nB, R2\r\nT, C1\r\nT, R1\r\nB, R2\r\nT, C1\r\n");

  // The block: fields at entries 0, 1 and 5 read back at 0, 1 and 2.
  platform::MemoryTextWriter out;
  report_->Save(out);
  EXPECT_EQ(out.Text(),
            "   Start Specific\r\n     PrintType 0\r\n     PrintSource Parts\r\n     Append True\r\n     "
            "ToFile True\r\n"
            "    PrintField Side\r\n    PrintField Missing\r\n    PrintField Ref\r\n");
}

// The first report goes to a file that is not there yet: the prompt takes a new name.
TEST_F(PrintReport, ToANewFile) {
  report_->ToFile = true;
  report_->SetPrintField(0, "Ref");
  const std::string path = (dir_ / "first.rpt").string();
  messages_->QueueText(path);
  ASSERT_TRUE(step_->Run(3));
  EXPECT_EQ(messages_->Last().kind, platform::PromptKind::SaveFile);
  EXPECT_FALSE(messages_->Last().asksBeforeReplacing);
  EXPECT_EQ(ReportBytes(path), "R1\r\nR2\r\nC1\r\n");
}

TEST_F(PrintReport, ToThePrinterAndErrors) {
  auto printers = std::make_shared<platform::FixedPrinterList>();
  auto printer = std::make_shared<platform::RecordingPrinter>();
  printers->Add(printer);
  platform::Services().printers = printers;
  report_->SetPrintField(0, "Val");
  ASSERT_TRUE(step_->Run(3));
  EXPECT_EQ(step_->Result(0), "Printed Parts To Printer (3 Lines)");
  EXPECT_EQ(printer->Documents().size(), 1u);

  struct Case {
    const char* field;
    bool toFile;
    bool cancel;
    const char* source;
    int16_t error;
  };
  const Case cases[] = {
      {"", false, false, "Parts", 31020},
      {"Val", true, true, "Parts", 31010},
      {"Val", false, false, "", 31005},
      {"val", false, false, "Parts", 31021},  // case counts
  };
  for (const Case& c : cases) {
    report_->ClearPrintFields();
    report_->SetPrintField(0, c.field);
    report_->ToFile = c.toFile;
    report_->PrintSource = c.source;
    if (c.cancel) messages_->QueueCancel();
    EXPECT_FALSE(step_->Run(3)) << c.error;
    EXPECT_EQ(step_->RunError, c.error);
  }
}

// The report is written whole once its lines are made: a failure after the file was chosen
// leaves the file that was there as it was, also when it was to be replaced.
TEST_F(PrintReport, AFailureAfterTheFilePromptKeepsTheOldReport) {
  const std::string path = (dir_ / "old.rpt").string();
  std::ofstream(path, std::ios::binary) << "old report\r\n";
  report_->ToFile = true;
  for (const auto& [field, source, error] :
       {std::tuple{"Val", "", 31005}, std::tuple{"nothing", "Parts", 31021}}) {
    report_->SetPrintField(0, field);
    report_->PrintSource = source;
    messages_->QueueText(path);
    EXPECT_FALSE(step_->Run(3));
    EXPECT_EQ(step_->RunError, error);
    EXPECT_EQ(ReportBytes(path), "old report\r\n") << error;
  }
}

// A "PrintType" that is no whole number of 16 bits fails the job file's load.
TEST_F(PrintReport, APrintTypeThatIsNoIntegerFailsTheJobFilesLoad) {
  const std::filesystem::path path = dir_ / "print.gmj";
  const std::pair<const char*, int16_t> cases[] = {{"PrintType 1", 0},
                                                   {"PrintType abc", platform::err::kTypeMismatch},
                                                   {"PrintType 70000", platform::err::kOverflow},
                                                   {"PrintType 2x", platform::err::kTypeMismatch}};
  for (const auto& [line, error] : cases) {
    ResetState();
    test::WriteOneStepJobFile(path, "PrintReport", "PR1",
                              {line, "PrintSource Parts", "Append False", "ToFile True", "PrintField Ref"});
    gfLoadTranslationFile(path.string());
    std::shared_ptr<clsJob> job = State().gJobs->GetJobFromName("A");
    ASSERT_TRUE(job) << line;
    EXPECT_EQ(job->JobError, error) << line;
    if (error != 0) continue;
    auto* loaded = static_cast<clsPrintReport*>(job->Steps().Item(std::string("PR1"))->GetClass());
    EXPECT_EQ(loaded->PrintType, 1);
    EXPECT_EQ(loaded->PrintField(0), "Ref");
  }
}

// Choosing another source in the panel empties the whole print-field list, the 21st entry too,
// so nothing of the old list is printed or saved.
TEST_F(PrintReport, ChoosingASourceEmptiesEveryPrintField) {
  State().gCurrentJob = job_;
  job_->CurrentClass = report_;
  for (int32_t i = 0; i <= 20; ++i) report_->SetPrintField(i, "F" + std::to_string(i));
  gsPanelEvent("cmbPrintReportSource", PanelEvent::Click, "Parts");
  for (int32_t i = 0; i <= 20; ++i) EXPECT_EQ(report_->PrintField(i), "") << i;
  platform::MemoryTextWriter out;
  report_->Save(out);
  EXPECT_EQ(out.Text().find("PrintField"), std::string::npos);
  EXPECT_EQ(State().window["lstPrintReport"].Items, (std::vector<std::string>{"Ref", "Val", "Side"}));
}

}  // namespace
}  // namespace ventrix
