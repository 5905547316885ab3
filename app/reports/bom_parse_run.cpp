// The import wizard's parse run: the active parser over the current source's lines (fixed
// columns) or source grid rows (delimited) into BOM items, probes, boundary-scan pins or
// placement rows.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/busy_pointer.h"
#include "app/base/eng_values.h"
#include "app/base/probe_types.h"
#include "app/base/report_lines.h"
#include "app/base/units.h"
#include "app/library/value_finder.h"
#include "app/reports/bom_wizard.h"
#include "platform/core/checked_single.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Runs the selected parser over one source and turns each line or grid row into records of the
// wizard's type. A line travels through RunState: StoreFieldValue puts its texts into the values
// by field code and splits part references into a list, and AddRecordOfType builds the records
// from both. Texts of Persist fields carry over to later lines, in the values for fixed columns
// and in a copy of the last cells for grid rows. RunSearch cuts lines in the same way but fills
// only the hit lists. Errors thrown while a line is read end the run at that line and keep what
// was made before it.
constexpr size_t kBprValues = 28;  // line values by field code 0 to 27

std::string BprTrim(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

// The number at the start of a text: an optional sign, digits with "." and an optional exponent,
// blanks (spaces, tabs, line feeds) skipped wherever they stand; reading stops at the first other
// character. False with no digit. Every number read here goes into a float field, so one beyond
// the float range is none.
bool BprLeadingNumber(std::string_view text, double& value) {
  // Blanks go first, so "1 200" reads as 1200.
  std::string t;
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t.push_back(c);
  size_t i = 0;
  std::string number;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) number.push_back(t[i++]);
  bool digits = false;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, digits = true) number.push_back(t[i]);
  if (i < t.size() && t[i] == '.') {
    number.push_back(t[i++]);
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, digits = true) number.push_back(t[i]);
  }
  value = 0;
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent.push_back(t[j++]);
    const size_t first = j;
    for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) exponent.push_back(t[j]);
    // An exponent counts only when it has a digit: "2e3" gives 2000, while "2ex" gives 2.
    if (j > first) number += exponent;
  }
  value = std::strtod(number.c_str(), nullptr);
  float single = 0;
  if (!platform::TryNarrowToSingle(value, single)) {
    value = 0;
    return false;
  }
  return true;
}

// Gives 0 for a text without a number, which cannot be told from a real 0; where that matters,
// call BprLeadingNumber and use its result.
double BprNumber(std::string_view text) {
  double v = 0;
  BprLeadingNumber(text, v);
  return v;
}

// Ten characters at most, sign included, keep strtoll far from overflow; the last test then holds
// the number to 2147483647, so "2147483648" is refused.
bool BprIsLong(std::string_view text) {
  const std::string t = BprTrim(text);
  if (t.empty() || t.size() > 10) return false;
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return std::abs(std::strtoll(t.c_str(), nullptr, 10)) <= 2147483647LL;
}

int32_t BprPlaceSide(std::string_view text) {
  const std::string u = platform::AsciiUpper(text);
  // BOTH has to be tested first because it contains BOT. Any text that matches none of the tests,
  // an empty one included, is side 1.
  if (u.find("BOTH") != std::string::npos) return 3;
  if (u.find("BOT") != std::string::npos || u.find("BTM") != std::string::npos) return 2;
  if (BprTrim(u) == "M") return 2;
  return 1;
}

std::string BprRemoveAll(std::string text, std::string_view what) {
  // The loop ends only because each hit shortens the text, so an empty search text must not reach
  // it.
  if (what.empty()) return text;
  for (size_t at = platform::FindNoCase(text, what); at != std::string::npos;
       at = platform::FindNoCase(text, what, at))
    text.erase(at, what.size());
  return text;
}

// BOM level, manufacturer name and revision and the JDE fields do not count: a line with nothing
// else makes no item.
bool BprHasContent(const PartRecord& r) {
  return !r.Part.empty() || !r.PartType.empty() || !r.Value.empty() || !r.Tol.empty() || !r.Rating.empty() ||
         !r.Desc.empty() || !r.Device.empty() || !r.Package.empty() || !r.MfgPartNumber.empty();
}

// The number a failed run reports: the error's own, else the standard one of its kind.
int32_t BprErrorNumber(const std::exception& e) {
  if (const auto* error = dynamic_cast<const platform::Error*>(&e)) return error->Number();
  if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
    return platform::err::kOutOfMemory;
  if (dynamic_cast<const std::out_of_range*>(&e)) return platform::err::kSubscriptOutOfRange;
  if (dynamic_cast<const std::overflow_error*>(&e)) return platform::err::kOverflow;
  return platform::err::kInvalidArgument;
}

}  // namespace

// The working data of one run, made new for each. values is indexed by field code, and clear marks
// the codes that are wiped after each line. parts holds the split part names, while partText keeps
// the reference as it was read, for search hits.
struct BomWizard::RunState {
  int32_t source = 0;
  bool keepEmpty = true;
  std::array<std::string, kBprValues> values{};
  std::array<bool, kBprValues> clear{};
  std::vector<std::string> parts;
  std::string partText;
  std::vector<std::string> terms;
  int32_t nextNumber = 1;
  std::unordered_set<std::string> names;  // the BOM items' part names in upper case
};

void BomWizard::SetListFirstOnly(bool on) {
  mbListFirstOnly = on;
  // The setting changes which items a parse makes, so the results of both sources are dropped.
  ClearParsed(0);
  ClearParsed(1);
  runEnabled_ = true;
}

void BomWizard::SetSourceUnits(int32_t units, bool byUser) {
  mlSourceUnits = std::clamp(units, 0, 4);
  // The size of one source unit in unit 0. Probes are multiplied by this factor; placement rows
  // convert from mlSourceUnits themselves.
  msngUnitsFactor = gfConvUnits(1.0f, mlSourceUnits, 0);
  ClearParsed(miSource);
  if (byUser) runEnabled_ = true;
}

void BomWizard::SetPartDelimiters(int32_t source, std::string part, std::string series) {
  msPartDelim[Src(source)] = std::move(part);
  msSeriesDelim[Src(source)] = std::move(series);
  SetParserChanged();
}

// Without zero suppression the name is only trimmed. With it, zeros before the first digit 1 to 9
// are dropped, along with blanks, quotes, control characters and bytes above 127: "R001" becomes
// "R1", while "R10A05" stays, since a digit has been seen by the time its zeros come.
std::string BomWizard::CleanPartName(const std::string& text) const {
  const std::string t = BprTrim(text);
  if (!mbSuppressZeros) return t;
  std::string out;
  bool digitSeen = false;
  for (const char c : t) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '"' || u < 32 || u > 127) continue;
    if (c == '0' && !digitSeen) continue;
    if (c >= '1' && c <= '9') digitSeen = true;
    out.push_back(c);
  }
  return BprTrim(out);
}

// The letters of the last entry carry over to entries that are only digits. With "," as part and
// "-" as series delimiter, "R1,2,5-7" gives R1, then R2, then R5, R6 and R7. Both delimiters may
// be empty, and then the whole text is one part.
void BomWizard::SplitPartList(RunState& run, std::string text) {
  run.parts.clear();
  if (text.empty()) return;
  const std::string& P = msPartDelim[Src(run.source)];
  const std::string& S = msSeriesDelim[Src(run.source)];
  std::string prefix;
  auto addEntry = [&](std::string entry) {
    entry = BprTrim(entry);
    const std::string stripped = gfStripTrailingDigits(entry);
    if (!stripped.empty())
      prefix = stripped;
    else
      entry = prefix + entry;
    run.parts.push_back(entry);
  };
  auto addSeries = [&](const std::string& piece) {
    const size_t s = platform::FindNoCase(piece, S);
    const std::string before = gfStripTrailingDigits(BprTrim(piece.substr(0, s)));
    if (!before.empty()) prefix = before;
    // A piece that names a drawing adds no parts, though its prefix has been taken over by now.
    for (const char* doc : {"Artwork", "Fabr", "Assem", "Schem"})
      if (platform::ContainsNoCase(piece, doc)) return;
    // The prefix is removed from both ends, so "R1-R5" and "R1-5" both give 1 and 5.
    const std::string first = BprTrim(BprRemoveAll(BprTrim(piece.substr(0, s)), prefix));
    // Only the text up to a second series delimiter is the end: "R1-3-9" runs from R1 to R3.
    const size_t next = platform::FindNoCase(piece, S, s + S.size());
    const std::string rest =
        piece.substr(s + S.size(), next == std::string::npos ? std::string::npos : next - s - S.size());
    const std::string last = BprTrim(BprRemoveAll(BprTrim(rest), prefix));
    // A series whose ends are not whole numbers adds nothing and raises no error.
    if (!BprIsLong(first) || !BprIsLong(last)) return;
    const long long a = std::strtoll(first.c_str(), nullptr, 10), b = std::strtoll(last.c_str(), nullptr, 10);
    // A falling series is ignored, and so is one whose ends lie more than 1000 apart; 1 to 1001 is
    // the longest from 1.
    if (b < a || b - a > 1000) return;
    // Each series is short, but a line of many would make parts without end.
    // The series starts at the list's last entry when that entry is empty (a list that began
    // with a delimiter), else after it.
    if (!run.parts.empty() && run.parts.back().empty()) run.parts.pop_back();
    // Checked before the first part is added, so the list never grows past the limit here. The
    // error ends the run at this line.
    if (run.parts.size() + static_cast<size_t>(b - a + 1) > kBomPartListLimit)
      platform::Raise(platform::err::kOutOfMemory, "BOM Parse",
                      "a part list of more than " + std::to_string(kBomPartListLimit) + " parts");
    // Names are rebuilt from the numbers, so "R01-R03" gives R1, R2 and R3.
    for (long long n = a; n <= b; ++n) run.parts.push_back(prefix + std::to_string(n));
  };
  if (P.empty() && S.empty()) {
    run.parts.push_back(text);
    return;
  }
  if (!P.empty()) {
    for (size_t a = platform::FindNoCase(text, P); a != std::string::npos;
         a = platform::FindNoCase(text, P)) {
      const std::string piece = text.substr(0, a);
      if (!S.empty() && platform::ContainsNoCase(piece, S))
        addSeries(piece);
      else
        addEntry(piece);
      text = BprTrim(text.substr(a + P.size()));
    }
    // Without a series delimiter the rest after the last part delimiter is an entry and is
    // finished here; otherwise the block below decides what it is.
    if (S.empty()) {
      if (!BprTrim(text).empty()) addEntry(text);
      text.clear();
    }
  }
  if (!S.empty() && !BprTrim(text).empty()) {
    if (platform::ContainsNoCase(text, S))
      addSeries(text);
    else
      addEntry(text);
  }
}

// Stores one cut text under its field code and, for a field marked Scan, lets the scan functions
// read further data from it. An empty text leaves the stored value alone, which is how a Persist
// value lasts over lines.
void BomWizard::StoreFieldValue(RunState& run, const ParserField& field, std::string text) {
  const int32_t code = field.FieldCode;
  if (code <= 0) return;
  // Set before the text is looked at: it tells that the parser has this field, even if its cells
  // are empty. Placement rows use it for HasSide.
  if (code == 6) mbHasField6 = true;
  text = gfRemoveQuotes(text);
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  text = BprTrim(text);
  // The array has slots 0 to 27, and this test guards the index below.
  if (code >= static_cast<int32_t>(kBprValues)) return;  // beyond the line values: not stored
  std::string& value = run.values[static_cast<size_t>(code)];
  if (mlWizardType == kBomWizardProbes) {
    if (!text.empty()) value = text;
    return;
  }
  const bool bom = mlWizardType == kBomWizardBom || mlWizardType == kBomWizardCompare;
  if (code == 1) {
    // Runs for an empty text too, which empties the list; in the grid run nothing else clears the
    // parts of the row before.
    SplitPartList(run, text);
    if (!bom) value = text;
  } else if (code == 2 && bom) {
    if (!text.empty()) pfScanPartType(mScanFunctions, text, run.values[2]);
  } else if (!text.empty()) {
    value = text;
  }
  if (!field.Scan) return;
  if (!text.empty() && code == 3) {
    if (platform::EqualsNoCase(run.values[3], text)) {
      std::string v;
      bool confirmed = false;
      // When the scan finds no value, the text itself stays as the value.
      if (pfScanValue(mScanFunctions, text, v, "", confirmed, "")) run.values[3] = v;
    }
  } else if (!text.empty()) {
    // The scan gets the slots for value, tolerance, rating and type, so one descriptive column can
    // supply them.
    psScanFieldText(mScanFunctions, code, text, run.values[3], run.values[4], run.values[6], run.values[2]);
  } else if (field.Persist) {
    // An empty Persist field scans the carried text again, since slots filled from it may have
    // been wiped after the last line. It is copied because value refers into the same array the
    // scan works on.
    const std::string carried = value;
    psScanFieldText(mScanFunctions, code, carried, run.values[3], run.values[4], run.values[6],
                    run.values[2]);
  }
}

// One line of a fixed-column source cut at the parser's columns into the run's fields. A field
// that ends before it starts (or starts before column 1) cannot be cut: the line fails.
void BomWizard::StoreFixedColumns(RunState& run, const ParserRecord& parser, const std::string& line) {
  run.parts.clear();
  for (const ParserField& f : parser.Fields) {
    // Start column 0 marks a field that is not in use.
    if (f.StartCol == 0) continue;
    if (f.StartCol < 0 || f.EndCol < f.StartCol)
      platform::Raise(platform::err::kInvalidArgument, "BOM Parse",
                      "a field from column " + std::to_string(f.StartCol) + " ends at column " +
                          std::to_string(f.EndCol));
    std::string cut;
    // Columns count from 1 and the end column is not included: 5 to 9 takes the four characters 5
    // to 8. A line that is too short gives an empty text, which is still passed on.
    if (static_cast<size_t>(f.StartCol) <= line.size() && f.EndCol > f.StartCol)
      cut = line.substr(static_cast<size_t>(f.StartCol - 1), static_cast<size_t>(f.EndCol - f.StartCol));
    cut = BprTrim(cut);
    StoreFieldValue(run, f, cut);
    if (f.FieldCode == 1) run.partText = cut;
  }
}

// Makes one item for each part name, all with the line's other data, so a reference of three parts
// gives three items. A line without parts makes one nameless item, or none when empty names are
// not kept.
void BomWizard::AddBOMItems(RunState& run, int32_t line) {
  const size_t s = Src(run.source);
  const auto& v = run.values;
  static const std::vector<std::string> kNoPart{std::string()};  // a line without a part reference
  for (const std::string& entry : run.parts.empty() ? kNoPart : run.parts) {
    const std::string name = CleanPartName(entry);
    if (name.empty() && !run.keepEmpty) continue;
    const std::string key = platform::AsciiUpper(name);
    // A line without a part reference makes an item of its own each time: no name repeats.
    if (mbListFirstOnly && !name.empty() && run.names.count(key)) {
      // A repeated name is set aside with its name and line only; the first item keeps its data.
      PartRecord dup;
      dup.Part = name;
      dup.SourceLine = line;
      mDuplicateBOM[s].Items.push_back(std::move(dup));
      mDuplicateBOM[s].Built = true;
      continue;
    }
    PartRecord r;
    r.SourceLine = line;
    r.Part = name;
    r.PartType = v[2];
    const std::string value = BprTrim(v[3]);
    // A value of "0" is kept for type RES only; for other types the value stays empty.
    if (!platform::EqualsNoCase(value, "0"))
      r.Value = value;
    else if (platform::EqualsNoCase(r.PartType, "RES"))
      r.Value = "0";
    r.Tol = gfNormalizeValueEntry(v[4]);
    r.Rating = v[6];
    r.Desc = v[5];
    r.Device = v[8];
    if (!r.Device.empty()) mbBOMHasDevices = true;
    r.Package = v[9];
    r.MfgPartNumber = v[10];
    r.BOMLevel = v[17];
    r.MfgRev = v[12];
    r.MfgName = v[11];
    r.JDEID = v[13];
    r.JDEAddress = v[14];
    if (!BprHasContent(r)) continue;
    if (!name.empty()) run.names.insert(key);
    mBOMItems[s].Items.push_back(std::move(r));
  }
}

void BomWizard::AddSearchItem(RunState& run) {
  std::string matched;
  // A line gives at most one hit, even if several terms occur: values are tried in code order, and
  // within a value the terms in their own order.
  for (size_t i = 0; i < kBprValues && matched.empty(); ++i)
    for (const std::string& term : run.terms)
      if (!term.empty() && platform::ContainsNoCase(run.values[i], term)) {
        matched = term;
        break;
      }
  if (matched.empty()) return;
  const auto& v = run.values;
  PartRecord r;
  r.SearchTerm = matched;
  // The hit shows the whole reference, not split into parts, so a line makes one row.
  r.Part = gfRemoveQuotes(run.partText);
  r.PartType = v[2];
  const std::string value = BprTrim(v[3]);
  if (!platform::EqualsNoCase(value, "0"))
    r.Value = value;
  else if (platform::EqualsNoCase(r.PartType, "RES"))
    r.Value = "0";
  r.Tol = gfNormalizeValueEntry(v[4]);
  r.Rating = v[6];
  r.Desc = v[5];
  r.Device = v[8];
  if (!r.Device.empty()) mbBOMHasDevices = true;
  r.Package = v[9];
  r.MfgPartNumber = v[10];
  r.BOMLevel = v[17];
  r.MfgRev = v[12];
  r.MfgName = v[11];
  r.JDEID = v[13];
  r.JDEAddress = v[14];
  if (BprHasContent(r)) mSearchItems[Src(run.source)].Items.push_back(std::move(r));
}

void BomWizard::AddRecordOfType(RunState& run, int32_t line) {
  const auto& v = run.values;
  switch (mlWizardType) {
    case kBomWizardBom:
    case kBomWizardCompare:
      AddBOMItems(run, line);
      // An empty first term means no search; SplitSearchTerms makes sure that there is a first
      // term.
      if (!run.terms.empty() && !run.terms[0].empty()) {
        AddSearchItem(run);
        mbSearched[Src(run.source)] = true;
      }
      break;
    case kBomWizardProbes: {
      ProbeRecord p;
      p.Name = v[2];
      if (autoNumber_) {
        p.Number = run.nextNumber++;
      } else {
        std::string number = v[1];
        // A "$" may stand in the number: "$12" reads as 12.
        number.erase(std::remove(number.begin(), number.end(), '$'), number.end());
        const double n = BprNumber(number);
        // The bound keeps the conversion to int32_t in range; a number beyond it becomes 0.
        p.Number = std::abs(n) < 2e9 ? static_cast<int32_t>(std::nearbyint(n)) : 0;
      }
      p.X = static_cast<float>(BprNumber(v[3])) * msngUnitsFactor;
      p.Y = static_cast<float>(BprNumber(v[4])) * msngUnitsFactor;
      p.Side = gfGetSideFromText(v[5]);
      // A side text that is not recognised counts as side 2.
      if (p.Side == 0) p.Side = 2;
      p.Net = v[6];
      p.Series = static_cast<int16_t>(gfGetProbeTypeFromName(v[7]));
      p.Drill = static_cast<float>(BprNumber(v[8])) * msngUnitsFactor;
      mProbes.push_back(std::move(p));
      break;
    }
    case kBomWizardBoundaryScan: {
      // Filled by position, so this order has to follow the members of BSPinRecord.
      BSPinRecord b{v[1], v[3], v[4], v[5], v[2], v[6], v[7]};
      // A pin written with its part replaces the part column: "U1.5" gives part U1 and pin 5. Text
      // from a second dot on is dropped.
      if (const size_t dot = b.Pin.find('.'); dot != std::string::npos) {
        const size_t next = b.Pin.find('.', dot + 1);
        b.Part = BprTrim(b.Pin.substr(0, dot));
        b.Pin =
            BprTrim(b.Pin.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1));
      }
      mBSPins.push_back(std::move(b));
      break;
    }
    case kBomWizardPickAndPlace: {
      PickPlaceRecord r;
      r.Side = BprPlaceSide(v[6]);
      r.HasSide = !v[6].empty() || mbHasField6;
      r.Part = v[1];
      // A coordinate that is no number (a heading line) leaves the row without a position.
      double x = 0, y = 0;
      // Both coordinates must be readable; one alone gives no position.
      r.HasXY = BprLeadingNumber(v[4], x) && BprLeadingNumber(v[5], y);
      if (r.HasXY) {
        r.X = gfConvUnits(static_cast<float>(x), mlSourceUnits, 0);
        r.Y = gfConvUnits(static_cast<float>(y), mlSourceUnits, 0);
        // Mirroring only changes a sign, 1 for X and 2 for Y, after the conversion of units.
        if (miMirror == 1) r.X = -r.X;
        if (miMirror == 2) r.Y = -r.Y;
      }
      r.PartNumber = v[2];
      r.Pattern = v[3];
      r.HasRotation = !v[7].empty();
      r.Rotation = static_cast<float>(BprNumber(v[7]));
      mPickPlace.push_back(std::move(r));
      break;
    }
    default: break;
  }
}

// Cuts the search text at "|": "10k|C5" gives two terms. An empty text gives one empty term, so
// terms[0] can be read without a check.
void BomWizard::SplitSearchTerms(RunState& run) const {
  run.terms.clear();
  size_t start = 0;
  while (true) {
    const size_t at = searchText_.find('|', start);
    run.terms.push_back(searchText_.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
}

// Searches one source without making BOM items. The old hits go first, and for a comparison the
// combined list goes with them, since it is built from the hits of both sources.
void BomWizard::RunSearch(int32_t source) {
  const size_t s = Src(source);
  if (mlWizardType == kBomWizardCompare) psResetPartsList(mCombinedSearch);
  psResetPartsList(mSearchItems[s]);
  RunState run;
  run.source = static_cast<int32_t>(s);
  SplitSearchTerms(run);
  const bool bom = mlWizardType == kBomWizardBom || mlWizardType == kBomWizardCompare;
  auto endLine = [&] {
    if (bom && !run.terms[0].empty()) AddSearchItem(run);
  };
  const ParserRecord& parser = mParsers[miParseMode == 0 ? 0 : 1];
  // Every code is wiped after a line except those of Persist fields.
  run.clear.fill(true);
  for (const ParserField& f : parser.Fields)
    if (f.Persist && f.FieldCode >= 0 && f.FieldCode < static_cast<int32_t>(kBprValues))
      run.clear[static_cast<size_t>(f.FieldCode)] = false;
  auto clearLine = [&run] {
    for (size_t i = 0; i < kBprValues; ++i)
      if (run.clear[i]) run.values[i].clear();
  };
  // Like the run, the search reports every line; it always reads to the end.
  auto progress = [this](size_t done, size_t total) {
    if (runProgress) runProgress(static_cast<int32_t>(done), static_cast<int32_t>(total));
  };
  // A failure (a field that ends before it starts, an overlong part list) ends the search at its
  // line, as it ends the run.
  try {
    if (miParseMode == 0) {
      const BusyPointerScope busy;
      const std::vector<std::string> expanded = GetExpandedRTFLines(text_[s]);
      if (expanded.size() > 1) ShowProgress(true);
      for (size_t k = 0; k < expanded.size(); ++k) {
        const std::string& line = expanded[k];
        if (!line.empty()) {
          StoreFixedColumns(run, parser, line);
          endLine();
        }
        // Done for empty lines too.
        clearLine();
        run.parts.clear();
        progress(k, expanded.size());
      }
    } else {
      std::vector<std::string> lines, cells;
      std::vector<int32_t> lengths;
      // The lines come from the source's own text, not from mSourceGrid, which has no source
      // index.
      GetRTFLines(text_[s], lines, lengths);
      if (lines.size() > 1) ShowProgress(true);
      for (size_t k = 0; k < lines.size(); ++k) {
        const std::string trimmed = BprTrim(lines[k]);
        if (!trimmed.empty()) {
          psSplitDelimitedLine(trimmed, cells, parser.ItemSep);
          for (size_t l = 0; l < cells.size() && l < parser.Fields.size(); ++l) {
            if (parser.Fields[l].FieldCode == 0) continue;
            StoreFieldValue(run, parser.Fields[l], cells[l]);
            if (parser.Fields[l].FieldCode == 1) run.partText = cells[l];
          }
          endLine();
          clearLine();
        }
        progress(k, lines.size());
      }
    }
  } catch (const std::exception& e) {
    platform::MsgBox("Error parsing file: " + std::to_string(BprErrorNumber(e)), platform::MsgBoxStyle::OK);
  }
  ShowProgress(false);
  // Set after a failure as well, with the hits found up to that line.
  mSearchItems[s].Built = true;
  mbSearched[s] = true;
}

// Empties everything derived from this source, runs the parser, then updates counts and buttons
// for the wizard's type. With keepView the shown view is left as it is, as the board report needs
// when it parses on the way. The probe, placement and pin lists exist once, so a parse of either
// source empties them.
void BomWizard::RunParse(int32_t source, bool keepView) {
  const size_t s = Src(source);
  mbMerged[s] = false;
  mProbes.clear();
  mPickPlace.clear();
  mBSPins.clear();
  for (PartsList* list : {&mBOMItems[s], &mBOMMatches[s], &mCBNotInBOM[s], &mDuplicateBOM[s], &mBOMNotInCB[s],
                          &mCombined[s], &mCBValueChanges[s], &mBOMValueChanges, &mSearchItems[s]})
    psResetPartsList(*list);
  // These lists combine both sources, so a new parse of one makes them stale.
  if (mlWizardType == kBomWizardCompare)
    for (PartsList* list : {&mBOMNotInOtherBOM[0], &mBOMNotInOtherBOM[1], &mCBNotInOtherCB[0],
                            &mCBNotInOtherCB[1], &mCombinedBOMs, &mCombinedCBs, &mCombinedSearch})
      psResetPartsList(*list);
  mbGroupsBuilt[s] = false;
  mbHasField6 = false;

  RunState run;
  run.source = static_cast<int32_t>(s);
  run.keepEmpty = !nonZeroLengthOnly_;
  SplitSearchTerms(run);
  int32_t current = 0;
  bool failed = false;
  // Told once per line, after the line.
  auto progress = [this](int32_t done, int32_t total) {
    if (runProgress) runProgress(done, total);
  };
  try {
    if (miParseMode == 0) {
      // The hourglass for the fixed-column run; it goes back to the default pointer however the
      // run ends.
      const BusyPointerScope busy;
      const ParserRecord& parser = mParsers[0];
      run.clear.fill(true);
      for (const ParserField& f : parser.Fields)
        if (f.Persist && f.FieldCode >= 0 && f.FieldCode < static_cast<int32_t>(kBprValues))
          run.clear[static_cast<size_t>(f.FieldCode)] = false;
      const std::vector<std::string> lines = GetExpandedRTFLines(text_[s]);
      if (lines.size() > 1) ShowProgress(true);
      for (size_t k = 0; k < lines.size(); ++k) {
        current = static_cast<int32_t>(k);
        const std::string& line = lines[k];
        // An empty line makes no record but keeps its index, so SourceLine still points into the
        // expanded lines.
        if (!line.empty()) {
          StoreFixedColumns(run, parser, line);
          AddRecordOfType(run, static_cast<int32_t>(k));
        }
        // Wiping comes after the record is made; Persist values stay for the next line.
        for (size_t i = 0; i < kBprValues; ++i)
          if (run.clear[i]) run.values[i].clear();
        run.parts.clear();
        progress(current, static_cast<int32_t>(lines.size()));
      }
    } else {
      const ParserRecord& parser = mParsers[1];
      std::vector<std::string> lastCells(parser.Fields.size());
      if (mSourceGrid.size() > 1) ShowProgress(true);
      for (size_t k = 0; k < mSourceGrid.size(); ++k) {
        current = static_cast<int32_t>(k);
        // A copy, because carried texts are filled into it and the shown grid must not change.
        std::vector<std::string> cells = mSourceGrid[k];
        for (size_t l = 0; l < cells.size() && l < parser.Fields.size(); ++l) {
          if (!parser.Fields[l].Persist) continue;
          // An empty cell takes the column's last filled text: "10k" followed by two blanks gives
          // 10k in all three rows.
          if (!cells[l].empty())
            lastCells[l] = cells[l];
          else
            cells[l] = lastCells[l];
        }
        // The values can be emptied completely here, Persist fields included, because lastCells
        // does the carrying.
        run.values.fill(std::string());
        for (size_t m = 0; m < cells.size() && m < parser.Fields.size(); ++m) {
          const ParserField& f = parser.Fields[m];
          if (f.FieldCode == 0) continue;
          StoreFieldValue(run, f, cells[m]);
          if (f.FieldCode == 1) run.partText = cells[m];
        }
        AddRecordOfType(run, static_cast<int32_t>(k));
        progress(current, static_cast<int32_t>(mSourceGrid.size()));
      }
    }
  } catch (const std::exception& e) {
    failed = true;
    platform::MsgBox("Error parsing file: " + std::to_string(BprErrorNumber(e)), platform::MsgBoxStyle::OK);
  }
  // A failed run keeps what it made but writes no count.
  ShowProgress(false);
  mDuplicateBOM[s].Built = mDuplicateBOM[s].Built || mDuplicateBOM[s].Count() > 0;
  switch (mlWizardType) {
    case kBomWizardBom:
    case kBomWizardCompare:
      if (failed)
        mBOMItems[s].CountUnwritten = true;
      else
        status_["BOMEntries"] = "BOM Items: " + std::to_string(mBOMItems[s].Count());
      if (!keepView) ShowView(1);
      // Merging needs a board for this source.
      mergeEnabled_ = mCB[s] != nullptr;
      saveEnabled_ = false;
      if (mDuplicateBOM[s].Count() > 0)
        platform::MsgBox(
            std::to_string(mDuplicateBOM[s].Count()) +
                " Duplicate parts were found in the BOM!  Use the Duplicate BOM Parts pulldown to view.",
            platform::MsgBoxStyle::OK);
      break;
    case kBomWizardProbes:
      if (!failed)
        status_["BOMEntries"] =
            (miParseMode == 0 ? "Probes Count: " : "Probe Count: ") + std::to_string(gfBomTableRows(mProbes));
      break;
    case kBomWizardPickAndPlace:
      if (!failed) status_["BOMEntries"] = "Parts Count: " + std::to_string(gfBomTableRows(mPickPlace));
      break;
    default: break;
  }
  // These three types have no merge step here, so their records can be saved directly after the
  // run.
  if (mlWizardType == kBomWizardProbes || mlWizardType == kBomWizardBoundaryScan ||
      mlWizardType == kBomWizardPickAndPlace)
    SetSaveEnabled(true);
  // Both flags are set after a failed run too, and the search flag even without a search text.
  mbParsed[s] = mbSearched[s] = true;
}

}  // namespace qx
