// The game's one preference store behind static calls, the way game code reaches it:
//   Prefs::SetInt("CurentLevel", 3);  int level = Prefs::GetInt("CurentLevel", 1);
// Open(dir) binds it to dir/prefs.sqlite3 (start-up does this with the data directory). Before
// Open, or when the database cannot be opened, it works in memory and says so once in the log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"

namespace engine {

class Prefs {
public:
    static bool Open(const std::filesystem::path& dir);
    // Opens the store in DataPaths::Directory().
    static bool Open();
    static void Close();
    static PreferenceStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static std::optional<PrefType> TypeOf(const std::string& key);
    static std::vector<std::string> Keys();
    // Writes are durable as they happen; kept so callers can mark the points where they expect it.
    static void Save() {}
};

}  // namespace engine
