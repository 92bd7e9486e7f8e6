// Screenshots: the back buffer read back and written as PNG.
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "apps/gfx/GlesRenderer.h"

namespace gfx {

bool GlesRenderer::SaveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "screenshot " + file.string() + ": the window has no pixels";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down. Alpha is made opaque so the image shows as seen.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        error = "screenshot " + file.string() + " cannot be written";
        return false;
    }
    return true;
}

}  // namespace gfx
