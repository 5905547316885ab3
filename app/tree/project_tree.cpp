/*
 * Builds the project trees, with one root per product and its circuit boards beneath, and refills
 * single nodes when they are expanded. Nodes are identified by text keys assembled from a parent's
 * key and short tags; the product part made by gfGetProductKeyPart lets gfGetProductFromNode and
 * gfFindProductNode go from node to product and back. gsRebuildProjectTree drives most of the
 * rest: it clears the trees, then for each product makes sure of a fixture object, adds the roots
 * and hangs the boards under them. Between steps it carries node keys rather than pointers and
 * looks the nodes up again.
 */
#include "app/tree/project_tree.h"


#include <vector>

#include "app/analysis/revision_products.h"
#include "app/base/captions.h"
#include "app/tree/drawing_nodes.h"
#include "app/tree/node_refresh.h"
#include "app/base/code_names.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/base/units.h"
#include "app/model/cb_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/tree/panel_board_nodes.h"
#include "app/tree/plate_nodes.h"
#include "app/tree/tester_nodes.h"
#include "app/testers/tester_list.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Blue sits in the third byte, so this is pure blue and not the red it would be in RRGGBB order.
constexpr int32_t kRootBlue = 0xFF0000;  // colour numbers hold red in the low byte

// The revision test comes first, so a revision product named "Fixture A" reads "Revision: Fixture
// A". Otherwise "Main fixture" gives plain "Fixture", and "Panel 7" gives "Fixture: Panel 7".
std::string ProductFixtureCaption(const qsb::Product& product) {
  if (gfIsRevisionProduct(&product)) return "Revision: " + product.Name();
  if (platform::ContainsNoCase(product.Name(), "Fixture")) return "Fixture";
  return "Fixture: " + product.Name();
}

std::string ProductRootCaption(const qsb::Product& product, const std::string& plain) {
  return gfIsRevisionProduct(&product) ? "Revision: " + product.Name() : plain;
}

// The tester root names the tester selected for the project.
std::string ProductTesterCaption(const qsb::Product& product) {
  return ProductRootCaption(product, "Tester: " + TesterTrack().gTesterName);
}

// The root's key: the tree kind first at the top level, the parent's key under a parent.
std::string ProductRootKey(const char* treeKind, const qsb::Product& product, const char* rootKind,
                           const platform::TreeNode* parent, bool parentKeyFirst) {
  // With product key "P1" the fixture root is "FXTK|KPR|P1|FX|" at the top level. Under a parent
  // the tree kind is dropped: with parentKeyFirst the parent's key takes its place, and without it
  // the key is just "KPR|P1|FX|", whatever the parent.
  const std::string head = parent ? (parentKeyFirst ? parent->Key() : std::string()) : std::string(treeKind);
  return head + gfGetProductKeyPart(product) + rootKind;
}

void StyleProductRoot(platform::TreeView& tree, const std::string& key, const std::string& image,
                      const std::string& tag) {
  tree.SetColor(key, kRootBlue);
  tree.SetBold(key, true);
  // An empty image name leaves the node's image as it is; the board definition root relies on
  // this.
  if (!image.empty()) tree.SetImage(key, image);
  tree.SetTag(key, tag);
}

const platform::TreeNode* AddProductRoot(platform::TreeView& tree, const platform::TreeNode* parent,
                                         const std::string& key, const std::string& text, bool reuseAtTop) {
  // A reused root comes back with the text it already has; the new caption is not applied. Under a
  // parent, or with reuseAtTop false, a key that is taken gives the caller null.
  if (reuseAtTop && !parent)
    if (const auto* node = tree.Find(key)) return node;
  return tree.Add(parent ? parent->Key() : std::string(), platform::TreeRelation::Child,
                  {.key = key, .text = text});
}

// The product's fixture object with a per-board object for each of its boards; a product without
// one gets one, the current product and fixture object kept.
std::shared_ptr<clsMyFixture> ProductBoardObjects(const std::shared_ptr<qsb::Product>& product) {
  auto fixture = gfGetProductFixture(product.get());
  // An object is accepted only if it serves exactly this product; a null or differing one leads to
  // a new object below.
  if (fixture && fixture->Product() == product) return fixture;
  ProgramState& p = Program();
  Session& session = CurrentSession();
  // Both are noted before gfAddProductFixture runs and put back afterwards, so that a rebuild
  // walking through the products does not change which one is current.
  const auto currentProduct = session.CurrentProduct();
  const auto currentFixture = p.myFixture;
  fixture = gfAddProductFixture(product);
  if (fixture) fixture->AddNewMyCBs();
  // The current fixture object stays current when it serves another product of the model; one
  // that serves none gives way to the new one.
  const auto served = currentFixture ? currentFixture->Product() : nullptr;
  // With A's object current and a new one made for B, A's stays; if the current object already
  // served B, the new one replaces it.
  p.myFixture = served && served != product ? currentFixture : fixture;
  if (currentProduct) session.SetCurrentProduct(currentProduct);
  return fixture;
}

// A coordinate of a fiducial or tooling hole caption in the display units: X rounded to 4
// decimals, Y (digits 0) as converted.
std::string ShownTreeCoordinate(float inches, int16_t digits = 4) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, digits));
}

}  // namespace

// ---- Product roots ----

std::string gfGetProductKeyPart(const qsb::Product& product) {
  // The prefix makes the string non-empty, so back() is valid even for an empty product key. "P1"
  // and "P1|" both give "KPR|P1|", and the closing bar keeps "P1" from matching inside "KPR|P10|".
  std::string key = "KPR|" + product.Key();
  if (key.back() != '|') key += '|';
  return key;
}

const platform::TreeNode* gfAddFixtureProductNode(platform::TreeView& tree, const qsb::Product& product,
                                                  const platform::TreeNode* parent) {
  const std::string key = ProductRootKey("FXTK|", product, "FX|", parent, false);
  // There is no reuse here: a second call for the same product at the top level returns null and
  // leaves the existing root untouched.
  const auto* node = AddProductRoot(tree, parent, key, ProductFixtureCaption(product), false);
  if (node) StyleProductRoot(tree, key, "FX|", "FX|");
  return node;
}

// A repeat call at the top level finds the existing root, applies its style again and makes sure
// of the Logic Families child, but keeps the old caption even if another tester has been selected
// since.
const platform::TreeNode* gfAddTesterProductNode(platform::TreeView& tree, const qsb::Product& product,
                                                 const platform::TreeNode* parent) {
  const std::string key = ProductRootKey("TSTK|", product, "TSTR|", parent, true);
  const auto* node = AddProductRoot(tree, parent, key, ProductTesterCaption(product), true);
  if (!node) return nullptr;
  StyleProductRoot(tree, key, "TSTR|", "TSTR|");
  gfAddLogicFamiliesNode(tree, node);
  // Looked up again because a child may have been added since the pointer was obtained.
  return tree.Find(key);
}

const platform::TreeNode* gfAddLogicFamiliesNode(platform::TreeView& tree,
                                                 const platform::TreeNode* testerNode) {
  if (!testerNode) return nullptr;
  const std::string key = testerNode->Key() + "FMS|";
  const platform::TreeNode* node = tree.Find(key);
  if (!node) {
    node = tree.Add(testerNode->Key(), platform::TreeRelation::Child,
                    {.key = key, .text = "Logic Families", .image = "TSTR|", .tag = "FMS|"});
    // Only a new node gets the placeholder; a reused one may already hold its real children.
    gsAddPlaceholderNode(tree, node, "");
  }
  return node;
}

const platform::TreeNode* gfAddBoardDefProductNode(platform::TreeView& tree, const qsb::Product& product,
                                                   const platform::TreeNode* parent) {
  const std::string key = ProductRootKey("BDTK|", product, "BRDDEF|", parent, true);
  const auto* node = AddProductRoot(tree, parent, key, ProductRootCaption(product, "Board Definition"), true);
  if (node) StyleProductRoot(tree, key, "", "BRDDEF|");
  return node;
}

const platform::TreeNode* gfAddCBDataProductNode(platform::TreeView& tree, const qsb::Product& product,
                                                 const platform::TreeNode* parent) {
  const std::string key = ProductRootKey("CBTK|", product, "PB|", parent, true);
  const auto* node =
      AddProductRoot(tree, parent, key, ProductRootCaption(product, "Circuit Board Data"), false);
  // Tag and image differ here: gfFindProductNode looks for the tag "PB|", while the picture is the
  // "CBS|" one that the panel node also uses.
  if (node) StyleProductRoot(tree, key, "CBS|", "PB|");
  return node;
}

// The key is the parent's key plus "PLS|", so a parent has one such node, and calling again
// returns it with its children intact.
const platform::TreeNode* gfAddPlatesNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  const std::string key = parent.Key() + "PLS|";
  const platform::TreeNode* node = tree.Find(key);
  if (!node)
    node =
        tree.Add(parent.Key(), platform::TreeRelation::Child, {.key = key, .text = "Plates", .tag = "PLS|"});
  if (node) tree.SetImage(key, "PLS|");
  return node;
}

void gsAddProductPlatesNodes(const qsb::Product& product, platform::TreeView& tree,
                             const platform::TreeNode& parent, bool clear) {
  const auto* plates = gfAddPlatesNode(tree, parent);
  if (!plates) return;
  // Without clear, plates are added to whatever children exist; gsRebuildProjectTree passes false
  // because it has just emptied the tree.
  if (clear) gsRemoveChildNodes(tree, *plates);
  // The key is copied so that the node can be found afresh for each plate, after the previous one
  // has changed the tree.
  const std::string platesKey = plates->Key();
  for (const auto& plate : const_cast<qsb::Product&>(product).Plates())
    if (plate) gsAddPlateNodes(*plate, tree, tree.Find(platesKey));
}

const platform::TreeNode* gfFindPlatesNode(const platform::TreeView& tree) {
  // An explicit stack gives a depth-first walk. Pushing siblings in reverse puts the first on top:
  // with roots A and B, A is popped first and its children go above B, so the whole of A is
  // searched before B.
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const auto* node = stack.back();
    stack.pop_back();
    if (node->Tag() == "PLS|") return node;
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

// Works for a node at any depth whose key contains the product field, not just for roots. A
// missing field, an unknown product and an exception on the way all give null.
std::shared_ptr<qsb::Product> gfGetProductFromNode(const platform::TreeNode& node, qsb::Products& products) {
  try {
    const std::string field = gfGetNodeKeyPart(node.Key(), "KPR|");
    if (field.empty()) return nullptr;
    // gfGetProductKeyPart either added the closing bar or found it in the product's key, and the
    // field does not tell which, so both forms are tried.
    if (auto product = products.Item(std::string_view(field))) return product;
    return products.Item(std::string_view(field + "|"));
  } catch (...) {
    return nullptr;
  }
}

// More than a lookup: the text of the node found is rewritten from the product's present name.
const platform::TreeNode* gfFindProductNode(platform::TreeView& tree, const qsb::Product& product) {
  const std::string part = gfGetProductKeyPart(product);
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const auto* node = stack.back();
    stack.pop_back();
    const std::string& tag = node->Tag();
    // Keys of nodes below a root, such as its Plates node, contain the product part too, so the
    // tag decides what counts as a root.
    if ((tag == "PB|" || tag == "FX|" || tag == "BRDDEF|" || tag == "TSTR|") &&
        platform::ContainsNoCase(node->Key(), part)) {
      tree.SetText(node->Key(), ProductFixtureCaption(product));
      return node;
    }
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

// ---- Board-level nodes ----

const platform::TreeNode* gfAddBoardPanelNode(platform::TreeView& tree, const platform::TreeNode& parent) {
  // Keys nest: under parent "K|" the panel is "K|CBS|" and its fiducials node "K|CBS|FIDS|". The
  // panel goes in as the last child, so the caller's order of calls decides where it stands among
  // plates and drawings.
  const auto* panel =
      tree.Add(parent.Key(), platform::TreeRelation::Child,
               {.key = parent.Key() + "CBS|", .text = "Circuit Board Panel", .image = "CBS|", .tag = "CBS|"});
  if (!panel) return nullptr;
  const auto* fiducials =
      tree.Add(panel->Key(), platform::TreeRelation::Child,
               {.key = panel->Key() + "FIDS|", .text = "Fiducials", .image = "FIDS|", .tag = "FIDS|"});
  gsAddPlaceholderNode(tree, fiducials, "");
  return tree.Find(parent.Key() + "CBS|");
}

void gsExpandFiducialsNode(qsb::Product* product, platform::TreeView& tree, const platform::TreeNode& node) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  if (product) {
    auto fiducials = product->CircuitBoards().DrawingObjects().Item(std::string_view("Fiducials"));
    // Elements count from 1, and a missing drawing object ends the loop before its count is read.
    for (int32_t i = 1; fiducials && i <= fiducials->ElementCount(); ++i) {
      const std::string text = "Fiducial" + platform::FormatInt(i) + ", (" +
                               ShownTreeCoordinate(fiducials->XStart(i)) + " x " +
                               ShownTreeCoordinate(fiducials->YStart(i), 0) + "), " +
                               gfSideName(static_cast<int32_t>(fiducials->ElementSide(i)));
      tree.Add(key, platform::TreeRelation::Child,
               {.key = key + "FID|" + platform::FormatInt(i), .text = text, .image = "FID|", .tag = "FID|"});
    }
  }
  // With no product, no drawing object or no elements the placeholder goes back in, so the node
  // still has a child and can be expanded again.
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
}


void gsExpandToolingHolesNode(platform::TreeView& tree, const platform::TreeNode& node,
                              qsb::CircuitBoard* board) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  if (auto drill = gfGetToolingDrill(board)) {
    for (int32_t i = 1; i <= drill->DrillCount(); ++i) {
      const float diameter = drill->DrillDiameter(i);
      // Written this way round, the test skips zero, negative and NaN diameters alike. Numbers
      // follow the drill's index and gaps stay: diameters 0.1, 0 and 0.1 give TH1 and TH3.
      if (!(diameter > 0.0f)) continue;
      const std::string text = "TH" + platform::FormatInt(i) +
                               ", Diam: " + platform::FormatHashDecimals(gfConvInchesToDisplayUnits(diameter, 0), 3) +
                               ", Loc: " + ShownTreeCoordinate(drill->DrillX(i)) + " x " +
                               ShownTreeCoordinate(drill->DrillY(i), 0);
      tree.Add(key, platform::TreeRelation::Child,
               {.key = key + "TLH|" + platform::FormatInt(i),
                .text = text,
                .image = "StandardImage",
                .tag = "TLH|"});
    }
  }
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty())
    gsAddPlaceholderNode(tree, filled, "");
}

void gsFillTPSideTree(platform::TreeView& tree, qsb::CircuitBoard* board) {
  // Clearing comes first, so when no board node can be made the tree is left empty instead of
  // showing the previous board.
  tree.Clear();
  const auto* root = gfAddCBNode(tree, nullptr, board);
  if (!root) return;
  const std::string key = root->Key();
  // Each kind string serves as key suffix, image and tag at once, so changing one changes all
  // three.
  for (const auto& [kind, text] :
       {std::pair<const char*, const char*>{"TPA|", "All"}, {"TPT|", "Top"}, {"TPB|", "Bottom"}}) {
    const auto* group = tree.Add(key, platform::TreeRelation::Child,
                                 {.key = key + kind, .text = text, .image = kind, .tag = kind});
    gsAddPlaceholderNode(tree, group, "");
  }
  // The scope lasts until the function returns, so the expansion below happens inside it, unlike
  // those in gsRebuildProjectTree.
  TreeBuildingScope building;
  tree.SetExpanded(key, true);
}

void gsClearTree(platform::TreeView& tree) { tree.Clear(); }

// ---- The rebuild ----

void gsRefreshProductCBNodes(qsb::Product* product) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    // A tree that does not exist yields null and is passed over, while the others are still
    // updated.
    for (int index : {trees::kFixture, trees::kCircuitBoard, trees::kTester, trees::kCBDef})
      if (auto* tree = ProjectTree(index)) gsUpdateCBNodeText(*tree, *board);
  }
}

void gsRebuildProjectTree() {
  for (int index : {trees::kFixture, trees::kCircuitBoard, trees::kCurrentNets, trees::kProbes, trees::kCBDef,
                    trees::kTester})
    if (auto* tree = ProjectTree(index)) gsClearTree(*tree);
  platform::TreeView* fixtureTree = ProjectTree(trees::kFixture);
  platform::TreeView* defTree = ProjectTree(trees::kCBDef);
  platform::TreeView* dataTree = ProjectTree(trees::kCircuitBoard);
  platform::TreeView* testerTree = ProjectTree(trees::kTester);
  // The trees that exist have been emptied by now, and they stay empty if one of these four is
  // missing.
  if (!fixtureTree || !defTree || !dataTree || !testerTree) return;
  qsb::Products& products = CurrentSession().System().Products();
  // The products are copied so that the loop does not walk the live collection while it creates
  // objects and may switch the current product. The shared pointers also keep each product alive
  // for its turn.
  std::vector<std::shared_ptr<qsb::Product>> listed;
  for (const auto& product : products) listed.push_back(product);
  for (const auto& product : listed) {
    if (!product) continue;
    auto fixture = ProductBoardObjects(product);
    const auto* fixtureRoot = gfAddFixtureProductNode(*fixtureTree, *product, nullptr);
    // Without a fixture root the product gets no root in the other three trees either.
    if (!fixtureRoot) continue;
    const std::string fixtureKey = fixtureRoot->Key();
    // Plates, drawings and panel are added in the order in which they are to stand under the root.
    gsAddProductPlatesNodes(*product, *fixtureTree, *fixtureRoot, false);
    if (const auto* root = fixtureTree->Find(fixtureKey)) gsAddDrawingsNode(*fixtureTree, *root);
    fixtureTree->SetExpanded(fixtureKey, true);
    const platform::TreeNode* panel = fixtureTree->Find(fixtureKey);
    panel = panel ? gfAddBoardPanelNode(*fixtureTree, *panel) : nullptr;
    const std::string panelKey = panel ? panel->Key() : std::string();
    const auto* tester = gfAddTesterProductNode(*testerTree, *product, nullptr);
    const auto* boardDef = gfAddBoardDefProductNode(*defTree, *product, nullptr);
    const auto* data = gfAddCBDataProductNode(*dataTree, *product, nullptr);
    // The board loop works from these keys and calls Find for each board, since every board added
    // changes the trees.
    const std::string testerKey = tester ? tester->Key() : "", defKey = boardDef ? boardDef->Key() : "",
                      dataKey = data ? data->Key() : "";
    // The roots are in place by now, so a product without a fixture object still shows, just with
    // no boards.
    if (!fixture) continue;
    std::vector<std::shared_ptr<clsMyCircuitBoard>> boards;
    for (const auto& my : fixture->MyCircuitBoards()) boards.push_back(my);
    for (const auto& my : boards) {
      if (!my || !my->CB) continue;
      if (const auto* root = dataTree->Find(dataKey)) {
        my->AddCBToProbesTree(product.get(), *my->CB, *dataTree, *root);
        // Expansion follows the adding of a board, so a product with no boards keeps its data,
        // tester and board definition roots closed.
        dataTree->SetExpanded(dataKey, true);
      }
      // In the fixture tree boards hang under the panel node, beside Fiducials, not directly under
      // the product root.
      if (const auto* node = fixtureTree->Find(panelKey)) gsAddPanelBoardNode(product.get(), *my->CB, *fixtureTree, *node);
      // The roots are expanded by the rebuild itself, outside any tree-building scope.
      if (const auto* root = testerTree->Find(testerKey)) {
        gsAddCBToTesterTree(product.get(), *my->CB, *testerTree, *root);
        testerTree->SetExpanded(testerKey, true);
      }
      if (const auto* root = defTree->Find(defKey)) {
        gsAddCBToBoardDefTree(product.get(), *defTree, *my->CB, *root);
        defTree->SetExpanded(defKey, true);
      }
    }
  }
}

}  // namespace qx
