/*
 * Keeps layers in the order they were added, each reachable by its position from 1 or by a
 * collection key compared without regard to case. The keyed operations go through Find, which
 * answers with the item count when nothing matches; Item and Remove raise an error on that, while
 * Add needs it to go on.
 */
#include "translator/steps/col_save_layer.h"

#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "translator/gerber/cls_layer.h"

namespace ventrix {

size_t colSaveLayer::Find(const std::string& collectionKey) const {
  // An empty key never matches, so several layers can be added without one; they are reached by
  // position only.
  for (size_t i = 0; i < items_.size(); ++i)
    if (!collectionKey.empty() && platform::EqualsNoCase(items_[i].CollectionKey, collectionKey)) return i;
  return items_.size();
}

std::shared_ptr<clsLayer> colSaveLayer::Add(const std::string& layerKey, const std::string& collectionKey) {
  // Only the collection key must be unique; two entries may share a layer key.
  if (Find(collectionKey) < items_.size()) platform::Raise(platform::err::kDuplicateKey, "colSaveLayer");
  auto layer = std::make_shared<clsLayer>();
  layer->Key = layerKey;
  items_.push_back(Entry{collectionKey, layer});
  return layer;
}

std::shared_ptr<clsLayer> colSaveLayer::Item(int32_t index) const {
  if (index < 1 || index > Count()) platform::Raise(platform::err::kSubscriptOutOfRange, "colSaveLayer");
  return items_[static_cast<size_t>(index - 1)].Layer;
}

std::shared_ptr<clsLayer> colSaveLayer::Item(const std::string& collectionKey) const {
  const size_t i = Find(collectionKey);
  if (i >= items_.size()) platform::Raise(platform::err::kSubscriptOutOfRange, "colSaveLayer");
  return items_[i].Layer;
}

void colSaveLayer::Remove(int32_t index) {
  if (index < 1 || index > Count()) platform::Raise(platform::err::kSubscriptOutOfRange, "colSaveLayer");
  // Later layers move down by one: with three layers, removing 2 makes the third number 2.
  items_.erase(items_.begin() + (index - 1));
}

void colSaveLayer::Remove(const std::string& collectionKey) {
  const size_t i = Find(collectionKey);
  if (i >= items_.size()) platform::Raise(platform::err::kSubscriptOutOfRange, "colSaveLayer");
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace ventrix
