#pragma once
// A pop-up menu request shown as a QMenu: built from its rows, opened at the mouse and closed
// before the call returns, so the chosen row's key is known when it does.
#include <memory>
#include <string>

#include "platform/ui/messages.h"

class QMenu;
class QWidget;

namespace platform {

// The menu of the request's rows below its root: a row with rows of its own becomes a submenu
// (its action named after the row's key, `opened` told when it shows), every other row an
// action named after its key.
std::unique_ptr<QMenu> BuildPopupMenu(const PopupRequest& request, QWidget* parent = nullptr);
// Shows the request at the mouse and waits until the menu closes.
PopupAnswer ExecPopupMenu(const PopupRequest& request, QWidget* parent = nullptr);
// The menu as text, one row a line indented by its depth: `key "caption"` with " checked",
// " hidden" or " disabled"; separators as `key "-"`.
std::string DumpPopupMenu(const QMenu& menu, int depth = 0);

}  // namespace platform
