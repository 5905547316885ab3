#include "cadreader/core/data_reader.h"

#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/device_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/probes_reader.h"

namespace qdr {

namespace {
// One file slot of a registry entry; "" where the reader has none.
struct SlotDesc {
  const char* description;
  const char* extension;
  const char* title;
  const char* scan;
  bool optional;
};

void AddCAD(platform::KeyedCollection<CADReader>& readers, const char* collectionKey, const char* key,
            const char* cadType, std::initializer_list<SlotDesc> slots) {
  auto reader = std::make_shared<CADReader>();
  reader->psSetCADType(cadType);
  reader->psSetKey(key);
  reader->psSetFilesRequired(static_cast<int32_t>(slots.size()));
  int32_t i = 0;
  for (const SlotDesc& d : slots) {
    FileSlot* s = reader->pfFileSlots().Slot(++i);
    s->FileDescription = d.description;
    s->FileExtension = d.extension;
    s->FileTitle = d.title;
    s->ScanText = d.scan;
    s->FileRequired = !d.optional;
  }
  readers.Add(reader, collectionKey);
}

template <typename Reader>
void AddOneFileReader(platform::KeyedCollection<Reader>& readers, const char* key, const char* description,
                      const char* extension, const char* scan) {
  auto reader = std::make_shared<Reader>();
  reader->psSetKey(key);
  reader->psSetFileType(key);
  reader->pfFileSlots().SetCount(1);
  FileSlot* s = reader->pfFileSlots().Slot(1);
  s->FileDescription = description;
  s->FileExtension = extension;
  s->ScanText = scan;
  readers.Add(reader, key);
}
}  // namespace

QuorvexDataReader::QuorvexDataReader() {
  DRImportContext& c = ImportContext();
  psSetDecimalSeparator();
  c.gsvNoConnectName = "NC";
  c.gbvSeparateNoConnect = true;
  c.gbvCreateNoConnect = false;
  gsDRInitErrors();
  c.gProbeDrills.clear();
  c.boards3070.clear();
  c.glvNoConnectCount = 0;
  c.placementX3070 = c.placementY3070 = c.placementRotation3070 = 0;
  gsDRInitProbeDrillArray();
  c.penThickness = 0.01f;
  cadReaders_ = std::make_unique<platform::KeyedCollection<CADReader>>();
  c.gDataReader = this;
  BuildRegistry();
}

QuorvexDataReader::~QuorvexDataReader() {
  const bool current = ImportContext().gDataReader == this;
  Clear();
  if (current) ImportContext().glvErrorCount = 0;
}

void QuorvexDataReader::BuildRegistry() {
  auto& cad = *cadReaders_;
  AddCAD(cad, "mneu", "mneu", "Mentor Neutral", {{"", "neu", "", "", false}});
  AddCAD(cad, "gcad", "gcad", "GenCAD", {{"", "cad", "", "GenCAD", false}});
  AddCAD(cad, "ca", "ca", "Cadence Allegro, Multiple File Extract",
         {{"Board", "b", "brd.txt", "A!LAYER_SORT", false},
          {"Pad", "p", "pad.txt", "A!PAD_NAME", false},
          {"Routes", "r", "rte.txt", "A!NET_NAME", false},
          {"Symbol", "s", "sym.txt", "A!SYM_", false},
          {"Schematic Ref", "spg", "", "", true}});
  AddCAD(cad, "fab", "fab", "Cadence Allegro, Single File Extract",
         {{"Allegro Single File Extract", ".fab, .cad, .val", "", "A!REFDES!", false}});
  cad.Item("fab")->SetFilter("(*.fab, *.cad, *.val)|*.fab;*.cad;*.val|All (*.*)|*.*||");
  AddCAD(cad, "CV3070", "CV3070", "Corvane 3070",
         {{"Board", "", "Board", "", false},
          {"BoardXY", "", "Board_XY", "", false},
          {"Fixture", "", "Fixture", "", true}});
  AddCAD(cad, "228X", "228X", "GenRad 228X", {{"GenRad 228X", "ige", "", "", false}});
  AddCAD(cad, "ipc356a", "ipc356a", "IPC356A", {{"IPC356A", "ipc", "", "", false}});
  AddCAD(cad, "PadsPerform", "PadsPerform", "Pads Perform",
         {{"Pads Perform V6", "asc", "", "PADS-PERFORM", false}});
  AddCAD(cad, "PadsPPCB", "PadsPPCB", "Pads PowerPCB", {{"Power PCB", "asc", "", "PADS-POWERPCB", false}});
  AddCAD(cad, "PCAD", "PCAD", "PCAD", {{"PCAD", "pdf", "", "", false}});
  AddCAD(cad, "ACCEL", "ACCEL", "ACCEL ASCII", {{"ACCEL ASCII", "pcb", "", "ACCEL_ASCII", false}});
  AddCAD(cad, "Integra", "Integra", "Mentor Integra", {{"Integra", "txf", "", "", false}});
  AddCAD(cad, "ODB++", "ODB", "ODB++", {{"ODB++", "matrix, .tgz, .zip, .tar", "", "", false}});
  AddCAD(cad, "Cadif", "Cadif", "Cadif", {{"Cadif", "paf", "", "", false}});
  cad.Item("gcad")->psSetVersion("1.4");

  probesReaders_ = std::make_unique<platform::KeyedCollection<ProbesReader>>();
  AddOneFileReader(*probesReaders_, "CSWireRun", "CheckSum Wire Run", "rpt", "Wire Run");
  AddOneFileReader(*probesReaders_, "3070Fixture", "Corvane Fixture File", "", "FIXTURE");
  AddOneFileReader(*probesReaders_, "GenRadTOP", "GenRad Generic Fixture", "TOP", "FIXTURE");
  AddOneFileReader(*probesReaders_, "GenRadBOT", "GenRad Generic Fixture", "BOT", "FIXTURE");

  deviceReaders_ = std::make_unique<platform::KeyedCollection<DeviceReader>>();
  AddOneFileReader(*deviceReaders_, "PDL", "Part Description Library", "", "");
}

platform::KeyedCollection<CADReader>& QuorvexDataReader::CADReaders() {
  if (!cadReaders_) cadReaders_ = std::make_unique<platform::KeyedCollection<CADReader>>();
  return *cadReaders_;
}

platform::KeyedCollection<DeviceReader>& QuorvexDataReader::DeviceReaders() {
  if (!deviceReaders_) deviceReaders_ = std::make_unique<platform::KeyedCollection<DeviceReader>>();
  return *deviceReaders_;
}

platform::KeyedCollection<ProbesReader>& QuorvexDataReader::ProbesReaders() {
  if (!probesReaders_) probesReaders_ = std::make_unique<platform::KeyedCollection<ProbesReader>>();
  return *probesReaders_;
}

void QuorvexDataReader::SetProduct(std::shared_ptr<qsb::Product> product) {
  if (!product) {
    gsDRClearAllObjectVariables();
    return;
  }
  gsDRBindProduct(product);
}

void QuorvexDataReader::SetFixture(std::shared_ptr<qsb::Product> Fxr) {
  // The library references of an earlier product must not outlive it or receive this import.
  DRImportContext& c = ImportContext();
  c.gDevices = nullptr;
  c.gHeader = nullptr;
  c.gCircuitBoards = nullptr;
  c.gPrimitives = nullptr;
  c.gPadStacks = nullptr;
  c.gPatterns = nullptr;
  c.gPackages = nullptr;
  c.gArtWorks = nullptr;
  c.gProduct = std::move(Fxr);
}

void QuorvexDataReader::SetDevice(std::shared_ptr<qsb::Device> Dev) {
  ImportContext().gDevice = std::move(Dev);
}

void QuorvexDataReader::SetFileOptions(qsb::FileOptions* FO) { ImportContext().gFileOptions = FO; }

void QuorvexDataReader::Clear() {
  DRImportContext& c = ImportContext();
  // Only the current root object stops the events; an older one must not silence a newer one.
  if (c.gDataReader == this) {
    c.gDataReader = nullptr;
    gsDRClearAllObjectVariables();
  }
  cadReaders_.reset();
  deviceReaders_.reset();
}

std::string QuorvexDataReader::TesterKey() const { return ImportContext().gsvTesterKey; }
void QuorvexDataReader::SetTesterKey(std::string v) { ImportContext().gsvTesterKey = std::move(v); }
float QuorvexDataReader::PenThickness() const { return ImportContext().penThickness; }
void QuorvexDataReader::SetPenThickness(float v) { ImportContext().penThickness = v; }
std::string QuorvexDataReader::NoConnectName() const { return ImportContext().gsvNoConnectName; }
void QuorvexDataReader::SetNoConnectName(std::string v) { ImportContext().gsvNoConnectName = std::move(v); }
bool QuorvexDataReader::SeparateNoConnect() const { return ImportContext().gbvSeparateNoConnect; }
void QuorvexDataReader::SetSeparateNoConnect(bool v) { ImportContext().gbvSeparateNoConnect = v; }
bool QuorvexDataReader::CreateNoConnect() const { return ImportContext().gbvCreateNoConnect; }
void QuorvexDataReader::SetCreateNoConnect(bool v) { ImportContext().gbvCreateNoConnect = v; }

void QuorvexDataReader::RaiseImportingFile(const std::string& FilePath) {
  if (events_.ImportingFile) events_.ImportingFile(FilePath);
}

void QuorvexDataReader::RaiseProgress(int16_t PercentDone) {
  if (events_.Progress) events_.Progress(PercentDone);
}

}  // namespace qdr
