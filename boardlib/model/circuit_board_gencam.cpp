// A board's part of a GenCAM load: reading its block of the BOARDS section (holes, outline,
// USING group) and compiling it from the product's library into drill tables, parts, pads and
// traces on layers, nets, holes, pin tables and extents.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/layers_gencam_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_shape_lists.h"
#include "boardlib/gencam/pad_stack_placement.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/board_steps.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/freed_memory.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"

namespace qsb {

namespace {

using T = qviLayerTypes;
using S = qviSides;

// The items of a loop between two yields: a tenth of the count, halves to even, at least 1.
int32_t YieldPeriod(int32_t count) {
  const int32_t period = platform::ToInt32(platform::RoundHalfEven(count / 10.0));
  return period < 1 ? 1 : period;
}

// The drill table of a hole type spanning the board, made with its name when there is none.
std::shared_ptr<Drill> CompileDrill(DrillCollection& drills, qviGCHoleType type, const char* name) {
  std::shared_ptr<Drill> drill =
      type == qviGCHoleType::qvHTElectrical ? drills.MainDrill() : drills.pfFindDrill(type, "Top", "Bottom");
  if (drill) return drill;
  drill = drills.Add(name, name);
  if (!drill) return nullptr;
  drill->SetName(name);
  drill->psSetDrillSpan(1);
  drill->SetFromLayer("Top");
  drill->SetToLayer("Bottom");
  drill->SetHoleType(type);
  drill->psSetDrillLayerSet("All");
  return drill;
}

// The end of a compile that stops: nothing more is held for it.
void EndCompileState() {
  LibraryState& st = State();
  st.gencam.throughDrills = {};
  st.padStackPlacement.mainDrill.reset();
  st.padStackPlacement.mechanicalDrill.reset();
  st.padStackPlacement.toolingDrill.reset();
  st.padStackPlacement.topOuterLayer.reset();
  st.padStackPlacement.bottomOuterLayer.reset();
  // The layers the compile placed on belong to this board: the next board finds its own.
  gsClearGCLayerCompileRefs();
  ModelRootState().compiling = false;
}

}  // namespace

// ---------------------------------------------------------------- the block of BOARDS

void CircuitBoard::psReadGenCAMBoard(const std::vector<GCStatement>& statements, int32_t& index,
                                     Primitives& primitives, const std::vector<GCStatement>& routes,
                                     const std::vector<GCStatement>& components,
                                     const std::vector<GCStatement>& power) {
  psAddLoadProgress(5);
  tag_ = "LoadingGenCAM";
  const int32_t last = static_cast<int32_t>(statements.size()) - 1;
  for (;;) {
    if (index > last) {
      --index;
      psAddLoadProgress(5);
      return;
    }
    const GCStatement& s = statements[static_cast<size_t>(index)];
    switch (s.Code) {
      case 'A':
        if (s.Keyword == "ASSEMBLY") {
          --index;
          return;
        }
        break;
      case 'B':
        if (s.Keyword == "BOARD") {
          --index;
          return;
        }
        break;
      case 'U':
        using_ = s.Params;
        psLoadGenCAMUsing(routes, components, power);
        break;
      case 'O':
        pfAddGenCAMOutline(statements, index, primitives);
        psAddLoadProgress(5);
        break;
      case 'H': {
        // A short HOLE keeps its empty reference, which the compile reports as a missing pad
        // stack; a position that is no point of the table is refused here and reported.
        const std::vector<std::string> fields = gfSplitGCParams(s.Params);
        if (!pfAddGenCAMHole(fields) && fields.size() >= 2)
          gsAddParseError("CircuitBoard", s.Keyword, s.Params, loaderr::kGenCamParsing);
        break;
      }
      default: break;
    }
    ++index;
    if (State().cancelRequested) {
      psReleaseBoardChildren();
      ModelRootState().compiling = false;
      return;
    }
  }
}

bool CircuitBoard::pfAddGenCAMHole(const std::vector<std::string>& fields) {
  int32_t point = 0;
  // A position the file gave became a point of the table; any other number is refused, so
  // that no hole is placed at a point that belongs to nothing.
  if (fields.size() >= 2 && !gfParseGCPointIndex(fields[1], point)) return false;
  auto& holes = ModelRootState().holes;
  holes.emplace_back();
  holeRefs_.emplace_back(3, static_cast<int32_t>(holes.size()));
  // Too few fields: the reference stays with an empty entry.
  if (fields.size() < 2) return false;
  GCHoleEntry& entry = holes.back();
  entry.PadStack = fields[0];
  entry.Point = point;
  if (fields.size() > 2) entry.Rotation = gfConvGCStrToSng(fields[2]);
  return true;
}

bool CircuitBoard::pfAddGenCAMOutline(const std::vector<GCStatement>& statements, int32_t& index,
                                      Primitives& primitives) {
  const GCStatement& outlineStatement = statements[static_cast<size_t>(index)];
  const std::vector<std::string> fields = gfSplitGCParams(outlineStatement.Params);
  // The outline's name and its line description.
  if (fields.size() < 2) {
    gsAddParseError("CircuitBoard", outlineStatement.Keyword, outlineStatement.Params,
                    loaderr::kGenCamParsing);
    return false;
  }
  const std::string name = fields[0];
  const int32_t next = index + 1;
  std::shared_ptr<GCClosedShape> shape;
  if (next < static_cast<int32_t>(statements.size()) &&
      gfParseGCClosedShape(statements[static_cast<size_t>(next)].Keyword, statements, next, shape) && shape) {
    index = next;
    std::string key = "OUTLINE";
    if (auto layer = Layers()->Add(name, T::qvLTOutline, "", &key))
      shape->psPlaceOnLayer(this, *layer, &primitives, 0, 0, 0, 0, 0, 0);
  } else {
    gsAddParseError("CircuitBoard", outlineStatement.Keyword, outlineStatement.Params,
                    loaderr::kGenCamParsing);
  }
  return true;
}

void CircuitBoard::psLoadGenCAMUsing(const std::vector<GCStatement>& routes,
                                     const std::vector<GCStatement>& components,
                                     const std::vector<GCStatement>& /*power*/) {
  const std::string group = using_;
  Parts()->psCompileComponentGroup(group, components);
  if (!State().cancelRequested) Nets()->psReadGCRoutes(group, routes);
  if (State().cancelRequested) {
    psReleaseBoardChildren();
    ModelRootState().compiling = false;
  }
}

// ---------------------------------------------------------------- the compile

void CircuitBoard::psCompileGenCAMBoard(Product& product, int32_t mode) {
  LibraryState& st = State();
  auto progress = [this](float share) {
    if (container_) container_->psAddCompileProgress(share, false);
  };
  // A cancel drops what the board holds and ends the compile.
  auto cancelled = [this]() {
    platform::DoEvents();
    if (!State().cancelRequested) return false;
    psReleaseBoardChildren();
    gsAnnounceModelChange(ModelChange::Highlight, this);
    EndCompileState();
    return true;
  };

  ModelRootState().compiling = true;
  ++ModelRootState().compileSerial;
  const bool wasReady = ready_;
  PadStacks& padStacks = product.PadStacks();
  Primitives& primitives = product.Primitives();
  auto layers = Layers();
  auto drills = DrillCollection();
  auto parts = Parts();
  auto nets = Nets();

  gsRunBoardStep([&] { primitives.psResetPrimitiveCodes(); });
  progress(5);
  gsRunBoardStep([&] {
    auto main = CompileDrill(*drills, qviGCHoleType::qvHTElectrical, "Main");
    auto mechanical = CompileDrill(*drills, qviGCHoleType::qvHTMechanical, "Mechanical");
    auto tooling = CompileDrill(*drills, qviGCHoleType::qvHTTooling, "Tooling");
    st.gencam.throughDrills = {main, mechanical, tooling};
    psBeginPadStackPlacement(*this, primitives, padStacks);
  });

  // The layers the board had before: the clean-up keeps them (a board compiled again, or one
  // a CAD import filled, keeps its whole stack, loaded or not).
  std::vector<const Layer*> before;
  for (const auto& layer : *layers) before.push_back(layer.get());
  gsClearGCTraceCompileRefs();
  gsRunBoardStep([&] { layers->psPairOuterLayerSwaps(); });

  // Parts.
  {
    const int32_t period = YieldPeriod(parts->Count());
    int32_t counter = 0;
    GCPartCompileCache cache;
    std::vector<std::shared_ptr<Part>> list;
    for (const auto& item : *parts) list.push_back(item);
    for (const auto& part : list) {
      gsRunBoardStep([&] { part->psCompileGCPart(mode, product, *layers, *drills, cache); });
      if (++counter > period) {
        if (cancelled()) return;
        counter = 0;
        progress(5);
      }
    }
  }
  progress(5);

  // Nets, first pass.
  const int32_t netPeriod = nets->Count() < 11 ? 1 : YieldPeriod(nets->Count());
  std::shared_ptr<PadStack> padStackHolder;
  auto netPass = [&](bool secondPass) {
    int32_t counter = 0;
    std::vector<std::shared_ptr<Net>> list;
    for (const auto& item : *nets) list.push_back(item);
    for (const auto& net : list) {
      gsRunBoardStep([&] {
        net->psCompileNet(&product, *this, *layers, *parts, padStacks, primitives, drills.get(),
                          padStackHolder, secondPass);
      });
      if (++counter > netPeriod) {
        if (cancelled()) return false;
        counter = 0;
      }
    }
    return true;
  };
  if (!netPass(false)) return;
  progress(5);

  // Holes, placed once: a ready board has them already.
  if (!ready_) {
    gsRunBoardStep([&] {
      const auto& holes = ModelRootState().holes;
      for (size_t i = 1; i < holeRefs_.size(); ++i) {
        const int32_t entry = holeRefs_[i].second;
        if (entry < 1 || static_cast<size_t>(entry) > holes.size()) continue;
        const GCHoleEntry& hole = holes[static_cast<size_t>(entry - 1)];
        const GCPoint p = st.gencam.Point(hole.Point);
        psPlaceBoardHole(*this, primitives, padStacks, hole.PadStack, p.X, p.Y, hole.Rotation);
      }
    });
  }
  gsRunBoardStep([&] { psEndPadStackPlacement(*this, padStacks); });
  progress(5);

  if (!netPass(true)) return;
  progress(5);
  gsRunBoardStep([&] {
    nets->psSortNets();
    netsUnsorted_ = false;
    nets->psBuildNetColorTable();
  });

  // The room the passes freed goes back to the system before the clean-up's trims copy the
  // layers' tables into new room: otherwise both stay resident and the load peaks here.
  platform::ReturnFreedMemory();

  // Layer clean-up.
  gsRunBoardStep([&] {
    const FileOptions* options = nullptr;
    if (System* system = System::Current()) options = &system->FileOptions();
    std::vector<std::shared_ptr<Layer>> list;
    for (const auto& item : *layers) list.push_back(item);
    for (const auto& layer : list) {
      layer->psCompilePrimitiveRefs(&primitives);
      const T type = layer->LayerType();
      const S surface = layer->Surface();
      if (layer->Loaded()) {
        if (options && !options->pfIncludeLayerByLayerSet(type, surface)) {
          layers->Remove(layer->Key());
          continue;
        }
        layer->psTrimLineArray();
        // The room the tables grew into goes now: the steps after this one add little to them.
        layer->psReleaseCompileRoom();
        layer->psBuildPadTraceIndex();
        if (type == T::qvLTSolderMask) layer->DeleteMultiplePadsSameLocation();
      } else if ((type != T::qvLTConductor || (surface != S::qvTop && surface != S::qvBottom)) &&
                 std::find(before.begin(), before.end(), layer.get()) == before.end()) {
        layers->Remove(layer->Key());
      }
    }
  });

  progress(5);
  gsRunBoardStep([&] {
    parts->psTrimPinTable();
    parts->MergePinsToLayer();
    parts->psBuildPartBodiesFromPins();
    parts->psSortParts();
    partsUnsorted_ = false;
    parts->psPassPinNetsToLayers();
  });

  if (cancelled()) return;

  if (!ready_) {
    gsRunBoardStep([&] {
      for (const auto& drill : *drills) {
        drill->psFillToolDiameters(tables_.Primitives1, tables_.Primitives2);
        if (drill->Name().empty()) drill->SetName(gfGetDrillNameByHoleType(this, *drill));
      }
    });
  }
  gsRunBoardStep([&] { layers->psSortLayersByStack(); });
  gsRunBoardStep([&] {
    for (const auto& set : *Fixtures()) set->psResolveTestPointLayers(*layers);
  });
  gsRunBoardStep([&] {
    parts->psFillNetPinCountTable();
    nets->psSetNetPinCounts(st.netPinCounts);
    st.netPinCounts.Reset(0);
  });

  progress(5);
  gsRunBoardStep([&] {
    for (const auto& layer : *layers) {
      const S surface = layer->Surface();
      if (layer->LayerType() != T::qvLTConductor || (surface != S::qvTop && surface != S::qvBottom)) continue;
      layer->psClassifyCompiledPads();
      psSetViaAccessUnderParts(*layer, surface);
    }
  });
  gsRunBoardStep([&] { psSetBallGridPinAccess(); });
  progress(5);

  gsRunBoardStep([&] {
    for (const auto& drill : *drills) {
      drill->psSortDrillPoints();
      drill->psAssignDrillNets();
    }
  });

  progress(5);
  gsRunBoardStep([&] {
    if (parts->Count() < 1) return;
    auto outline = Outline();
    if (!outline->pfPolyGonIfAny()) outline->pfGetPolyGon();
    // An outline the file gave as a closed figure stays as it is; the others become the board's
    // extents.
    auto polygon = outline->pfPolyGonIfAny();
    if (!polygon || !polygon->Closed() || polygon->VertexCount() < 3) polygon = ResetOutline();
    if (!polygon) return;
    auto outlineLayer = pfGetOutlineLayer(*layers);
    polygon->SetVisible(!outlineLayer || outlineLayer->pfCountDrawRecords() < 4);
  });
  gsRunBoardStep([&] { layers->psClearMaskedPadsWithoutMask(); });

  gsRunBoardStep([&] {
    holeRefs_.assign(1, {0, 0});
    // The tables hold the entries made and, in PRIMITIVES1, free entries beyond the last used
    // one: those and the spare room go.
    auto& p1 = tables_.Primitives1;
    while (p1.size() > 1 && static_cast<int32_t>(p1.size()) - 1 > lastUsed_[0] && p1.back().Kind == 0)
      p1.pop_back();
    p1.shrink_to_fit();
    tables_.Primitives2.shrink_to_fit();
    tables_.Primitives3.shrink_to_fit();
    tables_.PolyDefs.shrink_to_fit();
  });
  gsRunBoardStep([&] { psUpdateBoardExtents(); });
  // What the layers kept for the compile's own look-ups, and the room they grew into, goes.
  gsRunBoardStep([&] {
    for (const auto& layer : *layers) layer->psReleaseCompileRoom();
  });

  EndCompileState();
  ready_ = true;
  progress(5);
  // The mark is made once: a board compiled again keeps its tag (a CAD import reads its own marks
  // from the tags of the boards it adds).
  if (!wasReady) tag_ = tag_.empty() ? std::string("GCCompiled") : tag_ + "|GCCompiled";
}

std::string gfGetDrillNameByHoleType(CircuitBoard* board, const Drill& drill) {
  switch (drill.HoleType()) {
    case qviGCHoleType::qvHTElectrical: {
      auto internal = [board](const std::string& name) {
        if (!board || name.empty()) return false;
        for (const auto& layer : *board->Layers())
          if (platform::EqualsNoCase(layer->Name(), name)) return layer->Surface() == qviSides::qvInternal;
        return false;
      };
      return internal(drill.FromLayer()) || internal(drill.ToLayer()) ? "IVia" : "Main";
    }
    case qviGCHoleType::qvHTMechanical: return "Mechanical";
    case qviGCHoleType::qvHTTooling: return "Tooling";
    default: return {};
  }
}

}  // namespace qsb
