"""Facebook's Graph API as the program uses it: "/me" with the fields asked, and posts to
"/me/feed" and "/me/photos", whose multipart bodies are read with Python's email package,
independently of the program's own code.

Test data in the shared state:
- "graph_users" {access token: {field: value}}: whose token it is (the default user below
  is there from the start); any other token gets Facebook's invalid-token OAuth error.
- "graph_fail_next": a list of names of ERRORS; each Graph request takes the first one
  and gets that reply instead of its normal one.

Posting the same feed message twice in a row gives the duplicate-status error, as
Facebook does. GET /standin/graph/posts lists the posts as JSON: "edge" ("feed" or
"photos"), "user" (its id) and "parts", every part of the body in order with its "name",
"filename", "headers" ([name, value] pairs) and "payload_base64".
"""

import base64
import json
from email import policy
from email.parser import BytesParser

from standin import Response

DEFAULT_USERS = {
    "EAAGstandinToken0123": {"id": "100000000000001", "email": "tester@example.com",
                            "name": "Tav Tester"},
}


def oauth_error(message, code, subcode=None):
    error = {"message": message, "type": "OAuthException", "code": code}
    if subcode is not None:
        error["error_subcode"] = subcode
    return Response(400, json.dumps({"error": error}), [("Content-Type", "application/json")])


ERRORS = {
    "password_changed": lambda: oauth_error(
        "Error validating access token: The session has been invalidated because the user "
        "has changed the password.", 190, 460),
    "session_mismatch": lambda: oauth_error(
        "Error validating access token: Session does not match current stored session. This "
        "may be because the user changed the password since the time the session was created "
        "or Facebook has changed the session for security reasons.", 190, 460),
    "duplicate_status": lambda: oauth_error("(#506) Duplicate status message", 506),
    "feed_limit": lambda: oauth_error("(#341) Feed action request limit reached", 341),
    # The duplicate-status text with one character changed.
    "near_miss": lambda: oauth_error("(#506) Duplicate Status message", 506),
    "other_type": lambda: Response(400, json.dumps({"error": {
        "message": "Unsupported post request.", "type": "GraphMethodException", "code": 100}}),
        [("Content-Type", "application/json")]),
    "not_json": lambda: Response(400, "Bad Request", [("Content-Type", "text/plain")]),
    "server_error": lambda: Response(500, "Internal Server Error",
                                     [("Content-Type", "text/plain")]),
    # A success whose body breaks off: the connection closes 20 bytes short.
    "cut_short": lambda: Response(200, '{"id": "1000_', [("Content-Length", "33"),
                                                     ("Connection", "close")]),
}

INVALID_TOKEN = ("Invalid OAuth access token.", 190)
NO_TOKEN = ("An active access token must be used to query information about the current "
            "user.", 2500)


def json_reply(value):
    return Response(200, json.dumps(value), [("Content-Type", "application/json")])


def planned_failure(app):
    with app.lock:
        pending = app.state.get("graph_fail_next", [])
        if not pending:
            return None
        app.state["graph_fail_next"] = pending[1:]
    return ERRORS[pending[0]]()


def user_of(app, token):
    """(token's user or None, the error reply when there is no such user)."""
    if not token:
        return None, oauth_error(*NO_TOKEN)
    with app.lock:
        user = dict(DEFAULT_USERS, **app.state.get("graph_users", {})).get(token)
    return user, (None if user is not None else oauth_error(*INVALID_TOKEN))


def me(request):
    """GET /me?fields=a,b&access_token=T: the requested fields the user has."""
    failure = planned_failure(request.app)
    if failure:
        return failure
    user, error = user_of(request.app, request.query.get("access_token", [""])[0])
    if error:
        return error
    names = [name for name in request.query.get("fields", [""])[0].split(",") if name]
    return json_reply({name: user[name] for name in names if name in user})


def body_parts(request):
    """Every part of a multipart/form-data body, in order; [] for any other body."""
    content_type = request.header("Content-Type", "")
    message = BytesParser(policy=policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + request.body)
    if not message.is_multipart():
        return []
    return [{
        "name": part.get_param("name", header="content-disposition"),
        "filename": part.get_filename(),
        "headers": [[name, str(value)] for name, value in part.items()],
        "payload": part.get_payload(decode=True) or b"",
    } for part in message.iter_parts()]


def field(parts, name):
    for part in parts:
        if part["name"] == name:
            return part["payload"].decode("utf-8", "replace")
    return None


def record(app, edge, user, parts):
    entry = {"edge": edge, "user": user["id"], "parts": [
        dict({k: v for k, v in part.items() if k != "payload"},
             payload_base64=base64.b64encode(part["payload"]).decode("ascii"))
        for part in parts]}
    with app.lock:
        app.state.setdefault("graph_posts", []).append(entry)


def post(request, edge):
    failure = planned_failure(request.app)
    if failure:
        return failure
    parts = body_parts(request)
    user, error = user_of(request.app, field(parts, "access_token"))
    if error:
        return error
    message = field(parts, "message") or ""
    if edge == "feed":
        with request.app.lock:
            last = request.app.state.setdefault("graph_last_feed_message", {})
            duplicate = last.get(user["id"]) == message
            last[user["id"]] = message
        if duplicate:
            return ERRORS["duplicate_status"]()
    elif not any(part["filename"] for part in parts):
        return oauth_error("(#324) Requires upload file", 324)
    record(request.app, edge, user, parts)
    with request.app.lock:
        number = len(request.app.state["graph_posts"])
    post_id = "%s_%d" % (user["id"], number)
    return json_reply({"id": post_id} if edge == "feed" else {"id": str(number),
                                                              "post_id": post_id})


def posts(request):
    with request.app.lock:
        return json_reply(request.app.state.get("graph_posts", []))


def register(app):
    app.route("GET", "/me", me)
    app.route("POST", "/me/feed", lambda request: post(request, "feed"))
    app.route("POST", "/me/photos", lambda request: post(request, "photos"))
    app.route("GET", "/standin/graph/posts", posts)
