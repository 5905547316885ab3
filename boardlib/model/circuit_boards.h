#pragma once
// The keyed collection of the boards of one product: its boards and, on a panel, the further
// instances of a board. It numbers the boards (key, ID, instance), finds the board at a point,
// turns and moves all boards at once, keeps their extents and reads and writes the
// "CircuitBoards" element.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/enums/sides_units.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class DrawingObjects;
class Product;

class CircuitBoards {
 public:
  CircuitBoards();
  ~CircuitBoards();
  CircuitBoards(const CircuitBoards&) = delete;
  CircuitBoards& operator=(const CircuitBoards&) = delete;

  // Creates, numbers and stores a new board (key Name(ID) when sKey is empty, made unique).
  std::shared_ptr<CircuitBoard> Add(const std::string& Name, const std::string& sKey = {});
  std::shared_ptr<CircuitBoard> Find(float X, float Y, float Z = 0, float Allowance = 0);
  // By 1-based position or key (any case); null when absent.
  std::shared_ptr<CircuitBoard> Item(int32_t position) const { return boards_.Item(position); }
  std::shared_ptr<CircuitBoard> Item(std::string_view key) const { return boards_.Item(key); }
  int32_t Count() const { return boards_.Count(); }
  // Releases the board's contents and removes it; nothing when absent.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  auto begin() const { return boards_.begin(); }
  auto end() const { return boards_.end(); }
  void Move(float DeltaX, float DeltaY);
  std::shared_ptr<CircuitBoard> LastLoaded() const { return boards_.Item(boards_.Count()); }
  // Creates (or re-uses the board stored under sKey) an instance of CB.
  std::shared_ptr<CircuitBoard> AddInstance(const CircuitBoard& CB, const std::string& InstanceName,
                                            const std::string& sKey);
  // Add(BoardRef, BoardRef) tagged "LoadingGenCAM"; null on any failure.
  std::shared_ptr<CircuitBoard> Board(const std::string& BoardRef);
  // Axis 0 means Z; other axes than 1 to 3 give 0.
  int32_t Rotation(int32_t Axis = 0) const;
  void SetRotation(int32_t value, int32_t Axis = 0);
  float MaxY() const { return maxY_; }
  float MinX() const { return minX_; }
  float MinY() const { return minY_; }
  float MaxX() const { return maxX_; }
  std::shared_ptr<CircuitBoard> FindInView(float X, float Y, float Z, const std::string& ViewKey);
  float Offset(int32_t Axis = 0) const;
  void SetOffset(float value, int32_t Axis = 0);
  float Thickness() const { return thickness_; }
  void SetThickness(float v) { thickness_ = v; }
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  float XDatum() const { return xDatum_; }
  void SetXDatum(float v) { xDatum_ = v; }
  float YDatum() const { return yDatum_; }
  void SetYDatum(float v) { yDatum_ = v; }
  qsb::DrawingObjects& DrawingObjects();
  bool pfHasDrawingObjects() const { return drawingObjects_ != nullptr; }

  // ---- Library-internal operations ----
  Product* Container() const { return container_; }
  void psSetContainer(Product* product) { container_ = product; }
  void SetContainer(Product* product) { container_ = product; }
  void psSetMaxX(float v) { maxX_ = v; }
  void psSetMaxY(float v) { maxY_ = v; }
  void psSetMinX(float v) { minX_ = v; }
  void psSetMinY(float v) { minY_ = v; }
  void psWriteCircuitBoardsXML(platform::TextWriter& file, std::string_view indent,
                               const std::string& filePath, bool wholeBoard, bool embedTraces, float baseX,
                               float baseY, float baseZ);
  // Reads from `firstLine` (a "<CircuitBoards>" or a bare "<CircuitBoard>" line) up to
  // "</CircuitBoards>" or the end of the file.
  void psReadCircuitBoardsXML(platform::TextReader& file, const std::string& firstLine, Product* product,
                              float baseX, float baseY, float baseZ, const std::string& productPath);
  std::shared_ptr<CircuitBoard> pfFindBoardAt(qviSides side, float X, float Y, const std::string& viewKey,
                                              bool testPointSearch);
  void psWidenExtents(float& minX, float& minY, float& maxX, float& maxY);
  std::string pfUniqueKey(const std::string& key) const;
  std::string pfAddWithUniqueKey(const std::shared_ptr<CircuitBoard>& board);
  void psRemoveBoard(const CircuitBoard* board);
  int32_t pfMaxBoardID() const;
  int32_t pfHighestInstance(std::string_view name) const;
  bool pfInstanceExists(std::string_view name, int32_t number) const;
  bool pfKeyExists(std::string_view key) const { return boards_.Contains(key); }
  bool pfIDExists(int32_t id) const;
  void psRotateZ(int32_t oldValue, int32_t newValue);
  // Recomputes the extents from the boards' closed outlines or their own extents. A pure query:
  // it creates no outline on any board.
  bool pfUpdateBoardsExtents();
  void psSortBoards();

 private:
  void ReadOneBoard(platform::TextReader& file, Product* product, float baseX, float baseY);
  void UpdateOwnerExtents();

  platform::KeyedCollection<CircuitBoard> boards_;
  std::string name_;
  float thickness_ = 0;
  float offset_[3] = {0, 0, 0};
  float xDatum_ = 0, yDatum_ = 0;
  int32_t rotation_[3] = {0, 0, 0};
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  std::unique_ptr<qsb::DrawingObjects> drawingObjects_;
  Product* container_ = nullptr;
};

}  // namespace qsb
