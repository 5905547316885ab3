#pragma once
// A GenCAD file of the shared samples read into a new product by the GenCAD reader, the way the
// import command reads it. The reader works on a copy in a scratch folder so that nothing it
// writes beside its file lands among the samples.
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

namespace quorvex::test {

struct GenCadImport {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  bool read = false;  // what the reader's run answered

  std::shared_ptr<qsb::CircuitBoard> Board() const { return product->CircuitBoards().Item(1); }
};

// Reads SharedDataDir()/gencad/<name> from a copy in `folder` (which must exist).
inline GenCadImport ImportSharedGenCad(const std::string& name, const std::filesystem::path& folder) {
  GenCadImport out;
  const std::filesystem::path copy = folder / name;
  std::filesystem::copy_file(std::filesystem::path(SharedDataDir()) / "gencad" / name, copy,
                             std::filesystem::copy_options::overwrite_existing);
  qdr::QuorvexDataReader root;
  root.SetProduct(out.product);
  auto reader = root.CADReaders().Item("gcad");
  if (!reader) {
    ADD_FAILURE() << "the GenCAD reader is not registered";
    return out;
  }
  reader->SetFilePath(1, copy.string());
  out.read = reader->Run();
  return out;
}

}  // namespace quorvex::test
