#pragma once
// The shape builder calls the shapes section makes: a line, an arc and a corner rectangle of
// the artwork, and a new closed shape. They stand in for the builder's own LineShape, CircArc,
// RectCorner and ClosedShape, which it does not have yet: the open shapes are kept as the
// builder's open-shape records, the closed shape joins its closed shapes.
#include <memory>
#include <string>

namespace qsb {
class GCClosedShape;
class GCShapeBuilder;
}  // namespace qsb

namespace qdr::gencad {

// Points are coordinate texts "(x,y)".
void gsShapeLine(qsb::GCShapeBuilder& builder, const std::string& start, const std::string& end);
// Counter-clockwise about the centre.
void gsShapeCircArc(qsb::GCShapeBuilder& builder, const std::string& start, const std::string& end,
                    const std::string& centre);
void gsShapeRectCorner(qsb::GCShapeBuilder& builder, const std::string& corner1, const std::string& corner2);
std::shared_ptr<qsb::GCClosedShape> gfShapeClosedShape(qsb::GCShapeBuilder& builder);

}  // namespace qdr::gencad
