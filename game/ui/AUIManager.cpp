// The UI manager: registries, the panel history, the active popup, the processing popup and the back key.
#include "game/ui/AUIManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/ui/ASceneManager.h"
#include "game/ui/ProcessingPopup.h"

namespace Tolvane::UI {

namespace {

// Keeps one screen per class in registries filled by Awake, and shows or hides screens by
// switching their objects' active flag. Panels form a history: opening one can push the current
// class, and going back pops it. Popups are tracked through class-level opened and closed events,
// so at most one is active and a new one closes the one before. The back key works from the top
// layer down: processing popup, active popup, then panel. Requests for an unregistered class
// throw, so Awake has to run before any screen is opened.
void SetShown(engine::Component& screen, bool shown) {
    if (screen.gameObject().activeSelf() != shown) screen.gameObject().SetActive(shown);
}

bool IsShown(const engine::Component& screen) { return screen.gameObject().activeSelf(); }

// A second screen of a class already registered is a fault of the scene: it is named, hidden and left out,
// and the first one keeps the class.
template <typename Screen>
bool Register(std::map<ScreenType, engine::Ref<Screen>>& registry, Screen& screen, const std::string& manager) {
    // emplace leaves an existing entry alone, which is how the first screen keeps the class.
    if (registry.emplace(screen.GetType(), &screen).second) return true;
    engine::Debug::LogError(manager + " - a second screen of class [" + PlainClassName(screen.GetType()) + "] (" +
                            screen.gameObject().name() + ") is left out");
    return false;
}

}  // namespace

// typeid on the dereferenced object gives the derived manager's class, so messages name the
// scene's own manager.
std::string AUIManager::ManagerName() const { return PlainClassName(ScreenType(typeid(*this))); }

void AUIManager::Awake() {
    const std::string name = ManagerName();
    m_panelRegistry.clear();
    m_previousPanels.Clear();
    for (const auto& panel : m_panels) {
        if (!panel) continue;
        if (Register(m_panelRegistry, *panel, name)) panel->SetUIManager(*this);
        // Hidden whether or not it was registered, so a duplicate does not stay on screen. Top
        // canvases, further down, keep the state they have.
        SetShown(*panel, false);
    }
    m_popupRegistry.clear();
    for (const auto& popup : m_popups) {
        if (!popup) continue;
        if (Register(m_popupRegistry, *popup, name)) popup->SetUIManager(*this);
        SetShown(*popup, false);
    }
    // These events are shared by all popups, including those of other managers; both handlers
    // filter with OwnsPopup.
    m_popupOpened = AUIPopup::onPopupOpened.Subscribe([this](AUIPopup& p) { SetActivePopup(p); });
    m_popupClosed = AUIPopup::onPopupClosed.Subscribe([this](AUIPopup& p) { OnPopupClosed(p); });
    m_topCanvasRegistry.clear();
    for (const auto& top : m_topCanvases) {
        if (!top) continue;
        if (Register(m_topCanvasRegistry, *top, name)) top->SetUIManager(*this);
    }
    m_canvas = GetComponent<engine::Canvas>();
}

void AUIManager::OnDestroy() {
    // The handlers capture this manager, so they must be gone before it is.
    m_popupOpened.Reset();
    m_popupClosed.Reset();
}

void AUIManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back(false);
}

// --- registries ------------------------------------------------------------------------------------

AUIPanel& AUIManager::RequirePanel(ScreenType type) const {
    const auto it = m_panelRegistry.find(type);
    // An entry whose reference has become empty counts as missing, so callers never receive a null
    // screen.
    if (it == m_panelRegistry.end() || !it->second)
        throw std::runtime_error(ManagerName() + " - Do not have panel [" + PlainClassName(type) + "].");
    return *it->second;
}

AUIPopup& AUIManager::RequirePopup(ScreenType type) const {
    const auto it = m_popupRegistry.find(type);
    if (it == m_popupRegistry.end() || !it->second)
        throw std::runtime_error(ManagerName() + " - Do not have popup [" + PlainClassName(type) + "].");
    return *it->second;
}

AUITopCanvas& AUIManager::RequireTopCanvas(ScreenType type) const {
    const auto it = m_topCanvasRegistry.find(type);
    if (it == m_topCanvasRegistry.end() || !it->second)
        throw std::runtime_error(ManagerName() + " - Do not have topCanvas [" + PlainClassName(type) + "].");
    return *it->second;
}

// Compares the object as well as the class: a left-out duplicate, or another manager's popup of
// the same class, is not owned.
bool AUIManager::OwnsPopup(const AUIPopup& popup) const {
    const auto it = m_popupRegistry.find(popup.GetType());
    return it != m_popupRegistry.end() && it->second.get() == &popup;
}

AUIPanel& AUIManager::GetPanel(ScreenType type) const { return RequirePanel(type); }
AUIPopup& AUIManager::GetPopup(ScreenType type) const { return RequirePopup(type); }
AUITopCanvas& AUIManager::GetTopCanvas(ScreenType type) const { return RequireTopCanvas(type); }

// --- panels ----------------------------------------------------------------------------------------

AUIPanel& AUIManager::OpenPanel(ScreenType type, bool pushHistory, bool additive) {
    // Looked up first, so an unknown class throws with the current panel and the history
    // untouched.
    AUIPanel& panel = RequirePanel(type);
    if (AUIPanel* current = m_currentPanel.get()) {
        // The current panel is hidden only when it is pushed and the new one is not additive.
        // Without pushHistory it stays shown and is not recorded, so going back will not return to
        // it.
        if (pushHistory && !additive) SetShown(*current, false);
        if (pushHistory) m_previousPanels.Push(current->GetType());
    } else {
        m_rootPanel = &panel;
    }
    // Must follow the hiding above: a panel opened over itself is hidden there and has to be shown
    // again here.
    SetShown(panel, true);
    m_currentPanel = &panel;
    return panel;
}

AUIPanel& AUIManager::OpenPanel(AUIPanel& panel, bool pushHistory, bool additive) {
    return OpenPanel(panel.GetType(), pushHistory, additive);
}

AUIPanel& AUIManager::OpenPanelAllTime(ScreenType type) {
    AUIPanel& panel = RequirePanel(type);
    // Neither the current panel nor the history changes, so the back key does not know about this
    // panel.
    SetShown(panel, true);
    return panel;
}

void AUIManager::ClosePanel(ScreenType type) {
    AUIPanel& panel = RequirePanel(type);
    // An empty history means the current panel is the root; hiding it would leave no panel to
    // return to.
    if (m_previousPanels.Count() == 0 && m_currentPanel.get() == &panel) {
        engine::Debug::LogWarning(ManagerName() + " - You attempting to close manually the root panel");
        return;
    }
    if (IsShown(panel)) SetShown(panel, false);
    m_previousPanels.Remove(type);
}

void AUIManager::DropHistoryOfCurrentPanel() {
    AUIPanel* current = m_currentPanel.get();
    if (!current || m_previousPanels.Count() == 0) return;
    // A panel opened over itself put its own class on top of the history: going back to it would hide
    // it and show nothing in its place.
    while (m_previousPanels.Peek() == current->GetType()) m_previousPanels.Pop();
    // Panel A opened over itself leaves history [A] with A current; the loop empties it, and A
    // becomes the root.
    if (m_previousPanels.Count() == 0) m_rootPanel = current;
}

void AUIManager::ReOpenPreviousPanel() {
    if (m_previousPanels.Count() > 0) {
        DropHistoryOfCurrentPanel();
        if (m_previousPanels.Count() == 0) return;   // nothing before it: it stays, as the root
    }
    // Closed while the history still has entries, otherwise ClosePanel would refuse it as the
    // root. With history [A, B] and C current, C is hidden, B is popped and shown, and [A]
    // remains.
    if (AUIPanel* current = m_currentPanel.get()) ClosePanel(current->GetType());
    const std::optional<ScreenType> previous = m_previousPanels.Pop();
    // With a history empty from the start, ClosePanel has only logged its warning, and the current
    // panel stays.
    if (!previous) return;
    AUIPanel& panel = RequirePanel(*previous);
    if (!IsShown(panel)) SetShown(panel, true);
    m_currentPanel = &panel;
}

void AUIManager::SetCurrentPanelAsRoot() {
    // With no history left, the next back step leaves the root instead of returning to an earlier
    // panel.
    m_previousPanels.Clear();
    m_rootPanel = m_currentPanel;
}

void AUIManager::Back(bool force) {
    // One press deals with one layer, hence the return after each; a shown processing popup takes
    // it before anything else.
    if (isProcessingPopupShown()) {
        CloseProcessingPopup();
        return;
    }
    if (AUIPopup* popup = m_activePopup.get()) {
        // The popup may use the press itself; otherwise it closes only if it is closable. Either
        // way the panel below does not see the press, and force has no effect here.
        if (!popup->HandleBackKey()) CloseActivePopup(false);
        return;
    }
    // OnBackAction runs even when force is set; force only overrides its refusal.
    if (AUIPanel* current = m_currentPanel.get(); current && !current->OnBackAction() && !force) return;
    // Trimmed before counting, so a root panel opened over itself leads to leaving rather than to
    // an empty step back.
    DropHistoryOfCurrentPanel();
    if (m_previousPanels.Count() == 0)
        OnLeaveRootPanel();
    else
        OnBackPreviousPanel();
}

void AUIManager::OnLeaveRootPanel() {
    if (ASceneManager* scene = m_sceneManager.get()) scene->OnQuit();
}

void AUIManager::OnBackPreviousPanel() { ReOpenPreviousPanel(); }

// --- popups ----------------------------------------------------------------------------------------

AUIPopup& AUIManager::OpenPopup(ScreenType type) {
    AUIPopup& popup = RequirePopup(type);
    // The popup is not recorded as active here; that is left to the opened event and
    // SetActivePopup.
    if (!IsShown(popup)) SetShown(popup, true);
    return popup;
}

AUIPopup& AUIManager::OpenPopup(AUIPopup& popup) { return OpenPopup(popup.GetType()); }

void AUIManager::ClosePopup(ScreenType type) {
    AUIPopup& popup = RequirePopup(type);
    if (IsShown(popup)) popup.Close();
    // Also covers a popup that was active but no longer shown, for which Close is skipped.
    if (m_activePopup.get() == &popup) m_activePopup.reset();
}

void AUIManager::CloseActivePopup(bool forceClose) {
    AUIPopup* popup = m_activePopup.get();
    if (!popup) return;
    if (!forceClose && !popup->IsClosable()) return;
    popup->Close();
    m_activePopup.reset();
}

void AUIManager::SetActivePopup(AUIPopup& popup) {
    // A repeated opened event for the active popup must stop here, or the popup would be closed as
    // its own predecessor.
    if (!OwnsPopup(popup) || m_activePopup.get() == &popup) return;
    // Cleared before closing, so the closing popup's event does not touch the new one.
    engine::Ref<AUIPopup> previous = m_activePopup;
    m_activePopup = &popup;
    if (previous) previous->Close();
}

void AUIManager::OnPopupClosed(AUIPopup& popup) {
    // While this manager's object is being destroyed, screens must not be switched on or off any
    // more.
    if (!OwnsPopup(popup) || gameObject().destroyRequested()) return;
    if (m_activePopup.get() == &popup) m_activePopup.reset();
    if (IsShown(popup)) SetShown(popup, false);
    // Brings the current panel back if it was hidden while the popup was open.
    if (AUIPanel* current = m_currentPanel.get(); current && !IsShown(*current)) SetShown(*current, true);
}

// --- processing popup and top canvases --------------------------------------------------------------

void AUIManager::OpenProcessingPopup(std::string message) {
    ProcessingPopup* processing = m_processingPopup.get();
    // The processing popup is optional: without one, opening and closing do nothing and the back
    // key skips that layer.
    if (!processing) return;
    SetShown(*processing, true);
    processing->setMessage(std::move(message));
}

void AUIManager::CloseProcessingPopup() {
    if (ProcessingPopup* processing = m_processingPopup.get()) SetShown(*processing, false);
}

bool AUIManager::isProcessingPopupShown() const {
    const ProcessingPopup* processing = m_processingPopup.get();
    return processing && IsShown(*processing);
}

AUITopCanvas& AUIManager::ShowTopCanvas(ScreenType type) {
    AUITopCanvas& top = RequireTopCanvas(type);
    // Top canvases are switched through their own visibility, not the active flag used for panels
    // and popups.
    top.SetVisible(true);
    return top;
}

AUITopCanvas& AUIManager::ShowTopCanvas(AUITopCanvas& topCanvas) { return ShowTopCanvas(topCanvas.GetType()); }

void AUIManager::HideTopCanvas(ScreenType type) { RequireTopCanvas(type).SetVisible(false); }

void AUIManager::SetSceneManager(ASceneManager& manager) { m_sceneManager = &manager; }

}  // namespace Tolvane::UI
