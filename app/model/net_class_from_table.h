#pragma once
// Net classes set from the net class table on the boards of a product, with the checks of
// critical pins: a critical pin on a Fixed or Ground net is a conflict, two or more critical pins
// on one net a duplicate. Fixed and Ground rows go first (pass 1), all other classes after them
// (pass 2). Each row is coloured by its outcome.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Net;
}  // namespace qsb

namespace qx {

class NetClassTable;

// The findings of the last run.
struct NetClassTableRun {
  std::array<int32_t, 11> classCounts{};  // rows that set a class, by class code
  std::vector<std::string> conflicts;     // net, part, pin, class (tab-separated)
  int32_t conflictCount = 0;
  std::vector<std::string> duplicates;  // net name, a space, "part-pin" pairs joined by ", "
  int32_t duplicateCount = 0;
  int32_t total = 0;  // rows applied
  void Clear() { *this = NetClassTableRun{}; }
};

// The critical pins found on one net during a board's second pass. Nets are told apart by
// identity, so names that differ only in case or begin one another keep their own entries.
struct CriticalPinEntry {
  const qsb::Net* net = nullptr;
  std::string name;
  std::vector<std::string> pins;  // "part-pin"
  std::string Text() const;       // the name, a space and the pins joined by ", "
};

// Applies the table's rows of the pass (1: Fixed and Ground, 2: the others) to the board; the
// number of rows that set a class.
int32_t pfSetClassesFromTable(qsb::CircuitBoard* board, NetClassTable& table, NetClassTableRun& run,
                              int32_t pass);
// Sets the class on the net of the part's pin when that net is None or Unused (counted). `net`
// receives the net found; `conflict` is set for a Critical class on a Fixed or Ground net;
// `critical` whenever a net was found for a Critical class (except on such a conflict's
// non-critical case).
bool pfSetClassByPartPin(qsb::CircuitBoard* board, const std::string& part, const std::string& pin,
                         std::shared_ptr<qsb::Net>& net, int32_t code, std::array<int32_t, 11>& counts,
                         bool& conflict, bool& critical);
// Entries with two or more critical pins go to the duplicate list.
void psFormatCriticalToCriticalArray(const std::vector<CriticalPinEntry>& list, NetClassTableRun& run);
// "Clock: n", "Fixed: n", "Ground: n", "TAP: n", "Critical: n", "Int NC: n" for the counted
// classes, joined by ", ".
std::string pfClassCountSummary(const std::array<int32_t, 11>& counts);
// The command over the boards: both passes, the findings in `run`, and the message it shows
// (returned as well). The project is marked changed when a class was set.
std::string gsSetNetClassesFromTable(const std::vector<std::shared_ptr<qsb::CircuitBoard>>& boards,
                                     NetClassTable& table, NetClassTableRun& run);

}  // namespace qx
