// Re-lays every card of the table at its slot for the places the piles have now (a new screen
// size or orientation, regained focus, a card put back by undo), in one go and without a frame in
// between: moves still sliding are landed first, so their completions hand their runs over; every
// card is then put at its slot under its pile's place at once (the stock and the waste too, which
// otherwise slide); and the cards that were on their way somewhere (a dealt card, a moved card and
// the run it carries, a card sent back) fly on from where they were to their new slots.
#pragma once

#include <utility>
#include <vector>

#include "engine/Math.h"

class CardBehaviour;

class TableRespread {
public:
    TableRespread() = delete;

    // The cards on their way (sliding, or carried by a sliding card) and where each is now.
    using Flights = std::vector<std::pair<CardBehaviour*, engine::Vec3>>;

    // Taken before anything lands the slides (a layout switch completes every card's slide).
    static Flights CaptureFlights();
    static void Respread(const Flights& flights);
    static void Respread() { Respread(CaptureFlights()); }

    // Whether the card slides, or lies on a card that does.
    static bool IsInFlight(const CardBehaviour* card);
};
