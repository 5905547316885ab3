#pragma once
// The products of the open project and their fixture objects: a product found or added by key,
// made current together with its fixture object; the revision compare cleared.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class ComboBox;
class TreeNode;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class DrawingObject;
class Net;
class Product;
class Quorvex;
}

namespace qx {

class clsMyCircuitBoard;
class clsMyFixture;

// The System's product under the key (any case), else one added with the name and key, with a
// new fixture object made current.
std::shared_ptr<qsb::Product> gfGetOrAddProduct(const std::string& name, const std::string& key);
// Makes the product current in the session, with its fixture object when it has one.
void gsSetCurrentProduct(const std::shared_ptr<qsb::Product>& product);
// The product's fixture object by the product's key; the current fixture object when none.
std::shared_ptr<clsMyFixture> gfGetProductFixture(const qsb::Product* product);
// A new fixture object of the product, added to the fixture objects (made when missing; one of
// the same key is replaced) and made current together with the product.
std::shared_ptr<clsMyFixture> gfAddProductFixture(const std::shared_ptr<qsb::Product>& product);
// Clears the board revision compare (results, compare boards, grids).
void gsClearCompare();

// ---- Revisions of the project ----
// Asks for a name ("Enter the Revision name.") and adds a revision product keyed by the next
// free revision key, with copies of the main product's plates and pin marks; made current.
// None for an empty answer or a name in use (any case: "Revision <name> already exists!").
std::shared_ptr<qsb::Product> gfAddRevision();
// "RVK" and the smallest positive number no product's key equals exactly.
std::string gfGetNewRevisionKey();
// The first product of exactly that name; none.
std::shared_ptr<qsb::Product> gfGetProductByName(const std::string& name);
// The main product (the first of the System); none.
std::shared_ptr<qsb::Product> gfGetMainProduct();
// Removes the revision and its own fixture object (none when it has no fixture object of its
// own); the main product becomes current and both views show it in single view.
void gsRemoveRevision(const std::shared_ptr<qsb::Product>& product);
// The target's plates become copies of the source's plates (both visible); the drawings are
// shared.
void gsCopyProductPlates(qsb::Product& from, qsb::Product& to);
// Copies each pin marks object that has elements into the target's "PPNS|" and "DNS|" objects.
void gsCopyPinDrawingObjects(const qsb::DrawingObject* personalityPins, const qsb::DrawingObject* drilledPins,
                             qsb::Product& to);
// The product's drawing object of the key, added when missing.
std::shared_ptr<qsb::DrawingObject> gfGetOrAddDrawingObject(qsb::Product& product, const std::string& key);
// The two products are the visible ones for the view key, every other product hidden.
void gsShowProductsInView(const std::string& viewKey, const qsb::Product* product1,
                          const qsb::Product* product2);
// Board 1's caption + " - " + board 2's (each without the revision), or the one that is set.
std::string gfGetRevisionPairCaption(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2);
// The board and its product are both visible for the view key.
bool gfIsCBShownInView(const std::string& viewKey, const qsb::CircuitBoard* board);
// The first products shown for the two view keys are different (two empty views are the same).
bool gfViewsShowDifferentProducts(const std::string& viewKey1, const std::string& viewKey2);
// The revision list: the names of the revisions and the fixture product in order, the current
// product's selected (the first when it is not listed); disabled while the program selects.
void gsFillRevisionCombo(platform::ComboBox& combo, const qsb::Product* current);
// Selects the first item of exactly that text; without one the selection stays.
void gsSelectComboText(platform::ComboBox& combo, const std::string& text);
// The first product visible for the view key; none.
std::shared_ptr<qsb::Product> gfGetFirstProductInView(const std::string& viewKey);
// The view's place among the main window's board views: 0 the main view, 1 the second, -1 any
// other (or none).
int32_t gfRevisionViewIndex(const qsb::Quorvex* view);
// The board view that shows the product: the main view when the product is visible for its key,
// else the second view when visible for that one's key, else the main view (null without one).
qsb::Quorvex* gfGetProductShownInViews(const qsb::Product* product);
// A click completed in a board view: the first product the view shows, when it is not the current
// product, is made current through setCurrent (the product, no board, the view's place). Always
// false (the click goes on as it was).
// (product, board, view index, keep the current part and nets of its boards)
using SetCurrentRevisionCall = std::function<void(qsb::Product*, qsb::CircuitBoard*, int32_t, bool)>;
bool gfSetCurrentRevisionFromView(const qsb::Quorvex* view, const SetCurrentRevisionCall& setCurrent);

}  // namespace qx
