// The IPC-D-356A writer: fixed-column records and the export of a board.
#include "boardlib/exports/ipc356_writer.h"
#include "boardlib/exports/export_texts.h"
#include "boardlib/exports/exports_state.h"
#include "boardlib/exports/ipc356_sides.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>

#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

constexpr size_t kNetWidth = 14;

// The field from its column; a line that already reaches it takes the field at once, or after
// one blank with `blank`.
void PlaceAt(std::string& line, size_t column, const std::string& field, bool blank = false) {
  if (field.empty()) return;
  if (line.size() < column - 1)
    line.append(column - 1 - line.size(), ' ');
  else if (blank && line.size() > column - 1)
    line += ' ';
  line += field;
}

std::string Cut(const std::string& text, size_t width, const char* what, std::vector<std::string>* warnings) {
  if (text.size() <= width) return text;
  if (warnings) warnings->push_back(std::string(what) + " " + text + " cut to " + text.substr(0, width));
  return text.substr(0, width);
}

// |value| rounded half to even, with leading zeros to at least `digits` digits.
std::string WholeDigits(double value, int digits) {
  const double v = platform::RoundHalfEven(std::fabs(value));
  std::string text = std::isfinite(v) && v < 9.0e18 ? platform::FormatInt(static_cast<int64_t>(v)) : "0";
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
  return text;
}

// A length in 0.0001 inch: |value| * 10000 with leading zeros, at most `digits` digits: the
// record's columns are fixed, so a larger value is held at the largest one, with a warning.
std::string Scaled(double inches, int digits, std::vector<std::string>* warnings) {
  const double v = platform::RoundHalfEven(std::fabs(inches) * 10000.0);
  const double limit = std::pow(10.0, digits) - 1;
  if (!(v <= limit)) {
    if (warnings)
      warnings->push_back("value " + platform::FormatSingle(static_cast<float>(inches)) + " beyond the record's columns");
    return WholeDigits(limit, digits);
  }
  return WholeDigits(v, digits);
}

// "+" only when the scaled value is above zero, else "-": a value that rounds to 0 is "-000000".
std::string Coordinate(float inches, std::vector<std::string>* warnings) {
  const double scaled = platform::RoundHalfEven(static_cast<double>(inches) * 10000.0);
  return (scaled > 0 ? "+" : "-") + Scaled(inches, 6, warnings);
}

// The tooling table's number form: at most 5 decimals, no zero before the point, ".0" after a
// whole number, "0" for zero.
std::string ToolingNumber(float value) {
  const double rounded = platform::RoundHalfEven(static_cast<double>(value) * 100000.0) / 100000.0;
  if (rounded == 0) return "0";
  std::string text = platform::FormatHashDecimals(static_cast<float>(rounded), 5);
  if (!text.empty() && text.back() == '.') text += "0";
  return text;
}

// A pad's kind, by what its whole label holds (the part reference and pin included, so a pin of
// a part named PAD3 is a pad); the first match decides. An edge connector's finger is written as a
// surface pin.
enum class Kind { None, Via, BlindVia, Pad, SMPin, THPin, THLeg };

Kind KindOf(const std::string& label) {
  using platform::ContainsNoCase;
  if (ContainsNoCase(label, "Via")) return ContainsNoCase(label, "Blind") ? Kind::BlindVia : Kind::Via;
  if (ContainsNoCase(label, "Pad") || ContainsNoCase(label, "Bead")) return Kind::Pad;
  if (ContainsNoCase(label, "SM Pin")) return Kind::SMPin;
  if (ContainsNoCase(label, "TH Pin")) return Kind::THPin;
  if (ContainsNoCase(label, "TH Leg")) return Kind::THLeg;
  if (ContainsNoCase(label, "Finger")) return Kind::SMPin;
  return Kind::None;
}

// The via diameter a label names ("Via (35)" or "Drill (35)", thousandths of an inch) in inches.
float LabelDiameter(const std::string& label) {
  size_t at = label.find("Via (");
  size_t skip = 5;
  if (at == std::string::npos) {
    at = label.find("Drill (");
    skip = 7;
  }
  if (at == std::string::npos) return 0;
  const size_t end = label.find(')', at);
  return static_cast<float>(platform::LeadingNumber(label.substr(at + skip, end - at - skip)) / 1000.0);
}

class IPC356Export {
 public:
  IPC356Export(CircuitBoard& board, platform::TextWriter& out, std::vector<std::string>* warnings)
      : board_(board), out_(out), warnings_(warnings), sides_(board) {}

  void Run() {
    top_ = sides_.Top();
    bottom_ = sides_.Bottom();
    // A layer puts its pads in search order at its first look-up (a pin pad's check for a via in
    // it is one): the pads are taken in that order from the start, so that no look-up reorders
    // pads indexed here.
    for (Layer* layer : {top_, bottom_})
      if (layer) layer->psBuildPadSearchIndex();
    const PadsByNet topPads = IndexPads(top_), bottomPads = IndexPads(bottom_);
    parts_ = board_.Parts();
    if (auto sets = board_.Fixtures(); sets && sets->Count() >= 1) points_ = sets->Item(1);
    if (points_) written_.assign(static_cast<size_t>(points_->TPCount()) + 1, false);
    auto nets = board_.Nets();
    int32_t connected = 0;
    for (const auto& net : *nets)
      if (!net->NoConnect()) ++connected;
    Line("C  Quorvex IPC-D-356A Report");
    Line("C  Date Printed:" + gfTodayDateText());
    Line("C  Circuit Board: " + gfGetBoardDisplayName(&board_));
    Line("C  Total Nets, Excluding No Connect: " + platform::FormatInt(connected));
    Line("C  Origin:  (0 X 0)");
    Line("C  Units of Accuracy:  mils");
    Line("C  Units: Inches");
    Line("");
    Line("P  UNITS CUST 0");
    for (const auto& net : *nets) {
      std::string name = net->Name();
      if (name.size() > kNetWidth) name = Alias(name);
      if (top_) NetRecords(*net, name, *top_, topPads, bottom_, bottomPads, 1);
      if (bottom_) NetRecords(*net, name, *bottom_, bottomPads, top_, topPads, 2);
    }
    for (const auto& [alias, full] : aliasOrder_) {
      std::string line = "P  " + alias;
      PlaceAt(line, 15, full);
      Line(line);
    }
    ToolingHoles();
    // Test points on no pad of a written net, with no net name.
    for (int32_t i = 1; points_ && i <= points_->TPCount(); ++i)
      if (!written_[static_cast<size_t>(i)]) WriteTestPoint(i, "");
    Line("999");
  }

 private:
  void Line(const std::string& text) { out_.WriteLine(text); }

  std::string Alias(const std::string& name) {
    const auto found = aliases_.find(name);
    if (found != aliases_.end()) return found->second;
    std::string number = platform::FormatInt(static_cast<int64_t>(aliases_.size()) + 1);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    const std::string alias = "NNAME" + number;
    aliases_.emplace(name, alias);
    aliasOrder_.emplace_back(alias, name);
    return alias;
  }

  // The live pads of a layer by the net ID of their flash, in pad table order; read once.
  using PadsByNet = std::unordered_map<int32_t, std::vector<int32_t>>;
  static PadsByNet IndexPads(const Layer* layer) {
    PadsByNet index;
    if (!layer) return index;
    const LineArray& lines = layer->Lines();
    const PadList& pads = layer->Pads();
    for (int32_t i = 1; i <= layer->PadCount() && static_cast<size_t>(i) < pads.size(); ++i) {
      const int32_t at = pads[static_cast<size_t>(i)].LineIndex;
      if (at < 0 || static_cast<size_t>(at) >= lines.size()) continue;
      const LineRecord& r = lines[static_cast<size_t>(at)];
      if (r.Pen < shapecode::kNoShape) index[r.NetID].push_back(i);
    }
    return index;
  }

  // The net's pad of the other side at the same point (with the same shape and width when
  // `sameShape`: the other end of a through via); 0 for none.
  static int32_t PadOnOther(Layer& layer, int32_t pad, Layer* other, const PadsByNet& otherPads, int32_t netID,
                            bool sameShape) {
    const auto found = otherPads.find(netID);
    if (found == otherPads.end()) return 0;
    return IPC356Sides::PadOnOther(layer, pad, other, found->second, sameShape);
  }

  // The other end of a through via on the opposite layer; 0 for none.
  static int32_t ThroughViaEnd(Layer& layer, int32_t pad, Layer* other, const PadsByNet& otherPads, int32_t netID) {
    static const std::vector<int32_t> kNone;
    const auto found = otherPads.find(netID);
    return IPC356Sides::ThroughViaEnd(layer, pad, other, found == otherPads.end() ? kNone : found->second);
  }

  void NetRecords(Net& net, const std::string& name, Layer& layer, const PadsByNet& layerPads, Layer* other,
                  const PadsByNet& otherPads, int32_t side) {
    NetPadRecords(net, name, layer, layerPads, other, otherPads, side);
    NetTestPoints(net, name, side);
  }

  // The part and pin of the pad's pin in the board's pin table; false when it has none.
  bool PinOf(const Layer& layer, int32_t pad, std::string& part, std::string& pin) const {
    const int32_t index = layer.Pads()[static_cast<size_t>(pad)].PinIndex;
    if (index < 1 || !parts_) return false;
    const auto owner = parts_->pfGetTablePinPart(index);
    PinData data;
    if (!owner || !parts_->pfGetPinData(index, data) || data.Name.empty()) return false;
    part = owner->Name();
    pin = data.Name;
    return true;
  }

  void NetPadRecords(Net& net, const std::string& name, Layer& layer, const PadsByNet& layerPads,
                     Layer* other, const PadsByNet& otherPads, int32_t side) {
    const auto pads = layerPads.find(net.ID());
    if (pads == layerPads.end()) return;
    for (const int32_t pad : pads->second) {
      const std::string label = layer.pfGetPadLabel(pad);
      if (label.empty()) continue;
      const Kind kind = KindOf(label);
      if (kind == Kind::None) continue;
      IPC356Record r;
      r.Net = name;
      r.Access = sides_.Access(side);
      std::string part, pin;
      bool through = false;  // a plated hole with access from both sides, written once
      switch (kind) {
        case Kind::BlindVia:
        case Kind::Via:
          r.Code = kind == Kind::Via ? "317" : "307";
          r.Reference = "VIA";
          r.Pin = "NPIN";
          r.MidPoint = true;
          // The board's hole at the pad, else the diameter the label gives (in whole thousandths).
          r.Drill = sides_.HoleAtPad(layer, pad);
          if (r.Drill <= 0) r.Drill = LabelDiameter(label);
          if (kind == Kind::Via && ThroughViaEnd(layer, pad, other, otherPads, net.ID()) > 0) {
            if (side == 2) continue;  // written once, with the top side
            r.Access = 0;
          }
          break;
        case Kind::Pad: r.Code = "327"; break;
        case Kind::SMPin:
          r.Code = "327";
          gfParsePadPartPin(label, part, pin);
          // A pin pad on a hole of its own is a through-hole pin whatever its label says.
          if (const float hole = sides_.PinHoleOfItsOwn(layer, pad); hole > 0) {
            r.Code = "317";
            r.Drill = hole;
            through = true;
          }
          break;
        case Kind::THPin:
          r.Code = "317";
          gfParsePadPartPin(label, part, pin);
          r.Drill = PinHole(layer, pad);
          through = true;
          break;
        case Kind::THLeg:
          r.Code = "317";
          r.Drill = PinHole(layer, pad);
          through = true;
          break;
        case Kind::None: break;
      }
      if (!part.empty() || !pin.empty()) {
        r.Reference = part;
        r.Pin = pin;
      }
      // A pad on a part's pin names that pin whatever its label's kind (a one-pin part's pad is
      // labelled a via or a pad): the pin stays in the netlist.
      if (PinOf(layer, pad, part, pin)) {
        r.Reference = part;
        r.Pin = pin;
        if (r.MidPoint) {
          r.MidPoint = false;
          r.Code = "317";
        }
      }
      r.X = layer.PadX(pad);
      r.Y = layer.PadY(pad);
      if (through) {
        // One record for both sides: the pad of the other side at the same point is the same pin.
        if (!sides_.FirstThroughRecord(layer, pad, net.ID())) continue;
        r.Access = 0;
        if (r.Drill <= 0 && warnings_)
          warnings_->push_back("plated pin " + (r.Reference.empty() ? std::string("of net ") + net.Name()
                                                                    : r.Reference + "-" + r.Pin) +
                               " at " + platform::FormatSingle(r.X) + ", " + platform::FormatSingle(r.Y) +
                               " has no drill");
      }
      r.SolderMask = sides_.MaskCode(layer, pad, side, other, PadOnOther(layer, pad, other, otherPads, net.ID(), false));
      r.Width = layer.PadWidth(pad);
      if (layer.PadShape(pad) != qviShapesTypes::qvSTCircle) r.Height = layer.PadHeight(pad);
      // The angle as a turn of 0 .. 360 degrees: a pad at -90 is written R270.
      float rotation = std::fmod(layer.PadRotation(pad), 360.0f);
      if (rotation < 0) rotation += 360.0f;
      if (rotation > 0 && std::fabs(rotation - 180.0f) > 0.01f) {
        r.HasRotation = true;
        r.Rotation = static_cast<float>(std::fmod(platform::RoundHalfEven(static_cast<double>(rotation)), 360.0));
      }
      Line(gfIPC356RecordText(r, warnings_));
      if (points_) {
        const int32_t point = points_->FindTestPoint(r.X, r.Y, side == 1 ? qviSides::qvTop : qviSides::qvBottom);
        if (point > 0) WriteTestPoint(point, name);
      }
    }
  }

  // A through-hole pin's hole: the one centred on its pad, else any inside the pad (a pad set off
  // its hole).
  float PinHole(const Layer& layer, int32_t pad) const {
    const float centred = sides_.HoleAtPad(layer, pad);
    return centred > 0 ? centred : layer.PadDrillDiam(pad);
  }

  void WriteTestPoint(int32_t index, const std::string& net) {
    IPC356Record r;
    r.Code = "099";
    r.Net = net;
    r.Reference = " P";  // "P" in column 22: a test point
    r.TestAccess = true;
    r.Access = sides_.Access(points_->TPSide(index) == qviSides::qvTop ? 1 : 2);
    r.X = points_->TPX(index);
    r.Y = points_->TPY(index);
    Line(gfIPC356RecordText(r, warnings_));
    written_[static_cast<size_t>(index)] = true;
  }

  // The net's test points of the side not yet written, in list order.
  void NetTestPoints(const Net& net, const std::string& name, int32_t side) {
    if (!points_) return;
    const qviSides want = side == 1 ? qviSides::qvTop : qviSides::qvBottom;
    for (int32_t i = 1; i <= points_->TPCount(); ++i)
      if (!written_[static_cast<size_t>(i)] && points_->TPNetID(i) == net.ID() && points_->TPSide(i) == want)
        WriteTestPoint(i, name);
  }

  void ToolingHoles() {
    std::shared_ptr<Drill> tooling;
    for (const auto& drill : *board_.DrillCollection())
      if (drill->HoleType() == qviGCHoleType::qvHTTooling) tooling = drill;
    const int32_t count = tooling ? tooling->DrillCount() : 0;
    if (count <= 0) {
      Line("! No Tooling Holes");
      return;
    }
    Line("");
    Line("! Total Tooling Holes: " + platform::FormatInt(count));
    std::string header = "!";
    PlaceAt(header, 5, "X");
    PlaceAt(header, 20, "Y");
    PlaceAt(header, 55, "Diameter");
    Line(header);
    Line("!" + std::string(header.size(), '-'));
    for (int32_t i = 1; i <= count; ++i) {
      std::string line = "!";
      PlaceAt(line, 5, ToolingNumber(tooling->DrillX(i)));
      PlaceAt(line, 20, ToolingNumber(tooling->DrillY(i)));
      PlaceAt(line, 55, ToolingNumber(tooling->DrillDiameter(i)));
      Line(line);
    }
  }

  CircuitBoard& board_;
  platform::TextWriter& out_;
  std::vector<std::string>* warnings_;
  Layer* top_ = nullptr;
  Layer* bottom_ = nullptr;
  IPC356Sides sides_;  // outer layers, access and mask codes, through features written
  std::shared_ptr<Parts> parts_;
  // The board's first test-point set and which of its points are written.
  std::shared_ptr<Fixture> points_;
  std::vector<bool> written_;
  std::map<std::string, std::string> aliases_;
  std::vector<std::pair<std::string, std::string>> aliasOrder_;
};

}  // namespace

std::string gfIPC356RecordText(const IPC356Record& r, std::vector<std::string>* warnings) {
  const bool blank = r.BlankAfterOverrun;
  std::string line = Cut(r.Code, 3, "code", warnings);
  PlaceAt(line, 4, Cut(r.Net, kNetWidth, "net name", warnings), blank);
  PlaceAt(line, 21, Cut(r.Reference, 6, "reference", warnings), blank);
  if (!r.Pin.empty()) PlaceAt(line, 27, "-" + Cut(r.Pin, 4, "pin", warnings), blank);
  if (r.MidPoint) PlaceAt(line, 32, "M", blank);
  if (r.Drill >= 0) PlaceAt(line, 33, "D" + Scaled(r.Drill, 4, warnings) + (r.Plated ? "P" : "U"), blank);
  // Columns 39 to 41: "A" (or "T" for a test point) and the access code in two digits, the
  // layer number from the top (01 .. 99) or 00 for both sides.
  std::string access = platform::FormatInt(std::clamp(r.Access, 0, 99));
  if (access.size() < 2) access.insert(0, 1, '0');
  PlaceAt(line, 39, std::string(r.TestAccess ? "T" : "A") + access, blank);
  PlaceAt(line, 42, "X" + Coordinate(r.X, warnings), blank);
  PlaceAt(line, 50, "Y" + Coordinate(r.Y, warnings), blank);
  if (r.Width >= 0) PlaceAt(line, 58, "X" + Scaled(r.Width, 4, warnings), blank);
  if (r.Height >= 0) PlaceAt(line, 63, "Y" + Scaled(r.Height, 4, warnings), blank);
  if (r.HasRotation) {
    // A turn below zero is written as the same turn counted the other way (-90 is R270).
    double degrees = platform::RoundHalfEven(static_cast<double>(r.Rotation));
    if (degrees < 0) degrees = std::fmod(degrees, 360.0) + 360.0;
    PlaceAt(line, 68, "R" + WholeDigits(degrees, 3), blank);
  }
  if (r.SolderMask >= 0) PlaceAt(line, 73, "S" + platform::FormatInt(r.SolderMask % 10), blank);
  return line;
}

bool gsWriteIPC356(CircuitBoard& board, const std::string& filePath, std::vector<std::string>* warnings) {
  std::vector<std::string>& run = ExportsState().ipc356Warnings;
  run.clear();
  std::unique_ptr<platform::FileTextWriter> file;
  if (!gfOpenOutputFile(filePath, file)) return false;
  bool written = true;
  try {
    IPC356Export(board, *file, &run).Run();
    file->Commit();
  } catch (const platform::Error&) {
    written = false;
  }
  if (warnings) warnings->insert(warnings->end(), run.begin(), run.end());
  return written;
}

const std::vector<std::string>& gfIPC356RunWarnings() { return ExportsState().ipc356Warnings; }

}  // namespace qsb
