#pragma once
// The engine window's controls as plain state, in the window's control order: what each shows
// (caption, text, value, items), whether it shows and is enabled, and its place in twips. The
// engine's procedures set it; tests read it; the window shows it.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace ventrix {

enum class ControlKind : int32_t {
  PictureBox,
  ListBox,
  ComboBox,
  CheckBox,
  OptionButton,
  Label,
  Frame,
  Button,
  TextBox,
  StatusBar,
  ProgressBar,
  TreeView,
  MenuItem,
  Grid
};

struct WindowControl {
  std::string Name;  // with its index for control arrays: "optViewFiles(0)"
  ControlKind Kind = ControlKind::Label;
  std::string Caption;
  std::string Text;
  int32_t Value = 0;  // check boxes 0/1, option buttons and menu checks 0/1, progress 0-Maximum
  int32_t Maximum = 100;  // progress bars
  bool Visible = true;
  bool Enabled = true;
  float Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<std::string> Items;  // list and combo lines
  int32_t TopIndex = 0;            // lists: the line shown at the top
  // Grids: the column widths in twips (none: the grid's own) and which columns are hidden.
  // A grid's `Value` is its current row (the row's number from 0).
  std::vector<float> ColumnWidths;
  std::vector<bool> ColumnHidden;
};

class WindowModel {
 public:
  WindowModel();
  // The control of that name; added at the end (a label) when the window has none. A control
  // once returned stays where it is when later ones are added, so callers may hold it.
  WindowControl& operator[](const std::string& name);
  const WindowControl* Find(const std::string& name) const;
  std::deque<WindowControl>& Controls() { return controls_; }
  const std::deque<WindowControl>& Controls() const { return controls_; }

  // The panel rectangle: right of the vertical splitter, above the horizontal one.
  float panelLeft = 3000, panelTop = 600, panelWidth = 7000, panelHeight = 4000;
  std::string currentPanel = "Job";
  int32_t mousePointer = 0;
  // The window itself: its caption and whether it shows.
  std::string caption;
  bool visible = false;
  // Its place (outer rectangle) and inner size in twips, and whether it is minimised; the two
  // splitter positions; whether the window has been loaded.
  int32_t left = 500, top = 500, width = 10600, height = 8304;
  int32_t innerWidth = 10480, innerHeight = 7884;
  bool minimised = false, loaded = false;
  int32_t splitterX = 500, splitterY = 2500;
  // The job tree's next node click is only to clear this (set around the Edit Steps pop-up and
  // by a splitter drop).
  bool ignoreNodeClick = false;
  // The control that is to take the keyboard focus; the window gives it the focus at its next
  // showing and empties this.
  std::string focus;
  // Set while a template runs from the Templates menu.
  bool templateRunning = false;
  // What "Copy Line" put on the clipboard (the window hands it to the desktop's clipboard).
  std::string clipboardText;
  // The size each panel's layout rule last ran at.
  std::map<std::string, std::pair<int32_t, int32_t>> laidOutSizes;

 private:
  std::deque<WindowControl> controls_;
};

}  // namespace ventrix
