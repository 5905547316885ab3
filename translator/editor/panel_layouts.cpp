/*
 * Turns a panel's inner size into places for its controls and writes them into the window model.
 * gsLayoutPanel checks the recorded size, LayoutOfPanel picks the rule by panel name, and the rule
 * fills a PanelPlaces list that gsLayoutPanel then applies entry by entry. The rules read no
 * shared state: the size and the visibility flag come in as arguments. Within a rule, later
 * rectangles are derived from earlier ones, so changing one width or gap moves whatever is chained
 * to it.
 */
#include "translator/editor/panel_layouts.h"

#include "translator/jobs/engine_state.h"

namespace ventrix {

// Searches from the back because Add keeps duplicates, so the last place given wins, just as it
// does when gsLayoutPanel applies the entries in order. A missing name gives the same zero
// rectangle as a real zero place would; Has tells the two apart.
TwipRect PanelPlaces::At(const std::string& name) const {
  for (auto it = places_.rbegin(); it != places_.rend(); ++it)
    if (it->first == name) return it->second;
  return {};
}

bool PanelPlaces::Has(const std::string& name) const {
  for (const auto& p : places_)
    if (p.first == name) return true;
  return false;
}

PanelPlaces LayoutGridmere(int32_t W, int32_t H) {
  PanelPlaces p;
  p.Add("Rowlex1", Place(0, 0, W, H));
  return p;
}

PanelPlaces LayoutPrompt(int32_t W, int32_t H, bool typeFrameShown) {
  // Designed sizes.
  constexpr int32_t kFrame6Height = 600, kTypeTop = 600, kTypeWidth = 4212, kTypeHeight = 1212;
  constexpr int32_t kButton = 1332, kButtonHeight = 372, kLoadAll = 1572, kTitleHeight = 288;
  constexpr int32_t kTitleLeft = 120, kTitleTop = 240, kExampleTop = 600;
  PanelPlaces p;
  const TwipRect frame6 = Place(40, 20, W - 100, kFrame6Height);
  p.Add("Frame6", frame6);
  const TwipRect type = Place(40, kTypeTop, kTypeWidth, kTypeHeight);
  p.Add("framPromptType", type);
  p.Add("lblPromptResult", Place(frame6.Left + 50, frame6.Top + 200, frame6.Width - 200, 255));
  // The bottom buttons are chained from the panel's lower edge: with H = 5000 their top is 5000 -
  // 372 - 20 = 4608, and their left edges are 40, 1392 and 2764. cmdAppend takes the same corner
  // as cmdLoadAllInDir, so the two would overlap if shown together.
  const TwipRect browse = Place(40, H - kButtonHeight - 20, kButton, kButtonHeight);
  p.Add("cmdBrowse", browse);
  const TwipRect clear = Place(browse.Left + browse.Width + 20, browse.Top, kButton, kButtonHeight);
  p.Add("cmdClear", clear);
  const TwipRect all = Place(clear.Left + clear.Width + 40, clear.Top, kLoadAll, kButtonHeight);
  p.Add("cmdLoadAllInDir", all);
  p.Add("cmdAppend", Place(all.Left, all.Top, kButton, kButtonHeight));
  // Both grids end exactly where the button row starts: at H = 5000 the height is 4588, and 20 +
  // 4588 = 4608.
  const TwipRect layers = Place(40, 20, W - 80, H - 40 - browse.Height);
  p.Add("dbgLayers", layers);
  p.Add("dbgDrill", Place(40, 20, layers.Width, layers.Height));
  // With the type frame in view the title frame starts below it, at 600 + 1212 + 20 = 1832;
  // otherwise it moves up into the type frame's place at 600.
  const int32_t titleTop = typeFrameShown ? type.Top + type.Height + 20 : type.Top;
  const int32_t titleHeight =
      typeFrameShown ? H - frame6.Height - type.Height - 100 : H - browse.Height - frame6.Height - 100;
  const TwipRect title = Place(frame6.Left, titleTop, frame6.Width, titleHeight);
  const TwipRect text = Place(kTitleLeft, kTitleTop, W - 300, kTitleHeight);
  p.Add("txtPromptTitle", text);
  const int32_t exampleHeight = title.Height - text.Height - 300;
  p.Add("lstBrowseExample", Place(text.Left, kExampleTop, text.Width, exampleHeight));
  p.Add("txtBrowseExample", Place(text.Left, kExampleTop, text.Width, exampleHeight));
  p.Add("framTitle", title);
  const TwipRect single = Place(all.Left + all.Width + 40, all.Top + 60, 1812, 192);
  p.Add("optSingleFile(0)", single);
  p.Add("optSingleFile(1)", Place(single.Left + single.Width + 40, single.Top, 1932, 192));
  return p;
}

PanelPlaces LayoutPrintReport(int32_t W, int32_t H) {
  constexpr int32_t kToFileTop = 600, kToFileHeight = 192, kGridWidth = 2532;
  PanelPlaces p;
  p.Add("chkAppendPrintReport", Place(1500, kToFileTop, 1092, kToFileHeight));
  const int32_t gridTop = kToFileTop + kToFileHeight + 20;
  p.Add("dbgPrintReport", Place(0, gridTop, kGridWidth, H - gridTop - 20));
  p.Add("cmdPrinterSetup", Place(20, H - 372 - 40, 1212, 372));
  p.Add("lblPrintReportSource", Place(20, 40, W - 80, 255));
  return p;
}

PanelPlaces LayoutSaveToDB(int32_t W, int32_t H) {
  constexpr int32_t kOverwriteHeight = 252, kLabel7 = 612, kLabel8 = 852, kLabelHeight = 252;
  constexpr int32_t kFrameWidth = 1812, kFrameHeight = 612, kComboHeight = 315;
  PanelPlaces p;
  const TwipRect label7 = Place(20, kOverwriteHeight + 40, kLabel7, kLabelHeight);
  p.Add("Label7", label7);
  // The two combos share the width left by labels and gaps: at W = 8000 each is (8000 - 612 - 852
  // - 80) / 2 = 3228 wide, and the second ends at 4752 + 3228 = 7980, 20 short of the edge.
  const TwipRect source =
      Place(label7.Left + label7.Width + 20, label7.Top, (W - kLabel7 - kLabel8 - 80) / 2, kComboHeight);
  p.Add("cmbSaveToDB", source);
  const TwipRect label8 = Place(source.Left + source.Width + 20, source.Top + 20, kLabel8, kLabelHeight);
  p.Add("Label8", label8);
  // The grid gives up 1812 twips of width to the two stacked frames, which start at W - 1812 and
  // so end on the panel's right edge.
  const TwipRect grid =
      Place(40, label7.Top + label7.Height + 40, W - 80 - kFrameWidth, H - (label7.Top + label7.Height) - 80);
  p.Add("dbgSaveToDB", grid);
  p.Add("cmbSaveToDBDestination", Place(label8.Left + label8.Width, source.Top, source.Width, kComboHeight));
  p.Add("framRenameRecords", Place(grid.Left + grid.Width + 40, grid.Top, kFrameWidth, kFrameHeight));
  p.Add("framFixtureName",
        Place(grid.Left + grid.Width + 40, grid.Top + kFrameHeight + 40, kFrameWidth, kFrameHeight));
  return p;
}

PanelPlaces LayoutSelection(int32_t W, int32_t H, bool comboShown) {
  PanelPlaces p;
  // Anchored to the right: the left edge follows W, and the combo ends 20 twips inside the panel.
  const TwipRect combo = Place(W - 2892 - 20, 20, 2892, 288);
  p.Add("cmbSelection", combo);
  const TwipRect add = Place(20, 20, 1452, 252);
  p.Add("cmdAddSelection", add);
  p.Add("cmdRemoveSelection", Place(add.Left + add.Width + 20, 20, 1452, 252));
  p.Add("lstSelection", Place(20, comboShown ? combo.Top + combo.Height + 20 : 20, W - 40, H - 40));
  return p;
}

PanelPlaces LayoutJob(int32_t W, int32_t H) {
  PanelPlaces p;
  const TwipRect heading = Place(40, 40, W - 80, 288);
  p.Add("txtJobHeading", heading);
  // The text box and the list are alternatives in one place. Its top is 40 + 288 + 40 = 368 and
  // its height H - 368, so it ends on the panel's bottom edge.
  const TwipRect example = Place(40, heading.Top + heading.Height + 40, W - 80, H - heading.Height - 80);
  p.Add("txtJobExample", example);
  p.Add("lstJobExample", example);
  return p;
}

PanelPlaces LayoutFileIncludesString(int32_t W, int32_t H) {
  PanelPlaces p;
  // The message takes the middle 60 percent each way; the casts drop fractions, so W = 1003 gives
  // a left of 200 and a width of 601.
  p.Add("lblFIMessage", Place(static_cast<int32_t>(0.2 * W), static_cast<int32_t>(0.2 * H),
                              static_cast<int32_t>(0.6 * W), static_cast<int32_t>(0.6 * H)));
  return p;
}

PanelPlaces LayoutStepRules(int32_t W, int32_t H) {
  PanelPlaces p;
  const TwipRect status = Placement(40, H - 300 - 60, W - 80, 300);
  p.Add("sbStepStatus", status);
  const TwipRect show = Placement(80, status.Top + 40, 1692, 190);
  p.Add("chkShowAtRun", show);
  p.Add("chkOKToSkip", Placement(show.Left + show.Width + 20, show.Top, 1572, show.Height));
  TwipRect option = Placement(20, 40, 1500, 190);
  p.Add("optViewFiles(0)", option);
  option = Placement(option.Left + option.Width + 20, 40, 1500, 190);
  p.Add("optViewFiles(1)", option);
  option = Placement(option.Left + option.Width + 20, 40, 1500, 190);
  p.Add("optViewFiles(2)", option);
  // Continues the chain of option buttons, whose left edges are 20, 1540 and 3060, which puts this
  // button at 3060 + 1500 + 40 = 4600 whatever W is.
  const TwipRect browse = Placement(option.Left + option.Width + 40, 0, 1812, 252);
  p.Add("cmdBrowseForSource", browse);
  p.Add("pbStepProgress", Placement(W - 2532 - 100, status.Top + (status.Height - 200) / 2 + 10, 2532, 200));
  // One place serves all three lists. The height is H - 612, so a panel with H = 500 yields -112;
  // gsLayoutPanel then leaves the lists where they were.
  const TwipRect results =
      Placement(40, browse.Height + 20, W - 80, H - status.Height - 40 - (browse.Height + 20));
  p.Add("lstJobResults", results);
  p.Add("lstSourcePreview", results);
  p.Add("lstReadMe", results);
  return p;
}

PanelPlaces LoadPanelPlaces() {
  PanelPlaces p;
  p.Add("framLoadType", Place(40, 40, 1800, 800));
  p.Add("framDataType", Place(1900, 40, 1800, 800));
  p.Add("chkAppendLayer", Place(3800, 120, 1200, 240));
  p.Add("frDrillType", Place(40, 900, 5000, 2400));
  return p;
}

// A new rule must be added here to be reached by gsLayoutPanel. For an unknown name `out` is left
// untouched, and shownFlag matters only to the prompt and selection rules.
bool LayoutOfPanel(const std::string& panel, int32_t W, int32_t H, bool shownFlag, PanelPlaces& out) {
  if (panel == "picGridmere")
    out = LayoutGridmere(W, H);
  else if (panel == "picPrompt")
    out = LayoutPrompt(W, H, shownFlag);
  else if (panel == "picPrintReport")
    out = LayoutPrintReport(W, H);
  else if (panel == "picSaveToDB")
    out = LayoutSaveToDB(W, H);
  else if (panel == "picSelection")
    out = LayoutSelection(W, H, shownFlag);
  else if (panel == "picJob")
    out = LayoutJob(W, H);
  else if (panel == "picFileIncludesString")
    out = LayoutFileIncludesString(W, H);
  else if (panel == "picStepRules")
    out = LayoutStepRules(W, H);
  else
    return false;
  return true;
}

bool gsLayoutPanel(const std::string& panel) {
  VentrixState& st = State();
  WindowModel& w = st.window;
  if (!w.Find(panel)) return false;
  const WindowControl& pc = w[panel];
  const int32_t W = static_cast<int32_t>(pc.Width), H = static_cast<int32_t>(pc.Height);
  auto& last = w.laidOutSizes[panel];
  // Only the size is compared, so showing or hiding the prompt type frame or the job combo at an
  // unchanged size does not run the rule again.
  if (last.first == W && last.second == H) return false;
  const bool flag = panel == "picPrompt" ? w["framPromptType"].Visible
                                         : panel == "picSelection" && w["cmbSelection"].Visible;
  PanelPlaces places;
  if (!LayoutOfPanel(panel, W, H, flag, places)) return false;
  // Recorded only once a rule was found, so panels without one leave no size behind as laid out.
  last = {W, H};
  for (const auto& [name, r] : places.All()) {
    if (name == "Rowlex1") {
      // The hosted template control is sized through its own layout object rather than a window
      // control; both sizes must be set before Resize.
      rowlex::RowlexLayout& layout = st.translator.Layout();
      layout.Width = r.Width;
      layout.Height = r.Height;
      st.translator.Resize();
      continue;
    }
    // A placement that fails (only the lower right area's keep their negative sizes) is
    // skipped: the control stays where it was; the others are still made.
    if (r.Fails()) continue;
    WindowControl& c = w[name];
    c.Left = static_cast<float>(r.Left);
    c.Top = static_cast<float>(r.Top);
    c.Width = static_cast<float>(r.Width);
    c.Height = static_cast<float>(r.Height);
  }
  return true;
}

}  // namespace ventrix
