#pragma once
// The Qt widget that hosts an overview control: its two pictures are retained raster images
// that paintEvent only copies at the places the control gives them, and it feeds the control
// the pointer presses, moves, releases and double clicks of each picture (in that picture's
// scale, with the picture's index) and the keys in the control's key codes. Each picture's tool
// tip and pointer come from the control's picture state.
//
// The widget keeps itself up to date after every event it forwards and every PaintDone of the
// control; a host that sets PaintDone itself, or changes the control in a way that draws on a
// picture (outline, arrows, properties), calls Refresh().
#include <memory>

#include <QString>

#include "app/views/qt/view_host.h"

namespace platform {
class QtRasterSurface;
}
namespace qsb {
class ThumbNail;
}

namespace qx {

class ThumbNailWidget : public ViewHost {
 public:
  explicit ThumbNailWidget(QWidget* parent = nullptr);
  ~ThumbNailWidget() override;

  qsb::ThumbNail& Control() { return *thumb_; }
  // The control for an owner that keeps it (the main views); it outlives the widget harmlessly:
  // the widget's going stops it from sizing and repainting the widget.
  std::shared_ptr<qsb::ThumbNail> SharedControl() const { return thumb_; }
  // Picture 1 (top side, or the one side of the single view) or 2 (bottom side).
  platform::QtRasterSurface& Picture(int index) { return *pictures_[index == 2 ? 1 : 0]; }
  // A picture's place in widget pixels (empty when it is hidden).
  QRect PictureRect(int index) const;
  // The picture (1 or 2) at a point of the widget; 0 for none.
  int PictureAt(const QPoint& at) const;
  // Repaints and takes the pointer and the enabled state from the control.
  void Refresh() override;
  // The tool tip at a point: the tool tip text of the picture there.
  QString ToolTipAt(const QPoint& at) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void PointerDown(const Pointer& p) override;
  void PointerMove(const Pointer& p) override;
  void PointerUp(const Pointer& p) override;
  void PointerDoubleClick(const Pointer& p) override;
  bool KeyDown(int32_t code, int32_t shift) override;
  void ControlResized(float widthTwips, float heightTwips) override;

 private:
  float PictureX(int index, const QPointF& at) const;
  float PictureY(int index, const QPointF& at) const;

  std::shared_ptr<platform::QtRasterSurface> pictures_[2];
  std::shared_ptr<qsb::ThumbNail> thumb_;
  int capture_ = 0;  // the picture the buttons held now were pressed on
};

}  // namespace qx
