#pragma once
#include <filesystem>
#include <string>

namespace sugarcloud::sound {

/// Renders every sound of the catalog into `<dir>/<name>.wav`, creating `dir` if needed.
/// Returns an empty string on success, otherwise one line saying what failed and where.
std::string GenerateSoundSet(const std::filesystem::path& dir);

}  // namespace sugarcloud::sound
