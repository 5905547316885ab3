// The inspection report writer: NDF names with the character substitutions and the shortened
// names, and the column reports (format, nets, nails, parts, pins) of a small board.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/base/program_state.h"
#include "app/testers/inspection_export.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using InspectionExportTest = TestersTest;

TEST_F(InspectionExportTest, NamesAndSubstitutions) {
  clsInspectionExport writer;
  const struct {
    const char* raw;
    const char* name;
  } names[] = {{"R1+", "R1Plus_"}, {"U1-A.3", "U1_A_3"}, {"", ""}, {"A b\"c|d~e", "A_b_c_d_e"}, {"X!=?{}", "X!=?{}"}};
  for (const auto& n : names) EXPECT_EQ(writer.FormatNDFName(n.raw), n.name) << n.raw;
  writer.PrintCharacterSubstitutions(0, kInspectionPreview);
  ASSERT_EQ(writer.PreviewLines().size(), 27u);
  EXPECT_EQ(writer.PreviewLines()[0], "\" <-> _");
  EXPECT_EQ(writer.PreviewLines()[10], "+ <-> Plus_");
  std::string c, s;
  writer.GetCharacterSubs(11, c, s);
  EXPECT_EQ(c, "+");
  writer.EditCharacterSubstitutions(11, "P");
  EXPECT_EQ(writer.FormatNDFName("R1+"), "R1P");
  EXPECT_THROW(writer.EditCharacterSubstitutions(28, "x"), std::out_of_range);
  // A new writer starts from the default rows again.
  clsInspectionExport other;
  EXPECT_EQ(other.FormatNDFName("R1+"), "R1Plus_");
  EXPECT_EQ(clsInspectionExport::NDF_CBName(*std::make_shared<qsb::Product>()->CircuitBoards().Add("MAIN")),
            "MAIN_1");
}

TEST_F(InspectionExportTest, ShortenedNames) {
  clsInspectionExport writer;
  writer.MaxNameLength = 25;
  const std::string exact(25, 'P');
  EXPECT_EQ(writer.FormatNDFPackageName(exact), exact);
  const std::string a = "SOIC127P600X175_8N_VARIANT_A", b = "SOIC127P600X175_8N_VARIANT_B";
  EXPECT_EQ(writer.FormatNDFPackageName(a), "SOIC127P600X175_8N_VAR_1");
  EXPECT_EQ(writer.FormatNDFPackageName(b), "SOIC127P600X175_8N_VAR_2");
  EXPECT_EQ(writer.FormatNDFPackageName(a), "SOIC127P600X175_8N_VAR_1");
  // Packages and parts keep lists of their own; a plus sign can push a name over the limit.
  EXPECT_EQ(writer.FormatNDFPartName("SOIC127P600X175_8N_VARIANT+"), "SOIC127P600X175_8N_VAR_1");
  writer.psPrintShortenedPackages(kInspectionPreview, 0);
  EXPECT_EQ(writer.PreviewLines(), (std::vector<std::string>{"# Renamed Packages (Max 25 Characters)",
                                                             "# " + a + " : SOIC127P600X175_8N_VAR_1",
                                                             "# " + b + " : SOIC127P600X175_8N_VAR_2", ""}));
  // A candidate another written name has is passed over; the suffix never passes the limit.
  clsInspectionExport small;
  small.MaxNameLength = 4;
  EXPECT_EQ(small.FormatNDFPartName("A_1"), "A_1");
  EXPECT_EQ(small.FormatNDFPartName("ABCDE"), "A_2");
  std::string last;
  for (int i = 0; i < 9; ++i) last = small.FormatNDFPartName("ABCDEF" + std::to_string(i));
  EXPECT_EQ(last, "A_11");
  clsInspectionExport none;
  EXPECT_EQ(none.FormatNDFPartName(std::string(40, 'x')), std::string(40, 'x'));
  none.psPrintShortenedParts(kInspectionPreview, 0);
  EXPECT_TRUE(none.PreviewLines().empty());
}

struct IetBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("IEB");
  IetBoard() {
    board->SetName("IEB");
    for (int i = 1; i <= 11; ++i) board->Nets()->Add("N" + std::to_string(i));
    auto gnd = board->Nets()->Add("GND");
    gnd->SetClass(qsb::qviGCNetClass::qvNCGround);
    auto vcc = board->Nets()->Add("VCC");
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    set->TPAddWithNet(5, "T5", 1.25f, 0.3f, qsb::qviSides::qvTop, 0.05f, gnd->ID());
    set->TPAddWithNet(17, "T17", 2, 2, qsb::qviSides::qvBottom, 0.05f, vcc->ID());
    set->TPAddWithNet(18, "T18", 3, 2, qsb::qviSides::qvBottom, 0.05f, vcc->ID());
    set->TPAddWithNet(19, "T19", 3, 3, qsb::qviSides::qvBottom, 0.05f, 999);
    auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 0.5f, 0.25f);
    u1->PinAdd1("1", 0.5f, 0.25f, qsb::qviSides::qvTop, vcc->ID(), qsb::qviAccessType::qvATAccessible,
                qsb::qviPinConnect::qviPMNone);
    u1->PinAdd1("LONGPIN", 0.75f, 0.25f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
                qsb::qviPinConnect::qviPMNone);
    u1->PinAdd1("3", 1.0f, 0.25f, qsb::qviSides::qvTop, gnd->ID(), qsb::qviAccessType::qvATAccessible,
                qsb::qviPinConnect::qviPMNone);
    board->Parts()->Add("NOPINS", qsb::qviSides::qvBottom, 1, 1);
  }
};

// The nails columns are fixed: a net name longer than its 24 places is written whole but pushes
// "V" (and from 30 characters on "PIN") out, and a reader by columns would cut it to a wrong
// net. Every such net is named, each once, in one warning; a name exactly as long as the
// column is not.
TEST_F(InspectionExportTest, NailsNamesTheNetsLongerThanTheirColumn) {
  IetBoard b;
  const std::string fits(24, 'F'), longer = "unconnected-(U301-A0-Pad106)",
                                   longest = "Net-(U102-TCLK{slash}PSTCLK{slash}CLKOUT)";
  auto* set = b.board->Fixtures()->Item("MFK|").get();
  int32_t tp = 30;
  for (const std::string& name : {fits, longer, longest, longer}) {
    auto net = b.board->Nets()->Add(name);
    set->TPAddWithNet(tp++, "T", 1, 1, qsb::qviSides::qvTop, 0.05f, net->ID());
  }
  clsInspectionExport writer;
  writer.PrintNailsReport(b.board.get(), 0, kInspectionPreview);
  const auto& lines = writer.PreviewLines();
  const auto line = [&](const std::string& nail) {
    return *std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.rfind(nail + " ", 0) == 0; });
  };
  EXPECT_EQ(line("$30").substr(59), fits + " V    PIN");
  EXPECT_EQ(line("$31").substr(59), longer + "  PIN") << "the name whole, V left out";
  EXPECT_EQ(line("$32").substr(59), longest);
  EXPECT_EQ(writer.Warnings(),
            (std::vector<std::string>{
                "Nails: net names longer than their column of 24 (a reader by columns cuts them; the "
                "fields after them left out): " +
                    longer + ", " + longest}));
}

TEST_F(InspectionExportTest, ColumnReports) {
  IetBoard b;
  ASSERT_EQ(b.board->Nets()->Item("GND")->ID(), 12);
  clsInspectionExport writer;
  writer.dateText = "2026-12-18 10:00:00";
  std::vector<int32_t> progress;
  writer.progress = [&](int32_t, int32_t value, bool) { progress.push_back(value); };
  writer.PrintNailsReport(b.board.get(), 0, kInspectionPreview);
  const auto& nails = writer.PreviewLines();
  ASSERT_EQ(nails.size(), 10u);
  EXPECT_EQ(nails[0], "IEB   Quorvex (R) Nails Report");
  EXPECT_EQ(nails[4], "Nail     X         Y         Type Grid T/B       Net       Net Name                 Virtual");
  EXPECT_EQ(nails[6], "$5       1.25      0.3       1    @    (T)       #12       GND                      V    PIN");
  EXPECT_EQ(nails[9], "$19      3         3         1    @    (B)                                          V    PIN");
  // "Virtual" passes the column of "Pin/Via": the heading goes without it, as it always does,
  // and that is no field of the report left out.
  EXPECT_TRUE(writer.Warnings().empty()) << writer.Warnings().front();

  writer.ClearPreview();
  writer.PrintPinsReport(b.board.get(), 0, kInspectionPreview);
  const auto& pins = writer.PreviewLines();
  const auto u1 = std::find(pins.begin(), pins.end(), "Part U1   (T)");
  ASSERT_NE(u1, pins.end());
  EXPECT_EQ(*(u1 + 2), "1     1       0.5       0.25      1      VCC         17,18");
  EXPECT_EQ(*(u1 + 3), "2     2       0.75      0.25      1                  0");
  EXPECT_EQ(std::count(pins.begin(), pins.end(), "Part NOPINS   (B)"), 0);
  EXPECT_EQ(writer.PreviewItems()[static_cast<size_t>(u1 - pins.begin())], b.board->Parts()->Item("U1")->ID());

  writer.ClearPreview();
  writer.PrintNetsReport(b.board.get(), 0, kInspectionPreview);
  const auto& nets = writer.PreviewLines();
  EXPECT_EQ(nets[1], "Net Listing   13     2026-12-18 10:00:00");
  const auto gnd = std::find(nets.begin(), nets.end(), "#12   (P)  GND");
  ASSERT_NE(gnd, nets.end());
  EXPECT_EQ(*(gnd + 1), "U1.3");
  EXPECT_EQ(nets[3], "");  // N1 has no pins: one empty line

  writer.ClearPreview();
  writer.PrintFormatReport(b.board.get(), 0, kInspectionPreview);
  EXPECT_EQ(writer.PreviewLines().size(), 8u);  // no outline: the header lines only
  EXPECT_EQ(writer.PreviewLines()[4], "User Datum  X  0,  Y  0,  Rotation  0.0");

  writer.ClearPreview();
  writer.PrintPartsReport(b.board.get(), 0, kInspectionPreview, "Part");
  const auto& parts = writer.PreviewLines();
  EXPECT_EQ(parts[5].substr(0, 4), "Part");
  const auto partLine = std::find_if(parts.begin(), parts.end(), [](const std::string& l) { return l.rfind("U1 ", 0) == 0; });
  ASSERT_NE(partLine, parts.end());
  EXPECT_EQ(partLine->substr(46, 3), "(T)");

  // To a file: the same lines, written whole.
  platform::MemoryTextWriter memory;
  writer.SetFile(1, &memory);
  writer.PrintNailsReport(b.board.get(), 1, kInspectionFile);
  EXPECT_NE(memory.Text().find("$5       1.25      0.3"), std::string::npos);
  EXPECT_THROW(writer.PrintNailsReport(b.board.get(), 2, kInspectionFile), std::runtime_error);
  EXPECT_FALSE(progress.empty());
}

// Datum takes axis 1 (X) and 2 (Y) only: another axis reads 0 and a write to it changes neither.
// MinValue is 0, 0 in a new writer; axis 1 is X and every other axis Y, for reading and setting.
TEST_F(InspectionExportTest, DatumAndMinValueByAxis) {
  clsInspectionExport writer;
  EXPECT_FLOAT_EQ(writer.MinValue(1), 0);
  EXPECT_FLOAT_EQ(writer.MinValue(2), 0);
  writer.SetDatum(1, 1.5f);
  writer.SetDatum(2, 2.5f);
  for (int axis : {0, 3, -1}) {
    SCOPED_TRACE(axis);
    writer.SetDatum(axis, 9);
    EXPECT_FLOAT_EQ(writer.Datum(axis), 0);
    EXPECT_FLOAT_EQ(writer.Datum(1), 1.5f);
    EXPECT_FLOAT_EQ(writer.Datum(2), 2.5f);
  }
  writer.SetMinValue(1, 0.25f);
  writer.SetMinValue(7, 0.75f);
  EXPECT_FLOAT_EQ(writer.MinValue(1), 0.25f);
  EXPECT_FLOAT_EQ(writer.MinValue(2), 0.75f);
  EXPECT_FLOAT_EQ(writer.MinValue(0), 0.75f);
  // The report origin is the datum: the nails report measures from it.
  IetBoard b;
  writer.PrintNailsReport(b.board.get(), 0, kInspectionPreview);
  EXPECT_EQ(writer.PreviewLines()[6].substr(0, 20), "$5       -0.25     -");
}

// The pins report takes the board's first test-point set, whichever set is current and wherever
// the main set stands; the current set stays as it was.
TEST_F(InspectionExportTest, ThePinsReportListsTheFirstSetsNails) {
  IetBoard b;
  auto& sets = *b.board->Fixtures();
  auto first = sets.Add("ALT|", "ALT|");
  // The main set moved behind "ALT|".
  sets.Remove("MFK|");
  auto moved = sets.Add("MFK|", "MFK|");
  moved->TPAddWithNet(17, "T17", 2, 2, qsb::qviSides::qvBottom, 0.05f, b.board->Nets()->Item("VCC")->ID());
  first->TPAddWithNet(41, "T41", 2, 2, qsb::qviSides::qvBottom, 0.05f, b.board->Nets()->Item("VCC")->ID());
  sets.SetCurrent(moved);
  ASSERT_EQ(sets.Item(1), first);
  clsInspectionExport writer;
  writer.PrintPinsReport(b.board.get(), 0, kInspectionPreview);
  const auto& pins = writer.PreviewLines();
  const auto u1 = std::find(pins.begin(), pins.end(), "Part U1   (T)");
  ASSERT_NE(u1, pins.end());
  EXPECT_EQ(*(u1 + 2), "1     1       0.5       0.25      1      VCC         41");
  EXPECT_EQ(sets.Current(), moved);
}

}  // namespace
}  // namespace qx::test
