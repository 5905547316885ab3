#include "app/testers/blocked_pins.h"

#include <algorithm>
#include <cmath>

#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

constexpr int32_t kBpRed = 255;

void BpAddMarker(qsb::DrawingObject& overlay, float x, float y) {
  overlay.ElementAdd(qsb::qviDrawingShapes::qvDSOctagonAngledCross, x, y, 0, 0, 0.09f,
                     qsb::qviFillStyle::qvFillTransparent, 0.01f, kBpRed, kBpRed, false, 13);
}

}  // namespace

TesterPinGrids& gTesterPinGrids() {
  static TesterPinGrids grids;
  return grids;
}

std::function<void(bool, int32_t, bool, qsb::Product*)>& ShowBRCGridHook() {
  static std::function<void(bool, int32_t, bool, qsb::Product*)> hook;
  return hook;
}

ProbeTipIndex::ProbeTipIndex(const qsb::Fixture& set) {
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    if (set.TPSide(i) != qsb::qviSides::qvBottom) continue;
    const Tip tip{set.TPX(i), set.TPY(i), set.TPDiameter(i) / 2};
    if (!std::isfinite(tip.x) || !std::isfinite(tip.y) || std::fabs(tip.x) > 1e6f || std::fabs(tip.y) > 1e6f)
      continue;
    widest_ = std::max(widest_, tip.r);
    const auto index = static_cast<int32_t>(tips_.size());
    tips_.push_back(tip);
    cells_.emplace_back(
        Key(static_cast<int32_t>(std::floor(tip.x / kCell)), static_cast<int32_t>(std::floor(tip.y / kCell))),
        index);
  }
  std::sort(cells_.begin(), cells_.end());
}

bool ProbeTipIndex::AnyWithin(float x, float y, float radius) const {
  if (tips_.empty()) return false;
  const float reach = radius + widest_;
  const auto x0 = static_cast<int32_t>(std::floor((x - reach) / kCell));
  const auto x1 = static_cast<int32_t>(std::floor((x + reach) / kCell));
  const auto y0 = static_cast<int32_t>(std::floor((y - reach) / kCell));
  const auto y1 = static_cast<int32_t>(std::floor((y + reach) / kCell));
  for (int32_t cx = x0; cx <= x1; ++cx)
    for (int32_t cy = y0; cy <= y1; ++cy) {
      const int64_t key = Key(cx, cy);
      auto it = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(key, INT32_MIN));
      for (; it != cells_.end() && it->first == key; ++it) {
        const Tip& t = tips_[static_cast<size_t>(it->second)];
        // The same test as the set's own search (distance within radius plus the tip's).
        const float r = radius + t.r, dX = t.x - x, dY = t.y - y;
        if (std::fabs(dX) > r || std::fabs(dY) > r) continue;
        if (std::sqrt(dX * dX + dY * dY) <= r) return true;
      }
    }
  return false;
}

int32_t gfCountBlockedPinsOnGrid(const qsb::DrawingObject* grid, const ProbeTipIndex& tips,
                                 qsb::DrawingObject* overlay) {
  if (!grid) return 0;
  int32_t count = 0;
  for (int32_t i = 1; i <= grid->ElementCount(); ++i) {
    const float x = grid->XStart(i), y = grid->YStart(i);
    bool blocked = tips.AnyWithin(x, y, 0.1f);
    for (int32_t k = 1; k <= 12 && blocked; ++k) {
      const float step = 0.01f * static_cast<float>(k);
      blocked = tips.AnyWithin(x, y + step, 0.1f) && tips.AnyWithin(x, y - step, 0.1f);
    }
    if (!blocked) continue;
    ++count;
    if (overlay) BpAddMarker(*overlay, x, y);
  }
  return count;
}

void BlockedPins::Reset() {
  minimum_.reset();
  current_ = 0;
  nudgeX = nudgeY = minX = minY = 0;
}

int32_t BlockedPins::CountBlockedPins(qsb::Product& product, int32_t fixtureSize) {
  TesterPinGrids& grids = gTesterPinGrids();
  if (!grids.bank[0] && ShowBRCGridHook()) ShowBRCGridHook()(false, fixtureSize, false, &product);
  auto overlay = gfGetDrawingObject("BPS|", &product);
  if (!overlay) overlay = product.DrawingObjects().Add("BPS|");
  overlay->CutAllElements();
  int32_t count = 0;
  for (const auto& board : product.CircuitBoards()) {
    if (!board || !board->Fixtures()) continue;
    auto set = gfFindMainFixture(*board);
    if (!set) continue;
    const ProbeTipIndex tips(*set);
    for (const auto& grid : grids.bank) count += gfCountBlockedPinsOnGrid(grid.get(), tips, overlay.get());
  }
  overlay->SetVisible(true);
  current_ = count;
  if (!minimum_) {
    minimum_ = count;
  } else if (count < *minimum_) {
    minimum_ = count;
    minX = minY = 0;
  }
  return count;
}

bool BlockedPins::NudgeBoards(qsb::Product& product, const std::string& key) {
  const std::string k = platform::AsciiUpper(key);
  float dx = 0, dy = 0;
  if (k == "LEFT") {
    dx = -step;
  } else if (k == "RIGHT") {
    dx = step;
  } else if (k == "UP") {
    dy = step;
  } else if (k == "DOWN") {
    dy = -step;
  } else if (k == "UNDO") {
    dx = -nudgeX;
    dy = -nudgeY;
  } else if (k == "RETURNTOMIN") {
    dx = -minX;
    dy = -minY;
  } else {
    return false;
  }
  for (const auto& board : product.CircuitBoards())
    if (board) board->Move(dx, dy);
  if (k == "UNDO") {
    minX -= nudgeX;
    minY -= nudgeY;
    nudgeX = nudgeY = 0;
  } else if (k == "RETURNTOMIN") {
    nudgeX -= minX;
    nudgeY -= minY;
    minX = minY = 0;
  } else {
    nudgeX += dx;
    minX += dx;
    nudgeY += dy;
    minY += dy;
  }
  return true;
}

}  // namespace qx
