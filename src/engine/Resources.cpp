// Resource lookup below the resources root: extension candidates per kind of asset, scale variants
// of images, folder listing, and one log line per missing path.
#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/EngineContext.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Turns resource paths without extensions into files below one root folder. A lookup checks the
// shape of the path, then FirstFile tries suffixes in order and the first regular file wins. The
// root is worked out again at each lookup, so SetRoot applies to the next one. The chosen root,
// the tree found from the executable and the set of problems already logged share one state object
// from the current EngineContext.
bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::filesystem::path FindExecutableResources() {
    std::error_code error;
    // This link exists on Linux; where it can't be read the result is an empty path, which Root
    // skips.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::path();
#ifdef KLONDIKE_DEFAULT_RESOURCES
    return Resources::FindFromExecutable(exe, KLONDIKE_DEFAULT_RESOURCES);
#else
    return Resources::FindFromExecutable(exe, std::filesystem::path());
#endif
}

// Whether `path` lies at or below `folder`, compared after resolving links and "..".
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path p = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const std::filesystem::path f = std::filesystem::weakly_canonical(folder, error);
    // An empty folder has no parts to compare, so without this test the loop would accept every
    // path.
    if (error || f.empty()) return false;
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        // A trailing separator leaves an empty last part, which matches anything.
        if (fi->empty()) continue;
        // Whole parts are compared, so /opt/game2/bin is not inside /opt/game, though the string
        // starts the same.
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

struct ResourcesState {
    std::filesystem::path root;
    std::set<std::string> loggedMissing;
    // Looked up once per context: the tree found from the executable, if there is one.
    std::filesystem::path besideExecutable = FindExecutableResources();
};

ResourcesState& State() {
    return EngineContext::Current().Get<ResourcesState>();
}

std::filesystem::path ExecutableResources() {
    return State().besideExecutable;
}

// False for a folder too, which matters when FirstFile tries the empty suffix, and false instead
// of an exception when the query fails.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The first of the candidate suffixes that names a file below the root.
std::optional<std::filesystem::path> FirstFile(const std::string& path,
                                               std::initializer_list<const char*> suffixes) {
    const std::filesystem::path root = Resources::Root();
    for (const char* suffix : suffixes) {
        // The suffix joins the string before the path is built, so a dot in the name survives:
        // "a/v1.2" with ".png" gives a/v1.2.png.
        std::filesystem::path candidate = root / (path + suffix);
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

void LogMissing(const std::string& kind, const std::string& path) {
    // insert reports false in `second` for a key already there, which silences repeats. The kind
    // is part of the key, so one path missing as image and as sound logs once for each.
    if (State().loggedMissing.insert(kind + ":" + path).second) {
        Log::Warning("resources: missing " + kind + " \"" + path + "\" under " + Resources::Root().string());
    }
}

bool CheckPath(const std::string& path) {
    if (Resources::IsValidPath(path)) return true;
    if (State().loggedMissing.insert("invalid:" + path).second) {
        Log::Error("resources: refused path \"" + path + "\"");
    }
    return false;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& dir) {
    State().root = dir;
}

std::filesystem::path Resources::Root() {
    // An empty root means none was chosen, so SetRoot with an empty path returns to the search
    // below.
    if (!State().root.empty()) return State().root;
    const char* env = std::getenv("KLONDIKE_RESOURCES");
    // A variable that is set but empty counts as unset.
    if (env != nullptr && *env != '\0') return std::filesystem::path(env);
    const std::filesystem::path fromExe = ExecutableResources();
    if (!fromExe.empty()) return fromExe;
    // Last resort, relative to the working directory.
    return std::filesystem::path("resources");
}

// For /opt/k/bin/game this tries /opt/k/bin/resources, then /opt/k/share/klondike, then the build
// tree.
std::filesystem::path Resources::FindFromExecutable(const std::filesystem::path& exe,
                                                    const std::filesystem::path& buildTree) {
    const std::filesystem::path dir = exe.parent_path();
    if (IsDirectory(dir / "resources")) return dir / "resources";
    const std::filesystem::path installed = (dir.parent_path() / "share" / "klondike");
    if (!dir.empty() && IsDirectory(installed)) return installed;
    // The build tree serves only an executable at or below that tree's parent folder, so a copy
    // run from elsewhere does not pick it up.
    if (!buildTree.empty() && IsDirectory(buildTree) && IsInside(exe, buildTree.parent_path()))
        return buildTree;
    return std::filesystem::path();
}

// An empty path passes, which lets List("") name the root's own entries; the loaders turn it away
// themselves. Dots are judged by whole part: "a..b" passes, "a/../b" does not.
bool Resources::IsValidPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

void Resources::ResetMissingLog() {
    State().loggedMissing.clear();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (path.empty() || !CheckPath(path)) return std::nullopt;
    // The empty suffix comes last so that a full name works too: "levels.json" is tried as
    // levels.json.json and levels.json.txt, then as it stands.
    const std::optional<std::filesystem::path> file = FirstFile(path, {".json", ".txt", ""});
    if (!file) {
        LogMissing("text", path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that won't open has failbit without eofbit and ends here; an empty file gives an
    // empty string, not nullopt.
    if (!in.good() && !in.eof()) {
        Log::Error("resources: cannot read " + file->string());
        return std::nullopt;
    }
    return text.str();
}

// The nearest fit comes first, but any variant beats none: at scale 2 with only the @3x file
// present, that one is returned. A scale of 2.5 starts at @2x.
std::optional<std::filesystem::path> Resources::ImageFile(const std::string& path, float scale) {
    if (path.empty() || !CheckPath(path)) return std::nullopt;
    std::optional<std::filesystem::path> file;
    if (scale >= 3.0f) {
        file = FirstFile(path, {"@3x.png", "@2x.png", ".png"});
    } else if (scale >= 2.0f) {
        file = FirstFile(path, {"@2x.png", ".png", "@3x.png"});
    } else {
        file = FirstFile(path, {".png", "@2x.png", "@3x.png"});
    }
    if (!file) LogMissing("image", path);
    return file;
}

std::optional<std::filesystem::path> Resources::AudioFile(const std::string& path) {
    if (path.empty() || !CheckPath(path)) return std::nullopt;
    std::optional<std::filesystem::path> file = FirstFile(path, {".wav", ".ogg"});
    if (!file) LogMissing("sound", path);
    return file;
}

std::optional<std::filesystem::path> Resources::FontFile(const std::string& name) {
    // A name with a slash is turned away before CheckPath, so without a log line.
    if (name.empty() || name.find('/') != std::string::npos || !CheckPath(name)) return std::nullopt;
    std::optional<std::filesystem::path> file = FirstFile("Fonts/" + name, {".ttf"});
    if (!file) LogMissing("font", name);
    return file;
}

bool Resources::Exists(const std::string& path) {
    // Asks IsValidPath rather than CheckPath, so probing for a file logs nothing.
    if (!IsValidPath(path)) return false;
    std::error_code error;
    // Matches the path exactly as given, so folders and full file names count.
    if (!path.empty() && std::filesystem::exists(Root() / path, error)) return true;
    return FirstFile(path, {".json", ".txt", ".png", "@2x.png", "@3x.png", ".wav", ".ogg", ".ttf"})
        .has_value();
}

std::vector<std::string> Resources::List(const std::string& folder) {
    if (!CheckPath(folder)) return {};
    const std::filesystem::path dir = Root() / folder;
    std::error_code error;
    std::set<std::string> names;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        // Folders keep their whole name, dots included; files lose their last extension.
        if (!entry.is_directory(error)) {
            name = entry.path().stem().string();
            for (const char* variant : {"@2x", "@3x"}) {
                const std::string v(variant);
                // The strict size test keeps a file named just "@2x.png" from ending up with an
                // empty name.
                if (name.size() > v.size() && name.compare(name.size() - v.size(), v.size(), v) == 0) {
                    name.resize(name.size() - v.size());
                }
            }
        }
        names.insert(name);
    }
    // An existing but empty folder sets no error and isn't logged; an error partway returns the
    // names gathered so far.
    if (error && names.empty()) LogMissing("folder", folder);
    return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace engine
