#include "app/views/dxf_print_form.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

void frmDXFPrint::Load(qsb::CircuitBoard* board) {
  sideCode = 1;
  selectionCode = 3;
  mirrorCode = 0;
  sideOption = 0;
  mirrorOption = 0;
  selectOption = 0;
  mirrorEnabled = false;
  PrintSelectedReport(board);
}

void frmDXFPrint::ProbesSideClick(int32_t option, bool byUser, qsb::CircuitBoard* board) {
  sideOption = option;
  sideCode = option == 0 ? 1 : option == 1 ? 2 : 0;
  mirrorEnabled = sideCode == 2;
  if (byUser) PrintSelectedReport(board);
}

void frmDXFPrint::SelectClick(int32_t option, qsb::CircuitBoard* board) {
  static const int32_t codes[] = {3, 1, 2};
  if (option < 0 || option > 2) return;
  selectOption = option;
  selectionCode = codes[option];
  PrintSelectedReport(board);
}

void frmDXFPrint::SetMirror() {
  if (sideCode != 2)
    mirrorCode = 0;
  else
    mirrorCode = mirrorOption == 0 ? 2 : mirrorOption == 1 ? 1 : 0;
}

// The DXF goes through a temporary file of a unique name (never a fixed name in the install
// folder), removed again whatever happens.
bool frmDXFPrint::PrintSelectedReport(qsb::CircuitBoard* board) {
  if (!board) return false;
  SetMirror();
  std::unique_ptr<platform::FileTextWriter> holder;
  const std::string temp = gfOpenTempReportFile(holder);
  holder.reset();
  if (temp.empty()) return false;
  bool shown = false;
  try {
    if (board->Fixtures()->SaveAs(temp, qsb::qvSaveFixturesAs::qvSFAsDXF, static_cast<qsb::qviSides>(sideCode),
                                  static_cast<qsb::qviIncludeSelections>(selectionCode),
                                  static_cast<qsb::qviMirror>(mirrorCode), 0, 0)) {
      preview = platform::ReadWholeFile(temp);
      shown = true;
    }
  } catch (const std::exception&) {
    // the preview keeps what it had
  }
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  return shown;
}

bool frmDXFPrint::Print() {
  platform::FilePrompt prompt;
  prompt.title = "Save Report To File";
  prompt.filter = "DXF Files (*.dxf)|*.dxf|All Files (*.*)|*.*";
  prompt.defaultExt = "dxf";
  prompt.initialDir = Program().lastUsedFolder;
  prompt.askBeforeReplacing = false;  // asked once, below
  const platform::FileAnswer answer = platform::Messages().SaveFile(prompt);
  if (answer.cancelled || answer.fileName.empty()) return false;
  if (!gfConfirmOverwrite(answer.fileName)) return false;
  try {
    platform::WriteWholeFile(answer.fileName, preview);
  } catch (const std::exception& e) {
    platform::MsgBox("Error printing file: " + answer.fileName + ", " + e.what());
    return false;
  }
  return true;
}

}  // namespace qx
