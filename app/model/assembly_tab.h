#pragma once
// The versions editor's "Assembly Drawings" tab as logic: the drawings combo, the part-number
// colour grid with its pin editor, the notes grid with its cell editor, and drawing the current
// assembly drawing's colours onto the bound board (and clearing them again). Qt-free.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"

namespace qsb {
class CircuitBoard;
class Product;
class Quorvex;
}  // namespace qsb

namespace qx {

class AssemblyDrawingsTab {
 public:
  // The window's load: no current drawing, colours cleared from the library, grids set up, the
  // combo with "None" chosen, the controls disabled, the main window's board draw mode noted.
  void Load(qsb::CircuitBoard* board);
  // The window's unload: colours off the board when drawn, the main window's board draw mode of the
  // load back (probes shown), TestJet sites drawn, the current drawing hidden and forgotten.
  void Unload();
  // The window bound to a board: the part-number grid filled for it. A board of another product
  // than the tab's drawings unloads the tab and loads it again for that board.
  void SetCB(qsb::CircuitBoard* board);

  std::vector<std::string> cmbAssembly;
  int32_t cmbAssemblyIndex = 0;
  bool controlsEnabled = false;
  bool drawn = false;
  bool drawPartNames = true;
  bool drawPinNames = false;
  int32_t shadowColor = 0xE0E0E0;
  platform::FlexGrid fgDevices;  // "Part Number", "Part Color", "Pin Color"
  platform::FlexGrid fgNotes;    // "Text", "X", "Y", "Text X", "Text Y", "Font H", "Side"
  std::function<void()> redraw;
  // Shows the print window over the main view (set by the window's opener).
  std::function<void()> showPrintWindow;

  // A user's choice in the combo ("None" for none).
  void ChooseDrawing(const std::string& name);
  // Assembly menu.
  void AddAssemblyDrawing();
  void DeleteAssemblyDrawing();
  void ClearAssemblyDrawing();
  // A colour for the part-number grid's current row: column 1 the part colour, 2 the colour of
  // the pin last typed in the Pin Color cell (pin 1 when none).
  void PickPartNumberColor(int32_t column);
  // The text typed in the Pin Color cell of the current row.
  void CommitPinEdit(const std::string& pinName);
  // The text typed in a notes cell of the current row (columns 0 to 5).
  void CommitNoteEdit(int32_t column, const std::string& text);
  void FillPartNumbersGrid();
  void FillFlexGrid_Notes();
  // "Add Note At Mark 1": 0 "Enter Text", 1 "Current Net", 2 "Curent Part", 3 "Current Device"
  // give the default text; the note stands at Mark 1 of the view on its shown side.
  void AddNoteAtMark1(int32_t kind, qsb::Quorvex& view);
  // The two check boxes: names drawn on every board at once.
  void SetDrawPartNames(bool on);
  void SetDrawPinNames(bool on);
  // The non-populated style (0 "Not Visible", 1 "Shadow", 2 "Outline") of both board views, and
  // the shadow colour of the main view.
  void SetNonPopStyle(int32_t style);
  void SetShadowColor(int32_t color);
  // "Draw Assembly": the colours with no current part or net, no TestJet sites, the names as the
  // check boxes say, the main window showing parts only without probes. "Clear Draw Assembly":
  // colours off, TestJet sites, all names, everything and the probes shown again.
  void DrawAssembly();
  void ClearDrawAssembly();
  // "Print Assembly": the shadow colour for colour printing, no pending view tool, the assembly
  // drawn, then the print window.
  void PrintAssembly();

 private:
  void LoadColors();
  // The part-number colours onto the bound board's visible parts, pins see-through.
  void ApplyAssemblyColors();
  void ClearCurrentPartAndNets(bool bothNets);
  void ClearAssemblyColors(bool keepPartNumberColors);
  qsb::CircuitBoard* board_ = nullptr;
  qsb::Product* product_ = nullptr;  // the product whose library and drawings the tab shows
  std::string typedPin_;
  int32_t boardViewAtLoad_ = 0;  // the main window's board draw mode when the window loaded
};

}  // namespace qx
