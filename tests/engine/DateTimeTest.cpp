// Local date and time: calendar facts, month arithmetic with clamped days, text round trips and
// rejected texts, and the test override of now.
#include <gtest/gtest.h>

#include "engine/DateTime.h"

namespace engine {
namespace {

// Unwraps the result of Make, so pass only dates that Make accepts. Leaving out the time gives
// midnight, which is what the date-only comparisons rely on.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::Make(y, mo, d, h, mi, s).value();
}

TEST(DateTimeTest, WeekdaysAndDaysOfTheYear) {
    struct Case {
        DateTime date;
        const char* weekday;
        int dayOfYear;
    };
    // The dates straddle leap days: 1 March is day 31 + 28 + 1 = 60 in 2023 and day 61 in 2024.
    // 2100 is divisible by 100 but not by 400, so its 1 March is day 60 again.
    const Case cases[] = {
        {At(1, 1, 1), "Monday", 1},           {At(1970, 1, 1), "Thursday", 1},
        {At(2000, 1, 1), "Saturday", 1},      {At(2000, 12, 31), "Sunday", 366},
        {At(2023, 3, 1), "Wednesday", 60},    {At(2024, 2, 29), "Thursday", 60},
        {At(2024, 3, 1), "Friday", 61},       {At(2024, 12, 31), "Tuesday", 366},
        {At(2026, 12, 23), "Wednesday", 357}, {At(2100, 3, 1), "Monday", 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.WeekdayName(), c.weekday) << c.date.ToText();
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear) << c.date.ToText();
    }
    EXPECT_EQ(At(2024, 2, 29).DayOfWeek(), Weekday::Thursday);
}

TEST(DateTimeTest, DaysInMonthFollowsTheLeapYearRules) {
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // A month out of range gives 0 days instead of an error.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeTest, AddingMonthsClampsTheDayAndKeepsTheTime) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    // The day is clamped against the month finally reached, after the year has carried. From 31
    // May 2024, 13 months back is April 2023, which has 30 days, so the 31st becomes the 30th.
    const Case cases[] = {
        {At(2024, 1, 31, 10, 5, 7), 1, At(2024, 2, 29, 10, 5, 7)},
        {At(2023, 1, 31), 1, At(2023, 2, 28)},
        {At(2024, 3, 31), -1, At(2024, 2, 29)},
        {At(2024, 12, 15), 1, At(2025, 1, 15)},
        {At(2024, 1, 15), -1, At(2023, 12, 15)},
        {At(2024, 2, 29), 24, At(2026, 2, 28)},
        {At(2024, 5, 31), -13, At(2023, 4, 30)},
        {At(2024, 5, 31), 0, At(2024, 5, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToText() << " + " << c.months;
}

TEST(DateTimeTest, AddingDaysAndSecondsCrossesMonthsAndYears) {
    EXPECT_EQ(At(2024, 2, 28, 8).AddDays(1), At(2024, 2, 29, 8));
    EXPECT_EQ(At(2024, 2, 28).AddDays(2), At(2024, 3, 1));
    EXPECT_EQ(At(2023, 12, 31).AddDays(1), At(2024, 1, 1));
    // 2024 is a leap year, so 366 days back from 1 January 2025 is exactly its first day.
    EXPECT_EQ(At(2025, 1, 1).AddDays(-366), At(2024, 1, 1));
    EXPECT_EQ(At(2023, 12, 31, 23, 59, 59).AddSeconds(1), At(2024, 1, 1));
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(-1), At(2023, 12, 31, 23, 59, 59));
    EXPECT_EQ(At(2024, 3, 1).DayNumber() - At(2024, 2, 1).DayNumber(), 29);
}

TEST(DateTimeTest, TextsRoundTripForEveryDayOverYears) {
    DateTime t = At(2019, 12, 25, 13, 7, 9);
    // 3000 days run into March 2028 and so pass the leap days of 2020, 2024 and 2028. The
    // assertions stop at the first bad day instead of repeating one fault thousands of times.
    for (int i = 0; i < 3000; ++i, t = t.AddDays(1)) {
        ASSERT_EQ(DateTime::Parse(t.ToText()), t) << t.ToText();
        // The date text drops the time, so it parses back to midnight and is compared with Date(),
        // not with t.
        ASSERT_EQ(DateTime::Parse(t.ToDateText()), t.Date()) << t.ToDateText();
        ASSERT_EQ(t.AddDays(1).DayNumber(), t.DayNumber() + 1);
    }
    EXPECT_EQ(At(2026, 3, 1, 9, 5, 0).ToText(), "2026-03-01 09:05:00");
    EXPECT_EQ(At(2026, 3, 1).ToDateText(), "2026-03-01");
}

TEST(DateTimeTest, ParseRejectsGarbageAndImpossibleDates) {
    // Fields have a fixed width and the whole text must match: a missing digit, missing seconds or
    // a blank at either end is refused. "+024" has the right length, but a lenient number parser
    // would take the sign.
    for (const char* text :
         {"", "garbage", "2024-02-30", "2023-02-29", "2024-13-01", "2024-00-10", "2024-1-01", "0000-01-01",
          "2024-01-01 24:00:00", "2024-01-01 10:60:00", "2024-01-01T10:00:00", "2024-01-01 10:00",
          " 2024-01-01", "2024-01-01 ", "2024/01/01", "+024-01-01"}) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
    }
    EXPECT_EQ(DateTime::Parse("2024-02-29"), At(2024, 2, 29));
}

TEST(DateTimeTest, NowCanBePinnedAndTodayIsItsMidnight) {
    DateTime::SetNowOverride(At(2026, 12, 23, 18, 30, 15));
    EXPECT_EQ(DateTime::Now(), At(2026, 12, 23, 18, 30, 15));
    EXPECT_EQ(DateTime::Today(), At(2026, 12, 23));
    // The pin must be lifted before the real clock is read. The year check below needs a machine
    // whose clock is set to 2024 or later.
    DateTime::SetNowOverride(std::nullopt);
    const DateTime now = DateTime::Now();
    EXPECT_GE(now.Year(), 2024);
    EXPECT_LE(DateTime::Today(), now);
    EXPECT_LT(At(2026, 1, 1), At(2026, 1, 1, 0, 0, 1));
    // The date outranks the time of day: 23:00 on 31 December is earlier than midnight on 1
    // January.
    EXPECT_LT(At(2025, 12, 31, 23), At(2026, 1, 1));
}

}  // namespace
}  // namespace engine
