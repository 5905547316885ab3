#pragma once
// What the Neutral record procedures share during one load: the words of the record, the current
// board, part, net and pad stack, the trace-layer list, the via pad table, the pads seen and the
// outline being read. Everything starts afresh with each load.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qsb {
class CircuitBoard;
class Fixture;
class GCPolyGon;
class Net;
class PadStack;
class Part;
}  // namespace qsb

namespace qdr::neutral {

// The words of one record; word 0 is the keyword.
class Record {
 public:
  explicit Record(const std::string& line);
  int32_t Count() const { return count_; }
  const std::string& Line() const { return line_; }
  const std::string& Keyword() const { return Param(0); }
  // The word, or "" past the last one.
  const std::string& Param(int32_t index) const;
  // The word; a word past the last one makes the record unreadable.
  const std::string& At(int32_t index) const;
  const std::string& Last() const { return Param(count_ - 1); }
  // Fails unless the record has at least `count` words.
  void Require(int32_t count) const;

 private:
  std::string line_;
  std::vector<std::string> words_;
  int32_t count_ = 0;
};

// A record that cannot be read: the load skips it with an error entry.
[[noreturn]] void Unreadable(const std::string& what);

// One pad shape of a pad: layer word, primitive and position text.
struct PadShape {
  std::string Layer, Primitive, Position;
};

// What the PAD and P_SHAPE records of one pad name gave: the shapes of all its records and the
// hole of its last drilled VIA record.
struct PadRecord {
  std::string HoleName, HolePrimitive;
  std::vector<PadShape> Shapes;
};

// A layer span that vias of a pad use.
struct ViaSpan {
  std::string PadName;
  int16_t From = 0, To = 0;
  std::string Name() const;
};

struct NeutralLoad {
  float unitFactor = 1;
  int32_t boardCount = 0;
  int32_t testPointCount = 0;
  std::vector<std::string> layerNames;  // trace-layer words in order of first use
  std::vector<ViaSpan> vias;
  std::map<std::string, PadRecord> pads;
  std::shared_ptr<qsb::GCPolyGon> outline;
  bool outlineContinues = false;
  std::shared_ptr<qsb::PadStack> padStack;
  std::string padName;
  bool thruPad = false;
  std::shared_ptr<qsb::Part> part;
  std::shared_ptr<qsb::Net> net;
  std::shared_ptr<qsb::Fixture> mainSet, alternateSet;
  const qsb::CircuitBoard* setsBoard = nullptr;  // the board the two sets belong to
};

std::shared_ptr<qsb::CircuitBoard> CurrentBoard();

// ---- Layers ----
void psAddLayer(NeutralLoad& load, const std::string& name);
// A whole-number layer word is its own number; another word its place in the order of first use;
// 0 when it is not in the list.
int32_t pfGetLayerNum(const NeutralLoad& load, const std::string& name);
// The trace layers of the current board: numbered words in their order, the others as first used.
void psAddLayersSingle(NeutralLoad& load);

// ---- Records ----
void psBoardsLine(NeutralLoad& load, const Record& record);
void psPadStackLine(NeutralLoad& load, const Record& record);
void psHoleLine(NeutralLoad& load, const Record& record);
void psComponentLine(NeutralLoad& load, const Record& record);
void psRoutesLine(NeutralLoad& load, const Record& record);
void psTestPointLine(NeutralLoad& load, const Record& record);

// ---- After the last line ----
std::string pfAddViaPadStack(NeutralLoad& load, const std::string& padName, int16_t from, int16_t to);
void psBuildViaPadStacks(NeutralLoad& load);
void psSetCBLayerSets(const NeutralLoad& load, qsb::CircuitBoard& board);

// ---- Helpers ----
// The value of a C_PROP property piece.
std::string pfParseCProp(std::string_view piece, std::string_view key);
// Part and pin of "U1-A-3": "U1" and "A-3".
void psSplitPartPin(const std::string& text, std::string& part, std::string& pin);

}  // namespace qdr::neutral
