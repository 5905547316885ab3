// The System's start-up, its reporting view, clearing, and the product's owned library objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <variant>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/family.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "boardlib/model/product_xml.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Fixture that adds a temporary folder to the shared library set-up. The library state the tests
// inspect is reached through free functions such as LayersState() and State(), not through the
// fixture, so a test that needs a known starting value sets or asserts it first.
class SystemRootTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    dir_ = folder_.Path();
    // A fatal assertion in SetUp makes googletest skip the test body. With an empty dir_, PathOf
    // would build relative names and the tests would write into the working directory.
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { LibraryTest::TearDown(); }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  quorvex::test::TempFolder folder_{"qsb_root"};
  fs::path dir_;
};

TEST_F(SystemRootTest, CreationRunsTheLibraryStartUp) {
  ASSERT_TRUE(LayersState().layerTypeCodes.empty());
  ASSERT_TRUE(RenderingState().highlightColors.empty());
  // A non-zero palette is planted so that the later check for 0 shows Create setting it; an
  // untouched value of 0 would pass without proof.
  PrintingState().printerPalette = 2;
  auto system = System::Create();

  ASSERT_EQ(LayersState().layerTypeCodes.size(), 28u);
  EXPECT_EQ(LayersState().layerTypeCodes[0], "CD");
  ASSERT_EQ(LayersState().sideNames.size(), 7u);
  EXPECT_EQ(LayersState().sideNames[1], "Top");

  // Layer colour table: screen colours from the "name:colour" texts, printer equal to screen,
  // silk screen and board outline overwritten with grey.
  const auto& layers = LayersState().layerTypeColors;
  ASSERT_EQ(layers.size(), 28u);
  EXPECT_EQ(layers[0].Screen, 16711680);
  EXPECT_EQ(layers[0].Printer, 16711680);
  EXPECT_EQ(layers[3].Screen, 65280);
  EXPECT_EQ(layers[4].Screen, 0x8F8F8F);
  EXPECT_EQ(layers[8].Screen, 0x8F8F8F);

  const auto& colors = RenderingState().highlightColors;
  ASSERT_EQ(colors.size(), 31u);
  EXPECT_EQ(colors[0].Screen, 0x0000FF);
  EXPECT_EQ(colors[27].Screen, 0xDFDFDF);
  EXPECT_EQ(colors[27].GreyScale, 0xDFDFDF);
  EXPECT_EQ(colors[19].Printer, 0xFF8000);
  EXPECT_EQ(colors[18].Printer, colors[4].Printer);

  EXPECT_EQ(PrintingState().printerPalette, 0);
  const MousePopUpFields& f = LayersState().popUpFields;
  EXPECT_TRUE(f.Part && f.Net && f.Type && f.Value && f.Device && f.Package && f.Pad && f.Drill);
  EXPECT_FALSE(f.Probe || f.PadType || f.Access);
}

TEST_F(SystemRootTest, TheLastViewThatAskedReceivesTheProgress) {
  auto first = Quorvex::Create();
  auto second = Quorvex::Create();
  std::vector<float> firstLoads, secondLoads, saves, compiles;
  first->Events().LoadProgress = [&](float p) { firstLoads.push_back(p); };
  second->Events().LoadProgress = [&](float p) { secondLoads.push_back(p); };
  second->Events().SaveProgress = [&](float p) { saves.push_back(p); };
  second->Events().CompileProgress = [&](float p) { compiles.push_back(p); };

  System& system = first->System();
  // Asking a view for its System is what attaches it, so this line does more than compare
  // addresses: with the two requests swapped, the first view would receive the progress and the
  // expectations on firstLoads and secondLoads would turn round.
  EXPECT_EQ(&second->System(), &system);  // the same System; the second view is now attached
  auto product = system.Products().Add("Panel");
  ASSERT_TRUE(product);
  const std::string path = PathOf("p.qxp");
  system.Save(path);
  system.Load(path);
  // The load fills the collection again, so the product is fetched anew by its index, which counts
  // from 1; compiling the pointer kept from before the load would test a product the System no
  // longer lists.
  product = system.Products().Item(1);
  ASSERT_TRUE(product);
  product->Compile();

  EXPECT_TRUE(firstLoads.empty());
  EXPECT_EQ(secondLoads, (std::vector<float>{5, 10, 100}));
  EXPECT_EQ(saves, (std::vector<float>{100}));
  EXPECT_EQ(compiles, (std::vector<float>{0}));
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);

  // The view raises 100 once per load even when the model reports it again.
  system.psRaiseLoadProgress(100);
  second->fsRaiseLoadProgress(100);
  EXPECT_EQ(secondLoads.back(), 100);
  EXPECT_EQ(std::count(secondLoads.begin(), secondLoads.end(), 100.0f), 1);

  // A view that went away receives nothing and breaks nothing.
  second.reset();
  // first still holds the System, so the reference stays usable after second is gone. firstLoads
  // remaining empty shows that progress does not fall back to the earlier view.
  system.psRaiseLoadProgress(5);
  system.psRaiseCompileProgress(50);
  EXPECT_TRUE(firstLoads.empty());
}

TEST_F(SystemRootTest, ClearingEmptiesTheSameCollectionsAndDropsTheViewsBoard) {
  auto view = Quorvex::Create();
  System& system = view->System();
  auto product = system.Products().Add("Panel");
  auto board = product->CircuitBoards().Add("B1");
  ASSERT_TRUE(board);
  view->SetCurrentCircuitBoard(board);
  DrawingObjects& objects = system.DrawingObjects();
  auto dragged = objects.Add("Arrow");
  ASSERT_TRUE(objects.Add("Box"));
  ModelRootState().currentDrawingObject = dragged;

  // product, board and dragged are still held by this test while Clear runs. The null results
  // below therefore come from Clear letting go of its references, not from the objects having
  // died.
  system.Clear();

  EXPECT_EQ(&system.DrawingObjects(), &objects);  // emptied, not replaced
  EXPECT_EQ(objects.Count(), 0);
  EXPECT_EQ(system.Products().Count(), 0);
  EXPECT_EQ(view->CurrentCircuitBoard(), nullptr);
  EXPECT_EQ(ModelRootState().currentDrawingObject, nullptr);
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSNone);
}

TEST_F(SystemRootTest, LoadingAFileDropsTheCurrentDrawingObject) {
  auto system = System::Create();
  system->Products().Add("Panel");
  const std::string path = PathOf("p.qxp");
  system->Save(path);
  // An object held elsewhere stays alive through the load; the reference to it must not.
  auto held = std::make_shared<DrawingObject>();
  ModelRootState().currentDrawingObject = held;
  system->Load(path);
  // One product was in the System before the load and one is in the file, so a count of 1 means
  // the load replaces the products; adding to them would give 2.
  EXPECT_EQ(system->Products().Count(), 1);
  EXPECT_EQ(ModelRootState().currentDrawingObject, nullptr);
}

TEST_F(SystemRootTest, DrawCircuitBoardsHandsEveryBoardTheWidenedWindow) {
  auto system = System::Create();
  platform::RecordingSurface surface;
  DrawSettings settings;
  int16_t abort = 0;
  // currentWindow serves as the probe: it starts at zero and a draw that reaches a board
  // overwrites it, so a maxX still at 0 means the call stopped earlier.
  RenderingState().currentWindow = {};
  system->psDrawCircuitBoards(false, abort, "", surface, true, qviSides::qvTop, 0, 0, 10, 10, settings);
  EXPECT_EQ(RenderingState().currentWindow.maxX, 0);  // no products: nothing drawn

  system->Products().Add("Panel")->CircuitBoards().Add("B1");
  settings.targetVisible = false;
  system->psDrawCircuitBoards(false, abort, "", surface, true, qviSides::qvTop, 0, 0, 10, 10, settings);
  EXPECT_EQ(RenderingState().currentWindow.maxX, 0);  // hidden target

  settings.targetVisible = true;
  system->psDrawCircuitBoards(false, abort, "", surface, true, qviSides::qvTop, 0, 0, 10, 10, settings);
  // The window passed in runs from 0 to 10 on both axes. It arrives as -1 to 11.1, so the widening
  // is uneven: 1 below the lower edge and 1.1 above the upper one.
  EXPECT_FLOAT_EQ(RenderingState().currentWindow.minX, -1.0f);
  EXPECT_FLOAT_EQ(RenderingState().currentWindow.maxX, 11.1f);
  EXPECT_FLOAT_EQ(RenderingState().currentWindow.minY, -1.0f);
  EXPECT_FLOAT_EQ(RenderingState().currentWindow.maxY, 11.1f);
}

// ---------------------------------------------------------------- the product's owned objects

class ProductLibraryTest : public SystemRootTest {
 protected:
  void SetUp() override {
    SystemRootTest::SetUp();
    system_ = System::Create();
    system_->FileOptions().SetFormat(qviFileFormat::qvFFQuorvexXMLProduct);
  }
  void TearDown() override {
    // Members are destroyed after TearDown has finished, so the System is released by hand here;
    // otherwise it would still exist while the base class tears down.
    system_.reset();
    SystemRootTest::TearDown();
  }
  // A product file with the given version, families and plates.
  std::string Write(const std::string& version, const std::string& body) {
    const std::string path = PathOf("product.qxr");
    platform::WriteWholeFile(path, "<Product>\r\n<Key>P</Key>\r\n<QuorvexVersion>" + version +
                                       "</QuorvexVersion>\r\n<Name>Panel</Name>\r\n" + body +
                                       "</Product>\r\n");
    return path;
  }
  std::shared_ptr<System> system_;
};

TEST_F(ProductLibraryTest, FamiliesAndPlatesAreKeyedAndRoundTrip) {
  const std::string path =
      Write("10.2.7",
            "<Families>\r\n<Family>\r\n<Key>TTL</Key>\r\n<DriveHi>2.4</DriveHi>\r\n</Family>\r\n"
            "<Family>\r\n<Name>unkeyed</Name>\r\n</Family>\r\n</Families>\r\n"
            "<Plates>\r\n<Plate>\r\n<Key>Top</Key>\r\n</Plate>\r\n</Plates>\r\n");
  auto product = std::make_shared<Product>();
  ASSERT_TRUE(product->Load(path));
  ASSERT_EQ(product->Families().Count(), 2);
  // Keys are found without regard to case, so "ttl" reaches TTL. The family without a Key element
  // is still counted, keeps an empty key and is reached by its index.
  EXPECT_EQ(product->Families().Item("ttl")->Key(), "TTL");
  EXPECT_EQ(product->Families().Item(2)->Key(), "");
  ASSERT_TRUE(product->Plates().Item("TOP"));

  const std::string saved = PathOf("saved.qxr");
  ASSERT_TRUE(product->Save(saved));
  auto again = std::make_shared<Product>();
  ASSERT_TRUE(again->Load(saved));
  EXPECT_EQ(again->Families().Count(), 2);
  EXPECT_TRUE(again->Plates().Item("Top"));
  ASSERT_TRUE(again->Save(PathOf("again.qxr")));
  // The two saved files are compared with each other and not with the input, whose text need not
  // match what the writer produces. Equal text means that loading and saving the library's own
  // output changes nothing.
  EXPECT_EQ(platform::ReadWholeFile(saved), platform::ReadWholeFile(PathOf("again.qxr")));
}

TEST_F(ProductLibraryTest, ADuplicateFamilyOrPlateKeyFailsTheLoad) {
  // The family keys TTL and ttl differ in case alone and still collide, while the plate keys
  // repeat exactly. The items stand directly in Product here, without a Families or Plates element
  // around them.
  for (const std::string body :
       {"<Family>\r\n<Key>TTL</Key>\r\n</Family>\r\n<Family>\r\n<Key>ttl</Key>\r\n</Family>\r\n",
        "<Plate>\r\n<Key>A</Key>\r\n</Plate>\r\n<Plate>\r\n<Key>A</Key>\r\n</Plate>\r\n"}) {
    SCOPED_TRACE(body);
    auto product = std::make_shared<Product>();
    // Load turns the failure into a false result and a file status. The direct call to
    // psReadProductXML below lets the platform::Error through, which is the way to see its number
    // and source.
    EXPECT_FALSE(product->Load(Write("10.2.7", body)));
    EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDoneErrors);
    // The reader raises the platform's duplicate-key error with the product element's source.
    std::string first;
    platform::FileTextReader file(Write("10.2.7", body));
    auto reader = std::make_shared<Product>();
    try {
      psReadProductXML(*reader, file, "", 0, 0, 0);
      ADD_FAILURE() << "the read should fail";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::err::kDuplicateKey);
      EXPECT_EQ(e.Source(), "Product");
    }
  }
}

TEST_F(ProductLibraryTest, DrawingsOfOlderFilesShareTheProductsPrimitives1) {
  const std::string drawings =
      "<Drawings>\r\n<Drawing>\r\n<Key>D1</Key>\r\n</Drawing>\r\n<Drawing>\r\n<Key>D2</Key>\r\n"
      "<Primitives1>\r\n</Primitives1>\r\n</Drawing>\r\n</Drawings>\r\n";
  struct Case {
    const char* version;
    bool shared;
  };
  // 8.21.3 and 8.21.4 sit on either side of the version limit, and 6.0.0 shows that sharing holds
  // further back as well. D1 lacks a Primitives1 element and D2 has an empty one, so both ways of
  // having no primitives of its own are covered.
  for (const Case c : {Case{"8.21.3", true}, Case{"8.21.4", false}, Case{"6.0.0", true}}) {
    SCOPED_TRACE(c.version);
    auto product = std::make_shared<Product>();
    ASSERT_TRUE(product->Load(Write(c.version, drawings)));
    ASSERT_EQ(product->Drawings()->Count(), 2);
    auto d1 = product->Drawings()->Item("D1");
    auto d2 = product->Drawings()->Item("D2");
    EXPECT_EQ(d1->pfPrimitives1Shared(), c.shared);
    // Its own table is empty (entry 0 only), so it takes the copy as well.
    EXPECT_EQ(d2->pfPrimitives1Shared(), c.shared);
    if (c.shared) {
      for (const auto& d : {d1, d2}) {
        ASSERT_EQ(d->Primitives1().size(), product->pfShapeTables().Primitives1.size());
        EXPECT_FLOAT_EQ(d->Primitives1()[0].D1, 0.005f);
      }
    }
  }
}

TEST_F(ProductLibraryTest, OwnedObjectsAppearOnFirstUseAndGoWithClear) {
  auto product = system_->Products().Add("Panel");
  ASSERT_TRUE(product);
  EXPECT_TRUE(std::holds_alternative<System*>(product->Container()));
  EXPECT_EQ(std::get<System*>(product->Container()), system_.get());
  auto nested = product->Products().Add("Inner");
  EXPECT_EQ(std::get<Product*>(nested->Container()), product.get());

  EXPECT_FALSE(product->pfHasDevices());
  // Merely asking for the count creates the collection, as the next line shows. Code that wants to
  // know whether devices exist without making them has to use pfHasDevices.
  EXPECT_EQ(product->Devices().Count(), 0);
  EXPECT_TRUE(product->pfHasDevices());
  EXPECT_EQ(&product->Fixtures(), &product->Fixtures());
  EXPECT_EQ(product->Fixtures().pfOwner(), product.get());
  EXPECT_EQ(product->Drawings()->pfOwner(), product.get());
  product->Primitives();
  EXPECT_TRUE(product->pfHasPrimitives());
  auto texts = std::make_shared<TextObjects>();
  product->SetTextObjects(texts);
  EXPECT_EQ(product->TextObjects(), texts);

  // Compile releases the GenCAM-only library and leaves the header in inches.
  product->Header().SetUnit(qviUnits::qvMilliMeters);
  product->Compile();
  EXPECT_FALSE(product->pfHasPrimitives());
  EXPECT_EQ(product->Header().Unit(), qviUnits::qvInches);

  product->Clear();
  EXPECT_TRUE(std::holds_alternative<std::monostate>(product->Container()));
  EXPECT_FALSE(product->pfHasDevices());
  EXPECT_TRUE(product->pfHasDrawings());  // Clear keeps the drawings
}

TEST_F(ProductLibraryTest, DragPreparesTheViewsDragStateFromTheExtents) {
  auto product = std::make_shared<Product>();
  LineArray& outline = product->pfOutline();
  // The outline spans x from 2 to 6 and y from 1 to 4. That gives a width of 6 - 2 = 4, a height
  // of 4 - 1 = 3 and a centre of (2 + 6) / 2 = 4 and (1 + 4) / 2 = 2.5.
  outline.push_back(LineRecord{2.0f, 1.0f, 2, 0});
  outline.push_back(LineRecord{6.0f, 4.0f, 1, 0});
  // Points pushed straight into the outline do not go through the product, so the extents are
  // marked stale by hand to have SetDrag work from the new points.
  product->psSetProductExtentsStale(true);
  ModelRootState().drag.offsetX = 3;
  product->SetDrag(false);
  const DragState& d = ModelRootState().drag;
  EXPECT_FLOAT_EQ(d.width, 4.0f);
  EXPECT_FLOAT_EQ(d.height, 3.0f);
  EXPECT_FLOAT_EQ(d.centreX, 4.0f);
  EXPECT_FLOAT_EQ(d.centreY, 2.5f);
  EXPECT_EQ(d.offsetX, 0);
  EXPECT_FALSE(d.inProgress);
  product->SetDrag(true);
  EXPECT_TRUE(d.inProgress);
  // The product's own Drag() stays false while a drag is in progress; the running state is read
  // from ModelRootState().drag.inProgress.
  EXPECT_FALSE(product->Drag());
}

}  // namespace
}  // namespace qsb
