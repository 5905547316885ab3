#pragma once
// The pop-up of a product's fixture node: "Rename" any product, "Delete" a revision product.
#include <memory>

namespace qsb {
class Product;
}

namespace qx {

void RunRevisionMenu(const std::shared_ptr<qsb::Product>& product);

}  // namespace qx
