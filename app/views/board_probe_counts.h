#pragma once
// The probe counts of the current board (the current page's lvCB list): nets counted, probed and
// unprobed under the completion options, probes by side, series, spring force and pad kind; the
// list kept for the page and the board probes report printed from it.
#include <string>
#include <vector>

namespace platform {
class ListView;
}
namespace qx {

class clsMyCircuitBoard;

// The twenty rows of the list: element i for row i (element 0 unused), the first row's text and
// the run results caption ("Total Probes: n").
struct CBProbeCounts {
  std::vector<std::string> counts, percents;
  std::string firstRowText, runResults;
};

// The completion options the counts follow: no-connect nets included, probed nets counted by
// both sides, nets of every side counted (else only nets reachable from the bottom).
struct CBProbeCountOptions {
  bool includeNoConnect = false, bothSides = false, everySide = true;
};

// The counts of the board as the options ask; all empty (and no run results) without a board.
CBProbeCounts gfComputeCBProbeCounts(clsMyCircuitBoard* board, const CBProbeCountOptions& options);

// The program's list of the counts (columns and rows made on first use).
platform::ListView& gCBProbeCountsList();
// The caption of the run results label as the last count left it.
std::string& gCBProbeCountsRunResults();

// Counts the board with the program's completion options into the list and the project's
// coverage tree ("TPA|", "TPT|", "TPB|" nodes of tvProject(9)); without a board the list keeps
// what it shows and only the run results caption is cleared.
void gsListCBProbeCounts(clsMyCircuitBoard* board);

// The list as the board probes report in the report window (caption "Circuit Board Probes
// Report"), shown from memory like every list-view report. `date` is the date put in the title.
// True: the report window has it.
bool psShowCBProbesReport(clsMyCircuitBoard* board, const std::string& date);
// Today as the report title writes it, "YYYY-MM-DD" like the other reports ("2026-12-18").
std::string gfCBProbesReportDate();

}  // namespace qx
