#pragma once
// The circuit editor (clsCircuitEdit): holds one test circuit of a board (and optionally one of
// its sub-circuits), puts parts into it as elements, removes them, and decides which pins of each
// element's part belong to the circuit (the elements' include marks). One editor serves the
// program (gCircuitEdit); the circuit designer and the part pop-up menu use it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qsb {
class Circuit;
class CircuitBoard;
class CircuitElement;
class Net;
class Part;
}  // namespace qsb

namespace qx {

class clsCircuitEdit {
 public:
  clsCircuitEdit();
  ~clsCircuitEdit();

  // Events, raised inside the call that causes them.
  std::function<void(const std::shared_ptr<qsb::CircuitElement>&)> AddedElement;
  std::function<void()> RemovedElement;
  std::function<void()> RemovedNode;
  std::function<void(const std::shared_ptr<qsb::Circuit>&)> ChangedCircuit;

  const std::shared_ptr<qsb::Circuit>& Circuit() const { return mCircuit; }
  // Binds the circuit: unbinds the sub-circuit, rebuilds the net-class table for its board and
  // raises ChangedCircuit.
  void SetCircuit(const std::shared_ptr<qsb::Circuit>& circuit);
  const std::shared_ptr<qsb::Circuit>& SubCircuit() const { return mSubCircuit; }
  void SetSubCircuit(const std::shared_ptr<qsb::Circuit>& circuit) { mSubCircuit = circuit; }

  // Whether the bound circuit (never the sub-circuit) has an element of the part name (under its
  // key, or a renamed part's element under its old key) or a node of the net name.
  bool HasPart(const std::string& Name) const;
  bool HasNode(const std::string& Name) const;

  // Adds the part as an element of the sub-circuit (when bound) or the circuit and marks its pins
  // shared with the other elements; raises AddedElement unless a builder runs.
  std::shared_ptr<qsb::CircuitElement> AddPart(const std::shared_ptr<qsb::Part>& NewPart, bool IncludePwrGndNets);
  void RemovePart(const std::shared_ptr<qsb::Part>& NewPart);
  void RemoveElementConnections(qsb::CircuitElement& Element);
  void SetElementConnections(qsb::CircuitElement& Element, qsb::Circuit& lCircuit, bool IncludePwrGndNets);
  void RefreshConnections();
  void AddPartsToCircuit(const std::vector<std::string>& Parts);

  // The net class of a net ID in the table last built (0 for an ID no net carries).
  int32_t NetClass(int32_t netID) const;
  // The distinct part names on the net in order of first appearance (none on power, ground and
  // unused nets).
  static int32_t pfGetNetPartNames(qsb::Net& net, std::vector<std::string>& PartNames);
  // Names of the parts sharing a connected signal net with the part, not yet in the circuit.
  int32_t pfGetConnectedPartNames(qsb::Part& part, std::vector<std::string>& PartNames) const;

  // A builder holds this while it runs: AddedElement stays quiet until the outermost ends.
  class Building {
   public:
    explicit Building(clsCircuitEdit& edit) : edit_(edit) { ++edit_.buildDepth_; }
    ~Building() { --edit_.buildDepth_; }
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

   private:
    clsCircuitEdit& edit_;
  };
  bool mbBuilding() const { return buildDepth_ > 0; }

  // The loopback connections of scan parts through the connector (boundary-scan loopback
  // circuits); the connector's element of the last pair, and the count made.
  std::function<int32_t(qsb::CircuitBoard&, const std::shared_ptr<qsb::Part>&, std::shared_ptr<qsb::CircuitElement>&)>
      BuildBSCANLoopback;

 private:
  void psBuildNetClassTable(qsb::CircuitBoard* board);
  std::shared_ptr<qsb::CircuitElement> FindElement(qsb::Circuit& circuit, const qsb::Part& part) const;
  void psIncludePullPins(qsb::CircuitElement& element);

  std::shared_ptr<qsb::Circuit> mCircuit;
  std::shared_ptr<qsb::Circuit> mSubCircuit;
  std::shared_ptr<qsb::Part> mFromPart;
  int32_t mFromPinIndex = 0;
  int32_t buildDepth_ = 0;
  std::unordered_map<int32_t, int32_t> mNetClass;  // by net ID: never a table sized by an ID
};

// The program's one circuit editor (empty until the designer makes it; released with the project).
std::shared_ptr<clsCircuitEdit>& gCircuitEdit();

}  // namespace qx
