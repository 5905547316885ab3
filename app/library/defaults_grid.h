#pragma once
// "Default Values" ("frmDefaults"): the device defaults table in a grid of three columns (type,
// label, value), edited on a working copy that "OK" puts in place of the table.
#include <cstdint>
#include <string>
#include <vector>

#include "app/library/device_library_state.h"
#include "platform/ui/data_grid.h"

namespace qx {

struct DefaultsGridRow {
  std::string TypeText;  // the type on the entry's first row only
  std::string RowLabel;
  std::string CellText;
  int32_t EntryIndex = 0;
  int32_t ValuePart = 0;  // 0 value, 1 first tolerance or high limit, 2 second or low limit
};

class DefaultValuesGrid final : public platform::DataGridSource {
 public:
  // Takes the working copy of the program's table (values copied, not shared).
  DefaultValuesGrid();

  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  const std::vector<DefaultsGridRow>& Rows() const { return rows_; }
  const std::vector<DeviceDefault>& WorkDefaults() const { return work_; }

  static bool CellEditable(int32_t column) { return column == 2; }
  // A value typed into column 2: read as a number ("2.2K"); a negative number is refused, and a
  // text that holds no number gets "Invalid Value: " and is refused; the row shows its old text.
  bool EditCell(int32_t row, int32_t column, const std::string& text);
  // "OK": the working copy becomes the program's table; the settings are marked changed.
  void Accept();

 private:
  void MakeRows();
  std::vector<DeviceDefault> work_;
  std::vector<DefaultsGridRow> rows_;
};

}  // namespace qx
