/*
 * Decides whether a cookie's Domain attribute fits a request host, and picks a domain for cookies
 * without one, by comparing registrable domains: the label left of a public suffix, where a suffix
 * is any last label or one of the listed two-label ones. Hosts that are IP addresses or have no
 * registrable domain match only their exact name.
 */
#include "CookieDomain.h"

#include <algorithm>
#include <array>

namespace {

// Public suffixes of two labels that users of the suite meet; every last label is a suffix
// too. The engine's full list is larger: a domain that is a suffix missing here passes this
// check and is then refused by the engine.
constexpr std::array<std::u16string_view, 24> kTwoLabelSuffixes = {
    u"ac.kr",  u"co.kr",  u"go.kr",  u"ne.kr",  u"or.kr",  u"re.kr",  u"pe.kr",  u"co.jp",
    u"ne.jp",  u"or.jp",  u"ac.jp",  u"co.uk",  u"org.uk", u"ac.uk",  u"gov.uk", u"com.au",
    u"net.au", u"org.au", u"com.cn", u"net.cn", u"com.tw", u"com.hk", u"co.nz",  u"com.br"};

bool IsAscii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

std::u16string Lower(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z') {
            // Only ASCII letters are lowered, which is enough because callers reject non-ASCII
            // first.
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return lower;
}

bool IsIpv4Address(std::u16string_view host) {
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        const size_t end = std::min(host.find(u'.', start), host.size());
        const std::u16string_view part = host.substr(start, end - start);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(),
                         [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
            return false;
        }
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

// A leading '[' is taken as a bracketed IPv6 literal.
bool IsIpAddress(std::u16string_view host) {
    return (!host.empty() && host.front() == u'[') || IsIpv4Address(host);
}

// "." and the registrable domain of `name` (leading dots ignored), or "" when it has none.
std::u16string RegistrableDomain(std::u16string_view name) {
    name.remove_prefix(std::min(name.find_first_not_of(u'.'), name.size()));
    if (name.empty() || name.back() == u'.' || IsIpAddress(name)) {
        return u"";
    }
    const size_t last = name.rfind(u'.');
    if (last == std::u16string_view::npos) {
        return u""; // a single label is a suffix of its own
    }
    size_t suffixStart = last + 1;
    const size_t secondLast = last == 0 ? std::u16string_view::npos : name.rfind(u'.', last - 1);
    const std::u16string_view lastTwo =
        secondLast == std::u16string_view::npos ? name : name.substr(secondLast + 1);
    if (std::find(kTwoLabelSuffixes.begin(), kTwoLabelSuffixes.end(), lastTwo) !=
        kTwoLabelSuffixes.end()) {
        if (secondLast == std::u16string_view::npos) {
            return u""; // the name is the suffix itself
        }
        suffixStart = secondLast + 1;
    }
    // Keeps suffixStart - 2 below from wrapping.
    if (suffixStart < 2) {
        return u"";
    }
    const size_t labelDot = name.rfind(u'.', suffixStart - 2);
    return u"." +
           std::u16string(labelDot == std::u16string_view::npos ? name : name.substr(labelDot + 1));
}

} // namespace

std::u16string CookieHostOf(std::u16string_view hostAndPort) {
    // A bracketed host ends after its ']', any other at the port's ':', so "Example.COM:8080"
    // gives "example.com".
    const size_t end = !hostAndPort.empty() && hostAndPort.front() == u'['
                           ? hostAndPort.find(u']') + 1
                           : hostAndPort.find(u':');
    return Lower(hostAndPort.substr(0, std::min(end, hostAndPort.size())));
}

bool CookieDomainFits(std::u16string_view host, std::u16string_view domain) {
    if (domain.empty()) {
        return true;
    }
    // Non-ASCII or percent-encoded names are refused outright.
    if (!IsAscii(host) || !IsAscii(domain) || domain.find(u'%') != std::u16string_view::npos) {
        return false;
    }
    // The domain is lowered and given a leading dot, so "Example.com" becomes ".example.com".
    std::u16string dotted = Lower(domain);
    if (dotted.front() != u'.') {
        dotted.insert(0, 1, u'.');
    }
    const std::u16string hostDomain = RegistrableDomain(host);
    // An IP address, single label or bare suffix accepts only its own exact name.
    if (hostDomain.empty()) {
        return dotted.substr(1) == host;
    }
    // The domain must share the host's registrable domain; a suffix-only domain such as ".co.uk"
    // has none and is refused.
    if (RegistrableDomain(dotted) != hostDomain) {
        return false;
    }
    // Host "a.example.com" fits ".example.com" by suffix, while "badexample.com" does not, because
    // the match includes the leading dot.
    return dotted.substr(1) == host ||
           (host.size() > dotted.size() && host.ends_with(std::u16string_view(dotted)));
}

// Without a registrable domain the cookie is tied to the host name itself.
std::u16string CookieDomainFor(std::u16string_view host) {
    const std::u16string domain = RegistrableDomain(host);
    return domain.empty() ? std::u16string(host) : domain;
}
