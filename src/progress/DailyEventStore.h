// The solved days of the daily challenge, stored under "DailyData": year text to month text to
// day text to the day's list of records, the texts plain decimal numbers ("2024", "3", "15").
// Every win of a day's deal appends a record; a day counts as solved when its first record says
// so. The store is loaded once per session and written whole after every added record; it is
// never pruned (ten years of daily wins, two records a day, come to about 340 KB of text).
//
// A stored text that is not JSON, or holds a member of the wrong type, is logged and gives an
// empty store for the session; the damaged text is left as it is until the next added record
// writes the store anew.
#pragma once

#include <map>
#include <string>
#include <vector>

class DailyEventStore {
public:
    static constexpr const char* kKey = "DailyData";

    // One record of a day (FlatCalendar::EventObj): mapID is always empty in this game.
    struct EventObj {
        std::string mapID;
        bool isFinish = false;
        int score = 0;
    };
    using DayList = std::vector<EventObj>;
    using Months = std::map<std::string, std::map<std::string, DayList>>;
    using Years = std::map<std::string, Months>;

    // The session's store (one per engine context), loaded from the preference store on first use.
    static DailyEventStore& Shared();

    // Replaces the store with the one in the preference store (empty when absent or damaged).
    void Load();
    // Replaces the store with the parsed text; false (and an empty store) when it is damaged.
    bool LoadText(const std::string& text);
    std::string ToText() const;
    void Clear() { events_list.clear(); }

    // Appends a record for the day and writes the whole store.
    void addEvent(int year, int month, int day, const EventObj& ev);
    bool CheckUnlockEvent(int year, int month, int day) const;
    DayList getEventList(int year, int month, int day) const;
    // Days of that month that have records.
    int GetNumberEventMonth(int year, int month) const;

    Years events_list;
};
