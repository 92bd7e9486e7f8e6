// A result popup destroyed in the middle of its fades: the fades are bound to the groups they fade, so they
// die with the popup instead of writing into groups that are gone (which the sanitizer build would report).

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/ui/results/ResultPopupFixture.h"
#include "game/ui/results/WinPopup.h"

namespace results_test {
namespace {

using Tolvane::UI::WinPopup;

TEST_F(ResultPopupTest, APopupDestroyedWhileItFadesTakesItsFadesWithIt) {
    WinPopup* popup = nullptr;
    Start([&](engine::GameObject& uiRoot) {
        popup = &AddPopup<WinPopup>(uiRoot, "WinPopup");
        engine::GameObject& root = popup->gameObject();
        using V = EditorValues<WinPopup>;
        engine::GameObject& coins = MakeChild(root, "Coins");
        V::m_baseCoinsDiplayCG(*popup) = coins.AddComponent<engine::CanvasGroup>();
        V::m_baseCoinsText(*popup) = MakeChild(coins, "CoinsText").AddComponent<engine::Text>();
        engine::GameObject& multiplier = MakeChild(root, "Multiplier");
        V::m_multiplierCG(*popup) = multiplier.AddComponent<engine::CanvasGroup>();
        V::m_multiplierText(*popup) = MakeChild(multiplier, "Small").AddComponent<engine::Text>();
        V::m_bigMultiplierText(*popup) = MakeChild(multiplier, "Big").AddComponent<engine::Text>();
        engine::GameObject& buttons = MakeChild(root, "Buttons");
        V::m_buttonsCG(*popup) = buttons.AddComponent<engine::CanvasGroup>();
        V::m_buttonsContainer(*popup) = engine::RectTransform::Require(buttons);
        EditorValues<UI::AClosablePopup>::m_closeButton(*popup) = MakeButton(buttons, "WinPopup_CollectBtn");
        V::m_collectX3Button(*popup) = MakeButton(buttons, "WinPopup_CollectX3Btn", true);
        V::m_blockClickGO(*popup) = MakeChild(root, "BlockClick");
    });
    SetLevelResult(100, 5.0f);
    ui().OpenPopup<WinPopup>();
    popup->OnMultiplicatorAppearAE();
    StepSeconds(1.0f + 0.6f + 0.1f);   // the count-up, the pause, then into the 0.5 s and 0.3 s fades
    const engine::CanvasGroup& multiplier = *EditorValues<WinPopup>::m_multiplierCG(*popup);
    ASSERT_GT(multiplier.alpha(), 0.0f);
    ASSERT_LT(multiplier.alpha(), 1.0f) << "the multiplier is fading out";
    ASSERT_GT(engine::Tweens::TotalActive(), 0);

    runtime->Destroy(popup->gameObject());
    StepFrames(1);
    EXPECT_EQ(engine::Tweens::TotalActive(), 0) << "a fade outlived the popup it fades";
    StepSeconds(0.6f);   // past the fades' ends: nothing of them runs on
    EXPECT_EQ(engine::Tweens::TotalActive(), 0);
}

}  // namespace
}  // namespace results_test
