#include "app/analysis/qt/dft_panel_widget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

#include <cmath>

#include "app/base/main_window_services.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_list_view.h"

namespace qx {

namespace {

constexpr double kDftPanelTwipsPerPixel = 15.0;
constexpr int32_t kDftPanelBeadsPage = 3;

int DftPanelPx(double twips) { return static_cast<int>(std::lround(twips / kDftPanelTwipsPerPixel)); }

void DftPanelPlace(QWidget* w, const DftRect& r) {
  if (!w || !r.set) return;
  w->setGeometry(DftPanelPx(r.left), DftPanelPx(r.top), DftPanelPx(r.width), DftPanelPx(r.height));
}

// The page of each category list (lists 4 sits on the Beads page beside the picture).
constexpr std::array<int32_t, kDftListCount> kDftListPage = {0, 1, 2, 3, 3, 4, 5, 6, 5};
constexpr std::array<int32_t, kDftGridCount> kDftGridPage = {0, 1, 2, 3, 5, 6, 4};

}  // namespace

DftPanelWidget::DftPanelWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("DFTAnalysisPanel");
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabDFTAnalysis(0)");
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
    grids_[static_cast<size_t>(g)] = std::move(grid);
  }
  for (int32_t c = 0; c < 2; ++c) {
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
  beadPicture_ = new QWidget(pages_[kDftPanelBeadsPage]);
  beadPicture_->setObjectName("pbBead(1)");

  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!applying_ && index >= 0) panel_.TabClick(tabs_->tabData(index).toString().toStdString());
  });
  connect(beadTabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!applying_ && index >= 0) panel_.SubTabClick(beadTabs_->tabData(index).toString().toStdString());
  });
  panel_.Hooks().changed = [this] { Apply(); };
  panel_.Hooks().showProgress = [](const std::string& message, bool show) {
    MainWindow().ShowProgressBar(message, show);
  };
  panel_.Hooks().redrawViews = [] { MainWindow().RedrawViewPorts(); };
  panel_.Hooks().refreshGrid = [this](int32_t g) {
    if (g >= 0 && g < kDftGridCount && grids_[static_cast<size_t>(g)]) grids_[static_cast<size_t>(g)]->Refresh();
  };
  panel_.psInitDFTAnalysis();
  Apply();
}

DftPanelWidget::~DftPanelWidget() {
  panel_.Hooks() = {};
  for (auto& grid : grids_)
    if (grid) grid->SetSource(nullptr);
}

QTableView* DftPanelWidget::Grid(int32_t index) const { return grids_.at(static_cast<size_t>(index))->View(); }

QWidget* DftPanelWidget::ListWidget(int32_t index) const {
  return lists_.at(static_cast<size_t>(index))->View();
}

void DftPanelWidget::Apply() {
  if (applying_) return;
  applying_ = true;
  for (int32_t p = 0; p < kDftPageCount; ++p) pages_[static_cast<size_t>(p)]->setVisible(panel_.PageVisible(p));
  lists_[6]->View()->setVisible(panel_.ListVisible(6));
  lists_[8]->View()->setVisible(panel_.ListVisible(8));
  const bool beadsGrid = panel_.BeadsGridVisible();
  Grid(3)->setVisible(beadsGrid);
  lists_[4]->View()->setVisible(!beadsGrid);
  beadPicture_->setVisible(!beadsGrid);
  for (int32_t p = 0; p < kDftPageCount; ++p) LayoutPage(p);
  applying_ = false;
}

void DftPanelWidget::LayoutPage(int32_t page) {
  const int tabHeight = tabs_->sizeHint().height();
  tabs_->setGeometry(0, 0, width(), tabHeight);
  QWidget* w = pages_[static_cast<size_t>(page)];
  w->setGeometry(0, tabHeight, width(), std::max(0, height() - tabHeight));
  DftLayoutInput in;
  in.width = w->width() * kDftPanelTwipsPerPixel;
  in.height = w->height() * kDftPanelTwipsPerPixel;
  in.comboHeight = combos_[0]->sizeHint().height() * kDftPanelTwipsPerPixel;
  in.subClientTop = beadTabs_->sizeHint().height() * kDftPanelTwipsPerPixel;
  const DftPageLayout l = LayoutDftPage(page, in);
  switch (page) {
    case 1:
      DftPanelPlace(combos_[1], l.combo);
      break;
    case kDftPanelBeadsPage:
      DftPanelPlace(combos_[0], l.combo);
      DftPanelPlace(beadTabs_, l.subTabs);
      DftPanelPlace(lists_[4]->View(), l.padStackList);
      DftPanelPlace(beadPicture_, l.beadPicture);
      break;
    default:
      break;
  }
  for (int32_t i = 0; i < kDftListCount; ++i) {
    if (kDftListPage[static_cast<size_t>(i)] != page || i == 4) continue;
    DftPanelPlace(lists_[static_cast<size_t>(i)]->View(), l.list);
  }
  for (int32_t g = 0; g < kDftGridCount; ++g)
    if (kDftGridPage[static_cast<size_t>(g)] == page) DftPanelPlace(Grid(g), l.grid);
}

void DftPanelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!applying_) {
    applying_ = true;
    for (int32_t p = 0; p < kDftPageCount; ++p) LayoutPage(p);
    applying_ = false;
  }
}

}  // namespace qx
