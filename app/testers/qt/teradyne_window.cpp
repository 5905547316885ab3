#include "app/testers/qt/teradyne_window.h"

#include <QTabBar>

#include "app/base/captions.h"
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
  setWindowTitle(QString::fromStdString(
      "Teradyne Test Programmer" + (board_ ? ": " + gfGetCircuitBoardCaption(board_.get(), false) : std::string())));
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
  if (request.kind == 4)
    if (auto my = gfGetMyCB(board.get()))
      for (const auto& group : my->ParallelPartsCollection()) request.groups.push_back(group.get());
  int32_t counted = 0;
  request.showProgress = [this, &counted](int32_t count) {
    ShowProgress(count);
    counted = 0;
  };
  request.step = [this, &counted](int32_t done, int32_t) {
    for (; counted < done; ++counted) IncrementProgress();
    if (onProgress) onProgress(done);
    return RunGoesOn();
  };
  TeradyneLines out;
  const bool finished = gfPrintTeradyneReport(*board, request, out);
  // The lines made before a stop stay in the preview; a stopped file or printout is dropped.
  if (!finished && destination != kFramePreview) return false;
  for (size_t i = 0; i < out.lines.size(); ++i) PrintLine(destination, out.lines[i], fileNumber, out.partIDs[i]);
  if (destination == kFramePreview) lines_ = std::move(out);
  return finished;
}

}  // namespace qx
