/*
 * Turns the options of the print window into the codes that SaveAs takes and keeps the resulting
 * DXF text as the preview. Clicks on the side and selection store their code and regenerate
 * through PrintSelectedReport, which works out the mirror, writes a temporary file and reads it
 * back. Print saves the last preview as it stands and does not ask the board again.
 */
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
#include "platform/core/error.h"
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
  // Option 0 gives side code 1, option 1 gives 2 and any other 0; the mirror can be chosen only
  // for code 2.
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

// Only side code 2 is mirrored: option 0 gives 2, option 1 gives 1, others 0. mirrorOption itself
// is kept, so it applies again when the side returns to the bottom.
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
  // The writer is closed before SaveAs writes to the same path.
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
  // With an error code the removal does not throw, so a failed one leaves the result unchanged.
  std::filesystem::remove(temp, ec);
  return shown;
}

bool frmDXFPrint::Print() {
  std::string title;
  const std::string path =
      gfShowFileDialog(CommonDialog1, "Save Report To File", "dxf", title, "", Program().lastUsedFolder, false, false);
  if (path.empty() || !gfConfirmOverwrite(path)) return false;
  try {
    platform::WriteWholeFile(path, preview);
  } catch (const platform::Error& e) {
    platform::MsgBox("Error printing file: " + path + ", " + std::to_string(e.Number()));
    return false;
  } catch (const std::exception&) {
    platform::MsgBox("Error printing file: " + path + ", " + std::to_string(platform::err::kPathFileAccess));
    return false;
  }
  return true;
}

}  // namespace qx
