"""Services that go with Twitter: the credentials check, Bitly v3 link shortening and the
TwitPic and twipl picture uploads, which prove the user's identity with OAuth Echo.

Signatures are checked with python3-oauthlib and multipart bodies are read with Python's
email package, independently of the program's own code. Secrets come from
`twitter_credentials` below; uploaded pictures are kept in memory and served back at the
page address the upload answers with.
"""

import itertools
import json
from email import policy
from email.parser import BytesParser

from oauthlib.common import Request as OAuthRequest
from oauthlib.oauth1.rfc5849 import signature, utils

from standin import Response

# Values the program uses when no setting says otherwise; tests set their own in the state.
DEFAULTS = {
    "bitly_login": "tavoffice",
    "bitly_api_key": "R_7c1d9a4e2b8f6053a9e4d17c2b5f8a36",
    "twitpic_api_key": "3f9b2c7e1a5d8046b2e9c4a7f1d3b586",
    "twipl_api_key": "a8e2d5c1f7b3904e6d2a8c5f1b7e3d49",
    "twitpic_username": "tavoffice",
}

_ids = itertools.count(1)


def setting(app, name):
    with app.lock:
        return app.state.get(name, DEFAULTS[name])


def twitter_credentials(app, consumer_key, token):
    """(consumer secret, token secret, screen name) of an access token, or None.

    State "twitter_consumers" {key: secret} and "twitter_access_tokens" {token: {"secret",
    "screen_name"}}: twitter.py adds the tokens it issues there; tests may add their own.
    """
    with app.lock:
        consumers = app.state.get("twitter_consumers", {})
        tokens = app.state.get("twitter_access_tokens", {})
        if consumer_key not in consumers or token not in tokens:
            return None
        entry = tokens[token]
        return consumers[consumer_key], entry["secret"], entry.get("screen_name", "")


def verified_identity(app, url, authorization):
    """The screen name when `authorization` ("OAuth ...") is a valid HMAC-SHA1 signature of
    a GET of `url` by a known consumer and access token; None otherwise."""
    try:
        pairs = [(utils.unescape(k), utils.unescape(v))
                 for k, v in utils.parse_authorization_header(authorization)]
    except ValueError:
        return None
    params = dict(pairs)
    if params.get("oauth_signature_method") != "HMAC-SHA1" or "oauth_signature" not in params:
        return None
    credentials = twitter_credentials(app, params.get("oauth_consumer_key"),
                                      params.get("oauth_token"))
    if credentials is None:
        return None
    consumer_secret, token_secret, screen_name = credentials
    request = OAuthRequest(url, "GET")
    request.params = [(k, v) for k, v in pairs if k not in ("realm", "oauth_signature")]
    request.signature = params["oauth_signature"]
    try:
        valid = signature.verify_hmac_sha1(request, consumer_secret, token_secret)
    except ValueError:
        return None
    return screen_name if valid else None


def origin_urls(request, path):
    host = request.header("Host", "")
    return ["%s://%s%s" % (scheme, host, path) for scheme in ("http", "https")]


def verify_credentials(request):
    """/1/account/verify_credentials.xml and .json: the signed user's screen name."""
    authorization = request.header("Authorization", "")
    screen_name = None
    for url in origin_urls(request, request.path):
        screen_name = verified_identity(request.app, url, authorization)
        if screen_name is not None:
            break
    if screen_name is None:
        return Response(401, '<?xml version="1.0" encoding="UTF-8"?>\n<hash><error>'
                        'Could not authenticate you.</error></hash>')
    if request.path.endswith(".json"):
        return Response(200, json.dumps({"screen_name": screen_name}),
                        [("Content-Type", "application/json")])
    return Response(200, '<?xml version="1.0" encoding="UTF-8"?>\n<user><screen_name>%s'
                    '</screen_name></user>' % screen_name, [("Content-Type", "text/xml")])


def short_code(number):
    digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    code = ""
    while True:
        number, rest = divmod(number, len(digits))
        code = digits[rest] + code
        if number == 0:
            return code


def shorten(request):
    """Bitly v3 /v3/shorten, format=txt: the short address as the whole body."""
    query = request.query
    first = lambda name: query.get(name, [None])[0]
    if (first("login") != setting(request.app, "bitly_login")
            or first("apiKey") != setting(request.app, "bitly_api_key")):
        return Response(500, "INVALID_APIKEY")
    long_url = first("longUrl")
    if not long_url or first("format") != "txt":
        return Response(500, "INVALID_ARG_LONGURL" if not long_url else "INVALID_ARG_FORMAT")
    code = short_code(next(_ids))
    with request.app.lock:
        request.app.state.setdefault("short_urls", {})[code] = long_url
    return Response(200, "http://%s/short/%s" % (request.header("Host", ""), code),
                    [("Content-Type", "text/plain")])


def follow_short(request):
    with request.app.lock:
        long_url = request.app.state.get("short_urls", {}).get(request.match.group(1))
    if long_url is None:
        return Response(404, "no such link")
    return Response(301, "", [("Location", long_url)])


def form_parts(request):
    """{field name: (filename, content type or None, bytes)} of a multipart/form-data body."""
    content_type = request.header("Content-Type", "")
    message = BytesParser(policy=policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + request.body)
    if not message.is_multipart():
        return {}
    parts = {}
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        parts[name] = (part.get_filename(), part.get("Content-Type"),
                       part.get_payload(decode=True))
    return parts


def store_picture(request, service, filename, content_type, data):
    number = next(_ids)
    with request.app.lock:
        request.app.state.setdefault("pictures", {})[str(number)] = {
            "service": service, "filename": filename, "type": content_type, "data": data}
    return number, "http://%s/pic/%d" % (request.header("Host", ""), number)


def twitpic_upload(request, parts):
    """TwitPic: key, username, source and the picture in "media"; the identity from the
    X-Verify-Credentials-Authorization signature over X-Auth-Service-Provider."""
    if field_text(parts, "key") != setting(request.app, "twitpic_api_key"):
        return Response(401, "<errors><error><code>401</code><message>Invalid API key"
                        "</message></error></errors>")
    provider = request.header("X-Auth-Service-Provider", "")
    if (not provider.endswith("/1/account/verify_credentials.json")
            or verified_identity(request.app, provider, request.header(
                "X-Verify-Credentials-Authorization", "")) is None):
        return Response(401, "<errors><error><code>401</code><message>Could not "
                        "authenticate you (header rejected by twitter).</message></error>"
                        "</errors>")
    if "media" not in parts:
        return Response(400, "<errors><error><code>400</code><message>No media"
                        "</message></error></errors>")
    filename, content_type, data = parts["media"]
    number, url = store_picture(request, "twitpic", filename, content_type, data)
    return Response(200, '<?xml version="1.0" encoding="UTF-8"?>\n<image><id>%d</id>'
                    '<text></text><url>%s</url><width>0</width><height>0</height>'
                    '<size>%d</size></image>' % (number, url, len(data)),
                    [("Content-Type", "text/xml")])


def twipl_upload(request, parts):
    """twipl: key and the picture in "media1"; the identity from the X-OAUTH-AUTHORIZATION
    signature over X-OAUTH-SP-URL."""
    failure = '<?xml version="1.0" encoding="UTF-8"?>\n<rsp stat="fail"><err msg="%s"/></rsp>'
    if field_text(parts, "key") != setting(request.app, "twipl_api_key"):
        return Response(401, failure % "invalid key")
    provider = request.header("X-OAUTH-SP-URL", "")
    if (not provider.endswith("/1/account/verify_credentials.xml")
            or verified_identity(request.app, provider, request.header(
                "X-OAUTH-AUTHORIZATION", "")) is None):
        return Response(401, failure % "authentication failed")
    if "media1" not in parts:
        return Response(400, failure % "no media")
    filename, content_type, data = parts["media1"]
    number, url = store_picture(request, "twipl", filename, content_type, data)
    return Response(200, '<?xml version="1.0" encoding="UTF-8"?>\n<rsp stat="ok"><mediaid>'
                    '%d</mediaid><mediaurl>%s</mediaurl></rsp>' % (number, url),
                    [("Content-Type", "text/xml")])


def field_text(parts, name):
    return parts[name][2].decode("latin-1") if name in parts else None


def upload(request):
    """/2/upload.xml of both picture services; each service speaks its own Echo headers."""
    parts = form_parts(request)
    if request.header("X-Auth-Service-Provider") is not None:
        return twitpic_upload(request, parts)
    if request.header("X-OAUTH-SP-URL") is not None:
        return twipl_upload(request, parts)
    return Response(401, "no OAuth Echo credentials")


def picture(request):
    """/pic/<id>: the picture exactly as uploaded."""
    with request.app.lock:
        entry = request.app.state.get("pictures", {}).get(request.match.group(1))
    if entry is None:
        return Response(404, "no such picture")
    return Response(200, entry["data"], [("Content-Type", entry["type"] or
                                          "application/octet-stream")])


def register(app):
    app.route("GET", "/1/account/verify_credentials.xml", verify_credentials)
    app.route("GET", "/1/account/verify_credentials.json", verify_credentials)
    app.route("GET", "/v3/shorten", shorten)
    app.route_pattern("GET", r"/short/([0-9A-Za-z]+)", follow_short)
    app.route("POST", "/2/upload.xml", upload)
    app.route_pattern("GET", r"/pic/(\d+)", picture)
