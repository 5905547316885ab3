// The shared line reader over a 50 MB CAD-like text file, line by line and chunk by chunk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cadreader/core/file_reader.h"

namespace {

// A 50 MB file of GenCAD-like lines with CR LF ends, made once per process under a unique name.
class LineReaderSampleFile {
 public:
  LineReaderSampleFile() {
    path_ =
        (std::filesystem::temp_directory_path() / ("qdr_line_bench_" + std::to_string(::getpid()) + ".cad"))
            .string();
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    // Leaves the size at 0 and no file behind; the benchmarks then report the failed open.
    if (!f) return;
    std::string block;
    for (int i = 0; i < 1000; ++i)
      block += "PIN " + std::to_string(i) + " PAD_" + std::to_string(i % 37) +
               " 1.2345 -6.789 TOP 0 0\tNET_" + std::to_string(i * 7) + "\r\n";
    // Whole blocks only, so the file ends on a complete line and may be slightly larger than
    // kSize. Size() returns the running total, not the constant.
    while (size_ < kSize) {
      std::fwrite(block.data(), 1, block.size(), f);
      size_ += static_cast<int64_t>(block.size());
    }
    std::fclose(f);
  }
  ~LineReaderSampleFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }
  int64_t Size() const { return size_; }

 private:
  static constexpr int64_t kSize = 50LL * 1024 * 1024;
  std::string path_;
  int64_t size_ = 0;
};

// Both benchmarks share the file. It is written at the first call, before any timed loop, and
// removed at process exit.
const LineReaderSampleFile& Sample() {
  static LineReaderSampleFile file;
  return file;
}

void BM_LineReaderGetLine(benchmark::State& state) {
  const LineReaderSampleFile& file = Sample();
  for (auto _ : state) {
    // A new reader in each pass starts again at the top of the file, so opening it is part of the
    // figure.
    qdr::cFileReader reader;
    if (reader.OpenFile(file.Path()) == 0) state.SkipWithError("sample file not written");
    std::string line;
    int64_t lines = 0;
    while (reader.GetLine(line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_LineReaderGetLine)->Unit(benchmark::kMillisecond);

void BM_LineReaderGetLines(benchmark::State& state) {
  const LineReaderSampleFile& file = Sample();
  for (auto _ : state) {
    qdr::cFileReader reader;
    if (reader.OpenFile(file.Path()) == 0) state.SkipWithError("sample file not written");
    // One vector serves all chunks of a pass; its size is added after each successful call.
    std::vector<std::string> lines;
    int64_t count = 0;
    while (reader.GetLines(lines)) count += static_cast<int64_t>(lines.size());
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
}
BENCHMARK(BM_LineReaderGetLines)->Unit(benchmark::kMillisecond);

}  // namespace
