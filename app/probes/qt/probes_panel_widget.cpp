/*
 * Builds the placement panel's widgets and keeps them in step with ProbesPanel, which holds the
 * values, the layout and the handlers. User input goes through UserAction, eventFilter or a
 * connected signal into panel_, and ShowState then copies the panel's state back onto the widgets.
 * While that copy runs, showing_ is set, so the signals and focus changes it causes are not taken
 * for user input. The panel measures in twips, converted here at 15 to the pixel. It calls back
 * through hooks that the constructor sets and the destructor clears, so the panel must outlive
 * this widget.
 */
#include "app/probes/qt/probes_panel_widget.h"

#include <array>
#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/probes/macro_library.h"
#include "app/probes/numbering_page.h"
#include "app/probes/placement_state.h"
#include "app/probes/probes_panel.h"
#include "app/probes/qt/numbering_page_widget.h"
#include "app/probes/qt/rule_panels_widget.h"
#include "app/probes/rule_panels.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/ui/combo_box.h"

namespace qx {

namespace {

QString PanelQ(const std::string& text) { return QString::fromStdString(text); }

// Adding 0.5 before the cut rounds to the nearest pixel: 100 twips are 6.67 pixels and give 7.
int PanelPx(double twips) { return static_cast<int>(twips / 15.0 + 0.5); }

}  // namespace

// Order matters in here: the tree exists before WireMacroTree, the pages before their builders,
// and all the widgets before the last ShowState, which uses them without null checks.
ProbesPanelWidget::ProbesPanelWidget(ProbesPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
  setObjectName(QStringLiteral("picProbesPanel"));
  setProperty("Tag", QStringLiteral("Probes"));
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("tbRunTemplate"));
  toolbar_->setIconSize(QSize(16, 16));
  runResults_ = new QLabel(this);
  runResults_->setObjectName(QStringLiteral("lblRunResults"));
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("tabRules"));
  for (const RulesTab& t : kRulesTabs) {
    const int at = tabs_->addTab(QString::fromLatin1(t.caption));
    // The key travels with the tab as its data, so tabs are matched by key and not by caption or
    // position.
    tabs_->setTabData(at, QString::fromLatin1(t.key));
  }
  // Connected after the tabs are added, because QTabBar selects its first tab by itself and that
  // must not reach the panel as a choice.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (showing_ || index < 0) return;
    panel_.SelectTab(tabs_->tabData(index).toString().toStdString());
    ShowState();
  });
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("fgMacros(0)"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->setVisible(false);
  // Table rows count from 0 without the header, the panel's rows from 1 with the header as row 0,
  // hence the + 1. A row of -1 means no current cell and is dropped.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (showing_ || row < 0) return;
    panel_.MacroRowSelected(row + 1);
    ShowState();
  });
  grid_->verticalHeader()->setMinimumSectionSize(1);
  grid_->installEventFilter(this);
  // A double click on a macro's name edits it in place; a key typed there starts the edit.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
    if (column == 0) MacrosGridEdit(0);
  });
  // A child of the viewport, not of the table, so that visualRect gives its place without any
  // conversion.
  macroEdit_ = new QLineEdit(grid_->viewport());
  macroEdit_->setObjectName(QStringLiteral("txtMacros(0)"));
  macroEdit_->hide();
  macroEdit_->installEventFilter(this);
  tree_ = std::make_unique<platform::QtTreeView>(MacroTree(), this);
  tree_->View()->setObjectName(QStringLiteral("tvTemplate"));
  tree_->View()->installEventFilter(this);
  tree_->View()->viewport()->installEventFilter(this);
  // Without tracking, Qt reports moves only while a button is held, and the treeMouseMove hook
  // would miss plain hovering.
  tree_->View()->viewport()->setMouseTracking(true);
  panel_.WireMacroTree();
  const char* const tags[] = {"Series", "Group", "Step", "Number", "Settings"};
  // Each page's controls sit in a scrolling area: a panel shorter than a page scrolls it instead of
  // squashing its fields to a few pixels.
  std::array<QWidget*, 5> contents{};
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i] = new QWidget(this);
    pages_[i]->setObjectName(QStringLiteral("picBox(%1)").arg(i));
    pages_[i]->setProperty("Tag", QString::fromLatin1(tags[i]));
    pages_[i]->setAutoFillBackground(true);
    auto* scroll = new QScrollArea(pages_[i]);
    scroll->setObjectName(QStringLiteral("picBoxScroll(%1)").arg(i));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    contents[i] = new QWidget;
    // The scroll area takes ownership of the content widget, which is why that one is made without
    // a parent.
    scroll->setWidget(contents[i]);
    auto* pageLayout = new QVBoxLayout(pages_[i]);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(scroll);
  }
  BuildSeriesPage(contents[0]);
  BuildGroupPage(contents[1]);
  BuildStepPage(contents[2]);
  numbering_ = new NumberingPageWidget(gNumberingPage(), contents[3]);
  auto* numberingLayout = new QVBoxLayout(contents[3]);
  numberingLayout->setContentsMargins(0, 0, 0, 0);
  numberingLayout->addWidget(numbering_);
  BuildSettingsPage(contents[4]);
  // The main window's load gives the two rule lists their columns and rows (once).
  PlacementRulePanels& rulePanels = RulePanels();
  // An empty column list marks a rule list not set up yet, so building this widget again leaves
  // lists that are already filled alone.
  if (rulePanels.lsvPadRules[0].Columns().empty()) gsSetupPadRulesList(rulePanels.lsvPadRules[0]);
  if (rulePanels.lsvPadRules[1].Columns().empty()) gsSetupGroupRulesList(rulePanels.lsvPadRules[1]);
  rules_ = new RulePanelsWidget(this);
  rules_->setObjectName(QStringLiteral("lsvPadRules"));
  for (int i = 0; i < 2; ++i)
    connect(&rules_->Choice(i), &QRadioButton::clicked, this, [this, i] {
      panel_.PadRulesOptionClick(i);
      ShowState();
    });
  // The tab strip lies behind every other control.
  tabs_->lower();
  // Answers in twips with the area below the tabs, less a margin of 30 at the left, right and
  // bottom. With a strip 3000 wide and 6000 high and tabs 24 pixels high (360 twips), the area is
  // 2940 by 5610. A strip too small gives 0, not a negative size.
  panel_.hooks.tabClientArea = [this](const PanelRect& strip) {
    const double tabs = tabs_->sizeHint().height() * 15.0;
    return PanelRect{strip.Left + 30, strip.Top + tabs, std::max(0.0, strip.Width - 60),
                     std::max(0.0, strip.Height - tabs - 30), true};
  };
  // The panel may report a change from within ShowState; the test keeps that from being taken up
  // again.
  panel_.hooks.changed = [this] {
    if (!showing_) ShowState();
  };
  // A handler's focus move waits for the state it left to be shown: a box it enables can take it.
  panel_.hooks.setFocus = [this](const std::string& name, bool selectAll) {
    pendingFocus_ = name;
    pendingSelectAll_ = selectAll;
    // Inside UserAction the request waits, and UserAction applies it after ShowState. At other
    // times nobody would pick it up later, so it is applied at once.
    if (!inAction_) ApplyPendingFocus();
  };
  ShowState();
}

ProbesPanelWidget::~ProbesPanelWidget() {
  // The tree goes before this widget's base: its dying view must not reach the filter.
  if (QTreeView* view = tree_ ? tree_->View() : nullptr) {
    view->removeEventFilter(this);
    if (QWidget* port = view->viewport()) port->removeEventFilter(this);
  }
  // These three hooks capture this widget, and the panel would otherwise call into it after its
  // end.
  panel_.hooks.tabClientArea = nullptr;
  panel_.hooks.changed = nullptr;
  panel_.hooks.setFocus = nullptr;
}

QWidget* ProbesPanelWidget::Tree() const { return tree_->View(); }

// Takes a point in twips relative to the tree's viewport, rounds it to pixels and maps it to the
// screen: x = 100 becomes pixel 7 of the viewport.
platform::ScreenPoint ProbesPanelWidget::TreePointOnScreen(const TreePoint& at) const {
  const QPoint local(static_cast<int>(std::lround(at.x / 15.0)), static_cast<int>(std::lround(at.y / 15.0)));
  const QPoint global = tree_->View()->viewport()->mapToGlobal(local);
  return {global.x(), global.y()};
}

// Returns nullptr for a name that was not registered through Watch. The Show functions and
// TakeText rely on that and skip such names.
QWidget* ProbesPanelWidget::Control(const std::string& name) const {
  const auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

// Selects a tab from code as if the user had clicked it. A key that no tab carries changes
// nothing.
void ProbesPanelWidget::SelectTab(const std::string& key) {
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->tabData(i).toString().toStdString() == key) {
      // QTabBar reports only a real change of index. For the tab already in front the panel is
      // therefore called directly; otherwise setCurrentIndex runs the handler connected in the
      // constructor, which does the same two steps.
      if (tabs_->currentIndex() == i) {
        panel_.SelectTab(key);
        ShowState();
      } else {
        tabs_->setCurrentIndex(i);
      }
      return;
    }
}

// The object name and the key in controls_ must be the same text, since eventFilter gets from the
// widget to its entry by the object name. Registering a name twice replaces the earlier control.
void ProbesPanelWidget::Watch(QWidget* control, const std::string& name) {
  control->setObjectName(PanelQ(name));
  control->installEventFilter(this);
  controls_[name] = control;
}

// The common frame around a user's change: focus first, then the action, then the new state, then
// any focus move the action asked for, and last the barsChanged hook if one is set.
void ProbesPanelWidget::UserAction(const std::string& name, const std::function<void()>& action) {
  if (showing_) return;
  // A control can be operated without holding the focus, so the panel is told first which control
  // is in use.
  if (panel_.activeControl != name) panel_.ControlGotFocus(name);
  {
    // The assignment yields inAction_ itself, so flag refers to the member. The destructor clears
    // it when the block ends, even if the action throws; left set, it would hold back later focus
    // requests.
    struct InAction {
      bool& flag;
      ~InAction() { flag = false; }
    } scope{inAction_ = true};
    action();
  }
  // Must come before the focus move: ApplyPendingFocus refuses a disabled control, and the action
  // may just have enabled it in the panel's state.
  ShowState();
  ApplyPendingFocus();
  if (panel_.hooks.barsChanged) panel_.hooks.barsChanged();
}

void ProbesPanelWidget::ApplyPendingFocus() {
  if (pendingFocus_.empty()) return;
  // The request is taken out before setFocus, because setFocus can send focus events at once, and
  // their handlers may ask for another move or come back here.
  const std::string name = std::exchange(pendingFocus_, std::string());
  QWidget* w = Control(name);
  // A request for an unknown or disabled control is dropped and not kept for later.
  if (!w || !w->isEnabled()) return;
  w->setFocus(Qt::OtherFocusReason);
  if (auto* box = qobject_cast<QLineEdit*>(w); box && pendingSelectAll_) box->selectAll();
}

void ProbesPanelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panel works out its layout from W and H, so both are set before ResizeProbesView, and
  // ShowState then moves the widgets to the result.
  panel_.W = width() * 15.0;
  panel_.H = height() * 15.0;
  panel_.ResizeProbesView();
  ShowState();
}

void ProbesPanelWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowState();
}

// Opens the text box over the name cell of the current row. A key code above 32 replaces the name
// with that character (65 or -65 gives "A"); 0, as sent by a double click, starts with the present
// name.
void ProbesPanelWidget::MacrosGridEdit(int keyCode) {
  const int row = grid_->currentRow(), column = grid_->currentColumn();
  if (row < 0 || column != 0) return;
  QTableWidgetItem* item = grid_->item(row, column);
  if (!item || item->text().isEmpty()) return;  // separator rows hold no macro
  macroEdit_->setFont(grid_->font());
  if (keyCode > 32 || keyCode < 0)
    macroEdit_->setText(QString(QChar(keyCode < 0 ? -keyCode : keyCode)));
  else
    macroEdit_->setText(item->text());
  // With the cursor at the end, the next key typed follows the character that opened the editor.
  macroEdit_->setCursorPosition(static_cast<int>(macroEdit_->text().size()));
  macroEdit_->setGeometry(grid_->visualRect(grid_->model()->index(row, column)));
  // The row is remembered because Enter uses it later, without asking which row is current by
  // then.
  macroEditRow_ = row;
  // ShowState hides the editor whenever this flag is false, so it is set before the box is shown.
  panel_.macroEditorVisible = true;
  macroEdit_->show();
  macroEdit_->raise();
  macroEdit_->setFocus();
}

// Tells the watched objects apart in turn: the macro grid, its name editor, the tree, the tree's
// viewport, and last the controls registered by name. Returning true ends the event here; the
// other paths pass it on.
bool ProbesPanelWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only a single character above the space starts an edit. Arrow keys have no text and Enter is
    // a control character, so both stay with the grid, as do keys held with Ctrl or Alt.
    if (grid_->currentColumn() == 0 && text.size() == 1 && text.at(0).unicode() > 32 &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      MacrosGridEdit(text.at(0).unicode());
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }
  if (watched == macroEdit_) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The text is read before anything else can change the box, and row + 1 gives the panel's
        // row number, which counts the header.
        const std::string typed = macroEdit_->text().toStdString();
        macroEdit_->hide();
        panel_.RenameMacroFromGrid(macroEditRow_ + 1, typed);
        ShowState();
        grid_->setFocus();
        return true;
      }
      if (key == Qt::Key_Escape) {
        panel_.macroEditorVisible = false;
        macroEdit_->hide();
        grid_->setFocus();
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }
  if (watched == tree_->View()) {
    if (event->type() == QEvent::FocusIn) panel_.activeControl = "tvTemplate";
    // Clears the name only while it is still the tree's, so a control that has become active in
    // the meantime is not forgotten.
    if (event->type() == QEvent::FocusOut && panel_.activeControl == "tvTemplate") panel_.activeControl.clear();
    return QWidget::eventFilter(watched, event);
  }
  if (watched == tree_->View()->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The filter sees the press before the tree does, so the tree's own handlers already find
      // this click's position, in twips.
      panel_.treeX = static_cast<float>(mouse->position().x() * 15.0);
      panel_.treeY = static_cast<float>(mouse->position().y() * 15.0);
      panel_.activeControl = "tvTemplate";
    }
    if (event->type() == QEvent::MouseMove && panel_.hooks.treeMouseMove) panel_.hooks.treeMouseMove();
    return QWidget::eventFilter(watched, event);
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  // ShowState can disable or hide the focused control, which makes Qt move the focus; those events
  // are not the user's and are left out here.
  if (!widget || showing_) return QWidget::eventFilter(watched, event);
  const std::string name = widget->objectName().toStdString();
  if (!controls_.count(name)) return QWidget::eventFilter(watched, event);
  const bool textBox = qobject_cast<QLineEdit*>(widget) != nullptr;
  switch (event->type()) {
    case QEvent::FocusIn:
      panel_.ControlGotFocus(name);
      break;
    case QEvent::FocusOut:
      // The text has to be taken first: ControlLostFocus may work with it, and ShowState would
      // overwrite the typed text with the panel's older one.
      if (textBox) TakeText(name);
      panel_.ControlLostFocus(name);
      ShowState();
      if (panel_.hooks.barsChanged) panel_.hooks.barsChanged();
      break;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Enter commits a text box without leaving it. The nudge and spring force boxes are left
      // out, and theirs is taken when they lose the focus.
      if (textBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && name != "txtNudge" &&
          name.rfind("txtSpringForce", 0) != 0) {
        TakeText(name);
        panel_.TextBoxEnter(name);
        ShowState();
        if (panel_.hooks.barsChanged) panel_.hooks.barsChanged();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// A width or height below zero from the layout becomes 0. Visibility comes from the rectangle too,
// so a caller that wants a widget shown regardless has to say so afterwards.
void ProbesPanelWidget::Place(QWidget* widget, const PanelRect& r) {
  widget->setGeometry(PanelPx(r.Left), PanelPx(r.Top), std::max(0, PanelPx(r.Width)), std::max(0, PanelPx(r.Height)));
  widget->setVisible(r.Visible);
}

// Copies the macro library's grid into the table. Row 0 of the source becomes the header, so table
// row r shows source row r + 1, and a source with no rows gives an empty table.
void ProbesPanelWidget::SyncGrid() {
  const MacroFlexGrid& g = MacroLibraryGrid();
  // Resizing and setCurrentCell would otherwise send currentCellChanged and look like a choice by
  // the user.
  const QSignalBlocker block(grid_);
  const int rows = std::max(0, g.Rows() - 1);
  // Spans stay in the table until removed, so the old ones go before the rows are laid out anew.
  grid_->clearSpans();
  grid_->setColumnCount(g.cols);
  grid_->setRowCount(rows);
  grid_->setWordWrap(g.wordWrap);
  for (int32_t c = 0; c < g.cols; ++c) {
    // Source rows may be shorter than the column count; a missing header cell gives an empty text,
    // and the cells below are treated alike.
    const std::string header = g.Rows() > 0 && c < static_cast<int32_t>(g.cells[0].size()) ? g.cells[0][static_cast<size_t>(c)].text : std::string();
    auto* head = new QTableWidgetItem(PanelQ(header));
    head->setTextAlignment(Qt::AlignCenter);
    head->setForeground(platform::QtColorOf(kMacroGridBlue));
    grid_->setHorizontalHeaderItem(c, head);
    if (c < static_cast<int32_t>(g.colWidths.size())) grid_->setColumnWidth(c, PanelPx(g.colWidths[static_cast<size_t>(c)]));
  }
  // Row heights in twips (-1 the grid's own) and the merged cells of the rows.
  for (int r = 0; r < rows; ++r) {
    const size_t at = static_cast<size_t>(r + 1);
    const int32_t height = at < g.rowHeights.size() ? g.rowHeights[at] : -1;
    // A height of 0 still gets 1 pixel, which the minimum section size set in the constructor
    // permits.
    grid_->setRowHeight(r, height >= 0 ? std::max(1, PanelPx(height)) : grid_->verticalHeader()->defaultSectionSize());
  }
  for (const MacroGridSpan& span : gfMacroGridSpans(g)) grid_->setSpan(span.row - 1, span.col, span.rows, 1);
  for (int r = 0; r < rows; ++r)
    for (int32_t c = 0; c < g.cols; ++c) {
      const auto& row = g.cells[static_cast<size_t>(r + 1)];
      const MacroGridCell* cell = c < static_cast<int32_t>(row.size()) ? &row[static_cast<size_t>(c)] : nullptr;
      QTableWidgetItem* item = grid_->item(r, c);
      // Items are made once and reused on later calls; the table owns them.
      if (!item) grid_->setItem(r, c, item = new QTableWidgetItem);
      item->setText(cell ? PanelQ(cell->text) : QString());
      item->setTextAlignment(cell && cell->alignment == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
      if (cell && cell->foreColor >= 0) item->setForeground(platform::QtColorOf(cell->foreColor));
      if (cell && cell->backColor >= 0) item->setBackground(platform::QtColorOf(cell->backColor));
    }
  // The current macro's first row is the grid's current row.
  int current = -1;
  // Stops at the first row whose name is the current macro. If none matches, the grid's own
  // currentRow is used when it lies between 1 and rows; otherwise the table keeps its current
  // cell.
  for (int r = 1; r <= rows && current < 0; ++r)
    if (!g.cells[static_cast<size_t>(r)].empty() && g.cells[static_cast<size_t>(r)][0].text == Placement().macroName)
      current = r;
  if (current < 0 && g.currentRow >= 1 && g.currentRow <= rows) current = g.currentRow;
  if (current >= 1) grid_->setCurrentCell(current - 1, 0);
}

// Copies the panel's state to the widgets. A call made while it runs returns at once, which ends
// the loop that its own signals and the panel's hooks could start.
void ProbesPanelWidget::ShowState() {
  if (showing_) return;
  showing_ = true;
  const ProbesPanelLayout& l = panel_.layout;
  Place(toolbar_, l.tbRunTemplate);
  toolbar_->setVisible(true);
  Place(runResults_, l.lblRunResults);
  runResults_->setVisible(true);
  runResults_->setText(PanelQ(panel_.lblRunResults));
  runResults_->raise();
  Place(tabs_, l.tabRules);
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->tabData(i).toString().toStdString() == panel_.tabKey) tabs_->setCurrentIndex(i);
  tabs_->setTabIcon(1, panel_.editMacroTabLocked ? style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
  tabs_->setTabToolTip(1, panel_.editMacroTabLocked ? QStringLiteral("Lock") : QString());
  Place(grid_, l.fgMacros);
  SyncGrid();
  // Closes the name editor once the panel has cleared the flag, and leaves an open one alone when
  // the state is shown in the middle of an edit.
  if (!panel_.macroEditorVisible) macroEdit_->hide();
  Place(tree_->View(), l.tvTemplate);
  for (size_t i = 0; i < pages_.size(); ++i) {
    Place(pages_[i], l.picBox[i]);
    pages_[i]->setEnabled(panel_.pageEnabled[i]);
    pages_[i]->raise();
  }
  // The rule lists and their choices, as one widget over the lists' rectangle.
  const bool listShown = l.lsvPadRules[0].Visible || l.lsvPadRules[1].Visible;
  PanelRect rulesRect = l.lsvPadRules[0];
  rulesRect.Top = l.optPadRules[0].Top;
  // Stretches the rectangle up to the top of the choices while its bottom stays put: a list at 300
  // with height 1000 and choices at 60 give top 60 and height 1240, so the bottom is still 1300.
  rulesRect.Height = l.lsvPadRules[0].Top + l.lsvPadRules[0].Height - l.optPadRules[0].Top;
  rulesRect.Visible = listShown;
  Place(rules_, rulesRect);
  {
    const QSignalBlocker block0(&rules_->Choice(0));
    const QSignalBlocker block1(&rules_->Choice(1));
    // Checking one choice releases the other; when the first is not set, the second is ticked.
    rules_->Choice(panel_.c.optPadRules[0].value ? 0 : 1).setChecked(true);
  }
  // "Pad" and "Group" only where the arrangement shows them (never in the settings view).
  for (int i = 0; i < 2; ++i) rules_->Choice(i).setVisible(l.optPadRules[static_cast<size_t>(i)].Visible);
  rules_->Refresh();
  if (listShown) rules_->raise();
  const ProbesPanelControls& c = panel_.c;
  // Series page.
  ShowCombo("cmbProbeSize", c.cmbProbeSize);
  for (int i = 0; i < 2; ++i) {
    ShowCheck("chkCollision(" + std::to_string(i) + ")", c.chkCollision[static_cast<size_t>(i)]);
    ShowCheck("optSide(" + std::to_string(i) + ")", c.optSide[static_cast<size_t>(i)]);
  }
  ShowCheck("chkAlternate", c.chkAlternate);
  seriesColor_->setStyleSheet(QStringLiteral("background-color: %1").arg(platform::QtColorOf(c.lblProbeSeriesColor).name()));
  // Group page.
  ShowCombo("cmbPlaceOnWhat", c.cmbPlaceOnWhat);
  ShowCombo("cmbPlaceOnCircuits", c.cmbPlaceOnCircuits, c.cmbPlaceOnCircuitsVisible);
  ShowCombo("cmbNetClass", c.cmbNetClass);
  ShowCombo("cmbPlaceOnParts", c.cmbPlaceOnParts);
  ShowText("txtSelectedNet", c.txtSelectedNet);
  ShowText("txtPartsLike", c.txtPartsLike);
  for (int i = 0; i < 2; ++i) {
    ShowCheck("optPerNets(" + std::to_string(i) + ")", c.optPerNets[static_cast<size_t>(i)]);
    ShowText("txtProbesPerNet(" + std::to_string(i) + ")", c.txtProbesPerNet[static_cast<size_t>(i)]);
    ShowCheck("chkBScan(" + std::to_string(i) + ")", c.chkBScan[static_cast<size_t>(i)]);
  }
  // The keys of frames_ must be spelled exactly as in the page builders, because operator[] gives
  // a null pointer for any other.
  frames_["Probes/ Net"]->setTitle(PanelQ(c.framProbesPerNet));
  // Step page.
  for (int i = 0; i < 8; ++i) ShowCheck("chkPadType(" + std::to_string(i) + ")", c.chkPadType[static_cast<size_t>(i)]);
  ShowCombo("cmbPadAccess", c.cmbPadAccess);
  ShowCombo("cmbPadShape", c.cmbPadShape);
  ShowCombo("cmbRelief", c.cmbRelief);
  ShowCombo("cmbDrill", c.cmbDrill);
  ShowCombo("cmbAnnulus", c.cmbAnnulus);
  for (int i = 0; i < 3; ++i) ShowText("txtWidth(" + std::to_string(i) + ")", c.txtWidth[static_cast<size_t>(i)]);
  ShowText("txtUnmask", c.txtUnmask);
  ShowText("txtMaxDrillDiam", c.txtMaxDrillDiam);
  ShowCheck("chkLockProbes", c.chkLockProbes);
  frames_["Pad Size"]->setTitle(PanelQ(c.framPadSize));
  frames_["Pad Relief"]->setTitle(PanelQ(c.framPadRelief));
  frames_["Drill Diameter"]->setTitle(PanelQ(c.framDrill));
  frames_["Via Annulus"]->setTitle(PanelQ(c.framAnnulus));
  // Settings page.
  for (int i = 0; i < 2; ++i) {
    ShowText("txtSpringForce(" + std::to_string(i) + ")", c.txtSpringForce[static_cast<size_t>(i)]);
    ShowCheck("optNudge(" + std::to_string(i) + ")", c.optNudge[static_cast<size_t>(i)]);
  }
  ShowCheck("chkAutoNumber", c.chkAutoNumber);
  ShowText("txtNudge", c.txtNudge);
  if (auto* nudge = findChild<QLabel*>(QStringLiteral("lblNudge"))) nudge->setText(PanelQ(c.lblNudge));
  for (int i = 0; i < 3; ++i) {
    ShowCheck("optSeparation(" + std::to_string(i) + ")", c.optSeparation[static_cast<size_t>(i)]);
    ShowCheck("optSetPadAccess(" + std::to_string(i) + ")", c.optSetPadAccess[static_cast<size_t>(i)]);
  }
  ShowCheck("chkPackageKeepouts(0)", c.chkPackageKeepouts[0]);
  // The flag drops before the callback, so a ShowState it leads to is carried out and not skipped.
  showing_ = false;
  if (placed) placed();
}

// Refills the list only when its count or a text differs, then sets the choice, the enabled state
// and the visibility. An index of -1 leaves the box without a choice.
void ProbesPanelWidget::ShowCombo(const std::string& name, const platform::ComboBox& box, bool visible) {
  auto* combo = qobject_cast<QComboBox*>(Control(name));
  if (!combo) return;
  const QSignalBlocker block(combo);
  bool same = combo->count() == box.ListCount();
  for (int32_t i = 0; same && i < box.ListCount(); ++i) same = combo->itemText(i).toStdString() == box.List(i);
  if (!same) {
    combo->clear();
    for (int32_t i = 0; i < box.ListCount(); ++i) combo->addItem(PanelQ(box.List(i)));
  }
  combo->setCurrentIndex(box.ListIndex());
  combo->setEnabled(box.Enabled());
  combo->setVisible(visible);
}

void ProbesPanelWidget::ShowCheck(const std::string& name, const PanelCheck& check) {
  auto* button = qobject_cast<QAbstractButton*>(Control(name));
  if (!button) return;
  const QSignalBlocker block(button);
  if (auto* option = qobject_cast<QRadioButton*>(button)) {
    // Options of one frame are exclusive only among the ticked one: one unticked leaves the others.
    option->setAutoExclusive(false);
    option->setChecked(check.value);
    option->setAutoExclusive(true);
  } else {
    button->setChecked(check.value);
  }
  button->setEnabled(check.enabled);
}

void ProbesPanelWidget::ShowText(const std::string& name, const PanelText& text) {
  auto* edit = qobject_cast<QLineEdit*>(Control(name));
  if (!edit) return;
  const QSignalBlocker block(edit);
  // Writing the same text again would move the cursor and drop the selection, so an unchanged box
  // is left as it is.
  if (edit->text().toStdString() != text.text) edit->setText(PanelQ(text.text));
  edit->setEnabled(text.enabled);
  edit->setVisible(text.visible);
}

// Copies a box's text into the field of the same name in the panel's state, without calling a
// handler. The callers do that next.
void ProbesPanelWidget::TakeText(const std::string& name) {
  auto* edit = qobject_cast<QLineEdit*>(Control(name));
  if (!edit) return;
  ProbesPanelControls& c = panel_.c;
  const std::string text = edit->text().toStdString();
  // Gives the digit of an array name, or -1 when the name is not the prefix plus three characters.
  // For "txtWidth(2)" the prefix has 8 characters and the name 11, so the character at position 9
  // gives 2.
  const auto index = [&](const char* prefix) -> int {
    const std::string p = prefix;
    return name.size() == p.size() + 3 && name.compare(0, p.size(), p) == 0 ? name[p.size() + 1] - '0' : -1;
  };
  if (name == "txtSelectedNet") c.txtSelectedNet.text = text;
  else if (name == "txtPartsLike") c.txtPartsLike.text = text;
  else if (name == "txtUnmask") c.txtUnmask.text = text;
  else if (name == "txtMaxDrillDiam") c.txtMaxDrillDiam.text = text;
  else if (name == "txtNudge") c.txtNudge.text = text;
  else if (int i = index("txtProbesPerNet"); i >= 0 && i < 2) c.txtProbesPerNet[static_cast<size_t>(i)].text = text;
  else if (int w = index("txtWidth"); w >= 0 && w < 3) c.txtWidth[static_cast<size_t>(w)].text = text;
  else if (int f = index("txtSpringForce"); f >= 0 && f < 2) c.txtSpringForce[static_cast<size_t>(f)].text = text;
}

}  // namespace qx
