// Hand-written ODB++ jobs after the published format description: steps and the chooser, the
// matrix, symbols, features, surfaces, drills, EDA data and components; damaged records and
// archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/odb/odb_reader.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/archive_writer.h"

namespace qdr::test {
namespace {

namespace fs = std::filesystem;

const char* const kMatrix = R"(STEP {
    COL=1
    NAME=PCB
}
LAYER {
    ROW=1
    CONTEXT=BOARD
    TYPE=COMPONENT
    NAME=COMP_+_TOP
}
LAYER {
    ROW=2
    CONTEXT=BOARD
    TYPE=SIGNAL
    NAME=TOP
}
LAYER {
    ROW=3
    CONTEXT=BOARD
    TYPE=POWER_GROUND
    NAME=GND
}
LAYER {
    ROW=4
    CONTEXT=BOARD
    TYPE=SIGNAL
    NAME=BOT
}
LAYER {
    ROW=5
    CONTEXT=BOARD
    TYPE=COMPONENT
    NAME=COMP_+_BOT
}
LAYER {
    ROW=6
    CONTEXT=BOARD
    TYPE=DRILL
    NAME=DRILL
    START_NAME=TOP
    END_NAME=BOT
}
LAYER {
    ROW=7
    CONTEXT=BOARD
    TYPE=DRILL
    NAME=BLIND
    START_NAME=TOP
    END_NAME=GND
}
)";

const char* const kEda = R"(HDR Hand Made
U INCH
LYR top bot drill blind
# no net comments anywhere
NET GND;0=1
SNT TOP T 0 0
FID C 0 0
FID H 2 0
NET SIG
FID C 0 1
FID C 0 2
FID H 3 0
FID C 0 4
PKG R0603 0.05 -0.03 -0.02 0.03 0.02;
PIN 1 S -0.03 0 0 E S
RC -0.04 -0.01 0.02 0.02
PIN 2 T 0.03 0 0 E S
CR 0.03 0 0.01
PKG R0603 0.05 -0.03 -0.02 0.03 0.02;
PIN 1 S -0.03 0 0 E S
)";

const char* const kTopFeatures = R"(#
#Units
U INCH
#Feature symbol names
$0 r10
$1 rect20x10xr2
$2 s5
$3 oval10x20
$4 di10x20
$5 oct30x30x8
$6 donut_r40x20
$7 oval_h30x20
$8 hex_l30x40x5
$9 myshape
$10 moire10x2x4
$11 rectAx10
@0 .smd
@1 .test_point
#Layer features
P 0.1 0.2 0 P 0 0
P 0.3 0.2 9 P 0 8 30 ;1=0
T 0 0 standard P 0 0.1 0.1 0.01 'x' 1
L 0 0 1 0 2 P 0
S P 0 ;0=0
OB 0.5 0.5 I
OS 0.7 0.5
OS 0.7 0.7
OS 0.5 0.7
OE
OB 0.55 0.55 H
OS 0.6 0.55
OE
OB 1.0 1.0 I
OS 1.2 1.0
OS 1.2 1.2
OE
SE
S P 0
OB 0 0 I
OS 1 0
OC 1 1 1 0.5 Y
OE
SE
)";

const char* const kComponentsTop = R"(UNITS=INCH
#Component attribute names
@0 .comp_height
CMP 0 1 2 90 N R1 10K ;0=0.05
PRP VALUE '4K7'
PRP DEVICETYPE RES
PRP DESCRIPTION 'a resistor'
PRP TECHNOLOGY SMD
PRP STYLE EDGE
TOP 0 0.97 2 0 N 0 0 R1-1
TOP 1 1.03 2 0 N 1 0 ""
CMP -1 3 3 0 N J1* CONN
TOP 0 3 3 0 N 1 0 1
PRP PART_NUMBER PN-77
PRP COMPHEIGHT 0.2
)";

class OdbJobTest : public BoardReaderTest {
 protected:
  // The job under dir/<where>; its folder.
  fs::path MakeJob(const std::string& where = "job", bool twoSteps = false) {
    const std::string j = where + "/";
    Write(j + "matrix/matrix", kMatrix);
    Write(j + "steps/pcb/profile", "U INCH\nOB 0 0 I\nOS 2 0\nOS 2 1\nOC 0 1 1 1 Y\nOS 0 0\nOE\n");
    Write(j + "steps/pcb/eda/data", kEda);
    Write(j + "steps/pcb/layers/top/features", kTopFeatures);
    Write(j + "steps/pcb/layers/bot/features", "UNITS=INCH\n$0 r10\nP 1 1 0 P 0 0\n");
    Write(j + "steps/pcb/layers/gnd/features", "UNITS=INCH\n");
    Write(j + "steps/pcb/layers/drill/features",
          "U INCH\n$0 r40\n$1 r20\n@0 .drill\nP 0.1 0.2 0 P 0 8 0 ;0=0\nL 0 0 1 1 0 P 0\nP 0.5 0.5 1 P 0 8 0 "
          ";0=1\n");
    Write(j + "steps/pcb/layers/blind/features", "U INCH\n$0 r10\nP 1 1 0 P 0 8 0\n");
    Write(j + "steps/pcb/layers/comp_+_top/components", kComponentsTop);
    Write(j + "steps/pcb/layers/comp_+_bot/components",
          "U MM\nCMP 0 25.4 25.4 0 N C1 CAP\nTOP 0 25.4 50.8 0 N 0 0 1\n");
    Write(j + "symbols/myshape/features", "U INCH\n$0 r5\nP 0 0 0 P 0 1\nL 0 0 0.1 0 0 P 0\n");
    Write(j + "misc/job_name", "\nMyJob\n");
    if (twoSteps) Write(j + "steps/array.pnl/stephdr", "X_DATUM=0\n");
    return dir / where;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    const DRImportContext& c = ImportContext();
    for (int32_t i = 0; i < c.glvErrorCount; ++i)
      out.push_back(c.gErrors[size_t(i)].Name + "|" + c.gErrors[size_t(i)].Section + "|" +
                    c.gErrors[size_t(i)].Line);
    return out;
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    const DRImportContext& c = ImportContext();
    for (int32_t i = 0; i < c.glvWarningCount; ++i) out.push_back(c.gWarnings[size_t(i)].Section);
    return out;
  }
  // The boards this import added (the fixture's board "B" is the first of the product).
  std::vector<std::shared_ptr<qsb::CircuitBoard>> Added() const {
    std::vector<std::shared_ptr<qsb::CircuitBoard>> out;
    for (const auto& b : product->CircuitBoards())
      if (b != board) out.push_back(b);
    return out;
  }
  static bool HasPending(const qsb::Layer& layer, const std::string& text) {
    for (const std::string& ref : layer.pfPendingPadRefs())
      if (ref == text) return true;
    return false;
  }
  CADReader reader;
};

TEST_F(OdbJobTest, AWholeStepBecomesABoard) {
  const fs::path job = MakeJob();
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
  const auto boards = Added();
  ASSERT_EQ(boards.size(), 1u);
  auto b = boards[0];
  EXPECT_EQ(b->Name(), "MyJob");
  EXPECT_EQ(ImportContext().gsvCADAuthor, "Hand Made");

  // Layers and sides; power and ground planes are trace layers.
  EXPECT_EQ(b->Layers()->Item("TOP")->StackOrder(), "Top");
  EXPECT_EQ(b->Layers()->Item("BOT")->StackOrder(), "Bottom");
  EXPECT_EQ(b->Layers()->Item("GND")->StackOrder(), "Mid1");

  // Nets numbered by their order, without "#NET" comments.
  EXPECT_EQ(b->Nets()->Item("GND")->ID(), 1);
  EXPECT_EQ(b->Nets()->Item("SIG")->ID(), 2);

  // Standard symbols (moire and a rectangle without numbers make nothing) and the user symbol.
  auto& primitives = product->Primitives();
  for (const char* name : {"r10", "rect20x10xr2", "s5", "oval10x20", "di10x20", "oct30x30x8", "donut_r40x20",
                           "oval_h30x20", "hex_l30x40x5", "myshape", "r1", "LDr5x0x0x0.1x0"})
    EXPECT_TRUE(primitives.Item(name)) << name;
  EXPECT_FALSE(primitives.Item("moire10x2x4"));
  EXPECT_FALSE(primitives.Item("rectAx10"));

  // Pads with their nets by feature number (the text counts); a test point; free angles.
  auto top = b->Layers()->Item("TOP");
  EXPECT_TRUE(HasPending(*top, "r10|(0.1,0.2)|1"));
  EXPECT_TRUE(HasPending(*top, "myshape|(0.3,0.2),330|2|3"));
  // The ".smd" surface: two islands become two polygon pads at their centres, the hole nothing;
  // the outline surface becomes thin lines and arcs.
  std::vector<std::string> surfaces;
  for (const std::string& ref : top->pfPendingPadRefs())
    if (ref.rfind("Surface", 0) == 0) surfaces.push_back(ref.substr(ref.find('|')));
  EXPECT_EQ(surfaces, (std::vector<std::string>{"|(0.6,0.6)|2", "|(1.1,1.1)|2"}));

  // Drill tables: the through table (plated with its net, unplated by its attribute; the slot
  // adds nothing) and the blind span's own table.
  auto drills = b->DrillCollection();
  ASSERT_EQ(drills->Count(), 2);
  auto main = drills->Item(1);
  EXPECT_EQ(main->Name(), "DRILL");
  ASSERT_EQ(main->DrillCount(), 2);
  EXPECT_TRUE(main->DrillPlated(1));
  EXPECT_NEAR(main->DrillDiameter(1), 0.04, 1e-6);
  EXPECT_EQ(main->DrillNetID(1), 1);
  EXPECT_FALSE(main->DrillPlated(2));
  EXPECT_EQ(main->DrillNetID(2), 0);
  auto blind = drills->Item(2);
  EXPECT_EQ(blind->Name(), "BLIND");
  EXPECT_EQ(blind->FromLayer(), "TOP");
  EXPECT_EQ(blind->DrillCount(), 1);
  EXPECT_EQ(blind->DrillNetID(1), 2);

  // Components: place, package, pins with nets, height, technology, device and value.
  auto r1 = b->Parts()->Item("R1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->PackageRef(), "R0603");
  ASSERT_EQ(r1->PinCount(), 2);
  EXPECT_EQ(r1->PinName(1), "1");
  EXPECT_EQ(r1->PinName(2), "2");
  EXPECT_NEAR(r1->PinX(1), 0.97, 1e-6);
  EXPECT_EQ(r1->PinNetID(1), 1);
  EXPECT_EQ(r1->PinNetID(2), 2);
  EXPECT_NEAR(r1->PackageHeight(), 0.05, 1e-6);
  EXPECT_EQ(r1->Technology(), "SM");
  EXPECT_EQ(r1->Description(), "a resistor");
  ASSERT_TRUE(r1->Device());
  EXPECT_EQ(r1->Device()->DeviceType(), "RES");
  EXPECT_EQ(r1->Device()->Description(), "a resistor");
  // The starred component is made by its pin, gets no package and binds its part number.
  auto j1 = b->Parts()->Item("J1");
  ASSERT_TRUE(j1);
  EXPECT_EQ(j1->PackageRef(), "");
  EXPECT_EQ(j1->PinCount(), 1);
  ASSERT_TRUE(j1->Device());
  EXPECT_EQ(j1->Device()->PartName(), "PN-77");
  EXPECT_NEAR(j1->PackageHeight(), 0.2, 1e-6);
  // The bottom file in millimetres: pins converted like the placement.
  auto c1 = b->Parts()->Item("C1");
  ASSERT_TRUE(c1);
  EXPECT_EQ(c1->Side(), qsb::qviSides::qvBottom);
  EXPECT_NEAR(c1->PinX(1), 1.0, 1e-5);
  EXPECT_NEAR(c1->PinY(1), 2.0, 1e-5);
  // The package was made once, from its first PKG record.
  auto package = product->Packages().Item("R0603");
  ASSERT_TRUE(package);
  EXPECT_EQ(package->PinCount(), 2);
  EXPECT_EQ(package->Technology(), qsb::qviPackageTechnology::qvPKGTSurfaceMount);
}

// One components file per property: what the part, its device and its package end up with.
TEST_F(OdbJobTest, EachPropertyKey) {
  struct Case {
    const char* prp;
    std::string (*what)(qsb::Part&, qsb::GCPackage&);
    const char* expected;
  };
  auto device = [](qsb::Part& p, qsb::GCPackage&) {
    return p.Device() ? p.Device()->PartName() : std::string();
  };
  auto type = [](qsb::Part& p, qsb::GCPackage&) {
    return p.Device() ? p.Device()->DeviceType() : std::string();
  };
  auto value = [](qsb::Part& p, qsb::GCPackage&) {
    auto d = p.Device();
    return d && d->ValueCount() > 0 ? platform::FormatSingle(d->MeasuredValue(d->ValueCount())->Value())
                                    : std::string();
  };
  auto description = [](qsb::Part& p, qsb::GCPackage&) { return p.Description(); };
  auto technology = [](qsb::Part& p, qsb::GCPackage&) { return p.Technology(); };
  auto packageType = [](qsb::Part&, qsb::GCPackage& k) { return k.pfStoredPackageType(); };
  auto height = [](qsb::Part&, qsb::GCPackage& k) { return platform::FormatSingle(k.PackageHeight()); };
  const std::vector<Case> cases = {
      {"PRP $$DEVICE$$ D-1", device, "D-1"},
      {"PRP PART_NUMBER D-2", device, "D-2"},
      {"PRP MFG_PN D-3", device, "D-3"},
      {"PRP DEVICETYPE RES", type, "RES"},
      {"PRP TYPE CAP", type, "CAP"},
      {"PRP VALUE 2k2", value, "2200"},
      {"PRP INSTPAR '4.7 uF'", value, "4.7E-06"},
      {"PRP VALUE 10nf", value, "1E-08"},
      {"PRP VALUE '2.2 nh'", value, "2.2E-09"},
      {"PRP DESC d1", description, "d1"},
      {"PRP DESCRIPTION 'd 2'", description, "d 2"},
      {"PRP PARENT_PPT_PART d3", description, "d3"},
      {"PRP TECHNOLOGY THRU", technology, "TH"},
      {"PRP STYLE EDGE", packageType, "Edge Connector"},
      {"PRP COMPHEIGHT 2.54", height, "0.1"},
      {"PRP OTHER x", device, "PN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prp);
    ResetImportContext();
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    board = nullptr;
    const fs::path job = MakeJob(std::string("job_") + std::to_string(&c - cases.data()));
    Write(fs::relative(job / "steps/pcb/layers/comp_+_top/components", dir).string(),
          std::string("UNITS=MM\nCMP 0 1 2 0 N R1 PN\n") + c.prp + "\nTOP 0 1 2 0 N 0 0 1\n");
    ASSERT_TRUE(LoadODB(job.string(), &reader));
    auto part = Added().at(0)->Parts()->Item("R1");
    ASSERT_TRUE(part);
    auto package = product->Packages().Item("R0603");
    ASSERT_TRUE(package);
    EXPECT_EQ(c.what(*part, *package), c.expected);
  }
}

TEST_F(OdbJobTest, AUnitsRecordOfAFeaturesFileNeedsItsHeading) {
  const fs::path job = MakeJob();
  Write("job/steps/pcb/layers/bot/features",
        "U MM\n$0 r10\nP 25.4 1 0 P 0 0\n#Units\nU MM\nP 25.4 25.4 0 P 0 0\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  auto bot = Added().at(0)->Layers()->Item("BOT");
  EXPECT_TRUE(HasPending(*bot, "r10|(25.4,1)|0"));
  EXPECT_TRUE(HasPending(*bot, "r10|(1,1)|0"));
}

TEST_F(OdbJobTest, TwoStepsAskWhichToLoad) {
  const fs::path job = MakeJob("job", true);
  // Cancel: nothing.
  prompts->QueueCancel();
  EXPECT_FALSE(LoadODB(job.string(), &reader));
  EXPECT_TRUE(Added().empty());
  const auto& shown = prompts->Last();
  EXPECT_EQ(shown.title, "Select Circuit Board To Load");
  EXPECT_EQ(shown.items, (std::vector<std::string>{"array.pnl", "pcb", "Load All"}));
  // OK with nothing chosen says so and asks again; then one step.
  prompts->QueueText("");
  prompts->QueueAnswer(platform::MsgBoxResult::OK);
  prompts->QueueText("pcb");
  EXPECT_TRUE(LoadODB((job / "matrix").string(), &reader));
  bool told = false;
  for (const auto& p : prompts->Shown()) told = told || p.text == "No Circuit Board Selected!";
  EXPECT_TRUE(told);
  ASSERT_EQ(Added().size(), 1u);
  // Load All: one board per step; the panel step is named "Panel" and keeps that name.
  for (const auto& b : Added()) product->CircuitBoards().Remove(b->Key());
  prompts->QueueText("Load All");
  EXPECT_TRUE(LoadODB((job / "matrix" / "matrix").string(), &reader));
  const auto boards = Added();
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0]->Name(), "Panel");
}

TEST_F(OdbJobTest, AFolderAboveTheJobDecidesNothing) {
  const fs::path job = MakeJob("comp_+_bot_jobs.pnl/layers/job");
  // A layer's folder deeper inside the job's layers folder is still that layer's.
  fs::create_directories(job / "steps/pcb/layers/more/bot");
  fs::rename(job / "steps/pcb/layers/bot/features", job / "steps/pcb/layers/more/bot/features");
  ASSERT_TRUE(LoadODB(job.string() + "/", &reader));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(Added().at(0)->Layers()->Item("BOT")->pfPendingPadCount(), 1);
  // The job's own symbols folder holds its user symbols, whatever folder holds the job.
  EXPECT_TRUE(product->Primitives().Item("myshape"));
  // Not a panel: the board takes the job's name.
  EXPECT_EQ(Added().at(0)->Name(), "MyJob");
  auto r1 = Added().at(0)->Parts()->Item("R1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->Side(), qsb::qviSides::qvTop);
}

// A folder named "matrix" above the job is no part of the job's path: the job loads.
TEST_F(OdbJobTest, AJobUnderAFolderNamedMatrixLoads) {
  const fs::path job = MakeJob("matrix/jobs/j1");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0]->Name(), "MyJob");
  EXPECT_TRUE(Added()[0]->Parts()->Item("R1"));
}

// A board row of the matrix without a NAME still makes its layer, named and keyed by nothing the
// file gave; its features are reported missing.
TEST_F(OdbJobTest, AMatrixRowWithoutANameMakesALayer) {
  const fs::path job = MakeJob();
  Write("job/matrix/matrix",
        std::string(kMatrix) + "LAYER {\n    ROW=8\n    CONTEXT=BOARD\n    TYPE=DOCUMENT\n}\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  const auto layers = Added().at(0)->Layers();
  int32_t unnamed = 0;
  for (const auto& layer : *layers) unnamed += layer->Name().empty();
  EXPECT_EQ(unnamed, 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Layer 'features' File Not Found|layers|" +
                                               (job / "steps/pcb/layers" / "").string()});
}

// A deep job is read whole: the steps folder, the EDA data and a layer's features far down their
// trees are all found.
TEST_F(OdbJobTest, ADeepTreeIsReadWhole) {
  const fs::path job = MakeJob();
  std::string down;
  for (int i = 0; i < 40; ++i) down += "d" + std::to_string(i) + "/";
  fs::create_directories(job / down);
  fs::rename(job / "steps", job / down / "steps");
  const fs::path step = job / down / "steps/pcb";
  fs::create_directories(step / "eda" / down);
  fs::rename(step / "eda/data", step / "eda" / down / "data");
  fs::create_directories(step / "layers" / down / "bot");
  fs::rename(step / "layers/bot/features", step / "layers" / down / "bot/features");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  ASSERT_EQ(Added().size(), 1u);
  auto b = Added()[0];
  EXPECT_EQ(b->Layers()->Item("BOT")->pfPendingPadCount(), 1);
  EXPECT_EQ(b->Nets()->Item("SIG")->ID(), 2);
  ASSERT_TRUE(b->Parts()->Item("R1"));
  EXPECT_EQ(b->Parts()->Item("R1")->PinNetID(2), 2);
}

// A symbol or attribute table entry is numbered by its first field without any of its marks.
TEST_F(OdbJobTest, TableNumbersLoseEveryMark) {
  const fs::path job = MakeJob();
  Write("job/steps/pcb/layers/bot/features", "UNITS=INCH\n$$0 r10\n@@0 .test_point\nP 1 1 0 P 0 0 ;0\n");
  Write("job/steps/pcb/layers/blind/features", "U INCH\n$$0 r10\nP 1 1 0 P 0 8 0\n");
  Write("job/symbols/myshape/features", "U INCH\n$$0 r5\nL 0 0 0.1 0 0 P 0\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  auto b = Added().at(0);
  EXPECT_TRUE(HasPending(*b->Layers()->Item("BOT"), "r10|(1,1)|0|3"))
      << ::testing::PrintToString(b->Layers()->Item("BOT")->pfPendingPadRefs());
  EXPECT_EQ(b->DrillCollection()->Item(2)->DrillCount(), 1);
  EXPECT_TRUE(product->Primitives().Item("LDr5x0x0x0.1x0"));
}

// A link inside the job is not followed: one back to the layers folder would have the walk read
// the layer's features again at every level.
TEST_F(OdbJobTest, ALinkInTheJobIsNotFollowed) {
  const fs::path job = MakeJob();
  fs::create_directory_symlink(job / "steps/pcb/layers", job / "steps/pcb/layers/bot/again");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  EXPECT_EQ(Added().at(0)->Layers()->Item("BOT")->pfPendingPadCount(), 1);
}

// What a record leaves out does not take away what the model has: a package pin without an
// outline is still a pin, and a component without a device type leaves the type of the device it
// shares.
TEST_F(OdbJobTest, WhatARecordLeavesOutIsKept) {
  const fs::path job = MakeJob();
  Write("job/steps/pcb/eda/data",
        std::string(kEda) + "PKG BARE 0.1 0 0 0 0;\nPIN 1 T 0 0 0 E S\nPIN 2 T 0.1 0 0 E S\nCR 0.1 0 0.01\n");
  Write("job/steps/pcb/layers/comp_+_top/components",
        "UNITS=INCH\nCMP 0 1 2 0 N R1 PN\nPRP DEVICETYPE RES\nTOP 0 1 2 0 N 0 0 1\n"
        "CMP 0 3 2 0 N R2 PN\nTOP 0 3 2 0 N 0 0 1\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  auto bare = product->Packages().Item("BARE");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->PinCount(), 2);
  auto r2 = Added().at(0)->Parts()->Item("R2");
  ASSERT_TRUE(r2);
  ASSERT_TRUE(r2->Device());
  EXPECT_EQ(r2->Device()->DeviceType(), "RES");
}

// The attribute names of a components file are read whatever comment heads them: KiCad's exports
// (every shared sample) write "#Feature attribute names", older writers "#Component attribute names".
TEST_F(OdbJobTest, ComponentAttributeNamesAreReadUnderEitherHeading) {
  for (const char* heading : {"#Component attribute names\n", "#\n#Feature attribute names\n#\n", ""}) {
    SCOPED_TRACE(heading);
    ResetImportContext();
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    board = nullptr;
    const fs::path job = MakeJob(std::string("job_") + std::to_string(std::strlen(heading)));
    Write(fs::relative(job / "steps/pcb/layers/comp_+_top/components", dir).string(),
          std::string("UNITS=INCH\n") + heading + "@0 .comp_mount_type\n@1 .comp_height\n" +
              "CMP 0 1 2 0 N R1 PN ;0=0,1=0.07\nTOP 0 1 2 0 N 0 0 1\n");
    ASSERT_TRUE(LoadODB(job.string(), &reader));
    auto part = Added().at(0)->Parts()->Item("R1");
    ASSERT_TRUE(part);
    EXPECT_NEAR(part->PackageHeight(), 0.07, 1e-6);
  }
}

// A malformed record is skipped with its error entry and its file reads on: the pad after it is
// kept, and so is everything a later file gives. A property that needs no part (a value) before
// the first component is no error; one that does (a technology) is.
TEST_F(OdbJobTest, AMalformedRecordIsSkippedAndItsFileReadsOn) {
  const fs::path job = MakeJob();
  Write("job/steps/pcb/layers/bot/features",
        "UNITS=INCH\n$0 r10\nP 1 1 0 P 0 0\nP 2 2 7 P 0 0\nP 3 3 0 P 0 0\n");
  Write("job/steps/pcb/eda/data", std::string(kEda) + "FID C 9 1\n");
  Write("job/steps/pcb/layers/comp_+_bot/components",
        "U MM\nPRP VALUE 10K\nPRP TECHNOLOGY SMD\nCMP 0 25.4 25.4 0 N C1 CAP\nTOP 0 1e40 50.8 0 N 0 0 1\n"
        "TOP 1 25.4 50.8 0 N 0 0 2\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  const auto errors = Errors();
  const std::string components = (job / "steps/pcb/layers/comp_+_bot/components").string();
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Layer Not Listed|" + (job / "steps/pcb/eda/data").string() + "|Line 21: FID C 9 1",
                        "Symbol Not Defined|" + (job / "steps/pcb/layers/bot/features").string() +
                            "|Line 4: P 2 2 7 P 0 0",
                        "No Component|" + components + "|Line 3: PRP TECHNOLOGY SMD",
                        "Not A Number|" + components + "|Line 5: TOP 0 1e40 50.8 0 N 0 0 1",
                    }));
  auto b = Added().at(0);
  EXPECT_EQ(b->Layers()->Item("BOT")->pfPendingPadCount(), 2);
  auto c1 = b->Parts()->Item("C1");
  ASSERT_TRUE(c1);
  EXPECT_EQ(c1->PinCount(), 1);  // the pin after the bad one
  EXPECT_TRUE(b->Parts()->Item("R1"));  // the files after it are read
}

// A record skipped as malformed keeps its number and leaves nothing of itself behind: the
// features, holes and packages after it keep their own nets and names, and the pins and shapes
// of a broken package or pin land in no other one.
TEST_F(OdbJobTest, ASkippedRecordKeepsItsNumber) {
  const fs::path job = MakeJob();
  Write("job/steps/pcb/eda/data",
        "U INCH\nLYR top bot drill\n"
        "NET A\nFID C 1 0\nFID H 2 0\n"
        "NET B\nFID C 1 1\nFID H 2 1\n"
        "NET C\nFID C 1 4\nFID H 2 2\n"
        "PKG PA 0.05\nPIN 1 T 0 0 0 E S\nCR 0 0 0.01\nPIN 2 T 0.1 0 0 E S\nCR 0.1 0 0.01\n"
        "PKG PB -4e38\nCR 0 0 0.05\nPIN 9 T 0 0 0 E S\nCR 0 0 0.05\n"
        "PKG PC 0.05\nPIN 1 T 0 0 0 E S\nCR 0 0 0.01\nPIN 2 T 0.1\nCR 0.1 0 0.05\n");
  // Features 1 to 3 name a symbol the table lacks.
  Write("job/steps/pcb/layers/bot/features",
        "UNITS=INCH\n$0 r10\nP 1 1 0 P 0 0\nP 2 2 7 P 0 0\nL 0 0 1 1 7 P 0\nA 0 0 1 1 0.5 0.5 7 P 0 0 Y\n"
        "P 3 3 0 P 0 0\n");
  Write("job/steps/pcb/layers/drill/features",
        "U INCH\n$0 r40\nP 0.1 0.1 0 P 0 8 0\nP 0.2 0.2 7 P 0 8 0\nP 0.3 0.3 0 P 0 8 0\n");
  Write("job/steps/pcb/layers/comp_+_top/components",
        "UNITS=INCH\nCMP 0 1 1 0 N R0 X\nCMP 1 2 1 0 N R1 X\nCMP 2 3 1 0 N R2 X\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  auto b = Added().at(0);
  auto bot = b->Layers()->Item("BOT");
  EXPECT_TRUE(HasPending(*bot, "r10|(1,1)|1"));
  EXPECT_TRUE(HasPending(*bot, "r10|(3,3)|3")) << ::testing::PrintToString(bot->pfPendingPadRefs());
  auto main = b->DrillCollection()->Item(1);
  ASSERT_EQ(main->DrillCount(), 2);
  EXPECT_EQ(main->DrillNetID(1), 1);
  EXPECT_EQ(main->DrillNetID(2), 3);
  EXPECT_EQ(b->Parts()->Item("R0")->PackageRef(), "PA");
  EXPECT_EQ(b->Parts()->Item("R1")->PackageRef(), "");
  EXPECT_EQ(b->Parts()->Item("R2")->PackageRef(), "PC");
  EXPECT_EQ(product->Packages().Item("PA")->PinCount(), 2);
  EXPECT_FALSE(product->Packages().Item("PB"));
  auto& primitives = product->Primitives();
  EXPECT_NEAR(product->ArtWorks().Item("2|PA")->ArtWorkWidth(&primitives), 0.02, 1e-6);
  EXPECT_NEAR(product->ArtWorks().Item("1|PC")->ArtWorkWidth(&primitives), 0.02, 1e-6);
}

// The EDA data's words in any case: a net named "$none$" is the no-connect net whose pins get
// nets of their own when the option asks for them.
TEST_F(OdbJobTest, TheNoConnectNetInAnyCase) {
  const fs::path job = MakeJob();
  Write("job/steps/pcb/eda/data", std::string(kEda) + "NET $none$\n");
  root->SetCreateNoConnect(true);
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  auto net = Added().at(0)->Nets()->Item("$none$");
  ASSERT_TRUE(net);
  EXPECT_EQ(ImportContext().glvCADNoConnectNetID, net->ID());
}

// A pin outlined by a rectangle is centred on it, and its later outline points are relative to
// that centre.
TEST_F(OdbJobTest, APinTakesTheCentreOfItsRectangle) {
  const fs::path job = MakeJob();
  Write("job/steps/pcb/eda/data",
        std::string(kEda) + "PKG RCP 0.1\nPIN 1 S 0 0 0 E S\nRC 1 1 2 2\nOB 2 2 I\nOS 3 2\nOS 3 3\nOE\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  auto package = product->Packages().Item("RCP");
  ASSERT_TRUE(package);
  ASSERT_EQ(package->PinCount(), 1);
  // The rectangle runs from (-1,-1) to (1,1) about the centre (2,2), the outline from (0,0) to (1,1).
  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  product->ArtWorks().Item("1|RCP")->GetShapeExtents(&product->Primitives(), minX, minY, maxX, maxY);
  EXPECT_NEAR(maxX, 1.0, 1e-6);
  EXPECT_NEAR(maxY, 1.0, 1e-6);
}

// Two drill rows through the whole board share the one through table, named after the second.
TEST_F(OdbJobTest, WholeBoardDrillRowsShareTheMainTable) {
  const fs::path job = MakeJob();
  Write("job/matrix/matrix",
        std::string(kMatrix) + "LAYER {\n    ROW=8\n    CONTEXT=BOARD\n    TYPE=DRILL\n    NAME=DRILL2\n}\n");
  Write("job/steps/pcb/layers/drill2/features", "U INCH\n$0 r30\nP 0.7 0.7 0 P 0 8 0\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  auto drills = Added().at(0)->DrillCollection();
  ASSERT_EQ(drills->Count(), 2);
  auto main = drills->Item(1);
  EXPECT_EQ(main->Name(), "DRILL2");
  EXPECT_EQ(main->DrillCount(), 3);
  EXPECT_EQ(drills->Item(2)->Name(), "BLIND");
}

// A line too long for the line reader ends its file with an entry naming the line; the pad before
// it is kept and the files after it are read.
TEST_F(OdbJobTest, ATooLongLineEndsOnlyItsFile) {
  const fs::path job = MakeJob();
  Write("job/steps/pcb/layers/bot/features",
        "UNITS=INCH\n$0 r10\nP 1 1 0 P 0 0\n" + std::string(cFileReader::kMaxLineLength + 10, 'A') + "\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[0].rfind("A line is longer than", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find((job / "steps/pcb/layers/bot/features").string() + "|Line 4: "), std::string::npos)
      << errors[0];
  auto b = Added().at(0);
  EXPECT_EQ(b->Layers()->Item("BOT")->pfPendingPadCount(), 1);
  EXPECT_TRUE(b->Parts()->Item("R1"));
}

// A number beyond the single range (or a whole number at the end of 32 bits that one is added to)
// is a number the reader cannot keep: "Not A Number" for its record, which is skipped, never a
// value saved as infinity or wrapped around.
TEST_F(OdbJobTest, NumbersBeyondTheirRangeAreNotANumber) {
  struct Case {
    const char* file;
    std::string text;
    std::string record;  // "Line n: ..." as the error names it
  };
  const Case cases[] = {
      {"steps/pcb/layers/bot/features", "UNITS=INCH\n$0 r10\nP 1 1 0 P 0 8 1e39\n", "Line 3: P 1 1 0 P 0 8 1e39"},
      {"steps/pcb/layers/blind/features", "U INCH\n$0 r10\nP 1e39 1 0 P 0 8 0\n", "Line 3: P 1e39 1 0 P 0 8 0"},
      {"steps/pcb/layers/blind/features", "U INCH\n$0 r1e44\nP 1 1 0 P 0 8 0\n", "Line 3: P 1 1 0 P 0 8 0"},
      {"steps/pcb/layers/comp_+_bot/components", "U MM\nCMP 0 25.4 25.4 0 N C1 CAP\nTOP 0 1e40 50.8 0 N 0 0 1\n",
       "Line 3: TOP 0 1e40 50.8 0 N 0 0 1"},
      {"steps/pcb/eda/data", std::string(kEda) + "PKG BIG -4e38 -0.03 -0.02 0.03 0.02;\n",
       "Line 21: PKG BIG -4e38 -0.03 -0.02 0.03 0.02;"},
      {"symbols/myshape/features", "U INCH\n$0 r5\nP 0 0 0 P 0 9 1e39\n", "Line 3: P 0 0 0 P 0 9 1e39"},
      // Numbers one is added to: a net and a package number at the end of 32 bits.
      {"steps/pcb/layers/comp_+_bot/components", "U MM\nCMP 0 25.4 25.4 0 N C1 CAP\nTOP 0 1 1 0 N 2147483647 0 1\n",
       "Line 3: TOP 0 1 1 0 N 2147483647 0 1"},
      {"steps/pcb/eda/data", std::string(kEda) + "#PKG 2147483647\n", "Line 21: #PKG 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    gsDRInitErrors();
    const fs::path job = MakeJob();
    Write(std::string("job/") + c.file, c.text);
    ASSERT_TRUE(LoadODB(job.string(), &reader));
    const std::string want = "Not A Number|" + (job / c.file).string() + "|" + c.record;
    const auto errors = Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), want), errors.end()) << ::testing::PrintToString(errors);
    fs::remove_all(job);
  }
}

TEST_F(OdbJobTest, MissingPiecesAreReported) {
  Write("job/matrix/placeholder", "x");
  Write("job/steps/pcb/stephdr", "X=0\n");
  EXPECT_FALSE(LoadODB((dir / "job").string(), &reader));
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"Matrix File Not Found|matrix|" + (dir / "job/matrix/matrix").string()});

  gsDRInitErrors();
  Write("job/matrix/matrix", "LAYER {\nROW=x\n}\nLAYER {\nROW=1\nCONTEXT=BOARD\nTYPE=SIGNAL\nNAME=TOP\n}\n");
  EXPECT_TRUE(LoadODB((dir / "job").string(), &reader));
  const auto errors = Errors();
  // The layer after the malformed one is still read: its missing features file is reported.
  ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[0], "Not A Number|" + (dir / "job/matrix/matrix").string() + "|Line 2: ROW=x");
  EXPECT_EQ(errors[1], "EDA 'data' File Not Found|eda|");
  EXPECT_EQ(errors[2], "Layer 'features' File Not Found|layers|TOP");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Top Components", "Bottom Components", "Board Outline",
                                                  "Eda Data", "Drill"}));
}

TEST_F(OdbJobTest, CompressedMemberFilesAreReadDecompressed) {
  const fs::path job = MakeJob();
  const fs::path components = job / "steps/pcb/layers/comp_+_top/components";
  ASSERT_TRUE(quorvex::test::WriteGzipFile(components.string() + ".gz", ReadAll(components.string())));
  fs::remove(components);
  Write("job/steps/pcb/layers/bot/features.z", "no compressed data");
  fs::remove(job / "steps/pcb/layers/bot/features");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  auto b = Added().at(0);
  ASSERT_TRUE(b->Parts()->Item("R1"));
  EXPECT_EQ(b->Parts()->Item("R1")->PinCount(), 2);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(
      errors[0].rfind("Cannot Decompress File|" + (job / "steps/pcb/layers/bot/features.z").string(), 0), 0u);
  EXPECT_EQ(errors[1].rfind("Layer 'features' File Not Found|layers|", 0), 0u);
}

// The matrix, the EDA data and the drill tools stored in the Unix compress format read as the
// plain job; a member stored both ways is read once, from its plain file.
TEST_F(OdbJobTest, CompressedMatrixDataAndToolsReadAsThePlainJob) {
  const fs::path job = MakeJob();
  Write("job/steps/pcb/layers/drill/tools", "UNITS=INCH\nTHICKNESS=0\nTOOLS {\nNUM=1\nTYPE=PLATED\n}\n");
  for (const char* member : {"matrix/matrix", "steps/pcb/eda/data", "steps/pcb/layers/drill/tools"}) {
    const fs::path plain = job / member;
    ASSERT_TRUE(quorvex::test::WriteUnixCompressFile(plain.string() + ".Z", ReadAll(plain.string())))
        << member;
    fs::remove(plain);
  }
  const fs::path bot = job / "steps/pcb/layers/bot/features";
  ASSERT_TRUE(quorvex::test::WriteUnixCompressFile(bot.string() + ".Z", ReadAll(bot.string())));
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  const auto boards = Added();
  ASSERT_EQ(boards.size(), 1u);
  auto b = boards[0];
  EXPECT_EQ(b->Layers()->Item("GND")->StackOrder(), "Mid1");
  EXPECT_EQ(b->Nets()->Item("SIG")->ID(), 2);
  ASSERT_TRUE(b->Parts()->Item("R1"));
  EXPECT_EQ(b->Parts()->Item("R1")->PinNetID(2), 2);
  EXPECT_EQ(b->Layers()->Item("BOT")->pfPendingPadCount(), 1);
}

// The folder given is the job: a copy of a job kept inside it is not read, and a folder above
// jobs is none.
TEST_F(OdbJobTest, TheFolderGivenIsTheJob) {
  const fs::path job = MakeJob("nest");
  MakeJob("nest/backup/copy");
  Write("nest/backup/copy/misc/job_name", "Copy\n");
  ASSERT_TRUE(LoadODB(job.string(), &reader));
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0]->Name(), "MyJob");

  for (const auto& b : Added()) product->CircuitBoards().Remove(b->Key());
  gsDRInitErrors();
  MakeJob("two/a_first");
  EXPECT_FALSE(LoadODB((dir / "two").string(), &reader));
  EXPECT_TRUE(Added().empty());
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"Matrix File Not Found|matrix|" + (dir / "two/matrix/matrix").string()});
}

// An archive holding two jobs: the one met last, depth first, is read.
TEST_F(OdbJobTest, OfTwoJobsTheLastMetIsRead) {
  using quorvex::test::ArchiveMember;
  MakeJob("two/a_first");
  MakeJob("two/b_last");
  Write("two/b_last/misc/job_name", "LastJob\n");
  std::vector<ArchiveMember> members;
  for (const auto& e : fs::recursive_directory_iterator(dir / "two"))
    if (e.is_regular_file())
      members.push_back({fs::relative(e.path(), dir).string(), ReadAll(e.path().string())});
  const std::string archive = (dir / "two.zip").string();
  ASSERT_TRUE(quorvex::test::WriteTestArchive(archive, members));
  ASSERT_TRUE(LoadODB(archive, &reader));
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0]->Name(), "LastJob");
}

TEST_F(OdbJobTest, ArchivesUnpackIntoAFolderThatGoesAway) {
  using quorvex::test::ArchiveMember;
  const fs::path job = MakeJob("src/odb");
  std::vector<ArchiveMember> members;
  for (const auto& e : fs::recursive_directory_iterator(dir / "src"))
    if (e.is_regular_file())
      members.push_back({fs::relative(e.path(), dir / "src").string(), ReadAll(e.path().string())});
  members.push_back({"../escape.txt", "x"});
  members.push_back({"odb/link", "", ArchiveMember::Kind::Symlink, "/etc"});
  const std::string archive = (dir / "job.tgz").string();
  ASSERT_TRUE(quorvex::test::WriteTestArchive(archive, members));
  // The unpacking folder goes under a temporary folder of this test's own, so that the other
  // tests' folders (ctest runs them side by side) are not counted.
  const fs::path privateTemp = dir / "tmp";
  fs::create_directories(privateTemp);
  const char* oldTemp = std::getenv("TMPDIR");
  const std::string keptTemp = oldTemp ? oldTemp : "";
  ::setenv("TMPDIR", privateTemp.c_str(), 1);
  const bool loaded = LoadODB(archive, &reader);
  if (oldTemp)
    ::setenv("TMPDIR", keptTemp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(fs::is_empty(privateTemp));
  EXPECT_FALSE(fs::exists(dir / "escape.txt"));
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"Archive Entry Refused|archive|../escape.txt: path leaves the folder",
                                      "Archive Entry Refused|archive|odb/link: symbolic link"}));
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_TRUE(Added()[0]->Parts()->Item("R1"));
}

// A cancel while an archive unpacks ends the import with nothing added and no unpacking folder.
TEST_F(OdbJobTest, ACancelWhileUnpackingAddsNothingAndLeavesNoFolder) {
  using quorvex::test::ArchiveMember;
  MakeJob("src/odb");
  std::vector<ArchiveMember> members;
  for (const auto& e : fs::recursive_directory_iterator(dir / "src"))
    if (e.is_regular_file())
      members.push_back({fs::relative(e.path(), dir / "src").string(), ReadAll(e.path().string())});
  const std::string archive = (dir / "job.tgz").string();
  ASSERT_TRUE(quorvex::test::WriteTestArchive(archive, members));
  const fs::path privateTemp = dir / "tmp";
  fs::create_directories(privateTemp);
  const char* oldTemp = std::getenv("TMPDIR");
  const std::string keptTemp = oldTemp ? oldTemp : "";
  ::setenv("TMPDIR", privateTemp.c_str(), 1);
  qsb::State().cancelRequested = true;  // as the Esc key leaves it while events are let through
  const bool loaded = LoadODB(archive, &reader);
  qsb::State().cancelRequested = false;
  if (oldTemp)
    ::setenv("TMPDIR", keptTemp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(fs::is_empty(privateTemp));
  EXPECT_TRUE(Added().empty());
}

}  // namespace
}  // namespace qdr::test
