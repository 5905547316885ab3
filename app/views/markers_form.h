#pragma once
// The markers window ("Marker Options") without its widgets: the texts of its boxes and captions
// filled from a board view's Mark 1, Mark 2 and datum, typed positions, separation and rotation
// written back through the view, the two markers' styles and colours with OK and Cancel, the
// nudge step, and the marker commands of its pop-up menu and shortcut keys.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace qsb {
class CircuitBoard;
class Quorvex;
}  // namespace qsb

namespace qx {

// What the window shows; the widgets copy these after every refresh and write typed text back
// before an entry is applied.
struct MarkerFormTexts {
  std::string frameCaption = "Location";
  std::string xHead = "X", yHead = "Y", radHead = "Radial Sep";
  std::array<std::string, 3> xLoc, yLoc;  // rows: Mark 1, Mark 2, Mark 2 - Mark 1
  std::string rad, rotation;
  std::string nudgeLabel = "Mark Nudge Value", nudge;
  std::array<int32_t, 2> swatch{};   // highlight colours of Mark 1 and Mark 2
  std::array<int32_t, 2> styleIndex{};  // list index of each marker's style
};

class frmMarkers {
 public:
  frmMarkers();

  // Reads the nudge step setting, binds the main view and refreshes (load of the window).
  void Load();
  // Loads the window unless it is loaded: every use of its operations and its showing do this.
  void EnsureLoaded();
  bool Loaded() const { return loaded_; }
  // Forgets the bound view and unloads, so the next use loads and binds afresh.
  void Unload();

  void SetQuorvex(qsb::Quorvex* view);
  qsb::Quorvex* View() const { return mView; }
  void RefreshDisplay();
  void ApplySettings();
  void RestoreSettings();

  // Typed entries (Enter in, or leaving, the box); each refreshes afterwards.
  void ApplyLocationRow(int32_t row);
  void ApplyRadialSep();
  void ApplyRotation();
  // "Clear" of row 0 or 1.
  void ClearMarker(int32_t index);
  // A style chosen in list index (0 Mark 1, 1 Mark 2) by the user.
  void ChooseStyle(int32_t index, int32_t style);
  // The colour dialog of swatch index; False when it was cancelled.
  bool ChooseColor(int32_t index);
  // Leaving the nudge box: the step taken, or the old one shown again.
  void NudgeLostFocus();
  // "&OK": apply and save the colours; "&Cancel": the colours and styles of binding come back.
  void OK();
  void Cancel();
  // The window's key press, seen before its controls: the bound view's own keys, the marker
  // short cuts, Ctrl+Alt nudges of Mark 1 and Ctrl+M for the menu. True when the key was taken.
  bool FormKeyDown(int32_t keyCode, int32_t shift);

  // ---- The markers menu and its commands ----
  // Prepares the captions and asks for the menu (0 whole, 1 "Set Mark 1", 2 "Set Mark 2") after
  // a short delay; calls before the delay ends pop up one menu.
  void RunMarkerMenu(qsb::Quorvex* view, int32_t menuType);
  // The delay's end: the menu type to pop up, or -1 when none is pending.
  int32_t TakePendingMenu();
  // Ctrl+F1 to Ctrl+F8 and Alt+Backspace; True when the key was one of them.
  bool RunMarkerShortCuts(qsb::Quorvex* view, int32_t keyCode, int32_t shift);
  void RunMarkerSetMenu(qsb::Quorvex* view, int32_t item, int32_t whichMarker, int32_t snapValue);
  void RunCornerSetMenu(qsb::Quorvex* view, int32_t corner);
  void fsSetMarkerToCBCorner(qsb::Quorvex& view, qsb::CircuitBoard& board, int32_t corner, float& x, float& y);
  // The menu items by control name and index: "mnuMarkers", "mnuSetMark1", "mnuSetMark2",
  // "mnuNudgeMark1", "mnuSetToCorner", "MarkerOptionsMenu".
  void MenuClick(const std::string& control, int32_t index);
  // Captions the menu shows, set by RunMarkerMenu.
  std::string mark1ToXYCaption = "To X,Y", mark2ToXYCaption = "To X,Y", nudgeValueCaption = "Nudge Value";

  MarkerFormTexts texts;
  // The window is shown (refreshes after commands happen only then).
  std::function<bool()> isVisible;
  // Shows the window modeless ("Show Marker Options").
  std::function<void()> show;
  // Starts the 100 ms menu timer.
  std::function<void()> startMenuTimer;
  // Closes the window (OK and Cancel).
  std::function<void()> close;
  // Told after every refresh, so the widgets show the new texts.
  std::function<void()> refreshed;
  // The program's own view keys (arrows and pages alone or with Ctrl go to the view, Ctrl alone
  // gives it the focus); true when the key was taken. Set by the main window at start-up.
  std::function<bool(qsb::Quorvex* view, int32_t keyCode, int32_t shift)> passKeyToView;

 private:
  void psReadMarkerSettings(qsb::Quorvex& view);
  void psShowMarkerStyle(int32_t index);
  void RefreshIfVisible();
  bool PromptXY(int32_t whichMarker, const std::string& promptX, const std::string& promptY, int32_t units,
                float& x, float& y);

  qsb::Quorvex* mView = nullptr;
  bool loaded_ = false;
  std::array<int32_t, 2> mColors{}, mSavedColors{};
  std::array<int32_t, 2> mStyles{}, mSavedStyles{};
  int32_t mMenuType = 0;
  bool menuPending_ = false;
  int32_t mPickedColor = 0;
};

// The program's markers window logic (one per program, like its window).
frmMarkers& gfrmMarkers();

// Places a marker of the view at X, Y on both sides, redraws the view and tells MarkerPlacedHook.
void gsSetMarker(qsb::Quorvex& view, int32_t whichMarker, float x, float y, int32_t snapType);
// Told of every marker gsSetMarker places (the main window passes it to an open magnifier).
std::function<void(qsb::Quorvex&, int32_t whichMarker, float x, float y)>& MarkerPlacedHook();

}  // namespace qx
