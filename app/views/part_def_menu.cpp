/*
 * Sets up the part pop-up, shows it and carries out the chosen item on the part. The chosen item
 * arrives as a number in MenuChoices() and the two check marks as flags in PopupMenus(), and
 * RunPartDefMenu reads both once Popup has returned. The order is therefore fixed: clear the
 * choice slots, fill captions and marks from the part, show the menu, run the choice. The
 * file-local helpers do the population and drill work and redraw the views when they have changed
 * something.
 */
#include "app/views/part_def_menu.h"

#include <memory>
#include <string>

#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/fixture/drill_defs.h"
#include "app/fixture/part_cutouts.h"
#include "app/fixture/plate_clipboard.h"
#include "app/fixture/plate_holes.h"
#include "app/fixture/plates.h"
#include "app/model/board_versions.h"
#include "app/model/dft_pads.h"
#include "app/model/part_selection.h"
#include "app/model/plate_lookups.h"
#include "app/model/tester_rules.h"
#include "app/tree/node_refresh.h"
#include "app/views/bsdl_commands.h"
#include "app/views/form_windows.h"
#include "app/views/main_find.h"
#include "app/views/main_views.h"
#include "app/views/part_def_commands.h"
#include "app/views/part_test_form_calls.h"
#include "app/views/part_device_menu.h"
#include "app/views/place_on_part_menu.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The items only a part makes sense for.
constexpr const char* kPartOnlyItems[] = {"DeviceEdit", "HidePartMenu", "TestableMenu", "dash2",
                                          "dash3",      "NoTestMenu",   "PartTestMenu"};
// The highest package height taken, in inches.
constexpr float kMaxPackageHeight = 5.0f;
// Part test types that draw on the board views.
constexpr int16_t kTestJetType = 2, kVTEPType = 6, kCoverExtendType = 7;
// The search window's kind for parts.
constexpr int32_t kSearchParts = 2;

// Index -1 stands for a control that is not an array. Callers test the result for null, so a row
// the menu lacks is skipped.
platform::Command* PartRow(const char* control, int16_t index = -1) { return MenuForm().Row(control, index); }

void SetPartRowVisible(const char* control, int16_t index, bool visible) {
  if (platform::Command* row = PartRow(control, index)) row->visible = visible;
}


// The part's population and what follows from it; "Set All Populated" makes every hidden part of
// the board visible and keeps the not-installed marks.
void ChangePartPopulation(int16_t choice, qsb::Part& part) {
  MainWindowServices& window = MainWindow();
  qsb::CircuitBoard* board = part.CircuitBoard();
  // This branch touches only the other parts' visibility. It leaves the wait cursor alone, which
  // is why the early return further down need not switch it off.
  if (choice == 3) {
    if (board && board->Parts())
      for (const auto& other : *board->Parts())
        if (other && !other->Visible()) other->SetVisible(true);
  } else {
    window.SetWaitCursor(true);
    // Anything but 1 counts as non-populated here. Choice 0 gives populated = false, so the part
    // is marked not installed for the version and then hidden.
    const bool populated = choice == 1;
    const std::string version = board ? board->Version(0) : std::string();
    // Without a version name there is nothing to file the mark under, so only the visibility
    // changes.
    if (!version.empty()) part.SetNotInstalled(version, !populated);
    part.SetVisible(populated);
  }
  // Access counted with the part's old population is counted again.
  if (clsDFTPads* pads = gDFTPads()) {
    pads->ClearAllICTAccessCounts();
    pads->ClearAllPadStatusSettings();
  }
  window.RedrawViewPorts();
  // The tree text, the net marks and the pin counts follow from which parts are visible, so they
  // are brought up to date only after the flags above have been set.
  if (board) {
    if (platform::TreeView* tree = ProjectTree(trees::kCircuitBoard)) gsUpdatePartNodeText(*tree, *board, &part);
    gsMarkNetsOnHiddenPartsOnly(*board);
    if (auto nets = board->Nets()) nets->RecountNetPins();
  }
  window.ListCBProbeCounts();
  Program().flags.gbDataChanged = true;
  if (choice == 3) return;
  // The hook may be unset even while the window shows, so both are tested before the call.
  if (gfIsFormVisible("frmVersions") && RefreshVersionsEditorHook()) RefreshVersionsEditorHook()();
  window.SetWaitCursor(false);
}

// The hole goes on the currently selected plate at the part's centre, with the drill diameter
// chosen at the moment. Without a selected plate nothing is added or redrawn.
void AddDrillAtPartCentroid(qsb::Part& part) {
  if (!gfIsPlateSelected(true)) return;
  auto plate = gfCurrentPlate();
  if (!plate) return;
  gfAddPlateHole(plate.get(), nullptr, gDrillDefs().currentDrillDiameter, part.XCenter(), part.YCenter(), false, "");
  MainWindow().RedrawViewPorts();
}

void AddTestJetPreAmpDrill(qsb::Part& part) {
  qsb::CircuitBoard* board = part.CircuitBoard();
  qsb::Product* product = board ? board->Container() : nullptr;
  // The plate is found by the part's centre and side, not by the current plate selection that
  // AddDrillAtPartCentroid uses. A part without a board or product ends in the same "no plate"
  // message.
  auto plate = product ? gfGetPlateAtXY(product, part.XCenter(), part.YCenter(), static_cast<int32_t>(part.Side()))
                       : nullptr;
  if (!plate) {
    platform::MsgBox("There is no plate on the part side!", platform::MsgBoxStyle::OK);
    return;
  }
  auto test = gfFindTestJetTest(&part, Program().tables.currentTesterKey);
  if (!test) {
    platform::MsgBox("No TestJet defined for this part!", platform::MsgBoxStyle::OK);
    return;
  }
  // A test found without TestJet data still gets its drills; the null pointer tells the callee
  // that there is none.
  gfAddPreAmpDrills(plate.get(), part, test->pfHasTestJet() ? &test->TestJet() : nullptr, true);
  MainWindow().RedrawViewPorts();
}

}  // namespace

// SetPartDefMenu calls this before each showing. The handlers capture nothing and look up their
// rows and views when clicked, so they hold no pointer to a part that may be gone by then.
void gsInstallPartDefHandlers() {
  frmMenu& menu = MenuForm();
  menu.SetClickHandler("TestableMenu", [](int16_t) {
    platform::Command* row = PartRow("TestableMenu");
    if (!row) return;
    // The row's mark and its copy in PopupMenus() have to change together: the user sees the row,
    // but RunPartDefMenu writes the copy to the part.
    row->checked = !row->checked;
    PopupMenus().gPartTestableChecked = row->checked;
  });
  menu.SetClickHandler("NoTestMenu", [](int16_t) {
    platform::Command* row = PartRow("NoTestMenu");
    if (!row) return;
    row->checked = !row->checked;
    PopupMenus().gPartNoTestChecked = row->checked;
  });
  menu.SetClickHandler("mnuPartSearch", [](int16_t index) {
    MainViews* views = gfMainViews();
    if (!views) return;
    // "Find Part": the search window set to the parts of the current board, as Look Up > Part.
    if (index == 1) {
      // The hook can open the search already set to parts. While it is unset the plain window is
      // shown, without a kind.
      if (gMainFind().openSearch)
        gMainFind().openSearch(kSearchParts);
      else
        views->Calls().ShowForm("frmSearch");
    }
    if (index == 2)
      if (auto board = views->CurrentCB())
        if (auto parts = board->Parts()) views->CenterOnPart(parts->Current().get());
  });
}

void RunSelectPartMenu(int16_t choice, qsb::Part* part) {
  // This test comes first, so clearing the list also does nothing without a part, although
  // clearing never uses the part itself.
  if (!part) return;
  if (choice == 0 || choice == 1) gsSetPartSelected(*part, choice == 0);
  // The current board's list, also when the part is one of another board.
  if (choice == 3) gsClearSelectedParts(CurrentSession().CurrentBoard().get());
}

void gsChangePartPopulation(int16_t choice, qsb::Part* part) {
  // ChangePartPopulation takes every number except 1 and 3 as "Non-Populated", so a stray choice
  // such as 2 has to be stopped here or it would hide the part.
  if (part && (choice == 0 || choice == 1 || choice == 3)) ChangePartPopulation(choice, *part);
}

void RunPartMenu(qsb::Part* part) {
  PopupChoices& c = MenuChoices();
  // An item left over from an earlier pop-up would otherwise run again when this one is dismissed.
  // SetPartDefMenu clears the remaining slots, so a new slot tested in RunPartDefMenu must be
  // reset in one of the two places.
  c.mSelectPartChoice = c.mPartCutoutChoice = c.mCircuitChoice = c.mBSDLChoice = -1;
  // In this mode the other pop-up takes over completely, and neither the definition menu nor the
  // write-back of its marks is reached.
  if (Program().window.designViewMode == 1) {
    gsPopupPlaceOnPartMenu(part);
    return;
  }
  SetPartDefMenu(part);
  MenuForm().Popup("PartDefMenu");
  RunPartDefMenu(part);
}

void SetPartDefMenu(qsb::Part* part) {
  gsInstallPartDefHandlers();
  const bool given = part != nullptr;
  for (const char* item : kPartOnlyItems) SetPartRowVisible(item, -1, given);
  SetPartRowVisible("mnuPartSearch", 2, given);
  // The remaining rows all describe a part. The choice slots keep old values on this path, which
  // does no harm because RunPartDefMenu also returns at once for null.
  if (!part) return;
  if (platform::Command* circuit = PartRow("CircuitDesignMenu")) {
    circuit->visible = gfHasEditedCircuit();
    if (circuit->visible) circuit->caption = "Circuit Design: " + gfEditedCircuitName();
  }
  PopupChoices& c = MenuChoices();
  c.mCircuitChoice = c.mDeviceChoice = c.mPackageChoice = c.gPartTestChoice = c.mPartPopulationChoice =
      c.mPartDrillChoice = -1;
  SetPartRowVisible("mnuPartCutout", 0, true);
  SetPartRowVisible("mnuPartCutout", 1, true);
  if (platform::Command* paste = PartRow("mnuAddCutoutToPart", 3)) {
    // With 0 cutouts the row reads "Paste Cutout" and is disabled, with 1 it has the same text and
    // is enabled, and with 3 it reads "Paste Cutouts (3)".
    const size_t copied = gPlateClipboard().cutouts.size();
    paste->enabled = copied > 0;
    paste->caption = copied <= 1 ? "Paste Cutout" : "Paste Cutouts (" + std::to_string(copied) + ")";
  }
  PopupMenuState& state = PopupMenus();
  // These copies must be loaded from the part before each showing. RunPartDefMenu writes them back
  // even when nothing was chosen, so stale values would put the previous part's flags on this one.
  state.gPartTestableChecked = part->Testable();
  state.gPartNoTestChecked = part->NoTest();
  if (platform::Command* row = PartRow("TestableMenu")) row->checked = part->Testable();
  if (platform::Command* row = PartRow("NoTestMenu")) row->checked = part->NoTest();
  if (platform::Command* name = PartRow("mnuPackageEdit", 0))
    name->caption = "Name: " + (part->PackageRef().empty() ? std::string("None") : part->PackageRef());
  if (platform::Command* height = PartRow("mnuPackageEdit", 1)) {
    const int32_t units = Program().tables.gDisplayUnits;
    height->caption = "Height: " + platform::FormatSingle(gfConvInchesToDisplayUnits(part->PackageHeight(), 3)) + " " +
                      gfGetUnitsLabel(units, false);
  }
  const std::string& key = Program().tables.currentTesterKey;
  // A test row is checked when the part has a test of that type whose key contains the current
  // tester's key, so tests made for another tester leave it unchecked.
  for (int16_t type = 1; type <= 7; ++type) {
    bool has = false;
    for (const auto& test : part->Tests())
      if (test && static_cast<int16_t>(test->TestType()) == type && test->Key().find(key) != std::string::npos) has = true;
    if (platform::Command* row = PartRow("mnuPartTest", type)) row->checked = has;
  }
  SetDeviceMenu(*part);
}

void RunPackageMenu(qsb::Part* part, int16_t choice) {
  if (!part || choice != 1) return;
  const int32_t units = Program().tables.gDisplayUnits;
  const std::string answer =
      platform::InputBox("Enter the package height in " + gfGetUnitsLabel(units, true) + ".", "Edit Part",
                         platform::FormatSingle(gfConvInchesToDisplayUnits(part->PackageHeight(), 0)));
  if (answer.empty() || !gfCheckSngInRange(answer, 0.0f, kMaxPackageHeight, false, false)) return;
  // The part stores its height in inches, while the prompt shows and takes display units, hence a
  // conversion in each direction.
  part->SetPackageHeight(gfConvDisplayUnitsToInches(platform::TextToSingle(answer), 0));
  Program().flags.gbDataChanged = true;
}

void RunPartDefMenu(qsb::Part* part) {
  if (!part) return;
  // A copy, so the values stay as chosen even if a command changes the shared slots while it runs.
  const PopupChoices c = MenuChoices();
  // The first slot that holds a choice wins and the rest are ignored. Since -1 means "not chosen"
  // and 0 is a real item, the tests are >= 0.
  if (c.mPartPopulationChoice >= 0) {
    gsChangePartPopulation(c.mPartPopulationChoice, part);
  } else if (c.gPartTestChoice >= 0) {
    const int16_t type = c.gPartTestChoice;
    gsShowPartTestForm(type, part);
    if (type == kTestJetType || type == kVTEPType || type == kCoverExtendType) MainWindow().RedrawViewPorts();
  } else if (c.mCircuitChoice >= 0) {
    RunLogicMenu(part, c.mCircuitChoice);
  } else if (c.mBSDLChoice >= 0) {
    // A choice that has no key runs no command.
    if (const std::string key = gfBSDLMenuKey(c.mBSDLChoice); !key.empty()) gfRunBSDLCommand(key, part);
  } else if (c.mDeviceChoice >= 0) {
    RunDeviceMenu(*part, c.mDeviceChoice);
  } else if (c.mPackageChoice >= 0) {
    RunPackageMenu(part, c.mPackageChoice);
  } else if (c.mSelectPartChoice >= 0) {
    RunSelectPartMenu(c.mSelectPartChoice, part);
  } else if (c.mPartCutoutChoice >= 0) {
    gsAddCutoutToPart(c.mPartCutoutChoice, part);
  } else if (c.mPartDrillChoice == 0) {
    AddDrillAtPartCentroid(*part);
  } else if (c.mPartDrillChoice == 1) {
    AddTestJetPreAmpDrill(*part);
  }
  const PopupMenuState& state = PopupMenus();
  // Written after the command, so the menu's marks win over any change the command made to these
  // two flags. The part must therefore outlive whatever was run above.
  part->SetTestable(state.gPartTestableChecked);
  part->SetNoTest(state.gPartNoTestChecked);
}

}  // namespace qx
