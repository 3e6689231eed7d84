// The table accepts a deal from the driver once its own first deal has begun: the game
// controller starts it a frame after the table scene loads, and a deal asked for before then
// would be replaced by it. Commands that deal wait for that moment first.
#pragma once

#include "app/DriverError.h"
#include "app/HeadlessDriver.h"
#include "flow/GamePlay.h"

namespace app {

// Runs frames until the table's first deal has begun; refuses when it has not within the time.
inline void WaitForFirstDeal(double timeoutSeconds) {
    auto begun = [] {
        const GamePlay* play = GamePlay::Instance();
        return play && play->dealer.DealsStarted() > 0;
    };
    if (begun()) return;
    HeadlessDriver* driver = HeadlessDriver::Current();
    if (!driver) throw DriverError("no headless driver is running");
    if (!driver->AdvanceUntil(begun, timeoutSeconds))
        throw DriverError("the table has not begun its first deal yet, so it cannot take another");
}

}  // namespace app
