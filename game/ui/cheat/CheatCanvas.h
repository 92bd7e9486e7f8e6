// The tuning and test panel of the main scene: flips the feature switches, picks the camera, environment and
// colour palette, recolours water, sky and fog from a typed colour, scales the boss, gives coins, unlocks
// the dances and finishers, and loads any hand-made level. It is the instance part of Tolvane::CheatCanvas,
// whose class-level state the gameplay reads, so its choices outlive the panel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/CheatCanvas.h"
#include "game/levels/EditorValues.h"

namespace engine {
class CanvasGroup;
class GameObject;
class InputField;
class Slider;
class Text;
}  // namespace engine

namespace Tolvane::UI {

class MainSceneUIManager;
class PushButton;

class CheatCanvas : public Tolvane::CheatCanvas {
public:
    engine::Ref<MainSceneUIManager> UIManager;

    // The switch texts, as the buttons show them.
    static std::string OnOff(bool on) { return on ? "On" : "Off"; }

    void OnHideUI();
    void OnMediumAmount();
    void OnWaterColoration();
    void OnUnlockAll();
    void OnEmojiMode();
    void OnSpeedAcceleration();
    void OnModelSwap();
    void OnCameraSmooth();
    void SelectCamera(int index);
    void SelectEnviro(int index);
    void SelectColorPalette(int index);
    // The typed colour: "#" + the input text as an HTML colour, cyan when it does not parse.
    engine::Color InputColor() const;
    void OnWaterColor();
    void OnSkyColor();
    void OnSkyTopColor();
    // Slider value v: factor = maximum × v, held at the minimum (the slider put back at minimum ÷ maximum).
    void OnBossSizeChanged(float value);
    // Back to the main panel, then the level: an authored level, or with `boss` an authored bonus level.
    void OnLevelButton(int index, bool boss);

    bool hiddenUI() const { return m_hiddenUI; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend struct Tolvane::EditorValues<CheatCanvas>;

    void Listen(const engine::Ref<PushButton>& button, void (CheatCanvas::*handler)());
    void BuildLevelButtons();
    // The home screen, made the root.
    void OpenMainPanel();
    // Makes `current` the one not interactable of a row of choice buttons.
    static void MarkChoice(const std::vector<engine::Ref<PushButton>>& buttons, int previous, int current);
    static void SetLabel(const engine::Ref<PushButton>& button, const std::string& text);

    engine::Ref<PushButton> m_hideUIButton;
    engine::Ref<engine::CanvasGroup> m_mainCG;
    engine::Ref<PushButton> m_waterColorationButton;
    engine::Ref<PushButton> m_unlockAllButton;
    engine::Ref<PushButton> m_emojiModeButton;
    engine::Ref<PushButton> m_speedAccelerationButton;
    std::vector<engine::Ref<PushButton>> m_cameraButtons;
    std::vector<engine::Ref<PushButton>> m_enviroButtons;
    engine::Ref<engine::InputField> m_hexaDecimalInputField;
    engine::Ref<PushButton> m_waterColorButton;
    engine::Ref<PushButton> m_skyColorButton;
    engine::Ref<PushButton> m_skyTopColorButton;
    std::vector<engine::Ref<PushButton>> m_colorPaletteButtons;
    engine::Ref<PushButton> m_mediumAmountButton;
    engine::Ref<PushButton> m_modelSwapButton;
    engine::Ref<PushButton> m_cameraSmoothButton;
    engine::TemplateRef m_levelButtonTemplate;   // carries a PushButton (on its root or below it)
    engine::Ref<engine::GameObject> m_levelsButtonsContainer;
    float m_minBossSizeFactorValue = 0.1f;
    float m_maxBossSizeFactorValue = 10.0f;
    engine::Ref<engine::Slider> m_bossSizeFactorSlider;   // 0..1
    engine::Ref<engine::Text> m_bossSizeText;
    bool m_hiddenUI = false;

    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane::UI
