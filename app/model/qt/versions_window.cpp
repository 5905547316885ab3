/*
 * Builds the versions editing window and connects its widgets to editor_, which holds the data and
 * does the work. Menu items, radio buttons, the combo and keys typed in the grid call into
 * editor_; it answers through the callbacks redisplay, boardBound and versionChosen, which refresh
 * the grid, the combo and the assembly pane. Redisplay reloads the grid and ends in FillCombo,
 * which raises filling_ so that its own change to the radio buttons is not taken for a user's
 * choice. The destructor takes those callbacks back before the members go.
 */
#include "app/model/qt/versions_window.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "app/base/main_window_services.h"
#include "app/model/qt/assembly_pane.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_flex_grid.h"
#include "platform/qt/qt_popup_menu.h"

namespace qx {

namespace {

std::vector<std::string> VersionsWindowCaptions(const VersionsEditor& editor) {
  std::vector<std::string> captions;
  for (int32_t c = 0; c < editor.ColumnCount(); ++c) captions.push_back(editor.ColumnCaption(c));
  return captions;
}

}  // namespace

VersionsWindow::VersionsWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Versions Editor");
  setObjectName("frmVersions");
  // These two captions stand in until the first Redisplay, which replaces them with the editor's
  // own columns.
  grid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Parts", "Base"});
  QTableView* view = grid_->View();
  view->setObjectName("dbgVersions");
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The "Selected Versions" commands work on a range of columns: cells, not rows, are selected.
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view->horizontalHeader()->setDefaultSectionSize(100);
  // Both objects need the filter: key presses reach the view, which has the focus, while context
  // menu events arrive at its viewport.
  view->installEventFilter(this);
  view->viewport()->installEventFilter(this);
  grid_->SetSource(&editor_);

  tabs_ = new QTabWidget;
  tabs_->setObjectName("TabStrip1");
  tabs_->addTab(view, "Versions");
  assembly_ = new AssemblyPane;
  // redrawViews is looked up when the redraw happens, not here, so it may be assigned after the
  // window is built or stay empty.
  assembly_->Tab().redraw = [this] {
    if (editor_.redrawViews) editor_.redrawViews();
  };
  tabs_->addTab(assembly_, "Assembly Drawings");
  // The pane is bound again each time its tab comes to the front, so it follows a board that
  // changed while the other tab was shown.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (tabs_->widget(index) == assembly_) assembly_->Bind(editor_.Board());
  });

  views_[0] = new QRadioButton("All Parts");
  views_[1] = new QRadioButton("Changes Only");
  // Checked before the toggled handler is connected below, so building the window does not call
  // SetChangesOnly.
  views_[0]->setChecked(true);
  combo_ = new QComboBox;
  combo_->setObjectName("cmbVersions");
  auto* row = new QHBoxLayout;
  row->addWidget(views_[0]);
  row->addWidget(views_[1]);
  row->addStretch();
  row->addWidget(new QLabel("Current Version"));
  row->addWidget(combo_);
  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->addWidget(tabs_);
  column->addLayout(row);
  setCentralWidget(central);

  QMenu* edit = menuBar()->addMenu("Edit");
  edit->setObjectName("EditVersionsMenu");
  edit->addAction("Add Version", [this] { editor_.AddVersion(); });
  QMenu* selected = edit->addMenu("Selected Versions");
  // The selection is read when the command runs. With nothing selected, the pair -1, -1 goes to
  // the editor as it is; the other commands of this submenu work the same way.
  selected->addAction("Clear Non-Populated", [this] {
    const auto [first, last] = SelectedColumns();
    editor_.ClearNonPopSelected(first, last);
  });
  selected->addAction("Set All Part Numbers To Base", [this] {
    const auto [first, last] = SelectedColumns();
    editor_.ResetPartNumbersSelected(first, last);
  });
  selected->addAction("Delete ", [this] {
    const auto [first, last] = SelectedColumns();
    editor_.DeleteSelected(first, last);
  });
  selected->addAction("Merge To Current", [this] {
    const auto [first, last] = SelectedColumns();
    editor_.MergeToCurrent(first, last);
  });

  QMenu* assemblyMenu = menuBar()->addMenu("Assembly");
  // The menu can be used while the Versions tab is in front, so the pane is bound to the current
  // board first instead of relying on the tab change.
  assemblyMenu->addAction("Add Assembly Drawing", [this] {
    assembly_->Bind(editor_.Board());
    assembly_->AddDrawing();
  });
  assemblyMenu->addAction("Delete Assembly Drawing", [this] { assembly_->DeleteDrawing(); });
  assemblyMenu->addAction("Clear Assembly Drawing", [this] { assembly_->ClearDrawing(); });
  QMenu* notes = menuBar()->addMenu("Notes");
  QMenu* atMark = notes->addMenu("Add Note At Mark 1");
  // The position in this array is the note kind handed to AddNoteAtMark1: the first text gives 0
  // and the last gives 3. Reordering the texts would change which kind each item adds.
  const char* const kNoteTexts[] = {"Enter Text", "Current Net", "Curent Part", "Current Device"};
  for (int kind = 0; kind < 4; ++kind)
    atMark->addAction(kNoteTexts[kind], [this, kind] {
      assembly_->Tab().AddNoteAtMark1(kind, MainView());
      assembly_->Notes().Sync();
    });
  notes->addAction("Delete Selected Note", [this] { assembly_->DeleteSelectedNote(); });
  notes->addAction("Note Color", [this] { assembly_->NoteColor(); });

  // One connection is enough because the two buttons exclude each other: picking "Changes Only"
  // switches this one off, so on is false and SetChangesOnly gets true.
  connect(views_[0], &QRadioButton::toggled, this, [this](bool on) {
    if (!filling_) editor_.SetChangesOnly(!on);
  });
  // activated comes only from a user's choice, so the setCurrentIndex call inside FillCombo does
  // not lead back here. The refill then shows the version the editor really holds.
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    editor_.ChooseVersion(index);
    FillCombo();
  });
  editor_.redisplay = [this] { Redisplay(); };
  editor_.boardBound = [this] { assembly_->ShowBoardPartNumbers(editor_.Board()); };
  // The drawn assembly follows the version's parts and part numbers.
  editor_.versionChosen = [this] {
    // Nothing is drawn on a version change unless an assembly was already drawn.
    if (assembly_->Tab().drawn) assembly_->Tab().DrawAssembly();
  };
  resize(700, 500);
}

VersionsWindow::~VersionsWindow() {
  // These callbacks capture this window, so they are emptied while its members still exist. The
  // grid lets go of editor_ for the same reason.
  editor_.redisplay = nullptr;
  editor_.versionChosen = nullptr;
  editor_.boardBound = nullptr;
  if (grid_) grid_->SetSource(nullptr);
}

QAction* VersionsWindow::EditItem(const QString& caption) const {
  // Searches the whole menu bar, not just the Edit menu, and returns the first action whose text
  // is exactly the caption. "Delete " therefore has to be asked for with its trailing space.
  for (QAction* action : menuBar()->findChildren<QAction*>())
    if (action->text() == caption) return action;
  return nullptr;
}

std::pair<int, int> VersionsWindow::SelectedColumns() const {
  const QItemSelectionModel* selection = grid_->View()->selectionModel();
  if (!selection || !selection->hasSelection()) return {-1, -1};
  int first = -1, last = -1;
  // Widens the range cell by cell; a first of -1 means that no cell was seen yet. Cells selected
  // in columns 2 to 4 over three rows give {2, 4}.
  for (const QModelIndex& index : selection->selectedIndexes()) {
    first = first < 0 ? index.column() : std::min(first, index.column());
    last = std::max(last, index.column());
  }
  return {first, last};
}

void VersionsWindow::SetVersionCombo() {
  // The editor's list has to be rebuilt first, since FillCombo only copies it into the widget.
  editor_.SetVersionCombo();
  FillCombo();
}

void VersionsWindow::FillCombo() {
  // setChecked below emits toggled; without this flag a refill would call SetChangesOnly as if the
  // user had clicked.
  filling_ = true;
  combo_->clear();
  platform::ComboBox& model = editor_.Combo();
  for (int32_t i = 0; i < model.ListCount(); ++i) combo_->addItem(QString::fromStdString(model.List(i)));
  // An index of -1 leaves the combo without a current entry.
  combo_->setCurrentIndex(model.ListIndex());
  views_[editor_.ChangesOnly() ? 1 : 0]->setChecked(true);
  filling_ = false;
}

void VersionsWindow::Redisplay() {
  QTableView* view = grid_->View();
  // The current cell and the scroll position are noted before the columns are set again, so that a
  // refresh does not lose the user's place.
  const QModelIndex current = view->currentIndex();
  const int scroll = view->verticalScrollBar()->value();
  grid_->SetColumns(VersionsWindowCaptions(editor_));
  view->resizeRowsToContents();
  // Leaves room for captions of three text lines, plus 8 pixels.
  view->horizontalHeader()->setMinimumHeight(view->fontMetrics().height() * 3 + 8);
  // The refreshed grid may be smaller: with column 4 current and only 4 columns left (0 to 3), the
  // old cell is gone and is not restored.
  if (current.isValid() && current.row() < editor_.RowCount() && current.column() < editor_.ColumnCount())
    view->setCurrentIndex(view->model()->index(current.row(), current.column()));
  // Set after the current cell, because making a cell current can scroll the view to it.
  view->verticalScrollBar()->setValue(scroll);
  FillCombo();
}

bool VersionsWindow::eventFilter(QObject* watched, QEvent* event) {
  QTableView* view = grid_ ? grid_->View() : nullptr;
  if (view && watched == view && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const QModelIndex current = view->currentIndex();
    // Takes only keys that give one printable character. Arrows, Enter and Ctrl combinations give
    // empty or control text and go on to the grid, so moving around by keyboard still works.
    if (current.isValid() && text.size() == 1 && text[0].isPrint()) {
      // In the parts column a key does nothing: the grid's own search would move the current row.
      // A key outside ASCII is neither "n" nor "p", so it asks for the menu.
      const char typed = text[0].unicode() < 128 ? static_cast<char>(text[0].unicode()) : '\0';
      if (current.column() >= VersionsEditor::kBaseColumn)
        editor_.KeyInCell(current.row(), current.column(), typed,
                          platform::CellMenuScreenPoint(*view, current));
      return true;
    }
  }
  if (view && watched == view->viewport() && event->type() == QEvent::ContextMenu) {
    const QModelIndex at = view->indexAt(static_cast<QContextMenuEvent*>(event)->pos());
    if (at.isValid() && at.column() >= VersionsEditor::kBaseColumn) {
      // The command is for the column under the pointer; the menu opens under the current cell.
      const QModelIndex current = view->currentIndex().isValid() ? view->currentIndex() : at;
      // The row comes from the current cell and the column from the pointer: with row 2 current
      // and the pointer over row 5, column 3, the call gets 2 and 3.
      editor_.PartMenu(current.row(), at.column(), platform::CellMenuScreenPoint(*view, current));
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace qx
