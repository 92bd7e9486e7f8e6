// Text resources read from the content folder.
#include "engine/platform/TextResources.h"

#include "engine/platform/AtomicFile.h"

namespace engine {

// Maps a resource name to a text file under the content folder and reads it on request. The object
// holds only the folder path, so each Load asks for the file again.
TextResources::TextResources(std::filesystem::path contentDirectory) : m_contentDirectory(std::move(contentDirectory)) {}

std::filesystem::path TextResources::PathOf(std::string_view name) const {
    return m_contentDirectory / "text" / (std::string(name) + ".txt");
}

std::optional<std::string> TextResources::Load(std::string_view name) const { return ReadWholeFile(PathOf(name)); }

}  // namespace engine
