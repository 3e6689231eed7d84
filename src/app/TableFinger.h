// What the driver's finger needs of the table: the point on a card a finger can touch, and
// whether the table is at rest (no card sliding or turning, no dialog moving) so that a move and
// everything it set off are done.
#pragma once

#include "engine/Math.h"

class CardBehaviour;

namespace app {

class TableFinger {
public:
    // Just inside the card's upper-left corner, which stays uncovered in a tableau pile (the
    // cards above start lower) and in the waste's fan (the cards above lie to the right).
    static engine::Vec3 OnCard(const CardBehaviour* card);
    static bool AtRest();
};

}  // namespace app
