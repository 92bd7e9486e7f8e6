// The door to the cheat panel's editor values, shared by content's cheat builder and the cheat tests.
// Include it only where the panel is put together; CheatCanvas names it a friend.
#pragma once

#include "game/levels/EditorValues.h"
#include "game/ui/cheat/CheatCanvas.h"

#define TOLVANE_CHEAT_FIELD(field) \
    static auto& field(Component& c) { return c.field; }

namespace Tolvane {

template <>
struct EditorValues<UI::CheatCanvas> {
    using Component = UI::CheatCanvas;
    TOLVANE_CHEAT_FIELD(m_hideUIButton)
    TOLVANE_CHEAT_FIELD(m_mainCG)
    TOLVANE_CHEAT_FIELD(m_waterColorationButton)
    TOLVANE_CHEAT_FIELD(m_unlockAllButton)
    TOLVANE_CHEAT_FIELD(m_emojiModeButton)
    TOLVANE_CHEAT_FIELD(m_speedAccelerationButton)
    TOLVANE_CHEAT_FIELD(m_cameraButtons)
    TOLVANE_CHEAT_FIELD(m_enviroButtons)
    TOLVANE_CHEAT_FIELD(m_hexaDecimalInputField)
    TOLVANE_CHEAT_FIELD(m_waterColorButton)
    TOLVANE_CHEAT_FIELD(m_skyColorButton)
    TOLVANE_CHEAT_FIELD(m_skyTopColorButton)
    TOLVANE_CHEAT_FIELD(m_colorPaletteButtons)
    TOLVANE_CHEAT_FIELD(m_mediumAmountButton)
    TOLVANE_CHEAT_FIELD(m_modelSwapButton)
    TOLVANE_CHEAT_FIELD(m_cameraSmoothButton)
    TOLVANE_CHEAT_FIELD(m_levelButtonTemplate)
    TOLVANE_CHEAT_FIELD(m_levelsButtonsContainer)
    TOLVANE_CHEAT_FIELD(m_minBossSizeFactorValue)
    TOLVANE_CHEAT_FIELD(m_maxBossSizeFactorValue)
    TOLVANE_CHEAT_FIELD(m_bossSizeFactorSlider)
    TOLVANE_CHEAT_FIELD(m_bossSizeText)
};

}  // namespace Tolvane

#undef TOLVANE_CHEAT_FIELD
