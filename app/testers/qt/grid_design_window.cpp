#include "app/testers/qt/grid_design_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/base/file_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/qt/ctrl_key.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/testers/grid_design.h"
#include "boardlib/enums/printing.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/grid_view.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr const char* kGdwFilter = "Grid Design (*.tsg)|*.tsg|All Files (*.*)|*.*";
constexpr const char* kGdwFileTitle = "Open Grid Design File";

QString GdwText(const std::string& text) { return QString::fromStdString(text); }

std::string GdwNumber(float value) { return platform::FormatSingle(value); }

// A box's number, "." or "," as the decimal sign (the range check has passed).
float GdwValue(const QLineEdit& box) {
  std::string text = box.text().toStdString();
  for (char& c : text)
    if (c == ',') c = '.';
  double value = 0;
  platform::TryParseDouble(text, value);
  return static_cast<float>(value);
}

// RGB Long (red in the low byte) as a style sheet colour.
QString GdwColor(int32_t color) {
  return QString("background-color: rgb(%1, %2, %3);")
      .arg(color & 0xFF)
      .arg((color >> 8) & 0xFF)
      .arg((color >> 16) & 0xFF);
}

}  // namespace

GridDesignWindow::GridDesignWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmGridView");
  setWindowTitle("Grid Design");
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  auto action = [this](QMenu* menu, const QString& caption, const QString& name, std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [run] { run(); });
    return a;
  };
  QMenu* file = bar->addMenu("File");
  action(file, "Open", "mnuFile0", [this] { OpenFile(); });
  action(file, "Save", "mnuFile1", [this] { SaveFile(); });
  QMenu* edit = bar->addMenu("Edit");
  action(edit, "Clear", "mnuEdit0", [this] {
    if (!grid_) return;
    grid_->Clear();
    RefreshDisplay();
    Redraw();
  });
  QMenu* style = bar->addMenu("Style");
  const char* styles[] = {"No Intersection Symbols", "Intersection Dots", "Continuous Lines",
                          "Intersection Crosses"};
  for (int k = 0; k < 4; ++k)
    action(style, styles[k], QString("mnuStyle%1").arg(k), [this, k] {
      if (!grid_) return;
      grid_->SetStyle(static_cast<qsb::qviGridViewStyle>(k));
      Redraw();
    });
  QMenu* defaults = bar->addMenu("Defaults");
  setCoorMenu_ = defaults->addMenu("Set Coordinates");
  setCoorMenu_->setObjectName("SetCoorMenu");
  const char* coordinates[] = {"Letters Ascending", "Letters Descending", "Numbers Ascending",
                               "Numbers Descending"};
  for (int k = 0; k < 4; ++k)
    action(setCoorMenu_, coordinates[k], QString("mnuCoorDefaults%1").arg(k),
           [this, k] { SetCoordinatesDefault(k); });
  QMenu* corvane = defaults->addMenu("Corvane 3070 Grids");
  const char* grids[] = {"Full Size", "Bank 1", "Bank 2"};
  for (int k = 0; k < 3; ++k)
    action(corvane, grids[k], QString("mnuCorvaneGrids%1").arg(k), [this, k] { Set3070Grid(k); });
  QMenu* tri = defaults->addMenu("TRI");
  action(tri, "TRI8000", "mnuTRIGrid0", [this] { SetTRI8000Grid(); });

  auto pair = [this](const QString& frameName, const QString& caption, const char* first, const char* second,
                     const QString& boxName, std::array<QLineEdit*, 2>& boxes, QWidget** frameOut) {
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(frameName);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 2; ++i) {
      grid->addWidget(new QLabel(i == 0 ? first : second, frame), i, 0);
      boxes[static_cast<size_t>(i)] = new QLineEdit(frame);
      boxes[static_cast<size_t>(i)]->setObjectName(boxName + QString::number(i));
      boxes[static_cast<size_t>(i)]->installEventFilter(this);
      grid->addWidget(boxes[static_cast<size_t>(i)], i, 1);
    }
    if (frameOut) *frameOut = frame;
    return frame;
  };
  layout->addWidget(pair("framCoordinates", "Coordinates (A,B,C...1,2,3..) or (A-Z...1-10)", "X", "Y",
                         "txtCoordinates", txtCoordinates_, nullptr));
  auto* row = new QHBoxLayout;
  row->addWidget(pair("framInterval", "Interval", "X", "Y", "txtInterval", txtInterval_, &framInterval_));
  row->addWidget(pair("framSize", "Size", "Rows", "Cols", "txtSize", txtSize_, nullptr));
  row->addWidget(pair("framOrigin", "Origin", "X", "Y", "txtOrigin", txtOrigin_, &framOrigin_));
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  lblColor_ = new QLabel(this);
  lblColor_->setObjectName("lblColor");
  lblColor_->setMinimumSize(40, 20);
  lblColor_->setAutoFillBackground(true);
  lblColor_->installEventFilter(this);
  auto* show = new QPushButton("Show", this);
  show->setObjectName("cmdShow");
  auto* save = new QPushButton("Save To Project", this);
  save->setObjectName("cmdSave");
  buttons->addWidget(lblColor_);
  buttons->addStretch();
  buttons->addWidget(show);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  connect(show, &QPushButton::clicked, this, [this] { Show(); });
  connect(save, &QPushButton::clicked, this, [this] { SaveToProject(); });
  for (int i = 0; i < 2; ++i) {
    connect(txtCoordinates_[static_cast<size_t>(i)], &QLineEdit::editingFinished, this,
            [this, i] { CoordinatesLeft(i); });
    connect(txtInterval_[static_cast<size_t>(i)], &QLineEdit::editingFinished, this,
            [this, i] { IntervalLeft(i); });
    connect(txtOrigin_[static_cast<size_t>(i)], &QLineEdit::editingFinished, this,
            [this, i] { OriginLeft(i); });
    connect(txtSize_[static_cast<size_t>(i)], &QLineEdit::editingFinished, this, [this, i] { SizeLeft(i); });
  }
}

void GridDesignWindow::SetGridView(std::shared_ptr<qsb::GridView> grid) {
  grid_ = std::move(grid);
  if (grid_) lblColor_->setStyleSheet(GdwColor(grid_->Color()));
  RefreshDisplay();
}

void GridDesignWindow::RefreshDisplay() {
  if (!grid_) return;
  refreshing_ = true;
  using qsb::qviAxes;
  using qsb::qviGridView;
  const qviAxes axes[] = {qviAxes::qvXAxis, qviAxes::qvYAxis};
  for (size_t i = 0; i < 2; ++i) {
    txtOrigin_[i]->setText(GdwText(
        GdwNumber(gfConvInchesToDisplayUnits(grid_->Origin(axes[i], qviGridView::qvGVCoordinates), 3))));
    txtInterval_[i]->setText(GdwText(GdwNumber(gfConvInchesToDisplayUnits(grid_->Interval(axes[i]), 0))));
    txtCoordinates_[i]->setText(GdwText(gfGetGridCoordinates(*grid_, static_cast<int32_t>(i + 1))));
  }
  txtSize_[0]->setText(QString::number(grid_->Rows()));
  txtSize_[1]->setText(QString::number(grid_->Columns()));
  static_cast<QGroupBox*>(framOrigin_)->setTitle(GdwText(gfSetCaptionUnits("Origin")));
  static_cast<QGroupBox*>(framInterval_)->setTitle(GdwText(gfSetCaptionUnits("Interval")));
  refreshing_ = false;
}

void GridDesignWindow::CoordinatesLeft(int index) {
  if (!grid_ || refreshing_) return;
  gsSetGridCoordinates(txtCoordinates_[static_cast<size_t>(index)]->text().toStdString(), *grid_, index + 1);
}

void GridDesignWindow::CoordinatesEntered(int index) {
  coordinateAxis_ = index + 1;
  setCoorMenu_->setTitle(index == 0 ? "Set X Coordinates" : "Set Y Coordinates");
}

void GridDesignWindow::IntervalLeft(int index) {
  if (!grid_ || refreshing_) return;
  const std::string text = txtInterval_[static_cast<size_t>(index)]->text().toStdString();
  if (gfCheckSngInRange(text, -10, 10, true, false)) {
    grid_->SetInterval(index == 0 ? qsb::qviAxes::qvXAxis : qsb::qviAxes::qvYAxis,
                       gfConvDisplayUnitsToInches(GdwValue(*txtInterval_[static_cast<size_t>(index)]), 0));
  } else {
    RefreshDisplay();
  }
}

void GridDesignWindow::OriginLeft(int index) {
  if (!grid_ || refreshing_) return;
  const std::string text = txtOrigin_[static_cast<size_t>(index)]->text().toStdString();
  if (!gfCheckSngInRange(text, -100, 100, true, false)) {
    RefreshDisplay();
    return;
  }
  for (size_t i = 0; i < 2; ++i) {
    const float value = GdwValue(*txtOrigin_[i]);
    grid_->SetOrigin(i == 0 ? qsb::qviAxes::qvXAxis : qsb::qviAxes::qvYAxis,
                     qsb::qviGridView::qvGVCoordinates, gfConvDisplayUnitsToInches(value, 0));
  }
}

void GridDesignWindow::SizeLeft(int index) {
  if (!grid_ || refreshing_) return;
  const std::string text = txtSize_[static_cast<size_t>(index)]->text().toStdString();
  if (!gfCheckLongInRange(text, 0, 100, true)) {
    RefreshDisplay();
    return;
  }
  int32_t value = 0;
  platform::TryParseInt32(text, value);
  if (index == 0)
    grid_->SetRows(value);
  else
    grid_->SetColumns(value);
}

void GridDesignWindow::ShowOnView() {
  grid_->SetView(qsb::qviGridView::qvGVCoordinates);
  grid_->SetVisible(true);
}

void GridDesignWindow::ShowGridOnMainWindow() {
  ShowOnView();
  if (setGridView) setGridView(true);
}

void GridDesignWindow::Redraw() { MainWindow().RedrawViewPorts(); }

void GridDesignWindow::Show() {
  if (!grid_) return;
  ShowGridOnMainWindow();
  Redraw();
}

void GridDesignWindow::SaveToProject() {
  if (!grid_) return;
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  gsSaveGridViewToProduct(*grid_, *product);
  CurrentSession().MarkChanged();
}

void GridDesignWindow::PickColor() {
  if (!grid_) return;
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(grid_->Color());
  if (answer.cancelled) return;
  grid_->SetColor(answer.color);
  lblColor_->setStyleSheet(GdwColor(answer.color));
  Redraw();
}

void GridDesignWindow::OpenFile() {
  if (!grid_) return;
  platform::FilePrompt prompt;
  prompt.title = kGdwFileTitle;
  prompt.filter = kGdwFilter;
  prompt.defaultExt = "tsg";
  const platform::FileAnswer answer = platform::Messages().OpenFile(prompt);
  if (answer.cancelled || answer.fileName.empty()) return;
  std::string error;
  if (!gfLoadGridViewFile(*grid_, answer.fileName, error)) {
    if (!error.empty()) platform::MsgBox(error, platform::MsgBoxStyle::OK, "Grid Design");
    return;
  }
  RefreshDisplay();
  ShowGridOnMainWindow();
  Redraw();
}

void GridDesignWindow::SaveFile() {
  if (!grid_) return;
  platform::FilePrompt prompt;
  prompt.title = kGdwFileTitle;
  prompt.filter = kGdwFilter;
  prompt.defaultExt = "tsg";
  // The dialog never asks about a file it would replace; the program's own question does, and No
  // saves nothing.
  prompt.askBeforeReplacing = false;
  const platform::FileAnswer answer = platform::Messages().SaveFile(prompt);
  if (answer.cancelled || answer.fileName.empty() || !gfConfirmOverwrite(answer.fileName)) return;
  std::string error;
  if (!gsSaveGridViewFile(*grid_, answer.fileName, error))
    platform::MsgBox(error, platform::MsgBoxStyle::OK, "Grid Design");
}

void GridDesignWindow::SetCoordinatesDefault(int kind) {
  if (!grid_) return;
  static const char* const prompts[] = {"Start Letters At", "Start Letters At", "Start Numbers At",
                                        "Start Numbers At"};
  static const char* const starts[] = {"A", "Z", "1", "30"};
  if (kind < 0 || kind > 3) return;
  const std::string start = platform::InputBox(prompts[kind], "Set Coordinates", starts[kind]);
  if (start.empty()) return;
  if (gsFillGridCoordinates(*grid_, coordinateAxis_, kind, start)) {
    RefreshDisplay();
    Redraw();
  }
}

void GridDesignWindow::Set3070Grid(int kind) {
  if (!grid_) return;
  gsSet3070Grid(*grid_, kind);
  ShowOnView();
  RefreshDisplay();
  Redraw();
}

void GridDesignWindow::SetTRI8000Grid() {
  if (!grid_) return;
  auto board = CurrentSession().CurrentBoard();
  if (!board) {
    platform::MsgBox("No Circuit Board loaded!", platform::MsgBoxStyle::OK, "Grid Design");
    return;
  }
  gsSetTRI8000Grid(*grid_, board.get());
  ShowOnView();
  RefreshDisplay();
  Redraw();
}

bool GridDesignWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblColor_ && event->type() == QEvent::MouseButtonPress) {
    PickColor();
    return true;
  }
  if (event->type() == QEvent::FocusIn)
    for (int i = 0; i < 2; ++i)
      if (watched == txtCoordinates_[static_cast<size_t>(i)]) CoordinatesEntered(i);
  return QWidget::eventFilter(watched, event);
}

void GridDesignWindow::keyPressEvent(QKeyEvent* event) {
  // Ctrl as the only shift key (its own press too), Esc excepted.
  if (gfCtrlIsTheOnlyShift(*event) && event->key() != Qt::Key_Escape && passKeyToView) {
    passKeyToView(*event);
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace qx
