// The current-item page's hooks that the program answers without the page's widget: the current
// product, board and part, the look-ups, the part's tool windows and reports, the coverage
// updates and the net highlights.
#include <memory>
#include <string>

#include "app/analysis/part_pins_report.h"
#include "app/analysis/report_frame.h"
#include "app/base/program_state.h"
#include "app/base/report_columns.h"
#include "app/model/mod_nets.h"
#include "app/model/my_fixture.h"
#include "app/model/net_clicks.h"
#include "app/model/net_display.h"
#include "app/model/tester_setup.h"
#include "app/probes/rule_panels.h"
#include "app/views/board_probe_counts.h"
#include "app/views/bsdl_commands.h"
#include "app/views/current_item_subsystem.h"
#include "app/views/current_page_commands.h"
#include "app/views/main_find.h"
#include "app/views/main_views.h"
#include "app/views/part_test_form_calls.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/desktop.h"

namespace qx {

void gsSetProgramPageHooks(CurrentPageHooks& h) {
  h.HasProduct = [] { return gfMainViews() && gfMainViews()->CurrentProduct() != nullptr; };
  h.HasCurrentBoard = [] { return gfMainViews() && gfMainViews()->CurrentCB() != nullptr; };
  h.CurrentPart = []() -> qsb::Part* {
    MainViews* v = gfMainViews();
    auto board = v ? v->CurrentCB() : nullptr;
    return board ? board->Parts()->Current().get() : nullptr;
  };
  h.RedrawViewPorts = [] {
    if (MainViews* v = gfMainViews()) v->RedrawViewPorts();
  };
  h.psRunLookUp = [](int32_t index) { gMainFind().psRunLookUp(index); };
  // The device editor and the part test editor open as the Tools menu opens them, then follow
  // the part.
  h.ShowDevice = [](qsb::Part* part) {
    if (CurrentPageToolWindowHook()) CurrentPageToolWindowHook()("Device Editor");
    if (MainViews* v = gfMainViews())
      v->Followers().Follow("frmDevice", [part](ToolWindowFollower& f) { f.SetPart(part, false); });
  };
  // The part test editor on the part, with the kind the page asks.
  h.ShowPartTestForm = [](int32_t kind, qsb::Part* part) { gsShowPartTestForm(kind, part); };
  h.Beep = [] { platform::CurrentDesktop().Beep(); };
  h.RunBSDLMenu = [](const std::string& key) {
    MainViews* v = gfMainViews();
    auto board = v ? v->CurrentCB() : nullptr;
    gfRunBSDLCommand(key, board ? board->Parts()->Current().get() : nullptr);
  };
  // "DNAL": the current product's nets highlighted on all layers while the button is pressed.
  h.SetNetsHighlightView = [](bool allLayers) {
    if (MainViews* v = gfMainViews()) gsSetNetsHighlightAllLayers(v->CurrentProduct().get(), allLayers);
  };
  // "NCN" with the unprobed nets shown: the highlight follows the changed completion option.
  h.HighlightNetsWithoutProbes = [] { CurrentMyFixture().HighlightNetsWithoutProbes(0x8080FF); };
  // After "NCN": the net's group rules, the probe counts and the project's completion again.
  h.UpdateCoverage = [] {
    gsShowNetGroupRules(gfGetCurrentNet().get());
    CurrentMyFixture().UpdateProbeCounts();
    if (MainViews* v = gfMainViews()) v->ListCBProbeCounts();
    gsUpdateProjectCompletion();
  };
  h.ListCBProbeCounts = [] {
    if (MainViews* v = gfMainViews()) v->ListCBProbeCounts();
  };
  // The board probes report opens in the report window.
  h.psShowCBProbesReport = [] {
    MainViews* v = gfMainViews();
    if (v && psShowCBProbesReport(v->gMyCB.get(), gfCBProbesReportDate()) && CurrentPageFormHook())
      CurrentPageFormHook()("frmGeneralPrint", false, "");
  };
  h.ShowTestabilityReport = [] {
    if (CurrentPageFormHook()) CurrentPageFormHook()("frmTestability", false, "");
  };
  // The net pads report opens in the shared report viewer, as the part pins report does.
  h.PrintNetPads = [] {
    MainViews* v = gfMainViews();
    if (v && v->gNetDisplay && v->gNetDisplay->PrintNetPadsReport(gfGetDelimiter(Program().reportFormat)) &&
        ReportViewerHook())
      ReportViewerHook()();
  };
  h.psPrintPartPinsReport = [](qsb::Part* part, int32_t limit) {
    psPrintPartPinsReport(part, gfGetDelimiter(Program().reportFormat), limit);
  };
  h.psOpenToolWindow = [](const std::string& caption) {
    if (CurrentPageToolWindowHook()) CurrentPageToolWindowHook()(caption);
  };
  h.ShowForm = [](const std::string& form, bool modal) {
    // The DFT settings open on their "Pads" tab.
    if (CurrentPageFormHook()) CurrentPageFormHook()(form, modal, form == "frmDFTSettings" ? "Pads" : "");
  };
}

}  // namespace qx
