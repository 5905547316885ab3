// Loading files through the view: the system's own XML files through the System, GenCAM into a
// new "Fixture" product, GenCAD through the registered import.
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/model/view_import.h"
#include "boardlib/views/view_state.h"
#include "platform/ui/messages.h"

namespace qsb {

namespace {

// Sets the loading flag for the whole call and clears it on every way out.
class LoadingFlag {
 public:
  LoadingFlag() { ViewsState().loading = true; }
  ~LoadingFlag() { ViewsState().loading = false; }
  LoadingFlag(const LoadingFlag&) = delete;
  LoadingFlag& operator=(const LoadingFlag&) = delete;
};

}  // namespace

std::shared_ptr<CircuitBoard> Quorvex::pfLastLoadedBoard() {
  qsb::System* system = qsb::System::Current();
  if (!system) return nullptr;
  for (const auto& product : system->Products())
    if (auto board = product->CircuitBoards().LastLoaded()) return board;
  return nullptr;
}

void Quorvex::Load(const std::string& FilePath, qviFileFormat FileFormat) {
  LoadingFlag loading;
  LibraryState& s = State();
  if (s.fileStatus == qviFileStatus::qvFSWorking || s.fileStatus == qviFileStatus::qvFSWorkingWithErrors)
    return;
  if (s.fileStatus == qviFileStatus::qvFSCancelled) {
    // The model the running load fills is not this call's to touch.
    if (s.loadRunning) return;
    // A cancel (or a missing file) before this call only stood for that call: this one loads.
    s.fileStatus = qviFileStatus::qvFSNone;
  }
  reported100_ = false;  // each load reports its 100 once
  try {
    LoadInto(FilePath, FileFormat);
  } catch (...) {
    loadErrorBase_ = -1;
    s.loadRunning = false;
    throw;
  }
  loadErrorBase_ = -1;
  if (!CurrentCircuitBoard()) SetCurrentCircuitBoard(pfLastLoadedBoard());
  psDrawSideIndicator(false);
  s.loadRunning = false;
}

void Quorvex::LoadInto(const std::string& FilePath, qviFileFormat FileFormat) {
  LibraryState& s = State();
  lastImportErrors_ = 0;
  switch (FileFormat) {
    case qviFileFormat::qvFFQuorvexXML:
    case qviFileFormat::qvFFQuorvexXMLProduct:
    case qviFileFormat::qvFFQuorvexXMLCircuitBoard: System().Load(FilePath); return;
    case qviFileFormat::qvFFGenCAM:
    case qviFileFormat::qvFFGenCAD14: break;
    case qviFileFormat::qvFFIPCD356A: s.cancelRequested = true; return;
    default: return;
  }
  ViewImport* import = FileFormat == qviFileFormat::qvFFGenCAD14 ? gfViewImport() : nullptr;
  // The GenCAD load leaves the error list as it was: only the errors it adds mark it faulty.
  loadErrorBase_ = FileFormat == qviFileFormat::qvFFGenCAD14 ? s.loadErrors.count : -1;
  if (FileFormat == qviFileFormat::qvFFGenCAD14 && !import) {
    platform::MsgBox("No GenCAD reader is available: " + FilePath, platform::MsgBoxStyle::Exclamation,
                     "Quorvex");
    return;
  }
  qsb::System& system = System();
  system.Clear();
  currentBoard_.reset();
  auto product = system.Products().Add("Fixture", "FX|");
  if (!product) return;
  system.psRaiseLoadingProduct(*product);
  if (FileFormat == qviFileFormat::qvFFGenCAM) {
    product->pfCompileGCFile(FilePath);
    psFitSystem();
  } else {
    const auto result = import->ImportGenCAD(FilePath, product, [this](int16_t percent) {
      if (events_.LoadProgress) events_.LoadProgress(static_cast<float>(percent));
    });
    lastImportErrors_ = result.errorCount;
  }
  // The imported boards are as their file has them.
  gsClearProductBoardsChanged(*product);
  s.cancelRequested = false;
  if (s.fileStatus == qviFileStatus::qvFSCancelled) {
    s.fileStatus = qviFileStatus::qvFSNone;
    fsRaiseLoadProgress(0);
    return;
  }
  s.fileStatus = qviFileStatus::qvFSDone;
  fsRaiseLoadProgress(100);
}

}  // namespace qsb
