// The 3070 board file writer: the fourteen device sections between the pin map and the
// connections.
#include <exception>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/tests.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/exports/cv3070_writer_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qsb::cv3070 {

namespace {

using platform::EqualsNoCase;

// The parts of a section in the order of the parts; the heading (after an empty line) before
// the first line; a part whose line fails ends the section.
template <typename Takes, typename LineOf>
void WriteSection(Writer& w, const std::string& heading, bool headingAlways, Takes takes, LineOf lineOf) {
  // Remembers whether the heading is out, so a section that takes no part prints nothing unless
  // headingAlways is set.
  bool headed = false;
  auto head = [&] {
    if (headed) return;
    headed = true;
    w.psPrintLine("");
    w.psPrintLine(heading);
  };
  if (headingAlways) head();
  try {
    for (const auto& part : *w.board.Parts()) {
      if (!takes(*part)) continue;
      // The line is built before the heading is printed, so a first part that fails leaves no
      // heading without content.
      const std::string line = lineOf(*part);
      head();
      w.psPrintLine(line);
      // Set only after the line is out. A part that failed, and those after it, therefore stay
      // unwritten and remain candidates for the UNDEFINED section.
      w.partTable[part.get()].written = true;
    }
  } catch (const std::exception&) {
    // A failed line only ends its section, but a failed output must reach the caller.
    if (w.outputFailed) throw;  // the file is short: the save fails
  }
}

// A FET or transistor line: the tolerances at c2 and c3 and the polarity letter at c4 ("p" for
// the P kind, else "n"). The FET section marks only a part not tested; the transistor section also
// marks an upper tolerance of "**".
std::string PolarityLine(const Writer& w, Part& p, const char* pKind, bool markOnUpper) {
  std::string upper, lower;
  psTolerances(p, upper, lower);
  std::string line = "  " + pfQuoteIfSpecial(p.Name());
  // Column c1 stays empty, because these lines carry no value.
  line = pfPlaceAtColumn(line, upper, w.c2);
  line = pfPlaceAtColumn(line, lower, w.c3);
  line = pfPlaceAtColumn(line, EqualsNoCase(p.PartType(), pKind) ? "p" : "n", w.c4);
  const std::string mark = markOnUpper ? pfNotTestedMark(p.NoTest(), upper) : (p.NoTest() ? " NT" : "");
  return line + mark + pfCommentField(p, nullptr, false) + ";";
}

}  // namespace

// The order of the calls is the order in the file. UNDEFINED must come last because it takes the
// listed parts that no earlier section has marked as written.
void Writer::WriteDeviceSections() {
  psWriteCapacitorSection();
  psWriteResistorSection();
  psWriteConnectorSection();
  psWriteDiodeSection();
  Progress(50);
  psWriteFETSection();
  psWritePotFuseSection("Fuse");
  psWriteInductorSection();
  psWriteJumperSection();
  psWritePotFuseSection("Potentiometer");
  psWriteSwitchSection();
  psWriteTransistorSection();
  psWriteZenerSection();
  psWritePinLibrarySection();
  psWriteUndefinedSection();
}

// Shared form for two-pin parts with a value. With columns at 10, 18, 24 and 30, a 10k resistor of
// 5 percent shows 10k, 5, 5 and F in them.
void Writer::WriteValueSection(const char* heading, const char* word) {
  WriteSection(
      *this, heading, false, [&](Part& p) { return pfPartInSection(p, word, 2); },
      [&](Part& p) {
        const std::string value = pfValueText(p);
        std::string upper, lower;
        psTolerances(p, upper, lower);
        const std::string type = p.PartType();
        // V marks the adjustable kinds and F the fixed ones.
        const bool variable = EqualsNoCase(type, "VRES") || EqualsNoCase(type, "VCAP");
        std::string line = "  " + pfQuoteIfSpecial(p.Name());
        line = pfPlaceAtColumn(line, value, c1);
        line = pfPlaceAtColumn(line, upper, c2);
        line = pfPlaceAtColumn(line, lower, c3);
        line = pfPlaceAtColumn(line, variable ? "V" : "F", c4);
        // Only the value decides on NT beside the part's flag; a tolerance of "**" alone does not.
        return line + pfNotTestedMark(p.NoTest(), value) + pfCommentField(p, nullptr, false) + ";";
      });
}

// The one section whose heading is printed even when the board has no connector.
void Writer::psWriteConnectorSection() {
  WriteSection(
      *this, "CONNECTOR", true, [&](Part& p) { return pfPartInSection(p, "Connector", 0); },
      [&](Part& p) {
        // A TestJet test gives TJ and puts its failure message into the comment; without one the
        // line says NT, whatever the part's own flag.
        const PartTest* testJet = pfPartTestByKey(p, qviPartTestType::qvPTTTestJet);
        return "  " + pfQuoteIfSpecial(p.Name()) + (testJet ? "  TJ" : "  NT") +
               pfCommentField(p, testJet, false) + ";";
      });
}

// The limit of 3 pins is needed for the three-pin diodes that pfBuildPartTable brings back from
// Pin Library.
void Writer::psWriteDiodeSection() {
  WriteSection(
      *this, "DIODE", false, [&](Part& p) { return pfPartInSection(p, "Diode", 3); },
      [&](Part& p) {
        std::string upper, lower;
        psDiodeLimits(p, upper, lower);
        std::string line = "  " + pfQuoteIfSpecial(p.Name());
        // There is no value field, so the two limits move up to c1 and c2.
        line = pfPlaceAtColumn(line, upper, c1);
        line = pfPlaceAtColumn(line, lower, c2);
        // psDiodeLimits leaves "**" in the upper limit when it has no usable value, which gives NT
        // here.
        return line + pfNotTestedMark(p.NoTest(), upper) + pfCommentField(p, nullptr, false) + ";";
      });
}

void Writer::psWriteFETSection() {
  WriteSection(
      *this, "FET", false, [&](Part& p) { return pfPartInSection(p, "FET", 3); },
      [&](Part& p) { return PolarityLine(*this, p, "PFET", false); });
}

// The word both selects the parts and decides the layout; a fuse line has a value but no
// tolerances.
void Writer::psWritePotFuseSection(const std::string& word) {
  const bool fuse = EqualsNoCase(word, "Fuse");
  WriteSection(
      *this, fuse ? " FUSE" : " POTENTIOMETER", false, [&](Part& p) { return pfPartInSection(p, word, 0); },
      [&](Part& p) {
        const std::string value = pfValueText(p);
        // The fields are placed before the two leading blanks are put in front.
        std::string line = pfQuoteIfSpecial(p.Name());
        // Because the blanks come later, the fields land two columns further right than in the
        // other sections: a c1 of 10 puts the value at column 12.
        line = pfPlaceAtColumn(line, value, c1);
        if (!fuse) {
          std::string upper, lower;
          psTolerances(p, upper, lower);
          line = pfPlaceAtColumn(line, upper, c2);
          line = pfPlaceAtColumn(line, lower, c3);
        }
        return "  " + line + pfNotTestedMark(p.NoTest(), value) + pfCommentField(p, nullptr, false) + ";";
      });
}

// The type table sets no pin limit for inductors, but this section does: one with three pins keeps
// its word, is refused here and is left for UNDEFINED.
void Writer::psWriteInductorSection() {
  WriteSection(
      *this, "INDUCTOR", false, [&](Part& p) { return pfPartInSection(p, "Inductor", 2); },
      [&](Part& p) {
        const std::string value = pfValueText(p);
        std::string upper, lower;
        psTolerances(p, upper, lower);
        const std::string kind = EqualsNoCase(p.PartType(), "VIND") ? " V" : " F";
        std::string line = "  " + pfQuoteIfSpecial(p.Name());
        line = pfPlaceAtColumn(line, value, c1);
        line = pfPlaceAtColumn(line, upper, c2);
        line = pfPlaceAtColumn(line, lower, c3);
        // The second value and the kind share one field; a fixed inductor without a second value
        // shows "1 F".
        line = pfPlaceAtColumn(line, pfInductorSecondValue(p) + kind, c4);
        return line + pfNotTestedMark(p.NoTest(), value) + pfCommentField(p, nullptr, false) + ";";
      });
}

// Writes a state instead of a value. A hidden part is OPEN; otherwise the first device value
// decides.
void Writer::psWriteJumperSection() {
  WriteSection(
      *this, "JUMPER", false, [&](Part& p) { return pfPartInSection(p, "Jumper", 0); },
      [&](Part& p) {
        std::string state;
        if (!p.Visible()) {
          state = "OPEN";
        } else {
          const auto& device = p.Device();
          const auto first = device ? device->MeasuredValue(1) : nullptr;
          // Having no device or no first value counts as closed. A value of 0 or 1000 gives
          // CLOSED, 1500 gives OPEN.
          const bool closed =
              EqualsNoCase(p.PartType(), "RES") || !device || !first || first->Value() <= 1000;
          state = closed ? "CLOSED" : "OPEN";
        }
        std::string line = pfPlaceAtColumn(pfQuoteIfSpecial(p.Name()), state, c1);
        // NP is suppressed because a hidden jumper is already reported as OPEN.
        return "  " + line + (p.NoTest() ? " NT" : "") + pfCommentField(p, nullptr, true) + ";";
      });
}

void Writer::psWriteSwitchSection() {
  WriteSection(
      *this, "SWITCH", false, [&](Part& p) { return pfPartInSection(p, "Switch", 0); },
      [&](Part& p) {
        // A switch without a device counts as not tested, even if its own flag is clear.
        const bool notTested = !p.Device() || p.NoTest();
        return "  " + pfQuoteIfSpecial(p.Name()) + (notTested ? " NT" : "") +
               pfCommentField(p, nullptr, false) + ";";
      });
}

void Writer::psWriteTransistorSection() {
  WriteSection(
      *this, "TRANSISTOR", false, [&](Part& p) { return pfPartInSection(p, "Transistor", 3); },
      [&](Part& p) { return PolarityLine(*this, p, "PNP", true); });
}

// Limited to two pins although the type table sets no limit, so a zener with more pins is left for
// UNDEFINED.
void Writer::psWriteZenerSection() {
  WriteSection(
      *this, "ZENER", false, [&](Part& p) { return pfPartInSection(p, "Zener", 2); },
      [&](Part& p) {
        std::string upper, lower;
        psTolerances(p, upper, lower);
        std::string line = "  " + pfQuoteIfSpecial(p.Name());
        line = pfPlaceAtColumn(line, pfValueText(p), c1);
        line = pfPlaceAtColumn(line, upper, c2);
        line = pfPlaceAtColumn(line, lower, c3);
        return line + pfCommentField(p, nullptr, false) + ";";
      });
}

// Takes parts of any pin count from two up, including resistors, diodes or transistors whose pin
// count exceeded their table limit. The line has no columns, only marks in a fixed order: NT, BT,
// TJ, LIB AUTO.
void Writer::psWritePinLibrarySection() {
  WriteSection(
      *this, "PIN LIBRARY", false, [&](Part& p) { return pfPartInSection(p, "Pin Library", 0); },
      [&](Part& p) {
        std::string line = "  " + pfQuoteIfSpecial(p.Name());
        if (p.NoTest()) line += " NT";
        if (const PartTest* library = pfPartTestByKey(p, qviPartTestType::qvPTTLibrary);
            library && library->BackTrace())
          line += " BT";
        PartTest* testJet = pfPartTestByKey(p, qviPartTestType::qvPTTTestJet);
        if (testJet) {
          line += "  TJ";
          // The test is asked whether it has TestJet data before its method is read.
          if (testJet->pfHasTestJet() && testJet->TestJet().Method() == qviTestJetMethod::qvTJAutoSelection)
            line += " LIB AUTO";
        }
        // The comment brings its own leading blank, so it ends up two blanks behind the marks.
        const std::string comment = pfCommentField(p, testJet, false);
        if (!comment.empty())
          line += " " + comment;
        else if (line.find(" NT") == std::string::npos)
          line += "  NT";
        return line + ";";
      });
}

// Collects visible, connectable parts that no section has written, such as a one-pin part or an
// unknown type. Hidden parts that were not written earlier get no line at all.
void Writer::psWriteUndefinedSection() {
  WriteSection(
      *this, "UNDEFINED", false, [&](Part& p) { return !partTable[&p].written && pfIsListedPart(p); },
      [&](Part& p) {
        // NT is fixed here and does not depend on the part's flag.
        std::string line = pfPlaceAtColumn("  " + pfQuoteIfSpecial(p.Name()), "NT", c1);
        const std::string comment = pfCommentField(p, nullptr, false);
        if (!comment.empty()) line += " " + comment;
        return line + ";";
      });
}

}  // namespace qsb::cv3070
