// The bead page's seven toolbars: their buttons and drop-down entries, and what a click or a
// choice does, dispatched on the toolbar and then on the key.
#include <algorithm>

#include "app/analysis/bead_def_report.h"
#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/format_prompt.h"
#include "app/base/layer_regions.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "app/base/unbound_data_grid.h"
#include "app/base/units.h"
#include "app/fixture/board_keepouts.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/polygon_edit.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/bead.h"
#include "app/model/bead_edit.h"
#include "app/model/board_keepout_ops.h"
#include "app/probes/layer_thickness.h"
#include "app/probes/macro_run_state.h"
#include "app/probes/probe_library_state.h"
#include "app/views/bead_design_page.h"
#include "app/views/bead_nudge_prompt.h"
#include "app/views/click_record.h"
#include "app/views/cut_down_drawing.h"
#include "app/views/gerber_load_form.h"
#include "app/views/plates_page.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_bar.h"

namespace qx {

namespace {

using BS = BeadButtonStyle;

// Both the keep-out and the cut-down toolbar share this list. Each key but the last serves three
// ways: as the entry's key, as the image the button takes on when it is chosen, and as the
// direction passed to the nudge routines. Renaming a key therefore means changing the image and
// those routines as well. "SLNV" opens the step prompt and never becomes the button's image.
const std::vector<std::pair<const char*, const char*>>& BeadNudgeDirMenu() {
  static const std::vector<std::pair<const char*, const char*>> m = {{"Nudge Left", "NudgeLeft"},
                                                                     {"Nudge Right", "NudgeRight"},
                                                                     {"Nudge Up", "NudgeUp"},
                                                                     {"Nudge Down", "NudgeDown"},
                                                                     {"Set Nudge Value", "SLNV"}};
  return m;
}

// Works like the direction list, for size changes: the chosen key becomes the image of "NudgeSize"
// and so the next resize command. "SSNV" is the exception and asks for the step. Its text here is
// a default, since NudgeItemText supplies one with the present step in it.
const std::vector<std::pair<const char*, const char*>>& BeadNudgeSizeMenu() {
  static const std::vector<std::pair<const char*, const char*>> m = {{"Expand Width", "ExpandWidth"},
                                                                     {"Contract Width", "ContractWidth"},
                                                                     {"Expand Height", "ExpandHeight"},
                                                                     {"Contract Height", "ContractHeight"},
                                                                     {"Set Nudge Value", "SSNV"}};
  return m;
}

// Any view side other than the bottom counts as 1, so the result can always be passed on as a side
// number. New keep-outs from the markers and cut-down nudges act on this side.
int32_t BeadToolbarViewSide() { return MainView().Side() == qsb::qviSides::qvBottom ? 2 : 1; }

// The board view's pointer while a keep-out or cut-down is drawn: the cross-hair.
constexpr int32_t kBeadDrawPointer = 2;

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The keys are what ButtonClick and MenuClick compare against: a key changed here
// without its branch there leaves a button that does nothing.
const std::vector<BeadToolButton>& BeadToolbar(int32_t toolbar) {
  // The position in this list is the toolbar number used throughout the page, so a bar may not be
  // inserted or moved without renumbering the switches. The count of seven must also match the
  // sizes of images_ and pressed_.
  static const std::vector<std::vector<BeadToolButton>> bars = {
      // 0: Place page.
      {{"Run",
        BS::Drop,
        "Run Place Beads",
        "Run",
        {{"Place Beads On All Nets", "PBOA"},
         {"Place Beads On Selected Nets", "PBOS"},
         {"Place Beads On Current Net", "PBOC"},
         {"Place Bead At Mark 1", "PBMK1"}}},
       {"",
        BS::Drop,
        "",
        "PBBS",
        {{"Place Beads On Both Sides", "PBBS"},
         {"Place Beads On Top Side", "PBTO"},
         {"Place Beads On Bottom Side", "PBBO"}}},
       {"PadSpacing", BS::Plain, "Set Spacing Variables", "PadSpacing", {}},
       {"INCN", BS::Check, "Include No Connect Nets", "NCN", {}},
       {"ISN", BS::Check, "Include Boundary Scanned Nets", "Scanned", {}},
       {"Undo", BS::Plain, "", "Undo", {}},
       {"Delete",
        BS::Drop,
        "",
        "Scissors",
        {{"Delete Selected Beads", "DSB"},
         {"Delete All Beads On Top Layer", "DBOTL"},
         {"Delete All Beads On Bottom Layer", "DBOBL"},
         {"Delete Un-Probed Beads", "DUPB"},
         {"-", "-"},
         {"Clear Bead Selections", "CBS"}}},
       {"Keepout",
        BS::Drop,
        "",
        "Keepout",
        {{"Draw Bead Keepout", "DKO"},
         {"Add Bead Keepout From Mark 1 to 2", "AKOMK12"},
         {"Delete Selected Keepouts", "DSKO"}}},
       {"Open", BS::Plain, "Open Beads Definition File", "FileOpen", {}},
       {"FileSave",
        BS::Drop,
        "Save Beads Reports",
        "FileSave",
        {{"Beads Report", "PBR"},
         {"Listed Beads Report", "LBDR"},
         {"Beads Summary Report", "SBRF"},
         {"Bead Nets Report", "SCBNR"},
         {"-", "-"},
         {"Format", "RF"}}},
       {"Defaults", BS::Plain, "Edit Bead Defaults", "Default", {}},
       {"BeadEdit", BS::Plain, "Edit Beads Design", "BeadEdit", {}},
       {"Stencil", BS::Plain, "Paste Stencil Settings", "Stencil", {}},
       {"Layers", BS::Plain, "Layer Thickness Settings", "LayerThickness", {}}},
      // 1: Stencil page.
      {{"Run",
        BS::Drop,
        "Refresh Installed Beads List",
        "Run",
        {{"Refresh Installed Beads List", "RIBL"},
         {"Fix Bead Mask Layers", "FBML"},
         {"Build Bead Mask Layers (Preserve Existing Size)", "BMLPE"}}},
       {"Undo", BS::Plain, "", "", {}},
       {"RegistrationError", BS::Check, "Show Registration Error", "BeadOffset", {}},
       {"FileSave",
        BS::Drop,
        "Print Gerber Mask Reports",
        "FileSave",
        {{"Print Bead Gerber Masks", "PBGM"}, {"Print Bead PadStack Report", "PBPSR1"}}},
       {"Stencil", BS::Plain, "Paste Stencil Settings", "Stencil", {}},
       {"Layers", BS::Plain, "Layer Thickness Settings", "LayerThickness", {}}},
      // 2: Analyze page.
      {{"RunAnalysis", BS::Plain, "Run Before And After Bead Analysis", "Run", {}},
       {"Vias", BS::Check, "Exclude Vias", "IncludeVias", {}},
       {"SetAnalysisMacro", BS::Plain, "Set Analysis Macro", "FileOpen2", {}},
       {"FileSave",
        BS::Drop,
        "Save Beads Analysis Report",
        "FileSave",
        {{"Save Beads Analysis Report", "SBAR"}, {"Save Tab Delimited Beads Analysis Report", "STDBAR"}}}},
      // 3: Keepouts page.
      {{"DrawRectKeepout",
        BS::Drop,
        "",
        "DrawRectKeepout",
        {{"Draw Rectangular Keepout", "DKO"}, {"Add Keepout From Mark 1 To 2", "AKOMK12"}}},
       {"DrawPolygonKeepout",
        BS::Drop,
        "Draw Polygon Keepout",
        "PolyGonKeepout",
        {{"Start New Polygon Keepout", "DrawPolygon"},
         {"Start Polygon Keepout From Mark 1 to 2", "StartMarks"},
         {"Add Line From Vertex    Shift+F8", "AddLine"},
         {"Add Line To Mark 1      Shift+F9", "AddToMark1"}}},
       {"DeleteKeepouts",
        BS::Drop,
        "Delete Keepouts",
        "Scissors",
        {{"Delete Selected Keepouts", "DSKO"},
         {"Delete Top Keepouts", "DTKO"},
         {"Delete Bottom Keepouts", "DBKO"}}},
       {"NudgeDir", BS::Drop, "Nudge Keepout Location", "NudgeLeft", BeadNudgeDirMenu()},
       {"NudgeSize", BS::Drop, "Nudge Keepout Size", "ExpandWidth", BeadNudgeSizeMenu()}},
      // 4: Cut Down Areas page (the polygon from the markers carries no action and is not offered).
      {{"DrawRectCutDown",
        BS::Drop,
        "Draw Rectangular Cut Down",
        "RectCutDown",
        {{"Draw Rectangular Cut Down ", "DRCD"}, {"Add Cut Down From Mark 1 To 2", "ACDMK12"}}},
       {"DrawPolygonCutDown",
        BS::Drop,
        "Draw Polygon Cut Down",
        "PolyGonCutDown",
        {{"Start New Polygon Cut Down", "DPGCD"},
         {"Add Line From Vertex    Shift+F8", "AddLine"},
         {"Add Line To Mark 1      Shift+F9", "AddToMark1"}}},
       {"DeleteCutDowns",
        BS::Drop,
        "Delete Selected Cut Downs",
        "Scissors",
        {{"Delete Selected Cut Downs", "DSCD"},
         {"Delete Top Cut Downs", "DTCD"},
         {"Delete Bottom Cut Downs", "DBCD"}}},
       {"NudgeDir", BS::Drop, "Nudge Keepout Location", "NudgeLeft", BeadNudgeDirMenu()},
       {"NudgeSize", BS::Drop, "Nudge Keepout Size", "ExpandWidth", BeadNudgeSizeMenu()}},
      // 5: the list mode over the nets list.
      {{"ListNets", BS::Group, "List Nets", "", {}}, {"ListBeads", BS::Group, "List Beads", "", {}}},
      // 6: the Gerber page no tab shows (its menu entries carry no action).
      {{"Run",
        BS::Drop,
        "Run Place Beads",
        "Run",
        {{"Place Beads On All Nets", "PBOA"},
         {"Place Beads On Selected Nets", "PBOS"},
         {"Place Beads On Current Net", "PBOC"}}},
       {"Open", BS::Plain, "Load Gerber Mask Layers", "FileOpen2", {}},
       {"FileSave",
        BS::Drop,
        "Save Beads Definition File",
        "FileSave",
        {{"Print Beads Definition File", "SBDF"},
         {"Print Beads Overview Report File", "SBRF"},
         {"Print Selected Beads Net Report", "SSBNR"},
         {"Print Complete Bead Nets Report", "SCBNR"},
         {"Print Mask Reports", "PMR"}}},
       {"Defaults", BS::Plain, "Edit Bead Defaults", "Default", {}}}};
  static const std::vector<BeadToolButton> none;
  // An unknown toolbar number gives an empty list rather than an error, so loops over the result
  // simply do not run.
  return toolbar >= 0 && toolbar < 7 ? bars[static_cast<size_t>(toolbar)] : none;
}

// Looks first at the images set while the page runs, then at the default in the button table. For
// "NudgeDir" on toolbar 3 the answer is "NudgeLeft" until the user picks "NudgeUp" from the menu,
// and "NudgeUp" from then on. The nudge handlers use this answer as their command, so it is state
// and not just decoration.
std::string BeadDesignPage::ButtonImage(int32_t toolbar, const std::string& key) const {
  if (toolbar < 0 || toolbar >= 7) return {};
  // A stored image wins even when it is an empty string; the default is used only when no entry
  // exists for the key.
  for (const auto& [k, image] : images_[static_cast<size_t>(toolbar)])
    if (k == key) return image;
  // The keyless button of toolbar 0 is found here with an empty key, which works because no other
  // button of that bar has an empty key.
  for (const BeadToolButton& b : BeadToolbar(toolbar))
    if (key == b.key) return b.image;
  return {};
}

std::string BeadDesignPage::NudgeItemText(int32_t toolbar, const std::string& item) const {
  // Only the keep-out and cut-down bars carry the step entries, and both read the same pair of
  // steps, so a step set from one bar shows on the other too.
  if (toolbar != 3 && toolbar != 4) return {};
  if (item == "SLNV") return PlatesPage::NudgeValueText(gBeadNudgeValues().location);
  if (item == "SSNV") return PlatesPage::NudgeValueText(gBeadNudgeValues().size);
  return {};
}

// Unlike images, pressed states have no default in the table: a button counts as released until it
// has been recorded as pressed.
bool BeadDesignPage::ButtonPressed(int32_t toolbar, const std::string& key) const {
  if (toolbar < 0 || toolbar >= 7) return false;
  const auto& p = pressed_[static_cast<size_t>(toolbar)];
  return std::find(p.begin(), p.end(), key) != p.end();
}

namespace {

// Keeps at most one entry for each key by overwriting an existing one. ButtonImage returns the
// first match, so a second entry for a key would never be seen.
void BeadSetImage(std::vector<std::pair<std::string, std::string>>& images, const std::string& key,
                  std::string image) {
  for (auto& [k, v] : images)
    if (k == key) {
      v = std::move(image);
      return;
    }
  images.emplace_back(key, std::move(image));
}

// Treats the list as a set: pressing twice stores the key once, and releasing a key that is not
// there does nothing. Because there are no duplicates, a single erase is enough to release a
// button.
void BeadSetPressed(std::vector<std::string>& pressed, const std::string& key, bool on) {
  const auto it = std::find(pressed.begin(), pressed.end(), key);
  if (on && it == pressed.end()) pressed.push_back(key);
  if (!on && it != pressed.end()) pressed.erase(it);
}

// The layer thickness window's cut-down commands on the current board (held only for the call,
// so that no closed board is kept).
template <typename F>
bool WithBeadCutDownCommands(F&& f) {
  // The callers in this file leave before this point when there is no current board, so the
  // commands object is given a board to work on.
  frmLayerThickness commands;
  commands.SetCB(CurrentSession().CurrentBoard());
  return f(commands);
}

// "Fix Bead Mask Layers": the design lays the openings again. A side without its mask layers
// makes the repair fail; that step is skipped, and the refresh and the views still follow.
void BeadFixMaskPads(clsBeadEdit& edit) {
  // Only failures derived from std::exception are swallowed; anything else still reaches the
  // caller.
  try {
    edit.FixPads();
  } catch (const std::exception&) {
  }
}

}  // namespace

// Records the look of the button and nothing more: it does not run the button's action, change the
// net switches or call Changed(), so a caller that needs those has to see to them itself.
void BeadDesignPage::SetButtonState(int32_t toolbar, const std::string& key, bool pressed, const std::string& image) {
  if (toolbar < 0 || toolbar >= 7) return;
  const auto tb = static_cast<size_t>(toolbar);
  BeadSetPressed(pressed_[tb], key, pressed);
  BeadSetImage(images_[tb], key, image);
}

// Records a check button's new state, deals with the two form buttons shared by toolbars 0 and 1,
// and then dispatches on the toolbar. A branch that cannot act, for want of a board or an editor,
// breaks out of the switch instead of returning, so Changed() still runs.
void BeadDesignPage::ButtonClick(int32_t toolbar, const std::string& key, bool pressed) {
  if (toolbar < 0 || toolbar >= 7) return;
  const auto tb = static_cast<size_t>(toolbar);
  const auto board = CurrentSession().CurrentBoard();
  clsBeadEdit* edit = Editor();
  BeadToolButton const* def = nullptr;
  for (const BeadToolButton& b : BeadToolbar(toolbar))
    if (key == b.key) def = &b;
  // The state is stored before the dispatch so that handlers and later clicks can ask
  // ButtonPressed for it, as "RunAnalysis" does for "Vias". Plain, drop and group buttons are not
  // recorded here; the group on toolbar 5 sets its own state.
  if (def && def->style == BeadButtonStyle::Check) BeadSetPressed(pressed_[tb], key, pressed);
  // The windows opened from the toolbars.
  if ((toolbar == 0 || toolbar == 1) && (key == "Stencil" || key == "Layers")) {
    // These forms are opened only when the page has an editor. The return skips Changed(), as
    // nothing on the page itself has altered.
    if (edit && hooks_.showForm)
      hooks_.showForm(key == "Stencil" ? "frmStencilSettings" : "frmLayerThickness");
    return;
  }
  switch (toolbar) {
    case 0:
      if (key == "Run") {
        RunPlaceBeads(0);
      } else if (key == "PadSpacing") {
        if (hooks_.showForm) hooks_.showForm("frmDFTSettings");
      } else if (key == "Open") {
        if (EditorGuard()) OpenBeadDefinitionFile(true);
      } else if (key == "INCN") {
        clsBeadEdit::IncludeNoConnectNetsSwitch() = !pressed;
        BeadSetImage(images_[tb], key, pressed ? "ENCN" : "NCN");
        if (edit) edit->RefreshBeadCountsListView(List(kBeadCountsList));
      } else if (key == "ISN") {
        // The switch belongs to the class and not to one editor, so it is set even when the page
        // has no editor; only the list refresh needs one.
        clsBeadEdit::IncludeScannedNetsSwitch() = pressed;
        if (edit) edit->RefreshBeadCountsListView(List(kBeadCountsList));
      } else if (key == "Defaults" || key == "BeadEdit") {
        if (hooks_.showForm) hooks_.showForm(key == "Defaults" ? "frmBeadDefaults" : "frmBeadDef");
      }
      break;
    case 1:
      if (key == "Run") {
        if (EditorGuard()) RefreshInstalledBeads(false);
      } else if (key == "FileSave") {
        if (hooks_.showForm) hooks_.showForm("frmBeadMaskPrint");
      } else if (key == "RegistrationError" && edit) {
        edit->ShowRegistrationError = pressed;
        RepaintPicture();
      }
      break;
    case 2:
      if (key == "RunAnalysis") {
        // The null test comes first because the run below calls through edit directly.
        if (!edit || !EditorGuard()) break;
        // The engine leaves vias out while the analysis runs with "Vias" pressed; the run puts
        // its switches back on every path.
        const bool exclude = ButtonPressed(2, "Vias");
        // The text is taken when a run starts and not when "Vias" is toggled, so a toggle after
        // the run does not relabel the results already listed.
        viasMode_ = exclude ? "Exclude Vias" : "Include Vias";
        ProbeLib().macroRuns.ExcludeViaPads = exclude;
        MainWindow().ShowProgressBar("Analyzing Bead Counts", true);
        // Stands in when the main window has no bar installed, since RunAnalysis takes a reference
        // and must be given one. It has to outlive the run, which is why it is declared outside
        // the try block.
        platform::ProgressBar ownBar;
        platform::ProgressBar* bar = MainProgressBar();
        platform::ProgressBar& progress = bar ? *bar : ownBar;
        try {
          edit->RunAnalysis(List(kBeadAnalysisList), progress);
        } catch (...) {
          // Any failure, of whatever type, must hide the progress bar and clear the via switch
          // before it travels on. The switch lives in the probe library's shared state, so leaving
          // it set would affect later macro runs. The rethrow also means Changed() is not reached.
          MainWindow().ShowProgressBar("", false);
          ProbeLib().macroRuns.ExcludeViaPads = false;
          throw;
        }
        MainWindow().ShowProgressBar("", false);
        ProbeLib().macroRuns.ExcludeViaPads = false;
      } else if (key == "FileSave") {
        PrintBeadsAnalysisReport(0);
      } else if (key == "Vias") {
        BeadSetImage(images_[tb], key, pressed ? "ExcludeVias" : "IncludeVias");
      } else if (key == "SetAnalysisMacro" && edit) {
        CommonDialog dialog;
        const std::string path = gfGetFileNameByKind(dialog, "BeadAnalysis", true, "");
        // An empty path means no file was chosen; the macro loaded earlier and its caption stay as
        // they are.
        if (path.empty()) break;
        if (gfIsTarnwickFile(path)) {
          edit->LoadAnalysisMacro(path);
          // The caption is built from the name the editor holds after loading, not from the path
          // that was picked. A file that fails the check leaves both untouched.
          templateCaption_ = "Analysis Macro: " + edit->AnalysisMacroFile;
        } else {
          platform::MsgBox(path + " is not a Ruvavudez Macro File!", platform::MsgBoxStyle::OK,
                           "Load Quorvex Ruvavudez Macro File");
        }
      }
      break;
    case 3:
      if (!board) break;
      if (key == "DrawRectKeepout") {
        // The "DKO" menu entries on toolbars 0 and 3 use the same mode number, so button and entry
        // start the same drawing. A change to one has to be made in all three places.
        MainWindow().SetCursor(64, kBeadDrawPointer);
      } else if (key == "DrawPolygonKeepout") {
        MainWindow().SetCursor(65, kBeadDrawPointer);
      } else if (key == "NudgeSize" || key == "NudgeDir") {
        // The move and size act on every selected keep-out, whatever its kind.
        if (gfCountSelectedKeepOuts(board.get(), 0) > 0) CurrentSession().SetProjectChanged(true);
        // The button's present image is the command. After "ExpandHeight" has been chosen from the
        // menu, a click here passes "ExpandHeight" together with the size step, while "NudgeDir"
        // passes its own image with the location step.
        if (key == "NudgeSize")
          gsResizeSelectedKeepOuts(board.get(), ButtonImage(3, key), gBeadNudgeValues().size);
        else
          gsNudgeSelectedKeepOuts(board.get(), ButtonImage(3, key), gBeadNudgeValues().location);
        MainWindow().RedrawViewPorts();
      } else if (key == "DeleteKeepouts") {
        AfterKeepoutDelete(gfDeleteSelectedKeepOuts(board.get(), true, 2));
      }
      break;
    case 4:
      if (!board) break;
      if (key == "DrawRectCutDown" || key == "DrawPolygonCutDown") {
        // 63 starts the rectangle and 67 the polygon; CutDownMenu passes the same two numbers for
        // "DRCD" and "DPGCD".
        WithBeadCutDownCommands(
            [&](frmLayerThickness& c) { return c.StartCutDownDrawing(key == "DrawRectCutDown" ? 63 : 67); });
      } else if (key == "NudgeSize" || key == "NudgeDir") {
        // Cut-downs are changed on the side in view only. The routines report how many they
        // changed, so the project is marked after the call, where the keep-out branch has to count
        // the selection beforehand.
        const int32_t changed =
            key == "NudgeSize" ? gfResizeSelectedCutDowns(board.get(), BeadToolbarViewSide(), ButtonImage(4, key),
                                                          gBeadNudgeValues().size)
                               : gfNudgeSelectedCutDowns(board.get(), BeadToolbarViewSide(), ButtonImage(4, key),
                                                         gBeadNudgeValues().location);
        if (changed > 0) CurrentSession().SetProjectChanged(true);
        MainWindow().RedrawViewPorts();
      } else if (key == "DeleteCutDowns") {
        AfterCutDownDelete(gfDeleteSelectedCutDowns(board.get(), true));
      }
      break;
    case 5:
      if (key == "ListBeads" || key == "ListNets") {
        // Assigning a one-element list releases the other button of the group in the same step, so
        // exactly one of the two is pressed after a click.
        pressed_[tb] = {key};
        countsListMode_ = key == "ListBeads" ? 1 : 0;
        if (edit) {
          // The list is set up for the chosen mode first, and the refresh after this block then
          // works on that set-up; the order matters when the mode changes.
          if (countsListMode_ == 1)
            edit->InitBeadsCountListView(List(kBeadCountsList));
          else
            edit->InitBeadsOnNetsListView(List(kBeadCountsList));
        }
      }
      if (edit) edit->RefreshBeadCountsListView(List(kBeadCountsList));
      break;
    case 6:
      // The Gerber window loads the board's mask layers: view 1, on the current board.
      if (key == "Open" && hooks_.showForm) {
        // The form is shown before its view and board are set. There is no board test here as
        // there is for toolbars 3 and 4, so SetCB can be given a null board.
        hooks_.showForm("frmGerber");
        gfrmGerber().SetView(true);
        gfrmGerber().SetCB(board);
      }
      break;
    default: break;
  }
  // Reached from each case of the switch, including those that broke out early, so the window
  // redraws pressed states and images even when the action itself was refused.
  Changed();
}

// Dispatches on the entry's key alone, without the button it came from, so apart from the "-"
// separators the keys must stay unique across all menus of toolbar 0. A key that matches no branch
// does nothing.
void BeadDesignPage::PlaceMenu(const std::string& key) {
  clsBeadEdit* edit = Editor();
  if (key == "PBOA" || key == "PBOS" || key == "PBOC") {
    // Gives 0 for all nets, 1 for selected and 2 for the current net, the numbering RunPlaceBeads
    // expects. A click on the button itself passes 0.
    RunPlaceBeads(key == "PBOA" ? 0 : key == "PBOS" ? 1 : 2);
  } else if (key == "PBMK1") {
    if (!edit || !EditorGuard()) return;
    edit->PlaceBeadAtMark1(MainView(), &List(kBeadCountsList), &List(kInstalledBeadsList));
    RefreshGrid(kBeadsOnSideGrid);
    MainWindow().RedrawViewPorts();
  } else if (key == "PBBS" || key == "PBTO" || key == "PBBO") {
    // The side button has no key, so its image is stored under the empty key. Its default image
    // "PBBS" agrees with the starting value 3 of placeSide_; the two need to be kept in step.
    BeadSetImage(images_[0], "", key);
    // 1 is the top and 2 the bottom, as in PlaceBeadsOnSide, and 3 stands for both. "PBTO" thus
    // gives 1. The choice takes effect on a later run and places nothing by itself.
    placeSide_ = key == "PBBS" ? 3 : key == "PBTO" ? 1 : 2;
  } else if (key == "DSB" || key == "DBOTL" || key == "DBOBL" || key == "DUPB") {
    if (!edit || !EditorGuard()) return;
    // The index tells RunEditBeadsMenu which beads to delete: 0 selected, 1 top, 2 bottom, 3
    // un-probed. "DBOBL", for example, falls through two tests and gives 2.
    const int32_t index = key == "DSB" ? 0 : key == "DBOTL" ? 1 : key == "DBOBL" ? 2 : 3;
    edit->RunEditBeadsMenu(index, TraceLengthRows(), Grid(kTraceLengthsGrid), Grid(kBeadsOnSideGrid),
                           &List(kBeadCountsList));
    RefreshInstalledBeads(false);
  } else if (key == "CBS") {
    if (!edit) return;
    edit->ClearSelectedBeads();
    MainWindow().RedrawViewPorts();
  } else if (key == "PBR" || key == "LBDR") {
    if (!edit) return;
    const int32_t format = gfReportFormat();
    const std::string units = gfGetUnitsLabel(Program().tables.gDisplayUnits, false);
    const bool column = format == 1;
    // Format 1 is laid out in columns and needs no delimiter; format 2 is tab separated and any
    // other value gives commas. With format 2, column is false and delim is a tab.
    const std::string delim = format == 1 ? "" : format == 2 ? "\t" : ",";
    const bool shown = key == "PBR" ? edit->PrintBeadsReport(column, units, delim)
                                    : edit->PrintListedBeadsReport(column, units, delim);
    // The viewer opens only when the report routine returns true, so a report that was not
    // produced does not bring up the print form.
    if (shown && hooks_.showForm) hooks_.showForm("frmGeneralPrint");
  } else if (key == "SBRF") {
    PrintBeadsSummaryReport();
  } else if (key == "SCBNR") {
    if (edit && edit->PrintSelectedNetsItem(List(kBeadCountsList), true) && hooks_.showForm)
      hooks_.showForm("frmGeneralPrint");
  } else if (key == "RF") {
    if (hooks_.showForm) hooks_.showForm("frmFormatPrompt");
  } else if (key == "DKO") {
    if (CurrentSession().CurrentBoard()) MainWindow().SetCursor(64, kBeadDrawPointer);
  } else if (key == "AKOMK12") {
    KeepoutFromMarkers(false);
  } else if (key == "DSKO") {
    if (const auto board = CurrentSession().CurrentBoard())
      AfterKeepoutDelete(gfDeleteSelectedKeepOuts(board.get(), true, 2));
  }
}

// Turns the rectangle between marks 1 and 2 into a bead keep-out on the side in view. With polygon
// set, the new outline also becomes the current polygon and the cursor goes into a drawing mode,
// so the user can carry on from it.
void BeadDesignPage::KeepoutFromMarkers(bool polygon) {
  const auto board = CurrentSession().CurrentBoard();
  clsBeadEdit* edit = Editor();
  if (!board || !edit) return;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  qsb::qviSides side = qsb::qviSides::qvNone;
  // The markers are read before anything is altered, so a failure here leaves the board, its
  // selection and the grids as they were.
  if (!gfGetMarkers(MainView(), polygon ? "Start Bead Keepout Draw" : "Add Bead Keepout", x1, y1, x2, y2,
                    side))
    return;
  gsUnselectKeepOuts(board.get(), 4);
  const auto keepOut =
      edit->AddBeadKeepout(board.get(), BeadToolbarViewSide(), x1, y1, x2, y2, "BDKeepout", polygon ? 7 : 2);
  // The project is marked only when a keep-out was really added; a null result leaves the mark
  // alone.
  if (keepOut) CurrentSession().SetProjectChanged(true);
  if (polygon && keepOut && keepOut->pfHasOutline()) {
    // This pointer refers to the outline inside the keep-out but shares ownership of the keep-out
    // itself. The outline therefore cannot be destroyed while it is the current polygon, even if
    // the keep-out is taken off the board. Making a separate owner for the outline would free it
    // twice.
    gsSetCurrentPolygon(std::shared_ptr<qsb::GCPolyGon>(keepOut, &keepOut->Outline()));
    MainWindow().SetCursor(66, kBeadDrawPointer);
  }
  // The grids are refreshed even when no keep-out was added, because the unselect above has
  // already touched the selection they mirror. Refilling comes before the sync, which marks rows
  // that must already be there.
  RefreshGrid(kTopKeepoutGrid);
  RefreshGrid(kBottomKeepoutGrid);
  SyncKeepoutGridSelections();
  MainWindow().RedrawViewPorts();
}

// Common ending of each keep-out deletion. A count of zero or less means nothing was deleted, or
// there was no board, and then the project is not marked as changed and nothing is redrawn.
void BeadDesignPage::AfterKeepoutDelete(int32_t removed) {
  if (removed <= 0) return;
  CurrentSession().SetProjectChanged(true);
  MainWindow().RedrawViewPorts();
  RefreshGrid(kTopKeepoutGrid);
  RefreshGrid(kBottomKeepoutGrid);
  SyncKeepoutGridSelections();
}

// The counterpart for cut-downs. It also refreshes the installed beads, which the keep-out version
// does not, and does so before the views are redrawn.
void BeadDesignPage::AfterCutDownDelete(int32_t removed) {
  if (removed <= 0) return;
  CurrentSession().SetProjectChanged(true);
  RefreshInstalledBeads(false);
  MainWindow().RedrawViewPorts();
  RefreshGrid(kTopCutDownGrid);
  RefreshGrid(kBottomCutDownGrid);
  SyncCutDownGridSelections();
}

// Serves toolbar 3 in full, and for toolbar 4 the entries both bars have in common: the nudge
// menus and the two polygon line commands. The toolbar number selects whose images are changed, so
// each bar remembers its own direction.
void BeadDesignPage::KeepoutMenu(int32_t toolbar, const std::string& button, const std::string& key) {
  const auto board = CurrentSession().CurrentBoard();
  const auto tb = static_cast<size_t>(toolbar);
  if (button == "NudgeDir") {
    if (key == "SLNV") {
      // True asks for the location step and false, further down, for the size step. The button
      // keeps its image, so the direction chosen earlier stays in force.
      gfPromptBeadNudgeStep(true);
    } else {
      // Choosing a direction moves nothing yet: it arms the button, and the next click on it does
      // the nudge.
      BeadSetImage(images_[tb], button, key);
    }
    MainWindow().RedrawViewPorts();
    return;
  }
  if (button == "NudgeSize") {
    if (key == "SSNV") {
      gfPromptBeadNudgeStep(false);
    } else {
      BeadSetImage(images_[tb], button, key);
    }
    return;
  }
  // These keys are handled ahead of the toolbar test because the cut-down menu forwards them here
  // as well. They work on the current polygon, whichever kind of area it belongs to, and do
  // nothing when there is none.
  if (key == "AddLine" || key == "AddToMark1") {
    const auto polygon = gfCurrentPolygon();
    if (!polygon) return;
    if (key == "AddLine")
      gsAddLineToPolygon(polygon, 0, true);
    else
      gsAddLineToMark(polygon, 1, 0);
    MainWindow().RedrawViewPorts();
    return;
  }
  // From here on the entries act on keep-outs, so a key forwarded from the cut-down bar must not
  // get any further.
  if (toolbar != 3) return;
  if (key == "DKO" || key == "DrawPolygon") {
    if (board) MainWindow().SetCursor(key == "DKO" ? 64 : 65, kBeadDrawPointer);
  } else if (key == "AKOMK12") {
    KeepoutFromMarkers(false);
  } else if (key == "StartMarks") {
    KeepoutFromMarkers(true);
  } else if (key == "DSKO") {
    // Without a board a count of 0 is passed, which AfterKeepoutDelete ignores.
    AfterKeepoutDelete(board ? gfDeleteSelectedKeepOuts(board.get(), true, 2) : 0);
  } else if (key == "DTKO" || key == "DBKO") {
    AfterKeepoutDelete(board ? gfDeleteKeepOutsOnSide(board.get(), 2, key == "DTKO" ? 1 : 2, true) : 0);
  }
}

void BeadDesignPage::CutDownMenu(const std::string& button, const std::string& key) {
  const auto board = CurrentSession().CurrentBoard();
  // The direction, change and step entries need no board; the rest do nothing without one.
  if (button == "NudgeDir" || button == "NudgeSize") {
    KeepoutMenu(4, button, key);
    return;
  }
  if (!board) return;
  if (key == "DRCD" || key == "DPGCD") {
    WithBeadCutDownCommands(
        [&](frmLayerThickness& c) { return c.StartCutDownDrawing(key == "DRCD" ? 63 : 67); });
  } else if (key == "ACDMK12") {
    // The follow-up runs only when an area was added. The grids are refilled before their
    // selections are synced, and the mask layers are flagged as out of date because the new area
    // is not in them yet.
    if (WithBeadCutDownCommands([](frmLayerThickness& c) { return c.AddCutDownFromMarkers(); })) {
      gsSelectCutDownMaskLayer();
      RefreshGrid(kTopCutDownGrid);
      RefreshGrid(kBottomCutDownGrid);
      SyncCutDownGridSelections();
      Program().maskLayersOutOfDate = true;
    }
  } else if (key == "DSCD") {
    AfterCutDownDelete(gfDeleteSelectedCutDowns(board.get(), true));
  } else if (key == "DTCD" || key == "DBCD") {
    AfterCutDownDelete(gfDeleteCutDownsOnSide(board.get(), key == "DTCD" ? 1 : 2, true));
  } else {
    // What is left, such as "AddLine" and "AddToMark1", is shared with the keep-out bar;
    // KeepoutMenu drops any key it does not handle for toolbar 4.
    KeepoutMenu(4, button, key);
  }
}

// Routes a drop-down choice to its toolbar's handler. Toolbars without a case here do nothing but
// still reach Changed().
void BeadDesignPage::MenuClick(int32_t toolbar, const std::string& button, const std::string& key) {
  clsBeadEdit* edit = Editor();
  switch (toolbar) {
    case 0: PlaceMenu(key); break;
    case 1:
      if (key == "RIBL") {
        if (EditorGuard()) RefreshInstalledBeads(false);
      } else if (key == "FBML" || key == "BMLPE") {
        if (!edit || !EditorGuard()) break;
        if (key == "FBML") {
          // A failed repair does not stop the sequence: the installed beads are refreshed and the
          // views renewed, so the page shows whatever state the repair left.
          BeadFixMaskPads(*edit);
          RefreshInstalledBeads(false);
        } else {
          edit->MakeMaskLayers(false, 1, false);
        }
        RenewViews();
      } else if (key == "PBGM") {
        if (hooks_.showForm) hooks_.showForm("frmBeadMaskPrint");
      } else if (key == "PBPSR1") {
        // The writer shows the viewer itself; without a bead editor it shows nothing.
        psPrintBeadDefReport(edit, gfGetDelimiter(gfReportFormat()));
      }
      break;
    case 2:
      if ((key == "SBAR" || key == "STDBAR") && edit) {
        // The mask layers are made before the report is printed, a step the button's own click
        // leaves out. "STDBAR" then prints with format 1 and "SBAR" with 0, the format the click
        // uses.
        edit->MakeMaskLayers(false, 1, false);
        PrintBeadsAnalysisReport(key == "STDBAR" ? 1 : 0);
        MainWindow().RedrawViewPorts();
      }
      break;
    case 3:
      // The guard covers the whole menu, so even the nudge entries, which need no board, are
      // refused when it fails.
      if (EditorGuard()) KeepoutMenu(3, button, key);
      break;
    case 4:
      if (EditorGuard()) CutDownMenu(button, key);
      break;
    default: break;
  }
  Changed();
}

}  // namespace qx
