// The update check on a fake downloader: newer, same, older, two-part and repeated version lines;
// https only; the temporary file removed; the installation address opened only when https.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/shell/help_tips.h"
#include "app/shell/update_check.h"
#include "platform/ui/web.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class FakeDownloader final : public platform::HttpDownloader {
 public:
  bool DownloadToFile(const std::string& url, const std::string& path, const platform::DownloadLimits& limits,
                      std::string& error) override {
    urls.push_back(url);
    targets.push_back(path);
    if (onDownload) onDownload();
    timeoutMs = limits.timeoutMs;
    // The general-purpose timer fires while the transfer waits; the wait asks whether to stop.
    if (timerFires) Program().window.gbDownloadTimedOut = true;
    if (limits.stop && limits.stop()) {
      error = "timed out";
      return false;
    }
    if (fail) {
      error = "connection refused";
      return false;
    }
    std::ofstream(path, std::ios::binary) << body;
    return true;
  }
  std::string body;
  bool fail = false;
  bool timerFires = false;
  std::function<void()> onDownload;
  int32_t timeoutMs = 0;
  std::vector<std::string> urls, targets;
};

class UpdateCheckTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    fake = std::make_shared<FakeDownloader>();
    platform::Downloader() = fake;
    opener = std::make_shared<platform::RecordingUrlOpener>();
    platform::Opener() = opener;
    SetUrl("UpdateChkVerURL", "https://updates.example.com/version.txt");
  }
  void TearDown() override {
    platform::ResetWebServices();
    ShellTest::TearDown();
  }
  void SetUrl(const char* name, const std::string& value) {
    settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Tarnwick", name, value);
  }
  std::string LastMessage() { return messages->Shown().empty() ? std::string() : messages->Last().text; }
  std::shared_ptr<FakeDownloader> fake;
  std::shared_ptr<platform::RecordingUrlOpener> opener;
};

TEST_F(UpdateCheckTest, ComparesTheVersionFileWithTheProgram) {
  const struct {
    const char* body;
    ProgramVersion program;
    bool newer;
    const char* version;
    const char* message;
  } cases[] = {
      {"<Info>\r\n  <Version>4.2.17</Version>\r\n</Info>\r\n", {4, 2, 16}, true, "4.2.17", ""},
      {"<Version>4.2.17</Version>\n", {4, 3, 0}, false, "", "You have the most current version."},
      {"<Version>4.2.17</Version>\n", {4, 2, 17}, false, "", "You have the most current version."},
      {"<Version>5.0.0</Version>\n", {4, 9, 99}, true, "5.0.0", ""},
      {"<VERSION>5.0</VERSION>\n", {4, 2, 16}, false, "", "Could not read the Version file!"},
      {"<Version>4.2.18</Version>\n<Version>4.2.15</Version>\n",
       {4, 2, 16},
       false,
       "",
       "You have the most current version."},
      {"<Version>4.2.15</Version>\n<Version>4.2.18</Version>\n", {4, 2, 16}, true, "4.2.18", ""},
      {"<Version>4.2.18</Version>\n<Version>4.x.19</Version>\n<Version>9.9.9</Version>\n",
       {4, 2, 16},
       true,
       "4.2.18",
       ""},
      {"no version here\n", {4, 2, 16}, false, "", "Could not read the Version file!"},
  };
  for (const auto& c : cases) {
    messages->ClearShown();
    fake->body = c.body;
    std::string version;
    EXPECT_EQ(gfCheckForUpdate(version, c.program), c.newer) << c.body;
    EXPECT_EQ(version, c.version) << c.body;
    EXPECT_EQ(LastMessage(), c.message) << c.body;
    // A unique temporary file outside the install folder, removed afterwards.
    ASSERT_FALSE(fake->targets.empty());
    EXPECT_FALSE(std::filesystem::exists(fake->targets.back()));
    EXPECT_EQ(fake->targets.back().find(gfGetInstallFolder()), std::string::npos);
    EXPECT_EQ(fake->urls.back(), "https://updates.example.com/version.txt");
  }
  EXPECT_NE(fake->targets[0], fake->targets[1]);
  EXPECT_GT(fake->timeoutMs, 0);
}

TEST_F(UpdateCheckTest, FailuresAndAddresses) {
  std::string version;
  fake->fail = true;
  EXPECT_FALSE(gfCheckForUpdate(version));
  ASSERT_EQ(messages->Shown().size(), 1u);  // no further message
  EXPECT_EQ(LastMessage(), "Could not retrieve Version information!");

  // Other schemes are refused before any connection.
  fake->fail = false;
  fake->body = "<Version>99.0.0</Version>\n";
  for (const char* url :
       {"http://updates.example.com/v.txt", "file:///etc/passwd", "ftp://x/v", "https://", "https:///v"}) {
    messages->ClearShown();
    SetUrl("UpdateChkVerURL", url);
    EXPECT_FALSE(gfCheckForUpdate(version)) << url;
    EXPECT_EQ(LastMessage(), "Could not retrieve Version information!") << url;
  }
  EXPECT_EQ(fake->urls.size(), 1u);

  // Without a transport (a closed port alike) the download fails the same way.
  platform::ResetWebServices();
  messages->ClearShown();
  SetUrl("UpdateChkVerURL", "https://127.0.0.1:9/version.txt");
  EXPECT_FALSE(gfCheckForUpdate(version));
  EXPECT_EQ(LastMessage(), "Could not retrieve Version information!");

  messages->ClearShown();
  SetUrl("UpdateChkVerURL", "");
  EXPECT_FALSE(gfIsUpdateCheckConfigured());
  EXPECT_FALSE(gfCheckForUpdate(version));
  EXPECT_EQ(LastMessage(), "Could not find the Version file URL!");
  SetUrl("UpdateChkVerURL", "none");
  EXPECT_FALSE(gfIsUpdateCheckConfigured());
  SetUrl("UpdateChkVerURL", "https://a.example/v");
  EXPECT_TRUE(gfIsUpdateCheckConfigured());
}

// The download ends when the general-purpose timer sets the time-out flag, as a failed one.
TEST_F(UpdateCheckTest, TheTimersTimeOutEndsTheDownload) {
  fake->body = "<Version>99.0.0</Version>\n";
  fake->timerFires = true;
  Program().window.gbDownloadTimedOut = false;
  std::string version;
  EXPECT_FALSE(gfCheckForUpdate(version));
  EXPECT_EQ(LastMessage(), "Could not retrieve Version information!");
  // Without the timer the same file names a newer version.
  fake->timerFires = false;
  Program().window.gbDownloadTimedOut = false;
  EXPECT_TRUE(gfCheckForUpdate(version));
  EXPECT_EQ(version, "99.0.0");
}

// Help > "Check for Update" shows the hourglass while the file is fetched, and the default
// pointer again whether the check found a version or failed.
TEST_F(UpdateCheckTest, TheCheckShowsTheHourglassWhileItRuns) {
  struct RecordingWindow final : MainWindowServices {
    void SetWaitCursor(bool wait) override { waits.push_back(wait); }
    std::vector<bool> waits;
  };
  auto window = std::make_shared<RecordingWindow>();
  Program().mainWindow = window;
  std::vector<bool> duringDownload;
  fake->body = "<Version>0.0.1</Version>\n";
  fake->onDownload = [&] { duringDownload = window->waits; };
  HelpMenuTargets targets;
  mnuHelp_Click(targets, 6);
  EXPECT_EQ(duringDownload, std::vector<bool>{true});
  EXPECT_EQ(window->waits, (std::vector<bool>{true, false}));
  EXPECT_EQ(LastMessage(), "You have the most current version.");
  fake->fail = true;
  window->waits.clear();
  mnuHelp_Click(targets, 6);
  EXPECT_EQ(window->waits, (std::vector<bool>{true, false}));
  Program().mainWindow.reset();
}

TEST_F(UpdateCheckTest, InstallationAddressOpensOnlyWhenHttps) {
  messages->ClearShown();
  gsOpenInstallationFile();
  EXPECT_EQ(LastMessage(), "Could not find the installation file URL!");
  SetUrl("InstallationFileURL", "http://updates.example.com/setup.exe");
  gsOpenInstallationFile();
  EXPECT_EQ(LastMessage(), "The installation file URL is not an https address!");
  EXPECT_TRUE(opener->opened.empty());
  SetUrl("InstallationFileURL", "https://updates.example.com/setup.exe");
  gsOpenInstallationFile();
  EXPECT_EQ(opener->opened, std::vector<std::string>{"https://updates.example.com/setup.exe"});
}

TEST_F(UpdateCheckTest, ReadVersionFileLimits) {
  int32_t a = -1, b = -1, c = -1;
  EXPECT_FALSE(gfReadVersionFile((dir / "missing.txt").string(), a, b, c));
  const auto big = (dir / "big.txt").string();
  {
    std::ofstream out(big, std::ios::binary);
    out << "<Version>1.2.3</Version>\n" << std::string((1 << 20) + 10, 'x');
  }
  EXPECT_FALSE(gfReadVersionFile(big, a, b, c));
  EXPECT_EQ(a, -1);
}

}  // namespace
}  // namespace qx::test
