// FileOptions: options, load mode, layer sets and file-kind detection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;
using FF = qviFileFormat;
using LT = qviLayerTypes;

// Fixture with a new FileOptions and a temporary folder for each test. The object holds some
// options itself, while others, like the load mode, live in state outside it, so tests check both
// sides.
class FileOptionsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path().string();
  }
  void TearDown() override { test::LibraryTest::TearDown(); }
  // Returns the full path, so a test can write a file and pass it to FileFormat in one expression.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    platform::WriteWholeFile(path, text);
    return path;
  }
  quorvex::test::TempFolder folder_{"qx-fileopt"};
  fs::path dir_;
  FileOptions options;
};

TEST_F(FileOptionsTest, StartValues) {
  EXPECT_FALSE(options.SaveLayersAsBinary());
  EXPECT_FALSE(options.OverWrite());
  EXPECT_EQ(options.Format(), FF::qvFFQuorvexXML);
  EXPECT_EQ(options.LayerSet(), qviLayerSet::qvLSAll);
  EXPECT_EQ(options.Status(), qviFileStatus::qvFSNone);
  EXPECT_TRUE(options.SmartPad());
  EXPECT_FALSE(options.SetPartTypeByName());
}

TEST_F(FileOptionsTest, SharedOptionsAreProcessWide) {
  FileOptions other;
  // SmartPad and SetPartTypeByName set through one object are read back through another, so
  // changing them affects every FileOptions in the process. OverWrite stays with the object it was
  // set on.
  options.SetSmartPad(false);
  options.SetSetPartTypeByName(true);
  EXPECT_FALSE(other.SmartPad());
  EXPECT_TRUE(other.SetPartTypeByName());
  options.SetOverWrite(true);
  EXPECT_FALSE(other.OverWrite());  // per object
}

// Setting the format also writes the library's load mode: 2 for format 2 and 1 for the others.
// Running upward from 0 shows that format 3 brings the mode back to 1 after format 2 changed it.
TEST_F(FileOptionsTest, FormatSetsLoadMode) {
  for (int32_t f = 0; f <= 10; ++f) {
    options.SetFormat(static_cast<FF>(f));
    EXPECT_EQ(options.Format(), static_cast<FF>(f));
    EXPECT_EQ(State().loadMode, f == 2 ? 2 : 1) << f;
  }
}

TEST_F(FileOptionsTest, IncludeLayerByLayerSet) {
  struct Case {
    qviLayerSet set;
    LT type;
    qviSides side;
    bool included;
  };
  using LS = qviLayerSet;
  using S = qviSides;
  // The outer set goes by side alone: an internal trace is left out, but a power layer with no
  // side is kept. The repair set checks type and side, so an outline passes on the bottom but not
  // with side Both, and a solder mask fails even on top. A set value outside the known ones
  // includes nothing.
  const Case cases[] = {
      {LS::qvLSAll, LT::qvLTSolderMask, S::qvInternal, true},
      {LS::qvLSAll, LT::qvLTGRAPHIC, S::qvNone, true},
      {LS::qvLSOuter, LT::qvLTTrace, S::qvTop, true},
      {LS::qvLSOuter, LT::qvLTSolderMask, S::qvBottom, true},
      {LS::qvLSOuter, LT::qvLTTrace, S::qvInternal, false},
      {LS::qvLSOuter, LT::qvLTPower, S::qvNone, true},
      {LS::qvLSRepair, LT::qvLTTrace, S::qvTop, true},
      {LS::qvLSRepair, LT::qvLTFabrication, S::qvBottom, true},
      {LS::qvLSRepair, LT::qvLTSilkScreen, S::qvTop, true},
      {LS::qvLSRepair, LT::qvLTOutline, S::qvBottom, true},
      {LS::qvLSRepair, LT::qvLTSolderMask, S::qvTop, false},
      {LS::qvLSRepair, LT::qvLTTrace, S::qvInternal, false},
      {LS::qvLSRepair, LT::qvLTOutline, S::qvBoth, false},
      {static_cast<LS>(7), LT::qvLTTrace, S::qvTop, false},
  };
  for (const Case& c : cases) {
    options.SetLayerSet(c.set);
    EXPECT_EQ(options.pfIncludeLayerByLayerSet(c.type, c.side), c.included)
        << static_cast<int>(c.set) << "/" << static_cast<int>(c.type) << "/" << static_cast<int>(c.side);
  }
}

TEST_F(FileOptionsTest, FileKindFromFirstLines) {
  struct Case {
    const char* text;
    FF kind;
  };
  // A line without a known tag, such as the version line, is passed over. "<Devices>" before
  // "<Device>" makes the file a full system file, whereas "<Device>" reached first makes it a
  // single device. Case and surrounding blanks do not matter, and lines may end in CR LF, LF or
  // CR.
  const Case cases[] = {
      {"<System>\r\n<Name>x</Name>\r\n", FF::qvFFQuorvexXML},
      {"<system>\r\n", FF::qvFFQuorvexXML},
      {"  <Product>  \n", FF::qvFFQuorvexXMLProduct},
      {"<CircuitBoard>\r", FF::qvFFQuorvexXMLCircuitBoard},
      {"<QuorvexVersion>10.2.7</QuorvexVersion>\r\n<Devices>\r\n<Device>\r\n", FF::qvFFQuorvexXML},
      {"<QuorvexVersion>10.2.7</QuorvexVersion>\r\n<Device>\r\n", FF::qvFFQuorvexXMLDevice},
      {"<CutOut>\r\n", FF::qvFFQuorvexXMLCutout},
      {"<Packages>\r\n<Package>\r\n", FF::qvFFQuorvexXML},
      {"<Package>\r\n", FF::qvFFQuorvexXMLPackage},
      {"$HEADER\r\nGENCAM 1.5\r\n", FF::qvFFGenCAM},
      {"$HEADER\r\nGENCAD 1.4\r\n", FF::qvFFGenCAD14},
      {"P  JOB  board\r\n317NET1 ...\r\n", FF::qvFFNone},  // IPC-D-356 is never detected
      {"", FF::qvFFNone},
      // Order of the tests within one line: "<System>" before "GenCAM".
      {"GenCAM <System>\r\n", FF::qvFFQuorvexXML},
      // The first line with a hit decides.
      {"<Product>\r\n<System>\r\n", FF::qvFFQuorvexXMLProduct},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = Write("f" + std::to_string(n++) + ".txt", c.text);
    EXPECT_EQ(options.FileFormat(path), c.kind) << c.text;
  }
  // A path written on Windows, with backslashes between its folders.
  std::string windowsPath = Write("f0.txt", cases[0].text);
  // Every slash is replaced, the leading one included, so no part of the path is left in native
  // form.
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
  EXPECT_EQ(options.FileFormat(windowsPath), FF::qvFFQuorvexXML);
}

TEST_F(FileOptionsTest, FileKindScansAtMost501Lines) {
  std::string lines;
  for (int i = 0; i < 500; ++i) lines += "nothing here\r\n";
  EXPECT_EQ(options.FileFormat(Write("at501.txt", lines + "<Device>\r\n")), FF::qvFFQuorvexXMLDevice);
  EXPECT_EQ(options.FileFormat(Write("at502.txt", lines + "x\r\n<Device>\r\n")), FF::qvFFNone);
}

// A path that cannot be read gives the same answer as a file of unknown kind. A caller that must
// tell them apart has to check for existence separately.
TEST_F(FileOptionsTest, FileKindOfMissingOrUnreadablePath) {
  EXPECT_EQ(options.FileFormat((dir_ / "missing.xml").string()), FF::qvFFNone);
  EXPECT_EQ(options.FileFormat(""), FF::qvFFNone);
  EXPECT_EQ(options.FileFormat(dir_.string()), FF::qvFFNone);  // a folder
}

}  // namespace
}  // namespace qsb
