#include "boardlib/drawings/faults.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_target.h"
#include "platform/core/error.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr int32_t kMarkerColor = 16711680;
constexpr int32_t kWhite = 16777215;
constexpr int32_t kBlackAndWhitePalette = 1;
constexpr int32_t kSolid = static_cast<int32_t>(platform::FillStyle::Solid);
}  // namespace

// ---------------------------------------------------------------- Fault

void Fault::SetCount(int32_t v) {
  count_ = v;
  if (owner_) owner_->InvalidateOrder();
}

double Fault::pfRadius(int32_t maxCount, float maxSize, float minSize) const {
  if (maxCount == 0) return 0;
  double diameter = static_cast<double>(count_) / maxCount * maxSize;
  if (diameter > maxSize) diameter = maxSize;
  if (diameter < minSize) diameter = minSize;
  return diameter / 2;
}

bool Fault::psTestFaultHit(float x, float y, int32_t maxCount, float maxSize, float minSize) const {
  if (!visible_ || count_ == 0 || maxCount == 0) return false;
  const double r = pfRadius(maxCount, maxSize, minSize);
  const double dx = static_cast<double>(x) - x_, dy = static_cast<double>(y) - y_;
  return std::sqrt(dx * dx + dy * dy) <= r;
}

void Fault::psDrawFault(platform::DrawingSurface& surface, bool toScreen, float minX, float minY, float maxX,
                        float maxY, int32_t maxCount, float maxSize, float minSize, int16_t drawMode) const {
  if (!visible_ || count_ == 0) return;
  const double r = pfRadius(maxCount, maxSize, minSize);
  if (!(x_ - r < maxX && x_ + r > minX && y_ - r < maxY && y_ + r > minY)) return;
  int32_t fill = color_, outline = 0;
  const bool printing = PrintingState().printPageOn || PrintingState().printPreviewOn;
  if (printing) {
    fill = PrintingState().printerPalette == kBlackAndWhitePalette ? kWhite : color_;
    outline = color_;
    if (!toScreen) {
      platform::DrawingSurface& page = gfDrawTarget(surface, false);
      page.SetFillColor(fill);
      page.SetFillStyle(platform::FillStyle::Solid);
    }
  }
  gsSetDrawPenIfChanged(surface, outline, kSolid, fill, drawMode, 1, 0);
  // Markers stay off printed pages.
  if (toScreen) surface.Circle(x_, y_, r, outline);
}

void Fault::psSwapFaultXY(float shiftX, float shiftY) {
  const float oldX = x_;
  x_ = shiftX + y_;
  y_ = oldX + shiftY;
}

// ---------------------------------------------------------------- Faults

Faults::~Faults() {
  for (const auto& fault : items_) fault->owner_ = nullptr;
}

std::shared_ptr<Fault> Faults::Add(const std::string& sKey) {
  if (!sKey.empty())
    if (auto existing = items_.Item(std::string_view(sKey))) return existing;
  auto fault = std::make_shared<Fault>();
  fault->key_ = sKey;
  fault->owner_ = this;
  items_.Add(fault, sKey);
  orderValid_ = false;
  return fault;
}

std::shared_ptr<Fault> Faults::Item(int32_t position) const {
  auto fault = items_.Item(position);
  if (!fault) platform::Raise(platform::err::kSubscriptOutOfRange, "Faults");
  return fault;
}

std::shared_ptr<Fault> Faults::Item(std::string_view key) const {
  auto fault = items_.Item(key);
  if (!fault) platform::Raise(platform::err::kInvalidArgument, "Faults");
  return fault;
}

void Faults::Remove(int32_t position) {
  auto fault = Item(position);
  items_.Remove(position);
  fault->owner_ = nullptr;
  orderValid_ = false;
}

void Faults::Remove(std::string_view key) {
  auto fault = Item(key);
  items_.Remove(key);
  fault->owner_ = nullptr;
  orderValid_ = false;
}

void Faults::psSortFaults() {
  // Positions from 1 by ascending count, equal counts in collection order.
  std::vector<int32_t> counts;
  std::vector<Fault*> inOrder;
  counts.reserve(static_cast<size_t>(items_.Count()));
  for (const auto& fault : items_) {
    counts.push_back(fault->Count());
    inOrder.push_back(fault.get());
  }
  sizeOrder_.resize(counts.size());
  std::iota(sizeOrder_.begin(), sizeOrder_.end(), 1);
  std::stable_sort(sizeOrder_.begin(), sizeOrder_.end(),
                   [&counts](int32_t a, int32_t b) { return counts[size_t(a - 1)] < counts[size_t(b - 1)]; });
  sorted_.clear();
  for (int32_t position : sizeOrder_) sorted_.push_back(inOrder[size_t(position - 1)]);
  orderValid_ = true;
}

std::shared_ptr<Fault> Faults::Find(float X, float Y, qviSides Side) {
  EnsureOrder();
  if (!visible_) return nullptr;
  for (size_t i = 0; i < sorted_.size(); ++i) {
    const Fault* fault = sorted_[i];
    if (fault->Side() != Side) continue;
    // A marker's size is its count divided by MaxCount: with MaxCount 0 the search fails, and the
    // board's hit test, which ignores a failed search, finds no marker.
    if (maxCount_ == 0 && fault->Visible() && fault->Count() != 0)
      platform::Raise(platform::err::kDivisionByZero, "Faults");
    if (fault->psTestFaultHit(X, Y, maxCount_, maxSize_, minSize_)) return items_.Item(sizeOrder_[i]);
  }
  return nullptr;
}

void Faults::psDrawFaults(int16_t& cancel, platform::DrawingSurface& surface, bool toScreen, qviSides side,
                          float minX, float minY, float maxX, float maxY) {
  if (!visible_ || cancel != 0 || maxCount_ == 0 || maxSize_ == 0) return;
  EnsureOrder();
  gsSetDrawPen(surface, kMarkerColor, kSolid, kMarkerColor, 13, 1, 0);
  for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
    const Fault* fault = *it;
    if (fault->Side() == side || fault->Side() == qviSides::qvBoth)
      fault->psDrawFault(surface, toScreen, minX, minY, maxX, maxY, maxCount_, maxSize_, minSize_, drawMode_);
    platform::DoEvents();
    // A marker added, removed or recounted meanwhile ends this drawing (the next one sorts again).
    if (cancel != 0 || !orderValid_) return;
  }
}

void Faults::psSwapFaultsXY(float shiftX, float shiftY) {
  for (const auto& fault : items_) fault->psSwapFaultXY(shiftX, shiftY);
}

void Faults::psMirrorFaultsLeftToRight(float sum) {
  for (const auto& fault : items_) fault->psMirrorFaultLeftToRight(sum);
}

void Faults::psMirrorFaultsTopToBottom(float sum) {
  for (const auto& fault : items_) fault->psMirrorFaultTopToBottom(sum);
}

}  // namespace qsb
