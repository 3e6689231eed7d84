// Reading back generated files for the resource tests: PNG sizes and pixels (through cairo), WAV
// headers and samples, and the tree's location.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace resources_test {

std::string ResourcesDir();
bool Exists(const std::string& relative);

struct PngSize {
    int width = 0, height = 0;
};
// Width and height from the PNG header, or nothing when the file is missing or not a PNG.
std::optional<PngSize> ReadPngSize(const std::string& relative);

// Premultiplied ARGB pixels, row-major, as cairo loads them.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
std::optional<Image> LoadPng(const std::string& path);

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
    double PeakDbfs() const;
};
std::optional<Wav> ReadWav(const std::string& path);

std::vector<std::uint8_t> ReadBytes(const std::string& path);

// Resource paths as the game spells them.
std::vector<std::string> FaceSpriteNames();  // "1_Clubs", "1_Hearts", ... "K_Spade"

}  // namespace resources_test
