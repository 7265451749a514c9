/*
 * Builds two-part time texts and tells whether a stored stamp lies on an earlier day. Both
 * formatters share one pair builder and differ only in the unit letters they pass.
 */
#include "game/core/Helper.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {
std::string TwoDigits(int value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

std::string FormatPair(int first, int second, bool isSpaceSpecial, const char* firstUnit,
                       const char* secondUnit) {
    std::string text = TwoDigits(first);
    text += isSpaceSpecial ? std::string(firstUnit) + " " : ":";
    text += TwoDigits(second);
    if (isSpaceSpecial) text += secondUnit;
    return text;
}
}  // namespace

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
    return FormatPair(minute, second, isSpaceSpecial, "M", "S");
}

std::string Helper::FormatTimeIgnoreSecond(int hour, int minute, bool isSpaceSpecial) {
    return FormatPair(hour, minute, isSpaceSpecial, "H", "M");
}

bool Helper::CheckNewDay(const std::string& stringTimeCheck, bool /*isUnbiasedTime*/) {
    if (stringTimeCheck.empty()) return true;
    const auto stamp = engine::DateTime::TryParse(stringTimeCheck);
    if (!stamp) {
        engine::Log::Error("CheckNewDay: '" + stringTimeCheck +
                           "' is not a time stamp (MM/dd/yyyy HH:mm:ss); taken as a new day");
        return true;
    }
    // Date() drops the time of day, so a stamp of 23:50 checked at 00:10 the next day gives about
    // 1.007 days and counts as new after only 20 minutes.
    return (engine::Clock::Now() - stamp->Date()).TotalDays() >= 1.0;
}
