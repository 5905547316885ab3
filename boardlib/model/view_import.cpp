#include "boardlib/model/view_import.h"

namespace qsb {

namespace {
std::shared_ptr<ViewImport>& Slot() {
  static std::shared_ptr<ViewImport> import;
  return import;
}
}  // namespace

void gsRegisterViewImport(std::shared_ptr<ViewImport> import) { Slot() = std::move(import); }

ViewImport* gfViewImport() { return Slot().get(); }

}  // namespace qsb
