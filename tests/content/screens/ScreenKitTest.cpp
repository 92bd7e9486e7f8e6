// The screen kit: screens land in their layers in drawing order whatever order the groups build them in,
// and a push button comes out named after its analytics identifier with its label, veil and advert link.
#include <gtest/gtest.h>

#include "content/screens/ScreenKit.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/ui/AClosablePopup.h"
#include "game/ui/PushButton.h"

namespace {

using namespace Tolvane;

// Checks the screen kit's factory functions on a bare runtime, without the game around them. The
// empty subclasses give the Make templates concrete types of the three screen kinds. The first
// test follows each screen into its build list and its layer object; the second makes a single
// button and reads it back through PushButton.
class KitPanel : public UI::AUIPanel {};
class KitPopup : public UI::AClosablePopup {};
class KitCanvas : public UI::AUITopCanvas {};

TEST(ScreenKit, ScreensGoToTheirLayersAndListsWhateverTheBuildOrder) {
    engine::Runtime runtime;
    engine::GameObject& root = runtime.CreateGameObject("UIRoot");
    Screens::ScreenBuild build{runtime, root, {}, {}, {}};
    // Built in the reverse of the layer order, top canvas first and panel last, so layers created
    // merely on demand would come out in the wrong order.
    KitCanvas& top = Screens::MakeTopCanvas<KitCanvas>(build, "Coins");
    auto popup = Screens::MakePopup<KitPopup>(build, "Notice", "Title", engine::Vector2(800.0f, 600.0f));
    KitPanel& panel = Screens::MakePanel<KitPanel>(build, "Home");

    ASSERT_EQ(build.panels.size(), 1u);
    ASSERT_EQ(build.popups.size(), 1u);
    ASSERT_EQ(build.topCanvases.size(), 1u);
    // Compares addresses: the list must refer to the very object that the factory returned.
    EXPECT_EQ(build.panels[0].get(), &panel);
    EXPECT_EQ(build.popups[0].get(), &popup.popup);
    EXPECT_EQ(build.topCanvases[0].get(), &top);
    EXPECT_EQ(popup.title.text(), "Title");

    std::vector<std::string> layers;
    for (engine::Transform* child : root.transform().children()) layers.push_back(child->gameObject().name());
    // Overlay is expected although no screen was put into it, so the full set of layers exists
    // whatever is built.
    EXPECT_EQ(layers, (std::vector<std::string>{"Panels", "Popups", "TopCanvases", "Overlay"}));
    EXPECT_EQ(panel.transform().parent()->gameObject().name(), "Panels");
    EXPECT_EQ(popup.popup.transform().parent()->gameObject().name(), "Popups");
    EXPECT_EQ(top.transform().parent()->gameObject().name(), "TopCanvases");
}

TEST(ScreenKit, APushButtonIsNamedForAnalyticsAndCarriesItsLabelAndAdvertLink) {
    engine::Runtime runtime;
    engine::GameObject& root = runtime.CreateGameObject("UIRoot");
    root.SetActive(false);   // built asleep, as a scene's build is
    Screens::ButtonStyle style;
    style.advertButton = true;
    UI::PushButton& button = Screens::MakePushButton(root, "CollectX3Button", "Collect x3", engine::Vector2(500.0f, 160.0f),
                                                     engine::Vector2(0.0f), Screens::Palette::Advert, style);
    // Activated only once the button is complete, so it wakes with its label and style in place.
    root.SetActive(true);
    EXPECT_EQ(button.gameObject().name(), "CollectX3Button");
    EXPECT_EQ(button.text(), "Collect x3");
    EXPECT_TRUE(button.adButton());
    EXPECT_FALSE(button.isInteractable()) << "no application, so no rewarded video: the veil is on";
    // Changes the label after waking, to show that setText reaches the same text that text()
    // reads.
    button.setText("Collect x2");
    EXPECT_EQ(button.text(), "Collect x2");
}

}  // namespace
