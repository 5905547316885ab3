// Parts placed from GenCAD shapes turned over onto the bottom (MIRRORX FLIP), through the import
// the program runs: pads on both sides of a shape (edge-mount connectors) change side, and pads
// off their pins are mirrored with the pins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boardlib/exports/gencad_writer.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/cadreader/gencad/gencad_fixture.h"

namespace qdr::test {
namespace {

using GenCadFlippedShapesTest = ReaderTest;

constexpr const char* kEdgeMountBoard =
    "$HEADER\nGENCAD 1.4\nUNITS INCH\n$ENDHEADER\n"
    "$PADS\nPAD FINGER RECTANGULAR 0\nRECTANGLE -0.02 -0.05 0.04 0.1\n$ENDPADS\n"
    "$PADSTACKS\nPADSTACK NEAR 0\nPAD FINGER TOP 0 0\nPADSTACK FAR 0\nPAD FINGER BOTTOM 0 0\n$ENDPADSTACKS\n"
    "$SHAPES\nSHAPE EDGE\nPIN \"1\" NEAR -0.1 0 TOP 0 0\nPIN \"2\" NEAR 0.1 0 TOP 0 0\n"
    "PIN \"3\" FAR -0.05 0 TOP 0 0\nPIN \"4\" FAR 0.05 0 TOP 0 0\n$ENDSHAPES\n"
    "$COMPONENTS\nCOMPONENT J1\nPLACE 1 1\nLAYER TOP\nROTATION 0\nSHAPE EDGE 0 0\n"
    "COMPONENT J2\nPLACE 3 1\nLAYER BOTTOM\nROTATION 0\nSHAPE EDGE MIRRORX FLIP\n$ENDCOMPONENTS\n"
    "$SIGNALS\nSIGNAL A\nNODE J1 1\nNODE J2 1\nSIGNAL B\nNODE J1 3\nNODE J2 3\n$ENDSIGNALS\n";

TEST_F(GenCadFlippedShapesTest, AFlippedPartTakesEveryPadToTheOtherSide) {
  const std::filesystem::path file = dir / "edge" / "edge_mount.cad";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << kEdgeMountBoard;
  auto product = ImportGenCADCopy(file, dir);
  ASSERT_TRUE(product);
  auto board = product->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  auto top = board->Layers()->Item("TOP");
  auto bottom = board->Layers()->Item("BOTTOM");
  ASSERT_TRUE(top && bottom);
  struct Case {
    const char* part;
    const char* pin;
    qsb::qviSides side;
  };
  const Case cases[] = {
      {"J1", "1", qsb::qviSides::qvTop},    {"J1", "3", qsb::qviSides::qvBottom},
      {"J2", "1", qsb::qviSides::qvBottom}, {"J2", "2", qsb::qviSides::qvBottom},
      {"J2", "3", qsb::qviSides::qvTop},    {"J2", "4", qsb::qviSides::qvTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + "-" + c.pin);
    auto part = board->Parts()->Item(c.part);
    ASSERT_TRUE(part);
    const int32_t pin = part->LookUpPin(c.pin);
    ASSERT_GT(pin, 0);
    EXPECT_EQ(part->PinSide(pin), c.side);
    qsb::Layer& there = c.side == qsb::qviSides::qvTop ? *top : *bottom;
    qsb::Layer& other = c.side == qsb::qviSides::qvTop ? *bottom : *top;
    const int32_t pad = there.FindPad(part->PinX(pin), part->PinY(pin));
    EXPECT_GT(pad, 0);
    EXPECT_EQ(there.pfGetPadLabel(pad), std::string("SM Pin: ") + c.part + "-" + c.pin);
    EXPECT_EQ(other.FindPad(part->PinX(pin), part->PinY(pin)), 0);
  }
}

// The board rectangle (left, bottom, right, top) of a corner-rectangle pad as placed: its corners
// turned by the placed rotation about the pad's flash point.
std::vector<float> PadRectangle(qsb::CircuitBoard& board, qsb::Layer& layer, int32_t pad) {
  const int32_t code = layer.PadShapeIndex(pad);
  const auto& table = board.pfShapeTables().Primitives2;
  const int64_t index = int64_t(code) - qsb::shapecode::kPrimitives2;
  if (index < 1 || index >= static_cast<int64_t>(table.size())) return {};
  const qsb::Primitive2Entry& e = table[static_cast<size_t>(index)];
  if (e.Kind != qsb::primkind::kCornerRectangle) return {};
  const double c = std::cos(e.D5), s = std::sin(e.D5);
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  for (const float x : {e.D1, e.D3})
    for (const float y : {e.D2, e.D4}) {
      const float px = static_cast<float>(layer.PadX(pad) + c * x - s * y);
      const float py = static_cast<float>(layer.PadY(pad) + s * x + c * y);
      left = std::min(left, px), right = std::max(right, px);
      bottom = std::min(bottom, py), top = std::max(top, py);
    }
  return {left, bottom, right, top};
}

// A pad off its pin (a tab reaching up from it) is placed as its part is: mirrored with a part
// turned over (MIRRORX mirrors in Y), and turned after; the GenCAD export, read back by the
// import, gives the same pads.
TEST_F(GenCadFlippedShapesTest, OffCentrePadsAreMirroredWithTheirParts) {
  const std::filesystem::path file = dir / "tabs" / "tabs.cad";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      << "$HEADER\nGENCAD 1.4\nUNITS INCH\n$ENDHEADER\n"
         "$PADS\nPAD TAB RECTANGULAR 0\nRECTANGLE -0.01 0 0.02 0.05\n$ENDPADS\n"
         "$PADSTACKS\nPADSTACK T 0\nPAD TAB TOP 0 0\n$ENDPADSTACKS\n"
         "$SHAPES\nSHAPE TWO\nPIN 1 T -0.1 0 TOP 0 0\nPIN 2 T 0.1 0 TOP 0 0\n$ENDSHAPES\n"
         "$COMPONENTS\n"
         "COMPONENT U1\nPLACE 1 1\nLAYER TOP\nROTATION 0\nSHAPE TWO 0 0\n"
         "COMPONENT U2\nPLACE 3 1\nLAYER BOTTOM\nROTATION 0\nSHAPE TWO MIRRORX FLIP\n"
         "COMPONENT U3\nPLACE 5 1\nLAYER BOTTOM\nROTATION 90\nSHAPE TWO MIRRORX FLIP\n"
         "$ENDCOMPONENTS\n$SIGNALS\nSIGNAL A\nNODE U1 1\nNODE U2 1\nNODE U3 1\n"
         "SIGNAL B\nNODE U1 2\nNODE U2 2\nNODE U3 2\n$ENDSIGNALS\n";
  struct Case {
    const char* part;
    bool bottom;
    float left, bottom_, right, top;
  };
  const Case cases[] = {
      {"U1", false, 1.09f, 1.0f, 1.11f, 1.05f},  // pin 2 at (1.1, 1): the tab reaches up
      {"U2", true, 3.09f, 0.95f, 3.11f, 1.0f},   // mirrored in Y: down
      {"U3", true, 5.0f, 1.09f, 5.05f, 1.11f},   // mirrored, then a quarter turn: to the right
  };
  auto check = [&](qsb::CircuitBoard& board) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.part);
      auto part = board.Parts()->Item(c.part);
      ASSERT_TRUE(part);
      const int32_t pin = part->LookUpPin("2");
      ASSERT_GT(pin, 0);
      auto layer = board.Layers()->Item(c.bottom ? "BOTTOM" : "TOP");
      ASSERT_TRUE(layer);
      int32_t pad = 0;
      for (int32_t i = 1; i <= layer->PadCount() && !pad; ++i)
        if (std::fabs(layer->PadX(i) - part->PinX(pin)) < 1e-4f &&
            std::fabs(layer->PadY(i) - part->PinY(pin)) < 1e-4f)
          pad = i;
      ASSERT_GT(pad, 0);
      const std::vector<float> got = PadRectangle(board, *layer, pad);
      const std::vector<float> wanted = {c.left, c.bottom_, c.right, c.top};
      ASSERT_EQ(got.size(), 4u);
      for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], wanted[k], 2e-5f) << k;
    }
  };
  auto product = ImportGenCADCopy(file, dir);
  ASSERT_TRUE(product);
  auto board = product->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  {
    SCOPED_TRACE("read");
    check(*board);
  }
  const std::filesystem::path written = dir / "tabs" / "written.cad";
  ASSERT_TRUE(qsb::gsWriteGenCAD(*board, written.string(), false));
  std::filesystem::create_directories(dir / "again");
  auto again = ImportGenCADCopy(written, dir / "again");
  ASSERT_TRUE(again);
  SCOPED_TRACE("written and read again");
  check(*again->CircuitBoards().Item(1));
}

}  // namespace
}  // namespace qdr::test
