/*
 * Makes names for test pads and performs small pad edits on a board's layers. A name is either
 * taken from a one-pin part at the pad's position or built from a prefix for the kind and a
 * running number, which the caller keeps and passes by reference from call to call. For nets,
 * gsSetPadNetBothSides uses gfGetOppositeLayer to find the counterpart of a pad that goes through
 * the board.
 */
#include "app/model/test_pad_name.h"

#include "app/base/model_lookups.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

namespace {

constexpr int32_t kPadWithoutNetAbove = 8388607;

const char* TestPadNamePrefix(int32_t kind) {
  // Indexed by kind, so a new entry also needs the upper bound of 10 below raised.
  static const char* const kPrefixes[] = {"", "TP", "Via", "THL", "FI", "SMP", "THP", "BVia", "BD", "BDV", "BP"};
  return kind >= 0 && kind <= 10 ? kPrefixes[kind] : "";
}

bool TestPadKindLooksForPart(int32_t kind) { return kind == 1 || (kind >= 8 && kind <= 10); }

bool BoardHasPartNamed(qsb::CircuitBoard* board, const std::string& name) {
  return board && board->Parts() && board->Parts()->LookUp(name) != nullptr;
}

// Prefix + the next number; while `skipPartNames`, numbers that name a part are passed over.
std::string NextTestPadName(qsb::CircuitBoard* board, const std::string& prefix, int32_t& number,
                            bool skipPartNames) {
  // The number held is the last one used, so it is raised before use. With prefix "TP", number 4
  // and parts named TP5 and TP6, the result is "TP7" and the number becomes 7.
  ++number;
  while (skipPartNames && BoardHasPartNamed(board, prefix + std::to_string(number))) ++number;
  return prefix + std::to_string(number);
}

// "TP", one digit, then anything (case counting).
bool IsNumberedTestPointName(const std::string& name) {
  // "TP1" and "TP1A" pass; "tp1" and "TPA" do not.
  return name.size() >= 3 && name[0] == 'T' && name[1] == 'P' && name[2] >= '0' && name[2] <= '9';
}

}  // namespace

std::string gfGetTestPadName(qsb::CircuitBoard* CB, int32_t PadKind, float X, float Y, int32_t Side,
                             int32_t& Number, int32_t& PadClass) {
  const std::string prefix = TestPadNamePrefix(PadKind);
  std::shared_ptr<qsb::Part> part;
  if (TestPadKindLooksForPart(PadKind) && CB && CB->Parts())
    part = CB->Parts()->Find(X, Y, static_cast<qsb::qviSides>(Side), 0.0f);
  // With no part at the point, only kind 1 passes over numbers that already name a part; other
  // kinds take the next number as it comes.
  if (!part) return NextTestPadName(CB, prefix, Number, PadKind == 1);
  // The part's own name is used and Number is not advanced. A pad class other than 0 is left as
  // the caller set it.
  if (part->PinCount() == 1) {
    if (IsNumberedTestPointName(part->Name()) && PadClass == 0) PadClass = 3;
    return part->Name();
  }
  // A part with another pin count cannot lend its name to one pad, so a number is used, avoiding
  // names that parts already have.
  return NextTestPadName(CB, prefix, Number, true);
}

std::string gfGetTestPadName(qsb::CircuitBoard* CB, int32_t PadKind, float X, float Y, int32_t Side,
                             int32_t& Number) {
  // Starts at 0 and is dropped afterwards, for callers that do not need the class.
  int32_t padClass = 0;
  return gfGetTestPadName(CB, PadKind, X, Y, Side, Number, padClass);
}

std::shared_ptr<qsb::Layer> gfGetOppositeLayer(qsb::CircuitBoard* board, const qsb::Layer* layer) {
  if (!board || !layer || !board->Layers()) return nullptr;
  // A layer on neither outer surface has no opposite and gives null.
  qsb::qviSides other;
  if (layer->Surface() == qsb::qviSides::qvTop)
    other = qsb::qviSides::qvBottom;
  else if (layer->Surface() == qsb::qviSides::qvBottom)
    other = qsb::qviSides::qvTop;
  else
    return nullptr;
  for (const auto& candidate : *board->Layers())
    if (candidate && candidate->LayerType() == layer->LayerType() && candidate->Surface() == other)
      return candidate;
  return nullptr;
}

void gsSetPadNetBothSides(qsb::CircuitBoard* board, qsb::Layer* layer, int32_t padIndex, int32_t netID) {
  // Pad numbers start at 1, which is also why a FindPad result counts as a hit only above 0.
  if (!layer || padIndex < 1) return;
  layer->SetPadNetID(padIndex, netID);
  const auto type = layer->QVPadType(padIndex);
  if (type != qsb::qviPadType::qvPTLeg && type != qsb::qviPadType::qvPTVia) return;
  auto opposite = gfGetOppositeLayer(board, layer);
  if (!opposite) return;
  const int32_t other = opposite->FindPad(layer->PadX(padIndex), layer->PadY(padIndex));
  // A net already present on the other side is never overwritten.
  if (other > 0 && opposite->PadNetID(other) > kPadWithoutNetAbove) opposite->SetPadNetID(other, netID);
}

void gsClearPadTypes(qsb::CircuitBoard* board, int32_t side) {
  auto layer = gfGetSideLayer(board, side);
  if (!layer) return;
  const int32_t count = layer->PadsCount();
  for (int32_t pad = 1; pad <= count; ++pad) layer->ClearPadType(pad);
}

}  // namespace qx
