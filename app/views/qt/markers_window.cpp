/*
 * Shows a marker logic object in Qt widgets and hands the user's input back to it. Texts go out
 * through ShowTexts and come back through ApplyBox, which reads the boxes, calls the form's method
 * for the edited one and shows the outcome. The form reaches the window through callbacks that the
 * constructor sets and the destructor clears. Keys are offered to the form in eventFilter or else
 * in keyPressEvent, with fromControl_ helping the second to know what the first has had. The
 * pop-up menu waits for a short timer and is built anew each time.
 */
#include "app/views/qt/markers_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/views/markers_form.h"
#include "app/views/click_record.h"
#include "app/views/tool_window_followers.h"
#include "platform/qt/qt_keys.h"

namespace qx {

namespace {

// A refresh goes through the window, so that the widgets are filled again after the form has read
// the view; a menu request goes straight to the form. It holds plain references, so it may be
// called only while both objects live.
class MarkersFollower final : public ToolWindowFollower {
 public:
  explicit MarkersFollower(MarkersWindow& window, frmMarkers& form) : window_(window), form_(form) {}
  void RefreshDisplay() override { window_.Refresh(); }
  void RunMarkerMenu(qsb::Quorvex* view, int32_t which) override { form_.RunMarkerMenu(view, which); }

 private:
  MarkersWindow& window_;
  frmMarkers& form_;
};

}  // namespace

// The form is not owned and must outlive the window, whose destructor still calls it. A new
// control has to be in its layout, and so have a parent, before the findChildren loop near the
// end. Without the filter its keys would miss FormKeyDown, because keyPressEvent takes a key from
// a focused child as already seen.
MarkersWindow::MarkersWindow(frmMarkers& form, QWidget* owner) : QWidget(owner, Qt::Tool), form_(form) {
  setObjectName("frmMarkers");
  setWindowTitle("Marker Options");
  auto* top = new QVBoxLayout(this);
  location_ = new QGroupBox("Location", this);
  auto* grid = new QGridLayout(location_);
  xHead_ = new QLabel("X");
  yHead_ = new QLabel("Y");
  grid->addWidget(xHead_, 0, 1);
  grid->addWidget(yHead_, 0, 2);
  static const char* const rowNames[] = {"Mark 1", "Mark 2", "Dif 2-1"};
  for (int row = 0; row < 3; ++row) {
    grid->addWidget(new QLabel(rowNames[row]), row + 1, 0);
    xLoc_[row] = new QLineEdit;
    yLoc_[row] = new QLineEdit;
    grid->addWidget(xLoc_[row], row + 1, 1);
    grid->addWidget(yLoc_[row], row + 1, 2);
    for (QLineEdit* box : {xLoc_[row], yLoc_[row]}) box->installEventFilter(this);
    if (row < 2) {
      auto* clear = new QPushButton("Clear");
      grid->addWidget(clear, row + 1, 3);
      // Row 0 clears Mark 1 and row 1 clears Mark 2; the difference row is derived from both and
      // gets no button.
      connect(clear, &QPushButton::clicked, this, [this, row] {
        form_.ClearMarker(row);
        ShowTexts();
      });
    }
  }
  radHead_ = new QLabel("Radial Sep");
  rad_ = new QLineEdit;
  grid->addWidget(radHead_, 4, 0);
  grid->addWidget(rad_, 4, 1);
  grid->addWidget(new QLabel("Rotation (Degrees)"), 5, 0);
  rotation_ = new QLineEdit;
  grid->addWidget(rotation_, 5, 1);
  // The loop over all children installs the same filter again. Qt keeps one entry for each filter
  // object, so an event still arrives here once.
  rad_->installEventFilter(this);
  rotation_->installEventFilter(this);
  top->addWidget(location_);

  auto* options = new QHBoxLayout;
  for (int index = 0; index < 2; ++index) {
    auto* frame = new QGroupBox(index == 0 ? "Mark 1" : "Mark 2", this);
    auto* layout = new QGridLayout(frame);
    layout->addWidget(new QLabel("Style"), 0, 0);
    styles_[index] = new QComboBox;
    styles_[index]->addItems({"Small Cross", "Large Cross", "Bomb Sight"});
    layout->addWidget(styles_[index], 0, 1);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so filling the
    // list does not call the form.
    connect(styles_[index], &QComboBox::activated, this, [this, index](int style) {
      if (!filling_) form_.ChooseStyle(index, style);
    });
    swatches_[index] = new QPushButton;
    // Most styles leave a flat button's background unpainted; the automatic fill paints it with
    // the palette's Button colour, which is where ShowTexts puts the marker's colour.
    swatches_[index]->setFlat(true);
    swatches_[index]->setAutoFillBackground(true);
    layout->addWidget(swatches_[index], 1, 0, 1, 2);
    connect(swatches_[index], &QPushButton::clicked, this, [this, index] {
      if (form_.ChooseColor(index)) ShowTexts();
    });
    options->addWidget(frame);
  }
  top->addLayout(options);
  auto* nudgeRow = new QHBoxLayout;
  nudgeLabel_ = new QLabel("Mark Nudge Value");
  nudge_ = new QLineEdit;
  nudge_->installEventFilter(this);
  nudgeRow->addWidget(nudgeLabel_);
  nudgeRow->addWidget(nudge_);
  top->addLayout(nudgeRow);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton("&OK");
  cancel_ = new QPushButton("&Cancel");
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  top->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { form_.OK(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { form_.Cancel(); });

  menuTimer_ = new QTimer(this);
  // Starting the timer again while it runs begins the 100 ms anew, so several requests in quick
  // succession end in one timeout.
  menuTimer_->setSingleShot(true);
  menuTimer_->setInterval(100);
  connect(menuTimer_, &QTimer::timeout, this, &MarkersWindow::PopUpMenu);
  // These callbacks capture the window, so each one set here has to be cleared in the destructor.
  form_.isVisible = [this] { return isVisible(); };
  form_.show = [this] {
    show();
    raise();
  };
  form_.startMenuTimer = [this] { menuTimer_->start(); };
  form_.close = [this] { close(); };
  form_.refreshed = [this] { ShowTexts(); };
  // The window sees every key before its controls do (FormKeyDown).
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // It is loaded (the nudge step read, a view bound) by its first use, not by being made.
  ShowTexts();
  follower_ = std::make_shared<MarkersFollower>(*this, form_);
}

// The callbacks go first, so that Unload cannot call into a window that is being destroyed. After
// an earlier close this is a further Unload call, as closeEvent has made one already.
MarkersWindow::~MarkersWindow() {
  form_.isVisible = nullptr;
  form_.show = nullptr;
  form_.startMenuTimer = nullptr;
  form_.close = nullptr;
  form_.refreshed = nullptr;
  form_.Unload();
}

void MarkersWindow::Refresh() {
  form_.RefreshDisplay();
  ShowTexts();
}

// Overwrites every box, including one with typed text that has not been applied yet. While
// filling_ is set, ApplyBox and the style lists ignore what the widgets report.
void MarkersWindow::ShowTexts() {
  const MarkerFormTexts& t = form_.texts;
  filling_ = true;
  location_->setTitle(QString::fromStdString(t.frameCaption));
  xHead_->setText(QString::fromStdString(t.xHead));
  yHead_->setText(QString::fromStdString(t.yHead));
  radHead_->setText(QString::fromStdString(t.radHead));
  nudgeLabel_->setText(QString::fromStdString(t.nudgeLabel));
  for (int row = 0; row < 3; ++row) {
    xLoc_[row]->setText(QString::fromStdString(t.xLoc[row]));
    yLoc_[row]->setText(QString::fromStdString(t.yLoc[row]));
  }
  rad_->setText(QString::fromStdString(t.rad));
  rotation_->setText(QString::fromStdString(t.rotation));
  nudge_->setText(QString::fromStdString(t.nudge));
  for (int index = 0; index < 2; ++index) {
    styles_[index]->setCurrentIndex(t.styleIndex[index]);
    // The button's palette is copied, changed in one colour and set back, which keeps its other
    // colours.
    QPalette palette = swatches_[index]->palette();
    palette.setColor(QPalette::Button, platform::QtColorOf(t.swatch[index]));
    swatches_[index]->setPalette(palette);
  }
  filling_ = false;
}

// Takes all the boxes, not just the edited one, so the form sees the texts as they stand on
// screen. Styles and colours are missing here because they reach the form through ChooseStyle and
// ChooseColor.
void MarkersWindow::ReadBoxes() {
  MarkerFormTexts& t = form_.texts;
  for (int row = 0; row < 3; ++row) {
    t.xLoc[row] = xLoc_[row]->text().toStdString();
    t.yLoc[row] = yLoc_[row]->text().toStdString();
  }
  t.rad = rad_->text().toStdString();
  t.rotation = rotation_->text().toStdString();
  t.nudge = nudge_->text().toStdString();
}

// A typed entry is applied on Enter and when the box loses the focus.
void MarkersWindow::ApplyBox(QLineEdit* box) {
  if (filling_) return;
  ReadBoxes();
  // X and Y of a row are applied together: an edit in yLoc_[1] calls ApplyLocationRow(1), with the
  // texts of both boxes already read.
  for (int row = 0; row < 3; ++row)
    if (box == xLoc_[row] || box == yLoc_[row]) form_.ApplyLocationRow(row);
  if (box == rad_) form_.ApplyRadialSep();
  if (box == rotation_) form_.ApplyRotation();
  if (box == nudge_) form_.NudgeLostFocus();
  // Applying one entry may change other texts of the form, so all of them are shown again.
  ShowTexts();
}

bool MarkersWindow::eventFilter(QObject* watched, QEvent* event) {
  // A key reaches the window's own handling first, at the control that has the focus (or, with
  // the focus elsewhere, at the control the key was sent to; the frames it passes on its way up
  // are not controls).
  QWidget* focus = QApplication::focusWidget();
  // False also when no widget of the application has the focus; then the kind of the watched
  // widget decides below.
  const bool focusHere = focus && (focus == this || isAncestorOf(focus));
  const bool control = qobject_cast<QLineEdit*>(watched) || qobject_cast<QComboBox*>(watched) ||
                       qobject_cast<QAbstractButton*>(watched);
  // With the focus in xLoc_[0], only that box passes the test. When the same key goes on up to the
  // group box, which is filtered too, watched differs from focus and the form is not asked twice.
  if (event->type() == QEvent::KeyPress && (focusHere ? watched == focus : control)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // True means the form has used the key, so neither the control nor the window gets it.
    if (form_.FormKeyDown(platform::VirtualKeyOf(key->key()), platform::ShiftBitsOf(key->modifiers()))) return true;
    // With the focus elsewhere, keyPressEvent cannot tell from the focus that the form was already
    // asked, so this flag says it.
    fromControl_ = !focusHere;
  }
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter in the nudge box is not taken here; its value is applied when the box loses the focus.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && box != nudge_) {
      ApplyBox(box);
      return true;
    }
  } else if (box && event->type() == QEvent::FocusOut) {
    ApplyBox(box);
  } else if (box && event->type() == QEvent::FocusIn && box != rad_ && box != rotation_ && box != nudge_) {
    // The zero timer lets the event in progress finish first, so a click that gives the focus does
    // not undo the selection by placing the cursor. With the box as context, the call is dropped
    // if the box is gone.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  }
  return QWidget::eventFilter(watched, event);
}

// A key the focused control left, or one pressed with no control focused; the Cancel button
// answers Escape.
void MarkersWindow::keyPressEvent(QKeyEvent* event) {
  const int32_t key = platform::VirtualKeyOf(event->key());
  const int32_t shift = platform::ShiftBitsOf(event->modifiers());
  // The event filter had a key that came up from a control.
  QWidget* focus = QApplication::focusWidget();
  const bool focusHere = focus && (focus == this || isAncestorOf(focus));
  // A focused child has been through the filter, but the window does not filter itself, so a key
  // sent to it while it has the focus is new to the form.
  const bool seen = focusHere ? focus != this : fromControl_;
  // Cleared on each key, so that the flag cannot make a later one look already seen.
  fromControl_ = false;
  if (!seen && form_.FormKeyDown(key, shift)) return;
  if (key == 27) {
    form_.Cancel();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Runs for the form's own close callback as well as for a close by the user, so the form is
// unloaded either way.
void MarkersWindow::closeEvent(QCloseEvent* event) {
  form_.Unload();
  QWidget::closeEvent(event);
}

// Type 1 gives the Mark 1 commands alone, type 2 those of Mark 2, and any other value the full
// menu with both as submenus. The form knows a command by its control name and index, and
// separators use up an index: after 0, 1 and 2 comes a line, so "Move Mark 1" is 4.
QMenu* MarkersWindow::BuildMenu(int type) {
  auto* menu = new QMenu(this);
  // The action copies the control pointer and uses it long after this method has returned, so the
  // name must be a string literal. Text after a tab is only displayed; the keys themselves go
  // through FormKeyDown.
  auto add = [this](QMenu* into, const QString& caption, const char* control, int index) {
    // The commands refresh the window themselves where they should (a cancelled prompt does not).
    into->addAction(caption, this, [this, control, index] { form_.MenuClick(control, index); });
  };
  auto mark1 = [&](QMenu* m) {
    add(m, "On Mouse Click\tCtrl+F1", "mnuSetMark1", 0);
    // Captions taken from the form are read while the menu is built, so they are current at each
    // pop-up.
    add(m, QString::fromStdString(form_.mark1ToXYCaption) + "\tCtrl+F3", "mnuSetMark1", 1);
    add(m, "Center Between Mark 1 And 2\tCtrl+F4", "mnuSetMark1", 2);
    m->addSeparator();
    add(m, "Move Mark 1\tCtrl+F5", "mnuSetMark1", 4);
    m->addSeparator();
    QMenu* nudge = m->addMenu("Nudge");
    // The nudge items pad their key names with spaces (they are only text).
    static const char* const nudges[] = {"Left                            Ctl+Alt+Left",
                                         "Right                          Ctl+Alt+Right",
                                         "Up                              Ctl+Alt+Up",
                                         "Down                         Ctl+Alt+Down"};
    for (int i = 0; i < 4; ++i) add(nudge, nudges[i], "mnuNudgeMark1", i);
    nudge->addSeparator();
    add(nudge, "Expand Bombsight       Ctl+Alt+PageUp", "mnuNudgeMark1", 5);
    add(nudge, "Contract Bombsight     Ctl+Alt+PageDown", "mnuNudgeMark1", 6);
    nudge->addSeparator();
    add(nudge, QString::fromStdString(form_.nudgeValueCaption), "mnuNudgeMark1", 8);
    m->addSeparator();  // dashcorner
    QMenu* corner = m->addMenu("Set To CB Corner");
    static const char* const corners[] = {"Lower Left", "Lower Right", "Upper Left", "Upper Right"};
    for (int i = 0; i < 4; ++i) add(corner, corners[i], "mnuSetToCorner", i);
  };
  auto mark2 = [&](QMenu* m) {
    add(m, "On Mouse Click\tCtrl+F2", "mnuSetMark2", 0);
    add(m, "Offset From Mark 1\tCtrl+F6", "mnuSetMark2", 1);
    add(m, QString::fromStdString(form_.mark2ToXYCaption) + "\tCtrl+F7", "mnuSetMark2", 2);
    m->addSeparator();
    add(m, "Move Mark 2\tCtrl+F8", "mnuSetMark2", 4);
  };
  if (type == 1) {
    mark1(menu);
  } else if (type == 2) {
    mark2(menu);
  } else {
    mark1(menu->addMenu("Set Mark 1"));
    mark2(menu->addMenu("Set Mark 2"));
    menu->addSeparator();
    add(menu, "Clear Markers\tAlt+Backspace", "mnuMarkers", 3);
    menu->addSeparator();
    add(menu, "Center On Mark 1", "mnuMarkers", 5);
    add(menu, "Center On Mark 2", "mnuMarkers", 6);
    menu->addSeparator();
    add(menu, "Show Marker Options", "MarkerOptionsMenu", 0);
  }
  return menu;
}

void MarkersWindow::PopUpMenu() {
  const int type = form_.TakePendingMenu();
  // A negative type means that no menu is waiting.
  if (type < 0) return;
  // The old menu may still be finishing its own event, so it is deleted later from the event loop
  // and not at once.
  if (lastMenu_) lastMenu_->deleteLater();
  lastMenu_ = BuildMenu(type);
  lastMenu_->popup(QCursor::pos());
}

}  // namespace qx
