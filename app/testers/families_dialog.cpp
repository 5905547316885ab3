/*
 * Edits logic families in a working list of rows and serves those rows to a grid when it asks for
 * data. SetFamilies loads the list from a collection, the edit and menu handlers change only the
 * list, and Ok writes it back through UpdateFamilies before closing. Handlers that act on one row
 * take it from the grid's current row and check its range first. Between calls the list holds at
 * least one row, a blank one when there is nothing to show.
 */
#include "app/testers/families_dialog.h"

#include <map>
#include <memory>

#include "app/base/grid_helpers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/tester_setup.h"
#include "boardlib/devices/family.h"
#include "boardlib/model/product.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

std::string FamilyUpper(std::string s) {
  for (char& c : s) c = platform::AsciiToUpper(c);
  return s;
}

std::string FamilyTrim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Null means no current product: SetFamilies then shows a blank row, and Ok writes nothing back.
platform::KeyedCollection<qsb::Family>* ProductFamilies() {
  auto product = CurrentSession().CurrentProduct();
  return product ? &product->Families() : nullptr;
}

}  // namespace

std::vector<std::string> frmFamilies::ColumnCaptions() {
  return {"Family", "Drive Hi", "Drive Lo", "Rcv Hi", "Rcv Lo", "Edge Spd", "Load"};
}

frmFamilies::frmFamilies(platform::DataGrid& grid) : grid_(grid) { grid_.SetSource(this); }

void frmFamilies::SetFamilies(const platform::KeyedCollection<qsb::Family>* families) {
  rows_.clear();
  if (families)
    for (const auto& f : *families)
      if (f)
        rows_.push_back({f->Name(), f->DriveHi(), f->DriveLo(), f->ReceiveHi(), f->ReceiveLo(), f->EdgeSpeed(),
                         f->Load()});
  if (rows_.empty()) rows_.emplace_back();
  grid_.Refresh();
}

void frmFamilies::UpdateFamilies(platform::KeyedCollection<qsb::Family>& families) {
  // What the grid does not show survives for the families whose names stay.
  std::map<std::string, std::pair<std::string, std::string>> kept;
  // Must run before the removal below, while the old families can still be read. The upper-case
  // key lets a CMOS row that was deleted and added again as cmos find its old values.
  for (const auto& f : families)
    if (f) kept[FamilyUpper(f->Name())] = {f->OpenInputLogic(), f->Tag()};
  while (families.Count() >= 1) families.Remove(1);
  for (const FamilyRow& row : rows_) {
    // Skips nameless rows, the blank placeholder among them, and a row whose name is already in
    // the collection, so the first of two equal names wins.
    if (row.Name.empty() || families.Item(std::string_view(row.Name))) continue;
    auto f = std::make_shared<qsb::Family>();
    gsSetFamilyValues(*f, row.Name, row.DriveHi, row.DriveLo, row.ReceiveHi, row.ReceiveLo, row.EdgeSpeed);
    // An empty load leaves the value a new family starts with.
    if (!row.Load.empty()) f->SetLoad(row.Load);
    if (auto old = kept.find(FamilyUpper(row.Name)); old != kept.end()) {
      f->SetOpenInputLogic(old->second.first);
      f->SetTag(old->second.second);
    }
    families.Add(f, row.Name);
  }
  gsFillNetFamilyMenu(NetFamilyMenuItems());
}

bool frmFamilies::BeginCellEdit(int32_t column) {
  // The load is picked, not typed: the menu is asked for, and the edit is still refused because
  // column 6 is not a level column.
  if (column == 6 && LoadMenuRequested) LoadMenuRequested();
  return LevelColumn(column);
}

int32_t frmFamilies::CurrentRow() const { return gfGetGridRow(&grid_); }

void frmFamilies::CommitCell(int32_t column, const std::string& text) {
  const int32_t r = CurrentRow();
  if (r < 0 || r >= static_cast<int32_t>(rows_.size())) return;
  FamilyRow& row = rows_[static_cast<size_t>(r)];
  // The leading number with a point whatever the locale ("3.5V" is 3.5); no number is 0.
  const float v = platform::LeadingSingle(text);
  switch (column) {
    case 1: row.DriveHi = v; break;
    case 2: row.DriveLo = v; break;
    case 3: row.ReceiveHi = v; break;
    case 4: row.ReceiveLo = v; break;
    case 5: row.EdgeSpeed = v; break;
    // Name and load are not taken from typed text; they change through AddFamily and
    // LoadMenuClick.
    default: return;
  }
}

void frmFamilies::RightClick(int32_t column) {
  if (column == 6 && LoadMenuRequested) LoadMenuRequested();
}

void frmFamilies::LoadMenuClick(int32_t index) {
  static const char* const kLoads[] = {"NONE", "UP", "DOWN"};
  const int32_t r = CurrentRow();
  if (index < 0 || index > 2 || r < 0 || r >= static_cast<int32_t>(rows_.size())) return;
  rows_[static_cast<size_t>(r)].Load = kLoads[index];
  grid_.Refresh();
}

void frmFamilies::EditMenuClick(int32_t index) {
  switch (index) {
    case 0: AddFamily(); break;
    case 1: DeleteFamily(); break;
    case 3: Restore(); break;
    case 5: Reset(); break;
    default: break;
  }
}

bool frmFamilies::FamilyExists(const std::string& name) const {
  const std::string wanted = FamilyUpper(FamilyTrim(name));
  for (const FamilyRow& row : rows_)
    if (FamilyUpper(row.Name) == wanted) return true;
  return false;
}

void frmFamilies::AddFamily() {
  const std::string name = platform::InputBox("Enter the logic family name.");
  if (name.empty()) return;
  if (FamilyExists(name)) {
    platform::MsgBox("Family already exists!", platform::MsgBoxStyle::OK);
    return;
  }
  FamilyRow row;
  row.Name = name;
  // A lone nameless row is the placeholder, so it takes the name instead of a second row being
  // added. Levels already typed into it stay.
  if (rows_.size() == 1 && rows_[0].Name.empty())
    rows_[0].Name = name;
  else
    rows_.push_back(row);
  grid_.Refresh();
}

void frmFamilies::DeleteFamily() {
  const int32_t r = CurrentRow();
  if (r < 0 || r >= static_cast<int32_t>(rows_.size())) {
    platform::MsgBox("No Family Selected!", platform::MsgBoxStyle::OK);
    return;
  }
  // Refers into the rows, so it must not be used after the erase below.
  const std::string& name = rows_[static_cast<size_t>(r)].Name;
  if (platform::MsgBox("Delete the family " + name + "?", platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  rows_.erase(rows_.begin() + r);
  if (rows_.empty()) rows_.emplace_back();
  grid_.Refresh();
}

void frmFamilies::Restore() { SetFamilies(ProductFamilies()); }

// Changes only the working rows; the product keeps its families until Ok.
void frmFamilies::Reset() {
  rows_ = gfBuiltInFamilyRows();
  grid_.Refresh();
}

void frmFamilies::Ok() {
  // The write-back must come before the rows are blanked, or the product would end up with no
  // families.
  if (auto* families = ProductFamilies()) UpdateFamilies(*families);
  rows_.assign(1, FamilyRow{});
  gsUpdateProjectCompletion();
  Close();
}

void frmFamilies::Cancel() {
  rows_.assign(1, FamilyRow{});
  Close();
}

void frmFamilies::Close() {
  // Cleared before the callback, so a handler that asks IsOpen already sees the dialog as closed.
  open_ = false;
  if (Closed) Closed();
}

// A row's bookmark is its index as text. Reading starts one row past the given bookmark: from "4"
// it serves 5, 6 and so on forward, or 3, 2 and so on backward. An empty bookmark starts at the
// first row, or at the last one when reading backward.
void frmFamilies::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                  bool readPriorRows) {
  buffer.SetRowsFilled(0);
  const auto count = static_cast<int64_t>(rows_.size());
  const int32_t step = readPriorRows ? -1 : 1;
  int64_t pos = 0;
  if (startBookmark.empty()) {
    pos = readPriorRows ? count - 1 : 0;
  } else {
    int32_t start = 0;
    // A bookmark that is no number leaves the buffer at the zero rows set above.
    if (!platform::TryParseInt32(startBookmark, start)) return;
    pos = static_cast<int64_t>(start) + step;
  }
  int32_t filled = 0;
  // Stops at either end of the list, so fewer rows than wanted may be filled; the count is
  // reported after the loop.
  for (; filled < buffer.RowsWanted() && pos >= 0 && pos < count; ++filled, pos += step) {
    const FamilyRow& row = rows_[static_cast<size_t>(pos)];
    const platform::GridCell cells[kColumns] = {
        platform::GridCell::Text(row.Name),          platform::GridCell::Number(row.DriveHi),
        platform::GridCell::Number(row.DriveLo),     platform::GridCell::Number(row.ReceiveHi),
        platform::GridCell::Number(row.ReceiveLo),   platform::GridCell::Number(row.EdgeSpeed),
        platform::GridCell::Text(row.Load)};
    for (int32_t c = 0; c < buffer.ColumnCount() && c < kColumns; ++c) buffer.SetValue(filled, c, cells[c]);
    buffer.SetBookmark(filled, platform::FormatInt(static_cast<int32_t>(pos)));
  }
  buffer.SetRowsFilled(filled);
}

}  // namespace qx
