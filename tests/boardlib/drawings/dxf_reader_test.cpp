// The DXF reader: hand-written records, damaged copies, and the sample files against ezdxf.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/dxf_reader.h"
#include "boardlib/fileformat/load_errors.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/run_program.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;
using DXFReaderTest = test::LibraryTest;

std::string ReaderPairs(std::initializer_list<std::pair<int, const char*>> pairs) {
  std::string text;
  for (const auto& [code, value] : pairs) text += std::to_string(code) + "\r\n" + value + "\r\n";
  return text;
}

// A file with a header in millimetres, a LAYER table, a block with a base point and an entity
// section holding a layer named "LINE", a text "ENTITIES" in mixed case, a polyline with
// vertices, an LWPOLYLINE with bulges, a SOLID, an MTEXT and an INSERT.
std::string Sample() {
  return ReaderPairs(
      {{0, "SECTION"}, {2, "HEADER"},   {9, "$INSUNITS"}, {70, "4"},      {9, "$ACADVER"}, {1, "AC1015"},
       {0, "ENDSEC"},  {0, "SECTION"},  {2, "TABLES"},    {0, "TABLE"},   {2, "LAYER"},    {70, "2"},
       {0, "LAYER"},   {2, "line"},     {70, "0"},        {62, "1"},      {0, "LAYER"},    {2, "Copper"},
       {70, "0"},      {0, "ENDTAB"},   {0, "ENDSEC"},    {0, "SECTION"}, {2, "BLOCKS"},   {0, "BLOCK"},
       {8, "0"},       {2, "pad"},      {70, "0"},        {10, "1.5"},    {20, "2.5"},     {0, "CIRCLE"},
       {8, "0"},       {10, "1.5"},     {20, "2.5"},      {40, "0.5"},    {0, "ENDBLK"},   {0, "ENDSEC"},
       {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},      {8, "line"},    {11, "3"},       {21, "4"},
       {10, "1"},      {20, "2"},       {0, "TEXT"},      {8, "Copper"},  {10, "0"},       {20, "0"},
       {40, "0.1"},    {1, "Entities"}, {0, "POLYLINE"},  {8, "Copper"},  {66, "1"},       {70, "1"},
       {10, "0"},      {20, "0"},       {0, "VERTEX"},    {8, "Copper"},  {10, "1"},       {20, "1"},
       {0, "VERTEX"},  {8, "Copper"},   {10, "2"},        {20, "1"},      {0, "SEQEND"},   {0, "LWPOLYLINE"},
       {8, "Copper"},  {90, "2"},       {70, "129"},      {10, "0"},      {20, "0"},       {42, "1"},
       {10, "1"},      {20, "0"},       {0, "SOLID"},     {8, "Copper"},  {10, "0"},       {20, "0"},
       {11, "1"},      {21, "0"},       {12, "0"},        {22, "1"},      {13, "0"},       {23, "1"},
       {0, "MTEXT"},   {8, "Copper"},   {1, "skipped"},   {0, "INSERT"},  {8, "Copper"},   {2, "pad"},
       {10, "5"},      {20, "5"},       {41, "2"},        {50, "90"},     {0, "ENDSEC"},   {0, "EOF"}});
}

TEST_F(DXFReaderTest, HandWrittenRecordsComeOutExactly) {
  DXFWorkTables t;
  gsReadDXFText(Sample(), t);
  EXPECT_EQ(t.InsUnits, 4);
  EXPECT_DOUBLE_EQ(t.InchesPerUnit(), 1 / 25.4);
  ASSERT_EQ(t.DXFTables.size(), 1u);
  EXPECT_EQ(t.DXFTables[0].Name, "LAYER");
  ASSERT_EQ(t.DXFTables[0].Entries.size(), 2u);
  EXPECT_EQ(t.DXFTables[0].Entries[0].Name, "LINE");
  EXPECT_EQ(gfDXFColorToRGB(static_cast<int16_t>(t.DXFTables[0].Entries[0].Color)), 12615935);
  EXPECT_EQ(t.DXFTables[0].Entries[1].Color, 0);
  ASSERT_EQ(t.DXFBlocks.size(), 1u);
  EXPECT_EQ(t.DXFBlocks[0].Name, "PAD");
  EXPECT_EQ(t.DXFBlocks[0].BaseX, 1.5);
  ASSERT_EQ(t.DXFBlocks[0].Entities.size(), 1u);
  EXPECT_EQ(t.DXFBlocks[0].Entities[0].Codes[2].Value, "0.5");

  const char* kinds[] = {"LINE", "TEXT", "POLYLINE", "VERTEX", "VERTEX", "LWPOLYLINE", "SOLID", "INSERT"};
  ASSERT_EQ(t.DXFEntities.size(), std::size(kinds));
  for (size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(t.DXFEntities[i].EntityType, kinds[i]);
  const DXFEntity& line = t.DXFEntities[0];
  EXPECT_EQ(line.Layer, "LINE");     // a layer named LINE starts no record
  ASSERT_EQ(line.Codes.size(), 4u);  // fixed positions 10, 20, 11, 21
  EXPECT_EQ(line.Codes[0].Value, "1");
  EXPECT_EQ(line.Codes[3].Value, "4");
  const DXFEntity& text = t.DXFEntities[1];
  EXPECT_EQ(text.Codes.back().Value, "Entities");  // texts keep their case and start nothing
  EXPECT_EQ(t.DXFEntities[2].Flags, 1);
  EXPECT_EQ(t.DXFEntities[5].Flags, 129);
  EXPECT_EQ(t.SkippedEntities, 1);  // the MTEXT
  EXPECT_EQ(State().loadErrors.count, 1);
  EXPECT_EQ(gfDXFColorTextToRGB(" 7"), 0);
  EXPECT_EQ(gfDXFColorTextToRGB("x"), 0);
}

TEST_F(DXFReaderTest, DamagedCopiesNeverCrash) {
  const std::string sample = Sample();
  // Cut after every line.
  for (size_t at = sample.find('\n'); at != std::string::npos; at = sample.find('\n', at + 1)) {
    DXFWorkTables t;
    EXPECT_NO_THROW(gsReadDXFText(std::string_view(sample).substr(0, at + 1), t));
  }
  // A bad code, a megabyte line, a value with no code, nothing at all.
  std::string bad = sample;
  bad.replace(bad.find("11\r\n3"), 2, "x1");
  const std::string cases[] = {
      bad,
      "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n1\r\n" + std::string(1 << 20, 'A'),
      "0",
      "",
      "\r\n\r\n\r\n",
      "0\r\nSECTION\r\n"};
  for (const std::string& text : cases) {
    DXFWorkTables t;
    EXPECT_NO_THROW(gsReadDXFText(text, t));
  }
  DXFWorkTables t;
  gsReadDXFText(bad, t);
  EXPECT_EQ(t.DXFEntities.size(), 8u);  // the reading found its step again
}

// Code lines beyond the range of a group code (or of an int) are bad codes like any other: one
// error entry each, the pair skipped, the reading goes on.
// A group code is a 16-bit integer: codes beyond it, or no number, are reported and skipped;
// any code within it is read as a code.
TEST_F(DXFReaderTest, CodesBeyondTheSixteenBitRangeAreReportedAndSkipped) {
  for (const char* code : {"1072", "32767", "-5", "2.5"}) {
    SCOPED_TRACE(code);
    ResetLibraryState();
    const std::string text = std::string("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\nL\r\n") +
                             code + "\r\nX\r\n10\r\n1\r\n20\r\n2\r\n11\r\n3\r\n21\r\n4\r\n"
                             "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    DXFWorkTables t;
    ASSERT_NO_THROW(gsReadDXFText(text, t));
    EXPECT_EQ(State().loadErrors.count, 0);
    EXPECT_EQ(t.DXFEntities.size(), 1u);
  }
  for (const char* code : {"3077906660", "32768", "-32769", "1e10", "-1e10", "nan"}) {
    SCOPED_TRACE(code);
    ResetLibraryState();
    const std::string text = std::string("0\r\nSECTION\r\n2\r\nENTITIES\r\n") + code +
                             "\r\nX\r\n0\r\nLINE\r\n8\r\nL\r\n10\r\n1\r\n20\r\n2\r\n11\r\n3\r\n21\r\n4\r\n"
                             "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    DXFWorkTables t;
    ASSERT_NO_THROW(gsReadDXFText(text, t));
    EXPECT_EQ(State().loadErrors.count, 1);
    EXPECT_EQ(t.DXFEntities.size(), 1u);
  }
}

// Every sample file: our records of each kind agree in number with what ezdxf reads.
TEST_F(DXFReaderTest, SampleFilesAgreeWithEzdxf) {
  QUORVEX_REQUIRE_SHARED_DATA("dxf");
  quorvex::test::TempFolder folder("qx-dxfr");
  ASSERT_FALSE(folder.Path().empty());
  const fs::path dir = folder.Path(), script = dir / "count.py", out = dir / "out.txt";
  const bool haveEzdxf = quorvex::test::HavePythonModule("ezdxf", out.string());
  std::ofstream(script) << "import sys, collections, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "c = collections.Counter(e.dxftype() for e in doc.modelspace())\n"
                           "for k, v in c.items(): print(k, v)\n";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(quorvex::test::SharedDataDir() + "/dxf")) {
    if (entry.path().extension() != ".dxf") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    DXFWorkTables t;
    ASSERT_NO_THROW(gsReadDXF(entry.path().string(), t));
    if (entry.path().parent_path().filename() == "librecad") {
      EXPECT_TRUE(t.InsUnits == 4 || t.InsUnits == 0) << t.InsUnits;
    }
    if (!haveEzdxf) continue;
    ASSERT_EQ(quorvex::test::RunProgram(
                  {quorvex::test::SystemPython(), script.string(), entry.path().string()}, out.string()),
              0);
    std::map<std::string, int> ours, theirs;
    for (const DXFEntity& e : t.DXFEntities)
      if (e.EntityType != "VERTEX" && e.EntityType != "ATTRIB") ++ours[e.EntityType];
    std::istringstream lines(platform::ReadWholeFile(out.string()));
    std::string kind;
    int count = 0;
    while (lines >> kind >> count)
      if (pfIsDXFEntityType(kind)) theirs[kind] = count;
    EXPECT_EQ(ours, theirs);
  }
  EXPECT_GT(files, 10);
}

TEST_F(DXFReaderTest, KiCadBoardLayerHasItsSegmentsAndCirclesInInches) {
  QUORVEX_REQUIRE_SHARED_DATA("dxf/kicad9-video");
  DXFWorkTables t;
  gsReadDXF(quorvex::test::SharedDataDir() + "/dxf/kicad9-video/video-B_Cu.dxf", t);
  EXPECT_DOUBLE_EQ(t.InchesPerUnit(), 1.0);
  std::map<std::string, int> byLayer;
  int lines = 0;
  for (const DXFEntity& e : t.DXFEntities) {
    if (e.EntityType == "LINE") ++lines;
    if (e.EntityType == "CIRCLE") ++byLayer[e.Layer];
  }
  EXPECT_EQ(lines, 54131);
  EXPECT_EQ(byLayer["BLACK"], 1720);
  EXPECT_EQ(byLayer["WHITE"], 1720);
}

}  // namespace
}  // namespace qsb
