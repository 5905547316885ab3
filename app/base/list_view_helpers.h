#pragma once
// Helpers for the program's list views (column sizes as fractions of the control's width, the
// checked item, blank sub-items, one selected item, no check marks), the caption of a fixture
// plate and a pad found by name on a board's top or bottom trace layer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ListView;
struct ListItem;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Layer;
class Plate;
}  // namespace qsb

namespace qx {

// Columns 1, 2 (3, 4) get these shares of the control's width; a missing column is skipped.
void gsSizeListViewColumns2(platform::ListView& list);  // 70 %, 20 %
void gsSizeListViewColumns3(platform::ListView& list);  // 50 %, 20 %, 20 %
void gsSizeListViewColumns4(platform::ListView& list);  // 45 %, 15 %, 15 %, 15 %
void gsSetListViewColumnPercents4(platform::ListView& list, float p1, float p2, float p3, float p4);
void gsSetListViewColumnPercents5(platform::ListView& list, float p1, float p2, float p3, float p4, float p5);
// The list takes the width (the units of its columns) and each column its share in percent; a list
// whose columns already hold their shares is left alone, so its rows are not loaded again.
void gsFitListViewColumns(platform::ListView& list, int32_t width, const std::vector<int32_t>& percents);
// The first item in display order with its check mark set; null with none or no list.
const platform::ListItem* gfGetCheckedListItem(const platform::ListView* list);
// Every sub-item of every item becomes empty (the first column stays).
void gsClearListViewSubItems(platform::ListView* list);
// The item becomes selected (its check mark unchanged); every other item loses its check mark
// and its selection.
void gsSelectOnlyListItem(platform::ListView& list, const std::string& key);
void gsUncheckAllListItems(platform::ListView& list);
// The plate's name, or for an unnamed plate the default name of its type ("None" for no plate).
// With nameOnly false the plate's size follows in brackets (press and intermediate plates: their
// extents; probe, stripper and custom plates: width X height in inches). nameOnly is then set.
std::string gfGetPlateCaption(const qsb::Plate* plate, bool& nameOnly);
// The index of the first pad of the layer whose name equals the name (without regard to case),
// its position in x and y; 0 when there is none. With no layer given, the board's first trace
// layer of the side (1 top, 2 bottom) is taken and handed back.
int32_t gfFindPadByName(qsb::CircuitBoard* board, const std::string& name, int32_t side,
                        std::shared_ptr<qsb::Layer>& layer, float& x, float& y);

}  // namespace qx
