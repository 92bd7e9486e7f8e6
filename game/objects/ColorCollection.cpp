// The scene's colour table: class-level lookups into the single ColorCollection. A missing table, preset or
// key is an authoring fault; it is logged with the index at fault and answered with white, so a bad entry
// shows on screen instead of crashing a run.
#include "game/objects/ColorCollection.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/CheatCanvas.h"

namespace Tolvane {

namespace {
const engine::Gradient& FallbackGradient() {
    static const engine::Gradient white;
    return white;
}
}  // namespace

const engine::Gradient& ColorCollection::ReturnGradient(int preset) {
    const ColorCollection* table = instance();
    if (!table) {
        engine::Debug::LogError("ColorCollection - no colour table in the scene (preset " + std::to_string(preset) + ")");
        return FallbackGradient();
    }
    if (preset < 0 || preset >= static_cast<int>(table->colors.size())) {
        engine::Debug::LogError("ColorCollection - no gradient for preset " + std::to_string(preset) + " (table has " +
                                std::to_string(table->colors.size()) + ")");
        return FallbackGradient();
    }
    return table->colors[static_cast<size_t>(preset)];
}

engine::Color ColorCollection::ReturnColor(int preset) { return ReturnColor(preset, 0); }

engine::Color ColorCollection::ReturnColor(int preset, int index) {
    const auto& keys = ReturnGradient(preset).colorKeys();
    if (index < 0 || index >= static_cast<int>(keys.size())) {
        engine::Debug::LogError("ColorCollection - preset " + std::to_string(preset) + " has no colour key " +
                                std::to_string(index));
        return engine::Color::White();
    }
    return keys[static_cast<size_t>(index)].color;
}

engine::Color ColorCollection::ReturnWaterColor(int preset) {
    return ReturnColor(preset, CheatCanvas::enviroIndex() != 0 ? 2 : 1);
}

}  // namespace Tolvane
