#pragma once
// The main window's opener of the text data import wizard ("frmBOM"): one window, made at the
// first request; each request sets the board(s) and the wizard type it names, in the order the
// commands set them, and shows the window. While visible as a BOM import it follows the main
// window's current board.
#include <cstdint>

class QMainWindow;

namespace qsb {
class CircuitBoard;
}

namespace qx {

class QtMainCommandHost;

void AddBomWizardOpener(QtMainCommandHost& host, QMainWindow& owner);

// Opens the wizard with a type and then hands it a board of the current product (the package
// editor's own board); nothing is handed for a board the product does not hold.
void OpenBomWizardOnBoard(QtMainCommandHost& host, int32_t wizardType, const qsb::CircuitBoard* board);

}  // namespace qx
