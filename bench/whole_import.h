#pragma once
// One whole import of a file, as a user waits for it: from the reader's start to the board ready.
// Setting up the reader and releasing the imported product are left out of the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"

namespace quorvex::bench {

struct WholeImportOptions {
  bool noProgress = false;  // the reader's progress events off
};

// Runs the registered reader with the key on the file once, inside a running timing; false (the
// benchmark's error set) when the reader is missing or the import gives no single board.
inline bool TimeWholeImport(benchmark::State& state, const char* readerKey, const std::string& path,
                            WholeImportOptions options = {}) {
  state.PauseTiming();
  qdr::ResetImportContext();
  auto root = std::make_unique<qdr::QuorvexDataReader>();
  auto product = std::make_shared<qsb::Product>();
  root->SetProduct(product);
  auto reader = root->CADReaders().Item(readerKey);
  if (!reader) {
    state.SkipWithError((std::string("no reader ") + readerKey).c_str());
    state.ResumeTiming();
    return false;
  }
  reader->SetFilePath(1, path);
  if (options.noProgress) reader->SetfbvNoProgress(true);
  state.ResumeTiming();
  const bool ok = reader->Run();
  state.PauseTiming();
  const bool oneBoard = ok && product->CircuitBoards().Count() == 1;
  if (!oneBoard) state.SkipWithError("import failed");
  reader.reset();
  product.reset();
  root.reset();
  state.ResumeTiming();
  return oneBoard;
}

// Times `once(path)` per iteration and reports the file's bytes; skips when the file is missing
// and marks the error when a pass fails.
template <typename ReadOnce>
void TimeFilePasses(benchmark::State& state, const std::string& path, ReadOnce once) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    state.SkipWithError("sample file not found");
    return;
  }
  for (auto _ : state)
    if (!once(path)) state.SkipWithError("file not read");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

}  // namespace quorvex::bench
