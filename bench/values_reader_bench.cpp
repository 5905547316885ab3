// Engineering values read and written, and the block text reader over a large generated file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/base/eng_values.h"
#include "app/base/file_builder.h"

namespace {

// Times engineering-format numbers in both directions and the block reader on a 100 MB file.
// ComponentValues feeds both number benchmarks from a fixed seed, so they work on the same values;
// each is a mantissa from 1 up to 9.99 times a power of ten from -14 to 9, both ends included.
std::vector<float> ComponentValues(size_t n) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> exponent(-14, 9);
  std::uniform_real_distribution<float> mantissa(1.0f, 9.99f);
  std::vector<float> v(n);
  for (float& x : v) x = mantissa(rng) * std::pow(10.0f, static_cast<float>(exponent(rng)));
  return v;
}

void BM_EngValuesWrite1M(benchmark::State& state) {
  const auto values = ComponentValues(1000000);
  for (auto _ : state) {
    size_t total = 0;
    for (float v : values) total += qx::gfConvSngToEngFormat(v).size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_EngValuesWrite1M)->Unit(benchmark::kMillisecond);

void BM_EngValuesRead1M(benchmark::State& state) {
  std::vector<std::string> texts;
  // The texts are made by the writer before timing starts, and the "F" gives the reader a unit
  // letter after the number.
  for (float v : ComponentValues(1000000)) texts.push_back(qx::gfConvSngToEngFormat(v) + "F");
  for (auto _ : state) {
    float sum = 0;
    for (const auto& t : texts) sum += qx::gfConvEngFormatToSng(t);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EngValuesRead1M)->Unit(benchmark::kMillisecond);

// 100 MB of CAD-like lines with CR LF ends and a few tabs.
void BM_FileBuilder100MB(benchmark::State& state) {
  const auto path = (std::filesystem::temp_directory_path() / "quorvex_file_builder_bench.txt").string();
  {
    // Binary mode writes the CR LF ends unchanged on every platform.
    std::ofstream out(path, std::ios::binary);
    const std::string line = "PIN 12 PAD_R\t0.125000 -0.340000 TOP 0 0 \"U12\" \"GND_NET\"\r\n";
    for (size_t written = 0; written < 100u * 1000 * 1000; written += line.size()) out << line;
  }
  for (auto _ : state) {
    // A new reader for each pass starts at the top of the file; GetLines then refills the list
    // block by block until it returns false.
    qx::cFileBuilder fb;
    fb.OpenFile(path);
    std::vector<std::string> lines;
    size_t count = 0;
    while (fb.GetLines(lines)) count += lines.size();
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_FileBuilder100MB)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
