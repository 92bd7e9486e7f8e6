// The cheat panel's buttons, slider and colour field, and what each one changes.
#include "game/ui/cheat/CheatCanvas.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/core/ColorMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Cultures.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/cheat/GridLayout.h"

#include "game/ui/home/MainPanel.h"

namespace Tolvane::UI {

namespace {

// Connects the cheat panel's controls to the running game. Awake and Start subscribe the handlers
// and show the current settings; after that each click or slider move changes the shared
// configuration, the render settings or the inherited class-level state, and several handlers also
// raise an event for gameplay to react to. The feature switches are integers in
// ApplicationManager's configuration, flipped between 0 and 1, with the button text rewritten from
// the new value. Handlers that change the model or load a level first return to the main panel.
// Subscriptions are held in one list that OnDestroy empties.
constexpr uint64_t kMediumAmount = 100000;
const engine::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};

// In the current culture: the shortest form ("1", "2.5") or two decimals ("0.10").
std::string FormatNumber(float value, bool twoDecimals) {
    std::string text;
    if (twoDecimals) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
        text = buffer;
    } else {
        // The stream's default format drops trailing zeros, so a factor of 1.0 prints as "1" where
        // the two-decimal branch prints "1.00".
        std::ostringstream out;
        out << value;
        text = out.str();
    }
    const engine::CultureInfo* culture = ApplicationManager::currentCulture;
    // Both branches are expected to write a point, which is swapped for the culture's separator:
    // 0.1 with two decimals becomes "0,10" where the separator is a comma. Text without a point,
    // or a missing culture, leaves the string as it is.
    if (const auto dot = text.find('.'); culture && dot != std::string::npos) text.replace(dot, 1, culture->decimalSeparator);
    return text;
}

// 0 becomes 1 and anything else 0, as the switches flip.
int Flip(int& value) {
    value = value == 0 ? 1 : 0;
    return value;
}

// Gives the colour handlers a material of their own, so the one currently in use is not edited in
// place. The copy starts from the current sky, which keeps earlier changes: setting the top colour
// after the other one retains both. Without a sky, a new gradient material is made, so the result
// is never null.
std::shared_ptr<engine::Material> SkyCopy() {
    const std::shared_ptr<engine::Material> sky = engine::RenderSettings::skybox();
    return sky ? std::make_shared<engine::Material>(*sky) : std::make_shared<engine::Material>("Skybox/Gradient", "Sky");
}

}  // namespace

// A button left unset is skipped, so a panel may be built with only some of its controls. The
// handler captures this, which is why the subscription is stored with the panel.
void CheatCanvas::Listen(const engine::Ref<PushButton>& button, void (CheatCanvas::*handler)()) {
    if (button) m_subscriptions.push_back(button->onClick.Subscribe([this, handler] { (this->*handler)(); }));
}

void CheatCanvas::SetLabel(const engine::Ref<PushButton>& button, const std::string& text) {
    if (button) button->setText(text);
}

// Passing -1 as previous means that no button was chosen before; an index outside the row, or an
// empty slot, is ignored.
void CheatCanvas::MarkChoice(const std::vector<engine::Ref<PushButton>>& buttons, int previous, int current) {
    const auto at = [&buttons](int i) -> PushButton* {
        return i >= 0 && static_cast<size_t>(i) < buttons.size() ? buttons[static_cast<size_t>(i)].get() : nullptr;
    };
    // The old button is enabled before the new one is disabled. If both indices are the same, the
    // button therefore ends up disabled, as the current choice should be.
    if (PushButton* old = at(previous)) old->setIsInteractable(true);
    if (PushButton* now = at(current)) now->setIsInteractable(false);
}

void CheatCanvas::Awake() {
    // The panel may be built before the scene's UI manager; it wakes only when first shown, after it.
    if (!UIManager) UIManager = runtime().FindObjectOfType<MainSceneUIManager>();
    Listen(m_hideUIButton, &CheatCanvas::OnHideUI);
    Listen(m_mediumAmountButton, &CheatCanvas::OnMediumAmount);
    Listen(m_waterColorationButton, &CheatCanvas::OnWaterColoration);
    Listen(m_unlockAllButton, &CheatCanvas::OnUnlockAll);
    Listen(m_emojiModeButton, &CheatCanvas::OnEmojiMode);
    Listen(m_speedAccelerationButton, &CheatCanvas::OnSpeedAcceleration);
    Listen(m_modelSwapButton, &CheatCanvas::OnModelSwap);
    Listen(m_cameraSmoothButton, &CheatCanvas::OnCameraSmooth);
    Listen(m_waterColorButton, &CheatCanvas::OnWaterColor);
    Listen(m_skyColorButton, &CheatCanvas::OnSkyColor);
    Listen(m_skyTopColorButton, &CheatCanvas::OnSkyTopColor);
    // A button's position in its list is the index handed to the select method, captured by value.
    // An empty slot gets no handler but still counts, so the buttons after it keep their numbers.
    const auto choices = [this](const std::vector<engine::Ref<PushButton>>& buttons, void (CheatCanvas::*select)(int)) {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i])
                m_subscriptions.push_back(buttons[i]->onClick.Subscribe(
                    [this, select, i] { (this->*select)(static_cast<int>(i)); }));
    };
    choices(m_cameraButtons, &CheatCanvas::SelectCamera);
    choices(m_colorPaletteButtons, &CheatCanvas::SelectColorPalette);
    choices(m_enviroButtons, &CheatCanvas::SelectEnviro);

    MarkChoice(m_enviroButtons, -1, m_enviroIndex);

    // The boss factor is inherited state that gameplay can read, so waking the panel puts it back
    // to normal size.
    m_bossSizeFactor = 1.0f;
    if (m_bossSizeFactorSlider) {
        // The slider holds a fraction of the maximum: with a maximum of 10, factor 1 sits at 0.1,
        // since 10 × 0.1 = 1. The maximum must not be zero, as it is the divisor here.
        m_bossSizeFactorSlider->SetValueWithoutNotify(1.0f / m_maxBossSizeFactorValue);
        m_subscriptions.push_back(
            m_bossSizeFactorSlider->onValueChanged.Subscribe([this](float v) { OnBossSizeChanged(v); }));
    }
    if (m_bossSizeText) m_bossSizeText->setText("x" + FormatNumber(m_bossSizeFactor, false));

    // The labels are written from the configuration rather than from fixed defaults, so they match
    // switches that were set before the panel woke.
    const GameSettings& game = ApplicationManager::config().game;
    SetLabel(m_emojiModeButton, "Emoji Feedback " + OnOff(game.emojiModeActive == 1));
    SetLabel(m_modelSwapButton, std::string("Chara Model : ") + (game.modelSwapActive != 0 ? "Humanoid" : "Classic"));
    SetLabel(m_cameraSmoothButton, "Camera Smooth " + OnOff(game.cameraSmoothActive == 1));
    SetLabel(m_waterColorationButton, "Water Coloration " + OnOff(game.waterColorationActive == 1));
}

void CheatCanvas::Start() {
    MarkChoice(m_cameraButtons, -1, m_cameraIndex);
    BuildLevelButtons();
    const GameSettings& game = ApplicationManager::config().game;
    SetLabel(m_speedAccelerationButton, "Speed Acceleration " + OnOff(game.speedAccelerationActive == 1));
    // The palette index is kept in the configuration, not in the panel, so the marked button is
    // the palette already in force.
    MarkChoice(m_colorPaletteButtons, -1, game.colorPaletteIndex);
}

// The stored handlers all capture this, so they are released when the panel goes.
void CheatCanvas::OnDestroy() { m_subscriptions.clear(); }

void CheatCanvas::OnHideUI() {
    m_hiddenUI = !m_hiddenUI;
    // Only the group's alpha changes; its objects stay active, and a second click restores full
    // opacity.
    if (m_mainCG) m_mainCG->setAlpha(m_hiddenUI ? 0.0f : 1.0f);
}

void CheatCanvas::OnMediumAmount() { ApplicationManager::AddSoftCurrency(kMediumAmount); }

void CheatCanvas::OnWaterColoration() {
    GameSettings& game = ApplicationManager::config().game;
    // Flip changes the configuration itself through the reference and returns the new value, so
    // everything below works from the state just chosen.
    const bool on = Flip(game.waterColorationActive) == 1;
    SetLabel(m_waterColorationButton, "Water Coloration " + OnOff(on));
    // Fog runs from 75 to 115 with coloration on and from 40 to 75 with it off. The two distances
    // belong together as a pair.
    engine::RenderSettings::setFogStartDistance(on ? 75.0f : 40.0f);
    engine::RenderSettings::setFogEndDistance(on ? 115.0f : 75.0f);
    // A configuration with fewer fog colours keeps the current one.
    const size_t fog = on ? 0 : 1;
    if (fog < game.fogColor.size()) engine::RenderSettings::setFogColor(game.fogColor[fog]);
    // Raised last, so listeners find the configuration and the fog already changed.
    onWaterColorToggle.Invoke(on);
}

void CheatCanvas::OnUnlockAll() {
    GameDatas& datas = ApplicationManager::datas();
    const GameAssets& assets = ApplicationManager::assets();
    // One preset per finisher item; a preset beyond the item list would unlock an item that does not exist.
    const size_t finishers = std::min(assets.finisherPresets.size(), assets.unlockableFinishers.size());
    // The loop index doubles as the item's id in the unlock data, so the order of the asset list
    // matters. With 5 presets and 3 items, ids 0 to 2 are unlocked.
    for (size_t i = 0; i < finishers; ++i) datas.UnlockContent(UnlockableContentType::Finisher, static_cast<int>(i));
    for (size_t i = 0; i < assets.unlockableDances.size(); ++i)
        datas.UnlockContent(UnlockableContentType::Danse, static_cast<int>(i));
}

void CheatCanvas::OnEmojiMode() {
    const bool on = Flip(ApplicationManager::config().game.emojiModeActive) == 1;
    SetLabel(m_emojiModeButton, "Emoji Feedback " + OnOff(on));
}

void CheatCanvas::OnSpeedAcceleration() {
    const bool on = Flip(ApplicationManager::config().game.speedAccelerationActive) == 1;
    SetLabel(m_speedAccelerationButton, "Speed Acceleration " + OnOff(on));
}

void CheatCanvas::OnModelSwap() {
    // The switch is flipped before the event and the GameManager call, so whoever reads the
    // configuration in response sees the new model choice.
    const bool on = Flip(ApplicationManager::config().game.modelSwapActive) == 1;
    OpenMainPanel();
    onModelSwaped.Invoke();
    // There may be no GameManager at this moment; the new setting and the event still stand
    // without it.
    if (GameManager* manager = GameManager::instance()) manager->OnModelSwap();
    SetLabel(m_modelSwapButton, std::string("Chara Model : ") + (on ? "Humanoid" : "Classic"));
}

void CheatCanvas::OnCameraSmooth() {
    const bool on = Flip(ApplicationManager::config().game.cameraSmoothActive) == 1;
    SetLabel(m_cameraSmoothButton, "Camera Smooth " + OnOff(on));
    onCameraSmoothToggle.Invoke(on);
}

void CheatCanvas::SelectCamera(int index) {
    // The old index is saved before it is overwritten, because MarkChoice needs it to enable the
    // button that was chosen before.
    const int previous = m_cameraIndex;
    m_cameraIndex = index;
    onCameraSelection.Invoke(index);
    MarkChoice(m_cameraButtons, previous, index);
}

void CheatCanvas::SelectEnviro(int index) {
    const int previous = m_enviroIndex;
    m_enviroIndex = index;
    onEnviroChange.Invoke(index);
    MarkChoice(m_enviroButtons, previous, index);
}

void CheatCanvas::SelectColorPalette(int index) {
    // This is a reference into the configuration, so the old value has to be copied out before the
    // assignment below replaces it.
    int& palette = ApplicationManager::config().game.colorPaletteIndex;
    const int previous = palette;
    palette = index;   // applies when the next level is set up
    MarkChoice(m_colorPaletteButtons, previous, index);
}

engine::Color CheatCanvas::InputColor() const {
    const std::string text = m_hexaDecimalInputField ? m_hexaDecimalInputField->text() : std::string();
    // The "#" is added here, so the user types only the digits: "00FF00" is parsed as "#00FF00",
    // green.
    return engine::ColorMath::ParseHex("#" + text).value_or(kCyan);
}

void CheatCanvas::OnWaterColor() { onWaterColorChange.Invoke(InputColor()); }

void CheatCanvas::OnSkyColor() {
    const engine::Color c = InputColor();
    std::shared_ptr<engine::Material> sky = SkyCopy();
    sky->SetColor("_SkyColor2", c);
    float hue = 0.0f, saturation = 0.0f, value = 0.0f, fogHue = 0.0f;
    engine::ColorMath::RGBToHSV(c, hue, saturation, value);
    // This second call overwrites saturation and value with the fog's and puts the fog's hue in a
    // variable that is not used again. The new fog thus takes the typed hue at its old strength:
    // typed red over fog (0.5, 0.75, 1) has hue 0, saturation 0.5 and value 1, giving (1, 0.5,
    // 0.5). Passing hue here instead would leave the fog's colour unchanged.
    engine::ColorMath::RGBToHSV(engine::RenderSettings::fogColor(), fogHue, saturation, value);
    engine::RenderSettings::setSkybox(std::move(sky));
    engine::RenderSettings::setFogColor(engine::ColorMath::HSVToRGB(hue, saturation, value));
}

void CheatCanvas::OnSkyTopColor() {
    std::shared_ptr<engine::Material> sky = SkyCopy();
    // Only the sky's other gradient colour is set; unlike OnSkyColor, this leaves the fog alone.
    sky->SetColor("_SkyColor1", InputColor());
    engine::RenderSettings::setSkybox(std::move(sky));
}

void CheatCanvas::OnBossSizeChanged(float value) {
    // With the default limits of 0.1 and 10, a slider value of 0.25 gives 2.5, shown as "x2.50". A
    // value of 0.005 gives 0.05, which is raised to 0.1, and the slider moves to 0.01.
    m_bossSizeFactor = m_maxBossSizeFactorValue * value;
    if (m_bossSizeFactor < m_minBossSizeFactorValue) {
        m_bossSizeFactor = m_minBossSizeFactorValue;
        // Without notifying: the slider's own event would bring us back here.
        if (m_bossSizeFactorSlider)
            m_bossSizeFactorSlider->SetValueWithoutNotify(m_minBossSizeFactorValue / m_maxBossSizeFactorValue);
    }
    if (m_bossSizeText) m_bossSizeText->setText("x" + FormatNumber(m_bossSizeFactor, true));
}

void CheatCanvas::OnLevelButton(int index, bool boss) {
    // The main panel is opened and the event raised before the level is loaded, so listeners hear
    // of the change before GameManager begins it.
    OpenMainPanel();
    onSpecificLevelLoaded.Invoke();
    if (GameManager* manager = GameManager::instance()) manager->LoadSpecificLevel(index, boss);
}

void CheatCanvas::BuildLevelButtons() {
    // Without a template or a container no level buttons are made, and the rest of the panel works
    // as usual.
    if (!m_levelButtonTemplate || !m_levelsButtonsContainer) return;
    const GameAssets& assets = ApplicationManager::assets();
    const auto add = [this](int index, bool boss) {
        engine::GameObject& object = runtime().Instantiate(*m_levelButtonTemplate, &m_levelsButtonsContainer->transform());
        // Names and labels count from 1 while the handler keeps the index from 0: index 0 shows
        // "Level 1", is named "Cheat_Level1Btn" and loads level 0.
        const std::string number = std::to_string(index + 1);
        // The button may sit below the template's root; its own object's name is what analytics hears.
        if (auto* button = object.GetComponentInChildren<PushButton>(true)) {
            button->gameObject().setName((boss ? "Cheat_BossLevel" : "Cheat_Level") + number + "Btn");
            button->setText((boss ? "Boss Level " : "Level ") + number);
            m_subscriptions.push_back(button->onClick.Subscribe([this, index, boss] { OnLevelButton(index, boss); }));
        }
    };
    // Ordinary levels are added before boss levels. Each list counts from 0 on its own, so the
    // boss flag is what tells equal indices apart.
    for (size_t i = 0; i < assets.levelInfos.size(); ++i) add(static_cast<int>(i), false);
    for (size_t i = 0; i < assets.bossLevelInfos.size(); ++i) add(static_cast<int>(i), true);
    // Arrange places the children that exist when it is called, so it has to come after both
    // loops.
    if (auto* grid = m_levelsButtonsContainer->GetComponent<GridLayout>()) grid->Arrange();
}

void CheatCanvas::OpenMainPanel() {
    MainSceneUIManager* manager = UIManager.get();
    if (!manager) return;
    // The panel must be opened first, because the root is then set from whichever panel is
    // current.
    manager->OpenPanel<MainPanel>(true, false);
    // A new level starts from the home screen as a result popup's does: the run or shop it came from is no
    // place to go back to.
    manager->SetCurrentPanelAsRoot();
}

}  // namespace Tolvane::UI
