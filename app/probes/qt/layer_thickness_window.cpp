/*
 * Shows a circuit board's layer thicknesses and cut-down areas in three grids under a toolbar,
 * leaving the data and the commands to logic_. Toolbar and menu actions send a string key to the
 * logic and then redraw through RefreshDisplay. Selection runs both ways: a row chosen in a
 * cut-down grid goes to the logic, and SelectAreaRows writes the logic's selection back to the
 * grids. The syncing_ flag keeps those programmatic changes from being taken for the user's. The
 * board is handed over at the end of construction and dropped on closing.
 */
#include "app/probes/qt/layer_thickness_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "platform/qt/qt_data_grid.h"

namespace qx {

namespace {

// One menu entry: text is what the user sees, key is what MenuClick receives and also the action's
// object name.
struct ThicknessMenuItem {
  const char* text;
  const char* key;
};

}  // namespace

LayerThicknessWindow::LayerThicknessWindow(std::shared_ptr<qsb::CircuitBoard> board, QWidget* owner)
    : QDialog(owner) {
  setObjectName("frmLayerThickness");
  setWindowTitle(QString::fromLatin1(frmLayerThickness::kCaption));
  toolbar_ = new QToolBar;
  toolbar_->setObjectName("tbBeads");
  // Each button's key is its object name, its first label and the argument of ButtonClick.
  // ShowButtonImages looks up "NudgeDir" and "NudgeSize" by these names, so a renamed key would
  // leave its label unchanged.
  const struct {
    const char* key;
    const char* tip;
    std::vector<ThicknessMenuItem> items;
  } buttons[] = {
      {"DrawRectCutDown",
       "Draw Rectangular Cut Down",
       {{"Draw Rectangular Cut Down ", "DRCD"}, {"Add Cut Down From Mark 1 To 2", "ACDMK12"}}},
      {"DrawPolygonCutDown",
       "Draw Polygon Cut Down",
       {{"Start New Polygon Cut Down", "DPGCD"},
        {"Start Polygon Cut Down From Mark 1 to 2", "DPGCDMK12"},
        {"Add Line From Vertex    Shift+F8", "AddLine"},
        {"Add Line To Mark 1      Shift+F9", "AddToMark1"}}},
      {"DeleteCutDowns",
       "Delete Selected Cut Downs",
       {{"Delete Selected Cut Downs", "DSCD"}, {"Delete Top Cut Downs", "DTCD"}, {"Delete Bottom Cut Downs", "DBCD"}}},
      {"NudgeDir",
       "Nudge Keepout Location",
       {{"Nudge Left", "NudgeLeft"},
        {"Nudge Right", "NudgeRight"},
        {"Nudge Up", "NudgeUp"},
        {"Nudge Down", "NudgeDown"},
        {"Set Nudge Value", "SLNV"}}},
      {"NudgeSize",
       "Nudge Keepout Size",
       {{"Expand Width", "ExpandWidth"},
        {"Contract Width", "ContractWidth"},
        {"Expand Height", "ExpandHeight"},
        {"Contract Height", "ContractHeight"},
        {"Set Nudge Value", "SSNV"}}},
  };
  for (const auto& b : buttons) {
    auto* menu = new QMenu(this);
    for (const auto& item : b.items) {
      QAction* a = menu->addAction(QString::fromLatin1(item.text));
      a->setObjectName(QString::fromLatin1(item.key));
      // Copied so that the handler owns its key; the table and the loop variable are gone by the
      // time an action is triggered.
      const std::string key = item.key;
      QObject::connect(a, &QAction::triggered, this, [this, key] {
        logic_.MenuClick(key);
        RefreshDisplay();
        ShowButtonImages();
      });
    }
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(b.key));
    button->setText(QString::fromLatin1(b.key));
    button->setToolTip(QString::fromLatin1(b.tip));
    button->setMenu(menu);
    // Splits the button: its main part raises clicked and so ButtonClick, while the arrow beside
    // it opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    const std::string key = b.key;
    QObject::connect(button, &QToolButton::clicked, this, [this, key] {
      logic_.ButtonClick(key);
      RefreshDisplay();
    });
    toolbar_->addWidget(button);
  }

  auto* box = new QVBoxLayout(this);
  box->addWidget(toolbar_);
  const char* frames[] = {"Outer Layer Thickness", "Top Paste Stencil Cut Down Areas",
                          "Bottom Paste Stencil Cut Down Areas"};
  const char* names[] = {"dbgLayers", "dbgPMLayers0", "dbgPMLayers1"};
  for (int g = 0; g < 3; ++g) {
    auto grid = std::make_unique<platform::QtDataGrid>(frmLayerThickness::GridCaptions(g));
    grid->View()->setObjectName(QString::fromLatin1(names[g]));
    // The view never opens an editor of its own; a double click goes to EditCell instead, and the
    // grids are redrawn only if that reports a change.
    grid->View()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->View()->horizontalHeader()->setStretchLastSection(true);
    grid->SetSource(&logic_.GridSource(g));
    QObject::connect(grid->View(), &QTableView::doubleClicked, this, [this, g](const QModelIndex& index) {
      if (logic_.EditCell(g, index.row(), index.column())) RefreshDisplay();
    });
    if (g > 0) {
      // A new current row, or a click on the current one, selects its area.
      const auto rowChosen = [this, g](const QModelIndex& current) {
        // Skips row changes caused by RefreshDisplay or SelectAreaRows, and the invalid index that
        // arrives when no row is current.
        if (syncing_ || !current.isValid()) return;
        const auto modifiers = QGuiApplication::keyboardModifiers();
        // Only Shift, Ctrl and Alt are let through; other modifier flags, such as the keypad's,
        // are masked out.
        logic_.CutDownRowChanged(g, current.row(),
                                 modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        // The logic decides which areas end up selected, so the rows the view highlighted by
        // itself are replaced with the logic's.
        SelectAreaRows();
      };
      QObject::connect(grid->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, rowChosen);
      QObject::connect(grid->View(), &QTableView::clicked, this, rowChosen);
    }
    auto* frame = new QGroupBox(QString::fromLatin1(frames[g]));
    auto* frameBox = new QVBoxLayout(frame);
    frameBox->addWidget(grid->View());
    box->addWidget(frame, 1);
    // The local pointer is empty after this move, so all wiring of the grid has to come before it.
    grids_[static_cast<size_t>(g)] = std::move(grid);
  }
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName("cmdOK");
  QObject::connect(ok, &QPushButton::clicked, this, [this] { close(); });
  box->addWidget(ok, 0, Qt::AlignRight);

  // Comes after the loop because RefreshDisplay dereferences all three grids.
  logic_.SetCB(std::move(board));
  RefreshDisplay();
  ShowButtonImages();
  resize(460, 520);
}

// The grids point at sources that live inside logic_, so they let go of them before the members
// are destroyed.
LayerThicknessWindow::~LayerThicknessWindow() {
  for (auto& grid : grids_)
    if (grid) grid->SetSource(nullptr);
}

void LayerThicknessWindow::RefreshDisplay() {
  syncing_ = true;
  for (int g = 0; g < 3; ++g) {
    platform::QtDataGrid& grid = *grids_[static_cast<size_t>(g)];
    grid.SetColumnCaption(1, frmLayerThickness::GridCaptions(g)[1]);
    grid.Refresh();
  }
  // The flag is a plain bool, not a counter, and SelectAreaRows clears it when it ends; calling
  // that inside the guarded loop would lift the guard too early.
  syncing_ = false;
  SelectAreaRows();
}

void LayerThicknessWindow::SelectAreaRows() {
  syncing_ = true;
  // Starts at 1 because grid 0 lists the outer layers, which have no areas to select.
  for (int g = 1; g <= 2; ++g) {
    platform::QtDataGrid& grid = *grids_[static_cast<size_t>(g)];
    while (grid.SelBookmarkCount() > 0) grid.RemoveSelBookmark(0);
    // A row's bookmark is its number in decimal, so row 3 is selected as "3".
    for (int32_t row : logic_.SelectedCutDownRows(g)) grid.AddSelBookmark(std::to_string(row));
  }
  syncing_ = false;
}

void LayerThicknessWindow::ShowButtonImages() {
  // The nudge buttons show (and repeat) the last choice of their menus.
  if (auto* dir = toolbar_->findChild<QToolButton*>("NudgeDir"))
    dir->setText(QString::fromStdString(logic_.NudgeDirKey()));
  if (auto* size = toolbar_->findChild<QToolButton*>("NudgeSize"))
    size->setText(QString::fromStdString(logic_.NudgeSizeKey()));
}

// The OK button also ends here, through close(). The logic is given a null board first, so a
// closed window no longer works on the one it was opened with.
void LayerThicknessWindow::closeEvent(QCloseEvent* event) {
  logic_.SetCB(nullptr);
  QDialog::closeEvent(event);
}

}  // namespace qx
