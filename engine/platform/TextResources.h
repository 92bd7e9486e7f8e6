// Named text resources from the content folder: "nicknames" → <contentDir>/text/nicknames.txt.
// The game loads its nickname list through it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
public:
    explicit TextResources(std::filesystem::path contentDirectory);
    // The file's bytes as they are; std::nullopt when there is no such resource.
    std::optional<std::string> Load(std::string_view name) const;
    std::filesystem::path PathOf(std::string_view name) const;

private:
    std::filesystem::path m_contentDirectory;
};

}  // namespace engine
