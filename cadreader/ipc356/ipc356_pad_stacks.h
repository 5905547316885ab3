#pragma once
// Pad shapes and pad stacks of IPC-D-356A pad records (317, 327 and their continuations 017,
// 027): each record's primitive, hole and layer key, its own pad stack, and the pad group of one
// feature that becomes the pad stack its pin, via or test pad refers to.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qsb {
class Net;
class Part;
}  // namespace qsb

namespace qdr {

struct IPCRecord;

// One record of an open pad group.
struct IPCPadGroupEntry {
  std::string PadStackName;
  std::string LayerKey;
  std::string PrimitiveName;
  std::string HoleName;
  int32_t Access = 0;  // 1 top, 2 bottom, 3 both sides
  int16_t OpCode = 0;
  bool PartFlag = false;
  std::string Pin;
  std::string Position;
  std::shared_ptr<qsb::Part> Part;
  std::shared_ptr<qsb::Net> Net;
  int64_t Line = 0;  // the record's line in the file
};

// The shape of a pad record as its pad definitions tell it apart: the layer key and the sizes
// (as stored, bit for bit).
struct IPCPadShape {
  std::string LayerKey;
  float Width = 0, Height = 0, Hole = 0;
  bool Rectangle = false;
  bool operator==(const IPCPadShape& o) const;
};
struct IPCPadShapeHash {
  size_t operator()(const IPCPadShape& shape) const;
};
// The names a shape's definitions were given.
struct IPCPadNames {
  std::string PrimitiveName, HoleName, PadStackName;
};

// The pad state of one load.
struct IPCPadState {
  std::string LastPrimitive;
  bool MaskLatch = false;
  std::vector<IPCPadGroupEntry> Group;
  // The shapes whose primitive, hole and pad stack are in the library: a board's many pads of a
  // few shapes make their names and look their definitions up once per shape, not per record.
  std::unordered_map<IPCPadShape, IPCPadNames, IPCPadShapeHash> Defined;
  void Reset() { *this = IPCPadState(); }
};

// A size in thousandths of an inch, rounded half to even.
std::string pfThousandths(float inches);
// The layer key of a record ("TOP", "BOTTOM", "AT", "TTM", "BTM", "ATM", "ATTM", "ATBM"; "" for
// no access). A top pad with mask code 1 or a bottom pad with code 2 sets the latch.
std::string pfLayerStackKey(const IPCRecord& record, bool& latch);

// The record's primitive, hole and pad stack in the product's library; its hole is its own.
// Gives the pad stack name, the layer key, the primitive name and the hole name.
void psDefineIPCPad(const IPCRecord& record, IPCPadState& state, IPCPadGroupEntry& entry);
// Appends a record to the group (a 317 or 327 record finishes the open group first).
void psIncPadStack(IPCPadState& state, IPCPadGroupEntry entry);
// The name of a combined pad stack: "PS", the last hole, then layer key and primitive of every
// single-side entry.
std::string pfPadStackKey(const std::vector<IPCPadGroupEntry>& group);
// Finishes the group: its pad stack and the reference of its first record.
void psRunPadStack(IPCPadState& state);

}  // namespace qdr
