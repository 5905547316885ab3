/*
 * Holds a grid of rows, each pairing a Gerber file with a layer type and side, and loads them into
 * the layers of one board. Rows come from the mask preset, the board's own layers, the menus or
 * the file dialog; psLoadLayers then prepares a layer per row, reads the file into it and stores
 * the layer's key in the row. Moving, rotating and the pad update find their layers again through
 * that key. Loading runs events, so loading_ turns away the edits and commands that would disturb
 * the rows meanwhile. SetView must come before SetCB when masks are wanted, because SetCB fills in
 * the rows that SetView laid out.
 */
#include "app/views/gerber_load_form.h"

#include <algorithm>
#include <cctype>

#include "app/base/code_names.h"
#include "app/base/main_window_services.h"
#include "app/base/view_markers.h"
#include "app/base/model_lookups.h"
#include "app/base/units.h"
#include "app/analysis/dft_settings_window.h"
#include "app/model/dft_pads.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/test_pad_name.h"
#include "app/views/main_views.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// "&Add Layer" rows: type and side of items 0 .. 9.
constexpr int32_t kGerberAddTypes[10] = {0, 0, 4, 4, 6, 6, 5, 5, 8, 27};
// Read with the same index as the types: item 3 is type 4 on side 2. The first eight entries are
// the outer layers AddAllOuterLayers adds, so their place in both tables matters.
constexpr int32_t kGerberAddSides[10] = {1, 2, 1, 2, 1, 2, 1, 2, 3, 1};

// The unsigned char parameter matters: toupper is undefined for negative values, which a plain
// char can hold for non-ASCII letters in a path.
std::string GerberUpper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

bool GerberHasText(const std::string& text, const char* part) {
  return GerberUpper(text).find(GerberUpper(part)) != std::string::npos;
}

// The inner, exactly named conductor-like layer of a row.
std::shared_ptr<qsb::Layer> GerberFindInnerLayer(qsb::CircuitBoard& board, const GerberRow& row) {
  if (!board.Layers()) return nullptr;
  for (const auto& layer : *board.Layers())
    if (layer && layer->Name() == row.Name && static_cast<int32_t>(layer->LayerType()) == row.LayerType &&
        static_cast<int32_t>(layer->Surface()) == 5)
      return layer;
  return nullptr;
}

// The board view that last took a mouse event (gFocusView); null until one did.
qsb::Quorvex* GerberActiveView() {
  // When the main views exist their gFocusView is the answer even if it is null; the main window
  // is asked only without them.
  if (MainViews* views = gfMainViews()) return views->gFocusView;
  return MainWindow().ActiveBoardView();
}

bool GerberIsTwoDigits(const std::string& text) {
  return text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::isdigit(static_cast<unsigned char>(text[1]));
}

}  // namespace

// The order is that of the column numbers used in CellText and CellEdited.
const char* const frmGerber::kColumnCaptions[7] = {"Path", "Name", "Surface", "Type", "Format", "Units", "Packing"};

// Leaves one blank row rather than none, so that currentRow 0 is in range for the menus. The board
// is not touched here.
void frmGerber::Load() {
  rows.assign(1, GerberRow{});
  currentRow = currentColumn = 0;
  autoConvertMacros = true;
  maskMode = surfaceLocked = typeLocked = false;
}

void frmGerber::Unload() {
  scratchLayer_.reset();
  scratch_.reset();
  // The board is shown in the main view before Load resets the rows and modes.
  if (board_)
    if (MainViews* views = gfMainViews()) views->Quorvex1().SetCurrentCircuitBoard(board_);
  Load();
}

// Mask mode lays out four fixed rows and locks surface and type, so SideMenu and LayerTypeMenu
// cannot change what each row stands for. Leaving mask mode lifts the locks but keeps the rows as
// they are.
void frmGerber::SetView(bool mask) {
  if (loading_) return;
  maskMode = mask;
  surfaceLocked = typeLocked = mask;
  if (mask) {
    rows.assign(4, GerberRow{});
    const char* surfaces[4] = {"Top", "Top", "Bottom", "Bottom"};
    const int32_t types[4] = {6, 5, 6, 5};
    for (int i = 0; i < 4; ++i) {
      rows[i].Surface = surfaces[i];
      rows[i].LayerType = types[i];
    }
    currentRow = 0;
  }
  Refresh();
}

void frmGerber::SetCB(std::shared_ptr<qsb::CircuitBoard> board) {
  if (loading_) return;
  board_ = std::move(board);
  // A private board with a single layer, whose reader lets pfBrowseGerberFile scan a file's format
  // without adding anything to the real board.
  scratch_ = std::make_shared<qsb::CircuitBoard>();
  std::string key = "Gerber";
  scratchLayer_ = scratch_->Layers()->Add("Gerber", qsb::qviLayerTypes::qvLTGRAPHIC, "TOP", &key);
  if (board_ && maskMode) {
    // Must stay in the order of the surfaces in SetView, since rows are matched by index: row 2 is
    // the bottom layer of type 6 in both.
    const char* stacks[4] = {"TOP", "TOP", "BOTTOM", "BOTTOM"};
    for (int i = 0; i < 4 && i < static_cast<int>(rows.size()); ++i)
      if (auto layer = gfFindLayer(board_.get(), stacks[i], rows[i].LayerType)) {
        rows[i].Name = layer->Name();
        rows[i].Key = layer->Key();
        rows[i].Path = "Existing Layer";
      }
  } else if (board_ && board_->Layers() && board_->Layers()->Count() >= 2) {
    // Only a board with at least two layers replaces the rows; with fewer, the current rows stay.
    rows.clear();
    for (const auto& layer : *board_->Layers()) {
      GerberRow row;
      row.Name = layer->Name();
      row.LayerType = static_cast<int32_t>(layer->LayerType());
      row.Side = static_cast<int32_t>(layer->Surface());
      row.Surface = gfSideName(row.Side);
      row.Key = layer->Key();
      row.Path = "Existing Layer";
      rows.push_back(row);
    }
    currentRow = 0;
  }
  Refresh();
}

void frmGerber::psClearLayers() {
  if (loading_) return;
  rows.assign(1, GerberRow{});
  currentRow = currentColumn = 0;
  Refresh();
}

// Adds the row whether or not the board has such a layer; without a match, Name, Key and Path keep
// their defaults. It does not refresh, so that callers adding several rows can redraw once.
void frmGerber::psAddLayerRow(int32_t layerType, int32_t side) {
  GerberRow row;
  row.LayerType = layerType;
  row.Side = side;
  row.Surface = gfSideName(side);
  if (auto layer = gfFindLayer(board_.get(), row.Surface, layerType)) {
    row.Name = layer->Name();
    row.Key = layer->Key();
    // This text takes the place of a file path. The file check in psLoadLayers passes over the row
    // unless a non-empty file can be found under the text, so listing a layer does not reload it.
    row.Path = "Existing Layer";
  }
  rows.push_back(row);
}

void frmGerber::AddLayerMenu(int32_t index) {
  if (loading_) return;
  const bool known = index >= 0 && index < 10;
  // An index outside the ten items still adds a row, of type 0 on side 1.
  psAddLayerRow(known ? kGerberAddTypes[index] : 0, known ? kGerberAddSides[index] : 1);
  currentColumn = 3;
  currentRow = static_cast<int32_t>(rows.size()) - 1;
  Refresh();
}

void frmGerber::AddAllOuterLayers() {
  // Refused in mask mode, because clearing the rows would lose the four fixed ones.
  if (maskMode || loading_) return;
  rows.clear();
  for (int32_t i = 0; i < 8; ++i) psAddLayerRow(kGerberAddTypes[i], kGerberAddSides[i]);
  currentColumn = 3;
  currentRow = static_cast<int32_t>(rows.size()) - 1;
  Refresh();
}

void frmGerber::SideMenu(int32_t index) {
  if (loading_ || surfaceLocked || !RowInRange() || index < 0 || index > 2) return;
  const char* surfaces[3] = {"Top", "Bottom", "Inner"};
  const int32_t sides[3] = {1, 2, 5};
  // Text and number are set together because PrepareLayer decides by Side but searches and adds by
  // Surface; a mismatch would pick the wrong layer.
  rows[currentRow].Surface = surfaces[index];
  rows[currentRow].Side = sides[index];
  Refresh();
}

void frmGerber::LayerTypeMenu(int32_t index) {
  if (loading_ || typeLocked || !RowInRange()) return;
  const int32_t types[6] = {0, 4, 6, 5, 8, 27};
  rows[currentRow].LayerType = index >= 0 && index < 6 ? types[index] : 0;
  Refresh();
}

void frmGerber::UnitsMenu(int32_t index) {
  if (loading_ || !RowInRange()) return;
  rows[currentRow].Units = index == 1 ? 3 : 0;
  Refresh();
}

void frmGerber::PackingMenu(int32_t index) {
  if (loading_ || !RowInRange() || index < 0 || index > 2) return;
  // Menu order differs from the stored values: item 0 stores 2, shown as "SL", item 1 stores 3,
  // "ST", and item 2 stores 1, "Absolute".
  const int32_t packings[3] = {2, 3, 1};
  rows[currentRow].Packing = packings[index];
  Refresh();
}

// Not a pure read: asking for column 2 also fills in a missing side and surface in the row, so a
// blank row becomes side 1 once it is drawn.
std::string frmGerber::CellText(int32_t rowIndex, int32_t column) {
  if (rowIndex < 0 || rowIndex >= static_cast<int32_t>(rows.size())) return "";
  GerberRow& row = rows[rowIndex];
  switch (column) {
    case 0:
      return row.Path;
    case 1:
      return row.Name;
    case 2:
      if (row.Side == 0) row.Side = 1;
      if (row.Surface.empty()) row.Surface = gfSideName(row.Side);
      return row.Surface;
    case 3:
      return gfGetLayerTypeName(row.LayerType);
    case 4:
      return row.Format;
    case 5:
      return gfGetUnitsLabel(row.Units, false);
    case 6:
      // Any value other than 1 or 2, including 0, shows as "ST".
      return row.Packing == 1 ? "Absolute" : row.Packing == 2 ? "SL" : "ST";
    default:
      return "";
  }
}

std::string frmGerber::pfBrowseGerberFile() {
  if (loading_) return "";
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog_, "Load Gerber File", "gbr|ger", title, "", dialog_.initialDir, false, false);
  if (path.empty()) return "";
  // %ADD starts an aperture definition in RS-274-X. A file without it is accepted only after the
  // user agrees.
  if (!gfFileContainsText(path, "%ADD", 200) &&
      platform::MsgBox("The selected file may not have embedded apertures (RS-274-X)! Continue?",
                       platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return "";
  try {
    shownText = platform::ReadWholeFile(path);
  } catch (const std::exception&) {
    // The text is only for display, so a failed read empties it and the row is still filled in.
    shownText.clear();
  }
  if (RowInRange()) {
    GerberRow& row = rows[currentRow];
    row.Path = path;
    qsb::Gerber* reader = scratchLayer_ ? scratchLayer_->Gerber().get() : nullptr;
    if (reader && reader->ScanFile(path)) {
      row.Packing = static_cast<int32_t>(reader->Format().PackingStyle());
      // Packing 1 needs no format string, so the row's format is left alone. For the others the
      // scanned format is taken over, and an undetermined packing of 0 becomes 2.
      if (row.Packing != 1) {
        row.Format = reader->Format().FormatString();
        if (row.Packing == 0) row.Packing = 2;
      }
    } else {
      row.Packing = 2;
    }
    if (row.Surface.empty()) {
      // The whole path is searched without regard to case, folders included. "x_bot.gbr" gives
      // Bottom, while a path with both words or neither gives Top.
      if (GerberHasText(path, "Top") || !GerberHasText(path, "Bot")) {
        row.Surface = "Top";
        row.Side = 1;
      } else {
        row.Surface = "Bottom";
        row.Side = 2;
      }
    }
    // A name already present is kept, so picking a file for an existing layer's row does not
    // rename the row.
    if (row.Name.empty()) row.Name = gfGetFileTitleNoExt(path);
    Refresh();
  }
  return path;
}

// Typed text counts only for path, name and format; surface, type, units and packing are set
// through their menus.
void frmGerber::CellEdited(int32_t column, const std::string& text) {
  if (loading_ || !RowInRange()) return;
  if (column == 0) rows[currentRow].Path = text;
  if (column == 1) rows[currentRow].Name = text;
  // A typed format is kept when it is two digits, the form the reader takes.
  if (column == 4 && (text.empty() || GerberIsTwoDigits(text))) rows[currentRow].Format = text;
}

// A failure inside the preparation is passed over: it gives no layer, and the run goes on.
std::shared_ptr<qsb::Layer> frmGerber::pfPrepareLayer(GerberRow& row, bool& cancelled) {
  cancelled = false;
  try {
    return PrepareLayer(row, cancelled);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Has three outcomes: a layer to read into, null with cancelled false when the user answers No and
// only this row is skipped, or null with cancelled true, which ends the whole run.
std::shared_ptr<qsb::Layer> frmGerber::PrepareLayer(GerberRow& row, bool& cancelled) {
  std::shared_ptr<qsb::Layer> existing;
  // These types are matched by side, outer ones through gfFindLayer and inner ones by exact name
  // as well. Type 8 is searched without a side, and other types, such as 27, go straight to a new
  // layer.
  const bool padType = row.LayerType == 0 || row.LayerType == 4 || row.LayerType == 5 || row.LayerType == 6;
  if (padType && (row.Side == 1 || row.Side == 2))
    existing = gfFindLayer(board_.get(), row.Surface, row.LayerType);
  else if (padType && row.Side == 5)
    existing = GerberFindInnerLayer(*board_, row);
  else if (row.LayerType == 8)
    existing = gfFindLayer(board_.get(), "", 8);
  if (!existing)
    return board_->Layers()->Add(row.Name, static_cast<qsb::qviLayerTypes>(row.LayerType), row.Surface);
  const std::string question = "Layer " + row.Name + ", " +
                               gfSideName(static_cast<int32_t>(existing->Surface())) + " " +
                               gfGetLayerTypeName(static_cast<int32_t>(existing->LayerType())) +
                               ", already exists! Overwrite?";
  switch (platform::MsgBox(question, platform::MsgBoxStyle::YesNoCancel)) {
    case platform::MsgBoxResult::Yes:
      // Overwriting empties the found layer and reuses it instead of adding a second one.
      existing->Clear();
      return existing;
    case platform::MsgBoxResult::Cancel:
      cancelled = true;
      return nullptr;
    default:
      return nullptr;
  }
}

// A negative index loads all rows; otherwise just that row is loaded and the question about equal
// names is left out.
void frmGerber::psLoadLayers(int32_t rowIndex) {
  if (loading_) return;  // a run in progress keeps its rows and its loaded list
  loadedRows.clear();
  if (!board_ || !board_->Layers()) return;
  if (rowIndex < 0) {
    for (size_t i = 0; i < rows.size(); ++i)
      for (size_t j = 0; j < rows.size(); ++j)
        if (i != j && rows[i].Name == rows[j].Name) {
          if (platform::MsgBox("There are multiple layers with the same title: " + rows[i].Name + "! Continue?",
                               platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
            return;
          // The break leaves only the inner loop; moving i past the end stops the outer one too.
          i = j = rows.size();  // one question at most
          break;
        }
  }
  // Clears loading_ on every way out, exceptions included. It is declared outside the try block,
  // so the flag still holds while the error message is open.
  struct LoadingMark {
    bool& flag;
    explicit LoadingMark(bool& f) : flag(f) { flag = true; }
    ~LoadingMark() { flag = false; }
  } mark(loading_);
  const int32_t first = rowIndex < 0 ? 0 : rowIndex;
  const int32_t last = rowIndex < 0 ? static_cast<int32_t>(rows.size()) - 1 : rowIndex;
  try {
    for (int32_t i = first; i <= last && i < static_cast<int32_t>(rows.size()); ++i) {
      // A copy: the progress display, the questions and the reader run events, and the row is
      // found again by its index when it is bound.
      GerberRow row = rows[i];
      if (!gfFileExistsNotEmpty(row.Path)) continue;
      // Breaks rather than returns, so layers already read are still compiled and shown.
      if (stopRequested && stopRequested()) break;
      progress = 0;
      if (progressShown) progressShown(0);
      bool cancelled = false;
      // Replaced for each row that gets this far, also with null. After a No on the last row,
      // fovLayer_ is empty although earlier rows were loaded, which is why it is tested again
      // below.
      fovLayer_ = pfPrepareLayer(row, cancelled);
      if (fovLayer_) {
        // Relative packings cannot be read without a format. The run ends here, but rows loaded
        // before this one still get the closing steps.
        if (row.Packing != 1 && row.Format.empty()) {
          platform::MsgBox("No Format String for layer " + fovLayer_->Name() + "!");
          break;
        }
        loadedRows.push_back(i);
        // The callback captures this form, so it is taken off the layer after the read and again
        // in the failure path.
        fovLayer_->Events().LoadProgress = [this](float percent) {
          progress = static_cast<int32_t>(percent);
          if (progressShown) progressShown(progress);
        };
        auto reader = fovLayer_->Gerber();
        // The reader's settings have to be in place before Load, which interprets the file with
        // them.
        reader->SetAutoFlashMacros(autoConvertMacros);
        reader->Format().SetPackingStyle(static_cast<qsb::qviPackingStyle>(row.Packing));
        reader->Format().SetFormatString(row.Format);
        reader->Load(row.Path);
        fovLayer_->Events().LoadProgress = nullptr;
        // The key goes into the real row, not the copy. The index is checked again because events
        // during the read may have shortened the list.
        if (i < static_cast<int32_t>(rows.size())) rows[i].Key = fovLayer_->Key();
      } else if (cancelled) {
        break;
      }
    }
    if (progressShown) progressShown(-1);
    if (loadedRows.empty()) return;
    if (board_->Container()) board_->Container()->Compile();
    MainViews* views = gfMainViews();
    if (views) views->Quorvex1().SetCurrentCircuitBoard(board_);
    if (fovLayer_) {
      if (views && views->Quorvex1().Side() == qsb::qviSides::qvTop)
        fovLayer_->SetViewTop(true);
      else
        fovLayer_->SetViewBottom(true);
    }
    if (views) views->RedrawViewPorts();
    MainWindow().ShowProgressBar({}, false);
    Refresh();
    // Runs after the keys are stored, because it finds the layers through them.
    psLayersChanged(loadedRows);
  } catch (const std::exception&) {
    // Any other failure: the message, both progress displays hidden, no after-load steps.
    if (fovLayer_) fovLayer_->Events().LoadProgress = nullptr;
    // The progress callback may be what failed in the first place; a second failure is swallowed
    // so that the message still appears.
    try {
      if (progressShown) progressShown(-1);
    } catch (const std::exception&) {
    }
    MainWindow().ShowProgressBar({}, false);
    platform::MsgBox("Error loading layer");
    // After a failure the list names no rows, not even those read before it.
    loadedRows.clear();
  }
}

std::shared_ptr<qsb::Layer> frmGerber::pfGetRowLayer(const GerberRow& row) const {
  if (!board_ || !board_->Layers() || row.Key.empty()) return nullptr;
  return board_->Layers()->Item(std::string_view(row.Key));
}

// Acts only on solder mask layers. Pad types are cleared for each mask's own surface, while the
// costlier reset of the access data runs once, however many masks changed.
void frmGerber::psLayersChanged(const std::vector<int32_t>& rowIndexes) {
  bool masks = false;
  for (int32_t i : rowIndexes) {
    if (i < 0 || i >= static_cast<int32_t>(rows.size())) continue;
    auto layer = pfGetRowLayer(rows[i]);
    if (layer && layer->LayerType() == qsb::qviLayerTypes::qvLTSolderMask) {
      gsClearPadTypes(board_.get(), static_cast<int32_t>(layer->Surface()));
      masks = true;
    }
  }
  if (!masks) return;
  // The pads' access follows the new mask: the board's pads are read again on next use.
  MainWindow().SetWaitCursor(true);
  if (clsDFTPads* dft = gDFTPads()) {
    dft->ClearAllICTAccessCounts();
    dft->ClearAllPadStatusSettings();
  }
  if (auto my = gfGetMyCB(board_.get())) my->SetPadsLoaded(false);
  // The DFT panel counts the access pads again under the new mask.
  if (DftAccessPadsRunHook()) DftAccessPadsRunHook()();
  MainWindow().SetWaitCursor(false);
}

// The layer written is the one prepared last by a load run, whichever row is current.
void frmGerber::psSaveLayerAsGerber() {
  if (loading_) return;
  const std::shared_ptr<qsb::Layer> layer = fovLayer_;
  if (!layer) {
    platform::MsgBox("No Layer Selected!");
    return;
  }
  std::string title;
  const std::string caption = "Save Layer " + layer->Name() + " As Gerber File";
  const std::string path = gfShowFileDialog(dialog_, caption, "", title, "", dialog_.initialDir, true, false);
  if (path.empty() || !gfConfirmOverwrite(path)) return;
  try {
    // Only a platform::Error is reported here; other exceptions go on to the caller.
    layer->Gerber()->Save(path);
  } catch (const platform::Error& e) {
    platform::MsgBox(e.Description(), platform::MsgBoxStyle::OK, caption);
  }
}

// Items 1 and 4 have no action and return before any question, as does a missing pair of markers.
void frmGerber::MoveMenu(int32_t index) {
  if (!board_ || loading_) return;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  qsb::qviSides side = qsb::qviSides::qvTop;
  const char* question = nullptr;
  switch (index) {
    case 0:
      if (!gfGetBothMarkers(GerberActiveView(), "Move Layers", x1, y1, x2, y2, side)) return;
      question = "Move the Selected Layers from Mark1 to Mark2?";
      break;
    case 2: question = "Rotate the selected layers ClockWise?"; break;
    case 3: question = "Rotate the selected layers Counter-ClockWise?"; break;
    case 5: question = "Mirror the selected layers left to right?"; break;
    case 6: question = "Mirror the selected layers top to bottom?"; break;
    default: return;
  }
  if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo, "Edit Probes") != platform::MsgBoxResult::Yes) return;
  std::vector<int32_t> acted = selectedRows;
  // Without a selection the current row is acted on.
  if (acted.empty()) acted.push_back(currentRow);
  MainWindow().SetWaitCursor(true);
  for (int32_t i : acted) {
    if (i < 0 || i >= static_cast<int32_t>(rows.size())) continue;
    auto layer = pfGetRowLayer(rows[i]);
    if (!layer) continue;
    // The shift is Mark2 minus Mark1: from (100, 200) to (150, 180) the layer moves by 50 and -20.
    if (index == 0) layer->Move(x2 - x1, y2 - y1);
    if (index == 2) layer->SetRotate(qsb::qviRotateDirection::qvDCLKW);
    if (index == 3) layer->SetRotate(qsb::qviRotateDirection::qvDCCLKW);
    if (index == 5) layer->Mirror(qsb::qviMirror::qvMLeftToRight);
    if (index == 6) layer->Mirror(qsb::qviMirror::qvMTopToBottom);
  }
  MainWindow().SetWaitCursor(false);
  // A moved, turned or mirrored mask changes pad access just as a newly loaded one does.
  psLayersChanged(acted);
  if (MainViews* views = gfMainViews()) views->RedrawViewPorts();
}

// One form, built on the first call and kept until the program ends, so its state outlasts a
// closed window until Load or Unload resets it.
frmGerber& gfrmGerber() {
  static frmGerber form;
  return form;
}

}  // namespace qx
