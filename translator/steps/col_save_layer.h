#pragma once
// A keyed collection of Gerber layer objects (`clsLayer`), shaped as the load step's `colLayers`
// but making no board layer: the save step offers one and no operation uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ventrix {

class clsLayer;

class colSaveLayer {
 public:
  // A new layer whose `Key` is `layerKey`, kept under `collectionKey` (compared without regard to
  // case; an empty one adds it without a key). A key already there is a duplicate-key error.
  std::shared_ptr<clsLayer> Add(const std::string& layerKey, const std::string& collectionKey = {});
  // 1-based; a missing position or key is a subscript error.
  std::shared_ptr<clsLayer> Item(int32_t index) const;
  std::shared_ptr<clsLayer> Item(const std::string& collectionKey) const;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Remove(int32_t index);
  void Remove(const std::string& collectionKey);

  struct Entry {
    std::string CollectionKey;
    std::shared_ptr<clsLayer> Layer;
  };
  std::vector<Entry>::const_iterator begin() const { return items_.begin(); }
  std::vector<Entry>::const_iterator end() const { return items_.end(); }

 private:
  size_t Find(const std::string& collectionKey) const;
  std::vector<Entry> items_;
};

}  // namespace ventrix
