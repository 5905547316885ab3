// Symbols: the standard ones, whose names give shape and size, and the job's user symbols.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "boardlib/gencam/primitives.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/import_context.h"
#include "cadreader/odb/odb_files.h"
#include "cadreader/odb/odb_reader.h"
#include "cadreader/odb/odb_state.h"
#include "cadreader/odb/odb_words.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::odb {

namespace {

// The name starts with the word (any case) followed by a digit.
bool WordThenDigit(const std::string& name, const std::string& word) {
  // The digit keeps words with a common start apart: "rect60x30" is not taken for "r" because an
  // "e" follows, nor "oval_h60x30" for "oval". The length is tested first so that the index behind
  // the word is valid.
  return name.size() > word.size() && platform::StartsWithNoCase(name, word) &&
         std::isdigit(static_cast<unsigned char>(name[word.size()]));
}

// The parts of the text left after removing every occurrence of `word` and splitting at "x".
std::vector<std::string> SizeParts(const std::string& text, const std::string& word) {
  std::string rest = text;
  if (!word.empty())
    for (size_t at = platform::FindNoCase(rest, word); at != std::string::npos;
         at = platform::FindNoCase(rest, word))
      rest.erase(at, word.size());
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the last character so that the part after the final "x" is stored too:
  // "rect60x30" without "rect" gives "60" and "30". An empty text gives one empty part.
  for (size_t i = 0; i <= rest.size(); ++i)
    if (i == rest.size() || rest[i] == 'x' || rest[i] == 'X') {
      parts.push_back(rest.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

// A thousandth-size of the name in inches, as text; "" when the name lacks it.
std::string Size(const std::vector<std::string>& parts, size_t index, double factor, int decimals = -1) {
  if (index >= parts.size()) return {};
  double value = platform::LeadingNumber(parts[index]) * 0.001;
  // Rounding comes before the unit factor, so the decimals are those of the file's unit: with 3 of
  // them, "60.4" becomes 0.0604 and then 0.06. A negative count leaves the value unrounded.
  if (decimals >= 0) value = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
  return NumberText(value * factor);
}

// The width of a round or square symbol (r5, s5) in inches; the default otherwise.
double SymbolWidth(const std::string& symbol, double otherwise) {
  if (WordThenDigit(symbol, "r") || WordThenDigit(symbol, "s"))
    return platform::LeadingNumber(symbol.substr(1)) * 0.001 * ODB().UnitFactor;
  return otherwise;
}

}  // namespace

void psAddStandardPrimitive(const std::string& name, const std::string& unitFlag) {
  qsb::Primitives* primitives = ImportContext().gPrimitives;
  // A name already defined is left alone, so a symbol listed in several tables keeps its first
  // definition.
  if (!primitives || name.empty() || primitives->Item(name)) return;
  // Any flag but "I" takes the factor in force at this moment, so the file's unit record has to be
  // handled before the names that depend on it.
  const double factor = platform::EqualsNoCase(unitFlag, "I") ? 1.0 : ODB().UnitFactor;
  if (WordThenDigit(name, "r")) {
    primitives->CircleDef(name, Size({name.substr(1)}, 0, factor));
  } else if (WordThenDigit(name, "rect")) {
    const auto parts = SizeParts(name, "rect");
    if ((parts.size() > 0 && !pfIsSng(parts[0])) || (parts.size() > 1 && !pfIsSng(parts[1]))) return;
    primitives->RectCenterDef(name, Size(parts, 0, factor), Size(parts, 1, factor));
  } else if (WordThenDigit(name, "s")) {
    const std::string side = Size({name.substr(1)}, 0, factor);
    primitives->RectCenterDef(name, side, side);
  } else if (WordThenDigit(name, "oval")) {
    const auto parts = SizeParts(name, "oval");
    primitives->OvalDef(name, Size(parts, 0, factor), Size(parts, 1, factor));
  } else if (WordThenDigit(name, "di")) {
    const auto parts = SizeParts(name, "di");
    primitives->DiamondDef(name, Size(parts, 0, factor), Size(parts, 1, factor));
  } else if (WordThenDigit(name, "oct")) {
    primitives->OctagonDef(name, Size(SizeParts(name, "oct"), 0, factor, 3));
  } else if (WordThenDigit(name, "donut_r")) {
    const auto parts = SizeParts(name, "donut_r");
    primitives->DonutDef(name, "ROUND", Size(parts, 0, factor), Size(parts, 1, factor));
  } else if (WordThenDigit(name, "oval_h")) {
    const auto parts = SizeParts(name, "oval_h");
    primitives->OvalDef(name, Size(parts, 0, factor), Size(parts, 1, factor));
  } else if (platform::StartsWithNoCase(name, "hex_")) {
    // Drops one character more than "hex_": "hex_l60x50" leaves "60x50", and the larger number,
    // 60, gives 0.06 before the factor.
    const auto parts = SizeParts(name.size() > 5 ? name.substr(5) : std::string(), "");
    const double n1 = parts.size() > 0 ? platform::LeadingNumber(parts[0]) : 0;
    const double n2 = parts.size() > 1 ? platform::LeadingNumber(parts[1]) : 0;
    const double larger = std::round(std::max(n1, n2) * 0.001 * 1000.0) / 1000.0;
    primitives->HexagonDef(name, NumberText(larger * factor));
  }
}

// Line and pad records become references in one complex primitive, arcs and contour records go
// into a polygon; both are defined under the symbol's name, and only once a record needs them.
void LoadODB_symbols_features_File(OdbFile& file, const std::string& symbol) {
  qsb::Primitives* primitives = ImportContext().gPrimitives;
  if (!primitives) return;
  NameTable table;
  std::shared_ptr<qsb::Primitive> complex;
  std::shared_ptr<qsb::GCPolyGon> polygon;
  auto complexPrimitive = [&]() -> qsb::Primitive& {
    if (!complex) complex = primitives->ComplexPrimitiveDef(symbol);
    if (!complex) throw RecordError("Symbol Not Made");
    return *complex;
  };
  auto contour = [&]() -> qsb::GCPolyGon& {
    if (!polygon) throw RecordError("Contour Without Start");
    return *polygon;
  };
  std::string line, word;
  std::vector<std::string> f;
  while (file.Next(line)) try {
    // A "UNITS=" line may be a single field, so it is exempt from the two-field minimum that lets
    // the code below read f[1] unchecked.
    if (pfGetSpaceDelimitedParams(line, f, false) < 2 && !platform::StartsWithNoCase(line, "UNITS="))
      continue;
    if (platform::ContainsNoCase(line, "Feature symbol names") ||
        platform::ContainsNoCase(line, "Layer Features"))
      continue;
    if (UnitsRecord(f, word)) {
      psSetUnits(word);
      continue;
    }
    const std::string key = platform::AsciiUpper(f[0]);
    if (key[0] == '$') {
      const int32_t number = TableNumber(f[0], '$');
      table[number] = f[1];
      // Defined as soon as its number is read, because later records refer to the symbol by that
      // number and place it by name.
      psAddStandardPrimitive(f[1], "");
    } else if (key == "L" && f.size() >= 8) {
      // Called for its effect: it fills `complex`, which is used directly below, or throws and so
      // skips the record.
      complexPrimitive();
      const std::string name = NameOf(table, IndexField(f[5]));
      if (name.empty()) continue;
      // The name holds the symbol and the coordinates as written, so different strokes get
      // different names: "L 0 0 1 0 0 P 0" with r10 as symbol 0 gives "LDr10x0x0x1x0".
      const std::string lineName = "LD" + name + "x" + f[1] + "x" + f[2] + "x" + f[3] + "x" + f[4];
      primitives->LineDef(lineName, NumberText(SymbolWidth(name, 0.001 * ODB().UnitFactor)), InchText(f[1]),
                          InchText(f[2]), InchText(f[3]), InchText(f[4]));
      // Placed at 0, 0 because the line's definition already holds its coordinates within the
      // symbol.
      complex->PrimitiveRef(lineName, "0", "0", "", "");
    } else if (key == "A" && f.size() >= 11) {
      // Arcs share the current polygon, one begun by OB included; each arc then sets its own start
      // point.
      if (!polygon) polygon = primitives->PolyGonDef(symbol);
      contour().StartAt(InchPosition(f[1], f[2]));
      contour().CircArcTo(InchPosition(f[3], f[4]), InchPosition(f[5], f[6]),
                          ArcDirection(BeforeSemicolon(f[10])));
      const std::string name = NameOf(table, IndexField(f[7]));
      // Only round and square symbols have a width to take; after any other, the polygon keeps the
      // line width it had.
      if (WordThenDigit(name, "r") || WordThenDigit(name, "s"))
        polygon->SetLineWidth(SingleField(SymbolWidth(name, 0)));
    } else if (key == "P" && f.size() >= 7) {
      std::string rotation, mirror;
      const std::string code = BeforeSemicolon(f[6]);
      // Codes 8 and 9 are followed by a free angle in the next field, so "8 90" turns the pad by
      // 90; the other codes stand alone and are translated by psGetPadRotMirror.
      if (code == "8" || code == "9") {
        if (code == "9") mirror = "MirrorY";
        if (f.size() >= 8) rotation = pfGetCCWRot(SingleField(NumberField(BeforeSemicolon(f[7]))));
      } else {
        psGetPadRotMirror(code, rotation, mirror);
      }
      const std::string name = NameOf(table, IndexField(f[3]));
      if (name.empty()) continue;
      complexPrimitive().PrimitiveRef(name, InchText(f[1]), InchText(f[2]), rotation, mirror);
    } else if (key == "OB") {
      // Replaces the current polygon, so the OS, OC and A records that follow extend this one.
      polygon = primitives->PolyGonDef(symbol);
      contour().StartAt(InchPosition(Field(f, 1), Field(f, 2)));
    } else if (key == "OC") {
      // Fields 1 and 2 are the end point, 3 and 4 the centre; the arc starts where the contour
      // stands, so without an earlier OB or A record it throws.
      contour().CircArcTo(InchPosition(Field(f, 1), Field(f, 2)), InchPosition(Field(f, 3), Field(f, 4)),
                          ArcDirection(Field(f, 5)));
    } else if (key == "OS") {
      contour().LineTo(InchPosition(Field(f, 1), Field(f, 2)));
    } else if (key == "OE") {
      break;
    }
  } catch (...) {
    // The try block lies inside the loop, so a bad record costs only itself and what was already
    // built stays.
    file.SkipRecord();
  }
}

}  // namespace qdr::odb
