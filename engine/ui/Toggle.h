// An on/off switch: a click flips isOn and raises onValueChanged; its check mark graphic is shown while on.
// Toggles in one ToggleGroup behave as radio buttons.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Toggle;

class ToggleGroup : public Component {
public:
    // When false, the last toggle that is on cannot be switched off by a click.
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void setAllowSwitchOff(bool v) { m_allowSwitchOff = v; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& t);
    std::vector<Ref<Toggle>> m_toggles;
    bool m_allowSwitchOff = false;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Raised with the new value after a change (not by SetIsOnWithoutNotify).
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Graphic* graphic() const { return m_graphic.get(); }
    void setGraphic(Graphic* g);
    ToggleGroup* group() const { return m_group.get(); }
    void setGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
};

}  // namespace engine
