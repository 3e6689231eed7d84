// Deterministic value noise: the same coordinates and seed give the same value on every machine.
#pragma once

#include <cstdint>

namespace artgen {

// Integer hash of a lattice point to [0, 1).
double Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smoothly interpolated lattice noise in [0, 1).
double ValueNoise(double x, double y, std::uint32_t seed);
// `octaves` layers of value noise, each twice the frequency and half the weight, in [0, 1).
double Fbm(double x, double y, int octaves, std::uint32_t seed);

}  // namespace artgen
