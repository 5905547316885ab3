// The drill element of the board file: its identity, span, tool lines and point lines.
#include <cctype>
#include <limits>

#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/plain_fields.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_element_lines.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

// Raised inside the reader with the text of the line being parsed; turned into error 1008.
struct BadLine {
  std::string text;
};

std::string ValueOf(std::string_view line, std::string_view tag) {
  const size_t head = tag.size() + 2, tail = tag.size() + 3;
  if (line.size() < head + tail) throw BadLine{std::string(line)};
  return std::string(line.substr(head, line.size() - head - tail));
}

std::vector<std::string> SplitFields(std::string_view text) {
  const std::vector<std::string_view> views = gfSplitFields(text, CurrentReadContext().ListSeparator());
  return {views.begin(), views.end()};
}

// The fields of `text` split at `separator` into `fields` (views into `text`, the vector reused
// from line to line); at least one field, as gfSplitFields gives.
void SplitFieldViews(std::string_view text, std::string_view separator,
                     std::vector<std::string_view>& fields) {
  fields.clear();
  size_t start = 0;
  for (;;) {
    const size_t pos = separator.empty() ? std::string_view::npos : text.find(separator, start);
    if (pos == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return;
    }
    fields.push_back(text.substr(start, pos - start));
    start = pos + separator.size();
  }
}

// A whole number (a decimal text rounds); anything else makes the line unreadable.
int32_t WholeNumber(std::string_view text, std::string_view context) {
  const std::string_view t = platform::TrimBlanks(text);
  int32_t n = 0;
  if (platform::TryParseInt32(t, n)) return n;
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  size_t digits = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) ++i;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++digits;
  if (digits == 0 || i != t.size() || digits > 9) throw BadLine{std::string(context)};
  return platform::ToInt32(gfConvXMLStrToSng(t));
}

bool Flag(const std::string& text) {
  bool b = false;
  if (platform::TryParseBool(platform::TrimBlanks(text), b)) return b;
  return gfConvXMLStrToSng(text) != 0.0f;
}

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

// The net field of a point line that has none.
constexpr int32_t kNoNetRead = std::numeric_limits<int32_t>::min();

// A point line "tool|x|y[|net]" of plain numbers read in one pass, to the values the general
// reading below gives (the net read as a decimal and rounded, as it is there); false for any
// other line (fewer than three fields of a point with a tool too), which that reading takes.
bool ReadPlainPoint(std::string_view text, char separator, DrillPointRecord& r) {
  PlainFields f(text, separator);
  if (!f.Int(r.Tool)) return false;
  if (r.Tool <= 0) return true;  // no point: the rest of the line is not read
  if (!f.Single(r.X) || !f.Single(r.Y)) return false;
  r.NetID = kNoNetRead;
  if (f.AtEnd()) return true;
  float net = 0;
  if (!f.Single(net)) return false;
  r.NetID = platform::ToInt32(net);
  return true;
}

}  // namespace

void Drill::psWriteDrillXML(platform::TextWriter& file, std::string_view indent) {
  std::shared_ptr<Layer> top;
  if (board_ && spanKind_ == 1) top = board_->Layers()->pfGetTopTraceLayer();

  gsWriteXMLTag(file, "Drill", true, indent);
  if (!name_.empty()) gsWriteXMLElement(file, "Name", name_, indent);
  gsWriteXMLElement(file, "ID", platform::FormatInt(id_), indent);
  gsWriteXMLElement(file, "Key", key_, indent);
  gsWriteXMLElement(file, "FromLayer", fromLayer_, indent);
  gsWriteXMLElement(file, "ToLayer", toLayer_, indent);
  gsWriteXMLElement(file, "LayerSet", layerSet_, indent);
  gsWriteXMLElement(file, "Type", platform::FormatInt(spanKind_), indent);
  gsWriteXMLElement(file, "HoleType", platform::FormatInt(static_cast<int32_t>(holeType_)), indent);
  gsWriteXMLTag(file, "Tools", true, indent);
  for (int32_t n = 1; n <= ToolCount(); ++n) {
    const DrillToolRecord& t = tools_[static_cast<size_t>(n)];
    gsWriteXMLElement(file, "T",
                      platform::FormatInt(n) + "|" + gfConvSngToXMLStr(t.Diameter) + "|" +
                          TrueFalse(t.Plated) + "|" + platform::FormatInt(t.Code) + "|" +
                          platform::FormatInt(t.Barrel),
                      indent);
  }
  gsWriteXMLTag(file, "Tools", false, indent);
  gsWriteXMLTag(file, "DrillPoints", true, indent);
  for (DrillPointRecord& r : points_) {
    // A through-board hole without a net takes the net of the top pad it goes through.
    if (top && r.NetID == 0 && top->FindPad(r.X, r.Y) > 0) r.NetID = LayersState().hit.HitNet;
    if (r.NetID >= kDrillCutNet || r.Tool <= 0) continue;
    // Built in the writer's line buffer, the numbers appended in place.
    std::string& line = file.LineBuffer();
    line += indent;
    line += "<D>";
    platform::AppendInt(line, r.Tool);
    line += '|';
    gsAppendSngToXMLStr(line, r.X);
    line += '|';
    gsAppendSngToXMLStr(line, r.Y);
    line += '|';
    platform::AppendInt(line, r.NetID);
    line += "</D>\r\n";
    file.Write(line);
  }
  gsWriteXMLTag(file, "DrillPoints", false, indent);
  gsWriteXMLTag(file, "Drill", false, indent);
}

void Drill::psReadDrillXML(platform::TextReader& file) {
  using platform::ContainsNoCase;
  std::string line;
  try {
    // `line` is the reader's own: on a failure it names the line reading stopped at.
    const auto readChild = [&](std::string& line) {
      if (ContainsNoCase(line, "<ID>")) {
        const std::string v = ValueOf(line, "ID");
        const int32_t id = WholeNumber(v, v);
        if (id < -32768 || id > 32767) throw BadLine{v};
        id_ = static_cast<int16_t>(id);
      } else if (ContainsNoCase(line, "<Key>")) {
        key_ = ValueOf(line, "Key");
      } else if (ContainsNoCase(line, "<Name>")) {
        name_ = ValueOf(line, "Name");
      } else if (ContainsNoCase(line, "<FROMLAYER>")) {
        fromLayer_ = ValueOf(line, "FromLayer");
      } else if (ContainsNoCase(line, "<TOLAYER>")) {
        toLayer_ = ValueOf(line, "ToLayer");
      } else if (ContainsNoCase(line, "<LAYERSET>")) {
        layerSet_ = ValueOf(line, "LayerSet");
      } else if (ContainsNoCase(line, "<Type>")) {
        const std::string v = ValueOf(line, "Type");
        spanKind_ = WholeNumber(v, v);
      } else if (ContainsNoCase(line, "<HOLETYPE>")) {
        const std::string v = ValueOf(line, "HoleType");
        holeType_ = static_cast<qviGCHoleType>(WholeNumber(v, v));
      } else if (ContainsNoCase(line, "<Tools>")) {
        tools_.assign(21, DrillToolRecord{});
        int32_t highest = 0;
        for (;;) {
          if (!ReadTrimmedLine(file, line)) throw BadLine{line};
          if (line == "</Tools>") break;
          if (line.find("<T>") == std::string::npos) continue;
          const std::string inner = ValueOf(line, "T");
          const std::vector<std::string> f = SplitFields(inner);
          if (f.size() < 3) throw BadLine{inner};
          const int32_t n = WholeNumber(f[0], inner);
          // The tool number sizes the table: a number no tool can have is a damaged line.
          if (n < 0 || n > kMaxDrillToolNumber) throw BadLine{inner};
          if (static_cast<size_t>(n) >= tools_.size()) tools_.resize(static_cast<size_t>(n) + 21);
          DrillToolRecord& t = tools_[static_cast<size_t>(n)];
          t.Diameter = gfConvXMLStrToSng(f[1]);
          t.Plated = Flag(f[2]);
          t.Code = f.size() > 3 ? WholeNumber(f[3], inner) : n;
          if (f.size() > 4) t.Barrel = WholeNumber(f[4], inner);
          highest = std::max(highest, n);
        }
        tools_.resize(static_cast<size_t>(highest) + 1);
      } else if (ContainsNoCase(line, "<DrillPoints>")) {
        // The table grows with the lines actually read, never by a number from the file.
        points_.assign(1001, DrillPointRecord{});
        drillCount_ = 0;
        int32_t read = 0;
        const std::string separator = CurrentReadContext().ListSeparator();
        // Points of a one-character separator that cannot belong to a number are read in place.
        const bool plainSeparator = separator.size() == 1 && separator != "-" && separator != "." &&
                                    !(separator[0] >= '0' && separator[0] <= '9');
        std::vector<std::string_view> f;  // views into `line`, reused from point to point
        for (;;) {
          if (!ReadTrimmedLine(file, line)) throw BadLine{line};
          if (line == "</DrillPoints>") break;
          if (line.size() < 7) throw BadLine{line};
          const std::string_view inner = std::string_view(line).substr(3, line.size() - 7);
          if (DrillPointRecord plain; plainSeparator && ReadPlainPoint(inner, separator[0], plain)) {
            if (plain.Tool > 0) {
              if (static_cast<size_t>(drillCount_) >= points_.size())
                points_.resize(static_cast<size_t>(drillCount_) + 1001);
              DrillPointRecord& r = points_[static_cast<size_t>(drillCount_)];
              r.Tool = plain.Tool;
              r.X = plain.X;
              r.Y = plain.Y;
              if (plain.NetID != kNoNetRead) {
                r.NetID = plain.NetID;
                netsAssigned_ = true;
              }
              ++drillCount_;
            }
            if (++read % 40 == 0 && CancelRequestedAfterEvents()) {
              psClearDrillPoints();
              return false;
            }
            continue;
          }
          SplitFieldViews(inner, separator, f);
          const int32_t tool = WholeNumber(f[0], inner);
          if (tool > 0) {
            if (f.size() < 3) throw BadLine{std::string(inner)};
            if (static_cast<size_t>(drillCount_) >= points_.size())
              points_.resize(static_cast<size_t>(drillCount_) + 1001);
            DrillPointRecord& r = points_[static_cast<size_t>(drillCount_)];
            r.Tool = tool;
            r.X = gfConvXMLStrToSng(f[1]);
            r.Y = gfConvXMLStrToSng(f[2]);
            if (f.size() > 3) {
              r.NetID = platform::ToInt32(gfConvXMLStrToSng(f[3]));
              netsAssigned_ = true;
            }
            ++drillCount_;
          }
          if (++read % 40 == 0 && CancelRequestedAfterEvents()) {
            psClearDrillPoints();
            return false;
          }
        }
        points_.resize(drillCount_ > 0 ? static_cast<size_t>(drillCount_) : 1);
        if (drillCount_ == 0) points_[0] = DrillPointRecord{};
      }
      return true;
    };
    if (!ReadXmlElementLines(file, line, "</Drill>", XmlEndMatch::kContainsTag, readChild)) return;
  } catch (const BadLine& bad) {
    throw platform::Error(loaderr::kErrorParsingXml, "Drill",
                          LibraryStrings().Get(loaderr::kErrorParsingXml) + ", Drill, Line: " + bad.text);
  } catch (const platform::Error&) {
    throw platform::Error(loaderr::kErrorParsingXml, "Drill",
                          LibraryStrings().Get(loaderr::kErrorParsingXml) + ", Drill, Line: " + line);
  }
  if (spanKind_ == 0) spanKind_ = 1;
  view_ = spanKind_ == 1 ? qviDrillView::qvDrillViewAll : qviDrillView::qvDrillViewNone;
  if (holeType_ == qviGCHoleType::qvHTNone) holeType_ = qviGCHoleType::qvHTElectrical;
  psSetDrillSpanColor();
  hasPoints_ = true;
  sorted_ = false;
  searchRadius_ = 0.0f;
}

}  // namespace qsb
