"""The API's answers as XML or JSON documents."""

import json
import re
from xml.sax.saxutils import escape

USER_FIELDS = ("id", "screen_name", "name", "province", "city", "location", "description", "url",
               "profile_image_url", "domain", "gender", "followers_count", "friends_count",
               "statuses_count", "favourites_count", "created_at", "following", "verified")

ITEM_NAMES = {"statuses": "status", "users": "user"}

_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def _xml_value(name, value, indent):
    pad = "  " * indent
    if isinstance(value, dict):
        inner = "".join(_xml_value(k, v, indent + 1) for k, v in value.items() if _NAME.match(k))
        return "%s<%s>\n%s%s</%s>\n" % (pad, name, inner, pad, name)
    if isinstance(value, list):
        item = ITEM_NAMES.get(name, "item")
        inner = "".join(_xml_value(item, v, indent + 1) for v in value)
        return "%s<%s>\n%s%s</%s>\n" % (pad, name, inner, pad, name)
    if value is None:
        return "%s<%s></%s>\n" % (pad, name, name)
    if isinstance(value, bool):
        value = "true" if value else "false"
    return "%s<%s>%s</%s>\n" % (pad, name, escape(str(value)), name)


def render(fmt, root, value):
    """(content type, bytes) of `value` as an XML document with the root element `root`, or as JSON."""
    if fmt == "json":
        return "application/json; charset=utf-8", json.dumps(value, ensure_ascii=False).encode("utf-8")
    text = '<?xml version="1.0" encoding="UTF-8"?>\n' + _xml_value(root, value, 0)
    return "text/xml; charset=utf-8", text.encode("utf-8")


def user(account, base_url):
    account = dict(account)
    picture = account.get("profile_image_url") or "/avatar/%s.png" % account["id"]
    account["profile_image_url"] = base_url + picture if picture.startswith("/") else picture
    return {name: account.get(name, "") for name in USER_FIELDS}


def short_user(account):
    return {"id": account["id"], "screen_name": account["screen_name"]}


def status(record, account, base_url, full_user=True):
    value = {"created_at": record["created_at"], "id": record["id"], "text": record["text"],
             "source": "stand-in", "favorited": False, "truncated": False}
    if record.get("picture"):
        picture = "%s/standin/microblog/pictures/%s" % (base_url, record["picture"])
        value.update(thumbnail_pic=picture, bmiddle_pic=picture, original_pic=picture)
    if account:
        value["user"] = user(account, base_url) if full_user else short_user(account)
    return value


def error(request_path, code, message):
    return {"request": request_path, "error_code": str(code // 100), "error": "%d:Error: %s" % (code, message)}


def error_form(request_path, code, message):
    """The error answer of the token addresses, which clients read as a form-encoded text."""
    from urllib.parse import quote
    return "error_code=%d&error=%s&request=%s" % (code // 100, quote("%d:Error: %s" % (code, message)),
                                                   quote(request_path))


def generic(request_path, method_name, params):
    return {"request": request_path, "method": method_name, "result": True,
            "params": {name: value for name, value in params if not name.startswith("oauth_")}}
