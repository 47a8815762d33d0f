#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz targets (README.md) into their folders.

Run from anywhere; files of the same name are replaced, every other file (kept findings
above all) stays. Fixtures of other tests are copied, so the seed folders hold everything
the replay needs.
"""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SCRAMBLE_KEY = "Tav$nS#8.0kEy!"


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


def put(folder, name, data):
    path = HERE / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))


def copy(folder, name, source):
    put(folder, name, (ROOT / source).read_bytes())


def units_of(text):
    data = utf16(text)
    return [data[i] | data[i + 1] << 8 for i in range(0, len(data), 2)]


def pack(units):
    return b"".join(struct.pack("<H", u) for u in units)


def swap(u):
    return ((u << 8) | (u >> 8)) & 0xFFFF


def twitter_record(fields, skip):
    text = "".join(f + ";;" for f in fields) + ("1" if skip else "") + ";;"
    units, key = units_of(text), units_of(SCRAMBLE_KEY)
    for p in range(len(key)):
        units = [swap(u ^ key[(p + len(units) + j) % len(key)]) for j, u in enumerate(units)]
    return pack(units)


def facebook_record(fields, skip):
    text = "".join(f + ";;" for f in fields) + ("1" if skip else "") + ";;"
    units, key = units_of(text) + [0], units_of(SCRAMBLE_KEY)
    for r in range(len(key)):
        units = [swap(u ^ key[(r + j) % len(key)]) for j, u in enumerate(units)]
    return pack(units)


def registry_record(name, kind, data, marked):
    name_bytes = utf16(name)
    body = struct.pack("<III", len(name_bytes), kind, len(data)) + name_bytes + data
    if marked:
        body = b"\x1eTVR" + body
    return body + struct.pack("<I", zlib.crc32(body))


def registry_file(values, marked=True):
    head = b"TAVREG2\n" if marked else b"TAVREG1\n"
    return head + b"".join(registry_record(n, k, d, marked) for n, k, d in values)


def launch():
    texts = {
        "twitter-post": "-S:1 -T:1 -A:2 -H:4194305 -M:Hello from the word processor "
                        "http://example.com/a/long/address -I:/tmp/picture.png "
                        "-D:/tmp/report.odt -U:0",
        "facebook-accounts": "-S:2 -T:3 -A:1 -H:-12",
        "option-inside-value": "-S:1 -A:2 -M:look -I:/home/user/private.png",
        "marks-only": "- :x -?:y  -:",
        "numbers": "-S: +0002 -T:\t3xyz -A:99999999999 -U:-2147483649",
        "surrogates": "-S:1 -A:2 -M:\U0001F600 \ud800 \udc00 \u202e",
        "short": "-S",
    }
    for name, text in texts.items():
        put("launch-command", name, utf16(text) + b"\0\0")
    put("launch-command", "no-terminator", utf16("-M:" + "x" * 2100))


def registry():
    values = [
        ("TotalAccountSize", 4, struct.pack("<I", 2)),
        ("CurrentAccount", 4, struct.pack("<I", 1)),
        ("0", 3, bytes(range(40))),
        ("Common Path", 1, utf16("/opt/tav/Common80")),
    ]
    put("registry-file", "marked", registry_file(values))
    put("registry-file", "unmarked", registry_file(values, marked=False))
    whole = registry_file(values)
    put("registry-file", "damaged-middle", whole[:40] + b"\xff" + whole[41:])
    put("registry-file", "cut", whole[:-3])
    put("registry-file", "damaged-head", b"TAVREG9\n" + whole[8:])
    put("registry-file", "short-dword", registry_file([("Dword", 4, b"\1\2")]))
    put("registry-file", "empty", b"")


def strings():
    copy("module-strings", "base", "resources/ENU/strings/base.txt")
    copy("module-strings", "accounts-list-kor", "resources/KOR/strings/accounts-list.txt")
    copy("module-strings", "lookup", "tests/bl/testmodule/strings/lookup.txt")
    put("module-strings", "escapes", "1\t/u00A9 /UD83D/ude00 /u12 \\n\\t\\\\ \\\r\n"
                                     "2\tx\n 3 \ty\n#4\tz\n\t5\n4294967296\tbig\n")


def bitmaps():
    for name in ["902.xpm", "904.png", "905.bmp", "906.ppm"]:
        copy("module-bitmap", name, "tests/atlext/module/bitmaps/" + name)
    copy("module-bitmap", "9999.png", "resources/ENU/bitmaps/9999.png")


def menus():
    copy("module-menu", "framework", "tests/atlext/module/menus/903.txt")
    copy("module-menu", "view", "resources/ENU/menus/111.txt")
    put("module-menu", "skipped-level", "POPUP\tA\n\t\t5\tToo deep\n")
    put("module-menu", "zero-id", "0\tNothing\n-\n")
    put("module-menu", "empty", b"")


def dialogs():
    copy("module-dialog", "framework", "tests/atlext/module/dialogs/900.ui")
    copy("module-dialog", "password", "resources/ENU/dialogs/428.ui")
    copy("module-dialog", "sign-in-title", "resources/ENU/dialogs/10022.ui")
    put("module-dialog", "empty", b"")
    put("module-dialog", "not-a-dialog", '<ui version="4.0"><widget class="QLabel" name="1"/></ui>')


def replies():
    tag_cases = {
        "screen-name": ("screen_name", "<user><id>7</id><screen_name>bob</screen_name></user>"),
        "nested": ("a", "<a><a>x</a></a>"),
        "open-only": ("url", "<url>http://x"),
        "reversed": ("id", "</id>3<id>"),
    }
    for name, (element, reply) in tag_cases.items():
        put("tag-value", name, utf16(element + "\0" + reply))
    token = [
        "oauth_token=A&oauth_token_secret=B&user_id=7&screen_name=C",
        "oauth_token_secret=B&oauth_token=A&",
        "oauth_token=&screen_name",
    ]
    for i, reply in enumerate(token):
        put("token-reply", f"reply-{i}", reply)
    companions = {
        "verify": '<?xml version="1.0" encoding="UTF-8"?>\n<user><id>7</id>'
                  "<screen_name>tav_user</screen_name></user>\n",
        "twitpic": "<image><id>1</id><url>http://twitpic.example/1</url></image>",
        "twipl": "<rsp><mediaurl>http://twipl.example/p/1</mediaurl></rsp>",
        "bitly": "http://bit.ly/abc\n",
        "latin1": b"<screen_name>caf\xe9</screen_name>",
    }
    for name, reply in companions.items():
        put("companion-replies", name, reply)
    publish = {
        "sign-in": "<rsp><vkey>V1</vkey><uid>U1</uid><did>D1</did></rsp>",
        "create": "<rsp><id>42</id></rsp>",
        "result": "<rsp><result>success</result></rsp>",
        "unsuccessful": "<rsp><result>unsuccessful</result></rsp>",
        "file-url": "<rsp><file_url><![CDATA[http://docs.example/d/9]]></file_url></rsp>",
        "file-url-nested": "<file_url><![CDATA[http://docs.example/a[1]/b]]></file_url>",
        "file-url-unsafe": "<file_url>[file:///etc/passwd]</file_url>",
        "line-break": "<vkey>V\r\nX-Other: 1</vkey>",
    }
    for name, reply in publish.items():
        put("publish-replies", name, reply)


def graph():
    ok, bad, other = b"\0", b"\1", b"\2"
    cases = {
        "fields": ok + b'{"id":"1","name":"T\xc3\xa4v","email":null,"locale":"ko_KR","x":[1]}',
        "numbers": ok + b'{"id":12345678901234567890,"name":true,"email":{}}',
        "password-changed": bad + b'{"error":{"type":"OAuthException","message":"Error validating '
                            b"access token: The session has been invalidated because the user "
                            b'has changed the password."}}',
        "duplicate": bad + b'{"error":{"type":"OAuthException","message":"(#506) Duplicate status '
                     b'message"}}',
        "other-type": bad + b'{"error":{"type":"GraphMethodException","message":"x"}}',
        "not-json": bad + b"<html>busy</html>",
        "unauthorised-error-object": other + b'{"error":{"type":"OAuthException","message":"m"}}',
        "comments": bad + b'/* c */ {"error": {"type": "OAuthException", // x\n "message": 1}}',
    }
    for name, body in cases.items():
        put("graph-reply", name, body)


def accounts():
    twitter = ["tav_user", "secret1", "123-token", "token-secret", "pub", "pubpass"]
    put("account-records", "twitter", twitter_record(twitter, False))
    put("account-records", "twitter-skip", twitter_record(twitter, True))
    put("account-records", "twitter-empty-fields", twitter_record(["", "", "t", "s", "", ""], False))
    facebook = ["user@example.com", "secret1", "EAAB-token", "pub", "pubpass"]
    put("account-records", "facebook", facebook_record(facebook, True))
    put("account-records", "facebook-korean", facebook_record(["사용자@example.com", "비밀",
                                                                "t", "", ""], False))
    put("account-records", "odd-length", twitter_record(twitter, False) + b"\7")


def redirect():
    page = "https://www.facebook.com/connect/login_success.html"
    addresses = {
        "token": page + "#access_token=EAAB1234&expires_in=3600",
        "denied": page + "?error_reason=user_denied&error=access_denied",
        "failed": page + "?error_reason=other&error=x",
        "bare": page,
        "in-query": "https://evil.example/?next=" + page + "#access_token=x&expires_in=1",
        "longer-page": page + "x#access_token=y&expires_in=1",
    }
    for name, address in addresses.items():
        put("facebook-redirect", name, utf16(page + "\0" + address))
    put("facebook-redirect", "default-page", utf16(page + "#access_token=z&expires_in=0"))


def loader():
    cases = {
        "plain": ("/opt/tav/Common80", b"/usr/local/bin:/usr/bin:/bin"),
        "already-first": ("/opt/tav/Common80", b"/opt/tav/Common80/:/usr/bin"),
        "colon": ("/opt/tav:x/Common80", b"/usr/bin::/bin:"),
        "relative": ("Common80", b""),
        "trailing-slash": ("/opt/tav/Common80/", b"/bin:/opt/tav/Common80/"),
        "not-utf8": ("/opt/\udc80/\ud83d", b"/bin"),
    }
    for name, (setting, path) in cases.items():
        put("loader-path", name, utf16(setting) + b"\0\0" + path)


def tweets():
    texts = {
        "links": "Read www.example.com/some/long/path and http://example.com/aaaaaaaaaaaaaaaaa "
                 "ftp://files.example/x https://short.example",
        "lines": "first line\r\nwww.example.org/another/long/address\r\nlast \t",
        "emoji-at-cut": "x" * 139 + "\U0001F600" + "tail",
        "unpaired": "\ud800abc\udc00 HTTP://EXAMPLE.COM/" + "y" * 30,
        "blank": " \r\n \t",
    }
    for name, text in texts.items():
        put("tweet-text", name, utf16(text))


if __name__ == "__main__":
    for make in [launch, registry, strings, bitmaps, menus, dialogs, replies, graph, accounts, redirect,
                 loader, tweets]:
        make()
