#include "app/views/schematic_sheets.h"
#include "app/base/drawing_load_notes.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "app/base/document_open.h"
#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/schematic_view.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/messages.h"

namespace qx {

std::string gfGetUniqueDrawingKey(const std::string& name, const qsb::Drawings& drawings) {
  auto used = [&drawings](const std::string& key) {
    for (int32_t i = 1; i <= drawings.Count(); ++i)
      if (auto d = drawings.Item(i); d && d->Key() == key) return true;
    return false;
  };
  if (!used(name)) return name;
  for (int32_t n = 1;; ++n)
    if (std::string key = name + std::to_string(n); !used(key)) return key;
}

std::shared_ptr<qsb::Drawing> gfLoadSchematicDrawing(CommonDialog& dialog, qsb::qviLoadLayerFormat format,
                                                     qsb::CircuitBoard* board) {
  const bool dxf = format == qsb::qviLoadLayerFormat::qvLLFDXF;
  std::string initial;
  const std::string path = gfPromptForCADFile(dialog, dxf ? "Select the DXF Schematic file" : "Select the HPGL Schematic file",
                                              "", dxf ? "dxf" : "hpg", true, initial, "", "");
  if (path.empty() || !board || !board->Drawings()) return nullptr;
  std::string name = gfGetFileTitleNoExt(path);
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  const std::string key = gfGetUniqueDrawingKey(name, *board->Drawings());
  auto sheet = board->Drawings()->Add(key, key);
  MainWindow().SetWaitCursor(true);
  gsBeginDrawingLoad();
  try {
    sheet->Load(path, format);
  } catch (const std::exception& e) {
    // A file that cannot be read is reported, and the sheet made for it taken out again.
    MainWindow().SetWaitCursor(false);
    board->Drawings()->Remove(std::string_view(key));
    platform::MsgBox("Could not load the schematic " + path + ": " + e.what(), platform::MsgBoxStyle::Exclamation,
                     "Load Schematic");
    return nullptr;
  }
  MainWindow().SetWaitCursor(false);
  sheet->SetName(name);
  sheet->SetVisible(true);
  sheet->SetDrawingType(qsb::qviDrawingType::qvDTSchematic);
  CurrentSession().MarkChanged();
  gsShowDrawingLoadNotes(path, "Load Schematic");
  return sheet;
}

bool gfAssignPDFSchematic(CommonDialog& dialog, qsb::CircuitBoard* board) {
  if (!board) return false;
  const std::string current = gfSchematicDocumentPath(board->Schematic());
  std::string title;
  const std::string path = gfShowFileDialog(dialog, "Current Adobe Acrobat Schematic", "pdf", title,
                                            gfGetFileTitleNoExt(current), gfGetDirFromPath(current), false, false);
  if (path.empty()) return false;
  board->SetSchematic(path);
  CurrentSession().MarkChanged();
  return true;
}

bool gsViewPDFSchematic(qsb::CircuitBoard* board) {
  const std::string reader = GetTarnwickSetting("Acrobat", "");
  if (!reader.empty() && !gfFileExistsNotEmpty(reader)) {
    platform::MsgBox("Could not find Adobe AcroRd32.exe.", platform::MsgBoxStyle::OK, "Run Error");
    return false;
  }
  if (!board) return false;
  if (board->Schematic().empty()) {
    platform::MsgBox("No Schematic File Selected!");
    return false;
  }
  const std::string path = gfSchematicDocumentPath(board->Schematic());
  if (!gfFileExistsNotEmpty(path)) {
    platform::MsgBox("Could not find " + path + "!", platform::MsgBoxStyle::OK, "View Schematic");
    return false;
  }
  return gfOpenDocument(path);
}

void RunLoadSchematicMenu(int index, CommonDialog& dialog) {
  auto board = CurrentSession().CurrentBoard();
  auto& area = MainSchematic();
  if (index == 0 || index == 1) {
    auto sheet = gfLoadSchematicDrawing(
        dialog, index == 0 ? qsb::qviLoadLayerFormat::qvLLFDXF : qsb::qviLoadLayerFormat::qvLLFHPGL, board.get());
    if (sheet && area) {
      area->SetCurrentSchematic(board.get());
      area->SetCurrentSheet(sheet, false);
    }
  } else if (index == 2) {
    if (gfAssignPDFSchematic(dialog, board.get()) && area) area->SetCurrentSchematic(board.get());
  }
}

}  // namespace qx
