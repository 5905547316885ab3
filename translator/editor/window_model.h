#pragma once
// The engine window's controls as plain state, in the window's control order: what each shows
// (caption, text, value, items), whether it shows and is enabled, and its place in twips. The
// engine's procedures set it; tests read it; the window shows it.
#include <cstdint>
#include <string>
#include <vector>

namespace ventrix {

enum class ControlKind : int32_t { PictureBox, ListBox, ComboBox, CheckBox, OptionButton, Label, Frame, Button,
                                   TextBox, StatusBar, ProgressBar, TreeView, MenuItem, Grid };

struct WindowControl {
  std::string Name;  // with its index for control arrays: "optViewFiles(0)"
  ControlKind Kind = ControlKind::Label;
  std::string Caption;
  std::string Text;
  int32_t Value = 0;  // check boxes 0/1, option buttons and menu checks 0/1, progress 0-100
  bool Visible = true;
  bool Enabled = true;
  float Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<std::string> Items;  // list and combo lines
};

class WindowModel {
 public:
  WindowModel();
  // The control of that name; added at the end (a label) when the window has none.
  WindowControl& operator[](const std::string& name);
  const WindowControl* Find(const std::string& name) const;
  std::vector<WindowControl>& Controls() { return controls_; }
  const std::vector<WindowControl>& Controls() const { return controls_; }

  // The panel rectangle: right of the vertical splitter, above the horizontal one.
  float panelLeft = 3000, panelTop = 600, panelWidth = 7000, panelHeight = 4000;
  std::string currentPanel = "Job";
  int32_t mousePointer = 0;
  bool cancelFlag = false;
  // The window itself: its caption and whether it shows.
  std::string caption;
  bool visible = false;

 private:
  std::vector<WindowControl> controls_;
};

}  // namespace ventrix
