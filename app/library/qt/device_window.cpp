#include "app/library/qt/device_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/base/device_types.h"
#include "app/base/qt/form_twips.h"
#include "app/base/tiled_form.h"
#include "app/library/device_type_tables.h"
#include "app/library/pin_lists.h"
#include "app/library/qt/defaults_window.h"
#include "app/probes/completion.h"
#include "platform/qt/qt_paint.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/services.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/event_pump.h"

namespace qx {

namespace {
QString DeviceWindowText(const std::string& text) { return QString::fromStdString(text); }

// Lets the window's events run between two devices of the library merge, so that its Esc is
// seen; installed for the merge only.
class MergeEventPump final : public platform::EventPump {
 public:
  void DoEvents() override { QCoreApplication::processEvents(); }
};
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
  {
    platform::ComboBox keys;  // the device type keys, sorted
    gsFillDeviceTypeCombo(keys);
    for (int32_t i = 0; i < keys.ListCount(); ++i) type_->addItem(DeviceWindowText(keys.List(i)));
  }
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
  // The value and tolerance nodes are edited in place; the logic reads the typed label.
  deviceView_->SetLabelEdit([this](const platform::TreeNode& node, const std::string& text) {
    const bool taken = state_.FinishLabelEdit(node, text);
    RefreshPanel();
    return taken;
  });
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
    values_[i]->installEventFilter(this);  // a key typed marks the device changed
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
    if (state_.SetAllowZeroValue(on)) {
      // The three value boxes are read again, silently, under the new setting.
      for (int32_t i = 0; i < 3; ++i)
        state_.ApplyValueEntry(i, values_[static_cast<size_t>(i)]->text().toStdString(), false);
    }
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
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);
  buttons->addWidget(add_);
  buttons->addWidget(trackParts_);
  buttons->addWidget(promptToSave_);
  buttons->addStretch(1);
  column->addLayout(buttons);
  splitter->setStretchFactor(1, 1);
  // The tree pane keeps a tenth of the window's width when the splitter is released further
  // left; to the right the splitter goes all the way, over the value pane.
  splitter->setCollapsible(0, false);
  splitter->setCollapsible(1, true);
  if (QWidget* trees = splitter->widget(0)) trees->setMinimumWidth(1);
  connect(splitter, &QSplitter::splitterMoved, this, [splitter](int position, int) {
    const int least = splitter->width() / 10;
    if (position >= least) return;
    const int total = splitter->width() - splitter->handleWidth();
    splitter->setSizes({least, std::max(0, total - least)});
  });
  auto* outer = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  std::map<std::string, QMenu*> menuOfPath;
  // "&Edit|&Clear": the submenu "&Clear" of the menu "&Edit", each made once.
  std::function<QMenu*(const std::string&)> menuOf = [&](const std::string& path) -> QMenu* {
    if (auto it = menuOfPath.find(path); it != menuOfPath.end()) return it->second;
    const size_t bar = path.rfind('|');
    QMenu* menu = bar == std::string::npos
                      ? menus->addMenu(DeviceWindowText(path))
                      : menuOf(path.substr(0, bar))->addMenu(DeviceWindowText(path.substr(bar + 1)));
    return menuOfPath[path] = menu;
  };
  // "File" > "New": opening the menu turns the add-device mode on, so the type items make devices.
  QMenu* file = menuOf("File");
  file->setObjectName("mnuFile");
  connect(file, &QMenu::aboutToShow, this, [this] { state_.SetAddDeviceMenu(true); });
  QMenu* newMenu = menuOf("File|New");
  newMenu->setObjectName("mnuSetDevice");
  // Opening "New" first offers to save the shown device's edits (a Cancel there stops nothing).
  connect(newMenu, &QMenu::aboutToShow, this, [this] {
    state_.PromptToSaveDevice();
    RefreshPanel();
  });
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

  // "Edit" > "Set Type": the current device retyped; item 0 repeats the last type chosen.
  QMenu* edit = menuOf("&Edit");
  edit->setObjectName("EditDevice");
  setType_ = menuOf("&Edit|&Set Type          <Space>");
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
  // The keys of "Set Type": Ctrl+R "Resistor", Ctrl+C "Capacitor", Ctrl+D "Diode", Ctrl+I
  // "Inductor", Ctrl+L "Logic", Ctrl+O "Other". A text box with the focus keeps its own copy and
  // paste keys (it takes them before the window's shortcuts).
  const auto setTypeKey = [](QAction* a, const std::string& caption) {
    static const std::map<std::string, const char*> kKeys = {{"Resistor", "Ctrl+R"}, {"Capacitor", "Ctrl+C"},
                                                             {"Diode", "Ctrl+D"},    {"Inductor", "Ctrl+I"},
                                                             {"Logic", "Ctrl+L"},    {"Other", "Ctrl+O"}};
    if (const auto it = kKeys.find(caption); it != kKeys.end()) a->setShortcut(QKeySequence(it->second));
  };
  for (const auto& entry : DeviceEditorState::SetTypeMenus()) {
    const std::string caption = DeviceEditorState::SetTypeMenuLabel(entry.caption);
    if (entry.items.empty()) {
      QAction* a = setType_->addAction(DeviceWindowText(caption));
      setTypeKey(a, entry.caption);
      connect(a, &QAction::triggered, this, [runSetType, c = entry.caption] { runSetType(c); });
      continue;
    }
    QMenu* sub = setType_->addMenu(DeviceWindowText(caption));
    for (const auto& item : entry.items) {
      QAction* a = sub->addAction(DeviceWindowText(item));
      if (item == entry.caption) setTypeKey(a, item);
      connect(a, &QAction::triggered, this, [runSetType, item] { runSetType(item); });
    }
    // Item 4 of "&Resistor": the pack kinds, listed without a command.
    if (entry.caption == "Resistor") {
      QMenu* packs = sub->addMenu("Resistor Package");
      packs->setObjectName("mnuRPack1");
      for (const char* pack : {"General", "Common Pin", "Adjacent Pin Connections", "Opposite Pin Connections"})
        packs->addAction(pack);
    }
  }

  // The commands of the table, each dispatched by its control and index.
  for (const DeviceEditorMenuItem& item : DeviceEditorState::MenuItems()) {
    QMenu* menu = menuOf(item.menu);
    if (std::string(item.caption) == "-") {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(DeviceWindowText(item.caption));
    action->setObjectName(QString("%1_%2").arg(item.control).arg(item.index));
    // "Device Defaults": Ctrl+U "Set Pin Functions", Ctrl+V "Set Value", Ctrl+T "Set Tolerance".
    if (std::string(item.control) == "mnuDeviceDefaults" && item.index >= 2 && item.index <= 4)
      action->setShortcut(QKeySequence(item.index == 2 ? "Ctrl+U" : item.index == 3 ? "Ctrl+V" : "Ctrl+T"));
    connect(
        action, &QAction::triggered, this,
        [this, control = std::string(item.control), index = item.index] { RunMenuCommand(control, index); });
  }
  QMenu* aliases = menuOf("&Edit|Aliases");
  aliases->setObjectName("AliasMenu");
  QMenu* deviceDefaults = menuOf("&Edit|Device Defaults");
  deviceDefaults->setObjectName("DeviceDefaultsMenu");
  connect(edit, &QMenu::aboutToShow, this, [this, aliases, deviceDefaults] {
    aliases->setEnabled(state_.CurrentDevice() != nullptr);
    deviceDefaults->setEnabled(state_.CurrentDevice() != nullptr);
  });

  // "Defaults" > "Apply Defaults To Device Type": the shown device's type, captioned on opening
  // the menu; then the ticks.
  QMenu* defaults = menuOf("Defaults");
  QMenu* toType = new QMenu("Apply Defaults To Device Type", defaults);
  toType->setObjectName("ApplyTypeDefaultsMenu");
  defaults->insertMenu(menuOf("Defaults|Apply Defaults To All Devices")->menuAction(), toType);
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
  const auto addTick = [this](QMenu* menu, const char* key, const char* caption) {
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    a->setChecked(state_.SettingTicked(key));
    connect(a, &QAction::triggered, this, [this, a, key] { a->setChecked(state_.ToggleSetting(key)); });
  };
  defaults->addSeparator();
  addTick(defaults, "AutoSetTolDefaults", "Auto Set Tolerance Defaults");
  addTick(defaults, "OverwriteDeviceValues", "Overwrite Existing Values, Tolerances");
  QMenu* library = menuOf("Library");
  library->addSeparator();
  addTick(library, "AutoMergeDevices", "Auto Merge On Add Board To Fixture");
  library->addSeparator();
  addTick(library, "SkipCompleteDevices", "Skip Completed Devices");
  outer->setMenuBar(menus);
  // Space anywhere but in the description box pops "Set Type" up below the type list (the value
  // boxes take it in eventFilter, as a text box would type it); Esc ends the connection by mouse.
  auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
  connect(space, &QShortcut::activated, this,
          [this] { setType_->popup(type_->mapToGlobal(QPoint(0, type_->height()))); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] {
    state_.EscapePressed();
    RefreshPanel();
  });
  outer->addWidget(splitter);
  resize(800, 560);
  // The panes start with the splitter 3000 twips from the left.
  splitter->setSizes({3000 / kFormTwipsPerPixel, std::max(0, 800 - 3000 / kFormTwipsPerPixel)});

  connect(description_, &QLineEdit::editingFinished, this, [this] {
    state_.SetDescription(description_->text().toStdString());
    RefreshPanel();
  });
  description_->installEventFilter(this);
  // A type picked in the list by the user retypes the current device.
  connect(type_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || !state_.CurrentDevice()) return;
    state_.RunTypeComboChange(type_->itemText(index).toStdString());
    RefreshPanel();
  });
  connect(add_, &QPushButton::clicked, this, [this] {
    state_.AddToPart();
    state_.RefreshCompletionColors();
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
      a->setCheckable(item.checkable);
      a->setChecked(item.checked);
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
      for (size_t k = 0; k < item.items.size(); ++k) {
        const auto& subItem = item.items[k];
        const auto subIndex = static_cast<int32_t>(k);
        if (subItem.items.empty()) {
          addItem(*sub, subItem, DeviceDefSubChoice(index, subIndex));
          continue;
        }
        // A submenu within the submenu ("Add Element" > "Transistor").
        QMenu* inner = sub->addMenu(DeviceWindowText(subItem.caption));
        inner->menuAction()->setVisible(subItem.visible);
        inner->setEnabled(subItem.enabled);
        for (size_t j = 0; j < subItem.items.size(); ++j)
          addItem(*inner, subItem.items[j], DeviceDefLeafChoice(index, subIndex, static_cast<int32_t>(j)));
      }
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

void DeviceWindow::ShowDevice(const std::shared_ptr<qsb::Device>& device, bool force, bool showInTree) {
  // The device already shown: no prompt, no refresh, the tree marks stay.
  if (device && device == state_.CurrentDevice()) return;
  if (!state_.ShowDevice(device, force)) {
    RefreshPanel();
    return;
  }
  if (showInTree) state_.ShowDeviceInTree(state_.LibraryTree(0), device.get());
  RefreshPanel();
}

void DeviceWindow::RunMenuCommand(const std::string& control, int32_t index) {
  // The value defaults grid is this window's own; the others are the main window's.
  if (control == "mnuDefaults" && index == 1) {
    (new DefaultsWindow(this))->show();
    return;
  }
  std::shared_ptr<platform::EventPump> previousPump;
  if (control == "mnuLibrary" && index == 0) {
    previousPump = platform::Services().pump;
    platform::SetEventPump(std::make_shared<MergeEventPump>());
  }
  const DeviceEditorState::MenuResult result = state_.RunMenuCommand(control, index);
  if (previousPump) platform::SetEventPump(previousPump);
  if (!result.openForm.empty() && openForm) openForm(result.openForm, result.formArgument);
  if (control == "mnuDefaults" && index == 2) state_.RefreshCompletionColors();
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
    RefreshPanel();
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
  gsForgetTiledForm(objectName().toStdString(), false);
  event->accept();
}

bool DeviceWindow::eventFilter(QObject* watched, QEvent* event) {
  // A value box: getting the focus selects its whole text; a key other than Enter marks the
  // device changed and offers "Save".
  for (QLineEdit* box : values_) {
    if (watched != box) continue;
    // Space in a value box is the "Set Type" key, not text.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
      setType_->popup(type_->mapToGlobal(QPoint(0, type_->height())));
      return true;
    }
    if (event->type() == QEvent::FocusIn)
      QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        state_.SetModified(true);
        save_->setEnabled(true);
      }
    }
    return QWidget::eventFilter(watched, event);
  }
  // Focus going to another control of this window; not a window switch or a pop-up menu.
  if (watched == description_ && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
      return QWidget::eventFilter(watched, event);
    state_.DescriptionLostFocus(description_->text().toStdString());
    RefreshPanel();
  }
  return QWidget::eventFilter(watched, event);
}

void DeviceWindow::RefreshPanel() {
  name_->setText(DeviceWindowText(state_.DeviceName()));
  QPalette p = name_->palette();
  p.setColor(QPalette::WindowText, platform::qtpaint::ToQColor(state_.DeviceNameColor()));
  name_->setPalette(p);
  // A type the list does not hold leaves the selection as it stands.
  if (const int typeIndex = type_->findText(DeviceWindowText(state_.DeviceType())); typeIndex >= 0)
    type_->setCurrentIndex(typeIndex);
  if (!description_->hasFocus()) description_->setText(DeviceWindowText(state_.Description()));
  add_->setEnabled(state_.AddToPartEnabled());
  trackParts_->setChecked(state_.TrackParts());
  save_->setEnabled(state_.Modified());
  // Connecting by mouse shows the up-arrow pointer over the definition tree.
  if (state_.MouseConnectMode())
    deviceView_->View()->viewport()->setCursor(Qt::UpArrowCursor);
  else
    deviceView_->View()->viewport()->unsetCursor();
  RefreshValuePanel();
}

void DeviceWindow::RefreshValuePanel() {
  // A 2-pin switch or jumper shows the on/off options, with or without a value.
  const bool panel = state_.ShowValuePanel();
  const bool onOff = panel && state_.ShowOnOffOptions();
  picOnOff_->setVisible(onOff);
  picValues_->setVisible(panel && !onOff);
  for (int32_t i = 0; i < 4; ++i) {
    QLineEdit* box = values_[static_cast<size_t>(i)];
    const bool shown = i == 0   ? panel
                       : i == 3 ? state_.ShowDCResistance()
                                : panel && state_.ShowToleranceBoxes();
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
