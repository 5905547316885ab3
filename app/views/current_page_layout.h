#pragma once
// The layout of the current-item page (SizeCurrent) and the visibility its tab strips give their
// lists, grids and trees. Lengths are twips in single precision; controls are named as the
// window names them ("tbCurrent(3)", "dbgNet(4)", "ThumbNail1", ...). The page's widget reads the
// places from here and applies them; tests read them directly.
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace qx {

struct PageControl {
  float left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  int32_t z = 0;  // larger: nearer the front of its container
};

class CurrentPageLayout {
 public:
  CurrentPageLayout();

  float pageWidth = 4000, pageHeight = 9000;  // scale width and height of picProject(1)
  // How far a tab strip's client area lies inside the strip: below the tabs, and at the sides.
  float tabHeader = 300, tabBorder = 0;
  // framCurrent(i).Tag: "Maximize" marks the maximised frame.
  std::array<std::string, 3> frameTag{};
  // mbFrameShown: the Part and Net frames from the window's load, the coverage frame on demand.
  std::array<bool, 3> mbFrameShown{true, true, false};
  // Widths of lvCB's columns 1 to 3.
  std::array<float, 3> lvCBColumns{};

  PageControl& At(const std::string& name);
  const PageControl* Find(const std::string& name) const;
  const std::map<std::string, PageControl>& Controls() const { return controls_; }

  // Moves a control; a negative width or height skips the move (the control keeps its place).
  bool Move(const std::string& name, float left, float top, float width, float height);
  bool Move(const std::string& name, float left, float top, float width);
  void BringToFront(const std::string& name);
  // The client rectangle of a tab strip, in its container's units.
  PageControl Client(const std::string& tabStrip) const;

  // ---- Tab strips (Index 0 Part, 1 Net, 2 Probe Coverage) ----
  void TabClick(int32_t strip, const std::string& key);

 private:
  std::map<std::string, PageControl> controls_;
  int32_t zNext_ = 1;
};

// Lays the page out (see the layout rules in the .cpp).
void SizeCurrent(CurrentPageLayout& page);

}  // namespace qx
