// The stand-in advert's screen: built once, shown while the kit has an advert playing.
#include "engine/platform/FakeAdvertOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FakeAdvertKit.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// One value serves as both anchors and the pivot, so the node keeps a fixed size and `at` is the
// offset between the same point on node and parent. With the default, {0, 160} is measured from
// centre to centre; the close button's anchor {1, 1} with {-40, -60} sets its corner in from the
// parent's corner by 40 and 60.
GameObject& Node(GameObject& parent, const char* name, Vector2 size, Vector2 at, Vector2 anchor = {0.5f, 0.5f}) {
    GameObject& object = parent.runtime().CreateGameObject(name, &parent.transform());
    RectTransform& rect = RectTransform::Require(object);
    rect.setAnchorMin(anchor);
    rect.setAnchorMax(anchor);
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return object;
}

Image& Picture(GameObject& parent, const char* name, Vector2 size, Vector2 at, Color colour, std::string sprite,
               Vector2 anchor = {0.5f, 0.5f}) {
    Image& image = Node(parent, name, size, at, anchor).AddComponent<Image>();
    image.setColor(colour);
    image.setSprite(std::move(sprite));
    // Decoration must not take touches, or a picture lying over the close button would catch the
    // press meant for it.
    image.setRaycastTarget(false);
    return image;
}

Text& Label(GameObject& parent, const char* name, Vector2 size, Vector2 at, int fontSize, Color colour) {
    Text& text = Node(parent, name, size, at).AddComponent<Text>();
    text.setFontSize(fontSize);
    text.setFontStyle(FontStyle::Bold);
    text.setColor(colour);
    text.setAlignment(TextAnchor::MiddleCenter);
    text.setRaycastTarget(false);
    return text;
}

}  // namespace

FakeAdvertKit* FakeAdvertOverlay::Kit() const {
    if (!runtime().hasPlatform()) return nullptr;
    // The cast gives null for any other kind of kit, which Update treats as no advert playing. The
    // kit is looked up on each call rather than stored, so no pointer to it can go stale here.
    return dynamic_cast<FakeAdvertKit*>(runtime().platform().adverts.get());
}

void FakeAdvertOverlay::Awake() {
    GameObject& root = gameObject();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.setSortingOrder(kSortingOrder);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.setMatchWidthOrHeight(0.5f);

    GameObject& screen = root.runtime().CreateGameObject("AdvertScreen", &root.transform());
    RectTransform& full = RectTransform::Require(screen);
    // Anchors at opposite corners of the parent with a zero size delta stretch the screen over the
    // whole canvas, whatever its size.
    full.setAnchorMin(Vector2(0.0f));
    full.setAnchorMax(Vector2(1.0f));
    full.setSizeDelta(Vector2(0.0f));
    // The whole screen catches touches: nothing of the game can be pressed while the advert plays.
    auto& backdrop = screen.AddComponent<Image>();
    backdrop.setColor(Color(0.07f, 0.06f, 0.16f, 1.0f));
    Picture(screen, "Glow", Vector2(1500.0f), Vector2(0.0f, 120.0f), Color(0.45f, 0.3f, 0.95f, 0.35f),
            ShapeSprites::Soft(600.0f));
    // Ring and triangle are both children of this node, so Update animates them together by
    // scaling it alone.
    m_pulse = &Node(screen, "Pulse", Vector2(360.0f), Vector2(0.0f, 160.0f));
    Picture(*m_pulse, "Ring", Vector2(360.0f), Vector2(0.0f), Color(1.0f, 1.0f, 1.0f, 0.9f), ShapeSprites::Ring(22.0f));
    Picture(*m_pulse, "Play", Vector2(140.0f, 160.0f), Vector2(14.0f, 0.0f), Color(1.0f, 1.0f, 1.0f, 0.95f),
            std::string(ShapeSprites::kTriangle));
    Label(screen, "Brand", Vector2(900.0f, 120.0f), Vector2(0.0f, 560.0f), 88, Color(1.0f, 1.0f, 1.0f, 1.0f)).setText("ADVERT");
    // The title and the countdown get no text here; Update fills them in for the advert that is
    // playing.
    m_title = &Label(screen, "Kind", Vector2(900.0f, 90.0f), Vector2(0.0f, 440.0f), 52, Color(0.8f, 0.78f, 1.0f, 1.0f));
    m_countdown = &Label(screen, "Countdown", Vector2(900.0f, 110.0f), Vector2(0.0f, -160.0f), 64,
                         Color(1.0f, 0.84f, 0.25f, 1.0f));
    Label(screen, "Hint", Vector2(900.0f, 80.0f), Vector2(0.0f, -280.0f), 40, Color(0.75f, 0.74f, 0.9f, 1.0f))
        .setText("Closing early gives no reward");

    GameObject& close = Node(screen, "CloseAdvertButton", Vector2(120.0f), Vector2(-40.0f, -60.0f), Vector2(1.0f, 1.0f));
    // Made directly instead of through Picture, which would switch off the raycast target that the
    // button needs for its presses.
    auto& face = close.AddComponent<Image>();
    face.setColor(Color(1.0f, 1.0f, 1.0f, 0.18f));
    face.setSprite(std::string(ShapeSprites::kCircle));
    // Two bars turned by 45 and -45 degrees cross each other to form the X.
    for (float angle : {45.0f, -45.0f}) {
        Image& bar = Picture(close, "Bar", Vector2(70.0f, 12.0f), Vector2(0.0f), Color(1.0f, 1.0f, 1.0f, 1.0f),
                             ShapeSprites::Rounded(6.0f));
        bar.transform().setLocalRotation(Quat::Euler(0.0f, 0.0f, angle));
    }
    m_close = &close.AddComponent<Button>();
    m_close->setTargetGraphic(&face);
    // The subscription is kept in a member, since the handler captures `this`. The kit is fetched
    // at the time of the click, and FinishPending does nothing if the advert has ended by then.
    m_closeClick = m_close->onClick.Subscribe([this] {
        if (FakeAdvertKit* kit = Kit()) kit->FinishPending(false);
    });
    m_screen = &screen;
    // Only the child screen is hidden; the root, which carries this component, is left active, and
    // Update shows the screen when an advert is pending.
    screen.SetActive(false);
}

void FakeAdvertOverlay::Update() {
    FakeAdvertKit* kit = Kit();
    const bool playing = kit && kit->HasPending();
    // SetActive is called only when the state changes, not on each frame. The screen is null until
    // Awake has built it.
    if (m_screen && m_screen->activeSelf() != playing) m_screen->SetActive(playing);
    if (!playing) return;
    const bool rewarded = kit->PendingKind() == FakeAdvertKit::Kind::RewardedVideo;
    m_title->setText(rewarded ? "Rewarded video" : "Interstitial");
    // Rounding up keeps the last second visible: 2.0 and 1.2 seconds left both show 2, and 0.3
    // shows 1, so 0 is not shown while time remains.
    const int left = static_cast<int>(std::ceil(kit->PendingSecondsLeft()));
    m_countdown->setText((rewarded ? "Reward in " : "Closes in ") + std::to_string(left < 0 ? 0 : left));
    // Unscaled time keeps the pulse moving when the game's time is slowed or stopped, and matches
    // the clock the kit counts down on. It only advances while an advert plays and carries over to
    // the next one.
    m_time += runtime().time().unscaledDeltaTime;
    // The scale swings between 0.94 and 1.06, one full swing taking 2π / 5, or about 1.26 seconds.
    const float s = 1.0f + 0.06f * std::sin(m_time * 5.0f);
    m_pulse->transform().setLocalScale(Vector3(s, s, 1.0f));
}

}  // namespace engine
