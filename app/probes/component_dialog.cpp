/*
 * Edits component probe maps through menu, list and grid handlers that share one selected map,
 * current_. The list and menu handlers choose or change that map, the grid callbacks read and
 * write its pin rows, and cmdRun_Click applies it to the current part. A row's bookmark is its pin
 * position as text, which lets the grid callbacks turn grid coordinates into map positions.
 * DBGrid1_AfterColUpdate records the grid's place, and the write-back and add callbacks rely on
 * that record.
 */
#include "app/probes/component_dialog.h"

#include <cmath>

#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/component_maps.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr char kDialogTitle[] = "Component Probe Assignment";
// Indexed by the AddItem values Add16 to Add24, so the order must match the enum: Add20 is 2 and
// gives 20 pins.
constexpr int32_t kPackagePins[] = {16, 18, 20, 24};

// Restores the default pointer on every path.
struct WaitCursor {
  WaitCursor() { MainWindow().SetWaitCursor(true); }
  ~WaitCursor() { MainWindow().SetWaitCursor(false); }
};

std::shared_ptr<qsb::CircuitBoard> CurrentBoard() { return CurrentSession().CurrentBoard(); }

}  // namespace

frmComponent::frmComponent() = default;

frmComponent::~frmComponent() {
  // The grid was given this object's address, so it is taken back before the object goes; a source
  // set by someone else meanwhile stays. The grid must still exist here, or have been detached
  // with SetGrid(nullptr).
  if (grid_ && grid_->Source() == this) grid_->SetSource(nullptr);
}

void frmComponent::SetGrid(platform::DataGrid* grid) {
  if (grid_ && grid_->Source() == this) grid_->SetSource(nullptr);
  grid_ = grid;
  if (grid_) grid_->SetSource(this);
}

void frmComponent::Form_Load() {
  visible_ = true;
  cmdRunEnabled_ = false;
  LoadCmb();
}

void frmComponent::RefreshGrid() {
  if (grid_) grid_->Refresh();
}

void frmComponent::LoadCmb() {
  cmbComponents_.Clear();
  current_.reset();
  for (const auto& map : gComponents()) {
    if (!map || map->ComponentMap() != 0) continue;
    // The first listed map becomes current, matching the list index 0 set below, so a reload after
    // a rename returns to the first package. With no map of kind 0, current_ stays null.
    if (!current_) current_ = map;
    // The item carries its map's key, so that maps of other kinds shift nothing.
    int32_t key = 0;
    platform::TryParseInt32(map->Key, key);
    cmbComponents_.AddItem(map->Description(), key);
  }
  if (cmbComponents_.ListCount() > 0) cmbComponents_.SetListIndex(0);
  RefreshGrid();
}

void frmComponent::cmbComponents_Click(int32_t index) {
  if (index >= 0 && index < cmbComponents_.ListCount()) {
    cmbComponents_.SetListIndex(index);
    // The key goes in as text because an integer would select the Item overload that takes a
    // position. When the lookup gives null, the previous map stays current.
    if (auto map = gComponents().Item(platform::FormatInt(cmbComponents_.ItemData(index)))) current_ = map;
  }
  RefreshGrid();
  if (current_ && CurrentBoard()) cmdRunEnabled_ = true;
}

void frmComponent::mnuAdd_Click(int32_t index) {
  if (index < Add16 || index > AddOther) return;
  int32_t pins = 0;
  std::string description;
  if (index == AddOther) {
    description = platform::InputBox("Enter the package description.", kDialogTitle, "28 Pin Flash Memory");
    if (description.empty()) return;
    const std::string count = platform::InputBox("Enter the pin count.", kDialogTitle, "28");
    // The bound is tested on the double, before the cast, so that a huge entry cannot overflow the
    // integer. An entry that rounds below 1 becomes 0 and ends the command further down without a
    // message.
    const double n = platform::RoundHalfEven(platform::LeadingNumber(count));
    if (n > kMaxComponentPins) {
      platform::MsgBox("The pin count must lie between 1 and " + platform::FormatInt(kMaxComponentPins) + "!",
                       platform::MsgBoxStyle::OK, kDialogTitle);
      return;
    }
    pins = n >= 1 ? static_cast<int32_t>(n) : 0;
  } else {
    pins = kPackagePins[index];
    description = platform::InputBox("Enter the package description.", kDialogTitle,
                                     platform::FormatInt(pins) + " Pin Flash Memory");
  }
  if (description.empty() || pins < 1) return;
  current_ = gComponents().Add(description);
  // Positions count from 0 and pin names from 1: a 16-pin package gets "1" at position 0 and "16"
  // at position 15.
  for (int32_t i = 0; i < pins; ++i) current_->EditPin(i, platform::FormatInt(i + 1), "", "");
  cmbComponents_.AddItem(description, static_cast<int32_t>(gComponents().MaxKey()));
  cmbComponents_.SetListIndex(cmbComponents_.ListCount() - 1);
  // A new map lives in the settings file: without this mark it would be lost at the close.
  gsMarkComponentsChanged();
  RefreshGrid();
}

void frmComponent::mnuRename_Click() {
  if (!current_) return;
  const std::string name =
      platform::InputBox("Enter the new name.", "Component Name", current_->Description());
  if (name.empty()) return;
  current_->SetDescription(name);
  LoadCmb();
  gsMarkComponentsChanged();
}

void frmComponent::mnuDelete_Click() {
  if (!current_) return;
  const auto answer = platform::MsgBox("Delete the component definition " + current_->Description() + "?",
                                       platform::MsgBoxStyle::YesNo, "Edit Component");
  // current_ still shares ownership here, which keeps the key, passed by reference, alive while
  // the collection drops the map.
  if (answer == platform::MsgBoxResult::Yes) gComponents().Remove(current_->Key);
  current_.reset();
  LoadCmb();
  gsMarkComponentsChanged();
}

void frmComponent::cmdRun_Click() {
  auto board = CurrentBoard();
  if (!current_ || !board) return;
  auto parts = board->Parts();
  std::shared_ptr<qsb::Part> part = parts ? parts->Current() : nullptr;
  if (!part) {
    platform::MsgBox("No current part selected!", platform::MsgBoxStyle::OK, "Number Part");
    return;
  }
  if (part->PinCount() != current_->PinCount()) {
    const auto answer =
        platform::MsgBox(part->Name() + " pin count does not match selected package! Continue?",
                         platform::MsgBoxStyle::YesNo, "Number Part");
    if (answer == platform::MsgBoxResult::No) return;
  }
  auto myCB = gfGetMyCB(board.get());
  if (!myCB) return;
  WaitCursor wait;
  bool warn = true;
  current_->RunNumbering(*part, *myCB, warn);
}

void frmComponent::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                   bool readPriorRows) {
  buffer.SetRowsFilled(0);
  if (!current_) return;
  const int32_t count = current_->PinCount();
  const int32_t step = readPriorRows ? -1 : 1;
  int64_t pos = 0;
  if (startBookmark.empty()) {
    pos = readPriorRows ? count - 1 : 0;
  } else {
    double start = 0;
    // The range test keeps the later cast to int64_t defined. isfinite is needed besides, because
    // a NaN would pass the fabs comparison.
    if (!platform::TryParseDouble(startBookmark, start) || !std::isfinite(start) ||
        std::fabs(start) > 2147483647.0)
      return;
    // The bookmarked row itself is not sent again: from "15", reading forward starts at 16 and
    // reading back at 14, with prior rows delivered in descending order.
    pos = static_cast<int64_t>(platform::RoundHalfEven(start)) + step;
  }
  const int32_t columns = buffer.ColumnCount();
  int32_t filled = 0;
  for (; filled < buffer.RowsWanted() && pos >= 0 && pos < count; ++filled, pos += step) {
    const auto p = static_cast<int32_t>(pos);
    const std::string cells[3] = {current_->Pin(p), current_->Probe(p), current_->ProbeName(p)};
    for (int32_t c = 0; c < columns && c < 3; ++c)
      buffer.SetValue(filled, c, platform::GridCell::Text(cells[c]));
    buffer.SetBookmark(filled, platform::FormatInt(p));
  }
  buffer.SetRowsFilled(filled);
}

// The first row's bookmark plus the row offset is the pin position: "20" and 3 give 23. Both parts
// are also stored, for the write-back and for restoring the view after an added row.
int32_t frmComponent::RememberedPosition() {
  rememberedFirstRow_ = grid_ ? grid_->FirstRow() : std::string();
  rememberedRow_ = grid_ ? grid_->Row() : 0;
  int32_t first = 0;
  platform::TryParseInt32(rememberedFirstRow_, first);
  return first + rememberedRow_;
}

void frmComponent::DBGrid1_AfterColUpdate(int32_t column) {
  if (!current_ || !grid_ || column < 0 || column > 2) return;
  const int32_t pos = RememberedPosition();
  const std::string text = grid_->ColumnText(column);
  if (column == 0)
    current_->SetPin(pos, text);
  else if (column == 1)
    current_->SetProbe(pos, text);
  else
    current_->SetProbeName(pos, text);
  gsMarkComponentsChanged();
}

void frmComponent::DBGrid1_UnboundWriteData(const platform::GridRowBuffer& buffer, std::string& bookmark) {
  if (!current_) return;
  int32_t first = 0;
  platform::TryParseInt32(rememberedFirstRow_, first);
  // The row written is the one remembered at the last cell update, whatever bookmark comes in. The
  // sum is made in 64 bits; if it does not fit 32 bits, parsing it back fails and nothing is
  // stored.
  const std::string position = platform::FormatInt(static_cast<int64_t>(first) + rememberedRow_);
  if (position != bookmark) bookmark = position;
  int32_t pos = 0;
  if (!platform::TryParseInt32(bookmark, pos)) return;
  const auto text = [&](int32_t c) {
    return c < buffer.ColumnCount() && buffer.RowsWanted() > 0 ? buffer.Value(0, c).Shown() : std::string();
  };
  current_->SetPin(pos, text(0));
  current_->SetProbe(pos, text(1));
  current_->SetProbeName(pos, text(2));
}

void frmComponent::DBGrid1_UnboundAddData(const platform::GridRowBuffer& buffer, std::string& newBookmark) {
  if (!current_ || !grid_) return;
  int32_t first = 0;
  platform::TryParseInt32(grid_->FirstRow(), first);
  const int32_t pos = grid_->Row() + first;
  // With 16 pins, a new row at position 16 extends the list and one at 3 is inserted before the
  // present entry 3; a row beyond 16 is ignored.
  if (current_->PinCount() >= pos && pos >= 0) {
    if (current_->PinCount() >= kMaxComponentPins) {
      platform::MsgBox("The pin count must lie between 1 and " + platform::FormatInt(kMaxComponentPins) + "!",
                       platform::MsgBoxStyle::OK, kDialogTitle);
    } else {
      const auto text = [&](int32_t c) {
        return c < buffer.ColumnCount() && buffer.RowsWanted() > 0 ? buffer.Value(0, c).Shown() : std::string();
      };
      current_->AddPin(text(0), text(1), text(2), pos);
      newBookmark = platform::FormatInt(pos);
      // A pin added through the grid is an edit of the map like any other.
      gsMarkComponentsChanged();
    }
  }
  grid_->SetFirstRow(rememberedFirstRow_);
  grid_->SetRow(rememberedRow_);
}

}  // namespace qx
