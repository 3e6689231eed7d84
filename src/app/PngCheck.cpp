// Walks the PNG's chunk headers from the signature to IEND.
#include "app/PngCheck.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace app {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

std::string PngCheck::Problem(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return path + " is not a regular file";
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot read back " + path + ": " + ec.message();
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read back " + path + ": " + std::strerror(errno);
    const std::string incomplete =
        path + " is incomplete (" + std::to_string(size) + " bytes reached it; is the disk full?)";
    std::array<unsigned char, 8> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return incomplete;
    // Something else is there: the file took the write without keeping it (a kernel file).
    if (head != kSignature) return path + " does not hold the PNG written to it";
    uint64_t at = head.size();
    for (;;) {
        // Each chunk: length, type, data, CRC.
        unsigned char chunk[8];
        if (at + 12 > size || !in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) return incomplete;
        const uint64_t length = BigEndian(chunk);
        const uint64_t next = at + 12 + length;
        if (next > size) return incomplete;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) return {};
        at = next;
        in.seekg(static_cast<std::streamoff>(at));
    }
}

}  // namespace app
