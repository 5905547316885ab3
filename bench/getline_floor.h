#pragma once
// The floor an import is measured against: the same file read line by line with std::getline.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace quorvex::bench {

inline void TimeGetlineFloor(benchmark::State& state, const std::string& path) {
  std::error_code ec;
  const auto size = path.empty() ? 0 : std::filesystem::file_size(path, ec);
  if (path.empty() || ec) {
    state.SkipWithError("sample file not found");
    return;
  }
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.size();
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

}  // namespace quorvex::bench
