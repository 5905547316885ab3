#pragma once
// The save steps ("SaveToDatabase", "RenameRecords", "MoveDataFromTable"): the result records of
// a template mapped onto the fields of a destination of the board model, built into typed
// records and handed to the current board and product (pad shapes and drill sizes).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "translator/jobs/step_kind.h"

namespace qsb {
class Layer;
}

namespace ventrix {

class colLayers;
class colSaveLayer;

struct SaveFieldMap {
  std::string DBField, TemplateField, FieldTranslation;
};
struct SavePartRecord {
  std::string PartName, Description, Package, BOMReference, Rating, Tolerance, Value, Device, Rename;
  float Rotation = 0, XCenter = 0, YCenter = 0;
  int32_t Side = 0;
};
struct SaveNetRecord {
  std::string NetName, PartName, Pin, PadRef;
  float X = 0, Y = 0, PadAngle = 0;
  int16_t Side = 0;
};
struct SaveTestPointRecord {
  std::string PinName, NetName, ProbeName, PartNumber, Location, Wiring, Block, Spring;
  int32_t PinNumber = 0, Side = 0;
  float X = 0, Y = 0, Diameter = 0;
};
struct SavePadRecord {
  std::string LayerName, PadRef, Shape;
  int32_t Code = 0;
  float Width = 0, Height = 0, Rotation = 0, XOffset = 0, YOffset = 0;
  int16_t LayerID = 0;
};
struct SaveDrillSizeRecord {
  int32_t Tool = 0;
  float Diameter = 0;
  bool Plated = false;
};
struct SaveTraceRecord {
  std::string Layer, Net, PadRef, Side;
  float PadAngle = 0, SX = 0, SY = 0, Width = 0;
  int16_t LayerNumber = 0;
};
struct SaveViaRecord {
  std::string Net, PadRef;
  float X = 0, Y = 0, PadAngle = 0;
};
struct SaveRenameRecord {
  std::string Name, NewName;
};
struct SaveTranslationError {
  std::string TemplateField, DBField;
  int32_t Row = 0;
  std::string Value, FieldType;
};

struct WindowControl;

class clsSaveToDB final : public StepKind {
 public:
  std::string SourceName;
  int32_t SaveType = 0;
  bool RenameRecords = false;
  int16_t SourceType = 0;
  int32_t OverwriteWarning = 0;
  std::string GroupName, FixtureName;
  bool cbvShiftedNetlist = false;

  clsSaveToDB() { DimArrays(); }

  // Two layer collections the step offers, each made empty on its first read; no operation of the
  // step uses them.
  colLayers& Layers();
  void SetLayers(std::shared_ptr<colLayers> layers) { layers_ = std::move(layers); }
  colSaveLayer& SaveLayers();
  void SetSaveLayers(std::shared_ptr<colSaveLayer> layers) { saveLayers_ = std::move(layers); }

  bool Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
            int16_t& loadError) override;
  void Save(platform::TextWriter& out) override;
  void Show(clsStep& step) override;
  bool Run(clsStep& step) override;
  void EndStepClass() override { DimArrays(); }

  // The destination fields of a save type (normal mode), in list order.
  static std::vector<std::string> DestinationFields(int32_t saveType);
  void FillMappingTable();
  // The panel's lists: the destinations, the fields a mapping may name (the destination's fields,
  // in rename mode the template's result fields) and the templates to choose from.
  void FillDestinationCmb();
  void FillFieldList(WindowControl& list);
  void FillSourceCombo();
  int32_t FieldsCount() const;
  std::string TemplateField(int32_t row) const;
  std::string DBField(int32_t row) const;
  void SetDBField(int32_t row, const std::string& field);
  // A translation text kept with a mapping entry: never saved, loaded or applied.
  std::string FieldTranslation(int32_t row) const;
  void SetFieldTranslation(int32_t row, const std::string& text);
  const std::vector<SaveFieldMap>& Mapping() const { return mapping_; }

  // Builds the destination's records from the template's results; the number of result records.
  int32_t BuildSaveArrayWithTemplate(clsStep& step, int32_t& errorCount);
  void SaveArrayToQuorvex(clsStep& step);
  void ShiftNetList(float difX, float difY);
  void DimArrays();

  // Queries over the record arrays (no step calls them).
  // The net-list record of that side whose X is the smallest below 10000 and not 0, `lastN`
  // excluded (ties keep the first); 0 when none.
  int32_t GetMinPinX(int16_t side, int32_t lastN) const;
  std::vector<float> GetPinsX() const;
  // X of the test points of side 2 or 0, 0 for the others.
  std::vector<float> GetTestPointsX() const;
  // The test point of that side with the smallest X below 10000 and not 0; -1 when none.
  int32_t GetMinTPX(int16_t side) const;
  // With k a quarter of the top-side net-list records: k - 4, at most 100, 0 when not above 0.
  int32_t GetMatchsRequired() const;
  std::shared_ptr<qsb::Layer> GetLayerFromName(const std::string& name) const;
  // A part of that side with `pins` net-list records in one column (same part name and X): its
  // X and the first `pins` Y values; false when no part has more than that many.
  bool FindPinColumn(int32_t pins, float& x, std::vector<float>& ys, int16_t side) const;
  void FillLayersCollectionArrayFromTraces();
  // The value of the first pair named as the text (any case); an "Else" pair gives the default,
  // and without one the text itself.
  static std::string LookupTranslation(const std::string& text,
                                       const std::vector<std::pair<std::string, std::string>>& pairs);
  // The "name=value" pairs of a text, each value ending at the next ","; names and values trimmed.
  static std::vector<std::pair<std::string, std::string>> ParseTranslationPairs(const std::string& text);
  // The file at `path` holds exactly the bytes (written whole: a failure keeps what was there).
  static void SaveBinaryFile(const std::string& path, std::string_view bytes);
  // The trace layers: the "Layer" text and layer number of each distinct layer of the traces.
  std::vector<std::pair<std::string, int16_t>> TraceLayers{{}};

  std::vector<SavePartRecord> Parts;
  std::vector<SaveNetRecord> Nets;
  std::vector<SaveTestPointRecord> TestPoints;
  std::vector<SavePadRecord> Pads;
  std::vector<SaveDrillSizeRecord> DrillSizes;
  std::vector<SaveTraceRecord> Traces;
  std::vector<SaveViaRecord> Vias;
  std::vector<SaveRenameRecord> Renames;
  std::vector<SaveTranslationError> Errors;

 private:
  void Store(const SaveFieldMap& entry, const std::string& templateField, const std::string& value,
             int32_t row, int32_t column, int32_t& errorCount);
  std::string StringResult(size_t length, int32_t& errorCount, const std::string& templateField,
                           const SaveFieldMap& entry, const std::string& value, int32_t row);
  int32_t SavePadsToLayer(int32_t layerID);

  std::vector<SaveFieldMap> mapping_{SaveFieldMap{}};
  std::shared_ptr<colLayers> layers_;
  std::shared_ptr<colSaveLayer> saveLayers_;
};

}  // namespace ventrix
