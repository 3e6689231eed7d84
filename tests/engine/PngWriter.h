// Writes small RGBA PNG files for tests that need sprite art (uncompressed deflate blocks, so no
// image library is involved in making the input the renderer is tested on).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace uitest {

// Builds a whole PNG in memory and then writes it out in one pass. Write turns the pixels into
// filter-prefixed rows, wraps those in a zlib stream and hands the header, image data and end
// marker to Chunk in the order PNG requires. Put32 supplies the big-endian numbers and Crc the
// checksum that closes each chunk. There is no shared state.
class PngWriter {
public:
    // pixels: width * height values 0xRRGGBBAA, rows top to bottom.
    static bool Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<uint32_t>& pixels) {
        std::vector<uint8_t> raw;
        for (int y = 0; y < height; ++y) {
            raw.push_back(0);  // no filter
            for (int x = 0; x < width; ++x) {
                // The caller must pass at least width * height values, as the index is not
                // checked.
                uint32_t p = pixels[static_cast<size_t>(y * width + x)];
                for (int shift = 24; shift >= 0; shift -= 8) raw.push_back(static_cast<uint8_t>(p >> shift));
            }
        }
        std::vector<uint8_t> z{0x78, 0x01};
        size_t pos = 0;
        // A stored block holds at most 65535 bytes, so longer data is split. Testing at the end
        // gives empty data its one final block too.
        do {
            size_t n = std::min<size_t>(65535, raw.size() - pos);
            bool last = pos + n == raw.size();
            z.push_back(last ? 1 : 0);
            // Length, then its complement, low byte first: a 15x21 image has 21 * 61 = 1281 bytes
            // (0x0501), giving 01 05 FE FA.
            z.push_back(static_cast<uint8_t>(n));
            z.push_back(static_cast<uint8_t>(n >> 8));
            z.push_back(static_cast<uint8_t>(~n));
            z.push_back(static_cast<uint8_t>(~n >> 8));
            z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
            pos += n;
        } while (pos < raw.size());
        // Adler-32 of the unpacked bytes, not of the blocks. Both sums stay below 65521, so each
        // fits its 16-bit half.
        uint32_t a = 1, b = 0;
        for (uint8_t v : raw) {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        Put32(z, (b << 16) | a);

        std::vector<uint8_t> header;
        Put32(header, static_cast<uint32_t>(width));
        Put32(header, static_cast<uint32_t>(height));
        header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA

        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        out.write(reinterpret_cast<const char*>(signature), 8);
        Chunk(out, "IHDR", header);
        Chunk(out, "IDAT", z);
        Chunk(out, "IEND", {});
        return static_cast<bool>(out);
    }

private:
    static void Put32(std::vector<uint8_t>& v, uint32_t x) {
        for (int shift = 24; shift >= 0; shift -= 8) v.push_back(static_cast<uint8_t>(x >> shift));
    }
    static uint32_t Crc(const std::vector<uint8_t>& data) {
        // Bitwise CRC-32, lowest bit first, with the register inverted at the start and end.
        uint32_t c = 0xffffffffu;
        for (uint8_t byte : data) {
            c ^= byte;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xffffffffu;
    }
    static void Chunk(std::ofstream& out, const char* type, const std::vector<uint8_t>& data) {
        std::vector<uint8_t> length, body(type, type + 4), crc;
        Put32(length, static_cast<uint32_t>(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        // The CRC covers the type and data but not the length.
        Put32(crc, Crc(body));
        out.write(reinterpret_cast<const char*>(length.data()), 4);
        out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        out.write(reinterpret_cast<const char*>(crc.data()), 4);
    }
};

}  // namespace uitest
