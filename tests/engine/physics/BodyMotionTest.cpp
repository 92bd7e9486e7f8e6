// Rigid body motion: force modes, gravity and constraints, kinematic moves, explosions, and bodies coming
// to rest on static boxes without jitter or passing through.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/QuaternionMath.h"

using namespace physicstest;
using engine::ForceMode;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

namespace {
// Checks rigid body motion against values worked out by hand, first for single bodies without
// contacts and then for bodies that push, land, pile up and sleep. Tests set up bodies in a fresh
// PhysicsFixture, request forces or moves, and run steps of this length before reading velocities
// and positions. Forces and kinematic targets are requests that take effect in the next step, so
// the order of request, step and check matters. Bodies from the fixture float unless gravity is
// asked for, which keeps it out of the tests that do not want it.
constexpr float kStep = 1.0f / 60.0f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The box is placed by its centre, so half the thickness is taken off to put the upper face at
// `top`: a 0.1 thick floor with its top at 0 is centred at -0.05.
engine::GameObject& Ground(PhysicsFixture& f, float top = 0.0f, float thickness = 1.0f) {
    return f.Box("Ground", {0, top - thickness * 0.5f, 0}, BodyKind::Static, false, {20, thickness, 20});
}
}  // namespace

TEST(BodyMotion, ForceModesScaleByMassAndStepAsTheirNamesSay) {
    struct Row {
        ForceMode mode;
        float expectedSpeed;   // 6 units along x on a 2 kg body over one 1/60 s step
    };
    // Force and Acceleration are spread over the step, while Impulse and VelocityChange act in
    // full; Force and Impulse are divided by the mass. The four speeds are 0.05, 0.1, 3 and 6.
    const Row rows[] = {
        {ForceMode::Force, 6.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 6.0f * kStep},
        {ForceMode::Impulse, 6.0f / 2.0f},
        {ForceMode::VelocityChange, 6.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        PhysicsFixture f;
        auto& go = f.runtime.CreateGameObject("Body");
        Rigidbody& body = *PhysicsFixture::AddBody(go, BodyKind::Dynamic);
        body.setMass(2.0f);
        body.AddForce({6, 0, 0}, row.mode);
        EXPECT_EQ(body.velocity(), Vector3(0.0f)) << "forces wait for the step";
        f.Steps(1);
        EXPECT_NEAR(body.velocity().x, row.expectedSpeed, 1e-5f);
        // The position already moves by the new velocity in the same step, so velocity is
        // integrated before position. The other order would leave the body at 0 here.
        EXPECT_NEAR(go.transform().position().x, row.expectedSpeed * kStep, 1e-6f);
        f.Steps(1);
        // An unchanged speed shows that the request is used up by one step, and also that no
        // damping slows the body.
        EXPECT_NEAR(body.velocity().x, row.expectedSpeed, 1e-5f) << "applied once";
    }
}

TEST(BodyMotion, GravityAndConstraintsDecideTheFall) {
    struct Row {
        const char* name;
        bool useGravity;
        Vector3 gravity;
        RigidbodyConstraints constraints;
        float expectedSpeedY;   // after one second
    };
    const Row rows[] = {
        {"default gravity", true, {0, -9.81f, 0}, RigidbodyConstraints::None, -9.81f},
        {"stronger gravity", true, {0, -20, 0}, RigidbodyConstraints::None, -20.0f},
        {"gravity off", false, {0, -9.81f, 0}, RigidbodyConstraints::None, 0.0f},
        {"frozen height", true, {0, -9.81f, 0}, RigidbodyConstraints::FreezePositionY, 0.0f},
        {"other axes frozen", true, {0, -9.81f, 0},
         RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation, -9.81f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhysicsFixture f;
        // The default is checked before the row's own gravity replaces it.
        EXPECT_EQ(f.world.gravity(), Vector3(0, -9.81f, 0));
        f.world.setGravity(row.gravity);
        auto& go = f.runtime.CreateGameObject("Body");
        Rigidbody& body = *PhysicsFixture::AddBody(go, BodyKind::Dynamic, row.useGravity);
        body.setConstraints(row.constraints);
        // Sixty steps make one second, so a free body's speed equals the gravity value.
        f.Steps(60);
        EXPECT_NEAR(body.velocity().y, row.expectedSpeedY, 1e-3f);
        // Both sides are booleans: the body must have dropped exactly when a downward speed is
        // expected.
        EXPECT_EQ(go.transform().position().y < 0.0f, row.expectedSpeedY < 0.0f);
    }
}

TEST(BodyMotion, KinematicMovesReachTheirTargetAtTheStepAndPushDynamicBodies) {
    PhysicsFixture f;
    auto& mover = f.Box("K", {0, 0, 0}, BodyKind::Kinematic);
    Rigidbody& body = *mover.GetComponent<Rigidbody>();
    const Quaternion turned = engine::Quat::Euler(0, 30, 0);
    body.MovePosition({0.1f, 0, 0});
    body.MoveRotation(turned);
    EXPECT_EQ(mover.transform().position(), Vector3(0.0f)) << "nothing moves before the step";
    f.Steps(1);
    ExpectNear(mover.transform().position(), {0.1f, 0, 0}, 1e-6f, "position");
    // A quaternion and its negation describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(mover.transform().rotation(), turned)), 1.0f, 1e-6f);
    // The turn is undone in the first step of the sweep, so the mover meets the free box with a
    // flat face and the gap can be measured between centres.
    body.MoveRotation(engine::IdentityRotation());

    // Sweeping along x, it shoves a free box ahead of it instead of passing through.
    auto& pushed = f.Box("D", {1.3f, 0, 0}, BodyKind::Dynamic);
    for (int i = 0; i < 40; ++i) {
        // A target lasts for one step, so a new one is set each time from the current position.
        // Forty moves of 0.05 take the mover from 0.1 to 2.1, past the place where the other box
        // started.
        body.MovePosition(body.position() + Vector3(0.05f, 0, 0));
        f.Steps(1);
    }
    // Two unit boxes touch with their centres 1 apart, so 0.97 allows 0.03 of overlap.
    const float gap = pushed.transform().position().x - mover.transform().position().x;
    EXPECT_GT(gap, 0.97f) << "the boxes must not overlap by more than the solver's slop";
    EXPECT_GT(pushed.GetComponent<Rigidbody>()->velocity().x, 0.0f);
}

TEST(BodyMotion, ExplosionPushesBodiesAwayFadingWithDistance) {
    struct Row {
        Vector3 position;
        float expectedSpeed;   // strength 10 fading to 0 at radius 5, measured to the body's nearest point
    };
    // The boxes are 1 wide, so the nearest point is half a unit closer than the centre. For the
    // first row that is 1.5, giving 10 * (1 - 0.3) = 7, and the next two give 5 and 3. The last is
    // 7.5 away, beyond the radius. Reading the impulse as a speed takes the mass to be 1.
    const Row rows[] = {
        {{2, 0, 0}, 10.0f * (1.0f - 1.5f / 5.0f)},
        {{0, 0, -3}, 10.0f * (1.0f - 2.5f / 5.0f)},
        {{-4, 0, 0}, 10.0f * (1.0f - 3.5f / 5.0f)},
        {{0, 0, 8}, 0.0f},   // out of reach
    };
    {
        PhysicsFixture f;
        std::vector<Rigidbody*> bodies;
        // Bodies are stored in row order, because the checks below pair them with their rows by
        // index.
        for (const Row& row : rows) bodies.push_back(f.Box("B", row.position, BodyKind::Dynamic).GetComponent<Rigidbody>());
        for (Rigidbody* b : bodies) b->AddExplosionForce(10.0f, Vector3(0.0f), 5.0f, 0.0f, ForceMode::Impulse);
        f.Steps(1);
        for (size_t i = 0; i < bodies.size(); ++i) {
            SCOPED_TRACE(i);
            const Vector3 v = bodies[i]->velocity();
            EXPECT_NEAR(glm::length(v), rows[i].expectedSpeed, 1e-4f);
            // A body out of reach has zero velocity, which has no direction and cannot be
            // normalised.
            if (rows[i].expectedSpeed > 0.0f) {
                EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(rows[i].position)), 0.999f) << "straight away";
            }
        }
    }

    // An upwards modifier lowers the centre for the direction, so a body level with it is lifted.
    PhysicsFixture g;
    Rigidbody& lifted = *g.Box("B", {2, 0, 0}, BodyKind::Dynamic).GetComponent<Rigidbody>();
    lifted.AddExplosionForce(10.0f, Vector3(0.0f), 5.0f, 1.0f, ForceMode::Impulse);
    g.Steps(1);
    // Lift alone would not be enough: the push away from the centre along x has to remain as well.
    EXPECT_GT(lifted.velocity().y, 0.1f);
    EXPECT_GT(lifted.velocity().x, 0.1f);
}

TEST(BodyMotion, DroppedBodiesComeToRestOnStaticBoxes) {
    struct Row {
        const char* name;
        bool sphere;
        Vector3 size;
        Vector3 euler;
        Vector3 startVelocity;
        float groundThickness;
    };
    // The last row moves 30 / 60 = 0.5 in a step, more than the box and the floor together (0.2 +
    // 0.1), so testing overlap only at the end of steps could miss the floor entirely.
    const Row rows[] = {
        {"flat box", false, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 1.0f},
        {"tilted brick lands on a corner", false, {1, 0.5f, 0.5f}, {25, 10, 40}, {0, 0, 0}, 1.0f},
        {"sliding box", false, {1, 1, 1}, {0, 0, 0}, {3, 0, 0}, 1.0f},
        {"sphere", true, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 1.0f},
        {"small fast box on a thin floor", false, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {0, -30, 0}, 0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhysicsFixture f;
        Ground(f, 0.0f, row.groundThickness);
        auto& go = f.runtime.CreateGameObject("Dropped");
        go.transform().SetPositionAndRotation({0, 2, 0}, engine::Quat::Euler(row.euler));
        // A base pointer lets one bounds check serve both shapes.
        engine::Collider* collider;
        if (row.sphere) {
            collider = &go.AddComponent<engine::SphereCollider>();
        } else {
            auto& box = go.AddComponent<engine::BoxCollider>();
            box.setSize(row.size);
            collider = &box;
        }
        Rigidbody& body = *PhysicsFixture::AddBody(go, BodyKind::Dynamic, true);
        body.setVelocity(row.startVelocity);
        f.Steps(300);
        // The lowest point is checked instead of the centre, whose resting height depends on the
        // shape and on which face the body landed.
        EXPECT_NEAR(collider->bounds().min().y, 0.0f, 0.01f) << "resting on the floor's top";
        EXPECT_TRUE(body.IsSleeping());
        if (!row.sphere) {
            // Lying on a face: one of the box's axes points straight up.
            const glm::mat3 axes = glm::mat3_cast(go.transform().rotation());
            float most = 0.0f;
            // The matrix columns are the box's axes in world space, so the y part tells how far
            // one points up. The sign is ignored because the box may lie on any face; 0.999 allows
            // a tilt of about 2.5 degrees.
            for (int i = 0; i < 3; ++i) most = std::max(most, std::abs(axes[i].y));
            EXPECT_GT(most, 0.999f);
        }
        const Vector3 rest = go.transform().position();
        float drift = 0.0f;
        for (int i = 0; i < 60; ++i) {
            f.Steps(1);
            // The largest distance over all 60 steps is kept, since a body that shakes and returns
            // would look still if only its end position were compared.
            drift = std::max(drift, glm::length(go.transform().position() - rest));
        }
        EXPECT_LT(drift, 1e-4f) << "no jitter at rest";
    }
}

TEST(BodyMotion, ABurstBrickWallSettlesOnTheGround) {
    PhysicsFixture f;
    Ground(f);
    std::vector<Rigidbody*> bricks;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            // Columns are 0.82 apart for bricks 0.8 wide, leaving gaps of 0.02, and odd rows shift
            // by 0.2. Rows are 0.5 apart, the brick height, so the wall starts with its layers
            // just touching.
            auto& brick = f.Box("Brick", {col * 0.82f - 1.6f + (row % 2) * 0.2f, 0.25f + row * 0.5f, 5}, BodyKind::Dynamic,
                                false, {0.8f, 0.5f, 0.4f});
            bricks.push_back(brick.GetComponent<Rigidbody>());
        }
    for (Rigidbody* b : bricks) b->setUseGravity(true);
    f.Steps(60);
    // The blast is centred 2 units in front of the wall, and its radius of 25 covers the whole
    // wall. In Force mode it acts through a single step, so a brick receives at most 50 / 60 of
    // impulse.
    for (Rigidbody* b : bricks) b->AddExplosionForce(50.0f, {0, 0.5f, 3}, 25.0f, 0.0f, ForceMode::Force);
    f.Steps(600);
    int asleep = 0;
    for (Rigidbody* b : bricks) {
        const auto bounds = b->GetComponent<engine::Collider>()->bounds();
        // This also catches a brick thrown over the edge of the ground, which would go on falling.
        EXPECT_GT(bounds.min().y, -0.02f) << "no brick sinks through the ground";
        EXPECT_LT(bounds.min().y, 2.0f);
        asleep += b->IsSleeping() ? 1 : 0;
    }
    EXPECT_EQ(asleep, static_cast<int>(bricks.size()));
}

TEST(BodyMotion, SleepingBodyWakesWhenItsSupportGoesOrItIsPushed) {
    PhysicsFixture f;
    auto& ground = Ground(f);
    auto& box = f.Box("Box", {0, 0.5f, 0}, BodyKind::Dynamic);
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.setUseGravity(true);
    f.Steps(120);
    ASSERT_TRUE(body.IsSleeping());
    body.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    // Waking happens at the call, although the velocity change itself waits for the step.
    EXPECT_FALSE(body.IsSleeping());
    f.Steps(120);
    EXPECT_GT(box.transform().position().z, 0.3f);
    ASSERT_TRUE(body.IsSleeping());
    // Nothing acts on the box directly here, so losing its support has to wake it. `ground` must
    // not be used after this line.
    f.runtime.DestroyImmediate(ground);
    f.Steps(30);
    // Half a second of free fall covers about 1.2 units, taking the centre from 0.5 to roughly
    // -0.7, which leaves room for a slightly late start.
    EXPECT_LT(box.transform().position().y, -0.5f) << "falls once the floor is gone";
}
