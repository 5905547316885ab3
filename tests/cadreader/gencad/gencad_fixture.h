#pragma once
// Fixture of the GenCAD reader tests: a product with one board as the import's current board,
// a reader that reads a text through the shared line reader, and the entries it logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/gencad/gencad_reader.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/gencad_import.h"

namespace qdr::test {

inline std::string HandmadeText() {
  return platform::ReadWholeFile(std::string(QUORVEX_TEST_DATA) + "/gencad/handmade.cad");
}

// Replaces the first occurrence of a text (the test's copies of the hand-made file).
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class GenCadReaderTest : public BoardReaderTest {
 protected:
  // Reads a GenCAD text through the shared line reader, in blocks of about `chunk` characters.
  bool Read(const std::string& text, int32_t chunk = 5000) {
    const int16_t fn = OpenText("board.cad", text, chunk);
    return LoadGenCADFile(fn, "board");
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    const DRImportContext& c = ImportContext();
    for (int32_t i = 0; i < c.glvErrorCount; ++i)
      out.push_back(c.gErrors[static_cast<size_t>(i)].Name + "|" + c.gErrors[static_cast<size_t>(i)].Section +
                    "|" + c.gErrors[static_cast<size_t>(i)].Line);
    return out;
  }
  // The entries but the warnings for sections the text does not have.
  std::vector<std::string> LineErrors() const {
    std::vector<std::string> out;
    for (const std::string& e : Errors())
      if (e.rfind("WARNING: No ", 0) != 0) out.push_back(e);
    return out;
  }
  std::shared_ptr<qsb::Layer> LayerNamed(const std::string& name) { return board->Layers()->Item(name); }
};

}  // namespace qdr::test
