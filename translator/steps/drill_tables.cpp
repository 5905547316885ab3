// Drill tables of the board for the load step, and the alignment of a drill file's points to
// the pads of a conductor layer.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <unordered_map>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "translator/gerber/cls_layer.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/load_step.h"

namespace ventrix {
namespace {

bool HoleTypeFits(qsb::qviGCHoleType type, bool plated) {
  if (plated) return type == qsb::qviGCHoleType::qvHTElectrical;
  return type == qsb::qviGCHoleType::qvHTTooling || type == qsb::qviGCHoleType::qvHTMechanical;
}

// X values that take part in the alignment.
bool TakesPart(float x) { return x != 0 && x < 100000; }

// The positions of the values that take part, in ascending order of value (the layer sort).
std::vector<size_t> TakingPartByX(std::vector<float> xs) {
  const auto taking = static_cast<size_t>(std::count_if(xs.begin(), xs.end(), TakesPart));
  std::vector<size_t> order;
  gsSortSingles(xs, order);
  order.resize(taking);
  return order;
}

constexpr float kMatchTolerance = 0.004f;
constexpr float kCell = 0.01f;
// A fit of this many matching points is the file's own; fewer (a file of a few holes) pads may
// meet by chance.
constexpr int32_t kSureFit = 8;
// Two tool sizes closer than this are one size, as the table matches them.
constexpr float kSameSize = 0.001f;

// Pads bucketed by a grid of cells larger than the match tolerance: a match lies in the 3 by 3
// cells around a point.
class PadIndex {
 public:
  PadIndex(const std::vector<float>& xs, const std::vector<float>& ys) : xs_(xs), ys_(ys) {
    for (size_t i = 0; i < xs.size(); ++i) cells_[Key(Cell(xs[i]), Cell(ys[i]))].push_back(i);
  }
  bool Near(float x, float y) const {
    const int64_t cx = Cell(x), cy = Cell(y);
    for (int64_t i = cx - 1; i <= cx + 1; ++i)
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        const auto it = cells_.find(Key(i, j));
        if (it == cells_.end()) continue;
        for (size_t p : it->second)
          if (std::fabs(x - xs_[p]) <= kMatchTolerance && std::fabs(y - ys_[p]) <= kMatchTolerance)
            return true;
      }
    return false;
  }

 private:
  // A coordinate from a damaged file may lie beyond any cell number (or be no number): such
  // values share the outermost cells, where the exact distance test still decides.
  static int64_t Cell(float v) {
    const double cell = std::floor(static_cast<double>(v) / kCell);
    if (!(cell > -kCellLimit)) return -kCellLimit;
    return cell < kCellLimit ? static_cast<int64_t>(cell) : kCellLimit;
  }
  static constexpr int64_t kCellLimit = int64_t{1} << 40;
  static uint64_t Key(int64_t i, int64_t j) {
    return (static_cast<uint64_t>(i) << 32) ^ (static_cast<uint64_t>(j) & 0xFFFFFFFFu);
  }
  const std::vector<float>& xs_;
  const std::vector<float>& ys_;
  std::unordered_map<uint64_t, std::vector<size_t>> cells_;
};

// The table's tool for a file tool: its own number while the table has no such tool or has it
// at the same size and plating; else a tool of the table that has that size and plating, else
// the next number. Tool 0 is left to the table, which finds or makes a tool by the size.
int32_t TableToolFor(const qsb::Drill& drill, int32_t tool, float size, bool plated) {
  const auto fits = [&](int32_t t) {
    return std::fabs(drill.ToolDiam(t) - size) < kSameSize && drill.ToolPlated(t) == plated;
  };
  if (tool == 0 || drill.ToolDiam(tool) == 0 || fits(tool)) return tool;
  for (int32_t t = 1; t <= drill.ToolCount(); ++t)
    if (fits(t)) return t;
  return drill.ToolCount() + 1;
}

VentrixState::DrillShift* FindDrillShift(const qsb::CircuitBoard& board) {
  auto& shifts = State().drillShifts;
  shifts.erase(std::remove_if(shifts.begin(), shifts.end(), [](const auto& s) { return s.board.expired(); }),
               shifts.end());
  for (auto& shift : shifts)
    if (shift.board.lock().get() == &board) return &shift;
  return nullptr;
}

void RememberDrillShift(qsb::CircuitBoard& board, float dx, float dy) {
  VentrixState::DrillShift* shift = FindDrillShift(board);
  if (!shift) {
    State().drillShifts.push_back({board.weak_from_this(), 0, 0});
    shift = &State().drillShifts.back();
  }
  shift->dx = dx;
  shift->dy = dy;
}

}  // namespace

std::shared_ptr<qsb::Drill> clsLoad::DrillFileExists(qsb::CircuitBoard& board, const std::string& fromLayer,
                                                     const std::string& toLayer, bool plated) {
  for (const auto& drill : *board.DrillCollection()) {
    const bool pair = (drill->FromLayer() == fromLayer && drill->ToLayer() == toLayer) ||
                      (drill->FromLayer() == toLayer && drill->ToLayer() == fromLayer);
    if (pair && HoleTypeFits(drill->HoleType(), plated)) return drill;
  }
  return nullptr;
}

std::shared_ptr<qsb::Drill> clsLoad::AddDrill(qsb::CircuitBoard& board, const std::string& name,
                                              const std::string& fromLayer, const std::string& toLayer,
                                              bool plated) {
  auto drill = board.DrillCollection()->Add(name, name);
  drill->SetName(name);
  drill->SetFromLayer(fromLayer);
  drill->SetToLayer(toLayer);
  drill->SetHoleType(plated ? qsb::qviGCHoleType::qvHTElectrical : qsb::qviGCHoleType::qvHTTooling);
  return drill;
}

int32_t clsLoad::DeleteAllDrill(qsb::Drill& drill) {
  const int32_t count = drill.DrillCount();
  drill.DrillDelete(-1);
  return count;
}

int32_t clsLoad::DrillOverwriteWarning(qsb::Drill& drill, const std::string& prompt, int32_t overwriteType,
                                       std::vector<std::string>& recordsAffected) {
  if (drill.DrillCount() == 0) return 5;
  auto remove = [&] {
    const int32_t n = DeleteAllDrill(drill);
    if (recordsAffected.empty()) recordsAffected.emplace_back();
    recordsAffected[0] = "Deleted " + std::to_string(n) + " Drill Points";
    return 2;
  };
  using platform::MsgBoxResult;
  switch (overwriteType) {
    case 0: return remove();
    case 1: return 3;
    case 2: {
      const MsgBoxResult r =
          platform::MsgBox(prompt + " Overwrite?", platform::MsgBoxStyle::YesNoCancel, "Load Drill");
      return r == MsgBoxResult::Yes ? remove() : r == MsgBoxResult::No ? 4 : 1;
    }
    case 3: {
      const MsgBoxResult r =
          platform::MsgBox(prompt + " Append To Drill?", platform::MsgBoxStyle::YesNoCancel, "Load Drill");
      if (r == MsgBoxResult::Yes) return 3;
      if (r != MsgBoxResult::No) return 1;
      const MsgBoxResult o =
          platform::MsgBox("Overwrite the Drill data?", platform::MsgBoxStyle::YesNoCancel, "Load Drill");
      return o == MsgBoxResult::Yes ? remove() : o == MsgBoxResult::No ? 4 : 1;
    }
    default: return 0;
  }
}

std::shared_ptr<qsb::Layer> clsLoad::GetLayer(qsb::CircuitBoard* board, const std::string& stack,
                                              int32_t layerType) {
  if (!board) return nullptr;
  for (const auto& layer : *board->Layers()) {
    if (static_cast<int32_t>(layer->LayerType()) != layerType) continue;
    if (layerType == 8 || platform::ContainsNoCase(layer->StackOrder(), stack)) return layer;
  }
  return nullptr;
}

void clsLoad::OffsetDrillPoints(float dx, float dy) {
  for (DrillPoint& p : DrillPoints) {
    p.X += dx;
    p.Y += dy;
  }
}

std::optional<clsLoad::DrillFit> clsLoad::AlignDrillPointsToPads(qsb::CircuitBoard& board) {
  std::shared_ptr<qsb::Layer> layer = GetLayer(&board, "Bottom", 0);
  if (!layer) layer = GetLayer(&board, "Top", 0);
  if (!layer) return std::nullopt;
  const DrillPoint* anchor = nullptr;
  for (const DrillPoint& p : DrillPoints)
    if (p.X < 100000 && (!anchor || p.X < anchor->X)) anchor = &p;
  if (!anchor) return std::nullopt;
  const float ax = anchor->X, ay = anchor->Y;

  // Pads and points in ascending X, those that take part only.
  std::vector<float> allPadX, allPadY;
  const int32_t pads = layer->PadsCount();
  for (int32_t i = 1; i <= pads; ++i) {
    allPadX.push_back(layer->PadX(i));
    allPadY.push_back(layer->PadY(i));
  }
  std::vector<float> padX, padY;
  for (size_t i : TakingPartByX(allPadX)) {
    padX.push_back(allPadX[i]);
    padY.push_back(allPadY[i]);
  }
  std::vector<float> pointX;
  for (const DrillPoint& p : DrillPoints) pointX.push_back(p.X);
  std::vector<const DrillPoint*> points;
  for (size_t i : TakingPartByX(pointX)) points.push_back(&DrillPoints[i]);
  if (points.empty()) return std::nullopt;
  const PadIndex index(padX, padY);

  for (size_t candidate = 0; candidate < padX.size(); ++candidate) {
    const float dx = padX[candidate] - ax, dy = padY[candidate] - ay;
    int matches = 0, misses = 0;
    bool accepted = false, lastMatched = false;
    for (const DrillPoint* p : points) {
      lastMatched = index.Near(p->X + dx, p->Y + dy);
      if (lastMatched) {
        misses = 0;
        if (++matches >= kSureFit) {
          accepted = true;
          break;
        }
      } else if (matches == 0 || ++misses >= 2) {
        break;
      }
    }
    if (!accepted && lastMatched && matches > 1) {
      // The points ran out on a match (a break on a miss leaves lastMatched false). The anchor
      // alone always meets its own candidate pad: that is no fit.
      accepted = true;
    }
    if (accepted) {
      OffsetDrillPoints(dx, dy);
      return DrillFit{dx, dy, matches};
    }
  }
  return std::nullopt;
}

void clsLoad::AlignDrillPointsWithTheBoardsFiles(qsb::CircuitBoard& board) {
  const auto fit = AlignDrillPointsToPads(board);
  if (fit && fit->matches >= kSureFit) {
    RememberDrillShift(board, fit->dx, fit->dy);
    return;
  }
  const VentrixState::DrillShift* shift = FindDrillShift(board);
  if (!shift) return;
  if (fit) OffsetDrillPoints(-fit->dx, -fit->dy);
  OffsetDrillPoints(shift->dx, shift->dy);
}

void clsLoad::AddDrillPoints(qsb::Drill& drill, const std::vector<DrillPoint>& points) const {
  const bool platedTable = drill.HoleType() == qsb::qviGCHoleType::qvHTElectrical;
  std::unordered_map<int32_t, int32_t> tableTool;  // the file's tool number -> the table's
  for (const DrillPoint& p : points) {
    if (p.Tool < 0 || static_cast<size_t>(p.Tool) >= DrillSizes.size())
      platform::Raise(platform::err::kSubscriptOutOfRange, "clsLoad");
    const float size = DrillSizes[static_cast<size_t>(p.Tool)];
    const bool plated = platedTable && FileToolPlated(p.Tool);
    auto [at, first] = tableTool.try_emplace(p.Tool, p.Tool);
    if (first) at->second = TableToolFor(drill, p.Tool, size, plated);
    drill.DrillAdd(p.X, p.Y, size, plated, at->second);
  }
}

}  // namespace ventrix
