#pragma once
// A CAD reader: one input format (its files, extensions and scan texts) and the import run that
// creates the boards in the current product, runs the format's entry procedure into them once
// per panel slot, finishes and places every board it created and lists what the user must fix.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cadreader/core/file_slots.h"

namespace qsb {
class CircuitBoard;
}  // namespace qsb

namespace qdr {

struct FormatCall;

// One board position on a panel.
struct PanelSlot {
  float XOffset = 0, YOffset = 0, Rot = 0;  // inches, degrees
  std::string BoardName;
  int16_t Index = 0;  // instance number
  bool Used = false;
};

struct CADReaderEvents {
  std::function<void(int16_t PercentDone)> Progress;  // from VerifyFiles' own line reader
};

class CADReader {
 public:
  CADReader();
  CADReader(const CADReader&) = delete;
  CADReader& operator=(const CADReader&) = delete;

  CADReaderEvents& Events() { return events_; }

  const std::string& CADType() const { return cadType_; }
  const std::string& Version() const { return version_; }
  int32_t FilesRequired() const { return files_.Count(); }
  std::string FileDescription(int32_t Index) const;
  bool FileRequired(int32_t Index) const;
  std::string FileExtension(int32_t Index) const;
  // Imports; false when a format reader failed or is not available, or file 1 cannot be read.
  // Failures are shown in a message box, never raised.
  bool Run();
  const std::string& Key() const { return key_; }
  std::string FilePath(int32_t Index) const { return files_.Path(Index); }
  void SetFilePath(int32_t Index, std::string v);
  const std::string& DefaultUnits() const { return defaultUnits_; }
  void SetDefaultUnits(std::string v) { defaultUnits_ = std::move(v); }
  const std::string& DefaultGrid() const { return defaultGrid_; }
  void SetDefaultGrid(std::string v) { defaultGrid_ = std::move(v); }
  std::string FileTitle(int32_t Index) const;
  void SetFileTitle(int32_t Index, std::string v);
  // Appends a panel slot (the first call fills slot 0).
  void AddPanel(const std::string& BoardName, int16_t Index, float XOffset, float YOffset, float Rot);
  int32_t ErrorCount() const;
  std::string ErrorName(int32_t Index) const;
  std::string ErrorSection(int32_t Index) const;
  std::string ErrorLine(int32_t Index) const;
  std::string ErrorLogFile() const;
  std::string ScanFile(int32_t Index) const;
  // Asks, for every slot with a scan text and a path whose file does not hold the text, whether
  // to go on; false when the user says No.
  bool VerifyFiles();
  bool fbvNoProgress() const { return noProgress_; }
  void SetfbvNoProgress(bool v) { noProgress_ = v; }
  bool TrimLines() const { return trimLines_; }
  void SetTrimLines(bool v) { trimLines_ = v; }
  int32_t WarningsCount() const;
  std::string WarningsName(int32_t Index) const;
  std::string WarningsSection(int32_t Index) const;
  std::string WarningsLine(int32_t Index) const;
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string v) { filter_ = std::move(v); }

  // ---- Library-internal ----
  void psSetCADType(std::string v) { cadType_ = std::move(v); }
  void psSetVersion(std::string v) { version_ = std::move(v); }
  void psSetKey(std::string v) { key_ = std::move(v); }
  // Resizes the slot list, keeping existing slots; every slot becomes required.
  void psSetFilesRequired(int32_t n) { files_.SetCount(n); }
  FileSlots& pfFileSlots() { return files_; }
  // Adds a board to the current product, tagged "CADR|" and the current panel index, and makes
  // it the current board of the import.
  std::shared_ptr<qsb::CircuitBoard> CreateCircuitBoard(const std::string& Name, const std::string& Key,
                                                        const std::string& FilePath);
  const std::vector<PanelSlot>& pfPanels() const { return panels_; }
  int32_t pfCurrentPanel() const { return currentPanel_; }

 private:
  enum class Step { Next, Stop };
  Step DispatchPanel(bool& result, const std::string& title);
  Step CallEntry(FormatCall& call, bool& result);
  Step OpenAndCall(int32_t slot, FormatCall& call, bool& result, bool stopWhenUnreadable);
  void FinishBoards(float conversionFactor);
  bool pfLoad3070Files();

  CADReaderEvents events_;
  std::string cadType_, version_, key_, filter_;
  std::string defaultUnits_ = "INCH";
  std::string defaultGrid_ = "1";
  bool trimLines_ = false;
  bool noProgress_ = false;
  FileSlots files_;
  std::vector<PanelSlot> panels_ = std::vector<PanelSlot>(1);
  int32_t panelsAdded_ = 0;   // next free panel slot
  int32_t currentPanel_ = 0;  // the panel being imported
};

// Marks the pads under the board's test points as preferred where they are accessible.
void psSetTestPointPadAccess(qsb::CircuitBoard& board);

}  // namespace qdr
