#pragma once
// The magnifier ("Magnifier") without its widgets: a second board view that shows, enlarged, the
// area of a source view's link rectangle. Rectangle and magnifier follow each other both ways;
// zoom steps, side, centring on the current part and stepping through the current net's pads
// act on the magnifier's view.
#include <cstdint>
#include <functional>

#include "boardlib/enums/sides_units.h"

namespace qsb {
class Quorvex;
}

namespace qx {

class frmMagGlass {
 public:
  // The magnifier's own view (key "Mag", the destination of the link).
  explicit frmMagGlass(qsb::Quorvex& magView);
  ~frmMagGlass();
  frmMagGlass(const frmMagGlass&) = delete;
  frmMagGlass& operator=(const frmMagGlass&) = delete;

  qsb::Quorvex& View() { return mag_; }
  qsb::Quorvex* Source() const { return source_; }

  // Part highlight, bottom-view flip and each board's visibility copied from the view.
  void SetParameters(qsb::Quorvex& view);
  // The view becomes the source (the old one's rectangle erased); the window is not shown.
  void SetSource(qsb::Quorvex* view);
  // A marker placed on the source shows in the magnifier on both sides.
  void SetMarker(qsb::Quorvex* view, int32_t whichMarker, float x, float y);
  // The source's rectangle was drawn or dragged.
  void FollowLinkRectangle(float left, float top, float width, float height, qsb::qviSides side);
  void FollowLinkDrag(float x, float y, qsb::qviSides side);
  // The source's rectangle redrawn around what the magnifier shows (the view got the focus).
  void psRefreshLinkRectangle();
  // "Plus" (1.25) and "Minus" (0.75); the view ignores factors outside 0.001 to 1000.
  void Zoom(float factor);
  void ShowSide(qsb::qviSides side);
  void CenterOnPart();
  void psTabToNetPad();
  // The checks of "Top" and "Bottom" and the "Side" button's pressed state.
  struct SideMenus {
    bool top = true, bottom = false, sideDown = false;
  };
  SideMenus psSetMenus() const;
  // Closing: the source's rectangle is wiped and the view stays a source; the magnifier forgets
  // it (closing without one is fine).
  void Close();

  // Told when the magnifier is to show (a rectangle was drawn on the source).
  std::function<void()> show;
  // Told when the magnifier's side may have changed.
  std::function<void()> menusChanged;

 private:
  bool pfLocateNetPad(qsb::qviSides side, float& x, float& y);
  void DetachSource();

  qsb::Quorvex& mag_;
  qsb::Quorvex* source_ = nullptr;
};

}  // namespace qx
