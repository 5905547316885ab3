// A project file cut short inside its products is refused with the line the file ends at, where
// before it read as a nearly empty project; a product or board file read alone may still end
// without a product end tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

namespace fs = std::filesystem;
using CutProjectTest = ReaderTest;

// The text up to and including line `lines` (lines end in CR LF).
std::string FirstLines(const std::string& text, int lines) {
  size_t at = 0;
  for (int i = 0; i < lines && at != std::string::npos; ++i) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return text.substr(0, at);
}

int LineOf(const std::string& text, const std::string& what, size_t from = 0) {
  const size_t at = text.find(what, from);
  if (at == std::string::npos) return -1;
  return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

TEST_F(CutProjectTest, AProjectCutInsideItsProductsIsRefusedWithTheLineItEndsAt) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const fs::path sample = fs::path(quorvex::test::SharedDataDir()) / "gencad" / "ecc83-pp.cad";
  ASSERT_TRUE(fs::exists(sample));
  const fs::path copy = dir / "ecc83-pp.cad";
  fs::copy_file(sample, copy);

  // A project of two products, the first the imported board, boards embedded.
  auto system = qsb::System::Create();
  auto product = system->Products().Add("Board");
  ASSERT_TRUE(product);
  QuorvexDataReader root;
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("gcad");
  ASSERT_TRUE(reader);
  reader->SetFilePath(1, copy.string());
  ASSERT_TRUE(reader->Run());
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  ASSERT_TRUE(system->Products().Add("Second"));
  const std::string whole = (dir / "whole.qxp").string();
  system->Save(whole, true);
  const std::string text = platform::ReadWholeFile(whole);
  const int productStart = LineOf(text, "<Product>"), productEnd = LineOf(text, "</Product>");
  const int secondStart = LineOf(text, "<Product>", text.find("</Product>"));
  const int boardStart = LineOf(text, "<CircuitBoard>");
  ASSERT_GT(boardStart, productStart);
  ASSERT_GT(productEnd, boardStart + 20);
  ASSERT_GT(secondStart, productEnd);

  // The whole file reads back.
  system->Load(whole);
  ASSERT_EQ(system->Products().Count(), 2);
  ASSERT_EQ(system->Products().Item(1)->CircuitBoards().Count(), 1);

  struct Cut {
    const char* where;
    int lines;              // lines kept
    const char* endTag;     // the end tag the message names; null: a block reader inside the board
                            // meets the end first and names its own line
  };
  const Cut cuts[] = {
      {"in the first product's fields", productStart + 2, "</Product>"},
      {"in the middle of its board", (boardStart + productEnd) / 2, nullptr},
      {"just before the first product's end tag", productEnd - 1, "</Product>"},
      {"between the two products", productEnd, "</Products>"},
      {"in the second product", secondStart + 1, "</Product>"},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.where);
    const std::string cut = Write(std::string("cut") + std::to_string(c.lines) + ".qxp", FirstLines(text, c.lines));
    try {
      system->Load(cut);
      ADD_FAILURE() << "a cut file was read as a project";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), 1008);
      ASSERT_TRUE(e.LineNumber().has_value());
      if (c.endTag) {
        EXPECT_EQ(e.Description(), "Error Parsing XML File, the file ends before " + std::string(c.endTag) +
                                       ": it is cut short, Line: " + std::to_string(c.lines));
        EXPECT_EQ(*e.LineNumber(), c.lines);
      } else {
        EXPECT_GT(*e.LineNumber(), boardStart);
        EXPECT_LE(*e.LineNumber(), c.lines);
      }
    }
    EXPECT_EQ(system->FileOptions().Status(), qsb::qviFileStatus::qvFSDoneErrors);
  }
  // The next whole file reads again.
  system->Load(whole);
  EXPECT_EQ(system->Products().Count(), 2);
  EXPECT_EQ(system->FileOptions().Status(), qsb::qviFileStatus::qvFSDone);
}

TEST_F(CutProjectTest, ProductAndBoardFilesReadAloneNeedNoProductEndTag) {
  // A board file has no product element; read as a product it ends without "</Product>".
  const std::string board = Write("board.qxb", "<CircuitBoard>\r\n<Name>B1</Name>\r\n</CircuitBoard>\r\n");
  auto product = std::make_shared<qsb::Product>();
  ASSERT_TRUE(product->Load(board));
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  EXPECT_EQ(product->CircuitBoards().Item(1)->Name(), "B1");
  // A whole product file, read alone and by the project reader.
  const std::string file = (dir / "product.qxp").string();
  ASSERT_TRUE(product->Save(file));
  auto alone = std::make_shared<qsb::Product>();
  ASSERT_TRUE(alone->Load(file));
  EXPECT_EQ(alone->CircuitBoards().Count(), 1);
  auto system = qsb::System::Create();
  system->Load(file);
  ASSERT_EQ(system->Products().Count(), 1);
  EXPECT_EQ(system->FileOptions().Status(), qsb::qviFileStatus::qvFSDone);
}

}  // namespace
}  // namespace qdr::test
