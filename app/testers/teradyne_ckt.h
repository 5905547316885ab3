#pragma once
// The Teradyne circuit file (CKT): the comment header with the tester type, "%CIRCUIT;" with the
// supplies as EXT nodes and one line per part (component type at column 20, the nodes of its
// probed pins from column 30), "%VALUE;" with the parallel groups and one value and message
// line per part, and "%ADAPTOR" with the clocks and one F line per nail. One test-point set
// serves the whole file; the parallel marks are the writer's, the board is not changed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/testers/teradyne_frame.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Part;
}  // namespace qsb

namespace qx {

class clsParallelParts;

// "2286", "2287", "128LX" or "None" by the tester key.
std::string gfTeradyneTesterTypeText(const std::string& testerKey);

class TeradyneCKTWriter {
 public:
  TeradyneCKTWriter(qsb::CircuitBoard& board, qsb::Fixture* set, const std::string& testerKey,
                    TeradyneLines& out)
      : board_(board), set_(set), testerKey_(testerKey), out_(out) {}

  // The board whose groups and parts the value section and the message lines list (null: the
  // file's board).
  void SetBoundBoard(qsb::CircuitBoard* board) { bound_ = board; }
  void PrintHeader(const std::string& date = {});
  // The circuit section, its own progress run over the board's parts; false when `step` stops it.
  bool PrintCircuit(int32_t typeColumn = 20, int32_t nodeColumn = 30);
  void PrintValueGroups(const std::vector<const clsParallelParts*>& groups);
  void PrintMessageLines();
  void PrintAdaptor();

  // "UK3", "RNI", "NI", or the device's component type for a visible part whose pins are all
  // probed.
  std::string PartType(qsb::Part& part) const;
  // "label=Nnumber" of the set's first test point on the pin's net; "" when unprobed.
  std::string PinNode(qsb::Part& part, int32_t pin) const;
  const std::map<std::string, std::string>& ParallelMarks() const { return marks_; }

  // The window's progress bar: started with the part count, asked after each part (false stops).
  std::function<void(int32_t count)> showProgress;
  std::function<bool(int32_t done, int32_t total)> step;

 private:
  static std::string NodeName(int32_t netID) { return "N" + std::to_string(netID); }
  // One part's line: the type at typeColumn, its probed pins' nodes from nodeColumn, wrapped at 76.
  void PrintCircuitLine(qsb::Part& part, int32_t typeColumn, int32_t nodeColumn);
  bool NetProbed(int32_t netID) const;
  qsb::CircuitBoard& Bound() const { return bound_ ? *bound_ : board_; }

  qsb::CircuitBoard& board_;
  qsb::Fixture* set_;
  qsb::CircuitBoard* bound_ = nullptr;
  std::string testerKey_;
  TeradyneLines& out_;
  std::map<std::string, std::string> marks_;
};

}  // namespace qx
