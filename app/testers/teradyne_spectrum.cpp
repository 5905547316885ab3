#include "app/testers/teradyne_spectrum.h"

#include "app/base/captions.h"
#include "app/base/today.h"
#include "app/testers/teradyne_ipl.h"
#include "app/testers/tester_part_value.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/exports/export_texts.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

bool TspStarts(const std::string& upper, const char* word) { return upper.rfind(word, 0) == 0; }

}  // namespace

std::string gfSpectrumRecordKind(const std::string& partType) {
  const std::string t = platform::AsciiUpper(partType);
  if (TspStarts(t, "RES")) return "RES";
  if (TspStarts(t, "CAP") || TspStarts(t, "PCAP")) return "CAP";
  if (TspStarts(t, "DIODE")) return "DIODE";
  if (TspStarts(t, "ZENER")) return "ZENER";
  if (TspStarts(t, "IND")) return "IND";
  if (TspStarts(t, "IC") || t.find("LOGIC") != std::string::npos) return "IC";
  return "OTHER";
}

void TeradyneSpectrumWriter::PrintHeader(const std::string& date) {
  out_.Print("!  Quorvex Report: " + (date.empty() ? gfTodayIsoDate() : date));
  out_.Print("!  Circuit Board: " + gfGetCircuitBoardCaption(&board_, false));
  out_.Print("!  Teradyne Spectrum IPL Report");
  out_.Print("!  Parts Count: " + std::to_string(board_.Parts()->Count()));
  out_.Print("");
}

std::string TeradyneSpectrumWriter::NetName(int32_t netID) const {
  if (netID < 1) return "9999";
  auto net = board_.Nets()->LookUpID(netID);
  if (!net || net->Name().empty() || platform::AsciiUpper(net->Name()).rfind("NX", 0) == 0) return "9999";
  return net->Name();
}

void TeradyneSpectrumWriter::PrintLeads(qsb::Part& part) {
  for (int32_t i = 1; i <= part.PinCount(); ++i)
    out_.Print("        LEAD" + std::to_string(i) + "   = " + NetName(part.PinNetID(i)) +
               (i == 1 ? "," : ";"));
}

void TeradyneSpectrumWriter::PrintPins(qsb::Part& part) {
  std::string line = "        PINS    = (";
  const int32_t pins = part.PinCount();
  for (int32_t i = 1; i <= pins; ++i) {
    const bool blank = line.find_first_not_of(' ') == std::string::npos;
    if (i > 1 && !blank) line += ",";
    line += NetName(part.PinNetID(i));
    if (line.size() > 76 && i < pins) {
      out_.Print(line + ",");
      line = std::string(19, ' ');
    }
  }
  out_.Print(line + ");");
}

void TeradyneSpectrumWriter::PrintPart(qsb::Part& part) {
  const std::string kind = gfSpectrumRecordKind(part.PartType());
  const std::string n = part.Name();
  std::string v = part.Value();
  // The tolerance lines carry the part's own tolerance number.
  std::string t = platform::FormatSingle(platform::LeadingSingle(part.Tolerance()));
  const int32_t id = part.ID();
  if (kind == "RES" || kind == "CAP" || kind == "IND") {
    // The value and tolerance every tester output reads; without a value the part gets no
    // record (a test of an empty value fails every board) and is listed in a comment.
    qsb::CircuitValue tested;
    if (!gfTesterTwoPinValue(part, kind == "RES" ? 'R' : kind == "CAP" ? 'C' : 'L', tested)) {
      out_.Print("!  " + kind + " " + n + ": No Value Defined", id);
      out_.Print("");
      return;
    }
    const auto& valueText = gTeradyneLibraryHooks().valueText;
    v = valueText ? valueText(&tested) : platform::FormatSingle(tested.Value());
    t = platform::FormatSingle(tested.pTol());
  }
  if (kind == "RES") {
    out_.Print("RES     ID      = " + n + ",", id);
    out_.Print("        FAB_FIL = ,");
    out_.Print("        VALUE   = " + v + ",");
    out_.Print("        TOL     = " + t + ",");
    PrintLeads(part);
  } else if (kind == "CAP" || kind == "DIODE" || kind == "ZENER" || kind == "IND") {
    out_.Print(kind + std::string(8 - kind.size(), ' ') + "ID      = " + n + ",", id);
    out_.Print("        FAB_FIL =");
    out_.Print((kind == "IND" ? "        VALUEL  = " : "        VALUE   = ") + v);
    out_.Print("        TOL     = " + t);
    PrintLeads(part);
  } else {
    out_.Print("        ID      = " + n + ",", id);
    out_.Print("        FAB_FIL =");
    if (kind == "IC") out_.Print("        DELTA_SCAN = YES,");
    PrintPins(part);
  }
  out_.Print("");
}

}  // namespace qx
