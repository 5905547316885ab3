#pragma once
// The element tables of patterns and artworks: one set per GenCAM read (State().gencam
// .patternTables), made when the read starts and erased when it and its compile end. A pattern
// element names its table entry by kind and index and remembers which set of tables made it, so
// that once the set is gone (or replaced by a later read's) the element answers empty.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/gencam/gencam_workspace.h"

namespace qsb {

class GCShapeBuilder;

// Pad stack reference (kind 1).
struct GCPadStackRefEntry {
  std::string PadStackName, PinName;
  int32_t Point = 0;
  float Rotation = 0.0f;
  int32_t Mirror = 0;
};
// Target and feature references (kinds 2 and 3).
struct GCFeatureRefEntry {
  std::string Name, Param2, Param3;
  int32_t Point = 0;
  float Rotation = 0.0f;
  int32_t Mirror = 0;
};
// Artwork reference (kind 4).
struct GCArtWorkRefEntry {
  std::string Name, LayersRef, ColorRef;
  int32_t Point = 0;
  float Rotation = 0.0f;
  int32_t Mirror = 0;
  float Size = 0.0f;
};
// Artwork with shapes of its own (kind 5).
struct GCPatternArtWorkEntry {
  std::string LayersRef, ColorRef;
  int32_t Point = 0;
  float Rotation = 0.0f;
  std::shared_ptr<GCShapeBuilder> Builder;
};
// Hole reference (kind 7): the pad stack named, its point and rotation.
struct GCHoleRefEntry {
  std::string Name;
  int32_t Point = 0;
  float Rotation = 0.0f;
};

// Every table keeps slot 0 unused; its counter is size - 1.
struct GCPatternTables {
  int64_t Made = 0;
  std::vector<GCPadStackRefEntry> padStackRefs = std::vector<GCPadStackRefEntry>(1);
  std::vector<GCFeatureRefEntry> targetRefs = std::vector<GCFeatureRefEntry>(1);
  std::vector<GCFeatureRefEntry> featureRefs = std::vector<GCFeatureRefEntry>(1);
  std::vector<GCArtWorkRefEntry> artWorkRefs = std::vector<GCArtWorkRefEntry>(1);
  std::vector<GCPatternArtWorkEntry> artWorks = std::vector<GCPatternArtWorkEntry>(1);
  std::vector<GCTextPlacement> texts = std::vector<GCTextPlacement>(1);
  std::vector<GCHoleRefEntry> holes = std::vector<GCHoleRefEntry>(1);
  std::vector<int32_t> symbolPins = std::vector<int32_t>(1);  // reserved, left empty
  std::vector<std::shared_ptr<GCShapeBuilder>> symbolShapes = std::vector<std::shared_ptr<GCShapeBuilder>>(1);
};

// Makes a new, empty set of tables (a later read's elements never find an earlier read's).
void gsCreatePatternTables();
// Lets the set go; elements made from it answer empty from now on.
void gsErasePatternTables();
// The current set; made when there is none (a CAD reader building patterns outside a read).
GCPatternTables& gfPatternTables();
// The current set when it is the one numbered `made`; null otherwise.
GCPatternTables* gfPatternTablesOf(int64_t made);

}  // namespace qsb
