// The emoji reaction's pop, hold, shrink and fade as one sequence.
#include "game/ui/EmojiPop.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Tolvane::UI {

// Makes the image opaque, then chains the pop, the hold and the fade into one sequence whose
// handle goes to the caller. With popDuration 0.3 and fadeDuration 0.5 it runs 0.3 + 0.2 + 0.5 =
// 1.0 s. Only alpha is reset here, so the scale it starts from is up to the caller.
engine::SequenceHandle PlayEmojiPop(engine::Image& emoji, float popDuration, float fadeDuration) {
    engine::Color opaque = emoji.color();
    opaque.a = 1.0f;
    emoji.setColor(opaque);
    engine::Image* image = &emoji;   // the sequence targets the image, so it never outlives it
    engine::Transform& t = emoji.transform();
    engine::SequenceHandle sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Scale(t, 1.0f, popDuration).SetEase(engine::Ease::OutBack))
        .AppendInterval(0.2f)
        .Append(engine::Tweens::To([image] { return image->color().a; },
                                   [image](float a) {
                                       // Reads the colour afresh on each step, so a tint changed
                                       // during the fade is kept.
                                       engine::Color c = image->color();
                                       c.a = a;
                                       image->setColor(c);
                                   },
                                   0.0f, fadeDuration)
                    .SetEase(engine::Ease::InOutQuad))
        .Join(engine::Tweens::Scale(t, 0.0f, fadeDuration).SetEase(engine::Ease::InOutQuad))
        .SetTarget(emoji);
    return sequence;
}

}  // namespace Tolvane::UI
