/*
 * Builds the value nodes below a net's supply node, takes the edits made on them, and serves the
 * tree's GP relay and low-impedance threshold actions. The supply in the board model holds the
 * values; the tree only repeats them, so an edit is stored in the supply first and the node's text
 * is then written from what the supply holds. The tags given to the value nodes on expansion later
 * tell the edit which value was clicked, so the two functions must agree on their letters. Colours
 * follow last, because they are worked out from the stored values. The threshold lives in the
 * program's flags and outlasts the session through the settings store, when there is one.
 */
#include "app/tree/power_supply_nodes.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

#include "app/analysis/revision_products.h"
#include "app/base/eng_values.h"
#include "app/base/input_prompts.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/net_clicks.h"
#include "app/model/net_test_flags.h"
#include "app/probes/completion.h"
#include "app/testers/power_supplies.h"
#include "app/testers/setup_completion.h"
#include "app/testers/tree_completion.h"
#include "boardlib/devices/power.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

constexpr const char* kEditPowerTitle = "Edit Power";

// Engineering text must start with a number ("5", "-2.5", ".5m"); anything else is refused.
bool SupplyTextIsNumber(const std::string& text) {
  // The index steps over leading blanks, one sign and one point, and must then stand on a digit.
  // "-.5" stops at index 2 on the 5 and passes; "-." ends at index 2 with nothing left and fails.
  // What follows that digit is not looked at, which lets a unit suffix such as "5m" through.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  // The cast keeps a character above 127 from reaching isdigit as a negative number, for which its
  // behaviour is undefined.
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// Colours the supply's value children by their own checks and the node by the supply's status
// (0 for a net without a supply; a number outside 1 to 16 is not complete).
void ColorPowerSupplyNode(platform::TreeView& tree, const std::string& key, const qsb::Power* power) {
  const auto* node = tree.Find(key);
  if (!node) return;
  // The inner call colours the children and returns the status that picks the node's own colour,
  // so children and node are brought up to date together.
  tree.SetColor(key, gfGetCompletionColor(gfColorPowerSupplyNode(tree, *node, power), true));
}

void PowerValueText(platform::TreeView& tree, const std::string& key, const std::string& text) {
  // The supply has its new value before this is called, so a node that is no longer in the tree
  // costs only the display.
  if (tree.Exists(key)) tree.SetText(key, text);
}

}  // namespace

void gsExpandPowerSupplyNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Net* net) {
  const std::string key = node.Key();
  // The old rows go first, as the new ones take the same keys; for a net without a supply this
  // leaves the node with no children.
  gsRemoveChildNodes(tree, node);
  const auto power = net ? net->Power() : nullptr;
  if (power) {
    const std::pair<const char*, std::string> rows[] = {
        {"V", "Voltage: " + platform::FormatSingle(power->Voltage())},
        {"C", "Current: " + platform::FormatSingle(power->CurrentLimit())},
        {"R", "Reference: " + power->NetReference()},
        {"I", "Number: " + platform::FormatInt(power->ID())}};
    // Under a node with the key "A|" the voltage row gets the key "A|PWRSUP|V" and the tag
    // "PWRSUP|V". The key is unique by its parent, while the tag is the same under any supply,
    // which is what the edit compares.
    for (const auto& [letter, text] : rows)
      tree.Add(key, platform::TreeRelation::Child,
               {.key = key + "PWRSUP|" + letter, .text = text, .tag = std::string("PWRSUP|") + letter});
  }
  // Runs without a supply too: the null pointer is passed on and the node gets the colour for that
  // case.
  ColorPowerSupplyNode(tree, key, power.get());
}

void gsEditPowerSupplyValue(platform::TreeView& tree, const platform::TreeNode& node,
                            qsb::CircuitBoard& board, qsb::Net* net) {
  const auto power = net ? net->Power() : nullptr;
  // Leaves before any prompt, so nothing is asked or recoloured for a net without a supply.
  if (!power) return;
  const std::string key = node.Key();
  const std::string tag = node.Tag();
  const auto tagIs = [&](const char* letter) { return tag == std::string("PWRSUP|") + letter; };
  if (tagIs("V") || tagIs("C")) {
    const bool voltage = tagIs("V");
    const std::string answer = platform::InputBox(
        voltage ? "Enter the power supply voltage." : "Enter the power supply current limit.",
        kEditPowerTitle, platform::FormatSingle(voltage ? power->Voltage() : power->CurrentLimit()));
    // An empty answer keeps the old value without a message.
    if (!answer.empty()) {
      if (!SupplyTextIsNumber(answer)) {
        platform::MsgBox("Invalid Value: " + answer);
      } else if (voltage) {
        power->SetVoltage(gfConvEngFormatToSng(answer));
        // The text is made from the value read back, not from the answer, so the node shows the
        // stored number in the same form as after an expansion.
        PowerValueText(tree, key, "Voltage: " + platform::FormatSingle(power->Voltage()));
      } else {
        power->SetCurrentLimit(gfConvEngFormatToSng(answer));
        PowerValueText(tree, key, "Current: " + platform::FormatSingle(power->CurrentLimit()));
      }
    }
  } else if (tagIs("I")) {
    const std::string answer = platform::InputBox("Enter the power supply number.", kEditPowerTitle,
                                                  platform::FormatInt(power->ID()));
    // The answer is checked against the bounds 1 and 16 before it is converted, so SetID is not
    // reached with a refused text.
    if (!answer.empty() && gfCheckLongInRange(answer, 1, 16, false)) {
      power->SetID(static_cast<int32_t>(platform::RoundHalfEven(platform::LeadingNumber(answer))));
      PowerValueText(tree, key, "Number: " + platform::FormatInt(power->ID()));
    } else {
      platform::MsgBox("Invalid Number! Enter a value from 1 to 16");
    }
  } else if (tagIs("R")) {
    std::string proposed = power->NetReference();
    // The ground net is only a proposal for a supply that has no reference yet; it is stored only
    // if the user answers with it.
    if (proposed.empty())
      if (auto ground = gfGetGroundNet(board)) proposed = ground->Name();
    const std::string answer =
        platform::InputBox("Enter the ground reference net.", kEditPowerTitle, proposed);
    if (!answer.empty()) {
      auto nets = board.Nets();
      auto found = nets ? nets->LookUp(answer) : nullptr;
      if (!found) {
        platform::MsgBox("Could not find net '" + answer + "'!");
      } else {
        power->SetNetReference(found->Name());
        PowerValueText(tree, key, "Reference: " + power->NetReference());
      }
    }
  }
  // The values, their supply's node and the board's "Power Supply Nets" node above them take
  // the colours of their completion.
  if (const auto* parent = node.Parent(); parent && tree.Exists(parent->Key()))
    ColorPowerSupplyNode(tree, parent->Key(), power.get());
  // Cuts the key back to the board's supplies node: "B1|PWRSUPS|NT|7|PWRSUP|V" has the match at 3
  // and gives "B1|PWRSUPS|". The "PWRSUP|" of the value itself does not match, as it lacks the S.
  // A supply shown in another branch has no such part in its key, and this step is passed over.
  if (const std::size_t at = key.find("PWRSUPS|"); at != std::string::npos) {
    const std::string supplies = key.substr(0, at) + "PWRSUPS|";
    if (tree.Exists(supplies)) tree.SetColor(supplies, gfGetCompletionColor(gfGetPowerSuppliesCompletion(board), true));
  }
}

bool gfAddGPRelayFromTree(qsb::CircuitBoard& board) {
  std::string name =
      platform::InputBox("Add GP Relay Connection.", "Add GP Relay", gfGetCurrentNetName(&board));
  if (name.empty() || !gfLookUpNetName(&board, name)) return false;
  auto nets = board.Nets();
  auto net = nets ? nets->LookUp(name) : nullptr;
  if (!net) return false;
  // The test count before and after tells whether a relay was added: 2 then 3 gives true, 2 then 2
  // gives false.
  const int32_t before = net->Tests().Count();
  gsAddGPRelayToNet(net.get());
  return net->Tests().Count() > before;
}

std::string gfGetLowImpThresholdText(bool ask) {
  // A reference into the program's flags, so the assignment below changes the threshold for the
  // whole program.
  float& threshold = Program().flags.gMaxShortRes;
  if (ask) {
    const std::string answer = platform::InputBox("Enter the new threshold", "Lo Impedance Threshold",
                                                  platform::FormatSingle(threshold));
    // Taken when above 0 before rounding, so 0.4 keeps a threshold of 0.
    const double value = platform::LeadingNumber(answer);
    // Written as a negated comparison so that a value that is not a number is refused as well.
    // Accepted values round with halves to even: 2.5 becomes 2 and 3.5 becomes 4.
    if (!(value > 0)) return "";
    threshold = static_cast<float>(platform::RoundHalfEven(value));
    // Without a settings store the new threshold still holds in memory but is not saved.
    if (const auto& store = platform::Services().settings)
      store->SaveSetting("Quorvex", "Settings", "TeradyneMaxShortRes", platform::FormatSingle(threshold));
  }
  return "Low Impedance Net Pairs, Threshold: " + platform::FormatSingle(threshold);
}

void gsClearLoImpNetPairsOfFixture(const clsMyCircuitBoard* board) {
  std::shared_ptr<clsMyFixture> fixture;
  // The product's fixture is looked up through the board's container; a null board, a board
  // without its model or a product without a fixture all end at the program's own fixture.
  if (board && board->CB) fixture = gfGetProductFixture(board->CB->Container());
  if (!fixture) fixture = Program().myFixture;
  if (fixture) fixture->ClearLoImpNetPairs();
}

}  // namespace qx
