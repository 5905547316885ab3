// The import wizard's scan panel: the elements of one scan list in a grid, added, edited and
// deleted.
#include <charconv>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/library/device_type_tables.h"
#include "app/reports/bom_wizard.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Holds references, not copies, to the scan function and the current list kind, so a switch of
// list or an edited element shows at the next read. Both referenced objects must outlive this
// source.
class BspScanRowSource final : public platform::DataGridSource {
 public:
  BspScanRowSource(const ScanFunctions& scan, const int32_t& kind) : scan_(scan), kind_(kind) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool backwards) override {
    const auto& list = scan_[static_cast<size_t>(kind_)];
    const int32_t count = static_cast<int32_t>(list.size());
    // A bookmark is the zero-based row index as text, and reading goes on beside it, not on it. In
    // a list of 5, start "2" reads rows 3 and 4 forwards, or 1 and 0 backwards; an empty start
    // begins at the first or the last row.
    int32_t row = start.empty() ? (backwards ? count - 1 : 0) : std::atoi(start.c_str()) + (backwards ? -1 : 1);
    int32_t filled = 0;
    while (filled < buffer.RowsWanted() && row >= 0 && row < count) {
      const ScanElement& e = list[static_cast<size_t>(row)];
      // A lone blank would look like an empty cell, so it is shown as a word that
      // SetScanElementField turns back into the blank.
      const std::string cells[] = {e.Text == " " ? std::string("Space") : e.Text, gfGetValueTypeName(e.ValueType),
                                   e.DeviceType, platform::FormatSingle(e.Multiplier)};
      for (int32_t c = 0; c < 4 && c < buffer.ColumnCount(); ++c)
        buffer.SetValue(filled, c, platform::GridCell::Text(cells[c]));
      // Because the bookmark is a position, it names another element once an earlier row has been
      // deleted.
      buffer.SetBookmark(filled, std::to_string(row));
      ++filled;
      row += backwards ? -1 : 1;
    }
    buffer.SetRowsFilled(filled);
  }
  bool AllowRowResize() override { return false; }

 private:
  const ScanFunctions& scan_;
  const int32_t& kind_;
};

}  // namespace

platform::DataGridSource& BomWizard::ScanRows() {
  // One source serves all five lists, since it looks up miScanType on every read.
  if (!scanRows_) scanRows_ = std::make_unique<BspScanRowSource>(mScanFunctions, miScanType);
  return *scanRows_;
}

void BomWizard::AddScanElement(int32_t kind) {
  // The type is set first because miScanType, not the argument, picks the list that gets the blank
  // element.
  SetScanType(kind);
  mScanFunctions[static_cast<size_t>(miScanType)].emplace_back();
  ShowView(20);
}

// The text is checked in full before the list is touched, so a refused text returns false with the
// elements and flags unchanged.
bool BomWizard::SetScanElementField(int32_t row, int32_t column, const std::string& text) {
  if (row < 0 || column < 0 || column > 3) return false;
  int32_t valueType = -1;
  float multiplier = 0;
  if (column == 1) {
    // A value type is picked by its name.
    for (int32_t v = 0; v <= 13 && valueType < 0; ++v)
      if (platform::EqualsNoCase(gfGetValueTypeName(v), text)) valueType = v;
    if (valueType < 0) return false;
  } else if (column == 3) {
    // A point is the decimal mark whatever the locale; a multiplier must be above 0.
    const char* begin = text.data();
    while (begin < text.data() + text.size() && *begin == ' ') ++begin;
    // The blanks are skipped above because from_chars accepts none in front. It stops at the first
    // character it cannot use, so "2.5k" reads as 2.5, while "-1" is read and then refused for not
    // being above 0.
    const auto parsed = std::from_chars(begin, text.data() + text.size(), multiplier);
    if (parsed.ec != std::errc() || !(multiplier > 0)) return false;
  }
  auto& list = mScanFunctions[static_cast<size_t>(miScanType)];
  // A row past the end grows the list with default elements: row 4 in a list of 3 makes 5
  // elements, row 3 staying blank.
  if (static_cast<size_t>(row) >= list.size()) list.resize(static_cast<size_t>(row) + 1);
  ScanElement& e = list[static_cast<size_t>(row)];
  switch (column) {
    case 0: e.Text = platform::EqualsNoCase(text, "Space") ? std::string(" ") : text; break;
    case 1: e.ValueType = valueType; break;
    case 2: e.DeviceType = text; break;
    default: e.Multiplier = multiplier; break;
  }
  mbScanFileChanged = true;
  // The next run uses the edited scan function.
  mbParsed = {false, false};
  runEnabled_ = true;
  return true;
}

void BomWizard::ScanEditStarted(int32_t column) {
  // For these two columns the start of an edit already counts as a change to the scan file; the
  // other columns count only when SetScanElementField stores a text.
  if (column == 1 || column == 2) mbScanFileChanged = true;
  mbParsed = {false, false};
  runEnabled_ = true;
}

void BomWizard::DeleteScanElements(const std::vector<int32_t>& rows) {
  if (rows.empty()) {
    platform::MsgBox("No scan elements selected", platform::MsgBoxStyle::OK);
    return;
  }
  if (platform::MsgBox("About to delete " + std::to_string(rows.size()) + " scan elements?",
                       platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  // The set makes order and repeats in the selection harmless, and an index outside the list
  // matches nothing. The kept elements stay in their order, which the sorted part types rely on.
  const std::set<int32_t> gone(rows.begin(), rows.end());
  auto& list = mScanFunctions[static_cast<size_t>(miScanType)];
  std::vector<ScanElement> kept;
  for (size_t i = 0; i < list.size(); ++i)
    if (!gone.count(static_cast<int32_t>(i))) kept.push_back(list[i]);
  list = std::move(kept);
  mbScanFileChanged = true;
}

}  // namespace qx
