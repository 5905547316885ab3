#pragma once
#include <string>

namespace platform {

// The user's data folder for Quorvex, where temporary and report files go: $QUORVEX_DATA_DIR
// when set (without a trailing separator), else $XDG_DATA_HOME/quorvex, else
// $HOME/.local/share/quorvex; empty when none of them is set.
std::string UserDataFolder();

}  // namespace platform
