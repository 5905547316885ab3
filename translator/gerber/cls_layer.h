#pragma once
// A Gerber layer being loaded: its words (type, side, polarity), its board layer and its
// place in the load step's layer collection.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Layer;
}  // namespace qsb

namespace ventrix {

class clsLayer {
 public:
  std::string Key;
  std::string Name;
  int16_t LayerID = 0;
  std::string LayerPath;
  std::string msvLayerType;
  std::string msvLayerPolarity;
  std::string msvLayerSort;
  bool IsGerber = false;
  bool AbsoluteData = true;
  bool AppendLayer = false;
  bool GerberIncludesAperture = false;

  // Adds a new board layer of type Other, stack order "TOP", data source Gerber, and keeps it.
  void AddQuorvexLayer(qsb::CircuitBoard& board, const std::string& name);
  const std::shared_ptr<qsb::Layer>& BoardLayer() const { return layer_; }

  const std::string& LayerType() const { return msvLayerType; }
  // Stores the word; the board layer takes the type the word names (exact case).
  void SetLayerType(const std::string& word);
  const std::string& LayerSort() const { return msvLayerSort; }
  // Stores the word; the board layer takes its side and its stack order from it, so that a
  // "Bottom" layer is found as the bottom one.
  void SetLayerSort(const std::string& word);
  const std::string& LayerPolarity() const { return msvLayerPolarity; }
  void SetLayerPolarity(const std::string& word);

  // Parses the file at LayerPath into the board layer; on a failed parse asks whether to keep
  // what was read ("No" takes it off the board layer again). Without a current circuit board a
  // run error 31001 is raised. `RunError` gets the parse's error number.
  void RunParse(int16_t& RunError);
  // The parse proper: true when the file was read to its end or the run was cancelled; false
  // when the user stopped at a range warning or an error ended it (`RunError` then holds it).
  bool ParseLayer(int16_t ln, int16_t& RunError);
  // The aperture primitive name of the layer: "<layer ID>:<D code>".
  std::string ApertureName(int32_t dCode) const;
  // Makes the aperture's primitive "<layerID>:<D code>" answer the board shape `shapeCode` the
  // shared reader made for it (a macro, polygon or holed aperture, which the library's own
  // shapes cannot hold); 0 leaves the primitive as it is.
  void UseBoardShape(int32_t layerID, int32_t dCode, int32_t shapeCode);
  // What the last parse skipped or could not read, one note each (the load step lists them).
  const std::vector<std::string>& ParseMessages() const { return parseMessages_; }
  // The description of the run error that ended the last parse, as raised; empty when none did
  // (a "No" at a range warning). The failed parse's question shows it.
  const std::string& RunErrorDescription() const { return runErrorDescription_; }
  // A "No" to the question after a failed parse took the layer, made for this file, off the board.
  bool Discarded() const { return discarded_; }

 private:
  std::shared_ptr<qsb::Layer> layer_;
  std::vector<std::string> parseMessages_;
  std::string runErrorDescription_;
  bool discarded_ = false;
};

// The load step's layers, keyed by `Key` (without regard to case).
class colLayers {
 public:
  std::shared_ptr<clsLayer> Exists(const std::string& key) const;
  // A new layer under the key made unique ("Top", "Top1", "Top12", ...), with its board layer
  // added to the current circuit board (a run error without one).
  std::shared_ptr<clsLayer> Add(const std::string& key, const std::string& title = {});
  // 1-based, as the collection is used; a missing key or position is a subscript error.
  std::shared_ptr<clsLayer> Item(int32_t index) const;
  std::shared_ptr<clsLayer> Item(const std::string& key) const;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Remove(int32_t index);
  void Remove(const std::string& key);
  void ClearCollection() { items_.clear(); }
  // The first layer whose sort holds the side word and whose type holds "Trace" (any case).
  std::shared_ptr<clsLayer> TraceLayer(const std::string& side) const;
  std::vector<std::shared_ptr<clsLayer>>::const_iterator begin() const { return items_.begin(); }
  std::vector<std::shared_ptr<clsLayer>>::const_iterator end() const { return items_.end(); }

 private:
  size_t Find(const std::string& key) const;
  std::vector<std::shared_ptr<clsLayer>> items_;
};

// The layer words as numbers (first match wins, any case): type 0 trace ... 9 other; side
// 1 top, 3 both, 2 bottom, 0 none.
int32_t gfLayerTypeFromText(const std::string& word);
int32_t gfSideFromText(const std::string& word);
// The first board layer of that side and type, or none.
std::shared_ptr<qsb::Layer> gfFindBoardLayer(qsb::CircuitBoard& board, int32_t side, int32_t type);
// The position of the first smallest value that is not 0 and below 100000; 0 when none is.
size_t pfLowestNonZeroIndex(const std::vector<float>& values);
// Sorts the values ascending by repeated lowest pick (0 and values of 100000 or more take no
// part and end up as what position 0 then holds); `order` gets each output value's position
// in the input. Every value takes part, however many there are.
void gsSortSingles(std::vector<float>& values, std::vector<size_t>& order);
// The name of a board layer type for the prompt's list of loaded layers.
std::string gfLayerTypeName(int32_t type);

}  // namespace ventrix
