// The load error list, FileOptions' view of it and the load status rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using FEC = qviFileErrorClass;
using FS = qviFileStatus;

// Fixture for the error list kept in the library state. Errors are recorded through free functions
// and read back through a FileOptions object, which shows that the object is a view of the shared
// list and holds no records of its own.
class LoadErrorsTest : public test::LibraryTest {
 protected:
  FileOptions options;
};

TEST_F(LoadErrorsTest, MessageTextsOfTheNumbers) {
  struct Case {
    int32_t number;
    const char* text;
  };
  // For these numbers the fixed text takes the place of the caller's own, so "extra" does not
  // appear in the result.
  const Case cases[] = {
      {1000, "File is NOT a valid Quorvex XML file!"},
      {1001, "File is NOT a valid GenCAM file!"},
      {1002, "Invalid Object!"},
      {1003, "Error Loading Circuit Board"},
      {1004, "Error Saving Circuit Board"},
      {1005, "Circuit Board File Not Found"},
      {1006, "Layer File Not Found"},
      {1007, "Error Loading Layer"},
      {1008, "Error Parsing XML File"},
      {1009, "Cancel Load Error"},
      {1010, "Type Conversion Error"},
      {1011, "GenCAM Parsing Error"},
      {1012, "Duplicate Reference"},
      {1013, "Invalid Keyword"},
      {1014, "Reference Not Found"},
      {1015, "File is NOT a valid Quorvex XML Product File!"},
      {1016, "No Layer Swap Reference Found"},
  };
  for (const Case& c : cases) {
    // Emptying the list first makes each new record number 1, the index read below.
    ClearLoadErrors(FEC::qvFECAll);
    gsAddCompileError("Obj", "N1", "extra", c.number);
    EXPECT_EQ(options.Error(1), std::string("Compile Error: Obj, N1, ") + c.text) << c.number;
  }
}

TEST_F(LoadErrorsTest, RecordTextsByKind) {
  gsAddParseError("Patterns", "P1", "X", 1011);
  gsAddCompileError("PadStack", "PS7", "no such pad", 1017);
  gsAddCompileError("PadStack", "PS7", "no such pad", 1014);
  gsAddCompileError("Devices", "D1", "", 1017);
  gsAddFileError("File not found", 53);
  // Number 1017 has no fixed text, so the caller's "no such pad" is used, while 1014 replaces the
  // same words. If the caller's text is empty as well, the record ends after the name with no
  // trailing comma. A parse error shows both its value and the fixed text.
  const std::vector<std::string> expected = {
      "Parse Error: Patterns, P1: X - GenCAM Parsing Error",
      "Compile Error: PadStack, PS7, no such pad",
      "Compile Error: PadStack, PS7, Reference Not Found",
      "Compile Error: Devices, D1",
      "File Error 53, File not found",
  };
  ASSERT_EQ(options.ErrorCount(FEC::qvFECAll), 5);
  // Records are numbered from 1, hence the i + 1.
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(options.Error(static_cast<int32_t>(i + 1)), expected[i]);
  const FEC kinds[] = {FEC::qvFECParse, FEC::qvFECCompile, FEC::qvFECCompile, FEC::qvFECCompile,
                       FEC::qvFECFile};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(options.ErrorClass(i + 1), kinds[i]);
  EXPECT_EQ(options.ErrorCount(FEC::qvFECParse), 1);
  EXPECT_EQ(options.ErrorCount(FEC::qvFECCompile), 3);
  EXPECT_EQ(options.ErrorCount(FEC::qvFECFile), 1);
}

// The upper bound is the size of the array, not the number of records. It is 11 after eleven
// records, and the twelfth raises it to 22, so ErrorCount is the way to learn how many there are.
TEST_F(LoadErrorsTest, ArrayGrowsInStepsOfTenAndOutOfRangeIsEmpty) {
  EXPECT_EQ(State().loadErrors.UpperBound(), 0);
  for (int i = 1; i <= 11; ++i) gsAddFileError("e" + std::to_string(i), i);
  EXPECT_EQ(State().loadErrors.UpperBound(), 11);
  EXPECT_EQ(options.ErrorCount(FEC::qvFECAll), 11);
  EXPECT_EQ(options.Error(11), "File Error 11, e11");
  EXPECT_EQ(options.Error(15), "");  // within the array but an empty slot
  gsAddFileError("e12", 12);
  EXPECT_EQ(State().loadErrors.UpperBound(), 22);
  EXPECT_EQ(options.Error(1), "File Error 1, e1");  // records kept across the growth
  EXPECT_EQ(options.Error(12), "File Error 12, e12");
  // 23 is the first index past the bound of 22. Bad indexes give empty text and the class All
  // instead of raising an error.
  for (int32_t bad : {-1, 0, 23, 1000}) {
    EXPECT_EQ(options.Error(bad), "") << bad;
    EXPECT_EQ(options.ErrorClass(bad), FEC::qvFECAll) << bad;
  }
  // Slot 20 lies inside the array, but only twelve records exist, so it reads like an index out of
  // range.
  EXPECT_EQ(options.ErrorClass(20), FEC::qvFECAll);
}

TEST_F(LoadErrorsTest, ClearErrorsOnlyWithAll) {
  gsAddFileError("a", 53);
  gsAddParseError("S", "K", "V", 1013);
  // Passing a single class removes nothing, not even the records of that class.
  for (FEC c : {FEC::qvFECParse, FEC::qvFECCompile, FEC::qvFECFile}) {
    options.ClearErrors(c);
    EXPECT_EQ(options.ErrorCount(FEC::qvFECAll), 2);
  }
  options.ClearErrors(FEC::qvFECAll);
  EXPECT_EQ(options.ErrorCount(FEC::qvFECAll), 0);
  EXPECT_EQ(options.Error(1), "");
  EXPECT_EQ(State().loadErrors.UpperBound(), 0);
}

TEST_F(LoadErrorsTest, StatusRulesOfRecordingAndCancel) {
  struct Case {
    const char* what;
    bool cancelFirst;
    void (*record)();
    FS expected;
  };
  // After a cancel, parse and file errors leave the status at Cancelled, but a compile error
  // changes it to WorkingWithErrors. Code that must know about the cancel should therefore read
  // cancelRequested and not rely on the status.
  const Case cases[] = {
      {"parse", false, [] { gsAddParseError("S", "K", "V", 1011); }, FS::qvFSWorkingWithErrors},
      {"compile", false, [] { gsAddCompileError("O", "N", "", 1014); }, FS::qvFSWorkingWithErrors},
      {"file", false, [] { gsAddFileError("t", 53); }, FS::qvFSWorkingWithErrors},
      {"parse after cancel", true, [] { gsAddParseError("S", "K", "V", 1011); }, FS::qvFSCancelled},
      {"compile after cancel", true, [] { gsAddCompileError("O", "N", "", 1014); },
       FS::qvFSWorkingWithErrors},
      {"file after cancel", true, [] { gsAddFileError("t", 53); }, FS::qvFSCancelled},
  };
  for (const Case& c : cases) {
    // Status, cancel flag and records are shared state, so each case starts from a reset;
    // otherwise the count of 1 below would fail from the second case on.
    ResetLibraryState();
    BeginLoadStatus(true);
    EXPECT_EQ(options.Status(), FS::qvFSWorking) << c.what;
    if (c.cancelFirst) {
      options.Cancel();
      EXPECT_TRUE(State().cancelRequested);
      EXPECT_EQ(options.Status(), FS::qvFSCancelled);
    }
    c.record();
    EXPECT_EQ(options.Status(), c.expected) << c.what;
    EXPECT_EQ(options.ErrorCount(FEC::qvFECAll), 1) << c.what;  // recorded also when cancelled
  }
}

TEST_F(LoadErrorsTest, LoadStartAndCompletion) {
  gsAddFileError("old", 53);
  options.Cancel();
  // Starting a load clears the earlier cancel in both modes; the argument decides only whether old
  // records go.
  BeginLoadStatus(false);  // a product load adds to the list
  EXPECT_FALSE(State().cancelRequested);
  EXPECT_EQ(options.ErrorCount(FEC::qvFECAll), 1);
  CompleteLoadStatus();
  // This load recorded nothing itself. The kept "old" record is what makes it end as DoneErrors,
  // so completion looks at the whole list.
  EXPECT_EQ(options.Status(), FS::qvFSDoneErrors);

  BeginLoadStatus(true);  // a system load empties it
  EXPECT_EQ(options.ErrorCount(FEC::qvFECAll), 0);
  CompleteLoadStatus();
  EXPECT_EQ(options.Status(), FS::qvFSDone);

  BeginLoadStatus(true);
  options.Cancel();
  CompleteLoadStatus();  // a cancelled load keeps its status
  EXPECT_EQ(options.Status(), FS::qvFSCancelled);
}

}  // namespace
}  // namespace qsb
