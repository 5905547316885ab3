#pragma once
// The open tool windows that follow the main window's current board, net, part and test point.
// Each window registers under its form name ("frmCBEdit", "frmProbesEdit", ...) and answers only
// the calls it knows; the main window calls a follower only while a loaded window of that name
// is visible.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TreeView;
}
namespace qsb {
class CircuitBoard;
class Device;
class GCPackage;
class Net;
class Part;
class Quorvex;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

class ToolWindowFollower {
 public:
  virtual ~ToolWindowFollower() = default;
  // ---- The current board ----
  virtual void SetMyCB(clsMyCircuitBoard* /*myCB*/) {}             // frmCBEdit
  virtual int32_t WizardType() const { return 0; }                 // frmBOM
  virtual void SetCircuitBoard(qsb::CircuitBoard* /*board*/) {}    // frmBOM
  virtual void SetCB(clsMyCircuitBoard* /*myCB*/) {}               // frmParallelParts, frm3070Reports
  virtual void SetCBBoard(qsb::CircuitBoard* /*board*/) {}         // frmProbesEdit
  virtual void SetProbesSelected(qsb::CircuitBoard* /*board*/) {}  // frmProbesEdit
  virtual void SetProbesDisplay(qsb::CircuitBoard* /*board*/) {}   // frmProbesEdit
  virtual void ClearSelectOptionControls() {}                      // frmProbesEdit
  // The caption "Number Probes   Last Number Used: n" after a probe was numbered.
  virtual void ShowLastNumberUsed(const std::string& /*caption*/) {}  // frmProbesEdit
  virtual void SetSide(int32_t /*side*/) {}                        // frmPrint
  // ---- The current net ----
  virtual void FindNet(const std::string& /*name*/) {}  // frmCBEdit
  virtual void SetCurrentNet(qsb::Net* /*net*/) {}      // frmProbesEdit
  // The net whose clock type is edited and its clock type node (the tree may be null).
  virtual void SetNetAndNod(const std::shared_ptr<qsb::Net>& /*net*/, platform::TreeView* /*tree*/,
                            const std::string& /*nodeKey*/) {}  // frmClockType
  // ---- The current part ----
  virtual void SetPart(qsb::Part* /*part*/, bool /*flag*/) {}                 // frmDevice, frmPartTests
  // The device shown (force: also while "Track Parts" is off; showInTree: its node marked in the
  // "Devices" tree).
  virtual void ShowDevice(const std::shared_ptr<qsb::Device>& /*device*/, bool /*force*/,
                          bool /*showInTree*/ = true) {}  // frmDevice
  virtual void SetPartTest(qsb::Part* /*part*/, int32_t /*kind*/) {}          // frmPartTests
  virtual void FindPart(const std::string& /*name*/, bool /*flag*/) {}        // frm3070Reports, frmCBEdit
  virtual void SetPartGridRow(const std::string& /*name*/) {}                 // frmCircuitDesign
  virtual void FindPad(float /*x*/, float /*y*/, int32_t /*side*/) {}          // frm3070Reports
  virtual void SetPackageView(qsb::GCPackage* /*package*/, bool /*flag*/) {}  // frmPackages
  // ---- The current test point ----
  virtual void ListProbeTips(int32_t /*index*/, clsMyCircuitBoard* /*myCB*/) {}  // frmSelectProbeTips
  virtual void SetProbe(int32_t /*index*/) {}                                    // frmProbesEdit
  // ---- Markers, snapping and mouse modes ----
  virtual void RunMarkerMenu(qsb::Quorvex* /*view*/, int32_t /*which*/) {}  // frmMarkers
  virtual void RefreshDisplay() {}  // frmMouseSnap, frmMarkers, frmCBEdit
  virtual void ClearManual() {}                                             // frmPressureRods: chkManual
  // frmPressureRods: a left release of the manual placement modes 4 to 6 places one item; the
  // placement area was drawn ("Place In Defined Area Only" enabled and checked).
  virtual void RodsMouseUp(int32_t /*mode*/, int32_t /*shift*/, float /*x*/, float /*y*/) {}
  // frmPressureRods: a right release in those modes; true when its "Edit Rod" pop-up showed.
  virtual bool RodsRightMouseClick(float /*x*/, float /*y*/) { return false; }
  virtual void UseDefinedArea() {}
  // frmFlyingProbes: the datum box after the plate datum moved.
  virtual void SetDatumCombo() {}
  // frmMagGlass: its view's search on clicks and pointer.
  virtual void SetViewMouse(bool /*autoSearch*/, int32_t /*pointer*/) {}
  // Pops the window's own view menu for a right click that came from its view; false otherwise.
  virtual bool PopupViewMenu(qsb::Quorvex* /*view*/) { return false; }
  virtual void MouseDownDisplay(int32_t /*snappedTo*/, float /*x*/, float /*y*/) {}  // frmMouseSnap
  virtual void MouseUpDisplay(int32_t /*snappedTo*/, float /*x*/, float /*y*/) {}    // frmMouseSnap
  virtual void SetSource(qsb::Quorvex* /*view*/) {}                                  // frmMagGlass
  // frmMagGlass: a marker was placed on a board view (the magnifier's own or another).
  virtual void MarkerPlaced(qsb::Quorvex* /*view*/, int32_t /*which*/, float /*x*/, float /*y*/) {}
  // frmMagGlass: Mark 2 was set by a release in a board view (the magnifier's own or another).
  virtual void MirrorMark2(qsb::Quorvex& /*view*/, float /*x*/, float /*y*/) {}
  virtual void SetScale(int32_t /*mode*/) {}                                         // frmPrint
  virtual void SetRulerOffset(qsb::Quorvex* /*view*/) {}                             // frmPrint
  virtual void TakeFocus() {}                                                        // frmLayer
  // ---- Windows that mirror the board views ----
  virtual void Redraw() {}                // frmMagGlass: its board view
  // frmMagGlass: the view's part highlight, bottom flip and shown boards taken by its own view.
  virtual void SetParameters(qsb::Quorvex& /*view*/) {}
  virtual void psSetFiducialOptions() {}  // frmVision
};

class ToolWindowFollowers {
 public:
  // Whether a loaded window of that name is visible; the view helpers' answer by default.
  std::function<bool(const std::string&)> isFormVisible;

  ToolWindowFollowers();
  void Register(const std::string& formName, std::weak_ptr<ToolWindowFollower> follower);
  void Unregister(const std::string& formName);
  // True when the window is registered, alive and visible.
  bool Visible(const std::string& formName) const;
  // Calls `call` on the window when it is visible; true when it was called.
  bool Follow(const std::string& formName, const std::function<void(ToolWindowFollower&)>& call) const;
  // Calls `call` on the window when it is loaded, shown or hidden; true when it was called.
  bool FollowLoaded(const std::string& formName, const std::function<void(ToolWindowFollower&)>& call) const;
  // The registered form names, in name order (a window that went is still listed).
  std::vector<std::string> FormNames() const;

 private:
  std::map<std::string, std::weak_ptr<ToolWindowFollower>> followers_;
};

}  // namespace qx
