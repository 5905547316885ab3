/*
 * Before each test, SetUp stores an install path under the test's own directory as a machine
 * setting and creates that folder; the helpers then read and write Completion entries through the
 * same inherited settings object.
 */
#pragma once
// A fresh program with its install folder and user data folder in the test's own folder.
#include <filesystem>
#include <string>

#include "app/base/program_state.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {

class TestersTest : public ShellTest {
 protected:
  void SetUp() override {
    // Must run first, as the lines below use the inherited settings and dir.
    ShellTest::SetUp();
    settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", Install());
    std::filesystem::create_directories(Install());
  }
  std::string Install() const { return (dir / "install").string(); }
  // Only builds the path; SetUp creates just the install folder.
  std::string UserData() const { return (dir / "userdata").string(); }
  std::string Completion(const std::string& key) const {
    return settings->GetSetting(Program().settingsApp, "Completion", key, "<none>");
  }
  void SetCompletion(const std::string& key, const std::string& value) {
    settings->SaveSetting(Program().settingsApp, "Completion", key, value);
  }
  static std::string TestDataFile(const std::string& name) {
    return std::string(QUORVEX_TEST_DATA) + "/testers/" + name;
  }
};

}  // namespace qx::test
