#pragma once
// The two pointer arrows of a view: their settings (the drawn entry plus the pad highlight
// under a pad-type arrow), the settings members' rules, the pad highlight and the flash tick.
// The board view, the thumbnail and the package viewer each hold one ViewArrows; the owner
// supplies its picture, side and pad look-up.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "boardlib/enums/sides_units.h"
#include "boardlib/rendering/arrow_marks.h"

namespace platform {
class DrawingSurface;
}

namespace qsb {

// How a cutout handed to a view follows the pointer.
enum class qviMouseMoveMode : int32_t { qvMMNone = 0, qvMMDrag = 1, qvMMFloat = 2 };

// One arrow: what gsDrawArrow draws, and the pad figure highlighted under a pad-type arrow.
struct ArrowSettings {
  ArrowEntry entry;
  float padHalfWidth = 0, padHalfHeight = 0;  // a round pad's radius in padHalfWidth
  int32_t padShape = 0;                       // 1 round, above 1 rectangular, 0 no pad
  bool padDrawn = false;                      // the highlight is on the picture now
  ArrowSettings();
};

// The arguments of the Arrow member. Omitted numbers are 0; an omitted direction, like
// qvFromRight (0), keeps the stored one.
struct ArrowArguments {
  float X = 0, Y = 0;
  qviSides Side = qviSides::qvNone;
  int32_t Color = 0;
  std::optional<qviArrowDirection> FromDirection{};
  qviArrowType ArrowType = static_cast<qviArrowType>(0);
  int16_t ArrowWidth = 0;
};

// The arguments of the ArrowBox member; 0 (or out of range) keeps the stored value.
struct ArrowBoxArguments {
  float Width = 0, Height = 0;
  float Angle = -1;  // 0 to 360 is a value
  int16_t LineWidth = 0;
  int32_t Color = 0;
};

// The pad under a point found for a pad-type arrow: found is false when no board lies there
// (the figure is kept); a board without a pad gives shape 0.
struct ArrowPadLookup {
  bool board = false;
  float halfWidth = 0, halfHeight = 0;
  int32_t shape = 0;
};

// What the owning view tells the arrows about itself.
struct ArrowView {
  platform::DrawingSurface* picture = nullptr;
  int32_t backColor = 0;
  qviSides side = qviSides::qvTop;
  bool hidden = false;
  bool printing = false;  // the view is printing: no pad highlight
  std::function<ArrowPadLookup(qviSides, float, float)> findPad;
};

class ViewArrows {
 public:
  std::array<ArrowSettings, 2> arrows;  // arrow 1 is element 0

  static bool ValidIndex(int32_t index) { return index == 1 || index == 2; }
  // The arrow shows on the view's side: its side is that side, qvBoth or qvAny.
  bool OnSide(int32_t element, qviSides viewSide) const;
  // Arrow let; returns +1 when the arrow's flash timer must run, -1 when it must stop, 0 to
  // leave it. An index other than 1 or 2 does nothing.
  int32_t SetArrow(const ArrowView& view, int32_t Index, const ArrowArguments& a, bool Show);
  // ArrowBox let.
  void SetArrowBox(const ArrowView& view, int32_t Index, const ArrowBoxArguments& a, qviArrowBoxShape shape);
  // Draws (or, drawn twice, removes) the pad highlight of element 0 or 1 in the not-XOR pen.
  void psTogglePadFlash(const ArrowView& view, int32_t element);
  // The repaint: every shown arrow on the view's side, with its pad highlight.
  void DrawAll(const ArrowView& view);

 private:
  static bool HasPadType(const ArrowSettings& a);
  void DrawShown(const ArrowView& view, int32_t element, bool withPad);
};

}  // namespace qsb
