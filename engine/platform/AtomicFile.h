// Durable whole-file writes and reads for the files the game keeps in its data directory: the settings
// store and the save file use them so that a crash or a full disk never leaves half a file behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path` atomically: a temp file beside it, flushed (fsync) to disk, renamed over the
// target, then the folder flushed. On any failure the previous file stays as it was, the temp file is
// removed and `error` says why. The folder flush is best effort: once the rename has happened the new
// content is in place and the call reports success. Temp files of this path left by a writer that died
// mid-write (crash, kill, power loss) are removed first, so they never pile up.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; std::nullopt (and `error`) if missing, not a regular file, or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// Moves a damaged file aside as "<path>.corrupt" (replacing an older one); false on failure.
bool MoveAside(const std::filesystem::path& path, std::string* error = nullptr);

// "<path>.corrupt", where MoveAside puts a file.
std::filesystem::path CorruptPathFor(const std::filesystem::path& path);

}  // namespace engine
