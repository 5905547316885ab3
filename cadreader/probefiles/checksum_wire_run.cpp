#include "cadreader/probefiles/checksum_wire_run.h"

#include <string>
#include <vector>

#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/probefiles/genrad_fixture.h"
#include "platform/core/conversions.h"

namespace qdr {

bool LoadCheckSumWireRun(int16_t /*fileNumber*/, const std::shared_ptr<qsb::Fixture>& fixture) {
  auto reader = ImportContext().gFileReader;
  if (!fixture || !reader) return false;
  std::vector<std::string> lines, words;
  int64_t lineNumber = 0;
  while (reader->GetLines(lines)) {
    for (const std::string& line : lines) {
      ++lineNumber;
      if (line.empty()) continue;
      const int32_t count = gfDRGetSpaceDelimitedParams(line, words, false);
      if (count < 1 || !IsLng(words[0])) continue;  // titles and headings
      if (count < 2) {
        gsDRLogErrorText("Syntax Error", "Wire Run Line " + platform::FormatInt(lineNumber), line);
        continue;
      }
      const int32_t index = fixture->TPIndex(words[0], qsb::qviListTestPoints::qvLTPByNumber);
      if (index < 1) continue;
      fixture->SetTPName(index, words[1]);
      if (count >= 3) fixture->SetTPWiring(index, words[2]);
    }
  }
  reader->CloseFile();
  return true;
}

}  // namespace qdr
