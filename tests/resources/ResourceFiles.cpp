// File readers for the resource tests; PNG pixels come from cairo so no extra decoder is needed.
#include "ResourceFiles.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace resources_test {

// Finds the resource tree and turns its files into values the tests can check. ResourcesDir gives
// the root, taken from KLONDIKE_RESOURCES when that is set and from the path built in otherwise.
// Exists and ReadPngSize take paths relative to that root, while ReadBytes, LoadPng and ReadWav
// open the path as given. ReadPngSize and ReadWav parse the bytes from ReadBytes, LoadPng leaves
// decoding to cairo, and these three return nullopt for input they cannot use.
std::string ResourcesDir() {
    if (const char* env = std::getenv("KLONDIKE_RESOURCES")) return env;
    return KLONDIKE_RESOURCES_DIR;
}

bool Exists(const std::string& relative) {
    return std::filesystem::is_regular_file(std::filesystem::path(ResourcesDir()) / relative);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    // A file that cannot be opened yields an empty vector, not an error, so the parsers check the
    // length before they index.
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<PngSize> ReadPngSize(const std::string& relative) {
    const std::vector<std::uint8_t> b =
        ReadBytes((std::filesystem::path(ResourcesDir()) / relative).string());
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size fields end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of type, then
    // width at 16 and height at 20.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 ||
        std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    auto be32 = [&](std::size_t at) {
        return static_cast<int>((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
    };
    return PngSize{be32(16), be32(20)};
}

std::optional<Image> LoadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // cairo reports failure through a surface in an error state, not a null pointer, and that
    // surface is released as well.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    Image img;
    img.width = cairo_image_surface_get_width(s);
    img.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y) {
        // Rows are copied one by one because cairo's stride may be longer than width * 4 bytes.
        std::memcpy(&img.pixels[static_cast<std::size_t>(y) * img.width],
                    data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(img.width) * 4);
        // Without an alpha channel cairo leaves the top byte undefined; setting it to 255 makes
        // these pixels read as opaque.
        if (!alpha) {
            for (int x = 0; x < img.width; ++x)
                img.pixels[static_cast<std::size_t>(y) * img.width + x] |= 0xff000000u;
        }
    }
    cairo_surface_destroy(s);
    return img;
}

std::optional<Wav> ReadWav(const std::string& path) {
    const std::vector<std::uint8_t> b = ReadBytes(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    auto le16 = [&](std::size_t at) { return static_cast<int>(b[at] | (b[at + 1] << 8)); };
    auto le32 = [&](std::size_t at) {
        return static_cast<std::size_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                        (static_cast<std::uint32_t>(b[at + 3]) << 24));
    };
    Wav wav;
    std::size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        const std::size_t size = le32(at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file holds ends the parse, which keeps the reads
        // below inside b.
        if (body + size > b.size()) return std::nullopt;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (le16(body) != 1) return std::nullopt;  // PCM only
            wav.channels = le16(body + 2);
            wav.rate = static_cast<int>(le32(body + 4));
            wav.bits = le16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && haveFormat && wav.bits == 16) {
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                // le16 gives 0 to 65535 and the cast restores the sign: 0xFFFF becomes -1.
                wav.samples[i] = static_cast<std::int16_t>(le16(body + 2 * i));
            }
            return wav;
        }
        // An odd-sized chunk is followed by a pad byte: size 5 at offset 12 leads to 12 + 8 + 5 +
        // 1 = 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

double Wav::PeakDbfs() const {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Full scale, 32768, is 0 dB and 16384 about -6.02; silence gets -200 because log10(0) is
    // minus infinity.
    return peak > 0 ? 20 * std::log10(peak / 32768.0) : -200;
}

std::vector<std::string> FaceSpriteNames() {
    const char* suits[4] = {"Clubs", "Hearts", "Diamonds", "Spade"};
    std::vector<std::string> names;
    for (int rank = 1; rank <= 13; ++rank) {
        const std::string text = rank == 11   ? "J"
                                 : rank == 12 ? "Q"
                                 : rank == 13 ? "K"
                                              : std::to_string(rank);
        for (const char* suit : suits) names.push_back(text + "_" + suit);
    }
    return names;
}

}  // namespace resources_test
