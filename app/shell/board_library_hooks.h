#pragma once
// What the board library asks of the program's higher areas, installed once at start-up (and by
// tests that run the program's start): the CAD reader of the board views' Load and of a
// product's Load.
namespace qx {

void InstallBoardLibraryHooks();
// Takes them out again (tests).
void RemoveBoardLibraryHooks();

}  // namespace qx
