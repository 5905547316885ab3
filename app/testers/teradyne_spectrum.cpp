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

void TeradyneSpectrumWriter::PrintLine(const std::function<std::string()>& make, int32_t partID) {
  // A line whose text the board model fails to give is left out; the record goes on. Writing
  // the line is outside the trap: a failing output stops the report.
  std::string line;
  try {
    line = make();
  } catch (const std::exception&) {
    return;
  }
  out_.Print(line, partID);
}

void TeradyneSpectrumWriter::PrintLeads(qsb::Part& part) {
  int32_t pins = 0;
  try {
    pins = part.PinCount();
  } catch (const std::exception&) {
    return;
  }
  for (int32_t i = 1; i <= pins; ++i)
    PrintLine([&] {
      return "        LEAD" + std::to_string(i) + "   = " + NetName(part.PinNetID(i)) + (i == 1 ? "," : ";");
    });
}

void TeradyneSpectrumWriter::PrintPins(qsb::Part& part) {
  std::string line = "        PINS    = (";
  int32_t pins = 0;
  try {
    pins = part.PinCount();
  } catch (const std::exception&) {
    pins = 0;
  }
  for (int32_t i = 1; i <= pins; ++i) {
    const bool blank = line.find_first_not_of(' ') == std::string::npos;
    std::string name;
    try {
      name = NetName(part.PinNetID(i));
    } catch (const std::exception&) {
      continue;  // that pin's name is left out, the list goes on
    }
    if (i > 1 && !blank) line += ",";
    line += name;
    if (line.size() > 76 && i < pins) {
      out_.Print(line + ",");
      line = std::string(19, ' ');
    }
  }
  out_.Print(line + ");");
}

void TeradyneSpectrumWriter::PrintPart(qsb::Part& part) {
  // Each line is made on its own: one the board model fails on is left out, the rest of the
  // record and the empty line after it are written.
  std::string kind = "OTHER", n, v, t;
  int32_t id = 0;
  try {
    id = part.ID();
  } catch (const std::exception&) {
  }
  try {
    kind = gfSpectrumRecordKind(part.PartType());
  } catch (const std::exception&) {
  }
  try {
    n = part.Name();
  } catch (const std::exception&) {
  }
  try {
    v = part.Value();
    // The tolerance lines carry the part's own tolerance number.
    t = platform::FormatSingle(platform::LeadingSingle(part.Tolerance()));
  } catch (const std::exception&) {
  }
  std::function<std::string()> value = [&v] { return v; };
  if (kind == "RES" || kind == "CAP" || kind == "IND") {
    // The value and tolerance every tester output reads; without a value the part gets no
    // record (a test of an empty value fails every board) and is listed in a comment.
    qsb::CircuitValue tested;
    bool valued = false;
    try {
      valued = gfTesterTwoPinValue(part, kind == "RES" ? 'R' : kind == "CAP" ? 'C' : 'L', tested);
    } catch (const std::exception&) {
      valued = false;
    }
    if (!valued) {
      out_.Print("!  " + kind + " " + n + ": No Value Defined", id);
      out_.Print("");
      return;
    }
    t = platform::FormatSingle(tested.pTol());
    const auto& valueText = gTeradyneLibraryHooks().valueText;
    value = [&valueText, tested] { return valueText ? valueText(&tested) : platform::FormatSingle(tested.Value()); };
  }
  if (kind == "RES") {
    PrintLine([&] { return "RES     ID      = " + n + ","; }, id);
    PrintLine([] { return std::string("        FAB_FIL = ,"); });
    PrintLine([&] { return "        VALUE   = " + value() + ","; });
    PrintLine([&] { return "        TOL     = " + t + ","; });
    PrintLeads(part);
  } else if (kind == "CAP" || kind == "DIODE" || kind == "ZENER" || kind == "IND") {
    PrintLine([&] { return kind + std::string(8 - kind.size(), ' ') + "ID      = " + n + ","; }, id);
    PrintLine([] { return std::string("        FAB_FIL ="); });
    PrintLine([&] { return (kind == "IND" ? "        VALUEL  = " : "        VALUE   = ") + value(); });
    PrintLine([&] { return "        TOL     = " + t; });
    PrintLeads(part);
  } else {
    PrintLine([&] { return "        ID      = " + n + ","; }, id);
    PrintLine([] { return std::string("        FAB_FIL ="); });
    if (kind == "IC") PrintLine([] { return std::string("        DELTA_SCAN = YES,"); });
    PrintPins(part);
  }
  out_.Print("");
}

}  // namespace qx
