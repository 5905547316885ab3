/*
 * Builds the child widgets of the debugger panel and ties them to the run context it is given by
 * reference, which has to outlive the panel. Data flows two ways: Refresh copies the debugger
 * state into labels, list and button states, while clicks and typing go straight back into the run
 * context. Geometry takes a separate path, in which a resize recomputes the stored twip layout and
 * Place then applies it to the children in pixels.
 */
#include "app/views/qt/rowlex_debug_panel.h"

#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "app/views/qt/host_input.h"
#include "asciitemplates/core/run_context.h"
#include "platform/qt/qt_event_pump.h"

namespace qx {

// Left, top, width and height are each converted on their own, so the right and bottom edges
// follow from the converted values.
QRect HostRect(const rowlex::ControlRect& r) {
  return QRect(HostPixels(r.Left), HostPixels(r.Top), HostPixels(r.Width), HostPixels(r.Height));
}

namespace {

// A status bar panel: its key as object name, its description as tool tip.
QLabel* AddPanel(QStatusBar* bar, const char* key, const char* description) {
  auto* panel = new QLabel(bar);
  panel->setObjectName(key);
  panel->setToolTip(description);
  // The equal stretch factor of 1 lets the panels of a bar share its spare width.
  bar->addWidget(panel, 1);
  return panel;
}

QStatusBar* AddStatusBar(QWidget* parent, const char* name) {
  auto* bar = new QStatusBar(parent);
  bar->setObjectName(name);
  bar->setSizeGripEnabled(false);
  return bar;
}

}  // namespace

RowlexDebugPanel::RowlexDebugPanel(rowlex::RunContext& run, QWidget* parent) : QWidget(parent), run_(run) {
  setObjectName("picDebug");
  // A pause waits while the run lets window events through: the panel takes the user's input.
  setProperty(platform::kAllowDuringRun, true);
  sbMatchLine_ = AddStatusBar(this, "sbMatchLine");
  matchLine_ = AddPanel(sbMatchLine_, "MatchLine", "Source File Line");
  truncatedLine_ = AddPanel(sbMatchLine_, "TruncatedLine", "Source File Line Remaining");
  row_ = AddPanel(sbMatchLine_, "Row", "Source File Line Number");
  sbTemplateLine_ = AddStatusBar(this, "sbTemplateLine");
  templateLine_ = AddPanel(sbTemplateLine_, "TemplateLine", "Current Template Line");
  group_ = AddPanel(sbTemplateLine_, "Group", "Processing Group");
  groupValue_ = AddPanel(sbTemplateLine_, "GroupValue", "Result");
  chkSingleStep_ = AddCheckBox("chkSingleStep", "Halt On Each Line", &rowlex::DebuggerState::haltOnEachLine);
  chkHaltOnMatch_ = AddCheckBox("chkHaltOnMatch", "Halt On Match", &rowlex::DebuggerState::haltOnMatch);
  chkHaltOnLine_ = AddCheckBox("chkHaltOnLine", "Halt On Line Number", &rowlex::DebuggerState::haltAtLine);
  txtLineNumber_ = new QLineEdit(this);
  txtLineNumber_->setObjectName("txtLineNumber");
  // Fires on every edit, so the run context also receives half-typed numbers and empty text,
  // passed on as raw text.
  connect(txtLineNumber_, &QLineEdit::textChanged, this,
          [this](const QString& text) { run_.SetHaltLineText(text.toStdString()); });
  auto button = [this](const char* name, const char* caption, std::function<void()> act) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, act = std::move(act)] {
      // The action runs before Refresh, so the labels and button states show what the action left
      // behind.
      act();
      Refresh();
    });
    return b;
  };
  cmdNext_ = button("cmdNext", "Next Step", [this] { run_.NextStep(); });
  cmdContinue_ = button("cmdContinue", "Continue", [this] { run_.Continue(); });
  cmdCancel_ = button("cmdCancel", "Cancel", [this] { run_.Cancel(); });
  lstLineBuffer_ = new QListWidget(this);
  lstLineBuffer_->setObjectName("lstLineBuffer");
  // Place and Refresh dereference every child without a null check, so both have to stay after the
  // last widget is created.
  Place();
  Refresh();
}

// The member pointer picks which switch a box reads and writes, so one function serves all three.
QCheckBox* RowlexDebugPanel::AddCheckBox(const char* name, const char* caption,
                                         bool rowlex::DebuggerState::* flag) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(name);
  // The box shows what it was set to or clicked to; hiding the debugger clears the switches, not
  // the boxes.
  box->setChecked(run_.debugger.*flag);
  // Qt emits clicked for user actions but not for setChecked, so only the user's clicks write the
  // switch.
  connect(box, &QCheckBox::clicked, this, [this, flag](bool checked) { run_.debugger.*flag = checked; });
  return box;
}

// Leaves the check boxes, the line number text and the Cancel button as they are; only Next Step
// and Continue are enabled or disabled here.
void RowlexDebugPanel::Refresh() {
  const rowlex::DebuggerState& d = run_.debugger;
  matchLine_->setText(QString::fromStdString(d.matchLine));
  truncatedLine_->setText(QString::fromStdString(d.truncatedLine));
  row_->setText(QString::fromStdString(d.row));
  templateLine_->setText(QString::fromStdString(d.templateLine));
  group_->setText(QString::fromStdString(d.group));
  groupValue_->setText(QString::fromStdString(d.groupValue));
  cmdNext_->setEnabled(d.nextEnabled);
  cmdContinue_->setEnabled(d.continueEnabled);
  const int count = static_cast<int>(d.lineBuffer.size());
  // Rows are rebuilt only when their number changes: going from 5 to 6 entries clears and refills
  // the list, while 5 to 5 rewrites the texts in place and so keeps the selection.
  if (lstLineBuffer_->count() != count) {
    lstLineBuffer_->clear();
    for (const std::string& entry : d.lineBuffer) lstLineBuffer_->addItem(QString::fromStdString(entry));
  } else {
    for (int i = 0; i < count; ++i)
      lstLineBuffer_->item(i)->setText(QString::fromStdString(d.lineBuffer[static_cast<size_t>(i)]));
  }
}

void RowlexDebugPanel::resizeEvent(QResizeEvent*) {
  // The layout is computed in twips, so the pixel size is scaled up first, and the casts drop any
  // fraction.
  rowlex::ResizeDebugPanel(places_, static_cast<int32_t>(width() * kTwipsPerHostPixel),
                           static_cast<int32_t>(height() * kTwipsPerHostPixel));
  Place();
}

// No Qt layout manages these children, so a widget left out here would not follow a resize.
void RowlexDebugPanel::Place() {
  const rowlex::DebugPanelLayout& p = places_;
  sbMatchLine_->setGeometry(HostRect(p.sbMatchLine));
  sbTemplateLine_->setGeometry(HostRect(p.sbTemplateLine));
  chkSingleStep_->setGeometry(HostRect(p.chkSingleStep));
  chkHaltOnMatch_->setGeometry(HostRect(p.chkHaltOnMatch));
  chkHaltOnLine_->setGeometry(HostRect(p.chkHaltOnLine));
  txtLineNumber_->setGeometry(HostRect(p.txtLineNumber));
  cmdNext_->setGeometry(HostRect(p.cmdNext));
  cmdContinue_->setGeometry(HostRect(p.cmdContinue));
  cmdCancel_->setGeometry(HostRect(p.cmdCancel));
  lstLineBuffer_->setGeometry(HostRect(p.lstLineBuffer));
}

}  // namespace qx
