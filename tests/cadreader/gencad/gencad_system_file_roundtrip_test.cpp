// Every GenCAD sample imported into a system and saved, then opened and saved twice: all three saves
// are the same byte for byte, so a load keeps everything a save wrote (inner copper pads keep their
// names and pad stacks too).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

using GenCadSystemFileRoundTripTest = ReaderTest;

TEST_F(GenCadSystemFileRoundTripTest, EverySampleOpenedAndSavedTwiceGivesTheSameFile) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path samples = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    if (entry.path().extension() != ".cad") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const std::filesystem::path copy = dir / name;
    std::filesystem::copy_file(entry.path(), copy, std::filesystem::copy_options::overwrite_existing);

    ResetImportContext();
    qsb::ResetLibraryState();
    auto system = qsb::System::Create();
    QuorvexDataReader root;
    root.SetProduct(system->Products().Add("Panel"));
    auto reader = root.CADReaders().Item("gcad");
    ASSERT_TRUE(reader);
    reader->SetFilePath(1, copy.string());
    if (!reader->Run()) {
      ADD_FAILURE() << "import failed";
      continue;
    }
    const std::string first = (dir / (name + ".first.qxp")).string();
    system->Save(first);

    system.reset();
    // Opens `from` in a new system and saves it as `to`.
    auto openAndSave = [&](const std::string& from, const std::string& to) {
      qsb::ResetLibraryState();
      auto again = qsb::System::Create();
      ASSERT_NO_THROW(again->Load(from));
      again->Save(to);
    };
    const std::string second = (dir / (name + ".second.qxp")).string();
    const std::string third = (dir / (name + ".third.qxp")).string();
    openAndSave(first, second);
    openAndSave(second, third);

    const std::string imported = ReadAll(first), a = ReadAll(second), b = ReadAll(third);
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(imported == a) << "a load lost part of the imported board's save (" << imported.size()
                               << " and " << a.size() << " bytes)";
    EXPECT_TRUE(a == b) << "the saves of a loaded file differ (" << a.size() << " and " << b.size()
                        << " bytes)";
    // QUORVEX_KEEP_ROUNDTRIP=<folder> keeps the files, to compare the saves of two builds.
    if (const char* keep = std::getenv("QUORVEX_KEEP_ROUNDTRIP")) {
      std::filesystem::create_directories(keep);
      for (const std::string& f : {first, second, third})
        std::filesystem::copy_file(f, std::filesystem::path(keep) / std::filesystem::path(f).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace qdr::test
