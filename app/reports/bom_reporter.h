#pragma once
// The BOM report window's logic ("frmBOMReports", "BOM Reporter"): the wizard's rows as report rows
// of 21 fields, the format (field order, hidden fields, headings, widths) with its file, the
// preview text by delimiter, column moves, hiding, renaming, combining parts by part number and
// deleting rows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/reports/bom_parts_group.h"
#include "app/reports/bom_records.h"
#include "platform/ui/data_grid.h"

namespace platform {
class TextWriter;
}

namespace qx {

class BomReporter {
 public:
  static constexpr int32_t kFields = 21;
  using Row = std::array<std::string, kFields + 1>;  // cells 1..21

  BomReporter();
  ~BomReporter();
  BomReporter(const BomReporter&) = delete;
  BomReporter& operator=(const BomReporter&) = delete;

  // The wizard's rows become report rows (Qty "1"); with keepFormat the format on screen stays.
  void SetBOM(const std::vector<PartRecord>& parts, bool keepFormat);
  const std::vector<Row>& Rows() const { return mRows; }
  bool Combined() const { return mbCombined; }

  // ---- Format ----
  void ResetFormat();
  const std::array<int32_t, kFields>& FieldOrder() const { return mlFieldOrder; }
  const std::vector<int32_t>& ShownOrder() const { return mlShownOrder; }
  bool Hidden(int32_t field) const { return mbHidden[static_cast<size_t>(field)]; }
  const std::string& Heading(int32_t field) const { return msHeadings[static_cast<size_t>(field)]; }
  // A field number past 21 or below 0 (a damaged format file) has the default width of a field.
  float Width(int32_t field) const {
    return field >= 0 && field <= kFields ? msngWidths[static_cast<size_t>(field)] : 900.0f;
  }
  void SetWidth(int32_t field, float width);
  // The grid's caption of a shown column ("(H)" after a hidden field's heading).
  std::string Caption(int32_t position) const;
  bool FormatChanged() const { return mbFormatChanged; }
  bool ShowHidden() const { return mbShowHidden; }
  void SetShowHidden(bool on);

  // ---- Preview ----
  // 1 tab, 2 comma, 3 space, 4 the typed text.
  void SetDelimiter(int32_t kind, std::string custom);
  std::string PreviewText() const;

  // ---- Format menu and rows (positions in the shown order; -1 none) ----
  // False when nothing moved (the block at the edge, or no selection).
  bool MoveLeft(int32_t start, int32_t end);
  bool MoveRight(int32_t start, int32_t end);
  void Hide(int32_t start, int32_t end, bool hide);
  void CombineParts();
  void ExpandParts();
  // The selected headings as offered for renaming; the answer renames from start on.
  std::string HeadingsToRename(int32_t start, int32_t end) const;
  void RenameHeadings(int32_t start, const std::string& answer);
  void DeleteRows(const std::vector<int32_t>& rows);

  // ---- Format file ----
  // The six lines of the format file, each ended by CR LF.
  void WriteFormat(platform::TextWriter& file) const;
  std::string FormatFileText() const;
  // The elements the lines hold replace their arrays (an element missing leaves its array); the
  // shown order is rebuilt and the format counts as unchanged.
  void ReadFormat(const std::vector<std::string>& lines);
  // "New Format", "Open Format", "Save Format" with their questions and dialogs. Save answers 0
  // saved, 2 cancelled or failed (a file that does not open is told by gfOpenOutputFile).
  void NewFormatCommand();
  void OpenFormatCommand();
  int32_t SaveFormatCommand();
  int32_t QuerySaveFormat();
  // Loads the format file named by the setting "BOMReport" (told when it cannot be read).
  // LoadFormatFile is false, with the message and nothing changed, only for a file not read.
  void LoadSavedFormat();
  bool LoadFormatFile(const std::string& path);

  platform::DataGridSource& GridRows();

 private:
  class GridSource;
  void BuildShownOrder();
  void RebuildFieldOrder();
  std::string Delimiter() const;

  std::array<int32_t, kFields> mlFieldOrder{};
  std::array<bool, kFields + 1> mbHidden{};
  std::array<std::string, kFields + 1> msHeadings;
  std::array<float, kFields + 1> msngWidths{};
  std::vector<int32_t> mlShownOrder;
  std::vector<Row> mAllRows, mRows, mCombinedRows;
  BomPartsGroups mGroups;
  bool mbCombined = false, mbFormatChanged = false, mbShowHidden = false;
  int32_t miDelimiterType = 1;
  std::string msCustomDelimiter;
  std::unique_ptr<GridSource> gridRows_;
};

}  // namespace qx
