// Products numbering and keys, the product element and product files.
#include <gtest/gtest.h>

#include <filesystem>

#include <functional>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "boardlib/model/product_xml.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Exercises products both inside a live System and as free-standing Product and Products objects:
// numbering and keys, XML reading and writing, file loads, header units, mirror order and
// rotation. Each test gets a new System and a temporary folder from the fixture. Product::Load
// takes only a path, so tests that load a file first set its format on the system's FileOptions
// and afterwards read the outcome from those options. Settings made there stay in force for later
// loads in the same test.
class ProductsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    system_ = System::Create();
    dir_ = folder_.Path();
    // With an empty folder path PathOf would give bare names in the working directory. A fatal
    // failure in SetUp makes googletest skip the test body, so nothing is written there.
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    // The fixture lets go of the System before the base class tears down, the reverse of SetUp.
    system_.reset();
    LibraryTest::TearDown();
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::shared_ptr<System> system_;
  quorvex::test::TempFolder folder_{"qsb_products"};
  fs::path dir_;
};

// IDs number the products of the collection, while Instance counts products of the same name
// without regard to case, so "Panel" and "panel" are instances 1 and 2. Neither the refused add
// nor the removed product uses up a number: after IDs 1 and 2, "Again" gets 3.
TEST_F(ProductsTest, AddNumbersProductsAndRefusesKeysInUse) {
  Products& products = system_->Products();
  auto a = products.Add("Panel");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->ID(), 1);
  EXPECT_EQ(a->Key(), "1");
  EXPECT_EQ(a->Instance(), 1);
  EXPECT_EQ(products.Current(), a);
  auto b = products.Add("panel");
  EXPECT_EQ(b->ID(), 2);
  EXPECT_EQ(b->Instance(), 2);
  auto fx = products.Add("Fixture", "fx|");
  // Keys are compared without regard to case, so "FX|" clashes with "fx|". A refused add returns
  // null and leaves the current product as it was.
  EXPECT_FALSE(products.Add("Other", "FX|"));
  EXPECT_EQ(products.Current(), fx);
  EXPECT_EQ(products.ContainerSystem(), system_.get());
  // Removing the current product leaves none current; the collection does not move on to a
  // neighbour.
  products.Remove("fx|");
  EXPECT_FALSE(products.Current());
  EXPECT_EQ(products.Add("Again")->ID(), 3);
  // Removing an unknown key changes nothing: the two panels and "Again" remain.
  products.Remove("missing");
  EXPECT_EQ(products.Count(), 3);
}

// Two products in one file may carry the same key. The second is then stored under its key plus
// its instance number: a second "Board" is instance 2 and is found under "P2", while "Other" is
// the first of its name and is found under "P1".
TEST_F(ProductsTest, ProductsReadUnderTheirKeysWithInstanceSuffix) {
  for (auto second : {"Board", "Other"}) {
    Products products;
    std::string text = std::string("<Product>\r\n<Key>P</Key>\r\n<Name>Board</Name>\r\n</Product>\r\n") +
                       "<Product>\r\n<Key>P</Key>\r\n<Name>" + second +
                       "</Name>\r\n</Product>\r\n</Products>\r\n";
    platform::MemoryTextReader r(text);
    std::string first;
    // psReadProductsXML takes the opening line as an argument, so the caller has to read it from
    // the reader first.
    r.ReadLine(first);
    products.psReadProductsXML(r, first, 0, 0, 0, "x.qxp", "");
    ASSERT_EQ(products.Count(), 2);
    EXPECT_TRUE(products.Item("P"));
    EXPECT_TRUE(products.Item(std::string(second) == "Board" ? "P2" : "P1"));
    // Only the lookup key gets the suffix; the product itself still reports the key from the file.
    EXPECT_EQ(products.Item(2)->Key(), "P");
    EXPECT_EQ(products.Item(2)->ID(), 2);
  }
  // The suffixed key already taken: the suffix is added again, and the products after it are read.
  Products products;
  // A is stored under "P" and B under "P1". C also has key "P" and instance 1, so it tries "P1",
  // finds it taken and ends under "P11".
  platform::MemoryTextReader r(
      "<Product>\r\n<Key>P</Key>\r\n<Name>A</Name>\r\n</Product>\r\n"
      "<Product>\r\n<Key>P1</Key>\r\n<Name>B</Name>\r\n</Product>\r\n"
      "<Product>\r\n<Key>P</Key>\r\n<Name>C</Name>\r\n</Product>\r\n"
      "<Product>\r\n<Key>Q</Key>\r\n<Name>D</Name>\r\n</Product>\r\n</Products>\r\n");
  std::string first;
  r.ReadLine(first);
  products.psReadProductsXML(r, first, 0, 0, 0, "x.qxp", "");
  ASSERT_EQ(products.Count(), 4);
  ASSERT_TRUE(products.Item("P11"));
  EXPECT_EQ(products.Item("P11")->Name(), "C");
  EXPECT_EQ(products.Item("P11")->Key(), "P");
  EXPECT_TRUE(products.Item("Q"));
}

// Writes one product to memory and reads it into a blank one. The X, Y and Z values differ within
// the offset and within the rotation, so a mixed-up axis would show.
TEST_F(ProductsTest, ProductElementKeepsItsFields) {
  Product p;
  p.psSetProductKey("K1");
  p.psSetProductID(7);
  p.SetName("Panel A");
  p.SetTag("tag");
  p.SetDescription("desc");
  p.SetVisible(false);
  p.psSetProductInstance(2);
  p.psSetOffset(1.5f, -2, 0);
  p.psSetRotation(180, 0, 90);
  p.SetParameters(1, "one");
  // The empty parameter does not survive the trip: the count comes back as 2 and the third text
  // moves up to place 2.
  p.SetParameters(2, "");
  // The text begins with the name of an element written just before it, and still has to come back
  // as a parameter.
  p.SetParameters(3, "Rotation three");
  platform::MemoryTextWriter w;
  psWriteProductXML(p, w, "", "f", true, true, 0, 0, 0);
  // Pins the spelling of the numbers (1.5 and -2, without padding zeros) and the order of the
  // three elements.
  EXPECT_NE(w.Text().find("<Offset>X1.5Y-2Z0</Offset>\r\n<Rotation>X180Y0Z90</Rotation>\r\n<Parameter>one"),
            std::string::npos);
  // No datum was set on this product, and the element is then left out.
  EXPECT_EQ(w.Text().find("<DATUM>"), std::string::npos);
  Product back;
  platform::MemoryTextReader r(w.Text());
  psReadProductXML(back, r, "", 0, 0, 0);
  EXPECT_EQ(back.Key(), "K1");
  EXPECT_EQ(back.ID(), 7);
  EXPECT_EQ(back.Name(), "Panel A");
  EXPECT_EQ(back.Description(), "desc");
  EXPECT_FALSE(back.Visible());
  EXPECT_EQ(back.Instance(), 2);
  EXPECT_FLOAT_EQ(back.Offset(1), 1.5f);
  // Without an argument Offset and Rotation give the Z value, here 0 and 90; argument 1 gives X.
  EXPECT_EQ(back.Offset(), 0.0f);
  EXPECT_EQ(back.Rotation(), 90);
  EXPECT_EQ(back.Rotation(1), 180);
  ASSERT_EQ(back.ParameterCount(), 2);
  EXPECT_EQ(back.Parameters(2), "Rotation three");
  // Parameters count from 1, so place 0 reads as empty rather than failing.
  EXPECT_EQ(back.Parameters(0), "");
  // Setting a place beyond the end appends: with two parameters present, place 7 becomes place 3
  // and leaves no gap.
  back.SetParameters(7, "appended");
  EXPECT_EQ(back.Parameters(3), "appended");
}

// Save reports through its return value and the class-wide SaveStatus, Load through its return
// value and the system's FileOptions. Neither throws for the failures tried here.
TEST_F(ProductsTest, ProductSaveAndLoadReportFailure) {
  Product p;
  p.SetName("X");
  const std::string path = PathOf("p.xml");
  EXPECT_TRUE(p.Save(path));
  EXPECT_EQ(Product::SaveStatus(), qviFileStatus::qvFSDone);
  EXPECT_FALSE(p.Save(PathOf("missing_dir/p.xml")));
  // The folder does not exist, so the file cannot be created; the status of the earlier good save
  // is replaced.
  EXPECT_EQ(Product::SaveStatus(), qviFileStatus::qvFSDoneErrors);

  system_->FileOptions().SetFormat(qviFileFormat::qvFFQuorvexXMLProduct);
  Product loaded;
  EXPECT_TRUE(loaded.Load(path));
  EXPECT_EQ(loaded.Name(), "X");
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDone);

  const std::string sysPath = PathOf("s.qxp");
  system_->Save(sysPath);
  Product wrong;
  // A system file read as a product fails with errors, and the running flag has to be cleared on
  // that path too.
  EXPECT_FALSE(wrong.Load(sysPath));
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDoneErrors);
  EXPECT_FALSE(State().loadRunning);

  EXPECT_FALSE(wrong.Load(PathOf("absent.xml")));
  // A missing file counts as cancelled, unlike a file that opens but holds the wrong content,
  // which ends as done with errors.
  EXPECT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSCancelled);
  EXPECT_TRUE(wrong.Load(path));  // the missing file does not hold the next load back
  EXPECT_EQ(wrong.Name(), "X");
}

// A datum is two numbers split at "|": a value without its second part fails the load, as a
// board's does, rather than reading a Y of 0 the file never gave.
TEST_F(ProductsTest, ADatumWithoutItsSecondPartFailsTheLoad) {
  system_->FileOptions().SetFormat(qviFileFormat::qvFFQuorvexXMLProduct);
  struct Case {
    const char* datum;
    bool loads;
    float x, y;
  };
  for (const Case& c : {Case{"1.5|2", true, 1.5f, 2}, Case{"1.5", false, 0, 0}}) {
    SCOPED_TRACE(c.datum);
    const std::string path = PathOf("datum.xml");
    // Name stands after the datum, so it shows whether reading went on past that line.
    platform::WriteWholeFile(path, std::string("<Product>\r\n<Key>P</Key>\r\n<DATUM>") + c.datum +
                                       "</DATUM>\r\n<Name>After</Name>\r\n</Product>\r\n");
    Product loaded;
    EXPECT_EQ(loaded.Load(path), c.loads);
    EXPECT_EQ(system_->FileOptions().Status(),
              c.loads ? qviFileStatus::qvFSDone : qviFileStatus::qvFSDoneErrors);
    // In the failing case X is 0 as well: the 1.5 that could be read is not kept when its partner
    // is missing.
    EXPECT_EQ(loaded.XDatum(), c.x);
    EXPECT_EQ(loaded.YDatum(), c.y);
    EXPECT_EQ(loaded.Name(), c.loads ? "After" : "");
  }
}

// A board file older than version 7 (or of 7.1) ties its pins to the pads after reading, and its
// nets take the pin counts the part reader counted, as a newer file's nets count them: a net with
// two pins is no no-connect net.
TEST_F(ProductsTest, OlderBoardFilesGiveTheirNetsTheirPinCounts) {
  const std::string saved = PathOf("saved.qxb");
  {
    Product p;
    auto board = p.CircuitBoards().Add("B");
    // Both pins below are tied to this net by its ID, which gives the count of 2 expected after
    // each load.
    const int32_t net = board->Nets()->Add("N1")->ID();
    auto part = board->Parts()->Add("R1", qviSides::qvTop, 0, 0);
    part->PinAdd1("1", 1, 1, qviSides::qvTop, net, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    part->PinAdd1("2", 2, 1, qviSides::qvTop, net, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    board->Save(saved);
  }
  const std::string text = platform::ReadWholeFile(saved);
  const size_t from = text.find("<QuorvexVersion>") + std::string("<QuorvexVersion>").size();
  const size_t to = text.find("</QuorvexVersion>");
  ASSERT_LT(from, to);
  // 6.5.0 and 7.1.2 take the path for older files, 7.2.0 and 9.0.0 the newer one; all four must
  // give the same net.
  for (const char* version : {"6.5.0", "7.1.2", "7.2.0", "9.0.0"}) {
    SCOPED_TRACE(version);
    const std::string path = PathOf(std::string("v") + version + ".qxb");
    // Only the characters between the version tags change, so the four files differ in nothing
    // else.
    platform::WriteWholeFile(path, text.substr(0, from) + version + text.substr(to));
    system_->FileOptions().SetFormat(qviFileFormat::qvFFQuorvexXMLCircuitBoard);
    Product loaded;
    // A board file can be loaded into a product, which then holds that one board.
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_EQ(loaded.CircuitBoards().Count(), 1);
    auto net = loaded.CircuitBoards().Item(1)->Nets()->LookUp("N1");
    ASSERT_TRUE(net);
    EXPECT_EQ(net->PinCount(), 2);
    EXPECT_FALSE(net->NoConnect());
  }
}

// OverWrite clears the product before the read; what the clear keeps (parameters, panel tables)
// stays unless the file gives its own. A GenCAM file replaces the panel tables as well.
TEST_F(ProductsTest, OverWriteClearsAndKeepsWhatTheClearKeeps) {
  Product bare;
  bare.SetName("Bare");
  const std::string path = PathOf("bare.xml");
  ASSERT_TRUE(bare.Save(path));
  auto p = system_->Products().Add("P");
  p->SetParameters(1, "kept");
  p->pfShapeTables().Colors.push_back(5);
  system_->FileOptions().SetOverWrite(true);
  system_->FileOptions().SetFormat(qviFileFormat::qvFFQuorvexXMLProduct);
  // The file was saved from a product with only a name, so the parameter and colour found
  // afterwards can only come from before the load.
  ASSERT_TRUE(p->Load(path));
  EXPECT_EQ(p->Name(), "Bare");
  EXPECT_EQ(p->Parameters(1), "kept");
  // The colour table starts with one entry, so the pushed colour sits at index 1 and a size of 2
  // means that it was kept.
  ASSERT_EQ(p->pfShapeTables().Colors.size(), 2u);
  EXPECT_EQ(p->pfShapeTables().Colors[1], 5);

  system_->FileOptions().SetFormat(qviFileFormat::qvFFGenCAM);
  ASSERT_TRUE(p->Load(std::string(QUORVEX_TEST_DATA) + "/gencam/compile_panel.gcm"));
  // One entry means the pushed colour is gone, while the parameter outlives this load as well.
  EXPECT_EQ(p->pfShapeTables().Colors.size(), 1u);
  EXPECT_EQ(p->Parameters(1), "kept");
}

// The product's library blocks come back as objects: its devices with their values and its
// text objects with their texts.
TEST_F(ProductsTest, DevicesAndTextObjectsReadBackAsObjects) {
  Product p;
  auto device = p.Devices().Add("RES-1K");
  device->SetDeviceType("RES");
  device->ValueAdd(1000, qviValueType::qvVTOhm, 5, 5);
  auto label = p.TextObjects()->Add("LABELS");
  label->AddText("PANEL A", 1.5f, 2.5f, 90);
  const std::string path = PathOf("library.xml");
  ASSERT_TRUE(p.Save(path));

  system_->FileOptions().SetFormat(qviFileFormat::qvFFQuorvexXMLProduct);
  Product loaded;
  ASSERT_TRUE(loaded.Load(path));
  auto read = loaded.Devices().Item(std::string_view("RES-1K"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->DeviceType(), "RES");
  // Values and texts are numbered from 1, and the assertion guards the dereference in the line
  // after it.
  ASSERT_TRUE(read->MeasuredValue(1));
  EXPECT_FLOAT_EQ(read->MeasuredValue(1)->Value(), 1000);
  auto text = loaded.TextObjects()->Item(std::string_view("LABELS"));
  ASSERT_TRUE(text);
  ASSERT_EQ(text->TextCount(), 1);
  EXPECT_EQ(text->Text(1), "PANEL A");
  EXPECT_FLOAT_EQ(text->TextX(1), 1.5f);
}

TEST_F(ProductsTest, ClearReleasesContainerAndKeepsTables) {
  auto p = system_->Products().Add("P");
  p->pfShapeTables().Colors.push_back(5);
  p->SetParameters(1, "kept");
  p->Clear();
  // Clear alone detaches the product from its system, though it was not removed from the
  // collection here.
  EXPECT_EQ(p->ContainerSystem(), nullptr);
  EXPECT_EQ(p->pfShapeTables().Colors.size(), 2u);
  EXPECT_EQ(p->Parameters(1), "kept");
  // Entry 0 was not added by this test: it belongs to the tables from the start and is present
  // after Clear too.
  EXPECT_EQ(p->pfShapeTables().Primitives1[0].Kind, 5);
}

TEST_F(ProductsTest, HeaderUnitsAndSharedMirrorOrder) {
  auto a = system_->Products().Add("A");
  auto b = system_->Products().Add("B");
  Header& h = a->Header();
  // Units returns 0 for a unit text it accepts, and sets the unit as well.
  EXPECT_EQ(h.Units("INCH"), 0);
  EXPECT_EQ(h.Unit(), qviUnits::qvInches);
  EXPECT_EQ(h.UserGrid(), 1.0f);
  EXPECT_FLOAT_EQ(h.ConversionFactor(), 1.0f);
  // A grid of "0" is not taken over, so the user grid stays at 1 and cannot turn the conversion
  // factor into zero.
  h.Units("MM", "0");
  EXPECT_EQ(h.UserGrid(), 1.0f);
  // The change made through the header reaches the product: one millimetre is 1 / 25.4, about
  // 0.03937 inch.
  EXPECT_NEAR(a->pfConversionFactor(), 1 / 25.4f, 1e-6);
  h.SetGridValue(0);
  // Zero and negative grids are both turned away, leaving 1.
  h.SetUserGrid(-2);
  EXPECT_EQ(h.UserGrid(), 1.0f);
  h.SetUserGrid(2.5f);
  // GridValue is the whole-number view of the user grid, so 2.5 reads as 2.
  EXPECT_EQ(h.GridValue(), 2);
  // A value outside the two orders does not take hold.
  h.SetMirrorOrder(static_cast<qviMirrorOrder>(7));
  EXPECT_EQ(h.MirrorOrder(), qviMirrorOrder::qvMOBeforeRotation);
  h.SetMirrorOrder(qviMirrorOrder::qvMOAfterRotation);
  // The mirror order is shared between products: set through A's header, it is read back through
  // B's.
  EXPECT_EQ(b->Header().MirrorOrder(), qviMirrorOrder::qvMOAfterRotation);
}

TEST_F(ProductsTest, HeaderChangesReplaceOnlyTheirOwnInputOfTheProductsUnits) {
  // The product's units were set by a GenCAM "UNITS USER_MM|0.5" statement, not through the header.
  const struct {
    const char* change;
    std::function<void(Header&)> apply;
    qviUnits unit;
    float userFactor;
  } cases[] = {
      {"Unit", [](Header& h) { h.SetUnit(qviUnits::qvUserInch); }, qviUnits::qvUserInch, 0.5f},
      {"UserGrid", [](Header& h) { h.SetUserGrid(4); }, qviUnits::qvUserMM, 4},
      {"GridValue", [](Header& h) { h.SetGridValue(2); }, qviUnits::qvUserMM, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    auto p = system_->Products().Add(c.change);
    Header& h = p->Header();
    // The header was fetched before this call and is bypassed by it. A later header change must
    // therefore combine with the product's present units, not with what the header last held:
    // SetGridValue(2) has to give USER_MM with 2.
    p->psSetGCUnits(qviUnits::qvUserMM, 0.5f);
    c.apply(h);
    EXPECT_EQ(p->pfGCUnits(), c.unit);
    EXPECT_FLOAT_EQ(p->pfUserUnitFactor(), c.userFactor);
    // The conversion factor must be worked out again from the combined unit and user factor, not
    // left from the earlier pair.
    EXPECT_FLOAT_EQ(p->pfConversionFactor(), gfUnitToInchFactor(c.unit, c.userFactor));
  }
}

TEST_F(ProductsTest, HeaderMirrorOrderDecidesTheGenCamPointTransform) {
  // Mirror code 1 negates X; a quarter turn takes (1, 0) to (0, 1). Mirror first ends at (0, -1).
  const struct {
    qviMirrorOrder order;
    float y;
  } cases[] = {{qviMirrorOrder::qvMOBeforeRotation, -1}, {qviMirrorOrder::qvMOAfterRotation, 1}};
  auto p = system_->Products().Add("P");
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    p->Header().SetMirrorOrder(c.order);
    float x = 1, y = 0;
    // The call names no product, so the order set through the header has to reach it by shared
    // state. Rotating first gives (0, 1), and negating X = 0 leaves it there; X is 0 in both
    // cases, so only Y tells the orders apart.
    gsTransformGCPoint(90, 1, x, y);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
  }
}

TEST_F(ProductsTest, SystemRotationTurnsProductsByQuarterTurns) {
  auto p = system_->Products().Add("P");
  p->pfOutline() = {{0, 0, 2, 0, 0}, {2, 1, 1, 0, 0}};
  // Products are turned by the difference from the rotation before. From 0 to 90 the point (2, 1)
  // goes to (-1, 2); from 90 to 270 it turns by 180 degrees to (1, -2).
  system_->SetRotation(90);
  EXPECT_FLOAT_EQ(p->pfOutline()[1].X, -1);
  EXPECT_FLOAT_EQ(p->pfOutline()[1].Y, 2);
  system_->SetRotation(270);  // two more turns
  EXPECT_FLOAT_EQ(p->pfOutline()[1].X, 1);
  EXPECT_FLOAT_EQ(p->pfOutline()[1].Y, -2);
  // An angle that is no quarter turn is stored, but the outline stays put: the extents below still
  // come from (0, 0) and (1, -2).
  system_->SetRotation(45);
  EXPECT_EQ(system_->Rotation(), 45);
  system_->SetRotation(90, 1);
  // The rotation asked for on axis 1 is not kept.
  EXPECT_EQ(system_->Rotation(1), 0);
  EXPECT_FLOAT_EQ(system_->MaxY(), 0);
  EXPECT_FLOAT_EQ(system_->MinY(), -2);
}

TEST_F(ProductsTest, EmptySystemKeepsItsExtents) {
  // With no products there is nothing to measure, and the extents keep their starting values
  // instead of shrinking to zero.
  system_->pfUpdateExtents();
  EXPECT_EQ(system_->MinX(), 0);
  EXPECT_EQ(system_->MaxX(), 20);
  EXPECT_EQ(system_->MaxY(), 15);
  EXPECT_EQ(system_->Name(), "QuorvexSystem");
}

}  // namespace
}  // namespace qsb
