#pragma once
// The entry procedures through which the reader objects reach the format readers. One table,
// keyed by the reader's Key, holds the entry of every format; an entry that is not filled is
// "not available": the reader reports that and its Run returns false. The named procedures of
// the 3070 file set and the ACCEL device finish are held beside the table. Format readers fill
// their entries in BuiltInFormatEntries() / BuiltInReaderProcedures(); tests install fakes in
// the import context.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qsb {
class Circuit;
class CircuitBoard;
class Device;
class Fixture;
}  // namespace qsb

namespace qdr {

class CADReader;

// What a reader object hands to an entry procedure.
struct FormatCall {
  std::string key;                        // the reader's Key
  int16_t fileNumber = 0;                 // the file the shared line reader opened (0 when none)
  int32_t slot = 1;                       // the file slot that number belongs to
  std::string filePath;                   // that slot's path
  std::string title;                      // title of file 1 without folder and extension
  std::string variant;                    // format text, e.g. "PADS-PERFORM"
  CADReader* cadReader = nullptr;         // CAD readers
  std::shared_ptr<qsb::Fixture> fixture;  // probe readers: the target test-point set
  int32_t side = 0;                       // probe readers: 1 top, 2 bottom
  int32_t* added = nullptr;               // GenRad readers count the test points added here
  std::shared_ptr<qsb::Device> device;    // device reader: the target device
  std::shared_ptr<qsb::Circuit> circuit;  // device reader: the target device's circuit
};

// An entry procedure: false when the format reader failed. It may raise platform::Error.
using FormatEntry = std::function<bool(FormatCall&)>;

class FormatEntries {
 public:
  // The entry of a key (exact, case-sensitive); an empty function when not available.
  FormatEntry Entry(const std::string& key) const;
  bool Available(const std::string& key) const { return static_cast<bool>(Entry(key)); }
  // Fills (or replaces) the entry of a key.
  void Set(const std::string& key, FormatEntry entry) { entries_[key] = std::move(entry); }
  // Lists a key without an entry.
  void List(const std::string& key) { entries_.emplace(key, FormatEntry()); }
  bool Listed(const std::string& key) const { return entries_.count(key) != 0; }

 private:
  std::map<std::string, FormatEntry> entries_;
};

// The 3070 file readers and the ACCEL device finish, called by the CAD reader's run. A slot that
// is not set is not available.
struct ReaderProcedures {
  // Fills the 3070 board list; true when the board file holds a "BOARDS" statement.
  std::function<bool(int16_t fileNumber)> ScanFor3070BoardsStatement;
  std::function<bool(int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board, bool panel)> LoadBoard;
  std::function<bool(int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board, int32_t record,
                     bool panel)>
      LoadBoardXY;
  std::function<bool(int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board)> LoadFixture;
  std::function<void(const std::string& fixtureType, const std::string& fixtureSize)> Add3070Fixture;
  // The ACCEL device finish of one board of the run.
  std::function<void(qsb::CircuitBoard& board)> gsSetACCELDevices;
};

// Every key of the registry, with the entries the library has.
FormatEntries BuiltInFormatEntries();
ReaderProcedures BuiltInReaderProcedures();

// Reports a reader whose format is not available: a message box and an error entry.
void psReportNotAvailable(const std::string& typeName, const std::string& key);

}  // namespace qdr
