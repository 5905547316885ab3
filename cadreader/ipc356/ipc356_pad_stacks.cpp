/*
 * Turns pad records into primitives, holes and pad stacks of the library, then places the pins,
 * vias and test pads that use them. Each record passes through psDefineIPCPad and then
 * psIncPadStack, which gathers a feature's records until the next 317 or 327 arrives and
 * psRunPadStack finishes the group. IPCPadState carries the mask latch, the open group and the
 * known shapes from record to record, so records must come in file order. The last group has no
 * successor, so the caller must run psRunPadStack once more at the end.
 */
#include "cadreader/ipc356/ipc356_pad_stacks.h"

#include <cstring>
#include <exception>
#include <functional>

#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/ipc356/ipc356_reader.h"
#include "platform/core/conversions.h"

namespace qdr {

// 0.06 gives "60", and 0.0625, exactly halfway at 62.5, gives "62".
std::string pfThousandths(float inches) {
  return platform::FormatInt(
      static_cast<int64_t>(platform::RoundHalfEven(static_cast<double>(inches) * 1000.0)));
}

// The latch changes how later codes are read, and nothing here clears it. A top pad with code 0 is
// "TTM" at first, but "TOP" once a top pad with code 1 has been seen; code 3 swaps the other way.
// Without a mask field the key names copper only and the latch plays no part.
std::string pfLayerStackKey(const IPCRecord& record, bool& latch) {
  const int32_t access = record.Access;
  if (access < 1 || access > 3) return {};
  if (!record.SolderMask) return access == 1 ? "TOP" : access == 2 ? "BOTTOM" : "AT";
  const int16_t code = record.SolderMaskCode;
  if (access == 1) {
    if (code == 1) latch = true;
    if (code == 0) return latch ? "TOP" : "TTM";
    if (code == 3) return latch ? "TTM" : "TOP";
    return "TTM";
  }
  if (access == 2) {
    if (code == 2) latch = true;
    if (code == 0) return latch ? "BOTTOM" : "BTM";
    if (code == 3) return latch ? "BTM" : "BOTTOM";
    return "BTM";
  }
  // Pads on both sides read the latch but do not set it. Code 1 gives "ATBM" before the latch and
  // "ATTM" after it.
  switch (code) {
    case 0: return latch ? "AT" : "ATM";
    case 1: return latch ? "ATTM" : "ATBM";
    case 2: return latch ? "ATBM" : "ATTM";
    default: return latch ? "ATM" : "AT";
  }
}

bool IPCPadShape::operator==(const IPCPadShape& o) const {
  // Comparing bits keeps equality in step with the hash, which also works on bits: 0.0 and -0.0
  // would be equal by value but hash differently.
  const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  return LayerKey == o.LayerKey && same(Width, o.Width) && same(Height, o.Height) && same(Hole, o.Hole) &&
         Rectangle == o.Rectangle;
}

size_t IPCPadShapeHash::operator()(const IPCPadShape& shape) const {
  size_t h = std::hash<std::string>()(shape.LayerKey);
  for (const float f : {shape.Width, shape.Height, shape.Hole}) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    // Each size is mixed in after a multiplication, so swapping width and height normally changes
    // the hash.
    h = h * 1000003u ^ bits;
  }
  return h * 31u + (shape.Rectangle ? 1u : 0u);
}

namespace {

// Defines the record's primitive, hole and pad stack where the library lacks them and gives
// their names.
void DefineNewPad(const IPCRecord& record, IPCPadState& state, IPCPadGroupEntry& entry) {
  DRImportContext& c = ImportContext();
  qsb::Primitives* primitives = c.gPrimitives;
  qsb::PadStacks* padStacks = c.gPadStacks;
  const std::string width = pfThousandths(record.PadWidth);
  // A rectangle of 0.06 by 0.03 becomes "R60x30", a circle of 0.06 "C60".
  entry.PrimitiveName = record.Rectangle ? "R" + width + "x" + pfThousandths(record.PadHeight) : "C" + width;
  if (entry.PrimitiveName != state.LastPrimitive) {
    // Names carry rounded sizes, so 0.0601 and 0.0604 share "C60" and the first one defined sets
    // the real size.
    if (primitives && !primitives->Item(entry.PrimitiveName)) {
      if (record.Rectangle)
        primitives->RectCenterDef(entry.PrimitiveName, gfDRNumberText(record.PadWidth),
                                  gfDRNumberText(record.PadHeight));
      else
        primitives->CircleDef(entry.PrimitiveName, gfDRNumberText(record.PadWidth));
    }
    state.LastPrimitive = entry.PrimitiveName;
  }
  // Each record has its own hole: a pad without a drill carries none from the record before.
  entry.HoleName.clear();
  if (record.HoleDiam > 0) {
    entry.HoleName = "HD" + pfThousandths(record.HoleDiam);
    // The circle and the hole definition share a name and are made together, so finding the circle
    // stands for both.
    if (primitives && !primitives->Item(entry.HoleName)) {
      primitives->CircleDef(entry.HoleName, gfDRNumberText(record.HoleDiam));
      if (padStacks) padStacks->HoleDef(entry.HoleName, "ELECTRICAL", entry.HoleName, "", "", "AT");
    }
  }
  // Pads of one shape with different holes are different pad stacks.
  entry.PadStackName = "PS" + entry.HoleName + entry.LayerKey + entry.PrimitiveName;
  if (!padStacks || padStacks->Item(entry.PadStackName)) return;
  // A drilled or two-sided pad needs a full stack that can take a hole reference. A surface pad on
  // one side is written with a single PadDef.
  if (!entry.HoleName.empty() || record.Access == 3) {
    auto stack = padStacks->PadStack(entry.PadStackName);
    if (!stack) return;
    if (!entry.HoleName.empty()) stack->HoleRef(entry.HoleName, "(0,0)");
    stack->Pad(entry.LayerKey, entry.PrimitiveName, "", "", "", "", "(0,0)");
  } else {
    padStacks->PadDef(entry.PadStackName, entry.LayerKey, entry.PrimitiveName);
  }
}

// The shape's definitions all stand in the library: a record of the same shape would define
// nothing more.
bool Defined(const IPCPadGroupEntry& entry) {
  DRImportContext& c = ImportContext();
  return c.gPrimitives && c.gPadStacks && c.gPrimitives->Item(entry.PrimitiveName) &&
         (entry.HoleName.empty() || c.gPrimitives->Item(entry.HoleName)) && c.gPadStacks->Item(entry.PadStackName);
}

}  // namespace

// The layer key is worked out before the look-up even for known shapes, because it is part of the
// shape and the call may set the latch.
void psDefineIPCPad(const IPCRecord& record, IPCPadState& state, IPCPadGroupEntry& entry) {
  entry.LayerKey = pfLayerStackKey(record, state.MaskLatch);
  entry.Access = record.Access;
  IPCPadShape shape{entry.LayerKey, record.PadWidth, record.PadHeight, record.HoleDiam, record.Rectangle};
  if (auto known = state.Defined.find(shape); known != state.Defined.end()) {
    entry.PrimitiveName = known->second.PrimitiveName;
    entry.HoleName = known->second.HoleName;
    entry.PadStackName = known->second.PadStackName;
    state.LastPrimitive = entry.PrimitiveName;
    return;
  }
  DefineNewPad(record, state, entry);
  // A shape is remembered only when its definitions are really found in the library, so after a
  // failed one the next record of that shape tries again.
  if (Defined(entry))
    state.Defined.emplace(std::move(shape), IPCPadNames{entry.PrimitiveName, entry.HoleName, entry.PadStackName});
}

// Records 17 and 27 join the open group. The clear is needed here because psRunPadStack leaves the
// group as it is.
void psIncPadStack(IPCPadState& state, IPCPadGroupEntry entry) {
  if (entry.OpCode == 317 || entry.OpCode == 327) {
    psRunPadStack(state);
    state.Group.clear();
  }
  state.Group.push_back(std::move(entry));
}

// A hole "HD35" with "C60" on top and "C50" on the bottom gives "PSHD35TOPC60BOTTOMC50". Two-sided
// entries add only their hole. The choice of entries must match the pads added in psRunPadStack,
// or one name could stand for different stacks.
std::string pfPadStackKey(const std::vector<IPCPadGroupEntry>& group) {
  std::string hole;
  for (const auto& e : group)
    if (!e.HoleName.empty()) hole = e.HoleName;
  std::string name = "PS" + hole;
  for (const auto& e : group)
    if (e.Access == 1 || e.Access == 2) name += e.LayerKey + e.PrimitiveName;
  return name;
}

namespace {
// A step of finishing a group that fails is skipped; the next one runs.
template <typename F>
void Quietly(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}
}  // namespace

void psRunPadStack(IPCPadState& state) {
  if (state.Group.empty()) return;
  const auto& group = state.Group;
  std::string name = group.front().PadStackName;
  // A single record already has its own stack from psDefineIPCPad; only a group of two or more
  // needs a combined one.
  if (group.size() >= 2) {
    name = pfPadStackKey(group);
    qsb::PadStacks* padStacks = ImportContext().gPadStacks;
    Quietly([&] {
      // An earlier feature with the same pads and hole has already built this stack, so it is
      // shared.
      if (!padStacks || padStacks->Item(name)) return;
      auto stack = padStacks->PadStack(name);
      if (!stack) return;
      std::string hole;
      for (const auto& e : group) {
        if (!e.HoleName.empty()) hole = e.HoleName;
        if (e.Access == 1 || e.Access == 2) stack->Pad(e.LayerKey, e.PrimitiveName, "", "", "", "", "(0,0)");
      }
      if (!hole.empty()) stack->HoleRef(hole, "(0,0)");
    });
  }
  const IPCPadGroupEntry& first = group.front();
  // A group that starts with a continuation record has no feature of its own to place, so nothing
  // refers to its stack.
  if (first.OpCode != 317 && first.OpCode != 327) return;
  Quietly([&] {
    // The first record alone decides pin, position and net. A part pin without a net passes net
    // number 0. Off a part, 317 becomes a via and 327 a test pad, and without a net neither is
    // added.
    if (first.PartFlag) {
      if (first.Part)
        first.Part->PadStackRef(name, first.Pin, first.Position, first.Net ? first.Net->ID() : 0, first.Line);
    } else if (first.Net) {
      if (first.OpCode == 317)
        first.Net->Via("", name, "", "Accessible", first.Position);
      else
        first.Net->TestPad("", name, "", "Accessible", first.Position);
    }
  });
}

}  // namespace qdr
