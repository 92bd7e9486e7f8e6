// Target frame rate and vertical sync as the game sets them at start-up; the front end honours them
// and the runtime derives its physics step from the frame rate.
#pragma once

namespace engine {

struct DisplaySettings {
    int targetFrameRate = -1;  // -1: the platform's default rate
    int vSyncCount = 0;        // 0: no vertical sync; 1: every refresh
};

}  // namespace engine
