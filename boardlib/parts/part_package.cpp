// The part's package, fetched from the library of the board's product.
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"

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

}  // namespace qsb
