// A house ad in the interstitial shape: a full-screen panel with a promotion and a visible close
// button; closing it is the closed event.
#pragma once

#include <string>

#include "services/AdInterstitial.h"

class HouseAdNetwork;

namespace engine {
class GameObject;
}

class HouseAdInterstitial : public AdInterstitial {
public:
    HouseAdInterstitial(HouseAdNetwork& network, int promotion);
    ~HouseAdInterstitial() override;
    void Load() override;
    void Show() override;
    bool IsLoaded() const override { return loaded_; }

    // The one interstitial on screen, or null; Close is what its close button does.
    static HouseAdInterstitial* Showing();
    void Close();

private:
    HouseAdNetwork& network_;
    int promotion_;
    // Unique per ad, so a later ad never finds this one's view.
    std::string name_;
    bool loaded_ = false;
    engine::GameObject* view_ = nullptr;
};
