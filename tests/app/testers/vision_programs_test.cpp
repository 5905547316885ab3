// The RTI 6500 and YesTech CAD files of one side of a board: golden files, the part filter, the
// column rules (RTI fields cut to their fixed columns, a passed YesTech column takes one blank), the units and the stored header values.
#include <gtest/gtest.h>

#include "app/testers/vision_programs.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/boards.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using VisionProgramsTest = TestersTest;

// Prints small in-memory boards through clsVisionPrograms and checks the text of two CAD formats.
// VisBoard owns the product and its board, by default with R12, which has a device, and C3, which
// has a BOM number instead; VisRun owns a writer and collects what its callbacks deliver. Before a
// board is printed as YesTech, psLoadYesTechHeader fills the header options that psPrintYesTech
// writes out, while the RTI file needs no such call. Options stay set between the runs of one
// writer, and stored header values reach other writers as well.
struct VisBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  // Initialised from product, so it must stay declared after it: members are set up in the order
  // of their declaration.
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("MAINBOARD");
  // Pins are numbered from 1 and lie 0.05 in apart to the right of (x, y); a count of 0 gives a
  // part without pins. No device, package or BOM is set, so callers add what a case needs.
  std::shared_ptr<qsb::Part> Add(const std::string& name, qsb::qviSides side, float x, float y, int pins) {
    auto part = board->Parts()->Add(name, side, x, y);
    for (int i = 1; i <= pins; ++i)
      part->PinAdd1(std::to_string(i), x + 0.05f * i, y, side, 0, qsb::qviAccessType::qvATAccessible,
                    qsb::qviPinConnect::qviPMNone);
    return part;
  }
  // The device's number ends up in the part name column and its type in the YesTech extension, as
  // R12 shows.
  std::shared_ptr<qsb::Part> AddWithDevice(const std::string& name, float x, float y, const std::string& pn,
                                           const std::string& type) {
    auto part = Add(name, qsb::qviSides::qvTop, x, y, 2);
    auto device = std::make_shared<qsb::Device>(pn);
    device->SetDeviceType(type);
    part->SetDevice(device);
    return part;
  }
  // Passing false leaves the board without parts, for tests that count the lines of a single part.
  explicit VisBoard(bool example = true) {
    board->SetName("MAINBOARD");
    if (!example) return;
    auto r12 = AddWithDevice("R12", 1.25f, 2.3f, "RES-10K-0603", "RES");
    r12->SetRotation(90);
    r12->SetPackageRef("R0603");
    r12->SetValue("10K");
    // 0.4105 in is 410.5 thousandths, which sets the formats apart: RTI prints the whole number
    // 411, YesTech keeps 410.5.
    auto c3 = Add("C3", qsb::qviSides::qvTop, 0.4105f, -0.075f, 2);
    // Without a device, the BOM text serves as the part name in both files.
    c3->SetBOM("CAP-100N");
    c3->SetDescription("Decoupling cap");
  }
};

// Lines and tags share their indexes and are cleared together, while notes are left alone and add
// up over several runs. The callbacks capture this, so the object must not be copied or moved.
struct VisRun {
  clsVisionPrograms writer;
  std::vector<std::string> lines;
  std::vector<int32_t> tags;
  std::vector<std::string> notes;
  VisRun() {
    writer.printLine = [this](const std::string& line, int32_t id) {
      lines.push_back(line), tags.push_back(id);
    };
    writer.clearPreview = [this] { lines.clear(), tags.clear(); };
    writer.notePreview = [this](const std::string& line) { notes.push_back(line); };
  }
};

TEST_F(VisionProgramsTest, RtiAndYesTechGoldenFiles) {
  VisBoard b;
  VisRun run;
  // 2 selects thousandths of an inch, which the headers state as a scale of 25.4.
  run.writer.options.OutputUnits = 2;
  run.writer.psPrintRTI6500(b.board.get(), false);
  const std::vector<std::string> rti = {
      ".6500_CAD_EXCHANGE",
      "Version      2",
      "BoardName    MAINBOARD",
      "Scale        25.4",
      "InvertXPos   0",
      "InvertYPos   0",
      "BoardRtn     0",
      ".DATA_START",
      "Ref.ID   PartName               X       Y       Width  Height  Rot'n   Cam#  Template",
      "R12      RES-10K-0603           1250    2300    0      0       90      1     ----",
      "C3       CAP-100N               411     -75     0      0       0       1     ----",
      ".DATA_END"};
  EXPECT_EQ(run.lines, rti);
  // Nine header lines come first, so index 9 is R12.
  EXPECT_EQ(run.tags[9], b.board->Parts()->Item(1)->ID());

  VisRun yes;
  yes.writer.options.OutputUnits = 2;
  // Takes the recipe name from the board, so it has to run before the print.
  yes.writer.psLoadYesTechHeader(b.board.get());
  yes.writer.psPrintYesTech(b.board.get(), true);
  // The last column depends on what a part has: R12 gives type, value and package, while C3 has
  // none of them and gives its description. A missing package reads ----.
  const std::vector<std::string> golden = {
      ".YESTECH_CAD",
      "[Header]",
      "Version=         1",
      "RecipeName=      MAINBOARD",
      "ScaleFactor=     25.4",
      "InvertXPos=      0",
      "InvertYPos=      0",
      "BoardRotation=   0",
      "RotationOffset=  0",
      "PNLib=",
      "IsSharedPNLib=   0",
      "PkgLib=          C:\\AOI_Data\\StdPkg\\StdPkg_Post.pkg",
      "PkgNameMap=",
      "IsTopSide=       1",
      "",
      "[PartList]",
      "Ref.ID           P/N               XPos     YPos     Rtn     Pkg       Extension",
      "R12              RES-10K-0603      1250     2300     90      R0603     RES, 10K, R0603",
      "C3               CAP-100N          410.5    -75      0       ----      Decoupling cap",
      "[PartListEnd]"};
  EXPECT_EQ(yes.lines, golden);
  // Writing leaves the parts as they were.
  EXPECT_EQ(b.board->Parts()->Item(1)->Rotation(), 90);
}

// Each case has one part on an otherwise empty board, so the number of lines alone tells whether
// it was written.
TEST_F(VisionProgramsTest, RtiColumnsSidesAndHiddenParts) {
  struct Case {
    std::string name, pn;
    qsb::qviSides side;
    int pins;
    bool visible, printAll, addText;
    std::string expected;  // "" when the part is left out
  };
  // The expected text covers the reference, padded to 9 characters, and the start of the part
  // name, which is cut after 21: the name of 25 letters ends at U. A hidden part that is printed
  // gets DNP added to its name when addText is set.
  const std::vector<Case> cases = {
      // A longer reference is cut to its column, named in the run's warnings, and the part name
      // stays on column 10.
      {"R123456789", "RES", qsb::qviSides::qvTop, 2, true, true, true, "R12345678RES    "},
      // A 9-character reference fills its columns: the part name follows directly at column 10.
      {"R12345678", "RES", qsb::qviSides::qvTop, 2, true, true, true, "R12345678RES    "},
      {"R5", "ABCDEFGHIJKLMNOPQRSTUVWXY", qsb::qviSides::qvTop, 2, true, true, true,
       "R5       ABCDEFGHIJKLMNOPQRSTU"},
      {"R6", "RES-10K", qsb::qviSides::qvTop, 2, false, true, true, "R6       RES-10KDNP"},
      {"R7", "RES-10K", qsb::qviSides::qvTop, 2, false, true, false, "R7       RES-10K"},
      {"R8", "RES-10K", qsb::qviSides::qvTop, 2, false, false, true, ""},
      {"R9", "RES-10K", qsb::qviSides::qvBottom, 2, true, true, true, ""},
      {"R10", "RES-10K", qsb::qviSides::qvBoth, 2, true, true, true, ""},
      {"TP1", "TP", qsb::qviSides::qvTop, 0, true, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VisBoard b(false);
    auto part = b.Add(c.name, c.side, 0.0003f, 0, c.pins);
    part->SetBOM(c.pn);
    part->SetVisible(c.visible);
    VisRun run;
    run.writer.options.PrintAll = c.printAll;
    run.writer.options.AddTextToPN = c.addText;
    run.writer.psPrintRTI6500(b.board.get(), true);
    if (c.expected.empty()) {
      // Nine header lines and .DATA_END, with no part line between them.
      EXPECT_EQ(run.lines.size(), 10u);
      continue;
    }
    ASSERT_EQ(run.lines.size(), 11u);
    const std::string& line = run.lines[9];
    EXPECT_EQ(line.substr(0, c.expected.size()), c.expected);
    // The references of 10 and 9 characters print the same text, but just the one that lost a
    // character may warn.
    EXPECT_EQ(run.writer.warnings, c.name.size() > 9 ? std::vector<std::string>{c.name + ": Ref.ID cut to R12345678"}
                                                     : std::vector<std::string>{});
    // Every field on its column: X at 33, Rot'n at 64, the template at 78.
    EXPECT_EQ(line.substr(32, 2), "0 ") << line;
    EXPECT_EQ(line.substr(63, 2), "0 ") << line;
    EXPECT_EQ(line.substr(77), "----") << line;
    // X of 0.0003 in is 0 thousandths; the fields after stay blank-separated.
    EXPECT_NE(line.find(" 0 "), std::string::npos) << line;
  }
}

// One writer goes through all the stages, so each starts from the options the one before left:
// single pins and version V2 stay chosen after the second run.
TEST_F(VisionProgramsTest, YesTechFilterUnitsAndColumns) {
  VisBoard b;
  // J1 and TP9 both have one pin. The first run lists J1, which is typed CONN, and leaves TP9 out
  // until IncludeSinglePin is set.
  auto conn = b.Add("J1", qsb::qviSides::qvTop, 1, 1, 1);
  conn->SetPartType("CONN");
  conn->SetBOM("HDR 1");
  auto single = b.Add("TP9", qsb::qviSides::qvTop, 1, 1, 1);
  single->SetBOM("TP");
  // Being hidden, R77 depends on the version: out while none is chosen, in with V2, and out again
  // once it is marked as not installed there.
  auto hidden = b.Add("R77", qsb::qviSides::qvTop, 1, 1, 2);
  hidden->SetBOM("RES 10K");
  hidden->SetVisible(false);
  auto bottom = b.Add("R40", qsb::qviSides::qvBottom, 1, 1, 2);
  bottom->SetBOM("LINK");
  bottom->SetPartType("RES");
  bottom->SetValue("0R");

  VisRun run;
  // Reads the references of the latest run, as run is captured by reference. The flag is set at
  // the end of the loop body, so the heading itself is not collected, and each name ends at its
  // first blank.
  auto refs = [&run] {
    std::vector<std::string> out;
    bool list = false;
    for (const std::string& line : run.lines) {
      if (line == "[PartListEnd]") break;
      if (list && !line.empty()) out.push_back(line.substr(0, line.find(' ')));
      if (line.rfind("Ref.ID", 0) == 0) list = true;
    }
    return out;
  };
  run.writer.psLoadYesTechHeader(b.board.get());
  run.writer.psPrintYesTech(b.board.get(), true);
  // A hidden part without version entries is not installed while no version is chosen.
  EXPECT_EQ(refs(), (std::vector<std::string>{"R12", "C3", "J1"}));
  run.writer.options.IncludeSinglePin = true;
  run.writer.options.VersionName = "V2";
  run.writer.psPrintYesTech(b.board.get(), true);
  EXPECT_EQ(refs(), (std::vector<std::string>{"R12", "C3", "J1", "TP9", "R77"}));
  const auto r77 =
      std::find_if(run.lines.begin(), run.lines.end(), [](auto& l) { return l.rfind("R77", 0) == 0; });
  // The iterator is read next, so a missing R77 line must stop the test here.
  ASSERT_NE(r77, run.lines.end());
  // The blank in RES 10K is written as an underscore, and DNP marks the hidden part.
  EXPECT_NE(r77->find("RES_10KDNP"), std::string::npos) << *r77;
  hidden->SetNotInstalled("V2", true);
  run.writer.psPrintYesTech(b.board.get(), true);
  EXPECT_EQ(refs(), (std::vector<std::string>{"R12", "C3", "J1", "TP9"}));

  // The bottom side: IsTopSide 0, a value leading with 0 is not written.
  run.writer.options.BoardSide = 2;
  run.writer.psPrintYesTech(b.board.get(), true);
  EXPECT_EQ(refs(), (std::vector<std::string>{"R40"}));
  EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), "IsTopSide=       0"), run.lines.end());
  // Indexes 0 to 16 hold the header and the column heading, so 17 is the first part line.
  const std::string& r40 = run.lines[17];
  // The package placeholder is padded to 10 characters and RES adds 3, which makes 13. The value
  // 0R would have followed RES.
  EXPECT_EQ(r40.substr(r40.size() - 13), "----      RES") << r40;

  // scale is the number of micrometres in one output unit, and x is 1.25 in in that unit: 1.25 *
  // 25.4 = 31.75 in millimetres.
  struct UnitCase {
    int32_t units;
    std::string scale, x;
  };
  // R12 at 1.25 in; a code the window does not offer counts as inches.
  for (const UnitCase& c : std::vector<UnitCase>{{0, "25400", "1.25"},
                                                 {2, "25.4", "1250"},
                                                 {3, "1000", "31.75"},
                                                 {4, "1", "31750"},
                                                 {gfVisionUnitsCode(1), "25400", "1.25"}}) {
    SCOPED_TRACE(c.units);
    // The stage before left the side at 2; on side 1, R12 is the first part line again.
    run.writer.options.BoardSide = 1;
    run.writer.options.OutputUnits = c.units;
    run.writer.psPrintYesTech(b.board.get(), true);
    EXPECT_EQ(run.lines[4], "ScaleFactor=     " + c.scale);
    // X starts at index 35, after 17 characters of reference and 18 of part number. The blank in
    // the comparison shows that no further digit follows.
    EXPECT_EQ(run.lines[17].substr(35, c.x.size() + 1), c.x + " ");
  }

  // A reference longer than 16 characters shifts heading and header values together.
  b.Add("LONG_REFERENCE_NAME_21", qsb::qviSides::qvTop, 0, 0, 2)->SetBOM("X");
  run.writer.psPrintYesTech(b.board.get(), true);
  const auto cols = run.writer.psGetYesTechColumns(*b.board, 1);
  // The new name fills indexes 0 to 21 and one blank follows, so the next column starts at index
  // 23 instead of 17. The returned columns count from 1, hence 24.
  EXPECT_EQ(cols[0], 24);
  EXPECT_EQ(run.lines[2].find('1'), 23u);
  EXPECT_EQ(run.lines[16].find("P/N"), 23u);
}

// The values are set through one writer and loaded by another, so they must be kept outside the
// writer object.
TEST_F(VisionProgramsTest, HeaderSettingsAndNoBoard) {
  VisRun run;
  run.writer.psSetYesTechHeader(kYesTechPkgLib, "D:\\pkg.pkg");
  run.writer.psSetYesTechHeader(kYesTechRecipeName, "RECIPE");
  run.writer.psSetYesTechHeader(kYesTechVersion, "");  // an empty answer changes nothing
  VisRun again;
  VisBoard b;
  again.writer.psLoadYesTechHeader(b.board.get());
  EXPECT_EQ(again.writer.options.YesTechHeader[kYesTechPkgLib], "D:\\pkg.pkg");
  // The board's own name wins over the stored RECIPE.
  EXPECT_EQ(again.writer.options.YesTechHeader[kYesTechRecipeName], "MAINBOARD");
  EXPECT_EQ(again.writer.options.YesTechHeader[kYesTechVersion], "1");

  // Without a board, neither format prints a line; each call sends a note instead.
  run.writer.psPrintRTI6500(nullptr, true);
  run.writer.psPrintYesTech(nullptr, false);
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.notes, (std::vector<std::string>{"No Circuit Board Loaded", "No Circuit Board Loaded"}));
}

}  // namespace
}  // namespace qx::test
