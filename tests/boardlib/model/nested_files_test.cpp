// Files read from inside other files: a board file referenced from a product file of another
// version must not change how the rest of the product file is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

class NestedFilesTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    dir_ = folder_.Path();
    ASSERT_FALSE(dir_.empty());
    system_ = System::Create();
  }
  void TearDown() override {
    system_.reset();
    LibraryTest::TearDown();
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // A product file of `version` whose only board is the file `boardPath`, followed by a shape
  // table and an outline whose fields are joined by `sep`.
  static std::string ProductReferencing(const std::string& version, const std::string& boardPath,
                                        const std::string& sep) {
    return "<Product>\r\n<Key>P</Key>\r\n<QuorvexVersion>" + version +
           "</QuorvexVersion>\r\n<CircuitBoards>\r\n<CircuitBoard>\r\n<Name>B</Name>\r\n<XMLPath>" +
           boardPath + "</XMLPath>\r\n</CircuitBoard>\r\n</CircuitBoards>\r\n<Primitives1>\r\n<Prim>5" + sep +
           "0.1" + sep + "0.2</Prim>\r\n</Primitives1>\r\n<Outline>\r\n<T>2" + sep + "1.5" + sep + "2" + sep +
           "0</T>\r\n<T>1" + sep + "3" + sep + "2" + sep + "0</T>\r\n</Outline>\r\n</Product>\r\n";
  }

  static void ExpectOuterTablesRead(Product& product) {
    ASSERT_EQ(product.pfShapeTables().Primitives1.size(), 2u);
    EXPECT_FLOAT_EQ(product.pfShapeTables().Primitives1[1].D1, 0.1f);
    EXPECT_FLOAT_EQ(product.pfShapeTables().Primitives1[1].D2, 0.2f);
    ASSERT_EQ(product.pfOutline().size(), 2u);
    EXPECT_FLOAT_EQ(product.pfOutline()[0].X, 1.5f);
    EXPECT_FLOAT_EQ(product.pfOutline()[1].X, 3.0f);
  }

  quorvex::test::TempFolder folder_{"qsb_nested"};
  fs::path dir_;
  std::shared_ptr<System> system_;
};

TEST_F(NestedFilesTest, NewerBoardFileInsideAnOldProductFile) {
  CircuitBoard board;
  board.SetName("NEW");
  board.pfAppendLineDescription(0.008f, 0);
  const std::string boardPath = PathOf("new.qxb");
  board.Save(boardPath);

  const std::string productPath = PathOf("old.qxp");
  platform::WriteWholeFile(productPath, ProductReferencing("5.0.0", boardPath, ","));
  Product product;
  ASSERT_TRUE(product.Load(productPath));
  ASSERT_EQ(product.CircuitBoards().Count(), 1);
  EXPECT_EQ(product.CircuitBoards().Item(1)->Name(), "NEW");
  EXPECT_EQ(product.pfFileVersion(), (FileVersion{5, 0, 0}));
  ExpectOuterTablesRead(product);
}

TEST_F(NestedFilesTest, OldBoardFileInsideANewProductFile) {
  const std::string boardPath = PathOf("old.qxb");
  platform::WriteWholeFile(boardPath,
                           "<CircuitBoard>\r\n<Key>OLD</Key>\r\n<QuorvexVersion>5.0.0</QuorvexVersion>\r\n"
                           "<Name>OLD</Name>\r\n<PRIMITIVES1>\r\n<Prim>5,0.3,0.4</Prim>\r\n</PRIMITIVES1>\r\n"
                           "</CircuitBoard>\r\n");
  const std::string productPath = PathOf("new.qxp");
  platform::WriteWholeFile(productPath, ProductReferencing("10.2.7", boardPath, "|"));
  Product product;
  ASSERT_TRUE(product.Load(productPath));
  ASSERT_EQ(product.CircuitBoards().Count(), 1);
  auto board = product.CircuitBoards().Item(1);
  EXPECT_EQ(board->pfFileVersion(), (FileVersion{5, 0, 0}));
  ASSERT_EQ(board->Primitives1().size(), 2u);
  EXPECT_FLOAT_EQ(board->Primitives1()[1].D2, 0.4f);
  ExpectOuterTablesRead(product);
  // Once the load is over, the model's own context is back.
  EXPECT_EQ(CurrentReadContext().ListSeparator(), "|");
}

// A block our writer wrote reads back on a new, empty model, whatever file was read before.
// A board stored by a path relative to its product is read from the product's folder, whole:
// a file of the same name nearer by is not taken for it.
TEST_F(NestedFilesTest, ARelativeBoardPathIsReadFromTheProductsFolder) {
  fs::create_directories(dir_ / "boards");
  for (const auto& [name, file] : {std::pair<std::string, std::string>{"RIGHT", "boards/b.qxb"},
                                   {"WRONG", "b.qxb"}, {"SOLO", "solo.qxb"}}) {
    CircuitBoard board;
    board.SetName(name);
    board.Save(PathOf(file));
  }
  for (const auto& [stored, name] : {std::pair<std::string, std::string>{"boards/b.qxb", "RIGHT"},
                                     {"solo.qxb", "SOLO"}}) {
    SCOPED_TRACE(stored);
    const std::string productPath = PathOf("p.qxp");
    platform::WriteWholeFile(productPath, ProductReferencing("10.2.7", stored, "|"));
    Product product;
    ASSERT_TRUE(product.Load(productPath));
    ASSERT_EQ(product.CircuitBoards().Count(), 1);
    EXPECT_EQ(product.CircuitBoards().Item(1)->Name(), name);
  }
}

TEST_F(NestedFilesTest, ANewModelReadsBlocksAsTheCurrentVersionWritesThem) {
  CurrentReadContext().SetVersion({5, 0, 0});
  system_ = System::Create();
  EXPECT_EQ(CurrentReadContext().Version(), fileversion::kCurrent);
  const LineArray lines = {{0, 0, pen::kMove, 0, 0}, {1.5f, 2, pen::kDraw, 3, 0}, {3, 2, pen::kFlash, 4, 0}};
  platform::MemoryTextWriter out;
  gsWriteLineArrayXML(out, "", "Lines", lines, PadList(1));
  platform::MemoryTextReader in(out.Text());
  std::string first;
  in.ReadLine(first);
  LineArray back;
  PadList pads;
  std::vector<int32_t> perRecord;
  ASSERT_NO_THROW(gsReadLineArrayXML(in, back, "</Lines>", pads, perRecord, false));
  ASSERT_EQ(back.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(back[i].Pen, lines[i].Pen) << i;
    EXPECT_EQ(back[i].X, lines[i].X) << i;
    EXPECT_EQ(back[i].NetID, lines[i].NetID) << i;
  }
}

}  // namespace
}  // namespace qsb
