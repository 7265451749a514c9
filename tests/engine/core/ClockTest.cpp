/*
 * Checks the engine's calendar times, the spans between them and its settable clock, using fixed
 * dates whose results can be worked out by hand. The fixture collects error messages, so a test
 * can tell a refusal that is logged from one that is only returned: parsing bad text gives an
 * empty optional in silence, while invalid parts and out-of-range arithmetic log and fall back to
 * a limit. Clock and log are process-wide, so both are put back after each test. The last two
 * tests cover the clock's two modes, set by hand and following the system.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so it must not outlive the fixture; the Reset in TearDown takes
        // it out before errors is destroyed.
        Log::SetSink([this](LogLevel level, std::string_view m) {
            // Lower levels are dropped, so the counts checked below are of errors alone. The view
            // is copied into a string because the text has to last until the test reads it.
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        Clock::UseSystemTime();
        Log::Reset();
    }

    std::vector<std::string> errors;
};

TEST_F(ClockTest, ParsesExactlyTheStoredForm) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Valid rows sit on the ends of the ranges and invalid ones just past them: 23:59:59 parses,
    // while hour 24, minute 60 and second 60 do not. The later rows keep sensible numbers but
    // change the form, with other separators, missing zeros, signs, or extra text before or after.
    const Case cases[] = {
        {"03/07/2026 14:05:09", true},   {"01/01/0001 00:00:00", true},
        {"12/31/9999 23:59:59", true},   {"02/29/2024 12:00:00", true},  // leap year
        {"02/29/2000 12:00:00", true},                                   // divisible by 400
        {"02/29/2023 12:00:00", false},                                  // not a leap year
        {"02/29/1900 12:00:00", false},                                  // century, not a leap year
        {"04/31/2026 10:00:00", false},  {"04/30/2026 10:00:00", true},
        {"01/32/2026 10:00:00", false},  {"13/01/2026 10:00:00", false},
        {"00/10/2026 10:00:00", false},  {"10/00/2026 10:00:00", false},
        {"01/01/0000 10:00:00", false},  {"01/01/2026 24:00:00", false},
        {"01/01/2026 23:60:00", false},  {"01/01/2026 23:59:60", false},
        {"03-07-2026 14:05:09", false},  {"03/07/2026T14:05:09", false},
        {"03/07/2026 14.05.09", false},  {"3/7/2026 14:05:09", false},
        {"03/07/2026 4:05:09", false},   {"03/07/26 14:05:09", false},
        {"03/07/2026 14:05:09Z", false}, {" 03/07/2026 14:05:09", false},
        {"03/07/2026 14:05", false},     {"+3/07/2026 14:05:09", false},
        {"03/07/2026 14:05:-9", false},  {"", false},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> parsed = DateTime::TryParse(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << '"' << c.text << '"';
        // Accepted text has to come back character for character, so parsing and printing share
        // one form. Refused text has no value to print.
        if (parsed) {
            EXPECT_EQ(parsed->ToString(), c.text);
        }
    }
    EXPECT_TRUE(errors.empty()) << "parsing does not log";
}

TEST_F(ClockTest, PartsComeBackAndTextIsZeroPadded) {
    const DateTime t = *DateTime::TryParse("03/07/2026 14:05:09");
    EXPECT_EQ(t, DateTime(2026, 3, 7, 14, 5, 9));
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 7);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
    // The year is padded to four digits like the other parts to two: year 7 prints as 0007, which
    // keeps the text in the form TryParse accepts.
    EXPECT_EQ(DateTime(7, 1, 2, 3, 4, 5).ToString(), "01/02/0007 03:04:05");
    // A default DateTime is the earliest time, the same value the tests below expect for invalid
    // parts.
    EXPECT_EQ(DateTime().ToString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToString(), "12/31/9999 23:59:59");
}

TEST_F(ClockTest, InvalidPartsGiveTheEarliestTimeAndAnError) {
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime());
    EXPECT_EQ(DateTime(2026, 1, 1, 25), DateTime());
    // One error for each of the two bad constructions; the default DateTime() they are compared
    // with logs nothing. The assertion also guards errors[0] below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("2023-2-29"), std::string::npos) << errors[0];
}

TEST_F(ClockTest, ArithmeticCrossesMonthYearAndLeapDays) {
    struct Case {
        DateTime from, got, expected;
    };
    // Each row holds the start, the computed result and the expected time; the start is used only
    // in the failure message. 2100 divides by 100 but not by 400, so February 28 is followed by
    // March 1. 400 years hold 400 * 365 + 97 leap days = 146097 days, so adding that many to
    // 2000-01-01 lands on the same date in 2400.
    const Case cases[] = {
        {DateTime(2025, 12, 31, 23, 59, 59), DateTime(2025, 12, 31, 23, 59, 59).AddSeconds(1),
         DateTime(2026, 1, 1)},
        {DateTime(2024, 2, 28), DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29)},
        {DateTime(2023, 2, 28), DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1)},
        {DateTime(2100, 2, 28), DateTime(2100, 2, 28).AddDays(1), DateTime(2100, 3, 1)},
        {DateTime(2024, 3, 1, 0, 30), DateTime(2024, 3, 1, 0, 30).AddHours(-1),
         DateTime(2024, 2, 29, 23, 30)},
        {DateTime(2026, 4, 30, 23, 0), DateTime(2026, 4, 30, 23, 0).AddMinutes(90),
         DateTime(2026, 5, 1, 0, 30)},
        {DateTime(2024, 1, 1), DateTime(2024, 1, 1).AddDays(366), DateTime(2025, 1, 1)},
        {DateTime(2023, 1, 1), DateTime(2023, 1, 1).AddDays(365), DateTime(2024, 1, 1)},
        {DateTime(2026, 1, 1), DateTime(2026, 1, 1).AddDays(-1), DateTime(2025, 12, 31)},
        {DateTime(2000, 1, 1), DateTime(2000, 1, 1).AddDays(146097), DateTime(2400, 1, 1)},  // 400 years
        {DateTime(2026, 3, 7, 14, 5, 9), DateTime(2026, 3, 7, 14, 5, 9).Date(), DateTime(2026, 3, 7)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.ToString(), c.expected.ToString()) << "from " << c.from.ToString();
}

TEST_F(ClockTest, DayOfYearCountsLeapDays) {
    EXPECT_EQ(DateTime(2026, 1, 1).DayOfYear(), 1);
    // 31 days of January + 29 of February + 1 = 61; in 2023 February has 28, which gives 60.
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);
    EXPECT_EQ(DateTime(2023, 3, 1).DayOfYear(), 60);
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 59, 59).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
}

TEST_F(ClockTest, DifferencesAndTheirComponents) {
    const TimeSpan leap = DateTime(2024, 3, 1) - DateTime(2024, 2, 28);
    EXPECT_EQ(leap.TotalDays(), 2.0);
    EXPECT_EQ((DateTime(2023, 3, 1) - DateTime(2023, 2, 28)).TotalDays(), 1.0);

    // From midnight on December 31 to 02:03:04 on January 2 is 2 days, 2 hours, 3 minutes and 4
    // seconds. Days, Hours, Minutes and Seconds give those parts, while the Total methods give the
    // whole span in one unit, so TotalHours counts 2 * 24 + 2 = 50 full hours.
    const TimeSpan span = DateTime(2026, 1, 2, 2, 3, 4) - DateTime(2025, 12, 31, 0, 0, 0);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.TotalSeconds(), 2 * 86400 + 2 * 3600 + 3 * 60 + 4);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 50 + 3 / 60.0 + 4 / 3600.0);

    const TimeSpan back = DateTime(2026, 1, 1) - DateTime(2026, 1, 1, 1, 30, 0);
    // -90 minutes splits into -1 hour and -30 minutes: the parts round toward zero and share the
    // sign of the span, rather than giving -2 hours and +30 minutes.
    EXPECT_EQ(back.TotalMinutes(), -90.0);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -30);
    EXPECT_LT(back, TimeSpan());

    const DateTime t(2026, 6, 15, 8, 0, 0);
    // Adding the difference between two times to the earlier one must give back the later one
    // exactly, here across a year's end.
    EXPECT_EQ(t + (DateTime(2027, 2, 1) - t), DateTime(2027, 2, 1));
    EXPECT_EQ(t - TimeSpan::FromHours(9), DateTime(2026, 6, 14, 23));
    EXPECT_EQ(TimeSpan::FromDays(1) - TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(86340));
    // Date() is midnight at the start of June 15, one second after the time on the left.
    EXPECT_LT(DateTime(2026, 6, 14, 23, 59, 59), t.Date());
}

TEST_F(ClockTest, ResultsOutsideTheYearsClampWithAnError) {
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(-1000000), DateTime::MinValue());
    // This many days cannot be turned into seconds within 64 bits, so the result must be clamped
    // by the sign of the amount and not by a wrapped product.
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2026, 1, 1).AddHours(INT64_MIN), DateTime::MinValue());
    // Each of the four clamped results logs one error.
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(ClockTest, SetClockStandsStillAndMovesOnlyWhenAdvanced) {
    const DateTime start(2026, 2, 28, 23, 0, 0);
    // The second argument is how far local time runs ahead of UTC: 23:00 local less 2 hours is
    // 21:00 UTC.
    Clock::SetNow(start, TimeSpan::FromHours(2));
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 2, 28, 21, 0, 0));

    Clock::Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(Clock::Now(), DateTime(2026, 3, 1, 1, 0, 0));
    // A plain number counts seconds and may be negative: 01:00:00 less 30 seconds is 00:59:30. UTC
    // moves along with it and stays two hours behind, on the previous day.
    Clock::Advance(-30);
    EXPECT_EQ(Clock::Now(), DateTime(2026, 3, 1, 0, 59, 30));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 2, 28, 22, 59, 30));

    // Without a second argument the offset is zero, and the two hours set before do not linger.
    Clock::SetNow(start);
    EXPECT_EQ(Clock::UtcNow(), start);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ClockTest, SystemClockIsReadWhenNotSet) {
    // Setting a time far in the past first makes the comparison below fail if UseSystemTime leaves
    // the set time in place.
    Clock::SetNow(DateTime(1999, 1, 1));
    Clock::UseSystemTime();
    // UTC worked out here from the system clock through std::chrono, independently of localtime_r.
    const auto now = std::chrono::system_clock::now();
    // Rounding down to whole days gives midnight UTC; the calendar date comes from that day and
    // the time of day from what is left over.
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(now - day)};
    const DateTime expected(
        static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
        static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    // The two clocks are read one after the other, so a few seconds of difference are allowed for
    // a slow run.
    EXPECT_LE(std::abs((Clock::UtcNow() - expected).TotalSeconds()), 5.0);
    // Local time is within the span of real time zones from UTC.
    EXPECT_LE(std::abs((Clock::Now() - Clock::UtcNow()).TotalHours()), 14.0);

    // A clock that follows the system cannot be advanced; the call is reported as an error that
    // names the method.
    Clock::Advance(60);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Advance"), std::string::npos);
}

}  // namespace
}  // namespace engine
