// Which of the other gameplay packages' implementations are built into the game library. The arena's calls
// into a package whose implementation has not landed yet are compiled out, so the library always links;
// once every package is in, these are all 1 and this header with its #if blocks can go.
#pragma once

#if __has_include("game/objects/Gem.cpp")
#define TOLVANE_WITH_GEM 1
#else
#define TOLVANE_WITH_GEM 0
#endif

#if __has_include("game/levels/GameManager.cpp")
#define TOLVANE_WITH_GAME_MANAGER 1
#else
#define TOLVANE_WITH_GAME_MANAGER 0
#endif

#if __has_include("game/player/PlayerEffect.cpp")
#define TOLVANE_WITH_PLAYER_EFFECT 1
#else
#define TOLVANE_WITH_PLAYER_EFFECT 0
#endif
