// A small shop for the shop tests: the application core on its fakes (CoreTest, the small catalogue), a
// main-scene manager pair for the adverts, and a shop panel with plain buttons, four rows of 200-unit
// items in a list of `listWidth` units and an item template with its covers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIEditorValues.h"
#include "game/ui/shop/HorizontalRow.h"
#include "game/ui/shop/ShopEditorValues.h"
#include "tests/game/core/CoreFixture.h"

namespace shop_test {

using Tolvane::ClaimType;
using Tolvane::UnlockableContentType;
using Tolvane::UI::PushButton;
using Tolvane::UI::ShopPanel;
using Tolvane::UI::SkinBtn;

// BuildItem gives the items this width, and the expected scroll positions follow from it: two
// items before the third end at 400, so the third has its centre at 500. The case table of the
// MoveScrollBar test holds the same layout as plain numbers and must change along with it.
inline constexpr float kItemWidth = 200.0f;

// A null parent makes a root object. The RectTransform is required here so that callers such as
// Start can fetch it with GetComponent and use it without a null check.
inline engine::GameObject& Node(engine::Runtime& rt, const std::string& name, engine::GameObject* parent,
                                engine::Vector2 size = engine::Vector2(100.0f)) {
    engine::GameObject& object = rt.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    engine::RectTransform::Require(object).setSizeDelta(size);
    return object;
}

// A push button with one label.
inline PushButton& PlainButton(engine::Runtime& rt, const std::string& name, engine::GameObject& parent) {
    engine::GameObject& object = Node(rt, name, &parent);
    object.AddComponent<engine::Image>();
    engine::GameObject& label = Node(rt, "Label", &object);
    auto& text = label.AddComponent<engine::Text>();
    auto& button = object.AddComponent<PushButton>();
    // No scene file fills the button's fields here, so the label is wired in by hand through
    // EditorValues, as the other fields in this fixture are.
    Tolvane::EditorValues<PushButton>::m_texts(button) = {&text};
    return button;
}

// Builds one item on the root it is handed. Start passes this function to the panel as the body of
// its item template, so whatever an item button needs has to be attached here.
inline void BuildItem(engine::GameObject& root) {
    engine::Runtime& rt = root.runtime();
    auto& rect = engine::RectTransform::Require(root);
    rect.setSizeDelta(engine::Vector2(kItemWidth, 300.0f));
    root.AddComponent<engine::Image>();
    // Covers start inactive, so a cover that a test finds shown was switched on by the shop and
    // not by the template.
    const auto cover = [&rt, &root](const char* name) {
        engine::GameObject& object = Node(rt, name, &root);
        object.SetActive(false);
        return &object;
    };
    auto& button = root.AddComponent<SkinBtn>();
    button.rectTransform = &rect;
    using Values = Tolvane::EditorValues<SkinBtn>;
    Values::m_selector(button) = cover("Selector");
    Values::m_rvCache(button) = cover("RV");
    Values::m_trophyCache(button) = cover("Trophy");
    Values::m_infoContainer(button) = cover("Info");
    Values::m_lockContainer(button) = cover("Lock");
    Values::m_unlockFx(button) = cover("Fx");
}

// The pointers below are filled by Start and refer to objects of the running scene. They are null
// before the first Start, and each further Start points them at the new scene.
class ShopTest : public core_test::CoreTest {
protected:
    // Stopping here, and not only in the base class, ends the core while this fixture's own
    // members still exist.
    ~ShopTest() override { Stop(); }

    // Starts the core on fresh saved data, builds the scene's managers and the shop (closed). A case of a
    // table calls Stop() first.
    void Start(float listWidth = 1000.0f) {
        // Unlocks and coins saved by an earlier case must not reach this launch, so the file goes
        // before the core starts.
        std::filesystem::remove(SavePath());
        config.application.enableAds = true;
        LaunchAndStart();
        // The other members are overwritten below, but this list is appended to. Without the
        // clear, a second Start would leave groups[0] to groups[3] pointing at the previous scene.
        groups.clear();
        engine::Runtime& rt = *runtime;
        engine::GameObject& holder = rt.CreateGameObject("Screens");
        // The panel and the managers are built under an inactive parent, so they do not become
        // active until their editor values are set. SetActive(true) at the end releases them
        // together.
        holder.SetActive(false);

        engine::GameObject& shopObject = Node(rt, "ShopPanel", &holder, engine::Vector2(1080.0f, 1920.0f));
        random = &PlainButton(rt, "Random", shopObject);
        freeMoney = &PlainButton(rt, "FreeMoney", shopObject);
        Tolvane::EditorValues<PushButton>::m_adButton(*freeMoney) = true;
        for (int k = 0; k < 3; ++k) tabs[k] = &PlainButton(rt, "Tab" + std::to_string(k), shopObject);
        blocker = &Node(rt, "Blocker", &shopObject);
        blocker->SetActive(false);
        engine::GameObject& list = Node(rt, "List", &shopObject, engine::Vector2(listWidth, 300.0f));
        scroll = &list.AddComponent<engine::ScrollRect>();
        engine::GameObject& contentObject = Node(rt, "Content", &list, engine::Vector2(0.0f));
        content = contentObject.GetComponent<engine::RectTransform>();
        // Anchored and pivoted at the left edge, the content has x = 0 at the start of the list
        // and goes negative as it scrolls: 800 units of items in a 400-unit list end at -400.
        content->setAnchorMin(engine::Vector2(0.0f, 0.0f));
        content->setAnchorMax(engine::Vector2(0.0f, 1.0f));
        content->setPivot(engine::Vector2(0.0f, 0.5f));
        contentObject.AddComponent<Tolvane::UI::HorizontalRow>();
        scroll->setContent(content);
        // The order matters: the panel's four parents are taken from groups by index below, and
        // the tests name a group by the same index.
        for (const char* name : {"Owned", "ForSale", "Adverts", "Bosses"}) {
            engine::GameObject& group = Node(rt, name, &contentObject, engine::Vector2(0.0f, 300.0f));
            group.GetComponent<engine::RectTransform>()->setPivot(engine::Vector2(0.0f, 0.5f));
            group.AddComponent<Tolvane::UI::HorizontalRow>();
            groups.push_back(&group);
        }
        camera = &rt.CreateGameObject("ShopCamera").AddComponent<engine::VirtualCamera>();
        camera->setPriority(0);

        shop = &shopObject.AddComponent<ShopPanel>();
        using Values = Tolvane::EditorValues<ShopPanel>;
        Values::m_randomBuyBtn(*shop) = random;
        Values::m_blockClickGO(*shop) = blocker;
        Values::m_freeMoneyRVBtn(*shop) = freeMoney;
        // Tab 0 shows the dances, 1 the finishers and 2 the accessories. The button and its
        // rectangle must share an index, since the tests check both for the shown tab.
        for (int k = 0; k < 3; ++k) {
            Values::m_tabBtns(*shop)[k] = tabs[k];
            Values::m_tabBtnRects(*shop)[k] = tabs[k]->GetComponent<engine::RectTransform>();
        }
        Values::m_unlockedBtnParents(*shop) = groups[0];
        Values::m_unlockablesBtnParents(*shop) = groups[1];
        Values::m_rvBtnParents(*shop) = groups[2];
        Values::m_bossBtnParents(*shop) = groups[3];
        Values::m_scrollRect(*shop) = scroll;
        Values::m_skinBtnTemplate(*shop) = std::make_shared<engine::Template>(engine::Template{"Item", BuildItem});
        Values::m_cam(*shop) = camera;

        engine::GameObject& managers = rt.CreateGameObject("Managers", &holder.transform());
        ui = &managers.AddComponent<Tolvane::UI::MainSceneUIManager>();
        // The manager is given the panel here so that OpenPanel<ShopPanel> in Open has one to
        // open.
        Tolvane::EditorValues<Tolvane::UI::AUIManager>::m_panels(*ui) = {shop};
        scene = &managers.AddComponent<Tolvane::UI::MainSceneManager>();
        Tolvane::EditorValues<Tolvane::UI::ASceneManager>::m_UIManager(*scene) = ui;
        holder.SetActive(true);
        StepFrames(1);
    }

    // Opens the shop and lets its buttons be built (one frame).
    void Open() {
        // Right after this call the item buttons do not exist yet and CanClick() is false; the
        // frames that follow let them be built, so Item() is usable once Open returns.
        ui->OpenPanel<ShopPanel>(true, false);
        StepFrames(2);
    }
    // Frames run at 60 a second, so 0.2 s is 12 frames. Adding 0.5 before the cast rounds to the
    // nearest frame, where plain truncation could lose one to float error.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The index is the item's place within the shown tab, and at() throws when it is out of range.
    // Changing the tab or closing the shop replaces the buttons, so fetch the item again
    // afterwards.
    SkinBtn& Item(int index) {
        SkinBtn* button = shop->skinBtns().at(static_cast<size_t>(index)).get();
        EXPECT_NE(button, nullptr) << "item " << index;
        return *button;
    }
    // An empty reference counts as not shown. Only the object's own flag is read, not whether its
    // parents are active.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    static bool Shown(const PushButton* button) { return button && button->gameObject().activeSelf(); }

    ShopPanel* shop = nullptr;
    PushButton* random = nullptr;
    PushButton* freeMoney = nullptr;
    PushButton* tabs[3] = {};
    engine::GameObject* blocker = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<engine::GameObject*> groups;
    engine::VirtualCamera* camera = nullptr;
    Tolvane::UI::MainSceneUIManager* ui = nullptr;
    Tolvane::UI::MainSceneManager* scene = nullptr;
};

}  // namespace shop_test
