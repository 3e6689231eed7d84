// The install's anonymous id: 32 random hex digits made on first use and kept in the file
// "install-id" in the data directory, so the events of one device can be told apart (and a
// batch sent twice recognised) without anything that names the player or the device.
#pragma once

#include <filesystem>
#include <string>

class InstallId {
public:
    static constexpr const char* kFileName = "install-id";

    // The id kept in dir, made (and written) when there is none or it is not one; empty when
    // it cannot be written, so nothing is sent under an id that would change at the next start.
    static std::string Load(const std::filesystem::path& dir);
    static bool IsValid(const std::string& id);
};
