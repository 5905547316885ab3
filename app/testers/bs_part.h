#pragma once
// One BSDL device description (clsBSPart) and its ports (clsBSPort), read for one command and
// written onto board parts: pin scan types, the device's TAP pin functions and the part's
// boundary-scan test; the load and clear commands of the part menus.
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/testers/bsdl_reader.h"
#include "boardlib/enums/parts.h"
#include "platform/core/keyed_collection.h"

namespace qsb {
class CircuitBoard;
class Part;
}  // namespace qsb

namespace qx {

class clsBSPort {
 public:
  int32_t PinCount() const { return static_cast<int32_t>(pins_.size()); }
  int32_t PinMatchCount() const { return pinMatchCount_; }
  int32_t PinAliasCount() const { return static_cast<int32_t>(aliases_.size()); }
  const std::string& Name() const { return name_; }
  // Also gives the standard TAP names (in any case) their TAP type.
  void SetName(const std::string& name);
  qsb::qviBoundaryScanType PortType() const { return type_; }
  void SetPortType(qsb::qviBoundaryScanType type) { type_ = type; }
  const std::vector<std::string>& Pins() const { return pins_; }
  // Appends the pin names of one chunk of a pin map: text before the first "&" and ")", without
  // parentheses, semicolons and quotes, split at ",".
  void LoadPins(const std::string& text);
  void AddPin(const std::string& pin) { pins_.push_back(pin); }
  // Writes the port's type onto the part's pins it names (merging with a type already there).
  void AddToPart(qsb::Part& part, bool merge);
  // "BSDL pin|part pin" of the 1-based alias entry; empty beyond the list.
  std::string PinAlias(int32_t index) const;
  int32_t TypeChangeCount() const { return typeChangeCount_; }

  // The type a pin gets: without merge the port type; with merge by the merge table.
  static qsb::qviBoundaryScanType pfMergeScanType(bool merge, qsb::qviBoundaryScanType existing,
                                                  qsb::qviBoundaryScanType portType, bool& changed);

 private:
  std::string name_;
  std::vector<std::string> pins_;
  std::vector<std::string> aliases_;
  int32_t pinMatchCount_ = 0;
  int32_t typeChangeCount_ = 0;
  qsb::qviBoundaryScanType type_ = qsb::qviBoundaryScanType::qvBSTNone;
};

class clsBSPart {
 public:
  // Runs "LBSF", "LBSFTAPN", "DBS" or "DBSACPN" on the part of the board; true when scan settings
  // of parts were changed (the caller then recomputes the nets' coverage).
  bool RunLoadBSDLMenu(const std::string& key, qsb::Part* part, CommonDialog& dialog, qsb::CircuitBoard* board);
  // Reads the file into Ports; true when it was read without errors and a pin map gave pins.
  // Problems are listed in Entries().
  bool Load(const std::string& path);
  platform::KeyedCollection<clsBSPort>& Ports() { return ports_; }
  const std::vector<BSDLEntry>& Entries() const { return entries_; }
  // The pin map the pins came from (empty when none).
  const std::string& PinMapName() const { return pinMapName_; }
  const BSDLDescription& Description() const { return description_; }
  void AddToPart(qsb::Part& part, bool merge);
  // Removes the current tester's boundary-scan test of the part and every pin's scan type.
  void ClearFromPart(qsb::Part* part);
  int32_t PinMatchCount() const { return pinMatchCount_; }
  int32_t TypeChangeCount() const { return typeChangeCount_; }
  int32_t PinAliasCount() const { return static_cast<int32_t>(aliases_.size()); }
  std::string PinAlias(int32_t index) const;
  int32_t PinCount() const { return pinCount_; }
  const std::string& BSDLFile() const { return bsdlFile_; }
  // True once the command filled the report window (problems or pin matches) for the caller to show.
  bool ReportShown() const { return reportShown_; }

  // True when some pin has a scan type other than a TAP type.
  static bool pfPartHasScanTypes(qsb::Part& part);

 private:
  void BuildPorts();
  void psShowPinMatchReport(const std::string& partName);
  void ShowEntries();

  platform::KeyedCollection<clsBSPort> ports_;
  std::vector<BSDLEntry> entries_;
  BSDLDescription description_;
  std::string pinMapName_;
  std::vector<std::string> aliases_;
  int32_t pinCount_ = 0, pinMatchCount_ = 0, typeChangeCount_ = 0;
  std::string bsdlFile_;
  bool reportShown_ = false;
};

}  // namespace qx
