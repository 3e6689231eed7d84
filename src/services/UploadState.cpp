// The upload state as a small JSON record.
#include "services/UploadState.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "services/AtomicFile.h"

// Keeps the upload's progress as one JSON object and reads it back. Streams are indexes in memory
// but names on disk, so Load and Save must be given the same names. Load has three results: a file
// that cannot be opened gives a default state, usable text gives the stored one, and broken text
// or a missing required field gives nullopt. Save hands the whole record to AtomicFile and passes
// on its result.
std::optional<UploadState> UploadState::Load(const std::filesystem::path& dir,
                                             const std::array<const char*, kStreams>& names) {
    std::ifstream in(dir / kFileName);
    if (!in) return UploadState{};
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    UploadState state;
    try {
        state.next = json.at("next").get<long long>();
        // A name absent from "cursor" starts at byte 0, but an absent "cursor" object throws and
        // ends in nullopt.
        for (int i = 0; i < kStreams; ++i)
            state.cursor[i] = json.at("cursor").value(names[i], std::uint64_t{0});
        if (json.contains("pending") && json["pending"].is_object()) {
            const nlohmann::json& p = json["pending"];
            Pending pending;
            pending.batch = p.at("batch").get<long long>();
            const std::string stream = p.at("stream").get<std::string>();
            // Stays -1 when no name matches, which the check below turns into nullopt.
            pending.stream = -1;
            for (int i = 0; i < kStreams; ++i)
                if (stream == names[i]) pending.stream = i;
            pending.begin = p.at("begin").get<std::uint64_t>();
            pending.end = p.at("end").get<std::uint64_t>();
            if (pending.stream < 0 || pending.end < pending.begin) return std::nullopt;
            state.pending = pending;
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return state;
}

bool UploadState::Save(const std::filesystem::path& dir,
                       const std::array<const char*, kStreams>& names) const {
    nlohmann::json json = {{"next", next}, {"cursor", nlohmann::json::object()}};
    for (int i = 0; i < kStreams; ++i) json["cursor"][names[i]] = cursor[i];
    // pending->stream must be 0 to 2 here, as it picks the name to write.
    if (pending)
        json["pending"] = {{"batch", pending->batch},
                           {"stream", names[pending->stream]},
                           {"begin", pending->begin},
                           {"end", pending->end}};
    return AtomicFile::Write(dir / kFileName, json.dump() + "\n");
}
