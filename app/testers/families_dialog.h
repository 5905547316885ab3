#pragma once
// The Logic Families dialog ("frmFamilies"): the current product's families as grid rows served
// on demand, edited in a working copy that OK writes back and Cancel drops.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/testers/families.h"
#include "platform/ui/data_grid.h"

namespace platform {
template <typename T>
class KeyedCollection;
}
namespace qsb {
class Family;
}

namespace qx {

class frmFamilies final : public platform::DataGridSource {
 public:
  static constexpr const char* kCaption = "Logic Families";
  static constexpr int32_t kColumns = 7;
  // "Family", "Drive Hi", "Drive Lo", "Rcv Hi", "Rcv Lo", "Edge Spd", "Load".
  static std::vector<std::string> ColumnCaptions();

  explicit frmFamilies(platform::DataGrid& grid);

  // One row per family in collection order; one empty row for none.
  void SetFamilies(const platform::KeyedCollection<qsb::Family>* families);
  // Replaces the families by the rows (a row without a name is left out); a family whose name
  // stays keeps what the grid does not show (open input logic, tag). Then refreshes the net
  // family menu.
  void UpdateFamilies(platform::KeyedCollection<qsb::Family>& families);

  const std::vector<FamilyRow>& Rows() const { return rows_; }
  bool IsOpen() const { return open_; }

  // The columns typed into in place: the five levels.
  static bool LevelColumn(int32_t column) { return column >= 1 && column <= 5; }
  // A cell edit may begin in columns 1 to 5; the name is refused and the load pops up the Load
  // menu (`LoadMenuRequested`).
  bool BeginCellEdit(int32_t column);
  // Stores the text of a committed cell (no number reads 0) into the current row.
  void CommitCell(int32_t column, const std::string& text);
  // A right click over the load column pops up the Load menu.
  void RightClick(int32_t column);
  // Load menu: 0 "None", 1 "Up", 2 "Down".
  void LoadMenuClick(int32_t index);
  // Edit menu: 0 Add Family, 1 Delete Family, 3 Restore, 5 Reset.
  void EditMenuClick(int32_t index);
  void AddFamily();
  void DeleteFamily();
  void Restore();
  void Reset();
  void Ok();
  void Cancel();

  std::function<void()> LoadMenuRequested;
  std::function<void()> Closed;

  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;

 private:
  bool FamilyExists(const std::string& name) const;
  int32_t CurrentRow() const;
  void Close();

  platform::DataGrid& grid_;
  std::vector<FamilyRow> rows_{FamilyRow{}};
  bool open_ = true;
};

}  // namespace qx
