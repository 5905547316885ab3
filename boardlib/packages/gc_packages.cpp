/*
 * Finds, adds, removes and sorts packages held in one keyed collection. Packages come in two ways:
 * Add makes a new one under the key asked for, and psAddRead files a finished one under its own
 * Key. PackageDef builds on the first and AddExisting on the second. Both ways leave a package
 * already held under a key in its place.
 */
#include "boardlib/packages/gc_packages.h"

#include <vector>

#include "boardlib/gencam/gencam_points.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

std::shared_ptr<GCPackage> GCPackages::LookUp(std::string_view PackageName) const {
  const std::string_view name = platform::TrimBlanks(PackageName);
  // A key match wins over a name match, even if a package with that name stands earlier in the
  // collection.
  if (auto found = items_.Item(name)) return found;
  for (const auto& package : items_)
    if (platform::EqualsNoCase(package->Name(), name)) return package;
  return nullptr;
}

std::shared_ptr<GCPackage> GCPackages::Add(const std::string& Key, const std::string& sKey) {
  // Add("DIP8", "U1") makes a package whose Key is DIP8 but which is found under U1, so the two
  // can differ.
  const std::string& storeKey = sKey.empty() ? Key : sKey;
  if (storeKey.empty()) return nullptr;
  if (auto held = items_.Item(storeKey)) return held;
  auto package = std::make_shared<GCPackage>();
  package->SetKey(Key);
  if (!items_.Add(package, storeKey)) return nullptr;
  return package;
}

void GCPackages::Remove(int32_t index) {
  if (!items_.Remove(index)) platform::Raise(platform::err::kInvalidArgument, "GCPackages");
}

void GCPackages::Remove(std::string_view key) {
  if (!items_.Remove(key)) platform::Raise(platform::err::kInvalidArgument, "GCPackages");
}

std::shared_ptr<GCPackage> GCPackages::PackageDef(const std::string& PackageName,
                                                  const std::string& PackageType,
                                                  const std::string& PackageHeight,
                                                  const std::string& PackageStandOff,
                                                  const std::string& PackageCentroid) {
  // Add returns the held package for a known name, so a second call with that name overwrites its
  // type, height and stand-off.
  auto package = Add(PackageName, PackageName);
  if (!package) return nullptr;
  package->SetPackageType(PackageType);
  package->SetPackageHeight(gfConvGCDimToSng(PackageHeight));
  package->SetPackageStandOff(gfConvGCDimToSng(PackageStandOff));
  package->SetName(PackageName);
  float x = 0, y = 0, rotation = 0;
  std::string trailing;
  if (gfParseGCPosition(PackageCentroid, x, y, rotation, trailing)) {
    package->SetCentroidX(x);
    package->SetCentroidY(y);
  }
  return package;
}

void GCPackages::AddExisting(const std::shared_ptr<GCPackage>& Package) { psAddRead(Package); }

bool GCPackages::psAddRead(const std::shared_ptr<GCPackage>& package) {
  if (!package) return false;
  // The Name becomes the Key before the duplicate check, so the package is changed even when it is
  // then dropped.
  if (package->Key().empty()) package->SetKey(package->Name());
  if (!package->Key().empty() && items_.Contains(package->Key())) return false;
  return items_.Add(package, package->Key());
}

void GCPackages::psSortPackagesByName() {
  if (items_.Empty()) return;
  struct Entry {
    std::shared_ptr<GCPackage> package;
    std::string key;
  };
  std::vector<std::string> names;
  std::vector<Entry> named, unnamed;
  for (int32_t i = 1; i <= items_.Count(); ++i) {
    // The key is taken from the collection by position, as it need not equal the package's Key.
    Entry entry{items_.Item(i), items_.KeyAt(i)};
    if (entry.package->Name().empty()) {
      unnamed.push_back(std::move(entry));
    } else {
      // names and named grow together, so that entry i of one belongs to entry i of the other when
      // they are sorted. Packages without a name stay out of both.
      names.push_back(entry.package->Name());
      named.push_back(std::move(entry));
    }
  }
  gsSortNamesAlphaNum(names, named);
  platform::KeyedCollection<GCPackage> sorted;
  for (auto* list : {&named, &unnamed})
    for (Entry& entry : *list) sorted.Add(std::move(entry.package), entry.key);
  // The sorted collection is built apart and replaces the old one in a single step.
  items_ = std::move(sorted);
}

}  // namespace qsb
