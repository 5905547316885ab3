// The *LINES* section: board outline contours, lines and copper areas as polylines on the layers
// of their levels (copper with its net), circles; copper cut-outs and keepouts are passed over.
#include <cmath>
#include <memory>
#include <string>

#include "boardlib/gencam/gencam_points.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/pads/pads_frame.h"
#include "platform/core/checked_single.h"

namespace qdr::pads {

namespace {

constexpr const char* kLinesSection = "Lines";

// The word's number plus an offset, as a single; false, with `out` as it was, when the word is
// no number or the number or the sum does not fit a single.
bool ReadSingle(const std::string& word, float offset, float& out) {
  double v = 0;
  float single = 0, moved = 0;
  if (!ReadNumber(word, v) || !platform::TryNarrowToSingle(v, single) ||
      !platform::TryNarrowToSingle(static_cast<double>(single) + offset, moved))
    return false;
  out = moved;
  return true;
}

enum ItemState { kNone = 0, kBoard = 1, kLinesState = 2, kCopper = 3, kCopCut = 4, kKeepout = 5 };

class LinesReader {
 public:
  void Line(const SectionLine& line, Block& block) {
    if (line.remark) return;
    const Words& w = line.words;
    if (corners_ > 0 && cornerIndex_ <= corners_) {
      Corner(w);
      return;
    }
    if (w.Count() < 3) return;
    const std::string& type = w.Param(1);
    if (type == "BOARD" || type == "LINES" || type == "COPPER" || type == "COPCUT" || type == "KEEPOUT")
      Item(w, block);
    else
      Piece(w);
  }

 private:
  void Item(const Words& w, Block& block) {
    const std::string& type = w.Param(1);
    if (type == "BOARD") {
      if (w.Count() < 5 || !gfDRIsLong(w.Param(4))) return;
      auto board = State().board;
      if (!board) Fail("no circuit board");
      gfLayerSingle(*board->Layers(), "OUTLINE", "", "OUTLINE");
      outline_ = board->Outline(w.Param(0), "OUTLINE", "");
    }
    // Words that do not read, or do not fit a single, leave the values they would set.
    ReadSingle(w.Param(2), 0, originX_);
    ReadSingle(w.Param(3), 0, originY_);
    if (gfDRIsLong(w.Param(4))) pieces_ = WholeNumber(w.Param(4));
    piecesCounted_ = 0;
    state_ = type == "BOARD"    ? kBoard
             : type == "LINES"  ? kLinesState
             : type == "COPPER" ? kCopper
             : type == "COPCUT" ? kCopCut
                                : kKeepout;
    if (state_ == kCopper || state_ == kCopCut || state_ == kKeepout) DropPiece();
    if (state_ == kCopper) {
      if (w.Has(5)) {
        net_ = pfGetOrAddNet(w.Param(5));
      } else {
        // Copper without a net carries none, not the net of the copper before it.
        if (net_) LogLineWarning(block, kLinesSection, "Copper Without Net");
        net_.reset();
      }
    }
  }

  void Piece(const Words& w) {
    const std::string& type = w.Param(0);
    if (state_ == kBoard) {
      if (type != "CLOSED") return;
      ++piecesCounted_;
      StartPiece(Corners(w));
      polygon_ = outline_ ? outline_->PolyGon("LD10", "", "") : nullptr;
      return;
    }
    if (state_ != kLinesState && state_ != kCopper) return;
    // Line pieces written with a line style carry the level after it ("OPEN 2 10 0 21").
    const int32_t levelWord = state_ == kLinesState && w.Count() >= 5 && gfDRIsLong(w.Param(4)) ? 4 : 3;
    if (!gfDRIsLong(w.Param(levelWord))) return;
    const std::string& level = w.Param(levelWord);
    if (level != level_ || !layer_) {
      if (auto layer = pfGetLayer(WholeNumber(level))) {
        layer_ = layer;
        shapes_ = layer->ShapeBuilder();
        polylines_ = shapes_ ? shapes_->PolyLineBuilder() : nullptr;
        level_ = level;
      }
    }
    StartPiece(Corners(w));
    if (state_ == kLinesState) {
      if (type == "CLOSED" || type == "OPEN") {
        if (!polylines_) return;
        ++piecesCounted_;
        polygon_ = polylines_->PolyLine("LD10", "");
      } else if (type == "CIRCLE") {
        ++piecesCounted_;
        circle_ = true;
      } else if (type == "COPCLS" || type == "COPOPN" || type == "CIRCUT") {
        ++piecesCounted_;
      }
    } else if (type == "COPCLS" && polylines_) {
      ++piecesCounted_;
      polygon_ = polylines_->PolyLine("LD10", "");
      if (net_ && polygon_) polygon_->SetNetID(net_->ID());
    }
  }

  // A corner count that does not read leaves the piece none: the piece still counts, so the
  // item still ends after its last piece.
  static int32_t Corners(const Words& w) { return gfDRIsLong(w.Param(1)) ? WholeNumber(w.Param(1)) : 0; }

  void StartPiece(int32_t corners) {
    DropPiece();
    corners_ = corners;
    firstCorner_ = true;
  }

  void DropPiece() {
    corners_ = 0;
    cornerIndex_ = 0;
    polygon_.reset();
    circle_ = false;
    arcPending_ = false;
  }

  void Corner(const Words& w) {
    ReadSingle(w.Param(0), originX_, x_);
    ReadSingle(w.Param(1), originY_, y_);
    if (polygon_) {
      // The corner as the polygon reads it from "(x,y)" of the two number texts, without the text.
      const float px = DimOfSingleText(x_), py = DimOfSingleText(y_);
      if (firstCorner_) {
        polygon_->StartAt(px, py);
      } else if (arcPending_) {
        const float ex = px, ey = py;  // the end's point is stored before the centre's
        polygon_->CircArcTo(ex, ey, qsb::gfConvGCDimToSng(arcCentreX_), qsb::gfConvGCDimToSng(arcCentreY_),
                            arcDirection_);
      } else {
        polygon_->LineTo(px, py);
      }
      arcPending_ = false;
      // An arc corner: the way to the next corner is an arc about the middle of the box given.
      // A centre that does not fit a single draws no arc: the way is straight.
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      float cx = 0, cy = 0;
      if (w.Count() >= 8 && ReadNumber(w.Param(4), x1) && ReadNumber(w.Param(5), y1) &&
          ReadNumber(w.Param(6), x2) && ReadNumber(w.Param(7), y2) &&
          platform::TryNarrowToSingle(x1 + (x2 - x1) / 2 + originX_, cx) &&
          platform::TryNarrowToSingle(y1 + (y2 - y1) / 2 + originY_, cy)) {
        arcCentreX_ = SingleText(cx);
        arcCentreY_ = SingleText(cy);
        arcDirection_ = Value(w.Param(3)) > 0 ? "CCLKW" : "CLKW";
        arcPending_ = true;
      }
    } else if (circle_) {
      if (cornerIndex_ == 0) {
        circleX_ = x_;
        circleY_ = y_;
      } else if (cornerIndex_ == 1 && shapes_) {
        // A diameter beyond the single range makes no circle. The centre, halfway between two
        // singles, is one.
        float diameter = 0;
        if (platform::TryNarrowToSingle(std::fabs(static_cast<double>(x_) - circleX_), diameter)) {
          const auto half = [](float a, float b) {
            return static_cast<float>((static_cast<double>(a) + b) / 2);
          };
          shapes_->ClosedShape()->Circle1(
              SingleText(diameter), "LD10", "", "",
              gfDRBuildXYString(SingleText(half(x_, circleX_)), SingleText(half(y_, circleY_))));
        }
      }
    }
    firstCorner_ = false;
    if (++cornerIndex_ == corners_) {
      DropPiece();
      if (piecesCounted_ == pieces_) state_ = kNone;
    }
  }

  ItemState state_ = kNone;
  float originX_ = 0, originY_ = 0, x_ = 0, y_ = 0, circleX_ = 0, circleY_ = 0;
  int32_t pieces_ = 0, piecesCounted_ = 0, corners_ = 0, cornerIndex_ = 0;
  bool firstCorner_ = false, circle_ = false, arcPending_ = false;
  std::string arcCentreX_, arcCentreY_, arcDirection_, level_;  // arc centre: the number texts
  std::shared_ptr<qsb::GCPolyGon> polygon_;
  std::shared_ptr<qsb::GCClosedShape> outline_;
  std::shared_ptr<qsb::Net> net_;
  std::shared_ptr<qsb::Layer> layer_;
  std::shared_ptr<qsb::GCShapeBuilder> shapes_;
  std::shared_ptr<qsb::GCPolyLineBuilder> polylines_;
};

}  // namespace

void psParseLines(Block& block) {
  LinesReader reader;
  WalkSection(block, kLinesSection, [&](const SectionLine& line) { reader.Line(line, block); });
}

}  // namespace qdr::pads
