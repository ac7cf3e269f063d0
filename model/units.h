// The program's constants of units and its guards against division by
// nothing. Lengths in inches, angles in degrees unless a name says radians.
#pragma once

#include <numbers>

// The value of pi in the program's formulas of its typed kinds (a pipe's
// area and moments, an angle's principal angle as the entry form shows it):
// ten significant digits.
constexpr double kPi = 3.141592654;

// Degrees to radians where the sketch turns a component's outline: kPi / 180
// written to fifteen significant digits, which differs from kPi / 180 in the
// last bits; the sketch's pixels are drawn with this value.
constexpr double kDegreesToRadians = 0.0174532925222222;

// Pi to the precision of a double, for bringing an angle from atan2 into
// range and into degrees, where it must match the value atan2 returns, and
// for the arcs of the outlines of rolled shapes.
constexpr double kExactPi = std::numbers::pi;

// Magnitudes of this size or less count as zero wherever a calculation
// divides by them or tests for a quarter turn.
constexpr double kNearZero = 0.01;

// Weight per foot of a component per square inch of its area.
constexpr double kWeightPerArea = 3.4;
