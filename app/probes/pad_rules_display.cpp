// The pad rules of a pad: the placement panel's pad rules list and the caption block of the main
// board view.
#include "app/probes/pad_rules_display.h"

#include <memory>
#include <string>
#include <vector>

#include "app/model/my_cb_lookups.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/rule_panels.h"
#include "app/base/code_names.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/probe_fonts.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/base/tree_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/font.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Entry i of this array, of kRowKeys and of PadRows::values describes the same row, shown as row i
// + 1 in the caption. A change of order has to be made in all three, and in the zero-based row
// index passed to gfGetRuleStateColor.
constexpr const char* kRowLabels[] = {"Type",   "Shape",  "Size", "Drill",
                                      "Relief", "Access", "Side", "Annulus"};
constexpr const char* kRowKeys[] = {"Type", "Shape", "Size", "Drill", "Relief", "Access", "Side", "Annulus"};
// Eight value rows plus the rule row, which has no entry in the label and key arrays because its
// label changes with the rule.
constexpr int16_t kRows = 9;
constexpr int16_t kObjectSepRow = 9;

// The pad's values of rows 1 to 8 and the first failing placement rule (row 9).
struct PadRows {
  std::string values[8];
  // False means either that no rule failed or that nothing was checked. The display code tells the
  // two apart by whether there is a current step.
  bool ruleFails = false;
  std::string ruleLabel, ruleValue, ruleToolTip;
};

// The first failing rule of the states the last check left, in the panel's order.
void FirstFailingRule(PadRows& rows) {
  const ProbeLibraryState& lib = ProbeLib();
  const PlaceRuleStatus& status = lib.ruleStatus;
  const PadRuleStates& states = lib.padRules;
  // The tooltip defaults to empty, so a rule without detail text also replaces the tooltip of the
  // rule shown before it.
  auto fails = [&](const char* label, std::string value, std::string toolTip = {}) {
    rows.ruleFails = true;
    rows.ruleLabel = label;
    rows.ruleValue = std::move(value);
    rows.ruleToolTip = std::move(toolTip);
  };
  // The chain stops at the first failure: a pad with both CollisionStatus 0 and KeepoutStatus 0 is
  // shown as "Probe Sep" only.
  if (status.CollisionStatus == 0)
    fails("Probe Sep", status.CollisionText, status.CollisionDetail);
  else if (states.PartSeparation == 0)
    fails("Part Sep", states.PartSepText, states.PartSepTip);
  else if (states.TestJet == 0)
    fails("TestJet Sep", states.TestJetText);
  else if (status.KeepoutStatus == 0)
    fails("KeepOut", "Inside Keep Out");
  else if (status.ProbeAreaStatus == 0)
    fails("KeepIn", "Outside KeepIn Area");
  else if (status.GuidePinStatus == 0)
    fails("Guide Pin", states.GuidePinText);
}

std::string SizeText(float inches) { return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3)); }

// The pad and side a top or bottom pad node names; false for any other node.
bool PadFromNode(const platform::TreeNode& node, int32_t& padIndex, int32_t& side) {
  const std::string& key = node.Key();
  const auto top = key.rfind("TPAD|"), bottom = key.rfind("BPAD|");
  if (top == std::string::npos && bottom == std::string::npos) return false;
  // When a key holds both markers the later one decides, as it belongs to the deepest level of the
  // key. With "TPAD|" at position 0 and "BPAD|" at position 7 the pad is a bottom pad.
  const bool isTop = bottom == std::string::npos || (top != std::string::npos && top > bottom);
  int32_t index = 0;
  if (!platform::TryParseInt32(gfGetKeyPart(isTop ? "TPAD|" : "BPAD|", key, false), index)) return false;
  padIndex = index;
  side = isTop ? 1 : 2;
  return true;
}

// Empties the rule detail texts the last check left.
void EmptyRuleTexts() {
  ProbeLibraryState& lib = ProbeLib();
  lib.ruleStatus.CollisionText.clear();
  lib.ruleStatus.CollisionDetail.clear();
  lib.padRules.PartSepText.clear();
  lib.padRules.PartSepTip.clear();
  lib.padRules.TestJetText.clear();
  lib.padRules.GuidePinText.clear();
  lib.padRules.ViaDrillText.clear();
  lib.padRules.AnnulusText.clear();
}

// Reads the pad and, with a current step, checks it in list mode (the rule states and texts are
// then the pad's). False when there is no such pad.
bool ReadAndCheckPad(int32_t padIndex, clsMyCircuitBoard& board, int32_t side, PadRows& rows) {
  std::shared_ptr<qsb::Layer> layer = gfGetSideLayer(board.CB.get(), side);
  if (!layer || padIndex < 1 || padIndex > layer->PadsCount()) return false;
  clsPlaceProbes* step = Program().currentPlaceStep.get();
  int16_t probeType = 0;
  if (step) {
    // A step that cannot give its probe size does not stop the display: the check goes on with
    // probe type 0.
    try {
      probeType = step->ProbeSize();
    } catch (...) {
      probeType = 0;
    }
  }
  ProbeLibraryState& lib = ProbeLib();
  // The pad type is read in two forms: the text feeds the check, the drill row and the relief row,
  // and the number in kind gives the type name and decides on the annulus row.
  const std::string type = layer->PadType(padIndex);
  const auto kind = static_cast<int32_t>(layer->QVPadType(padIndex));
  const float width = layer->PadWidth(padIndex), height = layer->PadHeight(padIndex);
  const auto shape = static_cast<int32_t>(layer->PadShape(padIndex));
  const auto access = static_cast<int32_t>(layer->PadAccess(padIndex));
  float x = layer->PadX(padIndex), y = layer->PadY(padIndex);

  if (step) gsClearPlaceRuleStatus();  // the texts and states of this pad only
  // This has to follow the clear, which sets the state to 1. Being non-zero, it does not count as
  // a failure unless the check changes it.
  lib.ruleStatus.GuidePinStatus = 2;
  if (step) {
    std::vector<int32_t> colliding;
    int32_t element = 0, elementID = 0;
    float drill = 0.0f, spring = 0.0f;
    // The pad is checked against the board's current test-point set (a run may have made another
    // set than the main one current).
    qsb::Fixture* set = board.CB && board.CB->Fixtures() ? board.CB->Fixtures()->Current().get() : nullptr;
    // The colliding list, element, drill and spring outputs are needed only for the call and are
    // dropped. What the display uses is read from ProbeLib() afterwards.
    step->PadOK(board.CB.get(), set, probeType, x, y, width, height, type, shape, access, side, colliding,
                false, element, elementID, true, drill, spring);
  }

  const std::string units = " " + gfGetUnitsLabel(Program().tables.gDisplayUnits, false);
  const std::string shapeName = gfGetPadShapeName(shape);
  rows.values[0] = gfGetPadTypeName(kind);
  rows.values[1] = shapeName;
  // A circle is described by its width alone; any other shape shows width x height, with the unit
  // once at the end.
  rows.values[2] =
      shapeName == "Circle" ? SizeText(width) + units : SizeText(width) + " x " + SizeText(height) + units;
  // Vias are tested first, so a type text that also names a through-hole pin still takes the via
  // drill text from the check. "Via" is matched with its exact case, the pin and leg words in any
  // case.
  if (type.find("Via") != std::string::npos)
    rows.values[3] = lib.padRules.ViaDrillText;
  else if (platform::ContainsNoCase(type, "TH Pin") || platform::ContainsNoCase(type, "TH Leg"))
    rows.values[3] = "NA";
  else
    rows.values[3] = "No Drill";
  rows.values[4] = gfGetReliefDesc(type);
  rows.values[5] = gfGetAccessTypeName(access);
  rows.values[6] = gfGetSideName(side);
  // Only pad kinds 2 and 7 have an annulus text from the check; the other kinds show "NA".
  rows.values[7] = kind == 2 || kind == 7 ? lib.padRules.AnnulusText : "NA";
  // Without a step nothing was checked for this pad: the states are an earlier pad's, so row 9
  // stays empty rather than name a rule this pad was never held to.
  if (step) FirstFailingRule(rows);
  return true;
}

// Works in a fixed order: settle the pad, remember it, empty the old texts, check, then fill the
// list. The colours are read after the check because they depend on the states it leaves.
void ShowPadRulesNow(int32_t padIndex, int32_t netID, clsMyCircuitBoard* board, int32_t side,
                     const platform::TreeNode* node) {
  PlacementRulePanels& panels = RulePanels();
  // Without a board the lists are cleared but the remembered net, pad and side stay as they were.
  if (!board) {
    gsClearPadRulesLists();
    return;
  }
  if (node) PadFromNode(*node, padIndex, side);
  // Remembered before the pad is looked up, so a request for pad 0 or for a missing pad is
  // recorded too. gsClearPadRules relies on lastSide.
  panels.lastNetID = netID;
  panels.lastPadIndex = padIndex;
  panels.lastSide = side;
  EmptyRuleTexts();  // also when no pad is shown
  PadRows rows;
  if (padIndex < 1 || !ReadAndCheckPad(padIndex, *board, side, rows)) {
    gsClearPadRulesLists();
    return;
  }
  platform::ListView& list = panels.lsvPadRules[0];
  const int32_t fail = Program().flags.completionColors[0], pass = Program().flags.completionColors[2];
  bool allPass = true;
  for (int32_t i = 0; i < 8; ++i) {
    list.SetText(kRowKeys[i], 1, rows.values[i]);
    const int32_t color = gfGetRuleStateColor(i, side);
    list.SetColor(kRowKeys[i], color);
    // Only the fail colour counts against the pad. A row in some third colour leaves the overall
    // result unchanged.
    if (color == fail) allPass = false;
  }
  // Separates "no rule failed" from "nothing was tested": with no step the rule row gets colour 0
  // instead of the pass colour.
  const bool checked = Program().currentPlaceStep != nullptr;
  // This row's label is written each time as well, since it names the failing rule. It is empty
  // when none failed, which also removes the previous pad's label.
  list.SetText("ObjectSep", 0, rows.ruleLabel);
  list.SetText("ObjectSep", 1, rows.ruleValue);
  list.SetColor("ObjectSep", rows.ruleFails ? fail : (checked ? pass : 0));
  list.SetToolTip("ObjectSep", rows.ruleToolTip);  // the failing rule's detail
  if (rows.ruleFails) allPass = false;
  // The option control sums up all nine rows: eight passing rows and a failing "Probe Sep" still
  // give the fail colour.
  panels.optPadRules[0].ForeColor = allPass ? pass : fail;
  gsColorPadRuleControls(0, false);
  // The node is passed as null because the pad and side were already taken from it above.
  gsShowPadRulesCaption(MainView().PrintControl(), padIndex, netID, board, side, nullptr);
}

}  // namespace

void gsSetupPadRulesCaption(qsb::PrintControl& pc) {
  auto font = std::make_shared<platform::FontSpec>();
  font->name = gfPickFontName(true);
  font->size = 8.0f;
  pc.SetCaptionBox(1);
  pc.SetCaptionRows(0);
  pc.SetCaptionRows(kRows);
  for (int16_t row = 1; row <= kRows; ++row) {
    pc.SetCaptionRowColumns(row, 2);
    pc.SetCaptionRowHeight(row, 0.15f);
    pc.SetCaptionColumnWidth(row, 1, 0.7f);
    pc.SetCaptionColumnWidth(row, 2, 1.5f);
    pc.SetCaptionFont(row, 1, font);
    pc.SetCaptionFont(row, 2, font);
  }
  // Row 9 gets no label here, as its label is the failing rule's name. The "Type" written to row 1
  // also marks the block as set up for pad rules; gsShowPadRulesCaption tests for it.
  for (int16_t row = 1; row <= 8; ++row) pc.SetCaptionText(row, 1, kRowLabels[row - 1]);
}

// Can be called on its own, so it reads and checks the pad itself instead of taking rows from the
// list display. After ShowPadRulesNow the same pad is therefore checked a second time when the
// caption is visible.
void gsShowPadRulesCaption(qsb::PrintControl& pc, int32_t padIndex, int32_t /*netID*/,
                           clsMyCircuitBoard* board, int32_t side, const platform::TreeNode* node) {
  // A caption block whose first cell holds another text is in use for something else and must not
  // be overwritten.
  if (!pc.CaptionVisible() || pc.CaptionText(1, 1) != "Type") return;
  if (!board) return;
  if (node) PadFromNode(*node, padIndex, side);
  PadRows rows;
  // When there is no such pad the block is not written at all.
  if (padIndex < 1 || !ReadAndCheckPad(padIndex, *board, side, rows)) return;
  const int32_t fail = Program().flags.completionColors[0], pass = Program().flags.completionColors[2];
  pc.SetCaptionBox(1);
  for (int16_t row = 1; row <= 8; ++row) {
    pc.SetCaptionText(row, 1, kRowLabels[row - 1]);
    pc.SetCaptionText(row, 2, rows.values[row - 1]);
    // Caption rows count from 1 and the rule colours from 0, so row 8, the annulus, asks for
    // colour index 7.
    pc.SetCaptionColor(row, 2, gfGetRuleStateColor(row - 1, side));
  }
  pc.SetCaptionText(kObjectSepRow, 1, rows.ruleLabel);
  pc.SetCaptionText(kObjectSepRow, 2, rows.ruleValue);
  const bool checked = Program().currentPlaceStep != nullptr;
  pc.SetCaptionColor(kObjectSepRow, 2, rows.ruleFails ? fail : (checked ? pass : 0));
}

void gsShowPadRules(int32_t padIndex, int32_t netID, clsMyCircuitBoard* board, int32_t side,
                    const platform::TreeNode* node) {
  ShowPadRulesNow(padIndex, netID, board, side, node);
  // ShowPadRulesNow got the pad and side by value, so what it read from the node is not visible
  // here. The node is read again so that the main window gets the same pad.
  if (node) PadFromNode(*node, padIndex, side);
  MainWindow().ShowPadRules(padIndex, netID, side);
}

void gsShowPadRules(int32_t padIndex, int32_t netID, clsMyCircuitBoard* board, int32_t side) {
  gsShowPadRules(padIndex, netID, board, side, nullptr);
}

void gsClearPadRules() {
  const PlacementRulePanels& panels = RulePanels();
  auto current = CurrentSession().CurrentBoard();
  // Held in a local until the function ends, because only the raw pointer is passed on. With no
  // current board it is null, and the lists are still cleared.
  auto myCB = current ? gfGetMyCB(current.get()) : nullptr;
  gsShowPadRules(0, 0, myCB.get(), panels.lastSide, nullptr);
  qsb::Quorvex& view = MainView();
  view.SetArrow(1, {}, false);
}

}  // namespace qx
