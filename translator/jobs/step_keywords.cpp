/*
 * Turns a step-list line into a two-letter step code and a key, and a code back into its keyword,
 * with one table serving both ways. Parsing trims the line, drops everything from the first colon
 * on and takes the first row whose word begins the text, ignoring case. Nothing is kept between
 * calls.
 */
#include "translator/jobs/step_keywords.h"

#include <array>
#include <string_view>

#include "platform/core/text_compare.h"

namespace ventrix {
namespace {

struct Keyword {
  std::string_view word;
  const char* code;
  size_t cut;  // characters cut before the key; npos: the key is always empty
};

constexpr size_t kNoKey = std::string_view::npos;

// The first match wins, so a word that begins another one must stand after it. A word ending in a
// blank needs that blank in the line: "Jobs" is not taken for "Job ". The array size must equal
// the number of rows, since a spare row would hold a null code that gfStepKeyword compares
// against.
constexpr std::array<Keyword, 29> kKeywords{{
    {"RunTemplate", "RT", 11},
    {"PrimaryStep", "JS", 11},
    {"TemplateRules", "TR", 13},
    {"Job ", "JB", 3},
    {"RunSQL ", "RS", 6},
    {"MakeTable ", "MT", 9},
    {"DeleteTable ", "DT", 11},
    {"ClearResults ", "CR", 12},
    {"MakeLayers", "ML", kNoKey},
    {"Prompt ", "PF", 6},
    {"GetFormat", "GF", 9},
    {"Selection", "SJ", 9},
    {"RunJob", "RJ", 6},
    {"Load", "LL", 4},
    {"Search", "SR", 6},
    {"Group", "GP", 5},
    {"FileIncludesString", "FI", 18},
    {"SaveToDatabase", "SD", 14},
    {"MoveDataFromTable", "MD", 17},
    {"ViewDatabase", "VW", 12},
    {"PrintReport", "PR", 11},
    {"RenameRecords", "RR", 13},
    {"PlaceProbes", "PP", 11},
    {"NumberProbes", "NP", 12},
    {"ProbeSpacing", "PU", 12},
    {"DefineTestHeads", "TH", 15},
    {"Components", "CP", 10},
    {"PopUpMessage", "PM", 13},
    {"DeleteFromDatabase", "DD", 18},
}};

}  // namespace

std::string gfParseStepLine(const std::string& line, std::string& key, std::string* keyword) {
  // This is a view into `line`, so `key` must be a different string: it is written before the
  // keyword is copied from the view.
  std::string_view kept = platform::TrimBlanks(line);
  size_t colon = kept.find(':');
  if (colon != std::string_view::npos) kept = kept.substr(0, colon);
  for (const Keyword& k : kKeywords) {
    // "RunSQL Parts: note" is kept as "RunSQL Parts"; cut 6 leaves " Parts", giving key "Parts",
    // keyword "RunSQL" and code "RS".
    if (!platform::StartsWithNoCase(kept, k.word)) continue;
    // "PopUpMessage" cuts one character more than its length; a line holding the keyword alone
    // has no key rather than failing.
    key = k.cut == kNoKey || k.cut >= kept.size() ? std::string()
                                                  : std::string(platform::TrimBlanks(kept.substr(k.cut)));
    if (keyword) *keyword = std::string(platform::TrimBlanks(kept.substr(0, k.word.size())));
    return k.code;
  }
  key = std::string(platform::TrimBlanks(kept));
  if (keyword) keyword->clear();
  return "NC";
}

std::string gfStepKeyword(const std::string& code) {
  for (const Keyword& k : kKeywords)
    if (code == k.code) return std::string(platform::TrimBlanks(k.word));
  return {};
}

}  // namespace ventrix
