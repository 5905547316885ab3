/*
 * Builds the main menu bar as a tree of entries and offers lookups and a text dump over it.
 * DesignMenus lays out the fixed tree, gfMainMenus adds the short cuts to it, and InitMainMenus
 * then applies the starting ticks and visibility to a finished bar. An entry is identified by its
 * control name and index, which the lookups use, while short cuts are attached by caption.
 * Pointers returned by the lookups lead into the bar itself and become invalid when the vector
 * holding the entry changes.
 */
#include "app/shell/main_menus.h"

#include <functional>
#include <initializer_list>
#include <vector>

#include "app/probes/probes_editor.h"
#include "app/shell/main_keys.h"

namespace qx {

namespace {

// Bits that can be added together. Zero, the default, means shown and without a tick, so only the
// exceptions carry a flag.
constexpr int kHidden = 1;
constexpr int kTicked = 2;

// An index of -1 marks a control that is not part of a numbered group. The children are copied
// from the list, so an entry owns its whole subtree; fields not set here keep the defaults of
// MenuEntry.
MenuEntry M(std::string control, int16_t index, std::string caption, int flags = 0, std::string shortcut = {},
            std::initializer_list<MenuEntry> items = {}) {
  MenuEntry e;
  e.control = std::move(control);
  e.index = index;
  e.caption = std::move(caption);
  e.shortcut = std::move(shortcut);
  e.visible = (flags & kHidden) == 0;
  e.checked = (flags & kTicked) != 0;
  e.items = items;
  return e;
}

// A submenu.
MenuEntry Sub(std::string control, int16_t index, std::string caption, std::initializer_list<MenuEntry> items,
              int flags = 0) {
  return M(std::move(control), index, std::move(caption), flags, {}, items);
}

// A separator without a control of its own.
MenuEntry Dash(int flags = 0) { return M({}, -1, "-", flags); }

// Edit > "Probes": the probes editor's own Edit menu, its rows from the editor's one table, and
// "Probes Editor" after them.
MenuEntry ProbesEditMenuEntry() {
  const auto& rows = gfEditProbesMenuRows();
  // Turns the flat table into a tree: each call scans all rows for those naming `parent` and then
  // descends with the row's own key. The table's order is kept within a level. The parent links
  // must not form a circle, or the recursion would not end.
  std::function<std::vector<MenuEntry>(const std::string&)> below = [&](const std::string& parent) {
    std::vector<MenuEntry> items;
    for (const EditProbesMenuRow& row : rows) {
      if (row.parent != parent) continue;
      // Row 0 of mnuSelectWhat is the one that starts with a tick.
      MenuEntry e = M(row.control, row.index, row.caption, row.control == "mnuSelectWhat" && row.index == 0 ? kTicked : 0);
      e.items = below(row.Key());
      items.push_back(std::move(e));
    }
    return items;
  };
  MenuEntry probes = M("ProbesMenu", -1, "Probes");
  probes.items = below(EditProbesMenuRoot());
  // Added after the table's rows are assigned, since that assignment replaces the whole list.
  probes.items.push_back(M("mnuProbesEditor", 0, "Probes Editor"));
  return probes;
}

// Spaces out key names written into a caption. The count must not be negative, as the cast would
// turn it into a huge length.
std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The order here is the order on screen, but the identity of an entry is its control and index.
// Those pairs are passed on by clicks and lookups, so an entry may be moved freely while
// renumbering it changes what a click reports.
MenuBar DesignMenus() {
  MenuBar bar;
  // Several entries start hidden and are shown by other code: InitMainMenus reveals the revision
  // entry with its separator and reports 3 and 4, and gfRunCircuitBoardsMenu shows the two
  // collapse entries only while its pop-up is up. The mnuFileMRU entries start with empty
  // captions. In mnuMovePanel, numbers 0 and 2 are submenus and 1 is the separator between them.
  bar.push_back(Sub(
      "FileMenu", -1, "&File",
      {M("mnuFixture", 0, "&New"),
       M("mnuFixture", 1, "&Open..."),
       M("mnuFixture", 2, "&Save"),
       M("mnuFixture", 3, "Save &As..."),
       M("mnuFixture", 4, "-"),
       M("mnuFixture", 5, "Open Fixture Kit"),
       M("mnuFixture", 6, "-"),
       Sub("CircuitBoardMenu", -1, "Circuit Boards",
           {M("mnuCircuitBoard", 0, "Load Circuit Board"), M("mnuCircuitBoard", 1, "Load Revision"),
            M("mnuCircuitBoard", 2, "-"), M("mnuCircuitBoard", 3, "Load Panel"), M("mnuCircuitBoard", 4, "-"),
            Sub("mnuMovePanel", 0, "Rotate Panel",
                {M("mnuRotatePanel", 0, "ClockWise"), M("mnuRotatePanel", 1, "Counter ClockWise"), Dash(),
                 M("mnuFlipPanelUpsideDown", 0, "Flip Upside Down Horizontally"),
                 M("mnuFlipPanelUpsideDown", 1, "Flip Upside Down Vertically")}),
            M("mnuMovePanel", 1, "-"),
            Sub("mnuMovePanel", 2, "Move Panel",
                {M("mnuMovePanelFromTo", 0, "From Mark1 To Probe Plate Datum"),
                 M("mnuMovePanelFromTo", 1, "Mark1 Relative To Probe Plate Datum"),
                 M("mnuMovePanelFromTo", 2, "-"), M("mnuMovePanelFromTo", 3, "From Mark1 To Mark2"),
                 M("mnuMovePanelFromTo", 4, "Shift By X,Y"), M("mnuMovePanelFromTo", 5, "-"),
                 M("mnuMovePanelFromTo", 6, "Drag"), M("mnuMovePanelFromTo", 7, "Center On Fixture")}),
            M("mnuCollapseCircuitBoardTreeView", 0, "-", kHidden),
            M("mnuCollapseCircuitBoardTreeView", 1, "Collapse Circuit Boards Tree View", kHidden)}),
       M("DashRev", -1, "-", kHidden),
       M("RevisionMenu", -1, "Add &Revision", kHidden),
       Dash(),
       Sub("SettingsMenu", -1, "Settings",
           {M("mnuSettings", 0, "Open Settings File"), M("mnuSettings", 1, "Save Settings File")}),
       Dash(),
       Sub("PrintMenu", -1, "Print",
           {M("mnuPrint", 0, "Standard Reports"), M("mnuPrint", 1, "Testability Report"),
            M("mnuPrint", 2, "Graphics"), M("mnuPrint", 3, "Comparison Report", kHidden),
            M("mnuPrint", 4, "Plate Drill Report", kHidden), M("mnuPrint", 5, "-"),
            M("mnuPrint", 6, "ViewPort To File")}),
       Dash(),
       M("mnuFileMRU", 0, "", kHidden),
       M("mnuFileMRU", 1, "", kHidden),
       M("mnuFileMRU", 2, "", kHidden),
       M("mnuFileMRU", 3, "", kHidden),
       Dash(),
       M("CloseMenu", -1, "Exit")}));
  // Groups such as "Rotate" have no control name, so a lookup cannot return them, yet it still
  // descends into them and finds their children. "Probes" starts with no children of its own.
  bar.push_back(
      Sub("View", -1, "&View",
          {M("mnuViewCurrent", 0, "Current", kTicked), Dash(),
           M("mnuViewProjectExplorer", 0, "Project Explorer", kTicked), Dash(),
           Sub({}, -1, "Bottom View Flip",
               {M("mnuBottomViewFlip", 0, "Bottom No Flip"),
                M("mnuBottomViewFlip", 1, "Bottom Horizontal Flip", kTicked),
                M("mnuBottomViewFlip", 2, "Bottom Vertical Flip")}),
           Sub({}, -1, "Rotate",
               {M("mnuRotateView", 0, "Clockwise"), M("mnuRotateView", 1, "Counter Clockwise")}),
           Sub("ProbeViewMenu", -1, "Probes", {}),
           Sub({}, -1, "Options",
               {M("mnuOptions", 0, "Color/Display Options"),
                Sub({}, -1, "Reports", {M("mnuReportsOptions", 0, "Space Value Suffix", kTicked)}),
                Sub({}, -1, "Acrobat Reader", {M("mnuAcrobatReader", 0, "Set Default Acrobat Reader File")}),
                M("InvalidXMLCharsMenu", -1, "Substitute Invalid XML Characters")}),
           M("ViewSchematicMenu", -1, "Schematic")}));
  // Some captions carry their key as text after a run of blanks. That text is part of the caption,
  // so a short cut table entry would have to repeat it in full to match. Separators use up a
  // number in their group, which is why "&Fit In Window" is 4 and the hidden entry before it is 3.
  bar.push_back(Sub("ViewPort", -1, "View&Port",
                    {M("mnuCancelCursor", 0, "&Cancel Cursor" + Blanks(20) + "Esc"),
                     M("mnuCancelCursor", 1, "-"),
                     M("mnuMarkers", 0, "Set Mark 1"),
                     M("mnuMarkers", 1, "Set Mark 2"),
                     M("mnuMarkers", 2, "Snap To Objects", kTicked),
                     M("mnuMarkers", 3, "Clear Markers" + Blanks(22) + "Alt + Backspace"),
                     M("mnuMarkers", 4, "-"),
                     M("mnuDrawMagnifier", 0, "Draw Magnifier" + Blanks(20) + "Alt + Mouse Drag"),
                     M("mnuDrawMagnifier", 1, "-"),
                     M("mnuCopy", 0, "Copy"),
                     M("mnuCopy", 1, "-"),
                     M("mnuAutoCenter", 0, "Auto Center"),
                     M("mnuAutoCenter", 1, "-"),
                     M("mnuSplitViewPort", 0, "Split View"),
                     M("mnuSplitViewPort", 1, "Single View"),
                     Sub("mnuSplitViewPort", 2, "Overlay Revisions",
                         {M("mnuColorMix", 0, "No Mix"), M("mnuColorMix", 1, "Mix Same (Green)"),
                          M("mnuColorMix", 2, "Cancel Same")}),
                     M("mnuSplitViewPort", 3, "Overlay Probes"),
                     M("mnuSplitViewPort", 4, "-"),
                     M("mnuCenterViewPort", 0, "Center ViewPort Now"),
                     M("mnuCenterViewPort", 1, "C&enter On X,Y, Set Mark 1"),
                     M("mnuCenterViewPort", 2, "-"),
                     M("mnuViewPort", 0, "&Top Side"),
                     M("mnuViewPort", 1, "&Bottom Side"),
                     M("mnuViewPort", 2, "-"),
                     M("mnuViewPort", 3, "Fit All In Window", kHidden),
                     M("mnuViewPort", 4, "&Fit In Window"),
                     M("mnuViewPort", 5, "Zoom &In"),
                     M("mnuViewPort", 6, "Zoom &Out"),
                     M("mnuViewPort", 7, "-"),
                     M("mnuViewPort", 8, "Clear All Highlights"),
                     M("mnuViewPort", 9, "Clear Markers And Highlights"),
                     M("mnuViewPort", 10, "Find Shorts", kHidden),
                     M("mnuViewPort", 11, "-"),
                     M("mnuViewPort", 12, "Draw &All"),
                     M("mnuViewPort", 13, "Draw &Parts And Pads"),
                     M("mnuViewPort", 14, "Draw Parts &Only"),
                     M("mnuViewPort", 15, "Draw Parts Outlines"),
                     M("mnuViewPort", 16, "-"),
                     M("GridMenu", -1, "View &Grid")}));
  // "Pl&ates" starts empty, and gfPopupMainMenuOf returns false for it as long as nothing has been
  // added.
  bar.push_back(
      Sub("EditMenu", -1, "&Edit",
          {ProbesEditMenuEntry(),
           Sub("FixtureKitMenu", -1, "Fixture Kit",
               {M("mnuKit", 0, "Open", kHidden), M("mnuKit", 1, "Save Current Project As Fixture Kit"),
                M("mnuKit", 2, "Clear Default Fixture Kit")}),
           Sub("EditPlateMenu", -1, "Pl&ates", {})}));
  // The separator holds number 3, so the second group goes on at 4.
  bar.push_back(
      Sub("LookUpMenu", -1, "F&ind",
          {M("mnuLookUp", 0, "&Net"), M("mnuLookUp", 1, "P&robe"),
           M("mnuLookUp", 2, "&Part"), M("mnuLookUp", 3, "-"),
           M("mnuLookUp", 4, "&Find Probes On Net"), M("mnuLookUp", 5, "Find P&ads On Net"),
           M("mnuLookUp", 6, "Find Pad Name")}));
  // The order of the direct children matters beyond the display: gsPopupToolsMenu picks them by
  // position, 0 for "Progress Track" up to 5 for "Bead Design". A new entry in between would shift
  // the pop-ups of those behind it. The "Probes" group mixes two controls, mnuProbeTools and
  // mnuProbeDef, each counting from 0, so an index alone does not tell its entries apart.
  bar.push_back(
      Sub("ToolsMenu", -1, "&Tools",
          {M("mnuTools", 0, "Progress Track"),
           Sub({}, -1, "Fixture",
               {M("mnuFixtureTools", 0, "Panel Editor"),
                Sub("mnuFixtureTools", 1, "Edit Plates",
                    {M("mnuPlatesTools", 0, "Plates Editor"), M("mnuPlatesTools", 1, "Router Tools Editor"),
                     M("mnuPlatesTools", 2, "Cutout Defaults"), M("mnuPlatesTools", 3, "Guide Pins Editor"),
                     M("mnuPlatesTools", 4, "Pressure Rods Editor"),
                     M("mnuPlatesTools", 5, "Probes Drill Clearance"),
                     M("mnuPlatesTools", 6, "Transfer Probes Editor")})}),
           Sub({}, -1, "Board",
               {M("mnuBoardTools", 0, "Bill Of Materials Import"),
                M("mnuBoardTools", 1, "Bill Of Materials Compare", kHidden),
                M("mnuBoardTools", 2, "Version Editor"), M("mnuBoardTools", 3, "Parallel Parts"),
                M("mnuBoardTools", 4, "Nets Class Identifier"), M("mnuBoardTools", 5, "Device Editor"),
                M("mnuBoardTools", 6, "Part Test Editor"), M("mnuBoardTools", 7, "Circuit Board Editor"),
                M("mnuBoardTools", 8, "Boundary Scan Wizard"), M("mnuBoardTools", 9, "Circuits Editor"),
                M("mnuBoardTools", 10, "Package Editor")}),
           Sub({}, -1, "Tester",
               {M("mnuTesterTools", 0, "Part Test Editor"), M("mnuTesterTools", 1, "Logic Families Editor"),
                M("mnuTesterTools", 2, "Parts Test Matrix"),
                M("mnuTesterTools", 3, "TestJet PreAmp Editor")}),
           Sub({}, -1, "Probes",
               {M("mnuProbeTools", 0, "Probe Spacing Analyzer"), M("mnuProbeTools", 1, "Probe Import Wizard"),
                M("mnuProbeDef", 0, "Probe Default Tip Assignments"),
                M("mnuProbeDef", 1, "Probe Tip Definition Editor"),
                M("mnuProbeDef", 2, "Probe Separation Rules"), M("mnuProbeDef", 3, "Probe Series"),
                M("mnuProbeDef", 4, "Probe Spring Definition"), M("mnuProbeDef", 5, "Set Probe Tip")}),
           Sub({}, -1, "Bead Design",
               {M("mnuBeadDesign", 0, "Bead Definition Tables"), M("mnuBeadDesign", 1, "Paste Stencil Settings"),
                M("mnuBeadDesign", 2, "Bead Defaults"), M("mnuBeadDesign", 3, "Print Bead Gerber Masks"),
                M("mnuBeadDesign", 4, "Layer Thickness Settings"), M("mnuBeadDesign", 5, "Delete Selected Beads"),
                M("mnuBeadDesign", 6, "Delete All Beads On Top Layer"),
                M("mnuBeadDesign", 7, "Delete All Beads On Bottom Layer"),
                M("mnuBeadDesign", 8, "Delete Un-Probed Beads"), M("mnuBeadDesign", 9, "Clear Bead Selections"),
                M("mnuBeadDesign", 10, "Print Beads Report"), M("mnuBeadDesign", 11, "Listed Beads Report"),
                M("mnuBeadDesign", 12, "Print Complete Bead Nets Report"),
                M("mnuBeadDesign", 13, "Print Selected Bead Nets Report"),
                M("mnuBeadDesign", 14, "Place Bead At Mark 1"),
                M("mnuBeadDesign", 15, "Place Beads On All Nets"),
                M("mnuBeadDesign", 16, "Run Analysis")})}));
  bar.push_back(Sub("Testers", -1, "Te&sters",
                    {M("mnuTesters", 0, "Print"), M("mnuTesters", 1, "-"), M("mnuTesters", 2, "Select"),
                     M("mnuTesters", 3, "Set Default")}));
  bar.push_back(Sub("WindowMenu", -1, "&Window",
                    {M("mnuWindow", 0, "Tile To Screen"), M("mnuWindow", 1, "Reset Internal Sizing")}));
  bar.push_back(Sub("HelpMenu", -1, "&Help",
                    {M("mnuHelp", 0, "Contents"), M("mnuHelp", 1, "Show Tip Of The Day"),
                     M("mnuHelp", 2, "-"), M("mnuHelp", 3, "About Quorvex Ruvavudez"), M("mnuHelp", 4, "-"),
                     M("mnuHelp", 5, "-"), M("mnuHelp", 6, "Check For Update"),
                     M("mnuHelp", 7, "Download Installation File")}));
  return bar;
}

// Tests an entry before its children and its children before the next sibling, and returns the
// first match, or null for none. The return type is spelled out because the function calls itself,
// and it yields a const pointer for a const list.
template <typename Entries, typename Pred>
auto FindIn(Entries& entries, const Pred& pred) -> decltype(&entries.front()) {
  for (auto& e : entries) {
    if (pred(e)) return &e;
    if (auto* found = FindIn(e.items, pred)) return found;
  }
  return nullptr;
}

// Writes one line for each entry, two blanks deeper per level, for example [mnuFixture(0)] "&New"
// below [FileMenu] "&File". Hidden entries are written too, with a mark, and a disabled one is
// followed by its tool tip. A separator without a control shows empty brackets.
void Dump(const MenuEntry& e, int depth, std::string& out) {
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + "[" + e.Key() + "] \"" + e.caption + "\"";
  if (!e.shortcut.empty()) out += " " + e.shortcut;
  if (!e.visible) out += " hidden";
  if (e.checked) out += " ticked";
  if (!e.enabled) out += " disabled \"" + e.tooltip + "\"";
  out += "\n";
  for (const MenuEntry& c : e.items) Dump(c, depth + 1, out);
}

// The short cut as a menu shows it: "F4", "Ctrl+M", "Ctrl+F12".
std::string ShortcutText(const ShortcutKey& key) {
  std::string text;
  if (key.shift & keys::kCtrlMask) text += "Ctrl+";
  if (key.shift & keys::kAltMask) text += "Alt+";
  if (key.shift & keys::kShiftMask) text += "Shift+";
  // Covers twelve consecutive key codes: kF1 itself gives "F1" and kF1 + 3 gives "F4".
  if (key.keyCode >= keys::kF1 && key.keyCode < keys::kF1 + 12)
    return text + "F" + std::to_string(key.keyCode - keys::kF1 + 1);
  // Any other code is used directly as a character, so 77 with Ctrl becomes "Ctrl+M". This suits
  // letters and digits; a key whose code is no printable character would not read properly.
  return text + static_cast<char>(key.keyCode);
}

// Each entry of the short cut table gives its menu entry (the top menu's caption, then the entry's
// caption anywhere below it) its key.
void ApplyShortcutKeys(MenuBar& bar) {
  // Captions are compared exactly, including the "&" that marks the access key, so renaming a
  // caption here without changing the table silently drops its short cut. Only the first match
  // below a top menu gets the text, and if two keys name the same entry, the later one stays.
  for (const ShortcutKey& key : MainShortcutKeys())
    for (MenuEntry& top : bar)
      if (top.caption == key.menu)
        if (MenuEntry* entry = FindIn(top.items, [&](const MenuEntry& e) { return e.caption == key.entry; }))
          entry->shortcut = ShortcutText(key);
}

}  // namespace

// Gives "FileMenu" for an index of -1 and "mnuFixture(0)" for a numbered one. An unnamed separator
// gives an empty string.
std::string MenuEntry::Key() const {
  return index < 0 ? control : control + "(" + std::to_string(index) + ")";
}

// Builds a new bar on each call, so changes made to one bar do not show in another. The changes of
// InitMainMenus are not included and have to be applied by the caller.
MenuBar gfMainMenus() {
  MenuBar bar = DesignMenus();
  ApplyShortcutKeys(bar);
  return bar;
}

// Expects a bar that is already built and changes it in place; an entry that is absent is passed
// over. Running it twice has no further effect, because it sets fixed values instead of toggling.
void InitMainMenus(MenuBar& menus) {
  if (MenuEntry* e = gfFindMenuEntry(menus, "mnuAutoCenter", 0)) e->checked = true;
  for (const auto& [control, index] : std::initializer_list<std::pair<const char*, int16_t>>{
           {"mnuBoardTools", 1}, {"RevisionMenu", -1}, {"DashRev", -1}, {"mnuPrint", 3}, {"mnuPrint", 4}})
    if (MenuEntry* e = gfFindMenuEntry(menus, control, index)) e->visible = true;
}

MenuEntry* gfFindMenuEntry(MenuBar& menus, const std::string& control, int16_t index) {
  // Without this check an empty name with the index -1 would match the first unnamed separator or
  // group.
  if (control.empty()) return nullptr;
  return FindIn(menus, [&](const MenuEntry& e) { return e.control == control && e.index == index; });
}

const MenuEntry* gfFindMenuEntry(const MenuBar& menus, const std::string& control, int16_t index) {
  // The cast only lets both versions share one search. The search writes nothing, and the result
  // becomes const again on return.
  return gfFindMenuEntry(const_cast<MenuBar&>(menus), control, index);
}

// Takes the combined form that Key() produces, such as "mnuPrint(3)". The text is compared as a
// whole, so "mnuPrint" alone does not find a numbered entry. Entries without a control name are
// left out.
MenuEntry* gfFindMenuKey(MenuBar& menus, const std::string& key) {
  if (key.empty()) return nullptr;
  return FindIn(menus, [&](const MenuEntry& e) { return !e.control.empty() && e.Key() == key; });
}

std::string gfDumpMenus(const MenuBar& menus) {
  std::string out;
  for (const MenuEntry& e : menus) Dump(e, 0, out);
  return out;
}

}  // namespace qx
