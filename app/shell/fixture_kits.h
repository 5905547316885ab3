#pragma once
// Fixture kits: a kit file's plates, drawings and kit name and size merged into a product, and a
// product saved alone as a kit.
#include <string>

namespace qsb {
class Product;
class Quorvex;
}  // namespace qsb

namespace qx {

// Loads a kit file's plates, drawings and kit data into the target product (the System's first
// product when none is given): its plates and drawings are replaced, its boards stay. True also
// after a cancelled kit load (the target is then unchanged); false after a refusal or failure,
// each told in a message box. A failure leaves the target's plates and drawings as they were.
bool LoadFixtureKit(qsb::Product* target, std::string& path);
// Writes the product alone as a kit file; failures are raised to the caller. The project's
// changed flag is not touched: no project was saved.
void gsSaveFixtureKit(const std::string& path, qsb::Quorvex& view, qsb::Product& product);

}  // namespace qx
