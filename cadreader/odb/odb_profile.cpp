// The step's profile: the board outline.
#include <exception>

#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/odb/odb_files.h"
#include "cadreader/odb/odb_reader.h"
#include "cadreader/odb/odb_state.h"
#include "cadreader/odb/odb_words.h"
#include "platform/core/text_compare.h"

namespace qdr::odb {

// Gives null both when the board has no outline shape and when a model call throws a standard
// exception, so a caller has one failure to test for; LoadODB_Profile_File accepts that null.
std::shared_ptr<qsb::GCPolyGon> pfCircuitBoardOutlinePolyGon(qsb::CircuitBoard& board) {
  try {
    auto shape = board.Outline("", "", "");
    if (!shape) return nullptr;
    return shape->PolyGon("", "", "");
  } catch (const std::exception&) {
    return nullptr;
  }
}

void LoadODB_Profile_File(OdbFile& file, qsb::GCPolyGon* outline) {
  // Set before the first record is read, so a profile without a usable contour still counts as
  // found.
  ODB().OutlineFound = true;
  std::string line, word;
  std::vector<std::string> f;
  // The null check waits until a contour record needs the polygon: with no outline, each OB, OS or
  // OC record throws and is skipped, while unit records still take effect.
  auto polygon = [&outline]() -> qsb::GCPolyGon& {
    if (!outline) throw RecordError("Board Outline Is No Polygon");
    return *outline;
  };
  while (file.Next(line)) try {
    if (pfGetSpaceDelimitedParams(line, f, false) == 0) continue;
    if (UnitsRecord(f, word)) {
      psSetUnits(word);
      continue;
    }
    const std::string key = platform::AsciiUpper(f[0]);
    if (key == "OB") {
      polygon().StartAt(InchPosition(Field(f, 1), Field(f, 2)));
    } else if (key == "OS") {
      polygon().LineTo(InchPosition(Field(f, 1), Field(f, 2)));
    } else if (key == "OC") {
      const std::string direction = ArcDirection(Field(f, 5));
      polygon().CircArcTo(InchPosition(Field(f, 1), Field(f, 2)), InchPosition(Field(f, 3), Field(f, 4)),
                          direction);
    }
  } catch (...) {
    file.SkipRecord();
  }
}

}  // namespace qdr::odb
