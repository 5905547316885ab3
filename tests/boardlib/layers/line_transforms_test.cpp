#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

class LineTransformsTest : public test::LibraryTest {
 protected:
  float maxX = -1000000, minX = 1000000, maxY = -1000000, minY = 1000000, largest = 0;
};

TEST_F(LineTransformsTest, ExtentsSkipZeroXPairsAndOutOfRangeDrawsButNotFlashes) {
  LineArray lines = {{0, 5, 2, 0, 0}, {0, 7, 1, 0, 0}};
  gsGetLineArrayExtents(nullptr, lines, maxX, minX, maxY, minY, largest, false);
  EXPECT_EQ(maxX, -1000000);
  EXPECT_EQ(minY, 5);
  EXPECT_EQ(maxY, 7);

  LineArray far = {{1, 1, 2, 0, 0}, {12000, 1, 1, 0, 0}};
  gsGetLineArrayExtents(nullptr, far, maxX, minX, maxY, minY, largest, false);
  EXPECT_EQ(maxX, 1);  // the pen position counts, 12000 does not
  LineArray flash = {{12000, 1, 3, 0, 0}};
  gsGetLineArrayExtents(nullptr, flash, maxX, minX, maxY, minY, largest, true);
  EXPECT_EQ(maxX, 12000);
}

TEST_F(LineTransformsTest, ExtentsAddHalfThePadSizeAndTrackTheLargestPad) {
  CircuitBoard board;
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.2f, 0.1f, 0, 0);
  LineArray lines = {{0, 0, code, 0, 0}, {1, 1, 3, 0, 0}, {0, 0, 3, 0, 0}};
  gsGetLineArrayExtents(&board, lines, maxX, minX, maxY, minY, largest, false);
  EXPECT_FLOAT_EQ(maxX, 1.1f);
  EXPECT_FLOAT_EQ(minX, 0.9f);
  EXPECT_FLOAT_EQ(maxY, 1.05f);
  EXPECT_FLOAT_EQ(largest, 0.2f);
}

TEST_F(LineTransformsTest, SwapExchangesPointsAndArcOffsetsButNotApertures) {
  LineArray lines = {{1, 2, 2, 0, 0}, {3, 4, 8002, 0, 0}, {5, 6, 8200, 0, 0}};
  gsSwapLineArrayXY(lines, minX, minY, maxX, maxY);
  EXPECT_EQ(lines[0].X, 2);
  EXPECT_EQ(lines[1].X, 4);
  EXPECT_EQ(lines[1].Pen, 8002);
  EXPECT_EQ(lines[2].X, 5);
  EXPECT_EQ(minX, 2);
  EXPECT_EQ(maxY, 1);
}

TEST_F(LineTransformsTest, MirrorArcDirectionTable) {
  const int32_t from[] = {8002, 8003, 8020, 8021, 8030, 8031};
  const int32_t to[] = {8003, 8002, 8030, 8031, 8021, 8021};
  for (int k = 0; k < 6; ++k) {
    LineArray lines = {{0.5f, 0.25f, from[k], 0, 0}};
    gsMirrorLineArrayLeftToRight(lines, minX, maxX, true);
    EXPECT_EQ(lines[0].Pen, to[k]) << from[k];
    EXPECT_EQ(lines[0].X, -0.5f);
    LineArray kept = {{0.5f, 0.25f, from[k], 0, 0}};
    gsMirrorLineArrayTopToBottom(kept, minY, maxY, false);
    EXPECT_EQ(kept[0].Pen, from[k]);
    EXPECT_EQ(kept[0].Y, -0.25f);
  }
}

TEST_F(LineTransformsTest, MirrorTwiceRestoresPointsAndFreeRecordsCountInExtents) {
  LineArray lines = {{2, 3, 2, 0, 0}, {4, 5, 1, 0, 0}, {0, 0, 0, 0, 0}};
  const LineArray before = lines;
  gsMirrorLineArrayLeftToRight(lines, minX, maxX, true);
  EXPECT_EQ(minX, -4);
  EXPECT_EQ(maxX, 0);  // the free record at (0, 0)
  gsMirrorLineArrayLeftToRight(lines, minX, maxX, true);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].X, before[i].X);
}

TEST_F(LineTransformsTest, MoveSkipsFlashesBeforeTheFirstApertureAndArcOffsets) {
  LineArray one = {{1, 1, 2, 0, 0}};
  gsMoveLineArray(one, 5, 5);
  EXPECT_EQ(one[0].X, 1);  // an array of one record is not moved

  LineArray lines = {{1, 1, 3, 0, 0}, {1, 1, 8002, 0, 0}, {0, 0, 8200, 0, 0},
                     {1, 1, 3, 0, 0}, {1, 1, 100, 0, 0},  {1, 1, 268435457, 0, 0}};
  gsMoveLineArray(lines, 5, 6);
  EXPECT_EQ(lines[0].X, 1);
  EXPECT_EQ(lines[1].X, 1);
  EXPECT_EQ(lines[3].X, 6);
  EXPECT_EQ(lines[4].Y, 7);
  EXPECT_EQ(lines[5].X, 1);
}

TEST_F(LineTransformsTest, ScaleGrowsEachSelectedShapeOnce) {
  std::vector<Primitive1Entry> p1(3);
  p1[2].D1 = 0.1f;
  p1[2].D2 = 0.2f;
  std::vector<Primitive2Entry> p2(1);
  std::vector<Primitive3Entry> p3(1);
  std::vector<bool> d1(3), d2(1), d3(1);
  LineArray lines;
  for (int i = 0; i < 10; ++i) {
    lines.push_back({0, 0, 8194, 0, 0});
    lines.push_back({1, 2, 3, 0, 0});
  }
  lines.push_back({0, 0, 8999, 0, 0});  // beyond the table: left alone
  gsScaleLineArray(lines, 2, p1, p2, p3, d1, d2, d3);
  EXPECT_FLOAT_EQ(p1[2].D1, 0.2f);
  EXPECT_FLOAT_EQ(p1[2].D2, 0.4f);
  EXPECT_EQ(lines[1].Y, 4);
}

TEST_F(LineTransformsTest, OffsetApertureCodes) {
  LineArray lines = {{0, 0, 8192, 0, 0}, {0, 0, 8388607, 0, 0}, {0, 0, 8388608, 0, 0}, {0, 0, 3, 0, 0}};
  gsOffsetApertureCodes(lines, 10);
  EXPECT_EQ(lines[0].Pen, 8202);
  EXPECT_EQ(lines[1].Pen, 8388617);
  EXPECT_EQ(lines[2].Pen, 8388608);
  EXPECT_EQ(lines[3].Pen, 3);
}

// Which records the swap and the mirrors turn: point and free records (and their extents), arc
// offsets, the Gerber flash sizes on a swap; never aperture selects, other 8000 codes or
// removed records.
TEST_F(LineTransformsTest, SwapAndMirrorsTouchOnlyTheirRecords) {
  struct Case {
    int32_t pen;
    bool swapped;   // X and Y exchanged by the swap
    bool mirrored;  // X negated by the left-to-right mirror
  };
  const Case cases[] = {{0, true, true},      {1, true, true},      {3, true, true},
                        {100, true, true},    {8002, true, true},   {8031, true, true},
                        {8100, true, false},  {8101, true, false},  {8036, false, false},
                        {8190, false, false}, {8200, false, false}, {1 | pen::kRemoved, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pen);
    LineArray lines = {{1, 2, c.pen, 0, 0}};
    gsSwapLineArrayXY(lines, minX, minY, maxX, maxY);
    EXPECT_EQ(lines[0].X, c.swapped ? 2 : 1);
    // Only point and free records widen the extents.
    EXPECT_EQ(maxX, c.pen < 8000 ? 2.0f : -1000000.0f);
    LineArray mirrored = {{1, 2, c.pen, 0, 0}};
    gsMirrorLineArrayLeftToRight(mirrored, minX, maxX, true);
    EXPECT_EQ(mirrored[0].X, c.mirrored ? -1 : 1);
    EXPECT_EQ(mirrored[0].Y, 2);
    EXPECT_EQ(minX, c.pen <= 8000 ? -1.0f : 1000000.0f);
  }
}

// Extents: draws and moves are left out with SkipLines, flashes never; the pad size changes only
// at a new aperture and LargestPad takes the sizes of every aperture select walked.
TEST_F(LineTransformsTest, ExtentsWithSkipLinesAndSeveralApertures) {
  CircuitBoard board;
  const int32_t big = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.4f, 0.2f, 0, 0);
  const int32_t small = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.1f, 0.1f, 0, 0);
  LineArray lines = {{0, 0, big, 0, 0}, {3, 3, 2, 0, 0}, {9, 9, 1, 0, 0},   {0, 0, small, 0, 0},
                     {2, 2, 3, 0, 0},   {0, 0, 3, 0, 0}, {4, 4, 100, 0, 0}, {0, 0, 1 | pen::kRemoved, 0, 0}};
  struct Case {
    bool skipLines;
    float maxX, minX;
  };
  for (const Case c : {Case{false, 9, 1.95f}, Case{true, 4.05f, 1.95f}}) {
    SCOPED_TRACE(c.skipLines);
    float ax = -1000000, ix = 1000000, ay = -1000000, iy = 1000000, largest = 0;
    gsGetLineArrayExtents(&board, lines, ax, ix, ay, iy, largest, c.skipLines);
    EXPECT_FLOAT_EQ(ax, c.maxX);
    EXPECT_FLOAT_EQ(ix, c.minX);
    EXPECT_FLOAT_EQ(largest, 0.4f);
  }
}

class SideFileTest : public LineTransformsTest {
 protected:
  void SetUp() override {
    LineTransformsTest::SetUp();
    dir = folder_.Path();
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { LineTransformsTest::TearDown(); }
  quorvex::test::TempFolder folder_{"qx_side"};
  std::filesystem::path dir;
};

TEST_F(SideFileTest, RoundTripDropsRemovedRecordsAndKeepsTheDrawStart) {
  CircuitBoard board;
  const std::string boardPath = (dir / "b1.qxp").string();
  LineArray lines = {
      {0, 0, 8075, 0, 0}, {0, 0, 8200, 0, 0},         {1, 1, 2, 7, 0}, {2, 2, 1 | pen::kRemoved, 7, 0},
      {3, 3, 1, 7, 0},    {-0.5f, 0.25f, 8003, 7, 0}, {4, 4, 1, 7, 0}, {5, 5, 100, 9, 0}};
  const std::string path = gfSaveLineArrayFile(&board, boardPath, 3, lines);
  EXPECT_EQ(path, (dir / "b1.vl3").string());
  EXPECT_EQ(std::filesystem::file_size(path), 8u * 16u);

  LineArray back;
  ASSERT_TRUE(gfLoadLineArrayFile(path, back));
  ASSERT_EQ(back.size(), 8u);  // the eight records the file holds, no more
  EXPECT_EQ(back[3].Pen, 2);   // the move put in for the removed draw
  EXPECT_EQ(back[3].X, 2);
  EXPECT_EQ(back[4].Pen, 1);
  EXPECT_EQ(back[5].X, -0.5f);
  EXPECT_EQ(back[7].Pen, 100);
  EXPECT_EQ(back[7].NetID, 9);
  // Written again, the records read give the same file.
  const std::string again = gfSaveLineArrayFile(&board, boardPath, 3, back);
  EXPECT_EQ(std::filesystem::file_size(again), 8u * 16u);
}

TEST_F(SideFileTest, RecordMapGivesEachRecordsPlaceInTheFile) {
  CircuitBoard board;
  // A removed draw before a draw (a move goes in), a removed flash, and records after both.
  const LineArray lines = {{0, 0, 8075, 0, 0}, {0, 0, 8200, 0, 0},
                           {1, 1, 2, 7, 0},    {2, 2, 1 | pen::kRemoved, 7, 0},
                           {3, 3, 1, 7, 0},    {6, 6, 3 | pen::kRemoved, 8, 0},
                           {7, 7, 3, 9, 0},    {8, 8, 3, 10, 0}};
  std::vector<int32_t> map{42};
  const std::string path = gfSaveLineArrayFile(&board, (dir / "m.qxp").string(), 4, lines, map);
  EXPECT_EQ(map, (std::vector<int32_t>{0, 1, 2, -1, 4, -1, 5, 6}));
  LineArray back;
  ASSERT_TRUE(gfLoadLineArrayFile(path, back));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (map[i] < 0) continue;
    SCOPED_TRACE(i);
    EXPECT_EQ(back[static_cast<size_t>(map[i])].Pen, lines[i].Pen);
    EXPECT_EQ(back[static_cast<size_t>(map[i])].X, lines[i].X);
    EXPECT_EQ(back[static_cast<size_t>(map[i])].NetID, lines[i].NetID);
  }
  // The file is the same as the one written without the map.
  const std::string plain = gfSaveLineArrayFile(&board, (dir / "p.qxp").string(), 4, lines);
  LineArray again;
  ASSERT_TRUE(gfLoadLineArrayFile(plain, again));
  ASSERT_EQ(again.size(), back.size());
  for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(again[i].Pen, back[i].Pen) << i;
}

// The side file takes off what the board was moved by; an offset the file gave (no move) stays
// in the records.
TEST_F(SideFileTest, SavedInTheBoardsStoredFrame) {
  CircuitBoard board;
  board.SetOffset(1, 3.0f);
  board.Move(10.0f, 20.0f);
  LineArray lines = {{0, 0, 8075, 0, 0}, {11, 22, 2, 0, 0}};
  const std::string path = gfSaveLineArrayFile(&board, (dir / "b.qxp").string(), 1, lines);
  LineArray back;
  ASSERT_TRUE(gfLoadLineArrayFile(path, back));
  EXPECT_FLOAT_EQ(back[1].X, 1);
  EXPECT_FLOAT_EQ(back[1].Y, 2);
}

TEST_F(SideFileTest, FortyEightBytesGiveThreeRecords) {
  const std::string path = (dir / "x.vl1").string();
  { std::ofstream(path, std::ios::binary) << std::string(48, '\1'); }
  LineArray back;
  ASSERT_TRUE(gfLoadLineArrayFile(path, back));
  EXPECT_EQ(back.size(), 3u);
  EXPECT_EQ(back[2].Pen, 0x01010101);
}

TEST_F(SideFileTest, MissingEmptyAndTruncatedFiles) {
  LineArray keep = {{1, 2, 3, 4, 0}};
  EXPECT_FALSE(gfLoadLineArrayFile((dir / "none.vl1").string(), keep));
  const std::string empty = (dir / "e.vl1").string();
  { std::ofstream(empty, std::ios::binary); }
  EXPECT_FALSE(gfLoadLineArrayFile(empty, keep));
  const std::string cut = (dir / "c.vl1").string();
  { std::ofstream(cut, std::ios::binary) << std::string(20, '\1'); }
  EXPECT_THROW(gfLoadLineArrayFile(cut, keep), platform::Error);
  ASSERT_EQ(keep.size(), 1u);
  EXPECT_EQ(keep[0].Pen, 3);
}

// Removed records are left out of the side file; a draw after a removed draw first moves to
// where the removed draw ended, unless a draw, move or flash came between.
TEST_F(SideFileTest, RemovedDrawsGiveAMoveOnlyBeforeTheNextDraw) {
  const int32_t removedDraw = 1 | pen::kRemoved, removedFlash = 3 | pen::kRemoved;
  struct Case {
    const char* name;
    std::vector<int32_t> between;  // pen codes between the removed draw and the next draw
    std::vector<int32_t> saved;    // pen codes in the file, without the leading move
  };
  const Case cases[] = {
      {"nothing", {}, {2, 1}},
      {"point flash", {100}, {100, 2, 1}},
      {"free record", {0}, {0, 2, 1}},
      {"arc", {8003}, {8003, 2, 1}},
      {"aperture", {8200}, {8200, 2, 1}},
      {"removed flash", {removedFlash}, {2, 1}},
      {"flash", {3}, {3, 1}},
      {"move", {2}, {2, 1}},
      {"draw", {1}, {2, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineArray lines = {{1, 1, 2, 7, 0}, {6, 6, removedDraw, 8, 0}};
    for (const int32_t code : c.between) lines.push_back({0, 0, code, 0, 0});
    lines.push_back({9, 9, 1, 7, 0});
    const std::string path = gfSaveLineArrayFile(nullptr, (dir / "b.qxp").string(), 2, lines);
    LineArray back;
    ASSERT_TRUE(gfLoadLineArrayFile(path, back));
    std::vector<int32_t> pens;
    for (size_t i = 1; i < back.size(); ++i) pens.push_back(back[i].Pen);
    EXPECT_EQ(pens, c.saved);
    for (size_t i = 1; i < back.size(); ++i) {
      if (back[i].Pen == 2 && back[i].X == 6) {
        EXPECT_EQ(back[i].NetID, 8);  // the removed draw's net
      }
    }
  }
}

}  // namespace
}  // namespace qsb
