/*
 * Hosts a board view that draws into two off-screen surfaces, one for the control's whole area and
 * one for its picture. The view's PaintDone event only schedules a repaint; paintEvent then copies
 * the control surface, the picture at its offset and lastly the labels, so later ones cover
 * earlier ones.
 */
#include "app/views/quorvex_widget.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QResizeEvent>

#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/control_label.h"

namespace qx {

namespace {

int Pixels(double twips) { return static_cast<int>(std::lround(twips / QuorvexWidget::kTwipsPerPixel)); }

// Red is the low byte: 0xFF8000 gives red 0, green 128, blue 255. The top byte is ignored.
QColor ToQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void DrawLabel(QPainter& p, const platform::ControlLabel& l) {
  if (!l.Visible || l.Width <= 0 || l.Height <= 0) return;
  const QRect r(Pixels(l.Left), Pixels(l.Top), Pixels(l.Width), Pixels(l.Height));
  p.fillRect(r, ToQColor(l.BackColor));
  p.setPen(ToQColor(l.ForeColor));
  // A one-pixel outline reaches one pixel past the rectangle's size, hence the shrink.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  if (!l.Caption.empty()) p.drawText(r, Qt::AlignCenter, QString::fromLatin1(l.Caption.c_str()));
}

}  // namespace

QuorvexWidget::QuorvexWidget(QWidget* parent) : QWidget(parent) {
  picture_ = std::make_shared<platform::QtRasterSurface>(640, 480);
  view_ = qsb::Quorvex::Create(picture_);
  surface_ = std::make_shared<platform::QtRasterSurface>(640, 480);
  view_->SetControlSurface(surface_);
  view_->SetPictureResizer([this](float w, float h) {
    // At least one pixel each way, because Qt cannot paint on an empty image.
    picture_->SetPixelSize(std::max(1, Pixels(w)), std::max(1, Pixels(h)));
  });
  // Both surfaces and the resizer are in place before the view initialises.
  view_->InitNewInstance();
  view_->Events().PaintDone = [this] { update(); };
}

QuorvexWidget::~QuorvexWidget() = default;

void QuorvexWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Sized before the view's Resize, so whatever that draws meets the new surface.
  surface_->SetPixelSize(std::max(1, width()), std::max(1, height()));
  view_->Resize(static_cast<float>(width() * kTwipsPerPixel), static_cast<float>(height() * kTwipsPerPixel));
}

void QuorvexWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), surface_->Image());
  p.drawImage(QPoint(Pixels(view_->PictureLeft()), Pixels(view_->PictureTop())), picture_->Image());
  for (const auto& l : view_->lblLayers) DrawLabel(p, l);
  for (const auto& l : view_->lblLDesc) DrawLabel(p, l);
  for (const auto* l : {&view_->cmdResetLayers, &view_->cmdLayerSelectView, &view_->lblXY, &view_->lblUnits,
                        &view_->lblOffset, &view_->lblObject})
    DrawLabel(p, *l);
}

}  // namespace qx
