#include "app/views/qt/mag_glass_window.h"

#include <functional>

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/base/file_helpers.h"
#include "app/views/click_record.h"
#include "app/views/mag_glass_form.h"
#include "app/views/main_views.h"
#include "app/views/form_windows.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/qt/qt_keys.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The zoom items name their keys after padding spaces; the keys reach the view through the
// window's key handling, not through the menu.
const char* const kZoomInCaption = "Zoom In                             PageUp";
const char* const kZoomOutCaption = "Zoom Out                           PageDown";

// The main window's calls into the open magnifier: redraws, its pointer and search on clicks.
class MagGlassFollower final : public ToolWindowFollower {
 public:
  MagGlassFollower(qsb::Quorvex& view, frmMagGlass& form, MainViews& views) : view_(view), form_(form), views_(views) {}
  // A marker placed on the source shows in the magnifier (markers of other views do not).
  void MarkerPlaced(qsb::Quorvex* view, int32_t which, float x, float y) override {
    form_.SetMarker(view, which, x, y);
  }
  // Mark 2 set by a release: one set in the magnifier goes to the main view, one set in any other
  // view to the magnifier.
  void MirrorMark2(qsb::Quorvex& view, float x, float y) override {
    qsb::qviSides both = qsb::qviSides::qvBoth;
    qsb::Quorvex& to = &view == &view_ ? views_.Quorvex1() : view_;
    to.SetMarker(qsb::qviWhichMarker::qvMarker2, x, y, both, true);
    to.Redraw();
  }
  void Redraw() override { view_.Redraw(); }
  void SetParameters(qsb::Quorvex& view) override { form_.SetParameters(view); }
  void SetViewMouse(bool autoSearch, int32_t pointer) override {
    view_.SetMouseClickAutoSearch(autoSearch);
    view_.SetMousePointer(static_cast<qsb::qviMousePointers>(pointer));
  }
  bool PopupViewMenu(qsb::Quorvex* view) override {
    if (view != &view_ || !popupViewMenu) return false;
    popupViewMenu();
    return true;
  }
  std::function<void()> popupViewMenu;

 private:
  qsb::Quorvex& view_;
  frmMagGlass& form_;
  MainViews& views_;
};

}  // namespace

MagGlassWindow::MagGlassWindow(MainViews& views, QWidget* owner) : QWidget(owner, Qt::Tool), views_(views) {
  setObjectName("frmMagGlass");
  setWindowTitle("Magnifier");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QToolBar(this);
  layout->addWidget(bar);
  view_ = new QuorvexWidget(this);
  layout->addWidget(view_, 1);
  form_ = std::make_unique<frmMagGlass>(view_->View());
  view_->installEventFilter(this);
  side_ = bar->addAction("Side");
  side_->setToolTip("Toggle Side");
  side_->setCheckable(true);
  connect(side_, &QAction::triggered, this, [this](bool down) {
    form_->ShowSide(down ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop);
  });
  bar->addAction("Plus", this, [this] { form_->Zoom(1.25f); })->setToolTip("Increase Magnification");
  bar->addAction("Minus", this, [this] { form_->Zoom(0.75f); })->setToolTip("Decrease Magnification");
  bar->addAction("CenterOnPart", this, [this] { form_->CenterOnPart(); })->setToolTip("Center View On Current Part");
  bar->addAction("TabToPad", this, [this] { form_->psTabToNetPad(); })->setToolTip("Tab To Net Pad");
  // The picture goes to a file chosen in the file dialog's open form (a new name is taken);
  // replacing a file is asked first.
  bar->addAction("Disk", this, [this] {
     std::string title;
     const std::string path =
         gfShowFileDialog(dlgCommonDialog_, "Save Image To Disk", "bmp", title, "", "", false, false);
     if (path.empty() || !gfConfirmOverwrite(path)) return;
     // The view's own picture writer; a failed write is not told (the view swallows it).
     view_->View().PrintControl().SaveViewPort(path);
  })->setToolTip("Print Image To Disk");
  viewMenu_ = new QMenu("View", this);
  viewMenu_->addAction("Copy", this, [this] { view_->View().Copy(); });
  viewMenu_->addSeparator();
  viewMenu_->addAction(kZoomInCaption, this, [this] { form_->Zoom(1.25f); });
  viewMenu_->addAction(kZoomOutCaption, this, [this] { form_->Zoom(0.75f); });
  viewMenu_->addSeparator();
  topItem_ = viewMenu_->addAction("Top", this, [this] { form_->ShowSide(qsb::qviSides::qvTop); });
  bottomItem_ = viewMenu_->addAction("Bottom", this, [this] { form_->ShowSide(qsb::qviSides::qvBottom); });
  topItem_->setCheckable(true);
  bottomItem_->setCheckable(true);
  viewMenu_->addSeparator();
  viewMenu_->addAction("Center On Current Part", this, [this] { form_->CenterOnPart(); });
  viewMenu_->addSeparator();
  viewMenu_->addAction("Find Net", this, [this] { form_->psTabToNetPad(); });
  connect(viewMenu_, &QMenu::aboutToShow, this, [this] { SyncMenus(); });
  auto* viewButton = new QToolButton(bar);
  viewButton->setText("View");
  viewButton->setMenu(viewMenu_);
  viewButton->setPopupMode(QToolButton::InstantPopup);
  bar->addWidget(viewButton);
  form_->show = [this] { ShowAtPlace(); };
  form_->menusChanged = [this] { SyncMenus(); };
  // Presses act on the source, so markers and cursor actions land there; releases and the end of
  // a click are the magnifier's own, as for a view of the main window.
  qsb::QuorvexEvents& e = view_->View().Events();
  // A press here starts a click of the main window as a press in its own views does: without
  // it the end of the click is ignored once a drag started here has used the last one up.
  e.MouseDown = [this](int32_t button, int32_t shift, float x, float y, qsb::qviSnapTo snapped) {
    views_.gClickPending = true;
    views_.gCutoutDragging = views_.gAreaDragging = views_.gPlateOutlineDragging = false;
    views_.gCBOutlineDragging = false;
    gsClearClickedItems();
    views_.gMouseDownView = &view_->View();
    if (qsb::Quorvex* source = form_->Source())
      views_.QuorvexMouseDown(*source, button, shift, x, y, static_cast<int32_t>(snapped));
  };
  e.MouseUp = [this](int32_t button, int32_t shift, float x, float y, qsb::qviSnapTo snapped) {
    views_.QuorvexMouseUp(view_->View(), button, shift, x, y, static_cast<int32_t>(snapped));
    views_.gObjectDragging = false;
  };
  e.MouseDownLoc = [this](float x, float y) {
    views_.gMouseDownLocX = x;
    views_.gMouseDownLocY = y;
  };
  e.ObjectStartDrag = [this](const qsb::DragObject&) {
    views_.Calls().gsRecordDragForUndo();
    views_.gObjectDragging = true;
    views_.gClickPending = false;
  };
  // The end of a click is the main window's, as for its first view; a right click that finds no
  // menu of its own there gets the magnifier's View menu (PopupViewMenu).
  e.ClickedOnDone = [this](int32_t button, int32_t shift, float x, float y, qsb::qviSnapTo) {
    views_.ClickedDone(view_->View(), button, shift, x, y, 0);
  };
  // What a click found is the main window's click record (filled after the handlers above); the
  // end of the click is the main view's (view number 0).
  gsConnectClickRecord(view_->View());
  views_.magnifierSource = [this](qsb::Quorvex* view) { form_->SetSource(view); };
  auto follower = std::make_shared<MagGlassFollower>(view_->View(), *form_, views_);
  follower->popupViewMenu = [this] {
    SyncMenus();
    viewMenu_->popup(QCursor::pos());
  };
  follower_ = follower;
  views_.Followers().Register("frmMagGlass", follower_);
  resize(320, 260);
}

MagGlassWindow::~MagGlassWindow() { views_.magnifierSource = nullptr; }

void MagGlassWindow::ShowAtPlace() {
  if (!isVisible()) {
    // Where the user last left it; the first time at 200, 200 twips, 4800 by 3900.
    gsLoadFormPosition(*this, 200, 200, 4800, 3900);
    show();
  }
  raise();
  SyncMenus();
}

QWidget* MagGlassWindow::SourceWidget() const {
  const qsb::Quorvex* source = form_->Source();
  if (!source || !parentWidget()) return nullptr;
  // The view widget has no meta-object of its own, so findChildren<QuorvexWidget*> would also
  // hand back other plain widgets: test each one's real type.
  for (QWidget* child : parentWidget()->findChildren<QWidget*>()) {
    auto* view = dynamic_cast<QuorvexWidget*>(child);
    if (view && &view->View() == source) return view;
  }
  return nullptr;
}

void MagGlassWindow::SyncMenus() {
  const frmMagGlass::SideMenus m = form_->psSetMenus();
  side_->setChecked(m.sideDown);
  topItem_->setChecked(m.top);
  bottomItem_->setChecked(m.bottom);
}

// The view taking the focus redraws the source's rectangle around what the magnifier shows.
bool MagGlassWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::FocusIn) form_->psRefreshLinkRectangle();
  return QWidget::eventFilter(watched, event);
}

// Arrows and pages, alone or with Ctrl, pan and zoom the magnifier's view.
void MagGlassWindow::keyPressEvent(QKeyEvent* event) {
  const int32_t key = platform::VirtualKeyOf(event->key());
  const int32_t shift = platform::ShiftBitsOf(event->modifiers());
  if (key >= 33 && key <= 40 && key != 35 && key != 36 && (shift == 0 || shift == 2)) {
    view_->View().SendKey(key, shift);
    return;
  }
  QWidget::keyPressEvent(event);
}

void MagGlassWindow::closeEvent(QCloseEvent* event) {
  gsSaveFormPosition(*this);
  // The frame the source view drew around what the magnifier showed is wiped from its picture;
  // the view shows its picture again, or the frame stays on the screen.
  QWidget* source = SourceWidget();
  form_->Close();
  if (source) source->update();
  QWidget::closeEvent(event);
}

}  // namespace qx
