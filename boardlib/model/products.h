#pragma once
// The keyed collection of products: the System's products, or a product's nested products. It
// numbers the products it makes, finds the product under a point, reads and writes the
// "Products" block and collects the extents of its products.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/enums/drawing.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Product;
class System;

class Products {
 public:
  Products() = default;
  Products(const Products&) = delete;
  Products& operator=(const Products&) = delete;

  // Moves every product by the deltas.
  void Move(float DeltaX, float DeltaY);
  // Creates, numbers and stores a new product; null when the key is in use (nothing changes).
  std::shared_ptr<Product> Add(const std::string& Name, const std::string& sKey = {});
  // By 1-based position or by key (any case); null when absent.
  std::shared_ptr<Product> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Product> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // Empties the product and removes it; nothing when absent.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  // The innermost product whose extents hold the point; null when none.
  std::shared_ptr<Product> Find(float X, float Y, float Z = 0) const;
  // Has no effect.
  void Load() {}
  // The owner: a System or a Product (one of the two is null).
  System* ContainerSystem() const { return containerSystem_; }
  Product* ContainerProduct() const { return containerProduct_; }
  const std::shared_ptr<Product>& Current() const { return current_; }
  void SetCurrent(std::shared_ptr<Product> product) { current_ = std::move(product); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // ---- Library-internal operations ----
  void psSetProductsContainer(System* system) {
    containerSystem_ = system;
    containerProduct_ = nullptr;
  }
  void psSetProductsContainer(Product* product) {
    containerProduct_ = product;
    containerSystem_ = nullptr;
  }
  bool pfProductsChanged() const;
  void psSetProductsChanged(bool flag);
  // Reads products from `firstLine` up to the line holding `endText` ("</Products>" when empty).
  void psReadProductsXML(platform::TextReader& file, const std::string& firstLine, float baseX, float baseY,
                         float baseZ, const std::string& path, std::string_view endText);
  void psWriteProductsXML(platform::TextWriter& file, std::string_view indent, const std::string& fileName,
                          bool wholeBoards, bool embedTraces, float baseX, float baseY, float baseZ) const;
  void psAccumulateExtents(float& minX, float& minY, float& maxX, float& maxY);
  // Each product in order searches its drawing elements (pfFindProductElementAt); the first hit
  // ends the search with true, X and Y then holding the element's start point.
  bool pfFindDrawingElementAt(float& X, float& Y, qviDrawingShapes shape) const;
  int32_t pfMaxProductID() const;
  int32_t pfMaxInstanceOfName(std::string_view name) const;
  bool pfProductKeyExists(std::string_view key) const { return items_.Contains(key); }
  // Removes every product, clearing each first (used when the model is emptied).
  void psClearAll();

 private:
  void SetNewProductContainer(Product& product) const;

  platform::KeyedCollection<Product> items_;
  std::shared_ptr<Product> current_;
  System* containerSystem_ = nullptr;
  Product* containerProduct_ = nullptr;
  bool extentsChanged_ = false;
};

}  // namespace qsb
