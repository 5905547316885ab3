#pragma once
// The Teradyne test programmer window (frmTeradyne), built on the tester programmer frame: one
// tab per report (IPL, Spectrum, NIL, CKT). Binding a board previews its report and makes its
// main test-point set current; a tab click or Print writes the report of the main window's
// current board, which may have changed since. The reports read the board's current test-point
// set (the first when none is current) and the first set for the part lines, leaving the board's
// sets as they are.
#include <functional>
#include <memory>
#include <string>

#include "app/testers/qt/tester_programmer_frame.h"
#include "app/testers/teradyne_frame.h"

namespace qsb {
class CircuitBoard;
}  // namespace qsb

namespace qx {

class TeradyneWindow : public TesterProgrammerFrame {
 public:
  explicit TeradyneWindow(QWidget* owner);

  // Binds a board, previews its IPL report (on the first tab) and makes its main set current
  // (an empty "MFK|" set on a board without one). No board: nothing is previewed.
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board);
  const std::shared_ptr<qsb::CircuitBoard>& Board() const { return board_; }
  void ShowTab(const std::string& key);
  std::string SelectedTabKey() const;
  void SetShortsThreshold(float ohms) { psSetShortsThreshold(ohms); }
  // The lines of the last preview with their part IDs.
  const TeradyneLines& PreviewLines() const { return lines_; }

  // Called after each part of a run with the number of parts done.
  std::function<void(int32_t done)> onProgress;
  std::string dateText;

 protected:
  bool WriteReport(int16_t destination, int16_t fileNumber) override;
  std::string ReportExtension() const override;
  bool CanReport() const override;

 private:
  // The bound board while SetCB previews it, else the main window's current board.
  std::shared_ptr<qsb::CircuitBoard> ReportBoard() const;

  std::shared_ptr<qsb::CircuitBoard> board_;
  bool bindingPreview_ = false;
  TeradyneLines lines_;
};

}  // namespace qx
