// Scene objects: lifecycle order, activation propagation, deferred destruction, Find.
#include <algorithm>

#include "EngineTestSupport.h"
#include "engine/InputEvent.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {
using engine::GameObject;
using enginetest::Only;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

// Adds nothing to the shared fixture; the class only gives these tests their own group name.
class GameObjectTest : public enginetest::EngineTest {};

TEST_F(GameObjectTest, AwakeAndOnEnableAtAddStartBeforeTheFirstUpdate) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>(&journal, "a");
    // No frame has run yet, so both callbacks must have come from inside AddComponent.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
    Step(2);
    // Two frames give one Start, placed ahead of the first Update, and then an Update and
    // LateUpdate pair per frame.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update",
                                "a:LateUpdate"}));
}

// Adds a Recorder to its own object from inside Update, so the object gains a component while a
// frame is under way.
class AddsDuringUpdate : public engine::Component {
public:
    explicit AddsDuringUpdate(Journal* j) : journal(j) {}
    void Update() override {
        // The guard keeps this to one Recorder; without it the second frame would add another and
        // put extra Awake and OnEnable entries in the journal.
        if (!added) added = gameObject()->AddComponent<Recorder>(journal, "late");
    }
    Journal* journal;
    Recorder* added = nullptr;
};

TEST_F(GameObjectTest, ComponentAddedDuringAFrameStartsOnTheNextFrame) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<AddsDuringUpdate>(&journal);
    Step(1);
    // Awake and OnEnable run at once even in mid-frame, but the newcomer gets no LateUpdate in
    // this frame, although that phase comes after Update.
    EXPECT_EQ(Only(journal, "late"), (Journal{"late:Awake", "late:OnEnable"}));
    Step(1);
    EXPECT_EQ(Only(journal, "late"),
              (Journal{"late:Awake", "late:OnEnable", "late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(GameObjectTest, InactiveObjectAwakesOnlyWhenFirstActivated) {
    GameObject* o = GameObject::Create("o");
    // Must come before AddComponent: on an active object Awake and OnEnable would be logged
    // straight away and the journal would not be empty.
    o->SetActive(false);
    o->AddComponent<Recorder>(&journal, "a");
    Step(3);
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    Step(1);
    // The three inactive frames leave nothing to catch up on: one Step after activation gives one
    // Start, one Update and one LateUpdate.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(GameObjectTest, SetActivePropagatesToChildrenThatAreThemselvesActive) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    // Makes a chain of three, root > child > off, so a change at the root has to travel more than
    // one level.
    GameObject* off = GameObject::Create("off", &child->transform());
    auto* r = root->AddComponent<Recorder>(&journal, "root");
    auto* c = child->AddComponent<Recorder>(&journal, "child");
    off->SetActive(false);
    auto* f = off->AddComponent<Recorder>(&journal, "off");

    root->SetActive(false);
    // activeSelf is the object's own flag and stays true; activeInHierarchy also depends on the
    // parents, so switching off the root turns it false.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(r->Count("OnDisable"), 1);
    EXPECT_EQ(c->Count("OnDisable"), 1);
    Step(2);
    EXPECT_EQ(r->Count("Update"), 0);
    EXPECT_EQ(c->Count("Update"), 0);

    root->SetActive(false);  // no change, no callbacks
    root->SetActive(true);
    // One OnEnable came from AddComponent and one from the reactivation, so the total is 2; the
    // repeated SetActive(false) contributed none.
    EXPECT_EQ(r->Count("OnEnable"), 2);
    EXPECT_EQ(c->Count("OnEnable"), 2);
    EXPECT_FALSE(off->activeInHierarchy());  // its own flag still holds it off
    // This Recorder was added while its object was off and has never been active in the hierarchy,
    // so even its Awake is still pending.
    EXPECT_EQ(f->Count("Awake"), 0);
    Step(1);
    EXPECT_EQ(c->Count("Update"), 1);
}

TEST_F(GameObjectTest, DisabledComponentGetsNoUpdateButItsObjectStaysActive) {
    GameObject* o = GameObject::Create("o");
    auto* a = o->AddComponent<Recorder>(&journal, "a");
    a->SetEnabled(false);
    // OnDisable is counted before any Step, so SetEnabled itself must deliver it.
    EXPECT_EQ(a->Count("OnDisable"), 1);
    Step(2);
    EXPECT_EQ(a->Count("Update"), 0);
    a->SetEnabled(true);
    Step(1);
    EXPECT_EQ(a->Count("Start"), 1);
    EXPECT_EQ(a->Count("Update"), 1);
}

TEST_F(GameObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    auto* r = root->AddComponent<Recorder>(&journal, "root");
    auto* c = child->AddComponent<Recorder>(&journal, "child");
    // Runs one frame first, so both objects have been through a normal update before they are
    // destroyed.
    Step(1);
    GameObject::Destroy(root);
    GameObject::Destroy(root);  // twice is harmless
    // The child is now doomed twice, by its parent and in its own right; the counts of 1 below
    // show that it is still torn down once.
    GameObject::Destroy(child);
    // Still usable in the frame it was destroyed in.
    EXPECT_TRUE(root->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(root->name, "root");
    EXPECT_EQ(child->transform().parent(), &root->transform());
    EXPECT_EQ(r->Count("OnDestroy"), 0);
    // Find stops returning the object as soon as it is marked, though the pointer stays usable
    // until the sweep.
    EXPECT_EQ(GameObject::Find("root"), nullptr);
    Step(1);
    // OnDestroy must be the last entry for each object. These checks read the journal rather than
    // r and c, so they do not depend on components that have been destroyed.
    EXPECT_EQ(Only(journal, "root").back(), "root:OnDestroy");
    EXPECT_EQ(Only(journal, "child").back(), "child:OnDestroy");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "root:OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:OnDisable"), 1);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->rootCount(), 0);
    (void)c;
}

// Marks another object for destruction from its own OnDestroy, which is to say while the sweep is
// already running.
class DestroysOther : public engine::Component {
public:
    // Not owned; the test sets it before the holder is destroyed.
    GameObject* other = nullptr;
    void OnDestroy() override { GameObject::Destroy(other); }
};

TEST_F(GameObjectTest, DestroyFromOnDestroyIsSweptInTheSameFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<DestroysOther>()->other = b;
    b->AddComponent<Recorder>(&journal, "b");
    GameObject::Destroy(a);
    // One Step has to sweep a, run its OnDestroy, and then sweep b as well. A sweep limited to the
    // objects marked when it began would leave b behind, with no OnDestroy and a root count of 1.
    Step(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:OnDestroy"), 1);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->rootCount(), 0);
}

TEST_F(GameObjectTest, FindPrefersActiveObjectsAndSkipsDestroyedOnes) {
    GameObject* hidden = GameObject::Create("Dialog");
    hidden->SetActive(false);
    // An inactive object is still found when no active one has the name.
    EXPECT_EQ(GameObject::Find("Dialog"), hidden);
    GameObject* parent = GameObject::Create("parent");
    // Created later and nested under a parent, so taking the first match in creation order would
    // give hidden instead.
    GameObject* shown = GameObject::Create("Dialog", &parent->transform());
    EXPECT_EQ(GameObject::Find("Dialog"), shown);
    EXPECT_EQ(GameObject::Find("nothing"), nullptr);
}

TEST_F(GameObjectTest, ApplicationEventsReachEveryActiveComponent) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>(&journal, "a");
    auto* rb = b->AddComponent<Recorder>(&journal, "b");
    // Sets b apart from a, so the events are checked on a kept object as well as an ordinary one.
    engine::GameObject::DontDestroyOnLoad(b);
    // The flag picks the callback: focus false is recorded as Unfocus, pause true as Pause. Both
    // events are pushed before a single Step.
    app.PushEvent(engine::InputEvent::Of(engine::InputEventType::FocusChanged, false));
    app.PushEvent(engine::InputEvent::Of(engine::InputEventType::PauseChanged, true));
    Step(1);
    for (auto* r : {ra, rb}) {
        EXPECT_EQ(r->Count("Unfocus"), 1);
        EXPECT_EQ(r->Count("Pause"), 1);
    }
    app.PushEvent(engine::InputEvent::Of(engine::InputEventType::Quit));
    Step(1);
    // Quitting is a request that the app reports; the components still get their Quit callback in
    // that frame.
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(ra->Count("Quit"), 1);
    EXPECT_EQ(rb->Count("Quit"), 1);
}

}  // namespace
