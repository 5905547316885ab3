// The 3070 panel: the BOARDS list of the board file into the 3070 board table, and the probe and
// hold-down plates of the fixture kind and size.
#include <cmath>
#include <limits>

#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/core/value_texts.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "cadreader/cv3070/cv3070_text.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::cv3070 {

namespace {
constexpr int kScanBlocks = 6;  // a BOARDS statement must begin within the file's first blocks
constexpr float kOriginX = 0.1889f;
constexpr float kOriginY = 8.5275f;

// Carriage returns are dropped wherever they stand, so that in a file with CRLF line ends the last
// character tested for ';' is the real one.
std::string Cleaned(const std::string& raw) {
  std::string out;
  for (char ch : platform::TrimBlanks(raw))
    if (ch != '\r') out += ch;
  return out;
}
}  // namespace

bool ScanFor3070BoardsStatement(int16_t /*fileNumber*/) {
  DRImportContext& c = ImportContext();
  // Cleared before the reader is checked, so a scan that fails leaves an empty table and not the
  // boards of an earlier import.
  c.boards3070.clear();
  auto reader = c.gFileReader;
  if (!reader) return false;
  bool seen = false;
  std::vector<std::string> lines;
  // The list is read to its end, however many blocks it takes; only its start must come early.
  for (int block = 0; (seen || block < kScanBlocks) && reader->GetLines(lines); ++block) {
    for (const std::string& raw : lines) {
      const std::string line = Cleaned(raw);
      if (line.empty() || line[0] == '!') continue;
      const bool statement = line.back() == ';';
      if (!seen) {
        if (!statement && text::IsBoardsLine(line)) seen = true;
        continue;
      }
      // The list has no closing keyword: the first line without a final ';' that is neither blank
      // nor a comment ends it.
      if (!statement) {
        reader->CloseFile();
        return true;
      }
      std::vector<std::string> words;
      // The ';' is cut off first, so "2 LEFT;" gives the words "2" and "LEFT" and the name stays
      // free of it.
      const int32_t n = gfDRGetSpaceDelimitedParams(line.substr(0, line.size() - 1), words, false);
      if (n < 2) continue;
      const double number = platform::RoundHalfEven(pfLeadingNumber(words[0]));
      // Tested before the cast, because converting a value outside the int16_t range is undefined.
      if (!std::isfinite(number) || number < std::numeric_limits<int16_t>::min() ||
          number > std::numeric_limits<int16_t>::max()) {
        gsDRLogWarning("Board file", "BOARDS", line);  // a board number beyond 16 bits
        continue;
      }
      DR3070Board entry;
      entry.Instance = static_cast<int16_t>(number);
      entry.Name = words[1];
      c.boards3070.push_back(entry);
    }
  }
  reader->CloseFile();
  // A list that runs to the end of the file still counts, even when it held no usable entry.
  return seen;
}

// Overwrites the first parameter that contains the name in any letter case and appends one only
// when none does, so repeated calls keep a single entry. Parameters count from 1.
void psSetFixtureSizeParameter(qsb::Product& product, const std::string& size) {
  const std::string text = "FixtureSize|" + size;
  for (int32_t i = 1; i <= product.ParameterCount(); ++i)
    if (platform::ContainsNoCase(product.Parameters(i), "FixtureSize")) {
      product.SetParameters(i, text);
      return;
    }
  product.SetParameters(product.ParameterCount() + 1, text);
}

void Add3070Fixture(std::string fixtureType, std::string fixtureSize) {
  DRImportContext& c = ImportContext();
  if (!c.gProduct) return;
  qsb::Product& product = *c.gProduct;
  // These start values are the FULL plate, so only the two bank sizes need to change them.
  float width = 30.1f, height = 18.0f, offsetX = 0;
  const bool known =
      platform::EqualsNoCase(fixtureType, "EXPRESS") || platform::EqualsNoCase(fixtureType, "CASSETTE");
  // The banks halve the plate of 30.1: BANK1 runs from 15.05 to 30.1 and BANK2 from 0 to 15.05.
  // Sizes are compared with letter case, types without.
  if (known && fixtureSize == "BANK1") {
    width = 15.05f, offsetX = 15.05f;
  } else if (known && fixtureSize == "BANK2") {
    width = 15.05f;
  } else if (!(known && fixtureSize == "FULL")) {
    // One unknown value replaces both: "CASSETTE" with an unknown size becomes EXPRESS and FULL.
    fixtureType = "EXPRESS", fixtureSize = "FULL";
  }
  if (auto probe = gfDRAddProbePlate(product, width, height, offsetX, 0)) {
    probe->SetTag(fixtureType + "|" + fixtureSize);
    // The datum moves with the plate: 0.1889 for FULL and BANK2, 15.2389 for BANK1.
    probe->SetXDatum(offsetX + kOriginX);
    probe->SetYDatum(kOriginY);
  }
  if (auto hold = gfDRAddHoldDownPlate(product, width, height, offsetX, 0)) {
    hold->SetXDatum(offsetX + kOriginX);
    hold->SetYDatum(kOriginY);
  }
  // From here on the values are those after the fallback, so parameter, import state and probe
  // plate tag agree.
  psSetFixtureSizeParameter(product, fixtureSize);
  c.fixtureType3070 = fixtureType;
  c.fixtureSize3070 = fixtureSize;
}

}  // namespace qdr::cv3070
