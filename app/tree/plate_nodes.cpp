/*
 * Keeps the plate nodes of the fixture tree in step with the plates and their drawn elements.
 * gsAddPlateNodes builds a plate's branch below a "Plates" node and fills its keep-outs and areas,
 * while the refresh functions walk the existing tree and rewrite captions and colours. A drawn
 * element and its node are tied by the node's key, which is stored as the element's tag: selection
 * goes from node to element by it, and removal from element to node. The plate editor gets here
 * through hooks set during static initialisation, which do nothing while the fixture tree does not
 * exist.
 */
#include "app/tree/plate_nodes.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/base/list_view_helpers.h"
#include "app/base/plate_objects.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/base/units.h"
#include "app/fixture/fixture_plate_coords.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plates.h"
#include "app/model/plate_lookups.h"
#include "app/testers/setup_completion.h"
#include "app/tree/project_tree.h"
#include "app/tree/tree_branches.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// A drawing object can hold elements of several kinds; these IDs pick the ones to list, and the
// fill loops pass over the rest.
constexpr int32_t kKeepOutElement = -9, kProbeableAreaElement = -10, kGuidePinElement = -16;

// Running numbers of the keep-out and area nodes: they only grow, so a refill never reuses a key.
int32_t& PlateKeepOutNodeNumber() {
  // Returned by reference so that AddPlateElementNode can raise it. Group fills and single adds
  // share this counter, which keeps their keys apart.
  static int32_t number = 0;
  return number;
}
int32_t& PlateAreaNodeNumber() {
  static int32_t number = 0;
  return number;
}

std::string PlateNodeCaption(const qsb::Plate& plate) {
  bool nameOnly = false;
  return gfGetPlateCaption(&plate, nameOnly);
}

// The five parameter texts by Tag.
std::vector<std::pair<const char*, std::string>> PlateParameterTexts(const qsb::Plate& plate) {
  // These tags are key suffixes when the nodes are built and are matched again on refresh. A new
  // parameter also needs its tag in CollectPlateNodeKeys, or its text would not be refreshed.
  return {{"DT|", gfPlateDatumCaption(&plate)},
          {"POR|", gfPlateOriginCaption(&plate)},
          {"PTH|", gfPlateThicknessCaption(&plate)},
          {"PZT|", gfPlateTopCaption(&plate)},
          {"PZB|", gfPlateBottomCaption(&plate)}};
}

// One element's node under the group node: the placeholder goes, the running number grows, the
// element takes the node's key as its tag. The node's key.
std::string AddPlateElementNode(platform::TreeView& tree, const std::string& groupKey, qsb::DrawingObject& object,
                                int32_t element, const char* kind, const char* label, int32_t& number) {
  // The group's first child is passed, or null for an empty group. From the second element on that
  // child is an element's node, so this relies on the helper to tell a placeholder from other
  // nodes.
  if (const auto* group = tree.Find(groupKey))
    gsRemovePlaceholderNode(tree, group->Children().empty() ? nullptr : group->Children().front());
  // The number is raised before use: with the counter at 4, a keep-out under a group key ending in
  // "KOS|" gets a key ending in "KOS|KO|5|", and the counter stays at 5.
  const std::string childKey = groupKey + kind + platform::FormatInt(++number) + "|";
  // The size is taken as a positive distance, whichever way the element was drawn: XStart 5 and
  // XEnd 2 give a width of 3. The position passed is still the start point.
  const std::string text =
      std::string(label) + gfFormatExtents(object.XStart(element), object.YStart(element),
                                           std::fabs(object.XStart(element) - object.XEnd(element)),
                                           std::fabs(object.YStart(element) - object.YEnd(element)));
  tree.Add(groupKey, platform::TreeRelation::Child, {.key = childKey, .text = text, .image = kind, .tag = kind});
  // The tag must equal the node's key exactly, since gsSelectPlateAreaOfNode compares the two and
  // the removal hook looks the node up by it.
  object.SetElementTag(element, childKey);
  return childKey;
}

// Each added node scrolled into view, its collapsed ancestors expanded. Done once the list is
// complete: an ancestor's expansion may list the group again, and a node it replaced is passed over.
void ShowAddedNodes(platform::TreeView& tree, const std::vector<std::string>& keys) {
  for (const auto& key : keys)
    if (tree.Exists(key)) tree.EnsureVisible(key);
}

void FillPlateElementNodes(platform::TreeView& tree, const platform::TreeNode& node,
                           qsb::DrawingObject* object, int32_t elementID, const char* kind, const char* label,
                           int32_t& number) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  std::vector<std::string> added;
  // Elements are numbered from 1, and a null object lists nothing, which leaves the group with its
  // placeholder.
  for (int32_t i = 1; object && i <= object->ElementCount(); ++i) {
    if (object->ElementID(i) != elementID) continue;
    added.push_back(AddPlateElementNode(tree, key, *object, i, kind, label, number));
    // Filling a group hides the elements it lists. AddDrawnElementNode does not do this, so a
    // newly drawn element keeps its visibility.
    object->SetElementVisible(i, false);
  }
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
  ShowAddedNodes(tree, added);
}

// The kind is key suffix, image and tag in one; a caller that wants another image sets it
// afterwards.
const platform::TreeNode* PlateGroupNode(platform::TreeView& tree, const std::string& plateKey,
                                         const char* kind, const char* text) {
  return tree.Add(plateKey, platform::TreeRelation::Child,
                  {.key = plateKey + kind, .text = text, .image = kind, .tag = kind});
}

// Gathers keys instead of node pointers, parent before children, so the caller can change nodes
// after the walk and look each one up afresh.
void CollectPlateNodeKeys(const platform::TreeNode& node, std::vector<std::string>& keys) {
  static const char* const kTags[] = {"PL|", "DT|", "POR|", "PTH|", "PZT|", "PZB|"};
  for (const char* tag : kTags)
    if (node.Tag() == tag) keys.push_back(node.Key());
  for (const auto* child : node.Children()) CollectPlateNodeKeys(*child, keys);
}

// The plate editor keeps the fixture tree's plate nodes current through its hooks.
const bool kPlateNodeHooksSet = [] {
  PlateNodeAddedHook() = [](qsb::Plate& plate) {
    // The null parent makes gsAddPlateNodes find the "Plates" node of the plate's own product.
    if (auto* tree = ProjectTree(trees::kFixture)) gsAddPlateNodes(plate, *tree, nullptr);
  };
  PlateNodeRemovedHook() = [](const qsb::Product* product, const qsb::Plate& plate) {
    if (auto* tree = ProjectTree(trees::kFixture)) gsRemovePlateNode(*tree, plate, product);
  };
  PlateNodesRefreshHook() = [](const qsb::Plate* plate) {
    auto* tree = ProjectTree(trees::kFixture);
    if (!tree) return;
    // A null plate stands for all plates.
    if (plate)
      gsRefreshPlateNode(*tree, *plate);
    else
      gsRefreshPlateNodes(*tree);
  };
  PlateKeepOutNodeAddedHook() = [](qsb::Plate& plate, int32_t element) {
    if (auto* tree = ProjectTree(trees::kFixture)) gsAddKeepOutNode(*tree, plate, element, nullptr);
  };
  // A deleted keep-out, area or guide pin element takes the node its tag names with it.
  PlateElementNodeRemovedHook() = [](const std::string& key) {
    auto* tree = ProjectTree(trees::kFixture);
    // An empty key or a key that is not in the tree is passed over, so an element without a node
    // can be deleted too.
    if (tree && !key.empty() && tree->Exists(key)) tree->Remove(key);
  };
  return true;
}();

// The "Plates" node of the plate's own product, else the tree's first "Plates" node; none.
const platform::TreeNode* PlatesNodeOf(const platform::TreeView& tree, const qsb::Plate& plate) {
  for (const auto& product : CurrentSession().System().Products()) {
    if (!product) continue;
    bool holds = false;
    // Compares addresses, not keys, so plates of different products with equal keys are not mixed
    // up.
    for (const auto& p : product->Plates()) holds = holds || p.get() == &plate;
    // When the owning product has no "Plates" node in this tree, the search goes on and ends at
    // the first such node.
    if (holds)
      if (const auto* node = tree.Find("FXTK|" + gfGetProductKeyPart(*product) + "FX|PLS|")) return node;
  }
  return gfFindPlatesNode(tree);
}

// A drawn keep-out or probeable area's node under its group ("KOS|", "PAS|") of the plate's node,
// or under the parent given; nothing without the object or the group node.
void AddDrawnElementNode(platform::TreeView& tree, qsb::Plate& plate, int32_t element,
                         const platform::TreeNode* parent, bool keepOut) {
  auto object = keepOut ? gfGetPlateKeepOutObject(&plate) : gfGetPlateKeepInObject(&plate);
  // Element numbers run from 1 to ElementCount, so 0 is refused like a number past the end.
  if (!object || element < 1 || element > object->ElementCount()) return;
  std::string groupKey;
  if (parent) {
    // A given parent is taken as the group node itself, not as the plate's node.
    groupKey = parent->Key();
  } else if (const auto* plates = PlatesNodeOf(tree, plate)) {
    groupKey = plates->Key() + gfBuildPlateKey(&plate) + (keepOut ? "KOS|" : "PAS|");
  }
  // If the plate's branch has not been built yet, nothing is added here; gsAddPlateNodes lists the
  // element when it fills the group.
  if (groupKey.empty() || !tree.Exists(groupKey)) return;
  const std::string key =
      keepOut ? AddPlateElementNode(tree, groupKey, *object, element, "KO|", "KO: ", PlateKeepOutNodeNumber())
              : AddPlateElementNode(tree, groupKey, *object, element, "PA|", "PA: ", PlateAreaNodeNumber());
  tree.EnsureVisible(key);
}

}  // namespace

void gsAddKeepOutNode(platform::TreeView& tree, qsb::Plate& plate, int32_t element,
                      const platform::TreeNode* parent) {
  AddDrawnElementNode(tree, plate, element, parent, true);
}

void gsAddProbeableAreaNode(platform::TreeView& tree, qsb::Plate& plate, int32_t element,
                            const platform::TreeNode* parent) {
  AddDrawnElementNode(tree, plate, element, parent, false);
}

std::string gfBuildPlateKey(const qsb::Plate* plate) {
  // Appended to the key of a "Plates" node, which itself ends in "PLS|", this gives
  // "...PLS|PLS|PL|" and the plate's key. Adding, finding and removing all use this function, so
  // they stay in agreement. A null plate gives an empty text.
  return plate ? "PLS|PL|" + plate->Key() : std::string();
}

void gsAddPlateNodes(qsb::Plate& plate, platform::TreeView& tree, const platform::TreeNode* parent) {
  if (!parent) {
    parent = PlatesNodeOf(tree, plate);
    // With no "Plates" node at all, one is made under the first top node; an empty tree is left
    // empty.
    if (!parent && !tree.TopNodes().empty()) parent = gfAddPlatesNode(tree, *tree.TopNodes().front());
    if (!parent) return;
  }
  const std::string key = parent->Key() + gfBuildPlateKey(&plate);
  // A plate already in the tree keeps its branch as it is; the refresh functions are the way to
  // update it.
  if (tree.Exists(key)) return;
  tree.Add(parent->Key(), platform::TreeRelation::Child,
           {.key = key, .text = PlateNodeCaption(plate), .image = "PL|", .tag = "PL|"});
  if (const auto* params = PlateGroupNode(tree, key, "PPR|", "Parameters")) {
    // Replaces the image that PlateGroupNode took from the kind "PPR|".
    tree.SetImage(params->Key(), "PQS|");
    for (const auto& [tag, text] : PlateParameterTexts(plate))
      tree.Add(params->Key(), platform::TreeRelation::Child,
               {.key = params->Key() + tag, .text = text, .image = "PQ|", .tag = tag});
  }
  // Keep-outs and areas are listed at once, whereas the guide pins below get only a placeholder
  // until gsFillPlateGuidePinNodes runs.
  if (const auto* keepOuts = PlateGroupNode(tree, key, "KOS|", "Keep Outs"))
    gsFillPlateKeepOutNodes(tree, *keepOuts, plate);
  if (const auto* areas = PlateGroupNode(tree, key, "PAS|", "Probable Areas"))
    gsFillPlateAreaNodes(tree, *areas, plate);
  // Plates of other types have no guide pin group.
  if (plate.PlateType() == qsb::qviPlateType::qvPLProbe)
    gsAddPlaceholderNode(tree, PlateGroupNode(tree, key, "PGPK|", "Guide Pins"), "");
  if (const auto* plateNode = tree.Find(key)) gfAddTransferProbesNode(tree, *plateNode);
}

void gsRemovePlateNode(platform::TreeView& tree, const qsb::Plate& plate, const qsb::Product* product) {
  // A given product leads straight to its node without asking which product holds the plate, so
  // this also works once the plate has left the product's list. Without a product, the first
  // "Plates" node is used.
  const platform::TreeNode* plates =
      product ? tree.Find("FXTK|" + gfGetProductKeyPart(*product) + "FX|PLS|") : gfFindPlatesNode(tree);
  if (!plates) return;
  const std::string key = plates->Key() + gfBuildPlateKey(&plate);
  if (tree.Exists(key)) tree.Remove(key);
}

void gsFillPlateKeepOutNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate& plate) {
  FillPlateElementNodes(tree, node, gfGetPlateKeepOutObject(&plate).get(), kKeepOutElement, "KO|",
                        "KO: ", PlateKeepOutNodeNumber());
}

void gsFillPlateAreaNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate& plate) {
  FillPlateElementNodes(tree, node, gfGetPlateKeepInObject(&plate).get(), kProbeableAreaElement, "PA|",
                        "PA: ", PlateAreaNodeNumber());
}

void gsFillPlateGuidePinNodes(platform::TreeView& tree, const platform::TreeNode& node, qsb::Plate& plate) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  auto pins = gfGetPlateGuidePinsObject(&plate);
  std::vector<std::string> added;
  int32_t count = 0;
  for (int32_t i = 1; pins && i <= pins->ElementCount(); ++i) {
    if (pins->ElementID(i) != kGuidePinElement) continue;
    // Done before the first pin only, as from then on the first child is a pin's node.
    if (count == 0)
      gsRemovePlaceholderNode(
          tree, tree.Find(key)->Children().empty() ? nullptr : tree.Find(key)->Children().front());
    // The key uses the element's number, not a running one: guide pins at elements 2 and 5 get
    // "PGK|2|" and "PGK|5|", and the caption reads "Guide Pins (2)". A refill gives the same keys
    // as long as the numbering is unchanged.
    const std::string childKey = key + "PGK|" + platform::FormatInt(i) + "|";
    tree.Add(key, platform::TreeRelation::Child,
             {.key = childKey,
              .text = "Guide Pin: " + gfFormatXY(pins->XStart(i), pins->YStart(i)),
              .image = "PGK|",
              .tag = "PGK|"});
    pins->SetElementTag(i, childKey);
    pins->SetElementVisible(i, false);
    added.push_back(childKey);
    ++count;
  }
  // Sets the whole caption, so the count of an earlier fill does not remain; with no pins it reads
  // "Guide Pins (0)".
  tree.SetText(key, "Guide Pins (" + platform::FormatInt(count) + ")");
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
  ShowAddedNodes(tree, added);
}

void gsSelectPlateAreaOfNode(const platform::TreeNode& node, qsb::Plate& plate) {
  // Any tag other than "KO|" is treated as a probeable area.
  const bool keepOut = node.Tag() == "KO|";
  auto object = keepOut ? gfGetPlateKeepOutObject(&plate) : gfGetPlateKeepInObject(&plate);
  const int32_t kind = keepOut ? kKeepOutElement : kProbeableAreaElement;
  for (int32_t i = 1; object && i <= object->ElementCount(); ++i) {
    const int32_t id = object->ElementID(i);
    // At most the element tagged with this node's key ends up selected. Others of its kind, and
    // those of the other kind in the same object, are deselected, while elements with different
    // IDs keep their state.
    if (id == kind)
      object->SetElementSelected(i, object->ElementTag(i) == node.Key());
    else if (id == kKeepOutElement || id == kProbeableAreaElement)
      object->SetElementSelected(i, false);
  }
}

namespace {

// The texts of the plate nodes of the tree, of `only` alone when one is given. The whole-tree
// refresh also colours each plate node by its completion (complete once its datum is set).
void RefreshPlateNodeTexts(platform::TreeView& tree, const qsb::Plate* only) {
  // All keys are gathered before any text changes, and each node is then looked up again, so one
  // that has gone by its turn is skipped.
  std::vector<std::string> keys;
  for (const auto* top : tree.TopNodes()) CollectPlateNodeKeys(*top, keys);
  for (const auto& key : keys) {
    auto plate = gfGetPlateFromNode(key);
    const auto* node = tree.Find(key);
    // The plate is matched by address, so refreshing one plate does not touch another with the
    // same key.
    if (!plate || !node || (only && plate.get() != only)) continue;
    const std::string tag = node->Tag();
    if (tag == "PL|") {
      tree.SetText(key, PlateNodeCaption(*plate));
      if (!only)
        tree.SetColor(key, Program().flags.completionColors[static_cast<size_t>(gfGetPlateCompletion(plate.get()))]);
      continue;
    }
    // The tags differ, so at most one of the five texts fits this node.
    for (const auto& [paramTag, text] : PlateParameterTexts(*plate))
      if (tag == paramTag) tree.SetText(key, text);
    // The datum line goes back to colour 0 in both kinds of refresh, unlike the plate node, which
    // is coloured only when the whole tree is refreshed.
    if (tag == "DT|") tree.SetColor(key, 0);
  }
}

}  // namespace

void gsRefreshPlateNodes(platform::TreeView& tree) { RefreshPlateNodeTexts(tree, nullptr); }

void gsRefreshPlateNode(platform::TreeView& tree, const qsb::Plate& plate) { RefreshPlateNodeTexts(tree, &plate); }

}  // namespace qx
