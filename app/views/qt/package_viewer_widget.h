#pragma once
// The Qt widget that hosts a package viewer: its picture is a retained raster image that
// paintEvent only copies; the scroll bars and the status labels show the control's state; the
// picture's pointer presses, moves, releases and keys go to the control in its units, and a
// double click on the units box cycles the display units. The host decides what a key does by
// handing it on to SendKey from the control's KeyDown event.
#include <memory>

#include "app/views/qt/view_host.h"

namespace platform {
class QtRasterSurface;
}
namespace qsb {
class PackageViewer;
}

namespace qx {

class BoundScrollBar;

class PackageViewerWidget : public ViewHost {
 public:
  explicit PackageViewerWidget(QWidget* parent = nullptr);
  ~PackageViewerWidget() override;

  qsb::PackageViewer& Control() { return *viewer_; }
  platform::QtRasterSurface& Picture() { return *picture_; }
  // The picture's place in widget pixels.
  QRect PictureRect() const;
  // Repaints and takes the scroll bars and the pointer from the control.
  void Refresh() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void PointerDown(const Pointer& p) override;
  void PointerMove(const Pointer& p) override;
  void PointerUp(const Pointer& p) override;
  void PointerDoubleClick(const Pointer& p) override;
  bool KeyDown(int32_t code, int32_t shift) override;
  void ControlResized(float widthTwips, float heightTwips) override;

 private:
  float PictureX(const QPointF& at) const;
  float PictureY(const QPointF& at) const;

  std::shared_ptr<platform::QtRasterSurface> picture_;
  std::unique_ptr<qsb::PackageViewer> viewer_;
  BoundScrollBar* hbar_ = nullptr;
  BoundScrollBar* vbar_ = nullptr;
  bool captured_ = false;  // a button was pressed on the picture and is held
};

}  // namespace qx
