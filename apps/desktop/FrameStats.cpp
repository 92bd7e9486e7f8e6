// The exit line of the frame timing.
#include "apps/desktop/FrameStats.h"

#include <cstdio>

namespace Tolvane::Desktop {

// The first frame is left out of the mean and the worst time but counts towards the frame rate.
// Both divisions give 0 when nothing was measured. Times are kept in seconds and printed in
// milliseconds.
std::string FrameStats::Summary() const {
    char line[256];
    const double mean = m_measured ? m_drawTotal / static_cast<double>(m_measured) : 0.0;
    const double fps = m_wall > 0.0 ? static_cast<double>(m_frames) / m_wall : 0.0;
    std::snprintf(line, sizeof line,
                  "tolvane - %lld frames in %.2f s (%.1f fps); draw time mean %.2f ms, worst %.2f ms; first frame %.1f ms",
                  static_cast<long long>(m_frames), m_wall, fps, mean * 1000.0, m_drawWorst * 1000.0, m_warmUp * 1000.0);
    return line;
}

}  // namespace Tolvane::Desktop
