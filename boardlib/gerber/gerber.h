#pragma once
// The Gerber artwork reader and writer of one layer, bound to the layer and its board. So far it
// holds the binding and takes what the layer hands to the writer.
#include <cstdint>

#include "boardlib/geometry/line_array.h"

namespace qsb {

class Layer;
class CircuitBoard;
struct ShapeTables;

class Gerber {
 public:
  Gerber(Layer* layer, CircuitBoard* board) : layer_(layer), board_(board) {}
  Layer* pfLayer() const { return layer_; }
  CircuitBoard* pfCircuitBoard() const { return board_; }

  // The writer of a layer's artwork: the line array with the board's shape tables. So far it
  // only notes what it was handed (records and tables) and writes nothing.
  void psWriteGerber(const LineArray& lines, const ShapeTables& tables) {
    recordsHanded_ = static_cast<int32_t>(lines.size());
    tablesHanded_ = &tables;
  }
  int32_t pfRecordsHanded() const { return recordsHanded_; }
  const ShapeTables* pfTablesHanded() const { return tablesHanded_; }

 private:
  Layer* layer_;
  CircuitBoard* board_;
  int32_t recordsHanded_ = -1;
  const ShapeTables* tablesHanded_ = nullptr;
};

}  // namespace qsb
