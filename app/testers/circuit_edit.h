#pragma once
// The circuit editor (clsCircuitEdit): holds one test circuit of a board (and optionally one of
// its sub-circuits), puts parts into it as elements, removes them, and decides which pins of each
// element's part belong to the circuit (the elements' include marks). One editor serves the
// program (gCircuitEdit); the circuit designer and the part pop-up menu use it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class FlexGrid;
}

namespace qsb {
class Circuit;
class Drill;
class Layer;
class Quorvex;
class CircuitBoard;
class CircuitElement;
class CircuitNode;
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
  // SetElementConnections for every element in turn, through one index of the pins by net.
  void SetAllElementConnections(qsb::Circuit& lCircuit, bool IncludePwrGndNets);
  void RefreshConnections();
  void AddPartsToCircuit(const std::vector<std::string>& Parts);

  // The net class of a net ID in the table last built (0 for an ID no net carries).
  int32_t NetClass(int32_t netID) const;
  // The distinct part names on the net in order of first appearance (none on power, ground and
  // unused nets).
  static int32_t pfGetNetPartNames(qsb::Net& net, std::vector<std::string>& PartNames);
  // Names of the parts sharing a connected signal net with the part, not yet in the circuit.
  int32_t pfGetConnectedPartNames(qsb::Part& part, std::vector<std::string>& PartNames) const;

  // ---- Sub-circuits, circuit pins and nodes ----
  // One record per pin of a scan part (index = pin number; 0 unused) for the loopback build.
  struct LoopbackPinRecord {
    bool Paired = false;
    int32_t ScanType = 0;      // the pin's scan type, 1 to 4, else 0
    int32_t ConnectorPin = 0;  // the connector pin on the same net, 0 when none
  };
  // The bound circuit's sub-circuit of the name, made when missing; none without a bound circuit.
  std::shared_ptr<qsb::Circuit> AddSubCircuit(const std::string& Name);
  // The part in an in-circuit sub-circuit named after its device, with the parts of the same
  // type and device between a power and a ground net.
  void pfAddTestablePart(const std::shared_ptr<qsb::Part>& lPart);
  // Adds the net's parts (none on supply or unused nets) and includes every element pin on it in
  // the circuit and its sub-circuits; the number of pins included.
  int32_t AddPinsOnNet(const std::shared_ptr<qsb::Net>& FromNet);
  int32_t ConnectedParts(qsb::Part& StartPart, std::vector<std::string>& Parts) const;
  // ByWhat 1: the nodes by their net's class (TAP port, critical, fixed, ground, signal, clock,
  // internal no-connect, unused, none); otherwise in the circuit's order.
  static void SortNodes(std::vector<std::shared_ptr<qsb::CircuitNode>>& SortedNodes, qsb::Circuit* lCircuit,
                        qsb::CircuitBoard* cb, int16_t ByWhat);
  void RemoveNet(const std::shared_ptr<qsb::Net>& lNet);
  static void RemoveNetConnections(qsb::Circuit& lCircuit, const qsb::CircuitNode* node);
  void ClearHighlightCircuit();
  static bool pfIsTestablePart(qsb::Part& part);
  // Includes both pins when one class is power or ground and the other none, signal, TAP port or
  // critical.
  static void psIncludePullPins(qsb::CircuitElement& element, int32_t class1, int32_t class2);
  int32_t pfPairLoopbackPins(const std::shared_ptr<qsb::Part>& scanPart, const std::shared_ptr<qsb::Part>& connector,
                             std::vector<LoopbackPinRecord>& records,
                             std::shared_ptr<qsb::CircuitElement>& ConnectorElement);
  std::shared_ptr<qsb::CircuitElement> pfAddLoopbackPair(const std::shared_ptr<qsb::Part>& scanPart,
                                                         const std::shared_ptr<qsb::Part>& connector, int32_t a,
                                                         int32_t b, std::vector<LoopbackPinRecord>& records);
  static int32_t pfIncludeNetPins(qsb::Circuit& circuit, int32_t netID);
  bool pfAddConnectedParts(qsb::Part& part);

  // ---- Builders ----
  // One sub-circuit per power and ground net pair ("VCC-GND") with the capacitors between them.
  void BuildByPassCaps(qsb::CircuitBoard& cb);
  // The testable parts of the type (case counts).
  void BuildTestableComponentsList(qsb::CircuitBoard& cb, const std::string& DeviceType);
  // The start part and every part reachable from it over signal nets.
  void BuildCircuit(const std::shared_ptr<qsb::Part>& StartPart);
  // Includes every element pin on a power or ground net.
  void AddPowerGround();
  // Series parts and pull resistors on the circuit's nets; the number of parts added.
  int32_t AddSeriesParts();
  int32_t AddPullUpDownParts();
  // Pull resistors with the pins of the logic parts (more than 2 pins) on their signal nets.
  void BuildPullUpPins(qsb::CircuitBoard& cb);
  // Greys the board and shows the circuit's parts and included nets.
  void HighlightCircuit(qsb::Circuit* ViewCircuit);
  bool PartIsPullUp(qsb::Part& lPart, std::shared_ptr<qsb::Net>& lNet) const;
  bool PartIsSeries(qsb::Part* lPart, std::shared_ptr<qsb::Net>& lNet) const;
  bool PartIsTapPortSeries(qsb::Part* lPart, std::shared_ptr<qsb::Net>& lNet) const;

  // ---- The designer's grids ----
  // What a column of the pin, node and parts grids shows (its column data).
  enum ColumnKind : int32_t {
    kColNone = 0, kColCircuit = 1, kColPart = 2, kColPin = 3, kColNet = 4, kColClass = 5, kColBScan = 6,
    kColDevice = 7, kColProbed = 8, kColProbeType = 9, kColPartType = 10, kColConnect = 11, kColTest = 12
  };
  static constexpr int32_t kHeadingBlue = 255 << 16;                        // RGB(0, 0, 255)
  static constexpr int32_t kProbedBlue = 174 | (217 << 8) | (255 << 16);    // RGB(174, 217, 255)
  static constexpr int32_t kUnprobedRed = 255 | (128 << 8) | (128 << 16);   // RGB(255, 128, 128)
  // Three rows per circuit of the board (all, critical and TAP port nets with their probed
  // counts); the heading alone without a board.
  void FillFlexGrid_Circuits(platform::FlexGrid& fgCircuits, qsb::CircuitBoard* cb);
  // Rewrites the rows of the circuit's block (found by name); nothing when no row holds it.
  void UpdateCircuitCounts(platform::FlexGrid& fgCircuits, qsb::CircuitBoard* cb, qsb::Circuit& lCircuit);
  static void InitCircuitsFlexGrid(platform::FlexGrid& fgCircuits);
  // SortBy 0 by name, 1 by class, 2 by boundary scan: the net, class and scan columns' places.
  static void InitCircuitNodesFlexGrid(platform::FlexGrid& fgCircuit, int16_t SortBy);
  static void InitPartsFlexGrid(platform::FlexGrid& fgCircuit);
  static void InitPartPinFlexGrid(platform::FlexGrid& fgCircuit);
  // The counts of a circuit with one level of its sub-circuits.
  static int32_t pfCountCircuitElements(qsb::Circuit& circuit);
  static int32_t pfCountCircuitPins(qsb::Circuit& circuit);
  // Nets of the class (0 any) among the nodes; probed gets those probed on any side.
  static int32_t pfCountCircuitNets(qsb::CircuitBoard& board, qsb::Circuit& circuit, int32_t netClass,
                                    int32_t& probed);

  // The pin grid: one row per included pin of the circuit and its sub-circuits (one row with the
  // circuit's name for a circuit without elements, one row with the part and its test type for an
  // element that includes no pin), each cell by its column's kind.
  void FillFlexGrid_CircuitPins(platform::FlexGrid& fgCircuit, qsb::Circuit* lCircuit, qsb::CircuitBoard* cb);
  // The node grid: one row per connection of every node, the nodes in the SortType order.
  void FillFlexGrid_CircuitNodes(platform::FlexGrid& fgCircuit, qsb::Circuit* lCircuit, qsb::CircuitBoard* cb,
                                 int16_t SortType);
  // The parts grid: one row per element of the circuit and its sub-circuits (sub-circuit, part,
  // type word, device part number, test type, probed when every included pin's net is, the first
  // connector pin its included pins reach).
  void FillFlexGrid_CircuitParts(platform::FlexGrid& fgCircuit, qsb::Circuit* lCircuit, qsb::CircuitBoard* cb);
  void psListCircuitNodes(platform::FlexGrid& fgCircuit, qsb::CircuitBoard* cb, qsb::Circuit& lCircuit,
                          const std::vector<std::shared_ptr<qsb::CircuitNode>>& lCircuitNodes, int32_t& row);
  // "TCK" .. "RST" by the pin's role, else the net's coverage ("TAP Port", "None", "Out Only",
  // "Interconnect", "In Only").
  static std::string pfGetScanTypeName(int32_t coverage, int32_t netClass, int32_t pinScanType);
  // "Pull-Up RES", "Series <type>" or the part's type.
  std::string pfGetPartClassName(qsb::Part& part) const;
  static bool pfPinIsProbed(qsb::Net* net, qsb::Part* part, int32_t pinIndex);
  // "Power", "Analog", "Ground", "TAP Port" or "Digital" by the net's class and the node's parts.
  static std::string pfGetNodeProbeType(qsb::CircuitBoard* board, qsb::Circuit& circuit, qsb::CircuitNode& node);
  static bool pfIsTestConnectBoard(qsb::CircuitBoard& board);
  // The part a pin's test connection leads to (stored under the part's name or its key, "-" and
  // the pin), else the first connector pin of the board on the net; board key, pin name and the
  // test point number there come back too.
  std::shared_ptr<qsb::Part> pfFindTestConnection(qsb::CircuitBoard* board, qsb::Part* part, int32_t pinIndex,
                                                  qsb::Net* net, std::string& boardKey, std::string& pinName,
                                                  int32_t& probeNumber) const;
  // "J1-3": the first connector pin in the net's pin list; empty when none.
  static std::string pfGetConnectorPinOnNet(qsb::CircuitBoard* board, qsb::Net& net);

  // ---- Test connect boards ----
  // The current product's board of the name (added when missing) marked "TestConnect" once.
  std::shared_ptr<qsb::CircuitBoard> CreateTestBoard(const std::string& Name);
  // Outline 0..20 by 0..10 (once), layers "Top" and "Bottom", the drill table "Main", the main set.
  void BuildTestConnectBoard(qsb::CircuitBoard& cb);
  // Copies every "CONN" part of the board under test that the test board lacks.
  void BuildTestConnectors(qsb::CircuitBoard& FromCB, qsb::CircuitBoard& ToCB);
  // Copies one part centred at the point (0, 0: placed from the board's edge).
  void AddTestConnector(qsb::Part& FromPart, qsb::CircuitBoard& ToCB, float XCenter, float YCenter);
  void TestConnectMouseDown(qsb::Quorvex& view, float X, float Y);
  void TestConnectMouseUp(qsb::Quorvex& view, float X, float Y);
  // Ties the drag's start pin to the part's pin by a pair of test connections.
  void AddTestConnect(qsb::CircuitBoard* ToCB, const std::shared_ptr<qsb::Part>& ToPart, int32_t ToPinIndex);
  // Connectors of the bound circuit's board on a node of the circuit and not in it.
  int32_t CountConnectorsOnCircuit(std::vector<std::string>& Parts) const;
  // A test point on the pin in its board's main set unless one stands there; its index or 0.
  static int32_t AddProbeToTestConnectPartPin(qsb::Part* TCPart, int32_t TCPin);
  // One test point per node of the circuit on the test board pin its net leads to.
  int32_t AddProbesToCircuitConnectors(qsb::Circuit& lCircuit, qsb::CircuitBoard* ToCB);
  const std::shared_ptr<qsb::Part>& FromPart() const { return mFromPart; }
  int32_t FromPinIndex() const { return mFromPinIndex; }
  static void psPlaceFromEdge(qsb::Part& part, float& X, float& Y);
  static void psLinkTestConnects(const std::shared_ptr<qsb::Net>& netA, const qsb::Part& partA, int32_t pinA,
                                 const std::shared_ptr<qsb::Net>& netB, const qsb::Part& partB, int32_t pinB);

  // A builder holds this while it runs: AddedElement stays quiet. One flag, not a count: a builder
  // run inside another clears it when it ends, and the outer one's later additions are raised.
  class Building {
   public:
    explicit Building(clsCircuitEdit& edit) : edit_(edit) { edit_.building_ = true; }
    ~Building() { edit_.building_ = false; }
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

   private:
    clsCircuitEdit& edit_;
  };
  bool mbBuilding() const { return building_; }

  // ---- Boundary-scan chains and loopbacks ----
  // TAP nets: 0 TCK, 1 TDI, 2 TDO, 3 TMS (0 when not found).
  using TapNetTable = std::array<int32_t, 4>;
  // The part as an element with its TAP pins included.
  std::shared_ptr<qsb::CircuitElement> AddPartTapPortPins(qsb::CircuitBoard* cb, const std::shared_ptr<qsb::Part>& lPart);
  // A part of 16 pins or more with TCK, TDI, TDO and TMS pins; the table gets their nets.
  static bool pfPartHasTapPort(qsb::CircuitBoard* cb, qsb::Part& prt, TapNetTable& TapPortNetIDs);
  // A "LOGIC" part of 16 pins or more with a full TAP whose TDI is on the given TDO net or whose
  // TDO is on the given TDI net.
  static bool pfTapPortsConnect(qsb::Part& prt, const TapNetTable& TapPortNetIDs);
  // The chain of scan devices linked TDO to TDI from the device, depth first.
  void BuildBSCANChain(qsb::CircuitBoard& cb, const std::shared_ptr<qsb::Part>& lPart);
  // Loopback pairs of the scan-tested parts' pins through the connector; the number made.
  int32_t BuildBSCANLoopback(qsb::CircuitBoard& cb, const std::shared_ptr<qsb::Part>& Connector,
                             std::shared_ptr<qsb::CircuitElement>& ConnectorElement);
  static bool pfPartHasBScanTest(qsb::Part& part);
  // The part names of a net's pins list ("U1.1, R5.2"), in order, repeats kept.
  static std::vector<std::string> PinsListPartNames(qsb::Net& net);

 private:
  void psBuildNetClassTable(qsb::CircuitBoard* board);
  void psListCircuitPins(platform::FlexGrid& grid, qsb::CircuitBoard* board, qsb::Circuit& circuit, int32_t& row);
  // One cell of a listing row by the column's kind.
  struct ListingRow;
  void psFillListingCell(platform::FlexGrid& grid, int32_t row, int32_t col, const ListingRow& r, bool nodeListing);
  // The first connector pin of each net (part order, then pin order), built once per fill.
  struct ConnectorPin {
    std::shared_ptr<qsb::Part> part;
    int32_t pin = 0;
  };
  void psIndexConnectorPins(qsb::CircuitBoard* board);
  std::unordered_map<int32_t, ConnectorPin> mConnectorPins;
  qsb::CircuitBoard* mConnectorPinsBoard = nullptr;
  // The index lives for one listing: built on entry, dropped on every way out.
  struct ConnectorPinsScope {
    ConnectorPinsScope(clsCircuitEdit& edit, qsb::CircuitBoard* board) : e(edit) { e.psIndexConnectorPins(board); }
    ~ConnectorPinsScope() {
      e.mConnectorPins.clear();
      e.mConnectorPinsBoard = nullptr;
    }
    clsCircuitEdit& e;
  };
  static void psFillCircuitRows(platform::FlexGrid& grid, qsb::CircuitBoard& board, qsb::Circuit& circuit,
                                int32_t& row);
  void psSetFromPart(const std::shared_ptr<qsb::Part>& part, int32_t pin);
  static void psCopyConnectorPins(qsb::Part& connector, qsb::Part& copy, qsb::Layer& top, qsb::Layer& bottom,
                                  qsb::Drill& drill);
  // One pin pair on a shared net: pin i of E's part P and pin j of O's part Q.
  void ConnectPair(qsb::CircuitElement& E, qsb::Part& P, int32_t i, qsb::CircuitElement& O, qsb::Part& Q, int32_t j,
                   qsb::CircuitBoard* board, bool IncludePwrGndNets);
  // The signal net ID of a "RES" part by the builders' pull resistor rule (0 when none).
  int32_t PullSignalNet(qsb::Part& part) const;
  bool SeriesTest(qsb::Part* lPart, std::shared_ptr<qsb::Net>& lNet, bool tapOnly) const;
  std::shared_ptr<qsb::CircuitElement> FindElement(qsb::Circuit& circuit, const qsb::Part& part) const;

  std::shared_ptr<qsb::Circuit> mCircuit;
  std::shared_ptr<qsb::Circuit> mSubCircuit;
  std::shared_ptr<qsb::Part> mFromPart;
  int32_t mFromPinIndex = 0;
  bool building_ = false;
  std::unordered_map<int32_t, int32_t> mNetClass;  // by net ID: never a table sized by an ID
};

// The program's one circuit editor (empty until the designer makes it; released with the project).
std::shared_ptr<clsCircuitEdit>& gCircuitEdit();

}  // namespace qx
