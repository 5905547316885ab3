// The part's package, fetched from the library of the board's product.
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/shapes/outline_edits.h"

namespace qsb {

std::shared_ptr<GCPackage> Part::Package() {
  if (!package_ && !packageRef_.empty() && board_ && board_->Container()) {
    GCPackages& library = board_->Container()->Packages();
    package_ = library.Item(packageRef_);
    if (!package_) {
      package_ = library.Add(packageRef_, packageRef_);
      if (package_) package_->SetName(packageRef_);
    }
  }
  if (package_) package_->psSetUsedMark();
  return package_;
}

std::shared_ptr<GCPackage> Part::pfLibraryPackage() {
  if (!package_ && !packageRef_.empty() && board_ && board_->Container())
    package_ = board_->Container()->Packages().Item(packageRef_);
  return package_;
}

void Part::SetPackage(std::shared_ptr<GCPackage> package) {
  gsNoteOutlineEdit();  // the tolerances a point search takes over come from the package's body
  package_ = std::move(package);
  packageRef_ = package_ ? package_->Key() : std::string();
}

}  // namespace qsb
