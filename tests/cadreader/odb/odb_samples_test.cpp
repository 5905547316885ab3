// ODB++ jobs written by KiCad (archives of the job folder) import through the CAD reader's run and
// agree with the IPC-D-356 netlists KiCad wrote of the same boards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "boardlib/enums/drills.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/archive/archiver.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/ipc356_netlist.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

namespace fs = std::filesystem;

// Part pins of a netlist (inches): pin key -> position.
std::map<std::string, std::pair<double, double>> NetlistPinPositions(const std::string& path) {
  // Fields are cut by fixed columns: the reference in 20 to 25, a hyphen in 26, the pin name in 27
  // to 30. The position is searched for as text. X+012500Y-004000 is divided by 10000 and gives
  // (1.25, -0.4).
  std::map<std::string, std::pair<double, double>> out;
  const std::string text = platform::ReadWholeFile(path);
  static const std::regex xy("X([+-]?[0-9]+)Y([+-]?[0-9]+)");
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline still counts; start then moves past the end of the text and
    // the loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // 317 records are through-hole and 327 surface-mount pads. The length test must come first,
    // since line[26] and the substr calls below need those columns to exist.
    if (line.size() < 32 || (line.compare(0, 3, "317") != 0 && line.compare(0, 3, "327") != 0)) continue;
    const std::string ref(platform::TrimBlanks(line.substr(20, 6)));
    // Vias and records without a hyphen after the reference have no part pin to compare.
    if (ref == "VIA" || ref.empty() || line[26] != '-') continue;
    std::smatch m;
    if (!std::regex_search(line, m, xy)) continue;
    // Keys come from the same helper that Summarise uses, so one map can be searched with keys of
    // the other. When a pin occurs twice, its later record wins.
    out[quorvex::test::IPC356PinKey(ref, std::string(platform::TrimBlanks(line.substr(27, 4))))] = {
        std::stod(m[1]) / 10000.0, std::stod(m[2]) / 10000.0};
  }
  return out;
}

// Import leaves its run in root, product and reader, and Errors reads that reader, so errors must
// be checked before the next Import. Boards are returned as shared pointers and stay usable after
// the members are replaced.
class OdbSamplesTest : public ReaderTest {
 protected:
  std::shared_ptr<qsb::CircuitBoard> Import(const std::string& name) {
    const fs::path copy = dir / name;  // the run writes its log beside the file
    // Overwriting lets a test import the same sample twice into one folder.
    fs::copy_file(fs::path(quorvex::test::SharedDataDir()) / "odb" / name, copy,
                  fs::copy_options::overwrite_existing);
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    reader = root->CADReaders().Item("ODB++");
    reader->SetFilePath(1, copy.string());
    // These are EXPECTs because gtest's fatal assertions need a function returning void. A failed
    // run therefore goes on to the return, and callers assert the pointer before using it.
    EXPECT_TRUE(reader->Run());
    EXPECT_EQ(product->CircuitBoards().Count(), 1);
    return product->CircuitBoards().Item(1);
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    // Errors are numbered from 0, while boards, pins and drills are numbered from 1. Name, section
    // and line are joined with bars so that a test can match a leading portion.
    for (int32_t i = 0; i < reader->ErrorCount(); ++i)
      out.push_back(reader->ErrorName(i) + "|" + reader->ErrorSection(i) + "|" + reader->ErrorLine(i));
    return out;
  }
  // The GenCAD file KiCad wrote of the same board, through the run.
  std::shared_ptr<qsb::CircuitBoard> ImportGenCAD(const std::string& name) {
    const fs::path copy = dir / name;
    fs::copy_file(fs::path(quorvex::test::SharedDataDir()) / "gencad" / name, copy,
                  fs::copy_options::overwrite_existing);
    // The GenCAD run has its own root and product, and its reader stays local. An ODB++ import
    // beside it is not disturbed, and Errors keeps reporting on the ODB++ reader.
    gencadRoot = std::make_unique<QuorvexDataReader>();
    gencadProduct = std::make_shared<qsb::Product>();
    gencadRoot->SetProduct(gencadProduct);
    auto gcad = gencadRoot->CADReaders().Item("gcad");
    gcad->SetFilePath(1, copy.string());
    EXPECT_TRUE(gcad->Run());
    return gencadProduct->CircuitBoards().Item(1);
  }
  void CompareWithGenCAD(const std::string& cad, const std::string& job);
  std::unique_ptr<QuorvexDataReader> root, gencadRoot;
  std::shared_ptr<qsb::Product> product, gencadProduct;
  std::shared_ptr<CADReader> reader;
};

// Two boards are compared through this form. Designators are cut to six characters and put in
// upper case, because the netlist's reference field is six columns wide.
struct BoardSummary {
  std::map<std::string, std::set<std::string>> parts;  // cut designator -> pin keys
  std::map<std::string, std::string> netOfPin;         // pin key -> net name
  std::map<std::string, std::pair<double, double>> pinAt;
  std::set<std::string> ambiguous;  // pins of parts whose designators cut alike
  int32_t top = 0, bottom = 0;
};

// Two passes are needed: the full names behind every cut designator must be known before a pin can
// be marked ambiguous. CONNECTOR1 and CONNECTOR2 both become CONNEC, so that set holds two names
// and the pins of both parts are marked.
BoardSummary Summarise(qsb::CircuitBoard& board) {
  BoardSummary out;
  std::map<int32_t, std::shared_ptr<qsb::Net>> nets;
  for (const auto& net : *board.Nets()) nets[net->ID()] = net;
  std::map<std::string, std::set<std::string>> namesOfCut;
  for (const auto& part : *board.Parts())
    namesOfCut[platform::AsciiUpper(part->Name().substr(0, 6))].insert(part->Name());
  for (const auto& part : *board.Parts()) {
    const bool clash = namesOfCut[platform::AsciiUpper(part->Name().substr(0, 6))].size() > 1;
    (part->Side() == qsb::qviSides::qvBottom ? out.bottom : out.top)++;
    // The entry is made before the pins are read, so a part without pins is still listed. Parts
    // that cut alike share one entry holding the pins of both.
    auto& pins = out.parts[platform::AsciiUpper(part->Name().substr(0, 6))];
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      const std::string key = quorvex::test::IPC356PinKey(part->Name(), part->PinName(i));
      pins.insert(key);
      if (clash) out.ambiguous.insert(key);
      out.pinAt[key] = {part->PinX(i), part->PinY(i)};
      // A pin whose net is unknown or marked as no-connect gets no netOfPin entry, but it still
      // has its key in parts and its place in pinAt.
      auto net = nets.find(part->PinNetID(i));
      if (net != nets.end() && !net->second->NoConnect()) out.netOfPin[key] = net->second->Name();
    }
  }
  return out;
}

// The check runs from the netlist to our board: parts and pins that only our board has are
// accepted. A failed ASSERT leaves this function, not the test that called it.
void ExpectAgreesWithNetlist(qsb::CircuitBoard& board, const std::string& d356) {
  const auto netlist = quorvex::test::ReadIPC356Netlist(d356);
  const BoardSummary ours = Summarise(board);
  // An empty netlist would let the loops below pass without comparing anything.
  ASSERT_FALSE(netlist.parts.empty());
  for (const auto& [ref, pins] : netlist.parts) {
    auto part = ours.parts.find(ref);
    ASSERT_NE(part, ours.parts.end()) << ref;
    for (const std::string& pin : pins) EXPECT_TRUE(part->second.count(pin)) << pin;
  }
  // Each netlist net is exactly the netlist's pins of one of our nets.
  std::map<std::string, std::set<std::string>> byNet;
  for (const auto& [pin, net] : ours.netOfPin) byNet[net].insert(pin);
  // Pins the netlist does not list are taken out of our nets before the comparison; otherwise an
  // extra pad on our side would look like a wrong connection.
  std::set<std::string> known;
  for (const auto& [ref, pins] : netlist.parts) known.insert(pins.begin(), pins.end());
  // Net names are not compared, only which pins belong together. For a netlist net with pins A and
  // B, A selects our net, whose known pins must then be exactly A and B. A third pin means joined
  // nets, a missing one a split net.
  for (const auto& [name, netPins] : netlist.nets) {
    std::set<std::string> pins;
    for (const std::string& pin : netPins)
      if (!ours.ambiguous.count(pin)) pins.insert(pin);
    // Nets made up of ambiguous pins have nothing left to compare.
    if (pins.empty()) continue;
    auto first = ours.netOfPin.find(*pins.begin());
    ASSERT_NE(first, ours.netOfPin.end()) << name << " " << *pins.begin();
    std::set<std::string> same;
    for (const std::string& pin : byNet[first->second])
      if (known.count(pin) && !ours.ambiguous.count(pin)) same.insert(pin);
    EXPECT_EQ(same, pins) << name;
  }
  // Pin positions agree in one frame (the netlist's origin may differ by a shift).
  const auto positions = NetlistPinPositions(d356);
  ASSERT_FALSE(positions.empty());
  bool haveShift = false;
  double dx = 0, dy = 0;
  int32_t compared = 0;
  for (const auto& [key, at] : positions) {
    auto mine = ours.pinAt.find(key);
    if (mine == ours.pinAt.end() || ours.ambiguous.count(key)) continue;
    // The first common pin fixes the shift for all the others. If the netlist has it at x 1.25 and
    // we have 3.25, dx is -2, and the rest must fit with that same -2. A rotated, mirrored or
    // scaled board would therefore fail.
    if (!haveShift) {
      dx = at.first - mine->second.first;
      dy = at.second - mine->second.second;
      haveShift = true;
    }
    // The tolerance is 0.002 inch on each axis, taken separately.
    EXPECT_NEAR(mine->second.first + dx, at.first, 0.002) << key;
    EXPECT_NEAR(mine->second.second + dy, at.second, 0.002) << key;
    ++compared;
  }
  // Without this, two sets of keys that never meet would pass.
  EXPECT_GT(compared, 0);
}

// The optional counters are added to, not reset, so the caller must start them at zero.
int32_t Holes(qsb::CircuitBoard& board, bool plated, int32_t* withNet = nullptr, int32_t* sized = nullptr) {
  int32_t n = 0;
  for (const auto& drill : *board.DrillCollection())
    for (int32_t i = 1; i <= drill->DrillCount(); ++i) {
      // Plating is tested first, so withNet and sized cover just the holes that are also in the
      // returned count.
      if (drill->DrillPlated(i) != plated) continue;
      ++n;
      if (withNet && drill->DrillNetID(i) > 0) ++*withNet;
      if (sized && drill->DrillDiameter(i) > 0) ++*sized;
    }
  return n;
}

TEST_F(OdbSamplesTest, VideoFromTheZipAndTheTgzIsOneBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("odb");
  auto fromTgz = Import("video-odb.tgz");
  ASSERT_TRUE(fromTgz);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // The summary is a copy by value and can still be compared after the second Import has replaced
  // the reader and product.
  const BoardSummary tgz = Summarise(*fromTgz);
  EXPECT_EQ(tgz.top, 86);
  EXPECT_EQ(tgz.bottom, 103);
  int32_t withNet = 0, sized = 0;
  EXPECT_EQ(Holes(*fromTgz, true, &withNet, &sized), 1720);
  // Each plated hole must have a diameter above zero, whereas the net check below is a lower bound
  // and tolerates some holes without a net.
  EXPECT_EQ(sized, 1720);
  EXPECT_GT(withNet, 1600);
  // Layers and sides from the matrix; a closed outline.
  auto top = fromTgz->Layers()->Item("TOP_COPPER");
  auto bottom = fromTgz->Layers()->Item("B.CU");
  // Both pointers are asserted here because the next lines dereference them.
  ASSERT_TRUE(top && bottom);
  EXPECT_EQ(top->StackOrder(), "Top");
  EXPECT_EQ(bottom->StackOrder(), "Bottom");
  EXPECT_EQ(fromTgz->Layers()->Item("IN1.CU")->StackOrder(), "Mid1");
  EXPECT_EQ(fromTgz->Layers()->Item("F.SILKSCREEN")->StackOrder(), "Top");
  EXPECT_EQ(fromTgz->Layers()->Item("B.MASK")->StackOrder(), "Bottom");
  auto outline = fromTgz->pfOutlinePolygon();
  ASSERT_TRUE(outline);
  EXPECT_TRUE(outline->Closed());
  ExpectAgreesWithNetlist(*fromTgz, quorvex::test::SharedDataDir() + "/ipc356/video.d356");

  auto fromZip = Import("video-odb.zip");
  ASSERT_TRUE(fromZip);
  const BoardSummary zip = Summarise(*fromZip);
  EXPECT_EQ(zip.parts, tgz.parts);
  EXPECT_EQ(zip.netOfPin, tgz.netOfPin);
  // Positions are compared exactly, without a tolerance: the container of the job must make no
  // difference to the numbers read.
  EXPECT_EQ(zip.pinAt, tgz.pinAt);
  EXPECT_EQ(Holes(*fromZip, true), 1720);
}

// The board of a job is named by the job's "misc/job_name" file and by nothing else: the step
// ("pcb"), the archive's name and the "JOB_NAME" line of "misc/info" do not name it, so a job
// without that file keeps the readers' name for a board without one.
TEST_F(OdbSamplesTest, TheJobNameFileNamesTheBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("odb");
  auto plain = Import("video-odb.zip");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Name(), "QXCB");
  const fs::path job = dir / "video-job";
  fs::create_directories(job);
  ASSERT_TRUE(platform::ExtractArchive(fs::path(quorvex::test::SharedDataDir()) / "odb" / "video-odb.zip", job).complete);
  // This confirms that the job really has a "misc" folder with an info file, so the name read
  // below is not due to a job lacking one. It also means the folder exists for the file written
  // next.
  ASSERT_TRUE(fs::exists(job / "misc" / "info"));
  // The text starts with an empty line and ends with a further word. The expected name shows that
  // the empty line is skipped, the quotes keep the blank inside the name, and "rev" is dropped.
  platform::WriteWholeFile((job / "misc" / "job_name").string(), "\n\"video board\" rev\n");
  root = std::make_unique<QuorvexDataReader>();
  product = std::make_shared<qsb::Product>();
  root->SetProduct(product);
  reader = root->CADReaders().Item("ODB++");
  // The run is pointed at the matrix file inside the unpacked folder, not at an archive. Import
  // cannot be used, as it copies a single file from the shared samples.
  reader->SetFilePath(1, (job / "matrix" / "matrix").string());
  ASSERT_TRUE(reader->Run());
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  EXPECT_EQ(product->CircuitBoards().Item(1)->Name(), "video board") << "the first field, quoted";
  // Adding the name file must leave the parts and their pins unchanged.
  EXPECT_EQ(Summarise(*product->CircuitBoards().Item(1)).parts, Summarise(*plain).parts);
}

TEST_F(OdbSamplesTest, PicProgrammerAndColdfireAgreeWithTheirNetlists) {
  QUORVEX_REQUIRE_SHARED_DATA("odb");
  auto pic = Import("pic_programmer-odb.tgz");
  ASSERT_TRUE(pic);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(Holes(*pic, true), 244);
  // Plated and unplated holes are counted apart, so a hole given the wrong plating fails both
  // counts even though the total stays 251.
  EXPECT_EQ(Holes(*pic, false), 7);
  ExpectAgreesWithNetlist(*pic, quorvex::test::SharedDataDir() + "/ipc356/pic_programmer.d356");

  auto coldfire = Import("kit-dev-coldfire-xilinx_5213-odb.zip");
  ASSERT_TRUE(coldfire);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  ExpectAgreesWithNetlist(*coldfire,
                          quorvex::test::SharedDataDir() + "/ipc356/kit-dev-coldfire-xilinx_5213.d356");
}

TEST_F(OdbSamplesTest, ATruncatedArchiveLoadsWhatItHoldsAndSaysSo) {
  QUORVEX_REQUIRE_SHARED_DATA("odb");
  const std::string whole = platform::ReadWholeFile(quorvex::test::SharedDataDir() + "/odb/video-odb.tgz");
  // One cut keeps just 100 bytes, the other half of the archive. size_t{100} gives both list
  // elements the same type, which the braced list needs.
  for (size_t keep : {size_t{100}, whole.size() / 2}) {
    SCOPED_TRACE(keep);
    const fs::path cut = dir / "cut.tgz";
    platform::WriteWholeFile(cut.string(), whole.substr(0, keep));
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    reader = root->CADReaders().Item("ODB++");
    reader->SetFilePath(1, cut.string());
    // The result of Run is left unchecked; the test asks for the reported error at both lengths.
    reader->Run();
    bool said = false;
    // rfind with position 0 is a prefix test. Error name and section must match exactly, while the
    // line text after the last bar is left open.
    for (const std::string& e : Errors()) said = said || e.rfind("Cannot Unpack Archive|archive|", 0) == 0;
    EXPECT_TRUE(said);
  }
}

TEST_F(OdbSamplesTest, EveryJobAgreesWithTheGenCADImportOfTheSameBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("odb");
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::pair<const char*, const char*> samples[] = {
      {"video.cad", "video-odb.tgz"},
      {"pic_programmer.cad", "pic_programmer-odb.tgz"},
      {"kit-dev-coldfire-xilinx_5213.cad", "kit-dev-coldfire-xilinx_5213-odb.zip"}};
  for (const auto& [cad, job] : samples) {
    // The trace adds the job's name to failures. An ASSERT inside CompareWithGenCAD ends that
    // comparison alone, and the loop goes on to the next board.
    SCOPED_TRACE(job);
    CompareWithGenCAD(cad, job);
  }
}

void OdbSamplesTest::CompareWithGenCAD(const std::string& cad, const std::string& job) {
  auto gencad = ImportGenCAD(cad);
  ASSERT_TRUE(gencad);
  const BoardSummary theirs = Summarise(*gencad);
  auto odb = Import(job);
  ASSERT_TRUE(odb);
  const BoardSummary ours = Summarise(*odb);
  // GenCAD leaves unnamed pads nameless ("NONE"); ours number them.
  auto unnamed = [](const std::string& key) {
    return key.size() > 5 && key.compare(key.size() - 5, 5, "-NONE") == 0;
  };
  // Equal counts, together with finding each of their designators among ours, mean both boards
  // have the same set of cut designators.
  ASSERT_EQ(ours.parts.size(), theirs.parts.size());
  for (const auto& [ref, pins] : theirs.parts) {
    auto part = ours.parts.find(ref);
    ASSERT_NE(part, ours.parts.end()) << ref;
    for (const std::string& pin : pins)
      if (!unnamed(pin)) {
        EXPECT_TRUE(part->second.count(pin)) << pin;
      }
  }
  EXPECT_EQ(ours.top, theirs.top);
  EXPECT_EQ(ours.bottom, theirs.bottom);
  // Net membership: pins that share a net in one share it in the other.
  std::map<std::string, std::set<std::string>> theirNets, ourNets;
  for (const auto& [pin, net] : theirs.netOfPin) theirNets[net].insert(pin);
  for (const auto& [pin, net] : ours.netOfPin) ourNets[net].insert(pin);
  int32_t nets = 0;
  for (const auto& [name, netPins] : theirNets) {
    std::set<std::string> pins;
    for (const std::string& pin : netPins)
      if (!unnamed(pin) && !theirs.ambiguous.count(pin)) pins.insert(pin);
    // A net with a single comparable pin says nothing about sharing, so it is passed over.
    if (pins.size() < 2) continue;
    auto first = ours.netOfPin.find(*pins.begin());
    ASSERT_NE(first, ours.netOfPin.end()) << name;
    std::set<std::string> same;
    // Pins of ours that GenCAD does not have, such as pads it leaves unnamed, are dropped. pinAt
    // serves as the list of their pins because it also holds pins without a net.
    for (const std::string& pin : ourNets[first->second])
      if (theirs.pinAt.count(pin) && !theirs.ambiguous.count(pin)) same.insert(pin);
    EXPECT_EQ(same, pins) << name;
    ++nets;
  }
  // The lower bound guards against a run in which nearly all nets were skipped above.
  EXPECT_GT(nets, 10);
  // Pin positions in one frame.
  bool haveShift = false;
  double dx = 0, dy = 0;
  int32_t compared = 0;
  for (const auto& [key, at] : theirs.pinAt) {
    if (unnamed(key) || theirs.ambiguous.count(key)) continue;
    auto mine = ours.pinAt.find(key);
    // Unlike the netlist check, a pin missing on our side is a failure here and ends the
    // comparison.
    ASSERT_NE(mine, ours.pinAt.end()) << key;
    if (!haveShift) {
      dx = at.first - mine->second.first;
      dy = at.second - mine->second.second;
      haveShift = true;
    }
    EXPECT_NEAR(mine->second.first + dx, at.first, 0.002) << key;
    EXPECT_NEAR(mine->second.second + dy, at.second, 0.002) << key;
    ++compared;
  }
  EXPECT_GT(compared, 200);
}

}  // namespace
}  // namespace qdr::test
