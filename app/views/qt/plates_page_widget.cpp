#include "app/views/qt/plates_page_widget.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/analysis/report_frame.h"
#include "app/base/main_window_services.h"
#include "app/base/qt/button_pictures.h"
#include "app/fixture/plate_edit.h"
#include "app/views/current_page_commands.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plates.h"
#include "app/fixture/plates_grid.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/qt/qt_list_view.h"

namespace qx {

namespace {

// The swatch: a click opens the colour dialog.
class PlateColorLabel : public QLabel {
 public:
  PlateColorLabel(PlatesPageWidget& page, QWidget* parent) : QLabel(parent), page_(page) {
    setObjectName("lblPlateColor");
    setFixedSize(18, 18);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    page_.Page().lblPlateColor_Click();
    page_.Sync();
  }

 private:
  PlatesPageWidget& page_;
};

// A panel of the status bar: its mouse-down, click, double click and mouse-up go to the page.
class PlateStatusPanel : public QLabel {
 public:
  PlateStatusPanel(PlatesPage& page, std::string key, QWidget* parent)
      : QLabel(parent), page_(page), key_(std::move(key)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    page_.sbPlates_MouseDown(e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    page_.sbPlates_PanelClick(key_);
    page_.sbPlates_MouseUp();
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { page_.sbPlates_PanelDblClick(key_); }

 private:
  PlatesPage& page_;
  std::string key_;
};

bool PlatesPageEditable(int32_t column) {
  const std::string caption = clsPlateEdit::ColumnCaption(column);
  return caption != "Shape" && caption != "Line" && caption != "Surface" && caption != "Tool" && caption != "Pocket";
}

}  // namespace

PlatesPageWidget::PlatesPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("picPlatesDesign");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  MakeToolbar();
  layout->addWidget(toolbar_);
  std::vector<std::string> captions;
  for (int32_t c = 0; c < clsPlateEdit::kColumns; ++c) captions.push_back(clsPlateEdit::ColumnCaption(c));
  grid_ = std::make_unique<platform::QtDataGrid>(captions, this);
  grid_->View()->setObjectName("dbgCutouts");
  grid_->SetSource(&gPlateEdit());
  layout->addWidget(grid_->View(), 1);
  grid_->SetCellEditing(PlatesPageEditable, [this](int32_t, int32_t column, const std::string& text) {
    const bool accepted = page_.CommitCell(column, text);
    MainWindow().RedrawViewPorts();
    return accepted;
  });
  // The choice columns open their menus where an edit would start.
  QObject::connect(grid_->View(), &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (!index.isValid() || PlatesPageEditable(index.column())) return;
    page_.BeforeEditStart(index.column());
  });
  // Rows the user selects select their cutouts; selections made by code (the grid brought in step
  // with the plate) do not come back.
  if (auto* selection = grid_->View()->selectionModel())
  {
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, this,
                     [this] { page_.GridSelectionChanged(); });
    // Moves by code (the grid brought in step) are not the user's.
    QObject::connect(selection, &QItemSelectionModel::currentRowChanged, this, [this] {
      if (grid_->View()->hasFocus()) page_.GridCurrentRowChanged();
    });
  }
  grid_->View()->viewport()->installEventFilter(this);
  grid_->View()->installEventFilter(this);
  grid_->View()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(grid_->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = grid_->View()->indexAt(at);
    if (index.isValid()) page_.RightClickCell(index.column());
  });
  auto* bottom = new QHBoxLayout;
  swatch_ = new PlateColorLabel(*this, this);
  auto* bar = new QWidget(this);
  bar->setObjectName("sbPlates");
  auto* panels = new QHBoxLayout(bar);
  panels->setContentsMargins(0, 0, 0, 0);
  for (const PlatesPage::StatusPanel& def : PlatesPage::StatusPanels()) {
    const char* key = def.key;
    auto* panel = new PlateStatusPanel(page_, key, bar);
    panel->setObjectName(QString("sbPlates_") + key);
    panel->setToolTip(QString::fromUtf8(def.toolTip));
    panel->setFrameShape(QFrame::StyledPanel);
    panels->addWidget(panel, 1);
    status_[key] = panel;
  }
  bottom->addWidget(swatch_);
  bottom->addWidget(bar, 1);
  page_.hooks.StatusPanelsShown = [this](const std::map<std::string, std::string>& texts) {
    for (const auto& [key, label] : status_) {
      const auto it = texts.find(key);
      label->setText(it != texts.end() ? QString::fromStdString(it->second) : QString());
    }
  };
  layout->addLayout(bottom);

  page_.grid = grid_.get();
  page_.plateList = &plates_;
  gsAddPlateListColumns(plates_);
  plates_.SetCheckBoxes(true);
  plates_.events.Check = [this](const platform::ListItem& item) {
    page_.lsvPlates_MouseDown(1);
    page_.lsvPlates_ItemCheck(item.key, item.checked);
    Sync();
  };
  plates_.events.Click = [this](const platform::ListItem& item) {
    page_.lsvPlates_ItemClick(item.key);
    Sync();
  };
  plates_.events.ColumnClick = [this](int32_t column) {
    page_.lsvPlates_ColumnClick(column + 1);
    Sync();
  };
  page_.hooks.RedrawViewPorts = [] { MainWindow().RedrawViewPorts(); };
  page_.hooks.ToolbarChanged = [this] { Sync(); };
  // The windows the toolbar opens (the plates editor, the drill tools, the route report, the
  // report format prompt) come from the main window.
  page_.hooks.ShowForm = [](const std::string& form, bool modal) {
    if (CurrentPageFormHook()) CurrentPageFormHook()(form, modal, "");
  };
  PlateDesign().cutoutsGrid = grid_.get();
  ActivePlatesPage() = &page_;
  gsRegisterReportFormatItem("tbCutouts", [this](const std::string& text) {
    PageToolButton* save = page_.Button("SaveCutout");
    if (!save) return false;
    for (auto& item : save->items)
      if (item.second == "RF") item.first = text;
    Sync();
    return true;
  });
  page_.psShowReportFormat();
  page_.SetPlatesView(true);
  Sync();
}

PlatesPageWidget::~PlatesPageWidget() {
  if (ActivePlatesPage() == &page_) ActivePlatesPage() = nullptr;
  if (PlateDesign().cutoutsGrid == grid_.get()) PlateDesign().cutoutsGrid = nullptr;
  plates_.events = {};
  gsRegisterReportFormatItem("tbCutouts", nullptr);
}

void PlatesPageWidget::ShowStatusPanels() { page_.ShowStatusPanels(); }

bool PlatesPageWidget::eventFilter(QObject* watched, QEvent* event) {
  // The plate list's mouse-down: its button (the right one pops up the View menu).
  if (platesViewport_ && watched == platesViewport_) {
    if (event->type() == QEvent::MouseButtonPress) {
      const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
      page_.lsvPlates_MouseDown(b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 4);
    }
    return QWidget::eventFilter(watched, event);
  }
  // A key that starts an edit (F2, or a typed character) on a choice column opens its menu, as a
  // double click does; the other columns edit in place.
  if (watched == grid_->View() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = grid_->View()->currentIndex();
    const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (current.isValid() && !PlatesPageEditable(current.column()) && (key->key() == Qt::Key_F2 || typed)) {
      page_.BeforeEditStart(current.column());
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }
  // The shift state of the last mouse event on the grid (Shift 1, Ctrl 2, Alt 4).
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
    const Qt::KeyboardModifiers m = static_cast<QMouseEvent*>(event)->modifiers();
    page_.gridShift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
  }
  return QWidget::eventFilter(watched, event);
}

QWidget* PlatesPageWidget::PlateListWidget() {
  if (!platesView_) {
    platesView_ = std::make_unique<platform::QtListView>(plates_);
    platesView_->View()->setObjectName("lsvPlates");
    platesViewport_ = platesView_->View()->viewport();
    platesViewport_->installEventFilter(this);
  }
  return platesView_->View();
}

void PlatesPageWidget::MakeToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName("tbCutouts");
  // Each button is an action of the bar, so that the buttons a narrow page cannot show stay at
  // hand in the menu of the bar's ">>" arrow, a drop-down's items as its submenu (a widget put on
  // the bar would show there as nothing).
  for (const PageToolButton& tool : page_.toolbar) {
    auto* action = new QAction(QString::fromStdString(tool.toolTip.empty() ? tool.key : tool.toolTip), toolbar_);
    action->setToolTip(QString::fromStdString(tool.toolTip));
    action->setCheckable(tool.style == 1);
    QMenu* menu = nullptr;
    if (tool.style == 2) {
      menu = new QMenu(toolbar_);
      menu->setObjectName(QString::fromStdString(tool.key + "Menu"));
      for (const auto& [text, key] : tool.items) {
        if (key.empty()) {
          menu->addSeparator();
          continue;
        }
        QAction* item = menu->addAction(QString::fromStdString(text));
        item->setObjectName(QString::fromStdString(key));
        QObject::connect(item, &QAction::triggered, this, [this, b = tool.key, k = key] {
          page_.ButtonMenuClick(b, k);
          Sync();
        });
      }
    }
    QObject::connect(action, &QAction::triggered, this, [this, key = tool.key, action] {
      if (PageToolButton* b = page_.Button(key)) b->value = action->isChecked() ? 1 : 0;
      page_.ButtonClick(key);
      Sync();
    });
    toolbar_->addAction(action);
    auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action));
    if (!button) continue;
    button->setObjectName(QString::fromStdString(tool.key));
    if (menu) {
      // The button's drop-down; then the same menu on the action, for the ">>" menu's submenu
      // (set in this order, the button keeps it as its own).
      button->setMenu(menu);
      button->setPopupMode(QToolButton::MenuButtonPopup);
      action->setMenu(menu);
    }
    buttons_[tool.key] = button;
  }
}

void PlatesPageWidget::Sync() {
  for (const PageToolButton& tool : page_.toolbar) {
    QToolButton* button = buttons_[tool.key];
    if (!button) continue;
    gsShowButtonImage(*button, tool.image, tool.toolTip, tool.key);
    // The button shows its action: the action takes the picture and text (the ">>" menu shows them).
    if (QAction* action = button->defaultAction()) {
      action->setIcon(button->icon());
      action->setText(button->text());
      action->setToolTip(QString::fromStdString(tool.toolTip));
      if (action->isCheckable()) action->setChecked(tool.value == 1);
    }
    // Item texts change (the marks, the steps, the format); the items stay.
    if (QMenu* menu = button->menu())
      for (const auto& [text, key] : tool.items)
        if (!key.empty())
          if (auto* item = menu->findChild<QAction*>(QString::fromStdString(key)))
            item->setText(QString::fromStdString(text));
  }
  QPalette p = swatch_->palette();
  const int32_t c = page_.swatchColor;
  p.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  swatch_->setPalette(p);
  ShowStatusPanels();
}

}  // namespace qx
