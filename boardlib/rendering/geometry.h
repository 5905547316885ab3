#pragma once
// Plane geometry helpers of the drawing module: vector angles, corner bisectors, polar offsets
// and point rotation. Angles are radians counter-clockwise from +X.
namespace qsb {

// Single-precision angle constants used in comparisons.
inline constexpr float kPiS = 3.1415927f;
inline constexpr float kHalfPiS = 1.5707964f;
inline constexpr float kThreeHalfPiS = 4.712389f;
inline constexpr float kTwoPiS = 6.2831855f;
// Double-precision constants used in arithmetic.
inline constexpr double kPiD = 3.14159265358979;
inline constexpr double kTwoPiD = 6.28318530717958;

// Direction of the vector in 0 to 2 pi. A component of at most 0.0001 in size counts as zero,
// so near-axis vectors give exactly 0, pi/2, pi or 3 pi/2; the zero vector gives 0.
float gfGetVectorAngle(double dx, double dy);

// Direction halfway between the directions from the corner to its two neighbours (0 to 2 pi);
// cornerAngle receives the absolute difference of the two directions (each in -pi to pi).
float gfGetCornerBisector(float prevX, float prevY, float cornerX, float cornerY, float nextX, float nextY,
                          float& cornerAngle);

// Polar to Cartesian offsets; exact at multiples of pi/2.
void gsGetXYFromAngleAndRadius(double radius, double angle, float& x, float& y);

// Turns (x, y) about (centerX, centerY) counter-clockwise by angle; exact at multiples of pi/2.
void gsRotatePointAbout(float x, float y, double angle, float& newX, float& newY, float centerX, float centerY);

}  // namespace qsb
