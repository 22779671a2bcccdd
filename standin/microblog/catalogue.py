"""The API's methods: the verb each takes and the address it lives at."""

import re

# (verb, path without its format suffix); "{id}" stands for one path segment.
METHODS = [
    ("GET", "account/verify_credentials"),
    ("GET", "account/rate_limit_status"),
    ("GET", "account/get_privacy"),
    ("POST", "account/update_privacy"),
    ("POST", "account/update_profile"),
    ("POST", "account/update_profile_image"),
    ("GET", "statuses/public_timeline"),
    ("GET", "statuses/friends_timeline"),
    ("GET", "statuses/user_timeline"),
    ("GET", "statuses/mentions"),
    ("GET", "statuses/comments_timeline"),
    ("GET", "statuses/comments_by_me"),
    ("GET", "statuses/comments_to_me"),
    ("GET", "statuses/comments"),
    ("GET", "statuses/counts"),
    ("GET", "statuses/repost_timeline"),
    ("GET", "statuses/repost_by_me"),
    ("GET", "statuses/unread"),
    ("GET", "statuses/reset_count"),
    ("GET", "statuses/show/{id}"),
    ("GET", "statuses/friends"),
    ("GET", "statuses/followers"),
    ("GET", "direct_messages"),
    ("POST", "statuses/update"),
    ("POST", "statuses/upload"),
    ("POST", "statuses/upload_pic"),
    ("POST", "statuses/upload_url_text"),
    ("POST", "statuses/destroy/{id}"),
    ("POST", "statuses/repost"),
    ("POST", "statuses/comment"),
    ("POST", "statuses/destroy/comment_destroy/{id}"),
    ("POST", "statuses/comment/destroy_batch"),
    ("POST", "statuses/reply"),
    ("GET", "users/show"),
    ("GET", "users/hot"),
    ("GET", "users/suggestions"),
    ("GET", "users/search"),
    ("POST", "user/friends/update_remark"),
    ("GET", "search/suggestions/at_users"),
    ("GET", "friends/ids"),
    ("GET", "followers/ids"),
    ("POST", "friendships/create"),
    ("POST", "friendships/destroy"),
    ("GET", "friendships/exists"),
    ("GET", "friendships/show"),
    ("POST", "blocks/create"),
    ("DELETE", "blocks/destroy"),
    ("GET", "blocks/exists"),
    ("GET", "blocks/blocking"),
    ("GET", "blocks/blocking/ids"),
    ("GET", "trends"),
    ("GET", "trends/statuses"),
    ("POST", "trends/follow"),
    ("DELETE", "trends/destroy"),
    ("GET", "trends/hourly"),
    ("GET", "trends/daily"),
    ("GET", "trends/weekly"),
    ("GET", "tags"),
    ("POST", "tags/create"),
    ("GET", "tags/suggestions"),
    ("POST", "tags/destroy"),
    ("POST", "tags/destroy_batch"),
    ("GET", "favorites"),
    ("POST", "favorites/create"),
    ("POST", "favorites/destroy/{id}"),
    ("POST", "favorites/destroy_batch"),
    ("POST", "direct_messages/new"),
    ("POST", "direct_messages/destroy/{id}"),
    ("POST", "direct_messages/destroy_batch"),
    ("GET", "badges"),
    ("GET", "badges/list"),
    ("GET", "short_url/shorten"),
    ("GET", "short_url/expand"),
    ("GET", "short_url/clicks"),
    ("GET", "short_url/share/counts"),
    ("GET", "short_url/share/statuses"),
    ("GET", "short_url/comment/counts"),
    ("GET", "short_url/comment/comments"),
    ("GET", "emotions"),
]

# Addresses whose format is fixed whatever the client asks for.
FIXED_JSON = {"search", "help/test"}
FIXED_JSON_VERBS = {"search": "GET", "help/test": "GET"}

# Methods anyone may call without a signature; emotions still names the application with "source".
UNSIGNED = {"emotions", "help/test"}

_PATTERNS = [(verb, path, re.compile("^" + re.escape(path).replace(r"\{id\}", "([^/]+)") + "$"))
             for verb, path in METHODS]


class Method:
    def __init__(self, verb, name, fmt, path_id):
        self.verb = verb
        self.name = name          # the catalogue path, "{id}" kept
        self.format = fmt         # "xml" or "json"
        self.path_id = path_id    # the id inside the path, or None
        self.signed = name not in UNSIGNED


def find(path):
    """The method an address path ("/statuses/show/5.xml") names, or None."""
    path = path.lstrip("/")
    stem, dot, fmt = path.rpartition(".")
    if not dot or fmt not in ("xml", "json"):
        return None
    if stem in FIXED_JSON:
        return Method(FIXED_JSON_VERBS[stem], stem, "json", None) if fmt == "json" else None
    for verb, name, pattern in _PATTERNS:
        match = pattern.match(stem)
        if match:
            return Method(verb, name, fmt, match.group(1) if match.groups() else None)
    return None


def prefixes():
    """The first path segments the API claims, each as a route prefix."""
    names = [path for _, path in METHODS] + sorted(FIXED_JSON) + ["oauth/"]
    return sorted({"/" + name.split("/")[0] for name in names})
