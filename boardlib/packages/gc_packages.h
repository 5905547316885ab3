#pragma once
// GCPackages: a product's package library, a keyed collection of GCPackage (keys compared
// without regard to case). A package's collection key is its Key when added by AddExisting or
// read from a file, and the sKey argument when made by Add.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/packages/gc_package.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

class CircuitBoard;

class GCPackages {
 public:
  // The package stored under the trimmed name, else the first whose Name equals it without
  // regard to case; null when none.
  std::shared_ptr<GCPackage> LookUp(std::string_view PackageName) const;
  // The package stored under sKey (Key when sKey is empty), unchanged; else a new package with
  // that Key stored under sKey. Null for an empty key.
  std::shared_ptr<GCPackage> Add(const std::string& Key, const std::string& sKey = {});
  // By 1-based position or by key; null when there is no such item.
  std::shared_ptr<GCPackage> Item(int32_t index) const { return items_.Item(index); }
  std::shared_ptr<GCPackage> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // Removes the item; a missing one raises invalid-argument.
  void Remove(int32_t index);
  void Remove(std::string_view key);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // Add with the name as both keys, then type, height, stand-off (GenCAM dimensions) and name.
  // The centroid text is parsed but kept nowhere: a package's centroid comes from its pins.
  std::shared_ptr<GCPackage> PackageDef(const std::string& PackageName, const std::string& PackageType,
                                        const std::string& PackageHeight, const std::string& PackageStandOff,
                                        const std::string& PackageCentroid);
  // Stores the package under its Key (its Name when the Key is empty) unless that key is held.
  void AddExisting(const std::shared_ptr<GCPackage>& Package);

  // ---- For the other parts of the library ----
  void psClearPackages() { items_.Clear(); }
  bool pfPackageKeyExists(std::string_view key) const { return items_.Contains(key); }
  // A package read from a file: stored as AddExisting stores it; false when dropped.
  bool psAddRead(const std::shared_ptr<GCPackage>& package);
  // Orders the collection by name (text prefix, then the numeric tail as a number: C1, R2, R10).
  // Every package stays under the key it had; packages of one name keep their order, and
  // packages without a name go last.
  void psSortPackagesByName();
  // Gives a board without a package library packages made from its parts (see
  // board_packages.h); nothing when every part of two or more pins has a complete package.
  void MakePackagesFromParts(CircuitBoard* CB);

 private:
  platform::KeyedCollection<GCPackage> items_;
};

}  // namespace qsb
