// The parts element and the part element of the board file: byte-identical round trips, the
// pin lines of old files, IDs and the pin table after a read, and damaged input.
#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_plan.h"
#include "boardlib/fileformat/file_version.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_board_xml.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/part_types.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

std::string Lines(std::initializer_list<const char*> lines, const char* indent = "  ") {
  std::string out;
  for (const char* l : lines) out += std::string(indent) + l + "\r\n";
  return out;
}

class PartsXmlTest : public test::LibraryTest {
 protected:
  // Reads a parts element (its opening line included) written by a file of that version.
  void Read(const std::string& text, const char* version = "10.2.7") {
    FileVersion parsed;
    gsParseXMLVersion(version, parsed);
    const int16_t major = parsed.major, minor = parsed.minor, revision = parsed.revision;
    platform::MemoryTextReader reader(text);
    std::string first;
    reader.ReadLine(first);
    psReadPartsXML(parts, reader, major, minor, revision);
  }
  std::string Write() {
    platform::MemoryTextWriter w;
    psWritePartsXML(parts, w, "  ");
    return w.Text();
  }

  CircuitBoard board;
  Parts& parts = *board.Parts();
};

const std::string kGolden = Lines({
    "<Parts>",
    "<Tag>abc</Tag>",
    "<Part>",
    "<Key>R1&pipe;x</Key>",
    "<Name>R1&pipe;x</Name>",
    "<ID>7</ID>",
    "<Visible>False</Visible>",
    "<Tag>t</Tag>",
    "<Desc>Rotation 90</Desc>",
    "<Val>1k|2k</Val>",
    "<Tol>5%</Tol>",
    "<Rat>1W</Rat>",
    "<Pkg>0603</Pkg>",
    "<Type>RES</Type>",
    "<BOM>B-1</BOM>",
    "<Page>3</Page>",
    "<Technology>SMT</Technology>",
    "<OnFail>stop</OnFail>",
    "<NotTestable>True</NotTestable>",
    "<NoTest>True</NoTest>",
    "<DisableTest>Open</DisableTest>",
    "<DisableTest>Short</DisableTest>",
    "<Loc>1|1|2|0.3|0.2</Loc>",
    "<Centroid>1.5|2.25</Centroid>",
    "<PackageOrigin>1|2</PackageOrigin>",
    "<Rotation>90</Rotation>",
    "<PackageHeight>0.05</PackageHeight>",
    "<NotInstalled>",
    "<Version>BASE</Version>",
    "<Version>V2</Version>",
    "</NotInstalled>",
    "<VersionDevices>",
    "<Device>BASE|D1</Device>",
    "<Device>V2|D2</Device>",
    "</VersionDevices>",
    "<Outline>",
    "<T>8192|0|0|0</T>",
    "<T>2|1.15|2.1|1</T>",
    "<T>1|1.15|1.9|1</T>",
    "</Outline>",
    "<BodyOutline>",
    "<Source>2</Source>",
    "<Vertex>1|2|0.85|1.9|0|0|0|0</Vertex>",
    "<Vertex>2|2|1.15|1.9|0|0|0|0</Vertex>",
    "<Vertex>2|2|1.15|2.1|0|0|0|0</Vertex>",
    "<Vertex>2|2|0.85|2.1|0|0|0|0</Vertex>",
    "<Vertex>5|2|0.85|1.9|0|0|0|0</Vertex>",
    "<XKeepout>0.01</XKeepout>",
    "<YKeepout>0</YKeepout>",
    "<PackageXTol>0.005</PackageXTol>",
    "<PackageYTol>0.005</PackageYTol>",
    "<PlaceXTol>0</PlaceXTol>",
    "<PlaceYTol>0</PlaceYTol>",
    "<ProbeXTol>0</ProbeXTol>",
    "<ProbeYTol>0</ProbeYTol>",
    "</BodyOutline>",
    "<BodyCenter>1|2|0.3|0.2</BodyCenter>",
    "<Pins>",
    "<Pin>5|0.5|1.25|1|3|8388610|12|2|False|1|4|CELL7</Pin>",
    "<PadOffset>0.01|-0.02</PadOffset>",
    "<Pin>6|0.75|1.25|1|4|4|0|1|True|0|0|</Pin>",
    "</Pins>",
    "<Tests>",
    "<PartTest>",
    "<Key>T1</Key>",
    "<Name></Name>",
    "<Type>0</Type>",
    "<Enable>True</Enable>",
    "<RemoteSensing>True</RemoteSensing>",
    "<Adjust>2</Adjust>",
    "<TolMult>5</TolMult>",
    "</PartTest>",
    "</Tests>",
    "<TestPlans>",
    "<TestPlan>",
    "<Key>P1</Key>",
    "<Name></Name>",
    "<Tester>X</Tester>",
    "<Type>0</Type>",
    "<Comment></Comment>",
    "</TestPlan>",
    "</TestPlans>",
    "</Part>",
    "<Part>",
    "<Key>C2</Key>",
    "<Name>C2</Name>",
    "<ID>9</ID>",
    "<Type>CAP</Type>",
    "<Loc>2|0|0|0.1|0.1</Loc>",
    "<Centroid>0|0</Centroid>",
    "<PackageOrigin>0|0</PackageOrigin>",
    "<Rotation>0</Rotation>",
    "<PackageHeight>0</PackageHeight>",
    "<Outline>",
    "<T>8192|0|0|0</T>",
    "<T>2|0.05|0.05|1</T>",
    "<T>1|0.05|-0.05|1</T>",
    "</Outline>",
    "<BodyOutline>",
    "<Source>0</Source>",
    "<Vertex>1|0|0.05|0.05|0|0|0|0</Vertex>",
    "<Vertex>2|0|0.05|-0.05|0|0|0|0</Vertex>",
    "<XKeepout>0</XKeepout>",
    "<YKeepout>0</YKeepout>",
    "<PackageXTol>0</PackageXTol>",
    "<PackageYTol>0</PackageYTol>",
    "<PlaceXTol>0</PlaceXTol>",
    "<PlaceYTol>0</PlaceYTol>",
    "<ProbeXTol>0</ProbeXTol>",
    "<ProbeYTol>0</ProbeYTol>",
    "</BodyOutline>",
    "<BodyCenter>0|0|0|0</BodyCenter>",
    "<Pins>",
    "</Pins>",
    "</Part>",
    "</Parts>",
});

TEST_F(PartsXmlTest, APartReadWithoutBodyOutlineGetsOneFromItsBodyRecords) {
  std::string withoutC2Body = kGolden;
  const size_t from = withoutC2Body.rfind("  <BodyOutline>");
  const size_t to = withoutC2Body.rfind("</BodyOutline>\r\n") + 16;
  withoutC2Body.erase(from, to - from);
  ASSERT_EQ(withoutC2Body.find("<Source>0</Source>"), std::string::npos);
  Read(withoutC2Body);
  EXPECT_EQ(Write(), kGolden);
}

TEST_F(PartsXmlTest, ElementRoundTripsByteIdenticalAndFillsThePartAndPinTable) {
  Read(kGolden);
  EXPECT_EQ(Write(), kGolden);

  ASSERT_EQ(parts.Count(), 2);
  EXPECT_EQ(parts.Tag(), "abc");
  auto r1 = parts.Item("R1|x");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->Name(), "R1|x");
  EXPECT_FALSE(r1->Visible());
  EXPECT_EQ(r1->Description(), "Rotation 90");  // a description, not a rotation
  EXPECT_FLOAT_EQ(r1->Rotation(), 90.0f);
  EXPECT_EQ(r1->Value(), "1k|2k");
  EXPECT_FALSE(r1->Testable());
  EXPECT_TRUE(r1->NotInstalled("BASE"));
  EXPECT_TRUE(r1->NotInstalled("V2"));
  EXPECT_EQ(r1->VersionDevice("V2"), "D2");
  EXPECT_EQ(r1->pfDisabledTests().size(), 3u);
  EXPECT_EQ(r1->Tests().Count(), 1);
  EXPECT_EQ(r1->TestPlans().Item("P1")->Tester(), "X");
  EXPECT_TRUE(r1->pfCompiled());
  EXPECT_EQ(parts.LookUpID(9)->Name(), "C2");
  // R1 was saved hidden: its pins are drawn hidden, as before the save.
  EXPECT_FALSE(parts.pfPartVisibleByID(7));
  EXPECT_TRUE(parts.pfPartVisibleByID(9));

  // Pins of a new file keep the file's order; records 1 and 2 hold them.
  ASSERT_EQ(r1->PinCount(), 2);
  EXPECT_EQ(r1->PinName(1), "2");
  EXPECT_EQ(r1->pfPinIndexes(), (std::vector<int32_t>{1, 2}));
  PinData d;
  ASSERT_TRUE(parts.pfGetPinData(1, d));
  EXPECT_EQ(d.OriginalNetID, 8388610);
  EXPECT_EQ(d.BoundaryScanCell, "CELL7");
  EXPECT_FLOAT_EQ(d.PadOffsetY, -0.02f);
  EXPECT_EQ(parts.pfGetTablePinPart(2), r1);
  EXPECT_EQ(State().netPinCounts.Count(3), 1);
  EXPECT_EQ(State().netPinCounts.Count(4), 1);
  // The record after the last one read stays empty; the next pin takes the index after it.
  EXPECT_EQ(parts.pfPinTableCount(), 3);
  EXPECT_EQ(parts.Item("C2")->PinAdd1("1", 0, 0, qviSides::qvBottom, 0, qviAccessType::qvATAccessible,
                                      qviPinConnect{}),
            1);
  EXPECT_EQ(parts.Item("C2")->pfPinIndexes()[0], 4);
}

TEST_F(PartsXmlTest, OldFilesSplitAtCommasAndKeepCommasInPinNames) {
  Read(Lines({"<Parts>", "<Part>", "<Key>R1</Key>", "<Name>R1</Name>", "<Loc>1,2,3,0.5,0.25</Loc>",
              "<Centroid>0.5,1</Centroid>", "<Pins>", "<Pin>3,0.5,1,1,4,0,A,B</Pin>",
              "<PadOffset>0.5,0.25</PadOffset>", "<Pin>4,0.5,2,1,5,0,1</Pin>", "</Pins>", "</Part>",
              "</Parts>"}),
       "4.2.0");
  auto u1 = parts.Item("R1");
  ASSERT_TRUE(u1);
  EXPECT_EQ(u1->ID(), 1);  // stored without an ID: the next free one, its pins too
  EXPECT_EQ(parts.pfGetTablePinPart(2), u1);
  EXPECT_EQ(u1->Side(), qviSides::qvTop);
  EXPECT_FLOAT_EQ(u1->Width(), 0.5f);
  EXPECT_EQ(u1->PartType(), "RES");  // no type stored: from the name and pin count
  PinData d;
  ASSERT_TRUE(parts.pfGetPinData(1, d));
  EXPECT_EQ(d.Name, "A,B");
  EXPECT_EQ(d.NetID, 4);
  EXPECT_EQ(d.OriginalNetID, 4);
  EXPECT_FLOAT_EQ(d.PadOffsetX, 0.5f);

  // Written back in today's layout; reading that back gives the same element again.
  FileVersion current;
  gsParseXMLVersion("10.2.7", current);
  const std::string once = Write();
  EXPECT_NE(once.find("<Loc>1|2|3|0.5|0.25</Loc>"), std::string::npos);
  EXPECT_NE(once.find("|A,B|"), std::string::npos);
  CircuitBoard other;
  Parts& parts2 = *other.Parts();
  platform::MemoryTextReader reader(once);
  std::string first;
  reader.ReadLine(first);
  psReadPartsXML(parts2, reader, 10, 2, 7);
  platform::MemoryTextWriter again;
  psWritePartsXML(parts2, again, "  ");
  EXPECT_EQ(again.Text(), once);
}

TEST_F(PartsXmlTest, IdsKeysAndEmptyCollections) {
  EXPECT_EQ(Write(), "");  // no parts: no element at all
  Read(Lines({"<Parts>", "<Part>", "<ID>7</ID>", "</Part>", "<Part>", "<Key>B</Key>", "<ID>40</ID>",
              "</Part>", "<Part>", "<Key>C</Key>", "</Part>", "  </parts>  "}));
  ASSERT_EQ(parts.Count(), 3);
  EXPECT_EQ(parts.Item(1)->Key(), "7");  // no key: the ID's text
  EXPECT_EQ(parts.Item("C")->ID(), 41);
  EXPECT_EQ(parts.pfMaxPartID(), 41);
  EXPECT_EQ(parts.Add("D")->ID(), 42);
}

// A part's type word is read as the file gives it, in upper case, also a word the type table
// does not know, and is saved back so; the fill colour is the word's type colour.
TEST_F(PartsXmlTest, ATypeWordIsReadAsItStandsInUpperCase) {
  Read(Lines({"<Parts>", "<Part>", "<Key>R1</Key>", "<Type>res</Type>", "</Part>", "<Part>", "<Key>P1</Key>",
              "<Type>Pullup Array</Type>", "</Part>", "</Parts>"}));
  ASSERT_EQ(parts.Count(), 2);
  EXPECT_EQ(parts.Item("R1")->PartType(), "RES");
  EXPECT_EQ(parts.Item("R1")->FillColor(qviSetColor::qvSCScreen), gfGetPartTypeColor("RES"));
  EXPECT_EQ(parts.Item("P1")->PartType(), "PULLUP ARRAY");
  EXPECT_NE(Write().find("  <Type>PULLUP ARRAY</Type>\r\n"), std::string::npos);
}

TEST_F(PartsXmlTest, APartRepeatingAnIdTakesAFreshOneWithItsPins) {
  Read(Lines({"<Parts>", "<Part>", "<Key>A</Key>", "<ID>3</ID>", "<Pins>",
              "<Pin>1|0|0|1|0|0|0|1|False|0|0|</Pin>", "</Pins>", "</Part>", "<Part>", "<Key>B</Key>",
              "<ID>3</ID>", "<Pins>", "<Pin>1|1|1|1|0|0|0|1|False|0|0|</Pin>", "</Pins>", "</Part>",
              "</Parts>"}));
  auto a = parts.Item("A"), b = parts.Item("B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->ID(), 3);
  EXPECT_EQ(b->ID(), 4);
  EXPECT_EQ(parts.LookUpID(3), a);
  EXPECT_EQ(parts.LookUpID(4), b);
  EXPECT_EQ(parts.pfGetTablePinPart(1), a);
  EXPECT_EQ(parts.pfGetTablePinPart(2), b);
}

TEST_F(PartsXmlTest, DamagedElementsRaiseParseErrorsNamingTheLine) {
  struct Case {
    std::string text;
    std::string lineEnd;
  } cases[] = {
      // Two parts under one key: the line is the second part's opening line.
      {Lines(
           {"<Parts>", "<Part>", "<Key>A</Key>", "</Part>", "<Part>", "<Key>a</Key>", "</Part>", "</Parts>"}),
       ", Parts, Line: <Part>"},
      // The file ends inside a part.
      {Lines({"<Parts>", "<Part>", "<Key>A</Key>"}), ", Parts, Line: <Part>"},
      // A pin line with too few fields, a location that is not a number.
      {Lines({"<Parts>", "<Part>", "<Pins>", "<Pin>1|2|3</Pin>", "</Pins>", "</Part>", "</Parts>"}), ""},
      {Lines({"<Parts>", "<Part>", "<Loc>x|1|2|3|4</Loc>", "</Part>", "</Parts>"}), ""},
      {Lines({"<Parts>", "<Part>", "<Loc>1|2</Loc>", "</Part>", "</Parts>"}), ""},
  };
  for (const Case& c : cases) {
    CircuitBoard fresh;
    platform::MemoryTextReader reader(c.text);
    std::string first;
    reader.ReadLine(first);
    try {
      psReadPartsXML(*fresh.Parts(), reader, 10, 2, 7);
      ADD_FAILURE() << c.text;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), 1008) << c.text;
      EXPECT_EQ(e.Source(), "Parts");
      EXPECT_EQ(e.Description().rfind("Error Parsing XML File", 0), 0u);
      if (!c.lineEnd.empty()) {
        EXPECT_TRUE(e.Description().ends_with(c.lineEnd)) << e.Description();
      }
    }
  }
}

// A read that fails keeps what it read, the pin table counted: a later pin does not overwrite
// one read before the failure.
TEST_F(PartsXmlTest, AFailedReadLeavesThePinsReadCounted) {
  try {
    Read(Lines({"<Parts>", "<Part>", "<Key>A</Key>", "<Pins>", "<Pin>1|0|0|1|0|0|0|1|False|0|0|</Pin>",
                "<Pin>2|1|0|1|0|0|0|2|False|0|0|</Pin>", "</Pins>", "</Part>", "<Part>", "<Key>B</Key>",
                "<Loc>x|1|2|3|4</Loc>", "</Part>", "</Parts>"}));
    ADD_FAILURE() << "a damaged location must fail the read";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), 1008);
  }
  EXPECT_EQ(parts.pfPinTableCount(), 3);  // the next index, as after a whole read
  auto c = parts.Add("C");
  c->PinAdd("1", 5, 5, qviSides::qvTop);
  EXPECT_EQ(c->pfPinIndexes()[0], 4);
  EXPECT_EQ(parts.pfGetTablePinName(2), "2");
}

// A pad offset line before a part's first pin has no pin of that part to go to: the previous
// part's last pin keeps its offsets.
// A pad offset line belongs to the pin read just before it in the same block.
void ExpectNoOffsetTaken(Parts& parts) {
  PinData d;
  ASSERT_TRUE(parts.pfGetPinData(1, d));
  EXPECT_EQ(d.PadOffsetX, 0.0f);
  EXPECT_EQ(d.PadOffsetY, 0.0f);
  ASSERT_TRUE(parts.pfGetPinData(2, d));
  EXPECT_EQ(d.PadOffsetX, 0.0f);
}

TEST_F(PartsXmlTest, APadOffsetBeforeAPartsFirstPinChangesNoOtherPartsPin) {
  Read(Lines({"<Parts>", "<Part>", "<Key>A</Key>", "<Pins>", "<Pin>1|0|0|1|0|0|0|1|False|0|0|</Pin>",
              "</Pins>", "</Part>", "<Part>", "<Key>B</Key>", "<Pins>", "<PadOffset>0.5|0.25</PadOffset>",
              "<Pin>1|1|1|1|0|0|0|1|False|0|0|</Pin>", "</Pins>", "</Part>", "</Parts>"}));
  ExpectNoOffsetTaken(parts);
}

// Two parts the file gives one ID: the second is renumbered only once its element is read, so
// while it is read the first one's pin still carries its ID.
TEST_F(PartsXmlTest, APadOffsetBeforeTheFirstPinOfAPartWithARepeatedIdChangesNoOtherPartsPin) {
  Read(Lines({"<Parts>", "<Part>", "<Key>A</Key>", "<ID>3</ID>", "<Pins>", "<Pin>1|0|0|1|0|0|0|1|False|0|0|</Pin>",
              "</Pins>", "</Part>", "<Part>", "<Key>B</Key>", "<ID>3</ID>", "<Pins>",
              "<PadOffset>0.5|0.25</PadOffset>", "<Pin>1|1|1|1|0|0|0|1|False|0|0|</Pin>", "</Pins>", "</Part>",
              "</Parts>"}));
  ExpectNoOffsetTaken(parts);
}

// The error names the line being read: the last one when the file ends (also inside the pins),
// a damaged pin line itself.
TEST_F(PartsXmlTest, PartReaderNamesTheLastLineWhenTheFileEnds) {
  const struct {
    std::string text;
    std::string named;
  } cases[] = {
      {Lines({"<Key>A</Key>", "<Name>A</Name>"}), "<Name>A</Name>"},
      {Lines({"<Key>A</Key>", "<Pins>"}), "<Pins>"},
      {Lines({"<Key>A</Key>", "<Pins>", "<Pin>1|0|0|1|0|0|0|P1</Pin>"}), "<Pin>1|0|0|1|0|0|0|P1</Pin>"},
      {Lines({"<Key>A</Key>", "<Pins>", "<Pin>1|2|3</Pin>", "</Pins>", "</Part>"}), "<Pin>1|2|3</Pin>"},
  };
  for (const auto& c : cases) {
    auto part = std::make_shared<Part>();
    part->psSetOwner(&parts);
    platform::MemoryTextReader reader(c.text);
    int32_t next = 1;
    try {
      part->psReadPartXML(nullptr, reader, next, 10, 2, 7);
      ADD_FAILURE() << c.named;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Source(), "Part");
      EXPECT_TRUE(e.Description().ends_with(", Part, Line: " + c.named)) << e.Description();
    }
    part->psSetOwner(nullptr);
  }
}

TEST_F(PartsXmlTest, BoardSavesPartsInNameOrderAndRenamedTwinsDoNotStopIt) {
  parts.Add("R10", qviSides::qvTop, 1, 1)
      ->PinAdd1("1", 1, 1, qviSides::qvTop, 2, qviAccessType::qvATAccessible, {});
  auto c5 = parts.Add("C5");
  parts.Add("R2");
  c5->SetName("R2");  // two parts of one name, keys C5 and R2
  for (int round = 0; round < 2; ++round) {
    platform::MemoryTextWriter out;
    psWriteCircuitBoardXML(board, out, "", "", true, true, false);
    std::vector<std::string> keys;
    for (const auto& p : parts) keys.push_back(p->Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"C5", "R2", "R10"}));
    EXPECT_FALSE(board.pfPartsUnsorted());
    c5->SetName("R2");

    CircuitBoard loaded;
    const std::string& text = out.Text();
    platform::MemoryTextReader in(text.substr(text.find('\n') + 1));
    psReadCircuitBoardXML(loaded, in, nullptr, 0, 0, false);
    ASSERT_EQ(loaded.Parts()->Count(), 3);
    EXPECT_EQ(loaded.Parts()->Item("R10")->PinNetID(1), 2);
    EXPECT_EQ(loaded.Parts()->Item("C5")->Name(), "R2");
  }
}

// The device editor renames a device's part name and keeps its key; a saved project reopened
// still gives each part its device.
TEST_F(PartsXmlTest, APartKeepsItsRenamedDeviceThroughASavedProject) {
  quorvex::test::TempFolder folder("qx-part-device");
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = (folder.Path() / "project.qxp").string();
  {
    auto system = System::Create();
    auto product = system->Products().Add("Panel");
    auto device = product->Devices().Add("DEV-1", "DEV-1");
    device->SetPartName("RES 10K 0603");
    auto part = product->CircuitBoards().Add("MAIN")->Parts()->Add("R1", qviSides::qvTop, 1, 1);
    part->SetDevice(device);
    system->Save(path);
    EXPECT_NE(platform::ReadWholeFile(path).find("<DeviceRef>DEV-1</DeviceRef>"), std::string::npos);
  }
  auto system = System::Create();
  system->Load(path);
  auto part = system->Products().Item(1)->CircuitBoards().Item(1)->Parts()->Item("R1");
  ASSERT_NE(part, nullptr);
  ASSERT_NE(part->Device(), nullptr);
  EXPECT_EQ(part->Device()->PartName(), "RES 10K 0603");
}

}  // namespace
}  // namespace qsb
