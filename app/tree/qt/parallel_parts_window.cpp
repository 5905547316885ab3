/*
 * Shows the parallel parts form as a Qt window. The decisions stay in form_: menu actions, the
 * cancel button, tree events and keys are passed to it, and ShowState copies its progress, status,
 * count and cancel state into the widgets. The constructor builds the widgets, links the handlers
 * and then loads the form; the destructor drops the tree handlers first.
 */
#include "app/tree/qt/parallel_parts_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_tree_view.h"

namespace qx {

ParallelPartsWindow::ParallelPartsWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmParallelParts");
  setWindowTitle(QString::fromLatin1(frmParallelParts::kCaption));
  auto* bar = new QMenuBar(this);
  QMenu* print = bar->addMenu(QStringLiteral("&Print"));
  QAction* printParallel = print->addAction(QStringLiteral("Parallel Parts"));
  // The number in the name is the index passed to mnuPrint_Click when the action fires.
  printParallel->setObjectName("mnuPrint(0)");
  QAction* printLoImp = print->addAction(QStringLiteral("Lo Impedance Net Pairs"));
  printLoImp->setObjectName("mnuPrint(1)");
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  QAction* threshold = edit->addAction(QStringLiteral("Set Lo Impedance Threshold"));
  threshold->setObjectName("mnuEdit(0)");

  tree_ = std::make_unique<platform::QtTreeView>(form_.Tree(), this);
  tree_->View()->setObjectName("tvParts");
  // These widgets are made without a parent; placing them in the window's layout makes the window
  // their owner.
  progress_ = new QProgressBar;
  progress_->setObjectName("ProgressBar1");
  progress_->hide();
  status_ = new QLabel;
  status_->setObjectName("StatusBar1");
  count_ = new QLabel;
  count_->setObjectName("Count");
  cancel_ = new QPushButton(QStringLiteral("Cancel"));
  cancel_->setObjectName("cmdCancel");

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(count_);
  bottom->addWidget(cancel_);
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addWidget(progress_);
  box->addWidget(tree_->View(), 1);
  box->addLayout(bottom);

  platform::TreeViewEvents& events = form_.Tree().events;
  events.Expand = [this](const platform::TreeNode& node) {
    form_.tvParts_Expand(node);
    ShowState();
  };
  events.Click = [this](const platform::TreeNode& node) {
    // NodeClick carries no button, so the form is told beforehand: 1 here, 2 for a right click.
    form_.tvParts_MouseDown(1);
    form_.tvParts_NodeClick(node);
  };
  events.RightClick = [this](const platform::TreeNode& node) {
    form_.tvParts_MouseDown(2);
    form_.tvParts_NodeClick(node);
  };
  // The window sees the tree's keys as well.
  events.Key = [this](int32_t keyCode, int32_t shift) { KeyDown(keyCode, shift); };
  QObject::connect(printParallel, &QAction::triggered, this, [this] {
    form_.mnuPrint_Click(0);
    ShowState();
  });
  QObject::connect(printLoImp, &QAction::triggered, this, [this] {
    form_.mnuPrint_Click(1);
    ShowState();
  });
  QObject::connect(threshold, &QAction::triggered, this, [this] { form_.mnuEdit_Click(0); });
  QObject::connect(cancel_, &QPushButton::clicked, this, [this] { form_.cmdCancel_Click(); });
  // The busy display is painted before the groups are built.
  form_.showBusy = [this] {
    ShowState();
    // repaint() draws at once, whereas update() would wait for the event loop, which does not run
    // while the groups are built.
    repaint();
  };
  // Loading comes after the handlers, showBusy and the widgets are in place, so whatever it
  // triggers can already be shown.
  form_.Form_Load();
  ShowState();
}

ParallelPartsWindow::~ParallelPartsWindow() {
  // The handlers capture this window, so they go first; the tree wrapper is then destroyed while
  // the form's tree still exists.
  form_.Tree().events = {};
  tree_.reset();
}

void ParallelPartsWindow::SetCB(clsMyCircuitBoard* myCB) {
  form_.SetCB(myCB);
  ShowState();
  // The form can end up unloaded after taking the board; the window then follows by closing.
  if (form_.Unloaded()) close();
}

// Serves key presses from both the tree and the window. Focus moves only if the form returns true
// and a callback has been set.
void ParallelPartsWindow::KeyDown(int32_t keyCode, int32_t shift) {
  if (form_.Form_KeyDown(keyCode, shift) && focusBoardView) focusBoardView();
}

void ParallelPartsWindow::keyPressEvent(QKeyEvent* event) {
  // The Ctrl key's own press comes without the Ctrl modifier: it counts as Ctrl held.
  constexpr int32_t kControlKey = 17;
  KeyDown(event->key() == Qt::Key_Control ? kControlKey : platform::VirtualKeyOf(event->key()),
          platform::ShiftBitsOf(event->modifiers()));
  // The base class gets the event as well, whatever the form did with the key.
  QWidget::keyPressEvent(event);
}

void ParallelPartsWindow::ShowState() {
  progress_->setVisible(form_.ProgressVisible());
  status_->setText(QString::fromStdString(form_.StatusText()));
  count_->setText(QString::fromStdString(form_.CountText()));
  cancel_->setEnabled(form_.CancelEnabled());
}

}  // namespace qx
