#pragma once
// Fixture kits of the testers: the kit folder of a tester, choosing the current tester's kit,
// the default kit file of a new fixture and clearing it. Kits are "thk" product files under
// "FixtureKits" with one folder per tester maker; new folders go under the user's data folder,
// installed kits stay readable.
#include <string>

namespace qx {

struct CommonDialog;
struct TesterEntry;

// The tester's `FixtureDir` when that folder exists (as it stands); else the maker's folder
// "FixtureKits/<Company>" (made when missing); empty when the tester names no maker or a folder
// cannot be made.
std::string gfGetFixtureKitDir(const TesterEntry& tester);
// Asks for a kit file of the current tester ("Select Fixture Kit", extension "thk", open or save
// form) in its kit folder; a chosen path becomes the tester's `DefaultFixture` and `FixtureDir`
// and the setting "DefaultFixtureFile". Empty when cancelled.
std::string gfSelectFixtureKitFile(CommonDialog& dialog, bool save);
// The setting "DefaultFixtureFile" when that file exists and is not empty, else the current
// tester's `FixtureDir` and `DefaultFixture` when that file exists and is not empty, else empty.
std::string gfGetDefaultKitFile();
// Forgets the current tester's default kit (its folder stays) and the setting; the tester list
// counts as changed.
void gsClearDefaultFixtureKit();
// `folder` and `file` joined by one separator.
std::string gfJoinKitPath(const std::string& folder, const std::string& file);

}  // namespace qx
