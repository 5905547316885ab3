#pragma once
// The probes grid of the numbering page (dbgProbes): one row per test point of the current
// board's main set in the set's order, read straight from the set a page at a time; and the
// set sorted in the order a numbering run takes the probes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/data_grid.h"

namespace qsb {
class CircuitBoard;
class Fixture;
}  // namespace qsb

namespace qx {

// "Number", "Name", "Net", "Class", "Series", "Lock", "Side", "X", "Y".
inline constexpr int32_t kProbesGridColumns = 9;

// Fills the buffer from the set (none: no rows) with the rows after the start bookmark (before it
// when reading backwards); nets by ID from the board. A failing cell ends the fill, the rows
// before it answered.
void ReadProbes(qsb::Fixture* set, qsb::CircuitBoard* board, platform::GridRowBuffer& buffer,
                const std::string& startBookmark, bool readPriorRows);

// The numbering order of the page (0 net, 1 none, 2 number, 3..10 location orders) given to the
// board's main set as its sort: a location order first takes the "LocationSortChannelWidth" and
// "LocationSortType" settings. Other orders leave the set as it is. False without a board.
bool gsSortProbesForNumbering(qsb::CircuitBoard* board, int32_t numberSortOrder);
// The same order given to one set (the alternates shown in the probes editor, say).
void gsSortSetForNumbering(qsb::Fixture& set, int32_t numberSortOrder);

// The grid's source: the main set of the board `board()` answers.
class ProbesGridSource final : public platform::DataGridSource {
 public:
  explicit ProbesGridSource(std::function<qsb::CircuitBoard*()> board) : board_(std::move(board)) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;

 private:
  std::function<qsb::CircuitBoard*()> board_;
};

}  // namespace qx
