// The doors to the home screens' editor values, shared by content's layouts and the tests (defined once,
// here, so every program sees one definition). Include it only where screens are put together.
#pragma once

#include "game/levels/EditorValues.h"
#include "game/ui/home/DisplayHelpers.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/home/MoneyTopCanvas.h"
#include "game/ui/home/OptionsTopCanvas.h"
#include "game/ui/home/RectTransformPositionsLerp.h"
#include "game/ui/home/ShopButton.h"
#include "game/ui/home/UpgradeButton.h"

// Gives code outside the home components direct access to their private fields. Each EditorValues
// specialization names its class as Component, and the macro turns a field name into a static
// function of the same name that returns a reference to that field, for reading or writing.
// Private fields are reachable only because the component declares its own EditorValues a friend.
// The alias must stand before the macro's uses, which name it as their parameter type, and the
// macro is undefined at the end so it doesn't reach including files.
#define TOLVANE_HOME_FIELD(field) \
    static auto& field(Component& c) { return c.field; }

namespace Tolvane {

template <>
struct EditorValues<UI::MainPanel> {
    using Component = UI::MainPanel;
    // Called as EditorValues<UI::MainPanel>::m_levelText(panel), this yields the field itself, so
    // an assignment runs no setter of the panel.
    TOLVANE_HOME_FIELD(m_levelText)
    TOLVANE_HOME_FIELD(m_shopBtn)
    TOLVANE_HOME_FIELD(m_upgradeButtonsParent)
    TOLVANE_HOME_FIELD(m_particleSystems)
};

template <>
struct EditorValues<UI::UpgradeButton> {
    using Component = UI::UpgradeButton;
    TOLVANE_HOME_FIELD(m_button)
    TOLVANE_HOME_FIELD(m_costText)
    TOLVANE_HOME_FIELD(m_upgradeType)
    TOLVANE_HOME_FIELD(m_adsVersion)
    TOLVANE_HOME_FIELD(m_notificationGO)
};

// Exposes the panel's references only; its flags, tween handles and subscriptions stay private.
template <>
struct EditorValues<UI::GamePanel> {
    using Component = UI::GamePanel;
    // Both containers must be set before the panel's Awake, which reads their resting heights
    // once.
    TOLVANE_HOME_FIELD(m_topContainer)
    TOLVANE_HOME_FIELD(m_bottomContainer)
    TOLVANE_HOME_FIELD(m_fxContainer)
    TOLVANE_HOME_FIELD(m_levelMoneyDisplay)
    TOLVANE_HOME_FIELD(m_moneyCG)
    TOLVANE_HOME_FIELD(m_healthBarsCG)
    TOLVANE_HOME_FIELD(m_playerFillHealthBar)
    TOLVANE_HOME_FIELD(m_bossFillHealthBar)
    TOLVANE_HOME_FIELD(m_playerFillHealthBarLate)
    TOLVANE_HOME_FIELD(m_bossFillHealthBarLate)
    TOLVANE_HOME_FIELD(m_plusSizeTemplate)
    TOLVANE_HOME_FIELD(m_minusSizeTemplate)
    TOLVANE_HOME_FIELD(m_tapTutoCG)
    TOLVANE_HOME_FIELD(m_tapTuto)
    TOLVANE_HOME_FIELD(m_levelProgressionGauges)
};

template <>
struct EditorValues<UI::MoneyTopCanvas> {
    using Component = UI::MoneyTopCanvas;
    TOLVANE_HOME_FIELD(m_coinText)
    TOLVANE_HOME_FIELD(m_hardText)
    TOLVANE_HOME_FIELD(m_hardPill)
    TOLVANE_HOME_FIELD(m_posLerp)
    TOLVANE_HOME_FIELD(m_IconAutoScaleLoop)
    TOLVANE_HOME_FIELD(m_TextAutoScaleLoop)
    TOLVANE_HOME_FIELD(m_hardIconScaleLoop)
    TOLVANE_HOME_FIELD(m_hardTextScaleLoop)
    TOLVANE_HOME_FIELD(m_starPosLerp)
    TOLVANE_HOME_FIELD(m_coinParticleSystem)
    TOLVANE_HOME_FIELD(m_hardParticleSystem)
    TOLVANE_HOME_FIELD(m_coinShakeTfm)
    TOLVANE_HOME_FIELD(m_gemShakeTfm)
};

// LevelMoneyCanvas tests each of these before use, so one left empty only drops its part of the
// display. Its SetVisible asks m_posLerp for position 0 when hidden and 1 when shown.
template <>
struct EditorValues<UI::LevelMoneyCanvas> {
    using Component = UI::LevelMoneyCanvas;
    TOLVANE_HOME_FIELD(m_coinText)
    TOLVANE_HOME_FIELD(m_posLerp)
    TOLVANE_HOME_FIELD(m_IconAutoScaleLoop)
    TOLVANE_HOME_FIELD(m_TextAutoScaleLoop)
    TOLVANE_HOME_FIELD(m_coinParticleSystem)
    TOLVANE_HOME_FIELD(m_coinShakeTfm)
};

template <>
struct EditorValues<UI::RectTransformPositionsLerp> {
    using Component = UI::RectTransformPositionsLerp;
    TOLVANE_HOME_FIELD(m_rect)
    TOLVANE_HOME_FIELD(m_poses)
    TOLVANE_HOME_FIELD(m_damp)
    TOLVANE_HOME_FIELD(m_minOffsetToValidate)
    TOLVANE_HOME_FIELD(m_currentIndex)
};

template <>
struct EditorValues<UI::OptionsTopCanvas> {
    using Component = UI::OptionsTopCanvas;
    TOLVANE_HOME_FIELD(m_posLerp)
};

// Either text may stay empty; the matching setter then does nothing.
template <>
struct EditorValues<UI::UILabelledValue> {
    using Component = UI::UILabelledValue;
    TOLVANE_HOME_FIELD(m_label)
    TOLVANE_HOME_FIELD(m_value)
};

template <>
struct EditorValues<UI::ShopButton> {
    using Component = UI::ShopButton;
    TOLVANE_HOME_FIELD(m_levelText)
    TOLVANE_HOME_FIELD(m_cost)
    TOLVANE_HOME_FIELD(m_level)
};

}  // namespace Tolvane

#undef TOLVANE_HOME_FIELD
