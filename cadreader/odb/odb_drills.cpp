// Drill layers: the main through-board table, a table per blind or buried span, and the holes
// of a drill layer's features file.
#include "boardlib/enums/drills.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "cadreader/odb/odb_files.h"
#include "cadreader/odb/odb_reader.h"
#include "cadreader/odb/odb_state.h"
#include "cadreader/odb/odb_words.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::odb {

namespace {

std::shared_ptr<qsb::Drill> NewDrill(qsb::CircuitBoard& board, const std::string& key,
                                     const std::string& name, const std::string& from,
                                     const std::string& to) {
  auto drill = board.DrillCollection()->Add(key);
  if (!drill) return nullptr;
  drill->SetName(name);
  drill->SetFromLayer(from);
  drill->SetToLayer(to);
  drill->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  drill->SetView(qsb::qviDrillView::qvDrillViewAll);
  return drill;
}

// A hole the ".drill" attribute calls non-plated (option 1 of plated, non_plated, via).
bool NonPlated(const std::string& record, const NameTable& attributes) {
  std::string value;
  // Without the attribute the hole counts as plated.
  if (!pfFindAttribute(record, ".drill", attributes, &value)) return false;
  return value == "1" || platform::EqualsNoCase(value, "non_plated");
}

}  // namespace

// Tables of blind and buried spans are electrical too, so the type does not tell them apart and
// the name has to contain "Main".
std::shared_ptr<qsb::Drill> pfGetMainDrill(qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  for (const auto& drill : *board->DrillCollection())
    if (drill->HoleType() == qsb::qviGCHoleType::qvHTElectrical &&
        platform::ContainsNoCase(drill->Name(), "Main"))
      return drill;
  return nullptr;
}

// Safe to call repeatedly: the name and type that NewDrill sets are the ones pfGetMainDrill
// searches for.
std::shared_ptr<qsb::Drill> pfGetOrAddMainDrill(qsb::CircuitBoard* board) {
  if (!board) return nullptr;
  if (auto main = pfGetMainDrill(board)) return main;
  return NewDrill(*board, "1", "Main", "Top", "Bottom");
}

// Uses the name as the key too and does not look for an existing table first.
std::shared_ptr<qsb::Drill> pfAddIViaDrill(qsb::CircuitBoard* board, const std::string& name,
                                           const std::string& fromLayer, const std::string& toLayer) {
  if (!board) return nullptr;
  return NewDrill(*board, name, name, fromLayer, toLayer);
}

// Symbols and attributes are looked up by number from tables built along the way, so their lines
// have to precede the pads that use them. The nets come from row.FeatureNets, which the FID
// records of the EDA data fill, so that data must be read beforehand.
void LoadODB_drill_features_File(OdbFile& file, qsb::Drill& drill, const ODBMatrixRow& row) {
  NameTable symbols, attributes;
  int32_t n = 0;
  std::string line, word;
  std::vector<std::string> f;
  while (file.Next(line)) try {
    // Set for whatever line is read, even a blank or heading line, so it shows that the file has
    // content and not that a hole was added.
    ODB().DrillFound = true;
    if (line.empty() || pfGetSpaceDelimitedParams(line, f, false) == 0) continue;
    if (platform::ContainsNoCase(line, "Feature symbol names") ||
        platform::ContainsNoCase(line, "Layer features"))
      continue;
    if (UnitsRecord(f, word)) {
      psSetUnits(word);
      continue;
    }
    if (f[0][0] == '@') {
      if (f.size() >= 2) attributes[TableNumber(f[0], '@')] = f[1];
    } else if (f[0][0] == '$') {
      if (f.size() >= 2) {
        symbols[TableNumber(f[0], '$')] = f[1];
        psAddStandardPrimitive(f[1], f.size() >= 3 ? f[2] : std::string());
      }
    } else if (platform::EqualsNoCase(f[0], "P")) {
      // The record keeps its pad number even when it is skipped as malformed below.
      const int32_t pad = n++;
      if (f.size() >= 7) {
        const double factor = ODB().UnitFactor;
        const float x = SingleField(NumberField(f[1]) * factor);
        const float y = SingleField(NumberField(f[2]) * factor);
        auto symbol = symbols.find(IndexField(f[3]));
        // Without its symbol the pad has no diameter, so the record is given up before a hole is
        // added.
        if (symbol == symbols.end()) throw RecordError("Symbol Not Defined");
        std::string size;
        // Drops the letter of a round symbol, so "r20" leaves "20". Symbol sizes are in
        // thousandths of the file's unit, hence the 0.001 below: with a UnitFactor of 1 the
        // diameter is 0.02.
        for (char c : symbol->second)
          if (c != 'r' && c != 'R') size += c;
        const float diameter = SingleField(NumberField(size) * factor * 0.001);
        drill.DrillAdd(x, y, diameter, !NonPlated(line, attributes));
        auto net = row.FeatureNets.find(pad);
        // DrillCount serves as the number of the hole just added, so this must follow DrillAdd
        // with no other hole in between.
        if (net != row.FeatureNets.end()) drill.SetDrillNetID(drill.DrillCount(), net->second);
      }
    }
  } catch (...) {
    file.SkipRecord();
  }
}

}  // namespace qdr::odb
