/*
 * Turns the statements of a GenCAM patterns section, or direct calls, into patterns whose elements
 * are numbered from 1. An element holds a kind, an index into the workspace table of that kind and
 * the stamp of the tables it was made in; names, points and rotations live in the table records.
 * ReadPatternsSection() finds the definitions and passes its statement index to ReadPatternDef()
 * or ReadSymbolDef(), which leave it on the last statement they took. Adding methods append the
 * element first and then fill the newest record, so nothing may append to the same table in
 * between. Lookups go back from number and stamp to the record, and give null when either leads
 * nowhere.
 */
#include "boardlib/gencam/pattern.h"

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_shape_lists.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/shapes/shape_builder.h"

namespace qsb {

namespace {

// A kind added here also needs a case in NextSlot(); without one its elements get table index 0,
// which Slot() refuses, so their data could not be reached.
constexpr int32_t kPadStackRef = 1, kTargetRef = 2, kFeatureRef = 3, kArtWorkRef = 4, kArtWork = 5, kText = 6,
                  kHoleRef = 7, kSymbolPin = 8, kSymbolShapes = 9;

void PatternParseError(std::string_view object, const GCStatement& statement) {
  gsAddParseError(object, statement.Keyword, statement.Params, loaderr::kGenCamParsing);
}

// The next slot of the kind's table (appended).
int32_t NextSlot(GCPatternTables& t, int32_t kind) {
  // Returns the index of the record just appended: a table holding its placeholder and two records
  // grows to size 4 and gives 3. Element 0 has to exist beforehand, because index 0 counts as no
  // record.
  auto grow = [](auto& table) {
    table.emplace_back();
    return static_cast<int32_t>(table.size()) - 1;
  };
  switch (kind) {
    case kPadStackRef: return grow(t.padStackRefs);
    case kTargetRef: return grow(t.targetRefs);
    case kFeatureRef: return grow(t.featureRefs);
    case kArtWorkRef: return grow(t.artWorkRefs);
    case kArtWork: return grow(t.artWorks);
    case kText: return grow(t.texts);
    case kHoleRef: return grow(t.holes);
    case kSymbolPin: return grow(t.symbolPins);
    case kSymbolShapes: return grow(t.symbolShapes);
    default: return 0;
  }
}

// Index 0 and indexes past the end give null. The pointer leads into the table itself, so don't
// hold it while elements are being added: growing a table may move its records.
template <typename Table>
auto* Slot(Table& table, int32_t index) {
  return index > 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)]
                                                                : nullptr;
}

bool ReadPointIndex(const std::string& text, int32_t& point) { return gfParseGCPointIndex(text, point); }

}  // namespace

Pattern::Pattern() = default;
Pattern::~Pattern() = default;

// Appends an element together with an empty record in the table of its kind, and returns the
// element number. The record is the last of its table until the next one of that kind, which is
// what lets callers reach it through back().
int32_t Pattern::NewElement(int32_t kind) {
  GCPatternTables& tables = gfPatternTables();
  ++elementCount_;
  // One more than the count, since elements_[0] is a placeholder: the first element makes the size
  // 2 and sits at index 1.
  elements_.resize(static_cast<size_t>(elementCount_) + 1);
  GCPatternElement& element = elements_[static_cast<size_t>(elementCount_)];
  element.Kind = kind;
  element.TableIndex = NextSlot(tables, kind);
  // Ties the index to this set of tables. In a later set the same index could belong to a
  // different record, so lookups go through the stamp and not through the current tables.
  element.TablesMade = tables.Made;
  return elementCount_;
}

int32_t Pattern::NewPadStackRefElement() { return NewElement(kPadStackRef); }

// The builder is made along with the element, so code that adds shapes straight after can use it
// without a null check.
int32_t Pattern::NewArtWorkElement() {
  const int32_t number = NewElement(kArtWork);
  gfPatternTables().artWorks.back().Builder = std::make_shared<GCShapeBuilder>();
  return number;
}

const GCPatternElement* Pattern::pfElement(int32_t index) const {
  if (index < 1 || index > elementCount_) return nullptr;
  return &elements_[static_cast<size_t>(index)];
}

// Null when no tables answer to the element's stamp; the lookups test for that before they touch a
// table.
GCPatternTables* Pattern::Tables(const GCPatternElement& element) const {
  return gfPatternTablesOf(element.TablesMade);
}

// Generates one lookup per element kind. Test is pasted in as written and refers to the local `e`,
// so that name must stay. An element of another kind gives null, which keeps its index from being
// applied to the wrong table.
#define QSB_PATTERN_ENTRY(Name, Type, Test, Table)      \
  const Type* Pattern::Name(int32_t index) const {      \
    const GCPatternElement* e = pfElement(index);       \
    if (!e || !(Test)) return nullptr;                  \
    GCPatternTables* t = Tables(*e);                    \
    return t ? Slot(t->Table, e->TableIndex) : nullptr; \
  }
QSB_PATTERN_ENTRY(pfPadStackRef, GCPadStackRefEntry, e->Kind == kPadStackRef, padStackRefs)
QSB_PATTERN_ENTRY(pfArtWorkRef, GCArtWorkRefEntry, e->Kind == kArtWorkRef, artWorkRefs)
QSB_PATTERN_ENTRY(pfArtWork, GCPatternArtWorkEntry, e->Kind == kArtWork, artWorks)
QSB_PATTERN_ENTRY(pfText, GCTextPlacement, e->Kind == kText, texts)
QSB_PATTERN_ENTRY(pfHoleRef, GCHoleRefEntry, e->Kind == kHoleRef, holes)
QSB_PATTERN_ENTRY(pfSymbolShapes, std::shared_ptr<GCShapeBuilder>, e->Kind == kSymbolShapes, symbolShapes)
#undef QSB_PATTERN_ENTRY

const GCFeatureRefEntry* Pattern::pfFeatureRef(int32_t index) const {
  // Target and feature references share a record type but not a table, so the kind decides which
  // table the index applies to; index 2 is a different record in each.
  const GCPatternElement* e = pfElement(index);
  if (!e || (e->Kind != kTargetRef && e->Kind != kFeatureRef)) return nullptr;
  GCPatternTables* t = Tables(*e);
  if (!t) return nullptr;
  return Slot(e->Kind == kTargetRef ? t->targetRefs : t->featureRefs, e->TableIndex);
}

std::string Pattern::PatternPinName(int32_t index) const {
  const GCPadStackRefEntry* entry = pfPadStackRef(index);
  return entry ? entry->PinName : std::string();
}

// An element that is not a pad stack reference is left alone. The cast removes only the const
// added by the lookup: the tables are reached through a non-const pointer, so the record itself
// may be written.
void Pattern::SetPatternPinName(int32_t index, const std::string& name) {
  if (const GCPadStackRefEntry* entry = pfPadStackRef(index))
    const_cast<GCPadStackRefEntry*>(entry)->PinName = name;
}

// Compares exactly, case included, and returns the element number, not a count of pins. With a
// text as element 1 and pins "A" and "B" as 2 and 3, "B" gives 3. The first match wins when a name
// occurs twice, and 0 means none.
int32_t Pattern::LookUpPatternPinName(const std::string& patternPinName) const {
  for (int32_t i = 1; i <= elementCount_; ++i) {
    const GCPadStackRefEntry* entry = pfPadStackRef(i);
    if (entry && entry->PinName == patternPinName) return i;
  }
  return 0;
}

// Parameters are pad stack, pin name, then optionally point, rotation and mirror. The element is
// made before they are checked, so a line that fails still takes an element number, with whatever
// was read up to the failure.
bool Pattern::ReadPadStackRef(const std::vector<std::string>& params) {
  const int32_t number = NewPadStackRefElement();
  GCPadStackRefEntry& e =
      gfPatternTables().padStackRefs[static_cast<size_t>(elements_[static_cast<size_t>(number)].TableIndex)];
  const size_t n = params.size();
  if (n < 2) return false;
  e.PadStackName = params[0];
  e.PinName = params[1];
  if (n > 2 && !ReadPointIndex(params[2], e.Point)) return false;
  if (n > 3) e.Rotation = gfConvGCStrToSng(params[3]);
  if (n > 4) e.Mirror = gfGetGCMirror(params[4]);
  // The pattern's extents grow by the placement point. Rotation and mirror go into the call too,
  // so this has to follow the reading of all parameters.
  const GCPoint p = State().gencam.Point(e.Point);
  gsAddGCPointToExtents(p.X, p.Y, e.Rotation, e.Mirror, minX_, minY_, maxX_, maxY_);
  return true;
}

// Fills the newest record of the kind's table, so the caller must have called NewElement() with
// the same kind just before; otherwise an earlier reference would be overwritten.
bool Pattern::ReadTargetRef(const std::vector<std::string>& params, int32_t kind) {
  GCPatternTables& t = gfPatternTables();
  GCFeatureRefEntry& e = (kind == kTargetRef ? t.targetRefs : t.featureRefs).back();
  const size_t n = params.size();
  if (n < 3) return false;
  e.Name = params[0];
  e.Param2 = params[1];
  e.Param3 = params[2];
  if (n > 3 && !ReadPointIndex(params[3], e.Point)) return false;
  if (n > 4) e.Rotation = gfConvGCStrToSng(params[4]);
  if (n > 5) e.Mirror = gfGetGCMirror(params[5]);
  return true;
}

bool Pattern::ReadArtWorkRef(const std::vector<std::string>& params, bool symbol) {
  NewElement(kArtWorkRef);
  GCArtWorkRefEntry& e = gfPatternTables().artWorkRefs.back();
  const size_t n = params.size();
  // `at` is the position of the color reference, and the optional fields count from it. In a
  // pattern the point is parameter 3 and the size 6; in a symbol they are 2 and 5. The least
  // number of parameters is therefore 3 or 2.
  const size_t at = symbol ? 1 : 2;  // a symbol's references have no layers reference
  if (n < at + 1) return false;
  e.Name = params[0];
  if (!symbol) e.LayersRef = params[1];
  e.ColorRef = params[at];
  if (n > at + 1 && !ReadPointIndex(params[at + 1], e.Point)) return false;
  if (n > at + 2) e.Rotation = gfConvGCStrToSng(params[at + 2]);
  if (n > at + 3) e.Mirror = gfGetGCMirror(params[at + 3]);
  if (n > at + 4) e.Size = gfConvGCDimToSng(params[at + 4]);
  return true;
}

// Unlike the target and artwork references, a hole reference must have its point: fewer than two
// parameters, or a point that can't be read, fails the line.
bool Pattern::ReadHoleRef(const std::vector<std::string>& params) {
  NewElement(kHoleRef);
  GCHoleRefEntry& e = gfPatternTables().holes.back();
  if (params.size() < 2) return false;
  e.Name = params[0];
  if (!ReadPointIndex(params[1], e.Point)) return false;
  if (params.size() > 2) e.Rotation = gfConvGCStrToSng(params[2]);
  return true;
}

// Reads the ARTWORK at `index` and the shapes after it into one element. All its parameters are
// optional. Failures are reported here, so the callers ignore the result; reporting again would
// list the same problem twice.
bool Pattern::ReadPatternArtWork(const std::vector<GCStatement>& statements, int32_t& index, bool symbol) {
  NewArtWorkElement();
  GCPatternArtWorkEntry& e = gfPatternTables().artWorks.back();
  const std::vector<std::string> p = gfSplitGCParams(statements[static_cast<size_t>(index)].Params);
  const size_t n = p.size();
  const size_t at = symbol ? 0 : 1;
  if (!symbol && n > 0) e.LayersRef = p[0];
  if (n > at) e.ColorRef = p[at];
  if (n > at + 1) ReadPointIndex(p[at + 1], e.Point);
  if (n > at + 2) e.Rotation = gfConvGCStrToSng(p[at + 2]);
  const int32_t last = static_cast<int32_t>(statements.size()) - 1;
  if (index >= last) {
    // Nothing follows the ARTWORK in this section: it is reported itself.
    PatternParseError("Pattern", statements[static_cast<size_t>(index)]);
    return false;
  }
  // The shapes begin on the statement after the ARTWORK. The caller's own index is moved, so its
  // loop doesn't meet the shapes again as statements of the definition.
  ++index;
  if (gfParseGCShapeList(statements[static_cast<size_t>(index)].Keyword, statements, index, e.Builder))
    return true;
  // No shape follows: the statement after the ARTWORK is reported and passed over.
  PatternParseError("Pattern", statements[static_cast<size_t>(index)]);
  return false;
}

// Enters with `index` on the definition's own statement and takes what follows until a keyword it
// doesn't know, such as a GROUP or the next definition. A line that fails is reported and reading
// goes on with the next.
bool Pattern::ReadPatternDef(const std::vector<GCStatement>& statements, int32_t& index) {
  const int32_t last = static_cast<int32_t>(statements.size()) - 1;
  for (++index; index <= last; ++index) {
    const GCStatement& s = statements[static_cast<size_t>(index)];
    const std::string& kw = s.Keyword;
    const std::vector<std::string> params = gfSplitGCParams(s.Params);
    bool read = true;
    if (kw == "PADSTACKREF") {
      ReadPadStackRef(params);
    } else if (kw == "TARGETREF") {
      NewElement(kTargetRef);
      read = ReadTargetRef(params, kTargetRef);
    } else if (kw == "FEATUREREF") {
      NewElement(kFeatureRef);
      read = ReadTargetRef(params, kFeatureRef);
    } else if (kw == "ARTWORKREF") {
      read = ReadArtWorkRef(params, false);
    } else if (kw == "ARTWORK") {
      ReadPatternArtWork(statements, index, false);
    } else if (kw == "TEXT") {
      NewElement(kText);
      read = gfAddGCTextRecord(s.Params, gfPatternTables().texts.back(), true);
    } else if (kw == "HOLEREF") {
      read = ReadHoleRef(params);
    } else {
      // Steps back because the section loop adds 1 itself. If the next definition is statement 7,
      // `index` returns as 6 and the loop arrives at 7; without the step that definition would be
      // skipped.
      --index;
      return true;
    }
    if (!read) PatternParseError("Pattern", s);
  }
  // The loop ended one past the end, so the index is set back to the last statement, the same
  // promise as in the early return.
  index = last;
  return true;
}

bool Pattern::ReadSymbolDef(const std::vector<GCStatement>& statements, int32_t& index) {
  const int32_t last = static_cast<int32_t>(statements.size()) - 1;
  for (++index; index <= last; ++index) {
    const GCStatement& s = statements[static_cast<size_t>(index)];
    std::shared_ptr<GCShapeBuilder> builder;
    // Shapes stand directly in a symbol, without an ARTWORK, so the shape parser is tried before
    // the keywords. What it takes in one call becomes a single element, and the element is made
    // only after it succeeds, so other statements don't leave empty shape elements.
    if (gfParseGCShapeList(s.Keyword, statements, index, builder)) {
      NewElement(kSymbolShapes);
      gfPatternTables().symbolShapes.back() = builder;
      continue;
    }
    const std::string& kw = s.Keyword;
    if (kw == "ARTWORKREF") {
      if (!ReadArtWorkRef(gfSplitGCParams(s.Params), true)) PatternParseError("Pattern", s);
    } else if (kw == "ARTWORK") {
      ReadPatternArtWork(statements, index, true);
    } else if (kw == "TEXT") {
      NewElement(kText);
      if (!gfAddGCTextRecord(s.Params, gfPatternTables().texts.back(), false)) PatternParseError("Pattern", s);
    } else if (kw == "SYMPINDEF") {
      // The pin's parameters are not stored; the element just keeps its place in the numbering.
      NewElement(kSymbolPin);
    } else {
      --index;
      return true;
    }
  }
  index = last;
  return true;
}

// Builds the same parameter list a PADSTACKREF line would give, so that calls and files go through
// one reader and follow the same rules.
void Pattern::PadStackRef(const std::string& padStackReference, const std::string& patternPinName,
                          const std::string& place) {
  std::vector<std::string> params{padStackReference, patternPinName};
  gsAddGCPositionParams(place, params);
  ReadPadStackRef(params);
}

int16_t Pattern::HoleRef(const std::string& holeReference, const std::string& position) {
  std::vector<std::string> params{holeReference};
  gsAddGCPositionParams(position, params);
  ReadHoleRef(params);
  return 0;
}

// The returned builder is the one held by the table record, so shapes the caller adds to it become
// part of this element.
std::shared_ptr<GCShapeBuilder> Pattern::ArtWork(const std::string& layersRef, const std::string& colorRef,
                                                 const std::string& /*position*/) {
  NewArtWorkElement();
  GCPatternArtWorkEntry& e = gfPatternTables().artWorks.back();
  e.LayersRef = layersRef;
  e.ColorRef = colorRef;
  return e.Builder;
}

// Adds one statement on its own, chosen by the first letter of its keyword. A shape gets an
// artwork element to itself, so two LINE statements make two elements. An empty keyword counts as
// a blank and, like other letters, adds nothing.
bool Pattern::AddStatement(const GCStatement& statement) {
  const std::vector<std::string> p = gfSplitGCParams(statement.Params);
  const char first = statement.Keyword.empty() ? ' ' : statement.Keyword[0];
  const std::string& kw = statement.Keyword;
  // A new artwork element; the statement goes into its builder when `add` is set. The builder's
  // statement adder reads the numbers of an ARC, CIRCLE, LINE or RECTANGLE and passes over any
  // other keyword.
  auto artWork = [&](bool add) {
    NewArtWorkElement();
    if (add) gfPatternTables().artWorks.back().Builder->pfAddShapeTextRecord(statement);
    return true;
  };
  switch (first) {
    case 'A': return artWork(kw == "ARC");
    case 'C':
    case 'L': return artWork(true);
    case 'R': return artWork(kw == "RECTANGLE");
    case 'P': {
      const int32_t number = NewPadStackRefElement();
      GCPadStackRefEntry& e =
          gfPatternTables()
              .padStackRefs[static_cast<size_t>(elements_[static_cast<size_t>(number)].TableIndex)];
      // The order differs from a PADSTACKREF line: here the pin name comes first and the pad stack
      // second, and the point is two separate values, parameters 2 and 3, so ReadPadStackRef()
      // can't be used for it.
      if (p.size() > 0) e.PinName = p[0];
      if (p.size() > 1) e.PadStackName = p[1];
      if (p.size() > 3) e.Point = gfStoreGCPointText(p[2], p[3]);
      // Rotation and mirror are taken together or not at all: a list that ends at parameter 5
      // leaves both at their defaults.
      if (p.size() > 6) {
        e.Rotation = gfConvGCStrToSng(p[5]);
        e.Mirror = gfGetGCMirror(p[6]);
      }
      return true;
    }
    default: return true;
  }
}

// ReadPatternsSection() compares these two words with the statement keywords to recognize a
// definition, so they must match the keywords exactly.
Patterns::Patterns()
    : patternDefWord_(LibraryStrings().Get(11460)), symbolDefWord_(LibraryStrings().Get(11461)) {}

// `defKind` is 1 for a pattern and 2 for a symbol. A later definition replaces an earlier one
// under the same key. The old one is removed before the new one is added, so it is gone even when
// the collection refuses the new one and null is returned.
std::shared_ptr<Pattern> Patterns::AddPattern(const std::string& name, int32_t defKind,
                                              const std::string& key) {
  if (PatternExists(key)) items_.Remove(std::string_view(key));
  auto pattern = std::make_shared<Pattern>();
  pattern->SetPatternName(name);
  if (!items_.Add(pattern, key)) return nullptr;
  pattern->SetDefKind(defKind);
  return pattern;
}

std::shared_ptr<Pattern> Patterns::PatternDef(const std::string& patternName, const std::string& colorRef) {
  auto pattern = AddPattern(patternName, 1, patternName);
  if (!pattern) return nullptr;
  pattern->SetPatternColorRef(colorRef);
  return pattern;
}

// Statements other than GROUP and the two definition words are passed over here; those that belong
// to a definition are consumed by the readers below, which move `i` forward.
void Patterns::ReadPatternsSection(const std::vector<GCStatement>& statements) {
  std::string group;
  bool grouped = false;
  for (int32_t i = 0; i < static_cast<int32_t>(statements.size()); ++i) {
    const GCStatement& s = statements[static_cast<size_t>(i)];
    if (s.Keyword == "GROUP") {
      group = s.Params;
      grouped = true;
      State().gencam.currentGroup = group;
      continue;
    }
    const bool symbol = s.Keyword == symbolDefWord_;
    if (!symbol && s.Keyword != patternDefWord_) continue;
    const std::vector<std::string> p = gfSplitGCParams(s.Params);
    const std::string name = p.empty() ? std::string() : p[0];
    // Once a GROUP has been seen, it prefixes all following names: "DIP8" under group "G1" becomes
    // "G1.DIP8", while before any GROUP it stays "DIP8". A symbol has the dot even without a
    // group, as in ".RES". The result serves as both name and key.
    const std::string key = symbol || grouped ? group + "." + name : name;
    auto pattern = AddPattern(key, symbol ? 2 : 1, key);
    // After a refusal the definition's own lines are skipped as well, since their keywords match
    // none of the tests above.
    if (!pattern) {
      gsAddParseError("Patterns", s.Keyword, s.Params, loaderr::kGenCamParsing);
      continue;
    }
    if (p.size() > 1) pattern->SetPatternColorRef(p[1]);
    if (symbol)
      pattern->ReadSymbolDef(statements, i);
    else
      pattern->ReadPatternDef(statements, i);
  }
}

}  // namespace qsb
