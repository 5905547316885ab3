#pragma once
// The windows the main window opens for its commands: the tool windows by the caption of their
// Tools menu entry (ShowToolWindow), the program writer of a tester by its key
// (ShowSelectedTestProgrammer) and the other windows of the menus and toolbars. Each is a
// request (which window, how it is placed, what it is handed) that the window host carries out;
// the host tells which windows the program has, so that entries of windows not built yet are
// disabled.
#include <cstdint>
#include <optional>
#include <string>

namespace qx {

enum class FormPlacement : int32_t {
  Own = 0,       // shown modeless, owned by the main window, where it was
  ShowForm = 1,  // ShowForm: restored, 1200 twips right of and below the main window's corner
  Tile = 2,      // TileForm: over the lower part of the main window
};

struct FormRequest {
  std::string form{};  // the window's name, e.g. "frmBOM"
  FormPlacement placement = FormPlacement::ShowForm;
  bool modal = false;
  int32_t mode = -1;           // SetType, SetTester or WizardType; -1 none
  bool board = false;          // handed the current circuit board (or board object) by SetCB
  bool compareBoards = false;  // handed the two boards of the board compare
  bool grid = false;           // handed the main view's tester grid (SetGridView)
  std::string tab{};           // the tab it shows (ShowTab/SetTab), "" none
  std::string file{};          // a file it reads (the import wizard: a boundary-scan coverage report)
  std::string owner{};         // the window that owns it when not the main window (its name), "" none
  bool unseen = false;         // loaded without being shown (a window whose menu pops up alone)

  bool operator==(const FormRequest&) const = default;
};

// What carries the requests out: the main window, or a recording host in tests.
class FormHost {
 public:
  virtual ~FormHost() = default;
  // Whether the program has the window at all.
  virtual bool HasForm(const std::string& form) const = 0;
  // Prepares and shows the window; a window not built does nothing.
  virtual void OpenForm(const FormRequest& request) = 0;
};

// The window a tool name opens (names compared exactly); none for an unknown name. "Part Test
// Editor" and "Circuit Board Editor" need a current board (`hasBoard`) and give none without.
std::optional<FormRequest> gfToolWindowRequest(const std::string& toolName, bool hasBoard);
// The tool's window whatever the board: for enabling the entries.
std::string gfToolWindowForm(const std::string& toolName);
// The window of a bead design command key: "BeadEdit" the definition tables, "Stencil" the paste
// stencil settings, "Defaults" the bead defaults, "PBGM" the bead mask print; "-" for any other.
std::string gfBeadCommandForm(const std::string& key);

// The writer window of a tester key (compared exactly); none for an empty or unknown key.
std::optional<FormRequest> gfTestProgrammerRequest(const std::string& testerKey);

// Opens the tool window for the name through the host (nothing for an unknown name); true when a
// window was asked for.
bool ShowToolWindow(FormHost& host, const std::string& toolName);
// Opens the writer window of the tester; true when a window was asked for.
bool ShowSelectedTestProgrammer(FormHost& host, const std::string& testerKey);

// Whether a current circuit board is known; the main view's current board is taken when the
// program has none yet. Without one and with showMessage, says "No Circuit Board Selected"
// (title "Edit Circuit Board") first.
bool HasCurrentCircuitBoard(bool showMessage);

}  // namespace qx
