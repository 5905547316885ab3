#pragma once
// A GenCAD file imported the way the program imports it: through the registered reader's run,
// compile included. The reader works on a copy in a scratch folder so that nothing it writes beside
// its file (its log) lands among the samples. Tests that use it link the CAD import library.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "tests/common/shared_data.h"

namespace qdr::test {

// Copies the file into `folder` and runs the GenCAD reader on the copy into `product`: what the
// run answered (false when the reader is not registered).
inline bool RunGenCADImportOfCopy(const std::filesystem::path& source, const std::filesystem::path& folder,
                                  const std::shared_ptr<qsb::Product>& product) {
  const std::filesystem::path copy = folder / source.filename();
  std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
  QuorvexDataReader root;
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("gcad");
  if (!reader) {
    ADD_FAILURE() << "the GenCAD reader is not registered";
    return false;
  }
  reader->SetFilePath(1, copy.string());
  return reader->Run();
}

// The imported product; null when the run fails.
inline std::shared_ptr<qsb::Product> ImportGenCADCopy(const std::filesystem::path& source,
                                                      const std::filesystem::path& folder) {
  auto product = std::make_shared<qsb::Product>();
  return RunGenCADImportOfCopy(source, folder, product) ? product : nullptr;
}

}  // namespace qdr::test

namespace quorvex::test {

struct GenCadImport {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  bool read = false;  // what the reader's run answered

  std::shared_ptr<qsb::CircuitBoard> Board() const { return product->CircuitBoards().Item(1); }
};

// Reads SharedDataDir()/gencad/<name> from a copy in `folder` (which must exist).
inline GenCadImport ImportSharedGenCad(const std::string& name, const std::filesystem::path& folder) {
  GenCadImport out;
  out.read = qdr::test::RunGenCADImportOfCopy(std::filesystem::path(SharedDataDir()) / "gencad" / name,
                                              folder, out.product);
  return out;
}

}  // namespace quorvex::test
