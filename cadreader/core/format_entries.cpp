#include "cadreader/core/format_entries.h"

#include "cadreader/accel/accel_reader.h"
#include "cadreader/allegro/allegro_reader.h"
#include "cadreader/cadif/cadif_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/reader_strings.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "cadreader/gencad/gencad_reader.h"
#include "cadreader/integra/integra_reader.h"
#include "cadreader/ipc356/ipc356_reader.h"
#include "cadreader/neutral/neutral_reader.h"
#include "cadreader/odb/odb_reader.h"
#include "cadreader/pads/pads_reader.h"
#include "cadreader/pcad/pcad_reader.h"
#include "cadreader/pdl/pdl_reader.h"
#include "cadreader/probefiles/checksum_wire_run.h"
#include "cadreader/probefiles/genrad_fixture.h"
#include "platform/ui/messages.h"

namespace qdr {

FormatEntry FormatEntries::Entry(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? FormatEntry() : it->second;
}

// A format reader fills its entry here, e.g. table.Set("gcad", <entry>); the entry reads
// through ImportContext().gFileReader from call.fileNumber.
FormatEntries BuiltInFormatEntries() {
  FormatEntries table;
  // CAD readers; "CV3070" runs the 3070 driver of the CAD reader and needs no entry.
  for (const char* key : {"mneu", "gcad", "ca", "fab", "228X", "ipc356a", "PadsPerform", "PadsPPCB", "PCAD",
                          "ACCEL", "Integra", "ODB", "Cadif"})
    table.List(key);
  // GenRad 228X files are GenCAD files.
  for (const char* key : {"gcad", "228X"})
    table.Set(key, [](FormatCall& call) { return LoadGenCADFile(call.fileNumber, call.title); });
  table.Set("ACCEL", [](FormatCall& call) { return LoadACCELFile(call.fileNumber); });
  // The Integra reader answers False whatever it read: the board it built stands, and the run goes
  // on to the common ending.
  table.Set("Integra", [](FormatCall& call) {
    integra::LoadIntegraFile(call.fileNumber);
    return true;
  });
  // Allegro extracts: the five-file set chooses its reader by the file slot.
  table.Set("ca", [](FormatCall& call) { return LoadAllegroExtractFile(call); });
  table.Set("fab", [](FormatCall& call) { return LoadFabmasterFile(call.fileNumber); });
  table.Set("PCAD", [](FormatCall& call) { return LoadPCADFile(call.fileNumber); });
  table.Set("Cadif", [](FormatCall& call) { return LoadCadifFile(call.fileNumber); });
  table.Set("mneu", [](FormatCall& call) { return LoadMentorNeutral(call.fileNumber); });
  table.Set("ipc356a", [](FormatCall& call) { return LoadIPC356(call.fileNumber); });
  table.Set("ODB", [](FormatCall& call) { return LoadODB(call.filePath, call.cadReader); });
  // PowerPCB and Perform files: the format word comes with the call.
  for (const char* key : {"PadsPPCB", "PadsPerform"})
    table.Set(key, [](FormatCall& call) { return LoadPadsFile(call.fileNumber, call.variant) == 0; });
  // Probe readers and the device reader.
  for (const char* key : {"CSWireRun", "3070Fixture", "GenRadTOP", "GenRadBOT", "PDL"}) table.List(key);
  // The fixture file alone, into the board of the set it fills (the current board of the run).
  table.Set("3070Fixture", [](FormatCall& call) {
    auto board = ImportContext().gCircuitBoard;
    if (!board || !call.fixture) return false;
    return cv3070::RunLoadFixtureOnly(call.fileNumber, board, call.fixture);
  });
  table.Set("PDL", [](FormatCall& call) { return pdl::LoadPDLFile(call.filePath, call.device, call.circuit); });
  table.Set("CSWireRun", [](FormatCall& call) { return LoadCheckSumWireRun(call.fileNumber, call.fixture); });
  for (const char* key : {"GenRadTOP", "GenRadBOT"})
    table.Set(key, [](FormatCall& call) {
      int32_t ignored = 0;
      return LoadGenRadGeneric(call.fileNumber, call.fixture, call.side, call.added ? *call.added : ignored);
    });
  return table;
}

ReaderProcedures BuiltInReaderProcedures() {
  ReaderProcedures procedures;
  procedures.gsSetACCELDevices = gsSetACCELDevices;
  // The 3070 readers report nothing; a read that returns has done its work, a failure raises.
  procedures.LoadBoard = [](int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board, bool panel) {
    cv3070::LoadBoard(fileNumber, board, panel);
    return board != nullptr;
  };
  procedures.LoadBoardXY = [](int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board, int32_t entry,
                              bool panel) {
    cv3070::LoadBoardXY(fileNumber, board, entry, panel);
    return board != nullptr;
  };
  procedures.LoadFixture = [](int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board) {
    cv3070::LoadFixture(fileNumber, board);
    return board != nullptr;
  };
  procedures.ScanFor3070BoardsStatement = cv3070::ScanFor3070BoardsStatement;
  procedures.Add3070Fixture = [](const std::string& type, const std::string& size) {
    cv3070::Add3070Fixture(type, size);
  };
  return procedures;
}

void psReportNotAvailable(const std::string& typeName, const std::string& key) {
  const std::string name = typeName.empty() ? key : typeName;
  platform::MsgBox(ReaderString(kStrReaderNotAvailable) + name, platform::MsgBoxStyle::Exclamation);
  gsDRLogErrorText(ReaderString(kStrNotAvailableName), name, ReaderString(kStrReaderNotAvailable) + name);
}

}  // namespace qdr
