/*
 * Puts a DftPanel on the screen: the panel decides what is visible and chosen, and this widget
 * builds the controls, passes the user's actions to it by key or index and shows the outcome. The
 * panel answers through its hooks, of which changed leads to Apply, where visibility, combos and
 * layout are read from the panel again. Construction has a fixed order: pages, then the lists,
 * grids and combos on them, then toolbars and hooks, and only then the panel's own start. The
 * applying_ flag, shared by Apply, resizeEvent and the tab handlers, keeps changes made by code
 * from coming back as user actions. Layout is reckoned in twips and turned into pixels only when a
 * control is placed.
 */
#include "app/analysis/qt/dft_panel_widget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTableView>
#include <QTreeView>

#include <cmath>

#include "app/analysis/dft_list_columns.h"
#include "app/analysis/report_frame.h"
#include "app/base/grid_helpers.h"
#include "app/base/main_window_services.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/qt/qt_list_view.h"

namespace qx {

namespace {

// 1440 twips to the inch at 96 pixels to the inch.
constexpr double kDftPanelTwipsPerPixel = 15.0;
constexpr int32_t kDftPanelBeadsPage = 3;

// Rounds to the nearest pixel: 1000 twips are 66.67 pixels and give 67.
int DftPanelPx(double twips) { return static_cast<int>(std::lround(twips / kDftPanelTwipsPerPixel)); }

// A rectangle that is not set leaves the control where it is, so a layout can pass over controls
// it does not move.
void DftPanelPlace(QWidget* w, const DftRect& r) {
  if (!w || !r.set) return;
  w->setGeometry(DftPanelPx(r.left), DftPanelPx(r.top), DftPanelPx(r.width), DftPanelPx(r.height));
}

// In a menu, an entry with an empty key stands for a separator. A button with built false is shown
// but disabled, and its tip is replaced.
struct DftToolButtonDef {
  const char* key;
  const char* tip;
  bool check;
  bool built;
  std::vector<std::pair<const char*, const char*>> menu;  // text, key
  const char* image = nullptr;  // the look it starts with, when not its key (shown as its text)
};

// The panel toolbar's buttons in order; those whose commands are not in this version are greyed.
const std::vector<DftToolButtonDef>& DftToolButtons() {
  // The keys serve twice: they are what ButtonClick and MenuClick receive, and they become the
  // object names by which Button and MenuButton find the controls. A changed key must therefore
  // change in the panel and in those lookups too. AnalyzeArea is both a button and an item of its
  // menu; the button reports to ButtonClick and the item to MenuClick.
  static const std::vector<DftToolButtonDef> defs = {
      {"Run", "Run DFT Analysis", false, true,
       {{"Refresh ICT Access Pads", "RICTAP"}, {"Run Pad Spacing Analysis", "RPSA"}, {"Count Current Probes", "CCP"}}},
      {"AnalyzeArea", "Analyze An Area", true, true,
       {{"Analyze Area", "AnalyzeArea"},
        {"", ""},
        {"Draw Analysis Area", "DAA"},
        {"Set Analysis Area To Markers", "SAAToMarkers"},
        {"Clear Analysis Area", "CAA"}}},
      {"Keepout", "", false, true,
       {{"Draw Keepout", "DRAWKO"},
        {"Add Keepout From Mark 1 to Mark 2", "ADDKOMK1TO2"},
        {"Delete Selected Keepout", "DLTKO"},
        {"Delete All Keepouts", "DLTALLKO"}}},
      // The side button has no key: only its menu acts, and it shows the side chosen.
      {"", "Pads Analysis Side Access", false, true,
       {{"Analyze Access On Both Sides", "BothSides"},
        {"Analyze Access On Top Side Only", "TopSide"},
        {"Analyze Access On Bottom Side Only", "BottomSide"}},
       "BothSides"},
      {"Via", "ICT Access Pads Settings", false, true, {}},
      {"HighlightNets", "Highlight Net Groups", true, true, {}},
      {"INCN", "Exclude No Connect Nets", true, true, {}, "NCN"},
      {"ISN", "Exclude Boundary Scanned Nets", true, true, {}, "Scanned"},
      {"Settings", "DFT Spacing Settings", false, true, {}},
      {"ProbeSep", "Edit Probe Separation Rules", false, true, {}},
      {"BeadDef", "Edit Bead Defintions", false, true, {}},
      {"Stencil", "Stencil Layer Settings", false, true, {}},
      {"Layers", "Layer Thickness Settings", false, true, {}},
      {"FixBeads", "", false, false, {}},
      {"Print", "Print DFT Report", false, true,
       {{"Print ICT Access Pads Report", "PTPR"},
        {"Print ICT Nets Access Report", "PNAR"},
        {"Print All Parts Access Report", "PPAR"},
        {"Print Analog Parts Access Report", "PAPAR"},
        {"Print Spacing Report", "PSR"},
        {"Print Probes Summary Report", "PPSR"},
        {"Print Probes Separation and DFT Access Report", "PPSEPR"},
        {"Print Probes Details Report", "PPR"},
        {"Print Bead Pad Stack Report", "PBPSR"},
        {"Print Nets Boundary Scan Report ", "PNBSR"},
        {"Print Critical Nets Report", "CriticalNets"},
        {"", ""},
        {"Format", "RF"}}},
      {"FileOpen", "Load DFT Files", false, true, {{"Load Corelis Nets-and-Pins Coverage Detail Report", "CNPCDR"}}},
      {"Find", "Find In Grid", false, true, {}},
      // After the listed buttons: loading another analysis macro has no other way in.
      {"AMF", "Load DFT Analysis Macro", false, true, {}}};
  return defs;
}

// pbBead(1): a picture in memory the analysis draws the checked pad stack on, shown as it is. A
// new size asks for the drawing again, at the new scale.
class BeadPictureBox final : public QWidget {
 public:
  explicit BeadPictureBox(QWidget* parent) : QWidget(parent) { setObjectName("pbBead(1)"); }
  platform::QtRasterSurface& Surface() { return surface_; }
  std::function<void()> redraw;

 protected:
  // Only copies the finished picture, one to one from the top left corner; the drawing itself is
  // done elsewhere, on the surface.
  void paintEvent(QPaintEvent*) override {
    QPainter paint(this);
    paint.fillRect(rect(), Qt::white);
    paint.drawImage(0, 0, surface_.Image());
  }
  // The surface is kept at 1 by 1 pixel or larger, even when the layout leaves the box no room.
  // redraw is empty until the panel widget sets it and again once that is being destroyed, hence
  // the test.
  void resizeEvent(QResizeEvent*) override {
    surface_.SetPixelSize(std::max(1, width()), std::max(1, height()));
    if (redraw) redraw();
  }

 private:
  platform::QtRasterSurface surface_{200, 200};
};

// The report menu of access toolbar 0 (nets), 1 (parts) or 2 (access pads); "" a separator.
std::vector<std::pair<const char*, const char*>> DftAccessReportItems(int32_t toolbar) {
  if (toolbar == 0)
    return {{"Print All", "PA"},
            {"Print Summary", "PS"},
            {"Print Selected", "PSelected"},
            {"", ""},
            {"Print Probed Pads Access Report", "PDFTNPA"}};
  if (toolbar == 1)
    return {{"Print All Parts ", "AllParts"},
            {"Print Analog Parts", "AnalogParts"},
            {"Print No Access Parts", "NoAccessParts"},
            {"Print No Access Analog Parts", "NoAccessAnalogParts"},
            {"Print Selected", "SelectedParts"}};
  return {{"Print All", "PTPRAll"}, {"Print Summary", "PTPRSummary"}, {"Print Selected", "PTPRCurrent"}};
}

// The page of each category list (lists 4 sits on the Beads page beside the picture).
constexpr std::array<int32_t, kDftListCount> kDftListPage = {0, 1, 2, 3, 3, 4, 5, 6, 5};
// The page of each result grid. From grid 4 on the numbers part: grids 4, 5 and 6 sit on pages 5,
// 6 and 4.
constexpr std::array<int32_t, kDftGridCount> kDftGridPage = {0, 1, 2, 3, 5, 6, 4};

}  // namespace

DftPanelWidget::DftPanelWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("DFTAnalysisPanel");
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabDFTAnalysis(0)");
  // The key travels with the tab as its data, so the handlers do not depend on tab positions. The
  // handlers are connected further down because adding the first tab already raises
  // currentChanged, which must not reach the panel yet.
  for (const DftTab& tab : DftPanelTabs()) {
    const int i = tabs_->addTab(QString::fromUtf8(tab.caption));
    tabs_->setTabData(i, QString::fromUtf8(tab.key));
  }
  for (int32_t p = 0; p < kDftPageCount; ++p) {
    auto* page = new QWidget(this);
    page->setObjectName(QString("picDFTAnalysis(%1)").arg(p));
    pages_[static_cast<size_t>(p)] = page;
  }
  for (int32_t i = 0; i < kDftListCount; ++i) {
    QWidget* page = pages_[static_cast<size_t>(kDftListPage[static_cast<size_t>(i)])];
    auto view = std::make_unique<platform::QtListView>(panel_.List(i), page);
    view->View()->setObjectName(QString("lsvDFTAnalysis(%1)").arg(i));
    lists_[static_cast<size_t>(i)] = std::move(view);
  }
  for (int32_t g = 0; g < kDftGridCount; ++g) {
    // Read-only grids over the analysis's rows.
    auto grid = std::make_unique<platform::QtDataGrid>(
        DftGridColumns(g), pages_[static_cast<size_t>(kDftGridPage[static_cast<size_t>(g)])]);
    grid->View()->setObjectName(QString("dbgDFTAnalysis(%1)").arg(g));
    grid->SetSource(&panel_.GridSource(g));
    // Only a row the user moved to acts: a refresh makes its first row current by itself, and
    // that must neither make an item current nor point the board views at it.
    platform::QtDataGrid* qtGrid = grid.get();
    connect(grid->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, g, qtGrid](const QModelIndex& current) {
              if (current.isValid() && !qtGrid->ChangingByCode()) panel_.GridRowChange(g, current.row());
            });
    grids_[static_cast<size_t>(g)] = std::move(grid);
  }
  for (int32_t c = 0; c < 2; ++c) {
    // Combo 0 belongs to the Beads page and combo 1 to page 1; LayoutPage places them by the same
    // rule.
    auto* combo = new QComboBox(pages_[c == 0 ? kDftPanelBeadsPage : 1]);
    combo->setObjectName(QString("cmbDFTAnalysis(%1)").arg(c));
    for (const std::string& item : DftComboItems(c)) combo->addItem(QString::fromStdString(item));
    // Only the user's choice acts; an index set from code does not.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this,
            [this, c](int index) { panel_.ComboClick(c, index); });
    combos_[static_cast<size_t>(c)] = combo;
  }
  beadTabs_ = new QTabBar(pages_[kDftPanelBeadsPage]);
  beadTabs_->setObjectName("tabDFTAnalysis(1)");
  beadTabs_->setTabData(beadTabs_->addTab("Pad Stack"), "PadStack");
  beadTabs_->setTabData(beadTabs_->addTab("Beads"), "Beads");
  auto* picture = new BeadPictureBox(pages_[kDftPanelBeadsPage]);
  beadPicture_ = picture;
  // The sub-tab strip spans the pad stack values and the beads grid: they lie above it, so that
  // the strip takes only the clicks on its tabs and theirs reach their rows.
  lists_[4]->View()->raise();
  grids_[3]->View()->raise();
  panel_.Hooks().beadPicture = [picture]() -> platform::DrawingSurface* {
    picture->update();  // painted once the analysis has drawn
    return &picture->Surface();
  };
  panel_.Hooks().clearBeadPicture = [picture] {
    picture->Surface().Cls();
    picture->update();
  };
  // While the beads grid is up the picture is hidden, so a new size then asks for no drawing.
  picture->redraw = [this] {
    if (!panel_.BeadsGridVisible()) panel_.DrawBeadPicture();
  };

  // The index is -1 when the strip has no current tab. With applying_ up the change comes from
  // code and is not passed on.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!applying_ && index >= 0) panel_.TabClick(tabs_->tabData(index).toString().toStdString());
  });
  // A click on the tab already shown changes no tab, yet the tab is chosen again: its handler
  // runs once more (the Probes tab runs the probe separation again). A click on another tab is
  // taken by the change above, which follows the click.
  connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (!applying_ && index >= 0 && index == tabs_->currentIndex())
      panel_.TabClick(tabs_->tabData(index).toString().toStdString());
  });
  connect(beadTabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!applying_ && index >= 0) panel_.SubTabClick(beadTabs_->tabData(index).toString().toStdString());
  });
  MakeToolbars();
  // The item is looked up at each call, and false tells the caller that there is no RF item to
  // write to. The function holds this widget, so the destructor has to register nullptr under the
  // same name. MakeToolbars comes first, so that the item exists when psShowReportFormat follows.
  gsRegisterReportFormatItem("tbDFTAnalysis", [this](const std::string& text) {
    QToolButton* print = Button(-1, "Print");
    QAction* item = print && print->menu() ? print->menu()->findChild<QAction*>("RF") : nullptr;
    if (!item) return false;
    item->setText(QString::fromStdString(text));
    return true;
  });
  psShowReportFormat();
  panel_.Hooks().changed = [this] { Apply(); };
  panel_.Hooks().showProgress = [](const std::string& message, bool show) {
    MainWindow().ShowProgressBar(message, show);
  };
  panel_.Hooks().redrawViews = [] { MainWindow().RedrawViewPorts(); };
  // A grid number out of range throws here, whereas refreshGrid and selectGridRow ignore one.
  panel_.Hooks().setGridCaption = [this](int32_t g, int32_t column, const std::string& caption) {
    grids_.at(static_cast<size_t>(g))->SetColumnCaption(column, caption);
  };
  panel_.Hooks().pressAnalyzeAreaButton = [this](bool pressed) {
    if (QToolButton* area = Button(-1, "AnalyzeArea")) area->setChecked(pressed);
  };
  panel_.Hooks().refreshGrid = [this](int32_t g) {
    if (g >= 0 && g < kDftGridCount && grids_[static_cast<size_t>(g)]) grids_[static_cast<size_t>(g)]->Refresh();
  };
  // Once the click or key has done its own selecting (a Ctrl+click toggles its row after the
  // current row moved), the row is made the grid's only selected row.
  panel_.Hooks().selectGridRow = [this](int32_t g, int32_t row) {
    if (g < 0 || g >= kDftGridCount || !grids_[static_cast<size_t>(g)]) return;
    // The call waits in the event queue, so the current row is compared again when it runs: if row
    // 4 was asked for and the user has since moved to row 5, nothing is selected for row 4. With
    // this widget as its context, the call is dropped if the widget is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, g, row] {
          platform::QtDataGrid& grid = *grids_[static_cast<size_t>(g)];
          if (grid.View()->currentIndex().row() == row) gsSelectGridRow(grid, row);
        },
        Qt::QueuedConnection);
  };
  // A key may name a button or an item in a button's menu. TopSide is no button, so MenuButton
  // finds the side button by its item, and that button then shows the new image name as its text.
  panel_.Hooks().buttonImage = [this](const std::string& key, const std::string& image) {
    QToolButton* button = Button(-1, key);
    if (!button) button = MenuButton(key);
    if (button) button->setText(QString::fromStdString(image));
  };
  // The hooks must be in place before this, since the panel can call them while it starts. Apply
  // then brings the controls in line whether or not the panel reported a change.
  panel_.psInitDFTAnalysis();
  Apply();
}

// Cuts every tie back to this object before its members go. The picture is a child widget, deleted
// by the QWidget base after panel_ has been destroyed, so its redraw, which uses panel_, must be
// emptied here. The grids are detached from their sources while panel_, which owns those, is still
// alive.
DftPanelWidget::~DftPanelWidget() {
  gsRegisterReportFormatItem("tbDFTAnalysis", nullptr);
  if (auto* picture = dynamic_cast<BeadPictureBox*>(beadPicture_)) picture->redraw = nullptr;
  panel_.Hooks() = {};
  for (auto& grid : grids_)
    if (grid) grid->SetSource(nullptr);
}

// Needs the pages, as the access toolbars are created on them, and has to run before anything
// looks up a button.
void DftPanelWidget::MakeToolbars() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("tbDFTAnalysis");
  for (const DftToolButtonDef& def : DftToolButtons()) {
    auto* button = new QToolButton(toolbar_);
    const QString key = QString::fromUtf8(def.key);
    button->setObjectName(key);
    button->setText(def.image ? QString::fromUtf8(def.image) : key);
    button->setToolTip(QString::fromUtf8(def.tip));
    button->setCheckable(def.check);
    button->setEnabled(def.built);
    if (!def.built) button->setToolTip("Not available in this version");
    if (!def.menu.empty()) {
      auto* menu = new QMenu(button);
      for (const auto& [text, itemKey] : def.menu) {
        if (!*itemKey) {
          menu->addSeparator();
          continue;
        }
        QAction* item = menu->addAction(QString::fromUtf8(text));
        item->setObjectName(QString::fromUtf8(itemKey));
        // Each handler holds its own copy of the key as a string.
        const std::string k = itemKey;
        connect(item, &QAction::triggered, this, [this, k] { panel_.MenuClick(k); });
      }
      button->setMenu(menu);
      // A check button is split: its face toggles and its arrow opens the menu. Other buttons with
      // a menu open it wherever they are pressed and send no click of their own, so Run acts only
      // through its items, while AnalyzeArea does both.
      button->setPopupMode(def.check ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
      // A check button with a menu acts on its own click too (the area switch).
      if (def.check) {
        const std::string k = def.key;
        connect(button, &QToolButton::clicked, this, [this, k](bool checked) { panel_.ButtonClick(k, checked); });
      }
    } else {
      // For a button that cannot be checked, such as Via, the checked value is false at each
      // click.
      const std::string k = def.key;
      connect(button, &QToolButton::clicked, this, [this, k](bool checked) { panel_.ButtonClick(k, checked); });
    }
    toolbar_->addWidget(button);
  }
  // The access toolbars of the nets and parts pages (pad or probe access, one at a time) and of
  // the access pads page (the masked pads switch); each with its report button's menu.
  for (int32_t t = 0; t < 3; ++t) {
    // Access toolbars 0, 1 and 2 go on pages 5, 6 and 2. LayoutPage turns the same mapping round
    // to find a page's toolbar, so the two must change together.
    auto* bar = new QToolBar(pages_[t == 0 ? 5 : t == 1 ? 6 : 2]);
    bar->setObjectName(QString("tbDFTAccess(%1)").arg(t));
    if (t < 2) {
      // The group keeps exactly one of the two checked, starting with PadAccess. Setting that
      // start raises no triggered signal, so the panel hears only of the user's choices.
      auto* group = new QActionGroup(bar);
      for (const auto& [caption, key] :
           {std::pair{"Pad Access ", "PadAccess"}, std::pair{"Probe Access ", "ProbeAccess"}}) {
        QAction* a = bar->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(key));
        a->setCheckable(true);
        a->setChecked(std::string(key) == "PadAccess");
        group->addAction(a);
        const std::string k = key;
        connect(a, &QAction::triggered, this, [this, t, k] { panel_.AccessButtonClick(t, k); });
      }
    } else {
      QAction* fix = bar->addAction("Fix Mask");
      fix->setObjectName("FixMask");
      fix->setCheckable(true);
      connect(fix, &QAction::triggered, this, [this](bool on) { panel_.AccessButtonClick(2, "FixMask", on); });
    }
    auto* report = new QToolButton(bar);
    report->setObjectName("Report");
    report->setText("Print Report ");
    auto* menu = new QMenu(report);
    for (const auto& [text, key] : DftAccessReportItems(t)) {
      if (!*key) {
        menu->addSeparator();
        continue;
      }
      QAction* item = menu->addAction(QString::fromUtf8(text));
      item->setObjectName(QString::fromUtf8(key));
      const std::string k = key;
      connect(item, &QAction::triggered, this, [this, t, k] { panel_.AccessMenuClick(t, k); });
    }
    report->setMenu(menu);
    report->setPopupMode(QToolButton::MenuButtonPopup);
    // The face of the button sends Report as a toolbar click; the items behind its arrow go to
    // AccessMenuClick with their own keys.
    connect(report, &QToolButton::clicked, this, [this, t] { panel_.AccessButtonClick(t, "Report"); });
    bar->addWidget(report);
    if (t == 2) {
      QAction* plot = bar->addAction("Access Plot");
      plot->setObjectName("Plot");
      connect(plot, &QAction::triggered, this, [this] { panel_.AccessButtonClick(2, "Plot"); });
    }
    accessBars_[static_cast<size_t>(t)] = bar;
  }
}

// Buttons made here carry the key as their own name. Those the toolbar makes for an added action,
// such as PadAccess or FixMask, have it only on their default action, so both names are compared.
// The result is nullptr when no button fits; a toolbar number above 2 throws.
QToolButton* DftPanelWidget::Button(int32_t toolbar, const std::string& key) const {
  QWidget* bar = toolbar < 0 ? static_cast<QWidget*>(toolbar_) : accessBars_.at(static_cast<size_t>(toolbar));
  if (!bar) return nullptr;
  for (QToolButton* b : bar->findChildren<QToolButton*>())
    if (b->objectName().toStdString() == key || (b->defaultAction() && b->defaultAction()->objectName().toStdString() == key))
      return b;
  return nullptr;
}

// Searches the panel toolbar only, not the access toolbars, and returns the first button whose
// menu holds the item; an empty key gives nullptr at once.
QToolButton* DftPanelWidget::MenuButton(const std::string& itemKey) const {
  if (!toolbar_ || itemKey.empty()) return nullptr;
  const QString name = QString::fromStdString(itemKey);
  for (QToolButton* b : toolbar_->findChildren<QToolButton*>())
    if (b->menu() && b->menu()->findChild<QAction*>(name)) return b;
  return nullptr;
}

QTableView* DftPanelWidget::Grid(int32_t index) const { return grids_.at(static_cast<size_t>(index))->View(); }

QWidget* DftPanelWidget::ListWidget(int32_t index) const {
  return lists_.at(static_cast<size_t>(index))->View();
}

// Does nothing when called from within itself or from the layout in resizeEvent, so a hook fired
// by these steps cannot start a second round.
void DftPanelWidget::Apply() {
  if (applying_) return;
  applying_ = true;
  for (int32_t p = 0; p < kDftPageCount; ++p) pages_[static_cast<size_t>(p)]->setVisible(panel_.PageVisible(p));
  // Lists 6 and 8 lie on page 5 and are given the same rectangle, so the panel has to say which of
  // them shows.
  lists_[6]->View()->setVisible(panel_.ListVisible(6));
  lists_[8]->View()->setVisible(panel_.ListVisible(8));
  if (QToolButton* find = Button(-1, "Find")) find->setEnabled(panel_.FindEnabled());
  // The combos show the panel's choices (a board switch brings its analysis's spacing kind).
  for (int32_t c = 0; c < 2; ++c) {
    QComboBox* combo = combos_[static_cast<size_t>(c)];
    const int32_t index = panel_.ComboIndex(c);
    // An index outside the combo's items leaves its choice alone. Setting the index does not raise
    // activated, so ComboClick is not called for it.
    if (combo && index >= 0 && index < combo->count() && combo->currentIndex() != index) combo->setCurrentIndex(index);
  }
  // The Beads page shows either grid 3 or the pad stack list with its picture, on the same ground.
  const bool beadsGrid = panel_.BeadsGridVisible();
  Grid(3)->setVisible(beadsGrid);
  lists_[4]->View()->setVisible(!beadsGrid);
  beadPicture_->setVisible(!beadsGrid);
  // Hidden pages are laid out as well, so that a page already has its right size when its tab is
  // chosen.
  for (int32_t p = 0; p < kDftPageCount; ++p) LayoutPage(p);
  applying_ = false;
}

// Places the panel toolbar and the tab strip across the top, then one page below them and the
// controls on that page. LayoutDftPage does the reckoning from the sizes gathered in the input;
// the steps after it only put the results in place.
void DftPanelWidget::LayoutPage(int32_t page) {
  const int barHeight = toolbar_ ? toolbar_->sizeHint().height() : 0;
  if (toolbar_) toolbar_->setGeometry(0, 0, width(), barHeight);
  const int tabHeight = tabs_->sizeHint().height();
  tabs_->setGeometry(0, barHeight, width(), tabHeight);
  QWidget* w = pages_[static_cast<size_t>(page)];
  const int top = barHeight + tabHeight;
  // With a height of 600, a toolbar of 30 and tabs of 25, the page starts at 55 and is 545 high. A
  // panel lower than the two strips gives a height of 0, not a negative one.
  w->setGeometry(0, top, width(), std::max(0, height() - top));
  DftLayoutInput in;
  // Pixels become twips here, so a page 400 pixels wide goes in as 6000.
  in.width = w->width() * kDftPanelTwipsPerPixel;
  in.height = w->height() * kDftPanelTwipsPerPixel;
  // Combo 0 lends its height to the layout of combo 1's page as well.
  in.comboHeight = combos_[0]->sizeHint().height() * kDftPanelTwipsPerPixel;
  if (page == 2 || page == 5 || page == 6) {
    QToolBar* bar = accessBars_[page == 5 ? 0 : page == 6 ? 1 : 2];
    in.toolbarHeight = bar ? bar->sizeHint().height() * kDftPanelTwipsPerPixel : 0;
  }
  in.subClientTop = beadTabs_->sizeHint().height() * kDftPanelTwipsPerPixel;
  // This is the list's present width, read before the list is placed below, so one layout's result
  // is the next one's input.
  in.padStackListWidth = lists_[4]->View()->width() * kDftPanelTwipsPerPixel;
  const DftPageLayout l = LayoutDftPage(page, in);
  // Only what is special to a page is placed here; pages 0 and 4 have nothing beyond the list and
  // grid handled by the loops below.
  switch (page) {
    case 2:
    case 5:
    case 6:
      DftPanelPlace(accessBars_[page == 5 ? 0 : page == 6 ? 1 : 2], l.toolbar);
      break;
    case 1:
      DftPanelPlace(combos_[1], l.combo);
      break;
    case kDftPanelBeadsPage:
      DftPanelPlace(combos_[0], l.combo);
      DftPanelPlace(beadTabs_, l.subTabs);
      DftPanelPlace(lists_[4]->View(), l.padStackList);
      SizeListColumns(4, l.padStackList);
      DftPanelPlace(beadPicture_, l.beadPicture);
      break;
    default:
      break;
  }
  for (int32_t i = 0; i < kDftListCount; ++i) {
    // List 4 shares the Beads page with list 3 but has a rectangle of its own, already applied
    // above; placing it here would put it over list 3.
    if (kDftListPage[static_cast<size_t>(i)] != page || i == 4) continue;
    DftPanelPlace(lists_[static_cast<size_t>(i)]->View(), l.list);
    SizeListColumns(i, l.list);
  }
  for (int32_t g = 0; g < kDftGridCount; ++g)
    if (kDftGridPage[static_cast<size_t>(g)] == page) DftPanelPlace(Grid(g), l.grid);
}

// The list's columns follow the width it was given (a control left where it was keeps them).
void DftPanelWidget::SizeListColumns(int32_t list, const DftRect& placed) {
  if (placed.set) DftSizeListColumns(list, panel_.List(list), DftPanelPx(placed.width));
}

// The flag is raised because sizing the bead picture can make the panel draw at once, and a change
// reported from there would call Apply in the middle of the layout. Inside Apply the pages are
// laid out anyway, so a resize that arrives then is left to it.
void DftPanelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!applying_) {
    applying_ = true;
    for (int32_t p = 0; p < kDftPageCount; ++p) LayoutPage(p);
    applying_ = false;
  }
}

}  // namespace qx
