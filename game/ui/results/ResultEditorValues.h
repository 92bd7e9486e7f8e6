// The doors to the result popups' editor values, shared by content's result-screen builder and the tests
// (one definition per program). Include it only where these popups are put together.
#pragma once

#include "game/levels/EditorValues.h"
#include "game/ui/results/ItemUnlockPopup.h"
#include "game/ui/results/LosePopup.h"
#include "game/ui/results/WinPopup.h"

// Opens the private fields of the three result popups to code that wires them up. Each use of the
// macro makes a static function named after a field, which returns a reference to that field in
// the popup passed in, so a caller can read or assign it.
#define TOLVANE_RESULT_FIELD(field) \
    static auto& field(Component& c) { return c.field; }

namespace Tolvane {

template <>
struct EditorValues<UI::WinPopup> {
    using Component = UI::WinPopup;
    // The macro relies on the Component alias above it. This line becomes a function m_animator(c)
    // returning c.m_animator, so renaming a field in the popup means renaming it here too.
    TOLVANE_RESULT_FIELD(m_animator)
    TOLVANE_RESULT_FIELD(m_baseCoinsDiplayCG)
    TOLVANE_RESULT_FIELD(m_baseCoinsText)
    TOLVANE_RESULT_FIELD(m_multiplierCG)
    TOLVANE_RESULT_FIELD(m_multiplierText)
    TOLVANE_RESULT_FIELD(m_bigMultiplierText)
    TOLVANE_RESULT_FIELD(m_buttonsCG)
    TOLVANE_RESULT_FIELD(m_buttonsContainer)
    TOLVANE_RESULT_FIELD(m_collectX3Button)
    TOLVANE_RESULT_FIELD(m_blockClickGO)
};

// Reaches private members because LosePopup declares this specialisation a friend.
template <>
struct EditorValues<UI::LosePopup> {
    using Component = UI::LosePopup;
    TOLVANE_RESULT_FIELD(m_animator)
    TOLVANE_RESULT_FIELD(m_buttonContainer)
    TOLVANE_RESULT_FIELD(m_buttonContainerCG)
    TOLVANE_RESULT_FIELD(m_retryButton)
    TOLVANE_RESULT_FIELD(m_baseCoinsText)
    TOLVANE_RESULT_FIELD(m_blockClickGO)
    TOLVANE_RESULT_FIELD(m_emoji)
};

// Covers the object references only; the claim type, item type and id come from
// ItemUnlockPopup::Init.
template <>
struct EditorValues<UI::ItemUnlockPopup> {
    using Component = UI::ItemUnlockPopup;
    TOLVANE_RESULT_FIELD(m_animator)
    TOLVANE_RESULT_FIELD(m_blockClickGO)
    TOLVANE_RESULT_FIELD(m_tickAutoEquipGO)
    TOLVANE_RESULT_FIELD(m_particleSystem)
    TOLVANE_RESULT_FIELD(m_claimPS)
    TOLVANE_RESULT_FIELD(m_icon)
    TOLVANE_RESULT_FIELD(m_autoEquipBtn)
    TOLVANE_RESULT_FIELD(m_claimRVBtn)
    TOLVANE_RESULT_FIELD(m_loseItBtn)
};

}  // namespace Tolvane

#undef TOLVANE_RESULT_FIELD
