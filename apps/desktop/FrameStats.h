// Frame timing kept by the desktop loop and logged at exit: how long drawing took (mean and worst) and
// how many frames were shown over how much wall time. The first frame, which builds the shaders and uploads
// every mesh, is reported on its own.
#pragma once

#include <cstdint>
#include <string>

namespace Tolvane::Desktop {

class FrameStats {
public:
    void AddDraw(double seconds, bool warmUp) {
        ++m_frames;
        if (warmUp) {
            m_warmUp = seconds;
            return;
        }
        ++m_measured;
        m_drawTotal += seconds;
        if (seconds > m_drawWorst) m_drawWorst = seconds;
    }
    void SetWallTime(double seconds) { m_wall = seconds; }
    int64_t frames() const { return m_frames; }
    std::string Summary() const;

private:
    int64_t m_frames = 0, m_measured = 0;
    double m_drawTotal = 0.0, m_drawWorst = 0.0, m_wall = 0.0, m_warmUp = 0.0;
};

}  // namespace Tolvane::Desktop
