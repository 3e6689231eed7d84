// Calendar arithmetic on the proleptic Gregorian calendar through a day count (days since
// 0001-01-01, a Monday), with Howard Hinnant's civil-date conversions.
#include "engine/DateTime.h"

#include <cstdio>

#include "engine/LocalClock.h"

namespace engine {
namespace {

// Days since 1970-01-01 of a civil date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of a counted year.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years. Subtracting 399 first makes the truncating division round down for
    // negative years: y = -1 gives era -1, and yoe stays within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month. For
    // May 1st, month 2 gives 308 / 5 = 61, which is March's 31 plus April's 30.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01, which
    // therefore comes out as 0.
    return era * 146097 + doe - 719468;
}

// The value is -719162; subtracting it moves day 0 from 1970-01-01 to 0001-01-01.
const int64_t kDayOne = DaysFromCivil(1, 1, 1);

// C++ division truncates toward zero, while going back past a boundary needs the lower quotient:
// FloorDiv(-1, 86400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && ((a < 0) != (b < 0))) ? 1 : 0);
}

// Reads exactly count characters with no bounds check, so the caller must have checked the length.
// Signs and spaces fail as well.
bool Digits(const std::string& text, size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    DateTime t;
    t.year_ = year;
    t.month_ = month;
    t.day_ = day;
    t.hour_ = hour;
    t.minute_ = minute;
    t.second_ = second;
    return t;
}

DateTime DateTime::Now() {
    return LocalClock::Now();
}

DateTime DateTime::Today() {
    return Now().Date();
}

void DateTime::SetNowOverride(std::optional<DateTime> now) {
    LocalClock::Pin(now);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year_, month_, day_) - DaysFromCivil(year_, 1, 1)) + 1;
}

Weekday DateTime::DayOfWeek() const {
    // Day 0 is a Monday but Weekday starts at Sunday, hence the + 1: day 6 gives 7 % 7 = 0,
    // Sunday.
    return static_cast<Weekday>((DayNumber() + 1) % 7);
}

const char* DateTime::WeekdayName(Weekday day) {
    static constexpr const char* kNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
    const int index = static_cast<int>(day);
    return index >= 0 && index < 7 ? kNames[index] : "";
}

std::string DateTime::WeekdayName() const {
    return WeekdayName(DayOfWeek());
}

DateTime DateTime::Date() const {
    DateTime t = *this;
    t.hour_ = t.minute_ = t.second_ = 0;
    return t;
}

int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year_, month_, day_) - kDayOne;
}

int64_t DateTime::TotalSeconds() const {
    // DayNumber is 64-bit, which widens the whole sum; seconds up to year 9999 do not fit in 32
    // bits.
    return DayNumber() * 86400 + hour_ * 3600 + minute_ * 60 + second_;
}

DateTime DateTime::FromDayNumber(int64_t dayNumber) {
    // Inverse of DaysFromCivil.
    const int64_t z = dayNumber + kDayOne + 719468;
    // Rounds down for negative z in the same way as the era in DaysFromCivil.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365, so the last day of a leap year does
    // not spill into the next. Traced for day number 0: z = 306, era 0, yoe 0, doy 306, mp 10,
    // which gives day 1, month 1 and year 0 + 1.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    DateTime t;
    t.year_ = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    t.month_ = m;
    t.day_ = d;
    return t;
}

DateTime DateTime::AddDays(int days) const {
    DateTime t = FromDayNumber(DayNumber() + days);
    t.hour_ = hour_;
    t.minute_ = minute_;
    t.second_ = second_;
    return t;
}

DateTime DateTime::AddMonths(int months) const {
    // Months are counted from zero so that division splits them cleanly. 2023-11 plus 3 months is
    // 2023 * 12 + 10 + 3 = 24289, which is year 2024, remainder 1: February.
    const int64_t total = static_cast<int64_t>(year_) * 12 + (month_ - 1) + months;
    DateTime t = *this;
    t.year_ = static_cast<int>(FloorDiv(total, 12));
    t.month_ = static_cast<int>(total - FloorDiv(total, 12) * 12) + 1;
    const int last = DaysInMonth(t.year_, t.month_);
    // The days cut off here do not come back: January 31st plus one month twice ends on the 28th
    // or 29th of March, whereas adding two months at once gives the 31st.
    if (t.day_ > last) t.day_ = last;
    return t;
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    const int64_t total = TotalSeconds() + seconds;
    // Rounding down keeps rest within 0..86399. One second before midnight of day n is day n - 1
    // with rest 86399, or 23:59:59.
    const int64_t days = FloorDiv(total, 86400);
    const int64_t rest = total - days * 86400;
    DateTime t = FromDayNumber(days);
    t.hour_ = static_cast<int>(rest / 3600);
    t.minute_ = static_cast<int>(rest / 60 % 60);
    t.second_ = static_cast<int>(rest % 60);
    return t;
}

std::string DateTime::ToText() const {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year_, month_, day_, hour_, minute_,
                  second_);
    return text;
}

std::string DateTime::ToDateText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year_, month_, day_);
    return text;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    // The length is settled first, since the checks below index the text directly.
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d)) {
        return std::nullopt;
    }
    // A date-only text skips this block, leaving the time at midnight.
    if (text.size() == 19 && (text[10] != ' ' || !Digits(text, 11, 2, h) || text[13] != ':' ||
                              !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))) {
        return std::nullopt;
    }
    // Only the shape has been checked so far; Make turns down values such as 2023-02-30.
    return Make(y, mo, d, h, mi, s);
}

}  // namespace engine
