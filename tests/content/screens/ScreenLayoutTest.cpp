// The screens as a player sees them in the running game: in each state that holds still long enough to be
// read (the home screen with its upgrades, the shop, the win popup counting and then offering its buttons,
// the lose popup), no two shown labels cover each other and every shown button is on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/Level.h"
#include "game/objects/Gem.h"
#include "game/player/Player.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/results/LosePopup.h"
#include "game/ui/results/WinPopup.h"
#include "game/ui/settings/PausePopup.h"
#include "game/ui/settings/SettingsPopup.h"
#include "game/ui/shop/ShopPanel.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using namespace Tolvane;

// How opaque the object is drawn, through every canvas group above it.
float Opacity(const engine::GameObject& object) {
    float alpha = 1.0f;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* group = t->gameObject().GetComponent<engine::CanvasGroup>()) alpha *= group->alpha();
    return alpha;
}

engine::Rect Clip(const engine::Rect& r, const std::optional<engine::Rect>& mask) {
    if (!mask) return r;
    const float x0 = std::max(r.x, mask->x), y0 = std::max(r.y, mask->y);
    const float x1 = std::min(r.x + r.width, mask->x + mask->width), y1 = std::min(r.y + r.height, mask->y + mask->height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool IsAncestor(const engine::Transform& above, const engine::Transform& below) {
    for (const engine::Transform* t = below.parent(); t; t = t->parent())
        if (t == &above) return true;
    return false;
}

struct Shown {
    std::string name;
    const engine::Transform* transform;
    engine::Rect rect;   // canvas units
};

std::string Describe(const Shown& s) {
    std::ostringstream out;
    out << '"' << s.name << "\" at (" << s.rect.x << ", " << s.rect.y << ", " << s.rect.width << " x "
        << s.rect.height << ")";
    return out.str();
}

// Every label and button under `root` that a player can see now (half opaque or more). What a mask clips
// counts only for its part inside the mask; buttons in a scrolled list are not held to the screen.
void Collect(const engine::Transform& root, std::vector<Shown>& texts, std::vector<Shown>& buttons) {
    struct Open {
        const engine::Transform* transform;
        std::optional<engine::Rect> mask;
    };
    std::vector<Open> open{{&root, std::nullopt}};
    while (!open.empty()) {
        const Open at = open.back();
        open.pop_back();
        const engine::GameObject& object = at.transform->gameObject();
        if (!object.activeInHierarchy()) continue;
        const auto* rect = object.GetComponent<engine::RectTransform>();
        std::optional<engine::Rect> mask = at.mask;
        if (rect && object.GetComponent<engine::RectMask2D>()) mask = Clip(rect->canvasRect(), mask);
        for (const engine::Transform* child : at.transform->children()) open.push_back({child, mask});
        if (!rect || Opacity(object) < 0.5f) continue;
        const engine::Rect box = Clip(rect->canvasRect(), mask);
        if (box.width <= 0.0f || box.height <= 0.0f) continue;
        const auto* text = object.GetComponent<engine::Text>();
        if (text && text->enabled() && !text->text().empty() && text->color().a > 0.5f)
            texts.push_back({text->text(), at.transform, box});
        if (object.GetComponent<UI::PushButton>() && !mask) buttons.push_back({object.name(), at.transform, box});
    }
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 2.0f;   // boxes that only touch are fine
    return a.x + a.width - kSlack > b.x && b.x + b.width - kSlack > a.x && a.y + a.height - kSlack > b.y &&
           b.y + b.height - kSlack > a.y;
}

using content_test::FindUnder;

// The faults found in what is shown now on `screen` and the coin displays over it, one line each; empty
// when it reads well. (What a popup's backdrop dims behind it is not read.)
std::string LayoutFaults(engine::Runtime& runtime, const engine::GameObject& shownScreen) {
    engine::GameObject* canvas = runtime.Find("ScreenCanvas");
    engine::GameObject* overlays = canvas ? FindUnder(*canvas, "TopCanvases") : nullptr;
    if (!canvas || !overlays) return "no screen canvas";
    const engine::Rect screen = canvas->GetComponent<engine::RectTransform>()->canvasRect();
    std::vector<Shown> texts, buttons;
    Collect(shownScreen.transform(), texts, buttons);
    Collect(overlays->transform(), texts, buttons);
    std::string faults;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (!IsAncestor(*texts[i].transform, *texts[j].transform) &&
                !IsAncestor(*texts[j].transform, *texts[i].transform) && Overlap(texts[i].rect, texts[j].rect))
                faults += Describe(texts[i]) + " covers " + Describe(texts[j]) + "\n";
    for (const Shown& b : buttons) {
        // A button may stand partly off an edge (the shop's tucked tabs) but three quarters of it are on it.
        const float w = std::max(0.0f, std::min(b.rect.x + b.rect.width, screen.x + screen.width) - std::max(b.rect.x, screen.x));
        const float h = std::max(0.0f, std::min(b.rect.y + b.rect.height, screen.y + screen.height) - std::max(b.rect.y, screen.y));
        if (w * h < 0.75f * b.rect.width * b.rect.height) faults += "button " + Describe(b) + " is off the screen\n";
    }
    return faults;
}

class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override {
        level = game.LevelReady();
        ASSERT_NE(level, nullptr) << Joined(game.problems);
        ui = game.runtime->FindObjectOfType<UI::MainSceneUIManager>();
        ASSERT_NE(ui, nullptr);
    }
    bool Until(const std::function<bool()>& done, float seconds) {
        return game.FramesUntil(done, static_cast<int>(seconds * 60.0f));
    }

    HeadlessGame game;
    Level* level = nullptr;
    UI::MainSceneUIManager* ui = nullptr;
};

TEST_F(ScreenLayout, TheHomeScreenWithItsUpgradesAndTheShopReadWell) {
    // After the first win: the upgrade offers are shown, one affordable and one not.
    ApplicationManager::datas().setLevel(1);
    ApplicationManager::datas().setSoftCurrency(60);
    auto& home = ui->OpenPanel<UI::MainPanel>(true, false);
    home.LauchLevel();
    game.Frames(90);
    EXPECT_EQ(LayoutFaults(*game.runtime, home.gameObject()), "") << "home screen";

    auto& shop = ui->OpenPanel<UI::ShopPanel>(true, false);
    game.Frames(60);
    EXPECT_EQ(LayoutFaults(*game.runtime, shop.gameObject()), "") << "shop, finishers";
    game.runtime->Find("Shop_AccessoryTabBtn")->GetComponent<UI::PushButton>()->InvokeOnClick();
    game.Frames(60);
    EXPECT_EQ(LayoutFaults(*game.runtime, shop.gameObject()), "") << "shop, accessories";
}

TEST_F(ScreenLayout, TheWinPopupReadsWellWhileItCountsAndWhenItOffersItsButtons) {
    Gem::onGemCollected.Invoke(250.0f / static_cast<float>(ApplicationManager::config().game.baseGemValue));
    Boss::onClimaxReached.Invoke(16.4f, engine::Color(1, 1, 1, 1), 0.0f);
    // The high score ribbon is the extra line that has to find room.
    ASSERT_NE(level->bossZone()->boss.get(), nullptr);
    level->bossZone()->boss->setHighscoreTaken(true);

    auto& popup = ui->OpenPopup<UI::WinPopup>();
    engine::GameObject* banner = FindUnder(popup.gameObject(), "HighscoreBanner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(Until([&] { return banner->activeInHierarchy() && banner->transform().localScale().x > 0.99f; }, 4.0f));
    EXPECT_EQ(LayoutFaults(*game.runtime, popup.gameObject()), "") << "counting up";

    ASSERT_TRUE(Until([&] { return popup.closeButton()->gameObject().activeInHierarchy(); }, 6.0f));
    game.Frames(30);
    EXPECT_EQ(LayoutFaults(*game.runtime, popup.gameObject()), "") << "the buttons";
}

TEST_F(ScreenLayout, TheLosePopupReadsWellWithBothButtons) {
    auto& popup = ui->OpenPopup<UI::LosePopup>();
    ASSERT_TRUE(Until([&] { return popup.closeButton()->gameObject().activeInHierarchy(); }, 8.0f));
    game.Frames(30);
    EXPECT_EQ(LayoutFaults(*game.runtime, popup.gameObject()), "");
}

// The waiting character as the main camera draws it: the screen box (pixels) around every mesh under it.
engine::Rect CharacterOnScreen(const Player& player) {
    const engine::Camera* camera = engine::Camera::main();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::MeshFilter* filter : player.gameObject().GetComponentsInChildren<engine::MeshFilter>()) {
        if (!camera || !filter->sharedMesh() || !filter->GetComponent<engine::MeshRenderer>()) continue;
        const engine::Bounds& b = filter->sharedMesh()->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 local = b.center + engine::Vector3((corner & 1) ? b.extents.x : -b.extents.x,
                                                                     (corner & 2) ? b.extents.y : -b.extents.y,
                                                                     (corner & 4) ? b.extents.z : -b.extents.z);
            const engine::Vector3 p = camera->WorldToScreenPoint(filter->transform().TransformPoint(local));
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    return x1 < x0 ? engine::Rect{} : engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// The home screen after the first win, from a 4:3 tablet to a 9:21 phone: the start hint stays off the
// level gauges, the upgrade offers stay off the waiting character, and every label and button reads well.
TEST_F(ScreenLayout, TheHomeScreenHoldsFromFourByThreeToNineByTwentyOne) {
    ApplicationManager::datas().setLevel(1);
    ApplicationManager::datas().setSoftCurrency(60);
    auto& home = ui->OpenPanel<UI::MainPanel>(true, false);
    home.LauchLevel();
    const std::pair<int, int> screens[] = {{1440, 1920}, {1080, 1920}, {1080, 2340}, {1080, 2520}};
    for (const auto& [width, height] : screens) {
        engine::Screen::SetSize(width, height);
        game.Frames(90);
        const std::string at = std::to_string(width) + " x " + std::to_string(height);
        const auto box = [&](const char* name) {
            engine::GameObject* object = FindUnder(home.gameObject(), name);
            EXPECT_NE(object, nullptr) << name;
            return object ? object->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
        };
        EXPECT_FALSE(Overlap(box("StartArea"), box("GaugeBand"))) << at << ": the start hint covers the gauges";
        ASSERT_NE(GameManager::level(), nullptr);
        const engine::Rect character = CharacterOnScreen(*GameManager::level()->player());
        ASSERT_GT(character.height, 0.0f) << at;
        for (const char* offer : {"UpgradePunchSlot", "UpgradeEarningsSlot", "StartArea"})
            EXPECT_FALSE(Overlap(box(offer), character)) << at << ": " << offer << " covers the character";
        EXPECT_EQ(LayoutFaults(*game.runtime, home.gameObject()), "") << at;
    }
}

TEST_F(ScreenLayout, TheSettingsAndPausePopupsAndTheFirstRunReadWell) {
    for (UI::AUIPopup* popup : {static_cast<UI::AUIPopup*>(&ui->GetPopup<UI::SettingsPopup>()),
                                static_cast<UI::AUIPopup*>(&ui->GetPopup<UI::PausePopup>())}) {
        ui->OpenPopup(*popup);
        game.Frames(30);
        EXPECT_EQ(LayoutFaults(*game.runtime, popup->gameObject()), "") << popup->gameObject().name();
        ui->CloseActivePopup(true);
        game.Frames(2);
    }
    // The first level's run, its colour lesson shown with the run's money display.
    game.DragToStartTheRun();
    Gem::onGemCollected.Invoke(1.0f);
    game.Frames(60);
    ASSERT_NE(ui->currentPanel(), nullptr);
    EXPECT_EQ(LayoutFaults(*game.runtime, ui->currentPanel()->gameObject()), "") << "the first run";
}

}  // namespace
