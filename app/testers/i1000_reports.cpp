#include "app/testers/i1000_reports.h"

#include <algorithm>
#include <ctime>

#include "app/base/fixture_lookups.h"
#include "app/base/today.h"
#include "app/testers/i1000_parts.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qx {

namespace {

std::string IrpToday(const std::string& dateText) {
  return dateText.empty() ? gfTodayIsoDate() : dateText;
}

int16_t IrpNetNameWidth(qsb::CircuitBoard& board) {
  size_t width = 16;
  for (const auto& net : *board.Nets()) width = std::max(width, net->Name(0).size());
  return static_cast<int16_t>(width);
}

qsb::Fixture* IrpMainSet(qsb::CircuitBoard& board) {
  return gfFindMainFixture(board).get();
}

}  // namespace

const std::vector<I1000ReportKind>& gfI1000ReportKinds() {
  static const std::vector<I1000ReportKind> kinds{{"Format", "for"}, {"Pins", "pin"}, {"Nails", "nal"}, {"BOM", "bom"}, {"ATD", "atd"}};
  return kinds;
}

std::string gfI1000ColumnLine(const std::string& text, const std::vector<int16_t>& stops,
                              std::vector<std::string>& warnings) {
  std::string out;
  size_t start = 0;
  for (size_t k = 0; k < stops.size(); ++k) {
    const size_t bar = text.find('|', start);
    const std::string field = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    const size_t column = static_cast<size_t>(std::max<int16_t>(stops[k], 1));
    if (!field.empty()) {
      if (!out.empty() && out.size() + 2 > column) {
        warnings.push_back(field);  // at least one blank before a field: it stays out
      } else {
        out.append(column - 1 - std::min(out.size(), column - 1), ' ');
        out += field;
      }
    }
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

void gsPrintI1000FormatReport(qsb::CircuitBoard& board, const std::string& dateText, I1000Lines& out) {
  const std::vector<int16_t> stops{5, 20, 35};
  out.Print(board.Name() + "   Quorvex (R) Format Report");
  out.Print("");
  out.Print("Board Outline Contour     INCH units             " + IrpToday(dateText));
  out.Print("");
  out.Print("User Datum  X  " + gfI1000Round5Text(0) + ",  Y  " + gfI1000Round5Text(0) + ",  Rotation  0.0");
  out.Print("");
  out.Print(gfI1000ColumnLine("X|Y|Radius", stops, out.warnings));
  out.Print("");
  const auto& shape = board.pfOutlineShape();
  const auto polygon = shape ? shape->pfPolyGonIfAny() : nullptr;
  if (!polygon) return;
  using T = qsb::qviPolyGonElementType;
  std::string current, start, last;
  for (int32_t i = 1; i <= polygon->VertexCount() + 1; ++i) {
    const T type = polygon->VertexType(i);
    if (type == T::qvPGDStartAt || type == T::qvPGDLINETO || type == T::qvPGDCIRCARCTO || type == T::qvPGDENDCIRCARC) {
      current = gfI1000Round5Text(polygon->VertexLoc(qsb::qviAxes::qvXAxis, i)) + "|" +
                gfI1000Round5Text(polygon->VertexLoc(qsb::qviAxes::qvYAxis, i)) + "|0";
      if (type == T::qvPGDStartAt) start = current;
    } else if (type == T::qvPGDENDLINE) {
      current = start;
    }
    if (current.empty() || current == last) continue;
    last = current;
    out.Print(gfI1000ColumnLine(current, stops, out.warnings));
  }
}

void gsPrintI1000PinsReport(qsb::CircuitBoard& board, const std::string& dateText, I1000Lines& out) {
  const int16_t L = IrpNetNameWidth(board);
  const std::vector<int16_t> stops{1, 7, 15, 25, 35, 42, static_cast<int16_t>(44 + L)};
  out.Print("NEUTRAL   Quorvex (R) I1000 Test Programmer");
  out.Print("Part Pins List   " + IrpToday(dateText));
  out.Print("");
  out.Print("Part     T/B");
  out.Print(gfI1000ColumnLine("Pin|Name|X|Y|Layer|Net|Nail(s)", stops, out.warnings));
  const I1000NetNailIndex nails(IrpMainSet(board));
  out.StartProgress(board.Parts()->Count());
  for (const auto& part : *board.Parts()) {
    out.StepProgress();  // every part, also one without pins
    if (part->PinCount() < 1) continue;
    const int32_t id = part->ID();
    out.Print("Part " + part->Name() + "   " + (static_cast<int32_t>(part->Side()) == 2 ? "(B)" : "(T)"), id);
    out.Print("");
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const int32_t side = static_cast<int32_t>(part->PinSide(i));
      const int32_t netID = part->PinNetID(i);
      auto net = netID > 0 ? board.Nets()->LookUpID(netID) : nullptr;
      out.Print(gfI1000ColumnLine(std::to_string(i) + "|" + part->PinName(i) + "|" + gfI1000Round5Text(part->PinX(i)) +
                                      "|" + gfI1000Round5Text(part->PinY(i)) + "|" +
                                      (side == 1 || side == 3 ? "1" : "2") + "|" + (net ? net->Name(0) : "") + "|" +
                                      nails.Text(netID, false, ","),
                                  stops, out.warnings),
                id);
    }
    out.Print("", id);
  }
}

void gsPrintI1000NailsReport(qsb::CircuitBoard& board, const qsb::GridView* grid, I1000Lines& out) {
  const int16_t L = IrpNetNameWidth(board);
  const std::vector<int16_t> stops{1, 10, 20, 30, 35, 40, 50, 60, static_cast<int16_t>(62 + L),
                                   static_cast<int16_t>(70 + L), static_cast<int16_t>(78 + L)};
  out.Print("NEUTRAL   Quorvex (R) I1000 Test Programmer");
  out.Print("");
  out.Print("Test Fixture Nails");
  out.Print("");
  out.Print(gfI1000ColumnLine("Nail|X|Y|Type|Grid|T/B|Net|Net Name|Virtual|Pin/Via", stops, out.warnings));
  out.Print("");
  const qsb::Fixture* set = IrpMainSet(board);
  if (!set) return;
  // Probe number order, the set itself left as it is.
  std::vector<int32_t> order;
  for (int32_t i = 1; i <= set->TPCount(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [set](int32_t a, int32_t b) { return set->TPNumber(a) < set->TPNumber(b); });
  for (int32_t i : order) {
    auto net = board.Nets()->LookUpID(set->TPNetID(i));
    const float x = set->TPX(i), y = set->TPY(i);
    out.Print(gfI1000ColumnLine("$" + std::to_string(set->TPNumber(i)) + "|" + gfI1000Round5Text(x) + "|" +
                                    gfI1000Round5Text(y) + "|1|" + gfI1000GridLocation(grid, x, y) + "|" +
                                    (static_cast<int32_t>(set->TPSide(i)) == 2 ? "(B)" : "(T)") + "|" +
                                    (net ? "#" + std::to_string(net->ID()) : std::string()) + "|" +
                                    (net ? net->Name(0) : std::string()) + "|V|PIN|",
                                stops, out.warnings));
  }
}

void gsPrintI1000BOMReport(qsb::CircuitBoard& board, const std::string& dateText, I1000Lines& out) {
  out.Print("Quorvex (R) I1000 Test Programmer");
  out.Print("BOM List   " + IrpToday(dateText));
  out.Print("");
  const size_t stops[] = {1, 10, 15, 30, 45};
  auto line = [&](qsb::Part& part, const std::string& section, const I1000ValueTexts* texts) {
    const std::string fields[] = {part.Name(), section, texts ? texts->nominal : "", texts ? texts->plus : "",
                                  texts ? texts->minus : ""};
    std::string text;
    for (size_t k = 0; k < 5; ++k) {
      if (!text.empty() && text.size() + 1 >= stops[k])
        text += " ";  // the column is passed: the field follows after one blank
      else
        text.append(stops[k] - 1 - text.size(), ' ');
      text += fields[k] + ";";
    }
    out.Print(text, part.ID());
  };
  out.StartProgress(board.Parts()->Count());
  for (const char* prefix : kI1000Sections)
    for (const auto& part : *board.Parts()) {
      if (gfI1000PartType(*part) != prefix) continue;
      out.StepProgress();  // every part of a section, listed or not
      if (part->PinCount() < 1) continue;
      I1000ValueTexts texts;
      texts.nominal = texts.plus = texts.minus = "";
      if (const auto& device = part->Device()) {
        const auto value = device->MeasuredValue(1);
        texts = gfI1000ValueTexts(value.get());
      }
      line(*part, std::string(prefix) == "R" ? gfI1000ResistorType(*part) : std::string(prefix), &texts);
    }
  for (const char* group : {"OTHER", "NL"})
    for (const auto& part : *board.Parts())
      if (gfI1000PartType(*part) == group) line(*part, group, nullptr);
}

}  // namespace qx
