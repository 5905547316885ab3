// The display switches and highlights of the main window's board views.
#include "app/views/display_switches.h"
#include "app/views/pad_colors.h"

#include <string>

#include "app/base/fixture_lookups.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/toolbar_indexes.h"
#include "app/fixture/board_keepouts.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/bead_edit.h"
#include "app/model/board_extents.h"
#include "app/model/board_keepout_ops.h"
#include "app/model/my_fixture.h"
#include "app/probes/bead_design.h"
#include "app/probes/part_separation.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/views/board_display_settings.h"
#include "app/views/current_item_page.h"
#include "app/views/main_views.h"
#include "app/views/view_helper_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"

namespace qx {

namespace {

constexpr int32_t kSwitchWithProbesColor = 65280, kSwitchWithoutProbesColor = 255;
constexpr int32_t kSwitchLimitedColor = 8421631, kSwitchScannedColor = 8454016;

// The set of the key on every board of every product: its view and, unless listMode is 0 or 2,
// its list mode.
void SwitchFixturesView(const std::string& key, int32_t view, int32_t listMode) {
  gsSetFixturesView(qsb::System::Current(), key, static_cast<qsb::qviTestPointsView>(view),
                    static_cast<qsb::qviListTestPoints>(listMode));
}

// The button is on toolbar 0, whose state is a number: 1 pressed, 0 released.
void SwitchButton(MainViews& views, const std::string& key, bool pressed) {
  views.Calls().SetToolbarButton(0, key, "", pressed ? 1 : 0, "");
}

// A switch that leaves the redraw of the board views to the shell still shows in the magnifier.
void RedrawMagnifier(MainViews& views) {
  views.Followers().Follow("frmMagGlass", [](ToolWindowFollower& f) { f.Redraw(); });
}

}  // namespace

// The one state of the process, made on the first call; the reference stays valid between calls,
// so callers share what they set.
DisplaySwitchState& DisplaySwitches() {
  static DisplaySwitchState state;
  return state;
}

// The request is recorded before the try, so the menu mark follows it even when a later step
// throws. A throw skips the steps after it and is not reported to the caller.
void SetShowProbes(MainViews& views, bool show) {
  // The "Show Probes" mark of the probe view menu mirrors this, whoever switched.
  ViewHelpers().gShowProbes = show;
  try {
    SwitchFixturesView("MFK|", show ? 2 : 0, 0);
    SwitchButton(views, "ShowProbes", show);
    RedrawMagnifier(views);
  } catch (...) {
  }
}

void SetShowAlternates(MainViews& views, bool show) {
  try {
    // Showing also sets list mode 1. Hiding passes 0, which SwitchFixturesView takes as "leave the
    // list mode", so only the view is switched back.
    SwitchFixturesView("ALTF|", show ? 2 : 0, show ? 1 : 0);
    SwitchButton(views, "ShowAlts", show);
    views.RedrawViewPorts();
  } catch (...) {
  }
}

void SetShowFlexProbes(MainViews& views, bool show) {
  try {
    SwitchButton(views, "ShowFlexProbes", show);
    // This set is shown with view 4, where the main and alternate sets use 2; 0 hides all three.
    SwitchFixturesView("FPFK|", show ? 4 : 0, 0);
    RedrawMagnifier(views);
  } catch (...) {
  }
}

void SetPartsView(MainViews& views, bool show) {
  try {
    SwitchButton(views, "ShowParts", show);
    gsSetPartsVisible(qsb::System::Current(), show);
    views.RedrawViewPorts();
  } catch (...) {
  }
}

void SetBottomViewFlip(MainViews& views, int32_t flip) {
  try {
    // The range is checked before the cast, so only 0 to 2 ever become a flip value.
    if (flip >= 0 && flip <= 2) {
      const auto value = static_cast<qsb::qviBottomViewFlip>(flip);
      views.Quorvex1().SetBottomViewFlip(value);
      views.ThumbNail1().SetBottomViewFlip(value);
      views.ThumbNail2().SetBottomViewFlip(value);
      views.Quorvex2().SetBottomViewFlip(value);
    }
    views.Quorvex2().SetBottomViewFlip(views.Quorvex1().BottomViewFlip());
    views.psShowSideInStatusBar(views.Quorvex1(), views.Port(0).sbViewPort);
    views.psShowSideInStatusBar(views.Quorvex2(), views.Port(1).sbViewPort);
    // The flip is read back from the main view instead of taken from the argument, so the menu
    // mark and the saved setting match what is shown. With the view at 1 and an argument of 5, "1"
    // is saved.
    const int32_t now = static_cast<int32_t>(views.Quorvex1().BottomViewFlip());
    views.psCheckBottomFlipMenu(now);
    SaveTarnwickSetting("BVFlip", std::to_string(now));
    // A shown magnifier takes the main view's flip before it draws again.
    views.Followers().Follow("frmMagGlass", [&views](ToolWindowFollower& f) {
      f.SetParameters(views.Quorvex1());
      f.Redraw();
    });
  } catch (...) {
  }
}

void SetMousePopUpView(MainViews& views) {
  views.Quorvex1().SetMousePopUpFields("part, net, type, value, device, package, padtype, drill, access, probe");
}

// Removes what an earlier call coloured, then applies at most one colouring: accessType 0 by
// access, 1 by probeability, 2 the probed pads. Another type colours nothing but is still stored
// in miPadColorView. That field is 0 both for type 0 and when the colouring is off, so it does not
// tell the two apart.
void SetPadAccessColorView(MainViews& views, qsb::Product* product, bool show, int32_t accessType) {
  try {
    // Polarity pins lose their highlight while pads are coloured and get it back when the
    // colouring ends. Without a product this step is skipped.
    if (product)
      for (const auto& board : product->CircuitBoards())
        if (board) board->Parts()->SetHighlightPolarityPin(!show);
    gsColorPadsByAccess(product, true);
    // Pad colours and the net highlight are not shown together, so the highlight goes first and
    // its button is released with it.
    CurrentMyFixture().HighlightNetsWithoutProbes(0);
    SwitchButton(views, "Unprobed", false);
    if (show) {
      if (accessType == 0) gsColorPadsByAccess(product, false);
      if (accessType == 1) views.Calls().gsColorPadsByProbeability(product, false);
      if (accessType == 2) gsColorProbedPads(product, false);
      views.miPadColorView = accessType;
    } else {
      views.miPadColorView = 0;
    }
    SwitchButton(views, "PadColor", show);
    RedrawMagnifier(views);
  } catch (...) {
  }
}

void psHighlightNets(MainViews& views, const NetHighlights& flags) {
  try {
    // This flag follows withoutProbes alone, while the two buttons below follow any of the six.
    // With only withProbes set, the flag is false and both buttons are pressed.
    DisplaySwitches().gbUnprobedNetsHighlighted = flags.withoutProbes;
    clsMyFixture& fixture = CurrentMyFixture();
    fixture.HighlightNetsWithoutProbes(0);
    // This has to run before the highlights are applied: it calls HighlightNetsWithoutProbes(0)
    // and releases "Unprobed" itself, so later it would undo what the lines below set.
    SetPadAccessColorView(views, views.CurrentProduct().get(), false, 0);
    if (flags.withProbes) fixture.HighlightNetsWithProbes(kSwitchWithProbesColor);
    if (flags.withoutProbes) fixture.HighlightNetsWithoutProbes(kSwitchWithoutProbesColor);
    if (flags.limitedAccess) fixture.HighlightLimitedAccessNets(kSwitchLimitedColor);
    // The three scanned kinds share one colour; the position of the true argument picks connected,
    // partial or tap port.
    if (flags.scannedConnected) fixture.HighlightScannedNets(kSwitchScannedColor, true, false, false);
    if (flags.scannedPartial) fixture.HighlightScannedNets(kSwitchScannedColor, false, true, false);
    if (flags.scannedTapPort) fixture.HighlightScannedNets(kSwitchScannedColor, false, false, true);
    // The main toolbar's "Unprobed" and the macro toolbar's "HighlightNets" show the same state.
    SwitchButton(views, "Unprobed", flags.Any());
    views.Calls().SetToolbarButton(kRunTemplateToolbar, "HighlightNets", "", flags.Any() ? 1 : 0, "");
    views.RedrawViewPorts();
  } catch (...) {
  }
}

void lvCB_ItemClick(MainViews& views, const std::string& key) {
  NetHighlights flags;
  flags.withProbes = key == "Probed";
  flags.withoutProbes = key == "Unprobed";
  psHighlightNets(views, flags);
}

// Both views are hidden while the many steps run, so the intermediate states are not shown. Each
// step has its own try, so a failing one, say the part display, does not keep the nets or
// keep-outs from being cleared.
void ClearAllHighlights(MainViews& views) {
  qsb::Quorvex& q1 = views.Quorvex1();
  qsb::Quorvex& q2 = views.Quorvex2();
  const bool hidden1 = q1.HideView(), hidden2 = q2.HideView();
  q1.SetHideView(true);
  q2.SetHideView(true);
  // Each step goes on when another fails.
  auto step = [](auto&& work) {
    try {
      work();
    } catch (...) {
    }
  };
  step([&] { views.Calls().ClearCurrentNetDisplay(); });
  step([&] { views.Calls().ClearCurrentPartDisplay(); });
  step([&] { views.Calls().gsClearPadRulesLists(); });
  step([&] { gsSetPartOutlineTolerancesVisible(views.CurrentProduct().get(), false); });
  step([&] { SetPadAccessColorView(views, views.CurrentProduct().get(), false, 0); });
  step([&] { q1.ClearHighlights(); });
  step([&] { q2.ClearHighlights(); });
  // The bead editor's selected beads, when there is one, and the selections of the boards'
  // outlines, keep-outs and layer areas.
  step([&] {
    if (Program().beadDesign) MainBeadDesign().ClearSelectedBeads();
  });
  step([&] {
    gsUnselectCBOutlines(views.CurrentProduct().get());
  });
  step([&] { gsUnselectAllKeepOuts(); });
  step([&] { gsUnselectRegionsAndKeepOuts(views.CurrentProduct().get()); });
  // Empty flags make this a pure reset: net highlights and pad colours go, both highlight buttons
  // are released and the view ports are redrawn, with the two views still hidden.
  step([&] { psHighlightNets(views, NetHighlights{}); });
  step([&] { views.Calls().psRefreshBeadKeepoutRows(); });
  // The saved values are put back instead of false, so a view that was hidden before the call
  // stays hidden.
  q1.SetHideView(hidden1);
  q2.SetHideView(hidden2);
}

}  // namespace qx
