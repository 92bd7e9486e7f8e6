// Base of a scene's UI manager: the registries of panels, popups and top canvases (each under its class),
// the current panel with its history for the back key, the one active popup and the processing popup.
// Every screen opens other screens through it, by class: OpenPanel<ShopPanel>(), OpenPopup<WinPopup>().
//
// An unregistered class raises std::runtime_error with the texts
//   "<Manager> - Do not have panel [<Class>]."      (OpenPanel, OpenPanelAllTime, ClosePanel, GetPanel)
//   "<Manager> - Do not have popup [<Class>]."      (OpenPopup, ClosePopup, GetPopup)
//   "<Manager> - Do not have topCanvas [<Class>]."  (ShowTopCanvas, HideTopCanvas, GetTopCanvas)
// with plain class names; closing the root panel by hand only logs "<Manager> - You attempting to close
// manually the root panel". A second screen of a class already registered is logged as an error, hidden
// and left out.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AUIPanel.h"
#include "game/ui/AUIPopup.h"
#include "game/ui/AUITopCanvas.h"
#include "game/ui/ScreenType.h"

namespace engine {
class Canvas;
}

namespace Tolvane::UI {

class ASceneManager;
class ProcessingPopup;

class AUIManager : public engine::Component {
public:
    // A stack kept in a list, top at the end.
    template <typename T>
    class Stack {
    public:
        void Push(T item) { m_items.push_back(std::move(item)); }
        // The top item, removed; none on an empty stack.
        std::optional<T> Pop() {
            if (m_items.empty()) return std::nullopt;
            T top = std::move(m_items.back());
            m_items.pop_back();
            return top;
        }
        std::optional<T> Peek() const {
            if (m_items.empty()) return std::nullopt;
            return m_items.back();
        }
        // Removes the first equal item, from the bottom.
        void Remove(const T& item) {
            for (auto it = m_items.begin(); it != m_items.end(); ++it)
                if (*it == item) {
                    m_items.erase(it);
                    return;
                }
        }
        void Clear() { m_items.clear(); }
        int Count() const { return static_cast<int>(m_items.size()); }
        // From the bottom.
        const T& operator[](int index) const { return m_items.at(static_cast<size_t>(index)); }

    private:
        std::vector<T> m_items;
    };

    // --- panels -----------------------------------------------------------------------------------
    // Shows the panel and makes it current. With pushHistory the current panel's class goes on the
    // history and, unless additive, the current panel is hidden; the first panel opened becomes the root.
    AUIPanel& OpenPanel(ScreenType type, bool pushHistory = true, bool additive = false);
    AUIPanel& OpenPanel(AUIPanel& panel, bool pushHistory = true, bool additive = false);
    template <typename T>
    T& OpenPanel(bool pushHistory = true, bool additive = false) {
        return static_cast<T&>(OpenPanel(TypeOf<T>(), pushHistory, additive));
    }
    // Shows a panel without making it current; the history is untouched.
    AUIPanel& OpenPanelAllTime(ScreenType type);
    template <typename T>
    T& OpenPanelAllTime() {
        return static_cast<T&>(OpenPanelAllTime(TypeOf<T>()));
    }
    // Hides the panel and takes it out of the history; the current panel is not changed. The root panel
    // with an empty history is refused with a warning.
    void ClosePanel(ScreenType type);
    template <typename T>
    void ClosePanel() {
        ClosePanel(TypeOf<T>());
    }
    // Closes the current panel and shows the one before it. History entries naming the current panel
    // itself (a panel opened over itself) are passed over; when nothing else is left it stays, as the root.
    void ReOpenPreviousPanel();
    void SetCurrentPanelAsRoot();
    // The back key: closes the processing popup, else hands it to the active popup, which answers it or
    // is closed (if closable), else leaves the current panel (when it allows it or force is set) for the
    // previous one, or the root for the scene's rule.
    void Back(bool force);
    AUIPanel& GetPanel(ScreenType type) const;
    template <typename T>
    T& GetPanel() const {
        return static_cast<T&>(GetPanel(TypeOf<T>()));
    }
    // The registered panel of that class, or null (no error).
    template <typename T>
    T* FindPanel() const {
        const auto it = m_panelRegistry.find(TypeOf<T>());
        return it == m_panelRegistry.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    // --- popups -----------------------------------------------------------------------------------
    // Shows it (if hidden); showing makes it the active popup and closes the previous one.
    AUIPopup& OpenPopup(ScreenType type);
    AUIPopup& OpenPopup(AUIPopup& popup);
    template <typename T>
    T& OpenPopup() {
        return static_cast<T&>(OpenPopup(TypeOf<T>()));
    }
    void ClosePopup(ScreenType type);
    template <typename T>
    void ClosePopup() {
        ClosePopup(TypeOf<T>());
    }
    // Closes the active popup if it is closable, or whatever it is with forceClose.
    void CloseActivePopup(bool forceClose);
    AUIPopup& GetPopup(ScreenType type) const;
    template <typename T>
    T& GetPopup() const {
        return static_cast<T&>(GetPopup(TypeOf<T>()));
    }
    // The registered popup of that class, or null (no error).
    template <typename T>
    T* FindPopup() const {
        const auto it = m_popupRegistry.find(TypeOf<T>());
        return it == m_popupRegistry.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    // The handlers of AUIPopup::onPopupOpened / onPopupClosed; popups of other managers are ignored.
    void SetActivePopup(AUIPopup& popup);
    void OnPopupClosed(AUIPopup& popup);

    // --- the processing popup ---------------------------------------------------------------------
    void OpenProcessingPopup(std::string message);
    void CloseProcessingPopup();
    bool isProcessingPopupShown() const;

    // --- top canvases -----------------------------------------------------------------------------
    AUITopCanvas& ShowTopCanvas(ScreenType type);
    AUITopCanvas& ShowTopCanvas(AUITopCanvas& topCanvas);
    template <typename T>
    T& ShowTopCanvas() {
        return static_cast<T&>(ShowTopCanvas(TypeOf<T>()));
    }
    void HideTopCanvas(ScreenType type);
    template <typename T>
    void HideTopCanvas() {
        HideTopCanvas(TypeOf<T>());
    }
    AUITopCanvas& GetTopCanvas(ScreenType type) const;
    template <typename T>
    T& GetTopCanvas() const {
        return static_cast<T&>(GetTopCanvas(TypeOf<T>()));
    }

    // --- state ------------------------------------------------------------------------------------
    void SetSceneManager(ASceneManager& manager);
    ASceneManager* sceneManager() const { return m_sceneManager.get(); }
    AUIPanel* currentPanel() const { return m_currentPanel.get(); }
    AUIPanel* rootPanel() const { return m_rootPanel.get(); }
    AUIPopup* activePopup() const { return m_activePopup.get(); }
    const Stack<ScreenType>& previousPanels() const { return m_previousPanels; }
    engine::Canvas* canvas() const { return m_canvas.get(); }
    ProcessingPopup* processingPopup() const { return m_processingPopup.get(); }

    // The name the error texts start with: the concrete manager's plain class name.
    std::string ManagerName() const;

protected:
    // Builds the three registries (each screen hidden on registration, top canvases untouched) and
    // listens to the popups' events.
    void Awake() override;
    void Start() override {}
    // The back key (escape) pressed this frame: Back(false).
    void Update() override;
    void OnDestroy() override;
    // Back on the root panel: the scene manager's OnQuit.
    virtual void OnLeaveRootPanel();
    // Back with a history: ReOpenPreviousPanel.
    virtual void OnBackPreviousPanel();

private:
    friend struct Tolvane::EditorValues<AUIManager>;

    // Takes the current panel's own class off the top of the history; an emptied history makes it the root.
    void DropHistoryOfCurrentPanel();
    AUIPanel& RequirePanel(ScreenType type) const;
    AUIPopup& RequirePopup(ScreenType type) const;
    AUITopCanvas& RequireTopCanvas(ScreenType type) const;
    bool OwnsPopup(const AUIPopup& popup) const;

    // Set in the scene.
    std::vector<engine::Ref<AUIPanel>> m_panels;
    std::vector<engine::Ref<AUIPopup>> m_popups;
    std::vector<engine::Ref<AUITopCanvas>> m_topCanvases;
    engine::Ref<ProcessingPopup> m_processingPopup;

    engine::Ref<ASceneManager> m_sceneManager;
    std::map<ScreenType, engine::Ref<AUIPanel>> m_panelRegistry;
    Stack<ScreenType> m_previousPanels;
    engine::Ref<AUIPanel> m_currentPanel;
    engine::Ref<AUIPanel> m_rootPanel;
    std::map<ScreenType, engine::Ref<AUIPopup>> m_popupRegistry;
    engine::Ref<AUIPopup> m_activePopup;
    engine::Ref<engine::Canvas> m_canvas;
    std::map<ScreenType, engine::Ref<AUITopCanvas>> m_topCanvasRegistry;
    engine::Subscription m_popupOpened;
    engine::Subscription m_popupClosed;
};

}  // namespace Tolvane::UI
