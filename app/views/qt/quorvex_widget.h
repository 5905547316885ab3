#pragma once
// The Qt widget that hosts a board view control: it hands the control its size in twips, keeps
// the control's picture as a retained raster image that paintEvent only copies, shows the layer
// buttons and status labels from the control's state, binds two Qt scroll bars to the control's
// bars, and feeds the control its window events: pointer presses, moves, releases and double
// clicks (on the picture in the picture's model units, elsewhere in twips), clicks on the layer
// buttons and status labels, and keys in the control's key codes. The picture's tool tip and
// pointer follow the control.
//
// The widget keeps itself up to date after every event it forwards, every tick of the control's
// timers and every PaintDone of the control. A host that sets PaintDone itself, or changes the
// control in a way that draws on the picture or moves its bars (markers, arrows, properties),
// calls Refresh().
#include <memory>

#include <QString>

#include "app/views/qt/view_host.h"
#include "platform/ui/property_store.h"

class QScrollBar;

namespace platform {
class QtRasterSurface;
class Timer;
}  // namespace platform
namespace qsb {
class Quorvex;
}

namespace qx {

class BoundScrollBar;

class QuorvexWidget : public ViewHost {
 public:
  explicit QuorvexWidget(QWidget* parent = nullptr);
  ~QuorvexWidget() override;

  qsb::Quorvex& View() { return *view_; }
  // The properties the window keeps for its view; the view reads them when it is created and
  // reports each property it changes.
  platform::PropertyStore& Properties() { return properties_; }
  platform::QtRasterSurface& Picture() { return *picture_; }
  // Twips per widget pixel (96 pixels per inch).
  static constexpr double kTwipsPerPixel = kTwipsPerHostPixel;

  // The picture's place in widget pixels.
  QRect PictureRect() const;
  // The Qt scroll bars bound to HScroll1 and VScroll1.
  QScrollBar& HScroll();
  QScrollBar& VScroll();
  // Brings the Qt side up to the control's state (scroll bars, enabled state, pointer, tool tip)
  // and repaints.
  void Refresh() override;
  // The tool tip at a point of the widget: the picture's pop-up text, a label's tool tip or none.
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
  // What lies under a point of the widget (the labels lie over the picture and the surface).
  enum class Target {
    None,
    Picture,
    Surface,
    LayerButton,
    LayerType,
    LayerSelectView,
    ResetLayers,
    Mark,
    Offset,
    Units,
    Label
  };
  struct Hit {
    Target target = Target::None;
    int index = 0;
  };
  Hit HitAt(const QPoint& at) const;
  float PictureX(const QPointF& at) const;
  float PictureY(const QPointF& at) const;
  int32_t ShownPointer() const;
  void UpdatePointer();
  void WrapTimer(platform::Timer& timer);

  std::shared_ptr<platform::QtRasterSurface> picture_;
  std::shared_ptr<platform::QtRasterSurface> surface_;  // the control's own surface
  platform::PropertyStore properties_;
  std::shared_ptr<qsb::Quorvex> view_;
  BoundScrollBar* hbar_ = nullptr;
  BoundScrollBar* vbar_ = nullptr;
  Hit capture_;  // where the buttons held now were pressed
};

}  // namespace qx
