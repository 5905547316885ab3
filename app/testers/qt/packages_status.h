#pragma once
// The status line of a tester window while the product's packages are made from a board's parts:
// the window's panels give way to the single text "Initializing Packages", the progress bar follows
// the board's progress, and afterwards the bar is hidden and the panels come back.
class QLabel;
class QProgressBar;
class QWidget;

namespace qsb {
class CircuitBoard;
class GCPackages;
}  // namespace qsb

namespace qx {

// `panels` may be null (a window whose status line has no panels).
void gsMakePackagesShowingStatus(qsb::GCPackages& packages, qsb::CircuitBoard& board, QWidget* panels,
                                 QLabel& text, QProgressBar& progress);

}  // namespace qx
