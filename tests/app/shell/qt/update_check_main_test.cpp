// Help's update check from the shown main window over the libcurl transport, with the version
// file served by a TLS server of the test's own on 127.0.0.1 (its self-signed certificate is the
// transport's only authority): a newer version is reported and its installation address opened;
// an older one is "the most current version"; the temporary copy goes either way.
#include <QAction>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/shell/qt/main_command_bars.h"
#include "platform/ui/curl_downloader.h"
#include "platform/ui/messages.h"
#include "platform/ui/web.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/tls_test_server.h"

namespace qx::test {
namespace {

using quorvex::test::TlsReply;
using quorvex::test::TlsTestServer;

TlsReply VersionFile(const std::string& path) {
  TlsReply r;
  if (path == "/newer/Version.txt")
    r.body = "<Info>\r\n  <Version>99.1.2</Version>\r\n</Info>\r\n";
  else if (path == "/older/Version.txt")
    r.body = "<Info>\n<Version>0.0.1</Version>\n</Info>\n";
  else
    r.status = "404 Not Found";
  return r;
}

class UpdateCheckMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(server.Ok());
    const std::string caFile = (dir / "server.pem").string();
    ASSERT_TRUE(server.Identity().WriteCertificate(caFile));
    std::filesystem::create_directories(dir / "install");
    Program().installFolder = (dir / "install").string();
    platform::Downloader() = std::make_shared<platform::CurlDownloader>(caFile);
    opener = std::make_shared<platform::RecordingUrlOpener>();
    platform::Opener() = opener;
    SetUrl("InstallationFileURL", server.Https("/Setup.exe"));
  }
  void TearDown() override {
    ShownMainWindowTest::TearDown();
    platform::ResetWebServices();
  }
  void SetUrl(const char* name, const std::string& value) {
    settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Tarnwick", name, value);
  }
  // Opens the main window on the version file's address and clicks Help > Check For Update.
  void CheckForUpdate(const std::string& versionPath) {
    SetUrl("UpdateChkVerURL", server.Https(versionPath));
    OpenMainWindow();
    QAction* check = window->MainBars().EntryAction("mnuHelp(6)");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text().toStdString(), "Check For Update");
    EXPECT_TRUE(check->isVisible());
    ASSERT_TRUE(check->isEnabled());
    check->trigger();
  }
  TlsTestServer server{&VersionFile};
  std::shared_ptr<platform::RecordingUrlOpener> opener;
};

TEST_F(UpdateCheckMainTest, ANewerVersionOnTheServerIsReportedAndItsInstallationOpened) {
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  CheckForUpdate("/newer/Version.txt");
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "A new version 99.1.2 is available! Download now?");
  EXPECT_EQ(opener->opened, std::vector<std::string>{server.Https("/Setup.exe")});
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/newer/Version.txt"});
  EXPECT_FALSE(std::filesystem::exists(dir / "install" / "Version.tmp"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "install"));
}

TEST_F(UpdateCheckMainTest, AnOlderVersionOrAMissingFileIsReportedAsSuch) {
  const struct {
    const char* path;
    const char* message;
  } cases[] = {{"/older/Version.txt", "You have the most current version."},
               {"/gone/Version.txt", "Could not retrieve Version information!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    messages->ClearShown();
    CheckForUpdate(c.path);
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Last().text, c.message);
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir / "install"));
    window.reset();
  }
}

}  // namespace
}  // namespace qx::test
