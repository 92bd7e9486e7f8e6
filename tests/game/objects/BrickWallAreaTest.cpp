// Brick walls: the cap below the character's expected height (written back into the pattern element), the
// stack built and trimmed row by row, and the counted trigger contacts: approach, one burst, leaving.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/objects/ObjectEditorValues.h"
#include "game/objects/ObjectsFixture.h"

namespace objects_test {
namespace {

using Tolvane::BrickWallArea;
using Tolvane::EditorValues;

// One row of `bricks` kinematic brick bodies, the second nested one level down as rows may be authored.
engine::TemplateRef Row(const std::string& name, int bricks) {
    // The brick count is captured by value, because the template's builder runs whenever the wall
    // instantiates a row, long after this call has returned.
    return std::make_shared<engine::Template>(engine::Template{name, [bricks](engine::GameObject& root) {
        engine::Transform* parent = &root.transform();
        for (int i = 0; i < bricks; ++i) {
            engine::GameObject& brick = root.runtime().CreateGameObject("brick", parent);
            brick.transform().setLocalPosition(engine::Vector3(static_cast<float>(i) - 1.0f, 0.0f, 0.0f));
            brick.AddComponent<engine::Rigidbody>().setIsKinematic(true);
            // Each brick becomes the parent of the next, so a row is a chain and not a set of
            // siblings. Code that looks at a row's direct children would find one body out of
            // three.
            parent = &brick.transform();
        }
    }});
}

// What the walls' class-level events said while this lives: approaches, impacts (their rows) and exits.
struct WallEvents {
    // The counters sit in a plain struct of their own, so that a test can bind names to them
    // without also unpacking the subscriptions.
    struct Counts {
        int triggered = 0;
        std::vector<int> impacts;
        int exits = 0;
    } counts;
    // The handlers capture this, so the object has to stay where it was made. The counters are
    // declared first and therefore outlive the subscriptions that write to them.
    engine::Subscription approached = BrickWallArea::onBrickWallTriggered.Subscribe([this] { ++counts.triggered; });
    engine::Subscription hit =
        BrickWallArea::onBrickWallEntered.Subscribe([this](int rows) { counts.impacts.push_back(rows); });
    engine::Subscription left = BrickWallArea::onBrickWallExit.Subscribe([this] { ++counts.exits; });
};

class BrickWallAreaTest : public ObjectsTest {
protected:
    // Returns a wall with no rows yet: the stack appears on Configure or SetupWall. The templates
    // differ in size, 3 bricks against 2, so the brick total tells which rows stand: 3 for one
    // row, 5 for two, 8 for three.
    BrickWallArea& MakeWall(float rowHeight = 0.5f) {
        auto& wall = Make("BrickWall").AddComponent<BrickWallArea>();
        EditorValues<BrickWallArea>::elementHeight(wall) = rowHeight;
        EditorValues<BrickWallArea>::rowA(wall) = Row("RowA", 3);
        EditorValues<BrickWallArea>::rowB(wall) = Row("RowB", 2);
        return wall;
    }
    static Tolvane::LevelDesign::Element WallElement(int rows) {
        Tolvane::LevelDesign::Element e;
        e.type = Tolvane::LevelDesign::Element::ElementType::BrickWall;
        e.value = rows;
        return e;
    }
};

TEST_F(BrickWallAreaTest, TheWallIsCappedTwoRowsBelowTheCharacterAndTheElementKeepsTheCap) {
    struct Case {
        int rows;
        float playerRows;   // the character's expected height in rows
        int built;
        int elementAfter;
    };
    // The cap is the character's height in rows, less two, rounded down: 8.7 gives 6. Walls at or
    // below it keep their rows, and a height of zero or less sets no cap. At 1.5 rows the cap is
    // -1: nothing is built, yet the element keeps the -1 and not a clamped 0.
    for (const Case c : {Case{10, 8.0f, 6, 6}, Case{10, 8.7f, 6, 6}, Case{4, 8.0f, 4, 4}, Case{6, 8.0f, 6, 6},
                         Case{5, 0.0f, 5, 5}, Case{5, -3.0f, 5, 5}, Case{3, 1.5f, 0, -1}}) {
        BrickWallArea& wall = MakeWall(0.5f);
        auto element = WallElement(c.rows);
        // Configure takes a height in world units, so 8 rows of 0.5 are passed as 4.0.
        wall.Configure(element, c.playerRows * 0.5f);
        EXPECT_EQ(wall.rowCount(), c.built) << c.rows << " rows, character " << c.playerRows << " rows tall";
        EXPECT_EQ(element.value, c.elementAfter) << c.rows << " rows, character " << c.playerRows << " rows tall";
    }
}

TEST_F(BrickWallAreaTest, RowsAlternateTemplatesStackByRowHeightAndTrimFromTheTop) {
    BrickWallArea& wall = MakeWall(0.5f);
    wall.SetupWall(3);
    // Both are references to the wall's own lists, so the checks after later SetupWall calls see
    // the current content.
    auto& stairs = EditorValues<BrickWallArea>::stairs(wall);
    auto& bricks = EditorValues<BrickWallArea>::bricks(wall);
    ASSERT_EQ(stairs.size(), 3u);
    EXPECT_EQ(bricks.size(), 3u + 2u + 3u) << "every body of every row, nested ones too";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stairs[i]->name(), i % 2 == 0 ? "RowA" : "RowB");
        EXPECT_FLOAT_EQ(stairs[i]->transform().localPosition().y, 0.5f * static_cast<float>(i));
        EXPECT_EQ(stairs[i]->transform().parent(), &wall.transform());
    }
    // Taken before the trim, since the list drops this entry. The Ref does not keep the row alive
    // and tests false once it is destroyed.
    engine::Ref<engine::GameObject> top = stairs[2];
    wall.SetupWall(1);
    EXPECT_EQ(wall.rowCount(), 1);
    EXPECT_FALSE(top) << "trimmed rows are destroyed at once";
    EXPECT_EQ(bricks.size(), 3u);
    // The bricks left must all belong to the bottom row, which shows that the list was pruned
    // along with the rows it described.
    for (const auto& b : bricks) EXPECT_TRUE(b && b->transform().IsChildOf(stairs[0]->transform()));
    // A negative count empties the wall just as zero does, and the wall can be built again
    // afterwards, starting from the first template.
    wall.SetupWall(-2);
    EXPECT_EQ(wall.rowCount(), 0);
    EXPECT_TRUE(bricks.empty());
    wall.SetupWall(2);
    EXPECT_EQ(wall.rowCount(), 2);
    EXPECT_EQ(stairs[1]->name(), "RowB");
}

TEST_F(BrickWallAreaTest, ContactsAreCountedApproachThenOneBurstThenLeaving) {
    BrickWallArea& wall = MakeWall();
    wall.SetupWall(2);
    WallEvents heard;
    auto& [triggered, impacts, exits] = heard.counts;
    auto& bricks = EditorValues<BrickWallArea>::bricks(wall);
    auto& character = MakeCollider("Player", engine::Vector3(0, 0, -1));

    Enter(wall, character);
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(impacts.empty());
    Exit(wall, character);
    EXPECT_EQ(exits, 0) << "the first exit only marks itself";
    for (const auto& b : bricks) EXPECT_TRUE(b->isKinematic());

    Enter(wall, character);
    // The event carries the number of rows standing at the burst, here the 2 that were set up.
    EXPECT_EQ(impacts, std::vector<int>{2});
    for (const auto& b : bricks) EXPECT_FALSE(b->isKinematic());
    Enter(wall, character);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(impacts.size(), 1u) << "the wall bursts once";

    StepFrames(3);
    for (const auto& b : bricks) EXPECT_GT(glm::length(b->velocity()), 0.1f) << "the bricks are blown apart";
    Exit(wall, character);
    Exit(wall, character);
    // After the first exit, each further one is announced, so two exits give two events.
    EXPECT_EQ(exits, 2);

    StepSeconds(5.1f);
    for (const auto& b : bricks) EXPECT_TRUE(b->isKinematic()) << "the debris freezes 5 s after the burst";
}

TEST_F(BrickWallAreaTest, OnlyTheCharactersBodyApproachesAndBreaksTheWall) {
    BrickWallArea& wall = MakeWall();
    wall.SetupWall(2);
    WallEvents heard;
    auto& [triggered, impacts, exits] = heard.counts;
    auto& magnet = MakeCollider("Untagged", engine::Vector3(0, 0, -5));   // the bonus levels' magnet, ahead
    auto& body = MakeCollider("Player", engine::Vector3(0, 0, -1));

    Enter(wall, magnet);
    Exit(wall, magnet);
    // If the magnet's contacts were counted, this second entry would already burst the wall and
    // the body's first contact would come too late to be the approach.
    Enter(wall, magnet);
    EXPECT_EQ(triggered, 0);
    EXPECT_TRUE(impacts.empty());
    EXPECT_EQ(exits, 0);
    Enter(wall, body);
    EXPECT_EQ(triggered, 1) << "the body's first contact is the approach";
    EXPECT_TRUE(impacts.empty()) << "and not yet the impact";
    // No exit lies between the two entries: the impact depends on the number of entries and not on
    // the character having left first.
    Enter(wall, body);
    EXPECT_EQ(impacts, std::vector<int>{2});
}

}  // namespace
}  // namespace objects_test
