#pragma once
// One parallel-part group (clsParallelParts): everything on a board that joins one pair of nets
// directly, a whole two-pin part or one element of a multi-pin part's device circuit. The group
// keeps the part IDs and, per part, the pin pairs (pin on the first, lower net; pin on the second
// net; element key), works out the combined impedance from the board's current parts and lists
// its members under a tree node or as report lines. The per-board object builds the groups.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TextWriter;
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Net;
class Part;
}  // namespace qsb

namespace qx {

class clsParallelParts {
 public:
  void SetCB(qsb::CircuitBoard* board) { board_ = board; }
  qsb::CircuitBoard* pfCB() const { return board_; }
  const std::string& Key() const { return key_; }
  // Index 1 the lower, 2 the higher net ID; 0 for any other index.
  int32_t NetID(int32_t index) const;
  std::shared_ptr<qsb::Net> Net(int32_t index) const;
  std::shared_ptr<qsb::Net> ParallelNet(int32_t index) const { return Net(index); }
  // Adds the part when the group does not list it yet, then records the pin pair: one with an
  // element key is appended, one without overwrites the part's current record.
  void AddPart(int32_t partID, const std::string& pin1, const std::string& pin2,
               const std::string& elementKey);
  int32_t PartsCount() const { return static_cast<int32_t>(entries_.size()); }
  // 0 outside 1 .. PartsCount.
  int32_t PartID(int32_t index) const;
  std::shared_ptr<qsb::Part> Part(int32_t index) const;
  // The pin name of the entry's first pin pair on net side 1 or 2; a subscript error for another
  // side or an index outside 1 .. PartsCount.
  std::string Pin(int32_t index, int32_t side) const;
  // True when the part's entry holds a pin pair with exactly that element key.
  bool PartInternalElementIsParallel(int32_t partID, const std::string& elementKey) const;
  // Combined values of the populated members: resistance and inductance in parallel, capacitance
  // added; the contributing names joined by "|" (with largestOnly only the largest of each kind).
  // Values that cannot be combined (an overflow, two impedances that sum to 0, a value that is not
  // a number) raise the matching platform::Error, which RLC, LoImpedance and ExpandParallelParts
  // pass on.
  void Impedance(float& R, float& C, float& L, std::string& RNames, std::string& LNames, std::string& CNames,
                 bool largestOnly) const;
  // "(R:..||L:..||C:..)" with the items that are not 0; "()" for none.
  std::string RLC() const;
  // Combined resistance above 0 and not above the program's low-impedance threshold, or any
  // inductance.
  bool LoImpedance() const;
  // Tree mode (print False): an "Impedance: " child and one node per member under the node. Print
  // mode: the same as indented lines to the file. Always "".
  std::string ExpandParallelParts(platform::TreeView* tree, const platform::TreeNode* node, bool print,
                                  platform::TextWriter* file) const;

  // For the owner that builds the groups.
  void psSetNetID(int32_t index, int32_t netID);
  void psSetKey(const std::string& key) { key_ = key; }

 private:
  struct PinPair {
    std::string pin1, pin2, elementKey;
  };
  struct Entry {
    int32_t partID = 0;
    std::vector<PinPair> pairs;
    int32_t elementCount = 0;
  };
  void PartRLC(qsb::Part* part, float& r, float& l, float& c) const;

  int32_t netIDs_[2] = {0, 0};
  std::vector<Entry> entries_;
  qsb::CircuitBoard* board_ = nullptr;  // non-owning
  std::string key_;
};

// The description the tester outputs print of a group: the combined R, L and C as plain number
// texts (empty for 0), the contributing parts of each kind ("|"-joined, or only the largest of
// each kind with `largestOnly`), and the group's part names appended to `names` (", " between).
void gfDescribeParallelParts(qsb::CircuitBoard& board, const clsParallelParts& group, std::string& rText,
                             std::string& lText, std::string& cText, std::string& names, std::string& rParts,
                             std::string& cParts, std::string& iParts, bool largestOnly);

}  // namespace qx
