#pragma once
#include <filesystem>
#include <optional>

namespace eq {

// Renames a damaged database, with its "-wal" and "-shm" files, to "<file>.damaged-<UTC time>" (plus "-2",
// "-3"... when that name is taken), so it is kept for inspection and a fresh store can take its place.
// Returns the kept name, or nothing (logged) when a rename failed.
std::optional<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file);

}  // namespace eq
