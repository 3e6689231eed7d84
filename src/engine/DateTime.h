// Local calendar date and time to the second, as the game's daily challenge, missions and
// notifications use it. Now() reads the local clock service (engine/LocalClock.h). Texts are
// "yyyy-MM-dd HH:mm:ss" and the date-only "yyyy-MM-dd"; Parse accepts both and nothing else.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class Weekday {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

class DateTime {
public:
    // 0001-01-01 00:00:00.
    DateTime() = default;
    // A checked moment: nullopt for impossible dates or times (Feb 30, hour 24, year 0).
    static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                        int second = 0);

    // The local clock service's moment (engine/LocalClock.h).
    static DateTime Now();
    // Now() at midnight.
    static DateTime Today();
    // Pins Now() (LocalClock::Pin); nullopt returns to the platform's clock.
    static void SetNowOverride(std::optional<DateTime> now);

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    // 1 for January 1st, up to 366.
    int DayOfYear() const;
    Weekday DayOfWeek() const;
    // "Monday", "Tuesday", ...
    std::string WeekdayName() const;
    static const char* WeekdayName(Weekday day);
    // The same day at midnight.
    DateTime Date() const;

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    DateTime AddDays(int days) const;
    // Keeps the day of the month when it exists, else the month's last day (Jan 31 + 1 = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddSeconds(int64_t seconds) const;
    // Days since 0001-01-01 (a day count for differences between dates).
    int64_t DayNumber() const;
    // Seconds since 0001-01-01 00:00:00.
    int64_t TotalSeconds() const;

    std::string ToText() const;
    std::string ToDateText() const;
    static std::optional<DateTime> Parse(const std::string& text);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    static DateTime FromDayNumber(int64_t dayNumber);

    int year_ = 1;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
};

}  // namespace engine
