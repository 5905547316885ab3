#include "app/testers/inspection_export.h"

#include <algorithm>
#include <unordered_map>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "app/base/program_state.h"
#include "app/base/report_lines.h"
#include "app/base/rule_tables.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

std::vector<std::string> IexSplit(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return pieces;
}

std::string IexReplaceAll(std::string text, const std::string& what, const std::string& with) {
  if (what.empty()) return text;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

clsInspectionExport::clsInspectionExport() { gsResetCharacterSubstitutions(); }

void clsInspectionExport::psPrintLine(int16_t target, const std::string& text, int16_t fileNo, int32_t itemNumber) {
  switch (target) {
    case kInspectionPreview:
      preview_.push_back(text);
      previewItems_.push_back(itemNumber > 0 ? itemNumber : 0);
      return;
    case kInspectionFile: {
      const auto it = files_.find(fileNo);
      if (it == files_.end() || !it->second) throw std::runtime_error("no file is open under that number");
      it->second->WriteLine(text);
      return;
    }
    case kInspectionPrinter:
      // Refused rather than dropped: a report sent here would be lost without a word.
      throw std::runtime_error("the report writer prints on no printer: print its preview lines");
    default:
      return;
  }
}

std::string clsInspectionExport::pfFormatColumns(const std::string& line, const std::string& separator,
                                                 const std::vector<int16_t>& columns, const char* report,
                                                 Passed passed) {
  if (separator != "|") return line;
  const std::vector<std::string> pieces = IexSplit(line, '|');
  std::string out;
  for (size_t i = 0; i < pieces.size() && i < columns.size(); ++i) {
    if (pieces[i].empty()) continue;
    const size_t column = static_cast<size_t>(std::max<int16_t>(columns[i], 1));
    if (!out.empty() && out.size() + 1 >= column) {
      if (passed == Passed::kAfterOneBlank)
        out += " " + pieces[i];
      else if (passed == Passed::kLeftOutAndNamed)
        warnings_.push_back(std::string(report) + ": " + pieces[i]);  // the column is passed
      continue;
    }
    out.append(column - 1 - std::min(out.size(), column - 1), ' ');
    out += pieces[i];
  }
  return out;
}

std::string clsInspectionExport::pfReportValue(float value, float origin) {
  if (decimals_ == 0) decimals_ = 3;
  const double scaled = platform::RoundHalfEven(static_cast<double>(value - origin) * std::pow(10.0, decimals_));
  return platform::FormatDouble(scaled / std::pow(10.0, decimals_));
}

std::string clsInspectionExport::pfGridLocation(float x, float y) const {
  if (!grid_) return DefaultGridCoordinate;
  const std::string column = grid_->GridLocation(qsb::qviAxes::qvXAxis, x);
  const std::string row = grid_->GridLocation(qsb::qviAxes::qvYAxis, y);
  return column.empty() || row.empty() ? DefaultGridCoordinate : column + row;
}

std::string clsInspectionExport::pfNetNails(int32_t netID, const qsb::Fixture* set, bool firstOnly,
                                            const std::string& separator) {
  if (netID == 0 || !set) return "0";
  std::string text;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (set->TPNetID(i) != netID) continue;
    if (!text.empty()) text += separator;
    text += std::to_string(set->TPNumber(i));
    if (firstOnly) break;
  }
  return text.empty() ? "0" : text;
}

qsb::Fixture* clsInspectionExport::pfReportFixture(qsb::CircuitBoard& board) {
  auto sets = board.Fixtures();
  if (!sets) return nullptr;
  if (auto main = sets->pfFindFixture("MFK|")) return main.get();
  return sets->Count() > 0 ? sets->Item(1).get() : nullptr;
}

qsb::Fixture* clsInspectionExport::pfPinsReportFixture(qsb::CircuitBoard& board) {
  auto sets = board.Fixtures();
  return sets && sets->Count() > 0 ? sets->Item(1).get() : nullptr;
}

std::string clsInspectionExport::Now() const {
  if (!dateText.empty()) return dateText;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

void clsInspectionExport::StartProgress(int32_t count) {
  progressCount_ = 0;
  progressMax_ = count <= 0 ? 1 : std::min(count, 32766);
  if (progress) progress(progressMax_, 0, true);
}

void clsInspectionExport::StepProgress() {
  ++progressCount_;
  if (progress && progressCount_ < progressMax_) progress(progressMax_, progressCount_, true);
}

void clsInspectionExport::EndProgress() {
  if (progress) progress(progressMax_, std::min(progressCount_, progressMax_ - 1), false);
}

// ---- NDF names ----

std::string clsInspectionExport::FormatNDFName(const std::string& rawName) const {
  std::string name = rawName;
  const auto& subs = Program().tables.rules.gCharacterSubstitutions;
  for (size_t i = 1; i < subs.size(); ++i) name = IexReplaceAll(name, subs[i].character, subs[i].substitute);
  return name;
}

std::string clsInspectionExport::FormatNDFPackageName(const std::string& packageName) {
  const std::string name = FormatNDFName(packageName);
  if (MaxNameLength > 0 && static_cast<int32_t>(name.size()) > MaxNameLength) return Shorten(packages_, name);
  packages_.written.insert(name);
  return name;
}

std::string clsInspectionExport::FormatNDFPartName(const std::string& rawPartName) {
  const std::string name = FormatNDFName(rawPartName);
  if (MaxNameLength > 0 && static_cast<int32_t>(name.size()) > MaxNameLength) return Shorten(parts_, name);
  parts_.written.insert(name);
  return name;
}

std::string clsInspectionExport::Shorten(ShortNames& list, const std::string& name) {
  const auto found = list.byLong.find(name);
  if (found != list.byLong.end()) return found->second;
  if (MaxNameLength < 3) throw std::runtime_error("the name limit leaves no room for a short name");
  // The base is the first limit - 3 characters; from the hundredth name on it gives way, so the
  // suffix never makes a name longer than the limit.
  for (int32_t j = 1;; ++j) {
    const std::string suffix = "_" + std::to_string(j);
    const int32_t baseLength = std::min<int32_t>(MaxNameLength - 3, MaxNameLength - static_cast<int32_t>(suffix.size()));
    if (baseLength < 0) throw std::runtime_error("no short name is left");
    const std::string candidate = name.substr(0, static_cast<size_t>(baseLength)) + suffix;
    // A candidate that another written name already has is passed over.
    if (list.written.count(candidate)) continue;
    list.written.insert(candidate);
    list.longNames.push_back(name);
    list.shortNames.push_back(candidate);
    list.byLong[name] = candidate;
    return candidate;
  }
}

void clsInspectionExport::PrintShortened(const ShortNames& list, const char* what, int16_t target, int16_t fileNo) {
  if (list.longNames.empty()) return;
  psPrintLine(target, std::string("# Renamed ") + what + " (Max " + std::to_string(MaxNameLength) + " Characters)",
              fileNo, 0);
  for (size_t i = 0; i < list.longNames.size(); ++i)
    psPrintLine(target, "# " + list.longNames[i] + " : " + list.shortNames[i], fileNo, 0);
  psPrintLine(target, "", fileNo, 0);
}

std::string clsInspectionExport::NDF_CBName(const qsb::CircuitBoard& board) {
  return board.Name() + "_" + std::to_string(board.Instance());
}

void clsInspectionExport::GetCharacterSubs(int32_t index, std::string& character, std::string& substitute) const {
  const auto& subs = Program().tables.rules.gCharacterSubstitutions;
  if (index < 0 || static_cast<size_t>(index) >= subs.size()) throw std::out_of_range("Subscript out of range");
  character = subs[static_cast<size_t>(index)].character;
  substitute = subs[static_cast<size_t>(index)].substitute;
}

void clsInspectionExport::EditCharacterSubstitutions(int32_t index, const std::string& newSub) {
  auto& subs = Program().tables.rules.gCharacterSubstitutions;
  if (index < 0 || static_cast<size_t>(index) >= subs.size()) throw std::out_of_range("Subscript out of range");
  subs[static_cast<size_t>(index)].substitute = newSub;
}

void clsInspectionExport::PrintCharacterSubstitutions(int16_t fileNo, int16_t printToWhat) {
  const auto& subs = Program().tables.rules.gCharacterSubstitutions;
  for (size_t i = 1; i < subs.size(); ++i)
    psPrintLine(printToWhat, subs[i].character + " <-> " + subs[i].substitute, fileNo, 0);
}

// ---- Column reports ----

void clsInspectionExport::PrintFormatReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t to) {
  if (!board) return;
  psPrintLine(to, board->Name() + "   Quorvex (R) Format Report", fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  psPrintLine(to, "Board Outline Contour     INCH units             " + Now(), fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  psPrintLine(to,
              "User Datum  X  " + pfReportValue(datumX_, 0) + ",  Y  " + pfReportValue(datumY_, 0) +
                  ",  Rotation  0.0",
              fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  const std::vector<int16_t> columns{5, 20, 35};
  psPrintLine(to, pfFormatColumns("X|Y|Radius", "|", columns, "Format"), fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  const auto& shape = board->pfOutlineShape();
  const auto polygon = shape ? shape->pfPolyGonIfAny() : nullptr;
  if (!polygon) return;
  std::string start, last;
  using T = qsb::qviPolyGonElementType;
  for (int32_t i = 1; i <= polygon->VertexCount() + 1; ++i) {
    const T type = polygon->VertexType(i);
    std::string text;
    if (type == T::qvPGDStartAt || type == T::qvPGDLINETO || type == T::qvPGDCIRCARCTO || type == T::qvPGDENDCIRCARC) {
      text = pfReportValue(polygon->VertexLoc(qsb::qviAxes::qvXAxis, i), datumX_) + "|" +
             pfReportValue(polygon->VertexLoc(qsb::qviAxes::qvYAxis, i), datumY_) + "|0";
      if (type == T::qvPGDStartAt) start = text;
    } else if (type == T::qvPGDENDLINE) {
      text = start;
    }
    if (text.empty() || text == last) continue;
    last = text;
    psPrintLine(to, pfFormatColumns(text, "|", columns, "Format"), fileNo, 0);
  }
}

void clsInspectionExport::PrintNetsReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t to) {
  if (!board || !board->Nets()) return;
  auto& nets = *board->Nets();
  psPrintLine(to, board->Name() + "   Quorvex (R) Nets Report", fileNo, 0);
  psPrintLine(to, "Net Listing   " + std::to_string(nets.Count()) + "     " + Now(), fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  StartProgress(nets.Count());
  for (const auto& net : nets) {
    try {
      const std::string pins = net->PinsList();
      if (!pins.empty()) {
        const int32_t netClass = static_cast<int32_t>(net->Class());
        psPrintLine(to,
                    pfFormatColumns("#" + std::to_string(net->ID()) + "|" +
                                        (netClass == 3 || netClass == 4 ? "(P)" : "(S)") + "|" + net->Name(0),
                                    "|", {1, 7, 12}, "Nets"),
                    fileNo, 0);
        for (const std::string& pin : IexSplit(pins, ',')) psPrintLine(to, pin, fileNo, 0);
      }
      psPrintLine(to, "", fileNo, 0);
    } catch (...) {
      // the report goes on with the next net
    }
    StepProgress();
  }
  EndProgress();
}

void clsInspectionExport::PrintNailsReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t to) {
  if (!board) return;
  psPrintLine(to, board->Name() + "   Quorvex (R) Nails Report", fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  psPrintLine(to, "Test Fixture Nails", fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  const std::vector<int16_t> columns{1, 10, 20, 30, 35, 40, 50, 60, 85, 90, 95};
  // "Virtual" reaches past the column of "Pin/Via": the heading always goes without it.
  psPrintLine(to,
              pfFormatColumns("Nail|X|Y|Type|Grid|T/B|Net|Net Name|Virtual|Pin/Via", "|", columns, "Nails",
                              Passed::kLeftOut),
              fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  qsb::Fixture* set = pfReportFixture(*board);
  // The columns are fixed: a net name longer than its column (60 to 84) pushes the line past
  // "V" (and "PIN" from 30 characters on), and a reader by columns would cut the name. Such
  // nets are named once, in one warning after the report, instead of once per left-out field.
  constexpr size_t kNailNetNameWidth = 24;
  std::vector<std::string> passed;
  for (int32_t i = 1; set && i <= set->TPCount(); ++i) {
    const float x = set->TPX(i), y = set->TPY(i);
    auto net = board->Nets()->LookUpID(set->TPNetID(i));
    const std::string line = "$" + std::to_string(set->TPNumber(i)) + "|" + pfReportValue(x, datumX_) + "|" +
                             pfReportValue(y, datumY_) + "|1|" + pfGridLocation(x, y) + "|" +
                             pfSideText(static_cast<int32_t>(set->TPSide(i))) + "|" +
                             (net ? "#" + std::to_string(net->ID()) : std::string()) + "|" +
                             (net ? net->Name(0) : std::string()) + "|V|PIN";
    const size_t before = warnings_.size();
    psPrintLine(to, pfFormatColumns(line, "|", columns, "Nails"), fileNo, 0);
    if (warnings_.size() == before || !net || net->Name(0).size() <= kNailNetNameWidth) continue;
    warnings_.resize(before);
    if (std::find(passed.begin(), passed.end(), net->Name(0)) == passed.end()) passed.push_back(net->Name(0));
  }
  if (!passed.empty()) {
    std::string list;
    for (const std::string& name : passed) list += (list.empty() ? "" : ", ") + name;
    warnings_.push_back("Nails: net names longer than their column of " + std::to_string(kNailNetNameWidth) +
                        " (a reader by columns cuts them; the fields after them left out): " + list);
  }
  EndProgress();
}

void clsInspectionExport::PrintPartsReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t to,
                                           const std::string& partHeadingName) {
  if (!board) throw std::runtime_error("no board");
  auto& parts = *board->Parts();
  size_t nameWidth = 17, deviceWidth = 10;
  for (const auto& part : parts) {
    nameWidth = std::max(nameWidth, part->Name().size());
    if (part->Device()) deviceWidth = std::max(deviceWidth, part->Device()->PartName().size());
  }
  const int16_t c2 = static_cast<int16_t>(nameWidth + 3), c3 = static_cast<int16_t>(c2 + 10),
                c4 = static_cast<int16_t>(c3 + 7), c5 = static_cast<int16_t>(c4 + 4), c6 = static_cast<int16_t>(c5 + 6),
                c7 = static_cast<int16_t>(c6 + 4), c8 = static_cast<int16_t>(c7 + deviceWidth + 2);
  psPrintLine(to, " " + board->Name() + "   Quorvex (R) Parts Report", fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  std::string line = gfAddTextAtColumn(" Parts List", "0/" + std::to_string(parts.Count()) + " Selected Parts", 25);
  psPrintLine(to, gfAddTextAtColumn(line, Now(), 60), fileNo, 0);
  psPrintLine(to, std::string(59, ' ') + "INCH units", fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  line = partHeadingName.empty() ? "Name" : partHeadingName;
  line = gfAddTextRightAtColumn(line, "X", c2);
  line = gfAddTextRightAtColumn(line, "Y", c3);
  line = gfAddTextRightAtColumn(line, "Rot", c4);
  line = gfAddTextAtColumn(line, "Grid", c5);
  line = gfAddTextAtColumn(line, "T/B", c6);
  line = gfAddTextAtColumn(line, "'Device'", c7);
  psPrintLine(to, gfAddTextAtColumn(line, "'Outline'", c8), fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  StartProgress(parts.Count());
  for (const auto& part : parts) {
    if (part->PinCount() > 0) {
      line = part->Name();
      line = gfAddTextRightAtColumn(line, pfReportValue(part->XCenter(), datumX_), c2);
      line = gfAddTextRightAtColumn(line, pfReportValue(part->YCenter(), datumY_), c3);
      line = gfAddTextRightAtColumn(line, platform::FormatSingle(part->Rotation()), c4);
      line = gfAddTextAtColumn(line, pfGridLocation(part->XCenter(), part->YCenter()), c5);
      line = gfAddTextAtColumn(line, pfSideText(static_cast<int32_t>(part->Side())), c6);
      if (part->Device()) line = gfAddTextAtColumn(line, part->Device()->PartName(), c7);
      if (auto package = pfFindPackage(*part)) line = gfAddTextAtColumn(line, package->Name(), c8);
      psPrintLine(to, line, fileNo, part->ID());
    }
    StepProgress();
  }
  EndProgress();
}

void clsInspectionExport::PrintPinsReport(qsb::CircuitBoard* board, int16_t fileNo, int16_t to) {
  if (!board) throw std::runtime_error("no board");
  size_t netWidth = 10;
  for (const auto& net : *board->Nets()) netWidth = std::max(netWidth, net->Name(0).size());
  const std::vector<int16_t> columns{1, 7, 15, 25, 35, 42, static_cast<int16_t>(netWidth + 44)};
  psPrintLine(to, board->Name() + "   Quorvex (R) Pins Report", fileNo, 0);
  psPrintLine(to, "Part Pins List   " + Now(), fileNo, 0);
  psPrintLine(to, "", fileNo, 0);
  psPrintLine(to, "Part     T/B", fileNo, 0);
  psPrintLine(to, pfFormatColumns("Pin|Name|X|Y|Layer|Net|Nail(s)", "|", columns, "Pins"), fileNo, 0);
  qsb::Fixture* set = pfPinsReportFixture(*board);
  // Each net's numbers once, in set order, rather than a walk of the set for every pin.
  std::unordered_map<int32_t, std::string> nailsByNet;
  for (int32_t i = 1; set && i <= set->TPCount(); ++i) {
    if (set->TPNetID(i) == 0) continue;
    std::string& text = nailsByNet[set->TPNetID(i)];
    text += (text.empty() ? "" : ",") + std::to_string(set->TPNumber(i));
  }
  const auto nailsOf = [&nailsByNet](int32_t netID) {
    const auto it = netID == 0 ? nailsByNet.end() : nailsByNet.find(netID);
    return it == nailsByNet.end() ? std::string("0") : it->second;
  };
  auto& parts = *board->Parts();
  StartProgress(parts.Count());
  for (const auto& part : parts) {
    if (part->PinCount() > 0) {
      psPrintLine(to, "Part " + part->Name() + "   " + pfSideText(static_cast<int32_t>(part->Side())), fileNo,
                  part->ID());
      psPrintLine(to, "", fileNo, 0);
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        const std::string name = part->PinName(i);
        const int32_t side = static_cast<int32_t>(part->PinSide(i));
        const int32_t netID = part->PinNetID(i);
        auto net = netID > 0 ? board->Nets()->LookUpID(netID) : nullptr;
        const std::string line = std::to_string(i) + "|" + (name.size() < 6 ? name : std::to_string(i)) + "|" +
                                 pfReportValue(part->PinX(i), datumX_) + "|" +
                                 pfReportValue(part->PinY(i), datumY_) + "|" + (side == 1 || side == 3 ? "1" : "2") +
                                 "|" + (net ? net->Name(0) : std::string()) + "|" + nailsOf(netID);
        psPrintLine(to, pfFormatColumns(line, "|", columns, "Pins"), fileNo, part->ID());
      }
      psPrintLine(to, "", fileNo, part->ID());
    }
    StepProgress();
  }
  EndProgress();
}

}  // namespace qx
