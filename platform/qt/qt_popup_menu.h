#pragma once
// A pop-up menu request shown as a QMenu: built from its rows, opened at the asked place or the
// mouse and closed before the call returns, so the chosen row's key is known when it does.
#include <memory>
#include <string>

#include "platform/ui/messages.h"

#include <QPoint>

class QAbstractItemView;
class QMenu;
class QModelIndex;
class QWidget;

namespace platform {

// The menu of the request's rows below its root: a row with rows of its own becomes a submenu
// (its action named after the row's key, `opened` told when it shows), every other row an
// action named after its key.
std::unique_ptr<QMenu> BuildPopupMenu(const PopupRequest& request, QWidget* parent = nullptr);
// Shows the request at its place (the mouse when it has none) and waits until the menu closes.
PopupAnswer ExecPopupMenu(const PopupRequest& request, QWidget* parent = nullptr);
// Where a menu for a cell of a grid or table opens: the cell's left edge, at the bottom of its row,
// in screen pixels.
QPoint CellMenuPoint(const QAbstractItemView& view, const QModelIndex& cell);
ScreenPoint CellMenuScreenPoint(const QAbstractItemView& view, const QModelIndex& cell);
// The menu as text, one row a line indented by its depth: `key "caption"` with " checked",
// " hidden" or " disabled"; separators as `key "-"`.
std::string DumpPopupMenu(const QMenu& menu, int depth = 0);

}  // namespace platform
