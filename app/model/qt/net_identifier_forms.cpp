#include "app/model/qt/net_identifier_forms.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <functional>
#include <string>

#include "app/model/net_class_identifiers.h"
#include "app/model/net_class_window.h"
#include "app/model/net_probe_window.h"
#include "platform/qt/qt_grid_view.h"
#include "platform/qt/qt_tree_view.h"

namespace qx {
namespace {

constexpr int kTwipsPerPixel = 15;

QString Q(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// "-" adds a separator; any other caption an item running the action with its index.
void AddItems(QMenu* menu, const std::vector<const char*>& captions, const std::function<void(int)>& run) {
  for (size_t i = 0; i < captions.size(); ++i) {
    if (std::string(captions[i]) == "-") {
      menu->addSeparator();
      continue;
    }
    const int index = static_cast<int>(i);
    QObject::connect(menu->addAction(captions[i]), &QAction::triggered, [run, index] { run(index); });
  }
}

// A submenu of the eight class words, codes 1 to 8.
QMenu* AddClassMenu(QMenu* parent, const char* caption, const std::function<void(int)>& run) {
  QMenu* menu = parent->addMenu(caption);
  for (int code = 1; code <= 8; ++code)
    QObject::connect(menu->addAction(Q(gfNetClassWord(code))), &QAction::triggered,
                     [run, code] { run(code); });
  return menu;
}

void FillList(QListWidget* list, const std::vector<std::string>& items, int current) {
  list->clear();
  for (const auto& item : items) list->addItem(Q(item));
  list->setCurrentRow(current);
}

// The shared layout: tab strip and list (or grid) at the top, the tree below, OK and Cancel at
// the bottom, in twips.
void Layout(QWidget* form, QWidget* tabs, std::initializer_list<QWidget*> over, QWidget* tree, QWidget* ok,
            QWidget* cancel, int menuHeight) {
  const int width = form->width() * kTwipsPerPixel, height = (form->height() - menuHeight) * kTwipsPerPixel;
  const int top = menuHeight * kTwipsPerPixel;
  const int tabWidth = width - 80, tabHeight = static_cast<int>(height * 0.4);
  const int buttonHeight = ok->sizeHint().height() * kTwipsPerPixel;
  if (tabWidth <= 0 || tabHeight <= 0) return;
  tabs->setGeometry(40 / kTwipsPerPixel, (top + 40) / kTwipsPerPixel, tabWidth / kTwipsPerPixel,
                    tabs->sizeHint().height());
  const int listTop = (top + 40) / kTwipsPerPixel + tabs->sizeHint().height();
  for (QWidget* w : over)
    w->setGeometry(40 / kTwipsPerPixel, listTop, tabWidth / kTwipsPerPixel,
                   tabHeight / kTwipsPerPixel - tabs->sizeHint().height());
  const int treeTop = top + 40 + tabHeight + 40, treeHeight = height - tabHeight - buttonHeight - 180;
  if (treeHeight > 0)
    tree->setGeometry(40 / kTwipsPerPixel, treeTop / kTwipsPerPixel, tabWidth / kTwipsPerPixel,
                      treeHeight / kTwipsPerPixel);
  const int buttonWidth = width / 2 - 80, buttonTop = top + height - buttonHeight - 40;
  ok->setGeometry(40 / kTwipsPerPixel, buttonTop / kTwipsPerPixel, buttonWidth / kTwipsPerPixel,
                  buttonHeight / kTwipsPerPixel);
  cancel->setGeometry((40 + buttonWidth + 80) / kTwipsPerPixel, buttonTop / kTwipsPerPixel,
                      buttonWidth / kTwipsPerPixel, buttonHeight / kTwipsPerPixel);
}

// The grid's typed keys and focus, and the cell edit box's keys, for the form's in-cell editing.
class CellEditFilter final : public QObject {
 public:
  std::function<void(int32_t)> typed;         // a character typed in the grid
  std::function<void()> gridFocused;          // the grid regained the focus
  std::function<bool(int)> boxKey;            // a key of the edit box; true when handled
  QObject* grid = nullptr;
  QObject* box = nullptr;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid && event->type() == QEvent::FocusIn) {
      if (gridFocused) gridFocused();
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == box) return boxKey && boxKey(key->key());
    if (watched != grid || key->text().isEmpty()) return false;  // arrows and the like move
    const int code = key->text().at(0).unicode();
    if (code == 9 || code == 127 || code > 255) return false;  // Tab moves the focus; Delete
    if (typed) typed(code);
    return true;
  }
};

}  // namespace

struct NetClassForm::Impl {
  frmNetClass* w = nullptr;
  QLineEdit* cellEdit = nullptr;
  CellEditFilter cellFilter;
  void BeginCellEdit(NetClassForm& form, int32_t keyCode);
  void CommitCellEdit();
  void ReturnToGrid(int rowStep);
  QMenuBar* menus = nullptr;
  QMenu* editMenu = nullptr;
  QMenu* editTableMenu = nullptr;
  QMenu* treeMenu = nullptr;
  QAction* autoItem = nullptr;
  QAction* printConflicts = nullptr;
  QAction* printDuplicates = nullptr;
  QAction* setTreeClass = nullptr;
  QMenu* tableSetClass = nullptr;
  std::vector<QAction*> defaultClassItems;
  QAction* clearTreeClass = nullptr;
  QTabBar* tabs = nullptr;
  QListWidget* list = nullptr;
  std::unique_ptr<platform::QtGridView> grid;
  std::unique_ptr<platform::QtTreeView> tree;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  bool closingByButton = false;
};

NetClassForm::NetClassForm(frmNetClass& window, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.w = &window;
  setWindowTitle(frmNetClass::kCaption);
  window.Form_Load();
  auto act = [this](const std::function<void()>& f) {
    f();
    Sync();
  };

  m.menus = new QMenuBar(this);
  QMenu* file = m.menus->addMenu("File");
  AddItems(file, {"Load Net Class Identifier File", "Save Net Class Identifier File"},
           [this, act](int i) { act([this, i] { impl_->w->mnuFile_Click(i); }); });
  QMenu* table = m.menus->addMenu("Table");
  AddItems(table, {"New Table", "-", "Load Table", "Save Table", "-"},
           [this, act](int i) { act([this, i] { impl_->w->mnuTable_Click(i); }); });
  QMenu* defaults = AddClassMenu(table, "Default Net Class", [this, act](int c) {
    act([this, c] { impl_->w->mnuDefaultClass_Click(c); });
  });
  for (QAction* item : defaults->actions()) {
    item->setCheckable(true);
    m.defaultClassItems.push_back(item);
  }
  m.editMenu = m.menus->addMenu("Edit");
  AddItems(m.editMenu, {"Add Net Identifier", "-", "Delete Net Identifier"},
           [this, act](int i) { act([this, i] { impl_->w->mnuEdit_Click(i); }); });
  m.editTableMenu = m.menus->addMenu("Edit Table");
  auto editTable = [this, act](int i) { act([this, i] { impl_->w->mnuEditTable_Click(i); }); };
  QObject::connect(m.editTableMenu->addAction("&Add Table Entry"), &QAction::triggered,
                   [editTable] { editTable(0); });
  QMenu* setClass = AddClassMenu(m.editTableMenu, "&Set Net Class", [this, act](int c) {
    act([this, c] { impl_->w->mnuTableSetClass_Click(c); });
  });
  m.tableSetClass = setClass;
  setClass->addSeparator();
  QAction* setAll = setClass->addAction("Set All");
  setAll->setCheckable(true);
  QObject::connect(setAll, &QAction::triggered, [this] { impl_->w->mnuTableSetClass_Click(10); });
  m.editTableMenu->addSeparator();
  const std::pair<int, const char*> tableItems[] = {{3, "Copy Selected Column"},
                                                    {4, "Paste Selected Column"},
                                                    {5, "Fill Selected Column"},
                                                    {-1, "-"},
                                                    {7, "&Delete Selected Rows"},
                                                    {8, "Clear Selected Column"},
                                                    {-1, "-"}};
  for (const auto& [index, caption] : tableItems) {
    if (index < 0) {
      m.editTableMenu->addSeparator();
      continue;
    }
    const int i = index;
    QObject::connect(m.editTableMenu->addAction(caption), &QAction::triggered,
                     [editTable, i] { editTable(i); });
  }
  m.printConflicts = m.editTableMenu->addAction("Print Critical Pins Connected To Fixed/Ground");
  QObject::connect(m.printConflicts, &QAction::triggered, [editTable] { editTable(10); });
  m.printDuplicates = m.editTableMenu->addAction("Print Multiple Critical Pins Connected To Same Net");
  QObject::connect(m.printDuplicates, &QAction::triggered, [editTable] { editTable(11); });
  QObject::connect(m.editTableMenu, &QMenu::aboutToShow, [this] {
    impl_->printConflicts->setEnabled(impl_->w->PrintConflictsEnabled());
    impl_->printDuplicates->setEnabled(impl_->w->PrintDuplicatesEnabled());
  });

  QMenu* set = m.menus->addMenu("Set");
  auto setItem = [this, act](int i) { act([this, i] { impl_->w->mnuSet_Click(i); }); };
  QObject::connect(set->addAction("Set All Nets Classes From Identifiers"), &QAction::triggered,
                   [setItem] { setItem(0); });
  QMenu* setSelected = set->addMenu("Set Selected Net Class");
  for (int code = 1; code <= 8; ++code) {
    if (code == 6) {
      QMenu* tap = setSelected->addMenu(Q(gfNetClassWord(6)));
      AddItems(tap, {"Set From Identifiers", "Set From BSCAN Parts"},
               [this, act](int i) { act([this, i] { impl_->w->mnuSetBScan_Click(i); }); });
      continue;
    }
    QObject::connect(setSelected->addAction(Q(gfNetClassWord(code))), &QAction::triggered,
                     [this, act, code] { act([this, code] { impl_->w->mnuSetClass_Click(code); }); });
  }
  set->addSeparator();
  QObject::connect(set->addAction("Set Net Classes From Table"), &QAction::triggered,
                   [setItem] { setItem(3); });
  set->addSeparator();
  QObject::connect(set->addAction("Clear All Nets Classes"), &QAction::triggered, [setItem] { setItem(5); });
  AddClassMenu(set, "Clear Selected Net Class",
               [this, act](int c) { act([this, c] { impl_->w->mnuClearClass_Click(c); }); });
  set->addSeparator();
  m.autoItem = set->addAction("Auto Set Nets Classes On Load");
  m.autoItem->setCheckable(true);
  QObject::connect(m.autoItem, &QAction::triggered, [setItem] { setItem(8); });
  QMenu* reset = m.menus->addMenu("Reset");
  AddItems(reset, {"Reset All Power Net Identifyers", "Reset All Ground Net Identifyers"},
           [this, act](int i) { act([this, i] { impl_->w->mnuReset_Click(i); }); });
  m.treeMenu = new QMenu(this);
  m.setTreeClass = m.treeMenu->addAction("Set Net Class From Identifiers");
  QObject::connect(m.setTreeClass, &QAction::triggered,
                   [this, act] { act([this] { impl_->w->mnuEditNetClass_Click(0); }); });
  m.treeMenu->addSeparator();
  m.clearTreeClass = m.treeMenu->addAction("Clear Net Class");
  QObject::connect(m.clearTreeClass, &QAction::triggered,
                   [this, act] { act([this] { impl_->w->mnuEditNetClass_Click(2); }); });

  m.tabs = new QTabBar(this);
  for (const auto& tab : kNetClassTabs) m.tabs->setTabData(m.tabs->addTab(tab.caption), QString(tab.key));
  QObject::connect(m.tabs, &QTabBar::currentChanged, [this, act](int i) {
    if (i >= 0)
      act([this, i] { impl_->w->TabStrip1_Click(impl_->tabs->tabData(i).toString().toStdString()); });
  });
  m.list = new QListWidget(this);
  QObject::connect(m.list, &QListWidget::currentRowChanged, [this](int row) { impl_->w->SetListIndex(row); });
  m.list->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(m.list, &QWidget::customContextMenuRequested,
                   [this] { impl_->editMenu->exec(QCursor::pos()); });
  m.grid = std::make_unique<platform::QtGridView>(window.Table().Grid(), this);
  m.grid->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(m.grid->View(), &QWidget::customContextMenuRequested, [this] {
    (impl_->w->SelectedTabKey() == "Table" ? impl_->editTableMenu : impl_->editMenu)->exec(QCursor::pos());
  });
  // In-cell editing: a typed key or a double click (a space) begins it; the Class column offers
  // the class words instead. The grid's own editor is not used.
  m.grid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m.cellEdit = new QLineEdit(this);
  m.cellEdit->setObjectName("txtCellEdit");
  m.cellEdit->hide();
  QObject::connect(m.cellEdit, &QLineEdit::textEdited,
                   [this](const QString& text) { impl_->w->Table().SetEditText(text.toLatin1().toStdString()); });
  m.cellFilter.grid = m.grid->View();
  m.cellFilter.box = m.cellEdit;
  m.cellFilter.typed = [this](int32_t code) { impl_->BeginCellEdit(*this, code); };
  m.cellFilter.gridFocused = [this] { impl_->CommitCellEdit(); };
  m.cellFilter.boxKey = [this](int key) {
    switch (key) {
      case Qt::Key_Escape:
        impl_->w->Table().psCancelCellEdit();
        impl_->cellEdit->hide();
        impl_->grid->View()->setFocus();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: impl_->ReturnToGrid(0); return true;
      case Qt::Key_Down: impl_->ReturnToGrid(1); return true;
      case Qt::Key_Up: impl_->ReturnToGrid(-1); return true;
      default: return false;
    }
  };
  m.grid->View()->installEventFilter(&m.cellFilter);
  m.cellEdit->installEventFilter(&m.cellFilter);
  window.Table().Grid().events.DoubleClick = [this](int32_t, int32_t) { impl_->BeginCellEdit(*this, 32); };
  window.Table().Grid().events.CurrentCellChanged = [this](int32_t, int32_t) { impl_->CommitCellEdit(); };
  m.tree = std::make_unique<platform::QtTreeView>(window.Tree(), this);
  window.Tree().events.RightClick = [this](const platform::TreeNode& node) {
    impl_->w->TreeView1_MouseDown(2);
    const size_t before = impl_->w->Popups().size();
    impl_->w->TreeView1_NodeClick(node.Key());
    if (impl_->w->Popups().size() == before) return;
    impl_->setTreeClass->setText(Q(impl_->w->SetPopupCaption()));
    impl_->clearTreeClass->setText(Q(impl_->w->ClearPopupCaption()));
    impl_->treeMenu->exec(QCursor::pos());
  };
  window.Tree().events.Click = [this](const platform::TreeNode& node) {
    impl_->w->TreeView1_MouseDown(1);
    impl_->w->TreeView1_NodeClick(node.Key());
  };
  window.Tree().events.Expand = [this](const platform::TreeNode& node) {
    impl_->w->TreeView1_Expand(node.Key());
  };
  m.ok = new QPushButton("OK", this);
  m.ok->setObjectName("cmdOK");
  m.cancel = new QPushButton("Cancel", this);
  m.cancel->setObjectName("cmdCancel");
  QObject::connect(m.ok, &QPushButton::clicked, [this] {
    impl_->w->cmdOK_Click();
    if (impl_->w->Unloaded()) {
      impl_->closingByButton = true;
      close();
    }
  });
  QObject::connect(m.cancel, &QPushButton::clicked, [this] {
    impl_->w->cmdCancel_Click();
    impl_->closingByButton = true;
    close();
  });
  resize(9000 / kTwipsPerPixel, 9000 / kTwipsPerPixel);
  Sync();
}

NetClassForm::~NetClassForm() {
  impl_->w->Tree().events.RightClick = nullptr;
  impl_->w->Tree().events.Click = nullptr;
  impl_->w->Tree().events.Expand = nullptr;
  impl_->w->Table().Grid().events.DoubleClick = nullptr;
  impl_->w->Table().Grid().events.CurrentCellChanged = nullptr;
  impl_->grid->View()->removeEventFilter(&impl_->cellFilter);
  impl_->cellEdit->removeEventFilter(&impl_->cellFilter);
}

void NetClassForm::Impl::BeginCellEdit(NetClassForm& form, int32_t keyCode) {
  NetClassTable& table = w->Table();
  table.psBeginCellEdit(keyCode);
  if (!table.PopupRequests().empty()) {  // the Class column: the Set Net Class submenu
    table.PopupRequests().clear();
    tableSetClass->popup(QCursor::pos());
    return;
  }
  if (!table.EditVisible()) return;
  // Exactly over the current cell, in the grid's font.
  QTableView* view = grid->View();
  const QRect cell = view->visualRect(view->model()->index(table.EditRow() - 1, table.EditColumn()));
  cellEdit->setGeometry(QRect(view->viewport()->mapTo(&form, cell.topLeft()), cell.size()));
  cellEdit->setFont(view->font());
  cellEdit->setText(Q(table.EditText()));
  cellEdit->setCursorPosition(static_cast<int>(cellEdit->text().size()));
  cellEdit->show();
  cellEdit->raise();
  cellEdit->setFocus();
}

void NetClassForm::Impl::CommitCellEdit() {
  if (!w->Table().EditVisible()) return;
  w->Table().psCommitCellEdit();
  cellEdit->hide();
}

// Enter (0), Down (1) and Up (-1) of the edit box: the focus back to the grid, which commits,
// then one row down or up while there is one.
void NetClassForm::Impl::ReturnToGrid(int rowStep) {
  grid->View()->setFocus();
  CommitCellEdit();
  NetClassTable& table = w->Table();
  const int32_t row = table.CurrentRow() + rowStep;
  if (rowStep != 0 && row >= 1 && row <= table.RowCountTable()) table.SetCurrent(row, table.CurrentColumn());
}

void NetClassForm::Sync() {
  Impl& m = *impl_;
  FillList(m.list, m.w->ListItems(), m.w->ListIndex());
  m.list->setVisible(m.w->ListVisible());
  m.grid->View()->setVisible(m.w->GridVisible());
  m.editMenu->menuAction()->setVisible(m.w->EditMenuVisible());
  m.editTableMenu->menuAction()->setVisible(m.w->EditTableMenuVisible());
  m.autoItem->setChecked(m.w->AutoClassChecked());
  for (QAction* item : m.defaultClassItems)
    item->setChecked(item->text().toStdString() == m.w->DefaultClass());
  for (int i = 0; i < m.tabs->count(); ++i)
    if (m.tabs->tabData(i).toString().toStdString() == m.w->SelectedTabKey() && m.tabs->currentIndex() != i) {
      const QSignalBlocker block(m.tabs);
      m.tabs->setCurrentIndex(i);
    }
}

void NetClassForm::closeEvent(QCloseEvent* event) {
  if (!impl_->closingByButton && !impl_->w->Form_QueryUnload()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void NetClassForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Impl& m = *impl_;
  Layout(this, m.tabs, {m.list, m.grid->View()}, m.tree->View(), m.ok, m.cancel,
         m.menus->sizeHint().height());
}

struct NetProbeForm::Impl {
  frmNetProbe* w = nullptr;
  QMenuBar* menus = nullptr;
  QMenu* editMenu = nullptr;
  QAction* autoItem = nullptr;
  QTabBar* tabs = nullptr;
  QListWidget* list = nullptr;
  std::unique_ptr<platform::QtTreeView> tree;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  bool closingByButton = false;
};

NetProbeForm::NetProbeForm(frmNetProbe& window, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.w = &window;
  setWindowTitle(frmNetProbe::kCaption);
  window.Form_Load();
  m.menus = new QMenuBar(this);
  m.editMenu = m.menus->addMenu("Edit");
  AddItems(m.editMenu, {"Add Net Identifyer", "-", "Delete Net Identifyer"}, [this](int i) {
    impl_->w->mnuEdit_Click(i);
    Sync();
  });
  QMenu* set = m.menus->addMenu("Set");
  AddItems(set, {"Set All Nets Probes From Identifiers", "-", "Clear All Nets Probes", "-"}, [this](int i) {
    impl_->w->mnuSet_Click(i);
    Sync();
  });
  m.autoItem = set->addAction("Auto Set Nets Probes On Load");
  m.autoItem->setCheckable(true);
  QObject::connect(m.autoItem, &QAction::triggered, [this] {
    impl_->w->mnuSet_Click(4);
    Sync();
  });
  QMenu* reset = m.menus->addMenu("Reset");
  AddItems(reset, {"Reset All Power Net Identifyers", "Reset All Ground Net Identifyers"},
           [this](int i) { impl_->w->mnuReset_Click(i); });
  m.tabs = new QTabBar(this);
  for (const auto& tab : kNetProbeTabs) m.tabs->setTabData(m.tabs->addTab(tab.caption), QString(tab.key));
  QObject::connect(m.tabs, &QTabBar::currentChanged, [this](int i) {
    if (i < 0) return;
    impl_->w->TabStrip1_Click(impl_->tabs->tabData(i).toString().toStdString());
    Sync();
  });
  m.list = new QListWidget(this);
  QObject::connect(m.list, &QListWidget::currentRowChanged, [this](int row) { impl_->w->SetListIndex(row); });
  m.list->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(m.list, &QWidget::customContextMenuRequested,
                   [this] { impl_->editMenu->exec(QCursor::pos()); });
  m.tree = std::make_unique<platform::QtTreeView>(window.Tree(), this);
  // The tree's clicks are the project tree's.
  window.Tree().events.Click = [this](const platform::TreeNode& node) {
    impl_->w->TreeView1_NodeClick(node.Key(), 1);
  };
  window.Tree().events.RightClick = [this](const platform::TreeNode& node) {
    impl_->w->TreeView1_NodeClick(node.Key(), 2);
  };
  window.Tree().events.Expand = [this](const platform::TreeNode& node) {
    impl_->w->TreeView1_Expand(node.Key());
  };
  m.ok = new QPushButton("OK", this);
  m.ok->setObjectName("cmdOK");
  m.cancel = new QPushButton("Cancel", this);
  m.cancel->setObjectName("cmdCancel");
  QObject::connect(m.ok, &QPushButton::clicked, [this] {
    impl_->w->cmdOK_Click();
    impl_->closingByButton = true;
    close();
  });
  QObject::connect(m.cancel, &QPushButton::clicked, [this] {
    impl_->w->cmdCancel_Click();
    impl_->closingByButton = true;
    close();
  });
  resize(7000 / kTwipsPerPixel, 8000 / kTwipsPerPixel);
  Sync();
}

NetProbeForm::~NetProbeForm() {
  impl_->w->Tree().events.Click = nullptr;
  impl_->w->Tree().events.RightClick = nullptr;
  impl_->w->Tree().events.Expand = nullptr;
}

void NetProbeForm::Sync() {
  FillList(impl_->list, impl_->w->ListItems(), -1);
  impl_->autoItem->setChecked(impl_->w->AutoChecked());
}

void NetProbeForm::closeEvent(QCloseEvent* event) {
  if (!impl_->closingByButton) impl_->w->Form_Unload();
  QWidget::closeEvent(event);
}

void NetProbeForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Impl& m = *impl_;
  Layout(this, m.tabs, {m.list}, m.tree->View(), m.ok, m.cancel, m.menus->sizeHint().height());
}

}  // namespace qx
