/*
 * Edits a panel as a list of board instances, one per grid row. A row with a board key mirrors a
 * board of the current product; a row without one is only planned. Planned rows come from a
 * generated grid, added lines or copies of selected rows; LoadPanel turns them into boards through
 * the add-board dialog, and SaveChanges writes edited rows back to their boards. Rows keep
 * absolute positions in inches, while the grid shows them in display units relative to the chosen
 * origin. NeedsLoad and Changed on the rows decide whether loading and saving are enabled.
 */
#include "app/views/panel_editor.h"

#include <algorithm>
#include <exception>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/base/manuals.h"
#include "app/base/array_sorts.h"
#include "app/base/eng_values.h"
#include "app/base/grid_helpers.h"
#include "app/base/help_viewer.h"
#include "app/base/input_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/fixture/fixture_hardware.h"
#include "app/model/board_instances.h"
#include "app/model/plate_lookups.h"
#include "app/tree/project_tree.h"
#include "app/views/board_removal.h"
#include "app/views/board_switches.h"
#include "app/views/main_views.h"
#include "app/views/view_helpers.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/checked_integer.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

// An empty key gives null at once, so a planned row matches no board. The search runs over the
// current product on each call, which means that a key whose board has been removed also gives
// null.
std::shared_ptr<qsb::CircuitBoard> BoardByKey(const std::string& key) {
  auto product = CurrentSession().CurrentProduct();
  if (!product || key.empty()) return nullptr;
  for (const auto& board : product->CircuitBoards())
    if (board && board->Key() == key) return board;
  return nullptr;
}

// The numeric value of a text; false when it holds no number.
bool NumberOf(const std::string& text, double& value) {
  const char* start = text.c_str();
  while (*start == ' ') ++start;
  char* end = nullptr;
  value = std::strtod(start, &end);
  if (end == start) return false;
  while (*end == ' ') ++end;
  // The whole text must be used up apart from spaces: " 12 " gives 12, while "12mm" fails. Texts
  // that strtod reads as infinity or NaN are refused here too.
  return *end == '\0' && std::isfinite(value);
}

std::string WholeText(double value) {
  // Written as a negated range test so that NaN also ends up as "0". Values inside the range fit
  // 32 bits once rounded; nearbyint takes halves to the even number by default, so 2.5 gives "2"
  // and 3.5 gives "4".
  if (!(value > -2147483648.5 && value < 2147483647.5)) return "0";
  return std::to_string(static_cast<int64_t>(std::nearbyint(value)));
}

std::string Shown(float inches) {
  // Rounding to five decimals hides the noise of float subtraction: 1.2000001 is shown as 1.2.
  const double v = std::round(static_cast<double>(gfConvInchesToDisplayUnits(inches, 0)) * 1e5) / 1e5;
  return platform::FormatSingle(static_cast<float>(v));
}

// Splits "a,b" at the first comma.
void SplitPair(const std::string& text, std::string& first, std::string& second, bool& hasSecond) {
  const size_t comma = text.find(',');
  first = text.substr(0, comma);
  hasSecond = comma != std::string::npos;
  second = hasSecond ? text.substr(comma + 1) : std::string();
}

// A part that gfStrIsLong takes for a whole number, as that number: a decimal part is rounded
// ("2.5" gives 2).
bool WholeNumberOf(const std::string& text, int32_t& value) {
  double v = 0;
  return qsb::gfStrIsLong(text) && qsb::TryParseLocaleDouble(text, v) && platform::TryRoundToInteger(v, value);
}

// Columns come first: "4,3" gives 4 columns and 3 rows. A part that is missing or not a whole
// number leaves its argument as it was, so "4" changes only the columns.
void ParseColumnsRowsText(const std::string& text, int32_t& columns, int32_t& rows) {
  std::string a, b;
  bool two = false;
  SplitPair(text, a, b, two);
  int32_t v = 0;
  if (WholeNumberOf(a, v)) columns = v;
  if (two && WholeNumberOf(b, v)) rows = v;
}

// Reads lengths in display units and stores inches. As with the column and row counts, an
// unreadable or missing part keeps the caller's value.
void ParseXYText(const std::string& text, float& x, float& y) {
  std::string a, b;
  bool two = false;
  SplitPair(text, a, b, two);
  double v = 0;
  if (NumberOf(a, v)) x = gfConvDisplayUnitsToInches(static_cast<float>(v), 0);
  if (two && NumberOf(b, v)) y = gfConvDisplayUnitsToInches(static_cast<float>(v), 0);
}

}  // namespace

frmPanels::frmPanels() {
  entries_.assign(1, PanelInstance{});
  if (auto product = CurrentSession().CurrentProduct()) {
    float x = 0, y = 0;
    // Without a datum the plate origin stays disabled, and SetOriginOption then refuses it.
    if (gfGetPlateDatum(gfGetProbePlate(product.get()).get(), x, y, false)) {
      plateDatumEnabled_ = true;
      plateX_ = x;
      plateY_ = y;
    }
  }
  ResetFromProduct();
  // Must follow ResetFromProduct, because it reads the first row's board key to find the origin of
  // board 1.
  PrepareFirstEntry();
  auto product = CurrentSession().CurrentProduct();
  if (!product || product->CircuitBoards().Count() == 0) loadEnabled_ = true;
  origin_ = FromBoard1;
}

frmPanels::~frmPanels() {
  // The grid holds this object as its data source, so it is detached before the object goes; the
  // grid must still exist at this point.
  if (grid_) grid_->SetSource(nullptr);
}

void frmPanels::SetGrid(platform::DataGrid* grid) {
  grid_ = grid;
  if (grid_) {
    grid_->SetSource(this);
    grid_->Refresh();
  }
}

void frmPanels::RefreshDisplay() {
  if (!grid_) return;
  gsRefreshGridKeepPosition(*grid_);
  // Columns 2 and 3 show X and Y, the ones whose captions carry the display unit.
  for (int32_t c = 2; c <= 3; ++c) grid_->SetColumnCaption(c, gfSetCaptionUnits(grid_->ColumnCaption(c)));
}

std::string frmPanels::GridBoxCaption(int32_t box) const {
  if (box < 0 || box > 3) return {};
  return box >= 2 ? gfSetCaptionUnits(kGridBoxes[box]) : kGridBoxes[box];
}

void frmPanels::GridSelectionChanged() {
  if (!grid_ || widening_ || (shiftState_ != 1 && shiftState_ != 6)) return;
  widening_ = true;  // the widening changes the selection itself
  std::vector<std::string> marks;
  const int32_t count = gfGetGridSelBookmarks(*grid_, marks);
  // Cuts the list to the number of bookmarks reported; a negative count is taken as an empty
  // selection.
  marks.resize(static_cast<size_t>(std::max(count, 0)));
  try {
    gsSelectGridRowRange(*grid_, marks);
  } catch (...) {
    // Without this reset a failed widening would leave the flag set, and later selection changes
    // would be ignored.
    widening_ = false;
    throw;
  }
  widening_ = false;
}

// Commands that edit, load or save rows return at once while an add-board window is open.
bool frmPanels::Busy() const { return Program().window.gbAddBoardOpen; }

// The origin is subtracted when a row is shown and added back when X or Y is typed. With board 1
// at X 2 inches, a row stored at 5 is shown as 3 in inches, and typing 4 stores 6. The system
// origin is 0,0.
void frmPanels::GetOrigin(float& x0, float& y0) const {
  x0 = y0 = 0;
  if (origin_ == FromPlateDatum) {
    x0 = plateX_;
    y0 = plateY_;
  } else if (origin_ == FromBoard1) {
    x0 = board1X_;
    y0 = board1Y_;
  }
}

void frmPanels::SetOriginOption(int32_t option) {
  // Option and state stay as they were when the plate has no datum.
  if (option == FromPlateDatum && !plateDatumEnabled_) return;
  if (option < 0 || option > 2) return;
  origin_ = option;
  RefreshGrid();
}

std::vector<std::string> frmPanels::RowTexts(int32_t row) const {
  const PanelInstance& e = entries_.at(static_cast<size_t>(row));
  float x0 = 0, y0 = 0;
  GetOrigin(x0, y0);
  return {e.InstanceName, e.BoardName, Shown(e.X - x0), Shown(e.Y - y0), std::to_string(e.Rotation)};
}

void frmPanels::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                bool readPriorRows) {
  // Bookmarks are row indexes written as text. Reading starts beside the bookmarked row, not on
  // it: from "4" it goes on at 5 forwards or 3 backwards. An empty bookmark starts at the first or
  // the last row, depending on the direction.
  const int64_t count = static_cast<int64_t>(entries_.size());
  int64_t index = 0;
  if (startBookmark.empty()) {
    index = readPriorRows ? count - 1 : 0;
  } else {
    double start = 0;
    if (!NumberOf(startBookmark, start)) {
      buffer.SetRowsFilled(0);
      return;
    }
    index = static_cast<int64_t>(start) + (readPriorRows ? -1 : 1);
  }
  int32_t filled = 0;
  while (filled < buffer.RowsWanted() && index >= 0 && index < count) {
    const std::vector<std::string> texts = RowTexts(static_cast<int32_t>(index));
    for (int32_t c = 0; c < 5 && c < buffer.ColumnCount(); ++c)
      buffer.SetValue(filled, c, platform::GridCell::Text(texts[static_cast<size_t>(c)]));
    buffer.SetBookmark(filled, std::to_string(index));
    ++filled;
    index += readPriorRows ? -1 : 1;
  }
  // Fewer rows than wanted are reported when the read runs off either end of the list.
  buffer.SetRowsFilled(filled);
}

// Returns true only if the text was stored. A refused rotation, an unknown column or a bad row
// leaves the entry and its flags untouched.
bool frmPanels::EditCell(int32_t row, int32_t column, const std::string& text) {
  if (row < 0 || row >= static_cast<int32_t>(entries_.size()) || Busy()) return false;
  PanelInstance& e = entries_[static_cast<size_t>(row)];
  float x0 = 0, y0 = 0;
  GetOrigin(x0, y0);
  double v = 0;
  switch (column) {
    // Instance names are kept as whole numbers in text form; anything that is not a number becomes
    // "0".
    case 0: e.InstanceName = NumberOf(text, v) ? WholeText(v) : "0"; break;
    case 1: e.BoardName = text; break;
    case 2:
    case 3: {
      // Text that is no number counts as 0, which places the row on the current origin.
      const float inches = gfConvDisplayUnitsToInches(NumberOf(text, v) ? static_cast<float>(v) : 0.0f, 0);
      (column == 2 ? e.X : e.Y) = inches + (column == 2 ? x0 : y0);
      break;
    }
    case 4:
      if (text.empty() || text == "0" || text == "90" || text == "180" || text == "270") {
        e.Rotation = static_cast<int16_t>(text.empty() ? 0 : std::atoi(text.c_str()));
      } else {
        platform::MsgBox("Enter 0, 90, 180, or 270 only!");
        return false;
      }
      break;
    default: return false;
  }
  e.Changed = true;
  // Only a planned row is marked for loading; a row with a board just needs its changes saved.
  if (e.BoardKey.empty()) {
    e.NeedsLoad = true;
    loadEnabled_ = true;
  }
  saveEnabled_ = true;
  return true;
}

void frmPanels::SetCmdOKEnables() {
  loadEnabled_ = std::any_of(entries_.begin(), entries_.end(), [](const PanelInstance& e) { return e.NeedsLoad; });
  saveEnabled_ = std::any_of(entries_.begin(), entries_.end(), [](const PanelInstance& e) { return e.Changed; });
}

// Rows and boards are matched by order alone: the first non-null board overwrites row 0, the next
// row 1, and so on. Rows beyond the last board keep their planned values, and Changed is not
// touched on any row.
void frmPanels::ReadBoardsIntoList() {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  size_t i = 0;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    if (entries_.size() <= i) entries_.resize(i + 1);
    PanelInstance& e = entries_[i];
    e.BoardName = board->Name();
    double v = 0;
    const std::string label = gfGetCBInstanceLabel(board.get());
    // Labels that are not numbers, or that round to a value outside the 16-bit range, are shown as
    // "0".
    e.InstanceName = NumberOf(label, v) && v > -32768.5 && v < 32767.5 ? WholeText(v) : "0";
    e.X = board->XDatum();
    e.Y = board->YDatum();
    e.Rotation = static_cast<int16_t>(board->Rotation(0));
    e.BoardKey = board->Key();
    e.NeedsLoad = false;
    ++i;
  }
}

void frmPanels::ResetFromProduct() {
  entries_.assign(1, PanelInstance{});
  ReadBoardsIntoList();
  RefreshGrid();
}

void frmPanels::PrepareFirstEntry() {
  // A single row without a board is the blank start of a new panel, so it becomes instance 1,
  // ready to load. Longer lists are left alone, but board 1's origin is read again in either case.
  if (entries_.size() == 1 && entries_[0].BoardKey.empty()) {
    entries_[0].NeedsLoad = true;
    entries_[0].InstanceName = "1";
  }
  ReadBoard1Origin();
}

void frmPanels::ReadBoard1Origin() {
  board1X_ = board1Y_ = 0;
  if (entries_.empty()) return;
  // Row 0 stands for board 1. While that row is only planned, the origin stays at 0,0.
  if (auto board = BoardByKey(entries_[0].BoardKey)) {
    board1X_ = board->XDatum();
    board1Y_ = board->YDatum();
    board1Rotation_ = static_cast<int16_t>(board->Rotation(0));
  }
}

void frmPanels::RefreshGrid() {
  if (grid_) gsRefreshGridKeepPosition(*grid_);
}

void frmPanels::LoadPanel() {
  if (Busy()) return;
  try {
    bool added = false;
    {
      frmAddCB dialog;
      dialog.SetPanelEntries(entries_, true);
      if (auto& show = gAddBoardWindows().showAddBoard) show(dialog);
      // The result is taken while the dialog still exists; the block ends its life before the
      // product and the views are rebuilt.
      added = dialog.BoardAdded();
    }
    if (added) {
      // The list follows the boards made, also when the set-up fails after them.
      for (PanelInstance& e : entries_) e.LoadedByLastLoad = e.NeedsLoad;
      // This clears NeedsLoad on the rows that now have boards, so LoadedByLastLoad had to be
      // copied from it first; UndoLoad depends on that copy.
      ReadBoardsIntoList();
      cancelCaption_ = "Done";
      gsInitLoadedProduct();
      gsRebuildProjectTree();
      MainWindow().RedrawViewPorts();
      // Listeners are told last, when the product is set up and the project tree already matches
      // it.
      CurrentSession().ModelChanged.Emit();
    }
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("Error loading the panel! ") + e.what(), MsgBoxStyle::Exclamation);
  }
  // Also reached after a failure, so that the grid and the enabled commands match whatever was
  // loaded until then.
  RefreshGrid();
  SetCmdOKEnables();
}

void frmPanels::mnuFileLoadPanel() {
  LoadPanel();
  PrepareFirstEntry();
}

void frmPanels::UndoLoad() {
  if (Busy()) return;
  if (platform::MsgBox("Undo the last load panel?", MsgBoxStyle::YesNo) != MsgBoxResult::Yes) return;
  bool removed = false;
  for (PanelInstance& e : entries_) {
    if (!e.LoadedByLastLoad) continue;
    if (auto board = BoardByKey(e.BoardKey)) {
      bool noPrompt = true;
      // The removal stands before the `||` so that it runs for each board; the other way round,
      // the first success would skip the remaining boards.
      removed = gfRemoveCircuitBoard(board, noPrompt) || removed;
    }
    // Only the link to the board and its name are dropped. Position, rotation and instance name
    // stay, and the row is marked for loading again.
    e.BoardKey.clear();
    e.BoardName.clear();
    e.NeedsLoad = true;
    e.LoadedByLastLoad = false;
  }
  if (removed) CurrentSession().ModelChanged.Emit();
  RefreshGrid();
  SetCmdOKEnables();
}

void frmPanels::SaveChanges() {
  if (Busy()) return;
  bool moved = false;
  for (PanelInstance& e : entries_) {
    if (!e.Changed) continue;
    if (auto board = BoardByKey(e.BoardKey)) {
      board->SetInstanceName(e.InstanceName);
      board->SetName(e.BoardName);
      gsPlaceBoardAt(board.get(), e.X, e.Y, e.Rotation);
      moved = true;
    }
    // Cleared for planned rows too: there is no board to write to, and their NeedsLoad still marks
    // them for loading.
    e.Changed = false;
  }
  // Row 0's board may just have moved, and positions relative to board 1 are measured from it.
  ReadBoard1Origin();
  if (moved) CurrentSession().MarkChanged();
  // The main window shows the saved names, indexes and places: the board nodes, the instance
  // labels and the current-board list.
  Session& session = CurrentSession();
  gsRefreshProductCBNodes(session.CurrentProduct().get());
  gsShowCBInstanceLabels(session.System(), true);
  if (MainViews* views = gfMainViews()) {
    platform::ComboBox& combo = views->Port(0).cmbCurrentCB;
    gsFillCBCombo(combo, session.CurrentProduct().get());
    gsSelectCBInCombo(combo, session.CurrentBoard().get());
  }
  MainWindow().RedrawViewPorts();
  saveEnabled_ = false;
}

// Empties the list only; the product's boards stay, and Reset brings their rows back.
void frmPanels::Clear() {
  entries_.assign(1, PanelInstance{});
  PrepareFirstEntry();
  origin_ = FromSystemOrigin;
  RefreshGrid();
  SetCmdOKEnables();
}

void frmPanels::Reset() {
  ResetFromProduct();
  PrepareFirstEntry();
  SetCmdOKEnables();
}

void frmPanels::ShowGettingStartedGuide(const void* owner) { gsShowInstalledDocument(kGuide, owner ? owner : this); }

void frmPanels::SetGridText(int32_t box, const std::string& text) {
  double v = 0;
  if (!NumberOf(text, v)) return;
  if (box == 0 || box == 1) {
    // Zero, negative and oversized counts are ignored and keep the old value. A fraction such as
    // 0.4 passes but rounds to 0, which makes CreateGrid ask for the counts.
    if (v > 0 && v < 2147483647.0) (box == 0 ? rows_ : columns_) = static_cast<int32_t>(std::nearbyint(v));
  } else if (box == 2 || box == 3) {
    if (v >= 0) (box == 2 ? gridDX_ : gridDY_) = gfConvDisplayUnitsToInches(static_cast<float>(v), 0);
  }
}

std::string frmPanels::GridText(int32_t box) const {
  switch (box) {
    case 0: return std::to_string(rows_);
    case 1: return std::to_string(columns_);
    case 2: return platform::FormatSingle(gfConvInchesToDisplayUnits(gridDX_, 0));
    case 3: return platform::FormatSingle(gfConvInchesToDisplayUnits(gridDY_, 0));
    default: return {};
  }
}

// New rows take board 1's rotation only while positions are relative to board 1; with the other
// origins they start at 0.
int16_t frmPanels::NewRotation() const { return origin_ == FromBoard1 ? board1Rotation_ : 0; }

void frmPanels::CreateGrid() {
  if (Busy()) return;
  // Counts and offsets already entered in the boxes are used without asking. Cancelling either
  // prompt ends the command before any row is changed.
  if (rows_ == 0 || columns_ == 0) {
    const std::string answer = platform::InputBox("Enter the number of Columns,Rows.", "Edit Panel", "1,1");
    if (answer.empty()) return;
    ParseColumnsRowsText(answer, columns_, rows_);
  }
  if (gridDX_ == 0 && gridDY_ == 0) {
    const std::string answer = platform::InputBox("Enter the X,Y Offset (e.g: 3,0)", "Edit Panel", "0,0");
    if (answer.empty()) return;
    ParseXYText(answer, gridDX_, gridDY_);
  }
  // Below one row or column the grid plans nothing (BuildGrid); above the limit it is refused.
  if (rows_ >= 1 && columns_ >= 1 && static_cast<int64_t>(rows_) * columns_ > kMaxPlanned) {
    // The product is taken in 64 bits, since 50000 by 50000 gives 2500000000, more than a 32-bit
    // integer holds.
    platform::MsgBox("A panel grid holds at most 32767 instances!");
    return;
  }
  BuildGrid(rows_, columns_, gridDX_, gridDY_);
  RefreshGrid();
  loadEnabled_ = true;
}

void frmPanels::BuildGrid(int32_t rows, int32_t columns, float dX, float dY) {
  float x0 = 0, y0 = 0;
  GetOrigin(x0, y0);
  if (rows < 1 || columns < 1) return;
  // The list takes exactly the size of the grid, so rows past its end leave the list, while their
  // boards stay in the product.
  entries_.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      // Cells are numbered row by row. With 2 rows of 3 columns, r = 1 and c = 2 give index 5 and
      // instance name "6", placed at x0 + 2 * dX and y0 - dY; further rows go down in Y for a
      // positive offset.
      const int32_t i = r * columns + c;
      PanelInstance& e = entries_[static_cast<size_t>(i)];
      // A row that already has a board keeps its place and values but still uses up its cell, so
      // the numbering of the others does not shift.
      if (!e.BoardKey.empty()) continue;
      e.Changed = e.NeedsLoad = true;
      e.X = x0 + dX * static_cast<float>(c);
      e.Y = y0 - dY * static_cast<float>(r);
      e.Rotation = NewRotation();
      e.InstanceName = std::to_string(i + 1);
    }
  RefreshGrid();
  loadEnabled_ = true;
}

void frmPanels::AddLinesCommand() {
  if (Busy()) return;
  const std::string count = platform::InputBox("Enter the number of lines to add.", "Edit Panel", "1");
  double n = 0;
  // A fraction is refused without a message, as is text that is no number.
  if (count.empty() || !NumberOf(count, n) || n != std::floor(n)) return;
  if (n > kMaxPlanned) {
    platform::MsgBox("Add at most 32767 lines!");
    return;
  }
  const std::string offsets = platform::InputBox("Enter the X,Y Offset (e.g: 3,0)", "Edit Panel", "0,0");
  if (offsets.empty()) return;
  float dX = 0, dY = 0;
  ParseXYText(offsets, dX, dY);
  AddLines(n < 1 ? 0 : static_cast<int32_t>(n), dX, dY);  // below one: no line added
  RefreshGrid();
  SetCmdOKEnables();
}

void frmPanels::AddLines(int32_t count, float dX, float dY) {
  float x0 = 0, y0 = 0;
  GetOrigin(x0, y0);
  // Counting from 1 puts the first line one offset away from the origin instead of on it: with dX
  // = 3 the lines stand at x0 + 3, x0 + 6 and so on. A positive dY goes up here, unlike in
  // BuildGrid.
  for (int32_t k = 1; k <= count; ++k) {
    PanelInstance e;
    e.Changed = e.NeedsLoad = true;
    e.X = x0 + dX * static_cast<float>(k);
    e.Y = y0 + dY * static_cast<float>(k);
    e.Rotation = NewRotation();
    entries_.push_back(e);
  }
}

std::vector<int32_t> frmPanels::SelectedRows() const {
  std::vector<int32_t> rows;
  if (!grid_) return rows;
  std::vector<std::string> marks;
  gfGetGridSelBookmarks(*grid_, marks);
  for (const std::string& m : marks) {
    double v = 0;
    // Bookmarks that are unreadable or outside the list are dropped, so callers can index entries_
    // with the result without checking again.
    if (NumberOf(m, v) && v >= 0 && v < static_cast<double>(entries_.size())) rows.push_back(static_cast<int32_t>(v));
  }
  return rows;
}

void frmPanels::RestoreSelection(const std::vector<int32_t>& rows) {
  if (!grid_) return;
  std::vector<std::string> marks;
  for (int32_t r : rows) marks.push_back(std::to_string(r));
  gsSetGridSelBookmarks(*grid_, marks);
}

void frmPanels::AppendSelected() {
  if (Busy()) return;
  const std::vector<int32_t> rows = SelectedRows();
  if (rows.empty()) {
    platform::MsgBox("No Rows Selected!");
    return;
  }
  // These two offsets are plain inches: the boxes take a number, not a length of the display units.
  double v = 0;
  std::string answer = platform::InputBox("Enter the X Offset", "", platform::FormatSingle(appendX_));
  if (answer.empty()) return;
  // The offset is remembered as the default for the next prompt; text that is no number counts as
  // 0.
  appendX_ = NumberOf(answer, v) ? static_cast<float>(v) : 0.0f;
  answer = platform::InputBox("Enter the Y Offset", "", platform::FormatSingle(appendY_));
  if (answer.empty()) return;
  appendY_ = NumberOf(answer, v) ? static_cast<float>(v) : 0.0f;
  std::vector<int32_t> added;
  for (int32_t r : rows) {
    const PanelInstance source = entries_[static_cast<size_t>(r)];
    PanelInstance e;
    e.NeedsLoad = true;
    e.X = source.X + appendX_;
    e.Y = source.Y + appendY_;
    e.Rotation = source.Rotation;
    // The index is taken before the push, when the size equals the new row's position; the copies,
    // not their sources, are selected afterwards.
    added.push_back(static_cast<int32_t>(entries_.size()));
    entries_.push_back(e);
  }
  RefreshGrid();
  RestoreSelection(added);
  SetCmdOKEnables();
}

void frmPanels::MoveSelected(int32_t item) {
  if (Busy()) return;
  const std::vector<int32_t> rows = SelectedRows();
  if (rows.empty()) {
    platform::MsgBox("No Rows Selected!");
    return;
  }
  const char* label = item == 0 ? "Enter the X Offset" : item == 1 ? "Enter the Y Offset"
                      : item == 3 ? "Enter the X Value" : item == 4 ? "Enter the Y Value" : nullptr;
  // Items 0 and 1 shift X or Y and items 3 and 4 set them; any other item stops here, before the
  // prompt.
  if (!label) return;
  float value = 0;
  if (!gfInputValue(0, value, label)) return;
  for (int32_t r : rows) {
    PanelInstance& e = entries_[static_cast<size_t>(r)];
    if (item == 0) e.X += value;
    else if (item == 1) e.Y += value;
    else if (item == 3) e.X = value;
    else e.Y = value;
    e.Changed = true;
  }
  RefreshGrid();
  // The rows were changed in place, so their indexes still hold after the refresh.
  RestoreSelection(rows);
  if (grid_) gsSetGridRow(rows.front(), *grid_);
  SetCmdOKEnables();
}

void frmPanels::RotateSelected(int16_t angle) {
  if (Busy()) return;
  const std::vector<int32_t> rows = SelectedRows();
  if (rows.empty()) {
    platform::MsgBox("No Rows Selected!");
    return;
  }
  for (int32_t r : rows) {
    // The angle replaces the old rotation; it is not added to it.
    entries_[static_cast<size_t>(r)].Rotation = angle;
    entries_[static_cast<size_t>(r)].Changed = true;
  }
  RefreshGrid();
  RestoreSelection(rows);
  if (grid_) gsSetGridRow(rows.front(), *grid_);
  SetCmdOKEnables();
}

void frmPanels::SortIndices(int32_t code) {
  if (Busy()) return;
  std::vector<float> x, y;
  for (const PanelInstance& e : entries_) {
    x.push_back(e.X);
    y.push_back(e.Y);
  }
  std::vector<int32_t> order;
  gsSortByScanOrder(x, y, order, code);
  for (size_t j = 0; j < order.size(); ++j) {
    if (order[j] < 0 || order[j] >= static_cast<int32_t>(entries_.size())) continue;
    PanelInstance& e = entries_[static_cast<size_t>(order[j])];
    // order[j] is the row that comes j-th in the scan, and only its name changes; the rows stay
    // where they are in the list. For the order {2, 0, 1}, row 2 becomes "1", row 0 becomes "2"
    // and row 1 becomes "3".
    e.InstanceName = std::to_string(j + 1);
    e.Changed = true;
  }
  RefreshGrid();
  saveEnabled_ = true;
}

void frmPanels::DeleteSelectedEntries() {
  if (Busy()) return;
  std::vector<int32_t> rows = SelectedRows();
  if (rows.empty()) return;
  if (platform::MsgBox("About to delete " + std::to_string(rows.size()) + " lines.  Continue?", MsgBoxStyle::YesNo) !=
      MsgBoxResult::Yes)
    return;
  std::vector<bool> selected(entries_.size(), false);
  // Flags instead of erasing by index: the list is walked once, and no index shifts while rows are
  // dropped.
  for (int32_t r : rows) selected[static_cast<size_t>(r)] = true;
  std::vector<PanelInstance> kept;
  bool asked = false, removeBoards = false, removed = false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!selected[i]) {
      kept.push_back(entries_[i]);
      continue;
    }
    auto board = BoardByKey(entries_[i].BoardKey);
    // A selected planned row has no board to ask about and simply leaves the list.
    if (!board) continue;
    // The question comes once, at the first selected row that has a board, and the answer holds
    // for the rest. On No the boards stay in the product, but their rows are still deleted.
    if (!asked) {
      asked = true;
      removeBoards = platform::MsgBox("Do you want to remove selected circuit boards?", MsgBoxStyle::YesNo) ==
                     MsgBoxResult::Yes;
    }
    if (removeBoards) {
      bool noPrompt = true;
      removed = gfRemoveCircuitBoard(board, noPrompt) || removed;
    }
  }
  entries_ = std::move(kept);
  // An empty panel is one blank planned row.
  if (entries_.empty()) {
    entries_.assign(1, PanelInstance{});
    PrepareFirstEntry();
  }
  // Sent once after all removals, and only if a board was really removed.
  if (removed) CurrentSession().ModelChanged.Emit();
  RefreshGrid();
  SetCmdOKEnables();
}

}  // namespace qx
