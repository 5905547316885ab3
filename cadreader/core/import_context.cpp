/*
 * Holds the single process-wide import state and the small functions that fill, release and log
 * into it. Binding a product stores plain pointers to its header, devices, boards and library
 * collections beside the shared pointer that keeps the product alive, so the two kinds have to be
 * replaced or dropped together. The error and warning lists are larger than their content, and
 * only the counters tell how many entries are real. Nothing here takes a lock.
 */
#include "cadreader/core/import_context.h"

#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/product.h"
#include "cadreader/core/file_reader.h"

namespace qdr {

namespace {
// Never destroyed: model objects still referenced at exit must not outlive the control
// library's own state.
DRImportContext& Storage() {
  static DRImportContext* context = new DRImportContext();
  return *context;
}

// Grows a log list by 100 entries at a time so that long files with many bad lines do not
// reallocate on every entry.
void Append(std::vector<DRLogEntry>& list, int32_t& count, DRLogEntry entry) {
  // The list size is spare room and count is the number of real entries. After gsDRInitErrors the
  // first call writes slot 0, and the second finds 1 >= 1 and grows the list to 101.
  if (static_cast<size_t>(count) >= list.size()) list.resize(static_cast<size_t>(count) + 100);
  list[static_cast<size_t>(count)] = std::move(entry);
  ++count;
}
}  // namespace

DRImportContext& ImportContext() { return Storage(); }

// Assigns over the existing object, so a reference from ImportContext() stays valid, but pointers
// into its lists or strings do not.
void ResetImportContext() { Storage() = DRImportContext(); }

void gsDRBindProduct(const std::shared_ptr<qsb::Product>& product) {
  // A null product leaves the earlier binding in place instead of clearing it.
  if (!product) return;
  DRImportContext& c = Storage();
  c.gProduct = product;
  // These plain pointers own nothing and must be taken again when the product replaces its
  // collections, as the 3070 load does after its compile.
  c.gDevices = &product->Devices();
  c.gHeader = &product->Header();
  c.gCircuitBoards = &product->CircuitBoards();
  c.gPrimitives = &product->Primitives();
  c.gPadStacks = &product->PadStacks();
  c.gPatterns = &product->Patterns();
  c.gPackages = &product->Packages();
  c.gArtWorks = &product->ArtWorks();
}

void gsDRClearAllObjectVariables() {
  DRImportContext& c = Storage();
  c.gFileReader.reset();
  c.gFileOptions = nullptr;
  c.gProduct.reset();
  c.gHeader = nullptr;
  c.gDevice.reset();
  c.gPrimitives = nullptr;
  c.gPadStacks = nullptr;
  c.gDevices = nullptr;
  c.gPadStack.reset();
  c.gPatterns = nullptr;
  c.gPattern.reset();
  c.gPackages = nullptr;
  c.gArtWorks = nullptr;
  c.gCircuitBoards = nullptr;
  c.gCircuitBoard.reset();
  c.gPart.reset();
  c.gNet.reset();
  c.gParts.reset();
  c.gNets.reset();
  c.gPolyGon.reset();
  c.gCircuit.reset();
  c.gCircuitElement.reset();
  c.gCircuitNode.reset();
  c.gCircuitValue.reset();
}

void gsDRInitErrors() {
  DRImportContext& c = Storage();
  // The one blank entry is not counted, so the first logged entry overwrites it.
  c.gErrors.assign(1, DRLogEntry());
  c.gWarnings.assign(1, DRLogEntry());
  c.glvErrorCount = 0;
  c.glvWarningCount = 0;
}

void gsDRLogWarning(const std::string& name, const std::string& section, const std::string& lineText) {
  DRImportContext& c = Storage();
  Append(c.gWarnings, c.glvWarningCount, DRLogEntry{name, section, lineText});
}

void gsDRLogError(const std::string& name, const std::string& section, const std::vector<std::string>& lines,
                  int32_t index) {
  // The sign is tested before the cast, because a negative index would become a huge unsigned
  // value.
  const bool inRange = index >= 0 && static_cast<size_t>(index) < lines.size();
  gsDRLogErrorText(name, section, inRange ? lines[static_cast<size_t>(index)] : std::string());
}

void gsDRLogErrorText(const std::string& name, const std::string& section, const std::string& lineText) {
  DRImportContext& c = Storage();
  Append(c.gErrors, c.glvErrorCount, DRLogEntry{name, section, lineText});
}

void gsDRInitProbeDrillArray() {
  DRImportContext& c = Storage();
  if (c.gProbeDrills.size() == 10) return;
  // Worked colors: 65280 is 255 * 256, full green; 16711680 is 255 * 65536, full blue; 16711935 is
  // that blue plus 255 red.
  c.gProbeDrills = {
      {"None", 0.068f, 0},        {"100 Mil", 0.068f, 0},    {"75 Mil", 0.054f, 16711680},
      {"50 Mil", 0.0385f, 65280}, {"39 Mil", 0.031f, 65280}, {"25 Mil", 0.025f, 16711935},
      {"Flying Probe", 0.0f, 0},  {"Transfer", 0.068f, 255}, {"Dual Stage", 0.068f, 255},
      {"TestJet", 0.068f, 255},
  };
}

void psSetDecimalSeparator() {
  DRImportContext& c = Storage();
  constexpr float kTarget = 1000.01f;
  // The point is set before probing, so it also stands when neither text converts to 1000.01.
  c.gsvDecimalSeparator = ".";
  c.gbvDecimalIsPoint = true;
  if (qsb::gfStrToSngOrZero("1000.01") == kTarget) return;
  if (qsb::gfStrToSngOrZero("1000,01") == kTarget) {
    c.gsvDecimalSeparator = ",";
    c.gbvDecimalIsPoint = false;
  }
}

int16_t pfNextFileNumber() {
  DRImportContext& c = Storage();
  // The wrap is tested before adding, so int16_t cannot overflow: 32766 is followed by 32767 and
  // then by 1.
  c.lastFileNumber = c.lastFileNumber >= 32767 ? 1 : static_cast<int16_t>(c.lastFileNumber + 1);
  return c.lastFileNumber;
}

}  // namespace qdr
