#pragma once
// A translation file of one job "A" whose step list is the primary step and one step, with the
// given lines inside that step's "Start Specific" block: for tests of a step block's reading
// through the job file reader.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ventrix::test {

// `keyword` is the step-list word and block description ("GetFormat"), `key` its key ("GF1").
inline void WriteOneStepJobFile(const std::filesystem::path& path, const std::string& keyword,
                                const std::string& key, const std::vector<std::string>& specific) {
  std::ofstream out(path, std::ios::binary);
  out << "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9\r\n"
      << "StartUpJob A\r\n\r\nStart Job A\r\n\r\nStart StepList\r\n  PrimaryStep JS1\r\n  " << keyword
      << " " << key << "\r\nEnd StepList\r\n\r\nStart " << keyword << " " << key
      << "\r\n   ShowAtRun False\r\n   Start Specific\r\n";
  for (const std::string& line : specific) out << "     " << line << "\r\n";
  out << "End " << keyword << "\r\n\r\nEnd Job\r\n";
}

}  // namespace ventrix::test
