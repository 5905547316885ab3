// Tester grid designs: the label syntax, the built-in 3070 and TRI8000 grids, the design file
// round trip and its refusals, the product parameters, and the "Set Coordinates" defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/testers/grid_design.h"
#include "boardlib/enums/printing.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/grid_view.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using qsb::qviAxes;
using qsb::qviGridView;

std::vector<std::string> GdtLabels(const qsb::GridView& grid, int32_t axis, int32_t count) {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= count; ++i)
    out.push_back(grid.Coordinates(i, axis == 2 ? qviAxes::qvYAxis : qviAxes::qvXAxis));
  return out;
}

// A grid with 38 labels "old1".."old38" on X.
qsb::GridView GdtOldGrid() {
  qsb::GridView grid;
  grid.SetRows(37);
  for (int32_t i = 1; i <= 38; ++i) grid.SetCoordinates(i, qviAxes::qvXAxis, "old" + std::to_string(i));
  return grid;
}

TEST(GridDesignTest, LabelSyntax) {
  struct Case {
    const char* text;
    bool parsed;
    std::vector<std::string> first;  // labels 1.. after the text
  };
  const Case cases[] = {
      {"A-H", true, {"A", "B", "C", "D", "E", "F", "G", "H", "old9"}},
      {"H-A", true, {"H", "G", "F", "E", "D", "C", "B", "A", "old9"}},
      {"10-1", true, {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "old11"}},
      {"A - C", true, {"A", "B", "C", "old4"}},
      {"A,B, C", true, {"A", "B", " C", "old4"}},
      {"XCoordinates|x|y", true, {"x", "y", "old3"}},
      {"1-X", false, {"old1", "old2"}},
      {"-", false, {"old1"}},
      {"1-1001", false, {"old1"}},
      {"1-1000", true, {"1", "2", "3"}},
      {"", true, {"", "old2"}},  // a list of one empty label
  };
  for (const Case& k : cases) {
    qsb::GridView grid = GdtOldGrid();
    EXPECT_EQ(gsSetGridCoordinates(k.text, grid, 1), k.parsed) << k.text;
    EXPECT_EQ(GdtLabels(grid, 1, static_cast<int32_t>(k.first.size())), k.first) << k.text;
    EXPECT_EQ(grid.Coordinates(38, qviAxes::qvXAxis),
              std::string(k.parsed && k.text == std::string("1-1000") ? "38" : "old38"))
        << k.text;
  }
  // A plain list sets every label it holds, however many: its length is the text's own.
  {
    qsb::GridView grid = GdtOldGrid();
    std::string list = "L1";
    for (int i = 2; i <= 1200; ++i) list += ",L" + std::to_string(i);
    EXPECT_TRUE(gsSetGridCoordinates(list, grid, 1));
    EXPECT_EQ(grid.Coordinates(1200, qviAxes::qvXAxis), "L1200");
    EXPECT_EQ(grid.Coordinates(38, qviAxes::qvXAxis), "L38");
  }
  qsb::GridView empty;
  EXPECT_EQ(gfGetGridCoordinates(empty, 1), "");  // label 1 even with no rows
  empty.SetCoordinates(1, qviAxes::qvXAxis, "Q");
  EXPECT_EQ(gfGetGridCoordinates(empty, 1), "Q");
}

TEST(GridDesignTest, The3070AndTRI8000Grids) {
  qsb::GridView grid;
  gsSet3070Grid(grid, 0);
  EXPECT_EQ(grid.Rows(), 37);
  EXPECT_EQ(grid.Columns(), 24);
  EXPECT_FLOAT_EQ(grid.Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates), 1.1f);
  EXPECT_FLOAT_EQ(grid.Origin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates), 0.6f);
  EXPECT_FLOAT_EQ(grid.Interval(qviAxes::qvXAxis), 0.75f);
  EXPECT_FLOAT_EQ(grid.Interval(qviAxes::qvYAxis), 0.7f);
  std::vector<std::string> bankLabels;
  for (int32_t v = 85; v >= -5; v -= 5)
    bankLabels.push_back(v >= 10  ? std::to_string(v)
                         : v >= 0 ? "0" + std::to_string(v)
                                  : "-0" + std::to_string(-v));
  std::vector<std::string> full = bankLabels;
  full.insert(full.end(), bankLabels.begin(), bankLabels.end());
  EXPECT_EQ(GdtLabels(grid, 1, 38), full);
  EXPECT_EQ(GdtLabels(grid, 2, 3), (std::vector<std::string>{"24", "23", "22"}));
  EXPECT_EQ(grid.Coordinates(16, qviAxes::qvYAxis), "09");
  EXPECT_EQ(grid.Coordinates(25, qviAxes::qvYAxis), "00");
  gsSet3070Grid(grid, 1);
  EXPECT_FLOAT_EQ(grid.Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates), 15.35f);
  EXPECT_EQ(grid.Rows(), 18);
  EXPECT_EQ(GdtLabels(grid, 1, 19), bankLabels);
  EXPECT_EQ(grid.Coordinates(20, qviAxes::qvXAxis), "85");  // the full grid's labels stay
  gsSet3070Grid(grid, 2);
  EXPECT_FLOAT_EQ(grid.Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates), 1.1f);
  EXPECT_EQ(gfFormatGridLabel(-5), "-05");
  EXPECT_EQ(gfFormatGridLabel(10), "10");

  qsb::Product product;
  auto board = product.CircuitBoards().Add("B");
  board->psSetExtents(1, 2, 9, 6);
  gsSetTRI8000Grid(grid, board.get());
  EXPECT_FLOAT_EQ(grid.Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates), 1);
  EXPECT_FLOAT_EQ(grid.Origin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates), 2);
  EXPECT_FLOAT_EQ(grid.Interval(qviAxes::qvXAxis), 1);
  EXPECT_FLOAT_EQ(grid.Interval(qviAxes::qvYAxis), 0.5f);
  EXPECT_EQ(grid.Rows(), 8);
  EXPECT_EQ(gfGetGridCoordinates(grid, 1), "A,B,C,D,E,F,G,H");
  EXPECT_EQ(gfGetGridCoordinates(grid, 2), "1,2,3,4,5,6,7,8");
}

TEST(GridDesignTest, DesignFileRoundTripIsByteStableAndBadFilesAreRefused) {
  quorvex::test::TempFolder folder{"grid_design"};
  qsb::GridView grid;
  gsSet3070Grid(grid, 1);
  grid.SetColor(255);
  grid.SetStyle(qsb::qviGridViewStyle::qvGVSCrosses);
  grid.SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates, 0.625f);
  const std::string path = (folder.Path() / "g.tsg").string();
  std::string error;
  ASSERT_TRUE(gsSaveGridViewFile(grid, path, error)) << error;
  auto read = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string text = read(path);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "GridView|15.35|0.625|18|24|0.75|0.7|255|3");
  qsb::GridView loaded;
  ASSERT_TRUE(gfLoadGridViewFile(loaded, path, error)) << error;
  std::string g1, x1, y1, g2, x2, y2;
  gsGetGridViewText(grid, g1, x1, y1);
  gsGetGridViewText(loaded, g2, x2, y2);
  EXPECT_EQ(g2, g1);
  EXPECT_EQ(x2, x1);
  EXPECT_EQ(y2, y1);
  const std::string again = (folder.Path() / "h.tsg").string();
  ASSERT_TRUE(gsSaveGridViewFile(loaded, again, error));
  EXPECT_EQ(read(again), text);

  // Refused: the grid keeps what it had.
  const char* bad[] = {"Grid|1|2|3|4|5|6|7|8\r\nXCoordinates|A\r\nYCoordinates|1\r\n",
                       "GridView|1|2|3|4|5|6|7|8\r\nXCoordinates|A\r\n",
                       "GridView|1|two|3|4|5|6|7|8\r\nXCoordinates|A\r\nYCoordinates|1\r\n",
                       "GridView|1|2|3\r\nXCoordinates|A\r\nYCoordinates|1\r\n",
                       // Sizes from a damaged file that no grid holds.
                       "GridView|1|2|2147483647|4|5|6|7|8\r\nXCoordinates|A\r\nYCoordinates|1\r\n",
                       "GridView|1|2|3|-1|5|6|7|8\r\nXCoordinates|A\r\nYCoordinates|1\r\n",
                       "GridView|1|2|10001|4|5|6|7|8\r\nXCoordinates|A\r\nYCoordinates|1\r\n"};
  for (const char* content : bad) {
    const std::string p = (folder.Path() / "bad.tsg").string();
    std::ofstream(p, std::ios::binary) << content;
    qsb::GridView kept = loaded;
    EXPECT_FALSE(gfLoadGridViewFile(kept, p, error)) << content;
    EXPECT_EQ(error, kNotAGridFile);
    std::string g3, x3, y3;
    gsGetGridViewText(kept, g3, x3, y3);
    EXPECT_EQ(g3, g1) << content;
    EXPECT_EQ(x3, x1) << content;
  }
  // The largest size a grid holds reads.
  qsb::GridView largest;
  EXPECT_TRUE(gfApplyGridViewText(largest, "GridView|0|0|10000|10000|1|1|0|0", "", ""));
  EXPECT_EQ(largest.Rows(), 10000);
  EXPECT_EQ(largest.Columns(), 10000);
  // A comma as the decimal sign reads.
  EXPECT_TRUE(gfApplyGridViewText(loaded, "GridView|1,5|2|3|4|0,25|6|7|1", "", ""));
  EXPECT_FLOAT_EQ(loaded.Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates), 1.5f);
  EXPECT_FLOAT_EQ(loaded.Interval(qviAxes::qvXAxis), 0.25f);
}

TEST(GridDesignTest, ProductParametersAreStoredInPlace) {
  // A product without the three parameters gets them at its end.
  {
    qsb::Product fresh;
    fresh.SetParameters(1, "FixtureSize|BANK1");
    qsb::GridView grid;
    gsSet3070Grid(grid, 2);
    gsSaveGridViewToProduct(grid, fresh);
    ASSERT_EQ(fresh.ParameterCount(), 4);
    EXPECT_EQ(fresh.Parameters(2).rfind("GridView|1.1|", 0), 0u);
    EXPECT_EQ(fresh.Parameters(3).rfind("XCoordinates|85|80|", 0), 0u);
    EXPECT_EQ(fresh.Parameters(4).rfind("YCoordinates|24|23|", 0), 0u);
  }
  // Each is the first parameter holding its key anywhere, in any case.
  qsb::Product product;
  product.SetParameters(1, "FixtureSize|BANK1");
  product.SetParameters(2, "old gridview line");
  product.SetParameters(3, "Note: xcoordinates");
  product.SetParameters(4, "YCoordinates|A");
  qsb::GridView grid;
  gsSet3070Grid(grid, 2);
  gsSaveGridViewToProduct(grid, product);
  ASSERT_EQ(product.ParameterCount(), 4);
  EXPECT_EQ(product.Parameters(1), "FixtureSize|BANK1");
  EXPECT_EQ(product.Parameters(2).rfind("GridView|1.1|", 0), 0u);
  EXPECT_EQ(product.Parameters(3).rfind("XCoordinates|85|80|", 0), 0u);
  EXPECT_EQ(product.Parameters(4).rfind("YCoordinates|24|23|", 0), 0u);
  EXPECT_EQ(gfFindProductParameter(product, "gridVIEW", false), 2);
  EXPECT_EQ(gfFindProductParameter(product, "NoSuchKey", false), 0);
  EXPECT_EQ(gfFindProductParameter(product, "NoSuchKey", true), 5);
  gsSet3070Grid(grid, 1);
  gsSaveGridViewToProduct(grid, product);
  EXPECT_EQ(product.ParameterCount(), 4);
  EXPECT_EQ(product.Parameters(2).rfind("GridView|15.35|", 0), 0u);
  qsb::GridView loaded;
  ASSERT_TRUE(gfLoadGridViewFromProduct(&loaded, &product));
  EXPECT_FLOAT_EQ(loaded.Origin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates), 15.35f);
  EXPECT_EQ(gfGetGridCoordinates(loaded, 1), gfGetGridCoordinates(grid, 1));
  qsb::Product none;
  EXPECT_FALSE(gfLoadGridViewFromProduct(&loaded, &none));
  EXPECT_FALSE(gfLoadGridViewFromProduct(nullptr, &product));
}

TEST(GridDesignTest, SetCoordinatesFillsTheAxisFromTheStart) {
  struct Case {
    int32_t kind;
    const char* start;
    std::vector<std::string> labels;
  };
  const Case cases[] = {{0, "A", {"A", "B", "C", "D"}},   {1, "Z", {"Z", "Y", "X", "W"}},
                        {2, "1", {"1", "2", "3", "4"}},   {3, "30", {"30", "29", "28", "27"}},
                        {0, "Y", {"Y", "Z", "AA", "AB"}}, {1, "B", {"B", "A", "old3", "old4"}}};
  for (const Case& k : cases) {
    qsb::GridView grid = GdtOldGrid();
    grid.SetRows(4);
    EXPECT_TRUE(gsFillGridCoordinates(grid, 1, k.kind, k.start)) << k.start;
    EXPECT_EQ(GdtLabels(grid, 1, 4), k.labels) << k.kind << " " << k.start;
  }
  qsb::GridView grid = GdtOldGrid();
  EXPECT_FALSE(gsFillGridCoordinates(grid, 1, 2, "x"));
  EXPECT_FALSE(gsFillGridCoordinates(grid, 1, 0, "7"));
  EXPECT_EQ(grid.Coordinates(1, qviAxes::qvXAxis), "old1");
}

}  // namespace
}  // namespace qx::test
