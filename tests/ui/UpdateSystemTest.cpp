// The frame dispatcher: one call per frame per object however often it registered, in
// registration order, and objects leaving when switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrameTest.h"
#include "engine/GameObject.h"
#include "ui/RegisterSystem.h"
#include "ui/UpdateSystem.h"

namespace {

// Checks which objects the dispatcher calls, how often and in what order, through one log that
// recorder components append to with entries such as "a.update". The log is global to the file, so
// the fixture empties it before each test and then creates the dispatcher. Tests add their
// recorders after that, step frames and compare the whole log, which catches extra calls as well
// as missing ones.
std::vector<std::string> calls;

class Recorder : public RegisterSystem {
public:
    explicit Recorder(std::string name, bool fixed = false, bool late = false) : name_(std::move(name)) {
        // Set in the constructor, so the flags are in place by the time the object joins the
        // dispatcher's lists.
        IsRegisterFixedUpdateSystem = fixed;
        IsReigisterLateUpdateSystem = late;
    }
    void OnUpdate() override { calls.push_back(name_ + ".update"); }
    void OnFixedUpdate() override { calls.push_back(name_ + ".fixed"); }
    void OnLateUpdate() override { calls.push_back(name_ + ".late"); }

private:
    std::string name_;
};

class UpdateSystemTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        calls.clear();
        dispatcher = engine::GameObject::Create("UpdateSystem")->AddComponent<UpdateSystem>();
    }
    UpdateSystem* dispatcher = nullptr;
};

TEST_F(UpdateSystemTest, AnObjectRegisteredTwiceIsCalledOncePerFrame) {
    auto* a = engine::GameObject::Create("A")->AddComponent<Recorder>("a");
    // A recorder joins without this call, as the next test shows, so both calls are repeats and
    // the count must stay at 1.
    dispatcher->RegisterUpdate(a);
    dispatcher->RegisterUpdate(a);
    EXPECT_EQ(dispatcher->UpdateCount, 1);
    Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "a.update", "a.update"}));
}

TEST_F(UpdateSystemTest, ListsFollowTheFlagsInRegistrationOrderAndSwitchingOffLeaves) {
    auto* a = engine::GameObject::Create("A")->AddComponent<Recorder>("a", true, true);
    auto* b = engine::GameObject::Create("B")->AddComponent<Recorder>("b");
    Step();
    // The phases run one after another over all objects: both updates come before the first fixed
    // call. b sets neither flag, so it appears in the update phase alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "b.update", "a.fixed", "a.late"}));

    calls.clear();
    a->gameObject()->SetActive(false);
    // The counts are read before any frame runs: switching off takes the object out of all three
    // lists at once.
    EXPECT_EQ(dispatcher->UpdateCount, 1);
    EXPECT_EQ(dispatcher->FixedCount, 0);
    EXPECT_EQ(dispatcher->LatedCount, 0);
    dispatcher->RemoveUpdate(a);  // not there any more: nothing changes
    EXPECT_EQ(dispatcher->UpdateCount, 1);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.update"}));

    // Back on, it joins at the end.
    calls.clear();
    a->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b.update", "a.update", "a.fixed", "a.late"}));
    (void)b;
}

TEST_F(UpdateSystemTest, ObjectsOutliveTheDispatcherSafely) {
    auto* a = engine::GameObject::Create("A")->AddComponent<Recorder>("a");
    engine::GameObject::Destroy(dispatcher->gameObject());
    Step();
    // The destroyed dispatcher must no longer be reachable once a frame has passed.
    EXPECT_EQ(UpdateSystem::Instance(), nullptr);
    a->gameObject()->SetActive(false);  // leaving with no dispatcher is fine
    a->gameObject()->SetActive(true);
    Step();
    // Every frame in this test runs after the Destroy call, so a single entry would mean a call
    // from a dispatcher that should be gone.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
