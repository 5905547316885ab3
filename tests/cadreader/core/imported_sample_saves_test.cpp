// Every real GenCAD and IPC-D-356 sample imported through its reader's run and saved as a system
// file gives the same bytes as the save kept in tests/data/imported_sample_saves.txt (its size and
// digest): any change to what an import builds - a pad, a label, a pin, a net, their order - shows
// here. QUORVEX_UPDATE_GOLDEN=1 writes the table anew; a save that differs is kept beside the
// scratch folder for a diff with the save of an older build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

namespace fs = std::filesystem;

using ImportedSampleSavesTest = ReaderTest;

struct SampleFolder {
  const char* folder;
  const char* readerKey;
  std::vector<std::string> extensions;
};

const SampleFolder kFolders[] = {
    {"gencad", "gcad", {".cad"}},
    {"ipc356", "ipc356a", {".d356", ".ipc"}},
};

// 64-bit FNV-1a: enough to tell two saves of the same board apart.
uint64_t Digest(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Row(const std::string& sample, const std::string& saved) {
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Digest(saved)));
  return sample + " " + std::to_string(saved.size()) + " " + digest;
}

std::string TablePath() { return std::string(QUORVEX_TEST_DATA) + "/imported_sample_saves.txt"; }

// sample ("folder/name") -> its row.
std::map<std::string, std::string> ReadTable() {
  std::map<std::string, std::string> rows;
  std::ifstream in(TablePath(), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    if (space != std::string::npos) rows[line.substr(0, space)] = line;
  }
  return rows;
}

TEST_F(ImportedSampleSavesTest, EverySampleImportsToTheSavedFileItGaveBefore) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  QUORVEX_REQUIRE_SHARED_DATA("ipc356");
  const bool update = std::getenv("QUORVEX_UPDATE_GOLDEN") != nullptr;
  const auto expected = ReadTable();
  if (!update) { ASSERT_FALSE(expected.empty()) << "no table at " << TablePath(); }
  std::map<std::string, std::string> made;
  for (const SampleFolder& f : kFolders) {
    const fs::path samples = fs::path(quorvex::test::SharedDataDir()) / f.folder;
    for (const auto& entry : fs::directory_iterator(samples)) {
      bool wanted = false;
      for (const std::string& ext : f.extensions) wanted = wanted || entry.path().extension() == ext;
      if (!wanted) continue;
      const std::string sample = std::string(f.folder) + "/" + entry.path().filename().string();
      SCOPED_TRACE(sample);
      // A copy under the same name in a folder of its own: the run writes its log beside the file.
      const fs::path folder = dir / f.folder;
      fs::create_directories(folder);
      const fs::path copy = folder / entry.path().filename();
      fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);

      ResetImportContext();
      qsb::ResetLibraryState();
      auto system = qsb::System::Create();
      QuorvexDataReader root;
      root.SetProduct(system->Products().Add("Panel"));
      auto reader = root.CADReaders().Item(f.readerKey);
      ASSERT_TRUE(reader);
      reader->SetFilePath(1, copy.string());
      if (!reader->Run()) {
        ADD_FAILURE() << "import failed";
        continue;
      }
      const fs::path saved = dir / (entry.path().filename().string() + ".qxp");
      system->Save(saved.string());
      const std::string bytes = ReadAll(saved.string());
      ASSERT_GT(bytes.size(), 100u);
      made[sample] = Row(sample, bytes);
      if (update) continue;
      const auto it = expected.find(sample);
      if (it == expected.end()) {
        ADD_FAILURE() << "no row for the sample in " << TablePath();
        continue;
      }
      if (it->second != made[sample]) {
        const fs::path kept = fs::temp_directory_path() / ("quorvex_changed_" + saved.filename().string());
        fs::copy_file(saved, kept, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << "the save differs: " << made[sample] << " against " << it->second << " (kept in "
                      << kept.string() << ")";
      }
    }
  }
  EXPECT_GT(made.size(), 20u);
  if (update) {
    std::ofstream out(TablePath(), std::ios::binary | std::ios::trunc);
    for (const auto& [sample, row] : made) out << row << "\n";
  } else {
    for (const auto& [sample, row] : expected)
      EXPECT_TRUE(made.count(sample)) << sample << " is in the table but was not imported";
  }
}

}  // namespace
}  // namespace qdr::test
