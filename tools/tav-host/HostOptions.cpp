/*
 * Turns the host's command line into HostOptions, and those options into the launch text.
 * ParseHostOptions walks the arguments in order and looks each valued name up in a table of member
 * pointers, which also says how the value is checked. Because of this walk, a later repeat of an
 * option replaces an earlier one. BuildLaunchText then appends each set field as a "-X:value" item
 * in a fixed letter order, or returns the raw text alone.
 */
#include "HostOptions.h"

#include "LaunchCommandParser.h"
#include "TextConversion.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

using Field = std::optional<std::string> HostOptions::*;

// Number values must be whole numbers, Text values must hold no option marker, and Raw values are
// taken unchecked.
enum class ValueKind { Number, Text, Raw };

struct TextOption {
    Field field;
    ValueKind kind;
};

// Each entry names the HostOptions member written through options.*field. --program, --close-after
// and the flags are handled before this lookup.
const std::map<std::string, TextOption> kTextOptions = {
    {"--service", {&HostOptions::service, ValueKind::Number}},
    {"--host-kind", {&HostOptions::hostKind, ValueKind::Number}},
    {"--action", {&HostOptions::action, ValueKind::Number}},
    {"--account", {&HostOptions::account, ValueKind::Number}},
    {"--message", {&HostOptions::message, ValueKind::Text}},
    {"--image", {&HostOptions::image, ValueKind::Text}},
    {"--document", {&HostOptions::document, ValueKind::Text}},
    {"--raw", {&HostOptions::raw, ValueKind::Raw}},
};

// A whole number, optionally negative: what the launch text's number fields hold.
bool IsWholeNumber(const std::string& value) {
    // One leading '-' is skipped, so "-12" passes. "", "-" and "+3" fail, because at least one
    // digit must remain and only 0-9 count.
    const size_t digits = value.rfind('-', 0) == 0 ? 1 : 0;
    return value.size() > digits && std::all_of(value.begin() + digits, value.end(),
                                                [](char c) { return c >= '0' && c <= '9'; });
}

// A text the launch grammar would split: its " -X:" would start an option of its own (a
// message "-M:look -I:/home/user/private.png" would attach that picture).
bool SplitsAsLaunchValue(const std::string& value) {
    std::u16string wide;
    Utf8ToWide(value, wide);
    return HoldsOptionMarker(wide);
}

// An unset option adds nothing, and a space goes only between items: service "1" then action "2"
// give "-S:1 -A:2".
void AppendOption(std::u16string& text, char16_t letter, const std::optional<std::string>& value) {
    if (!value) {
        return;
    }
    if (!text.empty()) {
        text += u' ';
    }
    text += u'-';
    text += letter;
    text += u':';
    std::u16string wide;
    Utf8ToWide(*value, wide);
    text += wide;
}

} // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& arguments,
                                            std::string& error) {
    HostOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Help and version return at once and ignore every argument after them, even ones that
        // would fail.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return options;
        }
        if (name == "--version") {
            options.version = true;
            return options;
        }
        if (name == "--no-window") {
            options.window = false;
            continue;
        }
        // A last argument that is not a flag has no value to take: "--port" reports a missing
        // value, while "x" reports an unknown option.
        if (i + 1 >= arguments.size()) {
            error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown option " + name;
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (name == "--program") {
            options.program = value;
        } else if (name == "--close-after") {
            char* end = nullptr;
            // strtod must consume the whole text, so "" and "2s" fail through end. Negatives are
            // refused, so 0 means the window closes at once.
            options.closeAfterSeconds = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || options.closeAfterSeconds < 0) {
                error = "--close-after needs a number of seconds";
                return std::nullopt;
            }
        } else if (const auto option = kTextOptions.find(name); option != kTextOptions.end()) {
            if (option->second.kind == ValueKind::Number && !IsWholeNumber(value)) {
                error = name + " needs a number";
                return std::nullopt;
            }
            if (option->second.kind == ValueKind::Text && SplitsAsLaunchValue(value)) {
                error = name + " holds \" -X:\" (a space, '-', any character, ':'), which would "
                               "start another option";
                return std::nullopt;
            }
            options.*(option->second.field) = value;
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    return options;
}

std::u16string BuildLaunchText(const HostOptions& options, unsigned long hostWindow) {
    // Raw text wins over every other option, including the window id.
    if (options.raw) {
        std::u16string text;
        Utf8ToWide(*options.raw, text);
        return text;
    }
    std::u16string text;
    AppendOption(text, u'S', options.service);
    AppendOption(text, u'T', options.hostKind);
    AppendOption(text, u'A', options.action);
    // main passes 0 when there is no window, so -H appears only with one; the id is written in
    // decimal.
    if (hostWindow != 0) {
        AppendOption(text, u'H', std::to_string(hostWindow));
    }
    AppendOption(text, u'M', options.message);
    AppendOption(text, u'I', options.image);
    AppendOption(text, u'D', options.document);
    AppendOption(text, u'U', options.account);
    return text;
}
