"""What the stand-in services received in the demo, read back from their journal and their
own records: the statuses or Graph posts, the uploaded pictures and the published
document."""

import base64
import os
import re
import urllib.parse
from email import policy
from email.parser import BytesParser

INFO_PATH = re.compile(r"/api/domain/[^/]+/uid/[^/]+/files/m/([^/]+)/info$")


def _header(entry, name):
    for key, value in entry["headers"]:
        if key.lower() == name.lower():
            return value
    return None


def _form_file(entry):
    """(file name, content) of the file part of a multipart/form-data upload."""
    body = base64.b64decode(entry["body_base64"])
    message = BytesParser(policy=policy.HTTP).parsebytes(
        b"Content-Type: " + _header(entry, "Content-Type").encode("latin-1") + b"\r\n\r\n"
        + body)
    for part in message.iter_parts():
        if part.get_filename():
            return part.get_filename(), part.get_payload(decode=True)
    return None, b""


def _read(path):
    with open(path, "rb") as sent:
        return sent.read()


def _documents(standin, journal, sent_document):
    """The published documents, each with its address and whether it is the file sent."""
    documents = []
    uploads = [e for e in journal if e["method"] == "PUT" and e["path"].endswith("/createfile")]
    file_ids = [m.group(1) for m in (INFO_PATH.match(e["path"]) for e in journal) if m]
    sent_bytes = _read(sent_document)
    for upload, file_id in zip(uploads, file_ids):
        url = "%s/doc/%s" % (standin.origin, file_id)
        served = standin.call("GET", "/doc/%s" % file_id)
        documents.append({"name": urllib.parse.unquote_plus(_header(upload, "name") or ""),
                          "bytes": upload["body_length"], "url": url,
                          "matches": served == sent_bytes})
    return documents


def describe_graph_received(standin, sent_picture, sent_document):
    """The Graph posts (edge, user, message, the picture's bytes and whether they are the
    picture sent) and the published documents."""
    picture = _read(sent_picture)
    posts = []
    for post in standin.json("/standin/graph/posts"):
        entry = {"edge": post["edge"], "user": post["user"], "message": "",
                 "picture_bytes": 0, "picture_matches": False}
        for part in post["parts"]:
            payload = base64.b64decode(part["payload_base64"])
            if part["name"] == "message":
                entry["message"] = payload.decode("utf-8")
            elif part["filename"]:
                entry["picture_bytes"] = len(payload)
                entry["picture_matches"] = payload == picture
        posts.append(entry)
    return {"posts": posts, "documents": _documents(standin, standin.journal(), sent_document)}


def describe_received(standin, sent_pictures, sent_document):
    """What arrived, each file with its byte count and whether it is the file sent."""
    journal = standin.journal()
    sent = {os.path.basename(path): _read(path) for path in sent_pictures}
    pictures = []
    for entry in journal:
        if entry["path"] == "/2/upload.xml":
            name, content = _form_file(entry)
            service = "twipl" if _header(entry, "X-OAUTH-SP-URL") else "TwitPic"
            pictures.append({"filename": name, "bytes": len(content), "service": service,
                             "matches": sent.get(name) == content})

    return {"statuses": standin.json("/standin/twitter/statuses"), "pictures": pictures,
            "documents": _documents(standin, journal, sent_document)}
