// The rating-prompt package: the conditions under which it would ask the player for a store rating, its
// initialisation, and the alert window the game supplies. No game rule asks it to show; when it does, the
// alert window (the game's rating popup) is what the player sees, and the package may press the window's
// buttons (the back key on the window).
#pragma once

#include <optional>

namespace engine {

class IRatingAlertWindow {
public:
    virtual ~IRatingAlertWindow() = default;
    virtual void ShowAlert() = 0;
    virtual void PressPositiveButton() = 0;   // rate now
    virtual void PressNegativeButton() = 0;   // never
    virtual void PressNeutralButton() = 0;    // later
};

struct RatingPromptConditions {
    int minCustomEvents = 0;
    double postponeCooldownHours = 0.0;
    double delayAfterLaunchHours = 0.0;
    int minSessions = 3;
    double delayAfterInstallHours = 24.0;
    bool requireNetwork = true;
};

class RatingPrompt {
public:
    void SetConditions(const RatingPromptConditions& conditions) { m_conditions = conditions; }
    const RatingPromptConditions& conditions() const { return m_conditions; }
    void Initialize() { m_initialized = true; }
    bool initialized() const { return m_initialized; }

    // Not owned; the window clears itself (SetAlertWindow(nullptr)) before it goes.
    void SetAlertWindow(IRatingAlertWindow* window) { m_alertWindow = window; }
    IRatingAlertWindow* alertWindow() const { return m_alertWindow; }

    // Shows the alert window now, whatever the conditions say (a debugging entry); false without one.
    bool ShowNow() {
        if (!m_alertWindow) return false;
        m_alertWindow->ShowAlert();
        return true;
    }
    void PressNegativeButton() {
        if (m_alertWindow) m_alertWindow->PressNegativeButton();
    }
    void PressNeutralButton() {
        if (m_alertWindow) m_alertWindow->PressNeutralButton();
    }

private:
    RatingPromptConditions m_conditions;
    bool m_initialized = false;
    IRatingAlertWindow* m_alertWindow = nullptr;
};

}  // namespace engine
