// The package file and the "Package" and "Packages" elements.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "boardlib/core/library_state.h"
#include "boardlib/packages/gc_package_xml.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Checks the XML form of packages in two ways: single elements go through in-memory writers and
// readers, while Save and Load work on real files in a temporary folder. FillPackage supplies the
// sample that the exact-text test compares literally and the round-trip tests write, read and
// write again. Element readers are given the lines after the opening tag, whereas Load finds that
// tag itself. Load also depends on the status in State(), which is shared by the library, so the
// order of steps in the load tests matters.
class PackageFileTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    dir_ = folder_.Path();
    // A fatal failure in SetUp makes gtest skip the test body. With an empty dir_, Path would
    // yield bare names and the tests would write into the working directory.
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { LibraryTest::TearDown(); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Element(GCPackage& p) {
    platform::MemoryTextWriter out;
    psWritePackageXML(p, out, "");
    return out.Text();
  }
  // The lines start after the opening "<Package>", because the element reader expects its caller
  // to have consumed that tag.
  static void ReadElement(GCPackage& p, const std::string& lines) {
    platform::MemoryTextReader in(lines);
    psReadPackageXML(p, in);
  }
  // Writes raw text, so a test can hand Load a file that Save would not produce, such as one
  // without a version line or with a lower-case tag.
  void WriteFile(const std::string& path, const std::string& text) {
    platform::FileTextWriter out(path);
    out.Write(text);
    out.Commit();
  }

  // gtest builds a new fixture for each test, so fixed file names such as "first.pkg" are used
  // with a folder object of the test's own.
  quorvex::test::TempFolder folder_{"qx_pkg"};
  fs::path dir_;
};

// Every field the element carries.
void FillPackage(GCPackage& p) {
  // The bar also separates the fields of a pin line, so in text it has to appear as "&pipe;" and
  // turn back into a bar on reading.
  p.SetKey("G1.SO8|A");
  p.SetName("SO8");
  p.SetID(12);
  p.SetAlias(1, "SOIC8");
  p.SetAlias(2, "SO-8");
  p.SetTag("FromPart");
  p.SetPackageType("GW 50 Mil");
  p.psSetCentroidGC(0.1f, -0.25f);
  p.psSetBodySize(0.2f, 0.15f);
  p.SetPackageStandOff(0.004f);
  p.SetPackageHeight(0.069f);
  p.SetPitch(0.05f);
  p.SetTechnology(qviPackageTechnology::qvPKGTSurfaceMount);
  p.SetPinOne("1");
  p.SetSolderProcess(qviSolderProcessType::qvSPReflow);
  p.SetLoadType(2);
  p.SetPkgPinType(qviPinType::qvPTGullWing);
  ShapeTables& t = p.pfShapeTables();
  // The fourth number is a quarter turn in radians. It has no short decimal form, which makes it a
  // good probe for digits lost between two saves.
  t.Primitives1.push_back(Primitive1Entry{6, 0.06f, 0.024f, 1.5707964f, "R60X24"});
  t.Primitives2.push_back(Primitive2Entry{7, -0.01f, -0.02f, 0.01f, 0.02f, 0, 0, 0, 0, "RC"});
  Primitive3Entry line;
  line.Kind = 21;
  line.D1 = 0.01f;
  line.D4 = 0.05f;
  line.Name = "L";
  t.Primitives3.push_back(line);
  PolyDefEntry poly;
  poly.Name = "TRI";
  poly.Width = 0.1f;
  poly.Height = 0.1f;
  // The points span 0 to 0.1 in both directions, in agreement with Width and Height.
  poly.Elements = {{qviPolyGonElementType::qvPGDStartAt, 0, 0},
                   {qviPolyGonElementType::qvPGDLINETO, 0.1f, 0},
                   {qviPolyGonElementType::qvPGDLINETO, 0, 0.1f}};
  t.PolyDefs.push_back(poly);
  ComplexPrimitiveEntry complex;
  complex.Name = "CX";
  complex.Parts.push_back(ComplexPart{0.01f, 0, 0, false, 8193});
  t.ComplexPrimitives.push_back(complex);
  GCPackagePin pin;
  const char* names[] = {"1", "2", "A|B"};
  const float xs[] = {-0.1f, -0.05f, 0.05f};
  for (int i = 0; i < 3; ++i) {
    pin.Name = names[i];
    pin.PinExit = 1;
    pin.ShadowRef = i == 2 ? "PAD|X" : "PADA";
    pin.PinType = i == 1 ? 0 : 5;  // pin 2 takes the package's pin type
    pin.X = xs[i];
    pin.Y = 0.1f;
    // Degrees, unlike the radians of the turn in the Primitives1 entry.
    pin.Rotation = 90;
    // The code refers to the R60X24 entry pushed above; the copy test in gc_packages_test.cpp
    // reads a pad height through the same code from its single pushed rectangle.
    pin.TopCode = 8193;
    // The pin object is reused in each pass, so the bottom code and the drill must go back to 0
    // here, or pins 2 and 3 would inherit those of pin 1.
    pin.BottomCode = i == 0 ? 50001 : 0;
    pin.Drill = i == 0 ? 0.035f : 0;
    p.psAppendPin(pin);
  }
  // The last vertex repeats the first, which closes a triangle. It spans 0.2 by 0.15, the same as
  // the body size set above.
  Outline& body = *p.BodyOutline();
  body.VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, -0.1f, -0.075f);
  body.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 0.1f, -0.075f);
  body.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 0.1f, 0.075f);
  body.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, -0.1f, -0.075f);
}

TEST_F(PackageFileTest, ElementIsWrittenLineByLine) {
  GCPackage p;
  FillPackage(p);
  const std::string text = Element(p);
  // The order of the elements and the CRLF line ends are part of the expectation. Enum values
  // appear as numbers, for example surface mount as 1 and reflow as 2.
  const std::string head =
      "<Package>\r\n<Key>G1.SO8&pipe;A</Key>\r\n<Name>SO8</Name>\r\n<ID>12</ID>\r\n<PinCount>3</PinCount>\r\n"
      "<Aliases>\r\n<Alias>SOIC8</Alias>\r\n<Alias>SO-8</Alias>\r\n</Aliases>\r\n<Tag>FromPart</Tag>\r\n"
      "<Type>GW 50 Mil</Type>\r\n<Centroid>0.1|-0.25</Centroid>\r\n<BodySize>0.2|0.15</BodySize>\r\n"
      "<StandOff>0.004</StandOff>\r\n<Height>0.069</Height>\r\n<Pitch>0.05</Pitch>\r\n"
      "<Technology>1</Technology>\r\n<PinOne>1</PinOne>\r\n<Process>2</Process>\r\n<Load>2</Load>\r\n"
      "<PkgPinType>5</PkgPinType>\r\n<Primitives1>\r\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  // Pin 2 was stored with type 0 but is written with 5, the package's pin type. The drill is a
  // tenth field that appears for pin 1 alone, since the other two have a drill of 0.
  const std::string pins =
      "<Pins>\r\n<Pin>1|1|PADA|5|-0.1|0.1|90|8193|50001|0.035</Pin>\r\n"
      "<Pin>2|1|PADA|5|-0.05|0.1|90|8193|0</Pin>\r\n"
      "<Pin>A&pipe;B|1|PAD&pipe;X|5|0.05|0.1|90|8193|0</Pin>\r\n</Pins>\r\n<BodyOutline>\r\n";
  EXPECT_NE(text.find(pins), std::string::npos) << text;
  const std::string tail = "</BodyOutline>\r\n</Package>\r\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  for (const char* table : {"<Primitives2>", "<Primitives3>", "<PolyDefs>", "<ComplexPrimitives>"})
    EXPECT_NE(text.find(table), std::string::npos) << table;
  // FillPackage puts nothing in these tables, and an empty table leaves no element behind, unlike
  // the aliases.
  for (const char* none : {"<Barrels>", "<Colors>"}) EXPECT_EQ(text.find(none), std::string::npos) << none;

  // A bare package: no pins element, still the aliases pair.
  GCPackage bare;
  const std::string bareText = Element(bare);
  EXPECT_NE(bareText.find("<Aliases>\r\n</Aliases>\r\n"), std::string::npos);
  EXPECT_EQ(bareText.find("<Pins>"), std::string::npos);
}

// Save, Load and save again: the same bytes, every field back (the drill and a "|" in a pin name
// included), in a point and in a comma locale.
TEST_F(PackageFileTest, FileRoundTripsByteIdentical) {
  for (char decimal : {'.', ','}) {
    platform::Services().decimalSeparator = decimal;
    GCPackage p;
    FillPackage(p);
    const std::string first = Path("first.pkg"), second = Path("second.pkg");
    ASSERT_EQ(p.Save(first), 0);
    GCPackage back;
    ASSERT_EQ(back.Load(first), 0);
    // Load is expected to record the separator in force: true in the "." pass, false in the ","
    // pass.
    EXPECT_EQ(State().pointLocale, decimal == '.');
    EXPECT_EQ(back.File(), first);
    // Load marks the outline with source 3. The reset that follows keeps this mark out of the byte
    // comparison of the two files.
    EXPECT_EQ(back.BodyOutline()->DesignSource(), 3);
    back.BodyOutline()->SetDesignSource(0);  // as saved
    ASSERT_EQ(back.Save(second), 0);
    const std::string text = platform::ReadWholeFile(first);
    // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
    // with" test.
    EXPECT_EQ(text.rfind("<QuorvexVersion>", 0), 0u);
    EXPECT_EQ(platform::ReadWholeFile(second), text);
    EXPECT_EQ(back.Key(), "G1.SO8|A");
    EXPECT_EQ(back.PinName(3), "A|B");
    // pfPins() is indexed by pin number here, as PinName is, so 3 means the third pin and not the
    // fourth.
    EXPECT_EQ(back.pfPins()[3].ShadowRef, "PAD|X");
    EXPECT_FLOAT_EQ(back.FootPrint(1, qviPadMetric::qvPMDrill, qviSides::qvTop), 0.035f);
    EXPECT_FLOAT_EQ(back.FootPrint(1, qviPadMetric::qvPMX, qviSides::qvTop), -0.1f);
    EXPECT_FLOAT_EQ(back.pfStoredBodySize(qviAxes::qvYAxis), 0.15f);
    EXPECT_EQ(back.PinType(2), qviPinType::qvPTGullWing);
    EXPECT_EQ(back.Alias(2), "SO-8");
    EXPECT_EQ(back.BodyOutline()->VertexCount(), p.BodyOutline()->VertexCount());
  }
}

// Every package has a body outline, so one read without the element saves an empty one.
TEST_F(PackageFileTest, APackageReadWithoutABodyOutlineSavesAnEmptyOne) {
  const std::string first = Path("bare.pkg"), second = Path("bare2.pkg");
  WriteFile(first,
            "<QuorvexVersion>10.2.7</QuorvexVersion>\r\n<Package>\r\n<Name>BARE</Name>\r\n</Package>\r\n");
  GCPackage back;
  ASSERT_EQ(back.Load(first), 0);
  EXPECT_EQ(back.Name(), "BARE");
  ASSERT_EQ(back.Save(second), 0);
  const std::string saved = platform::ReadWholeFile(second);
  const size_t body = saved.find("<BodyOutline>\r\n");
  ASSERT_NE(body, std::string::npos) << saved;
  EXPECT_LT(body, saved.find("</BodyOutline>\r\n</Package>\r\n"));
  GCPackage again;
  // The empty element must also be readable: it gives an outline with no vertices, not an error.
  ASSERT_EQ(again.Load(second), 0);
  EXPECT_EQ(again.BodyOutline()->VertexCount(), 0);
}

TEST_F(PackageFileTest, ElementReaderCases) {
  struct Case {
    const char* lines;
    int32_t id;
    int32_t pins;
  };
  // The fifth case shows that the indented lower-case "</package>" does not end the element: the
  // pin after it is still read, so the count is 2, and the end of the text ends the reading. In
  // the last case, bad values and an unfinished pin line leave the ID at 0 and add no pin.
  const Case cases[] = {
      {"<ID>0</ID>\r\n<ID>7</ID>\r\n</Package>\r\n", 7, 0},  // the first non-zero ID wins
      {"<ID>7</ID>\r\n<ID>9</ID>\r\n</Package>\r\n", 7, 0},
      {"<Pin>1|0|P|0|1|2|0|8192</Pin>\r\n</Package>\r\n", 0, 0},    // eight fields: passed over
      {"<Pin>1|0|P|0|1|2|0|8192|0</Pin>\r\n</Package>\r\n", 0, 1},  // nine fields: no drill
      {"<Pin>1|0|P|0|1|2|0|8192|0</Pin>\r\n  </package>\r\n<Pin>2|0|P|0|1|2|0|8192|0</Pin>\r\n", 0, 2},
      {"<ID>x</ID>\r\n<Name></Name>\r\n<Pitch>zz</Pitch>\r\n<Pin>\r\n</Package>\r\n", 0, 0},  // bad lines
  };
  for (const auto& c : cases) {
    GCPackage p;
    ReadElement(p, c.lines);
    EXPECT_EQ(p.ID(), c.id) << c.lines;
    EXPECT_EQ(p.PinCount(), c.pins) << c.lines;
    if (c.pins > 0) {
      EXPECT_FLOAT_EQ(p.FootPrint(1, qviPadMetric::qvPMDrill, qviSides::qvTop), 0.0f);
    }
  }
}

// A barrel table block inside a package element is passed over whole: the barrels' own "<Type>"
// and "<Material>" lines do not change the package, read alone or opened as a package file.
TEST_F(PackageFileTest, BarrelsBlockIsPassedOver) {
  // Were the block's lines taken as the package's own, the later "<Type>1</Type>" would replace
  // SOIC. The pitch stands after the block to prove that reading resumes there.
  const std::string lines =
      "<Name>SO8</Name>\r\n<Type>SOIC</Type>\r\n<Barrels>\r\n<BarrelDef>\r\n"
      "<FillMaterial>EPOXY</FillMaterial>\r\n<Barrel>\r\n<Material>CU</Material>\r\n"
      "<MaxThickness>0.002</MaxThickness>\r\n<MinThickness>0.001</MinThickness>\r\n"
      "<Type>1</Type>\r\n</Barrel>\r\n</BarrelDef>\r\n</Barrels>\r\n<Pitch>0.05</Pitch>\r\n"
      "</Package>\r\n";
  GCPackage read;
  ReadElement(read, lines);
  const std::string path = Path("barrels.pkg");
  // Load needs the opening tag that ReadElement leaves out. The file has no version line, and Load
  // still accepts it.
  WriteFile(path, "<Package>\r\n" + lines);
  GCPackage opened;
  ASSERT_EQ(opened.Load(path), 0);
  for (GCPackage* p : {&read, &opened}) {
    EXPECT_EQ(p->Name(), "SO8");
    EXPECT_EQ(p->PackageType(), "SOIC");
    EXPECT_FLOAT_EQ(p->Pitch(), 0.05f) << "the lines after the block are read";
  }
}

TEST_F(PackageFileTest, LoadStartRules) {
  GCPackage source;
  source.SetName("DIP8");
  const std::string path = Path("dip.pkg");
  ASSERT_EQ(source.Save(path), 0);

  GCPackage p;
  p.SetName("mine");
  // A refused Load also returns 0, so the return value cannot tell it from a successful one; the
  // unchanged name does.
  State().fileStatus = qviFileStatus::qvFSWorking;  // another load works: refused
  EXPECT_EQ(p.Load(path), 0);
  EXPECT_EQ(p.Name(), "mine");

  State().fileStatus = qviFileStatus::qvFSCancelled;  // a cancel: refused once, then reset
  EXPECT_EQ(p.Load(path), 0);
  EXPECT_EQ(p.Name(), "mine");
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSNone);
  // The refused call has put the status back to none, so the same call now goes through. Without
  // that reset a cancel would block later loads.
  EXPECT_EQ(p.Load(path), 0);
  EXPECT_EQ(p.Name(), "DIP8");
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);

  // A missing file: its error number, the package untouched, no load left running.
  EXPECT_EQ(p.Load(Path("missing.pkg")), 53);
  EXPECT_EQ(p.Name(), "DIP8");
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDoneErrors);
  EXPECT_FALSE(State().loadRunning);
  // Save reports a missing folder through a non-zero result.
  EXPECT_NE(p.Save(Path("no/such/dir/x.pkg")), 0);

  // A lower-case opening tag starts an element; the ID of the file is taken only while 0.
  WriteFile(path,
            "<QuorvexVersion>9.0.0</QuorvexVersion>\r\n<package>\r\n<Name>SOT23</Name>\r\n<ID>5</ID>\r\n"
            "</Package>\r\n");
  GCPackage lower;
  // An ID set beforehand stays: the file offers 5, but 3 is not zero, so it is kept.
  lower.SetID(3);
  EXPECT_EQ(lower.Load(path), 0);
  EXPECT_EQ(lower.Name(), "SOT23");
  EXPECT_EQ(lower.ID(), 3);
}

// A product file's "Packages" element reads back and writes out unchanged; a second element adds
// only the packages not held yet.
TEST_F(PackageFileTest, PackagesElementRoundTrip) {
  GCPackages packages;
  FillPackage(*packages.Add("G1.SO8|A", "G1.SO8|A"));
  packages.Add("R0603", "R0603")->SetName("R0603");
  platform::MemoryTextWriter out;
  psWritePackagesXML(packages, out, "  ", false);
  const std::string text = out.Text();
  EXPECT_EQ(text.rfind("  <Packages>\r\n  <Package>\r\n", 0), 0u);

  GCPackages back;
  // Cuts off the first line, "<Packages>", because the reader starts inside the element.
  platform::MemoryTextReader in(text.substr(text.find('\n') + 1));
  psReadPackagesXML(back, in);
  ASSERT_EQ(back.Count(), 2);
  platform::MemoryTextWriter again;
  psWritePackagesXML(back, again, "  ", false);
  EXPECT_EQ(again.Text(), text);

  // R0603 is already held, so its new name "other" is dropped. The second package has no key and
  // is stored under its name, which takes the count from 2 to 3.
  platform::MemoryTextReader second(
      "<Package>\r\n<Key>R0603</Key>\r\n<Name>other</Name>\r\n</Package>\r\n<Package>\r\n<Name>C0402</"
      "Name>\r\n"
      "</Package>\r\n</Packages>\r\n");
  psReadPackagesXML(back, second);
  EXPECT_EQ(back.Count(), 3);
  EXPECT_EQ(back.Item("R0603")->Name(), "R0603");
  EXPECT_EQ(back.Item("C0402")->Key(), "C0402");

  // Only used packages when asked; nothing at all for an empty collection.
  back.Item("C0402")->psSetUsedMark();
  platform::MemoryTextWriter used;
  psWritePackagesXML(back, used, "", true);
  EXPECT_EQ(used.Text().find("<Name>R0603</Name>"), std::string::npos);
  EXPECT_NE(used.Text().find("<Name>C0402</Name>"), std::string::npos);
  platform::MemoryTextWriter none;
  psWritePackagesXML(GCPackages{}, none, "", false);
  EXPECT_EQ(none.Text(), "");
}

}  // namespace
}  // namespace qsb
