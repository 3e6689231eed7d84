// The audio player used without a sound device: it keeps volumes, mutes and the music track and
// records what was played (Audio), and makes no sound.
#pragma once

#include <map>
#include <string>

#include "engine/Audio.h"

namespace engine {

class SilentAudio : public Audio {
public:
    bool HasDevice() const override { return false; }
    // A clip "loads" when its file exists, so missing sounds are still reported headless.
    bool Preload(const std::string& path) override;

protected:
    void DoPlayEffect(const std::string& path) override;
    void DoPlayMusic(const std::string& path, bool loop) override;
    void DoStopMusic() override {}
    void ApplyLevels() override {}

private:
    // Whether each clip's file exists, looked up once per path.
    std::map<std::string, bool> known_;
};

}  // namespace engine
