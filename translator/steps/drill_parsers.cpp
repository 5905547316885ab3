// The four drill file parsers of the load step and the drill size table they fill.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "translator/files/file_helpers.h"
#include "translator/files/in_file.h"
#include "translator/files/text_helpers.h"
#include "translator/gerber/format_detection.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/format_step.h"
#include "translator/steps/load_step.h"
#include "translator/steps/prompt_step.h"

namespace ventrix {
namespace {

// The step's progress bar over a file: the trimmed lengths read against the file's length,
// both scaled to fit 32 bits.
class Progress {
 public:
  // The length is found by seeking to the end, and the old position is then restored, so the
  // parser still reads from where the file stood. It is at least 1, even for an empty file.
  explicit Progress(std::FILE* f) {
    gsShowStepProgress(1, 100);
    if (!f) return;
    const long at = std::ftell(f);
    std::fseek(f, 0, SEEK_END);
    length_ = std::max<long long>(std::ftell(f), 1);
    std::fseek(f, at, SEEK_SET);
  }
  // A line read, and the bar set (the hole code and PADS parsers: after every line).
  void Add(size_t characters) {
    Read(characters);
    Report();
  }
  void Read(size_t characters) { read_ += static_cast<long long>(characters); }
  // The Excellon parser sets the bar after every tenth character it scans.
  void Scanned() {
    if (++scanned_ % 10 == 0) Report();
  }
  // The count is capped at the length so that the bar cannot pass its end. A file of 2,500,000
  // bytes gives a scale of 3 and a full bar of 833,333.
  void Report() {
    const long long scale = length_ / 1000000 + 1;
    gsSetProgressPercent(State().window["pbStepProgress"],
                         static_cast<int32_t>(std::min(read_, length_) / scale),
                         static_cast<int32_t>(length_ / scale));
  }

 private:
  long long length_ = 1, read_ = 0, scanned_ = 0;
};

// A tool number as the parsers read it: the leading number, rounded; refused when the size
// table cannot be indexed by it.
int32_t ToolNumber(const std::string& text) {
  const double v = platform::LeadingNumber(text);
  // The first test is negated so that a value that is no number is refused too. The half margins
  // match the rounding below: what passes lands on 0 through kMaxTool.
  if (!(v > -0.5) || v >= clsLoad::kMaxTool + 0.5)
    platform::Raise(platform::err::kSubscriptOutOfRange, "clsLoad");
  return platform::ToInt32(v);
}

int16_t ToInt16(const std::string& text) {
  // Rounding comes before the range test, so 32767.4 still fits while 32768 raises an overflow.
  const double v = std::nearbyint(platform::LeadingNumber(text));
  if (v < INT16_MIN || v > INT16_MAX) platform::Raise(platform::err::kOverflow, "clsLoad");
  return static_cast<int16_t>(v);
}

// The units an Excellon header states; the format's digits change only with its units.
void HeaderUnits(clsFormat& format, int32_t units, const char* digits) {
  // With a job in millimetres at "42", METRIC keeps "42" while INCH changes it to "24".
  if (format.Units() == units) return;
  format.SetUnits(units);
  format.FormatString = digits;
}

// What a comment of an Excellon file states about plating: the X2 attributes of the file
// ("TF.FileFunction,Plated" / "NonPlated") and of the next tool ("TA.AperFunction,..."), and
// ";TYPE=PLATED" / ";TYPE=NON_PLATED".
enum class Plating { None, Plated, NonPlated };
struct PlatingNote {
  Plating file = Plating::None;
  Plating nextTool = Plating::None;
};

Plating PlatingWord(std::string_view text) {
  // Both non-plated spellings contain "plated" themselves, so they must be tested before the plain
  // word.
  if (platform::ContainsNoCase(text, "NonPlated") || platform::ContainsNoCase(text, "NON_PLATED"))
    return Plating::NonPlated;
  if (platform::ContainsNoCase(text, "Plated")) return Plating::Plated;
  return Plating::None;
}

void ReadPlatingComment(std::string_view comment, PlatingNote& note) {
  // A file comment without a plating word leaves an earlier statement standing. A tool comment
  // without one resets the note, so the next tool does not inherit an older attribute.
  if (platform::ContainsNoCase(comment, "TF.FileFunction") || platform::ContainsNoCase(comment, "TYPE=")) {
    if (const Plating p = PlatingWord(comment); p != Plating::None) note.file = p;
  } else if (platform::ContainsNoCase(comment, "TA.AperFunction")) {
    note.nextTool = PlatingWord(comment);
  }
}

}  // namespace

// The parsers add to the points and sizes already held, so this must run before a file that is to
// stand alone. The one size left is the entry of tool 0, where 0 means no size.
void clsLoad::ResetDrillWorkspace() {
  DrillPoints.clear();
  DrillSizes.assign(1, 0.0f);
  NonPlatedFile = false;
  NonPlatedTools.clear();
  // Notes belong to the file read next: a type no parser reads must not repeat an earlier file's.
  ParseNotes.clear();
}

void clsLoad::StartFormat() {
  const auto& current = State().gCurrentFormat;
  // The parser works on a copy: units and zero suppression taken from a file's header do not reach
  // the job's current format.
  format_ = current ? std::make_shared<clsFormat>(*current) : std::make_shared<clsFormat>();
  ParseNotes.clear();
  DrillPoints.reserve(1001);
}

// Gives a tool size in inches from its text. Text under three characters, or a size of zero, gives
// 0.015. After unit conversion, a result of 1 or more is scaled down by its magnitude: "28.0" in
// inches becomes 0.028, and 2500 becomes 0.25. Above 100000 the result is 0, which SetDrillSize
// stores as 0.02.
float clsLoad::ConvDrillSize(const std::string& size) const {
  if (size.size() < 3) return 0.015f;
  float r;
  if (size.find('.') != std::string::npos) {
    r = platform::LeadingSingle(size);
  } else {
    // Without a decimal point the first two characters are dropped and the rest becomes the
    // fraction: "00028" reads as .028.
    r = platform::LeadingSingle("." + size.substr(2));
  }
  if (format_)
    r = format_->ConvertAbsValToInches(r);
  else if (const auto& current = State().gCurrentFormat)
    r = current->ConvertAbsValToInches(r);
  if (r == 0) return 0.015f;
  if (r < 1) return r;
  if (r <= 1000) return r / 1000;
  if (r <= 10000) return r / 10000;
  if (r <= 100000) return r / 100000;
  return 0;
}

// A tool beyond the table's end and an entry of 0 both count as having no size; a negative tool
// raises an error.
bool clsLoad::DrillSizeExists(int32_t tool) const {
  if (tool < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "clsLoad");
  return tool < static_cast<int32_t>(DrillSizes.size()) && DrillSizes[static_cast<size_t>(tool)] != 0;
}

void clsLoad::SetDrillSize(int32_t tool, float size) {
  if (tool < 0 || tool > kMaxTool) platform::Raise(platform::err::kSubscriptOutOfRange, "clsLoad");
  // The table grows only as far as the tool needs. Tool 5 in a one-entry table makes six entries,
  // and tools 1 to 4 stay at 0, that is, unsized.
  if (static_cast<size_t>(tool) >= DrillSizes.size()) DrillSizes.resize(static_cast<size_t>(tool) + 1, 0.0f);
  // A size of 0 would read as missing in DrillSizeExists, so 0.02 is stored in its place.
  DrillSizes[static_cast<size_t>(tool)] = size == 0 ? 0.02f : size;
}

// Tool numbers are kept in 16 bits, and the number of points is limited. Passing either bound
// raises an overflow: ParseExcellon lets it through to its caller, the other three parsers turn it
// into a result of 0.
void clsLoad::AddPoint(float x, float y, int32_t tool) {
  if (DrillPoints.size() >= static_cast<size_t>(kMaxDrillPoints))
    platform::Raise(platform::err::kOverflow, "clsLoad");
  if (tool < INT16_MIN || tool > INT16_MAX) platform::Raise(platform::err::kOverflow, "clsLoad");
  DrillPoints.push_back(DrillPoint{x, y, static_cast<int16_t>(tool)});
}

void clsLoad::SizeUnsizedTools() {
  for (const DrillPoint& p : DrillPoints) {
    // The first point of an unsized tool gives it a size, so later points of that tool are skipped
    // here and the note appears once per tool.
    if (p.Tool < 0 || DrillSizeExists(p.Tool)) continue;
    SetDrillSize(p.Tool, 0.01f);
    ParseNotes.push_back("Tool " + std::to_string(p.Tool) + " has no size: 0.01 in");
  }
}

// Scans each line character by character: a letter opens a field, digits collect in the open
// field, and endOfLine turns the collected texts into points, tools and sizes. A file that cannot
// be opened raises an error here, where the other parsers return 0. The append flag does not clear
// or keep data; it only stops M00 from moving to the next tool.
int32_t clsLoad::ParseExcellon(const std::string& drillPath, bool append) {
  StartFormat();
  InFile file(drillPath);
  if (!file.f) platform::Raise(platform::err::kFileNotFound, "clsLoad", "Cannot open " + drillPath);
  Progress progress(file.f);
  clsFormat& format = *format_;
  // Holds the format by reference, so units and packing set by a header line apply to the
  // conversions after it. Text that cannot be converted counts as 0.
  auto conv = [&format](const std::string& text) {
    float v = 0;
    if (!format.ConvertToSingle(text, v)) v = 0;
    return v;
  };
  enum class Field { None, X, Y, Tool, G, M, Size, Repeat };
  enum class Kind { None, Location, Tool, Other };
  int32_t tool = 0;
  // The x and y texts outlive their line, because a coordinate left out repeats the last one:
  // after "X01Y02", a line "X03" drills at X03 Y02.
  std::string x, y, toolText, size, g, m, rep;
  int32_t n = 0;
  float x0 = 0, y0 = 0;
  bool pending = false, forced = false, inHeader = false;
  PlatingNote plating;
  Field open = Field::None, lastCoord = Field::X;
  Kind kind = Kind::None;
  auto text = [&](Field f) -> std::string* {
    switch (f) {
      case Field::X: return &x;
      case Field::Y: return &y;
      case Field::Tool: return &toolText;
      case Field::G: return &g;
      case Field::M: return &m;
      case Field::Size: return &size;
      case Field::Repeat: return &rep;
      case Field::None: break;
    }
    return nullptr;
  };
  auto endOfLine = [&] {
    if (pending) {
      if (n == 0) {
        AddPoint(conv(x), conv(y), tool);
      } else {
        // A repeat steps along one axis, the one named last. With "24" digits and leading zeros
        // suppressed, "X0100Y0200" followed by "R3X0500" adds holes at X 0.06, 0.11 and 0.16, all
        // at Y 0.02.
        const float sx = lastCoord == Field::X ? conv(x) : 0.0f;
        const float sy = lastCoord == Field::X ? 0.0f : conv(y);
        for (int32_t k = 1; k <= n; ++k) AddPoint(x0 + k * sx, y0 + k * sy, tool);
        n = 0;
      }
      open = Field::None;
      pending = false;
    }
    // Runs after the point is added, so a tool number still waiting here applies to later holes.
    // "T1C0.028" makes tool 1 current at 0.028; a later plain "T1" selects it and keeps that size,
    // since the first size set stands.
    if (!toolText.empty()) {
      tool = ToolNumber(toolText);
      const float s = size.empty() ? 0.015f : ConvDrillSize(size);
      if (!DrillSizeExists(tool)) SetDrillSize(tool, s);
      // A tool's attribute line stands just before its definition.
      if (!size.empty() && plating.nextTool != Plating::None) {
        if (plating.nextTool == Plating::NonPlated)
          NonPlatedTools.insert(tool);
        else
          NonPlatedTools.erase(tool);
        // An attribute serves one definition. A line that merely selects a tool has no size and
        // leaves the note for the next definition.
        plating.nextTool = Plating::None;
      }
      toolText.clear();
      size.clear();
      open = Field::None;
    }
    if (!size.empty()) {
      // A size with no tool on its line is dropped, or it would attach itself to the next tool
      // read.
      size.clear();
      open = Field::None;
    }
    if (!m.empty()) {
      // M00 moves on to the next tool number, giving it 0.01 if it has no size yet.
      if (platform::LeadingNumber(m) == 0 && !append) {
        ++tool;
        if (tool > kMaxTool) platform::Raise(platform::err::kSubscriptOutOfRange, "clsLoad");
        if (!DrillSizeExists(tool)) SetDrillSize(tool, 0.01f);
        open = Field::None;
      }
      m.clear();
    }
    if (!g.empty()) {
      if (platform::LeadingNumber(g) == 90) {
        // G90 returns to tool 1 without giving it a size; SizeUnsizedTools does that later if
        // holes use it.
        tool = 1;
        open = Field::None;
      }
      g.clear();
    }
    kind = Kind::None;
    forced = false;
  };
  bool done = false;
  while (!done && !file.AtEnd()) {
    const std::string line(platform::TrimBlanks(gfReadFileLine(file.f)));
    if (line.empty()) continue;
    progress.Read(line.size());
    const bool last = file.OnLastLine();
    if (const size_t semi = line.find(';'); semi != std::string::npos)
      ReadPlatingComment(std::string_view(line).substr(semi), plating);
    // The header's units and zeros govern the coordinates and sizes of this file. The job's
    // digits stay when they are for those units (a format step confirmed them); digits of the
    // other units (a Gerber layer's) give way to the usual 2.4 inch and 3.3 mm.
    if (line.find("M48") != std::string::npos) inHeader = true;
    // Unit words count only between M48 and "%" or M95. The line is scanned as usual afterwards,
    // header or not.
    if (inHeader && line[0] != ';') {
      if (line[0] == '%' || line.find("M95") != std::string::npos) {
        inHeader = false;
      } else if (platform::ContainsNoCase(line, "INCH") || platform::ContainsNoCase(line, "M72")) {
        HeaderUnits(format, 0, "24");
        format.PackingStyle = pfZeroSuppression(line, 3);
      } else if (platform::ContainsNoCase(line, "METRIC") || platform::ContainsNoCase(line, "M71")) {
        HeaderUnits(format, 3, "33");
        format.PackingStyle = pfZeroSuppression(line, 3);
      }
    }
    open = Field::None;
    kind = Kind::None;
    bool comment = false;
    for (char ch : line) {
      progress.Scanned();
      // An unexpected letter inside an open field ends the record at the next character, which is
      // itself consumed. This keeps words from being read as commands: in "METRIC" the M opens a
      // field, E forces the end, and the T is swallowed instead of starting a tool.
      if (forced) {
        endOfLine();
        continue;
      }
      if (ch == 'X' || ch == 'Y') {
        // In "T2X01Y01" the tool must change before the hole is stored, so it is applied here and
        // not left to endOfLine.
        if (open == Field::Tool) {
          tool = ToolNumber(toolText);
          if (!DrillSizeExists(tool)) SetDrillSize(tool, 0.01f);
          toolText.clear();
          size.clear();
        } else if (open == Field::Repeat) {
          // The last hole's position has to be saved before the text is cleared below, because the
          // new digits are a step and no longer a position.
          n = ToInt16(rep);
          x0 = conv(x);
          y0 = conv(y);
        }
        open = lastCoord = ch == 'X' ? Field::X : Field::Y;
        (ch == 'X' ? x : y).clear();
        pending = true;
        kind = Kind::Location;
      } else if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.') {
        if (std::string* t = text(open)) *t += ch;
      } else if (ch == 'T') {
        toolText.clear();
        open = Field::Tool;
        kind = Kind::Tool;
      } else if (ch == 'R') {
        open = Field::Repeat;
        rep.clear();
      } else if (ch == 'M') {
        open = Field::M;
        kind = Kind::Other;
        // On the last line an M code ends the parse before its digits are read, so it has no
        // effect of its own, but holes earlier on the line are still completed.
        if (last) {
          done = true;
          break;
        }
      } else if (ch == 'G') {
        open = Field::G;
        kind = Kind::Other;
      } else if (ch == 'C') {
        open = Field::Size;
        kind = Kind::Other;
      } else if (ch == '*') {
        // After a tool number a star introduces the size: "T01*0.035" reads like "T01C0.035".
        open = kind == Kind::Tool ? Field::Size : Field::None;
      } else if (ch == ';' || ch == '/') {
        comment = true;
        break;
      } else if (ch == 'O') {
        if (open != Field::Tool) forced = true;
      } else if (ch == 'F' || ch == 'S') {
        // With no field open, the digits that follow are dropped, so "T1C0.028F200S65" keeps the
        // size 0.028.
        open = Field::None;
      } else {
        if (open != Field::None) forced = true;
        if (last) {
          done = true;
          break;
        }
      }
    }
    // A parse that ends on the last line still completes what that line (or a line before
    // it that ended in a comment) read.
    if (!comment || done) endOfLine();
  }
  // A hole whose line ended in a comment may still be waiting when the file runs out.
  if (pending) endOfLine();
  SizeUnsizedTools();
  // A file that states nothing of its plating is taken at its name ("board-NPTH.drl").
  NonPlatedFile = plating.file == Plating::NonPlated ||
                  (plating.file == Plating::None && platform::ContainsNoCase(gfFileTitle(drillPath), "NPTH"));
  return static_cast<int32_t>(DrillPoints.size());
}

int32_t clsLoad::ParseDrillHoleCodeStyle1(const std::string& drillPath) {
  StartFormat();
  try {
    InFile file(drillPath);
    if (!file.f) return 0;
    Progress progress(file.f);
    int32_t code = 1;
    while (!file.AtEnd()) {
      std::string line(platform::TrimBlanks(gfReadFileLine(file.f)));
      if (line.empty()) continue;
      progress.Add(line.size());
      const std::string letter = gfPopNextField(line);
      if (letter.size() != 1 ||
          !((letter[0] >= 'A' && letter[0] <= 'Z') || (letter[0] >= 'a' && letter[0] <= 'z')))
        continue;
      // The letter's character code serves as the tool number, so A is tool 65 and a is tool 97.
      // The starting code of 1 matches no letter, which makes the first hole set up its tool.
      if (letter[0] != code) {
        code = letter[0];
        if (!DrillSizeExists(code)) SetDrillSize(code, 0.01f);
      }
      const std::string xs = gfPopNextField(line), ys = gfPopNextField(line);
      float x = 0, y = 0;
      if (!format_->ConvertToSingle(xs, x)) x = 0;
      if (!format_->ConvertToSingle(ys, y)) y = 0;
      AddPoint(x, y, code);
    }
  } catch (const platform::Error&) {
    // Any error gives up the whole file with a result of 0; points added before it stay in
    // DrillPoints.
    return 0;
  }
  SizeUnsizedTools();
  return static_cast<int32_t>(DrillPoints.size());
}

int32_t clsLoad::ParseDrillHoleCodeStyle2(const std::string& drillPath) {
  StartFormat();
  try {
    InFile file(drillPath);
    if (!file.f) return 0;
    Progress progress(file.f);
    int32_t code = 1;
    while (!file.AtEnd()) {
      std::string line(platform::TrimBlanks(gfReadFileLine(file.f)));
      if (line.empty()) continue;
      progress.Add(line.size());
      gfPopNextField(line);
      gfPopNextField(line);
      const std::string letter = gfPopNextField(line);
      // A line without a third field fails the whole file, where the first hole code style skips
      // lines that do not fit.
      if (letter.empty()) platform::Raise(platform::err::kSubscriptOutOfRange, "clsLoad");
      const std::string sizeText = gfPopNextField(line), xs = gfPopNextField(line), ys = gfPopNextField(line);
      // The unsigned cast keeps codes above 127 positive; DrillSizeExists raises an error on a
      // negative tool.
      const int32_t c = static_cast<unsigned char>(letter[0]);
      if (c != code) {
        code = c;
        if (!DrillSizeExists(code)) SetDrillSize(code, ConvDrillSize(sizeText));
      }
      float x = 0, y = 0;
      if (!format_->ConvertToSingle(xs, x)) x = 0;
      if (!format_->ConvertToSingle(ys, y)) y = 0;
      AddPoint(x, y, code);
    }
  } catch (const platform::Error&) {
    return 0;
  }
  SizeUnsizedTools();
  return static_cast<int32_t>(DrillPoints.size());
}

int32_t clsLoad::ParsePadsDrillStyle(const std::string& drillPath) {
  StartFormat();
  try {
    InFile file(drillPath);
    if (!file.f) return 0;
    Progress progress(file.f);
    // Holes that come before the first "Drill:" line belong to tool 1.
    int32_t tool = 1;
    while (!file.AtEnd()) {
      std::string line(platform::TrimBlanks(gfReadFileLine(file.f)));
      if (line.empty()) continue;
      progress.Add(line.size());
      if (platform::StartsWithNoCase(line, "Drill:")) {
        gfPopNextField(line);
        const std::string sizeText = gfPopNextField(line);
        gfPopNextField(line);
        tool = ToInt16(gfPopNextField(line));
        if (!DrillSizeExists(tool)) SetDrillSize(tool, ConvDrillSize(sizeText));
      } else if (line[0] == 'X' || line[0] == 'x') {
        // The axis letter is popped as a field of its own, so a blank must separate it from its
        // number, as in "X 1234  Y 3456".
        gfPopNextField(line);
        const std::string xs = gfPopNextField(line);
        gfPopNextField(line);
        const std::string ys = gfPopNextField(line);
        float x = 0, y = 0;
        if (!format_->ConvertToSingle(xs, x)) x = 0;
        if (!format_->ConvertToSingle(ys, y)) y = 0;
        AddPoint(x, y, tool);
      }
    }
  } catch (const platform::Error&) {
    return 0;
  }
  SizeUnsizedTools();
  return static_cast<int32_t>(DrillPoints.size());
}

// Gives sample lines for the drill type, which is compared exactly; an unknown type gives none.
// With "24" digits the Excellon hole reads as X -1.025, Y -0.75 under either zero suppression.
std::vector<std::string> clsLoad::DrillTypeExampleLines() const {
  if (DrillType == "Excellon")
    return {";FILE  : ncdrill1 for layers TOP and BOTTOM", ";Holesize 1. = 12.000000 PLATED MILS", "G90",
            "T1C0.028", "X-010250Y-007500"};
  if (DrillType == "Hole Type 1") return {"A  775 2850    X00775Y02850"};
  if (DrillType == "Hole Type 2") return {"C11 16  C   37  2425    1250"};
  if (DrillType == "Pads Drill Type") return {"Drill: 12  Tool: 1  Feed: 0  Speed: 0", "X 1234  Y 3456"};
  return {};
}

}  // namespace ventrix
