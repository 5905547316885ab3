#pragma once
// Tester grid designs: the labelled coordinate grid of a board view as three texts (the grid
// line "GridView|..." and the X and Y label lines), kept in a grid design file (".tsg") or among
// the product's parameters; the label syntax of the coordinate boxes; the built-in 3070 fixture
// grids and the TRI8000 grid. Numbers are written with "." and read with "." or ",".
#include <cstdint>
#include <string>

namespace qsb {
class CircuitBoard;
class GridView;
class Product;
}  // namespace qsb

namespace qx {

inline constexpr const char* kNotAGridFile = "File is not a Grid View definition file!";
// The most labels one range may set.
inline constexpr int32_t kMaxGridRangeLabels = 1000;

void gsGetGridViewText(const qsb::GridView& grid, std::string& gridText, std::string& xText,
                       std::string& yText);
// Applies a grid design text; false, the grid unchanged, when the grid line is empty or any of
// its eight values does not read.
bool gfApplyGridViewText(qsb::GridView& grid, const std::string& gridText, const std::string& xText,
                         const std::string& yText);
// The file: three lines ended by CR LF. Save gives false with the reason in `error`. Load gives
// false with `error` empty when the file cannot be opened (the open routine has shown "Error
// opening file: " and the reason); a file without "GridView" in its first line, with fewer than
// three lines or with an unreadable value is refused with kNotAGridFile. The grid stays as it was.
bool gsSaveGridViewFile(const qsb::GridView& grid, const std::string& path, std::string& error);
bool gfLoadGridViewFile(qsb::GridView& grid, const std::string& path, std::string& error);

// The index (from 1) of the first product parameter that holds the key anywhere (any case); when
// none, the count + 1 with `append`, else 0.
int32_t gfFindProductParameter(const qsb::Product& product, const std::string& key, bool append);
// Stores the three texts in place of the ones stored before (new ones at the end).
void gsSaveGridViewToProduct(const qsb::GridView& grid, qsb::Product& product);
// The stored grid applied to the view's grid; false without grid, product or stored grid line.
bool gfLoadGridViewFromProduct(qsb::GridView* grid, qsb::Product* product);

// Labels of an axis (1 along X, 2 along Y) from a label text: "A,B,C" (a list, blanks kept),
// "A-H" / "H-A" (letters), "1-10" / "24-0" (numbers). Labels beyond the new ones keep their
// text; an empty text sets label 1 empty. False (nothing changed) for a text that does not parse
// or a number range of more than kMaxGridRangeLabels labels (the labels of a typed range are made
// before they are set).
bool gsSetGridCoordinates(const std::string& text, qsb::GridView& grid, int32_t axis);
// The labels of the axis joined by ",": label 1, then 2 .. Rows (X) or Columns (Y).
std::string gfGetGridCoordinates(const qsb::GridView& grid, int32_t axis);
// The "Set Coordinates" defaults: the cells of the axis labelled from a start letter up (kind 0)
// or down (1; not below "A"), or from a start number up (2) or down (3). Letters go on past "Z"
// as "AA", "AB", ... False (nothing changed) for a start that does not fit its kind.
bool gsFillGridCoordinates(qsb::GridView& grid, int32_t axis, int32_t kind, const std::string& start);

// 0 full size, 1 bank 1, 2 bank 2 (any other value full size).
void gsSet3070Grid(qsb::GridView& grid, int32_t gridType);
std::string gfFormatGridLabel(int32_t value);
void gsSetTRI8000Grid(qsb::GridView& grid, qsb::CircuitBoard* board);
// The main window's 3070 "Grid" switch: the grid of the tester's fixture size shown, or hidden.
void gsShow3070Grid(bool show, qsb::GridView& grid, qsb::Product* product);

}  // namespace qx
