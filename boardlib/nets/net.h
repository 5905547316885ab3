#pragma once
// One net of a board: its identity (name, key, number), its aliases by net group, its class and
// no-connect state, display colour and visibility, boundary-scan attributes, run-time status
// flags, pin count and sides, and its tester attributes (tests, power supply, logic family,
// level and the test connection to a net of another board). A net belongs to the Nets of one
// board, which gives it its key, number and board.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "boardlib/enums/gencam.h"
#include "boardlib/enums/nets.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/shapes/polygon_builders.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

class CircuitBoard;
class DrillCollection;
class Layers;
class NetTest;
class Nets;
class PadStack;
class PadStacks;
class Parts;
class Primitives;
class Product;
struct GCStatement;
class Power;
class TestConnect;

// One alias of a net: its name and the net group it belongs to (the caller numbers the groups;
// 0 is a valid group for plain aliases).
struct NetAliasEntry {
  std::string AliasName;
  int32_t NetGroup = 0;
};

// One element of a net's GenCAM route: Kind 0 via, 1 test pad, 2 component pin, 3 connector
// pin, 4 path, 5 plane; TableIndex the record in the workspace table of that kind.
struct GCRouteElement {
  int32_t Kind = 0;
  int32_t TableIndex = 0;
};

class Net {
 public:
  Net();
  ~Net();
  Net(const Net&) = delete;
  Net& operator=(const Net&) = delete;

  // ---- Identity ----
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  // Group 0 or below: the name. Above 0: the first alias of that group, else the name.
  std::string Name(int32_t NetGroup = 0) const;
  // An empty value is ignored. Group 0 sets the name (the board then sorts its nets again before
  // it writes them; the key stays); any other group sets the first alias of that group, adding
  // one when the group has none.
  void SetName(const std::string& value, int32_t NetGroup = 0);
  int32_t ID() const { return id_; }
  const std::string& Key() const { return key_; }
  qsb::CircuitBoard* CircuitBoard() const { return board_; }

  // ---- Aliases (Index counts from 1) ----
  int32_t NetAliasesCount() const { return aliasCount_; }
  // "" outside 1 .. NetAliasesCount.
  std::string NetAlias(int32_t Index) const;
  void SetNetAlias(int32_t Index, const std::string& value);
  // Adds the alias unless one of exactly this name (case counts) and group is there; returns the
  // new alias's index, 0 when nothing was added.
  int32_t NetAliasAdd(const std::string& Name, int32_t NetGroup = 0);
  void NetAliasDelete(int32_t Index);
  // 0 outside 1 .. NetAliasesCount.
  int32_t NetGroup(int32_t Index) const;
  void SetNetGroup(int32_t Index, int32_t value);

  // ---- Class and no-connect ----
  qviGCNetClass Class() const { return class_; }
  // Leaving qvNCInternalNoConnect makes the no-connect state automatic again; entering it sets it.
  void SetClass(qviGCNetClass value);
  // Set, cleared, or (automatic) fewer than two pins.
  bool NoConnect() const;
  void SetNoConnect(bool value);
  int16_t pfNoConnectSetting() const { return noConnectSetting_; }

  // ---- Display ----
  int32_t Color() const { return color_; }
  // Marks the board's net colour table stale and asks for a redraw.
  void SetColor(int32_t value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);

  // ---- Pins, sides and parts ----
  int32_t PinCount() const { return pinCount_; }
  // The sides on which the net has pads; the board's nets compute them for all nets on first
  // request. A net without a board answers what it holds.
  qviSides Side();
  // Exclusive: the net's side is exactly Side. qvAny: it has pads at all. Otherwise: Side or both.
  bool OnSide(qviSides Side, bool Exclusive);
  // Walks the part IDs in order (entries below 1 count as matched): True as soon as the count
  // of parts on this net reaches MatchCount, or, for MatchCount 0, when the last entry is on it.
  bool HasParts(const std::vector<int32_t>& PartIDs, int32_t MatchCount);
  // "Part.Pin" of every pin on the net, comma-separated; "" without a board.
  std::string PinsList();

  // ---- Boundary scan and status ----
  bool Scanned() const { return scanned_; }
  void SetScanned(bool v) { scanned_ = v; }
  qviCoverage Coverage() const { return coverage_; }
  void SetCoverage(qviCoverage v) { coverage_ = v; }
  // Types 1 to 3; any other reads False and is not stored.
  bool Status(qviNetStatusType StatusType) const;
  void SetStatus(qviNetStatusType StatusType, bool value);

  // ---- Tester attributes ----
  // Created empty on first use.
  platform::KeyedCollection<NetTest>& Tests();
  bool pfHasTests() const { return tests_ != nullptr; }
  const std::string& FamilyRef() const { return familyRef_; }
  void SetFamilyRef(std::string v) { familyRef_ = std::move(v); }
  const std::string& Level() const { return level_; }
  void SetLevel(std::string v) { level_ = std::move(v); }
  const std::shared_ptr<qsb::Power>& Power() const { return power_; }
  void SetPower(std::shared_ptr<qsb::Power> v) { power_ = std::move(v); }
  // Creates the power definition when missing and fills it from the texts (a voltage or limit
  // that is no number reads 0); the net's class becomes qvNCFixed.
  std::shared_ptr<qsb::Power> PowerSupplyDef(const std::string& Name, const std::string& Voltage,
                                             const std::string& CurrentLimit,
                                             const std::string& NetReference);
  // Created empty on first use.
  std::shared_ptr<TestConnect> Connect();
  bool pfHasConnect() const { return connect_ != nullptr; }
  // Test points of the board's current test-point set on this net on that side, plus those of
  // the net it is connected to on another board; -1 when neither board has a current set.
  int32_t IsProbed(qviSides OnSide);

  // ---- GenCAM route (net_route*.cpp) ----
  // Builder members of the CAD readers; texts in GenCAM notation, positions "(X, Y, rotation)".
  // Nothing is placed until the board's compile places the route.
  void psIncViaArray();
  // A via at a position and pad stack given since the last compile call is not added again.
  int16_t Via(const std::string& ViaName, const std::string& PadStackRef, const std::string& TestPointXY,
              const std::string& AccessDesc, const std::string& Position);
  // The same via at a point its reader has read already (final coordinates), with no test point,
  // access words, rotation or mirror: `Position`, the text "(X, Y)" of the point as the file wrote
  // it, still tells it from the net's other vias, and is not read again.
  int16_t ViaAt(const std::string& ViaName, const std::string& PadStackRef, const std::string& Position, float x,
                float y);
  int16_t CompPin(const std::string& ComponentRef, const std::string& PatternPinRef,
                  const std::string& TestPointXY = {}, const std::string& AccessDesc = {});
  int16_t TestPad(const std::string& TestPadName, const std::string& PadStackRef,
                  const std::string& TestPointXY, const std::string& AccessDesc, const std::string& Position);
  // The net's own path: a new builder for the caller to fill. A path given before is placed on
  // the board first (raises an error when the net has no board).
  std::shared_ptr<GCPolyLineBuilder> Path(const std::string& LayersRef, const std::string& LineDescRef = {},
                                          const std::string& ProfileDescRef = {});
  std::shared_ptr<GCPolyGonBuilder> Plane(const std::string& LayersRef, const std::string& PaintDescRef = {});

  // The ROUTE statement: "name|class"; empties the route. Raises an error without a class field.
  void psSetRouteHeader(const std::string& groupName, const std::string& header);
  // Reads the route's statements from `index` (the one after ROUTE); `index` is left on the
  // last one taken. Statements that fail are reported as parse errors of "Route".
  bool pfReadRoute(const std::vector<GCStatement>& statements, int32_t& index);
  // Places the route: the first pass vias, test pads and pins, the second (after the pad stacks
  // were compiled onto the layers) paths and planes; `padStack` keeps the last pad stack looked up.
  void psCompileNet(Product* product, qsb::CircuitBoard& board, Layers& layers, Parts& parts,
                    PadStacks& padStacks, Primitives& primitives, DrillCollection* drills,
                    std::shared_ptr<PadStack>& padStack, bool secondPass);
  // Elements 1 .. pfRouteElementCount (element 0 stays empty).
  const std::vector<GCRouteElement>& pfRouteElements() const { return routeElements_; }
  int32_t pfRouteElementCount() const { return static_cast<int32_t>(routeElements_.size()) - 1; }
  const GCPathRecord& pfOwnPath() const { return ownPath_; }
  bool pfCompiled() const { return compiled_; }

  // ---- For the other classes of the library ----
  void psSetKey(std::string key) { key_ = std::move(key); }
  void psSetID(int32_t id);
  void psSetSide(qviSides side) { side_ = side; }
  void psSetPinCount(int32_t count) { pinCount_ = count; }
  void psSetCircuitBoard(qsb::CircuitBoard* board) { board_ = board; }
  // The collection holding the net, told of each change of its name or ID; none when held by none.
  Nets* pfHolder() const { return holder_; }
  void psSetHolder(Nets* nets) { holder_ = nets; }
  const std::string& pfRouteGroup() const { return routeGroup_; }
  void psSetRouteGroup(std::string group) { routeGroup_ = std::move(group); }
  // The name, qualified by the GenCAM route group when the net has one ("group.name").
  std::string pfGetGroupedName() const;
  // Test points of the board's current set on this net on that side; -1 without a current set.
  int32_t pfNetIsProbedOnBoard(qviSides side) const;

 private:
  friend struct NetXml;  // the element's reader and writer
  void NoteNameOrIDChange();

  // Identity and ownership.
  std::string key_, name_, tag_;
  int32_t id_ = 0;
  qsb::CircuitBoard* board_ = nullptr;
  Nets* holder_ = nullptr;
  std::string routeGroup_;

  // Aliases: while aliasCount_ is 0 the array holds one empty element that is no alias.
  std::vector<NetAliasEntry> aliases_ = std::vector<NetAliasEntry>(1);
  int32_t aliasCount_ = 0;

  // Electrical and display attributes.
  qviGCNetClass class_ = qviGCNetClass::qvNCNone;
  int16_t noConnectSetting_ = 0;  // 0 automatic, -1 set, 1 cleared
  int32_t pinCount_ = 0;
  qviSides side_ = qviSides::qvNone;
  int32_t color_ = 0;
  bool visible_ = true;
  bool scanned_ = false;
  qviCoverage coverage_ = qviCoverage::qvCNone;
  std::array<bool, 4> statusFlags_{};

  // Tester attributes.
  std::shared_ptr<platform::KeyedCollection<NetTest>> tests_;
  std::shared_ptr<qsb::Power> power_;
  std::shared_ptr<TestConnect> connect_;
  std::string familyRef_, level_;

  // GenCAM route.
  void psAddRouteElement(int32_t kind, int32_t tableIndex) { routeElements_.push_back({kind, tableIndex}); }
  bool pfViaExists(const std::string& position, const std::string& padStackRef);
  bool pfReadRouteVia(const std::vector<std::string>& f);
  // The via record of Via and ViaAt; place(record) sets its point, rotation and mirror.
  template <typename Place>
  void AddVia(const std::string& ViaName, const std::string& PadStackRef, const std::string& TestPointXY,
              const std::string& AccessDesc, const std::string& Position, Place&& place);
  bool pfReadRouteTestPad(const std::vector<std::string>& f);
  bool pfReadRouteCompPin(const std::vector<std::string>& f);
  bool pfReadRouteConnPin(const std::string& params);
  void psIncCompPinArray();
  std::vector<GCRouteElement> routeElements_ = std::vector<GCRouteElement>(1);
  GCPathRecord ownPath_;
  // Position and pad stack (upper case) of every via given since the last compile call, hashed so
  // that a net of many vias tests each new one in constant time.
  std::unordered_set<std::string> viaKeys_;
  bool compiled_ = false;
};

}  // namespace qsb
