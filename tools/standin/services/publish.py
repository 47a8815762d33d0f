"""The document publishing service: sign-in, file creation with the upload, publication and
the file information with the public address.

Parameters arrive in header lines; each step checks the session values of the sign-in
(vkey, uid, did) against its path and headers. Users come from state "publish_users"
{user id: password}; "publish_user_numbers" {user id: uid} fixes a user's number. Uploaded files are kept in memory and served back, once published, at
the address the information request answers (/doc/<id>). Any step fails through /_control:
a status, an empty reply, or a 200 with a body of the test's choosing ("Success", a missing
element).
"""

import itertools
import secrets
import urllib.parse

from standin import Response

_user_numbers = itertools.count(1001)
DOMAIN_ID = "7"
# Uploads above this are counted, not kept (benchmarks send 100 MB).
MAX_KEPT_FILE = 16 * 1024 * 1024


def header_text(request, name):
    """A header value as the program's text: its bytes read as UTF-8."""
    value = request.header(name)
    if value is None:
        return None
    return value.encode("latin-1").decode("utf-8", "replace")


def xml(body):
    return Response(200, body, [("Content-Type", "text/xml; charset=utf-8")])


def sessions(app):
    return app.state.setdefault("publish_sessions", {})


def files(app):
    return app.state.setdefault("publish_files", {})


def session_of(request, did, uid):
    """The signed-in session named by the headers, when it matches the path's ids."""
    vkey = request.header("vkey")
    with request.app.lock:
        session = sessions(request.app).get(vkey)
    if session is None or request.header("domain") != did or request.header("uid") != uid:
        return None
    if session["did"] != did or session["uid"] != uid:
        return None
    return session


def sign_in(request):
    path_user = urllib.parse.unquote(request.match.group(1), errors="replace")
    user = header_text(request, "userid")
    password = header_text(request, "userpw")
    with request.app.lock:
        users = request.app.state.get("publish_users", {})
        known = user == path_user and user in users and users[user] == password
        if not known:
            return Response(401, "<error>unknown user or wrong password</error>")
        numbers = request.app.state.setdefault("publish_user_numbers", {})
        uid = numbers.setdefault(user, str(next(_user_numbers)))
        vkey = secrets.token_hex(16)
        sessions(request.app)[vkey] = {"uid": uid, "did": DOMAIN_ID, "user": user}
    return xml("<signin><vkey>%s</vkey><uid>%s</uid><did>%s</did></signin>"
               % (vkey, uid, DOMAIN_ID))


def create_file(request):
    did, uid = request.match.group(1), request.match.group(2)
    if session_of(request, did, uid) is None:
        return Response(403, "<error>no session</error>")
    name = urllib.parse.unquote_plus(request.header("name", ""), errors="replace")
    if not name:
        return Response(400, "<error>no name</error>")
    kept = request.body if len(request.body) <= MAX_KEPT_FILE else None
    with request.app.lock:
        # State "publish_next_file_id" lets a test know the index in advance.
        file_id = str(request.app.state.get("publish_next_file_id", 1))
        request.app.state["publish_next_file_id"] = int(file_id) + 1
        files(request.app)[file_id] = {"name": name, "bytes": kept, "uid": uid,
                                       "length": len(request.body), "published": False}
    return xml("<createfile><id>%s</id></createfile>" % file_id)


def publish(request):
    did, uid = request.header("domain"), request.header("uid")
    if session_of(request, did, uid) is None:
        return Response(403, "<error>no session</error>")
    with request.app.lock:
        entry = files(request.app).get(request.header("fileindex"))
        if entry is None or entry["uid"] != uid:
            return xml("<publish><result>fail</result></publish>")
        entry["published"] = True
    return xml("<publish><result>success</result></publish>")


def file_info(request):
    did, uid, file_id = request.match.group(1), request.match.group(2), request.match.group(3)
    if session_of(request, did, uid) is None:
        return Response(403, "<error>no session</error>")
    with request.app.lock:
        entry = files(request.app).get(file_id)
    if entry is None or entry["uid"] != uid:
        return Response(404, "<error>no such file</error>")
    url = "http://%s/doc/%s" % (request.header("Host", ""), file_id)
    return xml("<info><name>%s</name><file_url><![CDATA[%s]]></file_url></info>"
               % (entry["name"], url))


def document(request):
    with request.app.lock:
        entry = files(request.app).get(request.match.group(1))
    if entry is None or not entry["published"] or entry["bytes"] is None:
        return Response(404, "not published or not kept")
    return Response(200, entry["bytes"], [("Content-Type", "application/octet-stream")])


def register(app):
    app.route_pattern("POST", r"/api/([^/]+)/signin", sign_in)
    app.route_pattern("PUT", r"/api/domain/([^/]+)/uid/([^/]+)/files/m//createfile", create_file)
    app.route("POST", "/api/publish", publish)
    app.route_pattern("GET", r"/api/domain/([^/]+)/uid/([^/]+)/files/m/([^/]+)/info", file_info)
    app.route_pattern("GET", r"/doc/(\d+)", document)
