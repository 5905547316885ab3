#include "app/views/qt/layer_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/base/main_window_services.h"
#include "app/views/layer_edit_form.h"

namespace qx {

namespace {

// The Windows key code of a Qt key for the window's key handling; 0 for others.
int32_t LayerWindowKeyCode(int key) {
  switch (key) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
  }
}

}  // namespace

LayerWindow::LayerWindow(frmLayer& form, QWidget* owner) : QWidget(owner, Qt::Tool), form_(form) {
  setObjectName("frmLayer");
  auto* top = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  top->setMenuBar(bar);
  QMenu* edit = bar->addMenu("&Edit");
  QMenu* layerMenu = edit->addMenu("Layer");
  AddItem(layerMenu, "Move From Mark1 To Mark2", {}, [this] { form_.MoveFromMark1ToMark2(); });
  layerMenu->addSeparator();
  AddItem(layerMenu, "Rotate CW", {}, [this] { form_.RotateCW(); });
  AddItem(layerMenu, "Rotate CCW", {}, [this] { form_.RotateCCW(); });
  layerMenu->addSeparator();
  AddItem(layerMenu, "Mirror Left To Right", {}, [this] { form_.MirrorLeftToRight(); });
  AddItem(layerMenu, "Mirror Top To Bottom", {}, [this] { form_.MirrorTopToBottom(); });
  layerMenu->addSeparator();
  AddItem(layerMenu, "Cut", {}, [this] {
    if (form_.DeleteLayer()) close();
  });
  edit->addSeparator();
  AddItem(edit, "&Cut Selected", "Del", [this] { form_.CutSelected(); });
  edit->addSeparator();
  AddItem(edit, "Select &In Area", "Ctrl+A", [this] { form_.StartSelectInArea(); });
  AddItem(edit, "Select &Outside Area", {}, [this] { form_.StartSelectOutsideArea(); });
  AddItem(edit, "Select On &Mouse Click", "Ctrl+M", [this] { form_.StartSelectOnMouseClick(); });
  edit->addSeparator();
  onCurrent_ = AddItem(edit, "On &Current Layer", {}, [this] { form_.SetScope(0); });
  onAll_ = AddItem(edit, "On All &Layers", {}, [this] { form_.SetScope(1); });
  onCurrent_->setCheckable(true);
  onAll_->setCheckable(true);
  edit->addSeparator();
  AddItem(edit, "Clear Selections", "Alt+Backspace", [this] {
    form_.ClearSelections();
    MainWindow().RedrawViewPorts();
  });
  edit->addSeparator();
  undo_ = AddItem(edit, "Undo Cut", "Shift+Del", [this] { form_.UndoCut(); });

  auto* grid = new QGridLayout;
  static const char* const kCaptions[] = {"Name:", "Type:", "Surface:", "Polarity:"};
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(kCaptions[i]), i, 0);
    values_[i] = new QLabel;
    values_[i]->setObjectName(QStringLiteral("lblLayer%1").arg(i));
    values_[i]->installEventFilter(this);
    grid->addWidget(values_[i], i, 1);
  }
  top->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  exclusive_ = new QPushButton("View Exclusive");
  save_ = new QPushButton("Save Settings");
  buttons->addWidget(exclusive_);
  buttons->addWidget(save_);
  top->addLayout(buttons);
  connect(exclusive_, &QPushButton::clicked, this, [this] { form_.ViewExclusive(); });
  connect(save_, &QPushButton::clicked, this, [this] {
    form_.SaveSettings();
    ShowState();
  });
  frame_ = new QGroupBox("Select");
  auto* frameLayout = new QHBoxLayout(frame_);
  static const char* const kTypes[] = {"Traces", "Pads", "Drill", "Parts"};
  for (int i = 0; i < 4; ++i) {
    types_[i] = new QCheckBox(kTypes[i]);
    frameLayout->addWidget(types_[i]);
    connect(types_[i], &QCheckBox::clicked, this, [this, i](bool on) { form_.selectTypes[i] = on; });
  }
  top->addWidget(frame_);
  form_.changed = [this] { ShowState(); };
  form_.takeFocus = [this] { activateWindow(); };
  ShowState();
}

LayerWindow::~LayerWindow() {
  form_.changed = nullptr;
  form_.takeFocus = nullptr;
}

QAction* LayerWindow::AddItem(QMenu* menu, const QString& caption, const QString& shortcut,
                              std::function<void()> run) {
  QAction* action = menu->addAction(caption);
  if (!shortcut.isEmpty()) {
    action->setShortcut(QKeySequence(shortcut));
    action->setShortcutContext(Qt::WindowShortcut);
  }
  connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
    run();
    ShowState();
  });
  items_.push_back(action);
  return action;
}

QAction* LayerWindow::MenuItem(const QString& caption) const {
  for (QAction* a : items_)
    if (QString(a->text()).remove('&') == caption) return a;
  return nullptr;
}

void LayerWindow::ShowState() {
  setWindowTitle(QString::fromStdString(form_.caption));
  const auto texts = form_.ValueTexts();
  for (int i = 0; i < 4; ++i) values_[i]->setText(QString::fromStdString(texts[i]));
  save_->setEnabled(form_.saveEnabled);
  const bool bound = form_.Bound();
  exclusive_->setEnabled(bound);
  for (QAction* a : items_) a->setEnabled(bound);
  undo_->setEnabled(bound && form_.undoEnabled);
  onCurrent_->setChecked(form_.Scope() == 0);
  onAll_->setChecked(form_.Scope() == 1);
  for (int i = 0; i < 4; ++i) types_[i]->setChecked(form_.selectTypes[i]);
  frame_->setVisible(form_.selectFrameVisible);
}

bool LayerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    for (int i = 0; i < 4; ++i) {
      if (watched != values_[i]) continue;
      form_.ValueLabelRightClick(i);
      ShowState();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void LayerWindow::keyPressEvent(QKeyEvent* event) {
  int32_t shift = 0;
  if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
  if (event->modifiers() & Qt::ControlModifier) shift |= 2;
  if (event->modifiers() & Qt::AltModifier) shift |= 4;
  if (const int32_t code = LayerWindowKeyCode(event->key()); code && form_.KeyDown(code, shift)) {
    ShowState();
    return;
  }
  QWidget::keyPressEvent(event);
}

void LayerWindow::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    closing_ = true;
    form_.Unload();
  }
  QWidget::closeEvent(event);
}

}  // namespace qx
