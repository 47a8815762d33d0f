"""Web pages for tests of the embedded browser."""

import html
import threading

from standin import Response

HTML = [("Content-Type", "text/html; charset=utf-8")]

# Released when the server ends; holds /pages/never answers until then.
NEVER = threading.Event()


def page(title, body="", head=""):
    return Response(200, "<!DOCTYPE html><html><head><title>%s</title>%s</head>"
                         "<body>%s</body></html>" % (html.escape(title), head, body), HTML)


def plain(request):
    """/pages/plain (any query): a small page titled by ?title= (default "plain")."""
    return page(request.query.get("title", ["plain"])[0], "<p>plain page</p>")


def redirect(request):
    """/pages/redirect?to=<address>: 302 to that address as given (a #fragment too)."""
    return Response(302, "", [("Location", request.query.get("to", ["/pages/plain"])[0])])


def popup(request):
    """/pages/popup?to=<address>: opens that address in a new window as soon as it loads."""
    target = request.query.get("to", ["/pages/plain?title=popup"])[0]
    script = "<script>window.open(%s, 'popup');</script>" % _js_string(target)
    return page("opener", "<p>opener</p>" + script)


def hash_change(request):
    """/pages/hash?to=<fragment>: changes its own address to #<fragment> while loading."""
    fragment = request.query.get("to", ["changed"])[0]
    return page("hash", "<script>location.hash = %s;</script>" % _js_string(fragment))


def cookies(request):
    """/pages/cookies: shows the Cookie header it received (the journal keeps it too)."""
    received = request.header("Cookie", "")
    return page("cookies", "<pre id='cookies'>%s</pre>" % html.escape(received))


def never(request):
    """/pages/never: accepts the request and never answers."""
    NEVER.wait()
    return Response(500, "server ending")


def _js_string(text):
    return "'" + text.replace("\\", "\\\\").replace("'", "\\'").replace("<", "\\x3c") + "'"


def register(app):
    app.route("GET", "/pages/plain", plain)
    app.route("GET", "/pages/redirect", redirect)
    app.route("GET", "/pages/popup", popup)
    app.route("GET", "/pages/hash", hash_change)
    app.route("GET", "/pages/cookies", cookies)
    app.route("GET", "/pages/never", never)
