// The boss's flag as a picture: the catalogue names flags ("flag_red_white", ...) that no texture file
// carries, so this component, on the flag's image, paints the named design from coloured bands and an
// emblem whenever the image is given a flag name. An unknown name leaves a plain grey tile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Tolvane::Content {

class FlagPicture : public engine::Component {
public:
    // One painted piece: a rectangle (fractions of the flag: centre x, y from the centre, width, height)
    // in a colour, with an optional shape sprite ("circle", "star").
    struct Piece {
        engine::Vector2 centre;
        engine::Vector2 size;
        engine::Color colour;
        std::string sprite;
    };
    // The design of a catalogue flag: its background colour and the pieces over it; none for an unknown name.
    static bool Design(std::string_view name, engine::Color& background, std::vector<Piece>& pieces);

protected:
    void LateUpdate() override;

private:
    void Paint();
    std::string m_painted;   // the sprite name the pieces show
};

}  // namespace Tolvane::Content
