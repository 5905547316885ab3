#include "app/views/thumbnail_widget.h"

#include <algorithm>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>

#include "boardlib/views/thumbnail.h"
#include "platform/qt/qt_raster_surface.h"

namespace qx {

ThumbNailWidget::ThumbNailWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);  // the pop-up texts come from moves without a button
  setFocusPolicy(Qt::StrongFocus);
  for (auto& p : pictures_) p = std::make_shared<platform::QtRasterSurface>(57, 41);
  thumb_ = std::make_unique<qsb::ThumbNail>(pictures_[0], pictures_[1]);
  thumb_->SetPictureResizer([this](int32_t index, float w, float h) {
    Picture(index).SetPixelSize(std::max(1, HostPixels(w)), std::max(1, HostPixels(h)));
  });
  thumb_->InitNewInstance();
  thumb_->Events().PaintDone = [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) Refresh();
  };
}

ThumbNailWidget::~ThumbNailWidget() = default;

QRect ThumbNailWidget::PictureRect(int index) const {
  const qsb::ThumbPicture& p = thumb_->picThumb(index);
  if (!p.Visible) return {};
  const platform::QtRasterSurface& s = *pictures_[index == 2 ? 1 : 0];
  return QRect(HostPixels(p.Left), HostPixels(p.Top), s.PixelWidth(), s.PixelHeight());
}

int ThumbNailWidget::PictureAt(const QPoint& at) const {
  for (int i = 1; i <= 2; ++i)
    if (PictureRect(i).contains(at)) return i;
  return 0;
}

float ThumbNailWidget::PictureX(int index, const QPointF& at) const {
  return static_cast<float>(pictures_[index == 2 ? 1 : 0]->PixelToUserX(at.x() - PictureRect(index).left()));
}

float ThumbNailWidget::PictureY(int index, const QPointF& at) const {
  return static_cast<float>(pictures_[index == 2 ? 1 : 0]->PixelToUserY(at.y() - PictureRect(index).top()));
}

void ThumbNailWidget::UpdatePointer() {
  const int index = capture_ ? capture_ : PictureAt(lastPos_);
  const Qt::CursorShape shape = index ? CursorOf(thumb_->picThumb(index).MousePointer) : Qt::ArrowCursor;
  if (cursor().shape() != shape) setCursor(shape);
}

void ThumbNailWidget::UpdateToolTip() {
  const QString tip = ToolTipAt(lastPos_);
  if (tip == shownTip_) return;
  shownTip_ = tip;
  if (!QToolTip::isVisible()) return;
  if (tip.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(lastGlobal_, tip, this);
}

void ThumbNailWidget::Refresh() {
  setEnabled(thumb_->Enabled());
  UpdatePointer();
  UpdateToolTip();
  update();
}

QString ThumbNailWidget::ToolTipAt(const QPoint& at) const {
  const int index = PictureAt(at);
  return index ? QString::fromLatin1(thumb_->picThumb(index).ToolTipText.c_str()) : QString();
}

bool ThumbNailWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void ThumbNailWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  thumb_->Resize(static_cast<float>(width() * kTwipsPerHostPixel),
                 static_cast<float>(height() * kTwipsPerHostPixel));
  Refresh();
}

// Only copies the pictures the control drew.
void ThumbNailWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  for (int i = 1; i <= 2; ++i) {
    const QRect r = PictureRect(i);
    if (!r.isEmpty()) p.drawImage(r.topLeft(), Picture(i).Image());
  }
}

void ThumbNailWidget::mousePressEvent(QMouseEvent* event) {
  lastPos_ = event->position().toPoint();
  lastGlobal_ = event->globalPosition().toPoint();
  if (!capture_) capture_ = PictureAt(lastPos_);
  if (capture_)
    thumb_->PictureMouseDown(capture_, ButtonOf(event->button()), ShiftOf(event->modifiers()),
                             PictureX(capture_, event->position()), PictureY(capture_, event->position()));
  event->accept();
  Refresh();
}

void ThumbNailWidget::mouseMoveEvent(QMouseEvent* event) {
  lastPos_ = event->position().toPoint();
  lastGlobal_ = event->globalPosition().toPoint();
  const int index = capture_ ? capture_ : PictureAt(lastPos_);
  if (index)
    thumb_->PictureMouseMove(index, ButtonsOf(event->buttons()), ShiftOf(event->modifiers()),
                             PictureX(index, event->position()), PictureY(index, event->position()));
  event->accept();
  Refresh();
}

void ThumbNailWidget::mouseReleaseEvent(QMouseEvent* event) {
  lastPos_ = event->position().toPoint();
  lastGlobal_ = event->globalPosition().toPoint();
  const int index = capture_;
  if (event->buttons() == Qt::NoButton) capture_ = 0;
  if (index)
    thumb_->PictureMouseUp(index, ButtonOf(event->button()), ShiftOf(event->modifiers()),
                           PictureX(index, event->position()), PictureY(index, event->position()));
  event->accept();
  Refresh();
}

// A double click stands in for the second press: the release after it is a release as usual.
void ThumbNailWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  lastPos_ = event->position().toPoint();
  lastGlobal_ = event->globalPosition().toPoint();
  if (!capture_) capture_ = PictureAt(lastPos_);
  if (capture_) thumb_->PictureDblClick(capture_);
  event->accept();
  Refresh();
}

void ThumbNailWidget::keyPressEvent(QKeyEvent* event) {
  const int32_t code = KeyCodeOf(*event);
  if (code == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  thumb_->ControlKeyDown(code, ShiftOf(event->modifiers()));
  event->accept();
  Refresh();
}

}  // namespace qx
