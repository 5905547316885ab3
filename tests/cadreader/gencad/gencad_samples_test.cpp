// GenCAD files written by other programs import through the CAD reader's run.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/layer_sets.h"
#include "reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using GenCadSamplesTest = ReaderTest;

TEST_F(GenCadSamplesTest, EverySampleImports) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad")) {
    if (entry.path().extension() != ".cad") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("gcad");
    reader->SetFilePath(1, entry.path().string());
    ASSERT_TRUE(reader->Run());
    ASSERT_EQ(product->CircuitBoards().Count(), 1);
    auto board = product->CircuitBoards().Item(1);
    // KiCad names its copper layers TOP and BOTTOM (inner ones INNER1 ...): all are conductors
    // in the set "ALL"; the board has its outline (its vertices come with the product compile).
    EXPECT_TRUE(board->Layers()->Item("TOP"));
    EXPECT_TRUE(board->Layers()->Item("BOTTOM"));
    auto all = gfFindLayerSet(board->Layers(), "ALL");
    ASSERT_TRUE(all);
    EXPECT_GE(all->Count(), 2);
    EXPECT_TRUE(board->pfOutlinePolygon()) << "no board outline";
    // The entries the file gives, for the record.
    for (int32_t i = 0; i < reader->ErrorCount(); ++i)
      std::cout << entry.path().filename().string() << ": " << reader->ErrorName(i) << " | "
                << reader->ErrorSection(i) << " | " << reader->ErrorLine(i) << "\n";
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace qdr::test
