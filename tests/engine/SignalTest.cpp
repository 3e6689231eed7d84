// The multicast signal: delivery order, scoped disconnection, no re-entry, and a signal or a
// listener going away in the middle of things.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Signal.h"

namespace {

// Checks who hears a signal, in what order and for how long. Connect returns a connection object
// that owns the subscription: the listener stays until that object is disconnected, replaced or
// destroyed. Emit calls the listeners in the order they connected, and the tests collect the calls
// in a string, list or counter. The later tests change the signal or its listeners from inside a
// listener, where the timing of each effect matters.
TEST(SignalTest, EveryListenerHearsInConnectionOrderUntilItsConnectionGoes) {
    engine::Signal<int> signal;
    std::vector<std::string> heard;
    engine::Connection a = signal.Connect([&](int v) { heard.push_back("a" + std::to_string(v)); });
    {
        engine::Connection b = signal.Connect([&](int v) { heard.push_back("b" + std::to_string(v)); });
        engine::Connection c = signal.Connect([&](int v) { heard.push_back("c" + std::to_string(v)); });
        // The connections b and c end with this block, so value 2 reaches a alone, and after
        // a.Disconnect value 3 reaches nobody.
        EXPECT_EQ(signal.ListenerCount(), 3u);
        signal.Emit(1);
    }
    signal.Emit(2);
    a.Disconnect();
    signal.Emit(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1", "a2"}));
    EXPECT_FALSE(signal.HasListeners());
}

TEST(SignalTest, AMovedConnectionKeepsTheListenerAndAReplacedOneDropsIt) {
    engine::Signal<> signal;
    int first = 0, second = 0;
    engine::Connection held;
    {
        engine::Connection temp = signal.Connect([&] { ++first; });
        // Moving hands the subscription over, so the end of temp, just below, must not drop the
        // listener.
        held = std::move(temp);
    }
    signal.Emit();
    // Assigning over a live connection drops the first listener. The second Emit therefore raises
    // only the second counter, and one listener is left.
    held = signal.Connect([&] { ++second; });
    signal.Emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(SignalTest, ARaiseDuringDeliveryWaitsUntilTheRoundEnds) {
    engine::Signal<int> signal;
    std::vector<std::string> heard;
    engine::Connection a = signal.Connect([&](int v) {
        heard.push_back("a" + std::to_string(v));
        // The guard on 1 stops the nested raise from raising again. Value 2 is held back until b
        // has heard 1.
        if (v == 1) signal.Emit(2);
    });
    engine::Connection b = signal.Connect([&](int v) { heard.push_back("b" + std::to_string(v)); });
    signal.Emit(1);
    // Not a1 a2 b2 b1: the second value goes out after every listener heard the first.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(SignalTest, ListenersChangedDuringDeliveryTakeEffectAtOnceForRemovalAndNextRoundForAdding) {
    engine::Signal<> signal;
    std::vector<std::string> heard;
    // Both connections are declared before the listener that captures them by reference, since it
    // uses them when the signal is raised.
    engine::Connection late;
    engine::Connection b;
    engine::Connection a = signal.Connect([&] {
        heard.push_back("a");
        // In the first round b is removed before its turn and is never heard.
        b.Disconnect();
        // The new listener misses the round in which it was added and hears the second one. The
        // check keeps that second round from connecting it again.
        if (!late.IsConnected()) late = signal.Connect([&] { heard.push_back("late"); });
    });
    b = signal.Connect([&] { heard.push_back("b"); });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "late"}));
}

TEST(SignalTest, ASignalDestroyedByItsListenerOrBeforeItsConnectionsIsSafe) {
    auto signal = std::make_unique<engine::Signal<>>();
    int calls = 0;
    engine::Connection first = signal->Connect([&] {
        ++calls;
        // The listener destroys the signal while Emit is still running. The round is finished all
        // the same, so the second listener is called and the count reaches 2.
        signal.reset();
    });
    engine::Connection second = signal->Connect([&] { ++calls; });
    signal->Emit();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(signal, nullptr);
    first.Disconnect();  // the signal is gone: nothing to do, and no crash
    EXPECT_FALSE(first.IsConnected());
}

TEST(SignalTest, ConnectionsGroupDisconnectsAllWhenCleared) {
    engine::Signal<const std::string&> signal;
    std::string heard;
    engine::Connections group;
    group += signal.Connect([&](const std::string& s) { heard += s; });
    group += signal.Connect([&](const std::string& s) { heard += s; });
    // Both listeners append, so one raise gives "xx". After Clear the "y" reaches neither of them.
    signal.Emit("x");
    group.Clear();
    signal.Emit("y");
    EXPECT_EQ(heard, "xx");
}

}  // namespace
