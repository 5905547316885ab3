#include "app/probes/separation_matrix.h"

#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/base/probe_types.h"
#include "platform/core/error.h"

namespace qx {

namespace {

constexpr size_t kMatrixSide = 13;

void RequireFullMatrix(const SeparationMatrix& matrix) {
  if (matrix.size() < kMatrixSide) platform::Raise(platform::err::kSubscriptOutOfRange, "SeparationMatrix");
  for (const auto& row : matrix)
    if (row.size() < kMatrixSide) platform::Raise(platform::err::kSubscriptOutOfRange, "SeparationMatrix");
}

// The upper triangle of families 1 to 5 (i <= j), row by row.
struct SmallFamilyTable {
  float cells[5][5];
};

constexpr SmallFamilyTable k3070 = {{{0.085f, 0.080f, 0.072f, 0.069f, 0.060f},
                                     {0, 0.070f, 0.066f, 0.061f, 0.053f},
                                     {0, 0, 0.049f, 0.047f, 0.045f},
                                     {0, 0, 0, 0.039f, 0.0415f},
                                     {0, 0, 0, 0, 0.0365f}}};
constexpr SmallFamilyTable kStandard = {{{0.085f, 0.080f, 0.071f, 0.069f, 0.060f},
                                         {0, 0.071f, 0.065f, 0.061f, 0.053f},
                                         {0, 0, 0.049f, 0.047f, 0.045f},
                                         {0, 0, 0, 0.039f, 0.0415f},
                                         {0, 0, 0, 0, 0.0365f}}};

void WriteSmallFamilies(SeparationMatrix& m, const SmallFamilyTable& table, bool bothOrders) {
  for (size_t i = 1; i <= 5; ++i) {
    for (size_t j = i; j <= 5; ++j) {
      m[i][j] = table.cells[i - 1][j - 1];
      if (bothOrders) m[j][i] = table.cells[i - 1][j - 1];
    }
  }
}

}  // namespace

void gsSetSeparationsFromEdge(SeparationMatrix& matrix, float clearance) {
  RequireFullMatrix(matrix);
  for (int16_t i = 1; i <= 12; ++i)
    for (int16_t j = 1; j <= 12; ++j)
      matrix[static_cast<size_t>(i)][static_cast<size_t>(j)] =
          gfGetCenterSeparation(gfGetProbeTypeSize(i), gfGetProbeTypeSize(j), clearance);
}

void gsSetSeparations3070(SeparationMatrix& matrix) {
  RequireFullMatrix(matrix);
  WriteSmallFamilies(matrix, k3070, false);
  matrix[8][8] = 0.100f;
  const float dualStage[] = {0.095f, 0.087f, 0.080f, 0.077f};
  for (size_t f = 1; f <= 4; ++f) {
    matrix[8][f] = dualStage[f - 1];
    matrix[f][8] = dualStage[f - 1];
  }
}

void gsSetSeparationsI1000(SeparationMatrix& matrix) {
  RequireFullMatrix(matrix);
  WriteSmallFamilies(matrix, kStandard, false);
}

void gsSetSeparationsStandard(SeparationMatrix& matrix) {
  RequireFullMatrix(matrix);
  WriteSmallFamilies(matrix, kStandard, true);
  matrix[10][10] = 0.070f;
  matrix[10][11] = 0.063f;
  matrix[10][12] = 0.057f;
  matrix[11][11] = 0.048f;
  matrix[11][12] = 0.044f;
  matrix[12][12] = 0.038f;
  for (size_t i = 1; i <= 5; ++i) {
    matrix[i][10] = matrix[i][2];
    matrix[i][11] = matrix[i][3];
    matrix[i][12] = matrix[i][4];
  }
}

void gsSetSeparationsForTester(SeparationMatrix& matrix, int32_t testerIndex) {
  if (testerIndex == 0) {
    gsSetSeparations3070(matrix);
  } else if (testerIndex == 2) {
    gsSetSeparationsI1000(matrix);
  } else {
    gsSetSeparationsStandard(matrix);
  }
}

void gsClearFlyingProbeSeparations(SeparationMatrix& matrix) {
  RequireFullMatrix(matrix);
  for (size_t i = 1; i <= 12; ++i) matrix[6][i] = 0.0f;
  for (size_t i = 1; i <= 12; ++i) matrix[i][6] = 0.0f;
}

void gsMirrorSeparations(SeparationMatrix& matrix) {
  const size_t n = matrix.empty() ? 0 : matrix.size() - 1;
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= n; ++j) {
      if (j >= matrix.size() || i >= matrix[j].size() || j >= matrix[i].size()) continue;
      matrix[j][i] = matrix[i][j];
    }
  }
}

void gsSetSeparationFromText(int32_t row, int32_t column, std::string_view text) {
  if (row < 0 || column < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "gsSetSeparationFromText");
  SeparationMatrix& m = ProbeLib().params.FamilySeparations;
  if (static_cast<size_t>(row) >= m.size() ||
      static_cast<size_t>(column) >= m[static_cast<size_t>(row)].size())
    return;
  m[static_cast<size_t>(row)][static_cast<size_t>(column)] = gfLeadingFileSingle(text);
}

}  // namespace qx
