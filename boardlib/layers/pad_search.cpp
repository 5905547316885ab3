// The pad search: the index lists, the pad table sorted by X as the search index, the windowed
// walk that every point query shares, the per-pad measures, the net queries over pads and the
// merging of pads that share a spot.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/editing/removal_levels.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/pad_tail_order.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/nets/nets.h"
#include "boardlib/rendering/vertex_mark.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// The pads a batch's look-up walks before it asks the cells.
constexpr int32_t kBatchWalkSteps = 24;
// Flashes of this pen or above are on no net's pad list.
constexpr int32_t kNetPadPenLimit = 268435455;

// Sort key of an X: a value that is not a number sorts last, so that the order stays total.
float SortKey(float x) { return std::isnan(x) ? kInf : x; }

// Puts the pad entries in the order given: slot i + 1 takes the entry at order[i].second.
void MovePadEntriesToOrder(PadList& pads, std::vector<std::pair<float, int32_t>>& order) {
  // The permutation is walked cycle by cycle, so each entry moves once and no second table is
  // made (on a big board that copy was as large as the table); a filled slot points at itself.
  auto sourceOf = [&order](size_t slot) { return static_cast<size_t>(order[slot - 1].second); };
  auto markDone = [&order](size_t slot) { order[slot - 1].second = static_cast<int32_t>(slot); };
  for (size_t start = 1; start <= order.size(); ++start) {
    if (sourceOf(start) == start) continue;
    PadEntry held = std::move(pads[start]);
    size_t slot = start;
    for (size_t from = sourceOf(slot); from != start; from = sourceOf(slot)) {
      pads[slot] = std::move(pads[from]);
      markDone(slot);
      slot = from;
    }
    pads[slot] = std::move(held);
    markDone(slot);
  }
}

}  // namespace

// ---------------------------------------------------------------- index lists and sort

void Layer::psBuildPadTraceIndex() {
  psRebuildIndexLists();
  InvalidatePadSearch();
}

// How many appended pads the tail may hold before the whole table is sorted again: a share of
// the sorted pads, so that a compile sorts the table a few dozen times, not once per pin.
namespace {
int32_t PadTailLimit(int32_t sortedCount) { return std::max<int32_t>(256, sortedCount / 4); }

// Where a walk from x starts: the first pad not left of x in the sorted part (1 .. upper + 1,
// searched by halving) and in the tail of pads appended since the sort.
struct WalkStart {
  int32_t sorted, tail;
};
template <class XAt>
WalkStart FindPadWalkStart(float x, int32_t upper, const std::vector<int32_t>& tail, XAt xAt) {
  int32_t low = 1, high = upper + 1;
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (xAt(middle) < x)
      low = middle + 1;
    else
      high = middle;
  }
  const auto tailStart = static_cast<int32_t>(
      std::partition_point(tail.begin(), tail.end(), [&](int32_t k) { return xAt(k) < x; }) - tail.begin());
  return {low, tailStart};
}
}  // namespace

void Layer::psBuildPadSearchIndex() {
  if (padTailLookUps_ > 0 && padTailAllowed_ && psExtendPadTail()) return;
  psSortPadTable();
}

void Layer::psMergePadTail() {
  if (!padSearchIndexValid_)
    InvalidatePadSearch();  // the next look-up sorts the whole table
  else if (!padTailOrder_.empty())
    psSortPadTable();
}

bool Layer::psExtendPadTail() {
  const int32_t known = padSortedCount_ + static_cast<int32_t>(padTailOrder_.size());
  if (padSortedCount_ < 1 || padCount_ < known || static_cast<int32_t>(pads_.size()) - 1 < padCount_)
    return false;
  if (padCount_ - padSortedCount_ > PadTailLimit(padSortedCount_)) return false;
  for (int32_t i = known + 1; i <= padCount_; ++i) {
    const PadEntry& e = pads_[static_cast<size_t>(i)];
    if (e.LineIndex <= 0 || std::isnan(FlashXOf(e))) return false;  // left to the full sort
  }
  if (static_cast<int32_t>(pads_.size()) - 1 > padCount_) pads_.resize(static_cast<size_t>(padCount_) + 1);
  // Put in order when first read (pad_tail_order.h).
  for (int32_t i = known + 1; i <= padCount_; ++i) padtail::AddUnordered(padTailOrder_, i);
  padSearchIndexValid_ = true;
  return true;
}

void Layer::psSortPadTable() {
  InvalidatePadSearch();
  padTailOrder_.clear();
  if (indexListsStale_) psBuildPadTraceIndex();
  if (pads_.size() <= 1 || padCount_ == 0) psRebuildPadTable();
  if (static_cast<int32_t>(pads_.size()) - 1 > padCount_) pads_.resize(static_cast<size_t>(padCount_) + 1);
  // A stable sort by X: the keys are worked out once and sorted with the positions, which keep
  // pads of one X in the order they stood; the entries then move once each.
  const size_t count = pads_.size() - 1;
  std::vector<std::pair<float, int32_t>> keys(count);
  for (size_t i = 0; i < count; ++i) keys[i] = {OrderOfEntry(pads_[i + 1], 0).x, static_cast<int32_t>(i + 1)};
  // The keys are unique (the positions differ), so the sorted order is one: the run already in
  // order (the pads sorted before, with the pads appended since after them) is merged with the
  // rest sorted, not sorted again.
  const auto inOrder = std::is_sorted_until(keys.begin(), keys.end());
  if (inOrder != keys.end()) {
    std::sort(inOrder, keys.end());
    std::inplace_merge(keys.begin(), inOrder, keys.end());
    MovePadEntriesToOrder(pads_, keys);
  }
  padSortedCount_ = static_cast<int32_t>(pads_.size()) - 1;
  padSearchIndexValid_ = true;
}

Layer::PadOrder Layer::OrderOfEntry(const PadEntry& e, int32_t at) const {
  if (e.LineIndex <= 0 || e.LineIndex > UpperBound(lines_)) return PadOrder{kInf, at};
  return PadOrder{SortKey(lines_[static_cast<size_t>(e.LineIndex)].X), at};
}

Layer::PadOrder Layer::PadOrderAt(int32_t index) const {
  return OrderOfEntry(pads_[static_cast<size_t>(index)], index);
}

// ---------------------------------------------------------------- the window walk

inline bool Layer::IsLivePad(int32_t index) const {
  const LineRecord* r = FlashOf(index);
  return r && r->Pen == pen::kFlash;
}

template <class Visit>
void Layer::WalkPadWindow(float x, float reach, bool liveOnly, Visit&& visit) {
  if (!PadSearchReady()) psBuildPadSearchIndex();
  padtail::Order(padTailOrder_, [this](int32_t k) { return PadOrderAt(k); });
  // The sorted part and, when pads were appended since, the tail: the two are walked together
  // in the table's order, so the walk is the one a wholly sorted table would give.
  const std::vector<int32_t>& tail = padTailOrder_;
  const int32_t upper = tail.empty() ? static_cast<int32_t>(pads_.size()) - 1 : padSortedCount_;
  auto xAt = [this](int32_t i) { return SortKey(FlashXOf(pads_[static_cast<size_t>(i)])); };
  // Upwards from the first pad not left of X, downwards from the one before it.
  const WalkStart start = FindPadWalkStart(x, upper, tail, xAt);
  const int32_t low = start.sorted;
  const auto tailCount = static_cast<int32_t>(tail.size());
  const int32_t tailStart = start.tail;
  // Each walk ends at the table's end or at the first pad beyond the reach; the two walks
  // between them cover every pad within the reach (no further step limit, so that a pad
  // within the reach is never left out). A removed pad neither ends a walk nor is examined.
  int32_t up = low, down = low - 1;
  int32_t tailUp = tailStart, tailDown = tailStart - 1;
  bool upDone = false, downDone = false;
  auto step = [&](int32_t& i, int32_t& t, int32_t dir, bool& done) -> bool {
    if (done) return false;
    if (liveOnly) {
      while (i >= 1 && i <= upper && !IsLivePad(i)) i += dir;
      while (t >= 0 && t < tailCount && !IsLivePad(tail[static_cast<size_t>(t)])) t += dir;
    }
    const bool hasTable = i >= 1 && i <= upper;
    const bool hasTail = t >= 0 && t < tailCount;
    if (!hasTable && !hasTail) {
      done = true;
      return false;
    }
    bool fromTail = !hasTable;
    if (hasTable && hasTail) {
      const int32_t k = tail[static_cast<size_t>(t)];
      const float a = xAt(i), b = xAt(k);
      const bool tailFirst = b != a ? b < a : PadOrderAt(k) < PadOrderAt(i);
      fromTail = dir > 0 ? tailFirst : !tailFirst;
    }
    const int32_t at = fromTail ? tail[static_cast<size_t>(t)] : i;
    if (std::fabs(FlashXOf(pads_[static_cast<size_t>(at)]) - x) > reach) {
      done = true;
      return false;
    }
    (fromTail ? t : i) += dir;
    return visit(at);
  };
  while (!upDone || !downDone) {
    if (step(up, tailUp, 1, upDone)) return;
    if (step(down, tailDown, -1, downDone)) return;
  }
}

// ---------------------------------------------------------------- point queries

int32_t Layer::FindPad(float x, float y) {
  if (largestPadSize_ == 0.0f) largestPadSize_ = 0.5f;
  if (!PadSearchReady()) psBuildPadSearchIndex();
  if (pads_.size() <= 1) return 0;
  int32_t lastCode = 0;
  float width = 0.015f, height = 0.015f, rotation = 0.0f;
  qviShapesTypes type = qviShapesTypes::qvSTNoShape;
  // The shapes looked up during this search, so that pads of a few alternating shapes do not
  // repeat the board's lookup.
  struct Looked {
    int32_t code;
    qviShapesTypes type;
    float width, height, rotation;
  };
  Looked looked[8];
  int32_t lookedCount = 0, lookedNext = 0;
  int32_t found = 0, visits = 0;
  // The walk, stopped (false) after `most` pads when `most` is not 0.
  auto walk = [&](int32_t most) {
    lastCode = 0;
    width = height = 0.015f;
    rotation = 0.0f;
    type = qviShapesTypes::qvSTNoShape;
    lookedCount = lookedNext = 0;
    found = 0;
    visits = 0;
    bool stopped = false;
    WalkPadWindow(x, largestPadSize_, false, [&](int32_t i) {
      if (++visits > most && most > 0) {
        stopped = true;
        return true;
      }
      const PadEntry& e = pads_[static_cast<size_t>(i)];
      if (e.ShapeCode != lastCode) {
        lastCode = e.ShapeCode;
        const Looked* hit = nullptr;
        for (int32_t k = 0; k < lookedCount; ++k)
          if (looked[k].code == e.ShapeCode) hit = &looked[k];
        if (!hit) {
          BoardShapeParams p;
          if (board_) board_->pfGetBoardShapeParams(e.ShapeCode, p);
          Looked l{e.ShapeCode, p.Shape, p.Width, p.Height == 0.0f ? p.Width : p.Height,
                   p.Rotation < 0 ? static_cast<float>(p.Rotation + 2 * kPiD) : p.Rotation};
          if (std::fabs(l.rotation - kPiD / 2) <= 0.0001 || std::fabs(l.rotation - 3 * kPiD / 2) <= 0.0001)
            std::swap(l.width, l.height);
          looked[lookedNext] = l;
          hit = &looked[lookedNext];
          lookedNext = (lookedNext + 1) % 8;
          if (lookedCount < 8) ++lookedCount;
        }
        type = hit->type;
        width = hit->width;
        height = hit->height;
        rotation = hit->rotation;
      }
      const LineRecord* r = FlashOf(i);
      if (!r || r->Pen != pen::kFlash || !board_) return false;
      if (std::fabs(r->X - x) > 2 * width || std::fabs(r->Y - y) > 2 * height) return false;
      if (!board_->pfPointInPadShape(x, y, r->X, r->Y, type, width, height, rotation, 0.0f, e.ShapeCode,
                                     0.0f))
        return false;
      found = i;
      return true;
    });
    return !stopped;
  };
  // A batch's look-up walks the first pads of the walk, where a point on a pad mostly finds it,
  // and takes the pad from the cells only when those hold none: the same first hit of the walk.
  const bool batch = padBatchDepth_ > 0 && !ModelRootState().compiling;
  // Once the batch's cells have answered, they answer first: the first steps of a walk through a
  // column of pads of one X mostly end before the pad under the point.
  if (!(batch && !padBatchCellsAnswer_ && walk(kBatchWalkSteps))) {
    PadShapeTest fromCells;
    if (PadFromCells(x, y, found, fromCells)) {
      type = fromCells.type;
      width = fromCells.width;
      height = fromCells.height;
      rotation = fromCells.rotation;
    } else {
      walk(0);
      // A batch files its cells once its whole walks have visited as many pads as filing them
      // takes (PadFromCells).
      if (batch)
        padBatchWalked_ = static_cast<int32_t>(std::min<int64_t>(
            std::numeric_limits<int32_t>::max(), static_cast<int64_t>(padBatchWalked_) + visits));
    }
  }
  // The kind text is worked out before the hit is filled: working it out searches other layers.
  std::string label;
  if (found != 0 && LayersState().popUpFields.PadType && !ModelRootState().compiling) {
    label = pads_[static_cast<size_t>(found)].Label;
    if (label.empty()) label = PadType(found);
  }
  HitRecord& hit = LayersState().hit;
  hit.Kind = 3;
  if (found == 0) {
    hit.HitX = hit.HitY = 0;
    hit.HitNet = 0;
    hit.HalfWidth = hit.HalfHeight = 0;
    hit.HitAperture = 0;
    hit.Label.clear();
    hit.Name.clear();
    return 0;
  }
  const PadEntry& e = pads_[static_cast<size_t>(found)];
  const LineRecord& r = *FlashOf(found);
  hit.HitX = r.X;
  hit.HitY = r.Y;
  hit.HitNet = r.NetID;
  hit.HalfWidth = width / 2;
  hit.HalfHeight = type == qviShapesTypes::qvSTCircle ? width / 2 : height / 2;
  hit.Rotation = rotation;
  hit.HitShape = static_cast<int32_t>(type);
  hit.HitAperture = e.ShapeCode;
  hit.Access = e.Access;
  if (LayersState().popUpFields.PadType && !ModelRootState().compiling) hit.Label = std::move(label);
  hit.Name = e.Name;
  return found;
}

namespace {
// Pads of more shapes than this are left to the walk (each look-up of a compile tests every
// shape's size; a batch tests them once).
constexpr size_t kMostCellShapes = 16;
constexpr size_t kMostBatchShapes = 4096;
}  // namespace

PadPlaceCells::ShapeReach Layer::PadReachOf(int32_t code) const {
  const PadShapeTest t = PadShapeTestOf(code);
  return {2 * t.width, 2 * t.height};
}

Layer::PadShapeTest Layer::PadShapeTestOf(int32_t code) const {
  BoardShapeParams p;
  if (board_) board_->pfGetBoardShapeParams(code, p);
  PadShapeTest t{p.Shape, p.Width, p.Height == 0.0f ? p.Width : p.Height,
                 p.Rotation < 0 ? static_cast<float>(p.Rotation + 2 * kPiD) : p.Rotation};
  if (std::fabs(t.rotation - kPiD / 2) <= 0.0001 || std::fabs(t.rotation - 3 * kPiD / 2) <= 0.0001)
    std::swap(t.width, t.height);
  return t;
}

bool Layer::PadFromCells(float x, float y, int32_t& found, PadShapeTest& shape) {
  const ModelState& root = ModelRootState();
  const bool batch = padBatchDepth_ > 0;
  if (!(root.compiling || batch) || !board_ || !std::isfinite(x) || !std::isfinite(y)) return false;
  // A batch walks until its walks have visited as many pads as the table holds
  // (padBatchWalked_ counts them): a batch of a few look-ups, or of look-ups that the first
  // pads of the walk answer, files no cells.
  if (batch && !root.compiling && padBatchWalked_ <= padCount_) return false;
  // A batch's cells are its own: a serial no compile has (compiles count up from 0).
  const int32_t serial = batch ? -2 - padBatchesBegun_ : root.compileSerial;
  // The codes the cells met only grow until they are cleared for another serial: cells that
  // have already met too many shapes, or one of no level, answer no look-up of this serial, and
  // checking or filing the pads changed since would be work for nothing.
  const size_t mostShapes = batch ? kMostBatchShapes : kMostCellShapes;
  if (padPlaceCells_.Serial() == serial &&
      (padPlaceCells_.Unlevelled() || padPlaceCells_.Codes().size() > mostShapes))
    return false;
  // Odd pads, as of this compile and table; appends are added. The shapes met are kept for the
  // whole serial.
  if (padShapesSerial_ != serial) padShapesCodes_.clear();
  if (padShapesSerial_ != serial || padShapesStamp_ != padTableStamp_ || padShapesUpTo_ > padCount_) {
    padShapesUpTo_ = 0;
    padShapesOdd_ = false;
    padShapesSerial_ = serial;
    padShapesStamp_ = padTableStamp_;
  }
  const int32_t last = std::min(padCount_, static_cast<int32_t>(pads_.size()) - 1);
  int32_t lastScanned = 0;
  for (int32_t i = padShapesUpTo_ + 1; i <= last && !padShapesOdd_; ++i) {
    const PadEntry& e = pads_[static_cast<size_t>(i)];
    // A pad without a flash record is ordered apart from its place by the walk; one without a
    // shape code is tested with the shape of whichever pad the walk met before it.
    if (e.ShapeCode == 0 || e.LineIndex < 0 || e.LineIndex > UpperBound(lines_)) {
      padShapesOdd_ = true;
      break;
    }
    const LineRecord& r = lines_[static_cast<size_t>(e.LineIndex)];
    if (std::isnan(r.X) || std::isnan(r.Y)) padShapesOdd_ = true;
    if (e.ShapeCode != lastScanned && padShapesCodes_.size() <= mostShapes) {
      lastScanned = e.ShapeCode;
      const auto at = std::lower_bound(padShapesCodes_.begin(), padShapesCodes_.end(), lastScanned);
      if (at == padShapesCodes_.end() || *at != lastScanned) padShapesCodes_.insert(at, lastScanned);
    }
  }
  padShapesUpTo_ = last;
  if (padShapesOdd_ || padShapesCodes_.size() > mostShapes) return false;
  padPlaceCells_.Update(pads_, padCount_, lines_, serial, padTableStamp_,
                        [this](int32_t code) { return PadReachOf(code); });
  const std::vector<PadPlaceCells::CodeLevel>& codes = padPlaceCells_.Codes();
  if (padPlaceCells_.Unlevelled() || codes.size() > mostShapes) return false;
  // A pad is hit only within twice its width in X and twice its height in Y: how much further
  // than they were filed with the shapes of each level reach now (looked up now, so that no
  // stale size is trusted) tells the cells how far around the point to read. A batch changes no
  // shape: its sizes are looked up once.
  PadPlaceCells::LevelReaches grown{};
  if (batch && padBatchReachSerial_ == serial && padShapeTests_.size() == codes.size()) {
    grown = padBatchGrown_;
  } else {
    padShapeTests_.resize(codes.size());
    for (size_t k = 0; k < codes.size(); ++k) {
      const PadShapeTest t = PadShapeTestOf(codes[k].code);
      if (!std::isfinite(t.width) || !std::isfinite(t.height)) return false;
      padShapeTests_[k] = t;
      float& more = grown[static_cast<size_t>(codes[k].level)];
      more = std::max({more, 2 * t.width - codes[k].reach.x, 2 * t.height - codes[k].reach.y});
    }
    if (batch) {
      padBatchGrown_ = grown;
      padBatchReachSerial_ = serial;
    }
  }
  if (!padPlaceCells_.Near(pads_, x, y, grown, nearPads_)) return false;
  if (batch) padBatchCellsAnswer_ = true;
  // The walk's tests on each pad it would visit; of the hits, the one it meets first.
  found = 0;
  int64_t foundKey = -1;
  PadWalkStart start;  // worked out at the second hit
  int32_t lastCode = 0;
  PadShapeTest t;
  auto testOf = [&](int32_t code) {
    const auto it = std::lower_bound(codes.begin(), codes.end(), code,
                                     [](const PadPlaceCells::CodeLevel& c, int32_t k) { return c.code < k; });
    return it != codes.end() && it->code == code ? padShapeTests_[static_cast<size_t>(it - codes.begin())]
                                                 : PadShapeTestOf(code);
  };
  for (int32_t i : nearPads_) {
    const PadEntry& e = pads_[static_cast<size_t>(i)];
    const LineRecord* r = FlashOf(i);
    if (!r || r->Pen != pen::kFlash) continue;
    if (std::fabs(FlashXOf(e) - x) > largestPadSize_) continue;  // beyond the walk's reach
    if (e.ShapeCode != lastCode) {
      lastCode = e.ShapeCode;
      t = testOf(e.ShapeCode);
    }
    if (std::fabs(r->X - x) > 2 * t.width || std::fabs(r->Y - y) > 2 * t.height) continue;
    if (!board_->pfPointInPadShape(x, y, r->X, r->Y, t.type, t.width, t.height, t.rotation, 0.0f, e.ShapeCode,
                                   0.0f))
      continue;
    if (found == 0) {
      found = i;
      shape = t;
      continue;
    }
    // A second hit: which comes first is the walk's order.
    if (foundKey < 0) {
      padtail::Order(padTailOrder_, [this](int32_t k) { return PadOrderAt(k); });
      start = WalkStartAt(x);
      foundKey = PadVisitKey(start, found);
    }
    const int64_t key = PadVisitKey(start, i);
    if (key < 0 || foundKey < 0) return false;
    if (key < foundKey) {
      found = i;
      foundKey = key;
      shape = t;
    }
  }
  return true;
}

Layer::PadLookUpBatch::PadLookUpBatch(Layer& layer) : layer_(layer) {
  if (layer_.padBatchDepth_++ == 0) {
    ++layer_.padBatchesBegun_;
    layer_.padBatchWalked_ = 0;
    layer_.padBatchCellsAnswer_ = false;
  }
}

Layer::PadLookUpBatch::~PadLookUpBatch() {
  // The next batch files its own cells: these give their memory back.
  if (--layer_.padBatchDepth_ == 0 && layer_.padPlaceCells_.Serial() == -2 - layer_.padBatchesBegun_)
    layer_.padPlaceCells_.Clear();
}

bool Layer::EveryPadLive() {
  const ModelState& root = ModelRootState();
  if (padLiveSerial_ != root.compileSerial || padLiveStamp_ != padTableStamp_ || padLiveCuts_ != padCuts_ ||
      padLiveUpTo_ > padCount_) {
    padLiveSerial_ = root.compileSerial;
    padLiveStamp_ = padTableStamp_;
    padLiveCuts_ = padCuts_;
    padLiveUpTo_ = 0;
    padSomeRemoved_ = false;
  }
  const int32_t last = std::min(padCount_, static_cast<int32_t>(pads_.size()) - 1);
  for (int32_t i = padLiveUpTo_ + 1; i <= last && !padSomeRemoved_; ++i) padSomeRemoved_ = !IsLivePad(i);
  padLiveUpTo_ = last;
  return !padSomeRemoved_;
}

Layer::PadWalkStart Layer::WalkStartAt(float x) const {
  const std::vector<int32_t>& tail = padTailOrder_;
  const int32_t upper = tail.empty() ? static_cast<int32_t>(pads_.size()) - 1 : padSortedCount_;
  auto xAt = [this](int32_t i) { return SortKey(FlashXOf(pads_[static_cast<size_t>(i)])); };
  const WalkStart start = FindPadWalkStart(x, upper, tail, xAt);
  return {start.sorted, start.tail};
}

int64_t Layer::PadVisitKey(const PadWalkStart& start, int32_t pad) const {
  const std::vector<int32_t>& tail = padTailOrder_;
  const int32_t upper = tail.empty() ? static_cast<int32_t>(pads_.size()) - 1 : padSortedCount_;
  const int32_t low = start.sorted;
  const int32_t tailStart = start.tail;
  const PadOrder order = PadOrderAt(pad);
  // Entries of the other list met before the pad: those between the start and the pad.
  auto tailBefore = [&](bool down) -> int64_t {
    if (!down)
      return std::lower_bound(tail.begin() + tailStart, tail.end(), order,
                              [this](int32_t k, const PadOrder& o) { return PadOrderAt(k) < o; }) -
             (tail.begin() + tailStart);
    return (tail.begin() + tailStart) -
           std::upper_bound(tail.begin(), tail.begin() + tailStart, order,
                            [this](const PadOrder& o, int32_t k) { return o < PadOrderAt(k); });
  };
  auto tableBefore = [&](bool down) -> int64_t {
    int32_t a = down ? 1 : low, b = down ? low : upper + 1;
    while (a < b) {
      const int32_t m = a + (b - a) / 2;
      if (down ? !(order < PadOrderAt(m)) : PadOrderAt(m) < order)
        a = m + 1;
      else
        b = m;
    }
    return down ? low - a : a - low;
  };
  int64_t steps = 0;
  bool down = false;
  if (pad <= upper) {
    down = pad < low;
    steps = (down ? low - 1 - pad : pad - low) + tailBefore(down);
  } else {
    const auto it = std::lower_bound(tail.begin(), tail.end(), order,
                                     [this](int32_t k, const PadOrder& o) { return PadOrderAt(k) < o; });
    if (it == tail.end() || *it != pad) return -1;  // not where the tail's order puts it
    const auto t = static_cast<int32_t>(it - tail.begin());
    down = t < tailStart;
    steps = (down ? tailStart - 1 - t : t - tailStart) + tableBefore(down);
  }
  // The walk steps upwards, then downwards, in each round.
  return 2 * steps + (down ? 1 : 0);
}

int32_t Layer::FindClosestPad(float x, float y, float maxSep) {
  if (largestPadSize_ == 0.0f) largestPadSize_ = 0.5f;
  if (!PadSearchReady()) psBuildPadSearchIndex();
  if (pads_.size() <= 1) return 0;
  float best = 1000000.0f;
  int32_t bestPad = 0;
  WalkPadWindow(x, largestPadSize_ / 2 + maxSep, true, [&](int32_t i) {
    const LineRecord& r = *FlashOf(i);
    const float d = std::hypot(r.X - x, r.Y - y);
    const float sep = pfGetPadEdgeSeparation(d, x, y, i);
    if (sep < best) {
      best = sep;
      bestPad = i;
    }
    return false;
  });
  return best <= maxSep ? bestPad : 0;
}

int32_t Layer::FindClosestPads(float x, float y, float maxSep, std::vector<int32_t>& padPointers) {
  padPointers.assign(1, 0);
  if (!PadSearchReady()) psBuildPadSearchIndex();
  if (pads_.size() <= 1) return 0;
  if (ClosestPadsFromCells(x, y, maxSep, padPointers)) return static_cast<int32_t>(padPointers.size()) - 1;
  WalkPadWindow(x, maxSep, true, [&](int32_t i) {
    const LineRecord& r = *FlashOf(i);
    if (std::fabs(r.Y - y) <= maxSep && std::hypot(r.X - x, r.Y - y) <= maxSep) padPointers.push_back(i);
    return false;
  });
  return static_cast<int32_t>(padPointers.size()) - 1;
}

bool Layer::ClosestPadsFromCells(float x, float y, float maxSep, std::vector<int32_t>& padPointers) {
  const ModelState& root = ModelRootState();
  if (!root.compiling || !std::isfinite(x) || !std::isfinite(y)) return false;
  padPlaceCells_.Update(pads_, padCount_, lines_, root.compileSerial, padTableStamp_,
                        [this](int32_t code) { return PadReachOf(code); });
  if (!padPlaceCells_.Near(pads_, x, y, maxSep, nearPads_)) return false;
  // The walk's tests on the pads it visits.
  size_t kept = 0;
  bool right = false, left = false;
  for (int32_t i : nearPads_) {
    if (!IsLivePad(i)) continue;
    const LineRecord& r = *FlashOf(i);
    if (std::fabs(r.X - x) > maxSep || std::fabs(r.Y - y) > maxSep || std::hypot(r.X - x, r.Y - y) > maxSep)
      continue;
    (r.X >= x ? right : left) = true;
    nearPads_[kept++] = i;
  }
  nearPads_.resize(kept);
  // The walk meets the pads in table order (X, then position) upwards from the first pad not left
  // of x and downwards from the one before it, a step of each in turn: the pads of one side come in
  // that order, those of both sides interleaved by how many pads lie between. The walk steps over
  // removed pads without counting them; with none in the table, the pads between are counted
  // from the table's order (PadVisitKey).
  if (right && left) {
    if (!EveryPadLive()) return false;
    std::vector<std::pair<int64_t, int32_t>>& keyed = nearPadKeys_;
    keyed.clear();
    padtail::Order(padTailOrder_, [this](int32_t k) { return PadOrderAt(k); });
    const PadWalkStart start = WalkStartAt(x);
    for (int32_t i : nearPads_) {
      const int64_t key = PadVisitKey(start, i);
      if (key < 0) return false;
      keyed.emplace_back(key, i);
    }
    std::sort(keyed.begin(), keyed.end());
    for (const auto& entry : keyed) padPointers.push_back(entry.second);
    return true;
  }
  std::sort(nearPads_.begin(), nearPads_.end(), [&](int32_t a, int32_t b) {
    const PadOrder oa{FlashOf(a)->X, a}, ob{FlashOf(b)->X, b};
    return right ? oa < ob : ob < oa;
  });
  padPointers.insert(padPointers.end(), nearPads_.begin(), nearPads_.end());
  return true;
}

namespace {
// Width times height with a zero height taken as the width, else a zero width as the height.
float BoxArea(float w, float h) {
  if (h == 0.0f)
    h = w;
  else if (w == 0.0f)
    w = h;
  return w * h;
}
}  // namespace

int32_t Layer::FindLargestPad(float x, float y, float searchRadius) {
  try {
    std::vector<int32_t> found;
    const int32_t count = FindClosestPads(x, y, searchRadius, found);
    if (count == 0) return 0;
    int32_t best = found[1];
    float bestArea = BoxArea(PadWidth(best), PadHeight(best));
    for (int32_t k = 2; k <= count; ++k) {
      const float area =
          BoxArea(PadWidth(found[static_cast<size_t>(k)]), PadHeight(found[static_cast<size_t>(k)]));
      if (area > bestArea) {
        bestArea = area;
        best = found[static_cast<size_t>(k)];
      }
    }
    return best;
  } catch (const platform::Error&) {
    return 0;
  }
}

float Layer::pfGetPadEdgeSeparation(float d, float x, float y, int32_t index) {
  switch (PadShape(index)) {
    case qviShapesTypes::qvSTCircle: return d - PadWidth(index) / 2;
    case qviShapesTypes::qvSTRectangle: {
      const float px = PadX(index), py = PadY(index), hw = PadWidth(index) / 2, hh = PadHeight(index) / 2;
      return gfGetEdgeSeparation(x, y, px - hw, py - hh, px + hw, py + hh);
    }
    default: return d - std::max(PadWidth(index), PadHeight(index)) / 2;
  }
}

float Layer::PadEdgeSep(int32_t index, float x, float y) {
  const LineRecord* r = FlashOf(index);
  if (!r) return 0.0f;
  return pfGetPadEdgeSeparation(std::hypot(r->X - x, r->Y - y), x, y, index);
}

float Layer::PadArea(int32_t index) {
  if (!PadOk(index) || !board_) return 0.0f;
  const int32_t code = pads_[static_cast<size_t>(index)].ShapeCode;
  if (code < 8192 || code > 268435454) return 0.0f;
  return board_->pfGetShapeArea(code);
}

// ---------------------------------------------------------------- net queries

int32_t Layer::PadsOnNet(int32_t netID, std::vector<int32_t>& padsIndex) {
  if (!PadSearchReady()) psBuildPadSearchIndex();
  padsIndex.clear();
  for (int32_t i = 1; i <= padCount_; ++i) {
    const LineRecord* r = FlashOf(i);
    if (r && r->NetID == netID && r->Pen < kNetPadPenLimit) padsIndex.push_back(i);
  }
  const auto count = static_cast<int32_t>(padsIndex.size());
  if (count == 0) padsIndex.assign(1, 0);
  return count;
}

std::unordered_map<int32_t, std::vector<int32_t>> Layer::PadsByNet() {
  if (!PadSearchReady()) psBuildPadSearchIndex();
  std::unordered_map<int32_t, std::vector<int32_t>> byNet;
  for (int32_t i = 1; i <= padCount_; ++i) {
    const LineRecord* r = FlashOf(i);
    if (r && r->Pen < kNetPadPenLimit) byNet[r->NetID].push_back(i);
  }
  return byNet;
}

bool Layer::LocateNet(const std::string& net, float& x, float& y) {
  if (!board_) return false;
  const int32_t id = board_->Nets()->pfGetNetIDByName(net);
  if (id == 0) return false;
  if (id != locateNetID_) {
    locateCursor_ = 0;
    locateNetID_ = id;
  }
  for (int32_t i = locateCursor_ + 1; i <= UpperBound(lines_); ++i) {
    const LineRecord& r = lines_[static_cast<size_t>(i)];
    if (r.Pen == pen::kFlash && r.NetID == id) {
      locateCursor_ = i;
      x = r.X;
      y = r.Y;
      return true;
    }
  }
  locateCursor_ = 0;
  return false;
}

bool Layer::NetOnLayer(int32_t netID) const {
  return std::any_of(lines_.begin(), lines_.end(), [netID](const LineRecord& r) { return r.NetID == netID; });
}

void Layer::psGetPadLabelNumbers(int32_t& padNumber, int32_t& bdNumber, int32_t& viaNumber) const {
  auto raise = [](const std::string& name, std::string_view word, int32_t& number) {
    std::string rest;
    for (size_t i = 0; i < name.size();) {
      if (i + word.size() <= name.size() &&
          platform::EqualsNoCase(std::string_view(name).substr(i, word.size()), word)) {
        i += word.size();
      } else {
        rest += name[i++];
      }
    }
    int32_t value = 0;
    if (platform::TryParseInt32(rest, value) && value > number) number = value;
  };
  for (size_t k = 1; k < pads_.size(); ++k) {
    const std::string& name = pads_[k].Name;
    if (name.empty()) continue;
    // The labels the layer makes ("TP"n for pads, "BVia"n for blind vias) raise their counters
    // too: a stored one (a blind via's drill point name, a label read from a file) would else be
    // made again for the next unnamed pad of its kind.
    if (platform::ContainsNoCase(name, "BVia"))
      raise(name, "BVia", viaNumber);
    else if (platform::ContainsNoCase(name, "Via"))
      raise(name, "Via", viaNumber);
    else if (platform::ContainsNoCase(name, "Pad"))
      raise(name, "Pad", padNumber);
    else if (platform::ContainsNoCase(name, "TP"))
      raise(name, "TP", padNumber);
    // Bead vias and bead pads are numbered by the bead counter too ("BDV2", "BP3"): their stored
    // labels raise it, or a bead added after a save would be written under a label in use.
    else if (platform::ContainsNoCase(name, "BDV"))
      raise(name, "BDV", bdNumber);
    else if (platform::ContainsNoCase(name, "BD"))
      raise(name, "BD", bdNumber);
    else if (platform::ContainsNoCase(name, "BP"))
      raise(name, "BP", bdNumber);
  }
}

// ---------------------------------------------------------------- pads at one spot

namespace {
// The places of a table's live pads in X order, for telling at once that no other pad stands
// near a point: most pads of a board stand alone, and the exact search is asked only for those
// with a second pad close by.
class LonePadScreen {
 public:
  void Add(float x, float y) {
    if (std::isfinite(x) && std::isfinite(y)) places_.emplace_back(x, y);
  }
  void Sort() { std::sort(places_.begin(), places_.end()); }
  // Whether two places lie within `reach` of (x, y) in X and in Y. Worked out in doubles, where
  // the difference of two floats is exact: a pad within `reach` by the search's float tests is
  // within it here too, so a false answer means the search finds fewer than two.
  bool TwoWithin(float x, float y, float reach) const {
    const double px = x, py = y, r = reach;
    auto it = std::lower_bound(places_.begin(), places_.end(), px - r,
                               [](const std::pair<float, float>& p, double v) { return p.first < v; });
    int32_t near = 0;
    for (; it != places_.end() && it->first <= px + r; ++it)
      if (std::fabs(it->second - py) <= r && ++near == 2) return true;
    return false;
  }

 private:
  std::vector<std::pair<float, float>> places_;
};
}  // namespace

int32_t Layer::DeleteMultiplePadsSameLocation() {
  try {
    std::vector<int32_t> doomed;
    PadsCount();
    psMergePadTail();
    const int32_t count = PadsCount();
    constexpr float kSameSpot = 0.001f;
    LonePadScreen screen;
    for (int32_t i = 1; i <= count; ++i)
      if (IsLivePad(i)) screen.Add(PadX(i), PadY(i));
    screen.Sort();
    for (int32_t i = 1; i <= count; ++i) {
      // The search counts the live pads within the distance: where fewer than two stand within
      // twice it in X and in Y, it finds fewer than two.
      if (!screen.TwoWithin(PadX(i), PadY(i), 2 * kSameSpot)) continue;
      std::vector<int32_t> group;
      if (FindClosestPads(PadX(i), PadY(i), kSameSpot, group) < 2) continue;
      size_t keep = 1;
      float keepArea = BoxArea(PadWidth(group[1]), PadHeight(group[1]));
      for (size_t k = 2; k < group.size(); ++k) {
        const float area = BoxArea(PadWidth(group[k]), PadHeight(group[k]));
        if (area > keepArea) {
          keepArea = area;
          keep = k;
        }
      }
      for (size_t k = 1; k < group.size(); ++k)
        if (k != keep) doomed.push_back(pads_[static_cast<size_t>(group[k])].LineIndex);
    }
    if (!doomed.empty()) psEditCutSelected(doomed);
    return static_cast<int32_t>(doomed.size());
  } catch (const platform::Error&) {
    return 0;
  }
}

void Layer::FixSameLocPads() {
  if (!PadSearchReady()) psBuildPadSearchIndex();
  psMergePadTail();
  bool changed = false;
  // Width W (the larger side) and height H (the smaller) of a pad's shape, and its type.
  auto sides = [&](int32_t code, float& w, float& h, qviShapesTypes& type) {
    BoardShapeParams p;
    if (board_) board_->pfGetBoardShapeParams(code, p);
    type = p.Shape;
    w = p.Width;
    h = p.Height == 0.0f ? p.Width : p.Height;
    if (h > w) std::swap(w, h);
  };
  const int32_t upper = static_cast<int32_t>(pads_.size()) - 1;
  for (int32_t i = 1; i <= upper; ++i) {
    if (pads_[static_cast<size_t>(i)].ShapeCode >= 268435455) continue;
    const LineRecord* self = FlashOf(i);
    if (!self) continue;
    std::vector<int32_t> pair;
    if (FindClosestPads(self->X, self->Y, 0.001f, pair) != 2) continue;
    const int32_t a = pair[1], b = pair[2];
    PadEntry& pa = pads_[static_cast<size_t>(a)];
    PadEntry& pb = pads_[static_cast<size_t>(b)];
    auto inTables = [](int32_t code) { return code >= 8192 && code <= 268435454; };
    if (!inTables(pa.ShapeCode) || !inTables(pb.ShapeCode)) continue;
    float wa, ha, wb, hb;
    qviShapesTypes ta, tb;
    sides(pa.ShapeCode, wa, ha, ta);
    sides(pb.ShapeCode, wb, hb, tb);
    LineRecord& fa = *FlashOf(a);
    LineRecord& fb = *FlashOf(b);
    int32_t survivor = 0, departing = 0;
    if (0.9f * wb > wa) {
      if (!(0.9f * ha < hb && ta == qviShapesTypes::qvSTCircle)) continue;
      const bool keepA = fa.NetID > 0 && fb.NetID == 0;
      survivor = keepA ? a : b;
      departing = keepA ? b : a;
    } else {
      if (!(0.9f * hb <= ha && tb == qviShapesTypes::qvSTCircle)) continue;
      const bool keepB = fa.NetID == 0 && fb.NetID > 0;
      survivor = keepB ? b : a;
      departing = keepB ? a : b;
    }
    PadEntry& kept = pads_[static_cast<size_t>(survivor)];
    const PadEntry& gone = pads_[static_cast<size_t>(departing)];
    kept.Label.clear();
    kept.QVPadType = 0;
    if (gone.Access == static_cast<int32_t>(qviAccessType::qvATPreferred))
      kept.Access = static_cast<int32_t>(qviAccessType::qvATPreferred);
    LineRecord& goneFlash = departing == a ? fa : fb;
    goneFlash.Pen = gfRaiseCutLevel(goneFlash.Pen);
    ++padCuts_;
    changed = true;
  }
  if (changed) {
    psBuildPadTraceIndex();
    psRebuildPadTable();
    psBuildPadSearchIndex();
  }
}

// ---------------------------------------------------------------- pins on pads

int32_t Layer::pfFindPinPad(float x, float y, int32_t& code) {
  std::vector<int32_t> found;
  const int32_t count = FindClosestPads(x, y, 0.01f, found);
  if (count == 0) {
    const int32_t pad = FindPad(x, y);
    if (pad != 0) code = pads_[static_cast<size_t>(pad)].ShapeCode;
    return pad;
  }
  if (count == 1) {
    code = pads_[static_cast<size_t>(found[1])].ShapeCode;
    return found[1];
  }
  int32_t best = 0;
  float bestArea = 0.0f;
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t i = found[static_cast<size_t>(k)];
    BoardShapeParams p;
    if (board_) board_->pfGetBoardShapeParams(pads_[static_cast<size_t>(i)].ShapeCode, p);
    const float w = p.Width, h = p.Height == 0.0f ? p.Width : p.Height;
    const LineRecord& r = *FlashOf(i);
    if (!board_ || !board_->pfPointInPadShape(x, y, r.X, r.Y, p.Shape, w, h, p.Rotation, 0.0f,
                                              pads_[static_cast<size_t>(i)].ShapeCode, 0.0f))
      continue;
    const float area =
        p.Shape == qviShapesTypes::qvSTCircle ? static_cast<float>(kPiD * (w / 2) * (w / 2)) : w * h;
    if (best == 0 || area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  if (best != 0) {
    const LineRecord& r = *FlashOf(best);
    if (std::fabs(r.X - x) <= 0.00001f && std::fabs(r.Y - y) <= 0.00001f)
      code = pads_[static_cast<size_t>(best)].ShapeCode;
  }
  return best;
}

void Layer::psSetNetOfPadAt(float x, float y, int32_t netID) {
  const PadTailLookUps tailLookUps(*this);
  const int32_t pad = FindPad(x, y);
  if (pad != 0) SetPadNetID(pad, netID);
}

void Layer::psBindPinToPad(PinTable& pins, int32_t index, std::string& label) {
  if (index < 1 || static_cast<size_t>(index) >= pins.size()) return;
  // The pad numbers met here stay inside: the pads appended since the last sort may wait in the
  // tail (psBuildPadSearchIndex).
  const PadTailLookUps tailLookUps(*this);
  if (!PadSearchReady()) psBuildPadSearchIndex();
  PinRecord& pin = pins[static_cast<size_t>(index)];
  int32_t code = 0;
  const int32_t pad = pfFindPinPad(pin.X, pin.Y, code);
  if (pad == 0) return;
  PadEntry& e = pads_[static_cast<size_t>(pad)];
  LineRecord& flash = *FlashOf(pad);
  e.PinIndex = index;
  pin.PadIndex = pad;
  if (std::fabs(flash.X - pin.X) > 0.0001f) pin.PadOffsetX = flash.X - pin.X;
  if (std::fabs(flash.Y - pin.Y) > 0.0001f) pin.PadOffsetY = flash.Y - pin.Y;
  pin.ShapeCode = code;
  label = e.Label;
  if (pin.NetID == -1) {
    pin.NetID = 0;
    return;
  }
  if (pin.NetID >= 1) {
    const int32_t previous = flash.NetID;
    flash.NetID = pin.NetID;
    if (previous != pin.NetID) PropagateNetFromPad(flash.X, flash.Y, pin.NetID);
  } else if (flash.NetID >= 1 && flash.NetID <= 0x7FFFFE) {
    pin.NetID = flash.NetID;
  }
}

void Layer::PropagateNetFromPad(float px, float py, int32_t net) {
  // The first trace layer of the other outer side, in stack order: vias pass the net through to it.
  std::shared_ptr<Layer> opposite;
  if (board_) {
    auto stack = board_->Layers();
    opposite = stack->pfGetLayerBySide(surface_ == qviSides::qvTop ? qviSides::qvBottom : qviSides::qvTop,
                                       qviLayerTypes::qvLTTrace);
  }
  auto netToPadAt = [&](float x, float y) {
    const int32_t pad = FindPad(x, y);
    if (pad == 0) return;
    FlashOf(pad)->NetID = net;
    if (pads_[static_cast<size_t>(pad)].QVPadType == static_cast<int32_t>(qviPadType::qvPTVia) && opposite &&
        opposite.get() != this) {
      opposite->psSetNetOfPadAt(x, y, net);
    }
  };
  const ModelState& root = ModelRootState();
  const bool sameCompile = root.compiling && traceFreeSerial_ == root.compileSerial;
  int32_t from = sameCompile ? std::min(traceFreeUpTo_, UpperBound(lines_)) + 1 : 1;
  if (root.compiling && !sameCompile) {
    traceFreeSerial_ = root.compileSerial;
    traceFreeUpTo_ = 0;
  }
  bool traceFree = root.compiling;
  for (int32_t i = from; i <= UpperBound(lines_); ++i) {
    LineRecord& r = lines_[static_cast<size_t>(i)];
    if (traceFree) {
      if (r.Pen == pen::kDraw || r.Pen == pen::kMove)
        traceFree = false;
      else
        traceFreeUpTo_ = i;
    }
    if (std::fabs(r.X - px) > 0.001f || std::fabs(r.Y - py) > 0.001f) continue;
    if (r.Pen == pen::kDraw) {
      r.NetID = net;
      for (int32_t j = i - 1; j >= 0; --j) {
        LineRecord& back = lines_[static_cast<size_t>(j)];
        if (back.Pen == pen::kDraw) back.NetID = net;
        if (back.Pen == pen::kMove) {
          back.NetID = net;
          netToPadAt(back.X, back.Y);
          break;
        }
      }
      return;
    }
    if (r.Pen == pen::kMove) {
      r.NetID = net;
      for (int32_t j = i + 1; j <= UpperBound(lines_); ++j) {
        LineRecord& next = lines_[static_cast<size_t>(j)];
        if (next.Pen != pen::kDraw) break;
        next.NetID = net;
        netToPadAt(next.X, next.Y);
      }
      return;
    }
  }
}

}  // namespace qsb
