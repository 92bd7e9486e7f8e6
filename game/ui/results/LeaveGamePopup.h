// The confirmation shown when the player asks to leave the game (the back key on the home screen): accept
// quits the application; decline, the close button and the back key keep playing. Opened by the main
// scene's UI manager.
#pragma once

#include "game/ui/AConfirmPopup.h"

namespace Tolvane::UI {

class LeaveGamePopup : public AConfirmPopup {
public:
    // ApplicationManager::Quit.
    void OnAcceptButtonPressed() override;
};

}  // namespace Tolvane::UI
