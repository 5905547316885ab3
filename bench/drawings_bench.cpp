// Texts drawn on the Qt raster surface, fault markers drawn and found, and the graphic editor's
// select, cut and undo over a layer of a million records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/dxf_entity_draw.h"
#include "boardlib/drawings/dxf_reader.h"
#include "boardlib/drawings/dxf_writer.h"
#include "boardlib/drawings/faults.h"
#include "boardlib/drawings/hpgl_reader.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/editing/graphic_selection.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_file.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/ui/recording_surface.h"

namespace {

struct Sequence {
  uint32_t state = 12345;
  float Next(float limit) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) * static_cast<double>(limit) / 16777216.0);
  }
};

// 20,000 texts in 40 text objects over a 10 x 8 inch board, a quarter of them turned.
void BM_TextObjectsOnRaster(benchmark::State& state) {
  platform::QtRasterSurface surface(2000, 1600);
  surface.Scale(0, 8, 10, 0);
  qsb::TextObjects texts;
  Sequence seq;
  for (int o = 0; o < 40; ++o) {
    auto t = texts.Add("T" + std::to_string(o), "T" + std::to_string(o));
    t->SetFontHeight(0.05f + 0.002f * static_cast<float>(o));
    for (int i = 0; i < 500; ++i)
      t->AddText("R" + std::to_string(i), seq.Next(10), seq.Next(8), i % 4 == 0 ? 90.0f : 0.0f,
                 static_cast<int16_t>(1 + i % 9));
  }
  for (auto _ : state) {
    int16_t cancel = 0;
    texts.psDrawTextObjects(cancel, surface, true, 0, 0, 10, 8, qsb::qviSides::qvTop);
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_TextObjectsOnRaster)->Unit(benchmark::kMillisecond)->Iterations(2);

// A drawing of 200,000 records on 40 layers (lines and circle flashes) with 20,000 texts, drawn
// on the Qt raster surface.
void BM_DrawingOnRaster(benchmark::State& state) {
  platform::QtRasterSurface surface(2000, 1600);
  surface.Scale(0, 8, 10, 0);
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  Sequence seq;
  for (int i = 0; i < 95000; ++i) {
    const std::string layer = "L" + std::to_string(i % 40);
    if (i % 10 == 0) {
      text += "0\nCIRCLE\n8\n" + layer + "\n10\n" + std::to_string(seq.Next(10)) + "\n20\n" +
              std::to_string(seq.Next(8)) + "\n40\n0.02\n";
    } else {
      text += "0\nLINE\n8\n" + layer + "\n10\n" + std::to_string(seq.Next(10)) + "\n20\n" +
              std::to_string(seq.Next(8)) + "\n11\n" + std::to_string(seq.Next(10)) + "\n21\n" +
              std::to_string(seq.Next(8)) + "\n";
    }
  }
  for (int i = 0; i < 20000; ++i)
    text += "0\nTEXT\n8\nL" + std::to_string(i % 40) + "\n1\nR" + std::to_string(i) + "\n10\n" +
            std::to_string(seq.Next(10)) + "\n20\n" + std::to_string(seq.Next(8)) + "\n40\n0.06\n";
  text += "0\nENDSEC\n0\nEOF\n";
  qsb::DXFWorkTables tables;
  qsb::gsReadDXFText(text, tables);
  qsb::Drawing drawing;
  drawing.psBuildDXFDrawing(tables);
  drawing.SetVisible(true);
  size_t records = drawing.pfGraphics().lines.size();
  for (const auto& layer : drawing.Layers()) records += layer->pfGraphics().lines.size();
  for (auto _ : state) {
    int16_t cancel = 0;
    drawing.psDrawDrawing(cancel, surface, 1, true, 0, 0, 10, 8);
  }
  state.counters["records"] = static_cast<double>(records);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records));
}
BENCHMARK(BM_DrawingOnRaster)->Unit(benchmark::kMillisecond)->Iterations(2);

// 10,000 markers drawn (recording surface) and found at 10,000 points.
void BM_FaultMarkers(benchmark::State& state) {
  qsb::Faults faults;
  faults.SetVisible(true);
  faults.SetMaxCount(50);
  faults.SetMaxSize(0.1f);
  faults.SetMinSize(0.01f);
  Sequence seq;
  for (int i = 0; i < 10000; ++i) {
    auto f = faults.Add("F" + std::to_string(i));
    f->SetX(seq.Next(10));
    f->SetY(seq.Next(8));
    f->SetCount(1 + static_cast<int32_t>(seq.Next(60)));
    f->SetSide(qsb::qviSides::qvTop);
  }
  platform::RecordingSurface surface(1000, 800);
  for (auto _ : state) {
    surface.ClearCalls();
    int16_t cancel = 0;
    faults.psDrawFaults(cancel, surface, true, qsb::qviSides::qvTop, 0, 0, 10, 8);
    int found = 0;
    for (int i = 0; i < 10000; ++i)
      if (faults.Find(seq.Next(10), seq.Next(8), qsb::qviSides::qvTop)) ++found;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FaultMarkers)->Unit(benchmark::kMillisecond)->Iterations(2);

// A layer of 1,000,000 records (polylines of 9 draws and flashes under two apertures): one
// select in an area, one cut, one undo.
void BM_EditorSelectCutUndo(benchmark::State& state) {
  qsb::LineArray lines;
  lines.reserve(1000000);
  Sequence seq;
  while (lines.size() < 1000000) {
    lines.push_back({0, 0, 8192 + static_cast<int32_t>(lines.size() % 2), 0, 0});
    const float x = seq.Next(10), y = seq.Next(8);
    lines.push_back({x, y, qsb::pen::kMove, 0, 0});
    for (int k = 1; k <= 9; ++k) lines.push_back({x + 0.01f * k, y, qsb::pen::kDraw, 0, 0});
    lines.push_back({seq.Next(10), seq.Next(8), qsb::pen::kFlash, 0, 0});
  }
  for (auto _ : state) {
    qsb::SelectionList list(1, 0);
    qsb::gsSelectLinesInArea(lines, list, true, true, 2, 2, 8, 6);
    qsb::gsCutSelectedLines(lines, list, true, true);
    qsb::gsUndoLineCuts(lines);
    state.counters["listed"] = static_cast<double>(list.size());
  }
}
BENCHMARK(BM_EditorSelectCutUndo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sample folder: $QUORVEX_SHARED_DATA, else ../shared/data beside the source tree.
std::string SampleFile(const std::string& relative) {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  const std::filesystem::path base =
      env ? std::filesystem::path(env)
          : std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "shared" / "data";
  return (base / relative).string();
}

// The file read as the drawing's load reads it: from the disk (the file's reading is part of
// what the user waits for), then made into the drawing or the layer's records.
void ReadSample(benchmark::State& state, const std::string& relative, bool dxf) {
  const std::string path = SampleFile(relative);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    state.SkipWithError("sample file not found");
    return;
  }
  const auto size = static_cast<int64_t>(std::filesystem::file_size(path, ec));
  for (auto _ : state) {
    if (dxf) {
      qsb::DXFWorkTables tables;
      qsb::gsReadDXF(path, tables);
      qsb::Drawing drawing;
      drawing.psBuildDXFDrawing(tables);
      benchmark::DoNotOptimize(drawing.Layers().Count());
    } else {
      qsb::CircuitBoard board;
      qsb::LineArray lines;
      qsb::TextObjects texts;
      qsb::gsLoadHPGL(path, lines, board, texts, {});
      benchmark::DoNotOptimize(lines.size());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

void BM_ReadDXFSample(benchmark::State& state) { ReadSample(state, "dxf/kicad9-video/video-B_Cu.dxf", true); }
BENCHMARK(BM_ReadDXFSample)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadHPGLSample(benchmark::State& state) {
  ReadSample(state, "hpgl/kicad6-video/video-GND_layer.plt", false);
}
BENCHMARK(BM_ReadHPGLSample)->Unit(benchmark::kMillisecond)->Iterations(3);

// Generated DXF of state.range(0) LINEs on 200 layers: the time per entity must not grow.
void BM_ReadGeneratedDXF(benchmark::State& state) {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (int64_t i = 0; i < state.range(0); ++i)
    text += "0\nLINE\n8\nL" + std::to_string(i % 200) + "\n10\n" + std::to_string(i % 1000) +
            ".5\n20\n1.25\n11\n2.5\n21\n3.75\n";
  text += "0\nENDSEC\n0\nEOF\n";
  for (auto _ : state) {
    qsb::DXFWorkTables tables;
    qsb::gsReadDXFText(text, tables);
    qsb::Drawing drawing;
    drawing.psBuildDXFDrawing(tables);
    benchmark::DoNotOptimize(drawing.Layers().Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadGeneratedDXF)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A DXF of under 3 KB whose blocks hold only INSERTs, each inserting the next twice, state.range(0)
// levels deep: the build must stop at the output budget, not walk 2^levels INSERTs.
void BM_BuildInsertOnlyDXFBlocks(benchmark::State& state) {
  const int64_t depth = state.range(0);
  std::string text = "0\nSECTION\n2\nBLOCKS\n";
  for (int64_t i = 0; i < depth; ++i) {
    const std::string next = i + 1 < depth ? "B" + std::to_string(i + 1) : "NONE";
    text += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n10\n0\n20\n0\n";
    for (int k = 0; k < 2; ++k) text += "0\nINSERT\n2\n" + next + "\n10\n0\n20\n0\n";
    text += "0\nENDBLK\n";
  }
  text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
  qsb::DXFWorkTables tables;
  qsb::gsReadDXFText(text, tables);
  for (auto _ : state) {
    qsb::Drawing drawing;
    drawing.psBuildDXFDrawing(tables);
    benchmark::DoNotOptimize(drawing.pfGraphics().nextIndex);
  }
}
BENCHMARK(BM_BuildInsertOnlyDXFBlocks)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(2);

// 20,000 probes in four test-point sets written as the probes DXF file.
void BM_WriteProbesDXF(benchmark::State& state) {
  qsb::CircuitBoard board;
  Sequence seq;
  for (int s = 0; s < 4; ++s) {
    auto set = board.Fixtures()->Add("SET" + std::to_string(s), "SET" + std::to_string(s));
    for (int i = 1; i <= 5000; ++i) {
      set->TPAdd(i, "T" + std::to_string(i), seq.Next(10), seq.Next(8), qsb::qviSides::qvTop, 0);
      set->SetTPFamily(i, static_cast<int16_t>(1 + i % 9));
    }
  }
  for (auto _ : state) {
    platform::MemoryTextWriter out;
    qsb::gsWriteFixturesDXF(out, board, qsb::qviSides::qvTop, qsb::qviIncludeSelections::qvISAll,
                            qsb::qviMirror::qvMNone, 0, 0);
    benchmark::DoNotOptimize(out.Text().size());
  }
}
BENCHMARK(BM_WriteProbesDXF)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
