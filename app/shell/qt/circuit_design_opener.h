#pragma once
// The main window's opener of the Circuit Designer ("frmCircuitDesign", Tools "Circuits Editor"):
// one modeless window owned by the main window, loaded on the current board at the first request
// after it was closed; while visible it scrolls its Pins listing to a part made current.
class QMainWindow;

namespace qx {

class QtMainCommandHost;

void AddCircuitDesignOpener(QtMainCommandHost& host, QMainWindow& owner);

}  // namespace qx
