// Files our own writers produce, loaded and saved again: the second save gives the bytes of the
// first, and loading a file twice gives the model that loading it once gives. Systems with
// products, nested products, boards inline and as files, outlines, notes, shape tables, kept
// blocks (layers, parts, nets, drawing objects), product files and board files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/family.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/xml_block_lines.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Empty when the files hold the same bytes, else the first line where they differ.
std::string FirstDifference(const std::string& pathA, const std::string& pathB) {
  const std::string a = platform::ReadWholeFile(pathA), b = platform::ReadWholeFile(pathB);
  if (a == b) return {};
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  // The line number is the count of line feeds before the first differing byte, plus one. If one
  // file is merely the beginning of the other, the scan stops at the shorter one's end and that
  // line is reported.
  const size_t line =
      static_cast<size_t>(std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
  // The search begins one byte before the difference, so that a difference in the line feed itself
  // is reported on the line it ends, not on the next.
  const size_t from = a.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t start = from == std::string::npos ? 0 : from + 1;
  // Everything before the difference is equal, so the line start found in the first file serves
  // the second too. Each text is cut at its carriage return; without one, substr runs to the end
  // of the file.
  return "line " + std::to_string(line) + ": '" + a.substr(start, a.find('\r', start) - start) +
         "' against '" + b.substr(start, b.find('\r', start) - start) + "'";
}

[[maybe_unused]] void ReadBlock(XmlBlockLines& block, const std::string& text) {
  platform::MemoryTextReader in(text);
  std::string first;
  in.ReadLine(first);
  block.Read(in, first, "</" + first.substr(1));
}

// Puts an entry in each of seven shape tables, so that a table the writer or reader drops shows up
// as a difference. Products and boards share it.
void FillTables(ShapeTables& t) {
  t.Primitives1.push_back({primkind::kCircle, 0.062f, 0, 0, "VIA"});
  t.Primitives2.push_back({primkind::kDonut, 0.1f, 0.05f, 0, 0, 1, 2, 3, 0.25f, "RING"});
  t.Primitives3.push_back({primkind::kLineDefinition, 0.01f, 0, 0, 1, 1, 0, 1, 2, 3, 4, 77, 0.5f, "L1"});
  PolyDefEntry def;
  def.Name = "P1";
  def.Width = 1;
  def.Height = 2;
  def.Elements.push_back(
      {qviPolyGonElementType::qvPGDStartAt, 0, 0, 0, 0, 0, 0, qviRotateDirection::qvDCLKW});
  // The arc runs counterclockwise from (0, 0) to (1, 1) about (0.5, 0.5), so both ends lie about
  // 0.707 from the centre.
  def.Elements.push_back(
      {qviPolyGonElementType::qvPGDCIRCARCTO, 1, 1, 0.5f, 0.5f, 0, 0, qviRotateDirection::qvDCCLKW});
  def.Elements.push_back(
      {qviPolyGonElementType::qvPGDENDLINE, 0, 0, 0, 0, 0, 0, qviRotateDirection::qvDCLKW});
  t.PolyDefs.push_back(def);
  t.Colors.push_back(16711680);
  ComplexPrimitiveEntry c;
  c.Name = "CPX";
  // A part names its shape by code, here an offset of 1 into Primitives1, and carries only its own
  // placement.
  c.Parts.push_back({0.5f, -0.5f, 0, false, shapecode::kPrimitives1 + 1});
  t.ComplexPrimitives.push_back(c);
  t.Barrels.push_back({"EPOXY", {{0, "COPPER", 0.001f, 0.002f}}});
}

// A board with its descriptive fields, shape tables, an outline and the blocks kept as read.
void FillNamedBoard(CircuitBoard& b, const std::string& name) {
  b.SetName(name);
  b.SetNumber("PCB-" + name);
  b.SetTag("tag " + name);
  b.SetMaterial("FR4");
  b.SetThickness(0.062f);
  b.SetXDatum(1.5f);
  b.SetYDatum(-2.25f);
  b.SetParameters(0, "first");
  b.SetVersion(0, "Lite");
  FillTables(b.pfShapeTables());
  // The result is dropped and only the access matters; the system test later expects one outline
  // for each board.
  b.Outline();
  b.Parts()->Add("U1");
  b.Nets()->Add("GND")->NetAliasAdd("0V", 2);
  b.DrawingObjects()->Add("B1")->ElementAdd(qviDrawingShapes::qvDSRectangle, 0, 0, 1, 1);
}

// Fills a product and nests another inside it until depth 2. Starting at 0 gives a chain of three
// products, starting at 1 a chain of two. The depth goes into the tag and into the family and
// plate keys, so a product read back at the wrong level can be told apart.
void FillProduct(Product& p, int depth) {
  p.SetTag("depth " + std::to_string(depth));
  p.SetParameters(1, "alpha");
  p.SetXDatum(1.25f);
  p.psSetOffset(0.5f, 2.0f, 0.0f);
  FillTables(p.pfShapeTables());
  // The first point moves the pen and the rest draw; the last repeats the first to close the 10 by
  // 8 rectangle.
  p.pfOutline().assign({{0, 0, pen::kMove, 0, 0},
                        {10, 0, pen::kDraw, 0, 0},
                        {10, 8, pen::kDraw, 0, 0},
                        {0, 8, pen::kDraw, 0, 0},
                        {0, 0, pen::kDraw, 0, 0}});
  auto family = std::make_shared<Family>();
  family->SetKey("F" + std::to_string(depth));
  // The key is given twice, on the family itself and to the collection that stores it. The plate
  // below is added in the same way.
  p.Families().Add(family, family->Key());
  auto plate = std::make_shared<Plate>();
  plate->SetKey("PL" + std::to_string(depth));
  plate->SetName("Probe");
  plate->SetThickness(0.375f);
  plate->SetOffset(qviAxes::qvXAxis, 0.5f);
  plate->Outline().VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 0, 0);
  plate->Outline().VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 9, 0);
  plate->Outline().VertexAdd(3, qviPolyGonElementType::qvPGDLINETO, 9, 7);
  plate->DrawingObjects().Add("HOLES")->ElementAdd(qviDrawingShapes::qvDSCircle, 2, 2, 0, 0, 0.034f);
  auto cutout = std::make_shared<Cutout>();
  cutout->SetKey("C1");
  cutout->SetXLoc(4);
  auto shape = std::make_shared<GCClosedShape>();
  shape->psSetShapeType(static_cast<int32_t>(qviClosedShapeType::qvCSCircle));
  cutout->Shapes().Add(shape);
  plate->Cutouts().Add(cutout, "C1");
  auto keepout = std::make_shared<KeepOut>();
  keepout->Outline().VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 1, 1);
  keepout->Outline().VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 2, 1);
  // Unlike the plate and the cutout, the keepout is added without a key, so unkeyed members go
  // through the files too.
  plate->KeepOuts().Add(keepout);
  p.Plates().Add(plate, plate->Key());
  FillNamedBoard(*p.CircuitBoards().Add("MAIN"), "MAIN");
  FillNamedBoard(*p.CircuitBoards().Add("AUX"), "AUX");
  // Products placed in products, two levels down.
  if (depth < 2) FillProduct(*p.Products().Add("Sub" + std::to_string(depth + 1)), depth + 1);
}

// Holds the shared round-trip check. A Form pairs a way to load with a way to save, and
// ExpectStable runs the same sequence on it, so system, product and board files are judged alike.
// The files go into a temporary folder and are compared byte by byte.
class RoundTripTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path().string();
    system_ = System::Create();
  }
  void TearDown() override {
    system_.reset();
    LibraryTest::TearDown();
  }
  std::string PathOf(const std::string& name) const { return (fs::path(dir_) / name).string(); }

  void BuildSystem() {
    system_->SetTag("round trip");
    auto note = std::make_shared<Note>();
    note->SetName("Review");
    // The lone carriage return is a line break inside the note and has to survive a file whose own
    // lines end in CR LF. The second note has no name.
    note->SetText("first line\rsecond line");
    system_->Notes().Add(note);
    auto plain = std::make_shared<Note>();
    plain->SetText("plain");
    system_->Notes().Add(plain);
    system_->DrawingObjects().Add("S1")->ElementAdd(qviDrawingShapes::qvDSLine, 0, 0, 3, 0);
    // Panel brings three products and Board, started at depth 1, two. With two boards each, the
    // system holds ten boards.
    FillProduct(*system_->Products().Add("Panel"), 0);
    FillProduct(*system_->Products().Add("Board"), 1);
  }

  // Loads with System::Load and asserts that the load succeeded.
  void LoadSystem(const std::string& path) {
    ASSERT_NO_THROW(system_->Load(path)) << path;
    std::string errors;
    // The recorded errors are gathered before the assertions, so a failure prints what the load
    // complained about. The list counts from 1.
    for (int32_t i = 1; i <= LoadErrorCount(qviFileErrorClass::qvFECAll); ++i)
      errors += LoadErrorText(i) + "\n";
    // The status is checked besides the throw and the error list because a cancelled system load
    // neither throws nor records an error.
    ASSERT_EQ(system_->FileOptions().Status(), qviFileStatus::qvFSDone) << path << "\n" << errors;
    ASSERT_EQ(LoadErrorCount(qviFileErrorClass::qvFECAll), 0) << path << "\n" << errors;
  }

  struct Form {
    std::function<void(const std::string&)> load;  // asserts that the load succeeded
    std::function<void(const std::string&)> save;
  };

  // Load, save, load, save: the second save repeats the first; load twice, save: the same again.
  void ExpectStable(const std::string& written, const Form& form, const std::string& what) {
    SCOPED_TRACE(what);
    const std::string once = PathOf("once"), twice = PathOf("twice"), again = PathOf("again");
    form.load(written);
    // A fatal assertion inside the load callback leaves only that callback. Without this check the
    // sequence would go on to save a model that did not load.
    if (HasFatalFailure()) return;
    form.save(once);
    form.load(once);
    if (HasFatalFailure()) return;
    form.save(twice);
    EXPECT_EQ(FirstDifference(once, twice), "") << "load and save again";
    form.load(written);
    // Loads again with no save in between. Anything a load adds to the model instead of replacing
    // it would now be there twice and show in the next save.
    form.load(written);
    if (HasFatalFailure()) return;
    form.save(again);
    // The comparison is with the save made after a single load of the same file, not with the
    // written file itself.
    EXPECT_EQ(FirstDifference(once, again), "") << "loaded twice";
  }

  Form SystemForm() {
    // The callbacks capture the fixture and look up the system when called, so they work on
    // whichever System it holds then.
    return {[this](const std::string& p) { LoadSystem(p); },
            [this](const std::string& p) { system_->Save(p); }};
  }

  quorvex::test::TempFolder folder_{"qx-roundtrip"};
  std::string dir_;
  std::shared_ptr<System> system_;
};

TEST_F(RoundTripTest, SystemFilesReadAndWriteBackUnchanged) {
  BuildSystem();
  const std::string written = PathOf("system.qxp");
  system_->Save(written);
  ExpectStable(written, SystemForm(), "system");
  // What the file holds, once: notes, the nested products and the board outlines.
  LoadSystem(written);
  EXPECT_EQ(system_->Notes().Count(), 2);
  ASSERT_EQ(system_->Products().Count(), 2);
  auto panel = system_->Products().Item(1);
  ASSERT_TRUE(panel->pfHasProducts());
  ASSERT_EQ(panel->Products().Count(), 1);
  auto sub = panel->Products().Item(1);
  EXPECT_EQ(sub->Tag(), "depth 1");
  ASSERT_EQ(sub->Products().Count(), 1);
  EXPECT_EQ(sub->Products().Item(1)->Tag(), "depth 2");
  EXPECT_EQ(sub->Products().Item(1)->CircuitBoards().Count(), 2);
  // Each board writes its outline once, however often the file went through a load and save.
  const std::string resaved = PathOf("resaved.qxp");
  system_->Save(resaved);
  // Binary mode keeps the bytes as they are on disk.
  std::ifstream in(resaved, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t outlines = 0, boards = 0;
  for (size_t at = text.find("<OUTLINE>"); at != std::string::npos; at = text.find("<OUTLINE>", at + 1))
    ++outlines;
  // The closing bracket in the search text keeps the enclosing CircuitBoards element out of the
  // count.
  for (size_t at = text.find("<CircuitBoard>"); at != std::string::npos;
       at = text.find("<CircuitBoard>", at + 1))
    ++boards;
  // The counts run over the whole file, so the equality also relies on no other element using the
  // upper-case OUTLINE tag.
  EXPECT_EQ(outlines, boards);
}

TEST_F(RoundTripTest, SystemWithABoardKeptInItsOwnFile) {
  // The board is saved to its own file first, because the system file edited below refers to it by
  // path.
  CircuitBoard source;
  FillNamedBoard(source, "REFERENCED");
  const std::string boardPath = PathOf("referenced.qxb");
  source.Save(boardPath);
  BuildSystem();
  const std::string written = PathOf("system.qxp");
  system_->Save(written);
  std::string text = platform::ReadWholeFile(written);
  // The first closing tag found must belong to Panel's own board list, not to that of a nested
  // product; the final count of MAIN, AUX and REF under the first product depends on it.
  const size_t end = text.find("</CircuitBoards>");
  ASSERT_NE(end, std::string::npos);
  // The inserted element holds just a name and a path, so the rest of the board has to come from
  // the file it points to.
  text.insert(end, "<CircuitBoard>\r\n<Name>REF</Name>\r\n<XMLPath>" + boardPath +
                       "</XMLPath>\r\n</CircuitBoard>\r\n");
  platform::WriteWholeFile(written, text);
  ExpectStable(written, SystemForm(), "system with a referenced board");
  LoadSystem(written);
  EXPECT_EQ(system_->Products().Item(1)->CircuitBoards().Count(), 3);
}

// A board big enough that its lines run across many of the reader's fills (traces, pads, parts
// with pins, body outlines and nets), saved with CR LF line ends and rewritten with lone LF and
// lone CR ones: every form loads to the model the first gives, which saves to the same bytes.
TEST_F(RoundTripTest, ABigBoardReadsTheSameWhateverItsLineEnds) {
  auto product = system_->Products().Add("Big");
  auto board = product->CircuitBoards().Add("BIG");
  FillNamedBoard(*board, "BIG");
  auto top = board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  for (int32_t net = 1; net <= 300; ++net) board->Nets()->Add("N" + std::to_string(net));
  for (int32_t i = 0; i < 3000; ++i) {
    // Lays the traces out 97 to a row: i = 100 is column 3 of row 1, so x is 0.039 and y is -0.37.
    // The varied fractions and negative values give lines of differing length.
    const float x = 0.013f * static_cast<float>(i % 97), y = -0.37f * static_cast<float>(i / 97);
    top->AddTrace(x, y, x + 0.125f, y - 0.0625f, 0.01f, 1 + i % 300);
    // Every third trace gets a pad, which makes 1000 pads for 3000 traces.
    if (i % 3 == 0)
      top->AddPad(qviShapesTypes::qvSTRectangle, x, y, 0.06f, 0.04f, 0, 0, 1 + i % 300,
                  qviAccessType::qvATAccessible);
  }
  for (int32_t p = 0; p < 400; ++p) {
    auto part = board->Parts()->Add("R" + std::to_string(p), qviSides::qvTop, 0.5f * static_cast<float>(p % 20),
                                    0.75f * static_cast<float>(p / 20), 0.4f, 0.2f);
    // Six pins on each of 400 parts make 2400 pins. The net numbers wrap within 1 to 300: the last
    // pin gives 2400 % 300 = 0, so net 1.
    for (int32_t pin = 1; pin <= 6; ++pin)
      part->PinAdd1(std::to_string(pin), part->XCenter() + 0.05f * static_cast<float>(pin), part->YCenter(),
                    qviSides::qvTop, 1 + (p * 6 + pin) % 300, qviAccessType::qvATAccessible,
                    qviPinConnect::qviPMNone);
  }
  const std::string written = PathOf("big.qxp");
  system_->Save(written);
  const std::string text = platform::ReadWholeFile(written);
  // The bound is 393216 bytes. A smaller file might pass without a line ever being split between
  // two fills, so the size is asserted before anything is concluded from the loads.
  ASSERT_GT(text.size(), size_t{6} << 16) << "the file should span many fills";
  const std::string once = PathOf("big-once.qxp");
  LoadSystem(written);
  if (HasFatalFailure()) return;
  const int32_t parts = system_->Products().Item(1)->CircuitBoards().Item(1)->Parts()->Count();
  EXPECT_EQ(parts, 401);  // FillNamedBoard's part too
  system_->Save(once);
  for (const char* end : {"\n", "\r"}) {
    std::string rewritten;
    rewritten.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
      // A CR LF pair is replaced as a unit, and the extra step skips its line feed. Other bytes
      // are copied as they are; at the last byte compare sees just one character and finds no
      // pair.
      if (text.compare(at, 2, "\r\n") == 0) {
        rewritten += end;
        ++at;
      } else {
        rewritten += text[at];
      }
    }
    const std::string other = PathOf("big-other.qxp"), again = PathOf("big-again.qxp");
    platform::WriteWholeFile(other, rewritten);
    LoadSystem(other);
    if (HasFatalFailure()) return;
    system_->Save(again);
    // Both rewritten forms are measured against the save made from the CR LF file. The saves use
    // the writer's own line ends, so only a difference in the loaded model can show.
    EXPECT_EQ(FirstDifference(once, again), "") << "line ends " << (end[0] == '\n' ? "LF" : "CR");
  }
}

TEST_F(RoundTripTest, LoadingANotesFileRepeatedlyKeepsItsNotes) {
  auto note = std::make_shared<Note>();
  note->SetText("only");
  system_->Notes().Add(note);
  const std::string path = PathOf("note.qxp");
  system_->Save(path);
  // The system already holds the note when the first load starts. Loads that appended would leave
  // four notes after three rounds instead of one.
  for (int i = 0; i < 3; ++i) LoadSystem(path);
  ASSERT_EQ(system_->Notes().Count(), 1);
  EXPECT_EQ(system_->Notes().Item(1)->Text(), "only");
  // A file without notes or tag leaves none of the model before.
  const std::string bare = PathOf("bare.qxp");
  System::Create()->Save(bare);
  system_ = System::Create();
  // The tag and note are set first so that a load which merely skips absent elements would leave
  // them behind and fail the checks.
  system_->SetTag("before");
  system_->Notes().Add(std::make_shared<Note>());
  LoadSystem(bare);
  EXPECT_EQ(system_->Notes().Count(), 0);
  EXPECT_EQ(system_->Tag(), "");
}

TEST_F(RoundTripTest, ProductFilesReadAndWriteBackUnchanged) {
  BuildSystem();
  const std::string written = PathOf("panel.qxr");
  ASSERT_TRUE(system_->Products().Item(1)->Save(written));
  // One Product object takes all the loads of this form. Overwriting makes each load clear it
  // first, so nested products and boards do not pile up.
  system_->FileOptions().SetOverWrite(true);
  auto product = std::make_shared<Product>();
  // The assertions leave only the lambda; ExpectStable looks for the fatal failure after each
  // load.
  const Form form{[&](const std::string& p) { ASSERT_TRUE(product->Load(p)) << p; },
                  [&](const std::string& p) { ASSERT_TRUE(product->Save(p)) << p; }};
  ExpectStable(written, form, "product");
  // The chain under Panel must still be one product inside another at each level, even after the
  // repeated loads.
  ASSERT_EQ(product->Products().Count(), 1);
  EXPECT_EQ(product->Products().Item(1)->Products().Count(), 1);
}

TEST_F(RoundTripTest, BoardFilesReadAndWriteBackUnchanged) {
  CircuitBoard source;
  FillNamedBoard(source, "ALONE");
  const std::string written = PathOf("alone.qxb");
  source.Save(written);
  std::shared_ptr<CircuitBoard> board;
  // Each load makes a new board, unlike the product form, which reuses its object. Loading twice
  // therefore shows whether state outside the board leaks from one load into the next.
  const Form form{[&](const std::string& p) {
                    board = std::make_shared<CircuitBoard>();
                    // The loader reports success as 0 rather than true.
                    ASSERT_EQ(board->pfLoadCircuitBoardFile(p), 0) << p;
                  },
                  [&](const std::string& p) { board->Save(p); }};
  ExpectStable(written, form, "board");
}

TEST_F(RoundTripTest, PolygonElementsReadAndWriteBackUnchanged) {
  GCPolyGon p;
  p.SetKey("Cut1");
  p.SetTag("t");
  p.VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, 0, 0);
  p.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 1.5f, 0);
  // The arc goes counterclockwise from (1.5, 0) to (1.5, 2) about (1.5, 1), with radius 1. Its
  // centre and direction have to come back along with its end point.
  p.VertexAdd(0, qviPolyGonElementType::qvPGDCIRCARCTO, 1.5f, 2, 1.5f, 1, 0, 0, qviRotateDirection::qvDCCLKW);
  p.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 0, 0);
  platform::MemoryTextWriter first;
  p.psWritePolyGonXML(first, "");
  std::string text = first.Text();
  for (int round = 0; round < 2; ++round) {
    platform::MemoryTextReader in(text);
    std::string opening;
    // The polygon reader starts behind the opening line, so that line is taken off first.
    in.ReadLine(opening);
    GCPolyGon back;
    back.psReadPolyGonXML(in);
    ASSERT_EQ(back.VertexCount(), p.VertexCount());
    platform::MemoryTextWriter out;
    back.psWritePolyGonXML(out, "");
    EXPECT_EQ(out.Text(), text) << "round " << round;
    // The second round reads what the first one wrote, so a change that only builds up over
    // repeated trips is caught too.
    text = out.Text();
  }
}

}  // namespace
}  // namespace qsb
