// Reading and making the install id.
#include "services/InstallId.h"

#include <fstream>
#include <random>

#include "services/AtomicFile.h"

bool InstallId::IsValid(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string InstallId::Load(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kFileName;
    {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && IsValid(id)) return id;
    }
    // random_device reads the kernel's random source here; nothing about the device goes in.
    std::random_device random;
    static const char* kHex = "0123456789abcdef";
    std::string id;
    while (id.size() < 32) {
        const unsigned bits = random();
        for (int i = 0; i < 8 && id.size() < 32; ++i) id += kHex[(bits >> (4 * i)) & 15];
    }
    if (!AtomicFile::Write(file, id + "\n")) return {};
    return id;
}
