#include "app/views/qt/current_item_widget.h"

#include "app/base/qt/button_pictures.h"
#include "app/model/mod_nets.h"
#include "app/model/net_clicks.h"
#include "app/model/tester_setup.h"
#include "app/probes/rule_panels.h"
#include "app/views/qt/grid_mouse_point.h"
#include "app/model/my_fixture.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/analysis/compare_report_grids.h"
#include "app/views/part_test_form_calls.h"
#include "app/views/bsdl_commands.h"
#include "app/analysis/part_pins_report.h"
#include "app/analysis/report_frame.h"
#include "app/base/main_window_services.h"
#include "app/base/grid_helpers.h"
#include "app/base/project_trees.h"
#include "app/tree/qt/project_tree_pane.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/model/net_display.h"
#include "app/views/current_item_page.h"
#include "app/views/current_item_subsystem.h"
#include "app/views/board_probe_counts.h"
#include "app/views/display_switches.h"
#include "app/views/main_find.h"
#include "app/views/main_views.h"
#include "app/views/qt/thumbnail_widget.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_tree_view.h"
#include "platform/qt/qt_typed_children.h"
#include "platform/ui/desktop.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_list_view.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

constexpr double kCurrentPageTwips = 15;  // twips per pixel

int CurrentPx(float twips) { return static_cast<int>(twips / kCurrentPageTwips + 0.5f); }

std::string CurrentCtl(const char* name, int index) { return std::string(name) + "(" + std::to_string(index) + ")"; }

std::vector<std::string> CurrentCaptions(const std::vector<std::string>& after) {
  std::vector<std::string> captions{""};
  captions.insert(captions.end(), after.begin(), after.end());
  return captions;
}

}  // namespace

CurrentItemWidget::CurrentItemWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("picCurrent");
  bars_[3] = MakeToolbar(3, this);
  controls_["tbCurrent(3)"] = bars_[3];
  for (int i = 0; i < 2; ++i) {
    auto* thumb = new ThumbNailWidget(this);
    const std::string name = "ThumbNail" + std::to_string(i + 1);
    thumb->setObjectName(QString::fromStdString(name));
    thumbs_[static_cast<size_t>(i)] = thumb;
    controls_[name] = thumb;
  }
  MakeFrame(1, "Net", {{"Pins", "Pins"}, {"Probes", "Probes"}, {"Pads", "Pads"}, {"Alternates", "Alternates"},
                       {"Tree View", "Tree"}});
  MakeFrame(0, "Part", {{"Pins", "Pins"}, {"Properties", "Properties"}, {"Tree View", "Tree"}});
  MakeFrame(2, "Probe Coverage", {{"Summary", "Summary"}, {"Probes", "Probes"}});
  CurrentItemPage& page = CurrentPage();
  for (int i : {0, 1, 2, 4}) page.SetNetGrid(i, net_[static_cast<size_t>(i)].get());
  for (int i : {0, 1}) page.SetPinsGrid(i, pins_[static_cast<size_t>(i)].get());
  page.shownChanged = [this] { FollowShownPairs(); };
  page.bringTabStripToFront = [this](int32_t strip) {
    layout_.BringToFront(CurrentCtl("tabCurrent", strip));
    ApplyLayout();
  };
  InstallHooks();
  // The Print buttons' "RF" items name the chosen report format.
  gsRegisterReportFormatItem("tbCurrent", [this](const std::string& text) {
    bool shown = false;
    for (int i = 0; i < 3; ++i)
      for (QAction* item : bars_[static_cast<size_t>(i)]->findChildren<QAction*>("RF")) {
        item->setText(QString::fromStdString(text));
        shown = true;
      }
    return shown;
  });
  psShowReportFormat();
  layout_.tabHeader = 0;
  for (int i = 0; i < 3; ++i) layout_.TabClick(i, i == 2 ? "Summary" : "Pins");
  FollowShownPairs();
}

CurrentItemWidget::~CurrentItemWidget() {
  gsRegisterReportFormatItem("tbCurrent", nullptr);
  if (cellEditor_) cellEditor_->removeEventFilter(this);
  cellEditor_ = nullptr;
  CurrentItemPage& page = CurrentPage();
  page.shownChanged = nullptr;
  page.bringTabStripToFront = nullptr;
  gMainFind().showPadsTab = nullptr;
  for (int i : {0, 1, 2, 4})
    if (page.NetGrid(i) == net_[static_cast<size_t>(i)].get()) page.SetNetGrid(i, nullptr);
  for (int i : {0, 1})
    if (page.PinsGrid(i) == pins_[static_cast<size_t>(i)].get()) page.SetPinsGrid(i, nullptr);
}

QToolBar* CurrentItemWidget::MakeToolbar(int index, QWidget* parent) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(QString::fromStdString(CurrentCtl("tbCurrent", index)));
  bar->setIconSize(QSize(16, 16));
  for (const PageToolButton& tool : gfPageToolbarButtons(index)) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromStdString(tool.key));
    gsShowButtonImage(*button, tool.image, tool.toolTip, tool.key);
    button->setToolTip(QString::fromStdString(tool.toolTip));
    button->setCheckable(tool.style == 1);
    if (tool.style == 2) {
      auto* menu = new QMenu(button);
      for (const auto& [text, key] : tool.items) {
        if (key.empty()) {
          menu->addSeparator();
          continue;
        }
        QAction* item = menu->addAction(QString::fromStdString(text));
        item->setObjectName(QString::fromStdString(key));
        QObject::connect(item, &QAction::triggered, this,
                         [this, index, key = key] { commands_.ButtonMenuClick(index, key); });
      }
      button->setMenu(menu);
      button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    QObject::connect(button, &QToolButton::clicked, this, [this, index, key = tool.key, button] {
      if (PageToolButton* b = commands_.Button(index, key)) b->value = button->isChecked() ? 1 : 0;
      commands_.ButtonClick(index, key);
      if (PageToolButton* b = commands_.Button(index, key)) gsShowButtonImage(*button, b->image, b->toolTip, b->key);
    });
    bar->addWidget(button);
    buttons_[std::to_string(index) + "|" + tool.key] = button;
  }
  return bar;
}

void CurrentItemWidget::MakeFrame(int index, const char* caption,
                                  const std::vector<std::pair<std::string, std::string>>& tabs) {
  auto* frame = new QWidget(this);
  frame->setObjectName(QString::fromStdString(CurrentCtl("framCurrent", index)));
  frames_[static_cast<size_t>(index)] = frame;
  if (index == 0) frame->installEventFilter(this);
  controls_[CurrentCtl("framCurrent", index)] = frame;
  captions_[static_cast<size_t>(index)] = new QLabel(QString::fromLatin1(caption), frame);
  bars_[static_cast<size_t>(index)] = MakeToolbar(index, frame);
  controls_[CurrentCtl("tbCurrent", index)] = bars_[static_cast<size_t>(index)];
  auto* strip = new QTabBar(frame);
  strip->setObjectName(QString::fromStdString(CurrentCtl("tabCurrent", index)));
  for (const auto& [text, key] : tabs) {
    const int at = strip->addTab(QString::fromStdString(text));
    strip->setTabData(at, QString::fromStdString(key));
  }
  tabs_[static_cast<size_t>(index)] = strip;
  controls_[CurrentCtl("tabCurrent", index)] = strip;
  QObject::connect(strip, &QTabBar::currentChanged, this, [this, index, strip](int at) {
    layout_.TabClick(index, strip->tabData(at).toString().toStdString());
    ApplyLayout();
  });
  auto addGrid = [&](std::unique_ptr<platform::QtDataGrid>& grid, const std::vector<std::string>& captions,
                     const std::string& name, int kind, int gridIndex) {
    grid = std::make_unique<platform::QtDataGrid>(CurrentCaptions(captions), frame);
    QTableView* view = grid->View();
    view->setObjectName(QString::fromStdString(name));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    controls_[name] = view;
    gridOf_[view] = {kind, gridIndex};
    gridOf_[view->viewport()] = {kind, gridIndex};
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [kind, gridIndex](const QModelIndex&, const QModelIndex&) {
                       if (kind == 0)
                         CurrentPage().NetGridRowColChange(gridIndex);
                       else
                         CurrentPage().PinsGridRowColChange(gridIndex);
                     });
    // Any use of a scroll bar (arrows, track, thumb, wheel) is the grid's scroll.
    for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
      QObject::connect(bar, &QScrollBar::actionTriggered, this, [kind, gridIndex](int) {
        if (kind == 0)
          CurrentPage().NetGridScroll(gridIndex);
        else
          CurrentPage().PinsGridScroll(gridIndex);
      });
    // The record selector (the row header): its press is the grid's mouse down, on no column; the
    // row selection it makes is the part pins grid's selection change.
    QWidget* selector = view->verticalHeader()->viewport();
    gridOf_[selector] = {kind, gridIndex};
    selector->installEventFilter(this);
    if (kind == 1)
      QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                       [gridIndex](const QItemSelection&, const QItemSelection&) {
                         static bool selecting = false;  // the selection made by the handler itself
                         if (selecting) return;
                         selecting = true;
                         CurrentPage().PinsGridSelChange(gridIndex);
                         selecting = false;
                       });
  };
  auto addTree = [&](int tree) {
    // The place of the main window's tree; its view comes when the trees exist (ShowTrees).
    auto* w = new QWidget(frame);
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    const std::string name = CurrentCtl("tvProject", tree);
    w->setObjectName(QString::fromStdString(name));
    controls_[name] = w;
  };
  if (index == 0) {
    addTree(7);
    for (int i : {0, 1}) addGrid(pins_[static_cast<size_t>(i)], gfPinsGridCaptions(i), CurrentCtl("dbgPins", i), 1, i);
    QTableView* properties = pins_[kPartPropertiesGrid]->View();
    QObject::connect(properties, &QTableView::doubleClicked, this,
                     [this](const QModelIndex& at) { EditPropertyCell(at); });
  } else if (index == 1) {
    addTree(8);
    for (int i : {0, 1, 2, 4})
      addGrid(net_[static_cast<size_t>(i)], gfNetGridCaptions(i), CurrentCtl("dbgNet", i), 0, i);
    auto* combo = new QComboBox(frame);
    combo->setObjectName("cmbPadType");
    controls_["cmbPadType"] = combo;
    // Only the user's choice (activated) filters the pads; a change made by code does not.
    QObject::connect(combo, &QComboBox::activated, this, [](int at) {
      CurrentItemPage& page = CurrentPage();
      page.cmbPadType.SetListIndex(at);
      page.cmbPadType_Click(true);
    });
  } else {
    // lvCB shows the program's probe counts list; an item's key chooses the net highlight.
    platform::ListView& counts = gCBProbeCountsList();
    probeCounts_ = std::make_unique<platform::QtListView>(counts, frame);
    QTreeView* list = probeCounts_->View();
    list->setObjectName("lvCB");
    controls_["lvCB"] = list;
    counts.events.Click = [](const platform::ListItem& item) {
      if (MainViews* v = gfMainViews()) lvCB_ItemClick(*v, item.key);
    };
    addTree(9);
  }
}

platform::QtDataGrid& CurrentItemWidget::NetGrid(int index) { return *net_.at(static_cast<size_t>(index)); }
platform::QtDataGrid& CurrentItemWidget::PinsGrid(int index) { return *pins_.at(static_cast<size_t>(index)); }

QToolButton* CurrentItemWidget::ToolButton(int toolbar, const std::string& key) const {
  auto it = buttons_.find(std::to_string(toolbar) + "|" + key);
  return it == buttons_.end() ? nullptr : it->second;
}

QWidget* CurrentItemWidget::Control(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

bool CurrentItemWidget::EditPropertyCell(const QModelIndex& at) {
  CurrentItemPage& page = CurrentPage();
  platform::QtDataGrid& grid = *pins_[kPartPropertiesGrid];
  QTableView* view = grid.View();
  // Only the value column of the height row is stored by the page; other cells stay read-only.
  constexpr int kValueColumn = 3;
  if (!at.isValid() || at.column() != kValueColumn || page.PinsGridBeforeColEdit(kPartPropertiesGrid))
    return false;
  view->setCurrentIndex(at);
  if (gfGetGridRow(&grid) != kPackageHeightRow) return false;
  CloseCellEditor(false);
  editColumn_ = at.column();
  cellEditor_ = new QLineEdit(view->viewport());
  cellEditor_->setObjectName("PropertyCellEditor");
  // Two boards show two lines; the edit is the first board's value.
  const std::string text = grid.ColumnText(editColumn_);
  cellEditor_->setText(QString::fromStdString(text.substr(0, text.find_first_of("\r\n"))));
  cellEditor_->setGeometry(view->visualRect(at));
  cellEditor_->installEventFilter(this);
  QObject::connect(cellEditor_, &QLineEdit::returnPressed, this, [this] { CloseCellEditor(true); });
  cellEditor_->show();
  cellEditor_->setFocus();
  cellEditor_->selectAll();
  return true;
}

void CurrentItemWidget::CloseCellEditor(bool store) {
  if (!cellEditor_) return;
  QLineEdit* editor = cellEditor_;
  cellEditor_ = nullptr;  // before anything that could bring us back here (focus changes)
  editor->removeEventFilter(this);
  if (store) {
    platform::QtDataGrid& grid = *pins_[kPartPropertiesGrid];
    grid.SetColumnText(editColumn_, editor->text().toStdString());
    CurrentPage().PinsGridAfterColUpdate(kPartPropertiesGrid, editColumn_);
  }
  editor->hide();
  editor->deleteLater();
  pins_[kPartPropertiesGrid]->View()->setFocus();
}

void CurrentItemWidget::InstallHooks() {
  CurrentPageHooks& h = commands_.hooks;
  // The program's hooks; the widget binds only its own layout and visibility.
  gsSetProgramPageHooks(h);
  h.Relayout = [this] { ApplyLayout(); };
  h.SetCurrentPageVisible = [this](bool visible) { setVisible(visible); };
  gMainFind().showPadsTab = [this] {
    QTabBar* strip = tabs_[1];
    for (int at = 0; at < strip->count(); ++at)
      if (strip->tabData(at).toString() == "Pads") strip->setCurrentIndex(at);
  };
}

void CurrentItemWidget::FollowShownPairs() {
  const CompareShownPairs& shown = gCompareShown();
  // The rows' height and the "CB" column stay as the current net or part last set them for every
  // detail grid (one board: one line and no column; a compared pair: two lines and the column).
  DetailGridLayout grids;
  if (MainViews* views = gfMainViews(); views && !views->dbgPins.empty()) grids = views->dbgPins.front();
  SetDetailGridsLayout(grids.rowHeight, grids.secondColumn);
  captions_[0]->setText(QString::fromStdString(shown.PartCaption.empty() ? "Part" : shown.PartCaption));
  captions_[1]->setText(QString::fromStdString(shown.NetCaption.empty() ? "Net" : shown.NetCaption));
}

void CurrentItemWidget::SizeCurrent() {
  layout_.pageWidth = static_cast<float>(width() * kCurrentPageTwips);
  layout_.pageHeight = static_cast<float>(height() * kCurrentPageTwips);
  layout_.At("tbCurrent(3)").height = static_cast<float>(bars_[3]->sizeHint().height() * kCurrentPageTwips);
  for (int i = 0; i < 3; ++i) {
    layout_.At(CurrentCtl("tbCurrent", i)).height =
        static_cast<float>(bars_[static_cast<size_t>(i)]->sizeHint().height() * kCurrentPageTwips);
  }
  layout_.tabHeader = static_cast<float>(tabs_[0]->sizeHint().height() * kCurrentPageTwips);
  layout_.At("cmbPadType").height = static_cast<float>(Control("cmbPadType")->sizeHint().height() * kCurrentPageTwips);
  qx::SizeCurrent(layout_);
  ApplyLayout();
  if (splitterPlaced) splitterPlaced(layout_.At("imgViewSplitter(1)"));
}

void CurrentItemWidget::ShowNetGrid(int index) {
  const std::string tag = gfNetGridTag(index);
  QTabBar* strip = tabs_[1];
  for (int at = 0; at < strip->count() && !tag.empty(); ++at)
    if (strip->tabData(at).toString().toStdString() == tag) strip->setCurrentIndex(at);
  layout_.TabClick(1, tag);
  ApplyLayout();
}

void CurrentItemWidget::SetFrameCaption(int index, const std::string& caption) {
  if (index >= 0 && index < 3) captions_[static_cast<size_t>(index)]->setText(QString::fromStdString(caption));
}

void CurrentItemWidget::SetDetailGridsLayout(int rowHeightTwips, bool showColumn1) {
  const int px = std::max(1, CurrentPx(static_cast<float>(rowHeightTwips)));
  auto apply = [&](platform::QtDataGrid* grid) {
    if (!grid) return;
    grid->View()->setColumnHidden(1, !showColumn1);
    grid->View()->verticalHeader()->setDefaultSectionSize(px);
  };
  for (auto& grid : net_) apply(grid.get());
  for (auto& grid : pins_) apply(grid.get());
}

void CurrentItemWidget::SetToolButtonState(int toolbar, const std::string& key, int32_t value,
                                           const std::string& image) {
  PageToolButton* b = commands_.Button(toolbar, key);
  if (b) {
    b->value = value;
    b->image = image;
  }
  if (QToolButton* button = ToolButton(toolbar, key)) {
    button->setChecked(value != 0);
    gsShowButtonImage(*button, image, b ? b->toolTip : std::string(), key);
  }
}

void CurrentItemWidget::SetSplitter(float top, float height) {
  PageControl& splitter = layout_.At("imgViewSplitter(1)");
  splitter.top = top;
  splitter.height = height;
}

void CurrentItemWidget::ApplyLayout() {
  for (const auto& [name, ctl] : layout_.Controls()) {
    QWidget* w = Control(name);
    if (!w) continue;
    QRect r(CurrentPx(ctl.left), CurrentPx(ctl.top), CurrentPx(ctl.width), CurrentPx(ctl.height));
    // Contents of a tab strip's client area sit in the frame; the strip itself shows only its tabs.
    if (name.rfind("tabCurrent", 0) == 0) r.setHeight(w->sizeHint().height());
    w->setGeometry(r);
    w->setVisible(ctl.visible);
  }
  // The probe counts list's columns share its width as the layout says.
  std::vector<int32_t> countColumns;
  for (float twips : layout_.lvCBColumns) countColumns.push_back(CurrentPx(twips));
  gCBProbeCountsList().SetColumnWidths(countColumns);
  // The frame captions sit in the frame's top strip, left of its toolbar.
  for (QLabel* label : captions_) label->setGeometry(4, 0, 200, CurrentPx(200));
  for (const auto& [name, ctl] : layout_.Controls())
    if (ctl.z > 0)
      if (QWidget* w = Control(name)) w->raise();
}

QWidget* CurrentItemWidget::TreeView(int tree) const {
  QWidget* place = Control(CurrentCtl("tvProject", tree));
  auto* pane = place ? platform::FindTypedChild<ProjectTreePane>(*place) : nullptr;
  return pane ? pane->View().View() : nullptr;
}

void CurrentItemWidget::ShowTrees() {
  for (int tree : {trees::kCurrentParts, trees::kCurrentNets, trees::kCurrentProbes}) {
    QWidget* place = Control(CurrentCtl("tvProject", tree));
    platform::TreeView* model = ProjectTree(tree);
    if (!place || !model || platform::FindTypedChild<ProjectTreePane>(*place)) continue;
    place->layout()->addWidget(new ProjectTreePane(*model, place));
  }
}

void CurrentItemWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowTrees();
  // The pads of the current net come from the main views' pads display.
  if (MainViews* v = gfMainViews())
    if (!v->gNetDisplay) v->gNetDisplay = std::make_shared<clsNetDisplay>();
  // The pad type filter's choices, once.
  CurrentItemPage& page = CurrentPage();
  auto* combo = static_cast<QComboBox*>(Control("cmbPadType"));
  if (combo && combo->count() == 0) {
    page.FillPadTypeCombo();
    const QSignalBlocker block(combo);
    for (int32_t i = 0; i < page.cmbPadType.ListCount(); ++i)
      combo->addItem(QString::fromStdString(page.cmbPadType.List(i)));
    combo->setCurrentIndex(page.cmbPadType.ListIndex());
  }
}

void CurrentItemWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SizeCurrent();
}

bool CurrentItemWidget::eventFilter(QObject* watched, QEvent* event) {
  if (cellEditor_ && watched == cellEditor_) {
    // Esc gives the cell back unchanged; leaving the editor stores like Enter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      CloseCellEditor(false);
      return true;
    }
    if (event->type() == QEvent::FocusOut) CloseCellEditor(true);
    return QWidget::eventFilter(watched, event);
  }
  if (watched == frames_[0] && event->type() == QEvent::MouseButtonRelease) {
    const auto button = static_cast<QMouseEvent*>(event)->button();
    CurrentPage().framCurrent_MouseUp(0, button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4);
    return QWidget::eventFilter(watched, event);
  }
  auto it = gridOf_.find(watched);
  if (it == gridOf_.end()) return QWidget::eventFilter(watched, event);
  const auto [kind, index] = it->second;
  CurrentItemPage& page = CurrentPage();
  try {
    switch (event->type()) {
      case QEvent::FocusIn:
        kind == 0 ? page.NetGridGotFocus(index) : page.PinsGridGotFocus(index);
        break;
      case QEvent::FocusOut:
        kind == 0 ? page.NetGridLostFocus(index) : page.PinsGridLostFocus(index);
        break;
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QTableView* view = nullptr;
        for (QObject* o = watched; o && !view; o = o->parent()) view = qobject_cast<QTableView*>(o);
        if (!view) break;
        QPointF at = GridMousePoint(*view, watched, *mouse);
        if (watched == view->verticalHeader()->viewport())
          at = static_cast<QWidget*>(watched)->mapTo(view, mouse->position().toPoint());
        const auto x = static_cast<float>(at.x()), y = static_cast<float>(at.y());
        const int button = mouse->button() == Qt::RightButton ? 2 : 1;
        if (kind == 0)
          page.NetGridMouseDown(index, button, 0, x, y);
        else
          page.PinsGridMouseDown(index, button, 0, x, y);
        break;
      }
      default: break;
    }
  } catch (...) {
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qx
