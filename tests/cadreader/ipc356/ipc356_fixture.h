#pragma once
// Fixture of the IPC-D-356A reader tests: a product with one board as the import's current
// board, records built column by column, and the entries the reader logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/ipc356/ipc356_reader.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {

// The fields of a record line; an empty field leaves its columns blank.
struct Rec {
  std::string code{}, net{}, ref{}, pin{}, hole{};
  char plating = ' ';
  std::string access{}, x{}, y{}, width{}, height{}, rotation{}, mask{};
};

// The record as the standard lays it out: columns 1-3 code, 4 net, 21 designator, 27 "-" and 28
// pin, 33 "D" and 34 hole, 38 plating, 39 "A" and 40 access, 42 "X" 43 X, 50 "Y" 51 Y, 58 "X" 59
// width, 63 "Y" 64 height, 68 "R" 69 rotation, 73 mask; trailing blanks cut.
inline std::string Line(const Rec& r) {
  std::string s(80, ' ');
  auto put = [&](size_t column, const std::string& text) { s.replace(column - 1, text.size(), text); };
  put(1, r.code);
  put(4, r.net);
  put(21, r.ref);
  if (!r.pin.empty()) {
    put(27, "-");
    put(28, r.pin);
  }
  if (!r.hole.empty()) {
    put(33, "D");
    put(34, r.hole);
  }
  s[37] = r.plating;
  if (!r.access.empty()) {
    put(39, "A");
    put(40, r.access);
  }
  if (!r.x.empty()) {
    put(42, "X");
    put(43, r.x);
  }
  if (!r.y.empty()) {
    put(50, "Y");
    put(51, r.y);
  }
  if (!r.width.empty()) {
    put(58, "X");
    put(59, r.width);
  }
  if (!r.height.empty()) {
    put(63, "Y");
    put(64, r.height);
  }
  if (!r.rotation.empty()) {
    put(68, "R");
    put(69, r.rotation);
  }
  if (!r.mask.empty()) put(73, r.mask);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class IpcReaderTest : public BoardReaderTest {
 protected:
  bool Read(const std::string& text, int32_t chunk = 5000) {
    const int16_t fn = OpenText("board.ipc", text, chunk);
    return LoadIPC356(fn);
  }
  static std::vector<std::string> Entries(const std::vector<DRLogEntry>& list, int32_t count) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < count; ++i) {
      const DRLogEntry& e = list[static_cast<size_t>(i)];
      out.push_back(e.Name + "|" + e.Section + "|" + e.Line);
    }
    return out;
  }
  std::vector<std::string> Errors() const {
    return Entries(ImportContext().gErrors, ImportContext().glvErrorCount);
  }
  std::vector<std::string> Warnings() const {
    return Entries(ImportContext().gWarnings, ImportContext().glvWarningCount);
  }
};

}  // namespace qdr::test
