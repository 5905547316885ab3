#pragma once
// The inside of one view port area of the main window (twips): the toolbar, the revision, board
// and version boxes and the status bar along the top, the title labels and the progress bar of
// view port 0, and the board view below. Recomputed from the current sizes at every call.
#include <cstdint>

namespace qsb {
class Quorvex;
}

namespace qx {

// A control's place; `placed` False when the platform would refuse it (a negative size), so
// the control stays where it was.
struct TwipBox {
  float left = 0, top = 0, width = 0, height = 0;
  bool placed = false;
};

// What the platform controls of a view port measure.
struct ViewPortMetrics {
  float scaleWidth = 0, scaleHeight = 0;  // picQuorvex(i)
  float toolbarWidth = 0, toolbarHeight = 0;
  float revisionWidth = 0, revisionHeight = 0;  // cmbRevision(i)
  float boardComboWidth = 0;                    // cmbCurrentCB(i)
  float versionComboWidth = 0;                  // cmbCurrentVersion(i)
  // View port 0 only.
  bool leftTitleVisible = false, rightTitleVisible = false;
  float leftTitleWidth = 0, rightTitleWidth = 0;
  float progressWidth = 0, progressHeight = 0;
  // sbViewPort(i) as it stands: a bar too narrow to place keeps this width.
  float statusWidth = 0;
};

struct ViewPortPlacement {
  bool revisionVisible = false;
  TwipBox toolbar, revision, board, version, status, view, leftTitle, rightTitle, progress;
  // Below the narrow-bar width the "Net" and "Part" panels hide and "Side" springs.
  bool netAndPartShown = true;
  bool sideSprings = false;
};

inline constexpr float kNarrowStatusBar0 = 2000, kNarrowStatusBar1 = 3680;
// The view port status bar panels' width in pixels while they do not spring.
inline constexpr int32_t kViewPortPanelWidth = 100;

// ResizeQuorvexPB's placement of view port `index` (0 or 1) for a model of `productCount`
// products.
ViewPortPlacement gfViewPortPlacement(int32_t index, const ViewPortMetrics& m, int32_t productCount);

// The display defaults every board view of the main window gets at load.
void psInitViewDefaults(qsb::Quorvex& view);

}  // namespace qx
