/*
 * Turns a click on an export row into a written file: the row index picks an entry of a fixed
 * table, the save prompt yields a path, and the board is written in that entry's format. The XML
 * entry goes through the board's Save, the other entries through SaveAs with the entry's type.
 * Both routes blank the board's tag before the write and restore it after. Item, board, path and
 * overwrite answer are settled before the wait cursor comes on, so a cancelled export never
 * touches the board.
 */
#include "app/views/board_export_commands.h"

#include <memory>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/views/board_commands.h"
#include "app/views/popup_menus.h"
#include "boardlib/enums/boards.h"
#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/system.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr char kExportCaption[] = "Export Circuit Board";

struct ExportItem {
  const char* title;
  const char* extension;
  bool defaultName;  // the board's name with the extension, started in "DefaultFixtureDir"
  qsb::qvSaveCircuitBoardAs type;
};

// The entries are function statics, so the returned pointer stays valid after the call. Null means
// that the index has no export here, as for 1 without `genCAD`, and the caller stops before it
// prompts.
const ExportItem* FindItem(int16_t index, bool genCAD) {
  using T = qsb::qvSaveCircuitBoardAs;
  static const ExportItem kXML{"Export CB As XML", "xml", true, T::qvSCBAsQuorvexXML};
  static const ExportItem k3070{"Export CB As 3070 board file", "", false, T::qvSCBAs3070Board};
  static const ExportItem kIPC{"Export CB As IPC356A file", "ipc", false, T::qvSCBAsIPC356};
  static const ExportItem kGenCAD{"Export CB As GenCAD", "cad", true, T::qvSCBAsGenCAD};
  static const ExportItem kGenCADLayer{"Export CB As GenCAD", "cad", true, T::qvSCBAsGenCADUseOutlineLayer};
  if (genCAD) return index == 0 ? &kGenCAD : index == 1 ? &kGenCADLayer : nullptr;
  switch (index) {
    case 0: return &kXML;
    case 2: return &k3070;
    case 3: return &kIPC;
    default: return nullptr;
  }
}

CommonDialog& ExportDialog() {
  static CommonDialog dialog;
  return dialog;
}

// The fallback serves twice: as the default handed to GetSetting and as the answer when there is
// no settings store.
std::string DefaultFixtureFolder() {
  const std::string fallback = gfGetInstallFolder() + "/Fixtures";
  if (const auto& store = platform::Services().settings)
    return store->GetSetting("Quorvex", "Settings", "DefaultFixtureDir", fallback);
  return fallback;
}

// The board file keeps its layers as text (the option stays so) and the board's tag stays out of
// it; the tag is put back afterwards, whatever the write did.
bool SaveBoardFile(qsb::CircuitBoard& board, const std::string& path) {
  qsb::System* system = qsb::System::Current();
  const std::string tag = board.Tag();
  if (system) system->FileOptions().SetSaveLayersAsBinary(false);
  board.SetTag("");
  bool written = false;
  // A platform::Error is shown with its own description and becomes a false result, so control
  // still reaches the line that restores the tag.
  try {
    board.Save(path);
    written = true;
  } catch (const platform::Error& e) {
    platform::MsgBox(e.Description(), platform::MsgBoxStyle::OK, kProgramTitle);
  }
  board.SetTag(tag);
  return written;
}

// A fixed-column file cuts what does not fit its columns; the user is told what was cut.
void ShowRunWarnings(const std::string& path, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return;
  std::string text = path + " was written with these warnings:";
  for (const std::string& warning : warnings) text += "\r\n" + warning;
  platform::MsgBox(text, platform::MsgBoxStyle::Exclamation, kExportCaption);
}

bool SaveExport(qsb::CircuitBoard& board, const ExportItem& item, const std::string& path) {
  // SaveBoardFile handles the tag and its own error message, so this branch leaves before the tag
  // is touched here.
  if (item.type == qsb::qvSaveCircuitBoardAs::qvSCBAsQuorvexXML) return SaveBoardFile(board, path);
  const std::string tag = board.Tag();
  board.SetTag("");
  const bool written = board.SaveAs(path, item.type);
  board.SetTag(tag);
  // SaveAs reports failure by its return value, without a description, so the message names the
  // path. The IPC-356 warnings are fetched after a successful write.
  if (!written)
    platform::MsgBox("Error Saving Circuit Board: " + path + " could not be written.", platform::MsgBoxStyle::OK,
                     kProgramTitle);
  else if (item.type == qsb::qvSaveCircuitBoardAs::qvSCBAsIPC356)
    ShowRunWarnings(path, qsb::gfIPC356RunWarnings());
  return written;
}

}  // namespace

bool gfExportCircuitBoard(int16_t index, bool genCAD) {
  const ExportItem* item = FindItem(index, genCAD);
  if (!item) return false;
  auto board = gfSelectedCB();
  if (!board) return false;
  // With a default name, a board "Main" exported as XML is offered as "Main.xml" in the fixture
  // folder; the other items start with both empty.
  const std::string folder = item->defaultName ? DefaultFixtureFolder() : std::string();
  const std::string name = item->defaultName ? board->Name() + "." + item->extension : std::string();
  const std::string path = gfPromptSaveFileName(ExportDialog(), item->title, item->extension, folder, name);
  // The empty path of a cancelled prompt is tested first, so no overwrite question follows it.
  if (path.empty() || !gfConfirmOverwrite(path)) return false;
  MainWindow().SetWaitCursor(true);
  const bool written = SaveExport(*board, *item, path);
  MainWindow().SetWaitCursor(false);
  return written;
}

void gsInstallBoardExportCommands() {
  // Both rows share one function and the flag tells which index table applies. The result is
  // dropped because failures have already been shown.
  frmMenu& menu = MenuForm();
  menu.SetClickHandler("mnuExportCircuitBoard", [](int16_t index) { gfExportCircuitBoard(index, false); });
  menu.SetClickHandler("mnuExportGenCAD", [](int16_t index) { gfExportCircuitBoard(index, true); });
}

}  // namespace qx
