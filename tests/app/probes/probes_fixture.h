#pragma once
// A fresh program per test (settings in a temporary folder, scripted prompts) with the probe
// library at its start-up defaults, and helpers to write and read its texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/probes/probe_library_state.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {

class ProbesTest : public ShellTest {
 public:
  // The trimmed lines of a text, as the program's readers get them.
  static std::vector<std::string> Lines(const std::string& text) {
    platform::MemoryTextReader reader(text);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(std::string(platform::TrimBlanks(line)));
    return lines;
  }
  // The expected file; with QUORVEX_UPDATE_GOLDEN set the actual text is written there first.
  static std::string Golden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(QUORVEX_TEST_DATA) + "/probes/" + name;
    if (std::getenv("QUORVEX_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << actual;
    return ReadFile(path);
  }
  std::string WriteFileForTest(const std::string& name, const std::string& text) {
    return WriteFile(name, text);
  }
  static ProbeParameters& Params() { return ProbeLib().params; }
  static ProbeLibraryTables& Tables() { return ProbeLib().tables; }
};

}  // namespace qx::test
