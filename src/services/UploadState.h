// What the event upload keeps in the data directory ("upload-state.json", replaced whole at
// each change): the next batch number, how far each event file has been acknowledged, and the
// batch on its way (its number, stream and byte range), written before it is sent so that after
// a kill it is sent again under the same number and the server counts it once.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class UploadState {
public:
    static constexpr const char* kFileName = "upload-state.json";
    static constexpr int kStreams = 3;

    struct Pending {
        long long batch = 0;
        int stream = 0;
        std::uint64_t begin = 0, end = 0;
        bool operator==(const Pending&) const = default;
    };

    long long next = 0;
    // Byte offsets in the files of the streams, in the order of EventUploader::kStreams.
    std::array<std::uint64_t, kStreams> cursor{};
    std::optional<Pending> pending;

    // A missing file is a fresh start; a damaged one is logged by the caller through the result.
    static std::optional<UploadState> Load(const std::filesystem::path& dir,
                                           const std::array<const char*, kStreams>& names);
    bool Save(const std::filesystem::path& dir, const std::array<const char*, kStreams>& names) const;
};
