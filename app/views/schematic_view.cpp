// The schematic area of the main window.
#include "app/views/schematic_view.h"

#include <filesystem>

#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/base/tree_nodes.h"
#include "app/views/main_views.h"
#include "app/views/schematic_find.h"
#include "app/views/schematic_sheets.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/text_objects.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/command_table.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"

namespace qx {

namespace {

constexpr int32_t kSchematicArrowRed = 255;

// The board's own handle of a drawing the view reported by address (none when it is not the board's).
std::shared_ptr<qsb::Drawing> SchematicDrawingHeld(qsb::CircuitBoard* board, const qsb::Drawing* drawing) {
  if (!board || !drawing || !board->pfHasDrawings()) return nullptr;
  auto drawings = board->Drawings();
  for (int32_t i = 1; drawings && i <= drawings->Count(); ++i)
    if (auto d = drawings->Item(i); d.get() == drawing) return d;
  return nullptr;
}

}  // namespace

std::shared_ptr<SchematicView>& MainSchematic() {
  static std::shared_ptr<SchematicView> schematic;
  return schematic;
}

std::shared_ptr<qsb::Drawing> gfGetVisibleSchematicSheet(qsb::CircuitBoard& board) {
  if (!board.pfHasDrawings()) return nullptr;
  auto drawings = board.Drawings();
  for (int32_t i = 1; drawings && i <= drawings->Count(); ++i)
    if (auto d = drawings->Item(i); d && d->Visible()) return d;
  return nullptr;
}

std::string gfSchematicDocumentPath(const std::string& stored) {
  std::string path = stored;
  for (char& c : path)
    if (c == '\\' || c == '/') c = static_cast<char>(std::filesystem::path::preferred_separator);
  return path;
}

SchematicView::SchematicView(MainViews& views, std::shared_ptr<qsb::Quorvex> view)
    : views_(views), view_(view ? std::move(view) : qsb::Quorvex::Create()) {
  view_->SetKey("qxSchematic");
  sbSchematic.AddPanel({"Sheet", "", 200, true});
  sbSchematic.AddPanel({"Lock", "Locked", 80, true});
  sbSchematic.AddPanel({"Find", "", 0, true});
  promptFindText = [this] { return PromptFindText(); };
  popupMenu = [this] { RunSchematicMenu(); };
  qsb::QuorvexEvents& events = view_->Events();
  events.MouseUp = [this](int32_t button, int32_t, float, float, qsb::qviSnapTo) { MouseUp(button); };
  events.ClickedOnDrawingText = [this](qsb::TextObject* text, int32_t index) {
    if (text) ClickedOnDrawingText(text->Text(index), text->TextX(index), text->TextY(index));
  };
  events.MouseUpOnDrawingSelect = [this](int32_t button, qsb::Drawing* drawing) {
    MouseUpOnDrawingSelect(button, SchematicDrawingHeld(view_->CurrentCircuitBoard().get(), drawing));
  };
  // The window's load: the view draws the board's drawings (its clicks find their texts, its
  // buttons pick the sheet), without its status bar (the area has its own) and without a side
  // indicator; the area hidden, locked to the board views.
  view_->SetView(qsb::qviQuorvexViewMode::qvQXVDrawings);
  view_->SetStatusBarVisible(false);
  view_->SetSideIndicator(qsb::qviSideIndicator::qvSINone);
  Program().window.gbSchematicView = false;
  views_.gSchematicLocked = true;
}

SchematicView::~SchematicView() {
  if (views_.gFocusView == view_.get()) views_.gFocusView = nullptr;
  qsb::QuorvexEvents& events = view_->Events();
  events.MouseUp = nullptr;
  events.ClickedOnDrawingText = nullptr;
  events.MouseUpOnDrawingSelect = nullptr;
}

bool SchematicView::Shown() const { return Program().window.gbSchematicView; }
bool SchematicView::AreaVisible() const { return views_.schematicVisible; }
bool SchematicView::Locked() const { return views_.gSchematicLocked; }
const std::string& SchematicView::Tag() const { return views_.SchematicTag(); }

std::shared_ptr<qsb::Drawing> SchematicView::CurrentSheet() const {
  auto sheet = sheet_.lock();
  // A sheet of another board is no sheet of the current one.
  auto board = views_.CurrentCB();
  if (!sheet || !board || sheet->pfOwnerBoard() != board.get()) return nullptr;
  return sheet;
}

void SchematicView::SetSchematicView(bool show, bool noResize) {
  ShowSchematic(show, noResize);
  if (commandsChanged) commandsChanged();
}

void SchematicView::ShowSchematic(bool show, bool noResize) {
  qsb::Quorvex& main = views_.Quorvex1();
  const bool mainHidden = main.HideView(), schematicHidden = view_->HideView();
  try {
    auto board = views_.CurrentCB();
    if (!board || !show) {
      Program().window.gbSchematicView = false;
      if (!views_.schematicVisible) return;
      main.SetHideView(true);
      buttonPressed = false;
      menuChecked = false;
      views_.schematicVisible = false;
      views_.ClearSchematicTag();
      if (sizeViewPorts) sizeViewPorts();
      if (!board) commandsEnabled = false;
      main.SetHideView(mainHidden);
      return;
    }
    if (gfCBHasSchematic(*board)) {
      Program().window.gbSchematicView = true;
      main.SetHideView(true);
      view_->SetHideView(true);
      buttonPressed = true;
      menuChecked = true;
      if (!CurrentSheet()) sheet_ = gfGetVisibleSchematicSheet(*board);
      if (sizeViewPorts) sizeViewPorts();
      view_->SetCurrentCircuitBoard(board);
      if (noResize)
        view_->Redraw();
      else
        FitSheet(*board);
      views_.schematicVisible = true;
      main.SetHideView(false);
      view_->SetHideView(false);
      return;
    }
    // No sheet: the board's PDF, with the reader the "Acrobat" setting names or the desktop's.
    const std::string path = gfSchematicDocumentPath(board->Schematic());
    if (!path.empty() && gfFileExistsNotEmpty(path)) gsViewPDFSchematic(board.get());
  } catch (...) {
    // A failure part-way leaves neither view hidden.
    main.SetHideView(mainHidden);
    view_->SetHideView(schematicHidden);
  }
}

void SchematicView::SetCurrentSchematic(qsb::CircuitBoard* board) {
  if (!board) return;
  try {
    const std::string path = gfSchematicDocumentPath(board->Schematic());
    if (gfCBHasSchematic(*board) || (!path.empty() && gfFileExistsNotEmpty(path))) {
      commandsEnabled = true;
    } else {
      commandsEnabled = false;
      SetSchematicView(false, false);
    }
  } catch (...) {
  }
  if (commandsChanged) commandsChanged();
}

void SchematicView::ShowSheetOnly(qsb::CircuitBoard& board, const std::shared_ptr<qsb::Drawing>& sheet) {
  if (!board.pfHasDrawings()) return;
  auto drawings = board.Drawings();
  // The sheet alone stays visible: every other drawing of the board, of any type, is hidden.
  for (int32_t i = 1; drawings && i <= drawings->Count(); ++i)
    if (auto d = drawings->Item(i)) d->SetVisible(d == sheet);
}

void SchematicView::SetCurrentSheet(const std::shared_ptr<qsb::Drawing>& sheet, bool noResize) {
  try {
    auto board = views_.CurrentCB();
    if (!board || !sheet || sheet->pfOwnerBoard() != board.get()) return;
    ShowSheetOnly(*board, sheet);
    sheet_ = sheet;
    view_->SetCurrentCircuitBoard(board);
    SetSchematicPanel(sheet.get());
    SetSchematicView(true, noResize);
  } catch (...) {
  }
}

void SchematicView::SetSchematicPanel(const qsb::Drawing* sheet) {
  if (sheet) sbSchematic.SetText("Sheet", "Sheet: " + sheet->Name());
}

void SchematicView::SetSchematicFindTextPanel(const std::string& text) {
  if (gSchematicFound) sbSchematic.SetText("Find", text);
}

void SchematicView::ViewSchematicMenu_Click() {
  menuChecked = !menuChecked;
  SetSchematicView(menuChecked, false);
}

void SchematicView::SchematicButton_Click(bool pressed) {
  // The button is as the user left it until the switch shows or hides the area.
  buttonPressed = pressed;
  SetSchematicView(pressed, false);
}

void SchematicView::qxSchematic_GotFocus() { views_.gFocusView = view_.get(); }

void SchematicView::ClickedOnDrawingText(const std::string& text, float x, float y) {
  gSchematicFindText = text;
  sbSchematic.SetText("Find", gSchematicFindText);
  PointArrowAt(x, y);
}

void SchematicView::PointArrowAt(float x, float y) {
  qsb::ArrowArguments args;
  args.X = x, args.Y = y, args.Side = qsb::qviSides::qvTop, args.Color = kSchematicArrowRed;
  args.FromDirection = qsb::qviArrowDirection::qvFromLeft;
  args.ArrowType = static_cast<qsb::qviArrowType>(views_.gArrowType);
  args.ArrowWidth = static_cast<int16_t>(views_.gArrowWidth);
  view_->SetArrow(1, args, true);
}

void SchematicView::MouseUpOnDrawingSelect(int32_t button, const std::shared_ptr<qsb::Drawing>& drawing) {
  SetSchematicPanel(drawing.get());
  if (button == 1 && drawing) sheet_ = drawing;
}

void SchematicView::FitCurrentSheet(float percentOfView) {
  if (auto board = views_.CurrentCB()) FitSheet(*board, percentOfView);
}

void SchematicView::FitSheet(qsb::CircuitBoard& board, float percentOfView) {
  // The sheet fills the percent of the view; a sheet without extents fits the board.
  const float share = percentOfView / 100;
  if (std::shared_ptr<qsb::Drawing> sheet = CurrentSheet()) {
    const float minX = sheet->MinX(), minY = sheet->MinY(), maxX = sheet->MaxX(), maxY = sheet->MaxY();
    if (maxX > minX && maxY >= minY) {
      const float width = (maxX - minX) / share, height = (maxY - minY) / share;
      view_->ScaleView((minX + maxX - width) / 2, (minY + maxY - height) / 2, width, height, qsb::qviSides::qvTop);
      view_->Redraw();
      return;
    }
  }
  view_->FitObjectInView(qsb::ViewObject(&board), percentOfView);
}

void SchematicView::MouseUp(int32_t button) {
  if (button == 2 && popupMenu) popupMenu();
}

void SchematicView::sbSchematic_PanelClick(const std::string& key) {
  if (key == "Lock") {
    sbSchematic.SetText("Lock", views_.gSchematicLocked ? "Un-Locked" : "Locked");
    views_.gSchematicLocked = !views_.gSchematicLocked;  // the current part follows the lock
  } else if (key == "Find" && miStatusBarButton == 2 && promptFindText) {
    gSchematicFound = promptFindText();
    SetSchematicFindTextPanel(gSchematicFindText);
  }
}

bool SchematicView::PromptFindText() {
  const std::string answer = platform::InputBox("Enter the text to find.", "Find Text", gSchematicFindText);
  if (answer.empty()) return false;
  gSchematicFindText = answer;
  const bool found = FindSchematicText(answer, false);
  if (!found) platform::CurrentDesktop().Beep();
  return found;
}

bool SchematicView::FindSchematicText(const std::string& text, bool findNext) {
  auto board = views_.CurrentCB();
  std::shared_ptr<qsb::Drawing> sheet;
  float x = 0, y = 0;
  if (!board || text.empty() ||
      !gfFindSchematicText(*board, CurrentSheet(), text, findNext, !searchAllSheets, findAt_, sheet, x, y)) {
    view_->SetArrow(1, qsb::ArrowArguments{}, false);
    return false;
  }
  if (sheet != CurrentSheet()) SetCurrentSheet(sheet, true);
  view_->SetSide(qsb::qviSides::qvTop, x, y);
  PointArrowAt(x, y);
  return true;
}

void SchematicView::RunSchematicMenu() {
  const std::string root = "ViewSchematicMenu";
  auto row = [&](const char* key, const char* caption) {
    platform::Command c;
    c.key = key, c.caption = caption, c.parent = root;
    return c;
  };
  // mnuViewSchematic 0 .. 10, with the separators at 3, 6 and 8; F7 and F8 show as labels only.
  std::vector<platform::Command> rows{row("FIW", "Fit In Window"), row("ZI", "Zoom In"),
                                      row("ZO", "Zoom Out"),        row("S3", "-"),
                                      row("FT", "Find"),            row("FN", "Find Next"),
                                      row("S6", "-"),               row("SAS", "Search All Sheets"),
                                      row("S8", "-"),               row("SCP", "Set Current Part"),
                                      row("SCN", "Set Current Net")};
  rows[4].shortcut = "F7", rows[5].shortcut = "F8";
  rows[7].checkable = true, rows[7].checked = searchAllSheets;
  platform::PopupRequest request;
  request.rows = &rows;
  request.root = root;
  const platform::PopupAnswer answer = platform::Messages().PopupMenu(request);
  if (answer.dismissed) return;
  try {
    auto board = views_.CurrentCB();
    const std::string& key = answer.key;
    // The current sheet fills 90 percent of the view; without a sheet nothing is fitted.
    if (key == "FIW") view_->FitObjectInView(qsb::ViewObject(CurrentSheet().get()), 90);
    if (key == "ZI" || key == "ZO") {
      view_->SetViewPortZoom(view_->ViewPortZoom() * (key == "ZI" ? 1.2f : 0.8f));
      view_->Redraw();
    }
    // Find and Find Next need a sheet shown; Find Next starts again after a search that missed.
    if (key == "FT" && CurrentSheet()) {
      gSchematicFound = PromptFindText();
      SetSchematicFindTextPanel(gSchematicFindText);
    }
    if (key == "FN" && CurrentSheet()) gSchematicFound = FindSchematicText(gSchematicFindText, gSchematicFound);
    if (key == "SAS") searchAllSheets = !searchAllSheets;
    // The part or net named by the search text; a name with neither beeps.
    if ((key == "SCP" || key == "SCN") && board && !gSchematicFindText.empty()) {
      if (key == "SCP") {
        if (auto part = board->Parts()->LookUp(gSchematicFindText))
          views_.SetCurrentPart(part, true, false, nullptr);
        else
          platform::CurrentDesktop().Beep();
      } else if (auto net = board->Nets()->LookUp(gSchematicFindText)) {
        views_.SetCurrentNet(net, false, nullptr);
      } else {
        platform::CurrentDesktop().Beep();
      }
    }
  } catch (...) {
  }
}

}  // namespace qx
