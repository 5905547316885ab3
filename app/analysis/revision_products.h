#pragma once
// The products of the open project and their fixture objects: a product found or added by key,
// made current together with its fixture object; the revision compare cleared.
#include <memory>
#include <string>

namespace qsb {
class Product;
}

namespace qx {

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

}  // namespace qx
