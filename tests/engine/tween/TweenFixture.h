// A runtime stepped at 60 frames per second, and a log that records every callback of the tweens it watches.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

struct CallbackLog {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    // "Start Play Update" and so on, then cleared.
    std::string Take() {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        lines.clear();
        return out;
    }
    template <typename Handle>
    void Watch(Handle& h, const std::string& prefix = "") {
        h.OnStart([this, prefix] { Add(prefix + "Start"); })
            .OnPlay([this, prefix] { Add(prefix + "Play"); })
            .OnUpdate([this, prefix] { Add(prefix + "Update"); })
            .OnStepComplete([this, prefix] { Add(prefix + "Step"); })
            .OnComplete([this, prefix] { Add(prefix + "Complete"); })
            .OnKill([this, prefix] { Add(prefix + "Kill"); })
            .OnPause([this, prefix] { Add(prefix + "Pause"); })
            .OnRewind([this, prefix] { Add(prefix + "Rewind"); });
    }
};

class TweenTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
    }
    // Frames of a quarter second, so that tween positions land on round numbers.
    void Quarter(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.Frame(0.25);
    }
};

// A linear float tween on plain memory.
inline engine::TweenHandle LinearTo(float& value, float end, float duration) {
    return engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(engine::Ease::Linear);
}

}  // namespace tweentest
