// The audio player on SDL_mixer: effects on mixer channels (so one-shots overlap), music on the
// mixer's music stream, clips cached by resource path. Open() returns nothing when no sound device
// can be opened, and Audio::Init falls back to the silent player.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"

namespace engine {

class SdlAudio : public Audio {
public:
    // Nothing (and the reason in *reason) when no device can be opened.
    static std::unique_ptr<SdlAudio> Open(std::string* reason = nullptr);
    ~SdlAudio() override;

    bool HasDevice() const override { return true; }
    bool MusicPlaying() const override;
    bool Preload(const std::string& path) override;

protected:
    void DoPlayEffect(const std::string& path) override;
    void DoPlayMusic(const std::string& path, bool loop) override;
    void DoStopMusic() override;
    void DoPauseMusic(bool paused) override;
    void ApplyLevels() override;

private:
    SdlAudio() = default;
    // Opaque so this header needs no SDL include; null entries remember clips that failed.
    void* Chunk(const std::string& path);
    void* Music(const std::string& path);

    std::map<std::string, void*> chunks_;
    std::map<std::string, void*> music_;
};

}  // namespace engine
