// The doors to the screen framework's editor values, shared by content's screen builders and the tests
// (each screen group sets them on its own screens, so they are defined once, here). Include it only where
// screens are put together; the framework's classes name these as friends.
#pragma once

#include "game/levels/EditorValues.h"
#include "game/ui/AClosablePopup.h"
#include "game/ui/AConfirmPopup.h"
#include "game/ui/ASceneManager.h"
#include "game/ui/AUIManager.h"
#include "game/ui/AUIPanel.h"
#include "game/ui/InformationPopup.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/ProcessingPopup.h"
#include "game/ui/PushButton.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/UISounds.h"

// Opens non-public fields of the UI classes to the code that assembles screens. Each EditorValues
// specialisation names its class as Component, and the macro turns a field name into a static
// function of the same name that takes a Component and returns a reference to that field.
// Assigning through the reference writes the field directly, so no setter or notification runs.
// The auto& return type follows the field's own declaration: changing a field's type needs no edit
// here, while renaming or removing one stops the build.
#define TOLVANE_UI_FIELD(field) \
    static auto& field(Component& c) { return c.field; }

namespace Tolvane {

template <>
struct EditorValues<UI::ASceneManager> {
    using Component = UI::ASceneManager;
    // Component has to be declared before this use, because the macro's expansion takes its
    // parameter type from that alias.
    TOLVANE_UI_FIELD(m_UIManager)
};

template <>
struct EditorValues<UI::AUIManager> {
    using Component = UI::AUIManager;
    TOLVANE_UI_FIELD(m_panels)
    TOLVANE_UI_FIELD(m_popups)
    TOLVANE_UI_FIELD(m_topCanvases)
    TOLVANE_UI_FIELD(m_processingPopup)
};

template <>
struct EditorValues<UI::MainSceneUIManager> {
    using Component = UI::MainSceneUIManager;
    TOLVANE_UI_FIELD(m_cheatButton)
};

template <>
struct EditorValues<UI::AUIPanel> {
    using Component = UI::AUIPanel;
    // A field declared in a base class is reached through the base's specialisation; an object of
    // a derived panel binds to this Component& without a cast.
    TOLVANE_UI_FIELD(m_backButton)
};

template <>
struct EditorValues<UI::AClosablePopup> {
    using Component = UI::AClosablePopup;
    TOLVANE_UI_FIELD(m_closeButton)
};

template <>
struct EditorValues<UI::AConfirmPopup> {
    using Component = UI::AConfirmPopup;
    TOLVANE_UI_FIELD(m_acceptButton)
    TOLVANE_UI_FIELD(m_declineButton)
};

template <>
struct EditorValues<UI::InformationPopup> {
    using Component = UI::InformationPopup;
    TOLVANE_UI_FIELD(m_message)
    TOLVANE_UI_FIELD(m_title)
};

template <>
struct EditorValues<UI::ProcessingPopup> {
    using Component = UI::ProcessingPopup;
    TOLVANE_UI_FIELD(m_message)
    TOLVANE_UI_FIELD(m_processIndicator)
};

template <>
struct EditorValues<UI::PushButton> {
    using Component = UI::PushButton;
    TOLVANE_UI_FIELD(m_animationTransform)
    TOLVANE_UI_FIELD(m_fadeGroup)
    TOLVANE_UI_FIELD(m_blackVeilObject)
    TOLVANE_UI_FIELD(m_texts)
    TOLVANE_UI_FIELD(m_icons)
    TOLVANE_UI_FIELD(m_shineImage)
    TOLVANE_UI_FIELD(m_shineStartDelay)
    TOLVANE_UI_FIELD(m_shinePauseDuration)
    TOLVANE_UI_FIELD(m_shineDuration)
    TOLVANE_UI_FIELD(m_bounceStartDelay)
    TOLVANE_UI_FIELD(m_bouncePauseDuration)
    TOLVANE_UI_FIELD(m_bounceDuration)
    TOLVANE_UI_FIELD(m_bounceScale)
    TOLVANE_UI_FIELD(m_repeatOnHold)
    TOLVANE_UI_FIELD(m_holdFrequency)
    TOLVANE_UI_FIELD(m_holdDelay)
    TOLVANE_UI_FIELD(m_adButton)
    TOLVANE_UI_FIELD(m_canvasGroup)
};

template <>
struct EditorValues<UI::RatingPopup> {
    using Component = UI::RatingPopup;
    TOLVANE_UI_FIELD(m_likeLayout)
    TOLVANE_UI_FIELD(m_yesLikeButton)
    TOLVANE_UI_FIELD(m_noLikeButton)
    TOLVANE_UI_FIELD(m_likeParticles)
    TOLVANE_UI_FIELD(m_topLayout)
    TOLVANE_UI_FIELD(m_rateLayout)
    TOLVANE_UI_FIELD(m_yesRateButton)
    TOLVANE_UI_FIELD(m_noRateButton)
};

template <>
struct EditorValues<UI::UISounds> {
    using Component = UI::UISounds;
    // UISounds::Awake looks for a source on its own object only when this field is empty, so a
    // source set before Awake is kept.
    TOLVANE_UI_FIELD(m_audioSource)
};

}  // namespace Tolvane

#undef TOLVANE_UI_FIELD
