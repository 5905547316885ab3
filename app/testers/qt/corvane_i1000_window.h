#pragma once
// The I1000 programmer window (frmCorvaneI1000), built on the tester programmer frame: one tab
// per report of the bound board (format, part pins, fixture nails, BOM, ATD); binding a board
// makes its main set current. "Print Selected" prints the selected tab; "Print All" writes the
// format, nails, pins and BOM files beside the chosen format file (the ATD data only from its
// tab), asking once before replacing files of the set.
#include <functional>
#include <memory>
#include <string>

#include "app/testers/i1000_reports.h"
#include "app/testers/qt/tester_programmer_frame.h"

namespace qsb {
class CircuitBoard;
class GridView;
}  // namespace qsb

namespace qx {

class CorvaneI1000Window : public TesterProgrammerFrame {
 public:
  explicit CorvaneI1000Window(QWidget* owner);

  // Binds the board (none: the window writes no report until the next binding).
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board);
  void SetGridView(const qsb::GridView* grid) { grid_ = grid; }
  std::string SelectedTabKey() const;
  // Every report beside the chosen path (the format report in it), a file that does not open
  // skipped, the fields left out of their columns named at the end; false unless all were written.
  bool PrintAll();
  const I1000Lines& PreviewLines() const { return lines_; }
  std::string dateText;

 protected:
  bool WriteReport(int16_t destination, int16_t fileNumber) override;
  // The extension of the report last dispatched (by a tab, a print or Print All), not the
  // selected tab's: after Print All it is "bom".
  std::string ReportExtension() const override;
  bool CanReport() const override;

 private:
  // One report's lines, the progress bar following the writer.
  void Report(const std::string& caption, I1000Lines& out);

  std::shared_ptr<qsb::CircuitBoard> board_;
  const qsb::GridView* grid_ = nullptr;
  I1000Lines lines_;
  std::string currentExtension_;
};

}  // namespace qx
