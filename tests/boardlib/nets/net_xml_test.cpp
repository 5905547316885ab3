// The "Net" and "Nets" elements: byte-identical round trips, the lines of older files and
// damaged input.
#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/fileformat/file_version.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net_xml.h"
#include "boardlib/nets/nets.h"
#include "boardlib/nets/nets_xml.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

// Puts the indent before each line and CRLF after it. The default indent of two spaces is the one
// Write passes to the writer, so one text can serve both as input and as expected output; nested
// elements get no deeper indent.
std::string Lines(std::initializer_list<const char*> lines, const char* indent = "  ") {
  std::string out;
  for (const char* l : lines) out += std::string(indent) + l + "\r\n";
  return out;
}

class NetXmlTest : public test::LibraryTest {
 protected:
  // The version in the read context is shared state that decides how alias values split, so it is
  // set before each test; the tests on old files change it afterwards.
  void SetUp() override {
    LibraryTest::SetUp();
    CurrentReadContext().SetVersion(fileversion::kCurrent);
  }
  // Reads a nets element (its opening line included).
  void Read(Nets& into, const std::string& text) {
    platform::MemoryTextReader reader(text);
    std::string first;
    // The opening line is consumed here because psReadNetsXML starts on the line after it.
    reader.ReadLine(first);
    psReadNetsXML(into, reader);
  }
  std::string Write(const Nets& from) {
    platform::MemoryTextWriter w;
    psWriteNetsXML(from, w, "  ");
    return w.Text();
  }
  CircuitBoard board;
  Nets& nets = *board.Nets();
};

// The elements stand in the order the writer emits them, since the round trip compares the whole
// text. GND shows the short form of a net, D|0 the optional elements. In an alias the first "|"
// parts group from name, so a "|" inside the name is written as &pipe;.
const std::string kGolden = Lines({
    "<Nets>",
    "<Tag>t&pipe;x</Tag>",
    "<Net>",
    "<Key>GND</Key>",
    "<ID>3</ID>",
    "</Net>",
    "<Net>",
    "<Key>D&pipe;0</Key>",
    "<Name>D&pipe;0</Name>",
    "<Tag>bus</Tag>",
    "<Class>2</Class>",
    "<ID>4</ID>",
    "<NoConnect>1</NoConnect>",
    "<Scanned>True</Scanned>",
    "<Coverage>3</Coverage>",
    "<FamilyRef>TTL&amp;</FamilyRef>",
    "<Level>5V</Level>",
    "<Aliases>",
    "<Alias>3|A&pipe;B</Alias>",
    "<Alias>0|DATA0</Alias>",
    "</Aliases>",
    "<TestConnect>",
    "<Key>C1</Key>",
    "<ToCB>AUX</ToCB>",
    "<ToPart>J1</ToPart>",
    "<ToNetID>0</ToNetID>",
    "<ToPin>2</ToPin>",
    "</TestConnect>",
    "<Tests>",
    "<NetTest>",
    "<Key>T1</Key>",
    "<Name>T1</Name>",
    "<NOPROBE>True</NOPROBE>",
    "<NOACCESS>False</NOACCESS>",
    "<NOMANUAL>False</NOMANUAL>",
    "<CRITICAL>False</CRITICAL>",
    "<DualStage>False</DualStage>",
    "</NetTest>",
    "</Tests>",
    "<Power>",
    "<Name>PS1</Name>",
    "<Key>P1</Key>",
    "<ID>2</ID>",
    "<Value>3.3|0.5</Value>",
    "<NetRef>GND</NetRef>",
    "</Power>",
    "</Net>",
    "</Nets>",
});

TEST_F(NetXmlTest, RoundTripIsByteIdentical) {
  Read(nets, kGolden);
  ASSERT_EQ(nets.Count(), 2);
  // The key was written as D&pipe;0: keys are decoded on reading and encoded again on writing.
  auto d0 = nets.Item("D|0");
  ASSERT_NE(d0, nullptr);
  EXPECT_EQ(d0->NetAlias(1), "A|B");
  EXPECT_EQ(d0->NetGroup(1), 3);
  EXPECT_EQ(d0->FamilyRef(), "TTL&amp;");  // neither encoded nor decoded
  EXPECT_EQ(d0->CircuitBoard(), &board);
  EXPECT_TRUE(d0->Scanned());
  // A net without pins is a no-connect by default. The stored setting 1 means cleared and
  // overrides that, so the answer is false.
  EXPECT_FALSE(d0->NoConnect());
  EXPECT_EQ(nets.Tag(), "t&pipe;x");  // the tag is kept as written
  EXPECT_EQ(nets.pfGetMaxNetID(), 4);
  EXPECT_EQ(Write(nets), kGolden);
}

// The net belongs to no board: writing one needs only its own fields. Name, class and the other
// fields left at their defaults produce no line.
TEST_F(NetXmlTest, ASmallNetWritesFourLines) {
  auto net = std::make_shared<Net>();
  net->psSetKey("K");
  net->psSetID(9);
  platform::MemoryTextWriter w;
  psWriteNetXML(*net, w, "");
  EXPECT_EQ(w.Text(), "<Net>\r\n<Key>K</Key>\r\n<ID>9</ID>\r\n</Net>\r\n");
  net->SetNoConnect(true);
  platform::MemoryTextWriter set;
  psWriteNetXML(*net, set, "");
  // A set no-connect is stored as -1, a cleared one as 1 (see the golden text), and an automatic
  // one leaves the line out.
  EXPECT_NE(set.Text().find("<NoConnect>-1</NoConnect>"), std::string::npos);
}

TEST_F(NetXmlTest, AnEmptyCollectionWritesNothing) { EXPECT_EQ(Write(nets), ""); }

TEST_F(NetXmlTest, IDsAndKeysOfNetsWithout) {
  // Covers three gaps: a net with neither key nor ID, one with only an ID, and one that follows a
  // higher ID. Tag case may differ between opening and closing line, and the Jumpers element is
  // passed over.
  Read(nets, Lines({"<NETS>", "<net>", "<Name>A</Name>", "</Net>", "<Jumpers>", "<Jumper>x</Jumper>",
                    "</Jumpers>", "<Net>", "<ID>7</ID>", "<NoConnect>True</NoConnect>",
                    "<Scanned>False</Scanned>", "</Net>", "<Net>", "<Name>B</Name>", "</Net>", "</NETS>"}));
  ASSERT_EQ(nets.Count(), 3);
  EXPECT_EQ(nets.Item(1)->ID(), 1);
  // A net without a key takes its ID as key, here "1" and below "7".
  EXPECT_EQ(nets.Item(1)->Key(), "1");
  // The word True is accepted as well as the number and gives the same setting, -1.
  EXPECT_EQ(nets.Item("7")->pfNoConnectSetting(), -1);
  EXPECT_FALSE(nets.Item("7")->Scanned());
  // The next free ID is one above the largest so far, 7 + 1 = 8, not the net's position 3.
  EXPECT_EQ(nets.Item(3)->ID(), 8);
  EXPECT_EQ(nets.LookUp("b"), nets.Item(3));
}

// The writer leaves out the Name line of a net without a name; read back, the net is still found
// by its ID, and the IDs no net carries still find none.
TEST_F(NetXmlTest, ANetReadWithoutANameIsFoundByItsID) {
  Read(nets, Lines({"<Nets>", "<Net>", "<Key>5</Key>", "<ID>5</ID>", "</Net>", "<Net>", "<Key>N7</Key>",
                    "<ID>7</ID>", "</Net>", "</Nets>"}));
  ASSERT_EQ(nets.Count(), 2);
  EXPECT_EQ(nets.LookUpID(5), nets.Item("5"));
  EXPECT_EQ(nets.LookUpID(7), nets.Item("N7"));
  EXPECT_EQ(nets.LookUpID(6), nullptr);
}

TEST_F(NetXmlTest, AliasSeparatorFollowsTheFileVersion) {
  const std::string text = Lines({"<Nets>", "<Net>", "<Key>N</Key>", "<Aliases>", "<Alias>3,OLD</Alias>",
                                  "</Aliases>", "</Net>", "</Nets>"});
  FileVersion v5;
  gsParseXMLVersion("5.0.0", v5);
  // Must come before Read: the separator is chosen from the context's version while the aliases
  // are read.
  CurrentReadContext().SetVersion(v5);
  Read(nets, text);
  EXPECT_EQ(nets.Item("N")->NetAlias(1), "OLD");
  EXPECT_EQ(nets.Item("N")->NetGroup(1), 3);

  CurrentReadContext().SetVersion(fileversion::kCurrent);
  // A second board, so that the error can't come from the key N, which the first read already put
  // into nets.
  CircuitBoard other;
  try {
    Read(*other.Nets(), text);
    FAIL() << "a comma value in a current file must fail";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 1008);
    EXPECT_EQ(e.Source(), "Nets");
    // The outer reader names the last line it read itself, the one opening the net, and not the
    // alias line that failed inside it.
    EXPECT_NE(std::string(e.Description()).find("Nets, Line: <Net>"), std::string::npos);
  }
}

// A board file without a version line is an old file: its alias values split at ",".
TEST_F(NetXmlTest, ABoardFileWithoutAVersionLineSplitsAliasesAtCommas) {
  quorvex::test::TempFolder folder("qsb_net_alias");
  const std::string path = folder.Path().string() + "/old.qxb";
  {
    // Saving with the current writer gives a complete board file, which is then edited into the
    // old form.
    CircuitBoard saved;
    saved.SetName("OLD");
    saved.Nets()->Add("N")->NetAliasAdd("SIG", 3);
    saved.Save(path);
  }
  std::string text = platform::ReadWholeFile(path);
  const size_t version = text.find("<QuorvexVersion>");
  ASSERT_NE(version, std::string::npos);
  // Removes the text from the version tag through its line feed, so the CR goes too and the
  // following line stays whole.
  text.erase(version, text.find('\n', version) + 1 - version);
  const size_t alias = text.find("3|SIG");
  ASSERT_NE(alias, std::string::npos);
  text.replace(alias, 5, "3,SIG");
  platform::WriteWholeFile(path, text);

  CircuitBoard read;
  // SetUp left the context at the current version, under which "3,SIG" would fail. The load must
  // therefore replace that version itself when the file names none.
  ASSERT_EQ(read.pfLoadCircuitBoardFile(path), 0);
  auto net = read.Nets()->Item("N");
  ASSERT_TRUE(net);
  EXPECT_EQ(net->NetAlias(1), "SIG");
  EXPECT_EQ(net->NetGroup(1), 3);
}

// Damaged input: a clear error, the nets read before kept, no crash.
TEST_F(NetXmlTest, DamagedElementsFailWithTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    // A net joins the collection only once its closing line is read. A file ending inside net A
    // therefore keeps 0 nets, while one ending after </Net> keeps 1, although both raise the
    // error.
    int32_t keptNets;
  };
  const Case cases[] = {
      {"duplicate key",
       Lines({"<Nets>", "<Net>", "<Key>A</Key>", "</Net>", "<Net>", "<Key>a</Key>", "</Net>"}), 1},
      {"bad ID", Lines({"<Nets>", "<Net>", "<Key>A</Key>", "</Net>", "<Net>", "<ID>x</ID>", "</Net>"}), 1},
      {"file ends in a net", Lines({"<Nets>", "<Net>", "<Key>A</Key>"}), 0},
      {"file ends in the element", Lines({"<Nets>", "<Net>", "<Key>A</Key>", "</Net>"}), 1},
      {"tests of one key",
       Lines({"<Nets>", "<Net>", "<Key>A</Key>", "<Tests>", "<NetTest>", "<Key>T</Key>", "</NetTest>",
              "<NetTest>", "<Key>T</Key>", "</NetTest>", "</Tests>", "</Net>", "</Nets>"}),
       0},
  };
  for (const Case& c : cases) {
    CircuitBoard fresh;
    try {
      Read(*fresh.Nets(), c.text);
      // ADD_FAILURE rather than FAIL, which would return from the test and skip the remaining
      // cases.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), 1008) << c.name;
      EXPECT_EQ(e.Source(), "Nets") << c.name;
    }
    EXPECT_EQ(fresh.Nets()->Count(), c.keptNets) << c.name;
  }
}

// Called directly, the net reader reports itself as source and names the exact line. Through
// psReadNetsXML the same kind of failure carries the source "Nets". The text starts after <Net>,
// as the reader expects.
TEST_F(NetXmlTest, NetReaderRaisesWithItsOwnSource) {
  platform::MemoryTextReader reader(Lines({"<Class>big</Class>", "</Net>"}));
  Net net;
  try {
    psReadNetXML(net, reader);
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Source(), "Net");
    EXPECT_EQ(std::string(e.Description()), "Error Parsing XML File, Net, Line: <Class>big</Class>");
  }
}

// A missing key must not count as a duplicate: two tests with the key T fail the read, two without
// any key are both kept.
TEST_F(NetXmlTest, TestsWithoutKeysAreAllKept) {
  Read(nets, Lines({"<Nets>", "<Net>", "<Key>A</Key>", "<Tests>", "<NetTest>", "<Name>x</Name>", "</NetTest>",
                    "<NetTest>", "<Name>y</Name>", "</NetTest>", "</Tests>", "</Net>", "</Nets>"}));
  EXPECT_EQ(nets.Item("A")->Tests().Count(), 2);
}

}  // namespace
}  // namespace qsb
