/*
 * Builds the button tables of the main, run template and view port toolbars as plain data, and
 * adjusts or prints such tables afterwards. Each builder fills a fresh Toolbar, first its buttons
 * and then their drop-down menus, which are attached by looking the button up by key; a menu set
 * before its button exists would be lost. The result is returned by value, so the toolbars share
 * no state and a caller may change its own copy. Two later steps work on a single button of a
 * finished toolbar: one switches the run menu between placement modes, the other marks the chosen
 * menu item. The text dump only reads.
 */
#include "app/shell/main_toolbars.h"

#include <initializer_list>

namespace qx {

namespace {

using S = ButtonStyle;

// Button flags of the tables below.
constexpr int kToolbarHidden = 1;
// The flags are single bits and can be combined with |: kToolbarHidden | kDown is 3 and gives a
// button that is hidden and pressed at once.
constexpr int kDown = 2;
constexpr int kDisabled = 4;

// With flags left at 0 the button is visible, enabled and up. The hidden and disabled bits are
// inverted into visible and enabled, while the down bit goes straight into value as 1 or 0. The
// menu stays as ToolbarButton creates it until SetMenu fills it.
ToolbarButton B(std::string key, std::string tooltip, ButtonStyle style, std::string image, int flags = 0) {
  ToolbarButton b;
  b.key = std::move(key);
  b.tooltip = std::move(tooltip);
  b.style = style;
  b.image = std::move(image);
  b.visible = (flags & kToolbarHidden) == 0;
  b.value = (flags & kDown) ? 1 : 0;
  b.enabled = (flags & kDisabled) == 0;
  return b;
}

// A separator has an empty key, so Find can never return it and SetMenu cannot give it a menu.
ToolbarButton Separator(int flags = 0) { return B({}, {}, S::Separator, {}, flags); }

// "text" (key) pairs; an item with a number of hyphens and no key is a separator.
std::vector<ButtonMenuItem> Items(std::initializer_list<ButtonMenuItem> items) { return items; }
// Only text and key are given; the item's other members keep their defaults. Dashes(31) is an item
// whose text is 31 hyphens, and the builders choose the count for each menu.
ButtonMenuItem Dashes(int n) { return {gfHyphens(n), {}}; }

// Replaces the whole menu rather than adding to it. An unknown key is silently ignored, so a
// mistyped key shows up only as a button without its menu.
void SetMenu(Toolbar& bar, const std::string& key, std::vector<ButtonMenuItem> items) {
  if (ToolbarButton* b = bar.Find(key)) b->menu = std::move(items);
}

// Expects the DrawMode and Markers buttons to be in the bar already, since both menus are attached
// through Find.
void AddViewPortMenus(Toolbar& bar) {
  SetMenu(bar, "DrawMode",
          Items({{"Draw All", "DrawAll"},
                 {"Draw Parts And Pads", "DrawPads"},
                 {"Draw Parts Only", "DrawParts"},
                 {"Draw Parts Outlines", "DrawOutlines"}}));
  SetMenu(bar, "Markers",
          Items({{"Set Mark 1", "SetMark1"},
                 {"Set Mark 2", "SetMark2"},
                 Dashes(31),
                 {"Center On Mark 1", "CMK1"},
                 {"Center On Mark 2", "CMK2"},
                 Dashes(31),
                 {"Clear Markers    Alt+Bksp", "ClearMarkers"},
                 Dashes(31),
                 {"Edit Snap", "EditSnap"},
                 {"Edit Marker Options", "MarkerOptions"}}));
}

}  // namespace

// Returns the first button with this key, or null when there is none. An empty key finds nothing,
// although separators and the placeholder do have empty keys. The pointer leads into the buttons
// vector, so it must not be kept across adding or removing buttons.
ToolbarButton* Toolbar::Find(const std::string& key) {
  for (ToolbarButton& b : buttons)
    if (!key.empty() && b.key == key) return &b;
  return nullptr;
}

// Casting const away is harmless here because the other overload changes nothing; the result
// becomes a pointer to const again on return.
const ToolbarButton* Toolbar::Find(const std::string& key) const {
  return const_cast<Toolbar*>(this)->Find(key);
}

// Zero or a negative n gives an empty string. Without the test, a negative n would turn into a
// huge size_t and the string constructor would throw.
std::string gfHyphens(int n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, '-'); }

// The hidden placeholder takes position 0 of the vector, so FileOpen is at position 1; hidden
// buttons and separators count as positions too. Of the four Group buttons, WireFrame, DrawParts,
// DrawPads and DrawAll, only DrawPads starts down.
Toolbar gfMainToolbar() {
  Toolbar t;
  t.index = kMainToolbar;
  t.buttons = {
      B({}, {}, S::Placeholder, {}, kToolbarHidden),
      B("FileOpen", "Open File", S::DropDown, "FileOpen2"),
      Separator(kToolbarHidden),
      B("FileSave", "Save Quorvex Project", S::DropDown, "FileSave"),
      B("Print", "Print Graphics", S::DropDown, "Printer"),
      Separator(),
      B("Project", "Progress Track Editor", S::Default, "Track"),
      B("DeviceEdit", "Device Editor", S::DropDown, "Part"),
      B("BOM", "Load Bill Of Materials File", S::Default, "BOM"),
      B("Version", "Edit Circuit Board Versions", S::Default, "Version"),
      B("ICTAccess", "Edit ICT Access Settings", S::Default, "IncludeVias"),
      B("NetsID", "Edit Nets Class Identifiers", S::Default, "NetsID"),
      B("Options", "Color Options", S::DropDown, "Options"),
      B("Schematic", "View Schematic", S::Check, "Schematic", kDisabled),
      B("ShowGrid", "Show Grid", S::DropDown, "ShowGrid"),
      B("ShowFixture", "Show Fixture Outlines", S::Check, "FixtureOutline", kDown),
      B("SingleWidth", "Draw Traces Wire Frame", S::Check, "WireFrame"),
      B("WireFrame", "Draw Parts Outlines", S::Group, "Draw1", kToolbarHidden),
      B("DrawParts", "Draw Parts Only", S::Group, "Draw2", kToolbarHidden),
      B("DrawPads", "Draw Parts And Pads", S::Group, "Draw3", kToolbarHidden | kDown),
      B("DrawAll", "Draw All", S::Group, "Draw4", kToolbarHidden),
      B("ShowInstance", "Show Circuit  Board Instance Numbers", S::Check, "ShowInstance"),
      B("Side", "Switch Sides", S::Check, "#8", kToolbarHidden),
      B("ZoomIn", "Zoom In", S::Default, "#14", kToolbarHidden),
      B("ZoomOut", "Zoom Out", S::Default, "#15", kToolbarHidden),
      B("FitInWindow", "Fit Circuit Board In View", S::Default, "#6", kToolbarHidden),
      B("FitAllInWindow", "Fit All In View", S::Default, "#7", kToolbarHidden),
      B("ShowParts", "Show Parts", S::DropDown, "Resistor"),
      B("ShowProbes", "Show Probes", S::DropDown, "ShowProbes"),
      B("ShowAlts", "Show Alternates", S::DropDown, "ShowAlt"),
      B("ShowFlexProbes", "Show Flex Measurement Probes", S::Check, "FlexProbe", kDown),
      Separator(),
      B("Rods", "Show Hold Down Rods", S::Check, "#17"),
      B("StandOff", "Show Stand Offs", S::Check, "#25"),
      B("PartsBothSides", "Show Parts Both Sides", S::Check, "#20"),
      B("ProbesBothSides", "Show Probes Both Sides", S::Check, "ProbesBothSides"),
      B("Keepouts", "Show Keep Outs", S::Check, "Keepout"),
      B("Probable", "Show Probable Areas", S::Check, "Probe"),
      Separator(),
      B("ListProbes", "List Probes View", S::Default, "TP", kToolbarHidden),
      Separator(kToolbarHidden),
      B("Unprobed", "Highlight Nets", S::DropDown, "HighlightNets"),
      B("PadColor", "Highlight Pad Access", S::DropDown, "PadColor"),
      B("PackageKeepout", "Show Package Keepouts", S::Check, "PackageKeepout"),
      B("ClearHighlights", "Clear All Highlights", S::Default, "ClearHighlights"),
      // The tester grid buttons; the layout hides them for the testers that use no such grid.
      Separator(),
      B("Grid", "Show 3070 Grid", S::Check, "Grid"),
      B("Modules", "Show 3070 Modules", S::Check, "Modules"),
      B("Cards", "Show 3070 Card Outlines", S::Check, "Cards"),
      B("BRCs", "Show 3070 BRC's", S::Check, "BRCs"),
      B("PPins", "Show 3070 Personality Pins", S::Check, "PPins"),
      B("DPins", "Show 3070 Drilled Pins", S::Check, "DPins"),
      B("BPins", "Show 3070 Blocked Pins", S::Check, "BPins"),
      B("AlignPins", "Show 3070 Pin Alignment", S::Check, "AlignPins"),
      // The testability report of the current board, as File > Print > "Testability Report".
      B("Testability", "Testability Report", S::Default, "Testability"),
  };
  // From here on the menus are attached, which has to follow the assignment to t.buttons because
  // that replaces every button. The second string of each pair is the item's key.
  SetMenu(t, "FileOpen",
          Items({{"Open Project", "OQXP"},
                 {"Load Circuit Board", "LCB"},
                 {"Load Revision", "LCBR"},
                 {"Load Bill Of Materials", "LBOM"},
                 {"Load Fixture Kit", "LFK"},
                 Dashes(25),
                 {"Load Panel", "LPNL"}}));
  SetMenu(t, "FileSave", Items({{"Save Quorvex Project", "SQXP"}, {"Print Standard Reports", "PSR"}}));
  SetMenu(t, "Print",
          Items({{"Print Graphics", "PRG"},
                 {"Print ViewPort Bitmap To File", "PVP"},
                 {"Print ViewPort Bitmap To File (Gray Scale)", "PVPGS"}}));
  SetMenu(t, "DeviceEdit", Items({{"Device Editor", "DE"}, {"Package Editor", "PE"}}));
  SetMenu(t, "Options",
          Items({{"Color/Display Options", "CDO"},
                 {"Pen Options", "PO"},
                 {"Probe/Pad Color Options", "PCO"},
                 {"Probe Screen Font", "PSF"},
                 {"Probe Printer Font", "PPF"}}));
  SetMenu(t, "ShowGrid", Items({{"Show Ruler", "SR"}, {"Show Grid", "SC"}, Dashes(21), {"Edit Grid", "EC"}}));
  SetMenu(t, "ShowParts",
          Items({{"Show Parts", "ShowParts"},
                 Dashes(28),
                 {"Show Zero Pin Parts", "SZPP"},
                 {"Hide Zero Pin Parts", "HZPP"},
                 Dashes(28),
                 {"Show Parts Type Identifyer", "SPTI"}}));
  SetMenu(t, "ShowProbes",
          Items({{"List Probes By Number", "LPNumbers"},
                 {"List Probes By Name", "LPNames"},
                 {"List Probes By Index", "LPIndex"},
                 {"List Probes By Part Number", "LPPartNumbers"},
                 Dashes(27),
                 {"Probe View Options", "PVO"}}));
  SetMenu(t, "ShowAlts",
          Items({{"List Alternates By Number", "LANumbers"}, {"List Alternates By Name", "LANames"}}));
  // The keys NWOP and LAN occur again in the HighlightNets menu of the run template toolbar, so an
  // item key alone does not tell which toolbar it came from.
  SetMenu(t, "Unprobed",
          Items({{"Highlight Nets Without Probes", "NWOP"},
                 {"Highlight Limited ICT Access Nets", "LAN"},
                 Dashes(50),
                 {"Highlight Interconnected Boundary Scan Nets", "HCBSN"},
                 {"Highlight Output Only Boundary Scan Nets", "HPBSN"},
                 {"Highlight BSCAN Tap Ports", "HTPBSN"},
                 Dashes(50),
                 {"Highlight Critical Nets", "HLCritical"},
                 {"Highlight Fixed Nets", "HLFixed"},
                 {"Highlight Ground Nets", "HLGround"},
                 {"Highlight Clock Nets", "HLClock"},
                 {"Highlight Signal Nets", "HLSignal"},
                 {"Highlight True NC Nets", "HLTrueNC"}}));
  SetMenu(t, "PadColor",
          Items({{"Highlight Pad Access Types", "HPA"},
                 {"Highlight ICT Access Pads", "HICTAP"},
                 {"Highlight Probed Pads", "HPP"},
                 Dashes(36),
                 {"Edit Pad Highlight Colors", "EPHC"},
                 {"Edit ICT Access Pads Settings", "EICTA"}}));
  return t;
}

// Button keys are distinct within a toolbar, not across toolbars: FileOpen and Print also exist in
// the main toolbar, with other tooltips and menus. Code that reacts to a key therefore has to know
// the toolbar as well.
Toolbar gfRunTemplateToolbar() {
  Toolbar t;
  t.index = kRunTemplateToolbar;
  t.buttons = {
      B("Run", "Run Probe Placement Macro", S::DropDown, "Run"),
      B("FileOpen", "Open Probe Macro File", S::DropDown, "FileOpen2"),
      B("Print", "Save Probes Macro File", S::DropDown, "FileSave"),
      B("Delete", "Delete Probes", S::DropDown, "Scissors"),
      B("ShowMacro", "Show Probe Placement Macro", S::Check, "ShowMacro", kDown),
      B("Undo", "Undo Run", S::Default, "Undo"),
      B("Save", "Save Properties", S::Default, "SaveStep"),
      B("Restore", "Restore Properties", S::Default, "RestoreStep"),
      B("PlaceOnCurrent", "Place Probes On Current CB", S::Check, "CurrentCB", kDown),
      B("ProbeSep", "Probe Tools", S::DropDown, "ProbeSep"),
      B("DFT", "Edit DFT Pad Access Settings", S::Default, "IncludeVias"),
      B("Edit", "Edit Probes", S::Default, "EditProbes"),
      B("HighlightNets", {}, S::DropDown, "HighlightNets"),
      B("Keepout", "Edit Probe Keepouts", S::DropDown, "Keepout"),
      B("NoFly", "Edit Flying Probe No Fly Areas", S::DropDown, "NoFly"),
      B("Lock", "Lock/Unlock Current Macro", S::DropDown, "Lock"),
      B("PadRules", "Show Pad Rules On Screen", S::Check, "PadRules"),
  };
  // The order of these four items matters: gsSetRunButtonMenu rewrites their texts and visibility
  // by position, not by key. An item inserted or moved here needs the same change in its text
  // table.
  SetMenu(t, "Run",
          Items({{"Run Entire Macro", "RunTemplate"},
                 {"Run Selected Probe Series", "RunSeries"},
                 {"Run Selected Nets Group", "RunGroup"},
                 {"Run Selected Pad Step", "RunStep"}}));
  SetMenu(t, "FileOpen",
          Items({{"New Probe Macro File - From DFT", "NPMF"},
                 {"New Probe Macro File - Single Step", "NPMSS"},
                 Dashes(30),
                 {"Open Probe Macro File", "OPMF"},
                 Dashes(30),
                 {"Remove Macro From Library", "RMFL"},
                 Dashes(30),
                 {"Load Package Height Keepout File", "LPHKO"},
                 {"Save Package Height Keepout File", "SPHKO"}}));
  SetMenu(t, "Print",
          Items({{"Save Probe Macro File", "SPMF"},
                 {"Save Circuit Board Probes List", "SCBPL"},
                 Dashes(30),
                 {"Print Probed Pads Report", "PDFTPP"}}));
  SetMenu(t, "Delete", Items({{"Delete All Probes", "DAP"}, {"Delete Selected Probes", "DSP"}}));
  SetMenu(t, "ProbeSep",
          Items({{"Edit Probe Separation Rules", "Spacing"},
                 {"Probe Spacing Analyzer", "Analyzer"},
                 {"Default Tip Assignments", "DTA"},
                 {"Tip Definition Editor", "TDE"},
                 {"Probe Series Drill", "PSD"},
                 {"Spring Definition", "SD"},
                 {"Set Probe Tip", "SPT"}}));
  SetMenu(t, "HighlightNets",
          Items({{"Highlight Nets Without Probes", "NWOP"},
                 {"Highlight Limited Access Nets", "LAN"},
                 {"Highlight Nets With Probes", "NWP"}}));
  SetMenu(t, "Keepout",
          Items({{"Draw Keepout", "DRAWKO"},
                 {"Add Keepout From Mark 1 To Mark 2", "ADDKOMK1TO2"},
                 {"Delete Selected Keepout", "DLTKO"},
                 {"Delete All Keepouts", "DLTALLKO"}}));
  SetMenu(t, "NoFly",
          Items({{"Draw No Fly Area", "DRAWNOFLY"},
                 {"Add No Fly From Mark 1 To Mark 2", "ADDNOFLYMK1TO2"},
                 {"Delete Selected No Fly Area", "DLTNOFLY"},
                 {"Delete All No Fly Areas", "DLTALLNOFLY"}}));
  SetMenu(t, "Lock", Items({{"Lock Macro", "LockMacro"}, {"Unlock Macro", "UnlockMacro"}}));
  return t;
}

// Mode 0 shows the first four items with their macro texts; mode 1 leaves only the first one
// visible, as "Run Manual Step". Keys are not touched, so that item keeps the key RunTemplate in
// both modes, and telling the two runs apart takes the mode. Any other mode leaves the menu as it
// is.
void gsSetRunButtonMenu(ToolbarButton& run, int32_t placementMode) {
  if (placementMode != 0 && placementMode != 1) return;
  static const char* const kMacroTexts[] = {"Run Entire Macro", "Run Selected Probe Series",
                                            "Run Selected Group", "Run Selected Pad Step"};
  // Bounded by both the menu size and the four texts, so an empty or shorter menu is fine and
  // items from the fifth on stay unchanged.
  for (size_t i = 0; i < run.menu.size() && i < 4; ++i) {
    ButtonMenuItem& item = run.menu[i];
    // Text and visibility are both set again, which fully undoes an earlier call with mode 1.
    if (placementMode == 0) {
      item.text = kMacroTexts[i];
      item.visible = true;
    } else {
      // Items 1 to 3 are only hidden and keep their texts; just the first needs a new one.
      if (i == 0) item.text = "Run Manual Step";
      item.visible = i == 0;
    }
  }
}

// Accepts any index and stores it. Only kViewPortToolbar1 gets the Redraw button, so it has nine
// buttons and the others eight, and everything after DrawMode sits one position later there. Look
// buttons up by key rather than by position.
Toolbar gfViewPortToolbar(int16_t index) {
  Toolbar t;
  t.index = index;
  t.buttons.push_back(B("DrawMode", "Set Drawing Mode", S::DropDown, "Draw4"));
  if (index == kViewPortToolbar1) t.buttons.push_back(B("Redraw", "Redraw All", S::Default, "Redraw"));
  t.buttons.push_back(B("Side", "Switch Sides", S::Check, "#8"));
  t.buttons.push_back(B("ZoomIn", "Zoom In", S::Default, "#14"));
  t.buttons.push_back(B("ZoomOut", "Zoom Out", S::Default, "#15"));
  t.buttons.push_back(B("FitInWindow", "Fit Circuit Board In View", S::Default, "#6"));
  t.buttons.push_back(B("FitAllInWindow", {}, S::Default, "Panel"));
  t.buttons.push_back(B("Markers",
                        index == kViewPortToolbar1 ? "Set Marker(s) On Mouse Click" : "Set Markers",
                        S::DropDown, "Markers"));
  t.buttons.push_back(B("Snap", "Snap On", S::Check, "SnapOn", kDown));
  // Has to come after the pushes above, or SetMenu would not find DrawMode and Markers and their
  // menus would be missing.
  AddViewPortMenus(t);
  return t;
}

// Moves the "-> " mark to the item with this key and shows that item's plain text as the button's
// tooltip. Choosing "DrawAll" in the DrawMode menu turns the item into "-> Draw All" and the
// tooltip into "Draw All". The mark is part of the item text, so code comparing texts has to allow
// for it; the key stays the same.
void gsMarkButtonMenuChoice(ToolbarButton& button, const std::string& itemKey) {
  static const std::string kMark = "-> ";
  ButtonMenuItem* chosen = nullptr;
  // Separators are skipped because Dashes gives them an empty key, which an empty itemKey would
  // otherwise match. The loop does not stop at a match, so the last of several equal keys would
  // win.
  for (ButtonMenuItem& item : button.menu)
    if (!item.IsSeparator() && item.key == itemKey) chosen = &item;
  // Leaving before anything is erased means that an unknown key keeps the previous mark and
  // tooltip.
  if (!chosen) return;
  // The old mark is removed from every item, including the chosen one, so choosing the same item
  // twice does not give "-> -> ". Only texts change, not the vector, so chosen stays valid. A text
  // shorter than the mark simply compares as different.
  for (ButtonMenuItem& item : button.menu)
    if (item.text.compare(0, kMark.size(), kMark) == 0) item.text.erase(0, kMark.size());
  // The tooltip has to be taken before the next line adds the mark, or it would show the arrow
  // too.
  button.tooltip = chosen->text;
  chosen->text = kMark + chosen->text;
}

const char* gfButtonStyleName(ButtonStyle style) {
  switch (style) {
    case S::Default: return "default";
    case S::Check: return "check";
    case S::Group: return "group";
    case S::DropDown: return "drop-down";
    case S::Separator: return "separator";
    case S::Placeholder: return "placeholder";
  }
  // Reached only by a value that is none of the listed styles; a style added to the enum needs its
  // own case above, or the dump prints "?".
  return "?";
}

// Writes one line for the toolbar, one per button and one per menu item, each ending in a newline.
// Hidden, disabled and down appear only when they apply, for example: [ShowFixture] "Show Fixture
// Outlines" check image=FixtureOutline down. Texts are copied without escaping quotes.
std::string gfDumpToolbar(const Toolbar& toolbar) {
  std::string out = "toolbar " + std::to_string(toolbar.index) + "\n";
  for (const ToolbarButton& b : toolbar.buttons) {
    out += "  [" + b.key + "] \"" + b.tooltip + "\" " + gfButtonStyleName(b.style) + " image=" + b.image;
    if (!b.visible) out += " hidden";
    if (!b.enabled) out += " disabled";
    if (b.value) out += " down";
    out += "\n";
    // Menu items are indented two spaces deeper than their button. A separator made by Dashes
    // shows its hyphens followed by empty parentheses.
    for (const ButtonMenuItem& item : b.menu) {
      out += "    \"" + item.text + "\" (" + item.key + ")";
      if (!item.visible) out += " hidden";
      // An item's tooltip is printed only while the item is disabled.
      if (!item.enabled) out += " disabled \"" + item.tooltip + "\"";
      out += "\n";
    }
  }
  return out;
}

}  // namespace qx
