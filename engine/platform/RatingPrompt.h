// The rating-prompt package: the conditions under which it would ask the player for a store rating, its
// initialisation, and the alert window the game supplies. No game rule asks it to show; when it does, the
// alert window (the game's rating popup) is what the player sees, and the package may press the window's
// buttons (the back key on the window).
#pragma once

#include <memory>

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

    // Not owned. With a life token (a scene object's) the window reads as gone once the token expires, even
    // if the window never got to say so.
    void SetAlertWindow(IRatingAlertWindow* window, std::weak_ptr<const void> life = {}) {
        m_alertWindow = window;
        m_life = std::move(life);
        m_tracksLife = window && !m_life.expired();
    }
    IRatingAlertWindow* alertWindow() const { return m_tracksLife && m_life.expired() ? nullptr : m_alertWindow; }

    // Shows the alert window now, whatever the conditions say (a debugging entry); false without one.
    bool ShowNow() {
        IRatingAlertWindow* window = alertWindow();
        if (!window) return false;
        window->ShowAlert();
        return true;
    }
    void PressNegativeButton() {
        if (IRatingAlertWindow* window = alertWindow()) window->PressNegativeButton();
    }
    void PressNeutralButton() {
        if (IRatingAlertWindow* window = alertWindow()) window->PressNeutralButton();
    }

private:
    RatingPromptConditions m_conditions;
    bool m_initialized = false;
    IRatingAlertWindow* m_alertWindow = nullptr;
    std::weak_ptr<const void> m_life;
    bool m_tracksLife = false;
};

}  // namespace engine
