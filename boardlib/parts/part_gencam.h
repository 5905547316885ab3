#pragma once
// What a part keeps of its GenCAM component between the reading of the COMPONENTS section and
// the part compile: placement fields, the pattern reference, the pending references into the
// workspace's component tables, the pad marks of pins placed from pad stacks, and the data kept
// for nobody (program, presentation, texts).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/gencam/gencam_workspace.h"

namespace qsb {

class Layer;
class Pattern;

// Kinds of pending references.
namespace gcref {
inline constexpr int32_t kDeviceRef = 0;
inline constexpr int32_t kMechanicalRef = 1;
inline constexpr int32_t kArtworkRef = 3;
inline constexpr int32_t kArtwork = 5;
inline constexpr int32_t kPadStackRef = 12;
}  // namespace gcref

struct GCPendingRef {
  int32_t Kind = 0;
  int32_t TableIndex = 0;
};

// A pin placed from a pad stack: name and position rounded to 4 decimals.
struct GCPadMark {
  std::string Pin;
  double X = 0, Y = 0;
};

struct PartGCComponent {
  std::string LayerRef;
  std::string PatternRefName;
  int32_t PatternRefPosition = 0;
  float PatternRefRotation = 0.0f;
  std::string ProgramItem1, ProgramItem2, ProgramItem3;
  std::array<std::string, 3> PresentationItems;
  // Texts and pending references from 1 (slot 0 stays empty).
  std::vector<GCTextPlacement> TextRecords = std::vector<GCTextPlacement>(1);
  std::vector<GCPendingRef> PendingRefs = std::vector<GCPendingRef>(1);
  int32_t PadStackRefCount = 0;
  int32_t GivenPinCount = 0;  // the pins the pattern and the references name (psCountGCPins)
  std::vector<GCPadMark> PadMarks;

  int32_t TextCount() const { return static_cast<int32_t>(TextRecords.size()) - 1; }
  int32_t PendingRefCount() const { return static_cast<int32_t>(PendingRefs.size()) - 1; }
};

// What the part compile of one board keeps from one part to the next.
struct GCPartCompileCache {
  std::string layerName;
  std::shared_ptr<Layer> layer;
  int32_t side = 0;
  std::string patternName;
  std::shared_ptr<Pattern> pattern;
};

}  // namespace qsb
