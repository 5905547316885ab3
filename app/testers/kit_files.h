#pragma once
// Choosing the fixture kit file of the current tester and clearing the default kit.
#include <string>

namespace qx {

struct CommonDialog;

// Asks for a fixture kit file ("Select Fixture Kit", extension "thk"), in the open or the save
// form; a chosen path is stored as the setting "DefaultFixtureFile". Empty when cancelled.
std::string gfSelectFixtureKitFile(CommonDialog& dialog, bool save);
// Empties the setting "DefaultFixtureFile".
void gsClearDefaultFixtureKit();

}  // namespace qx
