#pragma once
// Base fixture for reader-library tests: fresh import context, control-library state and
// platform services per test, scripted prompts, and a scratch folder for input files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "cadreader/core/import_context.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace qdr::test {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
    prompts = platform::UseScriptedMessages();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("qdr_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
           std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Writes a file under the scratch folder (sub-folders created) and returns its path.
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    platform::WriteWholeFile(path.string(), text);
    return path.string();
  }
  static std::string ReadAll(const std::string& path) { return platform::ReadWholeFile(path); }

  std::shared_ptr<platform::ScriptedMessages> prompts;
  std::filesystem::path dir;
};

}  // namespace qdr::test
