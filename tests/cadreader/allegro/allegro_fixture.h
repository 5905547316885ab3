/*
 * Wraps each Allegro loader so that a test can hand it a string: the text is opened under a fixed
 * short name and the loader's bool is returned unchanged. The loaders get no board argument, so
 * results are looked up afterwards through the fixture's product and board, the global model and
 * library state, and the import context. The helpers turn these into strings that a test can
 * compare as whole lists.
 */
#pragma once
// The Allegro readers' test base: a product with one board as the import's board, the readers
// of each file of the set and of the single file on a text, and what the model was handed.
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "cadreader/allegro/allegro_reader.h"
#include "cadreader/core/import_context.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/pad_stack_text.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {

class AllegroTest : public BoardReaderTest {
 protected:
  bool Fab(const std::string& text, int32_t chunk = 5000) {
    return LoadFabmasterFile(OpenText("x.fab", text, chunk));
  }
  bool BoardFile(const std::string& text) { return LoadAllegroBoardFile(OpenText("b.txt", text), "b.txt"); }
  bool PadsFile(const std::string& text) { return LoadAllegroPadsFile(OpenText("p.txt", text), "p.txt"); }
  bool RoutesFile(const std::string& text) { return LoadAllegroRoutesFile(OpenText("r.txt", text), "r.txt"); }
  bool SymbolFile(const std::string& text) { return LoadAllegroShapesFile(OpenText("s.txt", text), "s.txt"); }
  bool SchematicFile(const std::string& text) {
    return LoadAllegroSchematicRefFile(OpenText("s.spg", text), "s.spg");
  }

  std::vector<std::string> Entries(const std::string& name) { return PadStackEntries(*product, name); }
  std::string Hole(const std::string& name) { return HoleDefinition(*product, name); }
  // "pad-stack position" of the board's holes.
  std::vector<std::string> Holes() {
    std::vector<std::string> out;
    const auto& holes = qsb::ModelRootState().holes;
    const auto& ws = qsb::State().gencam;
    // Slot 0 is skipped, so a list of no or one reference gives an empty result.
    for (size_t i = 1; i < board->pfHoleRefs().size(); ++i) {
      // The reference holds a 1-based position in the model-wide hole list: 3 reads holes[2].
      const auto& h = holes[static_cast<size_t>(board->pfHoleRefs()[i].second) - 1];
      const qsb::GCPoint p = ws.Point(h.Point);
      char text[64];
      // %g keeps six significant digits and drops trailing zeros, so 0.5 and 2.0 give "(0.5,2)".
      std::snprintf(text, sizeof text, "(%g,%g)", p.X, p.Y);
      out.push_back(h.PadStack + " " + text);
    }
    return out;
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    // The counter bounds the walk, not the list's size: entries past it are left out, and it must
    // not exceed what gWarnings holds.
    for (int32_t i = 0; i < ImportContext().glvWarningCount; ++i)
      out.push_back(ImportContext().gWarnings[static_cast<size_t>(i)].Line);
    return out;
  }
};

}  // namespace qdr::test
