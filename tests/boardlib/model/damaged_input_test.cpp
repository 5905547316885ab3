// Damaged input for every reader of the model's own files: the system file with products,
// boards inline and in a referenced board file, product files, shape tables, line arrays with
// pads, polygon elements and layer side files. Each damaged file must end in a load or in a
// recorded error, with the process alive, every loop bounded and the next load of a good file
// working; a save that fails part-way must leave the previous file as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/family.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/xml_block_lines.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- Mutations

struct Mutant {
  std::string name;
  std::string text;
};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, size_t from = 0, size_t to = std::string::npos) {
  std::string out;
  for (size_t i = from; i < lines.size() && i < to; ++i) {
    out += lines[i];
    out += "\r\n";
  }
  return out;
}

// Values that no element expects: garbage, numbers too large for any field, negative counts,
// exponents beyond Single, empty, separators only and control characters.
const std::vector<std::string>& BadValues() {
  static const std::vector<std::string> values = {
      "garbage", "99999999999999999999",    "-1", "-2147483649", "1e30", "1e400", "", "nan", "|||", "-inf",
      "<>",      std::string("\x01\xff", 2)};
  return values;
}

const std::string& LongLine() {
  static const std::string line = [] {
    std::string s(1 << 20, 'A');
    for (size_t i = 0; i < s.size(); i += 97) s[i] = '|';
    return s;
  }();
  return line;
}

// The element line "<Tag>value</Tag>" split into its parts; false for any other line.
bool SplitElement(const std::string& line, std::string& head, std::string& value, std::string& tail) {
  const size_t open = line.find('<');
  const size_t openEnd = line.find('>', open == std::string::npos ? 0 : open);
  const size_t close = line.rfind("</");
  if (open == std::string::npos || openEnd == std::string::npos || close == std::string::npos ||
      close <= openEnd)
    return false;
  head = line.substr(0, openEnd + 1);
  value = line.substr(openEnd + 1, close - openEnd - 1);
  tail = line.substr(close);
  return true;
}

// Every systematic damage of a text file made of CR LF lines.
std::vector<Mutant> DamagedVersions(const std::string& text) {
  const std::vector<std::string> lines = SplitLines(text);
  const size_t n = lines.size();
  std::vector<Mutant> out;
  auto with = [&](size_t at, const std::string& replacement, bool insert) {
    std::vector<std::string> copy = lines;
    if (insert)
      copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(at), replacement);
    else
      copy[at] = replacement;
    return JoinLines(copy);
  };
  for (size_t k = 0; k < n; ++k) {
    const std::string at = " at line " + std::to_string(k + 1) + ": " + lines[k].substr(0, 60);
    out.push_back({"truncated before" + at, JoinLines(lines, 0, k)});
    out.push_back({"cut inside" + at, JoinLines(lines, 0, k) + lines[k].substr(0, lines[k].size() / 2)});
    if (lines[k].find("</") != std::string::npos && lines[k].find("</") == lines[k].find('<')) {
      std::vector<std::string> copy = lines;
      copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(k));
      out.push_back({"closing tag dropped" + at, JoinLines(copy)});
    }
    out.push_back({"duplicated" + at, with(k, lines[k], true)});
    out.push_back({"binary inserted" + at, with(k, std::string("\x00\x01\xfe\xff\x1a<\x80>\x7f", 9), true)});
    if (k % 8 == 0 || k + 1 == n) out.push_back({"1 MB line inserted" + at, with(k, LongLine(), true)});
    std::string head, value, tail;
    if (SplitElement(lines[k], head, value, tail)) {
      for (const std::string& bad : BadValues())
        out.push_back({"value '" + bad + "'" + at, with(k, head + bad + tail, false)});
      if (k % 4 == 0) out.push_back({"1 MB value" + at, with(k, head + LongLine() + tail, false)});
      // Each field of a "|" list in turn.
      size_t fieldStart = 0;
      for (int field = 0; field < 16; ++field) {
        size_t bar = value.find('|', fieldStart);
        for (const char* bad : {"x", "99999999999", "-7", "1e30", ""}) {
          std::string changed = value;
          changed.replace(fieldStart, bar == std::string::npos ? std::string::npos : bar - fieldStart, bad);
          out.push_back({"field " + std::to_string(field) + " '" + bad + "'" + at,
                         with(k, head + changed + tail, false)});
        }
        if (bar == std::string::npos) break;
        fieldStart = bar + 1;
      }
    }
  }
  out.push_back({"empty file", ""});
  out.push_back({"single 1 MB line", LongLine()});
  out.push_back({"binary only", std::string("\x00\x00\xff\xfe\x01\x02", 6)});
  out.push_back({"LF line ends", [&] {
                   std::string s;
                   for (const auto& l : lines) s += l + "\n";
                   return s;
                 }()});
  return out;
}

// One to three random damages: lines removed, duplicated or swapped, bytes changed, inserted or
// cut, numbers made huge or negative.
std::string RandomlyDamaged(const std::string& text, std::mt19937& rng) {
  std::string s = text;
  auto pick = [&rng](size_t n) {
    return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
  };
  const int steps = 1 + static_cast<int>(pick(3));
  for (int step = 0; step < steps; ++step) {
    std::vector<std::string> lines = SplitLines(s);
    switch (pick(8)) {
      case 0:
        if (!lines.empty()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size())));
        s = JoinLines(lines);
        break;
      case 1:
        if (!lines.empty()) {
          size_t k = pick(lines.size());
          lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size())), lines[k]);
        }
        s = JoinLines(lines);
        break;
      case 2:
        if (lines.size() > 1) std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
        s = JoinLines(lines);
        break;
      case 3:
        if (!s.empty()) s[pick(s.size())] = static_cast<char>(pick(256));
        break;
      case 4: s.insert(pick(s.size() + 1), std::string(1 + pick(8), static_cast<char>(pick(256)))); break;
      case 5: s.resize(pick(s.size() + 1)); break;
      case 6:
      case 7: {
        // A number in the text becomes huge, negative or an exponent.
        size_t at = pick(s.size());
        size_t digit = s.find_first_of("0123456789", at);
        if (digit == std::string::npos) break;
        size_t end = s.find_first_not_of("0123456789.", digit);
        static const char* const kNumbers[] = {"2147483648", "-2147483648", "1e38",
                                               "-3",         "4294967296",  "1e-45"};
        s.replace(digit, (end == std::string::npos ? s.size() : end) - digit, kNumbers[pick(6)]);
        break;
      }
    }
  }
  return s;
}

// ---------------------------------------------------------------- The fixture

// Counts the event pump's calls: every long loop of the readers lets events run, so a loop that
// makes no progress shows as a count far beyond the lines of the file. Past the bound the pump
// cancels the load, as a user would, so that such a loop ends.
class CountingPump final : public platform::EventPump {
 public:
  void DoEvents() override {
    if (++calls_ > bound_) State().cancelRequested = true;
  }
  void Reset(int64_t bound) {
    calls_ = 0;
    bound_ = bound;
  }
  int64_t Calls() const { return calls_; }
  int64_t Bound() const { return bound_; }

 private:
  int64_t calls_ = 0;
  int64_t bound_ = 0;
};

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class DamagedInputTest : public test::LibraryTest {
 protected:
  static void SetUpTestSuite() { peakBeforeKb_ = PeakResidentKb(); }
  static void TearDownTestSuite() {
#if !defined(__SANITIZE_ADDRESS__)
    // No allocation follows a number read from a file: the peak grows by a few copies of the
    // largest file at most.
    EXPECT_LT(PeakResidentKb() - peakBeforeKb_, 512L * 1024);
#endif
  }

  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path().string();
    pump_ = std::make_shared<CountingPump>();
    platform::SetEventPump(pump_);
    system_ = System::Create();
    BuildGoodFiles();
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    system_.reset();
    LibraryTest::TearDown();
  }
  std::string PathOf(const std::string& name) const { return (fs::path(dir_) / name).string(); }

  static void ReadBlock(XmlBlockLines& block, const std::string& text) {
    platform::MemoryTextReader in(text);
    std::string first;
    in.ReadLine(first);
    block.Read(in, first, "</" + first.substr(1));
  }

  static void FillTables(ShapeTables& t) {
    t.Primitives1.push_back({primkind::kCircle, 0.062f, 0, 0, "VIA"});
    t.Primitives1.push_back({primkind::kOval, 0.1f, 0.05f, 0.5f, ""});
    t.Primitives2.push_back({primkind::kDonut, 0.1f, 0.05f, 0, 0, 1, 2, 3, 0.25f, "RING"});
    t.Primitives3.push_back({primkind::kLineDefinition, 0.01f, 0, 0, 1, 1, 0, 1, 2, 3, 4, 77, 0.5f, "L1"});
    PolyDefEntry def;
    def.Name = "P1";
    def.Width = 1;
    def.Height = 2;
    def.Elements.push_back(
        {qviPolyGonElementType::qvPGDStartAt, 0, 0, 0, 0, 0, 0, qviRotateDirection::qvDCLKW});
    def.Elements.push_back(
        {qviPolyGonElementType::qvPGDCIRCARCTO, 1, 1, 0.5f, 0.5f, 0, 0, qviRotateDirection::qvDCCLKW});
    def.Elements.push_back(
        {qviPolyGonElementType::qvPGDENDLINE, 0, 0, 0, 0, 0, 0, qviRotateDirection::qvDCLKW});
    t.PolyDefs.push_back(def);
    t.Colors.push_back(16711680);
    t.Colors.push_back(255);
    ComplexPrimitiveEntry c;
    c.Name = "CPX";
    c.Parts.push_back({0.5f, -0.5f, 0, false, shapecode::kPrimitives1 + 1});
    c.Parts.push_back({0, 0, 0, true, shapecode::kComplexPrimitives + 1});
    t.ComplexPrimitives.push_back(c);
    BarrelDefinition barrel;
    barrel.FillMaterial = "EPOXY";
    barrel.Barrels.push_back({0, "COPPER", 0.001f, 0.002f});
    t.Barrels.push_back(barrel);
  }

  static void FillBoard(CircuitBoard& b, const std::string& name) {
    b.SetName(name);
    b.SetNumber("PCB-100");
    b.SetTag("tag1");
    b.SetRevision("C");
    b.SetMaterial("FR4");
    b.SetThickness(0.062f);
    b.SetXDatum(1.5f);
    b.SetYDatum(-2.25f);
    b.SetCADSource(qviCADSourceProperty::qvCSPType, "GenCAD");
    b.SetParameters(0, "first");
    b.SetVersion(0, "NoRF");
    b.SetVersion(0, "Lite");
    FillTables(b.pfShapeTables());
    b.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.05f, 0.02f, 0, 0);
    b.DrawingObjects()->Add("B1")->ElementAdd(qviDrawingShapes::qvDSRectangle, 0, 0, 1, 1);
  }

  void BuildGoodFiles() {
    // The board file that the system refers to.
    {
      CircuitBoard source;
      FillBoard(source, "REFERENCED");
      boardPath_ = PathOf("referenced.qxb");
      source.Save(boardPath_);
      goodBoard_ = platform::ReadWholeFile(boardPath_);
    }
    // The system: notes, a tag, drawing objects and two products with every kind of shape table,
    // outlines, families, plates and boards inline.
    system_->SetTag("damaged input");
    auto note = std::make_shared<Note>();
    note->SetName("N");
    note->SetText("one\rtwo");
    system_->Notes().Add(note);
    system_->DrawingObjects().Add("S1")->ElementAdd(qviDrawingShapes::qvDSLine, 0, 0, 3, 0);
    for (int i = 0; i < 2; ++i) {
      auto p = system_->Products().Add(i ? "Panel" : "Board");
      ASSERT_TRUE(p);
      p->SetParameters(1, "alpha");
      p->SetXDatum(1.25f);
      p->psSetOffset(0.5f, 2.0f, 0.0f);
      FillTables(p->pfShapeTables());
      p->pfOutline().assign({{0, 0, 0, 0, 0},
                             {0, 0, pen::kMove, 0, 0},
                             {10, 0, pen::kDraw, 3, 0},
                             {10, 8, pen::kDraw, 3, 0},
                             {0, 0, shapecode::kPrimitives1 + 1, 0, 0},
                             {5, 5, pen::kFlash, 4, 0}});
      auto family = std::make_shared<Family>();
      family->SetKey("F" + std::to_string(i));
      p->Families().Add(family, family->Key());
      auto plate = std::make_shared<Plate>();
      plate->SetKey("PL" + std::to_string(i));
      p->Plates().Add(plate, plate->Key());
      auto board = p->CircuitBoards().Add("MAIN");
      ASSERT_TRUE(board);
      FillBoard(*board, "MAIN");
    }
    systemPath_ = PathOf("system.qxp");
    system_->Save(systemPath_);
    // The first product's boards end with the board kept in the referenced file.
    std::string text = platform::ReadWholeFile(systemPath_);
    const size_t end = text.find("</CircuitBoards>");
    ASSERT_NE(end, std::string::npos);
    text.insert(end, "<CircuitBoard>\r\n<Name>REF</Name>\r\n<XMLPath>" + boardPath_ +
                         "</XMLPath>\r\n</CircuitBoard>\r\n");
    goodSystem_ = text;
    platform::WriteWholeFile(systemPath_, goodSystem_);

    // A product file.
    productPath_ = PathOf("product.qxr");
    auto product = system_->Products().Item(1);
    ASSERT_TRUE(product->Save(productPath_));
    goodProduct_ = platform::ReadWholeFile(productPath_);
    ASSERT_NE(goodProduct_.find("<ComplexPrimitives>"), std::string::npos);
  }

  void ArmPump(const std::string& text) {
    State().cancelRequested = false;
    pump_->Reset(1000 + 40 * static_cast<int64_t>(SplitLines(text).size()));
  }
  void ExpectBoundedLoops(const std::string& what) {
    EXPECT_LE(pump_->Calls(), pump_->Bound()) << what << ": a reader loop ran on without reading";
  }

  // The load is over whatever happened: no load is left running.
  static void ExpectIdle(const std::string& what) {
    EXPECT_FALSE(State().loadRunning) << what;
    EXPECT_NE(State().fileStatus, qviFileStatus::qvFSWorking) << what;
    EXPECT_NE(State().fileStatus, qviFileStatus::qvFSWorkingWithErrors) << what;
  }

  // Loads `text` as the system file (with the good board file beside it); true when it loaded.
  bool LoadSystemText(const std::string& text, const std::string& what) {
    platform::WriteWholeFile(systemPath_, text);
    ArmPump(text);
    bool loaded = false;
    try {
      system_->Load(systemPath_);
      loaded = true;
      EXPECT_TRUE(State().fileStatus == qviFileStatus::qvFSDone ||
                  State().fileStatus == qviFileStatus::qvFSDoneErrors ||
                  State().fileStatus == qviFileStatus::qvFSNone)
          << what;
    } catch (const platform::Error& e) {
      EXPECT_NE(e.Number(), 0) << what;
      EXPECT_FALSE(e.Description().empty()) << what;
      EXPECT_GE(LoadErrorCount(qviFileErrorClass::qvFECAll), 1) << what;
      EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDoneErrors) << what;
    } catch (const std::exception& e) {
      ADD_FAILURE() << what << ": escaped as " << typeid(e).name() << ": " << e.what();
    }
    ExpectBoundedLoops(what);
    ExpectIdle(what);
    return loaded;
  }

  void ExpectGoodSystemLoads(const std::string& after) {
    platform::WriteWholeFile(boardPath_, goodBoard_);
    ASSERT_TRUE(LoadSystemText(goodSystem_, "good file after " + after));
    ASSERT_EQ(system_->Products().Count(), 2) << after;
    auto first = system_->Products().Item(1);
    ASSERT_EQ(first->pfBoardCount(), 2) << after;
    EXPECT_EQ(first->CircuitBoards().Item(2)->Name(), "REFERENCED") << after;
    EXPECT_EQ(first->pfShapeTables().ComplexPrimitives.size(), 2u) << after;
    EXPECT_EQ(system_->Tag(), "damaged input") << after;
  }

  // A product file; Product::Load gives false for a failure and leaves the save status readable.
  void LoadProductText(const std::string& text, const std::string& what) {
    platform::WriteWholeFile(productPath_, text);
    ArmPump(text);
    Product product;
    bool loaded = false;
    try {
      loaded = product.Load(productPath_);
    } catch (const std::exception& e) {
      ADD_FAILURE() << what << ": Product.Load raised " << e.what();
    }
    if (!loaded) {
      EXPECT_TRUE(State().fileStatus == qviFileStatus::qvFSDoneErrors ||
                  State().fileStatus == qviFileStatus::qvFSCancelled ||
                  State().fileStatus == qviFileStatus::qvFSDone)
          << what;
    }
    ExpectBoundedLoops(what);
    ExpectIdle(what);
    product.Clear();
  }

  // A board file read directly: 0 or the number of the error that ended it.
  void LoadBoardText(const std::string& text, const std::string& what) {
    platform::WriteWholeFile(boardPath_, text);
    ArmPump(text);
    CircuitBoard board;
    try {
      const int32_t result = board.pfLoadCircuitBoardFile(boardPath_);
      EXPECT_GE(result, 0) << what;
    } catch (const std::exception& e) {
      ADD_FAILURE() << what << ": board file read raised " << e.what();
    }
    ExpectBoundedLoops(what);
  }

  static std::string PolygonText() {
    GCPolyGon p;
    p.SetKey("Cut1");
    p.SetTag("t");
    p.VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, 0, 0);
    p.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 1.5f, 0);
    p.VertexAdd(0, qviPolyGonElementType::qvPGDCIRCARCTO, 1.5f, 2, 1.5f, 1, 0, 0,
                qviRotateDirection::qvDCCLKW);
    p.VertexAdd(0, qviPolyGonElementType::qvPGDELLIPARCTO, 0, 2, 1, 2.5f, 0.5f, 2.5f,
                qviRotateDirection::qvDCLKW);
    p.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 0, 0);
    platform::MemoryTextWriter w;
    p.psWritePolyGonXML(w, "  ");
    return w.Text();
  }

  // A polygon element never fails to read; what it read must measure without fault.
  static void ReadPolygonText(const std::string& text, const std::string& what) {
    platform::MemoryTextReader in(text);
    std::string first;
    in.ReadLine(first);
    auto p = std::make_shared<GCPolyGon>();
    try {
      p->psReadPolyGonXML(in);
      float minX, minY, maxX, maxY;
      p->psGetPolyGonBounds(minX, minY, maxX, maxY);
      (void)p->pfGetLength();
      (void)p->pfGetPolyGonArea();
      (void)p->PointInside(0.5f, 0.5f);
      (void)p->FindVertex(1, 1);
      (void)p->Max(qviAxes::qvXAxis);
      (void)p->pfIsClosed();
    } catch (const std::exception& e) {
      ADD_FAILURE() << what << ": polygon read raised " << e.what();
    }
  }

  static std::string LineArrayText(LineArray& lines, PadList& pads) {
    lines = {{0, 0, 0, 0, 0},
             {0, 0, shapecode::kPrimitives1 + 1, 0, 0},
             {1, 1, pen::kFlash, 7, 0},
             {2, 1, pen::kFlash, 8, 0},
             {0, 0, pen::kMove, 0, 0},
             {3, 0, pen::kDraw, 2, 0},
             {4, 0, pen::kDraw | pen::kRemoved, 2, 0},
             {5, 0, pen::kDraw, 2, 0},
             {5, 0, pen::kArcCW, 2, 0}};
    pads.assign(3, PadEntry{});
    pads[1].LineIndex = 2;
    pads[1].Access = 1;
    pads[1].Label = "SMD:U1-1";
    pads[1].Name = "1";
    pads[1].QVPadType = 2;
    pads[1].PadStackID = 5;
    pads[2].LineIndex = 3;
    pads[2].Label = "TH:U1-2";
    platform::MemoryTextWriter w;
    gsWriteLineArrayXML(w, "", "Lines", lines, pads);
    return w.Text();
  }

  // A line array block read with its pad details: a recorded error or arrays that agree.
  void ReadLineArrayText(const std::string& text, const std::string& what) {
    platform::MemoryTextReader in(text);
    std::string first;
    in.ReadLine(first);
    LineArray lines;
    PadList pads;
    std::vector<int32_t> perRecord;
    ArmPump(text);
    try {
      gsReadLineArrayXML(in, lines, "</Lines>", pads, perRecord, true);
      EXPECT_GE(lines.size(), 1u) << what;
      EXPECT_EQ(perRecord.size(), lines.size()) << what;
      EXPECT_GE(pads.size(), 1u) << what;
      for (size_t k = 1; k < pads.size(); ++k) {
        EXPECT_GE(pads[k].LineIndex, 0) << what;
        EXPECT_LT(static_cast<size_t>(pads[k].LineIndex), lines.size()) << what;
      }
    } catch (const platform::Error& e) {
      EXPECT_NE(e.Number(), 0) << what;
    } catch (const std::exception& e) {
      ADD_FAILURE() << what << ": line array read raised " << e.what();
    }
    ExpectBoundedLoops(what);
  }

  static inline long peakBeforeKb_ = 0;
  quorvex::test::TempFolder folder_{"qx-damaged"};
  std::string dir_;
  std::shared_ptr<CountingPump> pump_;
  std::shared_ptr<System> system_;
  std::string boardPath_, systemPath_, productPath_;
  std::string goodSystem_, goodBoard_, goodProduct_;
};

// ---------------------------------------------------------------- Systematic damage

TEST_F(DamagedInputTest, GoodFilesLoad) {
  ExpectGoodSystemLoads("nothing");
  LoadProductText(goodProduct_, "good product");
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);
}

TEST_F(DamagedInputTest, DamagedSystemFileEndsInALoadOrARecordedError) {
  const auto mutants = DamagedVersions(goodSystem_);
  size_t loaded = 0, failed = 0;
  for (size_t i = 0; i < mutants.size(); ++i) {
    (LoadSystemText(mutants[i].text, mutants[i].name) ? loaded : failed) += 1;
    // A failed load does not hold back the next one.
    if (i % 16 == 0 || i + 1 == mutants.size()) ExpectGoodSystemLoads(mutants[i].name);
    if (HasFatalFailure()) return;
  }
  // Damage the readers pass over (a duplicated note, a cut value) loads; the rest is reported.
  EXPECT_GT(loaded, 0u);
  EXPECT_GT(failed, 100u);
}

TEST_F(DamagedInputTest, DamagedReferencedBoardFileEndsInALoadOrARecordedError) {
  const auto mutants = DamagedVersions(goodBoard_);
  for (size_t i = 0; i < mutants.size(); ++i) {
    LoadBoardText(mutants[i].text, mutants[i].name);
    // The same file reached through the system that refers to it.
    if (i % 3 == 0) {
      platform::WriteWholeFile(boardPath_, mutants[i].text);
      platform::WriteWholeFile(systemPath_, goodSystem_);
      ArmPump(goodSystem_ + mutants[i].text);
      try {
        system_->Load(systemPath_);
      } catch (const platform::Error& e) {
        EXPECT_GE(LoadErrorCount(qviFileErrorClass::qvFECAll), 1) << mutants[i].name;
      } catch (const std::exception& e) {
        ADD_FAILURE() << mutants[i].name << ": " << e.what();
      }
      ExpectBoundedLoops(mutants[i].name);
      ExpectIdle(mutants[i].name);
    }
    if (i % 32 == 0) ExpectGoodSystemLoads(mutants[i].name);
    if (HasFatalFailure()) return;
  }
  ExpectGoodSystemLoads("damaged board files");
}

TEST_F(DamagedInputTest, DamagedProductFileGivesFalseOrLoads) {
  for (const auto& m : DamagedVersions(goodProduct_)) LoadProductText(m.text, m.name);
  LoadProductText(goodProduct_, "good product after damaged ones");
  EXPECT_EQ(State().fileStatus, qviFileStatus::qvFSDone);
}

TEST_F(DamagedInputTest, DamagedPolygonElementReadsWhatItCan) {
  for (const auto& m : DamagedVersions(PolygonText())) ReadPolygonText(m.text, m.name);
  // A polygon too tall for the strips of the area measure: it is measured in higher strips, in a
  // bounded time, and still gives its area.
  platform::MemoryTextReader in(
      "<Vertex>1|0|0|0|0|0|0|0</Vertex>\r\n<Vertex>2|0|1|0|0|0|0|0</Vertex>\r\n"
      "<Vertex>2|0|0|1000|0|0|0|0</Vertex>\r\n<Vertex>5|0|0|0|0|0|0|0</Vertex>\r\n</PolyGon>\r\n");
  GCPolyGon tall;
  tall.psReadPolyGonXML(in);
  EXPECT_NEAR(tall.pfGetPolyGonArea(), 500.0f, 5.0f);
}

TEST_F(DamagedInputTest, DamagedLineArrayWithPadsEndsInArraysThatAgreeOrAnError) {
  LineArray lines;
  PadList pads;
  const std::string text = LineArrayText(lines, pads);
  // The undamaged block reads back whole (else every damaged one would fail for the wrong reason).
  {
    platform::MemoryTextReader in(text);
    std::string first;
    in.ReadLine(first);
    LineArray readLines;
    PadList readPads;
    std::vector<int32_t> perRecord;
    ASSERT_NO_THROW(gsReadLineArrayXML(in, readLines, "</Lines>", readPads, perRecord, true));
    // Slot 0 is not written; the removed draw comes back as the move to its end.
    ASSERT_EQ(readLines.size(), lines.size() - 1);
    ASSERT_EQ(readPads.size(), pads.size());
    EXPECT_EQ(readPads[1].Label, "SMD:U1-1");
  }
  for (const auto& m : DamagedVersions(text)) ReadLineArrayText(m.text, m.name);
}

// The layer side file: 16-byte records. Cut at every byte, padded, filled with garbage.
TEST_F(DamagedInputTest, DamagedSideFileGivesFalseOrAnError) {
  LineArray lines = {{0, 0, pen::kMove, 0, 0}, {1, 2, pen::kDraw, 3, 0}, {3, 3, pen::kFlash, 1, 0}};
  const std::string path = gfSaveLineArrayFile(nullptr, PathOf("board.qxb"), 4, lines);
  const std::string good = platform::ReadWholeFile(path);
  ASSERT_EQ(good.size() % 16, 0u);
  std::vector<std::string> damaged;
  for (size_t k = 0; k <= good.size() + 17; ++k)
    damaged.push_back(good.substr(0, k) + std::string(k > good.size() ? k - good.size() : 0, '\xff'));
  for (size_t k = 0; k < good.size(); ++k) {
    std::string s = good;
    s[k] = '\xff';
    damaged.push_back(s);
  }
  for (const auto& bytes : damaged) {
    platform::WriteWholeFile(path, bytes);
    LineArray read = {{9, 9, 9, 9, 0}};
    try {
      if (gfLoadLineArrayFile(path, read)) {
        EXPECT_EQ(read.size(), bytes.size() / 16);
      } else {
        EXPECT_EQ(read.size(), 1u);
      }
    } catch (const platform::Error& e) {
      EXPECT_NE(bytes.size() % 16, 0u) << "size " << bytes.size();
      EXPECT_EQ(read.size(), 1u);
    }
  }
}

// ---------------------------------------------------------------- Random damage

TEST_F(DamagedInputTest, RandomMutationsWithAFixedSeed) {
  std::mt19937 rng(20240611);
  LineArray lines;
  PadList pads;
  const std::string lineArray = LineArrayText(lines, pads);
  const std::string polygon = PolygonText();
  for (int i = 0; i < 3000; ++i) {
    const std::string what = "mutation " + std::to_string(i);
    switch (i % 5) {
      case 0: LoadSystemText(RandomlyDamaged(goodSystem_, rng), what); break;
      case 1: LoadBoardText(RandomlyDamaged(goodBoard_, rng), what); break;
      case 2: LoadProductText(RandomlyDamaged(goodProduct_, rng), what); break;
      case 3: ReadPolygonText(RandomlyDamaged(polygon, rng), what); break;
      case 4: ReadLineArrayText(RandomlyDamaged(lineArray, rng), what); break;
    }
    if (i % 250 == 0) ExpectGoodSystemLoads(what);
    if (HasFatalFailure()) return;
  }
  ExpectGoodSystemLoads("random mutations");
}

// ---------------------------------------------------------------- Deep nesting

// Products inside products, as deep as a damaged or hostile file makes them: an error, never a
// stack overflow.
TEST_F(DamagedInputTest, DeeplyNestedProductsEndInAnError) {
  std::string text = "<System>\r\n<QuorvexVersion>10.2.7</QuorvexVersion>\r\n";
  for (int i = 0; i < 200000; ++i) text += "<Products>\r\n<Product>\r\n";
  EXPECT_FALSE(LoadSystemText(text, "nested products"));
  ASSERT_GE(LoadErrorCount(qviFileErrorClass::qvFECAll), 1);
  EXPECT_EQ(LoadErrorText(1), "File Error 1008, Error Parsing XML File");
  // Nesting as deep as real fixtures use still reads.
  std::string nested = "<System>\r\n<QuorvexVersion>10.2.7</QuorvexVersion>\r\n";
  for (int i = 0; i < 5; ++i)
    nested += "<Products>\r\n<Product>\r\n<Name>P" + std::to_string(i) + "</Name>\r\n";
  for (int i = 0; i < 5; ++i) nested += "</Product>\r\n</Products>\r\n";
  nested += "</System>\r\n";
  ASSERT_TRUE(LoadSystemText(nested, "five levels"));
  Product* p = system_->Products().Item(1).get();
  for (int i = 1; i < 5 && p; ++i) p = p->Products().Item(1).get();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Name(), "P4");
  ExpectGoodSystemLoads("nested products");
}

// ---------------------------------------------------------------- Failed saves

// A save that fails part-way (here a host handler of the progress event raises in the middle of
// the board) leaves the previous file as it was and no file beside it.
TEST_F(DamagedInputTest, SaveFailingPartWayKeepsThePreviousFile) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> save;
  };
  auto raiseMidway = [](float percent) {
    if (percent > 10 && percent < 100) throw platform::Error(platform::err::kDiskFull, "test");
  };
  const Case cases[] = {
      {"system", [&](const std::string& path) { system_->Save(path); }},
      {"product",
       [&](const std::string& path) {
         if (!system_->Products().Item(1)->Save(path))
           throw platform::Error(platform::err::kDiskFull, "test");
       }},
      {"board",
       [&](const std::string& path) { system_->Products().Item(1)->CircuitBoards().Item(1)->Save(path); }},
  };
  ExpectGoodSystemLoads("nothing");
  for (const auto& product : system_->Products())
    for (const auto& board : product->CircuitBoards()) board->Events().SaveProgress = raiseMidway;
  for (const auto& c : cases) {
    const std::string path = PathOf(std::string("previous.") + c.name);
    platform::WriteWholeFile(path, "previous contents\r\n");
    EXPECT_ANY_THROW(c.save(path)) << c.name;
    EXPECT_EQ(platform::ReadWholeFile(path), "previous contents\r\n") << c.name;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().find("previous." + std::string(c.name)) != std::string::npos)
        ++files;
    EXPECT_EQ(files, 1u) << c.name << ": a partial file was left beside the target";
  }
}

}  // namespace
}  // namespace qsb
