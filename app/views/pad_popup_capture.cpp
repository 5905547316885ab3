// "Capture..": the clicked pad becomes the current placement step's pad rules, or its net the
// current group's net.
#include <memory>
#include <string>

#include "app/base/main_window_services.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/macro_tree.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_checks.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "app/views/pad_popup_run.h"
#include "app/views/popup_menu_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/desktop.h"

namespace qx {

namespace {

// Part filter codes of a nets group.
constexpr int32_t kOnePinParts = 5, kAnyParts = 6;
// The group places on the one net it names.
constexpr int16_t kPlaceOnNamedNet = 2;
// The template mode of the manual placement.
constexpr int32_t kManualTemplateMode = 1;

void ShowPlacementRules(const char* panel) {
  Placement().panel.SetRulesDisplay(panel);
}

}  // namespace

void psCapturePadToStep(PadPopupRun& run) {
  if (!run.layer) return;
  auto step = gCurrentStep();
  if (step && run.pad > 0) {
    std::shared_ptr<qsb::Part> part;
    run.Step([&] {
      if (qsb::CircuitBoard* board = run.layer->GetCircuitBoard())
        if (auto parts = board->Parts()) part = parts->Find(run.PadX(), run.PadY(), run.layer->Surface(), 0.0f);
    });
    if (auto group = step->Group()) {
      // A one-pin part gives its name's first character and "*" (only "*" for a part without a name).
      if (part && part->PinCount() == 1) {
        group->SetPartsLike(part->Name().substr(0, 1) + "*");
        group->SetPlaceOnPartTypes(kOnePinParts);
      } else {
        group->SetPartsLike("");
        group->SetPlaceOnPartTypes(kAnyParts);
      }
    }
    run.Step([&] {
      gsSetStepFromPad(*step, run.PadWidth(), run.PadHeight(), static_cast<int32_t>(run.layer->PadShape(run.pad)),
                       run.PadType(), static_cast<int32_t>(run.layer->PadAccess(run.pad)));
    });
  }
  gsRefreshStepNode();
  ShowPlacementRules("Step");
  ShowPlacementRules("Group");
  if (Placement().mode == kManualTemplateMode) {
    if (auto series = gCurrentSeries()) series->SetSide(static_cast<int32_t>(MainView().Side()));
    ShowPlacementRules("Series");
  }
  gsShowPadRules(run.pad, PopupMenus().gPadNetID, &run.myCB, static_cast<int32_t>(MainView().Side()));
}

void psCaptureNetToGroup(PadPopupRun& run) {
  const int32_t netID = PopupMenus().gPadNetID;
  if (netID < 1) {
    platform::CurrentDesktop().Beep();
    return;
  }
  std::string name;
  run.Step([&] {
    if (run.myCB.CB)
      if (auto nets = run.myCB.CB->Nets())
        if (auto net = nets->LookUpID(netID)) name = net->Name();
  });
  if (auto group = gCurrentGroup()) {
    group->SetNet(name);
    group->SetPlaceOnNets(kPlaceOnNamedNet);
  }
  ShowPlacementRules("Group");
  gsRefreshGroupNode();
}

}  // namespace qx
