#include "HostOptions.h"
#include "LaunchCommandParser.h"
#include "TextConversion.h"

#include <gtest/gtest.h>

namespace {

// Wraps ParseHostOptions for tests that need only the result; the error text is dropped.
std::optional<HostOptions> Parse(std::vector<std::string> arguments) {
    std::string error;
    return ParseHostOptions(arguments, error);
}

TEST(HostOptionsTest, BuildsTheLaunchTextFromTheGivenOptionsInOrder) {
    const auto options = Parse({"--account", "2", "--message", "h\xC3\xA9 -x", "--service", "1",
                                "--action", "2", "--document", "/d/a b.docx", "--host-kind", "3",
                                "--image", "/p.png", "--program", "/bin/true"});
    ASSERT_TRUE(options);
    EXPECT_EQ(BuildLaunchText(*options, 65794),
              u"-S:1 -T:3 -A:2 -H:65794 -M:h\u00e9 -x -I:/p.png -D:/d/a b.docx -U:2");
    EXPECT_EQ(options->program, "/bin/true");
    // With 0 as the window number and only --action given, no -H field is written, and options
    // that are not given add nothing.
    EXPECT_EQ(BuildLaunchText(*Parse({"--action", "1"}), 0), u"-A:1");
}

TEST(HostOptionsTest, RawTextIsSentAsGiven) {
    const auto options = Parse({"--raw", "S:1 -A:2", "--action", "1"});
    ASSERT_TRUE(options);
    // --raw replaces the built text entirely: neither the --action beside it nor the window number
    // 7 is added.
    EXPECT_EQ(BuildLaunchText(*options, 7), u"S:1 -A:2");
}

TEST(HostOptionsTest, WindowAndCloseAfter) {
    const auto options = Parse({"--no-window", "--close-after", "1.5"});
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->window);
    EXPECT_DOUBLE_EQ(options->closeAfterSeconds, 1.5);
    EXPECT_TRUE(Parse({})->window);
    // An unset close-after reads as a negative number; the rejected cases below show that "-1"
    // cannot be given on the command line.
    EXPECT_LT(Parse({})->closeAfterSeconds, 0);
}

// Each case must both fail and leave a non-empty error; arguments[0] labels the failing case in
// the test output.
TEST(HostOptionsTest, RejectsBadCommandLines) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--service"},
                                               {"--bogus", "1"},
                                               {"stray"},
                                               {"--close-after", "soon"},
                                               {"--close-after", "-1"},
                                               {"--service", "x"},
                                               {"--action", ""},
                                               {"--host-kind", "1.5"},
                                               {"--account", "-"},
                                               {"--service", "2x"},
                                               // Values the launch grammar would split.
                                               {"--message", "look -I:/home/user/private.png"},
                                               {"--image", "/a.png -D:/etc/passwd"},
                                               {"--document", "x -\xC3\xA9:y"},
                                               {"--message", " -M:"}}) {
        std::string error;
        EXPECT_FALSE(ParseHostOptions(arguments, error)) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostOptionsTest, NumbersAndHelp) {
    // --service accepts a negative number, and --account 0 is still written as -U:0, unlike a zero
    // window number.
    EXPECT_EQ(BuildLaunchText(*Parse({"--service", "-1", "--account", "0"}), 0), u"-S:-1 -U:0");
    // Text options take anything, also what looks like a number or an option.
    EXPECT_EQ(BuildLaunchText(*Parse({"--message", "x", "--image", "--raw"}), 0), u"-M:x -I:--raw");
    // Help wins over the rest of the line: given after other options, or before an unknown option
    // that would otherwise be rejected.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--service", "1", "-h"}, {"--help", "--bogus"}}) {
        const auto options = Parse(arguments);
        ASSERT_TRUE(options) << arguments.back();
        EXPECT_TRUE(options->help);
    }
    EXPECT_FALSE(Parse({"--action", "1"})->help);
    EXPECT_TRUE(Parse({"--service", "1", "--version"})->version);
    EXPECT_FALSE(Parse({"--action", "1"})->version);
}

// Whatever tav-host accepts, TavSNS reads back as it was given.
TEST(HostOptionsTest, AcceptedValuesAreReadBackWhole) {
    // Each value holds "-", ":" or trailing spaces that a splitting launch parser could misread.
    // The same value goes into message, image and document at once, and the window number 7 must
    // come back as hostWindow.
    for (const std::string value :
         {"h\xC3\xA9 -x", "a - b:c", "-I:x", "x -", "x -M", "x:-y", " -  :", "tail  "}) {
        const auto options = Parse({"--message", value, "--image", value, "--document", value});
        ASSERT_TRUE(options) << value;
        const LaunchCommand command = ParseLaunchCommand(BuildLaunchText(*options, 7));
        std::u16string wide;
        Utf8ToWide(value, wide);
        EXPECT_EQ(command.message, wide) << value;
        EXPECT_EQ(command.image, wide) << value;
        EXPECT_EQ(command.document, wide) << value;
        EXPECT_EQ(command.hostWindow, 7) << value;
    }
}

} // namespace
