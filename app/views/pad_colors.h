#pragma once
// Pad colouring of the outer layers of every board of a product: by access kind, or the pads
// under the main test-point set's test points.
namespace qsb {
class Product;
}

namespace qx {

// Not clear: each outer-layer pad takes the pad access colour table's entry for its access kind;
// clear: 0.
void gsColorPadsByAccess(qsb::Product* product, bool clear);
// Not clear: the pad under each test point of the main set ("MFK|") on the point's side is
// green (65280); clear: the outer layers' pad colours are 0.
void gsColorProbedPads(qsb::Product* product, bool clear);

}  // namespace qx
