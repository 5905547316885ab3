#include "app/shell/tool_windows.h"

#include <array>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/part_test_form_calls.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

struct ToolRow {
  const char* name;
  FormRequest request;
  bool needsBoard;
};

FormRequest Req(const char* form, FormPlacement placement = FormPlacement::ShowForm) {
  FormRequest r;
  r.form = form;
  r.placement = placement;
  return r;
}

FormRequest WithBoard(FormRequest r) {
  r.board = true;
  return r;
}

FormRequest WithMode(FormRequest r, int32_t mode) {
  r.mode = mode;
  return r;
}

FormRequest WithGrid(FormRequest r) {
  r.grid = true;
  return r;
}

const std::array<ToolRow, 23>& ToolRows() {
  static const std::array<ToolRow, 23> rows = [] {
    FormRequest compare = WithMode(Req("frmBOM"), 2);
    compare.compareBoards = true;
    return std::array<ToolRow, 23>{{
        {"Circuits Editor", Req("frmCircuitDesign"), false},
        {"Package Editor", WithBoard(Req("frmPackages")), false},
        {"Bill Of Materials Import", WithBoard(WithMode(Req("frmBOM"), 0)), false},
        {"Bill Of Materials Compare", compare, false},
        {"Version Editor", WithBoard(Req("frmVersions")), false},
        {"Logic Families Editor", Req("frmFamilies"), false},
        {"Parallel Parts", WithBoard(Req("frmParallelParts")), false},
        {"Panel Editor", Req("frmPanels"), false},
        {"Plates Editor", Req("frmPlates"), false},
        {"Parts Test Matrix", WithBoard(Req("frmTestMatrix")), false},
        {"Part Test Editor", WithBoard(Req("frmPartTest")), true},
        {"Device Editor", Req("frmDevice"), false},
        {"Circuit Board Editor", WithBoard(Req("frmCBEdit")), true},
        {"Nets Class Identifier", Req("frmNetClass"), false},
        {"Nets Probe Identifier", Req("frmNetProbe"), false},
        {"TestJet PreAmp Editor", Req("frmTestJet"), false},
        {"Router Tools Editor", Req("frmDrillDef"), false},
        {"Cutout Defaults", Req("frmCutoutDefaults"), false},
        {"Guide Pins Editor", Req("frmGuidePins"), false},
        {"Pressure Rods Editor", Req("frmPressureRods"), false},
        {"Probes Drill Clearance", Req("frmProbeDrillClearance"), false},
        {"Transfer Probes Editor", Req("frmTransferProbes"), false},
        {"Boundary Scan Wizard", WithBoard(WithMode(Req("frmBOM"), 3)), false},
    }};
  }();
  return rows;
}

const ToolRow* FindTool(const std::string& name) {
  for (const ToolRow& row : ToolRows())
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

std::optional<FormRequest> gfToolWindowRequest(const std::string& toolName, bool hasBoard) {
  const ToolRow* row = FindTool(toolName);
  if (!row || (row->needsBoard && !hasBoard)) return std::nullopt;
  return row->request;
}

std::string gfBeadCommandForm(const std::string& key) {
  if (key == "BeadEdit") return "frmBeadDef";
  if (key == "Stencil") return "frmStencilSettings";
  if (key == "Defaults") return "frmBeadDefaults";
  if (key == "PBGM") return "frmBeadMaskPrint";
  if (key == "Layers") return "frmLayerThickness";
  return "-";
}

std::string gfToolWindowForm(const std::string& toolName) {
  const ToolRow* row = FindTool(toolName);
  return row ? row->request.form : std::string();
}

std::optional<FormRequest> gfTestProgrammerRequest(const std::string& key) {
  using P = FormPlacement;
  if (key == "KZ3070|") return WithBoard(WithMode(Req("frm3070Reports", P::Own), 0));
  if (key == "I5000|") return WithBoard(WithMode(Req("frm3070Reports", P::Own), 1));
  if (key == "I1000|") return WithGrid(WithBoard(Req("frmCorvaneI1000", P::Own)));
  if (key == "C5DX|") return WithGrid(WithBoard(WithMode(Req("frmCorvane5DX", P::Own), 0)));
  if (key == "VAXI|") return WithGrid(WithBoard(WithMode(Req("frmCorvane5DX", P::ShowForm), 1)));
  if (key == "DUDA|") return WithMode(Req("frmVision", P::Own), 2);
  if (key == "VAOI|") return WithMode(Req("frmVision", P::ShowForm), 3);
  if (key == "TKYA|") return WithBoard(Req("frmFlyingProbes", P::Own));
  if (key == "CRT6500|") return WithMode(Req("frmVision", P::Own), 0);
  if (key == "TZ1800|" || key == "T2286|" || key == "T2287|" || key == "T128LX|")
    return WithBoard(Req("frmTeradyne", P::Own));
  if (key == "YTAOI|") return WithMode(Req("frmVision", P::Own), 1);
  if (key == "TRI|") return WithBoard(WithGrid(Req("frmTRI", P::Own)));
  return std::nullopt;
}

bool ShowToolWindow(FormHost& host, const std::string& toolName) {
  const ToolRow* row = FindTool(toolName);
  if (!row) return false;
  const bool hasBoard = !row->needsBoard || HasCurrentCircuitBoard(false);
  const std::optional<FormRequest> request = gfToolWindowRequest(toolName, hasBoard);
  if (!request) return false;
  if (toolName == "Part Test Editor") {
    // The part test editor on the board's current part, showing its tests (kind 0).
    auto parts = CurrentSession().CurrentBoard()->Parts();
    gsShowPartTestForm(0, parts ? parts->Current().get() : nullptr);
    return true;
  }
  host.OpenForm(*request);
  return true;
}

bool ShowSelectedTestProgrammer(FormHost& host, const std::string& testerKey) {
  const std::optional<FormRequest> request = gfTestProgrammerRequest(testerKey);
  if (!request) return false;
  host.OpenForm(*request);
  return true;
}

bool HasCurrentCircuitBoard(bool showMessage) {
  Session& session = CurrentSession();
  if (!session.CurrentBoard())
    if (auto board = MainView().CurrentCircuitBoard()) session.SetCurrentBoard(board);
  if (session.CurrentBoard()) return true;
  if (showMessage)
    platform::MsgBox("No Circuit Board Selected", platform::MsgBoxStyle::OK, "Edit Circuit Board");
  return false;
}

}  // namespace qx
