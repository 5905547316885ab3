/*
 * Shows the revision manager's state in Qt widgets and sends the user's actions back to it. The
 * manager holds the model: a toolbar or combo action calls the manager's handler and then Apply,
 * which copies toolbars, combos, grid visibility and caption from the model to the widgets. The
 * applying_ flag keeps that copy from being entered again. Sizes take their own path: Relayout
 * measures the placed widgets in twips for the manager, while splitterReleased and SetSplitterLeft
 * exchange the splitter's place with the page's owner.
 */
#include "app/views/qt/revision_page_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/report_frame.h"
#include "app/views/qt/grid_mouse_point.h"
#include "app/views/qt/quorvex_widget.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_list_view.h"

namespace qx {

namespace {

// The compare grids' columns by report type (column 0 the row marker).
std::vector<std::string> CompareGridCaptions(int32_t type) {
  // Types 3 and 4 share one set of titles, and types outside 0 to 5 take theirs from the tooling
  // report's definition. Apply hides columns by their index in columnsShown, so the order here has
  // to agree with it.
  switch (type) {
    case 0:
      return {"", "CB", "Probe", "Net", "Side", "X", "Y", "Pad", "Change Order", "Alternates", "Status"};
    case 1:
      return {"", "CB", "Part", "Value", "Type", "X", "Y", "Rotation", "Side", "Change Order", "Status"};
    case 2: return {"", "CB", "Net", "Probe", "Alternate"};
    case 3:
    case 4: return {"", "CB", "Net", "X", "Y", "Side", "Size", "Status"};
    case 5: return {"", "CB", "Net", "Part", "Pin"};
    // The tooling report's rows carry their location under the "X" and "Y" captions.
    default: return gfDefaultReportColumns(kFamilyTooling).ColumnTitle;
  }
}

// A compare grid's focus, mouse, key and scroll events to the manager's handlers.
class CompareGridEvents final : public QObject {
 public:
  CompareGridEvents(RevisionManager& manager, int32_t grid, QObject* parent)
      : QObject(parent), manager_(manager), grid_(grid) {}

 protected:
  // Only observes: the base filter returns false, so the view still handles the event itself
  // afterwards. A handler called from here therefore runs before the view has changed its current
  // row or selection for that event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn: manager_.dbgCompare_GotFocus(grid_); break;
      case QEvent::FocusOut: manager_.dbgCompare_LostFocus(grid_); break;
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The filter sits on the view and on its viewport, so the watched object is either the
        // view or a child of it.
        auto* view = qobject_cast<QTableView*>(watched) ? qobject_cast<QTableView*>(watched)
                                                        : qobject_cast<QTableView*>(watched->parent());
        if (!view) break;
        const int32_t button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
        // The grid's own coordinates, as its row tops and column lefts are measured.
        const QPointF at = GridMousePoint(*view, watched, *e);
        manager_.dbgCompare_MouseDown(grid_, button, platform::ShiftBitsOf(e->modifiers()),
                                      static_cast<float>(at.x()), static_cast<float>(at.y()));
        break;
      }
      case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        manager_.dbgCompare_KeyDown(grid_, platform::VirtualKeyOf(e->key()), platform::ShiftBitsOf(e->modifiers()));
        break;
      }
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  RevisionManager& manager_;
  int32_t grid_;
};

}  // namespace

// Returned by reference so that the page can set it itself. The newest page takes the place, and a
// page clears it only while it is still the one named, so destroying an older page leaves a newer
// one registered.
RevisionPageWidget*& ActiveRevisionPage() {
  static RevisionPageWidget* page = nullptr;
  return page;
}

RevisionPageWidget::RevisionPageWidget(MainViews& views, QWidget* parent)
    : QWidget(parent), manager_(views) {
  setObjectName("picDesign(3)");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* barRow = new QHBoxLayout;
  for (int32_t i = 0; i < 3; ++i) {
    MakeToolbar(i);
    barRow->addWidget(bars_[static_cast<size_t>(i)]);
  }
  barRow->addStretch(1);
  layout->addLayout(barRow);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName("imgSplitter(3)");
  splitter_ = splitter;
  // The bar moves at its release, where the main window's layout holds it.
  splitter->setOpaqueResize(false);
  connect(splitter, &QSplitter::splitterMoved, this, [this](int pos, int) {
    // A move made by SetSplitterLeft is not reported back, as it came from the outside in the
    // first place.
    if (settingSplitter_ || !splitterReleased) return;
    // The 40 twips added here are taken off again in SetSplitterLeft. At 15 twips a pixel, a bar
    // at pixel 200 is reported as 200 * 15 + 40 = 3040, and setting 3040 gives pixel 200 again.
    splitterReleased(pos * QuorvexWidget::kTwipsPerPixel + 40);
  });
  auto* left = new QWidget(splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  auto* comboRow = new QHBoxLayout;
  for (int32_t i = 0; i < 2; ++i) {
    auto* combo = new QComboBox(left);
    combo->setObjectName(QString("cmbCompareReports(%1)").arg(i));
    // Narrow enough for the report list at the splitter's leftmost place.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(1);
    // Qt raises activated only for a choice by the user, so the refilling of the combo in Apply
    // causes no click.
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, i](int index) {
      if (applying_) return;
      manager_.cmbCompareReports[static_cast<size_t>(i)].SetListIndex(index);
      // Names the combo only while its click handler runs. The model's index is set before that,
      // so the handler already reads the new choice.
      manager_.activeControl = "cmbCompareReports(" + std::to_string(i) + ")";
      manager_.cmbCompareReports_Click(i);
      manager_.activeControl.clear();
      Apply();
    });
    combos_[static_cast<size_t>(i)] = combo;
    comboRow->addWidget(combo);
  }
  leftLayout->addLayout(comboRow);
  manager_.lsvCompare.events.Click = [this](const platform::ListItem& item) { manager_.lsvCompare_ItemClick(item.key); };
  manager_.lsvCompare.events.Check = [this](const platform::ListItem& item) {
    manager_.lsvCompare_ItemCheck(item.key, item.checked);
  };
  // The view is built over the manager's own list, which is why Apply copies no rows for it.
  list_ = std::make_unique<platform::QtListView>(manager_.lsvCompare, left);
  list_->View()->setObjectName("lsvCompare(0)");
  leftLayout->addWidget(list_->View(), 1);
  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  // The grid's index is also the report type that picks its titles. The grids share one layout and
  // start hidden; Apply shows those the manager calls visible.
  for (int32_t g = 0; g < kCompareGridCount; ++g) {
    auto grid = std::make_unique<platform::QtDataGrid>(CompareGridCaptions(g), right);
    grid->View()->setObjectName(QString("dbgCompare(%1)").arg(g));
    grid->View()->hide();
    rightLayout->addWidget(grid->View(), 1);
    QTableView* view = grid->View();
    // Handled once the event is done: a click or key sets the current row before it applies its
    // own selection (a Shift or Ctrl range), and the row change must come after it to leave the
    // row the only one selected. Several changes within one event are handled once.
    auto rowChangePending = std::make_shared<bool>(false);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, g, rowChangePending](const QModelIndex&, const QModelIndex&) {
              if (*rowChangePending) return;
              *rowChangePending = true;
              // The page is the context of the queued call, so a call still waiting when the page
              // is destroyed is dropped by Qt.
              QMetaObject::invokeMethod(
                  this,
                  [this, g, rowChangePending] {
                    *rowChangePending = false;
                    // The flag is cleared before this call, so a row change made by the handler
                    // itself is queued anew and not lost.
                    manager_.dbgCompare_RowColChange(g);
                  },
                  Qt::QueuedConnection);
            });
    // Passed on at once, unlike the row change, so for a click that alters both the manager hears
    // of the selection first.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, g](const QItemSelection&, const QItemSelection&) { manager_.dbgCompare_SelChange(g); });
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, g](int) { manager_.dbgCompare_Scroll(g); });
    auto* events = new CompareGridEvents(manager_, g, view);
    // Mouse presses arrive at the viewport, while focus and keys go to the view, so both are
    // watched.
    view->installEventFilter(events);
    view->viewport()->installEventFilter(events);
    // The manager gets a plain pointer; grids_ keeps the ownership, and the destructor sets the
    // pointer back to null.
    manager_.SetGrid(g, grid.get());
    grids_[static_cast<size_t>(g)] = std::move(grid);
  }
  caption_ = new QLabel(right);
  caption_->setObjectName("lblCompare");
  rightLayout->addWidget(caption_);
  splitter->setStretchFactor(1, 3);
  layout->addWidget(splitter, 1);
  // Lets code elsewhere change the text of the "RF" entry in the save button's menu. Apply fills
  // that menu, so until its first run the entry is not found and the answer is false.
  gsRegisterReportFormatItem("tbRevisions", [this](const std::string& text) {
    QToolButton* save = Button(0, "FileSave");
    QAction* item = save && save->menu() ? save->menu()->findChild<QAction*>("RF") : nullptr;
    if (!item) return false;
    item->setText(QString::fromStdString(text));
    return true;
  });
  // Set only now that the widgets exist: a change reported during the two init calls below runs
  // Apply at once, and Apply uses the bars, combos, grids and caption without null checks.
  manager_.Hooks().changed = [this] { Apply(); };
  manager_.InitRevisions();
  manager_.psInitRevisionToolbars();
  ActiveRevisionPage() = this;
  Apply();
}

// Cuts the callbacks that capture this page and takes back the grid pointers while the members are
// still alive, since they are destroyed only after this body has run.
RevisionPageWidget::~RevisionPageWidget() {
  if (ActiveRevisionPage() == this) ActiveRevisionPage() = nullptr;
  gsRegisterReportFormatItem("tbRevisions", nullptr);
  manager_.Hooks() = {};
  manager_.lsvCompare.events = {};
  for (int32_t g = 0; g < kCompareGridCount; ++g) manager_.SetGrid(g, nullptr);
}

// Makes the buttons once, from the model as it stands at construction. Texts, states and menu
// entries are left to Apply, which finds a button again by its key as object name, so keys have to
// be unique within a toolbar.
void RevisionPageWidget::MakeToolbar(int32_t index) {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QString("tbRevisions(%1)").arg(index));
  bars_[static_cast<size_t>(index)] = bar;
  for (const RevisionButton& def : manager_.tbRevisions[static_cast<size_t>(index)].buttons) {
    if (def.style == RevisionButtonStyle::Separator) {
      bar->addSeparator();
      continue;
    }
    auto* button = new QToolButton(bar);
    const std::string key = def.key;
    button->setObjectName(QString::fromStdString(key));
    button->setCheckable(def.style == RevisionButtonStyle::Group || def.pressable);
    connect(button, &QToolButton::clicked, this, [this, index, key] {
      if (applying_) return;
      // Qt has already toggled a checkable button by now; the Apply that follows sets it to the
      // model's value, so the manager has the last word.
      manager_.tbRevisions_ButtonClick(index, key);
      Apply();
    });
    // A button gets its menu only here. Apply fills and refills an existing menu but adds none to
    // a button made without one.
    if (!def.menu.empty()) {
      auto* menu = new QMenu(button);
      button->setMenu(menu);
      button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    bar->addWidget(button);
  }
}

// The panel's layout in twips from the widgets as the Qt layouts placed them: the report list's
// column widths follow it.
void RevisionPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

// The reverse of the place given to splitterReleased, rounded to the nearest pixel and kept within
// both panes' total width. 3050 twips give 3010 / 15, about 200.67, so pixel 201; 10 twips give
// -2, which becomes 0.
void RevisionPageWidget::SetSplitterLeft(double twips) {
  if (!splitter_ || splitter_->count() < 2) return;
  const QList<int> sizes = splitter_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  const int left = std::clamp(static_cast<int>(std::lround((twips - 40) / QuorvexWidget::kTwipsPerPixel)), 0, total);
  settingSplitter_ = true;
  splitter_->setSizes({left, total - left});
  settingSplitter_ = false;
  // The page itself keeps its size here, so no resizeEvent would send the new measures.
  Relayout();
}

void RevisionPageWidget::Relayout() {
  const double t = QuorvexWidget::kTwipsPerPixel;
  RevisionPanelMetrics m;
  m.scaleWidth = width() * t;
  m.scaleHeight = height() * t;
  const QToolBar* bar = bars_[0];
  m.toolbar0 = {bar->x() * t, bar->y() * t, bar->width() * t, bar->height() * t};
  m.comboHeight = combos_[0]->height() * t;
  // The list's right edge stands for the splitter, with the same 40 twips added: a list 200 pixels
  // wide at x 0 gives 3040.
  m.splitterLeft = (list_->View()->x() + list_->View()->width()) * t + 40;
  m.captionHeight = caption_->height() * t;
  manager_.psResizeRevisionView(m);
}

// A toolbar index out of range throws, while an unknown key gives null, which the callers here
// check.
QToolButton* RevisionPageWidget::Button(int32_t toolbar, const std::string& key) const {
  return bars_.at(static_cast<size_t>(toolbar))->findChild<QToolButton*>(QString::fromStdString(key));
}

QWidget* RevisionPageWidget::ListWidget() const { return list_->View(); }

QWidget* RevisionPageWidget::GridWidget(int32_t index) const { return grids_.at(static_cast<size_t>(index))->View(); }

void RevisionPageWidget::Apply() {
  // A call during the copy is dropped, not queued, so a change the manager reports meanwhile does
  // not start a second copy.
  if (applying_) return;
  applying_ = true;
  for (int32_t t = 0; t < 3; ++t) {
    const RevisionToolbar& model = manager_.tbRevisions[static_cast<size_t>(t)];
    bars_[static_cast<size_t>(t)]->setVisible(model.visible);
    for (const RevisionButton& def : model.buttons) {
      QToolButton* button = def.key.empty() ? nullptr : Button(t, def.key);
      if (!button) continue;
      button->setText(QString::fromStdString(def.caption.empty() ? def.key : def.caption));
      button->setToolTip(QString::fromStdString(def.tooltip));
      button->setEnabled(def.enabled);
      button->setVisible(def.visible);
      if (button->isCheckable()) button->setChecked(def.value == 1);
      if (QMenu* menu = button->menu()) {
        // The menu follows the model (its entries change at run time); it is made again only when
        // they changed, so an entry's own command never deletes it while it runs.
        std::string signature;
        // One line for each entry, with text, key and enabled flag parted by tabs. Disabling an
        // entry turns its 1 into 0, which is enough to have the menu made again.
        for (const RevisionMenuItem& item : def.menu)
          signature += item.text + "\t" + item.key + (item.enabled ? "\t1\n" : "\t0\n");
        // Goes on to the next button, so a step added for each button has to stand before the
        // menu's.
        if (menu->property("signature").toString().toStdString() == signature && !menu->actions().isEmpty()) continue;
        menu->setProperty("signature", QString::fromStdString(signature));
        menu->clear();
        for (const RevisionMenuItem& item : def.menu) {
          if (item.key.empty()) {
            menu->addSeparator();
            continue;
          }
          QAction* action = menu->addAction(QString::fromStdString(item.text));
          action->setObjectName(QString::fromStdString(item.key));
          action->setEnabled(item.enabled);
          if (!item.tooltip.empty()) action->setToolTip(QString::fromStdString(item.tooltip));
          // Copied for the handler, since def and item refer to model entries that can change
          // before the user picks the action.
          const std::string buttonKey = def.key, itemKey = item.key;
          connect(action, &QAction::triggered, this, [this, t, buttonKey, itemKey] {
            manager_.tbRevisions_ButtonMenuClick(t, buttonKey, itemKey);
            Apply();
          });
        }
      }
    }
  }
  for (int32_t i = 0; i < 2; ++i) {
    const platform::ComboBox& model = manager_.cmbCompareReports[static_cast<size_t>(i)];
    QComboBox* combo = combos_[static_cast<size_t>(i)];
    combo->clear();
    for (int32_t k = 0; k < model.ListCount(); ++k) combo->addItem(QString::fromStdString(model.List(k)), model.ItemData(k));
    // Set after the items, because Qt selects the first entry by itself when an empty combo is
    // filled; -1 leaves nothing chosen.
    combo->setCurrentIndex(model.ListIndex());
    combo->setEnabled(model.Enabled());
  }
  list_->View()->setHeaderHidden(false);
  for (int32_t g = 0; g < kCompareGridCount; ++g) {
    QTableView* view = grids_[static_cast<size_t>(g)]->View();
    view->setVisible(manager_.GridVisible(g));
    const std::vector<bool>& shown = manager_.columnsShown[static_cast<size_t>(g)];
    // Column 0, the row marker, is passed over and keeps its state; an empty columnsShown leaves
    // the grid's columns as they are.
    for (int32_t c = 1; c < static_cast<int32_t>(shown.size()); ++c) view->setColumnHidden(c, !shown[static_cast<size_t>(c)]);
  }
  caption_->setText(QString::fromStdString(manager_.lblCompare));
  // Cleared only here, so an early return added above would block later clicks and each later
  // Apply.
  applying_ = false;
}

}  // namespace qx
