// The 3070 board file writer: field texts, golden files of an empty board and of a board with a
// part in every section, and what a save leaves in the board.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/tests.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/exports/exports_state.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/cv3070_board.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

// Reads in binary mode so that CR LF line ends reach the comparisons unchanged. A file that cannot
// be opened gives an empty string, so a missing golden file shows up as a text mismatch.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The section word depends on the type and the pin count together: CAP with 2 pins is a Capacitor,
// with 3 it falls to Pin Library. Case is ignored and the whole type must match, so PFETX gives an
// empty word although PFET is known, while OTHER has a word of its own, Undefined.
TEST(CV3070FieldsTest, SectionWordsQuotingAndColumns) {
  const std::tuple<const char*, int32_t, const char*> words[] = {{"CAP", 2, "Capacitor"},
                                                                 {"cap", 3, "Pin Library"},
                                                                 {"RES", 2, "Resistor"},
                                                                 {"FABRES", 4, "Pin Library"},
                                                                 {"VRES", 3, "Potentiometer"},
                                                                 {"RPCK", 2, "Pin Library"},
                                                                 {"LED", 2, "Diode"},
                                                                 {"DIODE", 3, "Pin Library"},
                                                                 {"FUSE", 5, "Fuse"},
                                                                 {"JUMPER", 2, "Jumper"},
                                                                 {"VIND", 2, "Inductor"},
                                                                 {"XTAL", 2, "Crystal"},
                                                                 {"PFET", 3, "FET"},
                                                                 {"NJFET", 4, "Pin Library"},
                                                                 {"NPN", 3, "Transistor"},
                                                                 {"PNP", 4, "Pin Library"},
                                                                 {"ZENER", 2, "Zener"},
                                                                 {"SWITCH", 4, "Switch"},
                                                                 {"CONN", 40, "Connector"},
                                                                 {"OPAMP", 8, "Pin Library"},
                                                                 {"OTHER", 2, "Undefined"},
                                                                 {"PFETX", 2, ""},
                                                                 {"", 2, ""}};
  for (const auto& [type, pins, word] : words)
    EXPECT_EQ(pfSectionWord(type, pins), word) << type << " " << pins;

  // A hyphen forces quotes only at the start of a name: R-1 stays bare, -R1 is quoted.
  const std::pair<const char*, const char*> names[] = {
      {"R-1", "R-1"},   {"-R1", "\"-R1\""},   {"R.1", "\"R.1\""}, {"R1,2", "\"R1,2\""}, {"R 1", "\"R 1\""},
      {"A*", "\"A*\""}, {"A\\B", "\"A\\B\""}, {"A/B", "\"A/B\""}, {"~RST", "\"~RST\""}, {"N#1", "\"N#1\""}};
  for (const auto& [name, text] : names) EXPECT_EQ(pfQuoteIfSpecial(name), text) << name;

  // With W = 5 the columns are 11, 19, 25 and 31; a passed column takes the field after a blank.
  EXPECT_EQ(pfPlaceAtColumn("  R12", "4.7k", 11), "  R12     4.7k");
  // Columns count from 1. The text is already 19 characters long, so column 19 is taken and the
  // field follows after a single blank.
  EXPECT_EQ(pfPlaceAtColumn("  R12     123456789", "5", 19), "  R12     123456789 5");
  // An empty field adds no padding either, so the line gets no trailing blanks.
  EXPECT_EQ(pfPlaceAtColumn("  R12", "", 19), "  R12");

  EXPECT_EQ(pfNodeNames("U1", "3", ""), (std::vector<std::string>{"U1.3"}));
  // Each entry of the comma list gives one node, with the blank after the comma dropped. The
  // suffix goes behind the closing quote, not inside it.
  EXPECT_EQ(pfNodeNames("\"U 1\"", "3", "A, B"), (std::vector<std::string>{"\"U 1\"_A.3", "\"U 1\"_B.3"}));
}

// A plain number is rescaled and gets a suffix (4700 to 4.7K, 0.5 to 500m), while a number that
// already has one keeps its scale (1,000pF to 1000p). A letter inside the digits stands for the
// decimal point, as in 4K7 and 1R5. Text without a number gives the mark "**". The case of M and m
// must survive, since they are different multipliers.
TEST(CV3070FieldsTest, ValueTextsOnEveryMachine) {
  const std::pair<const char*, const char*> texts[] = {
      {"4700", "4.7K"}, {"4K7", "4.7k"}, {"4k7", "4.7k"},       {"100nF", "100n"}, {"10 kOhm", "10k"},
      {"1,5", "15"},    {"1R5", "1.5"},  {"10R", "10"},         {"", "**"},        {"ABC", "**"},
      {"-5V", "-5"},    {"5-", "5"},     {"2.2uF", "2.2u"},     {"1M", "1M"},      {"1m", "1m"},
      {"47pF", "47p"},  {"0", "0"},      {"1.05E-06", "1.05u"}, {"1E3", "1K"},     {"0.5", "500m"},
      {"2,200", "2.2K"}, {"1,000pF", "1000p"}};
  for (const auto& [text, cleaned] : texts) EXPECT_EQ(pfCleanValueText(text), cleaned) << text;
  // Numbers never give an exponent form, whatever the machine's decimal separator.
  platform::Services().decimalSeparator = ',';
  // The same text gave 15 in the table above, where the separator was the point.
  EXPECT_EQ(pfCleanValueText("1,5"), "1.5");
  EXPECT_EQ(pfCleanNumberText(1.05e-6), "1.05u");
  EXPECT_EQ(pfCleanNumberText(4700.0), "4.7K");
  // The separator is shared by the whole process, so it has to be put back or later tests would
  // read commas differently.
  platform::Services().decimalSeparator = '.';
  EXPECT_EQ(pfCleanNumberText(0.0), "0");
  EXPECT_EQ(pfCleanNumberText(-0.63), "-630m");
  // The first argument forces the NT mark whatever the value is; without it only the unknown value
  // "**" is marked.
  EXPECT_EQ(pfNotTestedMark(false, "5"), "");
  EXPECT_EQ(pfNotTestedMark(false, "**"), " NT");
  EXPECT_EQ(pfNotTestedMark(true, "5"), " NT");
}

class CV3070WriterTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    dir = folder_.Path();
    ASSERT_FALSE(dir.empty());
    // Shares the sample's board rather than copying it, so a later sample.Build() fills the board
    // the tests look at. Without that call the board stays empty.
    board = sample.board;
  }
  void TearDown() override { test::LibraryTest::TearDown(); }
  // Saves through the public SaveAs and returns the file's text with the date in the header
  // replaced, since a golden file would otherwise match on one day only. The pattern stops before
  // CR or LF, so the line end is kept. The result of SaveAs is not passed on, and calls with the
  // same name reuse the same path.
  std::string Written(const std::string& name = "board") {
    const std::string path = (dir / name).string();
    board->SaveAs(path, qvSaveCircuitBoardAs::qvSCBAs3070Board);
    return std::regex_replace(Contents(path), std::regex("FORMAT       [^\r\n]*"), "FORMAT       DATE");
  }
  void ExpectGolden(const std::string& text, const std::string& name) {
    const std::string golden = std::string(QUORVEX_TEST_DATA) + "/cv3070/" + name;
    // When the variable is set, to whatever value, the golden file is rewritten from the current
    // text. The stream is a temporary that closes at the end of the statement, so the comparison
    // below already reads the new contents.
    if (std::getenv("QUORVEX_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
    EXPECT_EQ(text, Contents(golden));
  }
  // Callers dereference the result without a check, so the name must belong to a part of the built
  // sample.
  std::shared_ptr<qsb::Part> P(const std::string& name) { return board->Parts()->Item(name); }

  test::CV3070Board sample;
  quorvex::test::TempFolder folder_{"qx_3070"};
  std::filesystem::path dir;
  std::shared_ptr<CircuitBoard> board;
};

TEST_F(CV3070WriterTest, EmptyBoardMatchesTheGoldenFile) {
  const std::string text = Written();
  ExpectGolden(text, "empty_board.txt");
  // Every line ends with CR LF.
  EXPECT_EQ(std::regex_search(text, std::regex("[^\r]\n")), false);
  // Written() drops the result of SaveAs, so the shared save status is what tells here that the
  // save finished.
  EXPECT_EQ(State().saveStatus, qviFileStatus::qvFSDone);
}

TEST_F(CV3070WriterTest, BoardWithEverySectionMatchesTheGoldenFile) {
  sample.Build();
  ExpectGolden(Written(), "sections_board.txt");
}

TEST_F(CV3070WriterTest, FieldTextsOfParts) {
  sample.Build();
  std::string upper, lower;
  EXPECT_EQ(pfValueText(*P("R1")), "4.7k");  // device 4700
  psTolerances(*P("R1"), upper, lower);
  // Joining both limits with a bar checks them in one comparison and also catches upper and lower
  // being swapped.
  EXPECT_EQ(upper + "|" + lower, "5|5");
  EXPECT_EQ(pfValueText(*P("R2")), "4.7k");  // Value 4K7
  psTolerances(*P("R2"), upper, lower);
  EXPECT_EQ(upper + "|" + lower, "5|10");  // Tolerance 5%,10%
  psTolerances(*P("C2"), upper, lower);
  EXPECT_EQ(upper + "|" + lower, "**|**");
  psDiodeLimits(*P("D1"), upper, lower);
  // The limits lie 10 percent to each side of 700m.
  EXPECT_EQ(upper + "|" + lower, "770m|630m");
  psDiodeLimits(*P("D2"), upper, lower);  // a DIODE of 12 V gives no limits
  EXPECT_EQ(upper + "|" + lower, "**|**");
  psDiodeLimits(*P("Z1"), upper, lower);  // a micro value: no exponent form
  EXPECT_EQ(upper + "|" + lower, "1.05u|950n");
  EXPECT_EQ(pfInductorSecondValue(*P("L1")), "0.25");
  EXPECT_EQ(pfInductorSecondValue(*P("L2")), "1");
  // A part number is cut to 24 characters before its blanks go; "/" becomes ",".
  P("R3")->SetBOM("AB CD/EF GH IJ KL MN OP QR ST");
  // The order matters: the first 24 characters end with the blank after OP, so QR and ST are lost.
  // Were the blanks removed first, the remaining 21 characters would all fit.
  EXPECT_EQ(pfCommentField(*P("R3"), nullptr, false), " PN\"ABCD,EFGHIJKLMNOP\"");
  P("R3")->SetVisible(false);
  EXPECT_EQ(pfCommentField(*P("R3"), nullptr, false), " NP PN\"ABCD,EFGHIJKLMNOP\"");
  // With the last argument true the NP mark of an invisible part is left out.
  EXPECT_EQ(pfCommentField(*P("R3"), nullptr, true), " PN\"ABCD,EFGHIJKLMNOP\"");
  EXPECT_EQ(pfCommentField(*P("U1"), nullptr, false), " PN\"LOGIC4\"");  // the device's part name first
  // Clears the part number and shows the part again, so that the field below holds nothing but the
  // failure message, cut from 50 characters to 40.
  P("R3")->SetBOM("");
  P("R3")->SetVisible(true);
  auto test = std::make_shared<PartTest>();
  test->SetFailureMessage(std::string(50, 'm'));
  EXPECT_EQ(pfCommentField(*P("R3"), test.get(), false), " \"" + std::string(40, 'm') + "\"");
}

TEST_F(CV3070WriterTest, SavingLeavesTheBoardAsItWasButNamesBeads) {
  sample.Build();
  // Unnamed beads on a net: BD and BDV numbered above the names the board holds.
  Layer& top = *board->Layers()->pfGetTopTraceLayer();
  const int32_t gnd = board->Nets()->Item("GND")->ID();
  const int32_t circle = sample.circle;
  auto add = [&](float x, int32_t net, const char* label, const char* name, int32_t type) {
    top.pfAddPad(x, 5.0f, circle, net, 0, 0, 0, label, name, type, 0);
    // The new pad is the last one and pads are numbered from 1, so the count is its number.
    return top.PadCount();
  };
  const int32_t named = add(5.0f, gnd, "Bead", "BD7", 8);
  const int32_t bead = add(5.5f, gnd, "Bead", "", 8);
  const int32_t beadVia = add(6.0f, gnd, "Bead Via", "", 9);
  const int32_t offNet = add(6.5f, 0, "Bead", "", 8);
  // Bead vias continue from this counter, so the next one is BDV4. Plain beads continue after BD7,
  // the highest such name added above.
  ExportsState().beadViaCounter3070 = 3;
  // This first save names the beads. It has to come before the "before" snapshot, or the new names
  // would show as a difference between the two XML files.
  Written();
  EXPECT_EQ(top.PadName(named), "BD7");
  EXPECT_EQ(top.PadName(bead), "BD8");
  EXPECT_EQ(top.PadName(beadVia), "BDV4");
  // A bead on net 0 belongs to no net and stays unnamed.
  EXPECT_EQ(top.PadName(offNet), "");

  // With the beads named, a save changes nothing of the board: no part's tag or fixture type
  // (the tooling part T1), no pad type, no supply number.
  const auto supply = board->Nets()->Item("VCC")->Power();
  ASSERT_TRUE(supply);
  EXPECT_EQ(supply->ID(), 0);
  const std::string before = (dir / "before.xml").string(), after = (dir / "after.xml").string();
  board->SaveAs(before, qvSaveCircuitBoardAs::qvSCBAsQuorvexXML);
  const std::string second = Written();
  board->SaveAs(after, qvSaveCircuitBoardAs::qvSCBAsQuorvexXML);
  EXPECT_EQ(Contents(before), Contents(after));
  EXPECT_EQ(Written(), second);
  // The file numbers the supply 1, yet the supply's own number is still 0 after the saves.
  EXPECT_EQ(supply->ID(), 0);
  EXPECT_NE(second.find("  VCC Supply 1 At 5 Volts, 0.5 Amps;"), std::string::npos);
  EXPECT_EQ(P("T1")->FixtureType(), qviPartFixtureType::qvPFTNone);
  EXPECT_EQ(P("T1")->Tag(), "");
  // The tooling part stays out of CONNECTIONS, UNDEFINED and DEVICES; the other test point
  // part is in all three.
  EXPECT_EQ(second.find("T1"), std::string::npos);
  EXPECT_NE(second.find("    T2.1"), std::string::npos);
  EXPECT_NE(second.find("  T2"), std::string::npos);
}

// A comma in a value text is the decimal point only where the machine's decimal separator is the
// comma; elsewhere it groups thousands and is dropped.
TEST_F(CV3070WriterTest, ValueCommasFollowTheMachinesDecimalSeparator) {
  sample.Build();
  P("R2")->SetValue("2,200");
  // The blank that ends each expected text matters: it keeps "2.2 " from matching "2.2K ".
  const struct {
    char separator;
    const char* r2;
    const char* r10;
  } cases[] = {{'.', "  R2     2.2K ", "  \"R 10\" 15 "}, {',', "  R2     2.2 ", "  \"R 10\" 1.5 "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.separator);
    platform::Services().decimalSeparator = c.separator;
    const std::string text = Written();
    platform::Services().decimalSeparator = '.';
    EXPECT_NE(text.find(c.r2), std::string::npos);
    EXPECT_NE(text.find(c.r10), std::string::npos);
  }
}

TEST_F(CV3070WriterTest, HeaderGivesTodaysDate) {
  // Reads the file directly, because Written() replaces the very date that is checked here.
  const std::string path = (dir / "dated").string();
  ASSERT_TRUE(board->SaveAs(path, qvSaveCircuitBoardAs::qvSCBAs3070Board));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  EXPECT_NE(Contents(path).find("!CORVANE 3070 BOARD CONFIGURATION FORMAT       " + std::string(today) + "\r\n"),
            std::string::npos);
}

// A writer whose Nth write fails: wherever the file breaks off, the save fails rather than
// going on with the next step and reporting a short file as written.
class FailingWriter final : public platform::TextWriter {
 public:
  explicit FailingWriter(int64_t failAt) : failAt_(failAt) {}
  void Write(std::string_view) override {
    // Only the write with this number throws and later ones succeed. Code that swallowed the error
    // and went on would therefore end normally and be noticed by the test.
    if (++writes_ == failAt_) throw platform::Error(57, "test", "Device I/O error");
  }
  int64_t Writes() const { return writes_; }

 private:
  int64_t failAt_;
  int64_t writes_ = 0;
};

TEST_F(CV3070WriterTest, AFailedWriteFailsTheSave) {
  sample.Build();
  // Writes are counted from 1, so -1 is never reached and this writer only counts.
  FailingWriter counter(-1);
  gsWrite3070BoardText(*board, counter);
  // Guards the loop below, which would pass without testing anything if the count were 0.
  ASSERT_GT(counter.Writes(), 100);
  for (int64_t n = 1; n <= counter.Writes(); ++n) {
    FailingWriter failing(n);
    EXPECT_THROW(gsWrite3070BoardText(*board, failing), platform::Error) << "write " << n;
  }
}

TEST_F(CV3070WriterTest, FailedSavesReportAndKeepTheOldFile) {
  sample.Build();
  // The folder "missing" does not exist, so the file cannot be created. The failure comes back as
  // false, not as an exception.
  EXPECT_FALSE(gsWrite3070Board(*board, (dir / "missing" / "board").string()));
  const std::string path = (dir / "kept").string();
  std::ofstream(path, std::ios::binary) << "old";
  // Without write permission on the folder no file can be created or renamed in it, although
  // "kept" itself remains writable.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool written = gsWrite3070Board(*board, path);
  // Permissions come back before the checks, so that the temporary folder can be emptied however
  // they turn out.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(written);
    EXPECT_EQ(Contents(path), "old");
  }
}

}  // namespace
}  // namespace qsb
