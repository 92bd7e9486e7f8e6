// Base of full-screen panels: one is current at a time and the UI manager keeps a history of the panels
// left behind, for the back key. Home, game and shop panels derive from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/ui/ScreenType.h"

namespace Tolvane::UI {

class AUIManager;
class PushButton;

class AUIPanel : public engine::Component {
public:
    // Set on registration.
    engine::Ref<AUIManager> UIManager;
    void SetUIManager(AUIManager& manager);
    // The manager as the scene's concrete class (MainSceneUIManager in the main scene), or null.
    template <typename M>
    M* UIManagerAs() const {
        return dynamic_cast<M*>(UIManager.get());
    }

    // UIManager.Back(false).
    virtual void OnBackButtonPressed();
    // The registry key: the panel's own class.
    virtual ScreenType GetType() const { return ScreenType(typeid(*this)); }
    // False keeps the back key from leaving this panel (the game panel during a run).
    virtual bool OnBackAction() { return true; }

    PushButton* backButton() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override {}

private:
    friend struct Tolvane::EditorValues<AUIPanel>;
    engine::Ref<PushButton> m_backButton;
    engine::Subscription m_backClick;
};

}  // namespace Tolvane::UI
