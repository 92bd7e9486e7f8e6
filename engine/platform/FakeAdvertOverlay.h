// What the desktop shows while the fake advert kit plays an advert: a full-screen stand-in "advert" on a
// top-most canvas with a countdown and a close button. Watching to the end lets the kit report its normal
// result ("success" for a rewarded video); the close button ends it early, which the game sees as a
// failure. Owned by the front end (one object kept across scene loads); it does nothing with another kit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class FakeAdvertKit;
class GameObject;
class Text;

class FakeAdvertOverlay : public Component {
public:
    // Above every game canvas.
    static constexpr int kSortingOrder = 1000;

    bool showing() const { return m_screen && m_screen->activeSelf(); }
    Button* closeButton() const { return m_close.get(); }
    const Text* countdown() const { return m_countdown.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    FakeAdvertKit* Kit() const;

    Ref<GameObject> m_screen;
    Ref<Text> m_title;
    Ref<Text> m_countdown;
    Ref<Button> m_close;
    Ref<GameObject> m_pulse;
    Subscription m_closeClick;
    float m_time = 0.0f;
};

}  // namespace engine
