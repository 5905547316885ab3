#include "app/library/qt/package_window.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>
#include <map>

#include "app/base/busy_pointer.h"
#include "app/base/grid_helpers.h"
#include "app/base/qt/button_pictures.h"
#include "app/base/qt/form_twips.h"

#include "app/base/code_names.h"
#include "app/library/package_cell_editor.h"
#include "app/library/package_value_prompts.h"
#include "app/probes/grid_rows.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "platform/core/conversions.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_keys.h"
#include "platform/ui/command_table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

QTableWidget* PkgWinTable(const char* name, const QStringList& captions, QWidget* parent) {
  auto* t = new QTableWidget(0, static_cast<int>(captions.size()), parent);
  t->setObjectName(name);
  t->setHorizontalHeaderLabels(captions);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // rows keep their height
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  return t;
}

void PkgWinSetRow(QTableWidget& t, int row, const std::vector<std::string>& cells,
                  const std::vector<bool>& editable) {
  for (int c = 0; c < t.columnCount(); ++c) {
    auto* item = new QTableWidgetItem(c < static_cast<int>(cells.size()) ? QString::fromStdString(cells[c])
                                                                         : QString());
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (c < static_cast<int>(editable.size()) && editable[static_cast<size_t>(c)])
      flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    t.setItem(row, c, item);
  }
}

// Ctrl with a key on the packages grid gives the viewer the focus.
class PkgWinCtrlToViewer final : public QObject {
 public:
  PkgWinCtrlToViewer(QWidget* viewer, QObject* parent) : QObject(parent), viewer_(viewer) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->modifiers() == Qt::ControlModifier &&
        viewer_) {
      viewer_->setFocus();
      return true;
    }
    return QObject::eventFilter(object, event);
  }

 private:
  QWidget* viewer_;
};

// A character typed on the property grid's menu rows pops their menu up (the rows take no text,
// so the grid itself would ignore the key).
class PkgWinMenuRowKeys final : public QObject {
 public:
  PkgWinMenuRowKeys(QTableWidget& grid, std::function<void(int32_t)> edit, QObject* parent)
      : QObject(parent), grid_(grid), edit_(std::move(edit)) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || grid_.currentColumn() != 1 ||
        PackageEditorState::PropertyMenu(grid_.currentRow()).empty())
      return QObject::eventFilter(object, event);
    edit_(static_cast<int32_t>(text.at(0).unicode()));
    return true;
  }

 private:
  QTableWidget& grid_;
  std::function<void(int32_t)> edit_;
};

// The space or a control key (Backspace among them) on a cell that takes typing opens its editor
// with the cell's text. Left to the grid, the key would reach the opened editor after its text
// was selected, leaving a blank or nothing; a printable key still starts the text with itself.
class PkgWinTextStartKeys final : public QObject {
 public:
  PkgWinTextStartKeys(QTableWidget& grid, std::function<bool()> typed, QObject* parent)
      : QObject(parent), grid_(grid), typed_(std::move(typed)) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool opens = !text.isEmpty() && text.at(0).unicode() <= 32 && key->key() != Qt::Key_Tab &&
                       key->key() != Qt::Key_Backtab && !(key->modifiers() & Qt::AltModifier);
    if (!opens || !typed_()) return QObject::eventFilter(object, event);
    if (QTableWidgetItem* item = grid_.item(grid_.currentRow(), grid_.currentColumn())) grid_.editItem(item);
    return true;
  }

 private:
  QTableWidget& grid_;
  std::function<bool()> typed_;
};

// A right button press on a grid acts at once on the grid's current cell as it was before the
// press: the press is taken here, so it neither moves the current cell nor opens a context menu.
class PkgWinRightPress final : public QObject {
 public:
  PkgWinRightPress(std::function<void()> pressed, QObject* parent) : QObject(parent), pressed_(std::move(pressed)) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if ((event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) ||
        static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
      return QObject::eventFilter(object, event);
    if (event->type() == QEvent::MouseButtonPress) pressed_();
    return true;
  }

 private:
  std::function<void()> pressed_;
};

// A column whose edit pops a menu up instead: the edit is cancelled (no editor) and the menu
// comes once the grid has finished starting it.
class PkgWinMenuColumn final : public QStyledItemDelegate {
 public:
  PkgWinMenuColumn(std::function<void()> popup, QObject* parent)
      : QStyledItemDelegate(parent), popup_(std::move(popup)) {}
  QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
    QTimer::singleShot(0, parent(), popup_);
    return nullptr;
  }

 private:
  std::function<void()> popup_;
};

// A panel that tells its owner when its size changes (the form's client area, the viewer panel).
class PkgWinResized final : public QWidget {
 public:
  PkgWinResized(std::function<void()> resized, QWidget* parent) : QWidget(parent), resized_(std::move(resized)) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (resized_) resized_();
  }

 private:
  std::function<void()> resized_;
};

// A status bar panel that answers a click.
class PkgWinPanel final : public QLabel {
 public:
  PkgWinPanel(const char* key, std::function<void(const std::string&)> clicked, QWidget* parent)
      : QLabel(parent), key_(key), clicked_(std::move(clicked)) {
    setObjectName(key);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && clicked_) clicked_(key_);
  }

 private:
  std::string key_;
  std::function<void(const std::string&)> clicked_;
};

}  // namespace

// The cell editor of the property or alias grid: the edit's text and its keys go through the
// editor state (Esc drops, Enter commits, the arrows commit and move the row); leaving the cell
// commits. The grid is filled again from the package afterwards, never written by the editor.
class PackageWindow::CellDelegate final : public QStyledItemDelegate {
 public:
  CellDelegate(PackageWindow& w, QTableWidget& table, PackageCellEditor::Grid grid)
      : QStyledItemDelegate(&table), w_(w), table_(table), editor_(w.state_, grid) {}
  PackageCellEditor& Editor() { return editor_; }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!editor_.Begin(index.row(), index.column(), PackageCellEditor::kKeySpace, index.data().toString().toStdString()))
      return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The view selects the whole text it puts in; the edit starts with the caret after it
    // instead. A typed character that opened the edit has replaced the text by then.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      QTimer::singleShot(0, line, [line] {
        line->deselect();
        line->end(false);
      });
    return editor;
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
    if (!editor_.IsOpen()) return;
    if (auto* line = dynamic_cast<QLineEdit*>(editor)) editor_.SetText(line->text().toStdString());
    editor_.Commit();
    Done(-1);
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    editor_.Drop();
    QStyledItemDelegate::destroyEditor(editor, index);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* line = dynamic_cast<QLineEdit*>(object);
    if (!line || event->type() != QEvent::KeyPress || !editor_.IsOpen())
      return QStyledItemDelegate::eventFilter(object, event);
    int32_t code = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Escape: code = PackageCellEditor::kKeyEscape; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: code = PackageCellEditor::kKeyEnter; break;
      case Qt::Key_Up: code = PackageCellEditor::kKeyUp; break;
      case Qt::Key_Down: code = PackageCellEditor::kKeyDown; break;
      default: return QStyledItemDelegate::eventFilter(object, event);
    }
    editor_.SetText(line->text().toStdString());
    int32_t row = editor_.Row();
    const auto result = editor_.KeyDown(code, table_.rowCount(), row);
    Q_EMIT closeEditor(line, QAbstractItemDelegate::NoHint);
    table_.setFocus();
    if (result != PackageCellEditor::KeyResult::kDropped) Done(row);
    return true;
  }

 private:
  // After a commit: the grids filled again once the editor has gone, the row moved.
  void Done(int32_t row) const {
    QTimer::singleShot(0, &w_, [w = &w_, table = &table_, row] {
      w->FillProperties();
      w->FillAliases();
      if (w->showInViewer_) w->showInViewer_(w->state_.CurrentPackage());
      w->saveChanges_->setEnabled(w->state_.SaveChangesEnabled());
      if (row >= 0 && row < table->rowCount()) table->setCurrentCell(row, table->currentColumn() < 0 ? 0 : table->currentColumn());
    });
  }

  PackageWindow& w_;
  QTableWidget& table_;
  mutable PackageCellEditor editor_;
};

// The packages grid's rows: the product's packages or the duplicates.
class PackageWindow::PackagesSource final : public platform::DataGridSource {
 public:
  explicit PackagesSource(PackageWindow& w) : w_(w) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override {
    const int32_t rows = w_.state_.PackagesTabShown() == PackageEditorState::kTabLibrary ? 0 : w_.state_.PackageRowCount();
    gsServeGridRows(buffer, startBookmark, readPriorRows, rows,
                    [&](int32_t row, int32_t at, platform::GridRowBuffer& b) {
                      const std::vector<std::string> cells = w_.state_.PackageRow(row);
                      for (int32_t c = 0; c < b.ColumnCount() && c < static_cast<int32_t>(cells.size()); ++c)
                        b.SetValue(at, c, platform::GridCell::Text(cells[static_cast<size_t>(c)]));
                    });
  }
  bool AllowRowResize() override { return false; }

 private:
  PackageWindow& w_;
};

// The library grid's rows: the library folder's package files, each its name and pin count (the
// file's path is what a row change loads).
class PackageWindow::LibrarySource final : public platform::DataGridSource {
 public:
  explicit LibrarySource(PackageWindow& w) : w_(w) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override {
    gsServeGridRows(buffer, startBookmark, readPriorRows, static_cast<int32_t>(w_.library_.size()),
                    [&](int32_t row, int32_t at, platform::GridRowBuffer& b) {
                      const auto& e = w_.library_[static_cast<size_t>(row)];
                      const std::string cells[] = {e.name, std::to_string(e.pins)};
                      for (int32_t c = 0; c < b.ColumnCount() && c < 2; ++c)
                        b.SetValue(at, c, platform::GridCell::Text(cells[c]));
                    });
  }
  bool AllowRowResize() override { return false; }

 private:
  PackageWindow& w_;
};

PackageWindow::PackageWindow(QWidget* viewer, ShowInViewer showInViewer, QWidget* parent)
    : QWidget(parent),
      showInViewer_(std::move(showInViewer)),
      source_(std::make_unique<PackagesSource>(*this)),
      librarySource_(std::make_unique<LibrarySource>(*this)) {
  setObjectName("frmPackages");
  setWindowTitle("Package Editor");
  BuildLayout(viewer);
  Connect();
  RefreshAll();
}

PackageWindow::~PackageWindow() = default;

void PackageWindow::BuildLayout(QWidget* viewer) {
  // The menu bar above the client area, where psArrangeControls places every control.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  client_ = new PkgWinResized([this] { ArrangeControls(); }, this);
  client_->setObjectName("frmPackagesClient");
  outer->addWidget(client_, 1);
  QWidget* form = client_;
  // The package lists' tab strip: its three tabs over one client area, where the counts panel,
  // the packages grid and the library grid lie.
  tabPackages_ = new QTabWidget(form);
  tabPackages_->setObjectName("tabPackages");
  tabPackages_->addTab(new QWidget, "CB Packages");
  tabPackages_->addTab(new QWidget, QString::fromStdString(state_.DuplicatesCaption()));
  tabPackages_->addTab(new QWidget, "Library");
  packagesGrid_ =
      std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Name", "Source", "Pins"}, form);
  packagesGrid_->View()->setObjectName("dbgPackages");
  packagesGrid_->SetSource(source_.get());
  libraryGrid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Name", "Pins"}, form);
  libraryGrid_->View()->setObjectName("dbgLibrary");
  libraryGrid_->SetSource(librarySource_.get());
  libraryGrid_->View()->setVisible(false);
  // The counts panel: its caption and the counts line.
  countsPanel_ = new QWidget(form);
  countsPanel_->setObjectName("picViewCBPackages");
  auto* counts = new QVBoxLayout(countsPanel_);
  counts->setContentsMargins(0, 0, 0, 0);
  counts->setSpacing(0);
  auto* countsCaption = new QLabel("Source Counts", countsPanel_);
  countsCaption->setObjectName("lblSourceCounts0");
  counts->addWidget(countsCaption);
  sourceCounts_ = new QLabel(countsPanel_);
  sourceCounts_->setObjectName("lblSourceCounts");
  sourceCounts_->setAutoFillBackground(true);
  {
    QPalette white = sourceCounts_->palette();
    white.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    sourceCounts_->setPalette(white);
  }
  counts->addWidget(sourceCounts_);
  countsPanel_->resize(countsPanel_->sizeHint());

  tabParts_ = new QTabWidget(form);
  tabParts_->setObjectName("tabParts");
  parts_ = PkgWinTable("dbgParts", {"Name", "Rot", "Side", "Type"}, this);
  pins_ = PkgWinTable("dbgPins", {"Pin", "Type", "X", "Y", "W", "H", "Rot", "Drill"}, this);
  outline_ = PkgWinTable("dbgOutline", {"", "Type", "X", "Y", "XC", "YC", "Dir"}, this);
  tabParts_->addTab(parts_, "Parts");
  tabParts_->addTab(pins_, "Pins");
  tabParts_->addTab(outline_, "Outline");

  tabProperties_ = new QTabWidget(form);
  tabProperties_->setObjectName("tabProperties");
  properties_ = PkgWinTable("fgProperties", {"Property", "Value"}, this);
  properties_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Captions 1200 twips wide, values 1500 (the layout then fits the values to the grid).
  properties_->setColumnWidth(0, 1200 / kFormTwipsPerPixel);
  properties_->setColumnWidth(1, 1500 / kFormTwipsPerPixel);
  aliases_ = PkgWinTable("fgAlias", {"Alias"}, this);
  // Each grid under its heading: a read-only text box that names the current package.
  auto headed = [this](QTableWidget* grid, QLineEdit*& heading, const char* name, const char* text) {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    heading = new QLineEdit(text, page);
    heading->setObjectName(name);
    heading->setReadOnly(true);
    column->addWidget(heading);
    column->addWidget(grid, 1);
    return page;
  };
  tabProperties_->addTab(headed(properties_, txtProperties_, "txtProperties", "Properties"), "Properties");
  tabProperties_->addTab(headed(aliases_, txtAlias_, "txtAlias", "Aliases"), "Aliases");
  keepouts_ = PkgWinTable("ProbeKeepout1", {"Min Height", "Max Height", "Keepout"}, this);
  keepouts_->setSelectionBehavior(QAbstractItemView::SelectItems);
  tabProperties_->addTab(headed(keepouts_, txtKeepout_, "txtKeepout", "Package Height Keepout"), "Keepout");

  saveChanges_ = new QPushButton("Save Package Changes", form);
  saveChanges_->setObjectName("cmdSaveOutline0");
  saveChanges_->resize(saveChanges_->sizeHint());
  saveToLibrary_ = new QPushButton("Save Package To Library", form);
  saveToLibrary_->setObjectName("cmdSaveOutline1");
  saveToLibrary_->resize(saveToLibrary_->sizeHint());
  ok_ = new QPushButton("OK", form);
  ok_->setObjectName("cmdOK");
  ok_->resize(ok_->sizeHint());
  progressBar_ = new QProgressBar(form);
  progressBar_->setObjectName("ProgressBar1");
  progressBar_->resize(160, ok_->height());
  progressBar_->setVisible(false);
  state_.progressBar = [this](int32_t value, int32_t maximum, bool visible) {
    progressBar_->setMaximum(std::max(maximum, 0));
    progressBar_->setValue(std::clamp(value, 0, std::max(maximum, 0)));
    progressBar_->setVisible(visible);
    if (visible) progressBar_->repaint();
  };
  // Shown while SetCB makes and counts the product's packages; the board's progress moves it.
  state_.showProgress = [this](bool shown) {
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setVisible(shown);
    if (shown) progressBar_->repaint();
  };

  // The viewer panel: the toolbar, the status bar and the viewer, stacked by picPackage_Resize.
  picPackage_ = new PkgWinResized([this] { PicPackageResize(); }, form);
  picPackage_->setObjectName("picPackage");
  statusBar_ = new QWidget(picPackage_);
  statusBar_->setObjectName("sbPackageSize");
  // The size panels of the status bar.
  auto* panels = new QHBoxLayout(statusBar_);
  panels->setContentsMargins(2, 0, 2, 0);
  for (const char* key : {"PackageWidth", "PackageHeight", "Nudge"})
    panels->addWidget(new PkgWinPanel(key, [this](const std::string& panel) {
      if (!state_.ClickSizePanel(panel)) return;
      if (showInViewer_) showInViewer_(state_.CurrentPackage());
      FillOutline();
      ShowSizePanels();
      saveChanges_->setEnabled(state_.SaveChangesEnabled());
      RefreshPackagesKeepRow();  // the package's source after a width or height
    }, statusBar_));
  statusBar_->resize(statusBar_->sizeHint());

  auto* menuBar = new QMenuBar(this);
  std::map<std::string, QMenu*> menus;
  for (const PackageEditorMenuItem& item : PackageEditorState::MenuItems()) {
    if (item.control == "mnuPinName") continue;  // the pin pop-up is not on the menu bar
    QMenu*& menu = menus[item.menu];
    if (!menu) {
      // "A/B": the submenu B of the menu A.
      const size_t slash = item.menu.find('/');
      if (slash == std::string::npos) {
        menu = menuBar->addMenu(QString::fromStdString(item.menu));
      } else {
        QMenu*& parentMenu = menus[item.menu.substr(0, slash)];
        if (!parentMenu) parentMenu = menuBar->addMenu(QString::fromStdString(item.menu.substr(0, slash)));
        menu = parentMenu->addMenu(QString::fromStdString(item.menu.substr(slash + 1)));
      }
    }
    if (item.caption == "-") {
      menu->addSeparator()->setObjectName(QString::fromStdString(item.control + "_" + std::to_string(item.index)));
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(item.caption));
    action->setObjectName(QString::fromStdString(item.control + "_" + std::to_string(item.index)));
    if (item.control == "mnuSnap") {
      action->setCheckable(true);
      action->setChecked(state_.snapChecked[item.index]);
    }
    // The automatic merge and the overwrite switch show their state as a check mark.
    const bool autoMergeItem = item.control == "mnuLibrary" && item.index == 2;
    const bool overwriteItem = item.control == "mnuSavePackages" && item.index == 5;
    if (autoMergeItem || overwriteItem) {
      PackageLibraryDir();  // the settings read on first use
      action->setCheckable(true);
      action->setChecked(autoMergeItem ? PackageLibrary().autoMerge : state_.overwriteLibrary);
    }
    const std::string control = item.control;
    const int32_t index = item.index;
    connect(action, &QAction::triggered, this, [this, control, index, action, autoMergeItem, overwriteItem] {
      bool refill = false;
      if (control == "mnuSavePackages") {
        std::vector<std::string> bookmarks;
        std::vector<int32_t> rows;
        if (gfGetGridSelBookmarks(*packagesGrid_, bookmarks) > 0)
          for (const std::string& b : bookmarks) rows.push_back(gfGridBookmarkRow(b));
        refill = state_.RunSavePackagesMenu(index, rows);
      } else {
        refill = state_.RunPackageCommand(control, index, gfGetGridRow(packagesGrid_.get()), pins_->currentRow());
      }
      if (autoMergeItem) action->setChecked(PackageLibrary().autoMerge);
      if (overwriteItem) action->setChecked(state_.overwriteLibrary);
      if (control == "mnuLibrary" && index == 4) libraryListed_ = false;  // another library folder
      // Only the commands that change the package list refill every grid (the packages grid goes
      // back to its first row). The keepout table's commands refill that grid, the library saves
      // and the folder keep the packages grid's row and selection, and every other command
      // refills the current package's grids, so that the grid's row and the package shown stay
      // together.
      const bool listChanged = (control == "mnuLibrary" && index == 0) ||
                               (control == "mnuEdit" && (index == 0 || index == 1 || index == 12));
      if (refill && listChanged) {
        RefreshAll();
      } else if (refill) {
        if (control == "mnuDefaults") FillKeepouts();
        if (control == "mnuLibrary" || control == "mnuSavePackages") RefreshPackagesKeepRow();
        ShowCurrent();
      }
      // A renamed package was re-added at the end of the list: its row becomes current, chosen
      // once (the rows the grid passes on its way are not).
      if (refill && control == "mnuEdit" && index == 0) {
        const int32_t last = state_.PackageRowCount() - 1;
        filling_ = true;
        gsSetGridRow(last, *packagesGrid_);
        filling_ = false;
        PackageRowChosen(last);
      }
      if (refreshViewer) refreshViewer();
    });
  }
  outer->setMenuBar(menuBar);
  auto* toolBar = new QToolBar(picPackage_);
  toolBar->setObjectName("tbToolBar");
  toolBar_ = toolBar;
  auto runButton = [this](const std::string& button) {
    const bool changed = state_.RunToolbarButton(button);
    if (refreshViewer) refreshViewer();  // a zoom changes the picture only
    if (!changed) return;
    if (showInViewer_) showInViewer_(state_.CurrentPackage());
    FillOutline();
    FillProperties();  // the tolerance captions follow the highlight switch
    ShowSizePanels();
    saveChanges_->setEnabled(state_.SaveChangesEnabled());
    RefreshPackagesKeepRow();  // the package's source after an outline edit or reset
  };
  // Key, tool tip and image of each button, in toolbar order; "Vertex" and "HighlightTolerance"
  // have no tip, so their words are their key's.
  struct PkgWinButton {
    const char* key;
    const char* tip;
    const char* image;
    const char* words;
  };
  const PkgWinButton toolButtons[] = {
      {"ZoomIn", "Zoom In", "ZoomIn", ""},
      {"ZoomOut", "Zoom Out", "ZoomOut", ""},
      {"FitInWindow", "Fit Package In View", "Part", ""},
      {"Undo", "Undo Outline Edits", "Undo", ""},
      {"Vertex", "", "Pencil", "Vertex"},
      {"WidthPlus", "Increase Outline Width", "WidthPlus", ""},
      {"WidthMinus", "Decrease Outline Width", "WidthMinus", ""},
      {"HeightPlus", "Increase Outline Height", "HeightPlus", ""},
      {"HeightMinus", "Decrease Outline Height", "HeightMinus", ""},
      {"SetWidth", "Set the Package Width", "SetWidth", ""},
      {"SetHeight", "Set the Package Height", "SetHeight", ""},
      {"Left", "Move Outline Left", "ArrowLeft", ""},
      {"Right", "Move Outline Right", "ArrowRight", ""},
      {"Up", "Move Outline Up", "ArrowUp", ""},
      {"Down", "Move Outline Down", "ArrowDown", ""},
      {"Maximize", "Maximize Window", "Maximize", ""},
      {"Snap", "Set Mouse Snap To Grid", "SnapOn", ""},
      {"HighlightTolerance", "", "HighlightTolerance", "Highlight Tolerance"},
  };
  for (const PkgWinButton& entry : toolButtons) {
    const char* key = entry.key;
    QAction* action = toolBar->addAction(key);
    action->setObjectName(key);
    action->setToolTip(entry.tip);
    // The button's picture (or its words) from its image key, kept on the action so that the
    // button shows it again whenever the action changes.
    auto showImage = [toolBar, action, tip = std::string(entry.tip), words = std::string(entry.words)](
                         const std::string& image) {
      auto* tool = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
      if (!tool) return;
      gsShowButtonImage(*tool, image, tip, words);
      const QIcon picture = tool->icon();
      const QString text = tool->text();
      action->setProperty("imageKey", QString::fromStdString(image));
      action->setIcon(picture);
      action->setText(text);
    };
    showImage(entry.image);
    const std::string button = key;
    // "Snap" and "HighlightTolerance" are switches: down while snapping or highlighting; "Snap"
    // shows "SnapOn" while down and "SnapOff" while up.
    if (button == "Snap" || button == "HighlightTolerance") {
      action->setCheckable(true);
      auto down = [this, button] { return button == "Snap" ? !state_.snapOff : state_.highlightTolerance; };
      auto showState = [action, down, showImage, button] {
        action->setChecked(down());
        if (button == "Snap") showImage(down() ? "SnapOn" : "SnapOff");
      };
      showState();
      connect(action, &QAction::triggered, this, [runButton, button, showState] {
        runButton(button);
        showState();  // with no package the switch stays as it was
      });
      continue;
    }
    connect(action, &QAction::triggered, this, [runButton, button] { runButton(button); });
    if (button != "Undo") continue;
    // The undo button's menu: "Undo Change" and "Reset Package Outline" (reset to the pins).
    auto* menu = new QMenu(this);
    for (const auto& [item, caption] : {std::pair<const char*, const char*>{"Undo", "Undo Change"},
                                        std::pair<const char*, const char*>{"Reset", "Reset Package Outline"}}) {
      QAction* entry = menu->addAction(caption);
      entry->setObjectName(QString("UndoMenu_%1").arg(item));
      const std::string chosen = item;
      connect(entry, &QAction::triggered, this, [runButton, chosen] { runButton(chosen); });
    }
    action->setMenu(menu);
    if (auto* tool = qobject_cast<QToolButton*>(toolBar->widgetForAction(action)))
      tool->setPopupMode(QToolButton::MenuButtonPopup);
  }
  toolBar->resize(toolBar->sizeHint());
  // The type, solder process and pin type rows of the property grid choose from their menus;
  // a right click on the pins grid sets the pin type of its row.
  propertyCells_ = new CellDelegate(*this, *properties_, PackageCellEditor::Grid::kProperties);
  properties_->setItemDelegate(propertyCells_);
  aliasCells_ = new CellDelegate(*this, *aliases_, PackageCellEditor::Grid::kAliases);
  aliases_->setItemDelegate(aliasCells_);
  connect(properties_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    const std::string control = PackageEditorState::PropertyMenu(row);
    if (!state_.CurrentPackage() || column != 1 || control.empty()) return;
    if (control == "mnuPinType") state_.pinTypeForOnePin = false;
    PopupMenuOf(control);
  });
  // A right button press acts on the current cell, a key on a menu row pops its menu up.
  properties_->setContextMenuPolicy(Qt::PreventContextMenu);
  properties_->viewport()->installEventFilter(
      new PkgWinRightPress([this] { EditPropertyCell(PackageCellEditor::kKeySpace); }, this));
  properties_->installEventFilter(
      new PkgWinMenuRowKeys(*properties_, [this](int32_t key) { EditPropertyCell(key); }, this));
  properties_->installEventFilter(new PkgWinTextStartKeys(
      *properties_,
      [this] {
        return state_.CurrentPackage() && properties_->currentColumn() == 1 &&
               PackageEditorState::PropertyTyped(properties_->currentRow());
      },
      this));
  aliases_->installEventFilter(new PkgWinTextStartKeys(
      *aliases_, [this] { return state_.CurrentPackage() && aliases_->currentColumn() == 0; }, this));
  // A press of any mouse button on an alias cell opens its editor.
  connect(aliases_, &QTableWidget::cellPressed, this, [this](int row, int) {
    if (!state_.CurrentPackage() || !aliases_->item(row, 0)) return;
    aliases_->setCurrentCell(row, 0);
    aliases_->editItem(aliases_->item(row, 0));
  });
  // An edit started in the packages grid's "Source" column chooses the package type; the other
  // cells are read-only.
  packagesGrid_->SetCellEditing([](int32_t column) { return column == 1; },
                                [](int32_t, int32_t, const std::string&) { return false; });
  packagesGrid_->View()->setItemDelegateForColumn(1, new PkgWinMenuColumn([this] {
    if (state_.PackagesTabShown() != PackageEditorState::kTabLibrary) PopupMenuOf("mnuPackageType");
  }, this));
  // An edit started in the pins grid's "Type" column chooses the type of the row's pin.
  pins_->setItemDelegateForColumn(PackageEditorState::kPinType, new PkgWinMenuColumn([this] {
    state_.pinTypeForOnePin = true;
    PopupMenuOf("mnuPinType");
  }, this));
  // A right click on the packages grid's "Source" column chooses the package type.
  packagesGrid_->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(packagesGrid_->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (!state_.CurrentPackage() || packagesGrid_->View()->columnAt(at.x()) != 1) return;
    PopupMenuOf("mnuPackageType");
  });
  pins_->setContextMenuPolicy(Qt::CustomContextMenu);
  // A right click over the pins grid's "Type" column chooses the type of the row's pin.
  connect(pins_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int row = pins_->rowAt(at.y());
    if (row < 0 || pins_->columnAt(at.x()) != PackageEditorState::kPinType) return;
    pins_->setCurrentCell(row, 0);
    state_.pinTypeForOnePin = true;
    PopupMenuOf("mnuPinType");
  });
  // A vertex chosen in the outline grid gets the viewer's arrow.
  connect(outline_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (filling_) return;
    state_.OutlineRowChosen(row);
    if (refreshViewer) refreshViewer();
  });
  // A pin chosen in the pins grid gets the viewer's Mark 1.
  connect(pins_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (filling_) return;
    state_.PinRowChosen(row);
    if (refreshViewer) refreshViewer();
  });
  // A part chosen in the parts grid becomes the main window's current part.
  // A package switch that leaves the main window's part keeps the grid's selections from
  // reaching it until the grid's row changes.
  auto partChosen = [this](int row) {
    if (filling_ || !setCurrentPart) return;
    if (auto part = state_.PartToMakeCurrent(row)) setCurrentPart(part);
  };
  // A row change, and the selection of the row it moves to.
  connect(parts_, &QTableWidget::currentCellChanged, this, [this, partChosen](int row, int, int previous, int) {
    if (filling_ || row == previous) return;
    state_.PartsRowChanged();
    partChosen(row);
  });
  // A click on the row that is current already selects it too.
  connect(parts_, &QTableWidget::cellClicked, this, [partChosen](int row, int) { partChosen(row); });
  // A right click on the outline grid opens the vertex menu of its row.
  outline_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(outline_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int row = outline_->rowAt(at.y());
    if (row < 0) return;
    state_.RunVertexMenu(row + 1);
    if (showInViewer_) showInViewer_(state_.CurrentPackage());
    FillOutline();
    ShowSizePanels();
    saveChanges_->setEnabled(true);
    RefreshPackagesKeepRow();  // the package's source now reads "Edit"
  });
  if (viewer) {
    viewer->setParent(picPackage_);
    viewer->setObjectName("PackageViewer1");
    viewer_ = viewer;
    viewer->setFocusPolicy(Qt::StrongFocus);
    packagesGrid_->View()->installEventFilter(new PkgWinCtrlToViewer(viewer, this));
  }
  resize(1000, 750);
}

void PackageWindow::PicPackageResize() {
  if (!statusBar_) return;
  // Top to bottom: the toolbar, the status bar, the viewer, each the panel's full width.
  const int tb = toolBar_ ? toolBar_->height() : 0, sb = statusBar_->height();
  const int width = picPackage_->width(), height = picPackage_->height();
  const QRect viewer(0, tb + sb, width, std::max(0, height - sb - tb));
  if (viewer_) viewer_->setGeometry(viewer);
  statusBar_->setGeometry(viewer.left(), viewer.top() - sb, viewer.width(), sb);
  if (toolBar_) toolBar_->setGeometry(viewer.left(), viewer.top() - sb - tb, viewer.width(), tb);
}

void PackageWindow::ArrangeControls() {
  // In the window's scale units (kScale to a pixel); W and H the client area's. A control too
  // small for what it holds gets no negative size.
  if (!client_ || !picPackage_ || !tabParts_ || !tabProperties_ || !properties_ || !aliases_ || !ok_ || !progressBar_)
    return;  // still being built
  constexpr double k = kScale;
  auto px = [](double units) { return static_cast<int>(std::lround(units / k)); };
  auto place = [&](QWidget* w, double left, double top, double width, double height) {
    if (w) w->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
  };
  auto u = [](int pixels) { return static_cast<double>(pixels) * k; };
  // A tab strip's client area: inside the strip, below its tabs.
  auto clientOf = [&](QTabWidget* tabs) {
    const double bar = u(tabs->tabBar()->sizeHint().height());
    return std::array<double, 4>{u(tabs->x()), u(tabs->y()) + bar, u(tabs->width()), u(tabs->height()) - bar};
  };
  const double W = u(client_->width()), H = u(client_->height());
  const double saveHeight = u(saveChanges_->height());
  // 1-3: the viewer panel on the right half, the two save buttons below it.
  place(picPackage_, W * 0.5, 0, W * 0.5, H - saveHeight - 80);
  place(saveChanges_, u(picPackage_->x()), H - saveHeight - 40, u(picPackage_->width()) / 2 - 40, saveHeight);
  place(saveToLibrary_, u(saveChanges_->x()) + u(saveChanges_->width()) + 40, u(saveChanges_->y()),
        u(saveChanges_->width()), u(saveToLibrary_->height()));
  // 4-5: the package lists and, beside them, the properties.
  place(tabPackages_, 40, 40, W * 0.3 - 80, H * 0.5);
  place(tabProperties_, u(tabPackages_->x()) + u(tabPackages_->width()) + 40, u(tabPackages_->y()), W * 0.2 - 40,
        u(tabPackages_->height()));
  // 6-8: the counts lines, the packages grid below them, the library grid over the whole area.
  const auto lists = clientOf(tabPackages_);
  const double counts = u(countsPanel_->height());
  place(countsPanel_, lists[0], lists[1], lists[2], counts);
  place(packagesGrid_->View(), lists[0], lists[1] + counts, lists[2], lists[3] - counts);
  place(libraryGrid_->View(), lists[0], lists[1], lists[2], lists[3]);
  // 9-14: each heading over its grid (the tab's pages); the value columns fill the grids.
  const auto props = clientOf(tabProperties_);
  const int gridWidth = px(props[2]);
  properties_->setColumnWidth(1, std::max(0, gridWidth - properties_->columnWidth(0) - px(40)));
  aliases_->setColumnWidth(0, std::max(0, gridWidth - px(40)));
  // 15: the lists over their strip.
  packagesGrid_->View()->raise();
  libraryGrid_->View()->raise();
  // 16-17: the parts, pins and outline grids below, across both panels.
  place(tabParts_, 40, H * 0.5 + 40, u(tabProperties_->width()) + u(tabPackages_->width()) + 80,
        H * 0.5 - u(ok_->height()) - 80);
  // 19-20: OK below them, the progress bar beside it.
  place(ok_, 40, u(saveChanges_->y()), u(ok_->width()), saveHeight);
  place(progressBar_, u(ok_->x()) + u(ok_->width()) + 40, u(ok_->y()), u(progressBar_->width()),
        u(progressBar_->height()));
}

void PackageWindow::PopupMenuOf(const std::string& control) {
  const int32_t choice = PackageEditorState::PopupMenuChoice(control);
  if (choice >= 0 && state_.RunPackageCommand(control, choice, gfGetGridRow(packagesGrid_.get()), pins_->currentRow()))
    ShowCurrent();
}

void PackageWindow::EditPropertyCell(int32_t key) {
  const int row = properties_->currentRow();
  if (!state_.CurrentPackage() || properties_->currentColumn() != 1 || row < 0) return;
  if (PackageEditorState::PropertyTyped(row)) {
    if (QTableWidgetItem* item = properties_->item(row, 1)) properties_->editItem(item);
    return;
  }
  bool changed = false;
  propertyCells_->Editor().Begin(row, 1, key, {}, &changed);
  if (changed) ShowCurrent();
}

void PackageWindow::ShowSizePanels() {
  const auto panels = state_.ShowSizePanels();
  if (auto* w = findChild<QLabel*>("PackageWidth")) w->setText(QString::fromStdString(panels.width));
  if (auto* h = findChild<QLabel*>("PackageHeight")) h->setText(QString::fromStdString(panels.height));
  if (auto* n = findChild<QLabel*>("Nudge")) n->setText(QString::fromStdString(panels.nudge));
}

void PackageWindow::Connect() {
  state_.movePackagesGrid = [this](int32_t row) { gsSetGridRow(row, *packagesGrid_); };
  connect(tabPackages_, &QTabWidget::currentChanged, this, [this](int index) { PackagesTabChanged(index); });
  connect(packagesGrid_->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (!filling_ && current.isValid()) PackageRowChosen(current.row());
          });
  // A click on the row that is current already (the first one after a refresh) chooses it too.
  connect(packagesGrid_->View(), &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (!filling_ && index.isValid()) PackageRowChosen(index.row());
  });
  // A library file's row opens the file's package.
  connect(libraryGrid_->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (!filling_ && current.isValid()) PackageRowChosen(current.row());
          });
  connect(libraryGrid_->View(), &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (!filling_ && index.isValid()) PackageRowChosen(index.row());
  });
  connect(pins_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_ || item->column() != PackageEditorState::kPinName) return;
    state_.EditPinName(item->row(), item->text().toStdString());
    if (showInViewer_) showInViewer_(state_.CurrentPackage());
    saveChanges_->setEnabled(state_.SaveChangesEnabled());
  });
  connect(outline_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_) return;
    std::string shown;
    const bool taken = state_.EditOutlineCell(item->row(), item->column(), item->text().toStdString(), shown);
    filling_ = true;
    item->setText(QString::fromStdString(shown));
    filling_ = false;
    if (taken) {
      // The outline changed: its grid and the packages grid (the source) are read again where
      // they stand, the size panels follow.
      const int row = outline_->currentRow(), column = outline_->currentColumn();
      QTimer::singleShot(0, this, [this, row, column] {
        FillOutline();
        filling_ = true;
        if (row >= 0 && row < outline_->rowCount()) outline_->setCurrentCell(row, column);
        filling_ = false;
        RefreshPackagesKeepRow();
        ShowSizePanels();
        if (refreshViewer) refreshViewer();
      });
    }
    if (showInViewer_) showInViewer_(state_.CurrentPackage());
    saveChanges_->setEnabled(state_.SaveChangesEnabled());
  });
  connect(properties_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_ || item->column() != 1) return;
    state_.EditProperty(item->row(), item->text().toStdString());
    FillProperties();
    saveChanges_->setEnabled(state_.SaveChangesEnabled());
  });
  connect(properties_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (column != 0 || !state_.ToggleTolerance(row)) return;
    FillProperties();
    if (showInViewer_) showInViewer_(state_.CurrentPackage());
  });
  connect(aliases_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_) return;
    state_.EditAlias(item->row(), item->text().toStdString());
    FillAliases();
    saveChanges_->setEnabled(state_.SaveChangesEnabled());
  });
  connect(keepouts_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_) return;
    std::string shown;
    const bool added = item->row() == keepouts_->rowCount() - 1;
    const bool taken = state_.EditKeepoutCell(item->row(), item->column(), item->text().toStdString(), shown);
    if (taken && added) return FillKeepouts();  // a new blank row below the one typed into
    filling_ = true;
    item->setText(QString::fromStdString(shown));
    filling_ = false;
  });
  connect(saveChanges_, &QPushButton::clicked, this, [this] {
    state_.SavePackageChanges();
    saveChanges_->setEnabled(false);  // committed: nothing left to save
    sourceCounts_->setText(QString::fromStdString(state_.SourceCounts()));
  });
  connect(saveToLibrary_, &QPushButton::clicked, this, [this] {
    state_.SavePackageToLibrary(true);
    // The package list stays as it is: the grid keeps the shown package's row.
    RefreshPackagesKeepRow();
    ShowCurrent();
  });
  connect(ok_, &QPushButton::clicked, this, [this] { close(); });
}

void PackageWindow::AttachViewer(qsb::PackageViewer* viewer) {
  state_.AttachViewer(viewer);
  // A unit change (the viewer's unit box or RefreshDisplay) refills every grid in the new unit.
  state_.displayRefreshed = [this] {
    RefreshAll();
    if (refreshViewer) refreshViewer();
  };
  state_.movePinsGrid = [this](int32_t row) {
    if (row >= 0 && row < pins_->rowCount()) pins_->setCurrentCell(row, 0);
  };
  state_.packageShown = [this] {
    FillPins();
    FillOutline();
    FillProperties();
    ShowSizePanels();
    RefreshPackagesKeepRow();  // the package's source after a drag
    // A snap switched from the viewer's pop-up shows on the menu bar too.
    for (int k = 0; k < 4; ++k)
      if (auto* snap = findChild<QAction*>(QString("mnuSnap_%1").arg(k))) snap->setChecked(state_.snapChecked[k]);
    if (showInViewer_) showInViewer_(state_.CurrentPackage());
    saveChanges_->setEnabled(state_.SaveChangesEnabled());
  };
}

void PackageWindow::SetCB(qsb::CircuitBoard* board) {
  state_.SetCB(board);
  RefreshAll();
}

void PackageWindow::SetPackageView(const std::shared_ptr<qsb::GCPackage>& package,
                                   bool suppressSetCurrentPart) {
  state_.SetPackageView(package, suppressSetCurrentPart);
  ShowCurrent();
}

void PackageWindow::PackagesTabChanged(int index) {
  state_.SetPackagesTab(static_cast<PackageEditorState::PackagesTab>(index));
  // The counts belong to the product's packages: hidden over the duplicates and the library,
  // where the library grid takes the packages grid's place.
  const bool library = index == PackageEditorState::kTabLibrary;
  countsPanel_->setVisible(index == PackageEditorState::kTabAll);
  packagesGrid_->View()->setVisible(!library);
  libraryGrid_->View()->setVisible(library);
  if (index == PackageEditorState::kTabLibrary && !libraryListed_) {
    // The folder is listed once, under the hourglass with the bar moving file by file.
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setVisible(true);
    {
      BusyPointerScope busy;
      const std::string dir = PackageLibraryDir(), save = PackageLibrarySaveFolder();
      library_ = psListLibraryPackages(
          save == dir ? std::vector<std::string>{dir} : std::vector<std::string>{save, dir},
          [this](int32_t value, int32_t maximum) {
            progressBar_->setMaximum(maximum);
            progressBar_->setValue(value);
          });
      libraryListed_ = true;
    }
    progressBar_->setVisible(false);
    tabPackages_->setTabText(PackageEditorState::kTabLibrary,
                             QString::fromStdString("Library: " + std::to_string(library_.size())));
  }
  if (library) {
    const bool was = filling_;
    filling_ = true;
    libraryGrid_->Refresh();
    filling_ = was;
  } else {
    FillPackages();
  }
}

void PackageWindow::PackageRowChosen(int row) {
  if (state_.PackagesTabShown() == PackageEditorState::kTabLibrary) {
    if (row < 0 || row >= static_cast<int>(library_.size())) return;
    auto package = std::make_shared<qsb::GCPackage>();
    if (package->Load(library_[static_cast<size_t>(row)].path) != 0) return;
    state_.SetLibraryView(package, false);
  } else {
    state_.PackagesRowChanged(row);
  }
  ShowCurrent();
}

void PackageWindow::ShowCurrent() {
  filling_ = true;
  setWindowTitle(QString::fromStdString(state_.Caption()));
  tabParts_->setTabText(0, QString::fromStdString(state_.PartsCaption()));
  tabParts_->setTabText(1, QString::fromStdString(state_.PinsCaption()));
  FillParts();
  FillPins();
  FillOutline();
  FillProperties();
  FillAliases();
  // Greyed for a package just opened or committed; kept for edits still to commit.
  saveChanges_->setEnabled(state_.SaveChangesEnabled());
  // A commit (library save, package switch, menu command) rebuilt the counts.
  sourceCounts_->setText(QString::fromStdString(state_.SourceCounts()));
  filling_ = false;
  ShowSizePanels();
  if (showInViewer_) showInViewer_(state_.CurrentPackage());
}

void PackageWindow::RefreshAll() {
  filling_ = true;
  tabPackages_->setTabText(PackageEditorState::kTabDuplicates,
                           QString::fromStdString(state_.DuplicatesCaption()));
  FillPackages();
  filling_ = false;
  FillKeepouts();
  ShowCurrent();
}

void PackageWindow::SetKeepoutTable(ProbeKeepout* table) {
  state_.keepoutTable = table;
  FillKeepouts();
}

void PackageWindow::FillKeepouts() {
  const bool was = filling_;
  filling_ = true;
  int column = 0;
  for (const char* caption : {"Min Height", "Max Height", "Keepout"})
    keepouts_->setHorizontalHeaderItem(column++, new QTableWidgetItem(QString::fromStdString(pfAddUnitsToCaption(caption))));
  const int32_t rows = state_.KeepoutRowCount();
  keepouts_->setRowCount(rows);
  for (int32_t r = 0; r < rows; ++r) PkgWinSetRow(*keepouts_, r, state_.KeepoutRowCells(r), {true, true, true});
  filling_ = was;
}

void PackageWindow::RefreshPackagesKeepRow() {
  const bool was = filling_;
  filling_ = true;
  gsRefreshGridKeepPosition(*packagesGrid_);
  filling_ = was;
}

void PackageWindow::FillPackages() {
  const bool was = filling_;
  filling_ = true;
  packagesGrid_->Refresh();
  filling_ = was;
}

void PackageWindow::FillParts() {
  const auto& rows = state_.PartRows();
  parts_->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    const auto& p = rows[r];
    const bool blank = state_.PartsCount() == 0;
    PkgWinSetRow(*parts_, static_cast<int>(r),
                 blank ? std::vector<std::string>{}
                       : std::vector<std::string>{p.name, platform::FormatSingle(p.rotation),
                                                  gfGetSideName(p.side), p.type},
                 {});
  }
}

namespace {

// The unit columns' captions carry the display unit.
void PkgWinUnitCaptions(QTableWidget& t, std::initializer_list<int> columns) {
  for (int c : columns)
    if (auto* header = t.horizontalHeaderItem(c))
      header->setText(QString::fromStdString(pfAddUnitsToCaption(header->text().toStdString())));
}

}  // namespace

void PackageWindow::FillPins() {
  // Filling the rows is no edit of them (the pin names would be marked renamed).
  const bool was = filling_;
  filling_ = true;
  PkgWinUnitCaptions(*pins_, {2, 3, 4, 5});
  const int32_t n = state_.PinRowCount();
  pins_->setRowCount(n);
  // "Type" starts an edit only to pop its menu up.
  for (int32_t r = 0; r < n; ++r) PkgWinSetRow(*pins_, r, state_.PinRow(r), {true, true});
  filling_ = was;
}

void PackageWindow::FillOutline() {
  // Filling the rows is no edit of them.
  const bool was = filling_;
  filling_ = true;
  PkgWinUnitCaptions(*outline_, {2, 3});
  const int32_t n = state_.OutlineRowCount();
  outline_->setRowCount(n);
  std::vector<bool> editable(PackageEditorState::kVertexColumns);
  for (int32_t c = 0; c < PackageEditorState::kVertexColumns; ++c)
    editable[static_cast<size_t>(c)] = state_.OutlineCellEditable(c);
  for (int32_t r = 0; r < n; ++r) PkgWinSetRow(*outline_, r, state_.OutlineRow(r), editable);
  filling_ = was;
}

void PackageWindow::FillProperties() {
  const bool was = filling_;
  filling_ = true;
  const auto& captions = PackageEditorState::PropertyCaptions();
  const auto values = state_.PropertyValues();
  properties_->setRowCount(static_cast<int>(captions.size()));
  for (size_t r = 0; r < captions.size(); ++r)
    PkgWinSetRow(
        *properties_, static_cast<int>(r), {captions[r], values[r]},
        {false, state_.CurrentPackage() && PackageEditorState::PropertyTyped(static_cast<int32_t>(r))});
  // The tolerance rows' labels in their highlight colours.
  for (size_t r = 0; r < captions.size(); ++r)
    if (const int32_t color = state_.ToleranceRowColor(static_cast<int32_t>(r)))
      properties_->item(static_cast<int>(r), 0)->setBackground(platform::QtColorOf(color));
  txtProperties_->setText(state_.CurrentPackage() ? QString::fromStdString(state_.CurrentPackage()->Name())
                                                  : QString("Properties"));
  filling_ = was;
}

void PackageWindow::FillAliases() {
  const bool was = filling_;
  filling_ = true;
  const auto rows = state_.AliasRows();
  aliases_->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    PkgWinSetRow(*aliases_, static_cast<int>(r), {rows[r]}, {state_.CurrentPackage() != nullptr});
  txtAlias_->setText(state_.CurrentPackage() ? QString::fromStdString(state_.CurrentPackage()->Name())
                                             : QString("Aliases"));
  filling_ = was;
}

void PackageWindow::closeEvent(QCloseEvent* event) {
  if (!state_.QueryClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace qx
