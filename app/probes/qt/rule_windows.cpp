/*
 * Builds three dialogs that keep no rules of their own: each holds a logic object, passes the
 * user's input to its handlers and then shows the logic's state again. The two grid dialogs attach
 * their grid to the logic before loading and detach it in the destructor. In these two, done_
 * marks a window whose outcome is settled, so that closing it does not cancel as well. The tip
 * dialog has no grid; its showing_ flag keeps its own list updates from being taken for user
 * clicks.
 */
#include "app/probes/qt/rule_windows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

#include "app/base/qt/grid_cell_prompt.h"
#include "app/base/file_helpers.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// One byte becomes one character, so byte 0xE9 shows as U+00E9. The length is passed along, so a
// zero byte does not cut the text short.
QString RuleText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The reverse of RuleText. Characters above U+00FF have no Latin-1 byte and do not survive the
// conversion.
std::string RuleTextBack(const QString& text) { return text.toLatin1().toStdString(); }

QPushButton* RuleButton(const char* caption, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(caption));
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default, so Enter in a line edit would also click one. With
  // this off, Enter just ends the entry.
  button->setAutoDefault(false);
  return button;
}

// A line edit that reports its focus coming in (leaving is its editingFinished).
class FocusLineEdit final : public QLineEdit {
 public:
  // May stay empty: the centre boxes set no handler, so focusInEvent tests it before the call.
  std::function<void()> focusIn;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    // The base class goes first, so the box has done its own focus work before the handler runs.
    QLineEdit::focusInEvent(event);
    if (focusIn) focusIn();
  }
};

// Makes the cell of the row and column the grid's current cell.
void MakeCurrentCell(platform::QtDataGrid& grid, int row, int column) {
  QTableView* view = grid.View();
  view->setCurrentIndex(view->model()->index(row, column));
}

}  // namespace

// ---- Separation rules ----

SeparationRulesWindow::SeparationRulesWindow(SettingsData& settings, int32_t testerIndex, QWidget* owner)
    : QDialog(owner), logic_(settings), dialog_(std::make_unique<CommonDialog>()) {
  setObjectName("frmProbeSpacing");
  setWindowTitle(ProbeSpacingWindow::kCaption);
  fromProbes_ = new QComboBox;
  fromProbes_->setObjectName("cmbFromProbes");
  toPart_ = new QLabel;
  toPart_->setObjectName("lblToPart");
  toTooling_ = new QLabel;
  toTooling_->setObjectName("lblToTooling");
  grid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Probe", "Sep"});
  grid_->View()->setObjectName("dbgSpacing");
  grid_->View()->horizontalHeader()->setStretchLastSection(true);

  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  QObject::connect(file->addAction(QStringLiteral("Load Probe Separation File")), &QAction::triggered, this,
                   [this] {
                     logic_.mnuLoad_Click(*dialog_);
                     ShowState();
                   });
  // Saving is followed by no ShowState, unlike loading and the resets, which can change what the
  // boxes show.
  QObject::connect(file->addAction(QStringLiteral("Save Probe Separation File")), &QAction::triggered, this,
                   [this] { logic_.mnuSave_Click(*dialog_); });
  QMenu* reset = bar->addMenu(QStringLiteral("&Reset"));
  QObject::connect(reset->addAction(QStringLiteral("Center To Center Using Edge Separation")),
                   &QAction::triggered, this, [this] {
                     logic_.mnuResetFromEdge_Click();
                     ShowState();
                   });
  reset->addSeparator();
  // Created without a caption; ShowState fills it in from the logic.
  resetTester_ = reset->addAction(QString());
  QObject::connect(resetTester_, &QAction::triggered, this, [this] {
    logic_.mnuResetTester_Click();
    ShowState();
  });

  auto* from = new QGroupBox(QStringLiteral("From Probe"));
  auto* fromBox = new QVBoxLayout(from);
  fromBox->addWidget(fromProbes_);
  centerFrame_ = new QGroupBox;
  auto* centerBox = new QGridLayout(centerFrame_);
  for (int i = 0; i < 2; ++i) {
    auto* box = new FocusLineEdit;
    box->setObjectName(QStringLiteral("txtCenterSpacing%1").arg(i));
    center_[static_cast<size_t>(i)] = box;
    centerBox->addWidget(i == 0 ? toPart_ : toTooling_, i, 0);
    centerBox->addWidget(box, i, 1);
    // The text must be in the logic before the commit, which is given just the box's index.
    // ShowState then replaces the typed text with the logic's own.
    QObject::connect(box, &QLineEdit::editingFinished, this, [this, i] {
      logic_.CenterSpacingText(i) = RuleTextBack(center_[static_cast<size_t>(i)]->text());
      logic_.psCommitCenterSpacing(i);
      ShowState();
    });
  }
  fromBox->addWidget(centerFrame_);
  auto* toProbes = new QGroupBox(QStringLiteral("To Probes"));
  auto* toProbesBox = new QVBoxLayout(toProbes);
  toProbesBox->addWidget(grid_->View());
  edgeFrame_ = new QGroupBox;
  auto* edgeBox = new QGridLayout(edgeFrame_);
  const char* edgeLabels[] = {"Drill to Drill", "Drill To Part", "50 Mil to 50 Mil", "Drill To Tooling"};
  for (int i = 0; i < 4; ++i) {
    auto* box = new FocusLineEdit;
    box->setObjectName(QStringLiteral("txtEdgeSpacing%1").arg(i));
    edge_[static_cast<size_t>(i)] = box;
    edgeBox->addWidget(new QLabel(QString::fromLatin1(edgeLabels[i])), i, 0);
    edgeBox->addWidget(box, i, 1);
    box->focusIn = [this, i] { logic_.txtEdgeSpacing_GotFocus(i); };
    // textEdited comes from the user's typing and not from setText, so ShowState cannot set it
    // off. The state is not shown again here, because setText would throw the cursor to the end at
    // each key.
    QObject::connect(box, &QLineEdit::textEdited, this,
                     [this, i](const QString& text) { logic_.txtEdgeSpacing_Change(i, RuleTextBack(text)); });
    // Enter and the focus leaving both end the entry; the logic keeps the last text.
    QObject::connect(box, &QLineEdit::editingFinished, this, [this, i] {
      // Handed over once more because a text placed by setText sent no textEdited; the lost-focus
      // handler then works on exactly what the box holds.
      logic_.txtEdgeSpacing_Change(i, RuleTextBack(edge_[static_cast<size_t>(i)]->text()));
      logic_.txtEdgeSpacing_LostFocus(i);
      // The lost-focus handler may leave the logic closed. The window then closes too, and the
      // test of done_ skips showing the state again.
      CloseIfDone();
      if (!done_) ShowState();
    });
  }
  auto* ok = RuleButton("OK", "cmdOK");
  auto* cancel = RuleButton("Cancel", "cmdCancel");
  // Cancel takes no focus: its press comes before a pending edge entry ends, which it then drops.
  cancel->setFocusPolicy(Qt::NoFocus);
  QObject::connect(cancel, &QPushButton::pressed, this, [this] { logic_.cmdCancel_MouseDown(); });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    logic_.cmdCancel_Click();
    CloseIfDone();
  });
  // The window closes after OK when the logic reports itself closed; otherwise it stays open for
  // the user to go on.
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    logic_.cmdOK_Click();
    CloseIfDone();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(from);
  left->addWidget(edgeFrame_);
  left->addStretch();
  columns->addLayout(left);
  columns->addWidget(toProbes, 1);
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addLayout(columns);
  box->addLayout(buttons);

  // The order matters: the grid is attached first so that the logic has it while loading, and
  // ShowState comes after Load to show the loaded values.
  logic_.SetGrid(grid_.get());
  logic_.Load(testerIndex);
  ShowState();
  // activated is sent for a user's choice, even of the entry already shown, and not for
  // setCurrentIndex in ShowState.
  QObject::connect(fromProbes_, &QComboBox::activated, this, [this](int index) {
    logic_.FromProbes().SetListIndex(index);
    logic_.cmbFromProbes_Click(true);
    ShowState();
  });
  // The first function admits column 1 alone, which leaves the "Probe" names in column 0 out of
  // editing. An entered text goes through EditSeparation, the same path a direct caller takes.
  gsEditGridCellsByPrompt(grid_->View(), this,
                          {[](int column) { return column == 1; }, [](int) { return "Enter the new value"; },
                           [](int) { return "Sep"; }, false,
                           [this](int row, int, const std::string& text) { EditSeparation(row, text); }});
  resize(560, 420);
}

// Members are destroyed in reverse order of declaration, so grid_ goes before logic_. Detaching it
// here keeps the logic from holding a pointer to a deleted grid.
SeparationRulesWindow::~SeparationRulesWindow() { logic_.SetGrid(nullptr); }

void SeparationRulesWindow::EditSeparation(int row, const std::string& text) {
  // SetColumnText and the update handlers take a column but no row, so the row has to be made
  // current first.
  MakeCurrentCell(*grid_, row, 1);
  grid_->SetColumnText(1, text);
  // The after-update step runs when the before-update check accepts the text. The grid is
  // refreshed in either case.
  if (logic_.dbgSpacing_BeforeColUpdate(1, text)) logic_.dbgSpacing_AfterColUpdate(1, text);
  grid_->Refresh();
}

void SeparationRulesWindow::ShowState() {
  {
    // Refilling the list changes its index several times, and listeners should not see those
    // steps. The inner block ends the silence once the selection is set.
    const QSignalBlocker quiet(fromProbes_);
    fromProbes_->clear();
    for (int32_t i = 0; i < logic_.FromProbes().ListCount(); ++i)
      fromProbes_->addItem(RuleText(logic_.FromProbes().List(i)));
    // Families count from 1 and combo rows from 0: family 3 selects row 2, and 0 would give -1,
    // which is no selection.
    fromProbes_->setCurrentIndex(logic_.SelectedFamily() - 1);
  }
  toPart_->setText(RuleText(logic_.ToPartLabel()));
  toTooling_->setText(RuleText(logic_.ToToolingLabel()));
  centerFrame_->setTitle(RuleText(logic_.CenterFrameCaption()));
  edgeFrame_->setTitle(RuleText(logic_.EdgeFrameCaption()));
  resetTester_->setText(RuleText(logic_.ResetTesterCaption()));
  for (int i = 0; i < 2; ++i) {
    const QSignalBlocker quiet(center_[static_cast<size_t>(i)]);
    center_[static_cast<size_t>(i)]->setText(RuleText(logic_.CenterSpacingText(i)));
  }
  for (int i = 0; i < 4; ++i) {
    const QSignalBlocker quiet(edge_[static_cast<size_t>(i)]);
    edge_[static_cast<size_t>(i)]->setText(RuleText(logic_.EdgeSpacingText(i)));
  }
}

void SeparationRulesWindow::CloseIfDone() {
  if (!logic_.Closed() || done_) return;
  // Set before close(), which runs closeEvent at once: after OK, closeEvent would otherwise cancel
  // too. It also stops a second pass if a box losing focus during the close calls back here.
  done_ = true;
  close();
}

void SeparationRulesWindow::closeEvent(QCloseEvent* event) {
  // The close box is Cancel: the live tables stay.
  if (!done_) {
    done_ = true;
    logic_.cmdCancel_Click();
  }
  QDialog::closeEvent(event);
}

// ---- Drill sizes ----

DrillSizesWindow::DrillSizesWindow(SettingsData& settings, QWidget* owner)
    : QDialog(owner), logic_(settings) {
  setObjectName("frmProbeDrillSize");
  setWindowTitle(ProbeDrillSizeWindow::kCaption);
  grid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Series Name", "Drill Diameter"});
  grid_->View()->setObjectName("dbgDrills");
  grid_->View()->horizontalHeader()->setStretchLastSection(true);
  auto* bar = new QMenuBar(this);
  // The action sits directly on the menu bar, so one click resets, with no submenu to open.
  QObject::connect(bar->addAction(QStringLiteral("&Reset")), &QAction::triggered, this,
                   [this] { logic_.mnuReset_Click(); });
  auto* ok = RuleButton("OK", "cmdOK");
  auto* cancel = RuleButton("Cancel", "cmdCancel");
  // Cancel acts on the press, before the grid checks its cell.
  cancel->setFocusPolicy(Qt::NoFocus);
  // The whole cancel happens on the press. done_ is set before close() so that closeEvent does not
  // run cmdCancel_MouseDown a second time.
  QObject::connect(cancel, &QPushButton::pressed, this, [this] {
    logic_.cmdCancel_MouseDown();
    done_ = true;
    close();
  });
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    logic_.cmdOK_Click();
    if (logic_.Closed()) {
      done_ = true;
      close();
    }
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addWidget(grid_->View());
  box->addLayout(buttons);
  // Attached before Load for the same reason as in the separation window, and detached in the
  // destructor because grid_ is destroyed before logic_.
  logic_.SetGrid(grid_.get());
  logic_.Load();
  gsEditGridCellsByPrompt(grid_->View(), this,
                          {[](int column) { return column == 1; }, [](int) { return "Enter the new value"; },
                           [](int) { return "Drill Diameter"; }, false,
                           [this](int row, int, const std::string& text) { EditDiameter(row, text); }});
  resize(360, 380);
}

DrillSizesWindow::~DrillSizesWindow() { logic_.SetGrid(nullptr); }

bool DrillSizesWindow::EditDiameter(int row, const std::string& text) {
  MakeCurrentCell(*grid_, row, 1);
  grid_->SetColumnText(1, text);
  // The answer is kept across the refresh, so the grid is redrawn for a refused value as well, and
  // the caller still learns the outcome.
  const bool taken = logic_.dbgDrills_BeforeUpdate();
  grid_->Refresh();
  return taken;
}

void DrillSizesWindow::closeEvent(QCloseEvent* event) {
  // The close box drops the copy as Cancel does.
  if (!done_) {
    done_ = true;
    // The press handler is this window's complete cancel; no click handler follows it as in the
    // separation window.
    logic_.cmdCancel_MouseDown();
  }
  QDialog::closeEvent(event);
}

// ---- Tip choice ----

SelectProbeTipsWindow::SelectProbeTipsWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmSelectProbeTips");
  setWindowTitle(RuleText(logic_.Caption));
  label_ = new QLabel;
  label_->setObjectName("lblProbe");
  label_->setStyleSheet(QStringLiteral("background: white"));
  tips_ = new QListWidget;
  tips_->setObjectName("lstTips");
  picture_ = new QLabel;
  picture_->setObjectName("imgProbeTip");
  picture_->setMinimumHeight(80);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setStyleSheet(QStringLiteral("background: white"));
  buttons_ = {RuleButton("Set Tip", "cmdSet0"), RuleButton("Cancel", "cmdSet1")};
  auto* probe = new QGroupBox(QStringLiteral("Probe"));
  auto* probeBox = new QVBoxLayout(probe);
  probeBox->addWidget(label_);
  auto* list = new QGroupBox;
  auto* listBox = new QVBoxLayout(list);
  listBox->addWidget(tips_);
  auto* tip = new QGroupBox(QStringLiteral("Probe Tip"));
  tip->setObjectName("framProbe");
  auto* tipBox = new QVBoxLayout(tip);
  tipBox->addWidget(picture_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(buttons_[0]);
  buttons->addWidget(buttons_[1]);
  auto* box = new QVBoxLayout(this);
  box->addWidget(probe);
  box->addWidget(list, 1);
  box->addWidget(tip);
  box->addLayout(buttons);
  QObject::connect(tips_, &QListWidget::currentRowChanged, this, [this](int row) {
    // currentRowChanged also fires when code changes the row. Without this test, clearing the list
    // in ShowState would write row -1 back into the logic and run its click handler.
    if (showing_) return;
    logic_.lstTips.SetListIndex(row);
    logic_.lstTips_Click();
    ShowState();
  });
  // Setting a tip leaves the window open and shows the new state, including whether the button is
  // still enabled.
  QObject::connect(buttons_[0], &QPushButton::clicked, this, [this] {
    logic_.cmdSet_Click(0);
    ShowState();
  });
  // Needs no logic call of its own, since closeEvent runs the cancel handler for this button and
  // the close box alike.
  QObject::connect(buttons_[1], &QPushButton::clicked, this, [this] { close(); });
  ShowState();
  resize(320, 400);
}

SelectProbeTipsWindow::~SelectProbeTipsWindow() = default;

void SelectProbeTipsWindow::ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board) {
  logic_.ListProbeTips(index, board);
  ShowState();
}

void SelectProbeTipsWindow::ShowState() {
  showing_ = true;
  label_->setText(RuleText(logic_.lblProbe));
  // With an equal count the items are kept and just their texts rewritten. A click on a tip gets
  // here from inside the list's own signal, so keeping the items also keeps the scroll position.
  // Going from 5 tips to 3 clears and refills the list.
  if (tips_->count() != logic_.lstTips.ListCount()) {
    tips_->clear();
    for (int32_t i = 0; i < logic_.lstTips.ListCount(); ++i) tips_->addItem(RuleText(logic_.lstTips.List(i)));
  } else {
    for (int32_t i = 0; i < logic_.lstTips.ListCount(); ++i)
      tips_->item(i)->setText(RuleText(logic_.lstTips.List(i)));
  }
  tips_->setCurrentRow(logic_.lstTips.ListIndex());
  // An empty path clears the picture. Otherwise the image is fitted to the label's present size
  // with its proportions kept: 200 by 100 in a label of 100 by 80 becomes 100 by 50.
  if (logic_.imgProbeTip.empty())
    picture_->clear();
  else
    picture_->setPixmap(
        QPixmap(QString::fromStdString(logic_.imgProbeTip)).scaled(picture_->size(), Qt::KeepAspectRatio));
  buttons_[0]->setEnabled(logic_.SetTipEnabled);
  showing_ = false;
}

void SelectProbeTipsWindow::closeEvent(QCloseEvent* event) {
  logic_.cmdSet_Click(1);  // Cancel: the window forgets its board
  QDialog::closeEvent(event);
}

}  // namespace qx
