#pragma once
// Whole-file operations on paths: what the updater and the settings store need to replace files
// without ever leaving a half-written one behind.
#include "base/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over
// `path`, so readers see either the old content or the new one, never a part. The new file keeps
// the permission bits of the file it replaces (0644 for a new one). False, with `path` untouched
// and no temporary file left, when any step fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// The whole content of a regular file, or nothing when it is missing, unreadable or larger
// than `maxBytes`.
std::optional<base::ByteSet> readFile(const std::string& path, std::uint64_t maxBytes);

// The size in bytes of a regular file; nothing when it is missing or not a regular file.
std::optional<std::uint64_t> fileSize(const std::string& path);

// True when `path` names an existing regular file.
bool fileExists(const std::string& path);

// Deletes a file. True when it is gone afterwards (also when it never existed).
bool removeFile(const std::string& path);

// Renames `from` to `to` in one step, replacing `to` when it exists. False when nothing moved.
bool renameFile(const std::string& from, const std::string& to);

// Makes `linkPath` a second name of the existing file `existing` (a hard link); false when it
// exists already or the file system refuses.
bool linkFile(const std::string& existing, const std::string& linkPath);

// The permission bits of a file (such as 0755), or nothing when it is missing.
std::optional<unsigned> fileMode(const std::string& path);

// Sets the permission bits of a file; false when that fails.
bool setFileMode(const std::string& path, unsigned mode);

// Flushes a directory's entries (after renames inside it) to the disk; false when that fails.
bool syncDirectory(const std::string& directory);

} // namespace platform::files
