#pragma once
// What the board library asks of the program's higher areas, installed once at start-up (and by
// tests that run the program's start): the CAD reader of the board views' Load and of a
// product's Load, and the value text reader of the 3070 board file export.
namespace qx {

void InstallBoardLibraryHooks();
// Takes them out again (tests).
void RemoveBoardLibraryHooks();

}  // namespace qx
