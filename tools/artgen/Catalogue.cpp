// Collects the painters of each module into named, sized assets.
#include "Catalogue.h"

#include "Backgrounds.h"
#include "CardBacks.h"
#include "CardFaces.h"
#include "InterfaceArt.h"

namespace artgen {

// Maps each group to the function that builds its assets, and joins the groups into one list by
// going through the same mapping.
std::vector<Asset> Catalogue(Group group) {
    switch (group) {
        case Group::Faces:
            return FaceAssets();
        case Group::Backs:
            return BackAssets();
        case Group::Backgrounds:
            return BackgroundAssets();
        case Group::Interface:
            return InterfaceAssets();
    }
    // Reached only with a value outside the four enumerators.
    return {};
}

std::vector<Asset> FullCatalogue() {
    std::vector<Asset> all;
    // This order fixes the order of the joined list, and a new group must be added here as well as
    // in the switch.
    for (Group g : {Group::Faces, Group::Backs, Group::Backgrounds, Group::Interface}) {
        std::vector<Asset> part = Catalogue(g);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

}  // namespace artgen
