#pragma once
// The main window's opener of the text data import wizard ("frmBOM"): one window, made at the
// first request; each request sets the board(s) and the wizard type it names, in the order the
// commands set them, and shows the window. While visible as a BOM import it follows the main
// window's current board.
class QMainWindow;

namespace qx {

class QtMainCommandHost;

void AddBomWizardOpener(QtMainCommandHost& host, QMainWindow& owner);

}  // namespace qx
