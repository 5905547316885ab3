// The GenCAD test pins (test points of the board's main test-point set) and mechanical holes
// (drill points of the board's mechanical and tooling drill tables).
#include <memory>
#include <string>

#include "boardlib/enums/drills.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/gencad/gencad_frame.h"
#include "cadreader/gencad/gencad_names.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

// The number a test pin placed nowhere carries: as its name, or as both of its coordinates.
constexpr const char* kUnplaced = "-32767";

std::shared_ptr<qsb::Drill> pfGetToolingDrill(qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  for (const auto& drill : *board->DrillCollection())
    if (drill->HoleType() == qsb::qviGCHoleType::qvHTTooling) return drill;
  return nullptr;
}

namespace {
void SetUpTable(qsb::Drill& drill, const char* name, qsb::qviGCHoleType type) {
  drill.SetFromLayer("Top");
  drill.SetToLayer("Bottom");
  drill.SetHoleType(type);
  drill.SetView(qsb::qviDrillView::qvDrillViewAll);
  drill.SetName(name);
}
}  // namespace

std::shared_ptr<qsb::Drill> pfGetOrAddMechDrill(qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  auto drills = board->DrillCollection();
  if (auto drill = drills->Item("MEDK|")) return drill;
  auto drill = drills->Add("", "MEDK|");
  if (drill) SetUpTable(*drill, "Mech", qsb::qviGCHoleType::qvHTMechanical);
  return drill;
}

std::shared_ptr<qsb::Drill> pfGetOrAddToolingDrill(qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  if (auto drill = pfGetToolingDrill(board)) return drill;
  auto drill = board->DrillCollection()->Add("", "");
  if (drill) SetUpTable(*drill, "Tooling", qsb::qviGCHoleType::qvHTTooling);
  return drill;
}

void LoadTestPinsSection(Block& block, const std::string& endWord) {
  static constexpr const char* kName = "Test Pins";
  auto board = ImportContext().gCircuitBoard;
  std::shared_ptr<qsb::Fixture> set = board ? gfDRGetFixture(*board, "MFK|") : nullptr;
  WalkSection(block, endWord, [&](const Words& w) {
    if (!w.Is(0, "TESTPIN")) return;
    std::string x, y, size;
    int32_t index = 0;
    Step(block, kName, [&] {
      if (w.At(1) == kUnplaced) {
        x = y = "0";
        return;
      }
      x = w.At(2);
      y = w.At(3);
      // Coordinates of the unplaced number would stand the pin 32767 units off the board.
      if (x == kUnplaced && y == kUnplaced) x = y = "0";
    });
    Step(block, kName, [&] {
      const std::string& word = w.At(7);
      size = platform::ContainsNoCase(word, "100")  ? "100"
             : platform::ContainsNoCase(word, "75") ? "75"
             : platform::ContainsNoCase(word, "50") ? "50"
                                                    : "100";
    });
    Step(block, kName, [&] {
      if (!set) Fail("no test-point set");
      if (size.empty() || x.empty()) Fail("no probe size or position");
      // The layer is the ninth word; a line of eight words gives its eighth word (word 7).
      const std::string& layer = w.Count() >= 9 ? w.Param(8) : w.At(7);
      index = set->TestProbe(w.At(1), "ICT", size, "0", "0", layer, "", "", gfDRBuildXYString(x, y));
    });
    if (index > 0 && !w.Param(4).empty()) {
      Step(block, kName, [&] {
        if (auto net = ReadNames().LookUpNet(*board->Nets(), w.Param(4))) set->SetTPPNetID(index, net->ID());
      });
    }
  });
}

namespace {
// A fiducial: a via of the board's net "Fiducial" on the pad's stack for its side.
void AddFiducial(Block& block, const Words& w, qsb::CircuitBoard* board) {
  static constexpr const char* kName = "Mech";
  qsb::PadStacks* stacks = ImportContext().gPadStacks;
  std::shared_ptr<qsb::Net> net;
  Step(block, kName, [&] {
    if (!board || !board->Nets()) Fail("no current board");
    net = board->Nets()->Item("Fiducial");
    if (!net) net = board->Nets()->Add("Fiducial", 0);
  });
  // The stack of the pad for the fiducial's side, else the pad's own; none: passed over.
  const std::string& pad = w.Param(2);
  const std::string& layer = w.Param(5);
  std::shared_ptr<qsb::PadStack> stack;
  if (stacks && !pad.empty()) {
    if (platform::EqualsNoCase(layer, "TOP"))
      stack = stacks->Item(pad + "_TOP");
    else if (platform::EqualsNoCase(layer, "BOTTOM"))
      stack = stacks->Item(pad + "_BOTTOM");
    if (!stack) stack = stacks->Item(pad);
  }
  if (!stack) return;
  if (stack->PadStackType() == "PADDEF" && stack->LayersRef().empty()) stack->SetLayersRef(layer);
  Step(block, kName, [&] {
    if (!net) Fail("no fiducial net");
    net->Via(w.At(1), stack->Key(), "", "",
                    gfDRBuildPositionString(w.At(3), w.At(4), w.Param(6)));
  });
}
}  // namespace

void LoadMechSection(Block& block, const std::string& endWord, qsb::CircuitBoard* board) {
  static constexpr const char* kName = "Mech";
  std::shared_ptr<qsb::Drill> mech, tooling;
  WalkSection(block, endWord, [&](const Words& w) {
    if (w.Is(0, "FID")) {
      AddFiducial(block, w, board);
      return;
    }
    const bool hole = w.Is(0, "HOLE");
    if (!hole && !w.Is(0, "FHOLE")) return;
    Step(block, kName, [&] {
      auto& table = hole ? mech : tooling;
      if (!table) table = hole ? pfGetOrAddMechDrill(board) : pfGetOrAddToolingDrill(board);
      if (!table) Fail("no drill table");
      const qsb::Header* header = ImportContext().gHeader;
      const float factor = header ? header->ConversionFactor() : 1.0f;
      auto inches = [&](int32_t i) { return SingleOf(static_cast<double>(SingleOf(gfDRLeadingValue(w.At(i)))) * factor); };
      const float x = inches(1), y = inches(2), diameter = inches(3);
      if (!table->DrillAdd(x, y, diameter, false, 0)) Fail("drill point not added");
    });
  });
}

}  // namespace qdr::gencad
