// The solved-day store "DailyData": what counts as solved, the month's count, the stored text
// written whole after each record and read back, a damaged text that gives an empty store and is
// only replaced by the next record, and the store's size after ten years of daily wins.
#include <gtest/gtest.h>

#include <string>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "progress/DailyEventStore.h"

namespace {

class DailyEventStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
    void TearDown() override { engine::Prefs::DeleteAll(); }
    static DailyEventStore::EventObj Won(int score) { return {"", true, score}; }
};

TEST_F(DailyEventStoreTest, ADayIsSolvedByItsFirstRecordAndAMonthCountsItsDays) {
    DailyEventStore store;
    store.addEvent(2024, 3, 15, Won(5230));
    store.addEvent(2024, 3, 15, Won(6000));  // a second win of the day: one day still
    store.addEvent(2024, 3, 16, {"", false, 0});
    store.addEvent(2024, 4, 1, Won(10));
    EXPECT_TRUE(store.CheckUnlockEvent(2024, 3, 15));
    EXPECT_FALSE(store.CheckUnlockEvent(2024, 3, 16));  // its first record is not a win
    EXPECT_FALSE(store.CheckUnlockEvent(2024, 3, 17));
    EXPECT_FALSE(store.CheckUnlockEvent(2023, 3, 15));
    EXPECT_EQ(store.GetNumberEventMonth(2024, 3), 2);
    EXPECT_EQ(store.GetNumberEventMonth(2024, 4), 1);
    EXPECT_EQ(store.GetNumberEventMonth(2024, 5), 0);
    EXPECT_EQ(store.GetNumberEventMonth(2025, 3), 0);
    EXPECT_EQ(store.getEventList(2024, 3, 15).size(), 2u);

    // Written whole after each record, in the stored form, and read back the same.
    EXPECT_EQ(engine::Prefs::GetString(DailyEventStore::kKey),
              "{\"2024\":{\"3\":{\"15\":[{\"mapID\":\"\",\"isFinish\":true,\"score\":5230},"
              "{\"mapID\":\"\",\"isFinish\":true,\"score\":6000}],\"16\":[{\"mapID\":\"\",\"isFinish\":"
              "false,\"score\":0}]},\"4\":{\"1\":[{\"mapID\":\"\",\"isFinish\":true,\"score\":10}]}}}");
    DailyEventStore read;
    read.Load();
    EXPECT_EQ(read.ToText(), store.ToText());
    EXPECT_TRUE(read.CheckUnlockEvent(2024, 4, 1));
}

TEST_F(DailyEventStoreTest, ADamagedTextGivesAnEmptyStoreAndStaysUntilTheNextRecord) {
    const char* damaged[] = {
        "not json",
        "{\"2024\":{\"3\":{\"15\":[{\"mapID\":\"\",\"isFinish\":true,",  // cut short
        "[1,2,3]",
        "{\"2024\":5}",
        "{\"2024\":{\"3\":{\"15\":{\"isFinish\":true}}}}",       // a day that is not a list
        "{\"2024\":{\"3\":{\"15\":[{\"isFinish\":\"yes\"}]}}}",  // a text where a bool belongs
        "{\"2024\":{\"3\":{\"15\":[{\"isFinish\":true,\"score\":2.5}]}}}",
        "{\"2024\":{\"3\":{\"15\":[{\"mapID\":7,\"isFinish\":true}]}}}",
        "{\"2024\":{\"3\":{\"14\":[{\"isFinish\":true}],\"15\":[true]}}}",  // good day, bad day
    };
    for (const char* text : damaged) {
        engine::Prefs::SetString(DailyEventStore::kKey, text);
        engine::Log::TakeLines();
        DailyEventStore store;
        store.Load();
        EXPECT_TRUE(store.events_list.empty()) << text;
        EXPECT_FALSE(store.CheckUnlockEvent(2024, 3, 14)) << text;
        EXPECT_FALSE(engine::Log::TakeLines().empty()) << "no log line for " << text;
        EXPECT_EQ(engine::Prefs::GetString(DailyEventStore::kKey), text);

        store.addEvent(2026, 3, 1, Won(900));
        EXPECT_EQ(engine::Prefs::GetString(DailyEventStore::kKey),
                  "{\"2026\":{\"3\":{\"1\":[{\"mapID\":\"\",\"isFinish\":true,\"score\":900}]}}}")
            << text;
    }
}

TEST_F(DailyEventStoreTest, TenYearsOfDailyWinsStayUnderHalfAMegabyte) {
    // Each day won twice (the reward and the win dialog each add a record), scores of 5 digits.
    DailyEventStore store;
    engine::DateTime day = engine::DateTime::Make(2026, 1, 1).value();
    for (int i = 0; i < 3653; ++i, day = day.AddDays(1)) {
        auto& list = store.events_list[std::to_string(day.Year())][std::to_string(day.Month())]
                                      [std::to_string(day.Day())];
        list.push_back(Won(12345));
        list.push_back(Won(12345));
    }
    const size_t size = store.ToText().size();
    RecordProperty("bytes", static_cast<int>(size));
    EXPECT_LT(size, 512u * 1024u) << size;
}

}  // namespace
