// Which pairs report trigger messages, who receives them, when, and what deactivation and destruction do.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

using namespace physicstest;
using engine::Vector3;

namespace {

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Moves its kinematic body by `step` every physics step.
class Mover : public engine::Component {
public:
    Vector3 step{0.0f};

protected:
    void FixedUpdate() override {
        auto* body = GetComponent<engine::Rigidbody>();
        body->MovePosition(body->position() + step);
    }
};

}  // namespace

TEST(TriggerRules, InteractionMatrixDecidesTriggerAndCollisionPairs) {
    // Rows and columns: static, dynamic, kinematic, then the same three as triggers.
    // T = trigger messages, C = collision (contacts solved), - = nothing.
    const char* matrix[6] = {
        "-C--TT",
        "CCCTTT",
        "-C-TTT",
        "-TT-TT",
        "TTTTTT",
        "TTTTTT",
    };
    const BodyKind kinds[3] = {BodyKind::Static, BodyKind::Dynamic, BodyKind::Kinematic};
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            PhysicsFixture f;
            auto& a = f.Box("A", {0, 0, 0}, kinds[i % 3], i >= 3);
            auto& b = f.Box("B", {0.5f, 0, 0}, kinds[j % 3], j >= 3);
            f.Listen(a);
            f.Listen(b);
            f.Steps(1);
            const char expected = matrix[i][j];
            SCOPED_TRACE(testing::Message() << "row " << i << " column " << j << " expects " << expected);
            if (expected == 'T')
                EXPECT_EQ(Sorted(f.Take()), (std::vector<std::string>{"A.Enter(B)", "B.Enter(A)"}));
            else
                EXPECT_TRUE(f.Take().empty());
            EXPECT_EQ(f.world.lastContactCount() > 0, expected == 'C');
        }
    }
}

TEST(TriggerRules, RecipientsAreTheTriggerSideObjectsAndTheOtherSidesBody) {
    struct Row {
        const char* name;
        bool childIsTrigger;   // the child collider under the body parent
        bool otherIsTrigger;   // the static collider it meets
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        // The trigger child, its body's object, and the static side's collider object.
        {"trigger child", true, false, {"Other.Enter(Child)", "Child.Enter(Other)", "Parent.Enter(Other)"}},
        // A solid child is represented by its body's object only.
        {"solid child", false, true, {"Other.Enter(Child)", "Parent.Enter(Other)"}},
        {"both triggers", true, true, {"Other.Enter(Child)", "Child.Enter(Other)", "Parent.Enter(Other)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhysicsFixture f;
        auto& parent = f.runtime.CreateGameObject("Parent");
        parent.transform().setPosition({10, 0, 0});
        PhysicsFixture::AddBody(parent, BodyKind::Kinematic);
        auto& child = f.Box("Child", {0, 0, 0}, BodyKind::Static, row.childIsTrigger, Vector3(1.0f), &parent.transform());
        auto& other = f.Box("Other", {0.5f, 0, 0}, BodyKind::Static, row.otherIsTrigger);
        EXPECT_EQ(child.GetComponent<engine::Collider>()->attachedRigidbody(), parent.GetComponent<engine::Rigidbody>());
        // A disabled component still receives its messages.
        f.Listen(parent).setEnabled(false);
        f.Listen(child);
        f.Listen(other);
        f.Steps(1);
        EXPECT_EQ(Sorted(f.Take()), Sorted(row.expected));
    }
}

TEST(TriggerRules, EnterStayExitFollowTheOverlapStepByStep) {
    PhysicsFixture f;
    auto& trigger = f.Box("T", {0, 0, 0}, BodyKind::Static, true);
    auto& mover = f.Box("K", {-2.5f, 0, 0}, BodyKind::Kinematic);
    mover.AddComponent<Mover>().step = {1, 0, 0};
    f.Listen(trigger);
    // The move of each step is applied before that step's overlaps are found.
    const std::vector<std::vector<std::string>> perStep = {
        {},                      // x = -1.5
        {"T.Enter(K)"},          // x = -0.5
        {"T.Stay(K)"},           // x =  0.5
        {"T.Exit(K)"},           // x =  1.5
        {},                      // x =  2.5
    };
    for (size_t s = 0; s < perStep.size(); ++s) {
        f.Steps(1);
        EXPECT_EQ(f.Take(), perStep[s]) << "step " << s + 1;
    }
}

TEST(TriggerRules, FrozenTimeSendsNothingUntilItRunsAgain) {
    PhysicsFixture f;
    auto& trigger = f.Box("T", {0, 0, 0}, BodyKind::Static, true);
    f.Box("K", {0, 0, 0}, BodyKind::Kinematic);
    f.Listen(trigger);
    f.runtime.time().timeScale = 0.0f;
    f.Steps(10);
    EXPECT_TRUE(f.Take().empty());
    f.runtime.time().timeScale = 1.0f;
    f.Steps(2);
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"T.Enter(K)", "T.Stay(K)"}));
}

TEST(TriggerRules, ListenersMayDestroyEitherSideDuringMessages) {
    // T1 and T2 overlap the body B; T1's listener destroys B at once, so every later message about B is
    // skipped and B never leaves with Exit.
    {
        PhysicsFixture f;
        auto& t1 = f.Box("T1", {0, 0, 0}, BodyKind::Static, true);
        auto& t2 = f.Box("T2", {0, 0, 0}, BodyKind::Static, true);
        auto& b = f.Box("B", {0, 0, 0}, BodyKind::Kinematic);
        f.Listen(t1).onEnter = [&f](TriggerLog&, engine::Collider& other) {
            f.runtime.DestroyImmediate(other.gameObject());
        };
        f.Listen(t2);
        f.Listen(b);
        f.Steps(1);
        const auto lines = f.Take();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "T1.Enter(B)"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "T2.Enter(B)"), 0);
        f.Steps(3);
        EXPECT_TRUE(f.Take().empty());
        EXPECT_EQ(f.world.triggerPairCount(), 0u);
    }
    // A deferred Destroy of the trigger itself: the step's other messages still arrive, the destroyed side
    // is gone from the next step on, and the body's other pair goes on.
    {
        PhysicsFixture f;
        auto& t1 = f.Box("T1", {0, 0, 0}, BodyKind::Static, true);
        f.Box("T2", {0, 0, 0}, BodyKind::Static, true);
        auto& b = f.Box("B", {0, 0, 0}, BodyKind::Kinematic);
        f.Listen(t1).onEnter = [](TriggerLog& self, engine::Collider&) { engine::Destroy(self.gameObject()); };
        f.Listen(b);
        f.Steps(1);
        EXPECT_EQ(Sorted(f.Take()), (std::vector<std::string>{"B.Enter(T1)", "B.Enter(T2)", "T1.Enter(B)"}));
        f.Steps(2);
        EXPECT_EQ(f.Take(), (std::vector<std::string>{"B.Stay(T2)", "B.Stay(T2)"}));
    }
}

TEST(TriggerRules, LeavingByDeactivationSendsNoExitAndComingBackEntersAgain) {
    struct Row {
        const char* name;
        std::function<void(engine::GameObject& body, engine::GameObject& trigger, bool on)> toggle;
    };
    const Row rows[] = {
        {"body object deactivated", [](auto& body, auto&, bool on) { body.SetActive(on); }},
        {"trigger object deactivated", [](auto&, auto& trigger, bool on) { trigger.SetActive(on); }},
        {"trigger collider disabled",
         [](auto&, auto& trigger, bool on) { trigger.template GetComponent<engine::Collider>()->setEnabled(on); }},
        {"body's collider disabled",
         [](auto& body, auto&, bool on) { body.template GetComponent<engine::BoxCollider>()->setEnabled(on); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhysicsFixture f;
        auto& trigger = f.Box("T", {0, 0, 0}, BodyKind::Static, true);
        auto& body = f.Box("K", {0, 0, 0}, BodyKind::Kinematic);
        f.Listen(trigger);
        f.Steps(1);
        EXPECT_EQ(f.Take(), (std::vector<std::string>{"T.Enter(K)"}));
        row.toggle(body, trigger, false);
        f.Steps(3);
        EXPECT_TRUE(f.Take().empty());
        row.toggle(body, trigger, true);
        f.Steps(1);
        EXPECT_EQ(f.Take(), (std::vector<std::string>{"T.Enter(K)"}));
    }
}

TEST(TriggerRules, DestroyedWhileOverlappingSendsNoExit) {
    PhysicsFixture f;
    auto& trigger = f.Box("T", {0, 0, 0}, BodyKind::Static, true);
    auto& body = f.Box("K", {0, 0, 0}, BodyKind::Kinematic);
    f.Listen(trigger);
    f.Steps(1);
    f.Take();
    engine::Destroy(body);
    f.Steps(1);   // the body is still alive during this frame's step
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"T.Stay(K)"}));
    f.Steps(3);
    EXPECT_TRUE(f.Take().empty());
    EXPECT_EQ(f.world.colliderCount(), 1u);
    EXPECT_EQ(f.world.bodyCount(), 0u);
}

TEST(TriggerRules, MovedStaticTriggerIsFoundAtItsNewPlace) {
    // Static colliders are not re-examined unless their transform changes; a moved one must be seen.
    PhysicsFixture f;
    for (int i = 0; i < 50; ++i) f.Box("Filler", {0, 0, 20.0f + 3.0f * i}, BodyKind::Static, true);
    auto& trigger = f.Box("T", {0, 0, -40}, BodyKind::Static, true);
    f.Box("K", {0, 0, 0}, BodyKind::Kinematic);
    f.Listen(trigger);
    f.Steps(2);
    EXPECT_TRUE(f.Take().empty());
    trigger.transform().setPosition({0.2f, 0, 0});
    f.Steps(1);
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"T.Enter(K)"}));
    trigger.GetComponent<engine::BoxCollider>()->setCenter({0, 0, 30});   // the volume moves away
    f.Steps(1);
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"T.Exit(K)"}));
}
