// The package library: file names and match texts, the pin fit, the merge (on a small board and
// on a sample board), pad release and the saves.
#include "app/library/package_library.h"

#include "app/library/package_lists.h"
#include "app/library/package_merge_on_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "boardlib/layers/layer.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/conversions.h"
#include "tests/app/shell/one_board_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;
using qsb::qviSides;

struct PinAt {
  const char* name;
  float x, y;
};

std::string PackageFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Three pins about (0, 0); pin 3 lies inside the pins' box along X, so moving it keeps the centre.
const std::vector<PinAt> kTriangle = {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"3", 0.0f, 0.05f}};

class PackageLibraryTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    PackageLibrary() = PackageLibraryState{};
    PackageLibrary().libraryDir = folder.Path().string();
  }

  // A package with the pins given, in that order, and optional aliases.
  static std::shared_ptr<qsb::GCPackage> MakePackage(const std::string& name, const std::vector<PinAt>& pins,
                                                     const std::vector<std::string>& aliases = {}) {
    auto p = std::make_shared<qsb::GCPackage>();
    p->SetName(name);
    p->SetKey(name);
    for (const PinAt& pin : pins) {
      qsb::GCPackagePin gp;
      gp.Name = pin.name;
      gp.X = pin.x;
      gp.Y = pin.y;
      p->psAppendPin(gp);
    }
    for (size_t i = 0; i < aliases.size(); ++i) p->SetAlias(static_cast<int32_t>(i) + 1, aliases[i]);
    return p;
  }
  void Write(qsb::GCPackage& package, const std::string& fileName) {
    ASSERT_EQ(package.Save((folder.Path() / fileName).string()), 0);
  }
  // A part at (5, 3) whose pins are the offsets given.
  std::shared_ptr<qsb::Part> MakePart(const std::string& name, const std::string& packageRef, qviSides side,
                                      const std::vector<PinAt>& pins) {
    auto part = board->Parts()->Add(name, side);
    for (const PinAt& pin : pins)
      part->pfAddPin(pin.name, 5 + pin.x, 3 + pin.y, static_cast<int32_t>(side), false, 0, 0, 0, false, 0);
    part->SetPackageRef(packageRef);
    return part;
  }

  quorvex::test::TempFolder folder{"pkglib"};
};

TEST_F(PackageLibraryTest, FileNamesAliasesAndMatchTexts) {
  EXPECT_EQ(gfGetPackageFileName("SO|8|W"), "SO&pipe;8&pipe;W");
  auto soic = MakePackage("SOIC8", kTriangle, {"SO8", "SOP8"});
  Write(*soic, "SOIC8.xml");
  auto qfp = MakePackage("QFP44", kTriangle, {"Q44"});
  Write(*qfp, "QFP44.XML");
  std::ofstream(folder.Path() / "notes.txt") << "x";

  std::vector<std::string> files, matches;
  gsListPackageFiles(folder.Path().string(), files);
  ASSERT_EQ(files.size(), 2u);
  psBuildPackageMatchList(files, folder.Path().string(), matches);
  std::sort(matches.begin(), matches.end());
  EXPECT_EQ(matches, (std::vector<std::string>{"QFP44.XML<->Q44", "SOIC8<->SO8<->SOP8"}));

  PackageLibraryIndex index;
  index.BuildForLibrary();
  EXPECT_TRUE(index.Find("QFP44").empty());  // the upper-case ending stays in its match text
  EXPECT_EQ(index.Find("Q44").size(), 1u);
  EXPECT_EQ(index.Find("SOP8").size(), 1u);
  EXPECT_TRUE(index.Find("so8").empty());

  // An empty folder lists one empty entry; an unreadable file has no aliases.
  quorvex::test::TempFolder empty{"pkglib_empty"};
  gsListPackageFiles(empty.Path().string(), files);
  EXPECT_EQ(files, std::vector<std::string>{""});
  EXPECT_EQ(pfReadPackageFileAliases((folder.Path() / "missing.xml").string()), "");
}

TEST_F(PackageLibraryTest, LibraryListFromFileHeadersAndSourceCounts) {
  const fs::path dir = folder.Path() / "hdr";
  fs::create_directories(dir);
  auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("a.xml", "<?xml?>\n<Package>\n  <Name>A&amp;B</Name>\n  <PinCount>14</PinCount>\n</Package>\n");
  write("b.xml", "<Package>\n<PinCount>abc</PinCount>\n<Name>late</Name>\n");  // no usable count
  write("c.XML.bak", "<Package>\n<PinCount>3</PinCount>\n");                   // no name
  std::string late = "";
  for (int i = 0; i < 11; ++i) late += "<!-- " + std::to_string(i) + " -->\n";
  write("d.xml", late + "<Package>\n<PinCount>2</PinCount>\n");  // beyond the first 11 lines
  write("e.txt", "<Package>\n<PinCount>1</PinCount>\n");

  auto list = psListLibraryPackages({dir.string()});
  std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.path < y.path; });
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "A&B");
  EXPECT_EQ(list[0].pins, 14);
  EXPECT_EQ(list[1].name, "");
  EXPECT_EQ(list[1].pins, 0);
  EXPECT_EQ(list[2].name, "");
  EXPECT_EQ(list[2].pins, 3);
  std::string name;
  EXPECT_EQ(pfReadPackageFileHeader((dir / "d.xml").string(), name, 0), 2);  // no limit
  EXPECT_EQ(pfReadPackageFileHeader((dir / "none.xml").string(), name, 10), 0);
  EXPECT_EQ(pfUnescapeXMLText("&amp;lt;x&pipe;y&quot;"), "<x|y\"");
  // A pin count is any text that reads as a whole number.
  for (const char* count : {"12.0", "+12", " 12"}) {
    std::ofstream(folder.Path() / "count.xml") << "<Package>\n<PinCount>" << count << "</PinCount>\n";
    EXPECT_EQ(pfReadPackageFileHeader((folder.Path() / "count.xml").string(), name, 10), 12) << count;
  }
  // The listing reports each file index of the folder against its last index.
  std::vector<std::pair<int32_t, int32_t>> steps;
  psListLibraryPackages({dir.string()}, [&](int32_t value, int32_t maximum) { steps.emplace_back(value, maximum); });
  EXPECT_EQ(steps, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

  // Counts by outline source; a merge failure counts under "Merge Fail" and "CAD".
  qsb::GCPackages packages;
  const int sources[] = {0, 1, 2, 3, 3, 4, 3};
  for (int i = 0; i < 7; ++i) {
    auto p = MakePackage("K" + std::to_string(i), kTriangle);
    p->BodyOutline()->SetDesignSource(sources[i]);
    packages.AddExisting(p);
  }
  const auto index = psBuildSourceIndex(&packages, {"K6"});
  EXPECT_EQ(SourceCountsLine(index), "Part: 2, CAD: 2, Library: 2, Edit: 1, Merge Fail: 1");
  EXPECT_EQ(index.lists[0].size(), 7u);
  EXPECT_EQ(index.lists[5], std::vector<int32_t>{7});
}

struct PinFitCase {
  const char* label;
  qviSides side;
  std::vector<PinAt> partPins;  // offsets of the part's pins
  std::vector<PinAt> packagePins;
  bool fits;
};

class PinFitTest : public PackageLibraryTest, public ::testing::WithParamInterface<PinFitCase> {};

TEST_P(PinFitTest, PackagePinsAgainstPart) {
  const PinFitCase& c = GetParam();
  auto part = MakePart("U1", "P", c.side, c.partPins);
  auto package = MakePackage("P", c.packagePins);
  EXPECT_EQ(pfPackagePinsMatchPart(*part, *package), c.fits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinFitTest,
    ::testing::Values(PinFitCase{"exact", qviSides::qvTop, kTriangle, kTriangle, true},
                      PinFitCase{"pin3_off_0_002",
                                 qviSides::qvTop,
                                 kTriangle,
                                 {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"3", 0.002f, 0.05f}},
                                 true},
                      PinFitCase{"pin3_off_0_0022",
                                 qviSides::qvTop,
                                 kTriangle,
                                 {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"3", 0.0022f, 0.05f}},
                                 false},
                      // The package is drawn from the top; the part below sees it mirrored along X.
                      PinFitCase{"bottom_mirrored",
                                 qviSides::qvBottom,
                                 {{"1", 0.1f, -0.05f}, {"2", -0.1f, -0.05f}, {"3", -0.03f, 0.05f}},
                                 {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"3", 0.03f, 0.05f}},
                                 true},
                      PinFitCase{"bottom_not_mirrored",
                                 qviSides::qvBottom,
                                 {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"3", 0.03f, 0.05f}},
                                 {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"3", 0.03f, 0.05f}},
                                 false},
                      // Turned 90 degrees counter-clockwise: (x, y) becomes (-y, x).
                      PinFitCase{"turned_90",
                                 qviSides::qvTop,
                                 {{"1", 0.05f, -0.1f}, {"2", 0.05f, 0.1f}, {"3", -0.05f, 0.03f}},
                                 {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"3", 0.03f, 0.05f}},
                                 true},
                      PinFitCase{"pins_in_another_order",
                                 qviSides::qvTop,
                                 kTriangle,
                                 {{"3", 0.0f, 0.05f}, {"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}},
                                 true},
                      PinFitCase{"pin_name_missing",
                                 qviSides::qvTop,
                                 kTriangle,
                                 {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"9", 0.0f, 0.05f}},
                                 false},
                      PinFitCase{"pin_count_differs",
                                 qviSides::qvTop,
                                 kTriangle,
                                 {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}},
                                 false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PackageLibraryTest, MergeLoadsFittingFilesOncePerPackage) {
  // "SO|8" is found through its file "SO&pipe;8.xml"; "SO8" through an alias (BAD.xml, also
  // named by it, does not fit); "QS8" matches only "qs8" in another case and stays "Checked";
  // U4 shares U1's package but does not fit it.
  auto pipe = MakePackage("SO|8", kTriangle);
  pipe->SetPackageHeight(0.07f);
  Write(*pipe, "SO&pipe;8.xml");
  auto alias = MakePackage("SOIC8", kTriangle, {"SO8", "qs8"});
  alias->SetPackageHeight(0.09f);
  Write(*alias, "SOIC8.xml");
  Write(*MakePackage("BAD", {{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"3", 0.0022f, 0.05f}}, {"SO8"}),
        "BAD.xml");

  auto u1 = MakePart("U1", "SO|8", qviSides::qvTop, kTriangle);
  auto u2 = MakePart("U2", "SO8", qviSides::qvTop, kTriangle);
  auto u3 = MakePart("U3", "QS8", qviSides::qvTop, kTriangle);
  auto u4 = MakePart("U4", "SO|8", qviSides::qvTop, {{"1", -0.3f, 0}, {"2", 0.3f, 0}, {"3", 0, 0.2f}});
  const std::string keyBefore = u2->Package()->Key();

  std::vector<int32_t> seen;
  const int32_t loads = gfLoadPackagesFromLibrary(*board, [&](int32_t done, int32_t total) {
    seen.push_back(done);
    EXPECT_EQ(total, 4);
    return true;
  });
  EXPECT_EQ(loads, 2);
  // The bar starts at 0, then each part sets it to its place counted from 0.
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 0, 1, 2, 3}));
  EXPECT_EQ(u1->Package()->Tag(), "Loaded");
  EXPECT_FLOAT_EQ(u1->Package()->PackageHeight(), 0.07f);
  EXPECT_EQ(u2->Package()->Tag(), "Loaded");
  EXPECT_EQ(u2->Package()->Name(), "SO8");  // the board's name stays
  EXPECT_EQ(u2->Package()->Key(), keyBefore);
  EXPECT_FLOAT_EQ(u2->Package()->PackageHeight(), 0.09f);
  EXPECT_EQ(u3->Package()->Tag(), "Checked");
  EXPECT_EQ(PackageLibrary().loadedNames, (std::vector<std::string>{"", "SO|8", "SO8"}));
  // BAD.xml refused for U2; U4 is not searched again, so "SO|8" never fails.
  EXPECT_EQ(PackageLibrary().mismatchedNames, (std::vector<std::string>{"", "SO8"}));

  // Esc stops the merge: parts after the stop are not looked at.
  int32_t calls = 0;  // the start, then the first part: the stop comes after the first part
  const int32_t stopped = gfLoadPackagesFromLibrary(*board, [&calls](int32_t, int32_t) { return ++calls < 2; });
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(u2->Package()->Tag(), "");
}

TEST_F(PackageLibraryTest, SavesSkipExistingFilesUnlessOverwriting) {
  qsb::GCPackages packages;
  for (const char* name : {"A", "B|1", "C"}) packages.AddExisting(MakePackage(name, kTriangle));
  const fs::path fileA = folder.Path() / "sub" / "A.xml";
  PackageLibrary().libraryDir = (folder.Path() / "sub").string();  // made by the first save
  ASSERT_EQ(gfSaveAllPackagesToLibrary(packages, false), 3);
  EXPECT_TRUE(fs::exists(folder.Path() / "sub" / "B&pipe;1.xml"));

  // Without overwrite: existing files are skipped, not counted, and keep their marks; an empty
  // file is replaced.
  packages.Item(1)->SetTag("Changed");
  packages.Item(3)->SetTag("Changed");
  packages.Item(1)->SetPackageHeight(0.5f);
  std::ofstream(folder.Path() / "sub" / "C.xml", std::ios::trunc).close();
  EXPECT_EQ(gfSaveEditedPackagesToLibrary(packages, false), 1);
  EXPECT_EQ(packages.Item(1)->Tag(), "Changed");
  EXPECT_EQ(packages.Item(3)->Tag(), "");
  EXPECT_GT(fs::file_size(folder.Path() / "sub" / "C.xml"), 0u);
  qsb::GCPackage reread;
  ASSERT_EQ(reread.Load(fileA.string()), 0);
  EXPECT_FLOAT_EQ(reread.PackageHeight(), 0.0f);

  // With overwrite the edited package replaces its file.
  EXPECT_EQ(gfSaveEditedPackagesToLibrary(packages, true), 1);
  EXPECT_EQ(packages.Item(1)->Tag(), "");
  ASSERT_EQ(reread.Load(fileA.string()), 0);
  EXPECT_FLOAT_EQ(reread.PackageHeight(), 0.5f);

  // Selected rows by 0-based bookmark; a bookmark without a package is passed over.
  packages.Item(3)->SetPackageHeight(0.25f);
  EXPECT_EQ(gfSaveSelectedPackagesToLibrary(packages, {2, 7}, false), 0);
  EXPECT_EQ(gfSaveSelectedPackagesToLibrary(packages, {2, 7}, true), 1);
  ASSERT_EQ(reread.Load((folder.Path() / "sub" / "C.xml").string()), 0);
  EXPECT_FLOAT_EQ(reread.PackageHeight(), 0.25f);

  EXPECT_EQ(gfCountChangedPackages(nullptr), 0);
  packages.Item(2)->SetChanged(true);
  EXPECT_EQ(gfCountChangedPackages(&packages), 1);
  gsClearPackagesChanged(&packages);
  EXPECT_EQ(gfCountChangedPackages(&packages), 0);
}

// A library package with its heights, pitch and pin places at the limits of a float and names at
// their longest: saved, loaded, saved, loaded and saved again, the same file and values.
TEST_F(PackageLibraryTest, PackagesAtTheirLimitsReadBackAsTheyWereWritten) {
  const float kMax = std::numeric_limits<float>::max(), kTiny = std::numeric_limits<float>::min();
  for (bool highest : {true, false}) {
    SCOPED_TRACE(highest);
    const float single = highest ? kMax : -kMax;
    const std::string name = highest ? std::string(200, 'K') : std::string("K");
    const std::string longPin(100, '1');
    auto package = MakePackage(name, {{longPin.c_str(), single, -single}, {"2", kTiny, -kTiny}, {"3", 0, 0}},
                               {name + "A", "B"});
    package->SetPackageHeight(single), package->SetPackageStandOff(-single), package->SetPitch(kTiny);
    // The first reading gives the body outline its source; from then on the file is stable.
    Write(*package, "first.xml");
    qsb::GCPackage read;
    ASSERT_EQ(read.Load((folder.Path() / "first.xml").string()), 0);
    Write(read, "limits.xml");
    const std::string first = (folder.Path() / "limits.xml").string();
    qsb::GCPackage back;
    ASSERT_EQ(back.Load(first), 0);
    ASSERT_EQ(back.Save((folder.Path() / "again.xml").string()), 0);
    EXPECT_EQ(PackageFileText(folder.Path() / "again.xml"), PackageFileText(first));
    qsb::GCPackage third;
    ASSERT_EQ(third.Load((folder.Path() / "again.xml").string()), 0);
    EXPECT_EQ(third.Name(), name);
    EXPECT_EQ(third.PackageHeight(), back.PackageHeight());
    EXPECT_EQ(platform::FormatSingle(third.PackageHeight()), platform::FormatSingle(single));
  }
}

TEST_F(PackageLibraryTest, InstalledLibraryIsReadAndSavesGoToTheUserFolder) {
  const std::string installed = gfGetInstallFolder() + "/Packages";
  const char* before = std::getenv("QUORVEX_DATA_DIR");
  const std::string saved = before ? before : "";
  setenv("QUORVEX_DATA_DIR", folder.Path().string().c_str(), 1);
  PackageLibrary().libraryDir = installed;
  const std::string target = PackageLibrarySaveFolder();
  EXPECT_EQ(fs::path(target).lexically_normal(), (folder.Path() / "Packages").lexically_normal());
  qsb::GCPackages packages;
  packages.AddExisting(MakePackage("USERPKG", kTriangle));
  EXPECT_EQ(gfSaveAllPackagesToLibrary(packages, false), 1);
  EXPECT_TRUE(fs::exists(folder.Path() / "Packages" / "USERPKG.xml"));
  PackageLibraryIndex index;
  index.BuildForLibrary();
  EXPECT_EQ(index.Find("USERPKG").size(), 1u);
  if (before)
    setenv("QUORVEX_DATA_DIR", saved.c_str(), 1);
  else
    unsetenv("QUORVEX_DATA_DIR");
}

TEST(PackageWordLists, CodesAndOutsideCodes) {
  EXPECT_EQ(gfGetPinTypeName(0), "None");
  EXPECT_EQ(gfGetPinTypeName(5), "Gullwing");
  EXPECT_EQ(gfGetPinTypeName(13), "Land");
  EXPECT_EQ(gfGetPinTypeName(14), "");
  EXPECT_EQ(gfGetPackageTypeName(0), "");
  EXPECT_EQ(gfGetPackageTypeName(1), "Leaded");
  EXPECT_EQ(gfGetPackageTypeName(12), "Res/Cap Pack");
  EXPECT_EQ(gfGetPackageTypeName(15), "Other");
  EXPECT_EQ(gfGetPackageTypeName(16), "");
  EXPECT_EQ(gfGetSolderProcessName(3), "PressFit");
  EXPECT_EQ(gfGetSolderProcessName(-1), "");
}

// A sample board: a part's package written from the part's own pins with one inner pin moved.
// The main window's progress as the merge after a load drives it; stops the run at a value.
class PkgMergeRecordingWindow : public MainWindowServices {
 public:
  void ShowProgressBar(const std::string& text, bool show) override {
    MainWindowServices::ShowProgressBar(text, show);
    log.push_back((show ? "show " : "hide ") + text);
  }
  void SetProgressMax(int32_t max) override { log.push_back("max " + std::to_string(max)); }
  void SetProgressValue(int32_t value) override {
    values.push_back(value);
    if (stopAt >= 0 && value >= stopAt) Program().flags.gbRunCancel = true;
  }
  std::vector<std::string> log;
  std::vector<int32_t> values;
  int32_t stopAt = -1;
};

TEST_F(PackageLibraryTest, MergeAfterLoadRunsOverEveryBoardWhenTheSettingIsOn) {
  auto window = std::make_shared<PkgMergeRecordingWindow>();
  Program().mainWindow = window;
  Write(*MakePackage("SO|8", kTriangle), "SO&pipe;8.xml");
  auto u1 = MakePart("U1", "SO|8", qviSides::qvTop, kTriangle);
  // The second board's part has no library file: its run loads nothing and clears the tags,
  // yet the package the first board loaded is still applied.
  auto second = product->CircuitBoards().Add("Second");
  auto v1 = second->Parts()->Add("V1", qviSides::qvTop);
  for (const PinAt& pin : kTriangle) v1->pfAddPin(pin.name, 1 + pin.x, 1 + pin.y, 1, false, 0, 0, 0, false, 0);
  v1->SetPackageRef("QS8");

  // Off: nothing shown, nothing merged.
  PackageLibrary().autoMerge = false;
  EXPECT_EQ(gfMergePackagesAfterLoad(*product), 0);
  EXPECT_TRUE(window->log.empty());
  EXPECT_EQ(u1->Package()->Tag(), "");

  PackageLibrary().autoMerge = true;
  EXPECT_EQ(gfMergePackagesAfterLoad(*product), 1);
  EXPECT_EQ(PackageLibrary().loadedNames, (std::vector<std::string>{""}));  // the last board's run
  EXPECT_EQ(v1->Package()->Tag(), "Checked");
  ASSERT_GE(window->log.size(), 3u);
  EXPECT_EQ(window->log.front(), "show Merging Packages From Library");
  EXPECT_EQ(window->log[window->log.size() - 2], "max 1");  // the apply pass: one package
  EXPECT_EQ(window->log.back(), "hide ");
  EXPECT_EQ(window->values.back(), 1);

  // Esc during the first board's run: the second board is not merged, the text is cleared.
  window->log.clear();
  window->values.clear();
  window->stopAt = 0;
  v1->Package()->SetTag("");
  EXPECT_EQ(gfMergePackagesAfterLoad(*product), 0);
  EXPECT_EQ(v1->Package()->Tag(), "");
  EXPECT_EQ(window->log.back(), "hide ");
  EXPECT_EQ(window->values, (std::vector<int32_t>{0, 0}));  // reset, then the first part only
  Program().flags.gbRunCancel = false;
}

// The apply pass after the loads: the bar's Max is the number of packages loaded, and it advances
// by one as each is applied to its parts.
TEST_F(PackageLibraryTest, MergeAfterLoadAdvancesTheBarOncePerAppliedPackage) {
  auto window = std::make_shared<PkgMergeRecordingWindow>();
  Program().mainWindow = window;
  Write(*MakePackage("SO|8", kTriangle), "SO&pipe;8.xml");
  Write(*MakePackage("SO|14", kTriangle), "SO&pipe;14.xml");
  auto u1 = MakePart("U1", "SO|8", qviSides::qvTop, kTriangle);
  auto u2 = MakePart("U2", "SO|14", qviSides::qvTop, kTriangle);
  // A last board whose one part has no library file: its load is not the apply pass.
  auto second = product->CircuitBoards().Add("Second");
  auto v1 = second->Parts()->Add("V1", qviSides::qvTop);
  for (const PinAt& pin : kTriangle) v1->pfAddPin(pin.name, 1 + pin.x, 1 + pin.y, 1, false, 0, 0, 0, false, 0);
  v1->SetPackageRef("QS8");
  PackageLibrary().autoMerge = true;
  EXPECT_EQ(gfMergePackagesAfterLoad(*product), 2);
  EXPECT_TRUE(u1->Package() && u2->Package());
  ASSERT_GE(window->log.size(), 3u);
  EXPECT_EQ(window->log[window->log.size() - 2], "max 2");
  ASSERT_GE(window->values.size(), 2u);
  EXPECT_EQ(std::vector<int32_t>(window->values.end() - 2, window->values.end()), (std::vector<int32_t>{1, 2}));
}

class PackageLibrarySampleTest : public PackageLibraryTest {
 protected:
  // The first part of three or more distinct pins with a pin (3 on) strictly inside the pins' box
  // along X; its package's pin offsets (unmirrored) in `pins` and that pin's index in `inner`.
  std::shared_ptr<qsb::Part> PickPart(const std::shared_ptr<qsb::CircuitBoard>& cb, std::vector<PinAt>& pins,
                                      std::vector<std::string>& names, int32_t& inner) {
    auto parts = cb->Parts();
    for (int32_t k = 1; k <= parts->Count(); ++k) {
      auto part = parts->Item(k);
      if (part->PackageRef().empty() || part->PinCount() < 3) continue;
      if (part->Side() != qviSides::qvTop && part->Side() != qviSides::qvBottom) continue;
      const float cx = part->Centroid(qsb::qviAxes::qvXAxis), cy = part->Centroid(qsb::qviAxes::qvYAxis);
      float lo = 1e9f, hi = -1e9f;
      for (int32_t i = 1; i <= part->PinCount(); ++i) {
        lo = std::min(lo, part->PinX(i));
        hi = std::max(hi, part->PinX(i));
      }
      inner = 0;
      for (int32_t i = 3; i <= part->PinCount() && inner == 0; ++i)
        if (part->PinX(i) > lo + 0.01f && part->PinX(i) < hi - 0.01f) inner = i;
      if (inner == 0 ||
          std::fabs(part->PinX(1) - part->PinX(2)) + std::fabs(part->PinY(1) - part->PinY(2)) < 0.01f)
        continue;
      pins.clear();
      names.clear();
      const float mirror = part->Side() == qviSides::qvBottom ? -1.0f : 1.0f;
      for (int32_t i = 1; i <= part->PinCount(); ++i) names.push_back(part->PinName(i));
      for (int32_t i = 1; i <= part->PinCount(); ++i)
        pins.push_back(
            {names[static_cast<size_t>(i - 1)].c_str(), mirror * (part->PinX(i) - cx), part->PinY(i) - cy});
      return part;
    }
    return nullptr;
  }
};

TEST_F(PackageLibrarySampleTest, VideoBoardMergeByPinFitAndPadRelease) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  auto import = quorvex::test::ImportSharedGenCad("video.cad", folder.Path());
  ASSERT_TRUE(import.read);
  auto cb = import.Board();
  std::vector<PinAt> pins;
  std::vector<std::string> names;
  int32_t inner = 0;
  auto part = PickPart(cb, pins, names, inner);
  ASSERT_TRUE(part) << "no part of three pins with an inner pin";
  const std::string fileName = gfGetPackageFileName(part->PackageRef()) + ".xml";
  PackageLibrary().libraryDir = (folder.Path() / "lib").string();
  fs::create_directories(folder.Path() / "lib");

  for (const float moved : {0.0022f, 0.002f}) {
    std::vector<PinAt> shifted = pins;
    shifted[static_cast<size_t>(inner - 1)].x += moved;
    auto library = MakePackage(part->PackageRef(), shifted);
    ASSERT_EQ(library->Save((folder.Path() / "lib" / fileName).string()), 0);
    const int32_t loads = gfLoadPackagesFromLibrary(*cb);
    if (moved > 0.0021f) {
      EXPECT_EQ(loads, 0);
      EXPECT_EQ(part->Package()->Tag(), "Checked");
      ASSERT_EQ(PackageLibrary().mismatchedNames.size(), 2u);
      EXPECT_EQ(PackageLibrary().mismatchedNames[1], part->PackageRef());
    } else {
      EXPECT_EQ(loads, 1);
      EXPECT_EQ(part->Package()->Tag(), "Loaded");
      EXPECT_EQ(PackageLibrary().mismatchedNames.size(), 1u);
    }
  }

  // Applying the loaded package releases the pads in the part's area and leaves others.
  auto layer = part->Side() == qviSides::qvTop ? gfGetTopLayer(cb.get()) : gfGetBottomLayer(cb.get());
  ASSERT_TRUE(layer);
  for (int32_t pad = 1; pad <= layer->PadsCount(); ++pad) layer->SetPadStatus(pad, 5);
  std::vector<int32_t> near;
  layer->FindClosestPads(part->PinX(1), part->PinY(1), 0.001f, near);
  ASSERT_GT(near.size(), 1u);
  const int32_t pinPad = near[1];
  // A via under the part is released; the part's own pin pads (through-hole pins) and pads
  // elsewhere keep their status.
  layer->SetQVPadType(pinPad, qsb::qviPadType::qvPTVia);
  std::vector<int32_t> pinPads;
  for (int32_t i = 2; i <= part->PinCount(); ++i) {
    layer->FindClosestPads(part->PinX(i), part->PinY(i), 0.001f, near);
    if (near.size() > 1 && layer->QVPadType(near[1]) == qsb::qviPadType::qvPTTHPin)
      pinPads.push_back(near[1]);
  }
  gfApplyPackagesToParts(*import.product, *part->Package());
  EXPECT_EQ(layer->PadStatus(pinPad), 0);
  for (int32_t pad : pinPads) EXPECT_EQ(layer->PadStatus(pad), 5);
  int32_t kept = 0;
  for (int32_t pad = 1; pad <= layer->PadsCount(); ++pad) kept += layer->PadStatus(pad) == 5 ? 1 : 0;
  EXPECT_GT(kept, 0);
  // Every releasable pad of the top layer at once; pins' pads keep their status.
  if (auto top = gfGetTopLayer(cb.get())) {
    for (int32_t pad = 1; pad <= top->PadsCount(); ++pad) top->SetPadStatus(pad, 5);
    top->SetQVPadType(1, qsb::qviPadType::qvPTVia);
    gsClearTopLayerPadTypes(*cb);
    for (int32_t pad = 1; pad <= top->PadsCount(); ++pad) {
      const auto kind = top->QVPadType(pad);
      const bool releasable = kind == qsb::qviPadType::qvPTPad || kind == qsb::qviPadType::qvPTVia ||
                              kind == qsb::qviPadType::qvPTBlindVia || kind == qsb::qviPadType::qvPTBead;
      if (kind == qsb::qviPadType::qvPTTHPin) {
        EXPECT_EQ(top->PadStatus(pad), 5) << pad;
      } else if (releasable) {
        EXPECT_EQ(top->PadStatus(pad), 0) << pad;
      }
    }
    EXPECT_EQ(top->PadStatus(1), 0);
  }
  // A part on both sides releases nothing.
  part->SetSide(qviSides::qvBoth);
  EXPECT_EQ(gfClearPadTypesInPartArea(*part, 0, 0), 0);
}

}  // namespace
}  // namespace qx::test
