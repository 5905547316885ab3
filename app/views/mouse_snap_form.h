#pragma once
// The "Mouse Snap" tool window without its widgets: the press and release snap masks as ticked
// boxes, the master switch, "Reset", and the position and snap target of the last press and
// release in a board view. It edits the main window's snap state and applies it at once.
#include <array>
#include <cstdint>
#include <string>

namespace qx {

class MainViews;

class frmMouseSnap {
 public:
  // The boxes' bits: press boxes 0 to 8 are bits 1 to 256; release boxes 0 to 5 are 1 to 32 and
  // box 6 is 512.
  static int32_t MDBit(int32_t index) { return 1 << index; }
  static int32_t MUBit(int32_t index) { return index == 6 ? 512 : 1 << index; }

  explicit frmMouseSnap(MainViews& views) : views_(views) { RefreshDisplay(); }

  void SetMDSnapDisplay(int32_t mask);
  void SetMUSnapDisplay(int32_t mask);
  // 0 while "Enabled" is clear; else the bits of the ticked boxes.
  int32_t GetMDSnapValue() const;
  int32_t GetMUSnapValue() const;
  // Shows the masks and the switch; changes nothing.
  void RefreshDisplay();
  // The last press and release: X and Y (inches) in display units, the snap target's name.
  void MouseDownDisplay(int32_t snappedTo, float x, float y);
  void MouseUpDisplay(int32_t snappedTo, float x, float y);

  // A click on a box (its new state already set in the arrays).
  void MDSnapClick(int32_t index, bool ticked);
  void MUSnapClick(int32_t index, bool ticked);
  void SnapEnabledClick(bool ticked);
  void Reset();

  std::array<bool, 9> md{};
  std::array<bool, 7> mu{};
  bool enabled = true;
  // Status texts: [0] the press, [1] the release.
  std::array<std::string, 2> locX, locY, snapTo;

 private:
  int32_t BoxesMD() const;
  int32_t BoxesMU() const;
  MainViews& views_;
};

}  // namespace qx
