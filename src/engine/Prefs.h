// The game's one preference store behind static calls, the way game code reaches it:
//   Prefs::SetInt("CurentLevel", 3);  int level = Prefs::GetInt("CurentLevel", 1);
// Open(dir) binds it to dir/prefs.sqlite3 (start-up does this with the data directory). Before
// Open, or when the database cannot be opened, it works in memory and says so once in the log.
// Writes the disk refuses stay in memory and are retried from the frame loop (Tick).
#pragma once

#include <filesystem>
#include <string>

#include "engine/PreferenceStore.h"

namespace engine {

class Prefs {
public:
    static bool Open(const std::filesystem::path& dir);
    // Opens the store in DataPaths::Directory().
    static bool Open();
    static void Close();
    static PreferenceStore& Store();

    // The setters return true when the value reached the file; otherwise it is kept in memory,
    // used from there and retried (see PreferenceStore).
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static void DeleteAll();
    // Several keys that belong together (one record), written in one transaction.
    static bool Apply(const PreferenceStore::Batch& batch);
    // True once after an Open that could not open the store for writing, so the game tells
    // the player a single time that progress cannot be saved.
    static bool TakeCannotSaveNotice();
    // The frame loop's call: retries pending writes on the game clock, with back-off.
    static void Tick(double now);
};

}  // namespace engine
