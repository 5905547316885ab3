#pragma once
// The add-board dialog (frmAddCB, "Add Circuit Board") without its widgets: the list of formats
// (the board model's own files, every offered CAD reader of the reader library, a blank board,
// pick-and-place data), the no-connect nets option, the log and pad-access menus, and the add
// that OK runs. A CAD format drives the reader library's root object and its readers, following
// their events; formats of several files go through the multi-file import dialog; ODB++ jobs
// (folder, matrix file or archive) go to the ODB++ reader, which unpacks archives itself into a
// temporary folder of its own (kept when Ctrl was held at OK). In panel mode (the panel editor's Load Panel) one board is made
// per planned panel entry, each placed at its entry.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"

namespace qdr {
class CADReader;
class QuorvexDataReader;
}  // namespace qdr
namespace qsb {
class CircuitBoard;
}

namespace qx {

class frmAddCB;
class frmMultiFileImport;

// One board instance of a panel: a row of the panel editor.
struct PanelInstance {
  std::string BoardName;
  std::string InstanceName;  // the instance index, a whole number as text
  float X = 0, Y = 0;        // the datum, inches, system coordinates
  int16_t Rotation = 0;      // 0, 90, 180 or 270
  std::string BoardKey;      // the board it stands for; empty while only planned
  bool Changed = false;
  bool NeedsLoad = false;
  bool LoadedByLastLoad = false;
};

// How the windows of the add are shown; the window layer installs them, headless none is shown.
struct AddBoardWindows {
  // Shows the add-board dialog modally and returns when it has closed.
  std::function<void(frmAddCB&)> showAddBoard;
  // Shows the multi-file import dialog modally and returns when it has closed.
  std::function<void(frmMultiFileImport&)> showMultiFileImport;
  // Hands pick-and-place data of a board to the text-import wizard (pick-and-place mode).
  std::function<void(const std::shared_ptr<qsb::CircuitBoard>&, const std::string& path)> showPickAndPlace;
};
AddBoardWindows& gAddBoardWindows();

// The board-added flag: the add-board dialog added at least one board (cleared when the dialog
// opens and when OK starts; the multi-file import sets it from its reader's run).
bool& gbCBAdded();

class frmAddCB {
 public:
  static constexpr const char* kCaption = "Add Circuit Board";
  static constexpr const char* kPadAccessItems[3] = {"Test Pads With Single Pin TP Parts To PREFERRED",
                                                     "Surface Mount Pins To UNRELIABLE",
                                                     "Thru-Hole Pins To UNRELIABLE"};

  // Loads the dialog: a new root object, the check box from "CreateNoConnectNets", the datum of
  // the probe plate when it has one, the list of formats; marks the add-board dialog open.
  frmAddCB();
  // Unloads it: the root is cleared and released, the open mark goes.
  ~frmAddCB();
  frmAddCB(const frmAddCB&) = delete;
  frmAddCB& operator=(const frmAddCB&) = delete;

  // The formats in list order; no row is selected when the dialog opens (-1).
  const std::vector<std::string>& FileTypes() const { return fileTypes_; }
  int32_t ListIndex() const { return listIndex_; }
  void SetListIndex(int32_t index);
  // Selects the first row whose text begins with the text (any case); false when none does.
  bool SelectFileType(const std::string& startsWith);

  bool CreateNets() const { return createNets_; }
  // chkCreateNets_Click: the root follows and "CreateNoConnectNets" is written.
  void SetCreateNets(bool on);
  bool PrintLogFile() const { return printLogFile_; }
  void mnuLogFile_Click(int32_t index);
  bool PadAccessChecked(int32_t item) const;
  void mnuAutoSetPadAccess_Click(int32_t item);
  // Form_KeyDown / Form_KeyUp with the shift state (Shift 1, Ctrl 2, Alt 4).
  void KeyDown(int32_t shift);
  void KeyUp(int32_t shift);
  bool Diagnostic() const { return diagnostic_; }

  // Panel mode: the entries to load (those with NeedsLoad) and whether the datum is kept.
  void SetPanelEntries(const std::vector<PanelInstance>& entries, bool keepDatum);
  bool PanelMode() const { return panelMode_; }
  bool KeepDatum() const { return keepDatum_; }

  // OK and a double click on the list (AddSelectedCB). False when the dialog stays open (no row
  // selected); true when it closed, whether or not a board was added.
  bool cmdOK_Click();
  void cmdCancel_Click() { closed_ = true; }
  bool Closed() const { return closed_; }
  // The board-added flag of the last add.
  bool BoardAdded() const;

  qdr::QuorvexDataReader& DataReader() { return *root_; }
  // Loads a board XML (4) or GenCAM (2) file into the current product (once per planned entry
  // in panel mode); false with a message when the file is of another kind or cannot be read.
  bool AddInternalCB(const std::string& path, int32_t format);
  // Runs a configured reader on one file.
  bool AddExternalCB(const std::string& path, qdr::CADReader& reader, bool debugMode);

  CommonDialog& Dialog() { return dialog_; }

 private:
  void AddSelected(bool diagnostic, std::string& path);
  void ReadThroughReader(const std::string& row, bool diagnostic, std::string& path);
  void ReadODBJob(const std::string& row, bool diagnostic, std::string& path);
  // AddExternalCB with the bar first reading `barText`.
  bool RunExternalCB(const std::string& path, qdr::CADReader& reader, bool debugMode, const std::string& barText);
  void AddBlankBoard(std::string& path);
  void AddPickAndPlace(std::string& path);
  void PlaceRunBoards(int32_t before);
  void AfterReaderRun(qdr::CADReader& reader, const std::string& chosenPath, int32_t boardsBefore);
  qdr::CADReader* ReaderForRow(const std::string& row);

  std::unique_ptr<qdr::QuorvexDataReader> root_;
  std::vector<std::string> fileTypes_;
  int32_t listIndex_ = -1;
  bool createNets_ = false;
  bool printLogFile_ = false;
  bool diagnostic_ = false;
  bool keepDatum_ = false;
  bool panelMode_ = false;
  bool closed_ = false;
  std::vector<PanelInstance> entries_;
  qdr::CADReader* lastReader_ = nullptr;
  CommonDialog dialog_;
};

}  // namespace qx
