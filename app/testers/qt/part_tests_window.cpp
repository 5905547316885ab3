#include "app/testers/qt/part_tests_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/testers/part_tests_form.h"
#include "platform/qt/qt_keys.h"

namespace qx {

namespace {

constexpr const char* kPartTestKindCaptions[] = {"None",          "In-Circuit", "TestJet",     "Library",
                                                 "Boundary Scan", "Connect",    "VTEP",        "Cover Extend"};
constexpr const char* kPartTestTabKeys[] = {"InCircuit", "TestJet", "Library", "BoundaryScan",
                                            "Connect",   "VTEP",    "CoverExtend"};

QString PartTestsText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

PartTestsWindow::PartTestsWindow(frmPartTests& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("frmPartTests");
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  QMenu* edit = bar->addMenu("Edit");
  QAction* onClick = edit->addAction("Add Current Test To Part On Mouse Click");
  onClick->setObjectName("mnuEdit0");
  QAction* toDevice = edit->addAction("Add Tests To All Parts On Device");
  toDevice->setObjectName("mnuEdit1");
  connect(onClick, &QAction::triggered, this, [this] { form_.AddCurrentTestOnMouseClick(); });
  connect(toDevice, &QAction::triggered, this, [this] {
    form_.AddTestsToAllPartsOnDevice();
    ShowState();
  });
  edit->addSeparator();
  QAction* preAmps = edit->addAction("Edit TestJet Pre-Amplifiers");
  preAmps->setObjectName("mnuEdit3");
  connect(preAmps, &QAction::triggered, this, [this] {
    if (editPreAmps) editPreAmps();
  });
  edit->addSeparator();
  QMenu* resize = edit->addMenu("Resize Current TestJet");
  QAction* fromMarks = resize->addAction("Size From Mark1 To Mark2");
  fromMarks->setObjectName("mnuResizeTestJet0");
  connect(fromMarks, &QAction::triggered, this, [this] {
    form_.SizeFromMarkers();
    ShowState();
  });
  QMenu* defaults = bar->addMenu("Defaults");
  methodDefaults_ = defaults->addMenu("TestJet Method");
  for (int m = 0; m < static_cast<int>(form_.methodNames.size()); ++m) {
    QAction* item = methodDefaults_->addAction(QString::fromStdString(form_.methodNames[static_cast<size_t>(m)]));
    item->setObjectName(QString("mnuMethodDefault%1").arg(m));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, m] { form_.SetMethodDefault(m); });
  }
  connect(defaults, &QMenu::aboutToShow, this, [this] {
    const auto items = methodDefaults_->actions();
    for (int m = 0; m < items.size(); ++m) items[m]->setChecked(m == form_.MethodDefault());
  });
  layout->setMenuBar(bar);

  auto* boxes = new QGridLayout;
  for (int k = 0; k < frmPartTests::kKinds; ++k) {
    auto* box = new QCheckBox(kPartTestKindCaptions[k]);
    box->setObjectName(QString("chkPartTests%1").arg(k));
    boxes->addWidget(box, k / 4, k % 4);
    kinds_[static_cast<size_t>(k)] = box;
    connect(box, &QCheckBox::clicked, this, [this, k](bool checked) {
      form_.ClickKind(k, checked);
      ShowState();
    });
  }
  layout->addLayout(boxes);
  auto* flags = new QHBoxLayout;
  noTest_ = new QCheckBox("No Test");
  noTest_->setObjectName("chkNoTest");
  testable_ = new QCheckBox("Testable");
  testable_->setObjectName("chkTestable");
  connect(noTest_, &QCheckBox::clicked, this, [this](bool checked) { form_.ClickNoTest(checked); });
  connect(testable_, &QCheckBox::clicked, this, [this](bool checked) { form_.ClickTestable(checked); });
  flags->addWidget(noTest_);
  flags->addWidget(testable_);
  layout->addLayout(flags);

  tabs_ = new QTabBar;
  tabs_->setObjectName("TabStrip1");
  for (int k = 1; k < frmPartTests::kKinds; ++k) {
    const int index = tabs_->addTab(kPartTestKindCaptions[k]);
    tabs_->setTabData(index, kPartTestTabKeys[k - 1]);
  }
  tabs_->setTabText(4, "Connect");
  connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0) return;
    form_.TabClick(index + 1);
    ShowState();
  });
  layout->addWidget(tabs_);

  panels_ = new QStackedWidget;
  panels_->setObjectName("Picture1");
  // Panel 0: in-circuit.
  auto* inCircuit = new QWidget;
  auto* icLayout = new QGridLayout(inCircuit);
  auto* adjustFrame = new QGroupBox("Adjust Option");
  auto* adjustLayout = new QVBoxLayout(adjustFrame);
  const char* adjustCaptions[] = {"None", "Fast", "Accurate"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(adjustCaptions[i]);
    button->setObjectName(QString("optAdjust%1").arg(i));
    adjustLayout->addWidget(button);
    adjust_[static_cast<size_t>(i)] = button;
    connect(button, &QRadioButton::clicked, this, [this, i] { form_.ClickAdjust(i); });
  }
  icLayout->addWidget(adjustFrame, 0, 0, 3, 1);
  icLayout->addWidget(new QLabel("Tolerance Multiplyer"), 0, 1);
  tolMult_ = new QLineEdit;
  tolMult_->setObjectName("txttolMult");
  connect(tolMult_, &QLineEdit::editingFinished, this, [this] {
    form_.TolMultLostFocus(tolMult_->text().toStdString());
    ShowState();
  });
  icLayout->addWidget(tolMult_, 0, 2);
  remoteSense_ = new QCheckBox("Remote Sensing");
  remoteSense_->setObjectName("chkRemoteSense");
  connect(remoteSense_, &QCheckBox::clicked, this, [this](bool checked) { form_.ClickRemoteSensing(checked); });
  icLayout->addWidget(remoteSense_, 1, 1, 1, 2);
  currentLabel_ = new QLabel("Diode Current");
  currentLabel_->setObjectName("lblDiode");
  current_ = new QLineEdit;
  current_->setObjectName("txtCurrent");
  connect(current_, &QLineEdit::editingFinished, this, [this] {
    form_.CurrentLostFocus(current_->text().toStdString());
    ShowState();
  });
  icLayout->addWidget(currentLabel_, 2, 1);
  icLayout->addWidget(current_, 2, 2);
  panels_->addWidget(inCircuit);
  // Panel 1: the sensor plate.
  auto* sensor = new QWidget;
  auto* sensorLayout = new QGridLayout(sensor);
  auto* probing = new QGroupBox("TestJet Probing");
  probing->setObjectName("framProbing");
  auto* probingLayout = new QVBoxLayout(probing);
  method_ = new QComboBox;
  method_->setObjectName("cmbTestMethod");
  for (const std::string& name : form_.methodNames) method_->addItem(QString::fromStdString(name));
  connect(method_, &QComboBox::activated, this, [this](int index) { form_.ClickMethod(index); });
  probingLayout->addWidget(method_);
  preAmpFrame_ = new QGroupBox("Pre-Amplifier");
  preAmpFrame_->setObjectName("framPreAmp");
  auto* preAmpLayout = new QVBoxLayout(preAmpFrame_);
  preAmp_ = new QComboBox;
  preAmp_->setObjectName("cmbPreAmp");
  connect(preAmp_, &QComboBox::activated, this, [this](int index) {
    form_.ClickPreAmp(index);
    ShowState();
  });
  preAmpLayout->addWidget(preAmp_);
  auto* plate = new QGroupBox("Plate Size");
  plate->setObjectName("framPlateSize");
  auto* plateLayout = new QGridLayout(plate);
  const char* plateCaptions[] = {"Width", "Height", "X Center", "Y Center"};
  for (int i = 0; i < 4; ++i) {
    auto* box = new QLineEdit;
    box->setObjectName(QString("txtPlateSize%1").arg(i));
    plateSize_[static_cast<size_t>(i)] = box;
    plateLayout->addWidget(new QLabel(plateCaptions[i]), i, 0);
    plateLayout->addWidget(box, i, 1);
    connect(box, &QLineEdit::editingFinished, this, [this, i, box] {
      form_.PlateSizeLostFocus(i, box->text().toStdString());
      ShowState();
    });
  }
  sensorLayout->addWidget(probing, 0, 0);
  sensorLayout->addWidget(preAmpFrame_, 1, 0);
  sensorLayout->addWidget(plate, 0, 1, 2, 1);
  panels_->addWidget(sensor);
  // Panel 2: library.
  auto* library = new QWidget;
  auto* libLayout = new QVBoxLayout(library);
  upstreamDisable_ = new QCheckBox("Upstream Disable");
  upstreamDisable_->setObjectName("chkUpstreamDisable");
  upstreamCondition_ = new QCheckBox("Upstream Condition");
  upstreamCondition_->setObjectName("chkUpstreamCondition");
  connect(upstreamDisable_, &QCheckBox::clicked, this, [this](bool c) { form_.ClickUpstreamDisable(c); });
  connect(upstreamCondition_, &QCheckBox::clicked, this, [this](bool c) { form_.ClickUpstreamCondition(c); });
  libLayout->addWidget(upstreamDisable_);
  libLayout->addWidget(upstreamCondition_);
  const char* libraryCaptions[] = {"Safeguard", "Back Trace"};
  for (int i = 0; i < 2; ++i) {
    auto* box = new QCheckBox(libraryCaptions[i]);
    box->setObjectName(QString("chkLibraryOptions%1").arg(i));
    libraryOptions_[static_cast<size_t>(i)] = box;
    connect(box, &QCheckBox::clicked, this, [this, i](bool c) { form_.ClickLibraryOption(i, c); });
    libLayout->addWidget(box);
  }
  panels_->addWidget(library);
  // Panels 3 and 4: boundary scan and connect have no options.
  panels_->addWidget(new QWidget);
  panels_->addWidget(new QWidget);
  layout->addWidget(panels_);

  layout->addWidget(new QLabel("Failure Message"));
  failure_ = new QLineEdit;
  failure_->setObjectName("txtFailureMsg");
  connect(failure_, &QLineEdit::editingFinished, this,
          [this] { form_.FailureMessageLostFocus(failure_->text().toStdString()); });
  layout->addWidget(failure_);

  form_.Load();
  ShowState();
}

void PartTestsWindow::closeEvent(QCloseEvent* event) {
  form_.Unload();
  QWidget::closeEvent(event);
}

void PartTestsWindow::SetPart(qsb::Part* part, int32_t kind) {
  form_.SetPart(part, kind);
  ShowState();
}

void PartTestsWindow::ShowState() {
  const QSignalBlocker blockTabs(tabs_);
  setWindowTitle(PartTestsText(form_.caption));
  for (size_t k = 0; k < kinds_.size(); ++k) {
    const QSignalBlocker block(kinds_[k]);
    kinds_[k]->setChecked(form_.kindChecked[k]);
    kinds_[k]->setEnabled(form_.kindsEnabled);
  }
  for (QCheckBox* box : {noTest_, testable_}) {
    const QSignalBlocker block(box);
    box->setEnabled(form_.flagsEnabled);
  }
  noTest_->setChecked(form_.noTest);
  testable_->setChecked(form_.testable);
  if (form_.tab >= 1) tabs_->setCurrentIndex(form_.tab - 1);
  panels_->setCurrentIndex(form_.panel);
  {
    const QSignalBlocker block(failure_);
    failure_->setText(PartTestsText(form_.failureMessage));
    failure_->setEnabled(form_.failureEnabled);
  }
  for (size_t i = 0; i < adjust_.size(); ++i) {
    const QSignalBlocker block(adjust_[i]);
    adjust_[i]->setChecked(form_.adjust == static_cast<int32_t>(i));
    adjust_[i]->setEnabled(form_.inCircuitEnabled);
  }
  {
    const QSignalBlocker block(tolMult_);
    tolMult_->setText(PartTestsText(form_.tolMult));
    tolMult_->setEnabled(form_.inCircuitEnabled);
  }
  {
    const QSignalBlocker block(remoteSense_);
    remoteSense_->setChecked(form_.remoteSensing);
    remoteSense_->setEnabled(form_.inCircuitEnabled);
  }
  currentLabel_->setText(PartTestsText(form_.currentLabel));
  currentLabel_->setVisible(form_.currentVisible);
  {
    const QSignalBlocker block(current_);
    current_->setText(PartTestsText(form_.current));
    current_->setVisible(form_.currentVisible);
    current_->setEnabled(form_.inCircuitEnabled);
  }
  for (QCheckBox* box : {upstreamDisable_, upstreamCondition_, libraryOptions_[0], libraryOptions_[1]}) {
    const QSignalBlocker block(box);
    box->setEnabled(form_.libraryEnabled);
  }
  {
    const QSignalBlocker blockPreAmp(preAmp_);
    const QSignalBlocker blockMethod(method_);
    preAmp_->clear();
    for (const std::string& name : form_.preAmpNames) preAmp_->addItem(QString::fromStdString(name));
    preAmp_->setCurrentIndex(form_.preAmpIndex);
    method_->setCurrentIndex(form_.methodIndex < method_->count() ? form_.methodIndex : -1);
    preAmp_->setEnabled(form_.sensorEnabled);
    method_->setEnabled(form_.sensorEnabled);
    preAmpFrame_->setTitle(QString::fromStdString(form_.preAmpCaption));
    for (size_t i = 0; i < plateSize_.size(); ++i) {
      const QSignalBlocker block(plateSize_[i]);
      plateSize_[i]->setText(PartTestsText(form_.plateSize[i]));
      plateSize_[i]->setEnabled(form_.sensorEnabled);
    }
  }
  upstreamDisable_->setChecked(form_.upstreamDisable);
  upstreamCondition_->setChecked(form_.upstreamCondition);
  libraryOptions_[0]->setChecked(form_.libraryOptions[0]);
  libraryOptions_[1]->setChecked(form_.libraryOptions[1]);
}

void PartTestsWindow::keyPressEvent(QKeyEvent* event) {
  if (form_.KeyDown(platform::VirtualKeyOf(event->key()), platform::ShiftBitsOf(event->modifiers()))) return;
  QWidget::keyPressEvent(event);
}

}  // namespace qx
