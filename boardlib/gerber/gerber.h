#pragma once
// The Gerber artwork reader and writer of one layer, bound to the layer and its board. So far it
// only holds the binding.
namespace qsb {

class Layer;
class CircuitBoard;

class Gerber {
 public:
  Gerber(Layer* layer, CircuitBoard* board) : layer_(layer), board_(board) {}
  Layer* pfLayer() const { return layer_; }
  CircuitBoard* pfCircuitBoard() const { return board_; }

 private:
  Layer* layer_;
  CircuitBoard* board_;
};

}  // namespace qsb
