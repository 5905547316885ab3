#pragma once
// The board's preparation of the package build from its parts: the GenCAD writer's pad stack and
// shape tables, built without writing a file, as pad stack and footprint records.
#include "boardlib/packages/board_packages.h"

namespace qsb {

class CircuitBoard;

// Fills `work` afresh from the GenCAD writer's builders: the layer names, the pad stacks of the
// pins and of the free pads of the outer trace layers, and the shapes of the parts with pins on
// the top, the bottom or both sides (other parts keep what they had). Each shape is a footprint
// record of its name; each pad stack a record (numbered from 1) whose outer pads are told by the
// side of the part they face, the pin's own pad shape first. Every part a shape was found or
// made for takes the shape's name as PackageRef and GenCADShapeName (dropping a held package of
// another name), the angle it stands at against the shape as GenCADRotation and, when it was
// placed from an earlier shape at another angle, that angle as its Rotation. Every layer takes
// its pad stack layer name as Tag, and an unnetted trace-layer pad under a free pad with a net
// takes that net. Raises the board's MakePackagesProgress 5, 15, 25 and 30 around the pad stacks,
// 35 and 50 around the shapes, and resets the save record to 5 and 10 as it goes.
void psPrepareBoardShapes(CircuitBoard& board, BoardPackageWork& work);

}  // namespace qsb
