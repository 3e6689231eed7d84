// A house ad in the banner shape: a strip along the bottom of the screen with a promotion.
#pragma once

#include <string>

#include "services/AdBanner.h"

class HouseAdNetwork;

namespace engine {
class GameObject;
}

class HouseAdBanner : public AdBanner {
public:
    HouseAdBanner(HouseAdNetwork& network, int promotion);
    ~HouseAdBanner() override;
    void Load() override;
    void Show() override;
    void Hide() override;

    // The strip's height in canvas units: 50 points of a phone screen, as the HUD leaves room.
    static float Height();

private:
    HouseAdNetwork& network_;
    int promotion_;
    // Unique per ad, so a later ad never finds this one's view.
    std::string name_;
    engine::GameObject* view_ = nullptr;
};
