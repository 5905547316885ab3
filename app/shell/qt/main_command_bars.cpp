/*
 * Builds the main window's menu bar and toolbars out of the command model, and shows, places or
 * tiles the windows that commands open. Model buttons, menu items and menu entries get QActions,
 * and each such pair is kept as a link. A click travels from the action to the commands by key or
 * control name; the outcome comes back when Sync copies the model's state onto the linked actions.
 * A changed button or menu entry therefore shows only after Sync, while progress and status text
 * arrive through callbacks of their own. Window placement is reckoned in twips and turned into
 * pixels just before Qt is told.
 */
#include "app/shell/qt/main_command_bars.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "app/base/main_window_services.h"
#include "app/base/qt/button_pictures.h"
#include "app/base/program_state.h"
#include "app/analysis/revision_products.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_window_fit.h"

namespace qx {

namespace {

constexpr double kTwips = QuorvexWidget::kTwipsPerPixel;

QString CommandBarQ(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

WindowRect ToTwips(const QRect& r) {
  return {r.x() * kTwips, r.y() * kTwips, r.width() * kTwips, r.height() * kTwips};
}
QRect ToPixels(const WindowRect& r) {
  auto px = [](double t) { return static_cast<int>(t / kTwips + 0.5); };
  // A width or height that comes out as 0 is raised to 1, so the rectangle is never empty.
  return {px(r.left), px(r.top), std::max(px(r.width), 1), std::max(px(r.height), 1)};
}

// The words a button shows without a picture: its tooltip without the "not available" note
// (the key where it has no tooltip).
QString ButtonCaption(const ToolbarButton& b) {
  std::string text = b.tooltip;
  const std::string note = std::string(" (") + kNotAvailable + ")";
  if (const size_t at = text.find(note); at != std::string::npos) text.erase(at, note.size());
  // A tooltip that is nothing but the note has no blank and brackets around it, so the search
  // above misses it. It is cleared here and the key is shown instead.
  if (text == kNotAvailable) text.clear();
  return CommandBarQ(text.empty() ? b.key : text);
}

QRect AvailableArea(const QWidget& w) {
  // A widget without a screen uses the primary one; with no screen at all, a fixed 1024 by 768
  // area stands in so that placement still has bounds.
  const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// A submenu is usable while one of its shown entries is; one of separators only (or none) keeps
// its own state.
bool AnyEntryChoosable(const MenuEntry& submenu) {
  bool anyEntry = false;
  for (const MenuEntry& c : submenu.items) {
    if (c.IsSeparator() || !c.visible) continue;
    anyEntry = true;
    // An enabled entry that is itself a submenu counts only if something inside it can be chosen,
    // down through all levels.
    if (c.enabled && (c.items.empty() || AnyEntryChoosable(c))) return true;
  }
  // Two shown but disabled entries give false. With separators or hidden entries only, the answer
  // is true, which leaves the decision to the submenu's own enabled flag in Sync.
  return !anyEntry;
}

}  // namespace

// ---- The host ----

QtMainCommandHost::QtMainCommandHost(QMainWindow& window) : window_(window) {}

bool QtMainCommandHost::ViewVisible(int index) const {
  if (!views || !views(index)) return false;
  // View 1 counts as visible as soon as it exists. Any other view also needs the viewVisible
  // callback to say so, and counts as hidden when no callback is set.
  return index == 1 || (viewVisible && viewVisible(index));
}

bool QtMainCommandHost::ViewsLocked() const {
  const MainViews* views = gfMainViews();
  return views && views->ViewsLocked();
}

void QtMainCommandHost::RefreshAfterProjectCommand() {
  MainViews* views = gfMainViews();
  if (!views) return;
  // The boxes are filled before the frames are laid out, which shows them with their new items.
  for (int index = 0; index < 2; ++index) gsFillRevisionCombo(views->Port(index).cmbRevision, nullptr);
  for (int index = 0; index < 2; ++index) views->ResizeQuorvexPB(index);
}

void QtMainCommandHost::OpenForm(const FormRequest& request) {
  // A form name without a registered opener is passed over silently.
  const auto it = openers_.find(request.form);
  if (it != openers_.end()) it->second(request);
}

void QtMainCommandHost::RedrawAll() { MainWindow().RedrawViewPorts(); }
void QtMainCommandHost::RedrawViewPorts() { MainWindow().RedrawViewPorts(); }

void QtMainCommandHost::CloseMainWindow() { window_.close(); }

double QtMainCommandHost::InnerHeight() const {
  const QWidget* central = window_.centralWidget();
  return (central ? central->height() : window_.height()) * kTwips;
}

void QtMainCommandHost::TileToScreen() {
  // The maximised or minimised state is dropped first, so that the geometry applies to the window
  // in its normal state.
  window_.setWindowState(Qt::WindowNoState);
  window_.setGeometry(ToPixels(gfTileToScreenRect(ToTwips(AvailableArea(window_)))));
}

namespace {

// Ends a local event loop when the watched window hides or goes.
class CloseWaiter final : public QObject {
 public:
  CloseWaiter(QWidget& form, QEventLoop& loop) : loop_(loop) {
    form.installEventFilter(this);
    // Covers a form that is deleted during the wait; without this the loop would have nothing left
    // to end it.
    connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // close() and hide() both lead to a Hide event, so either ends the wait. The event itself is
    // passed on unchanged.
    if (event->type() == QEvent::Hide) loop_.quit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

// A failure while working out the position is swallowed and the form is shown where it stands.
// With modal set, the call blocks in a local event loop until the form hides or is destroyed.
void QtMainCommandHost::PlaceAndShow(QWidget& form, bool modal) const {
  // Each step on its own: showing a window never fails the command that asked for it.
  try {
    form.setWindowState(Qt::WindowNoState);
    const QSize size = form.size().isValid() ? form.size() : form.sizeHint();
    // From the main window's outer corner (its frame), as the window's own move places its frame.
    const WindowRect r = gfShowFormRect(ToTwips(window_.frameGeometry()), size.width() * kTwips,
                                        size.height() * kTwips, ToTwips(AvailableArea(window_)));
    // Only the corner of the computed rectangle is used; the move leaves the form's size as it is.
    form.move(ToPixels(r).topLeft());
  } catch (...) {
  }
  // Set before show(), because Qt does not apply a change of modality to a window that is already
  // visible.
  form.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  form.show();
  form.raise();
  platform::FitWindowToScreen(form);
  // Modal: the call returns when the window closes.
  if (!modal || !form.isVisible()) return;
  // The form may be deleted while the loop runs, for instance when it deletes itself on closing,
  // so it is touched afterwards only if the guard still holds it. A form already hidden again has
  // returned above, since its Hide event is past and would never end the loop.
  QPointer<QWidget> guard(&form);
  QEventLoop loop;
  CloseWaiter waiter(form, loop);
  // Other events are still delivered in here, so timers and handlers can change program state
  // before the caller continues.
  loop.exec();
  if (guard) guard->removeEventFilter(&waiter);
}

void QtMainCommandHost::ShowInFront(QWidget& form) {
  form.show();
  form.raise();
  // Clears just the minimised flag; a maximised window stays maximised.
  form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
  platform::FitWindowToScreen(form);
}

namespace {

// A Qt window as TileForm places it.
class TiledQtWindow final : public TileFormWindow {
 public:
  TiledQtWindow(QWidget& form, QWidget& owner) : form_(form), owner_(owner) {}
  std::string Name() const override { return S(form_.objectName()); }
  double Height() const override { return form_.frameGeometry().height() * kTwips; }
  void MoveAndShow(const WindowRect& rect) override {
    // setParent hides the window and replaces its flags. Passing the old flags with Qt::Window
    // keeps it a separate window instead of a child drawn inside the owner, and the show() below
    // brings it back.
    if (form_.parentWidget() != &owner_) form_.setParent(&owner_, form_.windowFlags() | Qt::Window);
    form_.setWindowState(form_.windowState() & ~Qt::WindowMinimized);
    form_.setGeometry(ToPixels(rect));
    form_.setWindowModality(Qt::NonModal);
    form_.show();
    form_.raise();
  }

 private:
  QWidget& form_;
  QWidget& owner_;
};

}  // namespace

void QtMainCommandHost::TileAndShow(QWidget& form, bool sizeToWindow) const {
  // Without a tiling area the form is simply shown at its present place and size.
  if (!tileMain) {
    form.show();
    form.raise();
    return;
  }
  TiledQtWindow window(form, window_);
  // The tiled form's name is kept in the program state, so calls for different forms share it.
  TileForm(*tileMain, window, sizeToWindow, Program().window.gTiledFormName);
}

// Chooses among the three ways of showing a form. request.modal plays no part when tiling, and it
// makes the call wait for the form to close only with ShowForm placement.
void QtMainCommandHost::ShowPlaced(QWidget& form, const FormRequest& request) const {
  if (request.placement == FormPlacement::ShowForm) {
    PlaceAndShow(form, request.modal);
  } else if (request.placement == FormPlacement::Tile) {
    TileAndShow(form, false);
  } else {
    // Where it was, but never left minimised when asked for again.
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    // A modal form blocks input to the other windows here too, but the call returns at once.
    form.setWindowModality(request.modal ? Qt::ApplicationModal : Qt::NonModal);
    form.show();
    form.raise();
    platform::FitWindowToScreen(form);
  }
}

// ---- The bars ----

struct MainCommandBars::Impl : platform::ProgressWindow, platform::StatusBarWindow {
  MainCommands& commands;
  QMenuBar& menuBar;
  std::array<QToolBar*, 3> toolbars;
  QStatusBar* statusBar = nullptr;
  QProgressBar* progress = nullptr;
  struct ButtonLink {
    QAction* action;
    ToolbarButton* button;
    int16_t toolbar;
  };
  struct ItemLink {
    QAction* action;
    ButtonMenuItem* item;
  };
  struct EntryLink {
    QAction* action;
    MenuEntry* entry;
  };
  // The links hold plain pointers into the command model and to the actions. Once the bars are
  // built, the model's buttons, items and entries must stay at their addresses: adding to or
  // removing from those lists would leave Sync reading stale pointers.
  std::vector<ButtonLink> buttons;
  std::vector<ItemLink> items;
  std::vector<EntryLink> entries;

  Impl(MainCommands& c, QMenuBar& m, const std::array<QToolBar*, 3>& t)
      : commands(c), menuBar(m), toolbars(t) {}

  // With a maximum of 200, the values 50 and 51 both give 25 percent, so the second call leaves
  // the widget alone. The product is taken in 64 bits so that large counts do not overflow, and a
  // maximum of 0 counts as 1 to avoid dividing by zero.
  void ProgressChanged() override {
    if (!progress) return;
    // Only what changed: a long operation moves the bar once per item.
    const platform::ProgressBar& bar = commands.Progress().Bar();
    // The widget shows whole percents: it is told only when the percent shown changes.
    const int percent = static_cast<int>(static_cast<int64_t>(bar.Value()) * 100 / std::max(bar.Max(), 1));
    if (progress->maximum() != 100) progress->setMaximum(100);
    if (progress->value() != percent) progress->setValue(percent);
    // Asks whether the bar itself is set to show, whatever the state of the main window.
    // isVisible() would answer false for as long as the window is hidden and make every call set
    // the bar again.
    if (progress->isVisibleTo(progress->parentWidget()) != bar.Visible()) progress->setVisible(bar.Visible());
  }
  void StatusChanged() override {
    if (!statusBar) return;
    const platform::StatusBar& status = commands.Progress().OwnStatus();
    if (status.Simple()) {
      statusBar->showMessage(CommandBarQ(status.SimpleText()));
      // Drawn at once, because a long operation may not return to the event loop for some time.
      statusBar->repaint();
    } else {
      statusBar->clearMessage();
    }
  }

  void BuildToolbar(Toolbar& model, QToolBar& bar) {
    bar.setObjectName(QStringLiteral("tbToolBar%1").arg(model.index));
    // Taken by reference, since the address of each button goes into its link.
    for (ToolbarButton& b : model.buttons) {
      QAction* a = nullptr;
      if (b.style == ButtonStyle::Separator) {
        a = bar.addSeparator();
      } else {
        a = bar.addAction(ButtonCaption(b));
        a->setObjectName(CommandBarQ(b.key));
        a->setIcon(gfButtonPicture(*bar.style(), b.image));
        // Group buttons are made checkable like Check buttons, but no QActionGroup ties them
        // together; which of them is down follows from the model's values in Sync.
        a->setCheckable(b.style == ButtonStyle::Check || b.style == ButtonStyle::Group);
        if (!b.menu.empty()) {
          auto* menu = new QMenu(&bar);
          for (ButtonMenuItem& item : b.menu) {
            // A row of hyphens without a command is drawn as a separator line.
            QAction* ia = item.IsSeparator() ? menu->addSeparator() : menu->addAction(CommandBarQ(item.text));
            ia->setObjectName(CommandBarQ(item.key));
            // The handler runs long after this loop has ended, so it captures copies of the index
            // and keys.
            const int16_t index = model.index;
            const std::string parent = b.key, key = item.key;
            if (!item.IsSeparator())
              QObject::connect(ia, &QAction::triggered, ia, [this, index, parent, key] {
                commands.tbToolBar_ButtonMenuClick(index, parent, key);
              });
            else
              ia->setEnabled(false);
            items.push_back({ia, &item});
          }
          a->setMenu(menu);
          // In this mode the arrow opens the menu while the button's own face still sends its
          // normal click.
          if (auto* tb = qobject_cast<QToolButton*>(bar.widgetForAction(a)))
            tb->setPopupMode(QToolButton::MenuButtonPopup);
        }
        const int16_t index = model.index;
        const std::string key = b.key;
        QObject::connect(a, &QAction::triggered, a, [this, a, index, key](bool checked) {
          // The button is looked up afresh at the click, so its value is the model's current one.
          const ToolbarButton* button = commands.ToolbarAt(index).Find(key);
          // A checkable button reports its new state as 1 or 0. Another reports the value stored
          // in the model, or 0 when the key is not found.
          const int32_t value = a->isCheckable() ? (checked ? 1 : 0) : (button ? button->value : 0);
          commands.tbToolBar_ButtonClick(index, key, value);
        });
      }
      // Kept on the action for DumpMainCommandBars, which has only the widgets to read from.
      a->setProperty("style", CommandBarQ(gfButtonStyleName(b.style)));
      buttons.push_back({a, &b, model.index});
    }
  }

  void BuildMenu(MenuEntry& e, QWidget& parent, bool top) {
    // ProbesMenu becomes a submenu even with no entries, because its opening must reach MenuClick;
    // a plain entry would have no aboutToShow signal.
    if (!e.items.empty() || e.control == "ProbesMenu") {
      auto* menu = new QMenu(CommandBarQ(e.caption), &parent);
      menu->setObjectName(CommandBarQ(e.control));
      QAction* a = menu->menuAction();
      a->setObjectName(CommandBarQ(e.Key()));
      if (auto* bar = qobject_cast<QMenuBar*>(&parent))
        bar->addMenu(menu);
      else if (auto* m = qobject_cast<QMenu*>(&parent))
        m->addMenu(menu);
      // Top menus and ProbesMenu tell the commands that they are about to open. Other submenus
      // open without a call.
      if (top || e.control == "ProbesMenu") {
        const std::string control = e.control;
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, control] { commands.MenuClick(control); });
      }
      entries.push_back({a, &e});
      for (MenuEntry& c : e.items) BuildMenu(c, *menu, false);
      return;
    }
    auto* m = qobject_cast<QMenu*>(&parent);
    // An entry without children directly on the menu bar gets no action and no link, so
    // EntryAction returns null for it.
    if (!m) return;
    QAction* a = e.IsSeparator() ? m->addSeparator() : m->addAction(CommandBarQ(e.caption));
    a->setObjectName(CommandBarQ(e.Key()));
    if (!e.IsSeparator()) {
      if (!e.shortcut.empty()) a->setShortcut(QKeySequence(CommandBarQ(e.shortcut)));
      const std::string control = e.control;
      const int16_t index = e.index;
      QObject::connect(a, &QAction::triggered, a,
                       [this, control, index] { commands.MenuClick(control, index); });
    }
    entries.push_back({a, &e});
  }

  // Copies the model's present state onto the linked actions. It adds and removes no actions, so
  // it can be called after any command.
  void Sync() {
    for (const ButtonLink& l : buttons) {
      const ToolbarButton& b = *l.button;
      QAction* a = l.action;
      // While the state is copied, listeners to the action's changed and toggled signals are not
      // called. The click handlers hang on triggered, which setChecked does not emit, so a sync
      // never runs a command.
      const QSignalBlocker block(a);
      a->setVisible(b.visible);
      a->setEnabled(b.enabled);
      a->setToolTip(CommandBarQ(b.tooltip));
      if (!a->isSeparator()) a->setText(ButtonCaption(b));
      // The picture is fetched again only when the image key differs from the one last applied.
      // The property is still unset at the first sync, so a button with an image key gets its
      // picture set then too.
      if (a->property("imageKey").toString() != CommandBarQ(b.image) && !a->isSeparator())
        if (auto* owner = qobject_cast<QWidget*>(a->parent()))
          a->setIcon(gfButtonPicture(*owner->style(), b.image));
      a->setProperty("imageKey", CommandBarQ(b.image));
      if (a->isCheckable()) a->setChecked(b.value != 0);
    }
    for (const ItemLink& l : items) {
      if (l.item->IsSeparator()) continue;
      l.action->setText(CommandBarQ(l.item->text));
      l.action->setVisible(l.item->visible);
      l.action->setEnabled(l.item->enabled);
      l.action->setToolTip(CommandBarQ(l.item->tooltip));
    }
    for (const EntryLink& l : entries) {
      const MenuEntry& e = *l.entry;
      QAction* a = l.action;
      const QSignalBlocker block(a);
      if (!e.IsSeparator()) a->setText(CommandBarQ(e.caption));
      a->setVisible(e.visible);
      // An enabled submenu whose shown entries are all disabled is greyed as well. A menu without
      // entries goes by its own flag.
      a->setEnabled(e.enabled && (e.items.empty() || AnyEntryChoosable(e)));
      a->setToolTip(CommandBarQ(e.tooltip));
      // An entry becomes checkable at its first tick and stays so, which lets a later sync take
      // the tick away again.
      if (e.checked && !a->isCheckable()) a->setCheckable(true);
      if (a->isCheckable()) a->setChecked(e.checked);
    }
  }
};

MainCommandBars::MainCommandBars(MainCommands& commands, QMenuBar& menuBar,
                                 const std::array<QToolBar*, 3>& toolbars, QStatusBar* statusBar)
    : impl_(std::make_unique<Impl>(commands, menuBar, toolbars)) {
  // Model i belongs to widget i. A null toolbar is skipped, and its buttons then have no actions
  // to find.
  for (size_t i = 0; i < toolbars.size(); ++i)
    if (toolbars[i]) impl_->BuildToolbar(commands.Toolbars()[i], *toolbars[i]);
  for (MenuEntry& e : commands.Menus()) impl_->BuildMenu(e, menuBar, true);
  // Ticks that menus invert are checkable from the start.
  for (const auto& l : impl_->entries)
    for (const char* c :
         {"mnuViewCurrent", "mnuViewProjectExplorer", "mnuReportsOptions", "InvalidXMLCharsMenu",
          "mnuAutoCenter", "mnuBottomViewFlip", "mnuColorMix", "mnuMarkers", "GridMenu"})
      if (l.entry->control == c && !l.entry->IsSeparator())
        l.action->setCheckable(l.entry->checked || l.entry->control == c);
  if (statusBar) {
    impl_->statusBar = statusBar;
    progressBar_ = new QProgressBar(statusBar);
    progressBar_->setObjectName("ProgressBar1");
    // Hidden until ProgressChanged finds the model's bar visible.
    progressBar_->setVisible(false);
    statusBar->addPermanentWidget(progressBar_);
    impl_->progress = progressBar_;
    // The model keeps a pointer to the implementation object from here on; the destructor has to
    // withdraw it.
    commands.Progress().Bar().SetWindow(impl_.get());
    commands.Progress().OwnStatus().SetWindow(impl_.get());
    // The pump lets the status bar draw, and takes no key or mouse input meanwhile.
    commands.Progress().PaintPump = [] {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
  }
  // Building sets captions and pictures only. Visibility, enabled states, tooltips and ticks first
  // reach the actions here.
  Sync();
}

// Takes back what the constructor handed to the progress model, which would otherwise call into a
// destroyed object at the next change. The commands must therefore still exist when the bars go.
MainCommandBars::~MainCommandBars() {
  impl_->commands.Progress().Bar().SetWindow(nullptr);
  impl_->commands.Progress().OwnStatus().SetWindow(nullptr);
  impl_->commands.Progress().PaintPump = nullptr;
}

void MainCommandBars::Sync() { impl_->Sync(); }

// The model has to outlive the bars, like those given at construction. Clicks look it up again by
// its index through ToolbarAt, so that index must lead to this same toolbar.
void MainCommandBars::AddToolbar(Toolbar& model, QToolBar& bar) {
  impl_->BuildToolbar(model, bar);
  impl_->Sync();
}

// Keys are matched within one toolbar, so two bars may use the same key. Returns null when there
// is no match.
QAction* MainCommandBars::ButtonAction(int16_t toolbar, const std::string& key) const {
  for (const auto& l : impl_->buttons)
    if (l.toolbar == toolbar && l.button->key == key) return l.action;
  return nullptr;
}

// Gives the first entry with this key in building order, where a submenu comes before its own
// entries, or null.
QAction* MainCommandBars::EntryAction(const std::string& menuKey) const {
  for (const auto& l : impl_->entries)
    if (l.entry->Key() == menuKey) return l.action;
  return nullptr;
}

namespace {

// A shown, disabled and checked action gives " disabled down"; a hidden unchecked one gives "
// hidden" alone.
std::string Flags(const QAction* a) {
  std::string f;
  // Qt disables a hidden action; only a shown one tells its own state.
  if (!a->isVisible())
    f += " hidden";
  else if (!a->isEnabled())
    f += " disabled";
  if (a->isCheckable() && a->isChecked()) f += " down";
  return f;
}

// Writes one line per action, indented by two blanks for each level: depth 2 gives four. A
// submenu's entries follow its own line one level deeper.
void DumpMenu(const QMenu& menu, int depth, std::string& out) {
  for (const QAction* a : menu.actions()) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + "[" + S(a->objectName()) + "] ";
    out += a->isSeparator() ? std::string("-") : "\"" + S(a->text()) + "\"";
    if (!a->shortcut().isEmpty()) out += " " + S(a->shortcut().toString());
    out += Flags(a);
    // The tooltip is added only for a shown but disabled action. Qt makes a tooltip out of the
    // text when none is set, so one equal to the text is not repeated.
    if (a->isVisible() && !a->isEnabled() && !a->toolTip().isEmpty() && a->toolTip() != a->text())
      out += " \"" + S(a->toolTip()) + "\"";
    out += "\n";
    if (a->menu()) DumpMenu(*a->menu(), depth + 1, out);
  }
}

}  // namespace

// Reads the widgets and not the command model, so the text shows the state as of the last Sync.
// Null toolbars are left out.
std::string DumpMainCommandBars(const QMenuBar& menuBar, const std::array<QToolBar*, 3>& toolbars) {
  std::string out = "menubar\n";
  for (const QAction* a : menuBar.actions()) {
    // Actions on the menu bar that open no menu are skipped.
    if (!a->menu()) continue;
    out += "  [" + S(a->objectName()) + "] \"" + S(a->text()) + "\"" + Flags(a) + "\n";
    DumpMenu(*a->menu(), 2, out);
  }
  for (const QToolBar* bar : toolbars) {
    if (!bar) continue;
    out += "toolbar " + S(bar->objectName()) + "\n";
    for (const QAction* a : bar->actions()) {
      out += "  [" + S(a->objectName()) + "] " + S(a->property("style").toString());
      if (!a->isSeparator())
        out += " \"" + S(a->toolTip()) + "\" image=" + S(a->property("imageKey").toString());
      out += Flags(a) + "\n";
      // A button's drop-down is written one level deep, and its items carry only the disabled
      // mark.
      if (a->menu())
        for (const QAction* item : a->menu()->actions())
          out += "    [" + S(item->objectName()) + "] " +
                 (item->isSeparator() ? std::string("-")
                                      : "\"" + S(item->text()) + "\"" + (item->isEnabled() ? "" : " disabled")) +
                 "\n";
    }
  }
  return out;
}

}  // namespace qx
