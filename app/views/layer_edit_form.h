#pragma once
// The "Edit Layer" window's logic: one layer of one board bound at a time; its type, surface and
// polarity changed through pop-ups and saved; the layer shown alone, deleted, moved from Mark 1
// to Mark 2, turned or mirrored; graphics and parts picked on the layer (or on all layers) in an
// area, outside it or under a click, cut, and brought back by up to three undos.
//
// Parts are picked and cut through the window's own marks (the parts' Tag is left alone): a
// picked part shows in the pick colour, a cut part is hidden, and closing the window deletes the
// parts it cut. The moves, deletion and picking act on the bound board.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Layer;
class Part;
class Quorvex;
}  // namespace qsb

namespace qx {

class frmLayer {
 public:
  // Selection type boxes: "Traces", "Pads", "Drill", "Parts".
  static constexpr int kTraces = 0, kPads = 1, kDrill = 2, kParts = 3;
  // Cursor modes of the main window started here.
  static constexpr int32_t kModeInArea = 42, kModeOnClick = 43, kModeOutsideArea = 78;
  // The screen fill colour of a picked part.
  static constexpr int32_t kPickedPartColor = 255;

  frmLayer();
  // ---- binding ----
  void SetLayer(std::shared_ptr<qsb::Layer> layer, std::shared_ptr<qsb::CircuitBoard> board);
  const std::shared_ptr<qsb::Layer>& BoundLayer() const { return layer_; }
  const std::shared_ptr<qsb::CircuitBoard>& BoundBoard() const { return board_; }
  bool Bound() const { return layer_ && board_; }

  // ---- values ----
  // A right click on value label 0 (name) to 3 (polarity): enables "Save Settings"; labels 1 to 3
  // pop their menu ("Type", "Surface", "Polarity") and a choice becomes the pending value.
  void ValueLabelRightClick(int index);
  void ChooseType(int32_t code);
  void ChooseSurface(int32_t code);
  void ChoosePolarity(bool positive);
  void SaveSettings();
  // The four value labels' texts.
  std::array<std::string, 4> ValueTexts() const;

  // ---- layer commands ----
  void ViewExclusive();
  // "Cut" of the Layer submenu: deletes the bound layer after a question; True when deleted
  // (the window is then to close).
  bool DeleteLayer();
  void MoveFromMark1ToMark2();
  void RotateCW();
  void RotateCCW();
  void MirrorLeftToRight();
  void MirrorTopToBottom();
  // Esc ends the main window's cursor mode and hides the select frame; Ctrl alone (shift state
  // exactly 2) with PageUp, PageDown, End, Home or an arrow goes to the main view. True when the
  // key was used.
  bool KeyDown(int32_t keyCode, int32_t shift);

  // ---- selection, cut and undo ----
  void StartSelectInArea();
  void StartSelectOutsideArea();
  void StartSelectOnMouseClick();
  void SetScope(int32_t scope);  // 0 the bound layer, 1 all layers
  int32_t Scope() const { return scope_; }
  void ClearSelections();
  void SetInsideSelectedArea(float xs, float ys, float xe, float ye, int32_t shift);
  void SetOutsideSelectedArea(float xs, float ys, float xe, float ye);
  void SetSelectOnMouseClick(float x, float y);
  void CutSelected();
  void UndoCut();
  // The window closes: editors released, cut parts deleted (their tree nodes marked), picked
  // parts unpicked, the cursor mode ended.
  void Unload();

  // Whether a part is picked, or cut (its cut level 1 to 3, 0 when not cut).
  bool PartPicked(const qsb::Part& part) const;
  int32_t PartCutLevel(const qsb::Part& part) const;

  std::string caption = "Edit Layer";
  bool saveEnabled = false;
  bool undoEnabled = false;
  bool selectFrameVisible = false;
  std::array<bool, 4> selectTypes{true, true, true, false};
  int32_t pendingSurface = 0;
  int32_t pendingType = 0;
  bool pendingPolarity = true;
  // The main view whose side, board, scale and pointer the commands use; MainView() when unset.
  std::function<qsb::Quorvex&()> mainView;
  // The window takes the focus after a pick.
  std::function<void()> takeFocus;
  // Told after the window's state changed from outside its own controls (a pick, a binding).
  std::function<void()> changed;

 private:
  qsb::Quorvex& View();
  int32_t TypeMask() const;
  void PickPart(qsb::Part& part);
  void UnpickPart(qsb::Part& part);
  void ReleaseLayerEditor();
  bool AskLayerChange(const std::string& question);
  void AfterLayerChange();
  void SolderMaskFollowUp();
  void StartSelectMode(int32_t mode, int32_t pointer);
  void Changed();

  std::shared_ptr<qsb::Layer> layer_;
  std::shared_ptr<qsb::CircuitBoard> board_;
  int32_t scope_ = 0;
  // Parts by key: picked, and cut with their level (1 the last cut).
  std::map<std::string, bool> picked_;
  std::map<std::string, int32_t> cut_;
};

// The one Edit Layer window's logic.
frmLayer& gfrmLayer();

}  // namespace qx
