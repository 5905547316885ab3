// The placement panel's rule lists and rule controls: layout, state colours, clearing, the group
// rules of a net and the last-number caption.
#include "app/probes/rule_panels.h"

#include <memory>

#include "app/model/my_fixture.h"
#include "app/model/mod_nets.h"
#include "app/model/net_clicks.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_library_state.h"
#include "app/base/code_names.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/part_filters.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/probes/completion.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

constexpr int32_t kBlackText = 0;
constexpr int32_t kDesignPanelPlacement = 1;
constexpr int32_t kDesignPanelBeads = 3;

struct RowSpec {
  const char* key;
  const char* text;
};
constexpr RowSpec kPadRows[] = {{"Type", "Type"},   {"Shape", "Shape"},     {"Size", "Size"},
                                {"Drill", "Drill"}, {"Relief", "Relief"},   {"Access", "Access"},
                                {"Side", "Side"},   {"Annulus", "Annulus"}, {"ObjectSep", ""}};
constexpr RowSpec kGroupRows[] = {{"Type", "Part Type"}, {"Group", "Group"},     {"Probes", "Probes"},
                                  {"Class", "Class"},    {"Connect", "Connect"}, {"Access", "Access"},
                                  {"Scanned", "Scanned"}};

// The completion colour of a rule state (0 fail, 1 partial, 2 pass); black for any other value.
int32_t StateColor(int32_t state) {
  const auto& colors = Program().flags.completionColors;
  return state >= 0 && state <= 2 ? colors[static_cast<size_t>(state)] : kBlackText;
}
int32_t FailColor() { return StateColor(0); }
int32_t PassColor() { return StateColor(2); }

clsPlaceProbes* CurrentPanelStep() { return Program().currentPlaceStep.get(); }

void SetupList(platform::ListView& list, const RowSpec* rows, size_t count) {
  list.SetColumns({{.caption = "Property"}, {.caption = "Value"}});
  gsSizeTwoListColumns(list);
  list.Clear();
  for (size_t i = 0; i < count; ++i) list.Add({.key = rows[i].key, .text = rows[i].text});
}

// Every row: value empty, text black.
void BlankRows(platform::ListView& list) {
  for (const auto& item : std::vector<platform::ListItem>(list.Items())) {
    list.SetText(item.key, 1, std::string());
    list.SetColor(item.key, kBlackText);
  }
}

// One row's value and colour; whether the row fails.
bool SetRow(platform::ListView& list, const char* key, const std::string& value, int32_t color) {
  list.SetText(key, 1, value);
  list.SetColor(key, color);
  return color == FailColor();
}

}  // namespace

PlacementRulePanels& RulePanels() {
  auto& panels = ProbeLib().rulePanels;
  if (!panels) panels = std::make_shared<PlacementRulePanels>();
  return *panels;
}

void gsSizeTwoListColumns(platform::ListView& list) {
  const auto width = static_cast<double>(list.Width());
  if (list.Columns().size() < 2) return;
  // Set only when they differ: a column width set again resets the list's window.
  const int32_t widths[] = {static_cast<int32_t>(width * 0.34), static_cast<int32_t>(width * 0.64)};
  for (size_t c = 0; c < 2; ++c)
    if (list.Columns()[c].width != widths[c]) list.SetColumnWidth(c, widths[c]);
}

void gsSetupPadRulesList(platform::ListView& list) { SetupList(list, kPadRows, std::size(kPadRows)); }

void gsSetupGroupRulesList(platform::ListView& list) { SetupList(list, kGroupRows, std::size(kGroupRows)); }

int32_t gfGetRuleStateColor(int32_t i, int32_t side) {
  clsPlaceProbes* step = CurrentPanelStep();
  if (!step) return kBlackText;
  const PadRuleStates& s = ProbeLib().padRules;
  switch (i) {
    case 0: return StateColor(s.PadType);
    case 1: return StateColor(s.PadShape);
    case 2: return StateColor(s.PadSize);
    case 3: return StateColor(s.Drill);
    case 4: return StateColor(s.Relief);
    case 5: return StateColor(s.Access);
    case 6: {
      auto group = step->Group();
      return group && group->Side() == side ? PassColor() : FailColor();
    }
    case 7: return StateColor(s.Annulus);
    default: return kBlackText;
  }
}

void gsColorPadRuleControls(int32_t /*unused*/, bool bReset) {
  PlacementRulePanels& p = RulePanels();
  if (bReset || !CurrentPanelStep()) {
    for (auto* c : {&p.cmbPadShape, &p.cmbAnnulus, &p.cmbDrill, &p.cmbPadAccess, &p.cmbRelief})
      c->ForeColor = kBlackText;
    return;
  }
  const PadRuleStates& s = ProbeLib().padRules;
  p.cmbPadShape.ForeColor = StateColor(s.PadShape);
  p.cmbAnnulus.ForeColor = StateColor(s.Annulus);
  p.cmbDrill.ForeColor = StateColor(s.Drill);
  p.cmbPadAccess.ForeColor = StateColor(s.Access);
  p.cmbRelief.ForeColor = StateColor(s.Relief);
  for (auto& width : p.txtWidth) width.ForeColor = StateColor(s.PadSize);
}

void gsColorGroupRuleControls(bool bReset, int32_t& probesCompletion, int32_t& scanCompletion) {
  PlacementRulePanels& p = RulePanels();
  if (bReset) {
    for (auto* c :
         {&p.cmbPlaceOnWhat, &p.lblCurrentNetProbes[0], &p.cmbNetClass, &p.cmbPlaceOnParts, &p.chkBScan[0]})
      c->ForeColor = kBlackText;
    return;
  }
  const ProjectFlags& f = Program().flags;
  p.cmbPlaceOnWhat.ForeColor = StateColor(f.netSelectionState);
  p.lblCurrentNetProbes[0].ForeColor = StateColor(probesCompletion);
  p.cmbNetClass.ForeColor = StateColor(f.netClassState);
  p.chkBScan[0].ForeColor = StateColor(scanCompletion);
}

void gsClearPadRulesLists() {
  PlacementRulePanels& p = RulePanels();
  BlankRows(p.lsvPadRules[0]);
  BlankRows(p.lsvPadRules[1]);
  p.optPadRules[0].ForeColor = PassColor();
  p.optPadRules[1].ForeColor = PassColor();
}

void gsResetGroupRulesList(platform::ListView& list) {
  BlankRows(list);
  gsColorPadRuleControls(0, true);
  int32_t none = 0;
  gsColorGroupRuleControls(true, none, none);
}

namespace {

// The current board's net object for the net.
std::shared_ptr<clsNet> MyNetOf(qsb::Net& net) {
  auto board = CurrentSession().CurrentBoard();
  std::shared_ptr<clsMyCircuitBoard> myCB = board ? gfGetMyCB(board.get()) : nullptr;
  auto nets = myCB ? myCB->colNets() : nullptr;
  return nets ? nets->GetMyNetFromNet(&net) : nullptr;
}

std::string ClassName(const qsb::Net& net) {
  return gfGetNetClassName(static_cast<int32_t>(net.Class()), true);
}

std::string ScanName(const qsb::Net& net) {
  return gfGetBScanTypeName(static_cast<int32_t>(net.Coverage()), static_cast<int32_t>(net.Class()));
}

// Passes over a row whose filling fails, as the panel does: the other rows are still filled.
template <class Fill>
void Row(Fill fill) {
  try {
    fill();
  } catch (...) {
  }
}

}  // namespace

void gsShowNetGroupRules(qsb::Net* net) {
  PlacementRulePanels& p = RulePanels();
  platform::ListView& list = p.lsvPadRules[1];
  const int32_t pass = PassColor(), fail = FailColor();
  int32_t overall = pass;
  if (!net) {
    p.optPadRules[1].ForeColor = pass;
    MainWindow().ShowNetGroupRules(nullptr);  // the window clears its current-net display
    return;
  }
  std::shared_ptr<clsNet> myNet = MyNetOf(*net);
  const ProjectFlags& f = Program().flags;
  const int32_t panel = MainWindow().DesignPanel();
  if (panel == kDesignPanelPlacement) {
    // The rows are the current nets group's, with or without a current step (a cut step leaves
    // its group current); only a current step checks the net against the rules first.
    clsPlaceProbes* step = CurrentPanelStep();
    std::shared_ptr<clsGroups> group = gCurrentGroup();
    if (step) {
      std::vector<std::string> broken;
      Row([&] { step->GetGroupRulesList(broken, net->CircuitBoard(), myNet.get(), 4); });
    }
    if (!group) {
      gsResetGroupRulesList(list);
      p.optPadRules[1].ForeColor = pass;
      MainWindow().ShowNetGroupRules(net);
      return;
    }
    int32_t probes = 0, scan = 0;
    Row([&] {
      if (SetRow(list, "Type", gfGetPartFilterName(group->PlaceOnPartTypes()), StateColor(f.partTypesState)))
        overall = fail;
    });
    Row([&] {
      if (SetRow(list, "Group", gfGetPlaceOnWhatName(group->PlaceOnNets()), StateColor(f.netSelectionState)))
        overall = fail;
    });
    Row([&] {
      std::string text;
      probes = gfGetNetProbeCompletion(net, text);
      p.lblCurrentNetProbes[0].Caption = text;
      if (SetRow(list, "Probes", text, StateColor(probes))) overall = fail;
    });
    Row([&] {
      if (SetRow(list, "Class", ClassName(*net), StateColor(f.netClassState))) overall = fail;
    });
    Row([&] {
      if (SetRow(list, "Connect", f.lastNetNoProbe ? "No Probe" : "Probe", f.lastNetNoProbe ? fail : pass))
        overall = fail;
    });
    Row([&] {
      if (SetRow(list, "Access", f.lastNetNoAccess ? "No Access" : "Accessible",
                 f.lastNetNoAccess ? fail : pass))
        overall = fail;
    });
    Row([&] {
      scan = group->NetScanCompletion(net);
      if (SetRow(list, "Scanned", ScanName(*net), StateColor(scan))) overall = fail;
    });
    // The net view that shows the current net takes the group's side and probe-count colours.
    Row([&] {
      platform::TreeView* view = MainWindow().CurrentNetTree();
      if (!view) view = ProjectTree(trees::kCurrentNets);
      if (view && myNet) gsColorGroupRuleNodes(myNet.get(), *view, group.get());
    });
    p.optPadRules[1].ForeColor = overall;
    gsColorGroupRuleControls(false, probes, scan);
  } else if (panel == kDesignPanelBeads) {
    std::shared_ptr<clsGroups> group = gCurrentGroup();
    Row([&] { list.SetText("Type", 1, "NA"); });
    Row([&] { list.SetText("Group", 1, "NA"); });
    Row([&] {
      if (!group || !myNet) return;
      const int32_t onSide = net->IsProbed(static_cast<qsb::qviSides>(group->Side()));
      int32_t netCount = 0;
      if (auto board = gfGetMyCB(net->CircuitBoard()))
        netCount = board->colNets() ? board->colNets()->Count() : 0;
      if (SetRow(list, "Probes", platform::FormatInt(onSide),
                 StateColor(gfGetNetSideCompletion(*myNet, *group, netCount))))
        overall = fail;
    });
    Row([&] { SetRow(list, "Class", ClassName(*net), kBlackText); });
    Row([&] {
      if (SetRow(list, "Connect", f.lastNetNoProbe ? "No Probe" : "Probe", f.lastNetNoProbe ? fail : pass))
        overall = fail;
    });
    Row([&] { list.SetText("Access", 1, f.lastNetNoAccess ? "No Access" : "Accessible"); });
    Row([&] {
      list.SetText("Scanned", 1, ScanName(*net));
      const auto* row = list.Find("Scanned");
      if (row && row->color == fail) overall = fail;
    });
    p.optPadRules[1].ForeColor = overall;
  }
  MainWindow().ShowNetGroupRules(net);
}

void gsShowLastNumberUsed(std::string& caption) {
  const int32_t n = CurrentMyFixture().LastNumberTaken();
  Program().flags.glLastProbeNumber = n;
  caption = "Number Probes   Last Number Used: " + platform::FormatInt(n);
}

}  // namespace qx
