#include "cadreader/probefiles/checksum_wire_run.h"

#include <string>
#include <vector>

#include "boardlib/fixtures/fixture.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/probefiles/test_point_index.h"

namespace qdr {

bool LoadCheckSumWireRun(int16_t /*fileNumber*/, const std::shared_ptr<qsb::Fixture>& fixture) {
  auto reader = ImportContext().gFileReader;
  if (!fixture || !reader) return false;
  const TestPointIndex index(*fixture);
  std::vector<std::string> lines, words;
  while (reader->GetLines(lines)) {
    for (const std::string& line : lines) {
      if (line.empty()) continue;
      const int32_t count = gfDRGetSpaceDelimitedParams(line, words, false);
      if (count < 2 || !gfDRIsLong(words[0])) continue;  // titles, headings, a number without a name
      const int32_t point = index.ByNumber(words[0]);
      if (point < 1) continue;
      fixture->SetTPName(point, words[1]);
      if (count >= 3) fixture->SetTPWiring(point, words[2]);
    }
  }
  reader->CloseFile();
  return true;
}

}  // namespace qdr
