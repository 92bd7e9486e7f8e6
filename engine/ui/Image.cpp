// Image fill settings.
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::setFillMethod(FillMethod m) {
    // Repeating the current method keeps the origin; when changing it, set the origin afterwards.
    if (m != m_fillMethod) m_fillOrigin = 0;
    m_fillMethod = m;
}

// An amount of 1.2 is stored as 1, and -0.5 as 0.
void Image::setFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace engine
