/*
 * Table tests for turning host launch text into a LaunchCommand: a -X: marker with an upper-case
 * letter picks a field, its value runs up to the next marker, and numbers go through WideToInt.
 */
#include "LaunchCommandParser.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    std::u16string text;
    LaunchCommand expected;
};

// Builds an expected command by changing only the named fields of a default one, so every other
// field must keep its default.
LaunchCommand With(void (*change)(LaunchCommand&)) {
    LaunchCommand command;
    change(command);
    return command;
}

const ParseCase kParseCases[] = {
    {"EmptyTextKeepsDefaults", u"", LaunchCommand{}},
    {"TwoUnitsCarryNoOption", u"-S", LaunchCommand{}},
    {"WorkedExample", u"-S:2 -T:1 -A:2 -H:65794 -M:Hello world", With([](LaunchCommand& c) {
         c.service = 2;
         c.hostKind = 1;
         c.action = 2;
         c.hostWindow = 65794;
         c.message = u"Hello world";
     })},
    {"UnknownLetterSkippedAndEndsPreviousValue", u"-S:1 -A:2 -M:a -b:c", With([](LaunchCommand& c) {
         c.action = 2;
         c.message = u"a";
     })},
    {"DashWithoutColonStaysInValue", u"-M:one -two",
     With([](LaunchCommand& c) { c.message = u"one -two"; })},
    {"HeadWithNeitherMarkStops", u"S:1 -A:2", LaunchCommand{}},
    {"LeadingDashAloneIsEnough", u"-S=1 -A:2", With([](LaunchCommand& c) { c.action = 2; })},
    {"ColonAloneIsEnough", u"xS:2 -A:1", With([](LaunchCommand& c) {
         c.service = 2;
         c.action = 1;
     })},
    {"EmptyNumericValueAtEndGivesZero", u"-A:2 -S:", With([](LaunchCommand& c) {
         // An empty value at the end still assigns, and an empty number parses as 0.
         c.service = 0;
         c.action = 2;
     })},
    {"EmptyTextValueAtEnd", u"-M:hi -M:", LaunchCommand{}},
    {"EmptyValueBeforeMarker", u"-M: -A:1", With([](LaunchCommand& c) { c.action = 1; })},
    {"LowerCaseLettersIgnored", u"-s:2 -a:2 -m:x -u:3", LaunchCommand{}},
    {"LaterOccurrenceWins", u"-S:2 -M:first -S:1 -M:second",
     With([](LaunchCommand& c) { c.message = u"second"; })},
    {"TextValuesKeepInnerAndTrailingSpaces", u"-M: a  b  -I:/tmp/p q.png -D:/d.docx ",
     With([](LaunchCommand& c) {
         // One space before each following marker is dropped and every other blank is kept: " a  b
         // -I:" gives " a  b ", and the final value keeps its trailing space.
         c.message = u" a  b ";
         c.image = u"/tmp/p q.png";
         c.document = u"/d.docx ";
     })},
    {"AllNumericLetters", u"-S:2 -T:3 -A:1 -H:123 -U:4", With([](LaunchCommand& c) {
         c.service = 2;
         c.hostKind = 3;
         c.action = 1;
         c.hostWindow = 123;
         c.account = 4;
     })},
    {"NumbersFollowWtoiRules", u"-S:  +7x -T:-3 -A:abc -U:\t-12 5 -H:99999999999",
     With([](LaunchCommand& c) {
         // "  +7x" skips leading blanks, takes the sign and stops at x; "abc" has no digits and
         // gives 0; "\t-12 5" stops at the blank.
         c.service = 7;
         c.hostKind = -3;
         c.action = 0;
         c.account = -12;
         // A value beyond the int range saturates at INT32_MAX.
         c.hostWindow = 2147483647;
     })},
    {"NonAsciiText", u"-M:\uc548\ub155 \U0001F600",
     With([](LaunchCommand& c) { c.message = u"\uc548\ub155 \U0001F600"; })},
};

// Lets gtest print a case by its name.
void PrintTo(const ParseCase& test, std::ostream* out) {
    *out << test.name;
}

class ParseLaunchCommandTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseLaunchCommandTest, GivesFields) {
    const ParseCase& test = GetParam();
    const LaunchCommand parsed = ParseLaunchCommand(test.text);
    EXPECT_EQ(parsed.service, test.expected.service);
    EXPECT_EQ(parsed.hostKind, test.expected.hostKind);
    EXPECT_EQ(parsed.action, test.expected.action);
    EXPECT_EQ(parsed.message, test.expected.message);
    EXPECT_EQ(parsed.image, test.expected.image);
    EXPECT_EQ(parsed.document, test.expected.document);
    EXPECT_EQ(parsed.hostWindow, test.expected.hostWindow);
    EXPECT_EQ(parsed.account, test.expected.account);
}

// Case names become test names, so they must stay unique identifiers.
INSTANTIATE_TEST_SUITE_P(Texts, ParseLaunchCommandTest, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WideToIntTest, SaturatesAtBothEnds) {
    EXPECT_EQ(WideToInt(u"-2147483648"), INT32_MIN);
    EXPECT_EQ(WideToInt(u"-99999999999"), INT32_MIN);
    EXPECT_EQ(WideToInt(u"2147483647"), INT32_MAX);
    // A sign must be followed directly by a digit; otherwise the result is 0.
    EXPECT_EQ(WideToInt(u"- 5"), 0);
}

} // namespace
