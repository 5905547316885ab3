#pragma once
// The title bar text of a message, input or file dialog.
#include <string>
#include <string_view>

namespace qx {

// A dialog always names the program: an empty title is the program's name, any other title is
// followed by it ("Write File - Quorvex ..."), unless the title already names the program.
std::string gfDialogTitle(std::string_view title);

}  // namespace qx
