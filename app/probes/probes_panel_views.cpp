// The placement panel's tabs: what each shows, the placement mode it selects, and where the
// controls go (twips of the panel's interior) when a tab is chosen or the panel changes size.
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/probes/macro_library.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probes_panel.h"
#include "app/probes/rule_panels.h"

namespace qx {

namespace {

// The height of the tabs above the client area when the window does not say.
constexpr double kPanelTabsHeight = 330;
// The rule lists count their column widths in pixels.
constexpr double kPanelTwipsPerPixel = 15;

// Sets a placement only when its size comes out positive; otherwise the control stays.
void PlaceRect(PanelRect& r, double left, double top, double width, double height) {
  // A negative size in either direction leaves all four fields as they were; zero is still placed.
  // Visible is not touched, so placing a control does not show it.
  if (width < 0 || height < 0) return;
  r.Left = left, r.Top = top, r.Width = width, r.Height = height;
}

}  // namespace

// The window's own answer goes first. Otherwise the area is the tab strip less its header and a
// border of 30: a strip at 40, 520 sized 9920 by 7400 gives 70, 850 and 9860 by 7040. Sizes stop
// at 0 when the strip is too small.
PanelRect ProbesPanel::ClientArea() const {
  if (hooks.tabClientArea) return hooks.tabClientArea(layout.tabRules);
  const PanelRect& t = layout.tabRules;
  PanelRect client{t.Left + 30, t.Top + kPanelTabsHeight, t.Width - 60, t.Height - kPanelTabsHeight - 30, true};
  if (client.Width < 0) client.Width = 0;
  if (client.Height < 0) client.Height = 0;
  return client;
}

// Works from the toolbar's bottom edge, so the toolbar must be placed first. With its Top 40 and
// Height 400 the strip starts at 520; W = 10000 and H = 8000 then give it 9920 by 7400.
void ProbesPanel::PlaceTabStrip() {
  const PanelRect& bar = layout.tbRunTemplate;
  const double top = bar.Top + bar.Height + 80;
  PlaceRect(layout.tabRules, 40, top, W - 80, H - top - 80);
}

// The run text takes the width the toolbar leaves: with a toolbar 3000 wide and W = 10000 it spans
// 3040 to 9960.
void ProbesPanel::PlaceRunResults() {
  const PanelRect& bar = layout.tbRunTemplate;
  PlaceRect(layout.lblRunResults, bar.Width + 40, bar.Top + 40, W - bar.Width - 80, layout.lblRunResults.Height);
}

// Applies the tab in tabKey: which controls show, the placement mode and the layout. The mode is
// set ahead of psSetMacroLock, which reads it to decide whether a locked macro's pages are
// enabled. Settings leaves the mode as it was.
void ProbesPanel::SetProbesView() {
  ProbesPanelLayout& l = layout;
  l.picBox[3].Visible = false;
  psSizeMacroLibraryView();
  PlacementState& s = Placement();
  const auto hidePages = [&](std::initializer_list<int> pages) {
    for (int p : pages) l.picBox[static_cast<size_t>(p)].Visible = false;
  };
  const auto hideRules = [&] {
    for (auto& r : l.lsvPadRules) r.Visible = false;
    for (auto& r : l.optPadRules) r.Visible = false;
  };
  if (tabKey == "Run") {
    // This tests the mode of the tab being left, so it has to run before gsSetPlacementMode(0).
    // Coming from a mode other than 0, the current macro's row is brought up to date.
    if (s.mode != 0 && s.macros->CurrentMacro()) s.macros->UpdateFlexGrid(MacroLibraryGrid(), *s.macros->CurrentMacro());
    l.fgMacros.Visible = true;
    runEnabled = true;
    ShowMacroTree = false;
    hidePages({0, 1, 2, 4});
    hideRules();
    gsSetPlacementMode(0);
    psSetMacroLock(s.macros->CurrentMacro().get());
    l.tvTemplate.Visible = true;
  } else if (tabKey == "Macro" || tabKey == "Manual") {
    const bool manual = tabKey == "Manual";
    l.fgMacros.Visible = false;
    runEnabled = true;
    for (auto& r : l.optPadRules) r.Visible = true;
    for (int p : {0, 1, 2}) l.picBox[static_cast<size_t>(p)].Visible = true;
    l.picBox[4].Visible = false;
    if (!manual) ShowMacroTree = true;
    gsSetPlacementMode(manual ? 1 : 0);
    psSetMacroLock(s.macros->CurrentMacro().get());
    SetRulesDisplay("Family");
    SetRulesDisplay("Group");
    SetRulesDisplay("Step");
    if (manual)
      psSizeManualView();
    else
      psSizeEditMacroView();
  } else if (tabKey == "Settings") {
    l.fgMacros.Visible = false;
    runEnabled = true;
    hidePages({0, 1, 2, 3, 4});
    l.picBox[4].Visible = true;
    SetPadGroupRulesView();
    ShowMacroTree = false;
    l.tvTemplate.Visible = false;
    gsShowRuleSettings();
    psSizeSettingsView();
    for (auto& r : l.optPadRules) r.Visible = false;
  } else if (tabKey == "Probes") {
    l.fgMacros.Visible = false;
    for (auto& r : l.optPadRules) r.Visible = false;
    hidePages({0, 1, 2, 3, 4});
    l.picBox[3].Visible = true;
    gsSetPlacementMode(2);
    psSizeNumberingView();
    runEnabled = false;
    if (hooks.setProbesDisplay) hooks.setProbesDisplay(CurrentSession().CurrentBoard().get());
  }
  Bars();
  Changed();
}

void ProbesPanel::SetPanelBoxVisible(int index, bool visible) {
  if (index < 0 || index >= static_cast<int>(layout.picBox.size())) return;
  layout.picBox[static_cast<size_t>(index)].Visible = visible;
  Changed();
}

// Renews the layout of the tab already chosen, without selecting a mode or refilling the rules.
// The strip comes first because the client area is measured from it.
void ProbesPanel::ResizeProbesView() {
  PlaceTabStrip();
  if (tabKey == "Run")
    psSizeMacroLibraryView();
  else if (tabKey == "Macro")
    psSizeEditMacroView();
  else if (tabKey == "Manual")
    psSizeManualView();
  else if (tabKey == "Settings")
    psSizeSettingsView();
  else if (tabKey == "Probes")
    psSizeNumberingView();
  Changed();
}

// The two pad rule lists and their option buttons right of the rule pages, in room wide enough
// for them (more than 1000 twips: room); margin is what the lists leave free of that room.
void ProbesPanel::PlacePadRuleLists(double left, double room, double margin, bool narrowColumns) {
  ProbesPanelLayout& l = layout;
  const PanelRect client = ClientArea();
  if (room > 1000) {
    WidePadRulesView = true;
    const double optionHeight = l.optPadRules[0].Height;
    // Both lists get the same rectangle, since SetPadGroupRulesView shows at most one of them.
    for (auto& list : l.lsvPadRules)
      PlaceRect(list, left, client.Top + optionHeight + 20, room - margin, client.Height - optionHeight - 40);
    l.optPadRules[0].Visible = l.optPadRules[1].Visible = true;
    PlaceRect(l.optPadRules[0], l.lsvPadRules[0].Left, l.picBox[2].Top, l.optPadRules[0].Width,
              l.optPadRules[0].Height);
    PlaceRect(l.optPadRules[1], l.optPadRules[0].Right() + 80, l.picBox[2].Top, l.optPadRules[1].Width,
              l.optPadRules[1].Height);
  } else {
    WidePadRulesView = false;
    l.optPadRules[0].Visible = l.optPadRules[1].Visible = false;
  }
  SetPadGroupRulesView();
  // The first two columns of both lists keep to 34 % and 64 % of the lists' present width.
  if (WidePadRulesView || narrowColumns) {
    auto& lists = RulePanels().lsvPadRules;
    for (size_t i = 0; i < lists.size(); ++i) {
      // The layout counts twips and the list pixels: 4500 twips give 300. The width must be set
      // before the columns, which are sized from it.
      lists[i].SetWidth(static_cast<int32_t>(l.lsvPadRules[i].Width / kPanelTwipsPerPixel));
      gsSizeTwoListColumns(lists[i]);
    }
  }
  PlaceRunResults();
}

// The grid takes the client width the tree leaves, and the tree then starts at the grid's new
// right edge, so the grid has to be placed first. If the client is narrower than the tree, the
// grid keeps its old size.
void ProbesPanel::psSizeMacroLibraryView() {
  const PanelRect client = ClientArea();
  ProbesPanelLayout& l = layout;
  PlaceRect(l.fgMacros, client.Left, client.Top, client.Width - l.tvTemplate.Width, client.Height);
  PlaceRect(l.tvTemplate, client.Left + l.fgMacros.Width, client.Top, l.tvTemplate.Width, client.Height);
  PlaceRunResults();
}

// Each step measures from the one before: toolbar, tab strip, client area, then tree and pages
// from left to right. The tree takes room only while ShowMacroTree is set; the pages keep their
// widths and take the client's height.
void ProbesPanel::psSizeEditMacroView() {
  ProbesPanelLayout& l = layout;
  PlaceRect(l.imgSplitter, l.imgSplitter.Left, 0, l.imgSplitter.Width, H);
  PlaceRect(l.tbRunTemplate, 40, 40, l.tbRunTemplate.Width, l.tbRunTemplate.Height);
  if (ShowMacroTree) l.tvTemplate.Visible = true;
  l.picBox[0].Visible = true;
  PlaceTabStrip();
  const PanelRect client = ClientArea();
  double left = client.Left;
  if (ShowMacroTree) {
    PlaceRect(l.tvTemplate, left, client.Top, l.tvTemplate.Width, client.Height);
    left = l.tvTemplate.Right();
  }
  for (int p : {0, 1, 2}) {
    PanelRect& page = l.picBox[static_cast<size_t>(p)];
    PlaceRect(page, left, client.Top, page.Width, client.Height);
    left = page.Right();
  }
  const double right = l.picBox[2].Right();
  // Starting 40 past the pages with a margin of 80, the lists end at W - 40.
  PlacePadRuleLists(right + 40, W - right, 80, true);
}

void ProbesPanel::psSizeManualView() {
  ProbesPanelLayout& l = layout;
  PlaceRect(l.imgSplitter, l.imgSplitter.Left, 0, l.imgSplitter.Width, H);
  PlaceRect(l.tbRunTemplate, 40, 40, l.tbRunTemplate.Width, l.tbRunTemplate.Height);
  l.tvTemplate.Visible = false;
  for (int p : {0, 1, 2}) l.picBox[static_cast<size_t>(p)].Visible = true;
  l.picBox[4].Visible = false;
  PlaceTabStrip();
  const PanelRect client = ClientArea();
  double left = client.Left;
  for (int p : {0, 1, 2}) {
    PanelRect& page = l.picBox[static_cast<size_t>(p)];
    PlaceRect(page, left, client.Top, page.Width, client.Height);
    left = page.Right();
  }
  const double S = l.picBox[0].Width + l.picBox[1].Width + l.picBox[2].Width + 120;
  PlacePadRuleLists(S, W - S, 40, false);
}

void ProbesPanel::psSizeSettingsView() {
  PlaceTabStrip();
  const PanelRect client = ClientArea();
  PlaceRect(layout.picBox[4], client.Left, client.Top, client.Width, client.Height);
  PlaceRunResults();
}

// WidePadRulesView is cleared along with the lists, so that a later SetPadGroupRulesView does not
// bring them back on this tab.
void ProbesPanel::psSizeNumberingView() {
  PlaceTabStrip();
  const PanelRect client = ClientArea();
  PlaceRect(layout.picBox[3], client.Left, client.Top, client.Width, client.Height);
  WidePadRulesView = false;
  for (auto& list : layout.lsvPadRules) list.Visible = false;
  PlaceRunResults();
}

// At most one list is visible: button 0 picks the first, otherwise the second shows, and without
// the room neither does.
void ProbesPanel::SetPadGroupRulesView() {
  auto& lists = layout.lsvPadRules;
  if (WidePadRulesView) {
    const bool pad = c.optPadRules[0].value;
    lists[0].Visible = pad;
    lists[1].Visible = !pad;
  } else {
    lists[0].Visible = lists[1].Visible = false;
  }
}

// The key must be stored before SetProbesView, which branches on it. UserEditing goes off before
// the controls are refilled.
void ProbesPanel::SelectTab(const std::string& key) {
  UserEditing = false;
  tabKey = key;
  SetProbesView();
}

// On other tabs the button has no effect. The flag is set before the layout, which uses it to
// decide whether the pages start beside the tree or at the client's left edge.
void ProbesPanel::ShowMacroClick(bool pressed) {
  if (tabKey != "Macro") return;
  layout.tvTemplate.Visible = pressed;
  ShowMacroTree = pressed;
  psSizeEditMacroView();
  Changed();
}

void ProbesPanel::PadRulesOptionClick(int32_t index) {
  c.optPadRules[0].value = index == 0;
  c.optPadRules[1].value = index != 0;
  SetPadGroupRulesView();
  SetProbesView();
}

}  // namespace qx
