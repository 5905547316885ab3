#include "cadreader/probefiles/genrad_fixture.h"

#include <string>
#include <vector>

#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "platform/core/checked_integer.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr {

bool IsSng(std::string_view text) {
  float value = 0;
  return platform::TryParseSingle(text, value);
}

bool IsLng(std::string_view text) {
  int32_t value = 0;
  return platform::TryParseInteger(text, value);
}

namespace {

// A coordinate text in mils as inches; false when it is no single.
bool MilsToInches(std::string_view text, float& inches) {
  float mils = 0;
  return platform::TryParseSingle(text, mils) && platform::TryNarrowToSingle(mils * 0.001, inches);
}

struct ProbeSize {
  int16_t family = 1;
  float diameter = 0.068f;
};

// A target line "X12500Y-3250\T1": the point in inches; false when it is none.
bool ReadTarget(std::string_view untrimmed, float& x, float& y) {
  std::string text(untrimmed.substr(0, untrimmed.find('\\')));
  std::string cleaned;
  for (char ch : platform::TrimBlanks(text))
    if (ch != 'X') cleaned.push_back(ch);
  const size_t split = cleaned.find('Y');
  if (split == std::string::npos || cleaned.find('Y', split + 1) != std::string::npos) return false;
  return MilsToInches(std::string_view(cleaned).substr(0, split), x) &&
         MilsToInches(std::string_view(cleaned).substr(split + 1), y);
}

}  // namespace

bool LoadGenRadGeneric(int16_t /*fileNumber*/, const std::shared_ptr<qsb::Fixture>& fixture, int32_t side,
                       int32_t& added) {
  auto reader = ImportContext().gFileReader;
  if (!fixture || !reader) return false;
  const auto onSide = static_cast<qsb::qviSides>(side);
  bool drill = false, wiring = false;
  ProbeSize size;
  std::vector<std::string> lines, words;
  while (reader->GetLines(lines)) {
    for (const std::string& raw : lines) {
      const std::string line(platform::TrimBlanks(raw));
      if (line.empty()) continue;
      bool heading = false;
      if (platform::ContainsNoCase(line, "Drill Information")) drill = heading = true;
      if (platform::ContainsNoCase(line, "Receptacle")) {
        drill = false;
        heading = true;
      }
      if (platform::ContainsNoCase(line, "Wiring Information")) {
        drill = false;
        wiring = heading = true;
      }
      if (platform::ContainsNoCase(line, "Tooling")) {
        drill = wiring = false;
        heading = true;
      }
      if (heading) continue;
      if (drill) {
        if (platform::ContainsNoCase(line, "Target Centers")) {
          if (line.find("100") != std::string::npos)
            size = {1, 0.068f};
          else if (line.find("75") != std::string::npos)
            size = {2, 0.054f};
          else if (line.find("50") != std::string::npos)
            size = {3, 0.0385f};
          continue;
        }
        if (raw.empty() || raw[0] != 'X') continue;
        float x = 0, y = 0;
        if (!ReadTarget(raw, x, y)) continue;
        const int32_t index = fixture->TPAdd(0, "", x, y, onSide, size.diameter);
        if (index >= 1) {
          fixture->SetTPFamily(index, size.family);
          ++added;
        }
      } else if (wiring) {
        const int32_t count = gfDRGetSpaceDelimitedParams(line, words, false);
        float x = 0, y = 0;
        if (count < 5 || !MilsToInches(words[1], x) || !MilsToInches(words[2], y)) continue;
        int32_t index = fixture->FindTestPoint(x, y, onSide);
        if (index < 1) {
          // A probe without a drilled target gets its test point here, named and numbered.
          index = fixture->TPAdd(0, "", x, y, onSide, size.diameter);
          if (index < 1) continue;
          fixture->SetTPFamily(index, 1);
          ++added;
        }
        fixture->SetTPName(index, words[0]);
        const std::string number = words[0].size() > 1 ? words[0].substr(1) : std::string();
        int32_t value = 0;
        if (platform::TryParseInteger(number, value)) fixture->SetTPNumber(index, value);
      }
    }
  }
  reader->CloseFile();
  return true;
}

}  // namespace qdr
