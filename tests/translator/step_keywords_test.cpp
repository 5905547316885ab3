/*
 * Checks how gfParseStepLine splits a step line into a two-letter code, a key and the matched
 * keyword.
 */
#include <gtest/gtest.h>

#include <string>

#include "translator/jobs/step_keywords.h"

namespace ventrix {
namespace {

TEST(StepKeywords, CodesAndKeysOfStepLines) {
  struct Case {
    const char* line;
    const char* code;
    const char* key;
    const char* keyword;
  };
  // Keywords match as prefixes, whatever their case: "Loading 5" is Load with key "ing 5".
  // PopUpMessage also drops the character after it, so "Hello" loses its H. A colon ends the key.
  // Unmatched lines, including a bare "Job", give NC with the whole line as key.
  const Case cases[] = {
      {"   RunTemplate Parts", "RT", "Parts", "RunTemplate"},
      {"TemplateRules X", "TR", "X", "TemplateRules"},
      {"Loading 5", "LL", "ing 5", "Load"},
      {"Group", "GP", "", "Group"},
      {"Prompt PF3: done", "PF", "PF3", "Prompt"},
      {"Job", "NC", "Job", ""},
      {"Job JB2", "JB", "JB2", "Job"},
      {"PopUpMessage Hello", "PM", "Hello", "PopUpMessage"},
      {"PopUpMessageHello", "PM", "ello", "PopUpMessage"},
      {"PopUpMessage", "PM", "", "PopUpMessage"},  // nothing after the keyword: no key, no failure
      {"MakeLayers anything", "ML", "", "MakeLayers"},
      {"Unknown Step", "NC", "Unknown Step", ""},
      {"RunSQL Loading", "RS", "Loading", "RunSQL"},
      {"searchfile SR2", "SR", "file SR2", "search"},
      {"RunJob SJ3", "RJ", "SJ3", "RunJob"},
      {"PrimaryStep", "JS", "", "PrimaryStep"},
      {"DeleteFromDatabase DD1", "DD", "DD1", "DeleteFromDatabase"},
  };
  for (const Case& c : cases) {
    // The key starts as "old" so that rows expecting an empty key prove it was overwritten.
    std::string key = "old", keyword;
    EXPECT_EQ(gfParseStepLine(c.line, key, &keyword), c.code) << c.line;
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(keyword, c.keyword) << c.line;
  }
}

}  // namespace
}  // namespace ventrix
