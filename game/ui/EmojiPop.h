// The emoji reaction's one motion, shared by the effects overlay and the lose popup: the picture pops to
// full size, holds a moment, then shrinks away as it fades out.
#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
}

namespace Tolvane::UI {

// Makes `emoji` opaque and starts the pop (popDuration, OutBack), a 0.2 s hold, then the shrink and the fade
// together (fadeDuration, InOutQuad). The sequence targets the image, so it ends with it.
engine::SequenceHandle PlayEmojiPop(engine::Image& emoji, float popDuration, float fadeDuration);

}  // namespace Tolvane::UI
