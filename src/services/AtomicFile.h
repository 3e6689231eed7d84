// Replaces a small file whole: the text goes to a temporary beside it, is synced, and is renamed
// over the old one, so a kill at any moment leaves either the old file or the new one.
#pragma once

#include <filesystem>
#include <string>

class AtomicFile {
public:
    static bool Write(const std::filesystem::path& file, const std::string& text);
};
