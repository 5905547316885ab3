#include "app/base/tree_helpers.h"

#include <cmath>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/units.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

std::string gfGetKeyPart(const std::string& prefix, const std::string& key, bool fromFirst) {
  std::string field = prefix;
  if (!field.empty() && field.back() == '|') field.pop_back();
  std::vector<std::string> parts;
  size_t at = 0;
  for (size_t bar; (bar = key.find('|', at)) != std::string::npos; at = bar + 1)
    parts.push_back(key.substr(at, bar - at));
  parts.push_back(key.substr(at));
  std::string found;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] != field) continue;
    found = parts[i + 1];
    if (fromFirst) break;
  }
  return found;
}

namespace {
const char* const kPadPrefixes[] = {"Pad|",   "Via|",  "THLeg|", "FGR|",  "SMPin|",
                                    "THPin|", "ViaB|", "BDK|",   "BDVK|", "BDPK|"};
const char* const kPadKindNames[] = {"Pad",    "Via",       "TH Leg", "Finger",   "SM Pin",
                                 "TH Pin", "Blind Via", "Bead",   "Bead Via", "Bead Pad"};
}  // namespace

std::string gfGetPadKeyPrefix(int32_t padKind) {
  return padKind >= 1 && padKind <= 10 ? kPadPrefixes[padKind - 1] : "None";
}

std::string gfGetPadTypeFromKey(const std::string& key, int32_t& code) {
  for (int32_t i = 0; i < 10; ++i)
    if (key == kPadPrefixes[i]) {
      code = i + 1;
      return kPadKindNames[i];
    }
  // A node key: the kind marker stands as a whole field before the group's "PadsCol|" field.
  const size_t group = key.find("PadsCol|");
  const std::string head = "|" + key.substr(0, group);
  size_t best = std::string::npos;
  int32_t found = -1;
  for (int32_t i = 0; i < 10; ++i) {
    const std::string marker = std::string("|") + kPadPrefixes[i];
    const size_t at = head.rfind(marker);
    if (at != std::string::npos && (best == std::string::npos || at > best)) {
      best = at;
      found = i;
    }
  }
  if (found >= 0) {
    code = found + 1;
    return kPadKindNames[found];
  }
  code = 0;
  return {};
}

void gsRemoveChildNodes(platform::TreeView& tree, const std::string& key) { tree.RemoveChildren(key); }

void gsSetNodeCount(platform::TreeView& tree, const std::string& key, int32_t count) {
  const auto* node = tree.Find(key);
  if (!node) return;
  const std::string& text = node->Text();
  const size_t colon = text.find(':');
  tree.SetText(
      key, (colon == std::string::npos ? text : text.substr(0, colon)) + ": " + platform::FormatInt(count));
}

const platform::TreeNode* gfAddPadNode(platform::TreeView& tree, const std::string& parentKey,
                                       const std::string& key, const std::string& text) {
  if (const auto* existing = tree.Find(key)) {
    tree.SetText(key, text);
    return existing;
  }
  const auto* node =
      tree.Add(parentKey, platform::TreeRelation::Child, {.key = key, .text = text, .image = "Pad|"});
  gsAddPlaceholderNode(tree, node, "");
  return node;
}

void gsAddPlaceholderNode(platform::TreeView& tree, const platform::TreeNode* parent,
                          const std::string& text) {
  if (!parent) return;
  const std::string key = parent->Key();
  tree.Add(key, platform::TreeRelation::Child,
           {.key = key + "None", .text = text.empty() ? "None" : text, .image = "None"});
}

std::shared_ptr<qsb::Fixture> gfGetFixtureFromNode(qsb::CircuitBoard* board, const platform::TreeNode& node) {
  for (const char* key : {"ALTF|", "TJS|", "XFRF|"})
    if (node.Key().find(key) != std::string::npos)
      if (auto f = gfGetFixture(board, key)) return f;
  return gfGetFixture(board, "MFK|");
}

std::string gfFormatExtents(float x, float y, float w, float h) {
  const auto shown = [](float inches, int16_t digits) { return gfConvInchesToDisplayUnits(inches, digits); };
  return "X " + platform::FormatHashDecimals(shown(x, 3), 3) + ", Y " +
         platform::FormatHashDecimals(shown(y, 3), 3) + ", W " +
         platform::FormatHashDecimals(std::fabs(shown(w, 2)), 2) + ", H " +
         platform::FormatHashDecimals(std::fabs(shown(h, 2)), 2);
}

const platform::TreeNode* gfAddTPNode(platform::TreeView& tree, const std::string& parentKey,
                                      const qsb::Fixture& set, int32_t index, int32_t /*displayMode*/,
                                      const std::string& extra) {
  const std::string key = parentKey + "PO|" + platform::FormatInt(set.TPID(index)) + "|";
  if (const auto* existing = tree.Find(key)) return existing;
  std::string text = gfGetTPNumberAndName(set, index);
  if (!extra.empty()) text += " (" + extra + ")";
  return tree.Add(parentKey, platform::TreeRelation::Child, {.key = key, .text = text, .image = "PO|"});
}

std::string gfGetTPNumberAndName(const qsb::Fixture& set, int32_t index) {
  std::string text = platform::FormatInt(set.TPNumber(index));
  const std::string name = set.TPName(index);
  if (!name.empty()) text += ", " + name;
  return text;
}

}  // namespace qx
