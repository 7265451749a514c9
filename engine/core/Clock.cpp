// DateTime arithmetic and text form on top of std::chrono's calendar, and the settable wall clock.
#include "engine/core/Clock.h"

#include <array>
#include <chrono>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"

namespace engine {
namespace {

namespace chr = std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;

// Day zero of every DateTime. sys_days itself counts from 1970, so code here adds or subtracts
// this day to convert between the two.
constexpr chr::sys_days kEpoch = chr::year{1} / chr::January / 1;

// The division drops the time of day: 86399 is still 1 January of year 1, 86400 is 2 January. It
// truncates toward zero, so it needs seconds >= 0, which the clamping in operator+ keeps true for
// sums.
chr::year_month_day Civil(std::int64_t seconds) {
    return chr::year_month_day{kEpoch + chr::days{seconds / kSecondsPerDay}};
}

// Needs parts that passed IsValid. 1 January of year 1 gives 0, 31 December of that year 364.
std::int64_t DaysSinceEpoch(int year, int month, int day) {
    const chr::sys_days date =
        chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::day{static_cast<unsigned>(day)};
    return (date - kEpoch).count();
}

// A tm counts years from 1900 and months from 0, so tm_year 126 with tm_mon 2 becomes March 2026.
DateTime FromTm(const std::tm& tm) {
    // tm_sec reaches 60 on a leap second, which a DateTime cannot hold.
    const int second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return DateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, second);
}

DateTime SystemTime(bool local) {
    const std::time_t now = chr::system_clock::to_time_t(chr::system_clock::now());
    std::tm tm{};
    if ((local ? localtime_r(&now, &tm) : gmtime_r(&now, &tm)) == nullptr) {
        Log::Error("Clock: the system time cannot be read; using 01/01/0001 00:00:00");
        return DateTime();
    }
    return FromTm(tm);
}

// Only the local time is stored; UtcNow derives UTC from it, so the two cannot drift apart when
// the clock is moved.
struct SetClock {
    bool active = false;
    DateTime local;
    TimeSpan utcOffset;
};

// The one state behind all Clock calls, built on first use so that it is ready even for code
// running during static initialisation.
SetClock& Fake() {
    static SetClock clock;
    return clock;
}

// Reads a fixed-width run of decimal digits; -1 when any character is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        // -1 cannot be mistaken for a parsed value, as a minus sign is refused too, and IsValid
        // rejects it for every part.
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Fills from the right and pads with zeros: 7 in two places gives "07". The value must not be
// negative, and digits beyond count are lost.
void PutDigits(char* out, int value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

TimeSpan TimeSpan::FromMinutes(std::int64_t minutes) {
    return TimeSpan(SaturatingMul<std::int64_t>(minutes, 60));
}
TimeSpan TimeSpan::FromHours(std::int64_t hours) {
    return TimeSpan(SaturatingMul<std::int64_t>(hours, 3600));
}
TimeSpan TimeSpan::FromDays(std::int64_t days) {
    return TimeSpan(SaturatingMul(days, kSecondsPerDay));
}

// The smallest 64-bit value has no positive counterpart and negating it would overflow, so it
// becomes the largest value, one second short of the exact result.
TimeSpan TimeSpan::operator-() const {
    return TimeSpan(seconds_ == std::numeric_limits<std::int64_t>::min()
                        ? std::numeric_limits<std::int64_t>::max()
                        : -seconds_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return TimeSpan(SaturatingAdd(a.seconds_, b.seconds_));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValid(year, month, day, hour, minute, second)) {
        Log::Error("DateTime: invalid parts " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second) + "; using 01/01/0001 00:00:00");
        // seconds_ keeps its initial 0, which is the date named in the message.
        return;
    }
    // For example, 01/02/0001 01:01:01 is 1 * 86400 + 3600 + 60 + 1 = 90061. The day count is
    // 64-bit, so the product does not overflow an int.
    seconds_ = DaysSinceEpoch(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

// The start of the day after 12/31/9999 less one second, hence 23:59:59 on the last day.
DateTime DateTime::MaxValue() {
    return DateTime((DaysSinceEpoch(9999, 12, 31) + 1) * kSecondsPerDay - 1);
}

bool DateTime::IsLeapYear(int year) {
    return chr::year{year}.is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
    // Must come first: chrono leaves the last day of an invalid month unspecified. The 0 also
    // makes IsValid refuse every day of such a month, so it has no month test of its own.
    if (month < 1 || month > 12) return 0;
    const chr::year_month_day_last last{chr::year{year},
                                        chr::month_day_last{chr::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
           hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

int DateTime::Year() const {
    return static_cast<int>(Civil(seconds_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(seconds_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(seconds_).day()));
}

// Whole days up to this date less those up to 1 January, plus one: 1 March gives 31 + 28 + 1 = 60,
// or 61 in a leap year.
int DateTime::DayOfYear() const {
    return static_cast<int>(seconds_ / kSecondsPerDay - DaysSinceEpoch(Year(), 1, 1)) + 1;
}

// Every Add method and the subtraction of a span end up here. The saturating sum cannot wrap
// round, so a huge span still lands outside the limits and is caught.
DateTime operator+(DateTime time, TimeSpan span) {
    const std::int64_t result = SaturatingAdd(time.seconds_, span.seconds_);
    if (result < DateTime::MinValue().seconds_ || result > DateTime::MaxValue().seconds_) {
        // The result is known to be out of range here, so its sign alone tells which limit was
        // passed.
        const DateTime limit = result < 0 ? DateTime::MinValue() : DateTime::MaxValue();
        Log::Error("DateTime: " + time.ToString() + " moved by " + std::to_string(span.seconds_) +
                   " s leaves years 1-9999; using " + limit.ToString());
        return limit;
    }
    return DateTime(result);
}

std::string DateTime::ToString() const {
    const chr::year_month_day date = Civil(seconds_);
    // The separators stay in place while the digits are overwritten at offsets 0, 3, 6, 11, 14 and
    // 17, the same ones TryParse reads.
    std::array<char, 19> text{'0', '0', '/', '0', '0', '/', '0', '0', '0', '0',
                              ' ', '0', '0', ':', '0', '0', ':', '0', '0'};
    PutDigits(&text[0], static_cast<int>(static_cast<unsigned>(date.month())), 2);
    PutDigits(&text[3], static_cast<int>(static_cast<unsigned>(date.day())), 2);
    PutDigits(&text[6], static_cast<int>(date.year()), 4);
    PutDigits(&text[11], Hour(), 2);
    PutDigits(&text[14], Minute(), 2);
    PutDigits(&text[17], Second(), 2);
    return std::string(text.data(), text.size());
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    // The length is tested first, so the fixed offsets below all lie inside the text.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const int month = Digits(text, 0, 2);
    const int day = Digits(text, 3, 2);
    const int year = Digits(text, 6, 4);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // Checked before constructing because the constructor would log an error and return year 1.
    // "02/30/2026 00:00:00" ends here, as that February has 28 days.
    if (!IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

DateTime Clock::Now() {
    return Fake().active ? Fake().local : SystemTime(true);
}

// A set local time of 14:00 with an offset of +2 hours gives 12:00.
DateTime Clock::UtcNow() {
    return Fake().active ? Fake().local - Fake().utcOffset : SystemTime(false);
}

// Replaces the whole state, so nothing of an earlier set time or offset remains.
void Clock::SetNow(DateTime local, TimeSpan utcOffset) {
    Fake() = SetClock{true, local, utcOffset};
}

void Clock::Advance(TimeSpan span) {
    if (!Fake().active) {
        Log::Error("Clock: Advance on the system clock is ignored; SetNow first");
        return;
    }
    // The offset is untouched, so Now and UtcNow move by the same amount. A negative span moves
    // the clock back, and the sum is clamped to the DateTime limits.
    Fake().local = Fake().local + span;
}

void Clock::UseSystemTime() {
    Fake() = SetClock{};
}

}  // namespace engine
