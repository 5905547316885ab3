#include "app/base/tree_nodes.h"

#include <cctype>

#include "app/base/tree_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
std::string TrimmedNodeLabel(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}
bool IsNumber(const std::string& field) {
  if (field.empty()) return false;
  for (char c : field)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}
// Gets or adds a plain child; the text is set on both paths.
const platform::TreeNode* Child(platform::TreeView& tree, const platform::TreeNode& parent,
                                const std::string& suffix, const std::string& text,
                                bool placeholder = false) {
  const std::string key = parent.Key() + suffix;
  if (const auto* node = tree.Find(key)) {
    tree.SetText(key, text);
    return node;
  }
  const auto* node = tree.Add(parent.Key(), platform::TreeRelation::Child,
                              {.key = key, .text = text, .image = suffix, .tag = suffix});
  if (node && placeholder) gsAddPlaceholderNode(tree, node, "");
  return node;
}
}  // namespace

bool gfNodeExists(const platform::TreeView& tree, const std::string& key) { return tree.Exists(key); }

void gsRemovePlaceholderNode(platform::TreeView& tree, const platform::TreeNode* node) {
  if (node && node->Key().find("None") != std::string::npos) tree.Remove(node->Key());
}

void gsRemoveChildNodes(platform::TreeView& tree, const platform::TreeNode& node) {
  tree.RemoveChildren(node.Key());
}

void gsSetNodeImage(platform::TreeView& tree, const platform::TreeNode& node, const std::string& image) {
  tree.SetImage(node.Key(), image.empty() ? "StandardImage" : image);
}

std::string gfGetNodeLabel(const std::string& text) {
  const size_t colon = text.find(':');
  return TrimmedNodeLabel(colon == std::string::npos ? text : text.substr(0, colon));
}

void gsSetNodeCount(platform::TreeView& tree, const platform::TreeNode& node, int32_t count) {
  tree.SetText(node.Key(), gfGetNodeLabel(node.Text()) + ": " + platform::FormatInt(count));
}

std::string gfBuildCBKey(const std::string& boardKey) { return "CB|" + boardKey + "|"; }

std::string gfGetKeyLastWord(const std::string& key) {
  std::string last;
  size_t at = 0;
  while (at <= key.size()) {
    size_t bar = key.find('|', at);
    if (bar == std::string::npos) bar = key.size();
    const std::string field = key.substr(at, bar - at);
    if (!field.empty() && !IsNumber(field)) last = field;
    at = bar + 1;
  }
  return last.empty() ? std::string() : last + "|";
}

int32_t gfGetProbedFilterFromText(const std::string& text) {
  if (text.find("(Probed Nets)") != std::string::npos) return 1;
  if (text.find("(Un-Probed Nets)") != std::string::npos) return 2;
  if (text.find("(Probed Pins)") != std::string::npos) return 3;
  if (text.find("(Un-Probed Pins)") != std::string::npos) return 4;
  return 0;
}

const platform::TreeNode* gfAddNoneNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  return tree.Add(parent.Key(), platform::TreeRelation::Child,
                  {.key = parent.Key() + "None", .text = "None"});
}

const platform::TreeNode* gfAddNetNode(platform::TreeView& tree, qsb::Net& net, const std::string& parentKey,
                                       int32_t color, bool& added, bool /*withCaption*/) {
  added = false;
  const std::string key = parentKey + "NT|" + platform::FormatInt(net.ID()) + "|";
  std::string text = net.Name(0);
  if (net.NoConnect())
    text += net.Class() == qsb::qviGCNetClass::qvNCInternalNoConnect ? " (True NC)" : " (NC)";
  const platform::TreeNode* node = tree.Find(key);
  if (!node) {
    node = tree.Add(parentKey, platform::TreeRelation::Child,
                    {.key = key, .text = text, .image = "NT|", .tag = "NT|", .color = color});
    if (!node) return nullptr;
    gsAddPlaceholderNode(tree, node, "");
    added = true;
    return node;
  }
  tree.SetText(key, text);
  tree.SetTag(key, "NT|");
  tree.SetColor(key, color);
  return node;
}

const platform::TreeNode* gfAddPartNode(platform::TreeView& tree, qsb::Part& part,
                                        const std::string& parentKey, int32_t color, bool /*withCaption*/) {
  const std::string key = parentKey + "PART|" + platform::FormatInt(part.ID()) + "|";
  if (const auto* node = tree.Find(key)) {
    tree.SetText(key, part.Name());
    tree.SetColor(key, color);
    return node;
  }
  const auto* node =
      tree.Add(parentKey, platform::TreeRelation::Child,
               {.key = key, .text = part.Name(), .image = "PART|", .tag = "PART|", .color = color});
  if (node) gsAddPlaceholderNode(tree, node, "");
  return node;
}

const platform::TreeNode* gfAddPadNode(int32_t side, int32_t padIndex, const std::string& parentKey,
                                       platform::TreeView& tree, const std::string& text, bool& added) {
  const std::string prefix = side == 1 ? "TPAD|" : "BPAD|";
  const std::string key = parentKey + prefix + platform::FormatInt(padIndex) + "|";
  added = false;
  if (const auto* node = tree.Find(key)) {
    tree.SetText(key, text);
    return node;
  }
  const auto* node = tree.Add(parentKey, platform::TreeRelation::Child,
                              {.key = key, .text = text, .image = prefix, .tag = prefix});
  added = node != nullptr;
  return node;
}

std::shared_ptr<qsb::Part> gfGetPartFromNode(const qsb::Parts& parts, const platform::TreeNode& node) {
  const int32_t id = platform::TextToInt32(gfGetKeyPart("PART|", node.Key(), false));
  if (id > 0)
    if (auto part = parts.LookUpID(id)) return part;
  return parts.Item(std::string_view(node.Text()));
}

void gsExpandNetNode(platform::TreeView& tree, const platform::TreeNode& node, qsb::Net& /*net*/,
                     const std::string& probeLabel, bool padsEntry, int32_t probeColor,
                     int32_t /*powerColor*/, bool /*powerSupplies*/, bool /*parallelPins*/) {
  gsRemoveChildNodes(tree, node);
  const auto* probes = Child(tree, node, "TPS|", probeLabel, true);
  if (probes) tree.SetColor(probes->Key(), probeColor);
  if (padsEntry) {
    Child(tree, node, "TX|", "Top Pads", true);
    Child(tree, node, "BX|", "Bottom Pads", true);
  }
  Child(tree, node, "PON|", "Parts On Net", true);
}

const platform::TreeNode* gfAddCBNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                      qsb::CircuitBoard& board) {
  const auto* node = Child(tree, parent, gfBuildCBKey(board.Key()), board.Name());
  if (node) tree.SetTag(node->Key(), "CB|");
  return node;
}

void gsAddBScanNetNodes(platform::TreeView& tree, const platform::TreeNode& parent) {
  const auto* scan = Child(tree, parent, "BSNK|", "Boundary Scan Nets");
  if (!scan) return;
  Child(tree, *scan, "FSNK|", "Full Scan Nets", true);
  Child(tree, *scan, "PSNK|", "Partial Scan Nets", true);
}

void gsAddNoConnectNodes(platform::TreeView& tree, const platform::TreeNode& parent,
                         qsb::CircuitBoard& /*board*/) {
  const auto* nc = Child(tree, parent, "NCK|", "No Connect Nets");
  if (!nc) return;
  Child(tree, *nc, "NCA|", "All No Connect Nets", true);
  Child(tree, *nc, "NCIN|", "Internal No Connect Nets", true);
  Child(tree, *nc, "NCMP|", "No Connect Nets With Multiple Pads", true);
}

const platform::TreeNode* gfAddLowImpNetPairsNode(platform::TreeView& tree,
                                                  const platform::TreeNode& parent) {
  return Child(tree, parent, "LINP|", "Low Impedance Net Pairs", true);
}

const platform::TreeNode* gfAddMultipleProbesNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                                  clsMyCircuitBoard& /*board*/) {
  return Child(tree, parent, "NWMP|", "Nets With Multiple Probes", true);
}

void gsAddNonPopNetsNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  Child(tree, parent, "NPPN|", "Nets On Non Populated Parts", true);
}

const platform::TreeNode* gfAddOnePinPartsNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  const auto* node = Child(tree, parent, "1PP|", "1 Pin Parts");
  if (!node) return nullptr;
  Child(tree, *node, "1PPA|", "All", true);
  Child(tree, *node, "1PPP|", "Probed", true);
  Child(tree, *node, "1PPNP|", "Un-Probed", true);
  return node;
}

void gsAddWiringNodes(platform::TreeView& tree, const platform::TreeNode& parent) {
  Child(tree, parent, "WRG|", "Wiring", true);
}

const platform::TreeNode* gfAddAlternatesNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                              qsb::CircuitBoard& /*board*/) {
  return Child(tree, parent, "ALTF|", "Alternates");
}

void gsAddCBDefinitionNodes(platform::TreeView& tree, const platform::TreeNode& parent,
                            qsb::CircuitBoard& /*board*/) {
  Child(tree, parent, "CBDF|", "Board Definition", true);
}

const platform::TreeNode* gfAddSchematicNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  return Child(tree, parent, "SCH|", "Schematic", true);
}

void gsAddCBLayerNodes(platform::TreeView& tree, const platform::TreeNode& parent,
                       qsb::CircuitBoard& /*board*/) {
  Child(tree, parent, "LYRS|", "Layers", true);
}

void gsAddCBPartsNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& board,
                       bool /*byPass*/, bool groups) {
  gsRemovePlaceholderNode(tree, parent.Children().empty() ? nullptr : parent.Children().front());
  const auto parts = board.Parts();
  Child(tree, parent, "PTA|", "All Parts: " + platform::FormatInt(parts ? parts->Count() : 0), true);
  if (groups) Child(tree, parent, "PY|", "Part Groups", true);
}

bool gfCBHasSchematic(qsb::CircuitBoard& /*board*/) { return false; }

}  // namespace qx
