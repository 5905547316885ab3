#pragma once
// A circuit: elements whose pins meet at nodes, plus nested sub-circuits. A device holds one to
// describe its inside; a board holds a collection of test circuits whose elements stand for its
// parts and whose nodes for its nets.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/enums/tests.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Net;
class Part;

// How deep sub-circuits may nest in a file; a deeper one is refused as damaged.
inline constexpr int32_t kMaxCircuitNesting = 64;

class Circuit {
 public:
  using ElementList = platform::KeyedCollection<CircuitElement>;
  using NodeList = platform::KeyedCollection<CircuitNode>;
  using CircuitList = platform::KeyedCollection<Circuit>;

  Circuit() = default;
  ~Circuit();
  Circuit(const Circuit&) = delete;
  Circuit& operator=(const Circuit&) = delete;

  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v) { tag_ = v; }
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& v) { key_ = v; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& v) { name_ = v; }
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& v) { description_ = v; }
  qviPartTestType TestType() const { return testType_; }
  void SetTestType(qviPartTestType v) { testType_ = v; }
  // The node of that name, created when missing; none for an empty name.
  std::shared_ptr<CircuitNode> Node(const std::string& NodeName, const std::string& Access = {},
                                    std::string_view Offset = {});
  // The collections, created on first use.
  ElementList& Elements();
  NodeList& Nodes();
  CircuitList& Circuits();
  // The element of that name, created when missing (and filled in only when typed).
  std::shared_ptr<CircuitElement> Element(const std::string& ElementName, const std::string& ElementType,
                                          std::string_view ValueDef = {}, const std::string& Test = {},
                                          std::string_view Place = {});
  std::shared_ptr<Circuit> CircuitRef(const std::string& CircuitRefName, const std::string& InstanceName,
                                      std::string_view Place = {});
  // Makes ToCircuit a copy of this circuit (its board and test type stay). Copying onto itself or
  // onto one of its own sub-circuits is safe; a sub-circuit that contains its own ancestor is
  // copied without that back reference.
  void Copy(Circuit& ToCircuit) const;
  qsb::CircuitBoard* CircuitBoard() const { return board_; }
  void SetCircuitBoard(qsb::CircuitBoard* board) { board_ = board; }
  int32_t PinCount() const;
  std::shared_ptr<CircuitElement> AddElement(const std::shared_ptr<Part>& lPart);
  std::shared_ptr<CircuitNode> AddNode(const std::shared_ptr<Net>& lNet);
  std::string ConnectionList(int32_t /*Index*/) const { return {}; }
  void SetConnectionList(int32_t /*Index*/, const std::string& /*v*/) {}
  bool pfNodeExists(std::string_view Key) const { return nodes_ && nodes_->Contains(Key); }
  bool pfElementExists(std::string_view Key) const { return elements_ && elements_->Contains(Key); }
  // Orders by name, R2 before R10.
  void SortNodes();
  void SortElements();

  void psWriteCircuitXML(platform::TextWriter& file, std::string_view indent) const;
  // Reads up to "</Circuit>"; failures go to the caller.
  void psReadCircuitXML(platform::TextReader& file);
  // Drops the collections of this circuit and of every sub-circuit.
  void psReleaseCircuit();
  void psConnectElementPin(CircuitElement& element, int32_t index);
  void psDisconnectElementPin(CircuitElement& element, int32_t index);

 private:
  using Path = std::unordered_set<const Circuit*>;
  void ReadCircuit(platform::TextReader& file, int32_t depth);
  void WriteCircuit(platform::TextWriter& file, std::string_view indent, Path& path) const;
  void CopyInto(Circuit& target, Path& path) const;
  void Release(Path& done);

  std::string name_;
  std::string description_;
  std::string key_;
  std::string tag_;
  qviPartTestType testType_ = qviPartTestType::qvPTTNone;
  std::unique_ptr<ElementList> elements_;
  std::unique_ptr<NodeList> nodes_;
  std::unique_ptr<CircuitList> circuits_;
  qsb::CircuitBoard* board_ = nullptr;
};

}  // namespace qsb
