#pragma once
// One Teradyne report of a board: kind 1 Spectrum IPL, 2 NIL, 3 IPL, 4 CKT. The report set is
// the board's current test-point set (the first set when none is current, which is not made
// current): the IPL shorts line and the NIL's net-to-test-point table. The part lines (IPL nodes,
// NIL nail numbers) read the board's first set. The CKT reads the main set ("MFK|", else the
// first) for its nodes and nails, its value groups and message lines the bound board. The parts are
// walked in collection order, those of two or more pins written; `step` is asked after each part
// and a false answer ends the report there.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/testers/teradyne_frame.h"

namespace qsb {
class CircuitBoard;
}  // namespace qsb

namespace qx {

class clsParallelParts;

struct TeradyneReportKind {
  const char* key;
  const char* caption;
  int32_t kind;
  const char* extension;
};
// The tabs in order: "IPL" 3 "ipl", "Spectrum" 1 "ipl", "NIL" 2 "nil", "CKT" 4 "ckt".
const std::vector<TeradyneReportKind>& gfTeradyneReportKinds();

struct TeradyneReportRequest {
  int32_t kind = 3;
  std::string testerKey;
  std::string dateText;  // "" today
  // The window's bound board, whose parts the CKT message lines list (null: the report's board).
  qsb::CircuitBoard* boundBoard = nullptr;
  std::vector<const clsParallelParts*> groups;
  // The progress bar started with a part count (the part pass, then the CKT circuit section),
  // and asked with the parts done since; false cancels.
  std::function<void(int32_t count)> showProgress;
  std::function<bool(int32_t done, int32_t total)> step;
};

// False when the run was cancelled (the lines so far stay in `out`).
bool gfPrintTeradyneReport(qsb::CircuitBoard& board, const TeradyneReportRequest& request,
                           TeradyneLines& out);

}  // namespace qx
