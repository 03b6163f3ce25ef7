#pragma once
// Where the game's generated art and sound live, found from the executable's own place, so an
// installed or unpacked game runs from any working directory and never from build-tree paths.
#include <filesystem>
#include <string>
#include <vector>

namespace sc {

/// The folder holding `art/` and `sound/` for the running executable, or empty when none is
/// found. Looked up once per run.
std::string AssetRoot();

/// The same search for an executable at `exe`, nearest first:
///   1. `assets/` beside it (an unpacked folder),
///   2. `../share/sugarcloud/` from its folder (an install under a prefix, e.g. /usr/bin),
///   3. the nearest `assets/` in a folder above it (a build tree: build/src/sugarcloud).
/// A candidate counts when it holds an `art` or a `sound` folder.
std::string FindAssetRoot(const std::filesystem::path& exe);

/// Appends `AssetRoot()/kind` to `folders` when it exists and is not listed yet.
void AppendAssetFolder(std::vector<std::string>& folders, const std::string& kind);

/// Whether the files a scene shows have arrived. The browser's page fetches the home screen's
/// first and the others' while the child is at home (web/pack.py); elsewhere every file is
/// there from the start.
bool SceneFilesIn(const std::string& scene);
/// Whether every file has arrived (the music among them).
bool AllFilesIn();

}  // namespace sc
