// The game's preference store instance. Calls before Open are served from memory; the first such
// call says so in the log, once.
#include "engine/Prefs.h"

#include "engine/DataPaths.h"
#include "engine/EngineContext.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Forwards static preference calls to one PreferenceStore held by the current EngineContext, next
// to flags about its opening. Key reads and writes go through Used(), which may first log the
// early-use line; Open, Close, Store and Tick use State() directly and never log it. Open records
// whether the file is writable, and TakeCannotSaveNotice hands that out once.
struct PrefsState {
    PreferenceStore store;
    bool opened = false;
    bool warned = false;
    bool cannotSaveNoticeDue = false;  // the last Open could not open the store for writing
};

PrefsState& State() {
    return EngineContext::Current().Get<PrefsState>();
}

PreferenceStore& Used() {
    PrefsState& s = State();
    // Nothing resets warned, so use after Close logs this line only if it has not appeared before.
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
    const bool writable = s.store.Open(dir);
    // Each Open overwrites the flag, so a later writable one withdraws a notice not yet taken.
    s.cannotSaveNoticeDue = !writable;
    return writable;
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
bool Prefs::SetInt(const std::string& key, int value) {
    return Used().SetInt(key, value);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Used().GetFloat(key, defaultValue);
}
bool Prefs::SetFloat(const std::string& key, float value) {
    return Used().SetFloat(key, value);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Used().GetString(key, defaultValue);
}
bool Prefs::SetString(const std::string& key, const std::string& value) {
    return Used().SetString(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Used().HasKey(key);
}
bool Prefs::DeleteKey(const std::string& key) {
    return Used().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Used().DeleteAll();
}
bool Prefs::Apply(const PreferenceStore::Batch& batch) {
    return Used().Apply(batch);
}
bool Prefs::TakeCannotSaveNotice() {
    PrefsState& s = State();
    const bool due = s.cannotSaveNoticeDue;
    // After a failed Open the first call returns true and the next false, until another Open
    // fails.
    s.cannotSaveNoticeDue = false;
    return due;
}
void Prefs::Tick(double now) {
    // Cheap to call every frame: the store returns at once without a database or pending writes.
    State().store.Tick(now);
}

}  // namespace engine
