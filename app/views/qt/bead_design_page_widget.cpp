/*
 * Shows the bead design page: it builds the tabs, toolbars, lists, grids and picture once, sends
 * user actions to the page object, and redraws from that object's state whenever its changed hook
 * calls Apply. The applying_ flag keeps widget changes made by Apply from coming back as user
 * actions. Layout is worked out in twips and placed in pixels. The page borrows the grids and the
 * picture surface, and global hooks point at this widget, so the destructor has to undo both.
 */
#include "app/views/qt/bead_design_page_widget.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <cmath>
#include <functional>

#include "app/analysis/report_frame.h"
#include "app/base/list_view_helpers.h"
#include "app/probes/qt/bead_windows.h"
#include "app/views/plates_page.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_list_view.h"
#include "platform/qt/qt_raster_surface.h"

namespace qx {

namespace {

constexpr double kBeadTwipsPerPixel = 15.0;

// Rounds to the nearest pixel: 100 twips are 6.67 pixels and become 7, and 110 twips are 7.33 and
// also become 7.
int BeadPx(double twips) { return static_cast<int>(std::lround(twips / kBeadTwipsPerPixel)); }
double BeadTwips(int px) { return px * kBeadTwipsPerPixel; }

// A plain left press on the row that is already current: Qt moves no current row for it, yet the
// click is the user's choice of that row.
class CurrentRowPressFilter final : public QObject {
 public:
  // The view is the parent, so Qt deletes the filter together with the view it points at.
  CurrentRowPressFilter(QTableView* view, std::function<void(int)> pressed)
      : QObject(view), view_(view), pressed_(std::move(pressed)) {}
  // Returns false in every case, so the view still handles the press. The filter belongs on the
  // viewport, whose coordinates indexAt expects. It runs before the view reacts, so currentIndex
  // is still the row from before the click; a press on another row is left to currentRowChanged.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) return false;
    const QModelIndex at = view_->indexAt(mouse->position().toPoint());
    const QModelIndex current = view_->currentIndex();
    if (at.isValid() && current.isValid() && at.row() == current.row()) pressed_(at.row());
    return false;
  }

 private:
  QTableView* view_;
  std::function<void(int)> pressed_;
};

void BeadPlace(QWidget* w, const BeadRect& r) {
  // A rectangle the layout did not set leaves the widget where it was.
  if (!w || !r.set) return;
  w->setGeometry(BeadPx(r.left), BeadPx(r.top), BeadPx(r.width), BeadPx(r.height));
}

// The list's columns take their shares of the list's placed width.
void BeadFitColumns(platform::ListView& list, const BeadRect& r, const std::vector<int32_t>& percents) {
  if (r.set) gsFitListViewColumns(list, BeadPx(r.width), percents);
}

// A label whose click goes to the page.
class BeadClickLabel : public QLabel {
 public:
  BeadClickLabel(std::function<void()> click, QWidget* parent) : QLabel(parent), click_(std::move(click)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && click_) click_();
  }

 private:
  std::function<void()> click_;
};

// The page of each toolbar, list and grid.
constexpr std::array<int32_t, 7> kBarPage = {0, 1, 2, 3, 4, 0, 5};
constexpr std::array<int32_t, kBeadListCount> kListPage = {1, 1, 2, 0, 0};
// Indexed by grid number: grids 0 and 1 share page 0, grid 2 is on page 5. For the keep-out and
// cut-down grids the entry names the page of the surrounding frame, which becomes the real parent.
constexpr std::array<int32_t, kBeadGridCount> kGridPage = {0, 0, 5, 4, 4, 3, 3};

}  // namespace

// The order matters: the lists, grids and picture surface are handed over and the hooks set before
// the page is initialised and its definition file opened, so that changes made on the way have
// somewhere to show. The last Apply brings all widgets in line with the result.
BeadDesignPageWidget::BeadDesignPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("BeadDesignPanel");
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabBeads");
  for (const BeadTab& tab : BeadPageTabs()) {
    const int i = tabs_->addTab(QString::fromUtf8(tab.caption));
    tabs_->setTabData(i, QString::fromUtf8(tab.key));
  }
  for (int32_t p = 0; p < kBeadPageCount; ++p) {
    auto* w = new QWidget(this);
    w->setObjectName(QString("picBeads(%1)").arg(p));
    pages_[static_cast<size_t>(p)] = w;
  }
  // The frames of the keep-out and cut-down grids.
  const char* const frameTitles[4] = {"Top Keepouts", "Bottom Keepouts", "Top Paste Stencil Cut Down Areas",
                                      "Bottom Paste Stencil Cut Down Areas"};
  const char* const frameNames[4] = {"framKeepouts(0)", "framKeepouts(1)", "framBeadDef(4)",
                                     "framBeadDef(5)"};
  for (int i = 0; i < 4; ++i) {
    // Frames 0 and 1 go on page 3 for the keep-outs, frames 2 and 3 on page 4 for the cut-downs.
    auto* frame = new QGroupBox(QString::fromUtf8(frameTitles[i]), pages_[i < 2 ? 3 : 4]);
    frame->setObjectName(frameNames[i]);
    frames_[static_cast<size_t>(i)] = frame;
  }
  const char* const listNames[kBeadListCount] = {"lsvBeads(0)", "lsvBeads(1)", "lsvBeads(2)",
                                                 "lsvBeadCounts(0)", "lsvBeadCounts(1)"};
  for (int32_t i = 0; i < kBeadListCount; ++i) {
    auto view =
        std::make_unique<platform::QtListView>(page_.List(i), pages_[static_cast<size_t>(kListPage[i])]);
    view->View()->setObjectName(listNames[i]);
    lists_[static_cast<size_t>(i)] = std::move(view);
  }
  const char* const gridNames[kBeadGridCount] = {"dbgBeadsOnSide",   "dbgTraceLengths",  "dbgBeadLayers(0)",
                                                 "dbgBeadLayers(1)", "dbgBeadLayers(2)", "dbgKeepouts(0)",
                                                 "dbgKeepouts(1)"};
  for (int32_t g = 0; g < kBeadGridCount; ++g) {
    QWidget* parentWidget = pages_[static_cast<size_t>(kGridPage[g])];
    // The subtraction gives frame 0 or 1 here and frame 2 or 3 below, which relies on each bottom
    // grid being numbered directly after its top grid.
    if (g == kTopKeepoutGrid || g == kBottomKeepoutGrid)
      parentWidget = frames_[static_cast<size_t>(g - kTopKeepoutGrid)];
    if (g == kTopCutDownGrid || g == kBottomCutDownGrid)
      parentWidget = frames_[static_cast<size_t>(g - kTopCutDownGrid + 2)];
    auto grid = std::make_unique<platform::QtDataGrid>(BeadGridColumns(g), parentWidget);
    grid->View()->setObjectName(gridNames[g]);
    // The page gets a plain pointer while grids_ keeps the ownership, so the pointer must be
    // withdrawn before the grids are destroyed.
    page_.SetGrid(g, grid.get());
    QTableView* view = grid->View();
    const bool keepouts = g == kTopKeepoutGrid || g == kBottomKeepoutGrid;
    platform::QtDataGrid* qtGrid = grid.get();
    // Only a row the user moved to acts (the grid being the active control); the trace lengths'
    // net follows every move of its current row. The keep-out grids ignore what the grid does
    // itself while the page refills and re-marks them; their row change runs once the click or
    // key has finished selecting rows, so that the re-marking of the board's selection does not
    // feed the click's own toggle (a Ctrl+click would unselect the row it adds).
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, g, view, keepouts, qtGrid](const QModelIndex& current) {
              // Three cases are dropped: changes made by Apply, a current row that has vanished,
              // and moves in a grid without the focus, unless it is the trace lengths grid.
              if (applying_ || !current.isValid() || !(view->hasFocus() || g == kTraceLengthsGrid)) return;
              if (!keepouts) {
                page_.GridRowChange(g, current.row());
                return;
              }
              if (qtGrid->ChangingByCode() || page_.RefillingKeepouts()) return;
              // The row number is copied because the model index may no longer be valid when the
              // queued call runs. With this widget as the call's context, Qt drops the call if the
              // widget is destroyed first.
              const int32_t row = current.row();
              QMetaObject::invokeMethod(
                  this, [this, g, row] { page_.GridRowChange(g, row); }, Qt::QueuedConnection);
            });
    if (keepouts) {
      connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, g, view, qtGrid] {
        // Unlike the row change, this runs straight away, so the page sees the selection as it
        // stands at each change the user makes.
        if (!applying_ && !qtGrid->ChangingByCode() && !page_.RefillingKeepouts() && view->hasFocus())
          page_.KeepoutSelectionChange(g);
      });
      // A plain click on the current row chooses that row again, as a click on any other row does.
      view->viewport()->installEventFilter(new CurrentRowPressFilter(view, [this, g, view](int row) {
        // Queued because the press has not reached the view yet: by the time the call runs, the
        // view has had its chance to select the row and take the focus. Both conditions are
        // therefore tested inside the call and not here.
        QMetaObject::invokeMethod(
            this,
            [this, g, view, row] {
              if (!applying_ && view->hasFocus()) page_.GridRowChange(g, row);
            },
            Qt::QueuedConnection);
      }));
    }
    // Only column 1 of the cut-down grids can be edited; the typed text goes to the page, whose
    // answer is handed back to the grid.
    if (g == kTopCutDownGrid || g == kBottomCutDownGrid)
      grid->SetCellEditing([](int32_t column) { return column == 1; },
                           [this, g](int32_t row, int32_t column, const std::string& text) {
                             return page_.CutDownThicknessEdited(g, row, column, text);
                           });
    grids_[static_cast<size_t>(g)] = std::move(grid);
  }
  for (int i = 0; i < 2; ++i) {
    auto* label = new BeadClickLabel([this, i] { page_.BeadsPerLabelClick(i); }, pages_[0]);
    label->setObjectName(QString("lblBeadsPer(%1)").arg(i));
    beadsPer_[static_cast<size_t>(i)] = label;
  }
  templateLabel_ = new QLabel(pages_[2]);
  templateLabel_->setObjectName("lblAnalysisTemplate");
  picture_ = new QLabel(pages_[1]);
  picture_->setObjectName("pbBead(0)");
  // The size is only a start; LayoutPage changes it to the picture's placed size.
  surface_ = std::make_unique<platform::QtRasterSurface>(200, 200);
  page_.SetPicture(surface_.get());

  // The lists' user actions.
  platform::ListView& installed = page_.List(kInstalledBeadsList);
  installed.events.Check = [this](const platform::ListItem& item) {
    page_.InstalledBeadCheck(item.key, item.checked);
  };
  installed.events.Click = [this](const platform::ListItem& item) { page_.InstalledBeadClick(item.key); };
  platform::ListView& counts = page_.List(kBeadCountsList);
  counts.events.Check = [this](const platform::ListItem& item) { page_.CountItemCheck(item.key); };
  counts.events.Click = [this](const platform::ListItem& item) { page_.CountItemClick(item.key); };
  page_.List(kPlaceOnList).events.Check = [this](const platform::ListItem& item) {
    page_.PlaceOnItemCheck(item.key, item.checked);
  };

  // Apply selects tabs too, and that raises the same signal; the flag keeps it from reaching the
  // page as a click. The page is told the tab's key, not its position.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!applying_ && index >= 0) page_.TabClick(tabs_->tabData(index).toString().toStdString());
  });
  MakeToolbars();
  // From here on the page can refresh the widgets itself, including during the initialisation
  // below.
  page_.Hooks().changed = [this] { Apply(); };
  page_.Hooks().repaintPicture = [this] { ShowPicture(); };
  // The reports' "RF" item names the chosen report format.
  gsRegisterReportFormatItem("tbBeads", [this](const std::string& text) {
    // Tells the caller whether any toolbar had an RF item to take the text. Bars not yet made are
    // null and are passed over.
    bool shown = false;
    for (QToolBar* bar : bars_)
      for (QAction* item : bar ? bar->findChildren<QAction*>("RF") : QList<QAction*>()) {
        item->setText(QString::fromStdString(text));
        shown = true;
      }
    return shown;
  });
  psShowReportFormat();
  BeadNudgeValuesShownHook() = [this] { Apply(); };
  page_.InitBeadsEdit();
  page_.OpenBeadDefinitionFile(false);
  Apply();
}

// The body runs while the members are still alive, so the page lets go of the grids and the
// surface before they are destroyed. The report format item and the nudge hook live outside this
// widget and would otherwise go on calling it.
BeadDesignPageWidget::~BeadDesignPageWidget() {
  gsRegisterReportFormatItem("tbBeads", nullptr);
  BeadNudgeValuesShownHook() = nullptr;
  page_.Hooks() = {};
  page_.SetPicture(nullptr);
  for (int32_t g = 0; g < kBeadGridCount; ++g) page_.SetGrid(g, nullptr);
}

void BeadDesignPageWidget::MakeToolbars() {
  for (int32_t t = 0; t < 7; ++t) {
    // Page 0 holds two toolbars, 0 and 5; toolbar 6 is the one on page 5.
    auto* bar = new QToolBar(pages_[static_cast<size_t>(kBarPage[static_cast<size_t>(t)])]);
    bar->setObjectName(QString("tbBeads(%1)").arg(t));
    for (const BeadToolButton& def : BeadToolbar(t)) {
      auto* button = new QToolButton(bar);
      const std::string key = def.key;
      button->setObjectName(QString::fromUtf8(def.key));
      button->setToolTip(QString::fromUtf8(def.tip));
      // Check and Group buttons keep a pressed state, which clicked passes on as its argument.
      // Other buttons pass false.
      button->setCheckable(def.style == BeadButtonStyle::Check || def.style == BeadButtonStyle::Group);
      if (def.style == BeadButtonStyle::Group) button->setText(QString::fromUtf8(def.tip));
      if (!def.menu.empty()) {
        auto* menu = new QMenu(button);
        for (const auto& [text, itemKey] : def.menu) {
          // The key "-" marks a separator, which has no action and no click.
          if (std::string(itemKey) == "-") {
            menu->addSeparator();
            continue;
          }
          QAction* item = menu->addAction(QString::fromUtf8(text));
          item->setObjectName(QString::fromUtf8(itemKey));
          // The keys are copied into strings so that the lambda owns them and does not depend on
          // the toolbar definition's text.
          const std::string k = itemKey;
          connect(item, &QAction::triggered, this, [this, t, key, k] { page_.MenuClick(t, key, k); });
        }
        button->setMenu(menu);
        // The button is split: its face raises clicked, and the arrow beside it opens the menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
      }
      connect(button, &QToolButton::clicked, this, [this, t, key](bool checked) {
        if (!applying_) page_.ButtonClick(t, key, checked);
      });
      bar->addWidget(button);
    }
    bars_[static_cast<size_t>(t)] = bar;
  }
}

// Returns null for an unknown key, while a toolbar number out of range throws from at(). The
// search goes through all descendants, so the parent test limits it to buttons placed directly on
// the bar.
QToolButton* BeadDesignPageWidget::Button(int32_t toolbar, const std::string& key) const {
  QToolBar* bar = bars_.at(static_cast<size_t>(toolbar));
  for (QToolButton* b : bar->findChildren<QToolButton*>())
    if (b->objectName().toStdString() == key && b->parentWidget() == bar) return b;
  return nullptr;
}

QTreeView* BeadDesignPageWidget::ListWidget(int32_t list) const {
  return lists_.at(static_cast<size_t>(list))->View();
}

QTableView* BeadDesignPageWidget::GridView(int32_t grid) const {
  return grids_.at(static_cast<size_t>(grid))->View();
}

void BeadDesignPageWidget::ShowPicture() {
  // The image keeps its proportions: a 200 by 200 surface in a 300 by 150 label is shown at 150 by
  // 150.
  picture_->setPixmap(QPixmap::fromImage(surface_->Image()).scaled(picture_->size(), Qt::KeepAspectRatio));
}

// Copies the page's whole state to the widgets and then lays out every page. A call that arrives
// while one is running is dropped, not queued, so a state change made during the run is shown only
// where the remaining steps read it.
void BeadDesignPageWidget::Apply() {
  if (applying_) return;
  applying_ = true;
  for (int32_t p = 0; p < kBeadPageCount; ++p)
    pages_[static_cast<size_t>(p)]->setVisible(page_.PageVisible(p));
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->tabData(i).toString().toStdString() == page_.SelectedTab()) tabs_->setCurrentIndex(i);
  // The two grids share one place on page 0, and exactly one of them is meant to be seen at a
  // time.
  GridView(kBeadsOnSideGrid)->setVisible(page_.BeadsGridShown());
  GridView(kTraceLengthsGrid)->setVisible(!page_.BeadsGridShown());
  for (int i = 0; i < 2; ++i)
    beadsPer_[static_cast<size_t>(i)]->setText(QString::fromStdString(page_.BeadsPerCaption(i)));
  templateLabel_->setText(QString::fromStdString(page_.TemplateCaption()));
  for (int32_t t = 0; t < 7; ++t)
    for (const BeadToolButton& def : BeadToolbar(t)) {
      QToolButton* b = Button(t, def.key);
      if (!b) continue;
      if (b->isCheckable()) b->setChecked(page_.ButtonPressed(t, def.key));
      // Group buttons keep the tip they were given as text when created; the others show the image
      // name the page gives for their present state.
      if (def.style != BeadButtonStyle::Group)
        b->setText(QString::fromStdString(page_.ButtonImage(t, def.key)));
      for (QAction* item : b->menu() ? b->menu()->actions() : QList<QAction*>()) {
        const std::string text = page_.NudgeItemText(t, item->objectName().toStdString());
        // An empty answer means the item has no text of its own to show, so its caption from the
        // definition stays.
        if (!text.empty()) item->setText(QString::fromStdString(text));
      }
    }
  for (int32_t p = 0; p < kBeadPageCount; ++p) LayoutPage(p);
  // Cleared before the bead windows are brought along, so that a change reported from there is
  // applied and not dropped.
  applying_ = false;
  // The page may have taken another design (a board bound, a new one made).
  gsBeadWindowsFollowMainDesign();
}

// Measures the page and its toolbars in pixels, hands them to LayoutBeadPage as twips and places
// the resulting rectangles in pixels again: a page 800 pixels wide goes in as 12000 twips. Hidden
// pages are laid out too, so they are in place when their tab is chosen.
void BeadDesignPageWidget::LayoutPage(int32_t page) {
  const int tabHeight = tabs_->sizeHint().height();
  tabs_->setGeometry(0, 0, width(), tabHeight);
  QWidget* w = pages_[static_cast<size_t>(page)];
  w->setGeometry(0, tabHeight, width(), std::max(0, height() - tabHeight));
  BeadPageLayoutInput in;
  in.width = BeadTwips(w->width());
  in.height = BeadTwips(w->height());
  // Pages 0 to 4 use the toolbar of their own number, but page 5 uses toolbar 6, since number 5 is
  // the second bar on page 0.
  const int32_t bar = page == 0 ? 0 : page == 1 ? 1 : page == 2 ? 2 : page == 3 ? 3 : page == 4 ? 4 : 6;
  in.toolbarWidth = BeadTwips(bars_[static_cast<size_t>(bar)]->sizeHint().width());
  in.toolbarHeight = BeadTwips(bars_[static_cast<size_t>(bar)]->sizeHint().height());
  in.listBarHeight = BeadTwips(bars_[5]->sizeHint().height());
  in.labelWidth0 = BeadTwips(beadsPer_[0]->sizeHint().width());
  in.labelWidth1 = BeadTwips(beadsPer_[1]->sizeHint().width());
  const BeadPageLayout l = LayoutBeadPage(page, in);
  switch (page) {
    case 0:
      BeadPlace(bars_[0], l.toolbar);
      BeadPlace(beadsPer_[0], l.label0);
      BeadPlace(beadsPer_[1], l.label1);
      BeadPlace(bars_[5], l.listBar);
      BeadPlace(ListWidget(kBeadCountsList), l.countsList);
      BeadPlace(ListWidget(kPlaceOnList), l.placeList);
      BeadFitColumns(page_.List(kBeadCountsList), l.countsList, l.countsColumns);
      BeadFitColumns(page_.List(kPlaceOnList), l.placeList, l.placeColumns);
      // Both grids get the same rectangle, so switching between them needs no new layout.
      BeadPlace(GridView(kBeadsOnSideGrid), l.grid);
      BeadPlace(GridView(kTraceLengthsGrid), l.grid);
      break;
    case 1:
      BeadPlace(bars_[1], l.toolbar);
      BeadPlace(ListWidget(kInstalledBeadsList), l.list0);
      BeadPlace(ListWidget(kBeadDefList), l.list1);
      BeadFitColumns(page_.List(kInstalledBeadsList), l.list0, l.list0Columns);
      BeadFitColumns(page_.List(kBeadDefList), l.list1, l.list1Columns);
      BeadPlace(picture_, l.picture);
      // A picture narrower than one pixel is skipped. For the height, the lower bound of 1 keeps
      // the surface from being given a size of zero.
      if (l.picture.set && l.picture.width >= BeadTwips(1)) {
        // A new size draws the chosen definition again at its new scale.
        const int pw = std::max(1, BeadPx(l.picture.width)), ph = std::max(1, BeadPx(l.picture.height));
        if (pw != surface_->PixelWidth() || ph != surface_->PixelHeight()) {
          // The surface is resized before the repaint, because the page draws to the surface's
          // current size. At an unchanged size the drawing is kept and only shown again.
          surface_->SetPixelSize(pw, ph);
          page_.RepaintPicture();
        }
        ShowPicture();
      }
      break;
    case 2:
      BeadPlace(bars_[2], l.toolbar);
      BeadPlace(templateLabel_, l.templateLabel);
      BeadPlace(ListWidget(kBeadAnalysisList), l.list0);
      BeadFitColumns(page_.List(kBeadAnalysisList), l.list0, l.list0Columns);
      break;
    case 3:
    case 4: {
      BeadPlace(bars_[static_cast<size_t>(page)], l.toolbar);
      // f is the first of the page's two frames: 0 and 1 for page 3, 2 and 3 for page 4. The grids
      // are children of these frames, so their rectangles count from the frame's corner and not
      // from the page's.
      const size_t f = page == 3 ? 0 : 2;
      BeadPlace(frames_[f], l.frame0);
      BeadPlace(frames_[f + 1], l.frame1);
      BeadPlace(GridView(page == 3 ? kTopKeepoutGrid : kTopCutDownGrid), l.grid0);
      BeadPlace(GridView(page == 3 ? kBottomKeepoutGrid : kBottomCutDownGrid), l.grid1);
      break;
    }
    default: break;
  }
}

void BeadDesignPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A resize only moves things and does not read the page's state again. The flag is held
  // meanwhile, so a changed hook raised by the picture's repaint does not start an Apply. A resize
  // during Apply is ignored here because Apply ends with the same layout loop.
  if (!applying_) {
    applying_ = true;
    for (int32_t p = 0; p < kBeadPageCount; ++p) LayoutPage(p);
    applying_ = false;
  }
}

}  // namespace qx
