#pragma once
// The defaults of the family separation matrix (centre-to-centre distances in inches, cells
// [i][j] for families 0 to 12): from the drill diameters and an edge clearance, or from a
// tester's standard table; the Flying Probe row and column cleared; the matrix mirrored; one
// cell from file text. The fills touch families 1 to 12 only; a matrix smaller than 13 by 13
// raises subscript out of range.
#include <cstdint>
#include <string_view>
#include <vector>

namespace qx {

using SeparationMatrix = std::vector<std::vector<float>>;

void gsSetSeparationsFromEdge(SeparationMatrix& matrix, float clearance);
void gsSetSeparations3070(SeparationMatrix& matrix);
void gsSetSeparationsI1000(SeparationMatrix& matrix);
void gsSetSeparationsStandard(SeparationMatrix& matrix);
// The table of a tester: 0 the 3070, 2 the I1000, any other the standard one.
void gsSetSeparationsForTester(SeparationMatrix& matrix, int32_t testerIndex);
void gsClearFlyingProbeSeparations(SeparationMatrix& matrix);
// Every cell below the diagonal becomes a copy of its mirror above it.
void gsMirrorSeparations(SeparationMatrix& matrix);
// FamilySeparations[row][column] = the leading number of the text ("." or ","; 0 without one);
// a row or column beyond the matrix is ignored, one below 0 raises subscript out of range.
void gsSetSeparationFromText(int32_t row, int32_t column, std::string_view text);

}  // namespace qx
