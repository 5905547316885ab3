// Pins whose pad shares its spot with a via or another pad of its size, on real boards imported
// through their reader's run: each pin binds to the pad placed for it, which is saved under the
// pin's name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

namespace fs = std::filesystem;

using StackedPinPadsTest = ReaderTest;

TEST_F(StackedPinPadsTest, APinOnAStackedSpotBindsToItsOwnPad) {
  struct Case {
    const char *folder, *file, *readerKey, *pin;
    float x, y;
  } const cases[] = {
      // Pin 1 of J7 stands on a via of its pad's size, placed after it, in a column of pads
      // of one X.
      {"gencad", "tinytapeout-demo.cad", "gcad", "J7-1", 4.7122f, -4.458858f},
  };
  for (const Case& c : cases) {
    QUORVEX_REQUIRE_SHARED_DATA(c.folder);
    SCOPED_TRACE(c.file);
    const fs::path source = fs::path(quorvex::test::SharedDataDir()) / c.folder / c.file;
    ASSERT_TRUE(fs::exists(source));
    const fs::path copy = dir / c.file;
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
    ResetImportContext();
    QuorvexDataReader root;
    auto product = std::make_shared<qsb::Product>();
    root.SetProduct(product);
    auto reader = root.CADReaders().Item(c.readerKey);
    ASSERT_TRUE(reader);
    reader->SetFilePath(1, copy.string());
    reader->SetfbvNoProgress(true);
    ASSERT_TRUE(reader->Run());
    ASSERT_EQ(product->CircuitBoards().Count(), 1);
    auto top = product->CircuitBoards().Item(1)->Layers()->pfGetTopTraceLayer();
    ASSERT_TRUE(top);
    // The pin's pad, by its label, is named after the pin.
    int32_t pads = 0;
    for (int32_t i = 1; i <= top->PadsCount(); ++i) {
      if (std::fabs(top->PadX(i) - c.x) > 0.00001f || std::fabs(top->PadY(i) - c.y) > 0.00001f) continue;
      if (top->PadType(i) != std::string("SM Pin: ") + c.pin) continue;
      ++pads;
      EXPECT_EQ(top->PadName(i), c.pin);
    }
    EXPECT_EQ(pads, 1);
  }
}

}  // namespace
}  // namespace qdr::test
