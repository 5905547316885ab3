#include "app/views/schematic_loads.h"

#include <algorithm>
#include <cctype>

#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/popup_menus.h"
#include "app/views/schematic_view.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

namespace {

CommonDialog& SchematicDialog() {
  static CommonDialog dialog;
  return dialog;
}

}  // namespace

std::string gfGetUniqueDrawingKey(const std::string& name, qsb::Drawings& drawings) {
  int32_t count = 0;
  for (const auto& drawing : drawings) {
    const std::string& key = drawing->Key();
    if (key == name ||
        (key.size() > name.size() && key.compare(0, name.size(), name) == 0 &&
         std::isdigit(static_cast<unsigned char>(key[name.size()]))))
      ++count;
  }
  return count == 0 ? name : name + std::to_string(count);
}

std::shared_ptr<qsb::Drawing> gfLoadSchematicDrawing(CommonDialog& dialog, qsb::qviLoadLayerFormat format,
                                                     qsb::CircuitBoard* board) {
  const bool dxf = format == qsb::qviLoadLayerFormat::qvLLFDXF;
  std::string initial;
  const std::string path = gfPromptForCADFile(dialog, dxf ? "Select the DXF Schematic file" : "Select the HPGL Schematic file",
                                              "", dxf ? "dxf" : "hpg", true, initial, "", "");
  if (path.empty() || !board) return nullptr;
  std::string name = gfGetFileTitleNoExt(path);
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  auto drawings = board->Drawings();
  const std::string key = gfGetUniqueDrawingKey(name, *drawings);
  auto sheet = drawings->Add(key, key);
  if (!sheet) return nullptr;
  MainWindow().SetWaitCursor(true);
  sheet->Load(path, format);
  sheet->SetName(name);
  sheet->SetVisible(true);
  sheet->SetDrawingType(qsb::qviDrawingType::qvDTSchematic);
  MainWindow().SetWaitCursor(false);
  return sheet;
}

bool gfAssignPDFSchematic(CommonDialog& dialog, qsb::CircuitBoard* board) {
  if (!board) return false;
  std::string title;
  const std::string current = board->Schematic();
  const std::string path = gfShowFileDialog(dialog, "Current Adobe Acrobat Schematic", "pdf", title,
                                            current.empty() ? "" : gfGetFileTitleNoExt(current),
                                            current.empty() ? "" : gfGetDirFromPath(current), false, false);
  if (path.empty()) return false;
  board->SetSchematic(path);
  return true;
}

void gsLoadSchematicMenu(int16_t index) {
  auto board = CurrentSession().CurrentBoard();
  SchematicView* view = MainSchematic().get();
  if (index == 0 || index == 1) {
    const auto format = index == 0 ? qsb::qviLoadLayerFormat::qvLLFDXF : qsb::qviLoadLayerFormat::qvLLFHPGL;
    auto sheet = gfLoadSchematicDrawing(SchematicDialog(), format, board.get());
    if (sheet && view) {
      view->SetCurrentSchematic(board.get());
      view->SetCurrentSheet(sheet, false);
    }
  } else if (index == 2) {
    if (gfAssignPDFSchematic(SchematicDialog(), board.get()) && view) view->SetCurrentSchematic(board.get());
  }
}

void gsInstallSchematicLoads() {
  MenuForm().SetClickHandler("mnuLoadSchematic", [](int16_t index) { gsLoadSchematicMenu(index); });
}

}  // namespace qx
