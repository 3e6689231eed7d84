// Transform maths and hierarchy: world/local round trips through rotated, scaled parents,
// re-parenting with and without keeping the world pose, sibling order.
#include "EngineTestSupport.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {
using engine::GameObject;
using engine::Vec3;

// Builds small hierarchies, sets poses in world or local terms and reads them back through the
// other view, so the two directions of the conversion check each other. Positions and scales
// computed through a parent are compared with a tolerance, while values stored as given, parents
// and child order are compared exactly. Objects are created in the active scene, and sibling
// indices also apply to objects without a parent.
class TransformTest : public enginetest::EngineTest {};

// The tolerance is absolute, per component. Near 100, the largest coordinate used here,
// neighbouring floats are about 7.6e-6 apart, so 1e-4 leaves room for a dozen rounding steps.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTest, ChildWorldPositionComposesScaleThenRotationThenTranslation) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 3, 1});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({1, 1, 0});
    // Scaled to (2, 3), rotated 90° to (-3, 2), moved by (10, 0).
    ExpectNear(child->transform().position(), {7, 2, 0});
    EXPECT_FLOAT_EQ(child->transform().rotation(), 90);
    ExpectNear(child->transform().lossyScale(), {2, 3, 1});
}

// The scale of a is uneven and b is turned inside it, so undoing the steps in the wrong order
// would miss the target points.
TEST_F(TransformTest, WorldAndLocalRoundTripThroughRotatedScaledParents) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({-2, 5, 1});
    a->transform().SetLocalRotation(30);
    a->transform().SetLocalScale({1.5f, 0.5f, 1});
    GameObject* b = GameObject::Create("b", &a->transform());
    b->transform().SetLocalPosition({3, -1, 0});
    b->transform().SetLocalRotation(-75);
    b->transform().SetLocalScale({2, 2, 1});
    GameObject* c = GameObject::Create("c", &b->transform());

    const Vec3 targets[] = {{0, 0, 0}, {4.5f, -3.25f, 0}, {-100, 42, 2}};
    for (const Vec3& world : targets) {
        c->transform().SetPosition(world);
        ExpectNear(c->transform().position(), world);
        ExpectNear(b->transform().TransformPoint(b->transform().InverseTransformPoint(world)), world);
    }
    // The parents' angles add up to 30 - 75 = -45, so the local angle of c has to become 57 for a
    // world angle of 12.
    c->transform().SetRotation(12);
    EXPECT_NEAR(c->transform().rotation(), 12, 1e-4);
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    GameObject* pile = GameObject::Create("pile");
    pile->transform().SetPosition({5, 5, 0});
    pile->transform().SetLocalRotation(45);
    pile->transform().SetLocalScale({2, 2, 1});

    GameObject* kept = GameObject::Create("kept");
    kept->transform().SetPosition({1, 2, 0});
    // Keeping the pose means solving for new local values: the offset (-4, -3) turned by -45° and
    // halved gives about (-2.475, 0.354), with local rotation -45 and scale 0.5.
    kept->transform().SetParent(&pile->transform(), true);
    ExpectNear(kept->transform().position(), {1, 2, 0});
    EXPECT_NEAR(kept->transform().rotation(), 0, 1e-4);
    ExpectNear(kept->transform().lossyScale(), {1, 1, 1});

    GameObject* moved = GameObject::Create("moved");
    moved->transform().SetPosition({1, 2, 0});
    moved->transform().SetParent(&pile->transform(), false);
    // Here the local values stay and the world pose changes instead, to about (3.586, 9.243).
    EXPECT_EQ(moved->transform().localPosition(), (Vec3{1, 2, 0}));

    kept->transform().SetParent(nullptr, true);
    ExpectNear(kept->transform().position(), {1, 2, 0});
    EXPECT_EQ(kept->transform().parent(), nullptr);
    EXPECT_EQ(pile->transform().childCount(), 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheObject) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* card = GameObject::Create("card");
    card->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(card->activeInHierarchy());
    // Only the ancestor was switched off; the card's own flag is untouched, so detaching it is
    // enough to make it active again.
    card->transform().SetParent(nullptr);
    EXPECT_TRUE(card->activeInHierarchy());
}

TEST_F(TransformTest, SiblingOrderForChildrenAndRoots) {
    GameObject* pile = GameObject::Create("pile");
    GameObject* a = GameObject::Create("a", &pile->transform());
    GameObject* b = GameObject::Create("b", &pile->transform());
    GameObject* c = GameObject::Create("c", &pile->transform());
    // The order goes from a, b, c to b, c, a here, and to c, b, a after the next move.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(pile->transform().GetChild(0), &b->transform());
    EXPECT_EQ(pile->transform().GetChild(2), &a->transform());
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(pile->transform().Find("a"), &a->transform());

    // A new root goes behind pile, so index 0 has to move it forward and push pile to 1.
    GameObject* top = GameObject::Create("top");
    top->transform().SetSiblingIndex(0);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->GetRootGameObjects().front(), top);
    EXPECT_EQ(pile->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Silent);
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    // Accepting this would close a loop of parents, and a walk up to the root would never end. The
    // refused call must leave both links as they were.
    a->transform().SetParent(&b->transform());
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

}  // namespace
