// Toggle switching and radio groups.
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

// Toggle::Set is where the state changes: it asks the group whether a switch-off may happen, and
// after a switch-on has the group turn the others off, which re-enters Set on them. Toggles
// register with their group while enabled, and only registered ones are counted or switched.
bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool old = m_allowSwitchOff;
    // Lifted for the loop, since otherwise the last toggle on would refuse to go off.
    m_allowSwitchOff = true;
    // A copy, because onValueChanged listeners run inside the loop and may enable or disable
    // toggles, which edits m_toggles.
    const auto toggles = m_toggles;
    for (const auto& t : toggles)
        if (Toggle* toggle = t.get()) toggle->setIsOn(false);
    m_allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle& t) {
    for (const auto& r : m_toggles)
        if (r.get() == &t) return;
    m_toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(m_toggles, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    const auto toggles = m_toggles;
    for (const auto& t : toggles)
        if (Toggle* other = t.get(); other && other != &on) other->setIsOn(false);
}

void Toggle::setGraphic(Graphic* g) {
    m_graphic = g;
    ShowCheckmark();
}

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = m_group.get()) old->Unregister(*this);
    m_group = g;
    if (g && isActiveAndEnabled()) {
        g->Register(*this);
        if (m_isOn) g->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_group.get()) g->Register(*this);
    ShowCheckmark();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_group.get()) g->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_group.get()) g->Unregister(*this);
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) return;
    ToggleGroup* g = m_group.get();
    // In a group that must keep one toggle on, the last one on cannot be switched off.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff()) {
        // Taken off for the count so that AnyTogglesOn sees only the others; no listener runs
        // before it is restored.
        m_isOn = false;
        const bool anyOther = g->AnyTogglesOn();
        m_isOn = true;
        if (!anyOther) return;
    }
    // Stored before the group is told: with switching off disallowed, the others can go off only
    // because AnyTogglesOn already finds this one on.
    m_isOn = on;
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this);
    ShowCheckmark();
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = m_graphic.get()) g->setRendererAlpha(m_isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    setIsOn(!m_isOn);
}

}  // namespace engine
