/*
 * Runs the assembly drawings tab: it fills the part number and notes grids and turns edits in them
 * into changes of the current drawing and the library devices. Colours travel from the drawing's
 * elements to the devices when a drawing is loaded, and from the devices to the board's parts when
 * the assembly is drawn. Load binds the tab to a board and Unload puts the main window's view
 * back; SetCB does both when the product changes. The current drawing is shared program state, and
 * the drawn flag records whether the parts carry the assembly look.
 */
#include "app/model/assembly_tab.h"

#include <cstdio>
#include <functional>

#include "app/base/code_names.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/model/assembly_drawings.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::FlexGrid;

// Part names and pin names on every board of every product (the bound board among them).
void SetNamesOnEveryBoard(qsb::CircuitBoard* bound, bool partNames, bool pinNames) {
  // The bound board is set directly as well, so it does not depend on being found in the walk
  // below; setting it twice gives the same result.
  if (bound && bound->Parts()) {
    bound->Parts()->SetPrintNames(partNames);
    bound->Parts()->SetPrintPinsNames(pinNames);
  }
  for (const auto& product : CurrentSession().System().Products()) {
    if (!product) continue;
    for (const auto& board : product->CircuitBoards())
      if (board && board->Parts()) {
        board->Parts()->SetPrintNames(partNames);
        board->Parts()->SetPrintPinsNames(pinNames);
      }
  }
}

// The second view may be absent or be the main view itself; the address test keeps the change from
// being applied twice to one view.
void ForBothViews(const std::function<void(qsb::Quorvex&)>& apply) {
  apply(MainView());
  if (qsb::Quorvex* second = MainWindow().BoardView(2); second && second != &MainView()) apply(*second);
}

// A null board gives a null product, so callers need only the one test.
qsb::Product* ProductOf(qsb::CircuitBoard* board) { return board ? board->Container() : nullptr; }

// Fixed(1.5f, 4) gives "1.5000". The largest float has 39 digits before the point, so the buffer
// holds any value at the 3 or 4 decimals used here.
std::string Fixed(float v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
  return buf;
}

// Row 0 is the header, so grid row n is device n. This holds because FillPartNumbersGrid uses one
// row per collection entry, even for an empty one.
std::shared_ptr<qsb::Device> DeviceAt(qsb::Product& product, int32_t row) {
  return row >= 1 && row <= product.Devices().Count() ? product.Devices().Item(row) : nullptr;
}

}  // namespace

void AssemblyDrawingsTab::Load(qsb::CircuitBoard* board) {
  board_ = board;
  // Without a board yet the tab works on the current product's library and drawings.
  product_ = board ? ProductOf(board) : CurrentSession().CurrentProduct().get();
  // Reset before the colours are loaded, so that the library starts uncoloured, in step with the
  // "None" entry chosen below.
  gAssemblyDrawing().reset();
  if (product_) psLoadAssemblyColors(*product_);
  fgDevices.SetCols(3);
  fgDevices.SetRows(1);
  fgDevices.SetTextMatrix(0, 0, "Part Number");
  fgDevices.SetTextMatrix(0, 1, "Part Color");
  fgDevices.SetTextMatrix(0, 2, "Pin Color");
  fgDevices.SetColWidth(0, 2500);
  fgDevices.SetColWidth(1, 1000);
  fgDevices.SetColWidth(2, 1000);
  fgDevices.SetColAlignment(1, FlexGrid::Align::Center);
  fgDevices.SetColAlignment(2, FlexGrid::Align::Center);
  static const char* const kNotes[] = {"Text", "X", "Y", "Text X", "Text Y", "Font H", "Side"};
  fgNotes.SetCols(7);
  fgNotes.SetRows(1);
  for (int32_t c = 0; c < 7; ++c) {
    fgNotes.SetTextMatrix(0, c, kNotes[c]);
    fgNotes.SetColWidth(c, c == 0 ? 1500 : 600);
    fgNotes.SetColAlignment(c, c == 0 ? FlexGrid::Align::LeftCenter : FlexGrid::Align::Center);
  }
  cmbAssembly = {"None"};
  if (product_)
    for (const auto& name : gfAssemblyDrawingNames(*product_)) cmbAssembly.push_back(name);
  cmbAssemblyIndex = 0;
  controlsEnabled = false;
  drawn = false;
  // Unload compares the main window's view with this one to decide whether there is anything to
  // restore.
  boardViewAtLoad_ = MainWindow().CircuitBoardView();
}

void AssemblyDrawingsTab::Unload() {
  // Kept in a local because ClearAssemblyColors sets drawn to false, and the redraw further down
  // still has to know.
  const bool wasDrawn = drawn;
  if (drawn) ClearAssemblyColors(true);
  // The main view as it was before the window drew the assembly.
  const bool restore = MainWindow().CircuitBoardView() != boardViewAtLoad_;
  if (restore) {
    MainWindow().SetCircuitBoardView(boardViewAtLoad_);
    MainWindow().SetShowProbes(true);
  }
  if (board_ && board_->Parts()) board_->Parts()->SetDrawTestJet(true);
  // The non-populated style chosen in the tab holds only while the window is open, also when it
  // was chosen without a board: a board shown later draws no hidden parts.
  ForBothViews([](qsb::Quorvex& v) { v.SetHiddenPartsView(qsb::qviHiddenPartsView::qvHPVNotVisible); });
  // The window's own redraw may be gone with it: the main window redraws its views.
  if (wasDrawn || restore) MainWindow().RedrawAll();
  // Hidden while the shared pointer still reaches it; after the reset the tab has no hold on the
  // drawing.
  if (auto d = gAssemblyDrawing()) d->SetVisible(false);
  gAssemblyDrawing().reset();
  // Cleared last, since removing the colours and turning the test jets back on both need the
  // board.
  board_ = nullptr;
}

void AssemblyDrawingsTab::SetCB(qsb::CircuitBoard* board) {
  // Another board of the same product keeps the drawing, its colours and the notes grid; only the
  // bound pointer changes. A null board starts the tab anew on the session's current product.
  if (!board || ProductOf(board) != product_) {
    // The drawing, its colours and its notes belong to the other product: the tab starts anew.
    Unload();
    Load(board);
  } else {
    board_ = board;
  }
  FillPartNumbersGrid();
}

void AssemblyDrawingsTab::LoadColors() {
  // The devices are coloured first, because the part numbers grid reads its cell colours from
  // them.
  if (qsb::Product* product = ProductOf(board_)) psLoadAssemblyColors(*product);
  FillPartNumbersGrid();
  FillFlexGrid_Notes();
}

void AssemblyDrawingsTab::ChooseDrawing(const std::string& name) {
  qsb::Product* product = ProductOf(board_);
  if (!product) return;
  // Only one drawing is to be visible, so the old one is hidden before its pointer is replaced.
  if (auto previous = gAssemblyDrawing()) previous->SetVisible(false);
  // A name that is not found also leaves no current drawing, and the controls are then disabled as
  // for "None".
  gAssemblyDrawing() = name == "None" ? nullptr : gfGetAssemblyDrawing(*product, name);
  for (size_t i = 0; i < cmbAssembly.size(); ++i)
    if (cmbAssembly[i] == name) cmbAssemblyIndex = static_cast<int32_t>(i);
  LoadColors();
  if (auto d = gAssemblyDrawing()) d->SetVisible(true);
  controlsEnabled = gAssemblyDrawing() != nullptr;
  if (redraw) redraw();
}

void AssemblyDrawingsTab::AddAssemblyDrawing() {
  qsb::Product* product = ProductOf(board_);
  if (!product) return;
  // gfAddAssemblyDrawing replaces the current drawing, so the old pointer has to be taken before
  // the call.
  const auto previous = gAssemblyDrawing();
  auto drawing = gfAddAssemblyDrawing(*product);
  // A cancelled prompt or a taken name leaves the previous drawing current and visible.
  if (!drawing) return;
  // Once it is no longer current nothing would hide the previous drawing again.
  if (previous && previous != drawing) previous->SetVisible(false);
  // The new drawing has no entries yet, so this clears the colours on the devices and empties the
  // notes grid.
  LoadColors();
  cmbAssembly = {"None"};
  for (const auto& name : gfAssemblyDrawingNames(*product)) cmbAssembly.push_back(name);
  cmbAssemblyIndex = 0;
  for (size_t i = 0; i < cmbAssembly.size(); ++i)
    if (cmbAssembly[i] == drawing->Name()) cmbAssemblyIndex = static_cast<int32_t>(i);
  controlsEnabled = true;
}

void AssemblyDrawingsTab::DeleteAssemblyDrawing() {
  qsb::Product* product = ProductOf(board_);
  if (!product || !gfDeleteAssemblyDrawing(*product)) return;
  cmbAssembly = {"None"};
  for (const auto& name : gfAssemblyDrawingNames(*product)) cmbAssembly.push_back(name);
  // The current drawing is already reset here; this call selects the first list entry, clears the
  // devices' colours, disables the controls and redraws.
  ChooseDrawing("None");
}

void AssemblyDrawingsTab::ClearAssemblyDrawing() {
  if (!board_) return;
  if (platform::MsgBox("This will clear all color selections. Continue?", platform::MsgBoxStyle::YesNo) !=
      platform::MsgBoxResult::Yes)
    return;
  // With false the clearing goes on through the parts to their devices, which the grid shows, so
  // the grid is filled again afterwards.
  ClearAssemblyColors(false);
  FillPartNumbersGrid();
  if (redraw) redraw();
}

void AssemblyDrawingsTab::FillPartNumbersGrid() {
  qsb::Product* product = ProductOf(board_);
  fgDevices.SetRows(1);
  if (!product) return;
  fgDevices.SetColAlignment(0, FlexGrid::Align::LeftCenter);
  fgDevices.SetRows(product->Devices().Count() + 1);
  int32_t row = 1;
  for (const auto& device : product->Devices()) {
    fgDevices.SetTextMatrix(row, 0, device ? device->PartName() : std::string());
    // Cell colours apply to the grid's current cell, so row and column are set before each colour.
    fgDevices.SetRow(row);
    fgDevices.SetCol(1);
    // A colour of 0 means that none is set, and the cell then takes the grid's default.
    fgDevices.SetCellBackColor(device && device->Color() ? device->Color() : FlexGrid::kDefaultColor);
    fgDevices.SetCol(2);
    fgDevices.SetCellBackColor(FlexGrid::kDefaultColor);
    fgDevices.SetTextMatrix(row, 2, {});
    // The row has room for one pin, so the first coloured pin gives both colour and name and the
    // search stops.
    for (int32_t p = 1; device && p <= device->PinCount(); ++p)
      if (device->PinColor(p)) {
        fgDevices.SetCellBackColor(device->PinColor(p));
        fgDevices.SetTextMatrix(row, 2, device->PinName(p));
        break;
      }
    ++row;
  }
  fgDevices.Refresh();
}

// Column 1 colours the part and column 2 one of its pins; other columns are ignored. The colour is
// asked for first, and a cancelled dialog changes nothing.
void AssemblyDrawingsTab::PickPartNumberColor(int32_t column) {
  qsb::Product* product = ProductOf(board_);
  if (!product || (column != 1 && column != 2)) return;
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(0);
  if (answer.cancelled) return;
  const int32_t row = fgDevices.Row();
  auto device = DeviceAt(*product, row);
  if (!device) return;
  fgDevices.SetCol(column);
  fgDevices.SetCellBackColor(answer.color);
  int32_t number = 1;
  if (column == 1) {
    device->SetColor(answer.color);
  } else {
    // The pin is the one last typed in CommitPinEdit, looked up in this row's device. An empty or
    // unknown name falls back to pin 1.
    int32_t pin = device->LookUpPin(typedPin_);
    if (pin < 1) pin = 1;
    // The other pins lose their colour, in keeping with the single pin entry a drawing holds per
    // part number.
    for (int32_t p = 1; p <= device->PinCount(); ++p) device->SetPinColor(p, p == pin ? answer.color : 0);
    fgDevices.SetTextMatrix(row, 2, device->PinName(pin));
    // Pin 3 is stored as number 4, since number 1 is the part colour.
    number = pin + 1;
  }
  // Without a current drawing the colour is only on the device and is gone at the next load of
  // colours.
  if (auto d = gAssemblyDrawing()) gsSetAssemblyColor(*d, device->Key(), number, answer.color);
}

void AssemblyDrawingsTab::CommitPinEdit(const std::string& pinName) {
  // Remembered before any check, so that a later colour pick uses this name even when there is no
  // drawing or the pin is not found here.
  typedPin_ = pinName;
  qsb::Product* product = ProductOf(board_);
  auto drawing = gAssemblyDrawing();
  auto device = product ? DeviceAt(*product, fgDevices.Row()) : nullptr;
  if (!device || !drawing) return;
  const int32_t pin = device->LookUpPin(pinName);
  if (pin < 1) {
    platform::MsgBox("Pin " + pinName + " not found!", platform::MsgBoxStyle::OK);
    return;
  }
  const FlexGrid::Cell* cell = fgDevices.CellAt(fgDevices.Row(), 2);
  // Moving to another pin keeps the colour the cell shows. The default colour is turned into 0, so
  // that it is not stored as a chosen one.
  const int32_t color = cell && cell->backColor != FlexGrid::kDefaultColor ? cell->backColor : 0;
  gsSetAssemblyColor(*drawing, device->Key(), pin + 1, color);
  fgDevices.SetTextMatrix(fgDevices.Row(), 2, device->PinName(pin));
  // Moves the colour on the device too: the old pin is cleared and the new one takes it, as the
  // stored entry now says.
  for (int32_t p = 1; p <= device->PinCount(); ++p) device->SetPinColor(p, p == pin ? color : 0);
}

void AssemblyDrawingsTab::FillFlexGrid_Notes() {
  fgNotes.SetRows(1);
  auto d = gAssemblyDrawing();
  if (!d) return;
  for (int32_t i = 1; i <= d->ElementCount(); ++i) {
    if (d->ElementShape(i) != qsb::qviDrawingShapes::qvDSAssemblyNote) continue;
    const int32_t number = d->ElementID(i);
    const int32_t row = fgNotes.Rows();
    fgNotes.SetRows(row + 1);
    fgNotes.SetRowHeight(row, 288);
    // The note number goes with the row, so an edit finds its note by number and does not depend
    // on row or element order.
    fgNotes.SetRowData(row, number);
    fgNotes.SetRow(row);
    fgNotes.SetCol(0);
    fgNotes.SetCellForeColor(d->ElementColor(i));
    auto texts = d->TextObjects().Item(std::string_view("TO" + std::to_string(number)));
    fgNotes.SetTextMatrix(row, 0, texts ? texts->Text(1) : std::string());
    // Start is the leader's anchor and end the text position, in the order of columns 1 to 4. They
    // are stored in inches and converted for display.
    const float values[] = {d->XStart(i), d->YStart(i), d->XEnd(i), d->YEnd(i)};
    for (int32_t c = 0; c < 4; ++c) fgNotes.SetTextMatrix(row, c + 1, Fixed(gfConvInchesToDisplayUnits(values[c], 4), 4));
    // The font height exists only in the text object, so the cell stays empty when there is none.
    fgNotes.SetTextMatrix(row, 5, texts ? Fixed(gfConvInchesToDisplayUnits(texts->FontHeight(), 3), 3) : std::string());
    fgNotes.SetTextMatrix(row, 6, gfGetSideName(static_cast<int32_t>(d->ElementSide(i))));
  }
  fgNotes.Refresh();
}

// Columns 0 to 5 can be edited; the side in column 6 is refused, as is a row with no note number
// or whose note is gone from the drawing.
void AssemblyDrawingsTab::CommitNoteEdit(int32_t column, const std::string& text) {
  auto d = gAssemblyDrawing();
  const int32_t number = fgNotes.RowData(fgNotes.Row());
  const int32_t i = number > 0 ? gfFindNoteElement(number) : 0;
  if (!d || i == 0 || column < 0 || column > 5) return;
  if (column == 0) {
    // gsSetNoteText marks the session changed itself; the other branch has to do so on its own.
    gsSetNoteText(number, text);
    fgNotes.SetTextMatrix(fgNotes.Row(), 0, text);
  } else {
    const bool font = column == 5;
    // Limits in inches, checked in the display units the cell shows.
    if (!gfCheckSngInRange(text, font ? 0.005f : -1000.0f, font ? 0.5f : 1000.0f, true, false)) return;
    // The drawing keeps inches whatever unit is shown, so the typed number is converted before it
    // is stored.
    const float inches = gfConvDisplayUnitsToInches(platform::TextToSingle(text), 4);
    auto texts = d->TextObjects().Item(std::string_view("TO" + std::to_string(number)));
    switch (column) {
      case 1: d->SetXStart(i, inches); break;
      case 2: d->SetYStart(i, inches); break;
      case 3:
        // The leader's end and the text are separate objects and must move together, or the line
        // would no longer point at its text. The same holds for Y below.
        d->SetXEnd(i, inches);
        if (texts) texts->SetTextX(1, inches);
        break;
      case 4:
        d->SetYEnd(i, inches);
        if (texts) texts->SetTextY(1, inches);
        break;
      case 5:
        if (texts) texts->SetFontHeight(inches);
        break;
      default: break;
    }
    // The cell keeps the text as typed; it takes the four- or three-decimal form when the grid is
    // next filled.
    fgNotes.SetTextMatrix(fgNotes.Row(), column, text);
    CurrentSession().MarkChanged();
  }
  if (redraw) redraw();
}

// The kind picks the text offered in the prompt: 1 the name of current net 1, 2 the current part's
// name, 3 its part number with every part that uses it. Any other kind, or nothing current, offers
// an empty text.
void AssemblyDrawingsTab::AddNoteAtMark1(int32_t kind, qsb::Quorvex& view) {
  float x = 0, y = 0;
  qsb::qviSides markerSide{};
  if (!view.Marker(qsb::qviWhichMarker::qvMarker1, &x, &y, &markerSide)) {
    platform::MsgBox("Marker not set!", platform::MsgBoxStyle::OK, "Add Note At Mark 1");
    return;
  }
  std::string text;
  // The defaults come from the main window's current board, which may not be the bound one.
  const std::shared_ptr<qsb::CircuitBoard> current = CurrentSession().CurrentBoard();
  qsb::CircuitBoard* board = current ? current.get() : board_;
  auto part = board && board->Parts() ? board->Parts()->Current() : nullptr;
  if (kind == 1 && board && board->Nets()) {
    if (auto net = board->Nets()->Current(qsb::qviWhichNet::qvNet1)) text = net->Name();
  } else if (kind == 2 && part) {
    text = part->Name();
  } else if (kind == 3 && part && part->Device()) {
    text = part->Device()->PartName() + ": ";
    bool first = true;
    // Matches by part number text, so the current part is listed too: R1 and R4 with part number
    // X100 give "X100: R1, R4".
    for (const auto& p : *board->Parts())
      if (p && p->Device() && p->Device()->PartName() == part->Device()->PartName()) {
        text += (first ? "" : ", ") + p->Name();
        first = false;
      }
  }
  // A result of 0 means that no note was made, through a cancelled prompt or no current drawing,
  // and the grid needs no refill.
  if (gsAddAssemblyNote(text, x, y, view.Side(), true) > 0) FillFlexGrid_Notes();
  if (redraw) redraw();
}

void AssemblyDrawingsTab::SetDrawPartNames(bool on) {
  // Stored as well as applied, because DrawAssembly sets both flags on the boards again.
  drawPartNames = on;
  SetNamesOnEveryBoard(board_, drawPartNames, drawPinNames);
  if (redraw) redraw();
}

void AssemblyDrawingsTab::SetDrawPinNames(bool on) {
  drawPinNames = on;
  SetNamesOnEveryBoard(board_, drawPartNames, drawPinNames);
  if (redraw) redraw();
}

void AssemblyDrawingsTab::SetNonPopStyle(int32_t style) {
  // Only 0 to 2 are let through to the cast below. The style is kept in the views and not in the
  // tab, and Unload sets it back.
  if (style < 0 || style > 2) return;
  ForBothViews([style](qsb::Quorvex& v) { v.SetHiddenPartsView(static_cast<qsb::qviHiddenPartsView>(style)); });
  if (redraw) redraw();
}

void AssemblyDrawingsTab::SetShadowColor(int32_t color) {
  shadowColor = color;
  // Sets the screen colour only; the printer's shadow colour is taken from the stored value when
  // PrintAssembly runs.
  MainView().SetHighlightColors(qsb::qviHighlightTypes::qvHLShadowParts, qsb::qviSetColor::qvSCScreen, color);
  if (redraw) redraw();
}

// Needs a bound board with parts, which DrawAssembly checks first. Works on the visible parts
// only, as ClearAssemblyColors does when it undoes this.
void AssemblyDrawingsTab::ApplyAssemblyColors() {
  board_->Parts()->SetPinsFillStyle(qsb::qviFillStyle::qvFillTransparent);
  // No highlight covers the colours.
  ClearCurrentPartAndNets(true);
  for (const auto& part : *board_->Parts()) {
    if (!part || !part->Visible() || !part->Device()) continue;
    const auto& device = part->Device();
    if (device->Color()) {
      part->SetFillColor(qsb::qviSetColor::qvSCScreen, device->Color());
      // Screen and printer colours are separate, so both are set for the printout to match the
      // view.
      part->SetFillColor(qsb::qviSetColor::qvSCPrinterColor, device->Color());
      part->SetFillStyle(qsb::qviFillStyle::qvFillSolid);
    } else {
      // Parts without a colour are drawn unfilled, so that only the chosen part numbers stand out.
      part->SetFillStyle(qsb::qviFillStyle::qvFillTransparent);
    }
    // A part may have more pins than its device: with 8 against 6, pins 7 and 8 get 0 and the
    // device is not asked for pins it lacks.
    for (int32_t p = 1; p <= part->PinCount(); ++p) part->SetPinColor(p, p <= device->PinCount() ? device->PinColor(p) : 0);
  }
}

// Needs a board with parts, but a board without nets is accepted. Net 2 is cleared only when
// bothNets is set.
void AssemblyDrawingsTab::ClearCurrentPartAndNets(bool bothNets) {
  board_->Parts()->SetCurrent(nullptr);
  if (auto nets = board_->Nets()) {
    nets->SetCurrent(qsb::qviWhichNet::qvNet1, nullptr);
    if (bothNets) nets->SetCurrent(qsb::qviWhichNet::qvNet2, nullptr);
  }
}

void AssemblyDrawingsTab::DrawAssembly() {
  if (!board_ || !board_->Parts()) return;
  ApplyAssemblyColors();
  ClearCurrentPartAndNets(false);
  board_->Parts()->SetDrawTestJet(false);
  SetNamesOnEveryBoard(board_, drawPartNames, drawPinNames);
  MainWindow().SetCircuitBoardView(static_cast<int32_t>(qsb::qviCircuitBoardView::qvDrawParts));
  MainWindow().SetShowProbes(false);
  // Tells Unload that the parts must be given their normal look again.
  drawn = true;
  if (redraw) redraw();
}

// With true only the parts are reset and the devices keep their colours, so the assembly can be
// drawn again. With false the devices of the visible parts lose theirs as well.
void AssemblyDrawingsTab::ClearAssemblyColors(bool keepPartNumberColors) {
  if (!board_ || !board_->Parts()) return;
  board_->Parts()->SetPinsFillStyle(qsb::qviFillStyle::qvFillSolid);
  for (const auto& part : *board_->Parts()) {
    if (!part || !part->Visible()) continue;
    part->SetFillStyle(qsb::qviFillStyle::qvFillSolid);
    part->ResetColors();
    for (int32_t p = 1; p <= part->PinCount(); ++p) part->SetPinColor(p, 0);
    if (!keepPartNumberColors && part->Device()) {
      part->Device()->SetColor(0);
      for (int32_t p = 1; p <= part->Device()->PinCount(); ++p) part->Device()->SetPinColor(p, 0);
    }
  }
  drawn = false;
}

void AssemblyDrawingsTab::ClearDrawAssembly() {
  ClearAssemblyColors(true);
  if (board_ && board_->Parts()) board_->Parts()->SetDrawTestJet(true);
  // Both kinds of names are turned on whatever the two flags say; the flags keep their values for
  // the next DrawAssembly.
  SetNamesOnEveryBoard(board_, true, true);
  MainWindow().SetCircuitBoardView(static_cast<int32_t>(qsb::qviCircuitBoardView::qvDrawAll));
  MainWindow().SetShowProbes(true);
  if (redraw) redraw();
}

// Draws the assembly before the print window opens, so the parts already carry their printer
// colours. The drawing stays on the board afterwards, until it is cleared or the tab is unloaded.
void AssemblyDrawingsTab::PrintAssembly() {
  MainView().SetHighlightColors(qsb::qviHighlightTypes::qvHLShadowParts, qsb::qviSetColor::qvSCPrinterColor,
                                shadowColor);
  MainWindow().CancelCursor();
  DrawAssembly();
  if (showPrintWindow) showPrintWindow();
}

}  // namespace qx
