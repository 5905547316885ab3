#pragma once
// The prompt step: asks for the job's input (a template source, a report file, Gerber layer
// files, drill files, a database, a read-me file or aperture files), keeps the layer and drill
// lists that the load step reads, and publishes them when it runs.
#include <cstdint>
#include <string>
#include <vector>

#include "translator/files/text_helpers.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/step_kind.h"

namespace ventrix {

class clsPrompt final : public StepKind {
 public:
  clsPrompt();
  ~clsPrompt() override;

  // 0 Template Source, 1 NRVL Database, 2 Report File, 3 Layers, 4 Drill, 5 Access Database,
  // 6 Read Me File, 7 Apertures.
  int16_t PromptType = 0;
  std::string PromptTitle;
  std::string DefaultExtension;
  std::string BrowseExample;
  std::string LineDelimiter;
  bool ShowSourceAtRun = true;
  bool SingleFileView = true;
  std::string DefaultDir;
  std::string ResultPath;
  std::string ResultTitle;

  // Layer rows (1-based; never fewer than one row).
  std::string LayerPath(int32_t row) const;
  void SetLayerPath(int32_t row, const std::string& path);
  std::string LayerTitle(int32_t row) const;
  void SetLayerTitle(int32_t row, const std::string& title);
  std::string LayerSort(int32_t row) const;
  void SetLayerSort(int32_t row, const std::string& sort);
  std::string LayerArrayType(int32_t row) const;
  void SetLayerArrayType(int32_t row, const std::string& type);
  std::string LayerPolarity(int32_t row) const;
  void SetLayerPolarity(int32_t row, const std::string& polarity);
  // 0 for a list whose only row has no path.
  int32_t LayersCount() const;
  // 0-based index; false beyond the last row.
  bool DeleteLayerPath(int32_t index);

  // Drill rows (1-based; never fewer than one row).
  std::string DrillPath(int32_t row) const;
  void SetDrillPath(int32_t row, const std::string& path);
  std::string DrillName(int32_t row) const;
  void SetDrillName(int32_t row, const std::string& name);
  std::string DrillFromLayer(int32_t row) const;
  void SetDrillFromLayer(int32_t row, const std::string& layer);
  std::string DrillToLayer(int32_t row) const;
  void SetDrillToLayer(int32_t row, const std::string& layer);
  std::string DrillPlated(int32_t row) const;
  void SetDrillPlated(int32_t row, const std::string& plated);
  // 0 for a list whose only row has no name.
  int32_t DrillFileCount() const;
  bool DeleteDrillPath(int32_t index);

  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter& out) override;
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;
  // One line of the step block: true when it set a field (see Load).
  bool AddLine(const std::string& promptLine, int16_t& loadError, bool& browseExampleLines);

  // The open dialog; the chosen path, or "" when cancelled.
  std::string PromptForFile();
  // The panel's Browse (append false) and Append buttons; 0 or an error number.
  int16_t SelectFiles(bool append);
  void LayerDoubleClick(const std::string& path);
  void DrillDoubleClick();
  void LayerClick();
  void LoadAllInDir();
  void FillLayersArray();
  void ClearLayers();
  void ClearDrill();
  void FillBrowseExample();
  std::string DefaultLayerSort() const;

  const std::vector<PromptLayer>& LayerRows() const { return layers_; }
  const std::vector<PromptDrill>& DrillRows() const { return drills_; }

  // The marker path of a row that stands for a layer the board already has.
  static constexpr const char* kLayerLoaded = "** Layer Loaded **";

 private:
  std::vector<PromptLayer> layers_;
  std::vector<PromptDrill> drills_;
  void SetRunLine(clsStep& step, int32_t index, const std::string& text);
};

}  // namespace ventrix
