#include "app/testers/qt/circuit_design_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

#include "app/base/program_state.h"
#include "platform/qt/qt_flex_grid.h"

namespace qx {

namespace {

QString Rgb(int32_t c) {
  return QString("background-color: rgb(%1, %2, %3);").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}

}  // namespace

CircuitDesignWindow::CircuitDesignWindow(frmCircuitDesign::Calls calls, QWidget* owner)
    : QMainWindow(owner), form_(std::make_unique<frmCircuitDesign>()) {
  setWindowTitle("Circuit Designer");
  form_->calls = std::move(calls);
  form_->calls.popupAddProbe = [this]() -> int32_t {
    QAction* chosen = addProbe_->exec(QCursor::pos());
    return chosen ? 0 : -1;
  };
  form_->calls.pumpEvents = [] { QApplication::processEvents(); };
  form_->Form_Load();

  auto* central = new QWidget(this);
  auto* split = new QSplitter(Qt::Horizontal, central);
  auto* left = new QWidget(split);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  circuits_ = std::make_unique<platform::QtFlexGrid>(form_->fgCircuits, left);
  leftLayout->addWidget(circuits_->Table());
  auto* macro = new QWidget(left);
  auto* macroLayout = new QHBoxLayout(macro);
  macroLayout->setContentsMargins(2, 2, 2, 2);
  runMacro_ = new QPushButton("Run Probes Macro", macro);
  nets_ = new QComboBox(macro);
  for (const auto& entry : form_->cmbCircuitNets) nets_->addItem(QString::fromStdString(entry.text), entry.itemData);
  nets_->setCurrentIndex(form_->cmbCircuitNetsIndex);
  macroLayout->addWidget(runMacro_);
  macroLayout->addWidget(nets_, 1);
  leftLayout->addWidget(macro);
  circuits_->Table()->setMinimumWidth(4932 / 15);

  auto* right = new QWidget(split);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  tabs_ = new QTabBar(right);
  for (const char* caption : frmCircuitDesign::kTabCaptions) tabs_->addTab(caption);
  top->addWidget(tabs_);
  top->addStretch(1);
  top->addWidget(new QLabel("Highlight Series Nets", right));
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(QString::number(i + 1), right);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(372 / 15, 252 / 15);
    label->setStyleSheet(Rgb(form_->mHighlightColors[static_cast<size_t>(i)]));
    top->addWidget(label);
  }
  rightLayout->addLayout(top);
  for (int i = 0; i < 3; ++i) {
    listings_[static_cast<size_t>(i)] = std::make_unique<platform::QtFlexGrid>(form_->fgCircuit[static_cast<size_t>(i)], right);
    rightLayout->addWidget(listings_[static_cast<size_t>(i)]->Table(), 1);
    listings_[static_cast<size_t>(i)]->mouseUp = [this, i](int32_t button, int32_t x) {
      form_->fgCircuit_MouseUp(i, button, x);
    };
  }
  split->addWidget(left);
  split->addWidget(right);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(split);
  setCentralWidget(central);
  resize(16404 / 15, 5268 / 15);

  circuits_->currentChanged = [this] { form_->fgCircuits_SelChange(); };
  QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { form_->TabStrip1_Click(tab); });
  QObject::connect(nets_, &QComboBox::currentIndexChanged, this, [this](int i) { form_->cmbCircuitNets_Click(i); });
  QObject::connect(runMacro_, &QPushButton::clicked, this, [this] {
    runMacro_->setEnabled(false);
    form_->cmdRunMacro_Click();
    runMacro_->setEnabled(true);
  });
  BuildMenus();
}

CircuitDesignWindow::~CircuitDesignWindow() = default;

void CircuitDesignWindow::BuildMenus() {
  std::map<std::string, QMenu*> menus;
  for (const auto& entry : frmCircuitDesign::MenuEntries()) {
    QMenu*& menu = menus[entry.menu];
    if (!menu) menu = menuBar()->addMenu(entry.menu);
    QMenu* target = menu;
    if (*entry.submenu) {
      QMenu*& sub = menus[std::string(entry.menu) + "|" + entry.submenu];
      if (!sub) sub = menu->addMenu(entry.submenu);
      target = sub;
    }
    const std::string caption = frmCircuitDesign::MenuCaption(entry);
    if (caption == "-") {
      target->addSeparator();
      continue;
    }
    QAction* action = target->addAction(QString::fromStdString(caption));
    if (*entry.shortcut) action->setShortcut(QKeySequence(entry.shortcut));
    const std::string control = entry.control;
    const int16_t index = entry.index;
    QObject::connect(action, &QAction::triggered, this, [this, control, index] { form_->MenuClick(control, index); });
    actions_.emplace_back(control + "(" + std::to_string(index) + ")", action);
  }
  addProbe_ = new QMenu("Add Probe", this);
  QAction* add = addProbe_->addAction("Add Probe To Test Connector Pin");
  actions_.emplace_back("mnuAddProbe(0)", add);
}

QAction* CircuitDesignWindow::MenuAction(const std::string& control, int index) const {
  const std::string key = control + "(" + std::to_string(index) + ")";
  for (const auto& [k, action] : actions_)
    if (k == key) return action;
  return nullptr;
}

void CircuitDesignWindow::keyPressEvent(QKeyEvent* event) {
  // Esc stops a running probes macro between nets.
  if (event->key() == Qt::Key_Escape && form_->Running()) {
    Program().flags.gbRunCancel = true;
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void CircuitDesignWindow::closeEvent(QCloseEvent* event) {
  if (form_->Running()) {
    Program().flags.gbRunCancel = true;
    event->ignore();
    return;
  }
  form_->Form_Unload();
  QMainWindow::closeEvent(event);
}

}  // namespace qx
