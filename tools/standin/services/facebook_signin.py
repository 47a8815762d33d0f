"""Facebook's sign-in for the OAuth 2.0 user-agent flow, as a browser sees it.

GET /oauth/authorize?client_id=&redirect_uri=&type=user_agent&... shows a sign-in form
(e-mail, password, Allow and Deny) in the language of the "locale" cookie, which the page
also shows in #locale (Korean for "ko_KR", English otherwise). The form posts back to
/oauth/authorize, which redirects to redirect_uri (a "/connect/login_success.html" page) with
"#access_token=<token>&expires_in=0" on Allow, or with
"?error_reason=user_denied&error=access_denied&error_description=..." on Deny. A new token
belongs to a user with the typed e-mail, added to the state "graph_users" that the Graph
service (graph.py) answers "/me", feed and photo posts from. GET /connect/login_success.html
is the page the redirect lands on. The form reports that it has been painted with
GET /standin/signin/shown and each field that takes the keyboard focus with
GET /standin/signin/focus?field=<id> (journalled like every request).
"""

import html
import re
import secrets
import urllib.parse

from standin import Response

HTML = [("Content-Type", "text/html; charset=utf-8")]
REDIRECT_PATH = "/connect/login_success.html"

TITLES = {"ko_KR": "Facebook에 로그인", "en_US": "Log in to Facebook"}
DENIED = ("?error_reason=user_denied&error=access_denied"
          "&error_description=The+user+denied+your+request.")


# Tells the stand-in that the form has been painted (GET /standin/signin/shown) and which field
# took the focus (GET /standin/signin/focus?field=<id>), so that a test drives the page the way
# a person does, who types once the form shows and the caret is in the field: keys sent before
# the page can take them are lost. The focus is watched, not listened for: without a window
# manager the page never counts as focused, and Chromium then sends no focus events.
PAGE_REPORTS = ("<script>new PerformanceObserver((entries, observer) => {"
                " observer.disconnect(); fetch('/standin/signin/shown'); })"
                ".observe({type: 'paint', buffered: true});"
                "let reportedFocus = '';"
                "setInterval(() => { const e = document.activeElement;"
                " const id = e && e.id ? e.id : '';"
                " if (id !== reportedFocus) { reportedFocus = id;"
                " if (id) fetch('/standin/signin/focus?field=' + encodeURIComponent(id)); } },"
                " 50);</script>")


def locale_of(request):
    for part in request.header("Cookie", "").split(";"):
        name, _, value = part.strip().partition("=")
        if name == "locale":
            return value
    return "en_US"


def bad_request(text):
    return Response(400, "<!DOCTYPE html><html><body><p>%s</p></body></html>" % html.escape(text),
                    HTML)


def check_client(fields):
    """The error text for a request Facebook would refuse, or None."""
    if not re.fullmatch(r"\d{15}", fields.get("client_id", "")):
        return "Invalid client_id"
    redirect = urllib.parse.urlsplit(fields.get("redirect_uri", ""))
    if redirect.scheme not in ("http", "https") or redirect.path != REDIRECT_PATH:
        return "Invalid redirect_uri"
    return None


def form(request, fields, notice=""):
    locale = locale_of(request)
    title = TITLES.get(locale, TITLES["en_US"])
    hidden = "".join("<input type='hidden' name='%s' value='%s'>" % (name, html.escape(value))
                     for name, value in fields.items() if name in ("client_id", "redirect_uri"))
    body = (
        "<h1 id='title'>%s</h1><p id='locale'>%s</p><p id='notice'>%s</p>"
        "<form method='post' action='/oauth/authorize'>%s"
        "<input id='email' name='email' type='text' autocomplete='off'>"
        "<input id='pass' name='pass' type='password'>"
        "<button id='allow' type='submit' name='decision' value='allow'>Allow</button>"
        "<button id='deny' type='submit' name='decision' value='deny'>Deny</button>"
        "</form>%s" % (html.escape(title), html.escape(locale), html.escape(notice), hidden,
                        PAGE_REPORTS))
    return Response(200, "<!DOCTYPE html><html lang='%s'><head><meta charset='utf-8'>"
                         "<title>%s</title></head><body>%s</body></html>"
                    % (locale[:2], html.escape(title), body), HTML)


def authorize_page(request):
    fields = {name: values[0] for name, values in request.query.items()}
    if "oauth_token" in fields:
        return None  # Twitter's authorise page (twitter.py) on the same path
    problem = check_client(fields) or (None if fields.get("type") == "user_agent"
                                       else "Invalid type")
    return bad_request(problem) if problem else form(request, fields)


def authorize_answer(request):
    fields = {name: values[0] for name, values in urllib.parse.parse_qs(
        request.body.decode("utf-8", "replace"), keep_blank_values=True).items()}
    problem = check_client(fields)
    if problem:
        return bad_request(problem)
    redirect = fields["redirect_uri"]
    if fields.get("decision") == "deny":
        return Response(302, "", [("Location", redirect + DENIED)])
    email = fields.get("email", "")
    if not email or not fields.get("pass"):
        return form(request, fields, "Enter your e-mail and password.")
    token = "EAAG" + secrets.token_hex(16)
    app = request.app
    with app.lock:
        users = app.state.setdefault("graph_users", {})
        users[token] = {"id": str(100000000000100 + len(users)), "email": email,
                        "name": email.partition("@")[0]}
    return Response(302, "", [("Location", redirect + "#access_token=" + token
                                           + "&expires_in=0")])


def login_success(request):
    return Response(200, "<!DOCTYPE html><html><head><title>Success</title></head>"
                         "<body><p>Success</p></body></html>", HTML)


def page_report(request):
    return Response(204, "", [])


def register(app):
    app.route("GET", "/oauth/authorize", authorize_page)
    app.route("POST", "/oauth/authorize", authorize_answer)
    app.route("GET", REDIRECT_PATH, login_success)
    app.route("GET", "/standin/signin/shown", page_report)
    app.route("GET", "/standin/signin/focus", page_report)
