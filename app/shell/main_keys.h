#pragma once
// The main window's keyboard: every key press of the window (and of the magnifier, with its own
// view) goes through KeyDown before the focused control. Esc cancels the long runs (pads load,
// bead placement, file load), arrows and pages scroll the view, the markers, plates and bead
// panels have their short cuts, Home fits the drawing. The window's menu short cut keys are
// listed by MainShortcutKeys. What KeyDown asks of the views and panels goes through KeyTargets;
// the default targets act on the board view itself and hand the probes editor's pastes, the
// schematic area and the view focus to the subsystems that own them (Program().window.owners.keys).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class Quorvex;
}

namespace qx {

// Key codes and Shift bits of the window's key events.
namespace keys {
inline constexpr int32_t kBack = 8, kEnter = 13, kShift = 16, kControl = 17, kEscape = 27;
inline constexpr int32_t kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36;
inline constexpr int32_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46;
inline constexpr int32_t kF1 = 112;  // F1 to F12 are 112 to 123
inline constexpr int32_t kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;
}  // namespace keys

class KeyTargets {
 public:
  virtual ~KeyTargets() = default;
  virtual void EnableView(qsb::Quorvex* view);
  // The view's own key handling.
  virtual void SendKey(qsb::Quorvex* view, int32_t keyCode, int32_t shift);
  virtual void FocusView(qsb::Quorvex* view);
  // The status of the view's file load (1 working, 2 working with errors) and its cancel.
  virtual int32_t FileLoadStatus(qsb::Quorvex* view);
  virtual void CancelFileLoad(qsb::Quorvex* view);
  // The markers window's short cuts (Ctrl+F1 to Ctrl+F8, Alt+Backspace).
  virtual void RunMarkerShortCuts(qsb::Quorvex* view, int32_t keyCode, int32_t shift);
  // Marker 1 nudged by an arrow, grown or shrunk by a page key.
  virtual void NudgeMarkerByKey(int32_t keyCode, qsb::Quorvex* view, int32_t marker);
  // The plate editor's short cuts; true when it handled the key. The editor lives in its window
  // (frmPlates): the Qt window's targets reach it; the default handles none.
  virtual bool RunPlatesShortCuts(int32_t keyCode, int32_t shift);
  // The bead panel's polygon keys (Shift+F8, Shift+F9); true when handled.
  virtual bool RunPolygonKey(int32_t keyCode, int32_t shift);
  // Stops the bead placement (the bead editor's Cancel).
  virtual void CancelBeads();
  // The probes editor's paste onto the current board, and its paste menu (1 undo the paste).
  virtual void RunPasteProbesToCBMenu();
  virtual void RunPasteProbesMenu(int32_t mode);
  // True when the view is the schematic view.
  virtual bool IsSchematicView(qsb::Quorvex* view);
  // Fits the current schematic drawing (schematic) or the current product in the view.
  virtual void FitInView(qsb::Quorvex* view, bool schematic, float percentOfView);
};

// The window's key press with the view it concerns; a key code set to 0 is consumed.
void KeyDown(KeyTargets& targets, qsb::Quorvex* view, int32_t& keyCode, int32_t& shift);
// The window's key release.
void KeyUp();

// Ctrl+F1 to Ctrl+F8 and Alt+Backspace.
bool gfIsMarkerShortcutKey(int32_t keyCode, int32_t shift);
// Arrows and pages with no modifier or Ctrl go to the view; Ctrl alone gives the view the focus.
// True when the key was taken; false without a view.
bool gfPassKeyToView(KeyTargets& targets, qsb::Quorvex* view, int32_t keyCode, int32_t shift);

// A menu short cut of the main window: the key, its Shift bits and the menu entry it runs
// (the menu's caption and the entry's caption, as the menus spell them).
struct ShortcutKey {
  int32_t keyCode = 0;
  int32_t shift = 0;
  std::string menu;
  std::string entry;
};
const std::vector<ShortcutKey>& MainShortcutKeys();
// The entry of the key, null when it has none.
const ShortcutKey* gfFindShortcut(int32_t keyCode, int32_t shift);

// The plates editor's keys that the main window's key handling takes on the main view: the
// view's own keys (gfPassKeyToView) and the markers window's short cuts
// (PlateDesignState::passKeyToView, runMarkerShortCuts), through the targets makeTargets gives
// (the default targets without it; the window installs its own, which move the keyboard focus).
// The targets also serve gfPassKeyToMainView.
void gsInstallPlatesEditorKeys(std::function<std::unique_ptr<KeyTargets>()> makeTargets = {});
// A tool window's key for the main view's own keys (gfPassKeyToView on the main view, through the
// targets the main window installed): Ctrl with an arrow or a page key pans or zooms it, Ctrl
// alone gives it the focus. True when the key was taken.
bool gfPassKeyToMainView(int32_t keyCode, int32_t shift);
// The same for the board view that last had the focus (the main view when none did).
bool gfPassKeyToFocusView(int32_t keyCode, int32_t shift);

}  // namespace qx
