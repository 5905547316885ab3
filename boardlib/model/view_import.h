#pragma once
// The import a product's GenCAD load and a board view's Load use for CAD files. The control
// library only declares it; the reader library registers its reader once (at start-up, in test
// fixtures) with gsRegisterViewImport, so the control library holds no reader code and depends
// on no reader.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qsb {

class Product;

class ViewImport {
 public:
  virtual ~ViewImport() = default;
  struct Result {
    int32_t errorCount = 0;  // errors the import logged
  };
  // Reads a GenCAD file into the product; progress in percent as the reader reports it. Failures
  // of the reader are raised as platform::Error.
  virtual Result ImportGenCAD(const std::string& path, const std::shared_ptr<Product>& product,
                              const std::function<void(int16_t)>& progress) = 0;
};

// Registers the import (null removes it).
void gsRegisterViewImport(std::shared_ptr<ViewImport> import);
// The registered import; null when none.
ViewImport* gfViewImport();

}  // namespace qsb
