// Calendar date-times, time spans and the wall clock. The game stores local stamps as "MM/dd/yyyy HH:mm:ss"
// texts; Clock is the only place in the engine that reads the system clock, and tests can set it.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime;

// A signed length of time in whole seconds.
class TimeSpan {
public:
    constexpr TimeSpan() = default;

    // Counts too large for 64-bit seconds saturate.
    static TimeSpan FromSeconds(std::int64_t seconds) { return TimeSpan(seconds); }
    static TimeSpan FromMinutes(std::int64_t minutes);
    static TimeSpan FromHours(std::int64_t hours);
    static TimeSpan FromDays(std::int64_t days);

    // The whole span in the given unit, with fractions.
    double TotalSeconds() const { return static_cast<double>(seconds_); }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }

    // Components, each with the sign of the span: whole days, then hours 0-23, minutes 0-59, seconds 0-59.
    std::int64_t Days() const { return seconds_ / 86400; }
    int Hours() const { return static_cast<int>(seconds_ / 3600 % 24); }
    int Minutes() const { return static_cast<int>(seconds_ / 60 % 60); }
    int Seconds() const { return static_cast<int>(seconds_ % 60); }

    TimeSpan operator-() const;
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a + -b; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    friend DateTime operator+(DateTime time, TimeSpan span);
    constexpr explicit TimeSpan(std::int64_t seconds) : seconds_(seconds) {}

    std::int64_t seconds_ = 0;
};

// A calendar date and time of day to the second, in the proleptic Gregorian calendar, years 1 to 9999.
class DateTime {
public:
    // 01/01/0001 00:00:00, the earliest DateTime.
    constexpr DateTime() = default;
    // Parts out of range (see IsValid) are logged as an error and give 01/01/0001 00:00:00.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();

    static bool IsLeapYear(int year);
    // Days in the month, 0 for a month outside 1-12.
    static int DaysInMonth(int year, int month);
    // Year 1-9999, month 1-12, day within the month, hour 0-23, minute and second 0-59.
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(seconds_ / 3600 % 24); }
    int Minute() const { return static_cast<int>(seconds_ / 60 % 60); }
    int Second() const { return static_cast<int>(seconds_ % 60); }
    // 1 for January 1st, up to 366.
    int DayOfYear() const;
    // Midnight at the start of the same day.
    DateTime Date() const { return DateTime(seconds_ - seconds_ % 86400); }

    // Results beyond MinValue/MaxValue are logged as an error and clamped to them.
    DateTime AddSeconds(std::int64_t seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(std::int64_t minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(std::int64_t hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(std::int64_t days) const { return *this + TimeSpan::FromDays(days); }
    friend DateTime operator+(DateTime time, TimeSpan span);
    friend DateTime operator-(DateTime time, TimeSpan span) { return time + -span; }
    friend TimeSpan operator-(DateTime a, DateTime b) {
        return TimeSpan::FromSeconds(a.seconds_ - b.seconds_);
    }
    auto operator<=>(const DateTime&) const = default;

    // Exactly "MM/dd/yyyy HH:mm:ss", e.g. "03/07/2026 14:05:09".
    std::string ToString() const;
    // Reads exactly the ToString form with valid parts; anything else gives nullopt (not logged: the caller
    // knows what the text was and logs it).
    static std::optional<DateTime> TryParse(std::string_view text);

private:
    constexpr explicit DateTime(std::int64_t seconds) : seconds_(seconds) {}

    std::int64_t seconds_ = 0;  // since 01/01/0001 00:00:00
};

// The wall clock, which tests can set and move (setting is for tests on the main thread).
class Clock {
public:
    // Local time of the system clock, or the set time.
    static DateTime Now();
    // UTC time of the system clock, or the set time minus the set UTC offset.
    static DateTime UtcNow();
    // Stops the clock at a local time whose offset from UTC is utcOffset (local = UTC + utcOffset).
    static void SetNow(DateTime local, TimeSpan utcOffset = TimeSpan());
    // Moves a set clock; on the system clock this is logged as an error and ignored.
    static void Advance(TimeSpan span);
    static void Advance(std::int64_t seconds) { Advance(TimeSpan::FromSeconds(seconds)); }
    // Back to the system clock.
    static void UseSystemTime();
};

}  // namespace engine
