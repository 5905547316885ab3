#pragma once
// The main window's opener of the part test editor ("frmPartTests"; Tools "Part Test Editor" asks
// for "frmPartTest"): one window, made at the first request on the current part; while visible it
// follows the current part and takes the part and kind the pop-ups, the tree and mouse mode 44
// hand it.
class QMainWindow;

namespace qx {

class QtMainCommandHost;

void AddPartTestsOpener(QtMainCommandHost& host, QMainWindow& owner);
// The test matrix ("frmTestMatrix", Tools "Parts Test Matrix") on the current board.
void AddTestMatrixOpener(QtMainCommandHost& host, QMainWindow& owner);
// The "Test Part As..." map ("frmPartTypeMap"), asked for by the in-circuit reports window.
void AddPartTypeMapOpener(QtMainCommandHost& host, QMainWindow& owner);

}  // namespace qx
