// The translation engine: loading and saving a translation file of 100 jobs of 20 steps and
// 100 templates, and the 500-record preview of a 50 MB source file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/core/text_file.h"
#include "translator/editor/editor_lists.h"
#include "translator/files/file_helpers.h"
#include "translator/files/translation_file.h"
#include "translator/gerber/cls_layer.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/format_step.h"
#include "translator/steps/load_step.h"
#include "translator/ventrix.h"

namespace {

// Times the translation engine on loading and saving jobs, previewing and editing a source file,
// running a job, aligning drill points and parsing Gerber layers. Inputs are generated, in
// temporary files or in memory, except the Gerber samples, which are read from a data folder.
// Temporary names carry the process id, so two runs at once do not write over each other's files.
// The engine keeps its jobs, current job and current board in the one object behind
// ventrix::State(), so the benchmarks that fill it call ResetState to keep one from seeing what
// another left.
std::string TranslatorTempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("qvx_bench_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

// 100 jobs of 20 steps (a template step each), every block as the engine writes it.
std::string LargeTranslationFile() {
  // The two arrays run in parallel and are both indexed by s % 5, so their order must match: s = 1
  // gives "GetFormat GF1" and s = 5 gives "Prompt PF5".
  const char* kinds[] = {"Prompt", "GetFormat", "Load", "Search", "PopUpMessage"};
  const char* codes[] = {"PF", "GF", "LL", "SR", "PM"};
  std::string text =
      "Quorvex Systems Inc. Ventrix Data Translation System File, Version 2.4.9\r\nStartUpJob Job0\r\n";
  for (int j = 0; j < 100; ++j) {
    const std::string job = "Job" + std::to_string(j);
    text += "\r\nStart Job " + job + "\r\n\r\n\r\nStart StepList\r\n\r\n  RunTemplate RT1\r\n";
    // Nineteen lines here and the RunTemplate line above make the twenty steps. Every third line
    // gets the "->" prefix, as in "  ->Search SR3".
    for (int s = 1; s < 20; ++s)
      text += std::string("  ") + (s % 3 == 0 ? "->" : "") + kinds[s % 5] + " " + codes[s % 5] +
              std::to_string(s) + "\r\n";
    text += "\r\nEnd StepList\r\n\r\nStart PrimaryStep\r\n   StepName " + job +
            "\r\n\r\n   Heading A job\r\n   Example X Y\r\n   ShowAtRun False\r\n   OKToSkip False\r\nEnd "
            "PrimaryStep\r\n";
    text += "\r\nStart TemplateRules RT1\r\n   StepName T" + std::to_string(j) +
            "\r\n\r\n   ShowAtRun False\r\n   OKToSkip False\r\n   Start Specific\r\nEnd TemplateRules\r\n";
    // Goes through the same s values as the step list loop, so each key listed there has a block
    // here. Change the range or the key rule in both loops together.
    for (int s = 1; s < 20; ++s) {
      const std::string key = codes[s % 5] + std::to_string(s);
      text += std::string("\r\nStart ") + kinds[s % 5] + " " + key +
              "\r\n\r\n   ShowAtRun False\r\n   OKToSkip False\r\n   MarginHeading Note\r\n   MarginNote One "
              "line\r\n"
              "   Start Specific\r\n     Setting 1\r\nEnd " +
              kinds[s % 5] + "\r\n";
    }
    // The template's name repeats the StepName written in this job's TemplateRules block: job 7
    // has T7 in both places.
    text += "\r\nStart Template T" + std::to_string(j) +
            "\r\n\r\nFormat: Ref(Text,0),X(Double,Abs,2.54)\r\n\"[#]\"\r\nRef[11] X[25] "
            "Save\r\n->\"Sub\"\r\n\r\nEnd Template\r\n";
    text += "\r\nEnd Job\r\n";
  }
  return text;
}

void BM_TranslationFileLoadAndSave(benchmark::State& state) {
  const std::string path = TranslatorTempPath("jobs.gmj"), out = TranslatorTempPath("saved.gmj");
  // Written once before the loop, so neither generating the text nor writing it is part of the
  // measured time.
  platform::WriteWholeFile(path, LargeTranslationFile());
  for (auto _ : state) {
    // Each pass loads into an emptied state, so jobs do not pile up from pass to pass. The reset
    // is inside the timed loop, and dropping the previous 100 jobs counts in the result.
    ventrix::ResetState();
    if (!ventrix::gfLoadTranslationFile(path)) state.SkipWithError("load failed");
    ventrix::gsSaveTranslationFile(out);
  }
  ventrix::ResetState();
  std::filesystem::remove(path);
  std::filesystem::remove(out);
}
BENCHMARK(BM_TranslationFileLoadAndSave)->Unit(benchmark::kMillisecond);

void BM_SourcePreview500Of50MB(benchmark::State& state) {
  const std::string path = TranslatorTempPath("source.txt");
  {
    // Binary mode keeps the CR LF ends as they are. A line is 62 bytes, so the loop stops after
    // 845,626 whole lines, a few bytes past 50 MB, while 500 lines are only 31,000 bytes.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::string line = "R1234     10k       0603      12.3456   -45.6789  90.0   top\r\n";
    for (size_t written = 0; written < 50u * 1024 * 1024; written += line.size())
      std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
  for (auto _ : state) {
    // Forgets the path of the last loaded source, so that no pass starts with this file already
    // recorded as loaded.
    ventrix::State().loadedSourcePath.clear();
    if (!ventrix::gfLoadSourceFileList(path, 500)) state.SkipWithError("preview failed");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SourcePreview500Of50MB)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A job of 1,000 steps that do not wait: format steps, each run once.
void BM_JobOfThousandSteps(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ventrix::ResetState();
    // Created after the reset and destroyed at the end of the pass, before the next reset. Timing
    // has resumed by then, so the engine's teardown is measured along with the run.
    auto engine = std::make_unique<ventrix::Ventrix>();
    std::string key;
    auto job = ventrix::State().gJobs->Add("Bench", key);
    job->JobStep->ShowAtRun = false;
    for (int i = 0; i < 1000; ++i) {
      std::string type = "GF", stepKey;
      auto step = job->Steps().Add(type, job.get(), 1, stepKey);
      // With this flag and the job step's ShowAtRun both off, the run can go from step to step
      // with nobody there to answer.
      step->WaitBeforeRun = false;
      // Adding a step to the collection does not place it in the run order here; its key is also
      // inserted as a line after the last one, so the steps run in the order they were made.
      int32_t at = job->LastPosition() + 1;
      job->InsertLine(at, stepKey);
    }
    // RunJob takes no argument, so the job to run has to be set in the shared state first.
    ventrix::State().gCurrentJob = job;
    state.ResumeTiming();
    engine->RunJob();
    if (!ventrix::State().gJobsEnded) state.SkipWithError("the run did not end");
  }
  // The rate flag divides the steps by the elapsed seconds and the invert flag turns that into
  // seconds per step: 10 passes in 0.05 s are 200,000 steps a second, or 0.000005 s each, which is
  // 5 microseconds. The 1000 must follow the step count of the loop above.
  state.counters["us/step"] = benchmark::Counter(1000.0 * state.iterations(),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ventrix::ResetState();
}
BENCHMARK(BM_JobOfThousandSteps)->Unit(benchmark::kMillisecond);

void BM_SearchReplace50MB(benchmark::State& state) {
  const std::string path = TranslatorTempPath("replace.txt");
  std::string text;
  const std::string line = "R1234     10k       0603      12.3456   -45.6789  90.0   top\r\n";
  while (text.size() < 50u * 1024 * 1024) text += line;
  for (auto _ : state) {
    state.PauseTiming();
    // The replacement changes the file itself, so every pass needs the original text back;
    // otherwise a later pass would find no "top" left to replace. Rewriting, resetting and
    // scanning the line ends stay outside the measured time.
    platform::WriteWholeFile(path, text);
    ventrix::ResetState();
    ventrix::gsScanLineEnds(path);
    state.ResumeTiming();
    int32_t n = ventrix::gfSearchReplaceInFile(path, "top", "bottom", 3, 1, 0);
    benchmark::DoNotOptimize(n);
  }
  // Counts the bytes of the original text, not of the result, which grows by three bytes for each
  // "top" made "bottom".
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
  std::filesystem::remove(path);
  ventrix::ResetState();
}
BENCHMARK(BM_SearchReplace50MB)->Unit(benchmark::kMillisecond);

}  // namespace

// Aligning 20,000 drill points, shifted by (1.0, -0.5), to a board of 60,000 pads.
static void BM_AlignDrillPointsToPads(benchmark::State& state) {
  auto board = std::make_shared<qsb::CircuitBoard>();
  std::string key;
  auto layer = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTOther, "Top", &key);
  layer->SetLayerType(qsb::qviLayerTypes::qvLTTrace);
  std::vector<ventrix::DrillPoint> points;
  for (int i = 0; i < 60000; ++i) {
    // Pads fill 400 columns by 150 rows: pad 401 is in column 1, row 1, at (0.525, 0.55). The
    // drill shift equals 40 columns and 10 rows, so many shifted points lie over a pad that is not
    // their own.
    const float x = 0.5f + 0.025f * static_cast<float>(i % 400),
                y = 0.5f + 0.05f * static_cast<float>(i / 400);
    layer->pfAddPad(x, y, 1, 0, 0, 0, 0, "", "", 0, 0);
    if (i % 3 == 0) points.push_back(ventrix::DrillPoint{x + 1.0f, y - 0.5f, 1});
  }
  for (auto _ : state) {
    ventrix::clsLoad load;
    // Each pass aligns its own copy, so it starts from the shifted points whatever the pass before
    // did to its copy. Copying the 20,000 points is part of the time.
    load.DrillPoints = points;
    load.AlignDrillPointsToPads(*board);
    benchmark::DoNotOptimize(load.DrillPoints.front().X);
  }
}
BENCHMARK(BM_AlignDrillPointsToPads)->Unit(benchmark::kMillisecond);

// The engine's Gerber layer parse of a KiCad inner layer with zones (In1_Cu.g1) and of the
// gerbv example "hellboard.front.gbr"; bytes per second of the file.
static void BM_GerberLayerParse(benchmark::State& state, const char* sample) {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  // Without the environment variable the path is relative to the working directory, so the sample
  // is found only when the program starts in a folder beside "shared".
  const std::string path = std::string(env ? env : "../shared/data") + "/gerber/" + sample;
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("sample file not found (set QUORVEX_SHARED_DATA)");
    // SkipWithError only marks the benchmark; the return is what keeps the code below from asking
    // for the size of a file that does not exist.
    return;
  }
  auto& st = ventrix::State();
  st.gProduct = std::make_shared<qsb::Product>();
  for (auto _ : state) {
    // A new board, format and layer list for every pass keep the objects of one parse from adding
    // to the next. The product is made once and shared by all passes.
    st.gCircuitBoard = std::make_shared<qsb::CircuitBoard>();
    st.gCurrentFormat = std::make_shared<ventrix::clsFormat>();
    ventrix::colLayers layers;
    auto layer = layers.Add("L");
    layer->LayerPath = path;
    int16_t error = 0;
    benchmark::DoNotOptimize(layer->ParseLayer(layer->LayerID, error));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
  ventrix::ResetState();
}
// The second argument only labels the case in the report; the third is passed to the function as
// its sample path below the gerber folder.
BENCHMARK_CAPTURE(BM_GerberLayerParse, In1_Cu, "kicad9-video/gerber/video-In1_Cu.g1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GerberLayerParse, hellboard_front, "gerbv-examples/hellboard/hellboard.front.gbr")
    ->Unit(benchmark::kMillisecond);
