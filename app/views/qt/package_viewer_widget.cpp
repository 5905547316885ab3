/*
 * Hosts a package viewer control that draws into a raster picture shared with this widget. Pointer
 * positions are turned from widget pixels into the picture's units before the control gets them,
 * and Refresh brings scroll bars, pointer shape and screen up to date with the control. A press on
 * the picture captures the pointer until all buttons are up.
 */
#include "app/views/qt/package_viewer_widget.h"

#include <algorithm>

#include <QPainter>

#include "app/views/qt/bound_scroll_bar.h"
#include "app/views/qt/host_input.h"
#include "boardlib/views/package_viewer.h"
#include "platform/qt/qt_raster_surface.h"

namespace qx {

PackageViewerWidget::PackageViewerWidget(QWidget* parent) : ViewHost(parent) {
  // The starting size holds only until the control asks for another one through the resizer below.
  picture_ = std::make_shared<platform::QtRasterSurface>(300, 230);
  viewer_ = std::make_unique<qsb::PackageViewer>(picture_);
  // At least one pixel is kept each way, because a very small size can round to 0 and an image
  // without pixels cannot be drawn on.
  viewer_->SetPictureResizer([this](float w, float h) {
    picture_->SetPixelSize(std::max(1, HostPixels(w)), std::max(1, HostPixels(h)));
  });
  hbar_ = new BoundScrollBar(viewer_->HScroll1, Qt::Horizontal, this);
  vbar_ = new BoundScrollBar(viewer_->VScroll1, Qt::Vertical, this);
  for (BoundScrollBar* b : {hbar_, vbar_}) b->SetAfterUserMove([this] { Refresh(); });
}

PackageViewerWidget::~PackageViewerWidget() = default;

QRect PackageViewerWidget::PictureRect() const {
  return QRect(HostPixels(viewer_->PictureLeft()), HostPixels(viewer_->PictureTop()), picture_->PixelWidth(),
               picture_->PixelHeight());
}

float PackageViewerWidget::PictureX(const QPointF& at) const {
  return static_cast<float>(picture_->PixelToUserX(at.x() - PictureRect().left()));
}

float PackageViewerWidget::PictureY(const QPointF& at) const {
  return static_cast<float>(picture_->PixelToUserY(at.y() - PictureRect().top()));
}

void PackageViewerWidget::Refresh() {
  hbar_->Sync();
  vbar_->Sync();
  ShowPointer(CursorOf(static_cast<int32_t>(viewer_->MousePointer())));
  update();
}

void PackageViewerWidget::ControlResized(float widthTwips, float heightTwips) {
  viewer_->Resize(widthTwips, heightTwips);
}

// Only copies what the control drew.
void PackageViewerWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.drawImage(PictureRect().topLeft(), picture_->Image());
  for (const auto* l : {&viewer_->lblMark, &viewer_->lblXY, &viewer_->lblUnits}) DrawHostLabel(p, *l);
}

void PackageViewerWidget::PointerDown(const Pointer& p) {
  // The whole-pixel position decides whether the picture is hit, while the control gets the finer
  // one. Once captured, a second button counts even outside the picture.
  if (captured_ || PictureRect().contains(p.at)) {
    captured_ = true;
    viewer_->PictureMouseDown(p.button, p.shift, PictureX(p.position), PictureY(p.position));
  }
}

void PackageViewerWidget::PointerMove(const Pointer& p) {
  if (captured_ || PictureRect().contains(p.at))
    viewer_->PictureMouseMove(p.buttons, p.shift, PictureX(p.position), PictureY(p.position));
}

void PackageViewerWidget::PointerUp(const Pointer& p) {
  // A release whose press began outside the picture is not passed on.
  if (!captured_) return;
  // With two buttons held, letting go of one keeps the capture, so the drag goes on.
  if (p.allUp) captured_ = false;
  viewer_->PictureMouseUp(p.button, p.shift, PictureX(p.position), PictureY(p.position));
}

void PackageViewerWidget::PointerDoubleClick(const Pointer& p) {
  if (LabelTakes(viewer_->lblUnits, p.at)) viewer_->UnitsDblClick();
}

bool PackageViewerWidget::KeyDown(int32_t code, int32_t shift) {
  viewer_->PictureKeyDown(code, shift);
  // The key counts as handled whatever the control did with it.
  return true;
}

}  // namespace qx
