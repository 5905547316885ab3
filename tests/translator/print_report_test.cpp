#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "tests/common/temp_folder.h"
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

}  // namespace
}  // namespace ventrix
