// The BOM report window offscreen: "Print" starts its file dialog in the project folder, and every
// opening of the window (the first hand-over, and the first after a close) applies the format file
// remembered under "BOMReport", telling again when that file is gone.
#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/reports/qt/bom_reporter_window.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using BomReporterWindowQtTest = ShellTest;

std::vector<PartRecord> BrwqParts() {
  std::vector<PartRecord> parts(2);
  parts[0].Part = "R1";
  parts[0].Value = "10K";
  parts[1].Part = "C1";
  parts[1].Value = "1u";
  return parts;
}

// The preview's first line up to its second delimiter: the first two shown headings.
std::string BrwqFirstHeadings(BomReporterWindow& window) {
  const std::string text = window.Preview().toPlainText().toStdString();
  const size_t first = text.find_first_of("\t,");
  return first == std::string::npos ? text : text.substr(0, text.find_first_of("\t,", first + 1));
}

TEST_F(BomReporterWindowQtTest, PrintStartsInTheProjectFolder) {
  const std::filesystem::path project = dir / "project";
  std::filesystem::create_directories(project);
  Program().lastUsedFolder = project.string();
  BomReporterWindow window;
  window.SetBOM(BrwqParts());
  window.show();
  const std::string printed = (project / "bom.rpt").string();
  messages->QueueText(printed);
  window.findChild<QPushButton*>("cmdPrint")->click();
  const auto& shown = messages->Shown();
  const auto prompt = std::find_if(shown.begin(), shown.end(),
                                   [](const platform::ShownPrompt& p) { return p.title == "Print BOM Report"; });
  ASSERT_NE(prompt, shown.end());
  EXPECT_EQ(prompt->initialDir, project.string());
  EXPECT_EQ(ReadFile(printed), window.Preview().toPlainText().toStdString());
}

TEST_F(BomReporterWindowQtTest, EveryOpeningAppliesTheRememberedFormat) {
  // A format with "Type" before "Part", remembered as the last one used.
  std::string fields = "2|1";
  for (int f = 3; f <= 21; ++f) fields += "|" + std::to_string(f);
  const std::string format = WriteFile("mine.brf", "<Format>\r\n    <Fields>" + fields + "</Fields>\r\n</Format>\r\n");
  SaveTarnwickSetting("BOMReport", format);
  BomReporterWindow window;
  window.SetBOM(BrwqParts());
  window.show();
  EXPECT_EQ(BrwqFirstHeadings(window), "Type\tPart");
  // While the window is shown a hand-over keeps the format on screen.
  window.findChild<QAction*>("mnuFile(0)")->trigger();  // "New Format"
  EXPECT_EQ(BrwqFirstHeadings(window), "Part\tType");
  window.SetBOM(BrwqParts());
  EXPECT_EQ(BrwqFirstHeadings(window), "Part\tType");
  // Closed and opened again: the remembered format again, with the first delimiter.
  auto* delimiter = window.findChild<QComboBox*>("cmbFormat");
  delimiter->setCurrentIndex(1);
  Q_EMIT delimiter->activated(1);
  EXPECT_EQ(BrwqFirstHeadings(window), "Part,Type");
  window.close();
  window.SetBOM(BrwqParts());
  window.show();
  EXPECT_EQ(delimiter->currentIndex(), 0);
  EXPECT_EQ(BrwqFirstHeadings(window), "Type\tPart");
  // The remembered file removed: each opening tells so and shows the default format.
  std::filesystem::remove(format);
  const std::string told = "Error loading XML file " + format + "!";
  for (int opening = 1; opening <= 2; ++opening) {
    window.close();
    window.SetBOM(BrwqParts());
    window.show();
    EXPECT_EQ(BrwqFirstHeadings(window), "Part\tType") << opening;
    EXPECT_EQ(std::count_if(messages->Shown().begin(), messages->Shown().end(),
                            [&told](const platform::ShownPrompt& p) { return p.text == told; }),
              opening);
  }
}

}  // namespace
}  // namespace qx::test
