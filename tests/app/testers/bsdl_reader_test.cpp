// The BSDL reader: a hand-written device file with every construct read, the standard packages
// refused, broken copies with their exact entries and lines, and the port and pin rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/testers/bs_part.h"
#include "app/testers/bsdl_reader.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

using BST = qsb::qviBoundaryScanType;
using Texts = std::vector<std::string>;

// Read in binary so that tabs and line ends reach the edited copies unchanged. If the file cannot
// be opened the result is empty, and Edited then reports its chunk as missing.
std::string BsdlSample() {
  std::ifstream in(std::string(QUORVEX_TEST_DATA) + "/testers/bsdl/scan16.bsd", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The texts carry line, severity and message together, so one comparison checks all three. An
// entry that belongs to no line starts directly with its severity, as in "error: the file is
// empty".
Texts EntryTexts(const std::vector<BSDLEntry>& entries) {
  Texts out;
  for (const auto& e : entries) out.push_back(e.Text());
  return out;
}

class BsdlReaderTest : public ::testing::Test {
 protected:
  // Loads the text through a file, as the command does.
  bool LoadText(clsBSPart& part, const std::string& text) {
    // The counter gives each load its own name, f1.bsd, f2.bsd and so on, so one test can load
    // several copies.
    const auto path = folder.Path() / ("f" + std::to_string(++files) + ".bsd");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path, std::ios::binary) << text;
    return part.Load(path.string());
  }
  // The sample with one chunk of text replaced (which must be there).
  static std::string Edited(const std::string& from, const std::string& to) {
    std::string text = BsdlSample();
    // Only the first occurrence is replaced. If the chunk is missing the test is marked as failed
    // and the sample comes back unedited, so an outdated edit cannot pass unnoticed.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  quorvex::test::TempFolder folder{"quorvex_bsdl"};
  int files = 0;
};

TEST_F(BsdlReaderTest, DeviceFileGivesPortsTypesAndThePinsOfTheDefaultPackage) {
  clsBSPart part;
  ASSERT_TRUE(LoadText(part, BsdlSample()));
  EXPECT_TRUE(part.Entries().empty()) << ::testing::PrintToString(EntryTexts(part.Entries()));
  EXPECT_EQ(part.PinMapName(), "SOIC16");
  // The rows stand in the order in which the file declares its ports, because they are compared by
  // position. A vector port lists its pins in pin map order.
  struct Want {
    const char* name;
    BST type;
    Texts pins;
  } const want[] = {
      {"TDI", BST::qvBSTTDI, {"A1"}},
      {"TMS", BST::qvBSTTMS, {"A2"}},
      {"TCK", BST::qvBSTTCK, {"A3"}},
      {"TDO", BST::qvBSTTDO, {"A4"}},
      {"CLK_OUT", BST::qvBSTIn, {"B1"}},  // the mode after the colon, not "out" in the name
      {"D_BUS", BST::qvBSTInOut, {"B2", "B3"}},
      {"Q_BUS", BST::qvBSTInOut, {"B4", "C1"}},
      {"OE_N", BST::qvBSTBuffer, {"C2"}},
      {"TRST_N", BST::qvBSTRST, {"C4"}},  // the attribute wins over the mode
      {"VCC", BST::qvBSTLinkage, {"C3"}},
      {"DATA", BST::qvBSTOut, {"D1", "D2", "D3", "D4"}},
  };
  // Fatal on a mismatch, since the loop below walks the table and the ports in step.
  ASSERT_EQ(part.Ports().Count(), static_cast<int32_t>(std::size(want)));
  int32_t i = 0;
  for (const Want& w : want) {
    auto port = part.Ports().Item(++i);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->Name(), w.name);
    EXPECT_EQ(port->PortType(), w.type) << w.name;
    EXPECT_EQ(port->Pins(), w.pins) << w.name;
  }
  // Seven of the eleven ports have one pin each, the two-bit buses D_BUS and Q_BUS... add four,
  // and DATA adds four.
  EXPECT_EQ(part.PinCount(), 16);
  EXPECT_TRUE(part.Ports().Item(std::string_view("clk_out")));  // names in any case
  // Both package maps are kept in the description, though only the one named by the default gives
  // the ports their pins.
  ASSERT_EQ(part.Description().pinMaps.size(), 2u);
  EXPECT_EQ(part.Description().pinMaps[0].entries[0].line, 23);  // entries on the constant's own line
  EXPECT_EQ(part.Description().pinMaps[1].entries[9].line, 30);
}

TEST_F(BsdlReaderTest, WithoutADefaultTheFirstPinMapGivesThePinsWithAWarning) {
  clsBSPart part;
  // A warning does not fail the load. The pins now come from DIP16, so DATA has 13 to 16 where the
  // SOIC16 map gives D1 to D4.
  EXPECT_TRUE(LoadText(part, Edited("string := \"SOIC16\"", "string")));
  EXPECT_EQ(EntryTexts(part.Entries()), (Texts{"Line 23: warning: no PHYSICAL_PIN_MAP default: the pins of DIP16 are used"}));
  EXPECT_EQ(part.Ports().Item(std::string_view("DATA"))->Pins(), (Texts{"13", "14", "15", "16"}));
  EXPECT_EQ(part.PinCount(), 16);  // one package's pins, not both
  // Another package than the standard ones is read with a warning.
  clsBSPart other;
  EXPECT_TRUE(LoadText(other, Edited("use STD_1149_1_2001.all", "use ACME_CELLS.all")));
  EXPECT_EQ(EntryTexts(other.Entries()),
            (Texts{"Line 18: warning: the package ACME_CELLS is not a standard BSDL package"}));
}

TEST_F(BsdlReaderTest, BrokenCopiesGiveTheirEntryAndLine) {
  // Each copy has a single mistake and must give exactly one entry, so an error may not set off
  // further ones. The edits keep the line count unchanged, which is why the expected lines are
  // those of the sample.
  struct Case {
    const char* what;
    std::string text;
    Texts entries;
  } const cases[] = {
      {"unterminated string", Edited("\"SOIC16\");", "\"SOIC16);"), {"Line 6: error: unterminated string"}},
      {"unclosed port clause", Edited("(3 downto 0));", "(3 downto 0);"),
       {"Line 8: error: the port clause is not closed"}},
      {"undeclared port in the pin map", Edited("OE_N:C2", "OEN:C2"),
       {"Line 29: error: the pin map names the undeclared port OEN"}},
      {"duplicate port", Edited("OE_N : Buffer bit;", "OE_N, TDO : Buffer bit;"),
       {"Line 14: error: the port TDO is declared twice"}},
      {"default naming no constant", Edited("\"SOIC16\"", "\"PLCC44\""),
       {"Line 6: error: the PHYSICAL_PIN_MAP default \"PLCC44\" names no PIN_MAP_STRING constant"}},
      {"vector pin count", Edited("(D1,D2,D3,D4)", "(D1,D2,D3)"),
       {"Line 30: error: the port DATA has 3 pins in the pin map; its range holds 4"}},
      {"binary bytes", Edited("\tattribute COMPONENT", std::string("\tattribute \x01 COMPONENT")),
       {"Line 20: error: binary data (byte 0x01): not a BSDL file"}},
      {"empty file", "", {"error: the file is empty"}},
      {"unknown mode", Edited("OE_N : Buffer", "OE_N : output"), {"Line 14: error: unknown port mode output"}},
  };
  for (const Case& c : cases) {
    clsBSPart part;
    EXPECT_FALSE(LoadText(part, c.text)) << c.what;
    EXPECT_EQ(EntryTexts(part.Entries()), c.entries) << c.what;
  }
  // No PIN_MAP_STRING constant at all.
  std::string text = Edited("DIP16 : PIN_MAP_STRING", "DIP16 : STRING");
  text.replace(text.find("SOIC16 : PIN_MAP_STRING"), 23, "SOIC16 : STRING");
  // The default has to go too, because it would still name SOIC16, which is no longer a
  // PIN_MAP_STRING constant. The 23 and 18 are the lengths of the texts replaced.
  text.replace(text.find("string := \"SOIC16\""), 18, "string");
  clsBSPart part;
  EXPECT_FALSE(LoadText(part, text));
  EXPECT_EQ(EntryTexts(part.Entries()), (Texts{"error: no PIN_MAP_STRING constant"}));
  // A file that cannot be opened.
  clsBSPart missing;
  EXPECT_FALSE(missing.Load((folder.Path() / "none.bsd").string()));
  // The path is kept even when the load fails, while the part stays without pins.
  EXPECT_EQ(missing.BSDLFile(), (folder.Path() / "none.bsd").string());
  EXPECT_EQ(missing.PinCount(), 0);
  EXPECT_EQ(EntryTexts(missing.Entries()), (Texts{"error: the file cannot be opened"}));
}

TEST_F(BsdlReaderTest, StandardPackagesAreRefusedAndTheirNamesAreTheReadersTable) {
  QUORVEX_REQUIRE_SHARED_DATA("bsdl");
  const std::string dir = quorvex::test::SharedDataDir() + "/bsdl";
  Texts files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so both lists are sorted. Comparing them whole fails
  // for a file missing from the table as well as for a table name without a file.
  std::sort(files.begin(), files.end());
  Texts table = gfBSDLStandardPackages();
  std::sort(table.begin(), table.end());
  EXPECT_EQ(files, table);
  const std::pair<const char*, int> lines[] = {{"STD_1149_1_1990", 108},
                                               {"STD_1149_1_1994", 109},
                                               {"STD_1149_1_2001", 109},
                                               {"STD_1532_2001", 1},
                                               {"STD_1532_2002", 1}};
  // The package name is also the file name, without an extension. Each file must be refused with
  // one entry at the given line and leave no ports behind.
  for (const auto& [name, line] : lines) {
    clsBSPart part;
    EXPECT_FALSE(part.Load(dir + "/" + name)) << name;
    EXPECT_EQ(EntryTexts(part.Entries()),
              (Texts{"Line " + std::to_string(line) + ": error: the package " + name + " is no device description"}));
    EXPECT_EQ(part.Ports().Count(), 0);
  }
}

TEST_F(BsdlReaderTest, PortNamesAndPinTextsFollowTheirRules) {
  // TAP names in any case; other names keep the type they had.
  const std::pair<const char*, BST> names[] = {{"TCK", BST::qvBSTTCK}, {"tms", BST::qvBSTTMS}, {"Tdi", BST::qvBSTTDI},
                                               {"TDO", BST::qvBSTTDO}, {"trst", BST::qvBSTRST}, {"JTCK", BST::qvBSTOut}};
  for (const auto& [name, type] : names) {
    clsBSPort port;
    // Set before the name so that the effect of SetName shows: a TAP name replaces Out, whereas
    // JTCK, which only contains one, leaves it.
    port.SetPortType(BST::qvBSTOut);
    port.SetName(name);
    EXPECT_EQ(port.PortType(), type) << name;
  }
  clsBSPort port;
  // Calls add to the pins already there, as when a list runs over several lines. Brackets, quotes,
  // commas, "&", ";" and blanks only separate names, so the third call adds nothing and the total
  // is four.
  port.LoadPins("(5,6,8)\"&");
  port.LoadPins("\" 9 ; ");
  port.LoadPins(" , ");
  EXPECT_EQ(port.Pins(), (Texts{"5", "6", "8", "9"}));
  EXPECT_EQ(port.PinCount(), 4);
  // A TAP attribute for another name sets its type; one naming no port is an entry.
  std::string text = BsdlSample();
  // The 21 is the length of the text replaced. The new text has 22 characters, which is the offset
  // used below to continue after it.
  text.replace(text.find("Tap_Scan_Clock of tck"), 21, "TAP_SCAN_CLOCK of DATA");
  clsBSPart part;
  // Builds a second variant from the same text, with JTCK in place of DATA, a port the file does
  // not declare.
  EXPECT_FALSE(LoadText(part, text.substr(0, text.find("TAP_SCAN_CLOCK")) + "TAP_SCAN_CLOCK of JTCK" +
                                  text.substr(text.find("TAP_SCAN_CLOCK") + 22)));
  EXPECT_EQ(EntryTexts(part.Entries()),
            (Texts{"Line 34: error: the attribute TAP_SCAN_CLOCK names the undeclared port JTCK"}));
  clsBSPart data;
  EXPECT_TRUE(LoadText(data, text));
  // DATA is declared as an output, so the clock type shows that the attribute wins over the mode
  // for a port of any name.
  EXPECT_EQ(data.Ports().Item(std::string_view("DATA"))->PortType(), BST::qvBSTTCK);
}

}  // namespace
}  // namespace qx::test
