/*
 * Joins one view port's widgets to the state that MainViews holds for it. A resize or a title
 * shown or hidden runs LayOut, which leaves the arrangement to the views' ResizeQuorvexPB; Metrics
 * reports widget sizes in twips, and Place turns twip boxes into pixel geometry and ends with
 * Refresh. Refresh copies the port's state to the widgets, so a user's choice must be written into
 * the port before it runs.
 */
#include "app/views/qt/view_port_area.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

#include "app/model/board_versions.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "app/views/main_views_calls.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "app/views/qt/quorvex_widget.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_status_panels.h"

namespace qx {

namespace {

constexpr double kAreaTwipsPerPixel = QuorvexWidget::kTwipsPerPixel;

// Rounds to the nearest pixel: if a pixel were 15 twips, 22 twips would give 1 and 23 would give
// 2.
int AreaPx(float twips) { return static_cast<int>(std::lround(twips / kAreaTwipsPerPixel)); }
float AreaTwips(int px) { return static_cast<float>(px * kAreaTwipsPerPixel); }

// The button of a press on a panel goes to the views before the panel's click.
class PanelPressFilter final : public QObject {
 public:
  explicit PanelPressFilter(MainViews& views, QObject* parent) : QObject(parent), views_(views) {}
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto button = static_cast<QMouseEvent*>(event)->button();
      // Right is 2, middle is 4 and every other button counts as 1.
      views_.sbViewPort_MouseDown(button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1);
    }
    // The press is only observed: false lets it go on to the label.
    return false;
  }

 private:
  MainViews& views_;
};

void FillBox(QComboBox& box, const platform::ComboBox& items) {
  // Blocked because this refill comes from the state, not from the user, and should not be
  // signalled as a change.
  const QSignalBlocker block(&box);
  // The items are rebuilt only when the count or a text differs. With A, B in the box and A, C in
  // the state, the loop stops after row 1 and the box is refilled.
  bool same = box.count() == items.ListCount();
  for (int i = 0; same && i < items.ListCount(); ++i) same = box.itemText(i).toStdString() == items.List(i);
  if (!same) {
    box.clear();
    for (int i = 0; i < items.ListCount(); ++i) box.addItem(QString::fromStdString(items.List(i)));
  }
  // Set even when the items were kept, since the row may have changed alone; after a refill it
  // also replaces the first row, which Qt selects by itself. An index of -1 leaves nothing
  // selected.
  box.setCurrentIndex(items.ListIndex());
  box.setToolTip(QString::fromStdString(items.ToolTip()));
}

void PaintBox(QWidget& w, int32_t colour) {
  QPalette p = w.palette();
  // Styles differ in which role they draw a combo box with, so both get the colour.
  p.setColor(QPalette::Base, platform::QtColorOf(colour));
  p.setColor(QPalette::Button, platform::QtColorOf(colour));
  w.setPalette(p);
}

void PlaceWidget(QWidget* w, const TwipBox& box) {
  // A box that is not placed leaves the widget's old geometry alone. Widths and heights below
  // zero, as when the header is too narrow, become 0; positions are not clamped.
  if (!w || !box.placed) return;
  w->setGeometry(AreaPx(box.left), AreaPx(box.top), std::max(AreaPx(box.width), 0),
                 std::max(AreaPx(box.height), 0));
}

}  // namespace

ViewPortArea::ViewPortArea(MainViews& views, int index, QuorvexWidget* view, QToolBar* toolbar,
                           QWidget* parent)
    : QWidget(parent), views_(views), index_(index), view_(view), toolbar_(toolbar) {
  setObjectName(index == 0 ? "picQuorvex(0)" : "picQuorvex(1)");
  setAutoFillBackground(true);
  view_->setParent(this);
  if (toolbar_) {
    toolbar_->setParent(this);
    // Qt hides a widget when its parent changes, so the toolbar has to be shown again.
    toolbar_->setVisible(true);
  }
  const QString suffix = QStringLiteral("(%1)").arg(index);
  revision_ = new QComboBox(this);
  revision_->setObjectName("cmbRevision" + suffix);
  board_ = new QComboBox(this);
  board_->setObjectName("cmbCurrentCB" + suffix);
  version_ = new QComboBox(this);
  version_->setObjectName("cmbCurrentVersion" + suffix);
  ViewPortControls& port = views_.Port(index_);
  status_ = std::make_unique<platform::QtStatusBar>(port.sbViewPort, this);
  status_->Bar()->setObjectName("sbViewPort" + suffix);
  status_->Bar()->setSizeGripEnabled(false);
  // The area owns this one filter, which serves all the panel labels.
  auto* press = new PanelPressFilter(views_, this);
  for (const auto& panel : port.sbViewPort.Panels())
    if (QWidget* label = status_->Panel(panel.key.c_str())) label->installEventFilter(press);
  // The user's choices go to the revision manager's handlers as the active control.
  const auto chosen = [this](const char* control, void (RevisionManager::*handler)(int32_t)) {
    // Without an active revision manager the chosen row stays in the port's list, but no handler
    // and no Refresh runs.
    RevisionManager* revisions = ActiveRevisionManager();
    if (!revisions) return;
    // Names the control while the handler runs, for example "cmbRevision(1)" for view port 1.
    revisions->activeControl = std::string(control) + "(" + std::to_string(index_) + ")";
    (revisions->*handler)(index_);
    revisions->activeControl.clear();
    Refresh();
  };
  // `activated` comes only from the user's choice, so setting the row in FillBox does not start a
  // handler.
  QObject::connect(board_, &QComboBox::activated, this, [this, chosen](int row) {
    ViewPortControls& p = views_.Port(index_);
    // The row goes into the port first: the handler receives only the view port's index, and the
    // Refresh after it would otherwise put the box back to the old row.
    p.cmbCurrentCB.SetListIndex(row);
    chosen("cmbCurrentCB", &RevisionManager::cmbCurrentCB_Click);
  });
  QObject::connect(revision_, &QComboBox::activated, this, [this, chosen](int row) {
    views_.Port(index_).cmbRevision.SetListIndex(row);
    chosen("cmbRevision", &RevisionManager::cmbRevision_Click);
  });
  // A version chosen: made current on the view's board, every version combo refilled, redrawn.
  QObject::connect(version_, &QComboBox::activated, this, [this](int row) {
    ViewPortControls& p = views_.Port(index_);
    p.cmbCurrentVersion.SetListIndex(row);
    // The shared pointer keeps the board alive while the call below uses its raw pointer, which is
    // null when there is no view or no current board.
    std::shared_ptr<qsb::CircuitBoard> board = p.view ? p.view->CurrentCircuitBoard() : nullptr;
    gfSetCBVersionFromCombo(p.cmbCurrentVersion, board.get());
    views_.Calls().SetVersionCombos();
    views_.RedrawViewPorts();
  });
  Refresh();
}

// Defined here because the header only declares QtStatusBar, and the unique_ptr needs the full
// type to delete it.
ViewPortArea::~ViewPortArea() = default;

QStatusBar& ViewPortArea::StatusBar() const { return *status_->Bar(); }

QWidget* ViewPortArea::Panel(const char* key) const { return status_->Panel(key); }

void ViewPortArea::SetProgressBar(QWidget* progress) {
  progress_ = progress;
  if (!progress_) return;
  // Read before setParent, which hides the widget. isVisibleTo gives the bar's own state even
  // while the window around it is not shown.
  const bool shown = progress_->isVisibleTo(progress_->parentWidget());
  progress_->setParent(this);
  progress_->setVisible(shown);
}

void ViewPortArea::StatusAcross() {
  QStatusBar* bar = status_->Bar();
  bar->setGeometry(0, bar->y(), width(), bar->height());
  bar->raise();
  if (progress_) progress_->raise();
}

void ViewPortArea::SetTitles(QLabel* left, QLabel* right) {
  // The old labels are released first, so a replaced title no longer triggers layouts. The
  // QPointers become null if an owner deletes its label.
  for (QLabel* title : {leftTitle_.data(), rightTitle_.data()})
    if (title) title->removeEventFilter(this);
  leftTitle_ = left;
  rightTitle_ = right;
  for (QLabel* title : {left, right}) {
    if (!title) continue;
    const bool shown = title->isVisibleTo(title->parentWidget());
    title->setParent(this);
    title->setVisible(shown);
    title->installEventFilter(this);
  }
  LayOut();
}

ViewPortMetrics ViewPortArea::Metrics() const {
  ViewPortMetrics m;
  m.scaleWidth = AreaTwips(width());
  m.scaleHeight = AreaTwips(height());
  if (toolbar_) {
    const QSize hint = toolbar_->sizeHint();
    m.toolbarWidth = AreaTwips(hint.width());
    m.toolbarHeight = AreaTwips(hint.height());
  }
  m.revisionHeight = AreaTwips(revision_->sizeHint().height());
  // The floors are in pixels, before the conversion: a hint of 90 is reported as 120 pixels' worth
  // of twips, so a box with short or no items keeps a usable width.
  m.revisionWidth = AreaTwips(std::max(revision_->sizeHint().width(), 120));
  m.boardComboWidth = AreaTwips(std::max(board_->sizeHint().width(), 120));
  m.versionComboWidth = AreaTwips(std::max(version_->sizeHint().width(), 80));
  // A title is measured by its text, as its owner sized it.
  if (leftTitle_ && leftTitle_->isVisibleTo(this)) {
    m.leftTitleVisible = true;
    m.leftTitleWidth = AreaTwips(leftTitle_->sizeHint().width());
  }
  if (rightTitle_ && rightTitle_->isVisibleTo(this)) {
    m.rightTitleVisible = true;
    m.rightTitleWidth = AreaTwips(rightTitle_->sizeHint().width());
  }
  // The bar's present width, not its hint, so the value depends on the last placement or on
  // StatusAcross.
  m.statusWidth = AreaTwips(status_->Bar()->width());
  if (progress_) {
    const QSize hint = progress_->sizeHint();
    m.progressWidth = AreaTwips(std::max(hint.width(), 100));
    m.progressHeight = AreaTwips(hint.height());
  }
  return m;
}

void ViewPortArea::Place(const ViewPortPlacement& p) {
  revision_->setVisible(p.revisionVisible);
  PlaceWidget(toolbar_, p.toolbar);
  PlaceWidget(revision_, p.revision);
  PlaceWidget(board_, p.board);
  PlaceWidget(version_, p.version);
  PlaceWidget(status_->Bar(), p.status);
  PlaceWidget(view_, p.view);
  // A long operation's message raised the status bar across the frame: placed again, it goes back
  // under the toolbar, whose buttons take the clicks.
  if (toolbar_) status_->Bar()->stackUnder(toolbar_);
  if (leftTitle_ && leftTitle_->isVisibleTo(this)) {
    PlaceWidget(leftTitle_, p.leftTitle);
    leftTitle_->raise();
  }
  if (rightTitle_ && rightTitle_->isVisibleTo(this)) {
    PlaceWidget(rightTitle_, p.rightTitle);
    rightTitle_->raise();
  }
  // Raised last, so the progress bar stays in front of the titles and the status bar.
  if (progress_) {
    PlaceWidget(progress_, p.progress);
    progress_->raise();
  }
  // The layout follows changes of the boxes (a revisions view set up): they show them too.
  Refresh();
}

void ViewPortArea::Refresh() {
  ViewPortControls& port = views_.Port(index_);
  FillBox(*revision_, port.cmbRevision);
  FillBox(*board_, port.cmbCurrentCB);
  FillBox(*version_, port.cmbCurrentVersion);
  PaintBox(*board_, port.boardComboColor);
  PaintBox(*revision_, port.revisionComboColor);
  QPalette p = palette();
  // This colour fills the frame because the constructor turned on autoFillBackground; the boxes
  // keep the Base and Button colours PaintBox gave them.
  p.setColor(QPalette::Window, platform::QtColorOf(port.backColor));
  setPalette(p);
}

void ViewPortArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// A title shown or hidden moves the toolbar and the status bar.
bool ViewPortArea::eventFilter(QObject* watched, QEvent* event) {
  const bool title = watched == leftTitle_ || watched == rightTitle_;
  // These two events report a change of the title's own visibility, so showing or hiding the whole
  // window does not cause a layout here.
  if (title && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
    LayOut();
  return QWidget::eventFilter(watched, event);
}

void ViewPortArea::LayOut() {
  // Placing widgets can raise further resize or title events; a nested call returns at once
  // instead of starting a second layout inside the first.
  if (placing_) return;
  placing_ = true;
  try {
    // An exception ends here, so placing_ is reset for later layouts and nothing is thrown through
    // Qt's event handling.
    views_.ResizeQuorvexPB(index_);
  } catch (...) {
  }
  placing_ = false;
}

}  // namespace qx
