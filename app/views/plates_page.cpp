/*
 * Runs the plates page: the current plate, the plate list, the cutouts grid, the toolbar with its
 * menus, the nudge steps, the status panels and the cutout report. Events reach the PlatesPage
 * methods, which change plates and cutouts or the shared PlateDesign state and then redraw through
 * the page's optional hooks. Grid updates made by code can raise the same events as the user's, so
 * gridByCode_ is set around them and the selection handlers return while it is on.
 * gsInstallPlatesPageCalls links the shared state back to whichever page ActivePlatesPage holds.
 */
#include "app/views/plates_page.h"

#include <cctype>
#include <cstdlib>

#include "app/analysis/report_frame.h"
#include "app/base/eng_values.h"
#include "app/base/format_prompt.h"
#include "app/base/general_report.h"
#include "app/base/grid_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/nudge_steps.h"
#include "app/base/plate_objects.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/fixture/cutout_merge.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/cutout_rules.h"
#include "app/fixture/drill_defs.h"
#include "app/fixture/fixture_hardware.h"
#include "app/fixture/fixture_plate_coords.h"
#include "app/fixture/plate_clipboard.h"
#include "app/fixture/plate_edit.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plates.h"
#include "app/fixture/plate_tools.h"
#include "app/fixture/plate_undo.h"
#include "app/fixture/polygon_edit.h"
#include "app/fixture/plates_grid.h"
#include "app/fixture/plate_hardware_menus.h"
#include "app/fixture/plate_holes.h"
#include "app/fixture/rod_items.h"
#include "app/fixture/transfer_probes.h"
#include "app/probes/layer_thickness.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"
#include "platform/ui/messages.h"
#include "app/fixture/plate_design.h"

namespace qx {

namespace {

// A typed number with "." or "," as the decimal sign, as the checks read it.
std::string PlatesNumberText(const std::string& text) {
  // Each comma becomes a point, so "0,125" reads as "0.125". Thousands separators are not handled:
  // "1,000.5" turns into "1.000.5".
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  return t;
}

// A typed number in display units as inches.
bool PlatesTypedInches(const std::string& text, float& inches) {
  double value = 0;
  // On a text that is no number `inches` keeps its former value and no message is shown, so
  // callers run the range check first.
  if (!platform::TryParseDouble(PlatesNumberText(text), value)) return false;
  inches = gfConvDisplayUnitsToInches(static_cast<float>(value), 0);
  return true;
}

std::string PlatesUpper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A typed depth: "THRU" or 0 to the most in inches (the grid takes up to 10 inches, the right
// click's prompt up to the plate's thickness). The depth in inches (0 a through cut); false when
// refused (the message shown).
bool PlatesDepthValue(const std::string& text, float most, float& depth) {
  // Case does not matter, so "thru" works too. The word is stored as 0, exactly like a typed 0.
  if (PlatesUpper(text) == "THRU") {
    depth = 0;
    return true;
  }
  if (!gfCheckSngInRange(PlatesNumberText(text), 0, most, true, false)) return false;
  return PlatesTypedInches(text, depth);
}

// The deepest cut the grid's "Depth" column takes, in inches.
constexpr float kPlatesGridMostDepth = 10;

// The end-mill menu at the mouse: the chosen end mill's tool index, -1 for none.
int32_t PlatesEndMillChoice() {
  // Each row's key is "popup" plus its position in `mills`, and the answer is matched against the
  // same keys: "popup2" gives mills[2].toolIndex. The list is therefore read once and used for
  // both the rows and the answer.
  const std::vector<EndMillEntry> mills = gfEndMillMenuEntries();
  std::vector<platform::Command> rows{{.key = "popup", .caption = "End Mill"}};
  for (size_t i = 0; i < mills.size(); ++i)
    rows.push_back({.key = "popup" + std::to_string(i), .caption = mills[i].caption, .parent = "popup"});
  const platform::PopupAnswer answer = platform::Messages().PopupMenu({.rows = &rows, .root = "popup"});
  if (answer.dismissed) return -1;
  for (size_t i = 0; i < mills.size(); ++i)
    if (answer.key == "popup" + std::to_string(i)) return mills[i].toolIndex;
  return -1;
}

// Runs one step and swallows whatever it throws, so the steps after it still run. Nothing is
// reported, so use it only where the later steps can do without the failed one.
void PlatesStep(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

// The keys here are matched literally in ButtonClick and ButtonMenuClick, so a renamed key needs
// its branch renamed as well. The first image of "NudgeDir" and "NudgeSize" is also their starting
// action, because a click reads the action from the image. The fifth item of both menus has a
// fixed place: psShowNudgeValues overwrites its text by index.
std::vector<PageToolButton> gfCutoutsToolbarButtons() {
  // Parentheses are needed: with braces this would be a two-character string made of the code 33
  // and a hyphen, not 33 hyphens.
  auto hyphens = std::string(33, '-');
  return {
      {"LoadCutout", "Open Cutout File", "FileOpen", 0, {}},
      {"SaveCutout",
       "Save Cutout File",
       "FileSave",
       2,
       {{"Save Cutout To File", "SaveCutout"}, {"Print Cutout List", "PrintCutoutList"}, {hyphens, ""},
        {"Report Format", "RF"}}},
      {"AddShapes", "Add Shapes To Current Cutout", "ShapesSep", 1, {}},
      {"RRect",
       "Add Rounded Rectangle",
       "RRect",
       2,
       {{"Draw Rounded Rectangle" + std::string(44, ' ') + "Shift+F4", "DrawRect"},
        {"Add Rounded Rectangle At Mark 1", "AddRectMark1"},
        {"Add Rounded Rectangle From Mark 1 To Mark 2" + std::string(10, ' ') + "Shift+R", "AddRectMark1To2"}}},
      {"Circle",
       "Add Circle",
       "Circ",
       2,
       {{"Draw Circular Cutout" + std::string(22, ' ') + "Shift+F5", "DrawCircle"},
        {"Add Circular Cutout At Mark 1" + std::string(9, ' ') + "Shift+C", "AddCircleAtMark"}}},
      {"PolyGon",
       "Add PolyGon",
       "PolyGon",
       2,
       {{"Draw New Polygon" + std::string(31, ' ') + "Shift+F6", "DrawPolyGon"},
        {"Start Polygon From Mark1 To Mark2" + std::string(4, ' ') + "Shift+F7", "StartMarks"},
        {"Add Line From Vertex" + std::string(27, ' ') + "Shift+F8", "AddLine"},
        {"Add Line To Mark1" + std::string(17, ' ') + "Shift+F9", "AddToMark1"}}},
      {"Cut",
       "Cut Selected Shapes",
       "Scissors",
       2,
       {{"Cut" + std::string(8, ' ') + "Ctrl+X", "Cut"},
        {"Copy" + std::string(6, ' ') + "Ctrl+C", "Copy"},
        {"Paste" + std::string(5, ' ') + "Ctrl+V", "Paste"}}},
      {"Undo", "Undo Edit", "Undo", 0, {}},
      {"CutoutDrill",
       "",
       "Drill",
       2,
       {{"Add Drill To Cutout", "ADTCO"}, {"Add Drill To Cutout Offset From Mark 1", "ADTCOFMK1"}}},
      {"NudgeDir",
       "Nudge Cutout Location",
       "NudgeLeft",
       2,
       {{"Nudge Left", "NudgeLeft"},
        {"Nudge Right", "NudgeRight"},
        {"Nudge Up", "NudgeUp"},
        {"Nudge Down", "NudgeDown"},
        {"Set Location Nudge Value", "SLNV"}}},
      {"NudgeSize",
       "Nudge Cutout Size",
       "ExpandWidth",
       2,
       {{"Increase Width", "WidthPlus"},
        {"Decrease Width", "WidthMinus"},
        {"Increase Height", "HeightPlus"},
        {"Decrease Height", "HeightMinus"},
        {"Set Size Nudge Value", "SSNV"}}},
      {"Group",
       "Group/Un-Group Shapes",
       "UnGroup",
       2,
       {{"Group Selected Shapes Into Cutout", "GSS"}, {"Separate Selected Shapes Into Multiple Cutouts", "UGSS"}}},
      {"Plates", "Plates Editor", "Plates", 0, {}},
      // The entries "Position1" to "Position3" are told apart by their place in the menu.
      {"PressRod",
       "Pressure Rods Editor",
       "PressRod",
       2,
       {{"Add Pressure Rod At Mouse Down", "Position1"},
        {"Place Stand Off At Mouse Down", "Position2"},
        {"Place Both At Mouse Down", "Position3"},
        {"Edit Pressure Rods", "EditPressRods"}}},
      {"GuidePin",
       "Guide Pins Editor",
       "GuidePin",
       2,
       {{"Add Guide Pin At Mouse Down", "Position1"},
        {"Add Guide Pin At Mark Or Datum", "Position2"},
        {"Add Guide Pin X Offset From Mark 1, Y Offset From Mark 2 Y", "Position3"},
        {"Edit Guide Pins", "EditGuidePins"}}},
      {"TransferProbes",
       "Transfer Probes Editor",
       "TransferProbes",
       2,
       {{"Add Transfer Block At Mouse Down", "AddBlock"}, {"Add Transfer Block At Mark 1", "AddBlockMark1"}}},
      {"Router",
       "Router and Drill Tools Editor",
       "Router",
       2,
       {{"Add Drill At Mouse Down", "Position1"},
        {"Add Drill At Mark 1", "Position2"},
        {"Add Drill At X,Y", "Position3"},
        {"Edit Router and Drill Tools", "EditRouter"}}},
      {"Report", "Print Plates Route Report", "Report", 0, {}},
      {"PlateView", "Show Plate Drill And Cutouts", "PlateView", 1, {}},
      {"FillCutout",
       "No Cutout Fill",
       "FillCutout",
       2,
       {{"-> No Cutout Fill", "NCF"}, {"Fill Pocket Cutouts Only", "FPCO"}, {"Fill All Cutouts", "FAC"}}},
      {"DrawCutlines", "Show Polygon Cutlines", "DrawCutlines", 1, {}},
  };
}

PlatesPage::PlatesPage() : toolbar(gfCutoutsToolbarButtons()) {}

// The pointer goes into the page's own toolbar vector, so it holds only until buttons are added or
// removed. An unknown key gives null, which callers have to test.
PageToolButton* PlatesPage::Button(const std::string& key) {
  for (PageToolButton& b : toolbar)
    if (b.key == key) return &b;
  return nullptr;
}

// Gives the text as it stands now, with a "-> " mark or a current nudge value if one was written
// into it. An unknown button or item gives an empty string.
std::string PlatesPage::ItemText(const std::string& button, const std::string& item) const {
  for (const PageToolButton& b : toolbar)
    if (b.key == button)
      for (const auto& [text, key] : b.items)
        if (key == item) return text;
  return "";
}

bool PlatesPage::Refresh() {
  // The former flag is put back rather than cleared, so a refresh inside a larger update by code
  // does not switch the event handlers on again too early.
  const bool was = gridByCode_;
  gridByCode_ = true;
  if (grid) grid->Refresh();
  gridByCode_ = was;
  return grid != nullptr;
}

// For edits that leave the rows in place: the user stays at the cell just changed, where Refresh
// makes no such promise.
void PlatesPage::RefreshInPlace() {
  if (!grid) return;
  const bool was = gridByCode_;
  gridByCode_ = true;
  gsRefreshGridKeepPosition(*grid);
  gridByCode_ = was;
}

// ---- The current plate ----

void PlatesPage::SelectPlate(const std::shared_ptr<qsb::Plate>& plate) {
  qsb::Quorvex& view = MainView();
  // The former state is remembered, so a view that the caller had already hidden is still hidden
  // on return.
  const bool wasHidden = view.HideView();
  if (!wasHidden) view.SetHideView(true);
  // The view is shown again on every path, also after a failing step.
  struct HideViewBack {
    qsb::Quorvex& view;
    bool hidden;
    ~HideViewBack() { view.SetHideView(hidden); }
  } back{view, wasHidden};
  PlateDesignState& s = PlateDesign();
  // The grid's edit object and the program's current plate are set together, since later steps and
  // handlers read the plate from either one.
  gPlateEdit().SetPlate(plate);
  gsSetCurrentPlate(plate);
  // A failing step ends the choice and goes to the caller (the view is shown again first).
  {
    auto product = CurrentSession().CurrentProduct();
    // With no plate chosen the probe plate supplies the datum marker, so both board views still
    // get one when such a plate exists.
    auto shown = plate ? plate : gfGetProbePlate(product.get());
    for (int index : {1, 2})
      if (qsb::Quorvex* v = MainWindow().BoardView(index)) gsShowPlateDatumMarker(v, shown.get());
  }
  // The plates editor on the screen moves its grid to the plate now current.
  gsUpdatePlateGridPointer();
  // The four show flags and the matching objects follow the plates view (mode 2). Each plate
  // change overwrites what the user had switched on or off before.
  const bool open = Program().window.designViewMode == 2;
  s.showRods = s.showStandoffs = s.showKeepOuts = s.showProbable = open;
  {
    auto current = gfCurrentPlate();
    gsSetPlateRodsVisible(current.get(), open);
    gsSetPlateStandoffsVisible(current.get(), open);
    gsSetPlateKeepOutVisible(current.get(), open);
    gsSetPlateKeepInVisible(current.get(), open);
  }
  // Has to follow the assignment of the show flags, because it copies them to the main toolbar.
  SetPlateViewButtons();
  SetPlatesView(false);
  gsSetPlateStatusPanel("Plate", gfPlateCaption(gfCurrentPlate().get()));
  {
    const bool was = gridByCode_;
    gridByCode_ = true;
    struct GridByCodeBack {
      bool& flag;
      bool was;
      ~GridByCodeBack() { flag = was; }
    } gridBack{gridByCode_, was};
    // Clearing the cutout selection touches the grid, so the flag is on and the row handlers do
    // not select a cutout again. The guard puts the flag back even if this call throws.
    gsSelectCutout(nullptr, grid, nullptr, 0, 0, false);
    // Without this, commands on the current cutout could still reach one of the plate just left.
    s.currentCutout.reset();
  }
  Refresh();
  MainWindow().CancelCursor();
  if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
  MainWindow().RedrawViewPorts();
  if (hooks.CaptionChanged) hooks.CaptionChanged();
}

void PlatesPage::ClearPlateSelection() { SelectPlate(nullptr); }

void PlatesPage::SetPlateViewButtons() {
  const PlateDesignState& s = PlateDesign();
  if (!hooks.SetMainToolbarButton) return;
  hooks.SetMainToolbarButton("Rods", s.showRods);
  hooks.SetMainToolbarButton("StandOff", s.showStandoffs);
  hooks.SetMainToolbarButton("Keepouts", s.showKeepOuts);
  hooks.SetMainToolbarButton("Probable", s.showProbable);
}

void PlatesPage::SetPlatesView(bool clear) {
  if (plateList) gsFillPlateListView(*plateList, clear);
  auto plate = gfCurrentPlate();
  swatchColor = plate ? plate->Color() : 16777215;
  // Outside the plates view the drills-only display must not stay on, so each call of this method
  // also ends it.
  if (Program().window.designViewMode != 2) EndPlateDrillsView();
  if (hooks.ToolbarChanged) hooks.ToolbarChanged();
}

void PlatesPage::EndPlateDrillsView() {
  PageToolButton* b = Button("PlateView");
  // With the button already up there is nothing to undo, so the method may be called repeatedly.
  if (!b || b->value == 0) return;
  // The button goes up before the views and hooks are called, so a call that comes back here
  // returns at once.
  b->value = 0;
  // The drills-only view hid the boards of the main view: the button going off without them
  // would leave the board out of that view with nothing to bring it back.
  gsShowPlateDrillsOnly(&MainView(), gfCurrentPlate().get(), false);
  if (hooks.ToolbarChanged) hooks.ToolbarChanged();
}

// ---- The plate list ----

void PlatesPage::lsvPlates_ItemClick(const std::string& key) {
  // The event carries no button, so lsvPlates_MouseDown has to run before it. Only a left click
  // changes the side shown; a right click belongs to the menu.
  if (lastMouseButton != 1 || !plateList) return;
  const platform::ListItem* item = plateList->Find(key);
  if (!item) return;
  // Read before the tags are rewritten at the end; a second click on the same row is what steps
  // the side on.
  const bool repeated = item->tag == "LastClicked";
  const bool ticked = item->checked;
  PlatesStep([&] {
    auto product = CurrentSession().CurrentProduct();
    if (!product) return;
    auto plate = product->Plates().Item(std::string_view(key));
    if (!plate) return;
    using S = qsb::qviSides;
    // The first click on a row shows both sides, repeated clicks go on from the present side. On a
    // ticked row four clicks give both, top, bottom, both; on an unticked one the fourth gives
    // none and the fifth both again.
    S next = S::qvBoth;
    if (repeated) {
      switch (plate->ShowSurface()) {
        case S::qvBoth:
        case S::qvAny: next = S::qvTop; break;
        case S::qvTop: next = S::qvBottom; break;
        case S::qvBottom: next = ticked ? S::qvBoth : S::qvNone; break;
        default: next = S::qvBoth; break;
      }
    }
    plate->SetShowSurface(next);
    gsSetPlateListSide(plate.get(), *plateList, key);
    if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
  });
  // The mark of the row clicked last.
  std::vector<std::string> keys;
  // Exactly the clicked row keeps the mark, so a click on another row starts again at both sides.
  // This runs outside the guarded step and so also after a failed change.
  for (const platform::ListItem& i : plateList->Items()) keys.push_back(i.key);
  for (const std::string& k : keys)
    if (platform::ListItem* i = const_cast<platform::ListItem*>(plateList->Find(k))) i->tag = k == key ? "LastClicked" : "";
}

void PlatesPage::lsvPlates_ItemCheck(const std::string& key, bool checked) {
  // The next key goes to the board view, not to the list.
  PlatesStep([&] {
    if (hooks.FocusMainView) hooks.FocusMainView();
  });
  // Declared outside the steps because the lookup fills it and two later steps use it. It stays
  // null when the lookup fails.
  std::shared_ptr<qsb::Plate> plate;
  PlatesStep([&] {
    auto product = CurrentSession().CurrentProduct();
    plate = product ? product->Plates().Item(std::string_view(key)) : nullptr;
  });
  // A ticked row whose plate is gone selects nothing: the current plate stays.
  PlatesStep([&] {
    // Unticking a row leaves no plate current, whichever row it was.
    if (!checked)
      SelectPlate(nullptr);
    else if (plate)
      SelectPlate(plate);
  });
  // Done after the selection, because SelectPlate fills the list again through SetPlatesView and
  // the row's side should be written last.
  PlatesStep([&] {
    if (plate) plate->SetShowSurface(checked ? qsb::qviSides::qvBoth : qsb::qviSides::qvNone);
    if (plateList && plate) gsSetPlateListSide(plate.get(), *plateList, key);
  });
}

void PlatesPage::lsvPlates_ColumnClick(int32_t column) {
  if (column != 2) return;
  PlatesStep([&] {
    qsb::System& system = CurrentSession().System();
    // The header's tag is the toggle's memory. An empty tag calls with true and sets "Show"; the
    // next click calls with false and the current plate and empties it. If the call throws, the
    // tag stays and the next click tries the same again.
    if (sideHeaderTag == "Show") {
      gsShowOtherPlates(system, false, gfCurrentPlate().get());
      sideHeaderTag.clear();
    } else {
      gsShowOtherPlates(system, true, nullptr);
      sideHeaderTag = "Show";
    }
  });
  SetPlatesView(false);
  if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
}

void PlatesPage::lsvPlates_MouseDown(int32_t button) {
  // Kept for the click handlers, whose events do not say which button was pressed.
  lastMouseButton = button;
  if (button == 2 && hooks.RunFormMenu) hooks.RunFormMenu("frmPlates", "ViewPlatesMenu");
}

void PlatesPage::sbPlates_PanelClick(const std::string& key) {
  if (!hooks.RunFormMenu) return;
  // The left button opens the command menus and the right one the selection menus. "Plate" and
  // "Router" have no left menu, and "Drill" changes its form with the button: frmPlates on the
  // left, frmDrillDef on the right.
  if (lastMouseButton == 1) {
    if (key == "Rod") hooks.RunFormMenu("frmPlates", "PressureRodsMenu");
    if (key == "Drill") hooks.RunFormMenu("frmPlates", "DrillMenu");
    if (key == "CounterSink") hooks.RunFormMenu("frmPlates", "CounterSinkMenu");
  } else if (lastMouseButton == 2) {
    if (key == "Plate") hooks.RunFormMenu("frmPlates", "SelectPlateMenu");
    if (key == "Rod") hooks.RunFormMenu("frmPlates", "SelectedRodMenu");
    if (key == "Drill") hooks.RunFormMenu("frmDrillDef", "SelectDrill");
    if (key == "Router") hooks.RunFormMenu("frmDrillDef", "SelectEndMill");
    if (key == "CounterSink") hooks.RunFormMenu("frmDrillDef", "SelectCounterSink");
  }
}

// "CounterSink" has no double-click action, and both "Drill" and "Router" open the drill
// definitions form.
void PlatesPage::sbPlates_PanelDblClick(const std::string& key) {
  if (!hooks.ShowForm) return;
  if (key == "Plate") hooks.ShowForm("frmPlates", false);
  if (key == "Rod") hooks.ShowForm("frmPressureRods", false);
  if (key == "Drill" || key == "Router") hooks.ShowForm("frmDrillDef", false);
}

void PlatesPage::lblPlateColor_Click() {
  auto plate = gfCurrentPlate();
  if (!plate) return;
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(plate->Color());
  // Cancelling leaves the plate, the swatch and the session's changed state as they were.
  if (answer.cancelled) return;
  swatchColor = answer.color;
  // The plate, its cutouts and its drawing objects.
  gsColorPlateObjects(plate.get(), answer.color);
  CurrentSession().MarkChanged();
  if (plateList) plateList->SetColor(plate->Key(), answer.color);
  if (hooks.ToolbarChanged) hooks.ToolbarChanged();
  if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
}

// ---- The cutouts grid ----

bool PlatesPage::BeforeEditStart(int32_t column) {
  clsPlateEdit& edit = gPlateEdit();
  auto shape = edit.SelectClosedShapeFromGrid(grid);
  // A row without a shape has nothing to choose from a menu; CommitCell later finds no shape as
  // well and stores nothing.
  if (!shape) return true;
  auto cutout = edit.SelectCutOutFromGrid(grid);
  const std::string caption = clsPlateEdit::ColumnCaption(column);
  if (caption == "Line") {
    const int32_t choice = gfRunCutLineMenu();
    if (choice >= 0 && cutout) {
      // The menu counts from 0 and the enumeration's values used here from 1, so the first item is
      // stored as 1. A negative choice changes nothing.
      cutout->SetCutLine(static_cast<qsb::qviCutLineType>(choice + 1));
      CurrentSession().MarkChanged();
      RefreshInPlace();
    }
    return false;
  }
  if (caption == "Surface") {
    const int32_t choice = gfRunCutSideMenu();
    if (choice >= 0 && cutout) {
      cutout->SetSide(static_cast<qsb::qviSides>(choice + 1));
      CurrentSession().MarkChanged();
      RefreshInPlace();
    }
    return false;
  }
  if (caption == "Tool") {
    const int32_t tool = PlatesEndMillChoice();
    // The session is marked changed only when the end mill was really set, so a refused tool
    // leaves no unsaved change.
    if (tool >= 0 && cutout && gfSetCutoutEndMill(tool, cutout.get())) {
      CurrentSession().MarkChanged();
      RefreshInPlace();
    }
    return false;
  }
  if (caption == "Pocket") {
    RunSetPocketMenu(shape.get());
    RefreshInPlace();
    return false;
  }
  // "Shape" is the one remaining column that cannot be typed over.
  return caption != "Shape";
}

// Returns false to refuse the typed text. True means the edit may end, which includes a row
// without a shape or cutout and a column that stores nothing.
bool PlatesPage::CommitCell(int32_t column, const std::string& text) {
  clsPlateEdit& edit = gPlateEdit();
  auto shape = edit.SelectClosedShapeFromGrid(grid);
  auto cutout = edit.SelectCutOutFromGrid(grid);
  if (!shape || !cutout) return true;
  auto plate = gfCurrentPlate();
  const std::string caption = clsPlateEdit::ColumnCaption(column);
  float inches = 0;
  bool stored = false;
  if (caption == "Cutout") {
    if (text.empty()) return false;  // the old name stays, without a message
    cutout->SetName(text);
    stored = true;
  } else if (caption == "X" || caption == "Y" || caption == "DX" || caption == "DY") {
    // The range check comes first because it can show a message; the conversion behind it fails
    // silently.
    if (!gfCheckSngInRange(PlatesNumberText(text), -100, 100, true, false) || !PlatesTypedInches(text, inches))
      return false;
    if (caption == "X" || caption == "Y") {
      const int32_t axis = caption == "X" ? 1 : 2;
      // X and Y set the cutout's location and are typed in the view's coordinates, so they are
      // converted to the plate's. DX and DY are offsets of this one shape and are stored without
      // that conversion.
      const float value = gfViewToPlateCoord(plate.get(), MainView(), axis, inches);
      cutout->SetLoc(axis == 1 ? qsb::qviAxes::qvXAxis : qsb::qviAxes::qvYAxis, value);
    } else {
      shape->SetOffset(caption == "DX" ? qsb::qviAxes::qvXAxis : qsb::qviAxes::qvYAxis, inches);
    }
    stored = true;
  } else if (caption == "Depth") {
    if (!PlatesDepthValue(text, kPlatesGridMostDepth, inches)) return false;
    shape->SetOffset(qsb::qviAxes::qvZAxis, inches);
    // The pocket flag is derived from the stored depth, so it must follow SetOffset. "THRU" stores
    // 0, a through cut, and the shape stops being a pocket; a cut that ends inside the plate makes
    // it one.
    shape->SetPocket(!gfIsThroughCut(plate.get(), *shape));
    stored = true;
  } else if (caption == "Width" || caption == "Height") {
    // The lower limit keeps out zero and negative sizes.
    if (!gfCheckSngInRange(PlatesNumberText(text), 0.001f, 50, true, false) || !PlatesTypedInches(text, inches))
      return false;
    shape->SetSizeParameters(caption == "Width" ? qsb::qviSizeParameters::qvSPWidth
                                                : qsb::qviSizeParameters::qvSPHeight,
                             inches);
    stored = true;
  }
  // One common end for all columns: a refused value has already returned, so the session is marked
  // only for a value really stored.
  if (stored) {
    CurrentSession().MarkChanged();
    if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
    // The row is read again where it is: the typed value as stored, a depth's through-cut text
    // and its "Pocket" column.
    RefreshInPlace();
  }
  return true;
}

// Applies one choice to all selected cutouts of the plate, unlike an edit in the cell, which
// changes the current row alone. Columns not handled here return before the grid and the views are
// redrawn.
void PlatesPage::RightClickCell(int32_t column) {
  auto plate = gfCurrentPlate();
  if (!plate) return;
  const std::string caption = clsPlateEdit::ColumnCaption(column);
  if (caption == "Line") {
    const int32_t choice = gfRunCutLineMenu();
    if (choice >= 0) gfSetSelectedCutoutsCutLine(plate.get(), choice + 1);
  } else if (caption == "Surface") {
    const int32_t choice = gfRunCutSideMenu();
    if (choice >= 0) gfSetSelectedCutoutsSide(plate.get(), choice + 1);
  } else if (caption == "Tool") {
    const int32_t tool = PlatesEndMillChoice();
    if (tool < 0) return;
    if (gfSetSelectedCutoutsEndMill(plate.get(), tool) > 0) CurrentSession().MarkChanged();
  } else if (caption == "Depth") {
    const std::string answer =
        platform::Messages().InputBox("Enter the new depth", "Set Selected Cutouts Depths", "");
    // An empty answer changes nothing and shows no message.
    if (answer.empty()) return;
    float depth = 0;
    // The limit is the plate's own thickness: for a plate of 0.5 inch, 0.75 inch is refused here
    // although the grid's cell would take it.
    if (!PlatesDepthValue(answer, plate->Thickness(), depth)) return;
    gsSetSelectedCutoutsDepth(plate.get(), depth);
  } else {
    return;
  }
  UpdateSelectedCutoutsGrids();
  if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
}

// Brings the grid in line with the plate's shapes and their selection. The order matters: the edit
// object gets the plate, the grid rereads its rows, and only then can the selected cutouts be
// marked on the new rows.
void PlatesPage::UpdateSelectedCutoutsGrids() {
  if (!grid) return;
  struct ByCode {
    bool& flag;
    bool was;
    ~ByCode() { flag = was; }
  } byCode{gridByCode_, gridByCode_};
  // Marking rows would otherwise look like a user's selection and be written back to the cutouts.
  // The guard restores the flag on every way out.
  gridByCode_ = true;
  // The rows follow the plate's shapes as they are now.
  auto plate = gfCurrentPlate();
  gPlateEdit().SetPlate(plate);
  grid->Refresh();
  if (plate) {
    gPlateEdit().SetSelectedCutOutsBookMarks(plate.get(), grid);
    std::vector<std::string> marks;
    gfGetGridSelBookmarks(*grid, marks);
    // Brings the grid to the selected rows; with nothing selected it stays where it is.
    if (!marks.empty()) gsSetGridRowFromBookmark(*grid, marks);
  }
}

void PlatesPage::GridSelectionChanged() {
  // Without this test the changes made by Refresh, SelectPlate and UpdateSelectedCutoutsGrids
  // would run as if the user had selected rows.
  if (gridByCode_ || !grid) return;
  // Each step on its own: without a plate nothing is selected, the view and the redraw still go on.
  // Selecting the cutouts brings the grid in step again: that change is not the user's.
  if (auto plate = gfCurrentPlate()) {
    gridByCode_ = true;
    PlatesStep([&] { gPlateEdit().SetCutOutSelectionsFromBookMarks(plate.get(), *grid, gridShift); });
    // Clearing it outright is right here: the handler returned at the top if the flag was already
    // on.
    gridByCode_ = false;
  }
  PlatesStep([] { gsCenterViewOnCutout(gfCurrentCutout().get()); });
  if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
}

// Handles the move to another row. All shape selections of the plate are cleared first and then
// the row's one shape is selected; in the other order the new selection would be lost.
void PlatesPage::GridCurrentRowChanged() {
  if (gridByCode_ || !grid) return;
  clsPlateEdit& edit = gPlateEdit();
  // Each step on its own: a row without a shape selects nothing, the views are still redrawn.
  if (auto shape = edit.SelectClosedShapeFromGrid(grid)) {
    auto cutout = edit.SelectCutOutFromGrid(grid);
    PlatesStep([&] { edit.ClearPlateShapeSelections(gfCurrentPlate().get()); });
    PlatesStep([&] {
      shape->SetSelected(true);
      PlateDesign().currentCutout = cutout;
    });
  }
  if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
}

// Lets the three drawing buttons up together, since no more than one shape command is meant to
// look active.
void PlatesPage::ResetCutoutShapeButtons() {
  for (const char* key : {"RRect", "Circle", "PolyGon"})
    if (PageToolButton* b = Button(key)) b->value = 0;
  if (hooks.ToolbarChanged) hooks.ToolbarChanged();
}

// ---- The toolbar ----

void PlatesPage::ButtonClick(const std::string& key) {
  PlateDesignState& s = PlateDesign();
  if (key == "SaveCutout") {
    SaveCurrentCutout();
  } else if (key == "LoadCutout") {
    if (gfIsPlateSelected(true)) {
      // The plates editor's cutout file menu: where the loaded cutout is placed.
      std::vector<platform::Command> rows{{.key = "mnuCutOutFile", .caption = "Cutout File"}};
      const char* const items[] = {"Load Cutout Centered On X,Y", "Load Cutout Centered On Current Part",
                                   "Load Cutout Centered On Mark 1"};
      // The key carries the item's position, and the same position is tested for being enabled and
      // passed to gsRunLoadCutoutMenu. Reordering the captions would therefore change what each
      // one does.
      for (int i = 0; i < 3; ++i)
        rows.push_back({.key = "mnuCutOutFile" + std::to_string(i),
                        .caption = items[i],
                        .parent = "mnuCutOutFile",
                        .enabled = gfLoadCutoutItemEnabled(i)});
      const platform::PopupAnswer answer = platform::Messages().PopupMenu({.rows = &rows, .root = "mnuCutOutFile"});
      for (int i = 0; i < 3 && !answer.dismissed; ++i)
        if (answer.key == "mnuCutOutFile" + std::to_string(i)) gsRunLoadCutoutMenu(i);
      // Runs after a dismissed menu too, where it only reads the grid again.
      UpdateSelectedCutoutsGrids();
    }
  } else if (key == "RRect" || key == "Circle" || key == "PolyGon") {
    if (!gfIsPlateSelected(true)) {
      // The button has already gone down by the click, so it is let up when no plate can take the
      // shape.
      ResetCutoutShapeButtons();
    } else if (s.addShapes) {
      gsStartAddCutoutShape(key);
    } else {
      gsStartNewCutoutShape(key);
    }
  } else if (key == "Cut") {
    gsRunCutCopyPasteMenu(0);
  } else if (key == "CutoutDrill") {
    gsAddDrillToCutout(0);
  } else if (key == "Undo") {
    gfUndoPlateEdit();
    MainWindow().RedrawAll();
  } else if (key == "AddShapes") {
    PageToolButton* b = Button(key);
    // The button's value has already been switched when this runs: 1 is down. While the flag is
    // on, the shape buttons call gsStartAddCutoutShape instead of gsStartNewCutoutShape.
    s.addShapes = b && b->value == 1;
    if (b) b->image = s.addShapes ? "ShapesAdd" : "ShapesSep";
  } else if (key == "NudgeDir") {
    const PageToolButton* b = Button(key);
    const std::string image = b ? b->image : "";
    // The direction lives only in the button's image, which ButtonMenuClick sets. The numbers are
    // not in menu order: up 0, down 1, left 2, right 3. Any other image gives -1 and nothing
    // moves.
    const int32_t direction = image == "NudgeLeft"    ? 2
                              : image == "NudgeRight" ? 3
                              : image == "NudgeUp"    ? 0
                              : image == "NudgeDown"  ? 1
                                                      : -1;
    if (direction >= 0) gPlateEdit().NudgeCutouts(&MainView(), direction);
    if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
    UpdateSelectedCutoutsGrids();
  } else if (key == "NudgeSize") {
    const PageToolButton* b = Button(key);
    // The image name itself is the command here, for example "ExpandWidth".
    if (b) gPlateEdit().ResizeClosedShape(b->image, grid);
    if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
  } else if (key == "Plates" || key == "Router" || key == "Report" || key == "PressRod" || key == "GuidePin" ||
             key == "TransferProbes") {
    // The last arm stands for "Report". A key added to the condition above without an arm of its
    // own would open the reports form.
    const char* form = key == "Plates"           ? "frmPlates"
                       : key == "Router"         ? "frmDrillDef"
                       : key == "PressRod"       ? "frmPressureRods"
                       : key == "GuidePin"       ? "frmGuidePins"
                       : key == "TransferProbes" ? "frmTransferProbes"
                                                 : "frmPlateReports";
    if (hooks.ShowForm) hooks.ShowForm(form, false);
  } else if (key == "PlateView") {
    const PageToolButton* b = Button(key);
    gsShowPlateDrillsOnly(&MainView(), gfCurrentPlate().get(), b && b->value == 1);
    if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
  } else if (key == "DrawCutlines") {
    const PageToolButton* b = Button(key);
    gsShowCutoutToolPaths(b && b->value == 1);
    if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
  }
  if (hooks.ToolbarChanged) hooks.ToolbarChanged();
}

// Handles an item from a button's menu. Some items act at once, while others only set what the
// next click on the button does. Most branches fall through to the end, where the nudge captions
// and the toolbar are brought up to date.
void PlatesPage::ButtonMenuClick(const std::string& button, const std::string& item) {
  PlateDesignState& s = PlateDesign();
  if (button == "SaveCutout") {
    if (item == "SaveCutout") {
      SaveCurrentCutout();
    } else if (item == "PrintCutoutList") {
      if (!gfCurrentPlate()) {
        platform::Messages().MsgBox("No Plate Selected", platform::MsgBoxStyle::OK, "");
      } else {
        PrintCutoutReport(gfReportDelimiter(), grid);
      }
    } else if (item == "RF") {
      if (hooks.ShowForm) hooks.ShowForm("frmFormatPrompt", true);
      // Comes after the form call so that the caption shows the format chosen there.
      psShowReportFormat();
    }
  } else if (button == "FillCutout") {
    using F = qsb::qviFillStyle;
    clsPlateEdit& edit = gPlateEdit();
    if (item == "NCF") {
      edit.SetFillStyle(F::qvFillTransparent);
      edit.SetFillPocketStyle(F::qvFillTransparent);
    } else if (item == "FPCO") {
      edit.SetFillStyle(F::qvFillTransparent);
      edit.SetFillPocketStyle(F::qvFillSolid);
    } else if (item == "FAC") {
      edit.SetFillStyle(F::qvFillSolid);
      edit.SetFillPocketStyle(F::qvFillSolid);
    }
    // The new styles are kept in the edit object and then applied to the current product's
    // cutouts.
    edit.SetCutoutFillStyle(CurrentSession().CurrentProduct().get());
    if (PageToolButton* b = Button(button))
      for (auto& [text, key] : b->items) {
        // The mark "-> " is three characters long and is taken off before it is put on, so it
        // never doubles. After "FAC" the first item reads "No Cutout Fill", the third "-> Fill All
        // Cutouts", and the tool tip has the text without the mark.
        if (text.rfind("-> ", 0) == 0) text = text.substr(3);
        if (key == item) {
          b->toolTip = text;
          text = "-> " + text;
        }
      }
    if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
  } else if (button == "NudgeDir") {
    if (item == "SLNV") {
      float value = 0;
      // The step is changed and saved only when a value between 0.0001 and 0.5 was accepted.
      if (gfInputValue(s.locNudge, value, "Set Location Nudge Value", 0.0001f, 0.5f)) {
        s.locNudge = value;
        SaveNudgeSettings(0);
      }
    } else if (PageToolButton* b = Button(button)) {
      // Picking a direction moves nothing yet. It changes the image, and the next click on the
      // button nudges that way; the item keys therefore have to equal the image names.
      b->image = item;
    }
  } else if (button == "NudgeSize") {
    if (item == "SSNV") {
      float value = 0;
      if (gfInputValue(s.sizeNudge, value, "Set Size Nudge Value", 0.0001f, 0.5f)) {
        s.sizeNudge = value;
        SaveNudgeSettings(0);
      }
    } else if (PageToolButton* b = Button(button)) {
      // Here the item keys and image names differ, so they are translated. The last arm covers
      // "HeightMinus", and it would also catch a new item that has no arm of its own.
      b->image = item == "WidthPlus"    ? "ExpandWidth"
                 : item == "WidthMinus" ? "ContractWidth"
                 : item == "HeightPlus" ? "ExpandHeight"
                                        : "ContractHeight";
    }
  } else if (button == "Cut") {
    gsRunCutCopyPasteMenu(item == "Cut" ? 0 : item == "Copy" ? 1 : 2);
  } else if (button == "CutoutDrill") {
    gsAddDrillToCutout(item == "ADTCOFMK1" ? 1 : 0);
  } else if ((button == "RRect" && item == "DrawRect") || (button == "Circle" && item == "DrawCircle") ||
             (button == "PolyGon" && item == "DrawPolyGon")) {
    // Drawn with the mouse, as the button itself starts it.
    ButtonClick(button);
    // ButtonClick has already reported the toolbar as changed, and starting a drawing does not
    // alter a nudge value.
    return;
  } else if (button == "PressRod" || button == "GuidePin" || button == "Router") {
    // Positions 1 to 3: at the next mouse-down, at the markers, at typed values; the last entry
    // shows the editor.
    const int32_t position = item.rfind("Position", 0) == 0 ? std::atoi(item.c_str() + 8) : 0;
    // "Position2" gives 2 and is passed on as 1, since the commands count their modes from 0.
    // Items without the prefix give 0 and go on to the editor forms.
    if (position >= 1 && position <= 3) {
      if (button == "PressRod") gsStartManualRodPlacement(position - 1);
      if (button == "GuidePin") gsAddGuidePosts(position - 1, 0);
      if (button == "Router") gsAddDrillFromToolbar(position - 1);
    } else if (hooks.ShowForm && (item == "EditPressRods" || item == "EditGuidePins" || item == "EditRouter")) {
      hooks.ShowForm(item == "EditPressRods"   ? "frmPressureRods"
                     : item == "EditGuidePins" ? "frmGuidePins"
                                               : "frmDrillDef",
                     false);
    }
  } else if (button == "TransferProbes") {
    if (item == "AddBlock") gsAddTransferBlock(0, 0);
    if (item == "AddBlockMark1") gsAddTransferBlock(2, 0);
  } else if (button == "RRect" && (item == "AddRectMark1" || item == "AddRectMark1To2")) {
    if (gfIsPlateSelected(true)) gsRectangleCutoutCommand(item == "AddRectMark1" ? 1 : 2, s.addShapes);
  } else if (button == "Circle" && item == "AddCircleAtMark") {
    gsCircleCutoutCommand(1, s.addShapes);
  } else if (button == "PolyGon" && item == "StartMarks") {
    gsStartPolygonAtMarksCommand();
  } else if (button == "PolyGon" && (item == "AddLine" || item == "AddToMark1")) {
    // Only a weak pointer is stored, so this is null when no polygon is current or it has been
    // deleted. "AddLine" then adds nothing.
    auto polygon = s.currentPolygon.lock();
    if (item == "AddLine") {
      if (polygon) gsAddLineToPolygon(polygon, 0, true);
    } else {
      gsAddLineToMark(polygon, 1, 0);
    }
    if (hooks.RedrawViewPorts) hooks.RedrawViewPorts();
  } else if (button == "Group") {
    if (item == "GSS") gsGroupSelectedCutouts();
    // Separating needs a current cutout that still exists; the weak pointer shows that without
    // locking it.
    if (item == "UGSS" && !s.currentCutout.expired()) gsSeparateCurrentCutout();
    // Grouping and separating change which cutouts the plate has. The edit object is loaded again
    // first, then the rows, and the selection is marked last, on the new rows.
    gPlateEdit().SetPlate(gfCurrentPlate());
    Refresh();
    gPlateEdit().SetSelectedCutOutsBookMarks(gfCurrentPlate().get(), grid);
    MainWindow().RedrawAll();
  }
  // Run after every item, so a step just typed shows in its menu at once.
  psShowNudgeValues();
  if (hooks.ToolbarChanged) hooks.ToolbarChanged();
}

void PlatesPage::SaveCurrentCutout() {
  if (!gfCurrentCutout()) {
    platform::Messages().MsgBox("No Cutout Selected!", platform::MsgBoxStyle::OK, "");
    return;
  }
  gsRunSaveCutoutMenu();
}

void PlatesPage::psShowReportFormat() {
  for (PageToolButton& b : toolbar)
    if (b.key == "SaveCutout")
      for (auto& [text, key] : b.items)
        if (key == "RF") text = "Report Format: " + gfReportFormatName(gfReportFormat());
  if (hooks.ToolbarChanged) hooks.ToolbarChanged();
}

// ---- Nudge steps ----

void PlatesPage::GetNudgeSettings(int32_t kind) {
  // A stored step that is no number raises to the caller; the steps read before it stay.
  if (kind == 0) {
    PlateDesignState& s = PlateDesign();
    s.locNudge = gfStoredNudgeStep("LocNudge");
    s.sizeNudge = gfStoredNudgeStep("SizeNudge");
  } else if (kind == 1) {
    BeadNudgeValues& bead = gBeadNudgeValues();
    bead.location = gfStoredNudgeStep("BeadKeepoutLocNudge");
    bead.size = gfStoredNudgeStep("BeadSizeSizeNudge");
    // The hook is tested first because calling an empty std::function throws. The bead values have
    // their own display, so this branch returns before the page is touched.
    if (BeadNudgeValuesShownHook()) BeadNudgeValuesShownHook()();
    return;
  } else {
    return;
  }
  if (PlatesPage* page = ActivePlatesPage()) page->psShowNudgeValues();
}

void PlatesPage::SaveNudgeSettings(int32_t kind) {
  // The names written here must match those GetNudgeSettings reads, or a saved step would not come
  // back.
  if (kind == 0) {
    const PlateDesignState& s = PlateDesign();
    SaveTarnwickSetting("LocNudge", platform::FormatSingle(s.locNudge));
    SaveTarnwickSetting("SizeNudge", platform::FormatSingle(s.sizeNudge));
  } else if (kind == 1) {
    gsSaveBeadNudgeSettings();
    if (BeadNudgeValuesShownHook()) BeadNudgeValuesShownHook()();
    return;
  } else {
    return;
  }
  // The steps are shared state and can be saved while no page is active, so the page is looked up
  // and may be null.
  if (PlatesPage* page = ActivePlatesPage()) page->psShowNudgeValues();
}

std::string PlatesPage::NudgeValueText(float inches) {
  // Steps are kept in inches and converted for display only.
  return "Nudge Value: " + platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 0));
}

void PlatesPage::psShowNudgeValues() {
  const PlateDesignState& s = PlateDesign();
  for (PageToolButton& b : toolbar) {
    if (b.key != "NudgeDir" && b.key != "NudgeSize") continue;
    // The fifth item is the one that asks for a new step. Its caption is replaced by the current
    // value while its key stays, and the size test guards against a shorter menu.
    if (b.items.size() >= 5) b.items[4].first = NudgeValueText(b.key == "NudgeDir" ? s.locNudge : s.sizeNudge);
  }
  if (hooks.ToolbarChanged) hooks.ToolbarChanged();
}

// Returns a reference so that the page's owner can set and clear the pointer. It does not own the
// page, so it has to be null again before that page is destroyed.
PlatesPage*& ActivePlatesPage() {
  static PlatesPage* page = nullptr;
  return page;
}

// One hook for the whole program, created empty on first use; callers test it before calling.
std::function<void()>& BeadNudgeValuesShownHook() {
  static std::function<void()> hook;
  return hook;
}

// Fixes the keys and their order. StatusPanelTexts returns a map sorted by key, so the order of
// display has to come from here.
const std::vector<PlatesPage::StatusPanel>& PlatesPage::StatusPanels() {
  static const std::vector<StatusPanel> panels = {{"Plate", "Selected Plate"},
                                                  {"Rod", "Selected Pressure Rod"},
                                                  {"Drill", "Selected Drill"},
                                                  {"Router", "Selected Router"},
                                                  {"CounterSink", "Selected Counter Sink Drill"}};
  return panels;
}

std::map<std::string, std::string> PlatesPage::StatusPanelTexts() {
  const auto& plate = PlateDesign().statusPanels;
  const auto& drill = gDrillDefs().statusPanels;
  std::map<std::string, std::string> texts;
  for (const StatusPanel& panel : StatusPanels()) {
    const std::string key = panel.key;
    // Texts come from two places: a key present in the plate design's panels wins, otherwise the
    // drill definitions' panels are searched. A key in neither gives an empty text, except
    // "Plate", which reads "Plate: None".
    const auto& panels = plate.count(key) ? plate : drill;
    const auto it = panels.find(key);
    texts[key] = it != panels.end() ? it->second : std::string(key) == "Plate" ? "Plate: None" : "";
  }
  return texts;
}

void PlatesPage::ShowStatusPanels() {
  if (hooks.StatusPanelsShown) hooks.StatusPanelsShown(StatusPanelTexts());
}

// Call this once the shared state exists. The functions capture nothing and look up the active
// page on each call, so they stay valid when pages come and go.
void gsInstallPlatesPageCalls() {
  PlateDesignState& design = PlateDesign();
  design.statusPanelsChanged = [] {
    if (PlatesPage* page = ActivePlatesPage()) page->ShowStatusPanels();
  };
  design.plateViewButtonsChanged = [] {
    if (PlatesPage* page = ActivePlatesPage()) page->SetPlateViewButtons();
  };
  design.updateSelectedCutoutsGrids = [] {
    // Without a page or its grid the cutouts grid is refreshed by the general call instead.
    if (PlatesPage* page = ActivePlatesPage(); page && page->grid)
      page->UpdateSelectedCutoutsGrids();
    else
      gsRefreshCutoutsGrid();
  };
}

// ---- The cutout report ----

std::string gfCutoutReportText(const std::string& delimiter, const std::vector<std::string>& captions,
                               std::string& extension) {
  std::vector<int16_t> stops;
  // The first column starts at 1 and the others at multiples of 12: five captions give 1, 12, 24,
  // 36 and 48.
  for (size_t i = 0; i < captions.size(); ++i) stops.push_back(static_cast<int16_t>(i == 0 ? 1 : 12 * i));
  ReportFrame frame(delimiter);
  // Set before the guarded steps, so the caller gets the extension even if lines of the report
  // fail.
  extension = frame.Extension();
  // From here each step on its own: a failing one costs its own line, the rest is written.
  clsPlateEdit& edit = gPlateEdit();
  PlatesStep([&] { frame.Line("Quorvex Plate Cutout Report, " + gfReportDate()); });
  PlatesStep([&] { frame.Line("Plate: " + edit.PlateName()); });
  PlatesStep([&] { frame.Line("Units: " + gfGetUnitsLabel(static_cast<int32_t>(MainView().Units()), true)); });
  std::string header;
  // The same stops go to the header and later to the cutout list, which keeps the columns under
  // their captions. If this step fails, the header is an empty line and the rows still follow.
  PlatesStep([&] { header = frame.HeaderLine(captions, stops); });
  PlatesStep([&] { frame.Line(frame.FormatLine()); });
  PlatesStep([&] { frame.Blank(); });
  PlatesStep([&] { frame.Line(header); });
  PlatesStep([&] { frame.Line(gfGetUnderline(header)); });
  // The rows are gathered apart from the frame's lines and joined at the end. If the list fails
  // halfway, the rows written up to then are still in the report.
  platform::MemoryTextWriter rows;
  PlatesStep([&] { edit.PrintCutoutList(rows, delimiter, stops, MainView()); });
  return frame.Text() + rows.Text();
}

void PrintCutoutReport(const std::string& delimiter, platform::DataGrid* grid) {
  std::vector<std::string> captions;
  if (grid) gsGetGridCaptions(*grid, captions);
  // Without a grid, or with one that gives no captions, the column names come from the edit
  // object, so the report still gets its header.
  if (captions.empty())
    for (int32_t c = 0; c < clsPlateEdit::kColumns; ++c) captions.push_back(clsPlateEdit::ColumnCaption(c));
  std::string extension;
  const std::string text = gfCutoutReportText(delimiter, captions, extension);
  GeneralReportWindow& viewer = frmGeneralPrint();
  PlatesStep([&] {
    // Both calls share one step: if the new report cannot be started, the text is not written over
    // the one already in the viewer.
    viewer.NewReport();
    viewer.ShowReport(text);
  });
  PlatesStep([&] { viewer.SetCaption("Cutout Report"); });
  PlatesStep([&] { viewer.SetFileExtension(extension); });
  PlatesStep([&] { viewer.SetReportTitle(gPlateEdit().PlateName() + "_CutoutReport"); });
  PlatesStep([&] { viewer.SetSaveFilePrompt("Save Plate Cutout Report"); });
  // Shown once its save settings are in place (the window may read them as it opens).
  PlatesStep([] {
    // With no viewer hook set, the report stays in the window object and this step does nothing.
    if (ReportViewerHook()) ReportViewerHook()();
  });
}

}  // namespace qx
