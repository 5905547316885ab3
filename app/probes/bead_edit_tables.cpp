// The bead definition grids: rows served on demand, edited cells stored, rows added and deleted,
// and the copy kept while the definition window is open.
#include <algorithm>
#include <cmath>
#include <set>

#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// A length in the display units, five decimals.
std::string BeadLengthText(float inches) { return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 5)); }
// A plain number, five decimals.
std::string BeadPlainText(float value) { return platform::FormatSingle(gfConvInchesToUnits(value, 0, 5)); }

// The leading number of a cell's text; a comma is taken as the decimal point too.
float BeadCellNumber(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return platform::LeadingSingle(text);
}

float BeadCellInches(const std::string& text) { return gfConvDisplayUnitsToInches(BeadCellNumber(text), 0); }

float RoundBead(float value, int16_t digits) { return gfConvInchesToUnits(value, 0, digits); }

// Serves rows of a table of `rows` rows through cellText, forwards or backwards from the row
// after (before) the bookmark.
template <typename CellText>
void ServeBeadRows(platform::GridRowBuffer& buffer, const std::string& start, bool prior, int32_t rows,
                   const CellText& cellText) {
  try {
    int32_t row = prior ? rows - 1 : 0;
    if (!start.empty()) {
      int32_t mark = 0;
      if (!platform::TryParseInt32(start, mark)) {
        buffer.SetRowsFilled(0);
        return;
      }
      row = prior ? mark - 1 : mark + 1;
    }
    int32_t filled = 0;
    for (; filled < buffer.RowsWanted() && row >= 0 && row < rows; ++filled) {
      for (int32_t c = 0; c < buffer.ColumnCount(); ++c) buffer.SetValue(filled, c, platform::GridCell::Text(cellText(row, c)));
      buffer.SetBookmark(filled, std::to_string(row));
      row += prior ? -1 : 1;
    }
    buffer.SetRowsFilled(filled);
  } catch (...) {
    // A request that fails part way (a table changed under the grid) ends quietly.
  }
}

}  // namespace

std::string clsBeadEdit::BeadDefCellText(int32_t gridIndex, int32_t row, int32_t column) {
  const BeadDefRow& r = DefTable(gridIndex).at(static_cast<size_t>(row));
  if (gridIndex == 1) {
    const float values[5] = {r.MinWidth, r.MaxWidth, r.DrillLimit, r.SMSize, r.PMSize};
    return column >= 0 && column < 5 ? BeadLengthText(values[column]) : std::string();
  }
  if (gridIndex != 0) {
    const float values[4] = {r.MinWidth, r.MaxWidth, r.SMSize, r.PMSize};
    return column >= 0 && column < 4 ? BeadLengthText(values[column]) : std::string();
  }
  switch (column) {
    case 0: return BeadLengthText(r.MinWidth);
    case 1: return BeadLengthText(r.MaxWidth);
    case 2: return r.BeadWidth == 0 ? "Trace" : BeadLengthText(r.BeadWidth);
    case 3: return BeadLengthText(r.BeadLen != 0 ? r.BeadLen : r.NominalWidth * r.AspectRatio);
    case 4:
      if (r.AspectRatio != 0) return BeadPlainText(r.AspectRatio);
      return BeadPlainText(r.NominalWidth != 0 ? r.BeadLen / r.NominalWidth : 0.0f);
    case 5: return r.FixedHeight > 0 ? BeadLengthText(r.FixedHeight) : "Calc";
    case 6:
      if (r.BeadWidth > 0) return BeadLengthText(r.BeadWidth);
      if (r.SMSize > 0) return BeadLengthText(r.SMSize);
      if (r.SMSize == 0) return "BW + 2 * SM Reg Err";
      if (r.SMSize == -1) return "BW + SM Reg Err";
      return {};
    case 7: return BeadLengthText(CalculatePMSide(row));
    case 8: return MaxSpringDesc(row);
    default: return {};
  }
}

void clsBeadEdit::BeadDef_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                          bool readPriorRows) {
  ServeBeadRows(rowBuf, startLocation, readPriorRows, static_cast<int32_t>(TraceBeadDefs.size()),
                [this](int32_t row, int32_t col) { return BeadDefCellText(0, row, col); });
}

void clsBeadEdit::ViaBeadDef_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                             bool readPriorRows) {
  ServeBeadRows(rowBuf, startLocation, readPriorRows, static_cast<int32_t>(ViaBeadDefs.size()),
                [this](int32_t row, int32_t col) { return BeadDefCellText(1, row, col); });
}

void clsBeadEdit::PadBeadDef_UnboundReadData(platform::GridRowBuffer& rowBuf, const std::string& startLocation,
                                             bool readPriorRows) {
  ServeBeadRows(rowBuf, startLocation, readPriorRows, static_cast<int32_t>(PadBeadDefs.size()),
                [this](int32_t row, int32_t col) { return BeadDefCellText(2, row, col); });
}

void clsBeadEdit::BeadsDef_AfterColUpdate(int32_t gridIndex, int32_t colIndex, int32_t lRow,
                                          const std::string& gridText) {
  BeadDefsChanged() = true;
  if (gridIndex < 0 || gridIndex > 2) return;
  BeadDefTable& table = DefTable(gridIndex);
  if (lRow < 0 || static_cast<size_t>(lRow) >= table.size())
    platform::Raise(platform::err::kSubscriptOutOfRange, "BeadsDef_AfterColUpdate");
  BeadDefRow& r = table[static_cast<size_t>(lRow)];
  if (gridIndex == 1) {
    float* members[5] = {&r.MinWidth, &r.MaxWidth, &r.DrillLimit, &r.SMSize, &r.PMSize};
    if (colIndex >= 0 && colIndex < 5) *members[colIndex] = BeadCellInches(gridText);
    return;
  }
  if (gridIndex == 2) {
    float* members[4] = {&r.MinWidth, &r.MaxWidth, &r.SMSize, &r.PMSize};
    if (colIndex >= 0 && colIndex < 4) *members[colIndex] = BeadCellInches(gridText);
    return;
  }
  switch (colIndex) {
    case 0: r.MinWidth = BeadCellInches(gridText); break;
    case 1: r.MaxWidth = BeadCellInches(gridText); break;
    case 2: r.BeadWidth = gridText == "Trace" ? 0.0f : BeadCellInches(gridText); break;
    case 3:
      r.BeadLen = gfConvDisplayUnitsToInches(RoundBead(BeadCellNumber(gridText), 5), 0);
      if (r.BeadWidth > 0)
        r.AspectRatio = RoundBead(r.BeadLen / r.BeadWidth, 1);
      else if (r.NominalWidth > 0)
        r.AspectRatio = RoundBead(r.BeadLen / r.NominalWidth, 1);
      break;
    case 4:
      r.AspectRatio = RoundBead(BeadCellNumber(gridText), 5);
      r.BeadLen = r.AspectRatio * r.BeadWidth;
      break;
    case 5: r.FixedHeight = BeadCellInches(gridText); break;
    case 6: {
      // 0 and -1 are the two rules; any other value is a width.
      const float value = BeadCellNumber(gridText);
      r.SMSize = value == 0 || value == -1 ? value : gfConvDisplayUnitsToInches(value, 0);
      break;
    }
    default: break;
  }
}

int32_t clsBeadEdit::AddBeadDef(int32_t index) {
  BeadDefTable& table = DefTable(index);
  table.push_back(BeadDefRow{});
  return static_cast<int32_t>(table.size()) - 1;
}

void clsBeadEdit::DeleteSelectedBeadDefRows(const std::vector<std::string>& bookmarks, int32_t index) {
  BeadDefTable& table = DefTable(index);
  if (table.size() <= 1) return;
  if (platform::MsgBox("About to delete " + std::to_string(bookmarks.size()) + " bead definition rows! Continue?",
                       platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::No)
    return;
  std::set<int32_t> gone;
  for (const auto& b : bookmarks) {
    int32_t row = 0;
    if (platform::TryParseInt32(b, row)) gone.insert(row);
  }
  BeadDefTable kept;
  for (size_t i = 0; i < table.size(); ++i)
    if (!gone.count(static_cast<int32_t>(i))) kept.push_back(table[i]);
  if (kept.empty()) kept.push_back(BeadDefRow{});
  table = std::move(kept);
}

void clsBeadEdit::DeleteBeadDef(int32_t row, int32_t index) {
  BeadDefTable& table = DefTable(index);
  if (table.size() <= 1 || row < 0 || static_cast<size_t>(row) >= table.size()) return;
  if (platform::MsgBox("Delete bead definition row " + std::to_string(row + 1) + "?", platform::MsgBoxStyle::YesNo) !=
      platform::MsgBoxResult::Yes)
    return;
  table.erase(table.begin() + row);
}

void clsBeadEdit::CopyBeadDefs() {
  TraceBeadDefsBackup = TraceBeadDefs;
  ViaBeadDefsBackup = ViaBeadDefs;
  PadBeadDefsBackup = PadBeadDefs;
}

void clsBeadEdit::RestoreBeadDefs() {
  // A table always keeps a row: a backup never taken restores nothing.
  if (!TraceBeadDefsBackup.empty()) TraceBeadDefs = TraceBeadDefsBackup;
  if (!ViaBeadDefsBackup.empty()) ViaBeadDefs = ViaBeadDefsBackup;
  if (!PadBeadDefsBackup.empty()) PadBeadDefs = PadBeadDefsBackup;
  BeadDefsChanged() = false;
}

}  // namespace qx
