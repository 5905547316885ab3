#include "app/probes/qt/library_windows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "app/probes/probes_file.h"
#include "app/base/grid_helpers.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/core/conversions.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// The side of a shape picture box, in pixels.
constexpr int kShapePixels = 24;

QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Shows a combo box's items and selection in a Qt combo box without raising its click.
void ShowCombo(QComboBox& box, const platform::ComboBox& items) {
  const QSignalBlocker quiet(&box);
  box.clear();
  for (int32_t i = 0; i < items.ListCount(); ++i) box.addItem(Latin1(items.List(i)));
  box.setCurrentIndex(items.ListIndex());
}

// A grid whose cells are typed into: a typed character, F2 or a double click opens the cell's
// own editor; Enter or leaving the cell finishes the edit, Esc drops it.
void TypeInCells(platform::QtDataGrid& grid) {
  grid.View()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
}

// True for a key that begins an edit of the current cell: a typed character or F2.
bool BeginsCellEdit(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (key.key() == Qt::Key_F2) return true;
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint();
}

// Hands every key pressed in a window to its logic before the control with the focus sees it.
class KeyPreview final : public QObject {
 public:
  // `key` answers true when it has handled the key itself.
  KeyPreview(QObject* parent, std::function<bool(QObject* control, const QKeyEvent&)> key)
      : QObject(parent), key_(std::move(key)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && key_(watched, static_cast<const QKeyEvent&>(*event))) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(QObject* control, const QKeyEvent&)> key_;
};

// Keeps the right button from moving a grid's current cell: its press, double click and release
// never reach the grid, so the context menu that follows the press is asked for with the row that
// was current, and a press on another row acts on nothing.
class RightPressKeepsCurrentCell final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
         type == QEvent::MouseButtonRelease) &&
        static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton)
      return true;
    return QObject::eventFilter(watched, event);
  }
};

QPushButton* NamedButton(const char* caption, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(caption));
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

void LibraryWindow::closeEvent(QCloseEvent* event) {
  if (AskToClose())
    event->accept();
  else
    event->ignore();
}

// ---- Springs ----

SpringWindow::SpringWindow(QWidget* owner) : LibraryWindow(owner) {
  setObjectName("frmSpring");
  setModal(false);
  families_ = new QComboBox;
  families_->setObjectName("cmbProbes");
  grid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Name", "Force"});
  grid_->View()->setObjectName("DBGrid1");
  buttons_ = {NamedButton("OK", "Command1_0"), NamedButton("Cancel", "Command1_1")};
  auto* family = new QHBoxLayout;
  family->addWidget(new QLabel(QStringLiteral("Probe Size")));
  family->addWidget(families_);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : buttons_) buttons->addWidget(b);
  auto* box = new QVBoxLayout(this);
  box->addLayout(family);
  box->addWidget(grid_->View());
  box->addLayout(buttons);

  logic_.DBGrid1 = grid_.get();
  grid_->SetSource(&logic_);
  logic_.Load();
  setWindowTitle(Latin1(logic_.Caption));
  ShowCombo(*families_, logic_.cmbProbes);

  QObject::connect(families_, &QComboBox::currentIndexChanged, this, [this](int index) {
    logic_.cmbProbes.SetListIndex(index);
    logic_.cmbProbes_Click();
  });
  // The current spring follows the grid's current row, moved by the mouse or the keys.
  QObject::connect(grid_->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& current) { logic_.RowColChange(current.row()); });
  QObject::connect(grid_->View(), &QTableView::clicked, this, [this](const QModelIndex& index) {
    logic_.RowColChange(index.row());
    logic_.MouseDown(index.row(), index.column(), 1);
  });
  // Name and Force are typed into their cells; a finished edit goes to the spring of its row.
  TypeInCells(*grid_);
  grid_->SetCellEditing([](int32_t column) { return column == 0 || column == 1; },
                        [this](int32_t row, int32_t column, const std::string& text) {
                          return logic_.AfterColEdit(row, column, text);
                        });
  QObject::connect(buttons_[0], &QPushButton::clicked, this, [this] {
    logic_.Command1_Click(0);
    hide();
  });
  QObject::connect(buttons_[1], &QPushButton::clicked, this, [this] {
    logic_.Command1_Click(1);
    hide();
  });

  editMenu_ = new QMenu(this);
  editMenu_->setObjectName("mnuEdit");
  const char* editEntries[] = {"Add Spring", "Delete Spring"};
  for (int i = 0; i < 2; ++i)
    QObject::connect(editMenu_->addAction(QString::fromLatin1(editEntries[i])), &QAction::triggered, this,
                     [this, i] { logic_.mnuEdit_Click(i); });
  grid_->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grid_->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = grid_->View()->indexAt(at);
    logic_.RowColChange(index.row());
    logic_.MouseDown(index.row(), index.column(), 2);
    if (logic_.LastPopup == "Edit") editMenu_->popup(grid_->View()->viewport()->mapToGlobal(at));
  });
}

SpringWindow::~SpringWindow() { logic_.DBGrid1 = nullptr; }

// ---- Probe tips ----

ProbeTipsWindow::ProbeTipsWindow(QWidget* owner) : LibraryWindow(owner) {
  setObjectName("frmProbeDef");
  setModal(false);
  series_ = new QComboBox;
  series_->setObjectName("cmbProbeSize");
  vendors_ = new QComboBox;
  vendors_->setObjectName("cmbVendors");
  springs_ = new QComboBox;
  springs_->setObjectName("cmbSprings");
  grid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{
      "Part Number", "Description", "Spring", "Low Spring", "Show", "Print", "Picture", "Tip Diam"});
  grid_->View()->setObjectName("DBGrid1");

  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  const char* fileEntries[] = {"&New", "&Open", "&Save", "Set &Default"};
  for (int i = 0; i < 4; ++i)
    QObject::connect(file->addAction(QString::fromLatin1(fileEntries[i])), &QAction::triggered, this,
                     [this, i] {
                       logic_.mnuFile_Click(i);
                       ShowState();
                     });
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  QObject::connect(edit->addAction(QStringLiteral("&Add Point")), &QAction::triggered, this, [this] {
    logic_.mnuEdit_Click(0);
    ShowState();
    // The new tip's row and its Part Number cell are current: its editing starts at once.
    const QModelIndex cell = grid_->View()->model()->index(gfGetGridRow(grid_.get()), 0);
    if (cell.isValid()) grid_->View()->edit(cell);
  });
  QObject::connect(edit->addAction(QStringLiteral("&Delete Point")), &QAction::triggered, this, [this] {
    logic_.mnuEdit_Click(1, gfGetGridRow(grid_.get()));
    ShowState();
  });
  shapesMenu_ = bar->addMenu(QStringLiteral("&Shapes"));
  shapesMenu_->setObjectName("mnuShapes");
  const char* shapeEntries[] = {"&None", "&Spear", "&Chisel", "C&rown", "&Tulip4",
                                "T&ulip3", "C&astle", "&Radius", "&Other"};
  for (int i = 0; i < frmProbeDef::kShapes; ++i)
    QObject::connect(shapesMenu_->addAction(QString::fromLatin1(shapeEntries[i])), &QAction::triggered, this,
                     [this, i] {
                       logic_.mnuShapes_Click(i);
                       grid_->Refresh();
                       ShowState();
                     });
  springsMenu_ = bar->addMenu(QStringLiteral("Springs"));
  springsMenu_->setObjectName("mnuSprings");
  for (int i = 0; i < frmProbeDef::kSpringEntries; ++i)
    QObject::connect(springsMenu_->addAction(QString()), &QAction::triggered, this, [this, i] {
      logic_.mnuSprings_Click(i);
      grid_->Refresh();
      ShowState();
    });
  QMenu* vendorsMenu = bar->addMenu(QStringLiteral("Vendors"));
  const char* vendorEntries[] = {"Add", "Edit", "Delete"};
  for (int i = 0; i < 3; ++i)
    QObject::connect(vendorsMenu->addAction(QString::fromLatin1(vendorEntries[i])), &QAction::triggered, this,
                     [this, i] {
                       logic_.mnuVendors_Click(i);
                       ShowState();
                     });
  showMenu_ = bar->addMenu(QStringLiteral("Show"));
  showMenu_->setObjectName("mnuShow");
  const char* showEntries[] = {"True", "False"};
  for (int i = 0; i < 2; ++i) {
    QAction* a = showMenu_->addAction(QString::fromLatin1(showEntries[i]));
    a->setCheckable(true);
    QObject::connect(a, &QAction::triggered, this, [this, i] {
      logic_.mnuShow_Click(i);
      grid_->Refresh();
      ShowState();
    });
  }

  auto* choosers = new QGridLayout;
  choosers->addWidget(new QLabel(QStringLiteral("Probe Series")), 0, 0);
  choosers->addWidget(series_, 1, 0);
  choosers->addWidget(new QLabel(QStringLiteral("Vendor")), 0, 1);
  choosers->addWidget(vendors_, 1, 1);
  choosers->addWidget(new QLabel(QStringLiteral("Default Spring")), 0, 2);
  choosers->addWidget(springs_, 1, 2);
  auto* shapes = new QHBoxLayout;
  auto* printShape = new QGroupBox(QStringLiteral("Print Shape"));
  printShape->setObjectName("fraPrintShape");
  auto* shapePictures = new QHBoxLayout(printShape);
  for (int i = 0; i < frmProbeDef::kShapes; ++i) {
    shapes_[static_cast<size_t>(i)] = new QToolButton;
    QToolButton* b = shapes_[static_cast<size_t>(i)];
    b->setObjectName(QStringLiteral("picProbeShapes%1").arg(i));
    b->setToolTip(Latin1(gfGetTipShapeName(i)));
    b->setCheckable(true);
    shapePictures_[static_cast<size_t>(i)] = std::make_unique<platform::QtRasterSurface>(kShapePixels, kShapePixels);
    logic_.picProbeShapes[static_cast<size_t>(i)] = shapePictures_[static_cast<size_t>(i)].get();
    b->setIconSize(QSize(kShapePixels, kShapePixels));
    // Each picture with its shape's name below it.
    auto* cell = new QVBoxLayout;
    cell->addWidget(b, 0, Qt::AlignHCenter);
    cell->addWidget(new QLabel(Latin1(gfGetTipShapeName(i))), 0, Qt::AlignHCenter);
    shapePictures->addLayout(cell);
    QObject::connect(b, &QToolButton::clicked, this, [this, i] {
      logic_.picProbeShapes_MouseDown(i);
      ShowState();
    });
  }
  tipPanel_ = new QLabel;
  tipPanel_->setObjectName("picProbeTip");
  tipPanel_->setMinimumSize(120, 80);
  tipPanel_->setAlignment(Qt::AlignCenter);
  tipPanel_->setStyleSheet(QStringLiteral("background: white"));
  auto* probeTip = new QGroupBox(QStringLiteral("Probe Tip"));
  probeTip->setObjectName("fraProbeTip");
  (new QVBoxLayout(probeTip))->addWidget(tipPanel_);
  shapes->addWidget(printShape);
  shapes->addWidget(probeTip);
  // The tip picture window (frmTipPicture), offered for the current tip.
  auto* pictureButton = NamedButton("Tip Picture", "cmdTipPicture");
  shapes->addWidget(pictureButton);
  QObject::connect(pictureButton, &QPushButton::clicked, this, [this] {
    const int32_t k = logic_.CurrentTip();
    const auto& tips = logic_.WorkingTips();
    if (k >= 0 && static_cast<size_t>(k) < tips.size())
      ProbeLib().tipPicture.ShowPicture(tips[static_cast<size_t>(k)].PartNumber, tips);
    else
      ProbeLib().tipPicture.ClearPicture();
    if (!tipPicture_) {
      tipPicture_ = new QDialog(this);
      tipPicture_->setObjectName("frmTipPicture");
      tipPicture_->setModal(false);
      tipPictureImage_ = new QLabel;
      tipPictureImage_->setObjectName("imgPicture");
      tipPictureImage_->setMinimumSize(160, 120);
      tipPictureImage_->setAlignment(Qt::AlignCenter);
      (new QVBoxLayout(tipPicture_))->addWidget(tipPictureImage_);
    }
    ShowTipPicture();
    tipPicture_->show();
  });
  auto* ok = NamedButton("OK", "cmdOK");
  auto* cancel = NamedButton("Cancel", "cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addLayout(choosers);
  box->addWidget(grid_->View());
  box->addLayout(shapes);
  box->addLayout(buttons);

  logic_.DBGrid1 = grid_.get();
  grid_->SetSource(&logic_);
  logic_.Load();
  ShowState();

  QObject::connect(series_, &QComboBox::currentIndexChanged, this, [this](int index) {
    logic_.cmbProbeSize.SetListIndex(index);
    logic_.cmbProbeSize_Click();
    ShowState();
  });
  QObject::connect(vendors_, &QComboBox::currentIndexChanged, this, [this](int index) {
    logic_.cmbVendors.SetListIndex(index);
    logic_.cmbVendors_Click();
  });
  QObject::connect(springs_, &QComboBox::currentIndexChanged, this, [this](int index) {
    logic_.cmbSprings.SetListIndex(index);
    logic_.cmbSprings_Click();
  });
  QObject::connect(grid_->View(), &QTableView::clicked, this, [this](const QModelIndex& index) {
    logic_.RowColChange(index.row());
    logic_.MouseDown(index.row(), index.column(), 1);
    logic_.Click();
    if (index.column() == 4) {
      // A Show cell toggles its tip: the row is drawn again from it and stays the current row.
      grid_->Refresh();
      gsSetGridRow(index.row(), *grid_);
    }
    ShowState();
  });
  // The current tip follows the grid's current row, moved by the mouse or the keys.
  QObject::connect(grid_->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& current) {
                     logic_.RowColChange(current.row());
                     ShowState();
                   });
  // Part Number, Description and Tip Diam are typed into their cells (a double click or a typed
  // key opens the cell's editor); the other columns begin their edit with a pop-up or a dialog.
  TypeInCells(*grid_);
  grid_->SetCellEditing([](int32_t column) { return frmProbeDef::EditedAsText(column); },
                        [this](int32_t row, int32_t column, const std::string& text) {
                          return CellTyped(row, column, text);
                        });
  QObject::connect(grid_->View(), &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid() && !frmProbeDef::EditedAsText(index.column())) EditByMenu(index.row(), index.column());
  });
  // The logic sees every key first; Delete on a Picture cell empties it, as an edit of that cell;
  // a key that begins an edit of a cell not typed into pops up that cell's menu or dialog.
  auto* keys = new KeyPreview(this, [this](QObject* control, const QKeyEvent& key) {
    logic_.KeyDown(platform::VirtualKeyOf(key.key()));
    const QModelIndex cell = grid_->View()->currentIndex();
    if (control != grid_->View() || !cell.isValid() || frmProbeDef::EditedAsText(cell.column())) return false;
    if (key.key() == Qt::Key_Delete && cell.column() == 6) {
      if (logic_.BeforeColEdit(cell.row(), 6)) logic_.AfterColEdit(cell.row(), 6, "");
      grid_->Refresh();
      gsSetGridRow(cell.row(), *grid_);
      ShowState();
      return true;
    }
    if (!BeginsCellEdit(key)) return false;
    EditByMenu(cell.row(), cell.column());
    return true;
  });
  for (QWidget* control : std::initializer_list<QWidget*>{grid_->View(), series_, vendors_, springs_})
    control->installEventFilter(keys);
  // A right press pops up the pressed cell's menu only on the current row: the press itself must
  // not make its row current first.
  grid_->View()->viewport()->installEventFilter(new RightPressKeepsCurrentCell(this));
  grid_->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grid_->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = grid_->View()->indexAt(at);
    logic_.MouseDown(index.row(), index.column(), 2);
    if (logic_.LastPopup.empty()) return;  // another row, a row without a tip or a plain column
    // The row is drawn again from its tip and stays the current row.
    grid_->Refresh();
    gsSetGridRow(index.row(), *grid_);
    ShowState();
    PopUp(grid_->View()->model()->index(index.row(), index.column()));
  });
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    logic_.cmdOK_Click();
    hide();
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    if (logic_.QueryUnload()) hide();
  });
}

void ProbeTipsWindow::EditByMenu(int row, int column) {
  if (row < 0 || column < 0) return;
  if (logic_.BeforeColEdit(row, column)) return;  // a column typed into: its own editor
  grid_->Refresh();
  gsSetGridRow(row, *grid_);
  ShowState();
  PopUp(grid_->View()->model()->index(row, column));
}

bool ProbeTipsWindow::CellTyped(int row, int column, const std::string& text) {
  if (!logic_.BeforeColUpdate(row, column, text)) return false;  // the cell shows its old value
  logic_.AfterColEdit(row, column, text);
  ShowState();
  return true;
}

void ProbeTipsWindow::PopUp(const QModelIndex& cell) {
  QMenu* menu = logic_.LastPopup == "Springs" ? springsMenu_
                : logic_.LastPopup == "Show"  ? showMenu_
                : logic_.LastPopup == "Shapes" ? shapesMenu_
                                               : nullptr;  // "Picture" asked with its dialog
  if (!menu) return;
  const QRect rect = grid_->View()->visualRect(cell);
  menu->popup(grid_->View()->viewport()->mapToGlobal(rect.bottomLeft()));
}

ProbeTipsWindow::~ProbeTipsWindow() {
  logic_.DBGrid1 = nullptr;
  logic_.picProbeShapes = {};
}

void ProbeTipsWindow::ShowState() {
  setWindowTitle(Latin1(logic_.Caption));
  ShowCombo(*series_, logic_.cmbProbeSize);
  ShowCombo(*vendors_, logic_.cmbVendors);
  ShowCombo(*springs_, logic_.cmbSprings);
  logic_.PaintProbeShapes();
  for (int i = 0; i < frmProbeDef::kShapes; ++i) {
    shapes_[static_cast<size_t>(i)]->setChecked(i == logic_.CurrentShape());
    shapes_[static_cast<size_t>(i)]->setIcon(
        QIcon(QPixmap::fromImage(shapePictures_[static_cast<size_t>(i)]->Image())));
  }
  const QList<QAction*> springs = springsMenu_->actions();
  for (int i = 0; i < frmProbeDef::kSpringEntries; ++i) {
    springs[i]->setText(Latin1(logic_.SpringMenuCaption[static_cast<size_t>(i)]));
    springs[i]->setVisible(logic_.SpringMenuVisible[static_cast<size_t>(i)]);
  }
  const QList<QAction*> show = showMenu_->actions();
  for (int i = 0; i < 2; ++i) show[i]->setChecked(logic_.ShowMenuChecked[static_cast<size_t>(i)]);
  ShowTipPicture();
  if (logic_.TipPicture.empty())
    tipPanel_->clear();
  else
    tipPanel_->setPixmap(QPixmap(QString::fromStdString(logic_.TipPicture))
                             .scaled(tipPanel_->minimumSize(), Qt::KeepAspectRatio));
}

void ProbeTipsWindow::ShowTipPicture() {
  if (!tipPicture_) return;
  const TipPictureWindow& window = ProbeLib().tipPicture;
  tipPicture_->setWindowTitle(Latin1(window.caption));
  if (window.picture.empty())
    tipPictureImage_->clear();
  else
    tipPictureImage_->setPixmap(QPixmap(QString::fromStdString(window.picture)));
}

// ---- Default tip assignments ----

DefaultTipsWindow::DefaultTipsWindow(QWidget* owner) : LibraryWindow(owner) {
  setObjectName("frmDefaultTipTypes");
  setModal(false);
  family_ = new QComboBox;
  family_->setObjectName("cmbProbeSize");
  auto* rows = new QGridLayout;
  rows->addWidget(new QLabel(QStringLiteral("Probe Size")), 0, 0);
  rows->addWidget(family_, 0, 1);
  for (int row = 0; row < frmDefaultTipTypes::kRows; ++row) {
    tips_[static_cast<size_t>(row)] = new QComboBox;
    QComboBox* box = tips_[static_cast<size_t>(row)];
    box->setObjectName(QStringLiteral("cmbTip%1").arg(row));
    // The row shows its tip's text even when that text is in no entry of the list (the empty
    // tip record's ":  ", a tip of another family); the user still only picks from the list.
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    rows->addWidget(new QLabel(Latin1(gfGetPadTypeWord(GetPadTypeFromIndex(row)))), row + 1, 0);
    rows->addWidget(box, row + 1, 1);
    QObject::connect(box, &QComboBox::activated, this, [this, row](int index) {
      logic_.cmbTip[static_cast<size_t>(row)].SetListIndex(index);
      logic_.cmbTip_Click(row);
    });
  }
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  const char* fileEntries[] = {"Open Tip Assignment File", "Save Tip Assignment File"};
  for (int i = 0; i < 2; ++i)
    QObject::connect(file->addAction(QString::fromLatin1(fileEntries[i])), &QAction::triggered, this,
                     [this, i] {
                       logic_.mnuFile_Click(i);
                       ShowState();
                     });
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  const char* editEntries[] = {"Upate All Probe Tips", "Update Unset Probe Tips",
                               "Update Selected Probe Tips"};
  for (int i = 0; i < 3; ++i)
    QObject::connect(edit->addAction(QString::fromLatin1(editEntries[i])), &QAction::triggered, this,
                     [this, i] { logic_.mnuEdit_Click(i); });
  auto* ok = NamedButton("OK", "cmdOK");
  auto* cancel = NamedButton("Cancel", "cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addLayout(rows);
  box->addLayout(buttons);

  logic_.Load();
  ShowState();
  QObject::connect(family_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (showing_) return;
    logic_.cmbProbeSize.SetListIndex(index);
    logic_.cmbProbeSize_Click();
    ShowState();
  });
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    logic_.cmdOK_Click();
    hide();
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    logic_.cmdCancel_Click();
    hide();
  });
}

void DefaultTipsWindow::ShowState() {
  showing_ = true;
  setWindowTitle(Latin1(logic_.Caption));
  ShowCombo(*family_, logic_.cmbProbeSize);
  for (int row = 0; row < frmDefaultTipTypes::kRows; ++row) {
    QComboBox& box = *tips_[static_cast<size_t>(row)];
    ShowCombo(box, logic_.cmbTip[static_cast<size_t>(row)]);
    const QSignalBlocker quiet(&box);
    const QString text = Latin1(logic_.tipText[static_cast<size_t>(row)]);
    box.setCurrentIndex(box.findText(text));
    box.setEditText(text);
  }
  showing_ = false;
}

}  // namespace qx
