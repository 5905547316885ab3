#pragma once
// Fault markers of a board: filled circles at the places where a host found faults, sized by
// their fault count between a smallest and a largest diameter. Markers are neither saved nor
// read; they live as long as their board.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/sides_units.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

class Faults;

class Fault {
 public:
  int32_t Color() const { return color_; }
  void SetColor(int32_t v) { color_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  qviSides Side() const { return side_; }
  void SetSide(qviSides v) { side_ = v; }
  int32_t Count() const { return count_; }
  // A new count puts the marker in its place in the size order at the next drawing or search.
  void SetCount(int32_t v);
  float X() const { return x_; }
  void SetX(float v) { x_ = v; }
  float Y() const { return y_; }
  void SetY(float v) { y_ = v; }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string v) { description_ = std::move(v); }
  const std::string& Key() const { return key_; }
  void SetKey(std::string v) { key_ = std::move(v); }
  int32_t Code() const { return code_; }
  void SetCode(int32_t v) { code_ = v; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }

  // The marker's radius under the collection's sizes: Count / MaxCount x MaxSize, cut to
  // MaxSize, raised to MinSize, halved. MaxCount 0 gives 0.
  double pfRadius(int32_t maxCount, float maxSize, float minSize) const;
  // Visible, counted and (x, y) no farther from the centre than the radius.
  bool psTestFaultHit(float x, float y, int32_t maxCount, float maxSize, float minSize) const;
  void psDrawFault(platform::DrawingSurface& surface, bool toScreen, float minX, float minY, float maxX,
                   float maxY, int32_t maxCount, float maxSize, float minSize, int16_t drawMode) const;
  void psSwapFaultXY(float shiftX, float shiftY);
  void psMirrorFaultLeftToRight(float sum) { x_ = sum - x_; }
  void psMirrorFaultTopToBottom(float sum) { y_ = sum - y_; }

 private:
  friend class Faults;
  Faults* owner_ = nullptr;
  std::string key_;
  float x_ = 0, y_ = 0;
  std::string description_;
  int32_t count_ = 0;
  qviSides side_ = qviSides::qvNone;
  bool visible_ = true;
  int32_t color_ = 16711680;
  int32_t code_ = 0;
  std::string tag_;
};

class Faults {
 public:
  Faults() = default;
  Faults(const Faults&) = delete;
  Faults& operator=(const Faults&) = delete;
  ~Faults();

  // A new marker under the key; the marker already under that key when there is one.
  std::shared_ptr<Fault> Add(const std::string& sKey);
  // The marker by position (from 1) or key. A missing one raises the collection's error: a
  // position out of range "Subscript out of range", a key that names none "Invalid procedure
  // call or argument".
  std::shared_ptr<Fault> Item(int32_t position) const;
  std::shared_ptr<Fault> Item(std::string_view key) const;
  int32_t Count() const { return items_.Count(); }
  // Removes the marker; a missing one raises the collection's error as Item does.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // The smallest marker of exactly that side holding the point; empty when none (also while the
  // collection is hidden or MaxCount is 0).
  std::shared_ptr<Fault> Find(float X, float Y, qviSides Side);

  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  int32_t MaxCount() const { return maxCount_; }
  void SetMaxCount(int32_t v) { maxCount_ = v; }
  float MaxSize() const { return maxSize_; }
  // 0 or below is ignored.
  void SetMaxSize(float v) {
    if (v > 0) maxSize_ = v;
  }
  float MinSize() const { return minSize_; }
  // Below 0 is ignored.
  void SetMinSize(float v) {
    if (v >= 0) minSize_ = v;
  }
  int16_t DrawMode() const { return drawMode_; }
  void SetDrawMode(int16_t v) { drawMode_ = v; }

  // Draws the markers of the view side (and those of both sides), largest count first so that
  // smaller ones lie on top; pumps events after each and stops when cancel is raised.
  void psDrawFaults(int16_t& cancel, platform::DrawingSurface& surface, bool toScreen, qviSides side,
                    float minX, float minY, float maxX, float maxY);
  void psSwapFaultsXY(float shiftX, float shiftY);
  void psMirrorFaultsLeftToRight(float sum);
  void psMirrorFaultsTopToBottom(float sum);
  // Rebuilds the size order: positions by ascending count, equal counts in collection order.
  void psSortFaults();
  // The positions (from 1) by ascending count, as last sorted.
  const std::vector<int32_t>& pfSizeOrder() const { return sizeOrder_; }

 private:
  friend class Fault;
  void InvalidateOrder() { orderValid_ = false; }
  void EnsureOrder() {
    if (!orderValid_) psSortFaults();
  }

  platform::KeyedCollection<Fault> items_;
  bool visible_ = false;
  int32_t maxCount_ = 0;
  float maxSize_ = 0;
  float minSize_ = 0;
  int16_t drawMode_ = 13;
  std::vector<int32_t> sizeOrder_;
  std::vector<Fault*> sorted_;  // the markers in the size order (valid with it)
  bool orderValid_ = false;
};

}  // namespace qsb
