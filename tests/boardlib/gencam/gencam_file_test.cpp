// A whole GenCAM file, written by hand after the public GenCAM grammar, read section by section;
// damaged copies of it give error entries and keep what is intact.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_sections.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class GenCamFileTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
    text = platform::ReadWholeFile(std::string(QUORVEX_TEST_DATA) + "/gencam/small_board.gcm");
  }
  // Reads a file text; the statements of each section by name.
  std::map<std::string, std::vector<GCStatement>> ReadAll(const std::string& fileText) {
    std::map<std::string, std::vector<GCStatement>> sections;
    platform::MemoryTextReader reader(fileText);
    gfReadGCFileSections(reader,
                         [&](const std::string& name, std::vector<GCStatement>& st) { sections[name] = st; });
    return sections;
  }
  static std::vector<std::string> Keywords(const std::vector<GCStatement>& st) {
    std::vector<std::string> k;
    for (const auto& s : st) k.push_back(s.Keyword);
    return k;
  }
  static std::string Replaced(std::string s, const std::string& part, const std::string& by = {}) {
    const size_t at = s.find(part);
    if (at != std::string::npos) s.replace(at, part.size(), by);
    return s;
  }
  int32_t Errors() { return LoadErrorCount(qviFileErrorClass::qvFECAll); }

  std::string text;
};

TEST_F(GenCamFileTest, SmallBoardReadsWithoutErrors) {
  auto sections = ReadAll(text);
  EXPECT_EQ(Errors(), 0);
  ASSERT_EQ(sections.size(), 10u);
  EXPECT_EQ(Keywords(sections["HEADER"]),
            (std::vector<std::string>{"GENCAM", "GENERATEDBY", "ORIGINATEDBY", "UNITS", "ANGLEUNITS"}));
  EXPECT_EQ(sections["HEADER"][1].Params, "Quorvex test data, written by hand|1.0");
  EXPECT_EQ(sections["ADMINISTRATION"][0].Params, "Quorvex Test Lab|Street 1, Town");
  // The pad polygon of PRIMITIVES is a definition of its own: start, two lines and a close.
  const auto& primitives = sections["PRIMITIVES"];
  ASSERT_EQ(primitives.size(), 6u);
  EXPECT_EQ(primitives[5].Keyword, "POLYGONDEF");
  EXPECT_EQ(primitives[5].Params, "TRIPAD|1");
  const GCPolyDef& pad = State().gencam.polyDefs.at(1);
  EXPECT_EQ(pad.LastElement - pad.FirstElement, 3);
  EXPECT_EQ(Keywords(sections["PADSTACKS"]),
            (std::vector<std::string>{"PADSTACK", "HOLE", "PAD", "PAD", "PADSTACK", "PAD"}));
  // A pin's position becomes a point number; a rotation after it stays a field.
  const auto& packages = sections["PACKAGES"];
  ASSERT_EQ(packages.size(), 6u);
  const std::string pin3 = packages[5].Params;
  EXPECT_EQ(pin3.substr(0, 9), "3|PS_SMD|");
  EXPECT_EQ(pin3.substr(pin3.rfind('|')), "|90");
  EXPECT_EQ(sections["COMPONENTS"][1].Params.substr(sections["COMPONENTS"][1].Params.rfind('|')), "|MIRRORX");
  // Routes: the polyline and the plane polygon follow their PATH and PLANE records.
  EXPECT_EQ(Keywords(sections["ROUTES"]),
            (std::vector<std::string>{"ROUTE", "PATH", "VIA", "ROUTE", "PLANE", "COMPPIN"}));
  EXPECT_EQ(State().gencam.paths.size(), 2u);
  EXPECT_EQ(State().gencam.planes[1], (GCPlaneFields{"BOTTOM", "FILL1"}));
  EXPECT_EQ(Keywords(sections["BOARDS"]), (std::vector<std::string>{"BOARD", "POLYGON", "HOLE"}));
  EXPECT_EQ(State().gencam.polyDefs.size(), 5u);  // TRIPAD, the path, the plane, the outline
}

TEST_F(GenCamFileTest, DamagedCopiesGiveErrorEntriesAndKeepTheRest) {
  struct Damage {
    const char* what;
    std::string fileText;
    size_t sectionsKept;  // sections read
  };
  const Damage damages[] = {
      {"truncated in ROUTES", text.substr(0, text.find("VIA:")), 9},
      {"end marker of PRIMITIVES removed", Replaced(text, "$ENDPRIMITIVES"), 10},
      {"end marker of the last section removed", Replaced(text, "$ENDBOARDS"), 10},
      {"statement longer than allowed",
       Replaced(text, "\"Quorvex\"", "\"" + std::string(kGCMaxStatementText + 5, 'x') + "\""), 10},
      {"quote left open", Replaced(text, "board\";", "board;"), 10},
  };
  for (const auto& d : damages) {
    ResetLibraryState();
    gsInitGCWorkspace();
    auto sections = ReadAll(d.fileText);
    EXPECT_GE(Errors(), 1) << d.what;
    EXPECT_EQ(sections.size(), d.sectionsKept) << d.what;
    EXPECT_EQ(sections["HEADER"].size(), d.what == std::string("statement longer than allowed") ? 4u : 5u)
        << d.what;
  }
  // Binary junk is no GenCAM: nothing is read and nothing fails.
  ResetLibraryState();
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
  EXPECT_TRUE(ReadAll(junk).empty());
}

}  // namespace
}  // namespace qsb
