#include "app/testers/qt/completion_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace qx {
namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// A colour number (0x00BBGGRR) as a swatch's style.
QString SwatchStyle(int32_t color) {
  const QColor c(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  return QString("background-color: %1").arg(c.name());
}

}  // namespace

CompletionWindow::CompletionWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmCompletion");
  setWindowTitle("Progress Track Options");
  auto* layout = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  layout->setMenuBar(menus);

  auto* top = new QGroupBox("Tester/Test Plan", this);
  auto* topLayout = new QVBoxLayout(top);
  testers_ = new QComboBox(top);
  plans_ = new QComboBox(top);
  topLayout->addWidget(testers_);
  topLayout->addWidget(plans_);
  layout->addWidget(top);

  tabs_ = new QTabBar(this);
  for (const char* key : {"Tester", "Board", "Probes"}) tabs_->setTabData(tabs_->addTab(key), QString(key));
  layout->addWidget(tabs_);

  // The "Tester" topic: "Define Logic Families" on the panel, the rest in its frame.
  for (size_t p = 0; p < panels_.size(); ++p) {
    panels_[p] = new QWidget(this);
    new QVBoxLayout(panels_[p]);
    layout->addWidget(panels_[p]);
  }
  testerBoxes_[3] = new QCheckBox("Define Logic Families", panels_[0]);
  panels_[0]->layout()->addWidget(testerBoxes_[3]);
  frames_[0] = new QGroupBox("Power And Ground", panels_[0]);
  auto* power = new QGridLayout(frames_[0]);
  const char* testerCaptions[] = {"Identify Fixed Nets", "Define Power Supplies", "Identify Ground Nets"};
  for (int i = 0; i < 3; ++i) {
    testerBoxes_[static_cast<size_t>(i)] = new QCheckBox(testerCaptions[i], frames_[0]);
    power->addWidget(testerBoxes_[static_cast<size_t>(i)], i, 0, 1, 3);
  }
  powerProbes_[0] = new QLineEdit(frames_[0]);
  powerProbes_[1] = new QLineEdit(frames_[0]);
  groundProbes_ = new QLineEdit(frames_[0]);
  powerReturn_ = new QCheckBox("Include Power Return Probes", frames_[0]);
  power->addWidget(new QLabel("One Probe Per", frames_[0]), 3, 0);
  power->addWidget(powerProbes_[0], 3, 1);
  power->addWidget(new QLabel("mA", frames_[0]), 3, 2);
  power->addWidget(new QLabel("One Probe Per", frames_[0]), 4, 0);
  power->addWidget(groundProbes_, 4, 1);
  power->addWidget(new QLabel("Signal Nets", frames_[0]), 4, 2);
  power->addWidget(powerReturn_, 5, 0, 1, 3);
  power->addWidget(new QLabel("Additional Probes", frames_[0]), 6, 0);
  power->addWidget(powerProbes_[1], 6, 1);
  panels_[0]->layout()->addWidget(frames_[0]);

  frames_[1] = new QGroupBox("Device Definition", panels_[1]);
  auto* board = new QVBoxLayout(frames_[1]);
  const char* cbCaptions[] = {"Logic Device Pin Functions",
                              "Passive Semiconductor  Pin Functions",
                              "Passive Packages Circuit Definition",
                              "Two Terminal Device Values",
                              "Type All Devices",
                              "All Parts Reference Device",
                              "Two Terminal Device Tolerance"};
  for (size_t i = 0; i < cbDefBoxes_.size(); ++i)
    board->addWidget(cbDefBoxes_[i] = new QCheckBox(cbCaptions[i], frames_[1]));
  panels_[1]->layout()->addWidget(frames_[1]);

  frames_[2] = new QGroupBox("Probes", panels_[2]);
  auto* probes = new QVBoxLayout(frames_[2]);
  const char* probeCaptions[] = {"Include No Connect Nets", "Probe Both Sides Each Net",
                                 "Allow Top Side Probing", "Include Boundary Scan Nets",
                                 "Include Nets On Invisible Parts"};
  for (size_t i = 0; i < probeBoxes_.size(); ++i)
    probes->addWidget(probeBoxes_[i] = new QCheckBox(probeCaptions[i], frames_[2]));
  panels_[2]->layout()->addWidget(frames_[2]);
  for (QGroupBox* frame : frames_) frame->setEnabled(false);

  auto* bottom = new QHBoxLayout;
  auto* colours = new QGroupBox("Color Options", this);
  auto* colourLayout = new QGridLayout(colours);
  const char* colourCaptions[] = {"Incomplete", "Incomplete Don't Care", "Complete"};
  for (int i = 0; i < 3; ++i) {
    swatches_[static_cast<size_t>(i)] = new QPushButton(colours);
    colourLayout->addWidget(swatches_[static_cast<size_t>(i)], i, 0);
    colourLayout->addWidget(new QLabel(colourCaptions[i], colours), i, 1);
  }
  bottom->addWidget(colours);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_ = new QPushButton("OK", this));
  buttons->addWidget(cancel_ = new QPushButton("Cancel", this));
  buttons->addWidget(apply_ = new QPushButton("Apply", this));
  bottom->addLayout(buttons);
  layout->addLayout(bottom);

  // Menus.
  QMenu* file = menus->addMenu("File");
  connect(file->addAction("Open"), &QAction::triggered, this, [this] {
    state_.FileOpen(dialog_);
    ShowState();
  });
  connect(file->addAction("Save"), &QAction::triggered, this, [this] {
    state_.FileSave(dialog_);
    ShowState();
  });
  QMenu* edit = menus->addMenu("Edit");
  connect(edit->addAction("Edit Topics"), &QAction::triggered, this, [this] {
    state_.EditTopics();
    ShowState();
  });
  edit->addSeparator();
  QMenu* tester = menus->addMenu("Tester");
  connect(tester->addAction("Set Default Fixture File"), &QAction::triggered, this, [this] {
    state_.SetDefaultFixtureFile(dialog_);
    ShowState();
  });
  QMenu* plan = menus->addMenu("Test Plan");
  connect(plan->addAction("Add Test Plan"), &QAction::triggered, this, [this] {
    state_.AddTestPlan();
    ShowState();
  });
  connect(plan->addAction("Rename Test Plan"), &QAction::triggered, this, [this] {
    state_.RenameTestPlan();
    ShowState();
  });
  plan->addSeparator();
  connect(plan->addAction("Delete Test Plan"), &QAction::triggered, this, [this] {
    state_.DeleteTestPlan();
    ShowState();
  });
  QMenu* reset = menus->addMenu("Reset");
  const char* presets[] = {"In-Circuit Settings", "Flying Probe Settings",
                           "Manufacturing Defects Analyzer Settings"};
  for (int i = 0; i < 3; ++i)
    connect(reset->addAction(presets[i]), &QAction::triggered, this, [this, i] {
      state_.ResetCriteria(i);
      ShowState();
    });

  // The user's actions; the window's own filling of its controls is not passed on.
  connect(testers_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    state_.ChooseTester(index);
    ShowState();
  });
  connect(plans_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    state_.ChoosePlan(index);
    ShowState();
  });
  auto boxes = [this](auto& array, frmCompletion::Criteria list) {
    for (size_t i = 0; i < array.size(); ++i)
      connect(array[i], &QCheckBox::clicked, this, [this, list, i](bool on) {
        if (showing_) return;
        state_.SetCriterion(list, static_cast<int32_t>(i), on);
        ShowState();
      });
  };
  boxes(testerBoxes_, frmCompletion::Criteria::Tester);
  boxes(cbDefBoxes_, frmCompletion::Criteria::CBDef);
  boxes(probeBoxes_, frmCompletion::Criteria::Probes);
  connect(powerReturn_, &QCheckBox::clicked, this, [this](bool on) {
    if (!showing_) state_.SetIncludePowerReturn(on);
  });
  for (int i = 0; i < 2; ++i)
    connect(powerProbes_[static_cast<size_t>(i)], &QLineEdit::editingFinished, this, [this, i] {
      if (showing_) return;
      state_.PowerProbesLostFocus(i, powerProbes_[static_cast<size_t>(i)]->text().toStdString());
      ShowState();
    });
  connect(groundProbes_, &QLineEdit::editingFinished, this, [this] {
    if (showing_) return;
    state_.GroundProbesLostFocus(groundProbes_->text().toStdString());
    ShowState();
  });
  for (int i = 0; i < 3; ++i)
    connect(swatches_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
      state_.PickColor(i);
      ShowState();
    });
  connect(tabs_, &QTabBar::currentChanged, this, [this](int) { ShowState(); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    state_.Ok();
    EndDialog();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    state_.Cancel();
    EndDialog();
  });
  connect(apply_, &QPushButton::clicked, this, [this] { state_.Apply(); });

  state_.Load();
  ShowState();
}

QAction* CompletionWindow::MenuAction(const QString& caption) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->text() == caption) return a;
  return nullptr;
}

void CompletionWindow::ShowState() {
  showing_ = true;
  setWindowTitle(Qs(state_.Caption()));
  auto fill = [](QComboBox* combo, const platform::ComboBox& items) {
    combo->clear();
    for (int32_t i = 0; i < items.ListCount(); ++i) combo->addItem(Qs(items.List(i)));
    combo->setCurrentIndex(items.ListIndex());
  };
  fill(testers_, state_.TesterCombo());
  fill(plans_, state_.PlanCombo());
  for (size_t p = 0; p < panels_.size(); ++p)
    panels_[p]->setVisible(static_cast<int>(p) == tabs_->currentIndex());
  for (QGroupBox* frame : frames_) frame->setEnabled(state_.TopicsEnabled());
  using C = frmCompletion::Criteria;
  for (size_t i = 0; i < testerBoxes_.size(); ++i)
    testerBoxes_[i]->setChecked(state_.Criterion(C::Tester, static_cast<int32_t>(i)));
  for (size_t i = 0; i < cbDefBoxes_.size(); ++i)
    cbDefBoxes_[i]->setChecked(state_.Criterion(C::CBDef, static_cast<int32_t>(i)));
  for (size_t i = 0; i < probeBoxes_.size(); ++i)
    probeBoxes_[i]->setChecked(state_.Criterion(C::Probes, static_cast<int32_t>(i)));
  powerProbes_[0]->setText(Qs(state_.PowerProbesText(0)));
  powerProbes_[1]->setText(Qs(state_.PowerProbesText(1)));
  groundProbes_->setText(Qs(state_.GroundProbesText()));
  powerReturn_->setChecked(state_.IncludePowerReturn());
  for (size_t i = 0; i < swatches_.size(); ++i) swatches_[i]->setStyleSheet(SwatchStyle(state_.Colors()[i]));
  showing_ = false;
}

void CompletionWindow::EndDialog() { hide(); }

void CompletionWindow::closeEvent(QCloseEvent* event) {
  if (state_.Closed() || state_.CloseBox()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace qx
