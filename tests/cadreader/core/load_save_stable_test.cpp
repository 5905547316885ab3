// Every sample board, imported and saved as a product file, saves the same bytes again (a save
// never changes the model) and after being opened from that file (load-save-load-save).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "platform/core/text_file.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

namespace fs = std::filesystem;
using LoadSaveStableTest = ReaderTest;

struct SampleKind {
  const char* folder;
  const char* reader;           // the reader's key
  std::vector<const char*> ends;  // file name endings of that kind
  const char* copyAs;           // the name the reader wants, "" the sample's own
};

// The first line where the two texts differ, after the lines before it, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t line = 1, start = 0;
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      const size_t endA = a.find('\n', i), endB = b.find('\n', i);
      const size_t from = starts[starts.size() > 8 ? starts.size() - 8 : 0];
      return "line " + std::to_string(line) + ", after:\n" + a.substr(from, start - from) + "first:  " +
             a.substr(start, endA - start) + "\nagain:  " + b.substr(start, endB - start);
    }
    if (a[i] == '\n') ++line, start = i + 1, starts.push_back(start);
  }
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

TEST_F(LoadSaveStableTest, EverySampleSavesTheSameBytesTwiceAndAfterReopening) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::vector<SampleKind> kinds = {
      {"gencad", "gcad", {".cad"}, ""},
      {"ipc356", "ipc356a", {".d356", ".ipc"}, ""},
      {"odb", "ODB++", {".zip", ".tgz"}, ""},
      {"pads", "PadsPPCB", {".asc"}, ""},
      {"allegro", "fab", {".txt"}, "board.fab"},
      {"pcad", "ACCEL", {".PCB"}, ""},
  };
  int checked = 0;
  for (const SampleKind& kind : kinds) {
    const fs::path folder = fs::path(quorvex::test::SharedDataDir()) / kind.folder;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      bool wanted = false;
      for (const char* end : kind.ends)
        wanted = wanted || (name.size() > std::string(end).size() &&
                            name.compare(name.size() - std::string(end).size(), std::string::npos, end) == 0);
      if (!wanted) continue;
      SCOPED_TRACE(std::string(kind.folder) + "/" + name);
      const fs::path work = dir / (std::string(kind.folder) + "_" + name);
      fs::create_directories(work);
      // The run writes its log beside the file: a copy keeps the shared folder clean.
      const fs::path copy = work / (*kind.copyAs ? kind.copyAs : name.c_str());
      fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);

      QuorvexDataReader root;
      auto product = std::make_shared<qsb::Product>();
      root.SetProduct(product);
      auto reader = root.CADReaders().Item(kind.reader);
      ASSERT_TRUE(reader) << kind.reader;
      reader->SetFilePath(1, copy.string());
      ASSERT_TRUE(reader->Run());
      ASSERT_GE(product->CircuitBoards().Count(), 1);

      const std::string first = (work / "first.qxp").string(), again = (work / "again.qxp").string(),
                        reopened = (work / "reopened.qxp").string();
      ASSERT_TRUE(product->Save(first));
      ASSERT_TRUE(product->Save(again));
      const std::string firstText = platform::ReadWholeFile(first);
      ASSERT_FALSE(firstText.empty());
      const std::string againText = platform::ReadWholeFile(again);
      EXPECT_TRUE(firstText == againText) << "second save differs at " << FirstDifference(firstText, againText);

      auto opened = std::make_shared<qsb::Product>();
      ASSERT_TRUE(opened->Load(first));
      ASSERT_TRUE(opened->Save(reopened));
      const std::string reopenedText = platform::ReadWholeFile(reopened);
      EXPECT_TRUE(firstText == reopenedText)
          << "save after opening differs at " << FirstDifference(firstText, reopenedText);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace qdr::test
