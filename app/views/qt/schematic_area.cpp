#include "app/views/qt/schematic_area.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "app/views/qt/quorvex_widget.h"
#include "app/views/main_views.h"
#include "app/views/schematic_view.h"

namespace qx {

namespace {

constexpr const char* kSchematicPanelKeys[3] = {"Sheet", "Lock", "Find"};
constexpr const char* kSchematicPanelTips[3] = {"Sheet Name", "Lock Schematic To CB View", "Find Text"};

}  // namespace

SchematicArea::SchematicArea(QWidget* parent) : QWidget(parent) {
  setObjectName("picSchematic");
  view_ = new QuorvexWidget(this);
  view_->setObjectName("qxSchematic");
  view_->installEventFilter(this);
  bar_ = new QWidget(this);
  bar_->setObjectName("sbSchematic");
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QToolButton(bar_);
    panel->setObjectName(kSchematicPanelKeys[i]);
    panel->setToolTip(kSchematicPanelTips[i]);
    panel->setAutoRaise(true);
    panel->setContextMenuPolicy(Qt::PreventContextMenu);
    panel->installEventFilter(this);
    row->addWidget(panel, i == 2 ? 1 : 0);
    panels_[i] = panel;
    QObject::connect(panel, &QToolButton::clicked, this, [this, i] {
      if (auto s = schematic_.lock()) {
        s->sbSchematic_MouseDown(1);
        s->sbSchematic_PanelClick(kSchematicPanelKeys[i]);
      }
      Refresh();
    });
  }
  controlBox_ = new QPushButton("^", this);
  controlBox_->setObjectName("cmdControlBox");
  controlBox_->setToolTip("Maximize Schematic View");
  controlBox_->setFixedSize(20, 20);
  // Maximises the area over the view space and restores it; the views keep the tag for later
  // layouts.
  connect(controlBox_, &QPushButton::clicked, this, [this] {
    MainViews* views = gfMainViews();
    if (!views) return;
    views->cmdControlBox_Click();
    controlBox_->setText(QString::fromStdString(views->ControlBoxCaption()));
  });
}

SchematicArea::~SchematicArea() {
  auto s = schematic_.lock();
  if (s) s->sbSchematic.SetWindow(nullptr);
  // The main window's schematic goes with its area.
  if (s && MainSchematic() == s) MainSchematic().reset();
}

void SchematicArea::SetSchematic(std::shared_ptr<SchematicView> schematic) {
  if (auto old = schematic_.lock()) old->sbSchematic.SetWindow(nullptr);
  schematic_ = schematic;
  if (schematic) {
    schematic->sbSchematic.PanelClick = [this](const std::string&) { Refresh(); };
    schematic->sbSchematic.SetWindow(this);
  }
  Refresh();
}

void SchematicArea::Refresh() {
  auto s = schematic_.lock();
  for (int i = 0; i < 3; ++i) {
    const platform::StatusPanel* p = s ? s->sbSchematic.Find(kSchematicPanelKeys[i]) : nullptr;
    panels_[i]->setText(p ? QString::fromStdString(p->text) : QString());
  }
}

bool SchematicArea::eventFilter(QObject* watched, QEvent* event) {
  // The view getting the focus becomes the focused view; a closing pop-up menu only hands it back.
  if (watched == view_ && event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    if (auto s = schematic_.lock()) s->qxSchematic_GotFocus();
    return false;
  }
  // A right press on a panel: the status bar's right-button click (the search prompt on "Find").
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
    for (int i = 0; i < 3; ++i)
      if (watched == panels_[i]) {
        if (auto s = schematic_.lock()) {
          s->sbSchematic_MouseDown(2);
          s->sbSchematic_PanelClick(kSchematicPanelKeys[i]);
        }
        Refresh();
        return true;
      }
  return QWidget::eventFilter(watched, event);
}

void SchematicArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int barHeight = 20, box = controlBox_->width();
  bar_->setGeometry(0, 0, std::max(width() - box - 3, 0), barHeight);
  controlBox_->move(std::max(width() - box - 1, 0), 0);
  view_->setGeometry(0, barHeight, width(), std::max(height() - barHeight, 0));
}

}  // namespace qx
