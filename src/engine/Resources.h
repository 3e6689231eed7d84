// The game's assets by resource path: a '/'-separated path below the resources root without its
// extension ("Skin/theme_0/card/1_Spade", "TextData/winning/57/12", "Sounds/press"). The root is
// SetRoot(dir), else $KLONDIKE_RESOURCES, else the tree found from the executable's own location
// (FindFromExecutable). A missing asset yields nothing and one log line per path; paths with
// "..", a leading '/', or a backslash are refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    // An explicit root; an empty path returns to the search order above.
    static void SetRoot(const std::filesystem::path& dir);
    static std::filesystem::path Root();

    // The resources tree of the program at `exe`: "resources" beside it (the build folder), else
    // "../share/klondike" (an installed prefix, wherever it has been moved), else `buildTree`
    // when the program lies inside the folder that holds `buildTree` (tests and benchmarks in
    // the build). Empty when none of them is a folder. An installed copy never reaches back into
    // the build it came from, so a broken installation shows as missing assets.
    static std::filesystem::path FindFromExecutable(const std::filesystem::path& exe,
                                                    const std::filesystem::path& buildTree);

    // A text asset: path + ".json", else path + ".txt", else the path as given.
    static std::optional<std::string> LoadText(const std::string& path);
    // An image file (path + ".png"). With scale >= 3 an "@3x" file is preferred, then "@2x";
    // with scale >= 2 the "@2x" file; the plain file is the fallback for every scale.
    static std::optional<std::filesystem::path> ImageFile(const std::string& path, float scale = 1.0f);
    // A sound file: path + ".wav", else path + ".ogg".
    static std::optional<std::filesystem::path> AudioFile(const std::string& path);
    // A font: "Fonts/<name>.ttf".
    static std::optional<std::filesystem::path> FontFile(const std::string& name);

    // Whether any asset answers to the path (no log line when it does not).
    static bool Exists(const std::string& path);
    // Names (without extension, scale variants folded into one) of the files and folders in a
    // folder, sorted; empty when the folder is missing.
    static std::vector<std::string> List(const std::string& folder);

    // A path is acceptable when relative, '/'-separated and free of "." or ".." parts.
    static bool IsValidPath(const std::string& path);
    // Forgets which missing paths were already logged.
    static void ResetMissingLog();
};

}  // namespace engine
