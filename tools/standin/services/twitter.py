"""Twitter's OAuth 1.0a out-of-band PIN flow and the REST status update.

Every signed request is checked with python3-oauthlib's server-side endpoint (signature,
mandatory parameters, timestamp, nonce form and replay), independently of the program's
own signer. A request that does not verify gets 401 with an "error" element, as Twitter
answered. Test data in the shared state:

- "twitter_consumers" {key: secret} (shared with twitter_companions.py; the program's
  built-in placeholder consumer is there from the start);
- "twitter_user" {"screen_name", "user_id"}: who authorises on the authorise page;
- issued access tokens are added to "twitter_access_tokens" {token: {"secret",
  "screen_name"}}, so the companion services accept them.

GET /standin/twitter/statuses lists the posted statuses, decoded, as JSON; GET /@<name> is
that user's page with their statuses.
"""

import html
import json
import secrets
import string
import time
import urllib.parse

from oauthlib.oauth1 import RequestValidator, SignatureOnlyEndpoint

from standin import Response

# The program's built-in consumer (placeholder values of the real keys' form).
DEFAULT_CONSUMERS = {"TavSNSPlaceholderKey1": "TavSNSPlaceholderSecretConfigureRealValue"}
DEFAULT_USER = {"screen_name": "tavtester", "user_id": "1234567"}

ALPHANUMERIC = string.ascii_letters + string.digits


def random_text(length):
    return "".join(secrets.choice(ALPHANUMERIC) for _ in range(length))


def error_reply(status, path, message):
    return Response(status, '<?xml version="1.0" encoding="UTF-8"?>\n<hash>\n  <request>%s'
                    '</request>\n  <error>%s</error>\n</hash>\n' % (path, html.escape(message)),
                    [("Content-Type", "application/xml; charset=utf-8")])


class Validator(RequestValidator):
    """Secrets and nonces from the shared state; the program's nonce form (the 10 timestamp
    digits and 1 to 3 hex digits)."""

    def __init__(self, app):
        super().__init__()
        self.app = app

    enforce_ssl = False
    allowed_signature_methods = ("HMAC-SHA1",)
    nonce_length = (11, 13)
    dummy_client = "dummyClientKeyForTiming0"

    def consumers(self):
        return self.app.state.get("twitter_consumers", {})

    def validate_client_key(self, client_key, request):
        with self.app.lock:
            return client_key in self.consumers()

    def get_client_secret(self, client_key, request):
        with self.app.lock:
            return self.consumers().get(client_key, "dummy")

    def get_access_token_secret(self, client_key, token, request):
        # The signature-only endpoint asks here for any token: request or access token.
        with self.app.lock:
            for table in ("twitter_request_tokens", "twitter_access_tokens"):
                entry = self.app.state.get(table, {}).get(token)
                if entry is not None:
                    return entry["secret"]
        return "dummy"

    def validate_timestamp_and_nonce(self, client_key, timestamp, nonce, request,
                                     request_token=None, access_token=None):
        with self.app.lock:
            return (client_key, timestamp, nonce) not in self.app.state["twitter_nonces"]


def verified(request):
    """The oauth parameters of a request whose OAuth signature verifies, or None. The URL
    signed is the one requested, with the scheme this server was reached by."""
    endpoint = SignatureOnlyEndpoint(Validator(request.app))
    headers = dict(request.headers)
    body = request.body.decode("latin-1")
    for scheme in ("http", "https"):
        uri = "%s://%s%s" % (scheme, request.header("Host", ""), request.path)
        if request.raw_query:
            uri += "?" + request.raw_query
        valid, oauth = endpoint.validate_request(uri, request.method, body, headers)
        if valid:
            params = oauth.oauth_params
            with request.app.lock:
                request.app.state["twitter_nonces"].add(
                    (params["oauth_consumer_key"], params["oauth_timestamp"],
                     params["oauth_nonce"]))
            return params
    return None


def request_token(request):
    params = verified(request)
    if params is None or "oauth_token" in params:
        return error_reply(401, request.path, "Failed to validate oauth signature and token")
    token, secret = random_text(40), random_text(41)
    with request.app.lock:
        request.app.state["twitter_request_tokens"][token] = {
            "secret": secret, "consumer": params["oauth_consumer_key"], "pin": None}
    return Response(200, "oauth_token=%s&oauth_token_secret=%s&oauth_callback_confirmed=true"
                    % (token, secret), [("Content-Type", "text/html; charset=utf-8")])


def authorize(request):
    """The page a user sees after allowing the application: a PIN for the request token."""
    token = request.query.get("oauth_token", [""])[0]
    with request.app.lock:
        entry = request.app.state["twitter_request_tokens"].get(token)
        if entry is not None and entry["pin"] is None:
            entry["pin"] = "%07d" % secrets.randbelow(10 ** 7)
        pin = entry["pin"] if entry else None
    if pin is None:
        return Response(404, "<html><body><p>This page is no longer valid.</p></body></html>",
                        [("Content-Type", "text/html; charset=utf-8")])
    return Response(200, "<html><head><title>Twitter / Authorize an application</title></head>"
                    "<body><p>You've successfully granted access. Next, return to the "
                    "application and enter this PIN to complete the authorization process."
                    '</p><div id="oauth_pin"><p><kbd aria-labelledby="code-desc"><code>%s'
                    "</code></kbd></p></div></body></html>" % pin,
                    [("Content-Type", "text/html; charset=utf-8")])


def access_token(request):
    params = verified(request)
    if params is None:
        return error_reply(401, request.path, "Failed to validate oauth signature and token")
    with request.app.lock:
        state = request.app.state
        entry = state["twitter_request_tokens"].get(params.get("oauth_token"))
        if (entry is None or entry["consumer"] != params["oauth_consumer_key"]
                or entry["pin"] is None or params.get("oauth_verifier") != entry["pin"]):
            entry = None
        else:
            del state["twitter_request_tokens"][params["oauth_token"]]
            user = state.get("twitter_user", DEFAULT_USER)
            token = "%s-%s" % (user["user_id"], random_text(40))
            secret = random_text(41)
            state.setdefault("twitter_access_tokens", {})[token] = {
                "secret": secret, "screen_name": user["screen_name"]}
    if entry is None:
        return error_reply(401, request.path, "Invalid oauth_verifier parameter")
    return Response(200, "oauth_token=%s&oauth_token_secret=%s&user_id=%s&screen_name=%s"
                    % (token, secret, user["user_id"], user["screen_name"]),
                    [("Content-Type", "text/html; charset=utf-8")])


def update_status(request):
    params = verified(request)
    with request.app.lock:
        account = request.app.state.get("twitter_access_tokens", {}).get(
            (params or {}).get("oauth_token"))
    if params is None or account is None:
        return error_reply(401, request.path, "Could not authenticate you.")
    try:
        form = urllib.parse.parse_qs(request.body.decode("ascii"), keep_blank_values=True,
                                     strict_parsing=True, errors="strict")
        text = form["status"][0]
    except (UnicodeDecodeError, ValueError, KeyError):
        return error_reply(400, request.path, "Missing or malformed status parameter.")
    with request.app.lock:
        statuses = request.app.state["twitter_statuses"]
        duplicate = any(s["text"] == text and s["screen_name"] == account["screen_name"]
                        for s in statuses[-1:])
        if not duplicate:
            statuses.append({"text": text, "screen_name": account["screen_name"]})
            number = len(statuses)
    if duplicate:
        return error_reply(403, request.path, "Status is a duplicate.")
    return Response(200, '<?xml version="1.0" encoding="UTF-8"?>\n<status>\n  <created_at>%s'
                    "</created_at>\n  <id>%d</id>\n  <text>%s</text>\n  <user>\n    "
                    "<screen_name>%s</screen_name>\n  </user>\n</status>\n"
                    % (time.strftime("%a %b %d %H:%M:%S +0000 %Y", time.gmtime()), number,
                       html.escape(text), account["screen_name"]),
                    [("Content-Type", "application/xml; charset=utf-8")])


def statuses(request):
    with request.app.lock:
        posted = list(request.app.state["twitter_statuses"])
    return Response(200, json.dumps(posted), [("Content-Type", "application/json")])


def profile(request):
    """A user's page (what the program opens after a post): the statuses posted as them."""
    name = request.match.group(1)
    with request.app.lock:
        posted = [s["text"] for s in request.app.state["twitter_statuses"]
                  if s["screen_name"] == name]
    items = "".join("<li>%s</li>" % html.escape(text) for text in posted)
    return Response(200, "<html><head><title>@%s on Twitter</title></head><body><h1>@%s</h1>"
                    "<ul>%s</ul></body></html>" % (name, name, items),
                    [("Content-Type", "text/html; charset=utf-8")])


def register(app):
    with app.lock:
        app.state.setdefault("twitter_consumers", dict(DEFAULT_CONSUMERS))
        app.state["twitter_request_tokens"] = {}
        app.state["twitter_nonces"] = set()
        app.state["twitter_statuses"] = []
    app.route("GET", "/oauth/request_token", request_token)
    app.route("GET", "/oauth/authorize", authorize)
    app.route("GET", "/oauth/access_token", access_token)
    app.route("POST", "/statuses/update.xml", update_status)
    app.route("GET", "/standin/twitter/statuses", statuses)
    app.route_pattern("GET", r"/@(\w+)", profile)
