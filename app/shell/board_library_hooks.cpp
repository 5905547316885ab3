#include "app/shell/board_library_hooks.h"

#include "boardlib/model/view_import.h"
#include "cadreader/gencad/gencad_view_import.h"

namespace qx {

void InstallBoardLibraryHooks() { qdr::RegisterGenCADViewImport(); }

void RemoveBoardLibraryHooks() { qsb::gsRegisterViewImport(nullptr); }

}  // namespace qx
