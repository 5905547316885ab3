// The bead panel's placement targets and installed-beads lists and its spacing, bead keep-out and
// beads-on-net grids.
#include <exception>

#include "app/model/board_keepout_ops.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/layer_regions.h"
#include "app/base/settings_file.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"

namespace qx {
namespace {

constexpr int32_t kInstalledBadColor = 0x0000FF;   // red
constexpr int32_t kInstalledGoodColor = 0xFF0000;  // blue
constexpr int32_t kGreyedTargetColor = 0x808080;

std::string BeadListLength(float inches) { return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4)); }

// Rows first to last (last to first reading back) from the bookmark on; cellText(row, column).
// An error (a bookmark that is no row number, a cell that cannot be read) ends the read: the rows
// filled before it stay and the buffer's row count stays as the grid gave it.
template <typename CellText>
void ServeBeadListRows(platform::GridRowBuffer& buffer, const std::string& start, bool prior, int32_t rows,
                       const CellText& cellText) {
  int32_t row = prior ? rows - 1 : 0;
  if (!start.empty()) {
    int32_t mark = 0;
    if (!platform::TryParseInt32(start, mark)) return;
    row = prior ? mark - 1 : mark + 1;
  }
  int32_t filled = 0;
  try {
    for (; filled < buffer.RowsWanted() && row >= 0 && row < rows; ++filled, row += prior ? -1 : 1) {
      for (int32_t c = 0; c < buffer.ColumnCount(); ++c)
        buffer.SetValue(filled, c, platform::GridCell::Text(cellText(row, c)));
      buffer.SetBookmark(filled, std::to_string(row));
    }
  } catch (const std::exception&) {
    return;
  }
  buffer.SetRowsFilled(filled);
}

// Field k of a "|"-joined row.
std::string BeadRowField(const std::string& row, size_t k) {
  size_t at = 0;
  for (size_t i = 0; i < k; ++i) {
    at = row.find('|', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  return row.substr(at, row.find('|', at) == std::string::npos ? std::string::npos : row.find('|', at) - at);
}

}  // namespace

void clsBeadEdit::InitPlaceBeadsListView(platform::ListView& listView) const {
  listView.Clear();
  const float w = static_cast<float>(listView.Width());
  listView.SetColumns({{"Place Beads On..", static_cast<int32_t>(w * 0.7f), "PlaceOn"},
                       {"Count", static_cast<int32_t>(w * 0.28f), "Count"}});
  listView.SetCheckBoxes(true);
  const struct {
    const char *key, *text;
    bool on;
  } rows[] = {{"Traces", "Traces", true}, {"uVia", "Blind uVias", false}, {"uPad", "uPads", false}};
  for (const auto& r : rows) {
    platform::ListItem item;
    item.key = r.key;
    item.text = r.text;
    item.checked = r.on;
    if (!r.on) item.color = kGreyedTargetColor;
    listView.Add(std::move(item));
  }
}

void clsBeadEdit::InitInstalledBeadsListView(platform::ListView& listView) const {
  listView.Clear();
  const int32_t w = listView.Width() / 5;
  listView.SetColumns(
      {{"PadStack", w, "Key"}, {"Type", w, "Type"}, {"Size", w, "Size"}, {"Cnt", w, "Cnt"}, {"Status", w, "Status"}});
  platform::ListItem none;
  none.key = none.text = "None";
  listView.Add(std::move(none));
}

void clsBeadEdit::RefreshInstalledBeadsListView(platform::ListView& listView) const {
  listView.Clear();
  for (const auto& def : BeadDefs) {
    if (!def) continue;
    platform::ListItem item;
    item.key = item.text = def->Key;
    item.subItems = {def->TypeDesc(), def->SizeDesc(), std::to_string(def->BeadCount(3)), def->StatusDesc()};
    item.color = def->Status() != 0 ? kInstalledBadColor : kInstalledGoodColor;
    listView.Add(std::move(item));
  }
}

void clsBeadEdit::BeadSpacing_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                              bool readPriorRows) const {
  const auto& table = DFTSpacingTable();
  ServeBeadListRows(rowBuf, startLocation, readPriorRows, static_cast<int32_t>(table.size()),
                    [&](int32_t row, int32_t column) -> std::string {
                      const NamedValue& entry = table[static_cast<size_t>(row)];
                      if (column == 0) return entry.name;
                      if (column != 1) return {};
                      if (platform::FindNoCase(entry.name, "Corner") != std::string::npos)
                        return platform::FormatSingle(entry.value);
                      return BeadListLength(entry.value);
                    });
}

void clsBeadEdit::BeadKeepouts_UnboundReadData(int32_t side, platform::GridRowBuffer& rowBuf,
                                               const std::string& startLocation, bool readPriorRows) const {
  constexpr int32_t kBeadKeepOutKind = 2;
  if (!cb_) {
    rowBuf.SetRowsFilled(0);
    return;
  }
  ServeBeadListRows(rowBuf, startLocation, readPriorRows, gfCountKeepOuts(cb_.get(), side, kBeadKeepOutKind),
                    [&](int32_t row, int32_t column) -> std::string {
                      const auto keepOut = gfGetNthKeepOut(cb_.get(), side, kBeadKeepOutKind, row + 1);
                      if (!keepOut) return {};
                      if (column == 0) return keepOut->Key();
                      if (column != 1 || !keepOut->pfHasOutline()) return {};
                      return gfPartNamesInPolygon(cb_.get(), &keepOut->Outline(),
                                                  static_cast<int32_t>(keepOut->Side()));
                    });
}

void clsBeadEdit::BeadsOnNet_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                             bool readPriorRows) const {
  // A net without beads keeps one empty entry, served as one empty row.
  const auto rows = static_cast<int32_t>(BeadsOnNetRows.size());
  ServeBeadListRows(rowBuf, startLocation, readPriorRows, rows, [&](int32_t row, int32_t column) -> std::string {
    const std::string& text = BeadsOnNetRows[static_cast<size_t>(row)];
    if (column == 2 || column == 3) {
      double value = 0;
      if (!platform::TryParseDouble(BeadRowField(text, static_cast<size_t>(column)), value)) return {};
      return BeadListLength(static_cast<float>(value));
    }
    return column <= 4 ? BeadRowField(text, static_cast<size_t>(column)) : std::string();
  });
}

}  // namespace qx
