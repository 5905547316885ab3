#pragma once
// The in-cell editors of the package editor's two small grids, without widgets: the property
// grid's value column and the alias grid. An edit opens from a key (a typed character starts the
// text, any other key takes the cell's text), lies over one cell while open, and ends by a
// commit (Enter, the arrows, leaving the cell) or by Esc, which drops it. The property rows that
// choose from a menu pop the menu up instead of opening an edit.
#include <cstdint>
#include <string>

namespace qx {

class PackageEditorState;

class PackageCellEditor {
 public:
  enum class Grid { kProperties, kAliases };
  // What a key in the open editor did.
  enum class KeyResult { kTyped, kDropped, kCommitted, kMovedDown, kMovedUp };
  static constexpr int32_t kKeyEnter = 13, kKeyEscape = 27, kKeySpace = 32, kKeyUp = 38, kKeyDown = 40;

  PackageCellEditor(PackageEditorState& state, Grid grid) : state_(state), grid_(grid) {}

  // Opens the edit of a cell (properties: the value column only). `key` is the typed character's
  // code, or the space for a double click or a press. True when an edit opened; a menu row of
  // the property grid pops its menu up and runs the choice (`menuRan` then tells whether
  // something changed).
  bool Begin(int32_t row, int32_t column, int32_t key, const std::string& cellText, bool* menuRan = nullptr);
  bool IsOpen() const { return open_; }
  int32_t Row() const { return row_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }

  // A key pressed in the open editor. Esc drops the edit, Enter commits it, the arrows commit it
  // and move the grid's row (`row` in and out; rows 0 to rowCount - 1). Other keys are typing.
  KeyResult KeyDown(int32_t keyCode, int32_t rowCount, int32_t& row);
  // Writes the open editor's text back (properties: through the range check, which tells its
  // message); the editor is closed in every case. True when the package took the value.
  bool Commit();
  void Drop() { open_ = false; }

 private:
  PackageEditorState& state_;
  Grid grid_;
  bool open_ = false;
  int32_t row_ = -1;
  std::string text_;
};

}  // namespace qx
