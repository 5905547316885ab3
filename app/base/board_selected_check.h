#pragma once
// The guard of the commands that act on the current board, shared by every area.
namespace qx {

// Without a current board the main view's board becomes current; false when there is still none,
// with "No Circuit Board Selected" (title "Edit Circuit Board") when asked.
bool gfIsCBSelected(bool showMessage);

}  // namespace qx
