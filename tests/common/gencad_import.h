#pragma once
// A GenCAD file imported the way the program imports it: through the registered reader's run,
// compile included. Tests that use it link the CAD import library.
#include <filesystem>
#include <memory>

#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"

namespace qdr::test {

// Copies a GenCAD file into the folder (the import writes its log beside it) and imports the copy
// through the registered reader's run, compile included. Null when the run fails.
inline std::shared_ptr<qsb::Product> ImportGenCADCopy(const std::filesystem::path& source,
                                                      const std::filesystem::path& folder) {
  const std::filesystem::path copy = folder / source.filename();
  std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
  QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("gcad");
  if (!reader) return nullptr;
  reader->SetFilePath(1, copy.string());
  return reader->Run() ? product : nullptr;
}

}  // namespace qdr::test
