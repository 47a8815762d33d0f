"""Generic endpoints for tests of the request layer."""

import json

from standin import Response


def echo(request):
    """Answers with what it received, as JSON."""
    return Response(200, json.dumps({
        "method": request.method,
        "path": request.path,
        "query": request.raw_query,
        "headers": request.headers,
        "body": request.body.decode("latin-1"),
    }), [("Content-Type", "application/json")])


def status(request):
    """/status/<code>: that status, with the body "status <code>"."""
    code = int(request.match.group(1))
    return Response(code, "status %d" % code)


def text(request):
    """/text?body=...: 200 with the given body (UTF-8)."""
    return Response(200, request.query.get("body", [""])[0])


def data(request):
    """/bytes?n=N: N bytes cycling through every byte value, NUL included."""
    count = int(request.query.get("n", ["256"])[0])
    return Response(200, bytes(i % 256 for i in range(count)),
                    [("Content-Type", "application/octet-stream")])


def sink(request):
    """Takes a body of any size; the journal keeps its length and number of reads."""
    return Response(200, "received %d" % len(request.body))


def register(app):
    app.route("*", "/echo", echo)
    app.route_pattern("*", r"/status/(\d{3})", status)
    app.route("*", "/text", text)
    app.route("GET", "/empty", lambda request: Response(200))
    app.route("GET", "/bytes", data)
    app.route_pattern("*", r"/sink(/.*)?", sink)
