// The PLX program files: golden SJ and SP lines (columns, frames, fills, stencil cut-downs, bead
// names), the fiducial sources and a panel run with instance prefixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "app/testers/vision_programs.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/enums/drills.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/messages.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using VisionPlxTest = TestersTest;

// Runs the PLX writer over boards built in memory and compares what it prints with expected lines.
// PlxBoard makes a product whose part R12 has a paste pad under each of its two pins, and PlxRun
// owns a writer and catches its output through callbacks. psPrintPLX brings the two together, and
// Body() cuts off the header so that tests can index the part lines. Options and a remembered
// thickness answer carry over between runs of the same writer, so the order of the runs within a
// test matters. The last test imports a GenCAD board instead and checks the printed references
// against the text.
struct PlxBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> paste, trace;
  explicit PlxBoard(const std::string& name = "MAINBOARD") { AddBoard(name); }
  // Can be called again to put a second board into the same product. The members board, paste and
  // trace then point at the newest board, so work meant for an earlier one must be done before the
  // call or through product->CircuitBoards().
  void AddBoard(const std::string& name) {
    board = product->CircuitBoards().Add(name);
    board->SetName(name);
    paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
    // 0.005 in is 127 micrometres, the x127 at the end of the expected pad names.
    paste->SetThickness(0.005f);
    trace = board->Layers()->Add("TopCopper", qsb::qviLayerTypes::qvLTTrace, "Top");
    // R12 sits halfway between its pins, so its own position (1.25) differs from both pad
    // positions (1.2 and 1.3).
    auto r12 = board->Parts()->Add("R12", qsb::qviSides::qvTop, 1.25f, 2.3f);
    r12->PinAdd1("1", 1.2f, 2.3f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
                 qsb::qviPinConnect::qviPMNone);
    r12->PinAdd1("2", 1.3f, 2.3f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
                 qsb::qviPinConnect::qviPMNone);
    r12->SetTechnology("SM");
    r12->SetRotation(90);
    r12->SetPackageRef("R0603");
    r12->SetDevice(std::make_shared<qsb::Device>("RES-10K-0603"));
    // The unequal sides show the order used in pad names: 0.035 in is 889 and 0.04 in is 1016
    // micrometres, printed as P0889x1016.
    paste->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 1.2f, 2.3f, 0.04f, 0.035f, 0, 0, 0,
                   qsb::qviAccessType::qvATAccessible, "");
    // A circle fills pi/4 of its 508 by 508 micrometre frame, about 78.5 percent, which the pad
    // name rounds to f79; the rectangle gives f100.
    paste->AddPad1(qsb::qviShapesTypes::qvSTCircle, 1.3f, 2.3f, 0.02f, 0.02f, 0.01f, 0, 0,
                   qsb::qviAccessType::qvATAccessible, "");
  }
  // Adds a square of 0.02 in around (x, y) to the current paste layer. The tag carries the
  // thickness for that area as text in inches.
  void CutDown(const std::string& key, const std::string& tag, float x, float y) {
    auto area = std::make_shared<qsb::GCPolyGon>();
    area->StartAt(x - 0.01f, y - 0.01f);
    area->LineTo(x + 0.01f, y - 0.01f);
    area->LineTo(x + 0.01f, y + 0.01f);
    area->LineTo(x - 0.01f, y + 0.01f);
    // The outline returns to its first corner before it is marked closed.
    area->LineTo(x - 0.01f, y - 0.01f);
    area->SetClosed(true);
    area->SetKey(key);
    area->SetTag(tag);
    paste->Regions()->Add(area, key);
  }
};

// Each printed line and the ID handed over with it land at the same index of lines and tags, so
// the callbacks change both vectors together. They capture this, so a PlxRun must stay where it
// was made: a copied writer would still fill the first object's vectors.
struct PlxRun {
  clsVisionPrograms writer;
  std::vector<std::string> lines;
  std::vector<int32_t> tags;
  PlxRun() {
    writer.printLine = [this](const std::string& line, int32_t id) {
      lines.push_back(line), tags.push_back(id);
    };
    // A reused PlxRun relies on the writer calling this for each run. Otherwise the old lines
    // would stay in front and Body() would return the earlier output.
    writer.clearPreview = [this] { lines.clear(), tags.clear(); };
    // A fixed date keeps the Date Created line constant, so the whole file can be compared.
    writer.dateText = "2026-12-18 12:00:00";
    // 4 selects micrometres; 2, used further down, selects thousandths of an inch.
    writer.options.OutputUnits = 4;
  }
  // Starts after the first "#" line, so later sections of a panel run are included with their own
  // "#" lines. The result is empty when no such line was printed, so index into it after a run
  // that is known to print.
  std::vector<std::string> Body() const {  // the lines after "#"
    auto it = std::find(lines.begin(), lines.end(), "#");
    return it == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(it + 1, lines.end());
  }
};

// The stages build on each other: the SJ file is printed before the cut-down regions exist, and
// the bottom side comes last because it moves the parts themselves to that side.
TEST_F(VisionPlxTest, ComponentAndPasteGoldenFiles) {
  PlxBoard b;
  auto c3 = b.board->Parts()->Add("C3", qsb::qviSides::qvTop, 1.0f, 2.0f);  // no device, no package
  c3->PinAdd1("1", 0.95f, 2.0f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMNone);
  c3->PinAdd1("2", 1.05f, 2.0f, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMNone);
  // C3 is TH and has no paste pad under its pins, so it shows up in the SJ file but not in the SP
  // file.
  c3->SetTechnology("TH");
  PlxRun sj;
  // The default report type gives the SJ file, which writes (-Y, X) for the top side: R12 at
  // (1.25, 2.3) becomes -2.3 * 25400 = -58420 and 1.25 * 25400 = 31750.
  sj.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  // C3 shows the fallbacks: the device column stays blank and the package column reads SHAPE.
  const std::vector<std::string> golden = {
      "# Created by Quorvex Ruvavudez Version 10.7.0",
      "# Date Created: 2026-12-18 12:00:00",
      "# Units: Micrometer",
      "",
      "# Top Layer",
      "",
      "P 1",
      "",
      "#",
      "# NO FIDUCIAL SET",
      "d   -58420     31750     R12 n0000   90     RES-10K-0603 M0-0                 R12   R0603",
      "d   -50800     25400      C3 n0000    0                  M0-0                  C3   SHAPE",
      "",
      "# End Top Layer"};
  EXPECT_EQ(sj.lines, golden);
  // Nine header lines up to "#" and the fiducial line come first, so index 10 is R12.
  EXPECT_EQ(sj.tags[10], b.board->Parts()->Item("R12")->ID());

  // SP: pads under the pins of SM parts of two or more pins; a cut-down region under pin 2.
  b.CutDown("CutDown1", "0.004", 1.3f, 2.3f);
  b.CutDown("cutdown2", "0", 1.2f, 2.3f);  // no thickness: the layer's
  PlxRun sp;
  sp.writer.options.ReportType = 1;
  sp.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  // Pads are written as plain (X, Y): 1.2 * 25400 = 30480. Pin 1 keeps the layer's x127, while the
  // region over pin 2 gives 0.004 in, 101.6 micrometres, rounded to x102.
  const std::vector<std::string> pads = {
      "# NO FIDUCIAL SET",
      "d    30480     58420   R12-1  pa_0889x1016f100x127   0  P0889x1016f100 sp-1    R12-1",
      "d    33020     58420   R12-2   pa_0508x0508f79x102   0   P0508x0508f79 sp-1    R12-2", "",
      "# End Top Layer"};
  EXPECT_EQ(sp.Body(), pads);
  // The units line belongs to the SJ header alone.
  EXPECT_EQ(std::count(sp.lines.begin(), sp.lines.end(), "# Units: Micrometer"), 0);

  // The bottom side in mils: SP negates X, SJ writes (Y, X).
  for (auto& part : *b.board->Parts()) part->SetSide(qsb::qviSides::qvBottom);
  // The pads come from the paste layer of the side being printed, so the bottom needs a layer of
  // its own.
  auto bottomPaste = b.board->Layers()->Add("BotPaste", qsb::qviLayerTypes::qvLTPasteMask, "Bottom");
  bottomPaste->SetThickness(0.005f);
  bottomPaste->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 1.2f, 2.3f, 0.04f, 0.035f, 0, 0, 0,
                       qsb::qviAccessType::qvATAccessible, "");
  // Both writers are reused, and their ReportType from before still separates SJ from SP.
  sj.writer.options.BoardSide = 2, sp.writer.options.BoardSide = 2;
  sj.writer.options.OutputUnits = 2, sp.writer.options.OutputUnits = 2;
  sj.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  // Index 0 is the fiducial line and 1 is R12, so 2 is C3 at (1, 2).
  EXPECT_EQ(sj.Body()[2].substr(0, 20), "d     2000      1000");
  sp.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  EXPECT_EQ(sp.Body()[1].substr(0, 20), "d    -1200      2300");
}

// After the number formats, one writer goes through the life of a paste thickness: asked for,
// remembered, then overruled by the layer.
TEST_F(VisionPlxTest, FillsMicronTextsAndMissingPasteLayer) {
  // Microns are padded to four digits but not cut: 0.0001 in is 2.54 micrometres and gives 0003,
  // while 0.5 in needs five digits.
  struct Case {
    float inches;
    std::string microns4;
  };
  for (const Case& c : std::vector<Case>{{0, "0000"}, {0.0001f, "0003"}, {0.035f, "0889"}, {0.5f, "12700"}})
    EXPECT_EQ(clsVisionPrograms::pfFormatMicrons4(c.inches), c.microns4) << c.inches;
  clsVisionPrograms writer;
  // A mirrored value changes sign, but one that rounds to zero must print as 0 and not -0: 0.00001
  // in is 0.254 micrometres.
  struct Value {
    int32_t units;
    float inches;
    bool mirror;
    std::string text;
  };
  for (const Value& v : std::vector<Value>{{0, 1.23456f, false, "1.2346"},
                                           {2, 0.4105f, true, "-410.5"},
                                           {3, 1, false, "25.4"},
                                           {4, 0, true, "0"},
                                           {4, 0.00001f, true, "0"}}) {
    writer.options.OutputUnits = v.units;
    EXPECT_EQ(writer.pfFormatPLXValue(v.inches, v.mirror), v.text) << v.units << " " << v.inches;
  }

  PlxBoard b;
  // Zero counts as unset and makes the writer ask for a thickness.
  b.paste->SetThickness(0);
  PlxRun run;
  run.writer.options.ReportType = 1;
  messages->QueueCancel();  // the thickness prompt
  run.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  // A cancelled prompt ends the run before even the header is printed.
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(b.paste->Thickness(), 0);
  // The reply is in inches and must be queued before the run that asks for it.
  messages->QueueText("0.004");
  run.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  EXPECT_EQ(b.paste->Thickness(), 0);  // the writer keeps the answer; the board is not changed
  EXPECT_NE(run.Body()[1].find("x102 "), std::string::npos) << run.Body()[1];
  // The next run uses the answer without asking again.
  messages->ClearShown();
  run.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  // The list was emptied just before this run, so a prompt found in it would be a new one.
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_NE(run.Body()[1].find("x102 "), std::string::npos) << run.Body()[1];
  // A thickness set on the layer itself wins over the answer.
  b.paste->SetThickness(0.005f);
  run.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  EXPECT_NE(run.Body()[1].find("x127 "), std::string::npos) << run.Body()[1];

  // AddBoard makes a paste layer for the top alone, so printing side 2 ends in a message.
  run.writer.options.BoardSide = 2;
  run.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  EXPECT_EQ(messages->Last().text, "The CB does not have a Bottom Paste Mask layer");
}

// Beads are pads of the trace layer that belong to no part. Each gets an SP line after the part
// pads, and an unnamed one is given a name that stays on the board.
TEST_F(VisionPlxTest, BeadLinesNamesAndNoPartTag) {
  PlxBoard b;
  const int32_t named = b.trace->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 3.0f, 3.0f, 0.02f, 0.02f, 0, 0,
                                         0, qsb::qviAccessType::qvATAccessible, "");
  b.trace->SetQVPadType(named, qsb::qviPadType::qvPTBead);
  // The unnamed bead is expected to take the following number, BD10005.
  b.trace->SetPadName(named, "BD10004");
  const int32_t unnamed = b.trace->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 3.5f, 3.0f, 0.02f, 0.02f, 0, 0,
                                           0, qsb::qviAccessType::qvATAccessible, "");
  b.trace->SetQVPadType(b.trace->FindPad(3.5f, 3.0f), qsb::qviPadType::qvPTBead);
  (void)unnamed;
  // The paste pads share their centres with the beads and supply the size and thickness in the
  // bead lines.
  for (float x : {3.0f, 3.5f})
    b.paste->AddPad1(qsb::qviShapesTypes::qvSTRectangle, x, 3.0f, 0.02f, 0.02f, 0, 0, 0,
                     qsb::qviAccessType::qvATAccessible, "");
  PlxRun run;
  run.writer.options.ReportType = 1;
  run.writer.options.IncludeBeads = true;
  run.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  const auto body = run.Body();
  // One fiducial line, two pads of R12, two beads, a blank and the end line. The indexes below
  // rest on this count.
  ASSERT_EQ(body.size(), 7u);
  // Names longer than the columns allow stay one blank apart from their neighbours.
  EXPECT_EQ(body[3], "d    76200     76200 BD10004-1 pa_0508x0508f100x127  0  P0508x0508f100 sp-1 BD10004-1");
  EXPECT_NE(body[4].find("BD10005-1"), std::string::npos) << body[4];
  EXPECT_EQ(b.trace->PadName(b.trace->FindPad(3.5f, 3.0f)), "BD10005");
  // Third from the end is the second bead, which has no part ID to pass on.
  EXPECT_EQ(run.tags[run.tags.size() - 3], 0);
  // A second run keeps the names.
  run.writer.psPrintPLX(b.product.get(), b.board.get(), true);
  // BD10005 is now stored on its pad, so no new number is given out.
  EXPECT_EQ(run.Body(), body);
}

// All the fiducial sources are set up at once, and each case then picks one by its number.
TEST_F(VisionPlxTest, FiducialSourcesAndPanel) {
  PlxBoard b("B1");
  // Has to come before AddBoard, which moves b.board on to B2.
  b.board->psSetInstance(1);
  b.AddBoard("B2");
  b.board->psSetInstance(2);
  // Items count from 1, so the tooling holes go on B1, although the runs below are handed B2.
  auto first = b.product->CircuitBoards().Item(1);
  auto drill = first->DrillCollection()->Add("TOOL");
  drill->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  for (float x : {0.1f, 0.2f, 0.3f, 0.4f}) drill->DrillAdd(x, 0.5f, 0.125f, false);
  auto plate = std::make_shared<qsb::Plate>();
  b.product->Plates().Add(plate, "ProbePlate");
  plate->SetXDatum(0.25f);
  auto marks = b.product->CircuitBoards().DrawingObjects().Add("Fiducials");
  marks->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 1, 1, 1);
  // Elements are numbered from 1 in the order they were added. This one is for the bottom, so a
  // top run must leave it out, whereas the next is for both sides.
  marks->SetElementSide(1, qsb::qviSides::qvBottom);
  marks->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 2, 1, 2, 1);
  marks->SetElementSide(2, qsb::qviSides::qvBoth);

  struct Case {
    bool available;
    int32_t source;
    std::vector<std::string> block;  // the lines between "#" and the first part line
  };
  // Fiducials use the SJ order (-Y, X): the hole at (0.1, 0.5) gives -12700 and 2540. The plate
  // has just its X datum set, hence 0 and 6350. The panel mark at (2, 1) gives -25400 and 50800.
  const std::vector<Case> cases = {
      {false, 0, {"# NO FIDUCIAL SET"}},
      {true,
       0,
       {"# Fiducial: Tooling Holes", "f   -12700      2540", "f   -12700      5080", "f   -12700      7620"}},
      {true, 1, {"# Fiducial: Plate Datum", "f        0      6350"}},
      {true, 2, {"# Fiducial: CB Panel Fiducials", "f   -25400     50800"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    PlxRun run;
    run.writer.options.FiducialAvailable = c.available;
    run.writer.options.FiducialSource = c.source;
    // Prints the boards of the product into one file, with a section for each.
    run.writer.options.InPanel = true;
    run.writer.psPrintPLX(b.product.get(), b.board.get(), true);
    // Two sections: only the first carries the fiducials, unless none was set.
    std::vector<size_t> marksAt;
    for (size_t i = 0; i < run.lines.size(); ++i)
      if (run.lines[i] == "#") marksAt.push_back(i);
    // marksAt[1] is read below, so a missing second section must stop the test here.
    ASSERT_EQ(marksAt.size(), 2u);
    std::vector<std::string> block(run.lines.begin() + marksAt[0] + 1,
                                   run.lines.begin() + marksAt[0] + 1 + c.block.size());
    EXPECT_EQ(block, c.block);
    const std::string second = run.lines[marksAt[1] + 1];
    if (c.available) {
      EXPECT_EQ(second.substr(0, 2), "d ") << second;
    } else {
      EXPECT_EQ(second, "# NO FIDUCIAL SET");
    }
    // The panel heading and the end line frame the whole file, not each section.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "# Panel"), 1);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "# End Top Layer"), 1);
    // Both boards have an R12, and the instance number in front tells them apart.
    EXPECT_NE(std::find_if(run.lines.begin(), run.lines.end(),
                           [](const std::string& l) { return l.find(" 2:R12 ") != std::string::npos; }),
              run.lines.end());
  }
}

}  // namespace
}  // namespace qx::test

#include <fstream>

#include "tests/common/gencad_import.h"

namespace qx::test {
namespace {

// The imported video board: per side the SJ file holds one line per component of that side that
// has pins, counted from the GenCAD text (86 top and 103 bottom components), each once.
TEST_F(VisionPlxTest, VideoSampleSideCounts) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  std::ifstream text(std::string(quorvex::test::SharedDataDir()) + "/gencad/video.cad");
  // Indexed by side number, 1 for top and 2 for bottom; index 0 is not used.
  int perSide[3] = {0, 0, 0};
  std::string line, current;
  std::vector<std::pair<std::string, int>> components;
  while (std::getline(text, line)) {
    // A carriage return left at the end would spoil both the comparison with LAYER TOP and the cut
    // of the name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The name is quoted. Position 11 is past the keyword, the blank and the opening quote, and a
    // length 12 short of the line drops the closing quote: COMPONENT "R1" has 14 characters, which
    // leaves the 2 of R1.
    if (line.rfind("COMPONENT ", 0) == 0) current = line.substr(11, line.size() - 12);
    // A name is pending just from its COMPONENT line to the next LAYER line, so LAYER lines
    // elsewhere in the file are not counted.
    if (line.rfind("LAYER ", 0) == 0 && !current.empty()) {
      const int side = line == "LAYER TOP" ? 1 : 2;
      ++perSide[side];
      components.emplace_back(current, side);
      current.clear();
    }
  }
  EXPECT_EQ(perSide[1], 86);
  EXPECT_EQ(perSide[2], 103);
  quorvex::test::TempFolder copy("vision_plx_video");
  auto imported = quorvex::test::ImportSharedGenCad("video.cad", copy.Path());
  ASSERT_TRUE(imported.read);
  auto board = imported.Board();
  ASSERT_TRUE(board);
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    std::set<std::string> expected;
    for (const auto& [name, s] : components) {
      auto part = board->Parts()->Item(name);
      ASSERT_TRUE(part) << name;
      // A part with pads on both sides (the edge connector) is in neither file.
      if (s == side && part->PinCount() > 0 && part->Side() != qsb::qviSides::qvBoth) expected.insert(name);
    }
    PlxRun run;
    run.writer.options.BoardSide = side;
    // The expected set includes parts with one pin, so the writer has to include them too.
    run.writer.options.IncludeSinglePin = true;
    run.writer.psPrintPLX(imported.product.get(), board.get(), false);
    std::set<std::string> written;
    // Comments and blank lines are passed over; in a part line the reference is the fourth
    // blank-separated field.
    for (const std::string& l : run.Body())
      if (l.rfind("d ", 0) == 0) {
        std::istringstream fields(l);
        std::string d, x, y, ref;
        fields >> d >> x >> y >> ref;
        // The set alone would hide a part printed twice, so the result of insert is checked.
        EXPECT_TRUE(written.insert(ref).second) << ref;
      }
    // Keeps the comparison from passing on two nearly empty sets.
    EXPECT_GT(expected.size(), 60u);
    EXPECT_EQ(written, expected);
  }
}

}  // namespace
}  // namespace qx::test
