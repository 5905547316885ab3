#include "app/testers/qt/teradyne_window.h"

#include <QTabBar>

#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/testers/parallel_parts.h"
#include "app/testers/teradyne_report.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"

namespace qx {

namespace {

std::vector<std::string> TdwTabCaptions() {
  std::vector<std::string> captions;
  for (const TeradyneReportKind& k : gfTeradyneReportKinds()) captions.push_back(k.caption);
  return captions;
}

}  // namespace

TeradyneWindow::TeradyneWindow(QWidget* owner)
    : TesterProgrammerFrame(owner, "frmTeradyne", "Teradyne Test Programmer", TdwTabCaptions()) {}

void TeradyneWindow::SetCB(const std::shared_ptr<qsb::CircuitBoard>& board) {
  board_ = board;
  if (!board_) return;  // nothing to preview: the preview stays as it is
  // The IPL report whatever tab was selected: the first tab is selected again. The main set is
  // made current after it.
  bindingPreview_ = true;
  if (TabSelect().currentIndex() != 0)
    TabSelect().setCurrentIndex(0);  // refills the preview
  else
    PrintPreview();
  bindingPreview_ = false;
  // The bound board works on its main set from now on, in the views as in the reports; a board
  // without any set gets an empty "MFK|" set.
  if (auto main = gfGetFixture(board_.get(), kMainFixtureKey)) board_->Fixtures()->SetCurrent(main);
}

std::shared_ptr<qsb::CircuitBoard> TeradyneWindow::ReportBoard() const {
  return bindingPreview_ ? board_ : CurrentSession().CurrentBoard();
}

bool TeradyneWindow::CanReport() const { return ReportBoard() != nullptr; }

std::string TeradyneWindow::SelectedTabKey() const {
  const int index = TabSelect().currentIndex();
  const auto& kinds = gfTeradyneReportKinds();
  return index >= 0 && index < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(index)].key : "";
}

std::string TeradyneWindow::ReportExtension() const {
  const std::string key = SelectedTabKey();
  for (const TeradyneReportKind& k : gfTeradyneReportKinds())
    if (key == k.key) return k.extension;
  return {};
}

void TeradyneWindow::ShowTab(const std::string& key) {
  const auto& kinds = gfTeradyneReportKinds();
  for (size_t i = 0; i < kinds.size(); ++i)
    if (key == kinds[i].key) {
      if (TabSelect().currentIndex() == static_cast<int>(i))
        PrintPreview();
      else
        TabSelect().setCurrentIndex(static_cast<int>(i));
    }
}

bool TeradyneWindow::WriteReport(int16_t destination, int16_t fileNumber) {
  if (destination == kFramePreview) lines_ = TeradyneLines();
  const std::shared_ptr<qsb::CircuitBoard> board = ReportBoard();
  if (!board) return false;
  TeradyneReportRequest request;
  const std::string key = SelectedTabKey();
  for (const TeradyneReportKind& k : gfTeradyneReportKinds())
    if (key == k.key) request.kind = k.kind;
  request.testerKey = Program().tables.currentTesterKey;
  request.dateText = dateText;
  // The value groups and message lines are those of the bound board (normally the report's).
  request.boundBoard = board_ ? board_.get() : board.get();
  if (request.kind == 4)
    if (auto my = gfGetMyCB(request.boundBoard))
      for (const auto& group : my->ParallelPartsCollection()) request.groups.push_back(group.get());
  int32_t counted = 0;
  request.showProgress = [this, &counted](int32_t count) {
    ShowProgress(count);
    counted = 0;
  };
  request.step = [this, &counted](int32_t done, int32_t) {
    for (; counted < done; ++counted) IncrementProgress();
    if (onProgress) onProgress(done);
    return true;  // one pass: nothing stops a report but a failure
  };
  // Each line goes out as it is made: a report that fails keeps its earlier lines in the preview
  // (a failed file is dropped by the frame).
  TeradyneLines other;
  TeradyneLines& out = destination == kFramePreview ? lines_ : other;
  out.sink = [this, destination, fileNumber](const std::string& line, int32_t partID) {
    PrintLine(destination, line, fileNumber, partID);
  };
  struct SinkOff {
    TeradyneLines& lines;
    ~SinkOff() { lines.sink = nullptr; }
  } off{out};
  return gfPrintTeradyneReport(*board, request, out);
}

}  // namespace qx
