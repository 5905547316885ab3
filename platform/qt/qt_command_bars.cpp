#include "platform/qt/qt_command_bars.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <unordered_map>

#include "platform/ui/command_table.h"

namespace platform {

namespace {

QString Latin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
bool IsSeparator(const Command& c) { return c.caption == "-"; }

}  // namespace

struct QtCommandBars::Impl {
  CommandTable& table;
  QPointer<QMenuBar> menuBar;
  QPointer<QToolBar> toolBar;
  ImageLookup images;
  std::unordered_map<std::string, QPointer<QAction>> actions;

  bool HasChildren(const std::string& key) const {
    for (const Command& c : table.Commands())
      if (c.parent == key) return true;
    return false;
  }

  void Apply(const Command& c, QAction* a) const {
    if (!IsSeparator(c)) {
      a->setText(Latin1(c.caption));
      a->setToolTip(Latin1(c.tooltip));  // empty: Qt's own, the caption without its access key
      a->setShortcut(QKeySequence(Latin1(c.shortcut)));
      a->setCheckable(c.checkable);
      a->setChecked(c.checked);
      a->setEnabled(c.enabled);
      a->setProperty("imageKey", Latin1(c.image));
      if (!c.image.empty() && images) a->setIcon(images(c.image));
    }
    a->setVisible(c.visible);
  }

  QAction* MakeAction(const Command& c, QObject* owner) {
    auto* a = new QAction(owner);
    a->setObjectName(Latin1(c.key));
    if (IsSeparator(c)) a->setSeparator(true);
    Apply(c, a);
    const std::string key = c.key;
    QObject::connect(a, &QAction::triggered, a, [this, key, a](bool checked) {
      if (a->isCheckable()) table.SetChecked(key, checked);
      table.Dispatch(key);
    });
    actions[key] = a;
    return a;
  }

  // The commands below a menu, in table order; a command with children becomes a submenu.
  void Fill(QMenu* menu, const std::string& parent) {
    for (const Command& c : table.Commands()) {
      if (c.parent != parent) continue;
      if (HasChildren(c.key)) {
        QMenu* sub = menu->addMenu(Latin1(c.caption));
        sub->menuAction()->setObjectName(Latin1(c.key));
        Apply(c, sub->menuAction());
        actions[c.key] = sub->menuAction();
        Fill(sub, c.key);
      } else {
        menu->addAction(MakeAction(c, menu));
      }
      if (c.onToolbar && toolBar) toolBar->addAction(actions[c.key]);
    }
  }
};

QtCommandBars::QtCommandBars(CommandTable& table, QMenuBar* menuBar, QToolBar* toolBar, ImageLookup images)
    : impl_(std::make_unique<Impl>(Impl{table, menuBar, toolBar, std::move(images), {}})) {
  Impl& d = *impl_;
  for (const Command& c : table.Commands()) {
    if (!c.parent.empty()) continue;
    if (d.HasChildren(c.key)) {
      QMenu* menu = menuBar ? menuBar->addMenu(Latin1(c.caption)) : new QMenu(Latin1(c.caption), toolBar);
      menu->menuAction()->setObjectName(Latin1(c.key));
      d.Apply(c, menu->menuAction());
      d.actions[c.key] = menu->menuAction();
      d.Fill(menu, c.key);
    } else if (c.onToolbar || !menuBar) {
      // A top-level command without a menu of its own is a toolbar button only.
      if (toolBar) {
        QAction* a = d.MakeAction(c, toolBar);
        toolBar->addAction(a);
      }
      continue;
    } else {
      menuBar->addAction(d.MakeAction(c, menuBar));
    }
    if (c.onToolbar && toolBar) toolBar->addAction(d.actions[c.key]);
  }
  table.SetChangeHandler([&d](const Command& c) {
    auto it = d.actions.find(c.key);
    if (it != d.actions.end() && it->second) d.Apply(c, it->second);
  });
}

QtCommandBars::~QtCommandBars() { impl_->table.SetChangeHandler({}); }

QAction* QtCommandBars::Action(const std::string& key) const {
  auto it = impl_->actions.find(key);
  return it == impl_->actions.end() ? nullptr : it->second.data();
}

void QtCommandBars::Sync() {
  for (const Command& c : impl_->table.Commands()) {
    auto it = impl_->actions.find(c.key);
    if (it != impl_->actions.end() && it->second) impl_->Apply(c, it->second);
  }
}

namespace {

std::string Flags(const QAction* a) {
  std::string out;
  if (a->isCheckable()) out += a->isChecked() ? " [checked]" : " [unchecked]";
  if (!a->isVisible())
    out += " [hidden]";  // Qt disables what it hides
  else if (!a->isEnabled())
    out += " [disabled]";
  return out;
}

void DumpMenu(const QMenu* menu, int depth, std::string& out) {
  for (const QAction* a : menu->actions()) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    if (a->isSeparator()) {
      out += "---" + Flags(a) + "\n";
    } else if (a->menu()) {
      out +=
          "menu " + a->objectName().toStdString() + " \"" + a->text().toStdString() + "\"" + Flags(a) + "\n";
      DumpMenu(a->menu(), depth + 1, out);
    } else {
      out += "item " + a->objectName().toStdString() + " \"" + a->text().toStdString() + "\"";
      if (!a->shortcut().isEmpty())
        out += " " + a->shortcut().toString(QKeySequence::PortableText).toStdString();
      out += " tip=\"" + a->toolTip().toStdString() + "\"" + Flags(a) + "\n";
    }
  }
}

}  // namespace

std::string DumpCommandBars(const QMenuBar* menuBar, const QToolBar* toolBar) {
  std::string out;
  if (menuBar) {
    out += "menubar\n";
    for (const QAction* a : menuBar->actions()) {
      if (a->menu()) {
        out += "  menu " + a->objectName().toStdString() + " \"" + a->text().toStdString() + "\"" + Flags(a) +
               "\n";
        DumpMenu(a->menu(), 2, out);
      } else {
        out += "  item " + a->objectName().toStdString() + " \"" + a->text().toStdString() + "\"" + Flags(a) +
               "\n";
      }
    }
  }
  if (toolBar) {
    out += "toolbar\n";
    for (const QAction* a : toolBar->actions()) {
      if (a->isSeparator()) {
        out += "  ---\n";
        continue;
      }
      out += "  button " + a->objectName().toStdString() +
             " image=" + a->property("imageKey").toString().toStdString() + " tip=\"" +
             a->toolTip().toStdString() + "\"" + Flags(a) + "\n";
    }
  }
  return out;
}

}  // namespace platform
