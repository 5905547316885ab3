/*
 * Hosts a package viewer from the board library inside a Qt widget. The viewer draws into a raster
 * surface that the widget shares with it, and the event handlers turn Qt input into viewer calls,
 * converting widget pixels to the picture's user units on the way. Handlers that reach the viewer
 * end in Refresh, which brings the scroll bars and cursor in line with the viewer's state and
 * schedules the repaint that shows it.
 */
#include "app/views/package_viewer_widget.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "app/views/bound_scroll_bar.h"
#include "app/views/host_input.h"
#include "boardlib/views/package_viewer.h"
#include "platform/qt/qt_raster_surface.h"

namespace qx {

PackageViewerWidget::PackageViewerWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);  // the position readout follows the pointer
  setFocusPolicy(Qt::StrongFocus);
  picture_ = std::make_shared<platform::QtRasterSurface>(300, 230);
  viewer_ = std::make_unique<qsb::PackageViewer>(picture_);
  // The clamp keeps the surface at least one pixel wide and high when a tiny widget makes a size
  // round to 0.
  viewer_->SetPictureResizer([this](float w, float h) {
    picture_->SetPixelSize(std::max(1, HostPixels(w)), std::max(1, HostPixels(h)));
  });
  hbar_ = new BoundScrollBar(viewer_->HScroll1, Qt::Horizontal, this);
  vbar_ = new BoundScrollBar(viewer_->VScroll1, Qt::Vertical, this);
  for (BoundScrollBar* b : {hbar_, vbar_}) b->SetAfterUserMove([this] { Refresh(); });
}

// Defined where PackageViewer is a complete type, which the unique_ptr's deleter needs.
PackageViewerWidget::~PackageViewerWidget() = default;

QRect PackageViewerWidget::PictureRect() const {
  return QRect(HostPixels(viewer_->PictureLeft()), HostPixels(viewer_->PictureTop()), picture_->PixelWidth(),
               picture_->PixelHeight());
}

// Measured from the picture's left edge, so a drag that leaves the picture on that side gives a
// negative pixel offset.
float PackageViewerWidget::PictureX(const QPointF& at) const {
  return static_cast<float>(picture_->PixelToUserX(at.x() - PictureRect().left()));
}

float PackageViewerWidget::PictureY(const QPointF& at) const {
  return static_cast<float>(picture_->PixelToUserY(at.y() - PictureRect().top()));
}

void PackageViewerWidget::Refresh() {
  hbar_->Sync();
  vbar_->Sync();
  const Qt::CursorShape shape = CursorOf(static_cast<int32_t>(viewer_->MousePointer()));
  if (cursor().shape() != shape) setCursor(shape);
  update();
}

void PackageViewerWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  viewer_->Resize(static_cast<float>(width() * kTwipsPerHostPixel), static_cast<float>(height() * kTwipsPerHostPixel));
  Refresh();
}

// Only copies what the control drew.
void PackageViewerWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.drawImage(PictureRect().topLeft(), picture_->Image());
  for (const auto* l : {&viewer_->lblMark, &viewer_->lblXY, &viewer_->lblUnits}) DrawHostLabel(p, *l);
}

void PackageViewerWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A press inside the picture starts the capture; while it lasts, further presses and moves reach
  // the viewer even outside the picture.
  if (captured_ || PictureRect().contains(at)) {
    captured_ = true;
    viewer_->PictureMouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers()), PictureX(event->position()),
                              PictureY(event->position()));
  }
  event->accept();
  Refresh();
}

void PackageViewerWidget::mouseMoveEvent(QMouseEvent* event) {
  if (captured_ || PictureRect().contains(event->position().toPoint()))
    viewer_->PictureMouseMove(ButtonsOf(event->buttons()), ShiftOf(event->modifiers()), PictureX(event->position()),
                              PictureY(event->position()));
  event->accept();
  Refresh();
}

void PackageViewerWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (captured_) {
    // On a release, buttons() holds only the buttons still down. With left and right pressed,
    // releasing left keeps the capture and releasing right ends it; the viewer gets both releases.
    if (event->buttons() == Qt::NoButton) captured_ = false;
    viewer_->PictureMouseUp(ButtonOf(event->button()), ShiftOf(event->modifiers()), PictureX(event->position()),
                            PictureY(event->position()));
  }
  event->accept();
  Refresh();
}

void PackageViewerWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (LabelTakes(viewer_->lblUnits, event->position().toPoint())) viewer_->UnitsDblClick();
  event->accept();
  Refresh();
}

void PackageViewerWidget::keyPressEvent(QKeyEvent* event) {
  const int32_t code = KeyCodeOf(*event);
  // A key without a code goes to the base class, which leaves the event unaccepted so that a
  // parent widget can take it.
  if (code == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  viewer_->PictureKeyDown(code, ShiftOf(event->modifiers()));
  event->accept();
  Refresh();
}

}  // namespace qx
