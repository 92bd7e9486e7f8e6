// A runtime driven frame by frame at 60 frames per second, and a recorder component that logs its moments.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace enginetest {

// Collects lines in call order. Take hands them over and leaves the log empty, so a test can drop
// its set-up lines.
struct Log {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Records "<object>.<moment>" for every lifecycle moment; per-moment hooks let a scenario act inside one.
class Recorder : public engine::Component {
public:
    // Only a pointer to the log is kept, so the log must outlive the component. With recordFrames
    // false, the three per-frame moments are silent and their hooks do not run either, because the
    // hook is called from Record.
    Recorder(Log& log, bool recordFrames = true) : m_log(&log), m_recordFrames(recordFrames) {}
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDestroy;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", {}); }
    void Start() override { Record("Start", onStart); }
    void FixedUpdate() override { if (m_recordFrames) Record("FixedUpdate", onFixedUpdate); }
    void Update() override { if (m_recordFrames) Record("Update", onUpdate); }
    void LateUpdate() override { if (m_recordFrames) Record("LateUpdate", onLateUpdate); }
    void OnDisable() override { Record("OnDisable", {}); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationPause(bool p) override { m_log->Add(gameObject().name() + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { m_log->Add(gameObject().name() + ".Quit"); }

private:
    // The line is added before the hook runs, so whatever the hook causes is logged after the
    // moment that caused it.
    void Record(const char* moment, const std::function<void(Recorder&)>& hook) {
        m_log->Add(gameObject().name() + "." + moment);
        if (hook) hook(*this);
    }
    Log* m_log;
    bool m_recordFrames;
};

struct RuntimeFixture {
    engine::Runtime runtime;
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
    }
    // The cast truncates, so adding 0.5 rounds to the nearest whole frame: 0.33 s is 19.8 frames
    // and becomes 20.
    void StepSeconds(double s) { StepFrames(static_cast<int>(s * 60.0 + 0.5)); }
};

}  // namespace enginetest
