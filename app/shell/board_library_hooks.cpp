#include "app/shell/board_library_hooks.h"

#include "app/testers/tester_part_value.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/model/view_import.h"
#include "cadreader/gencad/gencad_view_import.h"

namespace qx {

void InstallBoardLibraryHooks() {
  qdr::RegisterGenCADViewImport();
  // The board file export reads value texts as the tester programmers do.
  qsb::gsRegisterValueTextReader(&gfTesterValueTextReadable);
}

void RemoveBoardLibraryHooks() {
  qsb::gsRegisterViewImport(nullptr);
  qsb::gsRegisterValueTextReader(nullptr);
}

}  // namespace qx
