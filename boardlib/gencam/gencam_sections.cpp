/*
 * Splits GenCAM text into keyword and parameter statements one character at a time, and on the way
 * stores points, PATH and PLANE records and polygon definitions in the tables of State().gencam.
 * gfReadGCFileSections alternates gfFindGCSection and gfReadGCSection over one GCInputFile. The
 * section reader gets each line through TakeLine and then EndLine: ":" closes a keyword, ";"
 * closes a statement, and a line end only looks for markers and a cancel. Polygon elements go to
 * the last definition and the last element slot, so nothing else may append to those tables during
 * a section read.
 */
#include "boardlib/gencam/gencam_sections.h"

#include <algorithm>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

namespace {

constexpr int16_t kFirstSectionName = 11000;
constexpr int16_t kLastSectionName = 11019;
// A number text inside parentheses longer than this is no number.
constexpr size_t kMaxNumberText = 256;
// How much of an over-long text an error entry shows.
constexpr size_t kErrorTextShown = 80;

// The comparison is exact, so a marker in another letter case is not recognised.
bool IsSectionName(std::string_view name) {
  for (int16_t id = kFirstSectionName; id <= kLastSectionName; ++id)
    if (name == gfGetResString(id)) return true;
  return false;
}

// Slot 0 stands for "none", so a table of size 1 still has no definition. The pointer goes stale
// when the table grows; fetch it again after gsNewPolyDef.
GCPolyDef* CurrentSectionDef() {
  auto& defs = State().gencam.polyDefs;
  return defs.size() > 1 ? &defs.back() : nullptr;
}

// Same rule as for definitions: stale after the next gsNextPolyDefElement.
GCPolyDefElement* CurrentElement() {
  auto& elements = State().gencam.polyDefElements;
  return elements.size() > 1 ? &elements.back() : nullptr;
}

// The state of one section read.
class SectionReader {
 public:
  SectionReader(std::vector<GCStatement>& statements, std::string_view endMarker)
      : statements_(statements), endMarker_(endMarker) {
    // "$ENDROUTES" gives "ROUTES", which is used only in error entries; a marker without the
    // prefix is kept whole.
    section_ = std::string(endMarker.substr(endMarker.rfind("$END") == 0 ? 4 : 0));
    statements_.clear();
    statements_.reserve(1000);
    buffer_.reserve(200);
  }

  // One character of a line.
  void Take(char c) {
    if (c == '"') {
      inQuotes_ = !inQuotes_;
      return;
    }
    if (inQuotes_) {
      Put(c);
      return;
    }
    switch (c) {
      case ';': EndStatement(); return;
      case ':': EndKeyword(); return;
      case '(':
        inParens_ = true;
        xText_.clear();
        yText_.clear();
        return;
      case ')':
        inParens_ = false;
        StorePair();
        return;
      case ',':
        if (inParens_) {
          // Digits always collect in yText_, and a comma moves them to xText_. "(1.5,2)" first
          // holds y "1.5", then x "1.5" and y empty, and ends with x "1.5" and y "2". With three
          // numbers the last two remain.
          xText_ = std::move(yText_);
          yText_.clear();
        } else {
          Put('|');
        }
        return;
      default:
        if (static_cast<unsigned char>(c) < 33) return;  // blanks count only inside quotes
        if (!inParens_)
          Put(c);
        else if (yText_.size() < kMaxNumberText)
          yText_.push_back(c);
        return;
    }
  }

  // The characters of a line; runs of plain characters (and quoted text) are copied at once.
  void TakeLine(std::string_view line) {
    const size_t n = line.size();
    size_t i = 0;
    while (i < n) {
      size_t j = i;
      if (inQuotes_) {
        j = line.find('"', i);
        if (j == std::string_view::npos) j = n;
      } else if (!inParens_) {
        while (j < n && IsPlain(line[j])) ++j;
      }
      if (j > i) {
        PutRun(line.substr(i, j - i));
        i = j;
      } else {
        // Reached when no run starts here: a structural character, a blank, the closing quote, or
        // anything inside parentheses, where the characters go to yText_ and not to the buffer. It
        // consumes one character, so the loop always advances.
        Take(line[i++]);
      }
    }
  }

  enum class LineEnd { Continue, Done, OtherSection, Cancelled };

  // The end of a line: the end marker ends the section; another section's marker means ours is
  // missing.
  LineEnd EndLine() {
    // Quoted text may span lines. A line inside it that starts with "$" is no marker, and no
    // cancel is tested until the quote closes.
    if (inQuotes_) {
      Put('\n');
      return LineEnd::Continue;
    }
    // The buffer is not cleared at a line end, so a statement may spread over several lines. A
    // marker is therefore seen only when nothing unfinished stands before it.
    if (!buffer_.empty() && buffer_[0] == '$') {
      if (buffer_ == endMarker_) return LineEnd::Done;
      if (buffer_.rfind("$END", 0) == 0 || IsSectionName(std::string_view(buffer_).substr(1)))
        return LineEnd::OtherSection;
    }
    // The marker tests come first, so the line with the end marker returns Done without running
    // events.
    platform::DoEvents();
    return State().cancelRequested ? LineEnd::Cancelled : LineEnd::Continue;
  }

  const std::string& Buffer() const { return buffer_; }
  const std::string& Section() const { return section_; }
  // The statements completed, as the result holds them.
  int32_t Finish() {
    // Cuts off the slot opened for an unfinished statement or for polygon elements: with index_ 12
    // and 13 slots, 12 remain.
    statements_.resize(static_cast<size_t>(index_));
    return index_;
  }

 private:
  // The statement in progress lives at index_ and is created on first use. Without an Advance the
  // next keyword overwrites the same slot, which is how dropped and element statements leave no
  // entry.
  GCStatement& Slot() {
    while (statements_.size() <= static_cast<size_t>(index_)) statements_.emplace_back();
    return statements_[static_cast<size_t>(index_)];
  }

  void Advance() { ++index_; }

  void Put(char c) {
    // The flag stays set until the ";", so the statement is reported once, however much text
    // follows.
    if (buffer_.size() >= kGCMaxStatementText) {
      overflow_ = true;
      return;
    }
    buffer_.push_back(c);
  }

  void PutRun(std::string_view text) {
    // The inner minimum keeps the unsigned subtraction from wrapping round.
    const size_t room = kGCMaxStatementText - std::min(buffer_.size(), kGCMaxStatementText);
    if (text.size() > room) {
      overflow_ = true;
      text = text.substr(0, room);
    }
    buffer_.append(text);
  }

  void PutText(std::string_view text) { PutRun(text); }

  // Written to the buffer as it stands outside quotes and parentheses.
  static bool IsPlain(char c) {
    if (static_cast<unsigned char>(c) < 33) return false;
    switch (c) {
      case '"':
      case ';':
      case ':':
      case '(':
      case ')':
      case ',': return false;
      default: return true;
    }
  }

  void EndKeyword() {
    if (overflow_) {
      // The over-long text is reported with its statement at the ";".
      buffer_.clear();
      return;
    }
    GCStatement& s = Slot();
    s.Keyword = buffer_;
    // The step through unsigned char keeps codes above 127 positive. An empty keyword gets 32, the
    // code of a blank.
    s.Code = buffer_.empty() ? 32 : static_cast<int16_t>(static_cast<unsigned char>(buffer_[0]));
    if (!buffer_.empty()) {
      if (polyMode_) {
        pointSlot_ = 0;
        // The first keyword that is no element ends the polygon mode and is at once tried as an
        // opening keyword, so one POLYGON may directly follow another.
        if (!gfAddGCPolyStatement(s.Keyword, polyline_, s.Code)) {
          polyMode_ = false;
          BeginPolyStatement(s.Code, s.Keyword);
        }
      } else {
        BeginPolyStatement(s.Code, s.Keyword);
      }
    }
    buffer_.clear();
  }

  // A polygon keyword opens a definition and the polygon mode.
  void BeginPolyStatement(int16_t code, const std::string& keyword) {
    // gsSetPolyDefRefs reads further fields only for kinds 3 and 6; kinds 1 and 4 take the line
    // description alone.
    polyKind_ = 0;
    if (code != 'P') return;
    if (keyword == "POLYLINEDEF")
      polyKind_ = 1;
    else if (keyword == "POLYLINE")
      polyKind_ = 3;
    else if (keyword == "POLYGONDEF")
      polyKind_ = 4;
    else if (keyword == "POLYGON")
      polyKind_ = 6;
    else
      return;
    polyline_ = polyKind_ == 1 || polyKind_ == 3;
    gsNewPolyDef(polyline_ ? 1 : 0, "");
    // Must follow gsNewPolyDef, because gfCurrentPolyDef reports the definition opened last.
    if (attachToPath_) AttachDefinition(gfCurrentPolyDef());
    polyMode_ = true;
    // Until the opening statement's ";" the text and pairs belong to that statement and not to an
    // element.
    openingPending_ = true;
  }

  // Widens the definition range of the PATH or PLANE record the definitions follow.
  void AttachDefinition(int32_t def) {
    if (attachRecord_ < 1 || def < 1) return;
    auto& table = attachToPlane_ ? State().gencam.planeDefs : State().gencam.pathDefs;
    // The table is indexed by record number and grows on demand. For record 3 followed by
    // definitions 7 and 8, the entry becomes 7, 7 and then 7, 8.
    if (table.size() <= static_cast<size_t>(attachRecord_))
      table.resize(static_cast<size_t>(attachRecord_) + 1);
    auto& range = table[static_cast<size_t>(attachRecord_)];
    if (range[0] == 0) range[0] = def;
    range[1] = def;
  }

  void StorePair() {
    const int32_t point = gfStoreGCPointText(xText_, yText_);
    yText_.clear();
    const GCPolyDef* def = CurrentSectionDef();
    GCPolyDefElement* element = CurrentElement();
    // Inside an element the pairs fill Point, Point2 and Point3 in turn, and a fourth changes
    // nothing in the element. Anywhere else the point number becomes part of the statement's text.
    if (polyMode_ && !openingPending_ && def && def->FirstElement > 0 && element) {
      if (pointSlot_ == 0)
        element->Point = point;
      else if (pointSlot_ == 1)
        element->Point2 = point;
      else if (pointSlot_ == 2)
        element->Point3 = point;
      if (pointSlot_ < 3) ++pointSlot_;
      return;
    }
    PutText(platform::FormatInt(point));
  }

  void EndStatement() {
    // index_ does not advance here, so the statement is dropped and its slot is reused.
    if (overflow_) {
      std::string shown = buffer_.substr(0, kErrorTextShown) + "...";
      gsAddParseError(section_,
                      index_ < static_cast<int32_t>(statements_.size()) ? Slot().Keyword : std::string(),
                      shown, loaderr::kGenCamParsing);
      overflow_ = false;
    } else {
      GCStatement& s = Slot();
      if (s.Code == 'P' && (s.Keyword == "PATH" || s.Keyword == "PLANE")) {
        const std::vector<std::string> fields = gfSplitGCParams(buffer_);
        const int32_t record = s.Keyword == "PATH" ? gfAddGCPathRecord(fields) : gfAddGCPlaneRecord(fields);
        // The record number replaces the text, as the fields now live in the record. The following
        // polygon definitions are attached to this record until attachToPath_ is cleared or
        // another PATH or PLANE takes over.
        s.Params = platform::FormatInt(record);
        Advance();
        attachToPath_ = true;
        attachToPlane_ = s.Keyword == "PLANE";
        attachRecord_ = record;
      } else {
        // A new ROUTE ends the previous route's path too: a shape of the next route must not be
        // drawn as the previous net's copper.
        if ((s.Code == 'V' && s.Keyword == "VIA") || (s.Code == 'C' && s.Keyword == "COMPPIN") ||
            (s.Code == 'R' && s.Keyword == "ROUTE"))
          attachToPath_ = false;
        CompleteStatement(s);
      }
    }
    buffer_.clear();
    inQuotes_ = false;
    // A ";" also ends an unclosed parenthesis, so a broken pair cannot swallow the next statement.
    inParens_ = false;
  }

  void CompleteStatement(GCStatement& s) {
    // No Advance: elements reach the caller only through the definition's element range.
    if (polyMode_ && !openingPending_) {
      // An element statement: its pairs went to the element; the words left give the direction.
      if (GCPolyDefElement* element = CurrentElement()) gsSetGCArcDirection(buffer_, *element);
      return;
    }
    if (polyMode_) {
      if (!buffer_.empty()) gsSetPolyDefRefs(gfSplitGCParams(buffer_), polyKind_);
      openingPending_ = false;
      if (attachToPath_) return;  // the definition follows its PATH or PLANE record
      // A POLYGON with the text "L1,P1,C1" that opened definition 5 gives "L1|P1|C1|5"; without
      // parameters it gives "|5".
      s.Params = buffer_ + "|" + platform::FormatInt(gfCurrentPolyDef());
      Advance();
      return;
    }
    s.Params = buffer_;
    Advance();
  }

  std::vector<GCStatement>& statements_;
  std::string endMarker_;
  std::string section_;
  // Number of completed statements and also the slot of the one in progress.
  int32_t index_ = 0;
  std::string buffer_;
  bool overflow_ = false;
  bool inQuotes_ = false, inParens_ = false;
  std::string xText_, yText_;
  bool polyMode_ = false, openingPending_ = false, polyline_ = false;
  int32_t polyKind_ = 0;
  int32_t pointSlot_ = 0;
  bool attachToPath_ = false;
  bool attachToPlane_ = false;
  int32_t attachRecord_ = 0;
};

}  // namespace

bool GCInputFile::ReadLine(std::string& line) {
  if (hasPending_) {
    line = std::move(pending_);
    pending_.clear();
    hasPending_ = false;
    return true;
  }
  return reader_.ReadLine(line);
}

// Holds a single line: a second call before the next ReadLine replaces the first.
void GCInputFile::PushBack(std::string line) {
  pending_ = std::move(line);
  hasPending_ = true;
}

int32_t gfReadGCSection(GCInputFile& file, std::vector<GCStatement>& statements, std::string_view endMarker) {
  SectionReader reader(statements, endMarker);
  std::string line;
  while (file.ReadLine(line)) {
    reader.TakeLine(line);
    switch (reader.EndLine()) {
      case SectionReader::LineEnd::Continue: break;
      case SectionReader::LineEnd::Done: return reader.Finish();
      case SectionReader::LineEnd::OtherSection: {
        gsAddParseError(reader.Section(), endMarker, "missing before " + reader.Buffer(),
                        loaderr::kGenCamParsing);
        // A start marker is given back so that gfFindGCSection finds that section next. A foreign
        // end marker is consumed, since it opens nothing.
        if (reader.Buffer().rfind("$END", 0) != 0) file.PushBack(reader.Buffer());
        return reader.Finish();
      }
      // Only the statements are discarded; points, records and definitions already stored in the
      // workspace stay.
      case SectionReader::LineEnd::Cancelled: statements.clear(); return 0;
    }
  }
  gsAddParseError(reader.Section(), endMarker, "missing at end of file", loaderr::kGenCamParsing);
  return reader.Finish();
}

bool gfFindGCSection(GCInputFile& file, std::string& name) {
  std::string line;
  while (file.ReadLine(line)) {
    const std::string_view trimmed = platform::TrimBlanks(line);
    if (trimmed.size() > 1 && trimmed[0] == '$' && IsSectionName(trimmed.substr(1))) {
      name = std::string(trimmed.substr(1));
      return true;
    }
  }
  return false;
}

// The same vector serves every section and is emptied by the next read, so `take` must copy or
// move out what it wants to keep. With an empty `take` the sections are still read and counted.
int32_t gfReadGCFileSections(
    platform::TextReader& reader,
    const std::function<void(const std::string& name, std::vector<GCStatement>& statements)>& take) {
  GCInputFile file(reader);
  std::string name;
  int32_t sections = 0;
  std::vector<GCStatement> statements;
  while (!State().cancelRequested && gfFindGCSection(file, name)) {
    gfReadGCSection(file, statements, "$END" + name);
    // Separates a cancelled read from a section that is merely empty, as both return 0.
    if (State().cancelRequested) break;
    ++sections;
    if (take) take(name, statements);
  }
  return sections;
}

bool gfAddGCPolyStatement(std::string_view keyword, bool polyline, int32_t code) {
  using VT = qviPolyGonElementType;
  int32_t kind = -1;
  switch (code) {
    case 'S':
      if (keyword == "STARTAT") kind = static_cast<int32_t>(VT::qvPGDStartAt);
      break;
    case 'L':
      if (keyword == "LINETO") kind = static_cast<int32_t>(VT::qvPGDLINETO);
      break;
    case 'C':
      if (keyword == "CIRCARCTO") kind = static_cast<int32_t>(VT::qvPGDCIRCARCTO);
      break;
    case 'E':
      if (keyword == "ELLIPARCTO")
        kind = static_cast<int32_t>(VT::qvPGDELLIPARCTO);
      else if (keyword == "ENDLINE")
        kind = static_cast<int32_t>(VT::qvPGDENDLINE);
      else if (keyword == "ENDCIRCARC")
        kind = static_cast<int32_t>(VT::qvPGDENDCIRCARC);
      else if (keyword == "ENDELLIPARC")
        kind = static_cast<int32_t>(VT::qvPGDENDELLIPARC);
      break;
    default: break;
  }
  // Tested before a slot is opened, so a refused keyword leaves the element table unchanged.
  if (kind < 0 || !CurrentSectionDef()) return false;
  int32_t firstPoint = 0;
  if (kind == static_cast<int32_t>(VT::qvPGDENDLINE)) {
    const auto& elements = State().gencam.polyDefElements;
    const int32_t first = CurrentSectionDef()->FirstElement;
    if (first > 0 && static_cast<size_t>(first) < elements.size())
      firstPoint = elements[static_cast<size_t>(first)].Point;
  }
  const int32_t e = gsNextPolyDefElement();
  // Taken only after the new slot exists, because growing the table can move its elements.
  GCPolyDefElement& element = State().gencam.polyDefElements[static_cast<size_t>(e)];
  if (kind == static_cast<int32_t>(VT::qvPGDENDLINE)) {
    // A polygon closes back to its start; a polyline's ENDLINE only opens an empty slot.
    if (!polyline) {
      element.Kind = kind;
      element.Point = firstPoint;
    }
  } else {
    element.Kind = kind;
  }
  GCPolyDef& def = *CurrentSectionDef();
  // A STARTAT always restarts the range: if it gets slot 12 in a definition that began at 10,
  // slots 10 and 11 no longer belong to it. FirstElement 0 means no element yet.
  if (kind == static_cast<int32_t>(VT::qvPGDStartAt) || def.FirstElement == 0) def.FirstElement = e;
  def.LastElement = e;
  return true;
}

void gsSetGCArcDirection(std::string_view text, GCPolyDefElement& element) {
  if (element.Kind == 3 || element.Kind == 4 || element.Kind == 6 || element.Kind == 7)
    element.Direction = gfIsCounterClockwise(text);
}

void gsSetPolyDefRefs(const std::vector<std::string>& fields, int32_t polygonKind) {
  GCPolyDef* def = CurrentSectionDef();
  if (!def) return;
  // Field numbers count from 1; a missing field reads as empty text and overwrites the old
  // reference.
  auto field = [&fields](size_t n) { return n <= fields.size() ? fields[n - 1] : std::string(); };
  def->LineDescRef = field(1);
  if (polygonKind == 3) {
    def->ColorRef = field(2);
  } else if (polygonKind == 6) {
    def->PaintDescRef = field(2);
    def->ColorRef = field(3);
  }
}

int32_t gfAddGCPathRecord(const std::vector<std::string>& fields) {
  auto& paths = State().gencam.paths;
  // Slot 0 is a filler, so the first record gets number 1 and 0 can mean "no record". Surplus
  // fields are ignored.
  if (paths.empty()) paths.emplace_back();
  GCPathFields record;
  for (size_t i = 0; i < record.size() && i < fields.size(); ++i) record[i] = fields[i];
  paths.push_back(std::move(record));
  return static_cast<int32_t>(paths.size()) - 1;
}

int32_t gfAddGCPlaneRecord(const std::vector<std::string>& fields) {
  auto& planes = State().gencam.planes;
  if (planes.empty()) planes.emplace_back();
  GCPlaneFields record;
  for (size_t i = 0; i < record.size() && i < fields.size(); ++i) record[i] = fields[i];
  planes.push_back(std::move(record));
  return static_cast<int32_t>(planes.size()) - 1;
}

}  // namespace qsb
