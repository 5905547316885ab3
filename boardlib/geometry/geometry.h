#pragma once
// Angle, rotation and grey-level helpers of the drawing module. Angles are radians
// counter-clockwise from +X; results on the axes are exact.
#include <cstdint>
#include <numbers>

namespace qsb {

// Single-precision angle constants used in comparisons.
inline constexpr float kPiS = 3.1415927f;
inline constexpr float kHalfPiS = 1.5707964f;
inline constexpr float kThreeHalfPiS = 4.712389f;
inline constexpr float kTwoPiS = 6.2831855f;
// Double-precision constants used in arithmetic.
inline constexpr double kPiD = 3.14159265358979;
inline constexpr double kTwoPiD = 6.28318530717958;
inline constexpr double kHalfPiD = kPiD / 2;
inline constexpr double kThreeHalfPiD = 3 * kPiD / 2;
// Degrees and radians at the same precision (0.017453292519943278 and 57.29577951308238).
inline constexpr double kDegToRadD = kPiD / 180;
inline constexpr double kRadToDegD = 180 / kPiD;
// Their single-precision forms, as single-precision readers multiply by them.
inline constexpr float kDegToRadS = static_cast<float>(kDegToRadD);
inline constexpr float kRadToDegS = static_cast<float>(kRadToDegD);
// Pi to the full precision of a double, for conversions that round their result.
inline constexpr double kPiExact = std::numbers::pi;

// Direction of the vector from 0 up to 2 pi (a vector just below +X rounds to the full turn in
// single precision). A component of at most 0.0001 in size counts as zero, so near-axis vectors
// give exactly 0, pi/2, pi or 3 pi/2; the zero vector gives 0.
float gfGetVectorAngle(double dx, double dy);

// Direction halfway between the directions from the corner to its two neighbours (0 to 2 pi);
// cornerAngle receives the absolute difference of the two directions (each in -pi to pi).
float gfGetCornerBisector(float prevX, float prevY, float cornerX, float cornerY, float nextX, float nextY,
                          float& cornerAngle);

// The point at that angle and signed distance from the origin; exact on the axes. Any angle is
// brought into one turn first.
void gsGetXYFromAngleAndRadius(double radius, double angle, float& x, float& y);

// Turns (x, y) about (centerX, centerY) counter-clockwise by angle (any number of turns);
// exact at multiples of pi/2.
void gsRotatePointAbout(float x, float y, double angle, float& newX, float& newY, float centerX,
                        float centerY);

// True within 0.001 of a right angle or of 0: angles from 85 up are taken as degrees (90, 180,
// 270, 360), smaller ones as radians.
bool gfIsRightAngle(float angle);

// Mirrors an arc's start and end angles (0 to 2 pi) for a surface whose X axis is mirrored
// (theta becomes pi - theta, start and end change places); other pairs stay as they are.
void gsFlipArcAnglesX(double& startAngle, double& endAngle);
// The same for a surface whose Y axis points down: theta becomes 2 pi - theta.
void gsFlipArcAnglesY(double& startAngle, double& endAngle);

// Direction of (dx, dy) between -pi/2 and 3 pi/2.
double gfGetDirectionAngle(double dx, double dy);

// The centre of a single-quadrant arc (Gerber G74): I and J are distances from the start; of the
// four points they give, the one as far from the end as from the start whose arc in the given
// direction sweeps at most a quarter turn.
void gsSingleQuadrantCentre(double startX, double startY, double endX, double endY, double i, double j,
                            bool clockwise, double& centreX, double& centreY);

// Grey level 0 to 255 of a colour (0.30 red, 0.59 green, 0.11 blue); system colours are
// resolved to their scheme colour first.
int32_t gfColorGreyLevel(int32_t color);

}  // namespace qsb
