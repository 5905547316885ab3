#include "cadreader/gencad/gencad_view_import.h"

#include <memory>

#include "boardlib/model/product.h"
#include "boardlib/model/view_import.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"

namespace qdr {

namespace {

class GenCADViewImport final : public qsb::ViewImport {
 public:
  Result ImportGenCAD(const std::string& path, const std::shared_ptr<qsb::Product>& product,
                      const std::function<void(int16_t)>& progress) override {
    QuorvexDataReader root;
    root.SetProduct(product);
    auto reader = root.CADReaders().Item("gcad");
    Result result;
    if (!reader) {
      result.errorCount = 1;
      return result;
    }
    // The file's reading reports through the root reader, the reader's own checks through the
    // reader; the caller reports the end (100) itself once the import is done.
    auto forward = [progress](int16_t percent) {
      if (progress && percent < 100) progress(percent);
    };
    root.Events().Progress = forward;
    reader->Events().Progress = forward;
    reader->SetFilePath(1, path);
    const bool read = reader->Run();
    result.errorCount = reader->ErrorCount();
    // A run that failed (a missing or unreadable file) is an error even when it logged none.
    if (!read && result.errorCount == 0) result.errorCount = 1;
    return result;
  }
};

}  // namespace

void RegisterGenCADViewImport() { qsb::gsRegisterViewImport(std::make_shared<GenCADViewImport>()); }

}  // namespace qdr
