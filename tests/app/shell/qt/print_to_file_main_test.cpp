// Reports printed on the program's PDF printer from the shown main window: the user names the
// file, an existing file is replaced only when the user agrees, and a message says where the
// print went; the printer's own file in the data folder is never written behind the user's back.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>
#include <memory>
#include <string>

#include "app/base/general_report.h"
#include "app/base/qt/general_report_form.h"
#include "app/base/session.h"
#include "app/fixture/plates.h"
#include "app/fixture/qt/plate_reports_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/tool_windows.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "platform/qt/qt_system_printer.h"
#include "platform/services.h"
#include "platform/ui/print_dialog.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class PrintToFileMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    // The printers as the program installs them: the PDF printer, current, on its data-folder file.
    fs::create_directories(dir / "userdata");
    printerFile = dir / "userdata" / "Printout.pdf";
    platform::Services().printers = std::make_shared<platform::QtPrinterList>(printerFile.string());
    platform::ResetPrintDialog();  // the headless printer dialog, nothing queued
  }
  void TearDown() override {
    platform::ResetPrintDialog();
    ShownMainWindowTest::TearDown();
  }
  // One Print through `print`, the save dialog answered with `path` (and the replace question,
  // when `replace` is given); the messages shown after the dialog.
  std::vector<std::string> PrintTo(const std::function<void()>& print, const fs::path& path,
                                   std::optional<platform::MsgBoxResult> replace = std::nullopt) {
    messages->ClearShown();
    messages->QueueText(path.string());
    if (replace) messages->QueueAnswer(*replace);
    print();
    return Messages();
  }
  // The texts of the message boxes shown since the last ClearShown.
  std::vector<std::string> Messages() const {
    std::vector<std::string> shown;
    for (const auto& s : messages->Shown())
      if (s.kind == platform::PromptKind::MsgBox) shown.push_back(s.text);
    return shown;
  }
  static bool IsPdf(const fs::path& path) { return ReadFile(path.string()).rfind("%PDF", 0) == 0; }

  // Each report window: a first print to a new file, a second print to it refused, then agreed.
  void CheckPrints(const std::function<void()>& print) {
    const fs::path first = dir / "out" / "report.pdf";
    fs::create_directories(first.parent_path());
    auto shown = PrintTo(print, first);
    ASSERT_TRUE(IsPdf(first));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Printed to " + first.string());
    EXPECT_FALSE(fs::exists(printerFile)) << "nothing goes to the printer's own file";

    // The same file again: asked first; No keeps the file as it was and says nothing more.
    std::ofstream(first, std::ios::binary | std::ios::trunc) << "kept";
    shown = PrintTo(print, first, platform::MsgBoxResult::No);
    EXPECT_EQ(ReadFile(first.string()), "kept");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), first.string() + " already exists! Do you want to replace it?");
    shown = PrintTo(print, first, platform::MsgBoxResult::Yes);
    EXPECT_TRUE(IsPdf(first));
    EXPECT_EQ(shown.back(), "Printed to " + first.string());

    // A cancelled dialog prints nothing and says nothing.
    messages->ClearShown();
    messages->QueueCancel();
    print();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(fs::exists(printerFile));
  }
  fs::path printerFile;
};

TEST_F(PrintToFileMainTest, TheReportWindowsPrintAsksForTheFileAndSaysWhereItWent) {
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  report.AddReportLine("Nets Report");
  report.ShowReport("");
  window->CommandHost().OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::ShowForm});
  QApplication::processEvents();
  auto* form = ShownWindow<GeneralReportForm>();
  ASSERT_NE(form, nullptr);
  auto* print = form->findChild<QPushButton*>("cmdPrint1");
  ASSERT_NE(print, nullptr);
  auto dialog = std::make_shared<platform::ScriptedPrintDialog>();
  platform::PrintDialog() = dialog;
  CheckPrints([print] { print->click(); });
  // The printer is the user's pick in the printer dialog, primed with the first printer.
  ASSERT_FALSE(dialog->Shown().empty());
  EXPECT_EQ(dialog->Shown().front().deviceName, "PDF");
  // The dialog cancelled: no file asked for, nothing printed.
  messages->ClearShown();
  dialog->Queue(platform::PrintDialogAnswer{});
  print->click();
  EXPECT_TRUE(messages->Shown().empty());
  // A file named in the printer dialog itself is the file: no second question.
  const fs::path named = dir / "out" / "named.pdf";
  dialog->Queue({true, "PDF", {}, named.string()});
  print->click();
  EXPECT_TRUE(IsPdf(named));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Printed to " + named.string()});
  EXPECT_FALSE(fs::exists(printerFile));
}

TEST_F(PrintToFileMainTest, ThePlateReportsPrintAsksForTheFileAndSaysWhereItWent) {
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  gsCreateDefaultPlates(product.get());
  window->MainBars().EntryAction("mnuPrint(4)")->trigger();
  QApplication::processEvents();
  auto* reports = window->findChild<PlateReportsWindow*>("frmPlateReports");
  ASSERT_NE(reports, nullptr);
  auto* plates = reports->Control<QComboBox>("cmbPlates");
  ASSERT_GT(plates->count(), 0);
  plates->setCurrentIndex(0);
  Q_EMIT plates->activated(0);
  ASSERT_FALSE(reports->Preview().toPlainText().isEmpty());
  // To the printer, not the "Print To File" save.
  auto* toFile = reports->Control<QCheckBox>("chkPrintToFile");
  ASSERT_TRUE(toFile->isChecked());
  toFile->click();
  auto* print = reports->Control<QPushButton>("cmdPrint");
  CheckPrints([print] { print->click(); });
}

}  // namespace
}  // namespace qx::test
