#include "platform/qt/qt_popup_menu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCursor>
#include <QMenu>

namespace platform {

namespace {

QString PopupLatin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

void ApplyPopupRow(const Command& c, QAction* a) {
  a->setObjectName(PopupLatin1(c.key));
  if (c.caption == "-") {
    a->setSeparator(true);
  } else {
    // A shortcut is shown as the row's label only ("Find\tF7"); it binds no key.
    a->setText(PopupLatin1(c.shortcut.empty() ? c.caption : c.caption + "\t" + c.shortcut));
    a->setCheckable(c.checkable || c.checked);
    a->setChecked(c.checked);
    a->setEnabled(c.enabled);
  }
  a->setVisible(c.visible);
}

void FillPopupMenu(const PopupRequest& request, QMenu* menu, const std::string& parent) {
  for (const Command* c : PopupChildren(*request.rows, parent)) {
    if (c->caption != "-" && PopupHasChildren(*request.rows, c->key)) {
      QMenu* sub = menu->addMenu(PopupLatin1(c->caption));
      ApplyPopupRow(*c, sub->menuAction());
      const std::string key = c->key;
      if (request.opened)
        QObject::connect(sub, &QMenu::aboutToShow, sub, [opened = request.opened, key] { opened(key); });
      FillPopupMenu(request, sub, c->key);
    } else {
      auto* a = new QAction(menu);
      ApplyPopupRow(*c, a);
      menu->addAction(a);
    }
  }
}

std::string PopupFlags(const QAction* a) {
  std::string out;
  if (a->isChecked()) out += " checked";
  if (!a->isVisible())
    out += " hidden";
  else if (!a->isEnabled())
    out += " disabled";
  return out;
}

}  // namespace

std::unique_ptr<QMenu> BuildPopupMenu(const PopupRequest& request, QWidget* parent) {
  auto menu = std::make_unique<QMenu>(parent);
  menu->setObjectName(PopupLatin1(request.root));
  if (request.rows) FillPopupMenu(request, menu.get(), request.root);
  return menu;
}

PopupAnswer ExecPopupMenu(const PopupRequest& request, QWidget* parent) {
  std::unique_ptr<QMenu> menu = BuildPopupMenu(request, parent);
  PopupAnswer answer;
  const QPoint at = request.at ? QPoint(request.at->x, request.at->y) : QCursor::pos();
  if (QAction* chosen = menu->exec(at)) {
    if (!chosen->menu() && !chosen->isSeparator()) {
      answer.key = chosen->objectName().toStdString();
      answer.dismissed = false;
    }
  }
  return answer;
}

QPoint CellMenuPoint(const QAbstractItemView& view, const QModelIndex& cell) {
  const QRect rect = view.visualRect(cell);
  return view.viewport()->mapToGlobal(QPoint(rect.left(), rect.top() + rect.height()));
}

ScreenPoint CellMenuScreenPoint(const QAbstractItemView& view, const QModelIndex& cell) {
  const QPoint p = CellMenuPoint(view, cell);
  return {p.x(), p.y()};
}

std::string DumpPopupMenu(const QMenu& menu, int depth) {
  std::string out;
  for (const QAction* a : menu.actions()) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += a->objectName().toStdString() + " \"" +
           (a->isSeparator() ? std::string("-") : a->text().toStdString()) + "\"" + PopupFlags(a) + "\n";
    if (a->menu()) out += DumpPopupMenu(*a->menu(), depth + 1);
  }
  return out;
}

}  // namespace platform
