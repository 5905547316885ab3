#pragma once
// What the program's logic asks of the main window without knowing its widgets: the progress bar
// with its text, the mouse pointer and the user's display colours for a board. The window
// installs its own form in Program().mainWindow; headless (and in tests that install nothing)
// every call does nothing.
#include <cstdint>
#include <string>

namespace qsb {
class CircuitBoard;
}

namespace qx {

class MainWindowServices {
 public:
  virtual ~MainWindowServices() = default;
  // Shows the progress bar with the text, or hides it when `show` is False; showing it clears
  // the run cancel flag.
  virtual void ShowProgressBar(const std::string& text, bool show);
  virtual void SetProgressMax(int32_t /*max*/) {}
  virtual void SetProgressValue(int32_t /*value*/) {}
  // The hourglass pointer while `wait` is True, the default pointer otherwise.
  virtual void SetWaitCursor(bool /*wait*/) {}
  // Applies the user's colour settings to the board's layers and objects.
  virtual void ApplyColorsToCB(qsb::CircuitBoard& /*board*/) {}
};

// The installed main window services, or the headless ones.
MainWindowServices& MainWindow();

// The main window's Esc key: while the pads of a board load, asks "Cancel Loading Pads
// Collection?" (Yes/No) and sets the pads-loading cancel flag on Yes. True when it asked.
bool gfMainWindowEscape();

}  // namespace qx
