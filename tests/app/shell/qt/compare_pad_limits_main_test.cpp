// The compare's pad limits are the probe parameters of the settings file, in the real main window
// offscreen: a settings file's "MinPadShift" and "MinPadSize" show in the Compare Options window
// and decide the compare's shifted and undersized pads, and the window's OK saves its values with
// the probe parameters.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/analysis/qt/compare_options_window.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/model/compare_records.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "tests/app/shell/qt/compare_options_opener.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class ComparePadLimitsMainTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<MainForm>();
    window->show();
    Program().tables.gDisplayUnits = 0;
  }
  void TearDown() override {
    window.reset();
    ShellTest::TearDown();
  }
  CompareOptionsWindow* Open() { return OpenCompareOptions(*window); }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  quorvex::test::TempFolder folder{"qx_compare_pad_limits"};
  std::unique_ptr<MainForm> window;
};

TEST_F(ComparePadLimitsMainTest, TheSettingsFilesLimitsAreTheComparesAndOkSavesThem) {
  SettingsData* data = ProgramSettingsData();
  ASSERT_NE(data, nullptr);
  // A settings file whose probe parameters allow a shift of 0.01" and ask pads of 0.03".
  const std::filesystem::path path = folder.Path() / "limits.xml";
  ASSERT_TRUE(gsSaveSettingsFile(path.string(), *data));
  std::string text = ReadText(path);
  Replace(text, "<MinPadShift>0.003</MinPadShift>", "<MinPadShift>0.01</MinPadShift>");
  Replace(text, "<MinPadSize>0.024</MinPadSize>", "<MinPadSize>0.03</MinPadSize>");
  std::ofstream(path, std::ios::binary) << text;
  gsLoadXMLSettingsFile(path.string(), *data);

  CompareOptionsWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PadShiftBox().text().toStdString(), "0.01");
  EXPECT_EQ(w->PadSizeBox().text().toStdString(), "0.03");
  // A pad 0.005" off is within the file's limit; one 0.011" off is not.
  EXPECT_FALSE(gfPadShifted(1, 1, 1.005f, 1));
  EXPECT_TRUE(gfPadShifted(1, 1, 1.011f, 1));

  // New limits through the window's OK are written with the probe parameters.
  w->PadShiftBox().setText("0.02");
  w->LeaveThreshold(false);
  w->PadSizeBox().setText("0.04");
  w->LeaveThreshold(true);
  w->findChild<QPushButton*>("cmdOK")->click();
  const std::filesystem::path saved = folder.Path() / "saved.xml";
  ASSERT_TRUE(gsSaveSettingsFile(saved.string(), *data));
  const std::string written = ReadText(saved);
  EXPECT_NE(written.find("<MinPadShift>0.02</MinPadShift>"), std::string::npos);
  EXPECT_NE(written.find("<MinPadSize>0.04</MinPadSize>"), std::string::npos);
}

}  // namespace
}  // namespace qx::test
