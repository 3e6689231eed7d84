// Concatenates the interface modules' assets in a fixed order.
#include "InterfaceArt.h"

#include "Badges.h"
#include "DailyArt.h"
#include "EffectArt.h"
#include "Icons.h"
#include "Places.h"
#include "Screens.h"
#include "Widgets.h"

namespace artgen {

std::vector<Asset> InterfaceAssets() {
    std::vector<Asset> all;
    for (auto part : {WidgetAssets(), IconAssets(), BadgeAssets(), PlaceAssets(), ScreenAssets(),
                      EffectAssets(), DailyAssets()}) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

}  // namespace artgen
