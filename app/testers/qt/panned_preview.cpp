#include "app/testers/qt/panned_preview.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QScrollBar>
#include <QWidget>

#include "app/testers/preview_scroll.h"

namespace qx {

PannedPreview::PannedPreview(QWidget* owner, QBoxLayout* layout, const char* listName) : QObject(owner) {
  box_ = new QWidget(owner);
  box_->setObjectName("picPreviewBox");
  box_->installEventFilter(this);
  layout->addWidget(box_, 1);
  list_ = new QListWidget(box_);
  list_->setObjectName(listName);
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list_->setUniformItemSizes(true);
  bar_ = new QScrollBar(Qt::Horizontal, owner);
  bar_->setObjectName("HScroll1");
  bar_->setRange(0, kPreviewScrollMax);
  bar_->setSingleStep(kPreviewScrollSmallChange);
  bar_->setPageStep(kPreviewScrollLargeChange);
  layout->addWidget(bar_);
  connect(bar_, &QScrollBar::valueChanged, this, [this] {
    Place();
    list_->setFocus();
  });
}

void PannedPreview::Place() {
  const PreviewListSpan span = gfPreviewListSpan(box_->width(), bar_->value());
  list_->setGeometry(span.left, 0, span.width, box_->height());
}

bool PannedPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::Resize) Place();
  return QObject::eventFilter(watched, event);
}

}  // namespace qx
