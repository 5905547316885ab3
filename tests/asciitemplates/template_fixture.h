#pragma once
// Helpers of the translator's tests: templates built from written lines, a compiled template
// described as text, and a run over a source file in place of the control's run frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "asciitemplates/core/cls_template.h"
#include "asciitemplates/core/rowlex_state.h"
#include "asciitemplates/core/source_reader.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"
#include "tests/asciitemplates/run_loop.h"
#include "tests/common/temp_folder.h"

namespace rowlex::testing {

// Lines as written in a template file: one "->" per level above 1; "Format:" and
// "Translation:" lines go to their own places.
inline void AddLines(clsTemplate& t, const std::vector<std::string>& lines) {
  for (std::string text : lines) {
    int16_t indent = 1;
    while (text.rfind("->", 0) == 0) {
      text.erase(0, 2);
      ++indent;
    }
    t.AddLine(text, indent);
  }
}

// The compiled items as "<type>:<text>@<group>", "!" after the group for NoInput.
inline std::string DescribeItems(const clsTemplate& t) {
  std::string out;
  for (const CompiledItem& it : t.CompiledTemplate) {
    if (it.ItemType == ItemTypes::itNone) continue;
    const char* code = "?";
    switch (it.ItemType) {
      case ItemTypes::itField: code = "F"; break;
      case ItemTypes::itVerb: code = "V"; break;
      case ItemTypes::itMatch: code = "M"; break;
      case ItemTypes::itColumn: code = "C"; break;
      case ItemTypes::itBrace: code = "B"; break;
      case ItemTypes::itParen: code = "P"; break;
      case ItemTypes::itVariable: code = "R"; break;
      case ItemTypes::itConcat: code = "&"; break;
      case ItemTypes::itAssign: code = "="; break;
      case ItemTypes::itPlus: code = "+"; break;
      case ItemTypes::itConstant: code = "K"; break;
      default: break;
    }
    if (!out.empty()) out += ' ';
    out += std::string(code) + ":" + it.Item + "@" + std::to_string(it.Group) + (it.NoInput ? "!" : "");
  }
  return out;
}

// Per compiled line: "A" anchored, "L" shares its lead, "-" neither; joined by ",".
inline std::string DescribeLines(const clsTemplate& t) {
  std::string out;
  for (int32_t l = 1; l <= t.CompiledLineCount; ++l) {
    const LineTableEntry& e = t.LineTable[l];
    std::string f = std::string(e.Anchored ? "A" : "") + (e.LeadShared ? "L" : "");
    if (l > 1) out += ',';
    out += f.empty() ? "-" : f;
  }
  return out;
}

inline std::vector<std::string> FieldNames(const clsTemplate& t) {
  std::vector<std::string> names;
  for (const FieldRecord& f : t.DataSet) names.push_back(f.Name);
  return names;
}

// The result rows the last run stored, each as its cells joined by "|".
inline std::vector<std::string> Rows(const clsTemplate& t) {
  std::vector<std::string> rows;
  for (int32_t r = 0; r <= t.CurrentRow; ++r) {
    std::string row;
    for (int32_t c = 0; c <= t.ResultsColumns; ++c) row += (c ? "|" : "") + t.Result(c, r);
    rows.push_back(row);
  }
  return rows;
}

// Files of the test's own in a scratch folder removed with the object.
class TempFolder {
 public:
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string file = (folder_.Path() / name).string();
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
      ADD_FAILURE() << "cannot write " << file;
      return file;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return file;
  }
  std::string Path() const { return folder_.Path().string(); }

 private:
  quorvex::test::TempFolder folder_{"rowlex_test"};
};

// Compiles the lines and runs them over the text (written to a file as it stands).
inline std::vector<std::string> RunText(clsTemplate& t, const std::vector<std::string>& lines,
                                        const std::string& text) {
  AddLines(t, lines);
  EXPECT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
  TempFolder folder;
  EXPECT_TRUE(RunOverFile(t, folder.Write("source.txt", text))) << t.ErrorMessage();
  return Rows(t);
}

// Each test starts from the headless services and a fresh translator state.
class RowlexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetServices();
    ResetState();
  }
  void TearDown() override {
    platform::ResetServices();
    ResetState();
  }
};

}  // namespace rowlex::testing
