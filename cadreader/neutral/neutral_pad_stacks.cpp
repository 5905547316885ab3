// PAD, P_SHAPE and HOLE records; the via pad stacks of each layer span and their layer sets.
#include <memory>

#include "boardlib/enums/drills.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/neutral/neutral_load.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::neutral {

namespace {

// Throws instead of returning null, so a pad record met without a library is logged and skipped by
// the load loop. psBuildViaPadStacks runs outside that loop's catch and therefore tests the
// pointer itself.
qsb::PadStacks& Library() {
  qsb::PadStacks* padStacks = ImportContext().gPadStacks;
  if (!padStacks) Unreadable("no pad stack library");
  return *padStacks;
}

std::shared_ptr<qsb::PadStack> NewPadStack(const std::string& name) {
  auto stack = Library().PadStack(name);
  if (!stack) Unreadable("pad stack " + name + " cannot be added");
  return stack;
}

// Sets what the P_SHAPE records after it depend on: padStack takes their shapes, padName is the
// key they are kept under, and thruPad decides whether their layers are registered. A VIA gets a
// hole whenever its drill is above zero; a PIN gets one only when its hole kind is "Thru".
void PadLine(NeutralLoad& load, const Record& record) {
  const bool kindGiven = record.Count() >= 2;
  const std::string& kind = record.Param(1);
  if (kindGiven && kind != "VIA" && kind != "PIN") return;  // selects nothing, whatever words follow
  // A pad record that cannot be read selects no pad: its shapes must not go to the pad before it.
  load.padStack.reset();
  load.padName.clear();
  load.thruPad = false;
  if (!kindGiven) Unreadable("missing word 1");
  const std::string& name = record.At(2);
  const std::string& holeKind = record.Param(3);
  const std::string& drill = record.Param(4);
  qsb::PadStacks& library = Library();
  // Every record of the name adds to what the vias of the pad get; only a drilled VIA record
  // gives them a (new) hole.
  PadRecord& pad = load.pads[name];
  const std::string holeName = "HD" + name;
  if (kind == "VIA") {
    load.padStack = NewPadStack(name);
    load.padName = name;
    load.thruPad = false;
    // A VIA without a positive drill still gets its pad stack, and a hole noted by an earlier VIA
    // record of the same name stays in place.
    if (gfDRLeadingValue(drill) > 0) {
      const std::string primitive = gfDRAddPrimitive("CIRCLE", drill, "");
      library.HoleDef(holeName, "ELECTRICAL", primitive);
      load.padStack->HoleRef(holeName, "(0,0)");
      // Kept because psBuildViaPadStacks defines a separate hole for each span from this name and
      // primitive. The PIN branch stores neither, so a PIN record gives vias shapes but no hole.
      pad.HoleName = holeName;
      pad.HolePrimitive = primitive;
      load.thruPad = holeKind == "Thru";
    }
    return;
  }
  if (holeKind != "Thru") {
    load.thruPad = false;
    load.padStack = NewPadStack(name);
    load.padName = name;
    return;
  }
  const std::string primitive = gfDRAddPrimitive("CIRCLE", drill, "");
  load.thruPad = true;
  library.HoleDef(holeName, "ELECTRICAL", primitive);
  load.padStack = NewPadStack(name);
  load.padName = name;
  load.padStack->HoleRef(holeName, "(0,0)");
}

void ShapeLine(NeutralLoad& load, const Record& record) {
  // The keyword counts as word 0, so five words guarantee At(1) to At(4); word 5 and the centre
  // stay optional.
  record.Require(5);
  if (!load.padStack) Unreadable("a pad shape before its pad");
  const std::string& padWord = record.At(1);
  const std::string& layer = record.At(2);
  const std::string primitive = gfDRAddPrimitive(record.At(3), record.At(4), record.Param(5));
  std::string x = "0", y = "0";
  // Offsets are read only after the word CENTER, and a missing one stays "0": with "0.5" as word 7
  // and no word 8, the position is built from 0.5 and 0.
  if (record.Param(6) == "CENTER") {
    if (record.Count() > 7) x = record.Param(7);
    if (record.Count() > 8) y = record.Param(8);
  }
  const std::string position = gfDRBuildPositionString(x, y, "");
  load.padStack->Pad(layer, primitive, "", "", "", "", position);
  if (load.thruPad) psAddLayer(load, layer);
  // The shape is kept as well as added, since the via spans are built after the last record and
  // pick their shapes from this list by layer.
  load.pads[load.padName].Shapes.push_back(PadShape{layer, primitive, position});
  // The side pad stacks hold the shape of the pad's last shape record.
  qsb::PadStacks& library = Library();
  for (const char* side : {"QX_TOPTRACELAYER", "QX_BOTTOMTRACELAYER"}) {
    auto sideStack = library.PadStack(padWord + side);
    if (sideStack) sideStack->PadDef(side, primitive, "", "", "", "");
  }
}

// With main set, the type alone is not enough: the name must also contain "Main", in any letter
// case. Otherwise the first table of the type is taken.
std::shared_ptr<qsb::Drill> FindDrill(qsb::CircuitBoard& board, qsb::qviGCHoleType type, bool main) {
  for (const auto& drill : *board.DrillCollection())
    if (drill->HoleType() == type && (!main || platform::ContainsNoCase(drill->Name(), "Main"))) return drill;
  return nullptr;
}

std::shared_ptr<qsb::Drill> GetOrAddDrill(qsb::CircuitBoard& board, bool main) {
  const auto type = main ? qsb::qviGCHoleType::qvHTElectrical : qsb::qviGCHoleType::qvHTTooling;
  if (auto drill = FindDrill(board, type, main)) return drill;
  auto drill = board.DrillCollection()->Add(main ? "1" : "2", "");
  if (!drill) Unreadable("no drill table");
  // The name and type set here are what FindDrill looks for; without them the next HOLE record
  // would not find the table and would try to add it again.
  drill->SetName(main ? "Main" : "Tooling");
  drill->SetFromLayer("Top");
  drill->SetToLayer("Bottom");
  drill->SetHoleType(type);
  drill->SetView(qsb::qviDrillView::qvDrillViewAll);
  return drill;
}

}  // namespace

void psPadStackLine(NeutralLoad& load, const Record& record) {
  if (record.Keyword() == "PAD")
    PadLine(load, record);
  else if (record.Keyword() == "P_SHAPE")
    ShapeLine(load, record);
}

void psHoleLine(NeutralLoad& load, const Record& record) {
  auto board = CurrentBoard();
  if (!board) Unreadable("no board");
  auto tooling = GetOrAddDrill(*board, false);
  auto main = GetOrAddDrill(*board, true);
  if (record.Count() < 5) return;  // no place or size: no hole, the tables are made all the same
  const std::string& kind = record.At(1);
  // Holes are stored in converted units, unlike pad sizes, which stay text. With a unitFactor of
  // 0.001 the word "1500" becomes 1.5. The value is rounded to single before the product and again
  // after it.
  const float x = gfDRSingle(static_cast<double>(gfDRSingle(gfDRLeadingValue(record.At(2)))) * load.unitFactor);
  const float y = gfDRSingle(static_cast<double>(gfDRSingle(gfDRLeadingValue(record.At(3)))) * load.unitFactor);
  const float diameter = gfDRSingle(static_cast<double>(gfDRSingle(gfDRLeadingValue(record.At(4)))) * load.unitFactor);
  std::shared_ptr<qsb::Drill> table = kind == "NPTH" ? tooling : kind == "PTH" ? main : nullptr;
  // Only records of exactly five words, of kind PTH or NPTH and with a positive diameter, make a
  // hole; the others are dropped without an error entry.
  if (!table || record.Count() != 5 || diameter <= 0) return;
  // Plated through holes are plated.
  if (table->FindDrillPoint(x, y) == 0) table->DrillAdd(x, y, diameter, kind == "PTH");
}

// Returns the name of the span's pad stack and notes each combination of pad, from and to just
// once. The stack gets its shapes and hole later, in psBuildViaPadStacks. The order of the two
// layers counts: 1 to 4 and 4 to 1 are separate spans.
std::string pfAddViaPadStack(NeutralLoad& load, const std::string& padName, int16_t from, int16_t to) {
  for (const ViaSpan& span : load.vias)
    if (span.PadName == padName && span.From == from && span.To == to) return span.Name();
  load.vias.push_back(ViaSpan{padName, from, to});
  return load.vias.back().Name();
}

void psBuildViaPadStacks(NeutralLoad& load) {
  qsb::PadStacks* library = ImportContext().gPadStacks;
  if (!library) return;
  for (const ViaSpan& span : load.vias) {
    const std::string name = span.Name();
    auto stack = library->PadStack(name);
    if (!stack) continue;
    // The pad's records count wherever they stand in the file.
    auto pad = load.pads.find(span.PadName);
    if (pad == load.pads.end()) continue;
    for (const PadShape& shape : pad->second.Shapes) {
      // An unlisted layer has number 0 and so falls outside a span that starts at 1 or higher.
      // With layers numbered 1, 2 and 3, a span from 1 to 2 takes the shapes on the first two and
      // leaves out the third.
      const int32_t n = pfGetLayerNum(load, shape.Layer);
      if (n >= span.From && n <= span.To)
        stack->Pad(shape.Layer, shape.Primitive, "", "", "", "", shape.Position);
    }
    if (!pad->second.HoleName.empty()) {
      // The span is part of the hole's name, so spans of one pad do not share a definition: pad
      // "V1" from 1 to 2 gives "HDV1_1_2".
      const std::string hole =
          pad->second.HoleName + "_" + platform::FormatInt(span.From) + "_" + platform::FormatInt(span.To);
      library->HoleDef(hole, "ELECTRICAL", pad->second.HolePrimitive, "", "", name);
      stack->HoleRef(hole, "(0,0)");
    }
  }
}

// Layer sets carry the same names as the via pad stacks. The span list belongs to the whole load,
// so each board passed in goes through the same spans.
void psSetCBLayerSets(const NeutralLoad& load, qsb::CircuitBoard& board) {
  auto layers = board.Layers();
  for (const ViaSpan& span : load.vias) {
    const std::string name = span.Name();
    auto set = gfLayerSet(layers, name);
    auto pad = load.pads.find(span.PadName);
    if (!set || pad == load.pads.end()) continue;
    for (const PadShape& shape : pad->second.Shapes) set->Layer(shape.Layer);
  }
}

}  // namespace qdr::neutral
