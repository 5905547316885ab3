#include "app/testers/qt/packages_status.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include <algorithm>
#include <functional>

#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_packages.h"

namespace qx {

namespace {

// Puts the status line and the board's progress handler back however the build ends.
class PackagesStatusScope {
 public:
  PackagesStatusScope(qsb::CircuitBoard& board, QWidget* panels, QLabel& text, QProgressBar& progress)
      : board_(board), panels_(panels), text_(text), progress_(progress),
        before_(board.Events().MakePackagesProgress) {
    if (panels_) panels_->setVisible(false);
    text_.setText("Initializing Packages");
    text_.setVisible(true);
    progress_.setRange(0, 100);
    progress_.setValue(0);
    progress_.setVisible(true);
    // The board's progress drives the bar; a handler set before keeps hearing it.
    board_.Events().MakePackagesProgress = [bar = &progress_, before = before_](float percent) {
      bar->setValue(std::clamp(static_cast<int>(percent), 0, 100));
      bar->repaint();
      if (before) before(percent);
    };
    // Laid out and drawn now: the build holds the thread until it ends.
    if (QLayout* layout = text_.window()->layout()) layout->activate();
    text_.repaint();
    progress_.repaint();
  }
  ~PackagesStatusScope() {
    board_.Events().MakePackagesProgress = before_;
    progress_.setVisible(false);
    text_.setVisible(false);
    text_.clear();
    if (panels_) panels_->setVisible(true);
  }
  PackagesStatusScope(const PackagesStatusScope&) = delete;
  PackagesStatusScope& operator=(const PackagesStatusScope&) = delete;

 private:
  qsb::CircuitBoard& board_;
  QWidget* panels_;
  QLabel& text_;
  QProgressBar& progress_;
  std::function<void(float)> before_;
};

}  // namespace

void gsMakePackagesShowingStatus(qsb::GCPackages& packages, qsb::CircuitBoard& board, QWidget* panels,
                                 QLabel& text, QProgressBar& progress) {
  const PackagesStatusScope status(board, panels, text, progress);
  packages.MakePackagesFromParts(&board);
}

}  // namespace qx
