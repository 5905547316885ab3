#include "app/views/qt/thumbnail_widget.h"

#include <algorithm>
#include <array>

#include <QPainter>

#include "boardlib/views/thumbnail.h"
#include "platform/qt/qt_raster_surface.h"

namespace qx {

ThumbNailWidget::ThumbNailWidget(QWidget* parent) : ViewHost(parent) {
  for (auto& p : pictures_) p = std::make_shared<platform::QtRasterSurface>(57, 41);
  thumb_ = std::make_shared<qsb::ThumbNail>(pictures_[0], pictures_[1]);
  // The pictures are shared with the control, so resizing them needs no widget.
  thumb_->SetPictureResizer([pictures = std::array{pictures_[0], pictures_[1]}](int32_t index, float w, float h) {
    pictures[index == 2 ? 1 : 0]->SetPixelSize(std::max(1, HostPixels(w)), std::max(1, HostPixels(h)));
  });
  thumb_->InitNewInstance();
  thumb_->Events().PaintDone = Refresher();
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

void ThumbNailWidget::Refresh() {
  setEnabled(thumb_->Enabled());
  const int index = capture_ ? capture_ : PictureAt(LastPos());
  ShowPointer(index ? CursorOf(thumb_->picThumb(index).MousePointer) : Qt::ArrowCursor);
  FollowToolTip(ToolTipAt(LastPos()));
  update();
}

QString ThumbNailWidget::ToolTipAt(const QPoint& at) const {
  const int index = PictureAt(at);
  return index ? QString::fromLatin1(thumb_->picThumb(index).ToolTipText.c_str()) : QString();
}

void ThumbNailWidget::ControlResized(float widthTwips, float heightTwips) {
  thumb_->Resize(widthTwips, heightTwips);
}

// Copies the pictures the control drew. An outline the host asked for while a picture was being
// drawn is still waiting: this repaint is the platform's, so the control's Paint handling runs
// (the picture is drawn again and the waiting outline after it) before the copy.
void ThumbNailWidget::paintEvent(QPaintEvent*) {
  for (int i = 1; i <= 2 && thumb_->OutlinePending(); ++i)
    if (thumb_->picThumb(i).Visible) thumb_->PicturePaint(i);
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  for (int i = 1; i <= 2; ++i) {
    const QRect r = PictureRect(i);
    if (!r.isEmpty()) p.drawImage(r.topLeft(), Picture(i).Image());
  }
}

void ThumbNailWidget::PointerDown(const Pointer& p) {
  if (!capture_) capture_ = PictureAt(p.at);
  if (capture_)
    thumb_->PictureMouseDown(capture_, p.button, p.shift, PictureX(capture_, p.position),
                             PictureY(capture_, p.position));
}

void ThumbNailWidget::PointerMove(const Pointer& p) {
  const int index = capture_ ? capture_ : PictureAt(p.at);
  if (index)
    thumb_->PictureMouseMove(index, p.buttons, p.shift, PictureX(index, p.position),
                             PictureY(index, p.position));
}

void ThumbNailWidget::PointerUp(const Pointer& p) {
  const int index = capture_;
  if (p.allUp) capture_ = 0;
  if (index)
    thumb_->PictureMouseUp(index, p.button, p.shift, PictureX(index, p.position),
                           PictureY(index, p.position));
}

void ThumbNailWidget::PointerDoubleClick(const Pointer& p) {
  if (!capture_) capture_ = PictureAt(p.at);
  if (capture_) thumb_->PictureDblClick(capture_);
}

bool ThumbNailWidget::KeyDown(int32_t code, int32_t shift) {
  thumb_->ControlKeyDown(code, shift);
  return true;
}

}  // namespace qx
