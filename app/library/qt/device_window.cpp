#include "app/library/qt/device_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "app/base/device_types.h"
#include "app/library/pin_lists.h"
#include "app/library/qt/defaults_window.h"
#include "app/probes/completion.h"
#include "platform/qt/qt_paint.h"
#include "platform/qt/qt_tree_view.h"

namespace qx {

namespace {
QString DeviceWindowText(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

DeviceWindow::DeviceWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmDevice");
  setWindowTitle("Device Editor");
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  tabs_ = new QTabWidget(splitter);
  tabs_->setObjectName("TabStrip1");
  const char* tabNames[] = {"Devices", "Library", "PDL"};
  for (int i = 0; i < 3; ++i) {
    auto& tree = state_.LibraryTree(i);
    libraryViews_[static_cast<size_t>(i)] = std::make_unique<platform::QtTreeView>(tree, tabs_);
    QTreeView* view = libraryViews_[static_cast<size_t>(i)]->View();
    view->setObjectName(QString("tvLibrary%1").arg(i));
    tabs_->addTab(view, tabNames[i]);
  }

  auto* panel = new QWidget(splitter);
  auto* column = new QVBoxLayout(panel);
  auto* top = new QHBoxLayout;
  name_ = new QLabel(panel);
  name_->setObjectName("lblDeviceName");
  name_->setAutoFillBackground(true);
  QPalette white = name_->palette();
  white.setColor(QPalette::Window, Qt::white);
  name_->setPalette(white);
  type_ = new QComboBox(panel);
  type_->setObjectName("cmbType");
  for (const auto& key : DeviceTypeKeys()) type_->addItem(DeviceWindowText(key));
  top->addWidget(name_, 3);
  top->addWidget(type_, 2);
  column->addLayout(top);
  auto* descRow = new QHBoxLayout;
  descRow->addWidget(new QLabel("Desc", panel));
  description_ = new QLineEdit(panel);
  description_->setObjectName("txtDesc");
  descRow->addWidget(description_);
  column->addLayout(descRow);
  deviceView_ = std::make_unique<platform::QtTreeView>(state_.DeviceTree(), panel);
  deviceView_->View()->setObjectName("tvDevice");
  // The value panel: value and limit boxes with the DC resistance, or the on/off options.
  auto* valueRow = new QHBoxLayout;
  picValues_ = new QWidget(panel);
  picValues_->setObjectName("picValues");
  auto* boxes = new QHBoxLayout(picValues_);
  boxes->setContentsMargins(0, 0, 0, 0);
  const char* const labelNames[] = {"lblValue", "lblTol0", "lblTol1", "lblDCRes"};
  const char* const labelCaptions[] = {"Value", "+Tol", "-Tol", "DC Res"};
  for (size_t i = 0; i < 4; ++i) {
    valueLabels_[i] = new QLabel(labelCaptions[i], picValues_);
    valueLabels_[i]->setObjectName(labelNames[i]);
    values_[i] = new QLineEdit(picValues_);
    values_[i]->setObjectName(QString("txtValues%1").arg(i));
    boxes->addWidget(valueLabels_[i]);
    boxes->addWidget(values_[i]);
    // Enter reads the box (messages on); leaving it after typing reads it as well.
    connect(values_[i], &QLineEdit::returnPressed, this, [this, i] {
      state_.ApplyValueEntry(static_cast<int32_t>(i), values_[i]->text().toStdString(), true);
      values_[i]->setModified(false);
      RefreshPanel();
    });
    connect(values_[i], &QLineEdit::editingFinished, this, [this, i] {
      if (!values_[i]->isModified()) return;
      values_[i]->setModified(false);
      state_.ApplyValueEntry(static_cast<int32_t>(i), values_[i]->text().toStdString(), true);
      RefreshPanel();
    });
  }
  picOnOff_ = new QWidget(panel);
  picOnOff_->setObjectName("picOnOff");
  auto* onOff = new QHBoxLayout(picOnOff_);
  onOff->setContentsMargins(0, 0, 0, 0);
  const char* const optionCaptions[] = {"Open (Off)", "Closed (On)"};
  for (size_t i = 0; i < 2; ++i) {
    options_[i] = new QRadioButton(optionCaptions[i], picOnOff_);
    options_[i]->setObjectName(QString("optValue%1").arg(i));
    onOff->addWidget(options_[i]);
    connect(options_[i], &QRadioButton::clicked, this, [this, i] {
      state_.SetValueOption(static_cast<int32_t>(i));
      RefreshPanel();
    });
  }
  noTest_ = new QCheckBox("No Test", panel);
  noTest_->setObjectName("chkNoTest");
  replaceable_ = new QCheckBox("Replaceable", panel);
  replaceable_->setObjectName("chkReplaceable");
  allowZero_ = new QCheckBox("Allow Zero Value", panel);
  allowZero_->setObjectName("chkAllowZeroVal");
  connect(noTest_, &QCheckBox::clicked, this, [this](bool on) {
    state_.SetElementNoTest(on);
    RefreshPanel();
  });
  connect(replaceable_, &QCheckBox::clicked, this, [this](bool on) {
    state_.SetElementReplaceable(on);
    RefreshPanel();
  });
  connect(allowZero_, &QCheckBox::clicked, this, [this](bool on) {
    state_.SetAllowZeroValue(on);
    RefreshPanel();
  });
  valueRow->addWidget(picValues_, 1);
  valueRow->addWidget(picOnOff_, 1);
  valueRow->addWidget(noTest_);
  valueRow->addWidget(replaceable_);
  valueRow->addWidget(allowZero_);
  column->addLayout(valueRow);
  column->addWidget(deviceView_->View(), 1);
  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton("Add To Part", panel);
  add_->setObjectName("cmdAdd");
  save_ = new QPushButton("Save", panel);
  save_->setObjectName("cmdOK");
  cancel_ = new QPushButton("Cancel", panel);
  cancel_->setObjectName("cmdCancel");
  trackParts_ = new QCheckBox("Track Parts", panel);
  trackParts_->setObjectName("chkTrackParts");
  trackParts_->setChecked(state_.TrackParts());
  promptToSave_ = new QCheckBox("Prompt To Save", panel);
  promptToSave_->setObjectName("chkPromptToSave");
  promptToSave_->setChecked(state_.PromptToSave());
  buttons->addWidget(add_);
  buttons->addWidget(trackParts_);
  buttons->addWidget(promptToSave_);
  buttons->addStretch(1);
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);
  column->addLayout(buttons);
  splitter->setStretchFactor(1, 1);
  auto* outer = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  // "File" > "New": opening the menu turns the add-device mode on, so the type items make devices.
  QMenu* file = menus->addMenu("File");
  file->setObjectName("mnuFile");
  connect(file, &QMenu::aboutToShow, this, [this] { state_.SetAddDeviceMenu(true); });
  QMenu* newMenu = file->addMenu("New");
  newMenu->setObjectName("mnuSetDevice");
  const auto runTypeItem = [this](const std::string& caption) {
    state_.RunTypeMenuItem(caption);
    RefreshPanel();
  };
  for (const auto& entry : DeviceEditorState::NewTypeMenus()) {
    if (entry.items.empty()) {
      QAction* a = newMenu->addAction(DeviceWindowText(entry.caption));
      a->setObjectName(DeviceWindowText("mnuNew" + entry.caption));
      connect(a, &QAction::triggered, this, [runTypeItem, caption = entry.caption] { runTypeItem(caption); });
      continue;
    }
    QMenu* sub = newMenu->addMenu(DeviceWindowText(entry.caption));
    sub->setObjectName(DeviceWindowText("mnuSet" + entry.caption));
    for (const auto& caption : entry.items)
      connect(sub->addAction(DeviceWindowText(caption)), &QAction::triggered, this,
              [runTypeItem, caption] { runTypeItem(caption); });
    if (entry.caption == "Resistor") {
      QMenu* packs = sub->addMenu("Resistor Package");
      packs->setObjectName("RPackMenu");
      const char* const packCaptions[] = {"General", "Common Pin", "Adjacent Pin Connections",
                                          "Opposite Pin Connections"};
      for (int32_t k = 0; k < 4; ++k)
        connect(packs->addAction(packCaptions[k]), &QAction::triggered, this, [this, k] {
          state_.RunResistorPackMenu(k);
          RefreshPanel();
        });
    }
  }
  const auto addEdit = [this](QMenu* menu, const char* caption, const char* objectName, auto command) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(objectName);
    connect(a, &QAction::triggered, this, [this, command] {
      command(state_);
      RefreshPanel();
    });
  };
  // "Open", "Save Device" as a device or part description file, and the library folders.
  addEdit(file, "Open", "mnuFile1", [](DeviceEditorState& s) { s.OpenDeviceFileMenu(); });
  QMenu* saveAs = file->addMenu("Save Device");
  addEdit(saveAs, "As Quorvex XML", "mnuSave0", [](DeviceEditorState& s) { s.SaveDeviceAsXml(); });
  addEdit(saveAs, "As Corvane PDL", "mnuSave1", [](DeviceEditorState& s) { s.SaveDeviceAsPdl(); });
  file->addSeparator();
  QMenu* folders = file->addMenu("Library Directory");
  folders->setObjectName("LibraryPathMenu");
  addEdit(folders, "Set Quorvex Library Directory", "mnuLibraryDir0",
          [](DeviceEditorState& s) { s.SetLibraryFolder(0); });
  addEdit(folders, "Set Corvane Part Description Library (PDL) Directory", "mnuLibraryDir1",
          [](DeviceEditorState& s) { s.SetLibraryFolder(1); });

  // "Edit": the type, rename, clearing, deleting and aliases of the current device and the
  // library.
  QMenu* edit = menus->addMenu("&Edit");
  edit->setObjectName("EditDevice");
  setType_ = edit->addMenu("&Set Type          <Space>");
  setType_->setObjectName("SetTypeMenu");
  QAction* currentType = setType_->addAction(DeviceWindowText(state_.CurrentTypeCaption()));
  currentType->setObjectName("mnuCurrentType0");
  connect(currentType, &QAction::triggered, this, [this, currentType] {
    state_.RunSetTypeMenuItem(currentType->text().toStdString());
    RefreshPanel();
  });
  connect(setType_, &QMenu::aboutToShow, this,
          [this, currentType] { currentType->setText(DeviceWindowText(state_.CurrentTypeCaption())); });
  setType_->addSeparator();
  const auto runSetType = [this](const std::string& caption) {
    state_.RunSetTypeMenuItem(caption);
    RefreshPanel();
  };
  for (const auto& entry : DeviceEditorState::NewTypeMenus()) {
    const std::string caption = entry.caption == "Connector" ? "Co&nnector" : "&" + entry.caption;
    std::vector<std::string> items = entry.items;
    if (entry.caption == "Other") items = {"Other", "TestPoint", "Graphic"};
    if (items.empty()) {
      connect(setType_->addAction(DeviceWindowText(caption)), &QAction::triggered, this,
              [runSetType, c = entry.caption] { runSetType(c); });
      continue;
    }
    QMenu* sub = setType_->addMenu(DeviceWindowText(caption));
    for (const auto& item : items)
      connect(sub->addAction(DeviceWindowText(item)), &QAction::triggered, this,
              [runSetType, item] { runSetType(item); });
  }
  addEdit(edit, "Rename", "mnuRename", [](DeviceEditorState& s) { s.RenameDevice(); });
  QMenu* clear = edit->addMenu("&Clear");
  addEdit(clear, "All Device Values", "mnuDeviceClear0",
          [](DeviceEditorState& s) { s.ClearAllDeviceValues(); });
  clear->addSeparator();
  addEdit(clear, "All Parts From Current Device", "mnuDeviceClear2",
          [](DeviceEditorState& s) { s.ClearPartsFromCurrentDevice(); });
  clear->addSeparator();
  addEdit(clear, "Clear All Parts From All Devices", "mnuDeviceClear4",
          [](DeviceEditorState& s) { s.ClearAllPartsFromAllDevices(); });
  QMenu* deleteMenu = edit->addMenu("Delete");
  addEdit(deleteMenu, "Delete All Unassigned Devices", "mnuDeleteDevices0", [](DeviceEditorState& s) {
    s.DeleteAllUnassignedDevices();
    s.FillDeviceTree();
  });
  QMenu* transistors = edit->addMenu("Add Transistor Element");
  const char* const transistorTypes[] = {"NFET", "NPN", "PFET", "PNP"};
  for (int k = 0; k < 4; ++k) {
    QAction* a = transistors->addAction(transistorTypes[k]);
    a->setObjectName(QString("mnuAddTransistorElement%1").arg(k));
    connect(a, &QAction::triggered, this, [this, type = std::string(transistorTypes[k])] {
      state_.AddTransistorElements(type);
      RefreshPanel();
    });
  }
  QMenu* aliases = edit->addMenu("Aliases");
  aliases->setObjectName("AliasMenu");
  addEdit(aliases, "Add Alias", "mnuAlias0", [](DeviceEditorState& s) { s.RunAliasMenu(0); });
  addEdit(aliases, "Delete Alias", "mnuAlias1", [](DeviceEditorState& s) { s.RunAliasMenu(1); });
  // "Device Defaults" of the shown device: the same items as for all devices, no question.
  QMenu* deviceDefaults = edit->addMenu("Device Defaults");
  deviceDefaults->setObjectName("DeviceDefaultsMenu");
  const std::pair<int, const char*> deviceDefaultItems[] = {
      {0, "Set All"}, {2, "Set Pin Functions"}, {3, "Set Values"}, {4, "Set Tolerances"}};
  for (const auto& [item, caption] : deviceDefaultItems)
    connect(deviceDefaults->addAction(caption), &QAction::triggered, this, [this, item = item] {
      state_.RunDeviceDefaults(item);
      state_.SetDeviceDisplay();
      RefreshPanel();
    });
  connect(edit, &QMenu::aboutToShow, this, [this, aliases, deviceDefaults] {
    aliases->setEnabled(state_.CurrentDevice() != nullptr);
    deviceDefaults->setEnabled(state_.CurrentDevice() != nullptr);
  });
  QMenu* defaults = menus->addMenu("Defaults");
  QAction* editPinMap = defaults->addAction("Edit Pin Map");
  editPinMap->setObjectName("mnuEditPinMap");
  connect(editPinMap, &QAction::triggered, this, [this] {
    if (openForm) openForm("frmPinMap", -1);
  });
  QAction* editDefaults = defaults->addAction("Edit Value Defaults");
  editDefaults->setObjectName("mnuEditValueDefaults");
  connect(editDefaults, &QAction::triggered, this, [this] { (new DefaultsWindow(this))->show(); });
  QAction* setTypes = defaults->addAction("Set Device Types From Part Name");
  connect(setTypes, &QAction::triggered, this, [this] {
    if (openForm) openForm("frmSetPartType", -1);
    state_.RefreshCompletionColors();
  });
  defaults->addSeparator();
  // "Apply Defaults To Device Type": the shown device's type, captioned on opening the menu.
  QMenu* toType = defaults->addMenu("Apply Defaults To Device Type");
  toType->setObjectName("ApplyTypeDefaultsMenu");
  connect(defaults, &QMenu::aboutToShow, this, [this, toType] {
    toType->clear();
    const auto& device = state_.CurrentDevice();
    const std::string type = device ? state_.DeviceType() : std::string();
    toType->setEnabled(device && gfHasValueDefaults(type));
    if (!toType->isEnabled()) return;
    const DeviceDefMenu menu = DeviceEditorState::TypeDefaultsMenu(type);
    for (size_t i = 0; i < menu.items.size(); ++i) {
      const auto& item = menu.items[i];
      if (item.caption == "-") {
        toType->addSeparator();
        continue;
      }
      QAction* a = toType->addAction(DeviceWindowText(item.caption));
      a->setEnabled(item.enabled);
      connect(a, &QAction::triggered, this, [this, type, index = static_cast<int32_t>(i)] {
        state_.RunApplyDefaults(type, index);
        state_.SetDeviceDisplay();
        RefreshPanel();
      });
    }
  });
  QMenu* toAll = defaults->addMenu("Apply Defaults To All Devices");
  const std::pair<int, const char*> applyItems[] = {
      {0, "Set All"}, {2, "Set Pin Functions"}, {3, "Set Values"}, {4, "Set Tolerances"}};
  for (const auto& [item, caption] : applyItems)
    connect(toAll->addAction(caption), &QAction::triggered, this, [this, item = item] {
      state_.RunApplyDefaults("", item);
      RefreshPanel();
    });
  defaults->addSeparator();
  const std::pair<const char*, const char*> ticks[] = {
      {"AutoSetTolDefaults", "Auto Set Tolerance Defaults"},
      {"OverwriteDeviceValues", "Overwrite Existing Values, Tolerances"}};
  QMenu* library = menus->addMenu("Library");
  QMenu* find = menus->addMenu("Find");
  QAction* findDevice = find->addAction("Device");
  findDevice->setObjectName("mnuFindDevice");
  connect(findDevice, &QAction::triggered, this, [this] {
    if (openForm) openForm("frmSearch", 3);
  });
  connect(library->addAction("Merge Devices From Library"), &QAction::triggered, this, [this] {
    state_.MergeDevicesFromLibrary();
    state_.FillDeviceTree();
    state_.RefreshCompletionColors();
    RefreshPanel();
  });
  library->addSeparator();
  const std::pair<const char*, const char*> libraryTicks[] = {
      {"AutoMergeDevices", "Auto Merge On Add Board To Fixture"},
      {"SkipCompleteDevices", "Skip Completed Devices"}};
  const auto addTick = [this](QMenu* menu, const char* key, const char* caption) {
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    a->setChecked(state_.SettingTicked(key));
    connect(a, &QAction::triggered, this, [this, a, key] { a->setChecked(state_.ToggleSetting(key)); });
  };
  for (const auto& [key, caption] : ticks) addTick(defaults, key, caption);
  for (const auto& [key, caption] : libraryTicks) addTick(library, key, caption);
  outer->setMenuBar(menus);
  outer->addWidget(splitter);
  resize(800, 560);

  connect(description_, &QLineEdit::editingFinished, this, [this] {
    state_.SetDescription(description_->text().toStdString());
    RefreshPanel();
  });
  // A type picked in the list by the user retypes the current device.
  connect(type_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || !state_.CurrentDevice()) return;
    state_.RunSetDeviceTypeMenu(type_->itemText(index).toStdString());
    RefreshPanel();
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    state_.Save();
    RefreshPanel();
  });
  // "Cancel" puts the device back as it was shown and closes without asking.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    state_.Cancel();
    RefreshPanel();
    close();
  });
  connect(trackParts_, &QCheckBox::toggled, this, [this](bool on) { state_.SetTrackParts(on); });
  connect(promptToSave_, &QCheckBox::toggled, this, [this](bool on) { state_.SetPromptToSave(on); });

  state_.DisplayChanged = [this] { RefreshPanel(); };
  // The definition tree's menus as the logic prepared them; the commands behind the items follow
  // the chosen index.
  state_.RunMenu = [this](const DeviceDefMenu& menu) {
    QMenu popup(this);
    popup.setTitle(DeviceWindowText(menu.caption));
    // Each action carries the answer it gives: its index, or the sub-choice of its submenu.
    const auto addItem = [](QMenu& to, const DeviceDefMenuItem& item, int32_t answer) {
      QAction* a = item.caption == "-" ? to.addSeparator() : to.addAction(DeviceWindowText(item.caption));
      a->setVisible(item.visible);
      a->setEnabled(item.enabled);
      a->setData(answer);
      return a;
    };
    for (size_t i = 0; i < menu.items.size(); ++i) {
      const auto& item = menu.items[i];
      const auto index = static_cast<int32_t>(i);
      if (item.items.empty()) {
        addItem(popup, item, index);
        continue;
      }
      QMenu* sub = popup.addMenu(DeviceWindowText(item.caption));
      sub->menuAction()->setVisible(item.visible);
      sub->setEnabled(item.enabled);
      for (size_t k = 0; k < item.items.size(); ++k)
        addItem(*sub, item.items[k], DeviceDefSubChoice(index, static_cast<int32_t>(k)));
    }
    QAction* chosen = popup.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : -1;
  };
  state_.FillDeviceTree();
  state_.FillDeviceLibraryTree();
  state_.FillPDLLibraryTree();
  RefreshPanel();
}

DeviceWindow::~DeviceWindow() {
  // The views go before the trees they show.
  deviceView_.reset();
  for (auto& v : libraryViews_) v.reset();
}

void DeviceWindow::SetPart(qsb::Part* part) {
  state_.SetPart(part);
  RefreshPanel();
}

void DeviceWindow::ShowDevice(const std::shared_ptr<qsb::Device>& device, bool force) {
  if (!state_.ShowDevice(device, force)) {
    RefreshPanel();
    return;
  }
  state_.ShowDeviceInTree(state_.LibraryTree(0), device.get());
  RefreshPanel();
}

void DeviceWindow::keyPressEvent(QKeyEvent* event) {
  // Space pops "Set Type" up below the type list, except while typing a description; Esc ends
  // the connection by mouse.
  if (event->key() == Qt::Key_Space && !description_->hasFocus()) {
    setType_->popup(type_->mapToGlobal(QPoint(0, type_->height())));
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    state_.EscapePressed();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DeviceWindow::closeEvent(QCloseEvent* event) {
  if (state_.PromptToSaveDevice() == 2) {
    RefreshPanel();
    event->ignore();
    return;
  }
  event->accept();
}

void DeviceWindow::RefreshPanel() {
  name_->setText(DeviceWindowText(state_.DeviceName()));
  QPalette p = name_->palette();
  p.setColor(QPalette::WindowText, platform::qtpaint::ToQColor(state_.DeviceNameColor()));
  name_->setPalette(p);
  const int typeIndex = type_->findText(DeviceWindowText(state_.DeviceType()));
  type_->setCurrentIndex(typeIndex);
  if (!description_->hasFocus()) description_->setText(DeviceWindowText(state_.Description()));
  add_->setEnabled(state_.AddToPartEnabled());
  trackParts_->setChecked(state_.TrackParts());
  save_->setEnabled(state_.Modified());
  RefreshValuePanel();
}

void DeviceWindow::RefreshValuePanel() {
  const bool hasValue = state_.CurrentValue() != nullptr;
  const bool onOff = hasValue && state_.ShowOnOffOptions();
  picOnOff_->setVisible(onOff);
  picValues_->setVisible(!onOff && (hasValue || state_.ShowDCResistance()));
  for (int32_t i = 0; i < 4; ++i) {
    QLineEdit* box = values_[static_cast<size_t>(i)];
    const bool shown = i == 0   ? hasValue
                       : i == 3 ? state_.ShowDCResistance()
                                : hasValue && state_.ShowToleranceBoxes();
    box->setVisible(shown);
    valueLabels_[static_cast<size_t>(i)]->setVisible(shown);
    if (i < 3) valueLabels_[static_cast<size_t>(i)]->setText(DeviceWindowText(state_.ValueCaption(i)));
    if (!box->hasFocus() || !box->isModified()) box->setText(DeviceWindowText(state_.ValueBoxText(i)));
    const int32_t completion = state_.ValueBoxCompletion(i);
    QPalette p = box->palette();
    const QColor color = completion < 0 ? QColor(Qt::black)
                                        : platform::qtpaint::ToQColor(gfGetCompletionColor(completion, true));
    p.setColor(QPalette::Text, color);
    box->setPalette(p);
  }
  options_[static_cast<size_t>(state_.ValueOption())]->setChecked(true);
  noTest_->setVisible(state_.ShowNoTestReplace());
  replaceable_->setVisible(state_.ShowNoTestReplace());
  noTest_->setChecked(state_.ElementNoTest());
  replaceable_->setChecked(state_.ElementReplaceable());
  allowZero_->setVisible(state_.ShowAllowZeroValue());
  allowZero_->setChecked(state_.AllowZeroValue());
}

}  // namespace qx
