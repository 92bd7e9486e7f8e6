// The shop's layout in the house style: the road and the character stay visible above a card holding the
// item list; the three tabs stand on the right edge, the current one pulled out.
#include "content/screens/ShopScreens.h"

#include <array>
#include <memory>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "game/boss/LightsPlayerFollow.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIEditorValues.h"
#include "game/ui/shop/HorizontalRow.h"
#include "game/ui/shop/ItemIcon.h"
#include "game/ui/shop/ShopEditorValues.h"

namespace Tolvane::Screens {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Shapes = engine::ShapeSprites;

constexpr Vector2 kItemSize{250.0f, 320.0f};
constexpr float kItemRadius = 40.0f;
constexpr Vector2 kListSize{1000.0f, 380.0f};
constexpr Vector2 kTabSize{440.0f, 130.0f};
constexpr float kTabTuck = 60.0f;   // how far a tab not shown stays off the right edge
constexpr Vector2 kBuySize{620.0f, 168.0f};

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// A cover over the item's face: a veil in the claim's colour with its mark and a short word.
GameObject& Cover(GameObject& root, const char* name, Color tint, Icon icon, const char* word) {
    GameObject& cover = MakeNode(root, name, kItemSize, Vector2(0.0f));
    MakeImage(cover, "Veil", kItemSize, Vector2(0.0f), WithAlpha(tint, 0.78f), Shapes::Rounded(kItemRadius));
    MakeIcon(cover, icon, 96.0f, Vector2(0.0f, 30.0f));
    MakeText(cover, "Word", word, Vector2(220.0f, 60.0f), Vector2(0.0f, -95.0f), TypeSize::Small, Palette::TextLight);
    cover.SetActive(false);
    return cover;
}

void BuildItemButton(GameObject& root) {
    auto& rect = engine::RectTransform::Require(root);
    rect.setSizeDelta(kItemSize);
    auto& hit = root.AddComponent<engine::Image>();
    hit.setColor(Palette::Clear);
    auto& group = root.AddComponent<engine::CanvasGroup>();

    GameObject& body = MakeNode(root, "Body", kItemSize, Vector2(0.0f));
    // The selector frame sits behind the face, so it shows as a gold border.
    GameObject& selector = MakeNode(body, "Selector", kItemSize + Vector2(20.0f), Vector2(0.0f));
    MakeImage(selector, "Frame", kItemSize + Vector2(20.0f), Vector2(0.0f), Palette::Coin, Shapes::Rounded(kItemRadius + 10.0f));
    GameObject& glow = MakeNode(body, "UnlockFx", kItemSize + Vector2(120.0f), Vector2(0.0f));
    MakeImage(glow, "Glow", kItemSize + Vector2(120.0f), Vector2(0.0f), WithAlpha(Palette::Star, 0.85f), Shapes::Soft(60.0f));
    glow.SetActive(false);
    engine::Image& face = MakeCard(body, "Face", kItemSize, Vector2(0.0f), Palette::Card, kItemRadius);

    GameObject& iconNode = MakeNode(body, "Icon", Vector2(170.0f), Vector2(0.0f, 38.0f));
    auto& picture = iconNode.AddComponent<UI::ItemIcon>();
    GameObject& info = MakeNode(body, "Info", kItemSize, Vector2(0.0f));
    picture.nameText = &MakeText(info, "Name", "", Vector2(232.0f, 70.0f), Vector2(0.0f, -110.0f), 34, Palette::TextDark);

    GameObject& lock = Cover(body, "LockCover", Palette::TextDark, Icon::Lock, "RANDOM");
    GameObject& advert = Cover(body, "AdvertCover", Palette::Advert, Icon::Advert, "FREE");
    GameObject& trophy = Cover(body, "TrophyCover", Palette::CoinDark, Icon::Trophy, "BOSS");
    engine::Image& veil = MakeImage(body, "Veil", kItemSize, Vector2(0.0f), Palette::Veil, Shapes::Rounded(kItemRadius));
    veil.gameObject().SetActive(false);

    auto& button = root.AddComponent<UI::SkinBtn>();
    button.setTargetGraphic(&face);
    engine::ColorBlock colours;
    colours.highlightedColor = Color::White();
    colours.selectedColor = Color::White();
    colours.disabledColor = Color::White();
    button.setColors(colours);
    button.rectTransform = &rect;
    using Push = EditorValues<UI::PushButton>;
    Push::m_animationTransform(button) = &engine::RectTransform::Require(body);
    Push::m_fadeGroup(button) = &group;
    Push::m_canvasGroup(button) = &group;
    Push::m_blackVeilObject(button) = &veil.gameObject();
    using Values = EditorValues<UI::SkinBtn>;
    Values::m_selector(button) = &selector;
    Values::m_rvCache(button) = &advert;
    Values::m_trophyCache(button) = &trophy;
    Values::m_infoContainer(button) = &info;
    Values::m_lockContainer(button) = &lock;
    Values::m_unlockFx(button) = &glow;
}

// One of the list's four groups: a row of item buttons, its left edge at its anchored x.
GameObject& ItemGroup(GameObject& content, const char* name) {
    GameObject& group = MakeNode(content, name, Vector2(0.0f, kListSize.y), Vector2(0.0f), Anchor::Left);
    group.AddComponent<UI::HorizontalRow>().spacing = 26.0f;
    return group;
}

// A tab stands in a holder that pushes it partly off the right edge; the tab shown slides out of it.
UI::PushButton& Tab(GameObject& screen, const char* name, const char* label, Icon icon, float y) {
    GameObject& holder = MakeNode(screen, std::string(name) + "Holder", kTabSize, Vector2(kTabTuck, y), Anchor::Right);
    ButtonStyle style;
    style.icon = icon;
    style.fontSize = 34;
    UI::PushButton& tab = MakePushButton(holder, name, label, kTabSize, Vector2(0.0f), Palette::Header, style);
    // Labels start by the icon, so that the tucked-away part of the tab hides no letter.
    for (const auto& text : EditorValues<UI::PushButton>::m_texts(tab))
        if (text) text->setAlignment(engine::TextAnchor::MiddleLeft);
    // The tab that is shown cannot be pressed again; being pulled out says so better than a dark veil.
    if (auto& veil = EditorValues<UI::PushButton>::m_blackVeilObject(tab)) veil->SetActive(false);
    EditorValues<UI::PushButton>::m_blackVeilObject(tab) = nullptr;
    return tab;
}

engine::VirtualCamera& ShopCamera(engine::Runtime& runtime) {
    GameObject& object = runtime.CreateGameObject("ShopCamera");
    auto& camera = object.AddComponent<engine::VirtualCamera>();
    camera.setPriority(0);
    // In front of the character, looking back at it from chest height. The aim point, low and to the
    // character's left, puts it in the upper left of the screen: above the shop's card, clear of the tabs.
    camera.body().followOffset = Vector3(0.9f, 1.7f, 5.2f);
    camera.body().damping = Vector3(0.0f);
    camera.aim().trackedObjectOffset = Vector3(-0.6f, -0.3f, 0.0f);
    engine::LensSettings lens = camera.lens();
    lens.fieldOfView = 42.0f;
    camera.setLens(lens);
    return camera;
}

}  // namespace

engine::TemplateRef ShopItemButtonTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"ShopItemButton", BuildItemButton});
}

void BuildShopScreens(ScreenBuild& build) {
    GameObject& screen = MakeScreenObject(build, "ShopPanel", Layer::Panels);
    // Inactive while it is put together: the panel wakes when it is first opened, with every value set.
    screen.SetActive(false);

    // Beside the back button: the coin display takes the top right corner over every screen.
    engine::Text& title = MakeText(screen, "Title", "SHOP", Vector2(400.0f, 140.0f), Vector2(220.0f, -70.0f),
                                   TypeSize::Title, Palette::TextLight, engine::TextAnchor::MiddleLeft, Anchor::TopLeft);
    auto& drop = title.gameObject().AddComponent<engine::Shadow>();
    drop.setEffectColor(Color(0.0f, 0.0f, 0.0f, 0.3f));
    drop.setEffectDistance(Vector2(0.0f, -5.0f));
    ButtonStyle back;
    back.icon = Icon::ArrowLeft;
    UI::PushButton& quit = MakePushButton(screen, "Shop_QuitBtn", "", Vector2(140.0f), Vector2(50.0f, -70.0f),
                                          Palette::Secondary, back, Anchor::TopLeft);

    std::array<UI::PushButton*, 3> tabs{
        &Tab(screen, "Shop_DanceTabBtn", "DANCES", Icon::Star, 400.0f),
        &Tab(screen, "Shop_FinisherTabBtn", "FINISHERS", Icon::Hand, 245.0f),
        &Tab(screen, "Shop_AccessoryTabBtn", "ACCESSORIES", Icon::Gem, 90.0f)};

    // The list card: the item list, then the buy buttons under it.
    GameObject& card = MakeNode(screen, "ShopCard", Vector2(1040.0f, 790.0f), Vector2(0.0f, 40.0f), Anchor::Bottom);
    MakeCard(card, "Face", Vector2(1040.0f, 790.0f), Vector2(0.0f), Palette::Card);
    MakeText(card, "Hint", "Tap an item to wear it", Vector2(900.0f, 70.0f), Vector2(0.0f, 340.0f), TypeSize::Small,
             Palette::TextMuted, engine::TextAnchor::MiddleCenter, Anchor::Center, false);
    MakeImage(card, "Well", kListSize + Vector2(20.0f), Vector2(0.0f, 100.0f), Palette::CardInset, Shapes::Rounded(40.0f));
    GameObject& list = MakeNode(card, "ItemList", kListSize, Vector2(0.0f, 100.0f));
    list.AddComponent<engine::Image>().setColor(Palette::Clear);   // drags between the items scroll too
    list.AddComponent<engine::RectMask2D>();
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.setVertical(false);
    GameObject& content = MakeNode(list, "Content", Vector2(0.0f), Vector2(0.0f));
    auto& contentRect = engine::RectTransform::Require(content);
    contentRect.setAnchorMin(Vector2(0.0f, 0.0f));
    contentRect.setAnchorMax(Vector2(0.0f, 1.0f));
    contentRect.setPivot(Vector2(0.0f, 0.5f));
    contentRect.setSizeDelta(Vector2(0.0f, 0.0f));
    auto& contentRow = content.AddComponent<UI::HorizontalRow>();
    contentRow.spacing = 26.0f;
    contentRow.paddingLeft = 30.0f;
    contentRow.paddingRight = 30.0f;
    scroll.setContent(&contentRect);
    // Owned items first, then those to buy, to watch for and to win.
    GameObject& owned = ItemGroup(content, "OwnedItems");
    GameObject& forSale = ItemGroup(content, "ShopItems");
    GameObject& forAdverts = ItemGroup(content, "AdvertItems");
    GameObject& forBosses = ItemGroup(content, "BossItems");

    ButtonStyle buy;
    buy.icon = Icon::Coin;
    buy.bounce = true;
    UI::PushButton& random = MakePushButton(card, "Shop_UnlockRndBtn - Finisher", "0", kBuySize, Vector2(0.0f, -275.0f),
                                            Palette::Primary, buy);
    // Each caption rides on its button, so it shows and hides with it.
    MakeText(random.gameObject(), "Caption", "UNLOCK RANDOM", Vector2(620.0f, 56.0f), Vector2(0.0f, 120.0f),
             TypeSize::Small, Palette::TextDark);
    ButtonStyle advert;
    advert.advertButton = true;
    advert.shine = true;
    UI::PushButton& freeMoney = MakePushButton(card, "Shop_FreeMoneyRVBtn", "+200", kBuySize, Vector2(0.0f, -275.0f),
                                               Palette::Advert, advert);
    MakeText(freeMoney.gameObject(), "Caption", "FREE COINS", Vector2(620.0f, 56.0f), Vector2(0.0f, 120.0f),
             TypeSize::Small, Palette::TextDark);

    // Over everything while an unlock plays: catches every touch.
    GameObject& blocker = MakeNode(screen, "ClickBlocker", Vector2(0.0f), Vector2(0.0f));
    Stretch(blocker);
    blocker.AddComponent<engine::Image>().setColor(Palette::Clear);
    blocker.GetComponent<engine::Image>()->setRaycastTarget(true);
    blocker.SetActive(false);

    auto& shop = screen.AddComponent<UI::ShopPanel>();
    EditorValues<UI::AUIPanel>::m_backButton(shop) = &quit;
    using Values = EditorValues<UI::ShopPanel>;
    Values::m_randomBuyBtn(shop) = &random;
    Values::m_blockClickGO(shop) = &blocker;
    Values::m_freeMoneyRVBtn(shop) = &freeMoney;
    for (size_t k = 0; k < tabs.size(); ++k) {
        Values::m_tabBtns(shop)[k] = tabs[k];
        Values::m_tabBtnRects(shop)[k] = tabs[k]->GetComponent<engine::RectTransform>();
    }
    Values::m_rvBtnParents(shop) = &forAdverts;
    Values::m_unlockedBtnParents(shop) = &owned;
    Values::m_unlockablesBtnParents(shop) = &forSale;
    Values::m_bossBtnParents(shop) = &forBosses;
    Values::m_scrollRect(shop) = &scroll;
    Values::m_skinBtnTemplate(shop) = ShopItemButtonTemplate();
    Values::m_cam(shop) = &ShopCamera(build.runtime);
    Values::m_directionalLight(shop) = build.runtime.FindObjectOfType<LightsPlayerFollow>();
    build.panels.emplace_back(&shop);
}

}  // namespace Tolvane::Screens
