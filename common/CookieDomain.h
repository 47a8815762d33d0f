#pragma once
// The rule by which the browser engine (Chromium) takes or refuses the Domain attribute of a
// cookie set for an http or https address: asked before a cookie is set, since the engine
// says nothing of a refusal and the caller would wait its whole cookie wait for it.
#include <string>
#include <string_view>

// The host of "host[:port]" as the engine sees it: the port dropped, letters in lower case;
// an IPv6 address keeps its brackets.
std::u16string CookieHostOf(std::u16string_view hostAndPort);

// Whether a cookie with Domain attribute `domain` set for an address on `host` (no port) is
// taken. Empty: a host-only cookie, always taken. A host with no registrable domain (an IP
// address, a single label such as "localhost", a public suffix) takes only its own name, with
// or without one leading dot; any other host takes "." and a domain it is or lies under,
// short of a public suffix. Text beyond ASCII is refused: the engine would first convert it.
bool CookieDomainFits(std::u16string_view host, std::u16string_view domain);

// A domain that fits `host`: "." and its registrable domain ("www.facebook.com" gives
// ".facebook.com", "www.facebook.co.kr" ".facebook.co.kr"), or the host itself when it has
// none ("127.0.0.1", "localhost").
std::u16string CookieDomainFor(std::u16string_view host);
