// The "DailyData" store: strict reading (the whole text or nothing), whole writes.
#include "progress/DailyEventStore.h"

#include "engine/EngineContext.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

// The flag tells a calendar not read yet from one that was read and turned out empty, since both
// have an empty events_list.
struct SharedStore {
    DailyEventStore store;
    bool loaded = false;
};

std::string Key(int number) {
    // Plain decimal without padding: March is "3", not "03". Writing and lookup both go through
    // here, so a stored "03" would load but never be found.
    return std::to_string(number);
}

// Reads one record; false when a member has the wrong type.
bool ReadEvent(const engine::Json& j, DailyEventStore::EventObj& ev) {
    // A missing member keeps its default and an unknown one is ignored; only a wrong type rejects
    // the record, and with it the whole text.
    if (!j.is_object()) return false;
    if (auto it = j.find("mapID"); it != j.end()) {
        if (!it->is_string()) return false;
        ev.mapID = it->get<std::string>();
    }
    if (auto it = j.find("isFinish"); it != j.end()) {
        if (!it->is_boolean()) return false;
        ev.isFinish = it->get<bool>();
    }
    if (auto it = j.find("score"); it != j.end()) {
        if (!it->is_number_integer()) return false;
        ev.score = it->get<int>();
    }
    return true;
}

// The output is filled while reading, so after a false return it may hold part of the calendar and
// must be dropped.
bool ReadYears(const engine::Json& j, DailyEventStore::Years& years) {
    if (!j.is_object()) return false;
    for (const auto& [year, months] : j.items()) {
        if (!months.is_object()) return false;
        for (const auto& [month, days] : months.items()) {
            if (!days.is_object()) return false;
            for (const auto& [day, list] : days.items()) {
                if (!list.is_array()) return false;
                // The day is created before its records are read, so a stored empty array still
                // leaves a day behind, which GetNumberEventMonth counts.
                DailyEventStore::DayList& out = years[year][month][day];
                for (const engine::Json& item : list) {
                    DailyEventStore::EventObj ev;
                    if (!ReadEvent(item, ev)) return false;
                    out.push_back(ev);
                }
            }
        }
    }
    return true;
}

}  // namespace

DailyEventStore& DailyEventStore::Shared() {
    SharedStore& shared = engine::EngineContext::Current().Get<SharedStore>();
    if (!shared.loaded) {
        // Set before loading, so unreadable text is tried and reported once instead of on every
        // call.
        shared.loaded = true;
        shared.store.Load();
    }
    return shared.store;
}

void DailyEventStore::Load() {
    events_list.clear();
    const std::string text = engine::Prefs::GetString(kKey, "");
    if (!text.empty()) LoadText(text);
}

bool DailyEventStore::LoadText(const std::string& text) {
    events_list.clear();
    const engine::Json j = engine::Json::parse(text, nullptr, false);
    Years years;
    if (j.is_discarded() || !ReadYears(j, years)) {
        engine::Log::Warning("[Daily] the stored \"DailyData\" cannot be read; the calendar starts empty");
        return false;
    }
    // Only a fully read calendar gets here; on failure the local one is discarded and events_list
    // stays empty, as cleared above.
    events_list = std::move(years);
    return true;
}

// Each level is placed in its parent first and then filled through a reference. An empty calendar
// gives "{}", which LoadText accepts.
std::string DailyEventStore::ToText() const {
    engine::Json years = engine::Json::object();
    for (const auto& [year, months] : events_list) {
        engine::Json& y = years[year] = engine::Json::object();
        for (const auto& [month, days] : months) {
            engine::Json& m = y[month] = engine::Json::object();
            for (const auto& [day, list] : days) {
                engine::Json& d = m[day] = engine::Json::array();
                for (const EventObj& ev : list)
                    d.push_back({{"mapID", ev.mapID}, {"isFinish", ev.isFinish}, {"score", ev.score}});
            }
        }
    }
    return years.dump();
}

// Events are appended without a check for duplicates, and the whole calendar is written out again
// after each one.
void DailyEventStore::addEvent(int year, int month, int day, const EventObj& ev) {
    events_list[Key(year)][Key(month)][Key(day)].push_back(ev);
    engine::Prefs::SetString(kKey, ToText());
}

// Uses find at each level rather than indexing, which would create the missing entries; an unknown
// date gives an empty list.
DailyEventStore::DayList DailyEventStore::getEventList(int year, int month, int day) const {
    auto y = events_list.find(Key(year));
    if (y == events_list.end()) return {};
    auto m = y->second.find(Key(month));
    if (m == y->second.end()) return {};
    auto d = m->second.find(Key(day));
    return d == m->second.end() ? DayList{} : d->second;
}

// The day's first event alone decides: an unfinished one followed by a finished one still gives
// false.
bool DailyEventStore::CheckUnlockEvent(int year, int month, int day) const {
    const DayList list = getEventList(year, month, day);
    return !list.empty() && list.front().isFinish;
}

// Counts days, not events: two events on day 3 and one on day 7 give 2.
int DailyEventStore::GetNumberEventMonth(int year, int month) const {
    auto y = events_list.find(Key(year));
    if (y == events_list.end()) return 0;
    auto m = y->second.find(Key(month));
    return m == y->second.end() ? 0 : static_cast<int>(m->second.size());
}
