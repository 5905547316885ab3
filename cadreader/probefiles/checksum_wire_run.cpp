#include "cadreader/probefiles/checksum_wire_run.h"

#include <string>
#include <vector>

#include "boardlib/fixtures/fixture.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/probefiles/genrad_fixture.h"
#include "cadreader/probefiles/test_point_index.h"
#include "platform/core/conversions.h"

namespace qdr {

bool LoadCheckSumWireRun(int16_t /*fileNumber*/, const std::shared_ptr<qsb::Fixture>& fixture) {
  auto reader = ImportContext().gFileReader;
  if (!fixture || !reader) return false;
  const TestPointIndex index(*fixture);  // the report adds no test points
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
      const int32_t point = index.ByNumber(static_cast<int32_t>(platform::LeadingNumber(words[0])));
      if (point < 1) continue;
      fixture->SetTPName(point, words[1]);
      if (count >= 3) fixture->SetTPWiring(point, words[2]);
    }
  }
  reader->CloseFile();
  return true;
}

}  // namespace qdr
