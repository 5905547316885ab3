/*
 * Fills the artwork library, from the statements of an ARTWORKS section or by direct calls, and
 * measures artwork definitions. ReadArtWorksSection finds or makes the artwork for a name, then
 * lets the reader for the keyword fill it; readers that take further statements move the shared
 * statement index along. Features and target definitions keep their shapes in one builder, artwork
 * definitions in a list of elements. Shapes and points refer to the tables of one read, so
 * artworks are marked with those tables and measured only while they are current.
 */
#include "boardlib/gencam/artwork.h"

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_shape_lists.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/pattern_tables.h"
#include "boardlib/shapes/shape_builder.h"
#include "boardlib/shapes/shape_builder_extents.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

// The start extents are inverted, minimum above maximum, so the first shape found replaces both. A
// minimum still at 1000000 afterwards tells Measure that there was no shape.
constexpr float kNoMin = 1000000.0f;
constexpr float kNoMax = -1000000.0f;

void ParseError(std::string_view object, const GCStatement& statement, int32_t number) {
  gsAddParseError(object, statement.Keyword, statement.Params, number);
}

// Reads the run of shape statements that starts after `index` into the builder; on none the
// index is back where it was.
bool ReadShapesAfter(const std::vector<GCStatement>& statements, int32_t& index,
                     std::shared_ptr<GCShapeBuilder>& builder) {
  // Kept because the parser may move index. Putting it back lets the caller's error name the
  // definition itself and the section loop carry on right after it.
  const int32_t start = index;
  ++index;
  if (index < static_cast<int32_t>(statements.size()) &&
      gfParseGCShapeList(statements[static_cast<size_t>(index)].Keyword, statements, index, builder))
    return true;
  index = start;
  return false;
}

}  // namespace

ArtWork::ArtWork() = default;
ArtWork::~ArtWork() = default;

void ArtWork::MarkTables() { tablesMade_ = gfPatternTables().Made; }

bool ArtWork::pfTablesCurrent() const { return gfPatternTablesOf(tablesMade_) != nullptr; }

const std::string& ArtWork::pfParam(int32_t which) const {
  static const std::string kEmpty;
  return which == 2 ? param2_ : which == 3 ? param3_ : which == 4 ? param4_ : kEmpty;
}

// Entry 0 of elements_ is a placeholder, so real elements count from 1: after three additions the
// vector holds four entries, the count is 3, and both 0 and 4 give null.
const ArtWorkElement* ArtWork::pfElement(int32_t index) const {
  if (index < 1 || index > pfElementCount()) return nullptr;
  return &elements_[static_cast<size_t>(index)];
}

// The reference points into the vector and may dangle after the next addition, so finish one
// element before adding another.
ArtWorkElement& ArtWork::AddArtWorkElement(int16_t kind) {
  MarkTables();
  elements_.emplace_back();
  elements_.back().Kind = kind;
  return elements_.back();
}

// Setting the kind matters, as elements are measured and placed for artwork definitions alone. The
// builder is shared with the element, so the caller can keep adding shapes after the list has
// grown.
std::shared_ptr<GCShapeBuilder> ArtWork::ShapeBuilder() {
  MarkTables();
  ArtWorkElement& element = AddArtWorkElement(1);
  element.Builder = std::make_shared<GCShapeBuilder>();
  kind_ = kArtWorkDef;
  return element.Builder;
}

void ArtWork::Text(const std::string& textString, const std::string& p1, const std::string& p2,
                   const std::string& fontRef, const std::string& colorRef, const std::string& place) {
  MarkTables();
  ArtWorkElement& element = AddArtWorkElement(2);
  // The entry is reset before use, so nothing of an earlier text stays in it. The rotation and
  // trailing text that the position parser also returns are dropped.
  const int32_t index = gsNextGCTextRecord();
  GCTextRecord& record = State().gencam.texts[static_cast<size_t>(index)];
  record = GCTextRecord{};
  record.Text = textString;
  float rotation = 0;
  std::string trailing;
  gfParseGCPosition(p1, record.X1, record.Y1, rotation, trailing);
  gfParseGCPosition(p2, record.X2, record.Y2, rotation, trailing);
  element.Text.TextIndex = index;
  element.Text.Ref1 = fontRef;
  element.Text.Ref3 = colorRef;
  element.Text.Place = gfGetGCPlacementMirror(place);
}

// params[0] is the name, already held as the key, so reading starts at params[1]. A parameter not
// given leaves the stored value alone, while the builder is replaced: one handed out earlier no
// longer feeds this artwork.
std::shared_ptr<GCShapeBuilder> ArtWork::StartFeature(const std::vector<std::string>& params) {
  MarkTables();
  kind_ = kFeature;
  if (params.size() > 1) param2_ = params[1];
  if (params.size() > 2) param3_ = params[2];
  if (params.size() > 3) param4_ = params[3];
  builder_ = std::make_shared<GCShapeBuilder>();
  return builder_;
}

bool ArtWork::ReadFeatureDef(const std::vector<std::string>& params,
                             const std::vector<GCStatement>& statements, int32_t& index) {
  StartFeature(params);
  return ReadShapesAfter(statements, index, builder_);
}

// Fails without a second parameter or a following shape statement. Unlike in StartFeature, a
// builder already present is kept.
bool ArtWork::ReadTargetDef(const std::vector<std::string>& params,
                            const std::vector<GCStatement>& statements, int32_t& index) {
  MarkTables();
  kind_ = kTargetDef;
  if (params.size() < 2) return false;
  param2_ = params[1];
  if (params.size() > 2) param3_ = params[2];
  if (!builder_) builder_ = std::make_shared<GCShapeBuilder>();
  return ReadShapesAfter(statements, index, builder_);
}

bool ArtWork::ReadFont(const std::vector<std::string>& params) {
  kind_ = kFont;
  if (params.size() > 1) param2_ = params[1];
  return true;
}

bool ArtWork::ReadTarget(const std::vector<std::string>& params) {
  kind_ = kTarget;
  if (params.size() < 3) return false;
  param2_ = params[1];
  param3_ = params[2];
  if (params.size() > 3) param4_ = params[3];
  return true;
}

// Takes statements until one that does not belong to the definition and leaves that one to the
// section loop. False means a reference with too few parameters or an unreadable point; index then
// rests on that reference.
bool ArtWork::ReadArtWorkDef(const std::vector<GCStatement>& statements, int32_t& index) {
  MarkTables();
  kind_ = kArtWorkDef;
  const int32_t last = static_cast<int32_t>(statements.size()) - 1;
  ++index;
  // With ARTWORKDEF at 2, shapes at 3 and 4 and FONT at 5, the parser is relied on to stop on 4;
  // the step gives 5, FONT breaks out and index goes back to 4. The section loop then steps to 5
  // and reads the font.
  while (index <= last) {
    const GCStatement& statement = statements[static_cast<size_t>(index)];
    ArtWorkElement& element = AddArtWorkElement(0);
    if (gfParseGCShapeList(statement.Keyword, statements, index, element.Builder)) {
      element.Kind = 1;
      ++index;
      continue;
    }
    if (statement.Keyword == "TEXT") {
      element.Kind = 2;
      if (!gfAddGCTextRecord(statement.Params, element.Text, false)) {
        // Reported here because the method still returns true. The section loop then passes over
        // this statement, as TEXT is none of its keywords.
        ParseError("ArtWork", statement, loaderr::kGenCamParsing);
        break;
      }
    } else if (statement.Keyword == "LOGOREF") {
      element.Kind = 3;
    } else if (statement.Keyword == "ARTWORKREF") {
      element.Kind = 4;
      const std::vector<std::string> p = gfSplitGCParams(statement.Params);
      if (p.size() < 3) return false;
      element.Name = p[0];
      element.Param2 = p[1];
      if (!gfParseGCPointIndex(p[2], element.Point)) return false;
      if (p.size() > 3) element.Rotation = gfConvGCStrToSng(p[3]);
      if (p.size() > 4) element.Mirror = gfGetGCMirror(p[4]);
      if (p.size() > 5) element.Size = gfConvGCDimToSng(p[5]);
    } else {
      break;  // the statement that ends the definition keeps its kind-0 element
    }
    ++index;
  }
  // On the last statement taken.
  index = std::min(index, last + 1) - 1;
  return true;
}

// Widens the values passed in, so the caller must seed them. Texts and artworks named by reference
// add nothing to the size.
void ArtWork::GetShapeExtents(const Primitives* primitives, float& minX, float& minY, float& maxX,
                              float& maxY) const {
  if (kind_ != kArtWorkDef || !pfTablesCurrent()) return;
  for (size_t i = 1; i < elements_.size(); ++i)
    if (elements_[i].Kind == 1 && elements_[i].Builder)
      gfGetShapeBuilderExtents(*elements_[i].Builder, primitives, minX, minY, maxX, maxY);
}

void ArtWork::Measure(const Primitives* primitives) {
  float minX = kNoMin, minY = kNoMin, maxX = kNoMax, maxY = kNoMax;
  GetShapeExtents(primitives, minX, minY, maxX, maxY);
  // Without this return an artwork with no shapes would get the width -1000000 - 1000000 =
  // -2000000. Left at 0, the size is looked for again on the next request.
  if (minX == kNoMin) return;
  width_ = maxX - minX;
  height_ = maxY - minY;
}

float ArtWork::ArtWorkWidth(const Primitives* primitives) {
  if (width_ == 0.0f) Measure(primitives);
  return width_;
}

float ArtWork::ArtWorkHeight(const Primitives* primitives) {
  if (height_ == 0.0f) Measure(primitives);
  return height_;
}

std::shared_ptr<GCShapeBuilder> ArtWorks::FeatureDef(const std::string& featureName,
                                                     const std::string& lineDescRef,
                                                     const std::string& paintDescRef,
                                                     const std::string& colorRef) {
  auto artWork = AddArtWork(featureName, featureName);
  if (!artWork) return nullptr;
  std::vector<std::string> params;
  gsBuildGCParamArray(params, featureName, lineDescRef, paintDescRef, colorRef, {}, {}, {}, {});
  return artWork->StartFeature(params);
}

void ArtWorks::Remove(int32_t position) {
  if (!items_.Remove(position)) platform::Raise(platform::err::kInvalidArgument, "ArtWorks");
}

void ArtWorks::Remove(std::string_view key) {
  if (!items_.Remove(key)) platform::Raise(platform::err::kInvalidArgument, "ArtWorks");
}

std::shared_ptr<ArtWork> ArtWorks::ArtWorkDef(const std::string& artWorkName) {
  return AddArtWork(artWorkName, artWorkName);
}

// A repeated name leads to the artwork already held, neither renamed nor cleared. A new one is
// marked before it is filled, which covers readers such as ReadFont that do not mark.
std::shared_ptr<ArtWork> ArtWorks::AddArtWork(const std::string& name, const std::string& key) {
  if (auto existing = items_.Item(std::string_view(key))) return existing;
  auto artWork = std::make_shared<ArtWork>();
  artWork->SetArtWorkKey(name);
  artWork->MarkTables();
  if (!items_.Add(artWork, key)) return nullptr;
  return artWork;
}

void ArtWorks::ReadArtWorksSection(const std::vector<GCStatement>& statements) {
  std::string group;
  bool grouped = false;
  const int32_t count = static_cast<int32_t>(statements.size());
  for (int32_t i = 0; i < count; ++i) {
    const GCStatement& statement = statements[static_cast<size_t>(i)];
    const char first = statement.Keyword.empty() ? ' ' : statement.Keyword[0];
    // Any keyword starting with G sets the group, which holds until the next such statement. In
    // group TOP the artwork FID1 is stored as "TOP.FID1"; before the first group it is plain
    // "FID1".
    if (first == 'G') {
      group = statement.Params;
      grouped = true;
      State().gencam.currentGroup = group;
      continue;
    }
    if (statement.Params.empty()) continue;
    const std::vector<std::string> params = gfSplitGCParams(statement.Params);
    const std::string name = grouped ? group + "." + params[0] : params[0];
    const std::string& kw = statement.Keyword;
    // The kind is settled before AddArtWork is called, so a statement of no known kind leaves no
    // empty artwork behind. For L and U the first letter alone decides.
    enum class Step { Skip, ArtWorkDef, FeatureDef, Font, TargetDef, Target, KindL, KindU } step = Step::Skip;
    if (first == 'A' && kw == "ARTWORKDEF") step = Step::ArtWorkDef;
    if (first == 'F' && kw == "FEATUREDEF") step = Step::FeatureDef;
    if (first == 'F' && kw == "FONT") step = Step::Font;
    if (first == 'T' && kw == "TARGETDEF") step = Step::TargetDef;
    if (first == 'T' && kw == "TARGET") step = Step::Target;
    if (first == 'L') step = Step::KindL;
    if (first == 'U') step = Step::KindU;
    if (step == Step::Skip) continue;
    auto artWork = AddArtWork(name, name);
    if (!artWork) {
      ParseError("ArtWorks", statement, loaderr::kDuplicateReference);
      continue;
    }
    bool read = true;
    switch (step) {
      case Step::ArtWorkDef: read = artWork->ReadArtWorkDef(statements, i); break;
      case Step::FeatureDef: read = artWork->ReadFeatureDef(params, statements, i); break;
      case Step::Font: read = artWork->ReadFont(params); break;
      case Step::TargetDef: read = artWork->ReadTargetDef(params, statements, i); break;
      case Step::Target: read = artWork->ReadTarget(params); break;
      case Step::KindL: artWork->psSetKind(ArtWork::kKindL); break;
      case Step::KindU: artWork->psSetKind(ArtWork::kKindU); break;
      case Step::Skip: break;
    }
    // Looks the statement up through i again, as the reader may have moved it: a bad ARTWORKREF is
    // then named itself, not the ARTWORKDEF before it.
    if (!read) ParseError("ArtWorks", statements[static_cast<size_t>(i)], loaderr::kGenCamParsing);
  }
}

}  // namespace qsb
