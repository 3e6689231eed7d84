// Face image names of the card records; the art generator writes its files under these names.
#include "core/CardDataProperties.h"

// Turns a rank, and for images a suit, into text with two switches that differ at the ace.
// SpriteName has no case for One, so the ace of spades becomes "1_Spade", while RankLabel gives
// "A".
std::string CardDataProperties::SpriteName(Enums::CardVariables value, Enums::CardType type) {
    std::string rank;
    switch (value) {
        case Enums::CardVariables::Jack:
            rank = "J";
            break;
        case Enums::CardVariables::Queen:
            rank = "Q";
            break;
        case Enums::CardVariables::King:
            rank = "K";
            break;
        default:
            // Two to Ten and the ace use their enumerator number as text, so Ten gives "10".
            rank = std::to_string(static_cast<int>(value));
            break;
    }
    // The suit text is the enumerator name itself, so renaming one in Enums::Name changes the
    // image path.
    return rank + "_" + std::string(Enums::Name(type));
}

std::string CardDataProperties::RankLabel(Enums::CardVariables value) {
    switch (value) {
        case Enums::CardVariables::One:
            return "A";
        case Enums::CardVariables::Jack:
            return "J";
        case Enums::CardVariables::Queen:
            return "Q";
        case Enums::CardVariables::King:
            return "K";
        default:
            return std::to_string(static_cast<int>(value));
    }
}
