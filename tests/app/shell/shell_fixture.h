#pragma once
// A fresh program per test: settings in a temporary folder, scripted prompts, the GenCAD reader
// registered, the user's data folder in the temporary folder; the windows unloaded afterwards.
// The process-wide values outside the program state (the revision compare, the circuit editor,
// the keyboard modifiers Qt keeps) start and end empty, so that tests pass in any order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/analysis/compare_state.h"
#include "app/base/program_state.h"
#include "app/shell/qt/startup.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/view_import.h"
#include "cadreader/gencad/gencad_view_import.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "tests/app/app_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {

// The main window's class. Where a batch of sources also sees the main window services, the name
// MainWindow is their function as well, so tests name the class through this alias.
using MainForm = class MainWindow;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    ReleaseKeyboardModifiers();
    ResetOutsideProgramState();
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    dir = folder_.Path();
    ASSERT_FALSE(dir.empty());
    settings = std::make_shared<platform::FileSettingsStore>((dir / "config").string());
    platform::Services().settings = settings;
    messages = platform::UseScriptedMessages();
    setenv("QUORVEX_DATA_DIR", (dir / "userdata").c_str(), 1);
    qdr::RegisterGenCADViewImport();
  }
  void TearDown() override {
    UnloadForms();
    ResetOutsideProgramState();  // before the model they point into goes
    ResetProgramState();
    // The library's current model goes too: the next test's fixture members (board views made
    // before its SetUp) would otherwise attach to this test's boards.
    qsb::ResetLibraryState();
    ReleaseKeyboardModifiers();
    qsb::gsRegisterViewImport(nullptr);
    unsetenv("QUORVEX_DATA_DIR");
  }
  // The revision compare's pair and results, the circuit editor and its bound circuit.
  static void ResetOutsideProgramState() {
    gsResetCompareState();
    gCircuitEdit().reset();
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    const auto path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  quorvex::test::TempFolder folder_{"quorvex_desktop"};
  std::filesystem::path dir;
  std::shared_ptr<platform::FileSettingsStore> settings;
  std::shared_ptr<platform::ScriptedMessages> messages;
};

}  // namespace qx::test
