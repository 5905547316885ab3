#pragma once
// Base fixture for reader-library tests: fresh import context, control-library state and
// platform services per test, scripted prompts, and a scratch folder for input files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/common/temp_folder.h"

namespace qdr::test {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
    prompts = platform::UseScriptedMessages();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_.emplace(
        quorvex::test::TempFolderLabel("qdr_" + std::string(info->test_suite_name()) + "_" + info->name()));
    ASSERT_FALSE(folder_->Path().empty()) << "no scratch folder";
    dir = folder_->Path();
  }
  void TearDown() override {
    ResetImportContext();
    qsb::ResetLibraryState();
    platform::ResetServices();
    folder_.reset();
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

 private:
  std::optional<quorvex::test::TempFolder> folder_;
};

// A format reader's fixture: a product with one board as the import's current board, and a text
// opened through the shared line reader.
class BoardReaderTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    board = product->CircuitBoards().Add("B");
    ImportContext().gCircuitBoard = board;
    gsDRInitErrors();
  }
  void TearDown() override {
    root.reset();
    ReaderTest::TearDown();
  }
  // Writes the text under the scratch folder and opens it through a new shared line reader that
  // hands out blocks of about `chunk` characters; the file number.
  int16_t OpenText(const std::string& name, const std::string& text, int32_t chunk = 5000) {
    auto& reader = ImportContext().gFileReader;
    reader = std::make_shared<cFileReader>();
    reader->SetGetChars(chunk);
    const int16_t fn = reader->OpenFile(Write(name, text));
    EXPECT_NE(fn, 0);
    return fn;
  }

  std::unique_ptr<QuorvexDataReader> root;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

}  // namespace qdr::test
