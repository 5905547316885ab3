// The event handlers of the revision manager's controls: the revision, board and version combos
// of both view ports, the report combos and list, the compare grids, the colour-mix menu and the
// three revision toolbars.
#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_report_text.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/report_frame.h"
#include "app/analysis/revision_actions.h"
#include "app/analysis/revision_products.h"
#include "app/base/format_prompt.h"
#include "app/base/grid_helpers.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/base/session.h"
#include "app/model/board_versions.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/change_order.h"
#include "app/probes/probe_selection.h"
#include "app/views/current_item_page.h"
#include "app/views/design_centre.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "app/views/main_find.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Key code that dbgCompare_KeyDown answers with a beep, in the first grid only.
constexpr int32_t kRightArrowKey = 39;

// Builds the text activeControl is compared with: "cmbRevision" and 1 give "cmbRevision(1)". The
// comparison is on the exact string, so whoever sets activeControl has to use the same form.
std::string ComboName(const char* control, int32_t index) {
  return std::string(control) + "(" + std::to_string(index) + ")";
}

// The current-item page's grid shown again with no row selected.
void RefreshUnselected(platform::DataGrid* grid) {
  if (!grid) return;
  gsClearGridSelection(grid);
  grid->Refresh();
}

// Set while a compare grid row is being selected: making it the grid's only selected row raises
// the grid's own selection change, which must not select it again.
bool compareGridRowSelecting = false;

// The current row of a compare grid made its only selected row in the main window: the row's item
// selected, then the board views pointed at it and the current-item page's other grid shown afresh.
void SelectCompareGridRow(int32_t index, platform::DataGrid& grid) {
  if (compareGridRowSelecting) return;
  compareGridRowSelecting = true;
  // The destructor clears the flag on every way out, including the early return below and an
  // exception. A flag left set would make each later row selection return at once.
  struct Done {
    ~Done() { compareGridRowSelecting = false; }
  } done;
  int32_t row = -1;
  if (!gfSelectCurrentGridRowOnly(&grid, row)) return;
  CurrentItemPage& page = CurrentPage();
  // Shared by the two net cases. These pointers hold the nets while the page is handed raw ones,
  // so they must outlive the calls in the switch.
  std::shared_ptr<clsNet> net1, net2;
  switch (index) {
    case 0: gsSelectCompareProbeRow(row); break;
    case 1:
      gsSelectComparePartRow(row);
      // The pair is read from the compare state only after the row has been selected, so the page
      // gets the parts that the state holds for this row and not those of the row before.
      page.SetClickedOnGridPartViews(gCompareShown().SelectedComparePart.get(),
                                     gCompareShown().SelectedComparePart2.get(), "", "");
      RefreshUnselected(page.NetGrid(kNetPinsGrid));
      break;
    case 2:
      gsSelectCompareNetRow(row, net1, net2);
      page.SetClickedOnGridNetViews(net1.get(), net2.get());
      RefreshUnselected(page.PinsGrid(kPartPinsGrid));
      break;
    case 3: gsSelectComparePadRow(row); break;
    case 4: gsSelectCompareBeadRow(row); break;
    case 5: {  // the net list rows
      std::shared_ptr<clsPart> part1, part2;
      std::string pin1, pin2;
      gsSelectCompareTextRow(row, net1, net2, part1, part2, pin1, pin2);
      page.SetClickedOnGridNetViews(net1.get(), net2.get());
      RefreshUnselected(page.PinsGrid(kPartPinsGrid));
      break;
    }
    case kCompareTextGrid: {
      // A report row with a location: the main view turned to the side the look-up gives (1, the
      // top) centred on it, and arrow 1 there on any side.
      std::vector<std::string> captions;
      gsGetGridCaptions(grid, captions);
      int32_t side = 0;
      float x = 0, y = 0;
      gfGetGridRowXY(captions, row, side, x, y);
      // The side starts at 0, so a row for which the look-up sets no side leaves the main view and
      // its arrow as they are.
      if (side == 0) break;
      page.Pointing().TurnView(1, side, x, y);
      page.Pointing().SetArrow1(1, x, y, true);
      break;
    }
    default: break;
  }
}

}  // namespace

// ---- Combos ----

void RevisionManager::cmbRevision_Click(int32_t index) {
  // Any index other than 0 means the second port, so the port is always a valid one for Port() and
  // ViewBoard().
  const int32_t port = index == 0 ? 0 : 1;
  if (!IsActive(ComboName("cmbRevision", port))) return;
  const platform::ComboBox& combo = views_.Port(port).cmbRevision;
  auto product = gfGetProductByName(combo.List(combo.ListIndex()));
  // A name that matches no product ends here, before a view or the current product is touched.
  if (!product) return;
  SetCurrentRevision(product, nullptr, port, false);
  views_.RedrawViewPorts();
  views_.SetQuorvexFocus(port);
  SetRevisionButtonPermissions();
  // Only with both ports on show in the design centre's revision section is there a pair to
  // compare. Elsewhere the new revision is shown and the compare state stays as it was.
  if (DesignCentre::View() == kRevisionDesignView && Program().window.gbSplitView) {
    const auto b1 = ViewBoard(0), b2 = ViewBoard(1);
    // Worked out again because one board of the pair has just changed. The result is kept in the
    // shared compare state, and the branch below depends on it: an aligned pair is compared anew,
    // any other pair loses its old results.
    gCompareState().CBsAligned = gfAreCBsAligned(b1.get(), b2.get());
    if (gCompareState().CBsAligned) {
      gsAlignCompareBoards(b1, b2, false, true);
    } else {
      gfAreSameCBs(b1.get(), b2.get());
      // The earlier compare's pairs, lists and rows go with it; the grids show them gone.
      gsClearCompare();
      RefreshCompareList();
    }
    psSetRevisionManagerCaption();
  }
}

void RevisionManager::cmbCurrentCB_Click(int32_t index) {
  const int32_t port = index == 0 ? 0 : 1;
  const std::string name = ComboName("cmbCurrentCB", port);
  if (!IsActive(name)) return;
  ViewPortControls& controls = views_.Port(port);
  const int32_t listIndex = controls.cmbCurrentCB.ListIndex();
  auto product = gfGetFirstProductInView(controls.view->Key());
  if (listIndex < 0 || !IsActive(name) || !product) return;
  // The entry's item data is the board's ID. Matching on it rather than on the list position keeps
  // the choice right even if the combo's order differs from that of the product's boards.
  const int32_t id = controls.cmbCurrentCB.ItemData(listIndex);
  for (const auto& board : product->CircuitBoards()) {
    if (!board || board->ID() != id) continue;
    views_.SetCurrentCB(product, board, false);
    // The view keeps the side it was showing and moves to the new board's centre. The loop ends
    // with the first board that has the ID.
    controls.view->SetSide(controls.view->Side(), board->XCenter(), board->YCenter());
    return;
  }
}

void RevisionManager::cmbCurrentVersion_Click(int32_t index) {
  const int32_t port = index == 0 ? 0 : 1;
  ViewPortControls& controls = views_.Port(port);
  // A disabled version combo is ignored even when it is the active control.
  if (!IsActive(ComboName("cmbCurrentVersion", port)) || !controls.cmbCurrentVersion.Enabled()) return;
  gfSetCBVersionFromCombo(controls.cmbCurrentVersion, controls.view->CurrentCircuitBoard().get());
  views_.Calls().SetVersionCombos();
  views_.RedrawViewPorts();
}

void RevisionManager::cmbCompareReports_Click(int32_t index) {
  // The index goes straight into the two-element combo array below, without the folding to 0 or 1
  // that the port combos' handlers do, so callers must pass 0 (groups) or 1 (reports).
  if (!IsActive(ComboName("cmbCompareReports", index))) return;
  const int32_t listIndex = cmbCompareReports[static_cast<size_t>(index)].ListIndex();
  if (listIndex < 0) return;
  const int32_t data = cmbCompareReports[static_cast<size_t>(index)].ItemData(listIndex);
  if (index == 0) {
    // The group has to be set first, because the report combo is then filled from the current
    // group. Setting that combo's index to 0 cannot run the reports branch: the active control is
    // still "cmbCompareReports(0)", so a click for index 1 would be turned away.
    gsSetCurrentCompareGroup(data);
    gsFillCompareReportList(cmbCompareReports[1], gfCurrentCompareGroup());
    gsListCompareReport(lsvCompare, 0);
    cmbCompareReports[1].SetListIndex(0);
    // What is saved is the position in the group combo, not the group's item data.
    gsSaveCompareReportGroupSetting(listIndex);
  } else if (data == kCompareListAll) {
    gsListCompareReport(lsvCompare, 0);
  } else if (data == kCompareHardware) {
    gsListCompareReport(lsvCompare, 1);
  } else if (data == kCompareSoftware) {
    gsListCompareReport(lsvCompare, 2);
  } else {
    // Any other item data is itself the report to select. The three reserved values 100, 101 and
    // 102 were taken above and became list modes 0, 1 and 2.
    gsSelectCompareReport(data, lsvCompare);
  }
  Changed();
}

// ---- The report list ----

void RevisionManager::lsvCompare_ItemClick(const std::string& key) {
  if (!lsvCompare.Find(key)) return;
  // The loop walks a copy of the items, so the setters may change the list meanwhile. Clearing all
  // and then setting one keeps a single report checked and selected.
  for (const platform::ListItem& item : std::vector<platform::ListItem>(lsvCompare.Items())) {
    lsvCompare.SetChecked(item.key, false);
    lsvCompare.SetSelected(item.key, false);
  }
  lsvCompare.SetChecked(key, true);
  lsvCompare.SetSelected(key, true);
  // Looked up again, so that the item handed on carries the check and selection just set.
  gsSelectCompareListItem(*lsvCompare.Find(key));
  Changed();
}

void RevisionManager::lsvCompare_ItemCheck(const std::string& key, bool checked) {
  if (!lsvCompare.Find(key)) return;
  for (const platform::ListItem& item : std::vector<platform::ListItem>(lsvCompare.Items())) {
    // The item itself is left out, since its new check state comes from the caller. With checked
    // false it ends up selected but unchecked, and no other item is checked.
    if (item.key == key) continue;
    lsvCompare.SetChecked(item.key, false);
    lsvCompare.SetSelected(item.key, false);
  }
  lsvCompare.SetChecked(key, checked);
  lsvCompare.SetSelected(key, true);
  gsSelectCompareListItem(*lsvCompare.Find(key));
  Changed();
}

// ---- The compare grids ----

void RevisionManager::dbgCompare_GotFocus(int32_t /*index*/) { gridActive = true; }
// gridActive decides whether a row change selects the row's item, see dbgCompare_RowColChange.
// Losing the focus turns that off.
void RevisionManager::dbgCompare_LostFocus(int32_t /*index*/) { gridActive = false; }
// Scrolling turns it off too, so a row change that follows does not move the board views. The next
// focus, mouse press or selection change turns it on again.
void RevisionManager::dbgCompare_Scroll(int32_t /*index*/) { gridActive = false; }

void RevisionManager::dbgCompare_MouseDown(int32_t index, int32_t /*button*/, int32_t /*shift*/, float x, float y) {
  gridActive = true;
  platform::DataGrid* grid = Grid(index);
  if (!grid) return;
  // Records what lies under the pointer; dbgCompare_SelChange reads the compare grid's hit to
  // decide whether the row is to be selected.
  gsSetGridHitAt(*grid, x, y);
}

void RevisionManager::dbgCompare_SelChange(int32_t index) {
  gridActive = true;
  // Acts only on a hit of kind -1, and not on the change that SelectCompareGridRow raises itself.
  // The kind is set to 0 at the end, so one hit selects at most once: a second change without a
  // new hit returns here.
  if (compareGridRowSelecting || gCompareGridHit().ColumnKind != -1) return;
  if (platform::DataGrid* grid = Grid(index)) SelectCompareGridRow(index, *grid);
  gCompareGridHit().ColumnKind = 0;
}

void RevisionManager::dbgCompare_RowColChange(int32_t index) {
  platform::DataGrid* grid = Grid(index);
  if (!grid) return;
  // When the row change comes from within a selection, the guard in SelectCompareGridRow makes
  // this call do nothing. The search position below is still updated, also while the grid is not
  // active: from row 4 the search goes on at 5.
  if (gridActive) SelectCompareGridRow(index, *grid);
  // A search in the compare grid starts after the current row.
  gMainFind().mlFindPos = gfGetGridRow(grid) + 1;
}

void RevisionManager::dbgCompare_KeyDown(int32_t index, int32_t keyCode, int32_t /*shift*/) {
  if (index == 0 && keyCode == kRightArrowKey) Beep();
}

// ---- Menus ----

void RevisionManager::mnuColorMix_Click(int32_t index) {
  // The menu index is used directly as the overlay mode, which knows only 0, 1 and 2.
  if (index < 0 || index > 2) return;
  Program().window.gbSplitView = false;
  // Has to be set before the call, whose argument 1 asks for the overlay but does not say which
  // colour mix.
  overlayMode = index;
  SetRevisionsSingleView(1);
}

// ---- Toolbars ----

void RevisionManager::HighlightProbes(bool on) {
  // The button only mirrors the state; the colours are set even when the toolbar has no such
  // button.
  RevisionButton* button = tbRevisions[0].Find("HighlightProbes");
  if (button) button->value = on ? 1 : 0;
  // Switching on colours the probes the compare has listed, while switching off resets the test
  // points of the current product.
  if (on)
    gsColorCompareProbes(gCompareState().ListedProbes, probeHighlightColor);
  else
    gsSetProductTestPointColors(CurrentSession().CurrentProduct().get(), 0, false);
  views_.RedrawViewPorts();
}

// The toolbar number is not used, the key alone picks the command, so a key must mean the same on
// all three toolbars. Unknown keys fall through to Changed().
void RevisionManager::tbRevisions_ButtonClick(int32_t /*toolbar*/, const std::string& key) {
  if (key == "HighlightProbes") {
    const RevisionButton* button = tbRevisions[0].Find(key);
    // Toggles on the button's value: 1 switches the highlights off, and 0 or a missing button
    // switches them on.
    HighlightProbes(!(button && button->value == 1));
  } else if (key == "RevActionNote") {
    CompareState& state = gCompareState();
    if (reportType_ == 0 && state.CurrentProbe) {
      clsProbe& probe = *state.CurrentProbe;
      const std::string note =
          platform::InputBox("Enter the probe note", "Revision Action Note", probe.ChangeOrder().Note(0));
      // An empty answer keeps the old note and skips Changed(), so a note cannot be emptied this
      // way.
      if (note.empty()) return;
      probe.ChangeOrder().psSetActionNote(0, note);
      // Writes the new text into the change order column of the grid's row, if a hook is set, so
      // the grid need not be filled again for one note.
      if (CompareGridRowHook()) CompareGridRowHook()(kProbeChangeOrderColumn, probe.ChangeOrderDesc());
    } else if (reportType_ == 1 && state.CurrentPart) {
      clsPart& part = *state.CurrentPart;
      const std::string note =
          platform::InputBox("Enter the part note", "Revision Action Note", part.ChangeOrder().Note(0));
      if (note.empty()) return;
      part.ChangeOrder().psSetActionNote(0, note);
      if (CompareGridRowHook()) CompareGridRowHook()(kPartChangeOrderColumn, part.ChangeOrderDesc());
    }
  } else if (key == "ListRecords") {
    gsRefreshCompareReportView();
  } else if (key == "MatchFilter") {
    if (hooks_.showForm) hooks_.showForm("frmMatchFilter", false);
  } else if (key == "Find") {
    // Find from the toolbar starts at the top, whereas a row change sets the position to the row
    // after the current one.
    gMainFind().mlFindPos = 0;
    if (hooks_.find) hooks_.find();
  } else if (key == "NavigateStart" || key == "NavigateUp" || key == "NavigateDown" || key == "NavigateEnd") {
    psMoveCompareGridRow(key == "NavigateStart" ? 0 : key == "NavigateUp" ? 1 : key == "NavigateDown" ? 2 : 3);
  } else if (key == "SplitView") {
    views_.SetSplitView(false);
  } else if (key == "SingleView") {
    SetRevisionsSingleView(0);
  } else if (key == "OverlayMix" || key == "OverlayCancel" || key == "OverlayNormal") {
    overlayMode = key == "OverlayMix" ? 1 : key == "OverlayCancel" ? 2 : 0;
    SetRevisionsSingleView(1);
  } else if (key == "OverlayProbes") {
    SetRevisionsSingleView(2);
  } else if (key == "Merge") {
    const RevisionButton* merge = tbRevisions[0].Find("Merge");
    // The button runs the merge only while it is enabled and its first menu entry is the bead
    // merge. The test for an empty menu must come before front().
    if (merge && merge->enabled && !merge->menu.empty() && merge->menu.front().key == "MAB" && hooks_.mergeBeads)
      hooks_.mergeBeads();
  }
  Changed();
}

void RevisionManager::tbRevisions_ButtonMenuClick(int32_t /*toolbar*/, const std::string& buttonKey,
                                                  const std::string& itemKey) {
  const bool probesOrParts = reportType_ == 0 || reportType_ == 1;
  if (buttonKey == "HighlightProbes") {
    if (itemKey == "HighlightSelectedProbes") {
      HighlightProbes(true);
    } else if (itemKey == "ClearProbesHighlights") {
      HighlightProbes(false);
    } else if (itemKey == "SetHighlightColor") {
      const platform::ColorAnswer answer = platform::Messages().ChooseColor(probeHighlightColor);
      // Cancelling keeps the former colour and leaves the probes as they are.
      if (answer.cancelled) return;
      probeHighlightColor = answer.color;
      gsColorCompareProbes(gCompareState().ListedProbes, probeHighlightColor);
      views_.RedrawViewPorts();
    }
  } else if (buttonKey == "FileSave") {
    if (itemKey == "RF") {
      if (hooks_.showForm) hooks_.showForm("frmFormatPrompt", true);
      psShowReportFormat();
    } else {
      // Only these three keys go on to the command, as "FileSave|CRR" for example. Others return
      // without Changed().
      if (itemKey != "CRR" && itemKey != "CGR" && itemKey != "CLR") return;
      // The compare's own command writes the report, beeps without boards and shows a failure.
      gsRevisionCommand("FileSave|" + itemKey);
    }
  } else if (buttonKey == "ListShow") {
    if (!probesOrParts) return;
    if (itemKey == "LA") {
      gsListCurrentCompareReport(lsvCompare, false);
      listHeader = "Reports: List All";
    } else if (itemKey == "LNZC") {
      gsListCurrentCompareReport(lsvCompare, true);
      listHeader = "Reports: Non-Zero Count Only";
    } else {
      return;
    }
    // The list's first column header names the listing.
    std::vector<platform::ListColumn> columns = lsvCompare.Columns();
    // The columns are changed in a copy and set back as a whole; a list without columns is left
    // alone.
    if (!columns.empty()) {
      columns.front().caption = listHeader;
      lsvCompare.SetColumns(columns);
    }
  } else if (buttonKey == "ListRecords") {
    if (!probesOrParts) return;
    RevisionButton* button = tbRevisions[2].Find("ListRecords");
    if (itemKey == "ListAll" || itemKey == "ActionRequired" || itemKey == "ActionComplete") {
      // A reference into the program's state, so the assignment sets the filter itself:
      // "ActionRequired" gives 1. That happens before the refresh at the end, and even without the
      // button. A key outside the three only refreshes the report with the filter in force.
      int32_t& listFilter = Program().window.listFilter;
      listFilter = itemKey == "ListAll" ? 0 : itemKey == "ActionRequired" ? 1 : 2;
      if (button) {
        button->image = itemKey;
        button->caption = listFilter == 0   ? "List All Records   "
                          : listFilter == 1 ? "Action Required  "
                                              : "Action Complete ";
      }
    }
    gsRefreshCompareReportView();
  } else if (buttonKey == "RevActionNote" || buttonKey == "Action") {
    // The probe report and the part report have their own commands for the same keys; with any
    // other report type nothing is edited.
    if (reportType_ == 0)
      gsEditRevActionNote(buttonKey, itemKey);
    else if (reportType_ == 1)
      gsSetRevAction(buttonKey, itemKey);
  } else if (buttonKey == "List") {
    RevisionButton* button = tbRevisions[1].Find("List");
    if (!button) return;
    if (itemKey == "ListAll") {
      button->image = "ListAll";
      button->caption = "List All      ";
    } else if (itemKey == "ActionRequired") {
      button->image = "ActionRequired";
      button->caption = "Action Required";
    } else if (itemKey == "ActionComplete") {
      button->image = "ActionComplete";
      button->caption = "Action Complete";
    }
  } else if (buttonKey == "FileOpen") {
    if (itemKey == "ANR") RunRevisionMenu(0);
    if (itemKey == "ACBTR") RunRevisionMenu(1);
  } else if (buttonKey == "Merge") {
    if (itemKey == "MAB" && hooks_.mergeBeads) hooks_.mergeBeads();
  } else if (buttonKey == "Align") {
    // The boards are fetched at the moment of the command, since either port may have changed its
    // board since the last alignment.
    const auto b1 = ViewBoard(0), b2 = ViewBoard(1);
    if (itemKey == "AACB") {
      gsAlignCompareBoards(b1, b2, true, false);
    } else if (itemKey == "RCA") {
      // The aligned state is worked out afresh before the call, with the same flags that
      // cmbRevision_Click uses for an aligned pair.
      gCompareState().CBsAligned = gfAreCBsAligned(b1.get(), b2.get());
      gsAlignCompareBoards(b1, b2, false, true);
    } else if (itemKey == "MACB" || itemKey == "MACB2") {
      // Both keys start the interactive alignment; the flag is true for "MACB" and false for
      // "MACB2".
      gsAlignCBsInteractive(b1, b2, itemKey == "MACB");
    } else if (itemKey == "CLRALIGN") {
      gsClearCBsAlignment(b1.get(), b2.get());
    }
  }
  // Reached by each command that did not return early, so the window shows the new button images,
  // captions and lists.
  Changed();
}

}  // namespace qx
