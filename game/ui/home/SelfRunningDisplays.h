// Small display components that run by themselves on screen elements: a colour pulse on an image, a text
// blinking through colours, a scrolling raw image. The layouts put them where a screen wants life.
#pragma once

#include <array>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace Tolvane::UI {

// Every frame the image's colour is the curve's blend of the two colours at time since start-up × speed
// (the curve repeating over its keys).
class AutoAnimateColor : public engine::Component {
public:
    engine::Ref<engine::Image> img;
    std::array<engine::Color, 2> colors{engine::Color::White(), engine::Color::White()};
    engine::AnimationCurve curve;
    float speed = 1.0f;

protected:
    void Update() override;
};

// Steps through `colors` every `interval` seconds of frame time.
class AutoBlinkTxtColor : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::vector<engine::Color> colors;
    float interval = 0.5f;
    bool rnd = false;   // kept with the layout's values; the blink order is always the list's
    float t = 0.0f;
    int currentColorIndex = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
};

// Scrolls the raw image's texture rectangle with unscaled time, keeping its size.
class RawImgScroll : public engine::Component {
public:
    engine::Ref<engine::RawImage> _img;
    float scroolSpeedX = 2.0f;
    float scroolSpeedY = 2.0f;

protected:
    void Update() override;
};

}  // namespace Tolvane::UI
