/*
 * Drives the cron parser and its search for the next occurrence with plain text on both sides. A
 * row's expression is parsed, asked for the first occurrence after a UTC instant, and the answer
 * is compared as ISO text. Further tests cover the refusal of malformed text, blanks and letter
 * case, and a starting instant given in local time. Expressions are parsed afresh where they are
 * used, so no test depends on the order of the others.
 */
#include "platform/cron/CronExpression.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

using namespace Platform;
using Platform::Cron::CronExpression;

namespace {

// Times are ISO text in UTC. The expected one is compared as a string, so it must be spelled
// exactly as ToIsoString prints it, without a fraction for whole seconds.
struct NextCase {
    const char* cron;
    const char* after;
    const char* expected;  // nullptr: no further occurrence
};

DateTime Utc(const char* text) { return DateTime::SpecifyKind(DateTime::ParseIso(text), DateTimeKind::Utc); }

}  // namespace

TEST(CronExpression, NextOccurrenceTable) {
    const NextCase cases[] = {
        {"0 0 * * *", "2024-03-10T15:20:00Z", "2024-03-11T00:00:00Z"},
        // Strictly after: an instant that is itself an occurrence gives the following one.
        {"0 0 * * *", "2024-03-11T00:00:00Z", "2024-03-12T00:00:00Z"},
        {"0 0 * * *", "2024-03-10T23:59:59.9999999Z", "2024-03-11T00:00:00Z"},
        {"0 0 * * 1", "2024-01-01T00:00:00Z", "2024-01-08T00:00:00Z"},
        {"0 0 29 2 *", "2024-03-01T00:00:00Z", "2028-02-29T00:00:00Z"},
        // The longest leap-day gap (no 2100-02-29) is still inside the search.
        {"0 0 29 2 *", "2096-03-01T00:00:00Z", "2104-02-29T00:00:00Z"},
        {"0 0 30 2 *", "2024-01-01T00:00:00Z", nullptr},
        {"0 0 31 4,6,9,11 *", "2024-01-01T00:00:00Z", nullptr},
        {"*/15 * * * *", "2024-05-05T10:07:00Z", "2024-05-05T10:15:00Z"},
        {"*/15 * * * *", "2024-05-05T10:45:30Z", "2024-05-05T11:00:00Z"},
        // Both day fields restricted: either one matches (the 6th is a Friday, the 13th comes later).
        {"0 0 13 * 5", "2024-09-01T00:00:00Z", "2024-09-06T00:00:00Z"},
        {"0 0 13 * 5", "2024-09-12T00:00:00Z", "2024-09-13T00:00:00Z"},
        // Day of week 7 is Sunday, as 0 is.
        {"0 0 * * 7", "2024-01-01T00:00:00Z", "2024-01-07T00:00:00Z"},
        {"0 0 * * 0", "2024-01-01T00:00:00Z", "2024-01-07T00:00:00Z"},
        // A starred day of month leaves the day of week alone in charge, also with a step.
        {"0 12 */2 * mon", "2024-01-01T13:00:00Z", "2024-01-15T12:00:00Z"},
        {"30 9 * jan-mar,dec MON-FRI", "2024-03-29T10:00:00Z", "2024-12-02T09:30:00Z"},
        {"5-10/5 8-9 1 * *", "2024-02-01T08:06:00Z", "2024-02-01T08:10:00Z"},
        {"5-10/5 8-9 1 * *", "2024-02-01T09:10:00Z", "2024-03-01T08:05:00Z"},
        {"50/5 * * * *", "2024-02-01T08:56:00Z", "2024-02-01T09:50:00Z"},
        {"59 23 31 12 *", "2024-12-31T23:58:00Z", "2024-12-31T23:59:00Z"},
        {"59 23 31 12 *", "2024-12-31T23:59:00Z", "2025-12-31T23:59:00Z"},
        {"* * * * *", "9999-12-31T23:59:00Z", nullptr},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(std::string(c.cron) + " after " + c.after);
        std::optional<DateTime> next = CronExpression::Parse(c.cron).GetNextOccurrence(Utc(c.after));
        if (c.expected == nullptr) {
            // The message is built only when the expectation fails, which is when next holds a
            // value, so reading it there is valid.
            EXPECT_FALSE(next.has_value()) << next->ToIsoString();
            continue;
        }
        // Must be an ASSERT: the lines below read the optional, which an EXPECT would let them do
        // while it is empty.
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->ToIsoString(), c.expected);
        EXPECT_EQ(next->Kind(), DateTimeKind::Utc);
    }
}

TEST(CronExpression, MalformedTextIsAFormatErrorNamingTheText) {
    const char* malformed[] = {
        "",           "0 0 * *",     "0 0 * * * *", "60 0 * * *", "0 24 * * *", "0 0 0 * *",
        "0 0 32 * *", "0 0 * 13 *",  "0 0 * * 8",   "*/0 * * * *", "5-1 * * * *", "1-2-3 * * * *",
        "a * * * *",  "0 0 * foo *", "0 0 * * mo",  "1,,2 * * * *", "1/2/3 * * * *", "99999 * * * *",
        "-1 * * * *", "0 0 * jan-feb/x *",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        try {
            CronExpression::Parse(text);
            // Reached only if Parse returned. It records the failure without leaving the loop, so
            // the remaining texts are still tried.
            ADD_FAILURE() << "parsed";
        } catch (const FormatException& e) {
            // The text is searched for together with its quotes, so a short one such as "a * * *
            // *" has to appear whole and delimited.
            EXPECT_NE(std::string(e.what()).find("\"" + std::string(text) + "\""), std::string::npos) << e.what();
        }
        EXPECT_FALSE(CronExpression::TryParse(text).has_value());
    }
}

TEST(CronExpression, BlanksAndNamesInAnyCase) {
    CronExpression cron = CronExpression::Parse("  0\t0  1 Feb  *  ");
    // Text() returns the input untouched, outer blanks and tab included, although parsing ignores
    // them.
    EXPECT_EQ(cron.Text(), "  0\t0  1 Feb  *  ");
    EXPECT_EQ(cron.GetNextOccurrence(Utc("2024-01-15T00:00:00Z"))->ToIsoString(), "2024-02-01T00:00:00Z");
}

TEST(CronExpression, LocalInstantIsReadAsTheSameMomentInUtc) {
    DateTime utc = Utc("2024-03-10T15:20:00Z");
    DateTime local = utc.ToLocalTime();
    // Midnight is taken in UTC whatever the machine's zone is, so both calls arrive at
    // 2024-03-11T00:00:00Z.
    EXPECT_EQ(CronExpression::Parse("0 0 * * *").GetNextOccurrence(local),
              CronExpression::Parse("0 0 * * *").GetNextOccurrence(utc));
}
