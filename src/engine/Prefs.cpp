// The game's preference store instance. Calls before Open are served from memory; the first such
// call says so in the log, once.
#include "engine/Prefs.h"

#include "engine/DataPaths.h"
#include "engine/EngineContext.h"
#include "engine/Log.h"

namespace engine {
namespace {
struct PrefsState {
    PreferenceStore store;
    bool opened = false;
    bool warned = false;
};

PrefsState& State() {
    return EngineContext::Current().Get<PrefsState>();
}

PreferenceStore& Used() {
    PrefsState& s = State();
    if (!s.opened && !s.warned) {
        s.warned = true;
        Log::Info("prefs: used before the store was opened; values are kept in memory until then");
    }
    return s.store;
}
}  // namespace

bool Prefs::Open(const std::filesystem::path& dir) {
    PrefsState& s = State();
    s.opened = true;  // a failed open has logged its own line
    return s.store.Open(dir);
}

bool Prefs::Open() {
    return Open(DataPaths::Directory());
}

void Prefs::Close() {
    State().store.Close();
    State().opened = false;
}

PreferenceStore& Prefs::Store() {
    return State().store;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Used().GetInt(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) {
    Used().SetInt(key, value);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Used().GetFloat(key, defaultValue);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Used().SetFloat(key, value);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Used().GetString(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Used().SetString(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Used().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Used().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Used().DeleteAll();
}

}  // namespace engine
