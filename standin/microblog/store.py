"""Accounts, counters, statuses, tokens and pictures of the stand-in API, kept in a state folder."""

import json
import os
import secrets
import threading
import time

COUNTER_NAMES = ("status", "followers", "comments", "dm", "mentions", "new_status")

SEED_ACCOUNTS = [
    {"id": "1000001", "screen_name": "云朵测试", "name": "云朵测试", "province": "11", "city": "8",
     "location": "北京 海淀区", "description": "桌面盒子的测试帐号", "url": "", "domain": "yunduo",
     "gender": "f", "followers_count": 12, "friends_count": 34, "favourites_count": 0,
     "created_at": "Mon Mar 01 08:00:00 +0800 2010", "following": "false", "verified": "false"},
    {"id": "1000002", "screen_name": "好友小云", "name": "好友小云", "province": "31", "city": "1",
     "location": "上海 黄浦区", "description": "", "url": "", "domain": "",
     "gender": "m", "followers_count": 5, "friends_count": 6, "favourites_count": 1,
     "created_at": "Tue Mar 02 08:00:00 +0800 2010", "following": "true", "verified": "false"},
]

SEED_STATUSES = [
    {"user_id": "1000002", "text": "今天天气不错 & 心情也好"},
    {"user_id": "1000002", "text": "Hello from the stand-in"},
]


def created_at(when):
    return time.strftime("%a %b %d %H:%M:%S +0000 %Y", time.gmtime(when))


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.pictures = os.path.join(folder, "pictures")
        os.makedirs(self.pictures, exist_ok=True)
        self._file = os.path.join(folder, "state.json")
        self._lock = threading.RLock()
        if os.path.exists(self._file):
            with open(self._file, encoding="utf-8") as file:
                self.data = json.load(file)
        else:
            self.data = {"accounts": SEED_ACCOUNTS, "statuses": [], "next_status_id": 3000001,
                         "counters": {a["id"]: {"status": 3, "followers": 1, "comments": 2, "dm": 0,
                                                "mentions": 1, "new_status": 1} for a in SEED_ACCOUNTS},
                         "request_tokens": {}, "access_tokens": {}}
            for status in SEED_STATUSES:
                self._add_status(status["user_id"], status["text"], None)
            self._save()

    def _save(self):
        temporary = self._file + ".tmp"
        with open(temporary, "w", encoding="utf-8") as file:
            json.dump(self.data, file, ensure_ascii=False, indent=1)
        os.replace(temporary, self._file)

    # Accounts and counters

    def account(self, user_id):
        with self._lock:
            found = next((a for a in self.data["accounts"] if a["id"] == user_id), None)
            if found is None:
                return None
            found = dict(found)
            found["statuses_count"] = sum(1 for s in self.data["statuses"] if s["user_id"] == user_id)
            return found

    def update_account(self, user_id, values):
        """Sets fields of an account; an empty value removes the field (an account without a gender)."""
        with self._lock:
            found = next((a for a in self.data["accounts"] if a["id"] == user_id), None)
            if found is None:
                return None
            for name, value in values.items():
                if value:
                    found[name] = value
                else:
                    found.pop(name, None)
            self._save()
            return dict(found)

    def first_account_id(self):
        return self.data["accounts"][0]["id"]

    def counters(self, user_id):
        with self._lock:
            return dict(self.data["counters"].setdefault(user_id, {n: 0 for n in COUNTER_NAMES}))

    def set_counters(self, user_id, values):
        with self._lock:
            counters = self.data["counters"].setdefault(user_id, {n: 0 for n in COUNTER_NAMES})
            counters.update({name: int(value) for name, value in values.items() if name in COUNTER_NAMES})
            self._save()
            return dict(counters)

    # Statuses

    def _add_status(self, user_id, text, picture):
        status = {"id": str(self.data["next_status_id"]), "user_id": user_id, "text": text,
                  "created_at": created_at(time.time()), "picture": picture}
        self.data["next_status_id"] += 1
        self.data["statuses"].insert(0, status)
        return status

    def add_status(self, user_id, text, picture_bytes=None, picture_extension="jpg"):
        with self._lock:
            picture = None
            if picture_bytes is not None:
                picture = "%d.%s" % (self.data["next_status_id"], picture_extension)
                with open(os.path.join(self.pictures, picture), "wb") as file:
                    file.write(picture_bytes)
            status = self._add_status(user_id, text, picture)
            # The others see one more new status in their home timeline.
            for other, counters in self.data["counters"].items():
                if other != user_id:
                    counters["status"] = counters.get("status", 0) + 1
                    counters["new_status"] = 1
            self._save()
            return dict(status)

    def status(self, status_id):
        with self._lock:
            found = next((s for s in self.data["statuses"] if s["id"] == status_id), None)
            return dict(found) if found else None

    def remove_status(self, user_id, status_id):
        with self._lock:
            found = next((s for s in self.data["statuses"] if s["id"] == status_id and s["user_id"] == user_id), None)
            if found:
                self.data["statuses"].remove(found)
                self._save()
            return found

    def timeline(self, user_id, since_id=None, max_id=None, count=20, page=1):
        with self._lock:
            chosen = [dict(s) for s in self.data["statuses"]
                      if (not since_id or int(s["id"]) > int(since_id)) and (not max_id or int(s["id"]) <= int(max_id))]
            counters = self.data["counters"].setdefault(user_id, {n: 0 for n in COUNTER_NAMES})
            counters["status"] = 0
            counters["new_status"] = 0
            self._save()
        start = (page - 1) * count
        return chosen[start:start + count]

    def all_statuses(self):
        with self._lock:
            return [dict(s) for s in self.data["statuses"]]

    # Tokens

    def issue_request_token(self, verifier=None):
        with self._lock:
            token, secret = secrets.token_hex(16), secrets.token_hex(16)
            self.data["request_tokens"][token] = {"secret": secret, "verifier": verifier}
            self._save()
            return token, secret

    def request_token(self, token):
        with self._lock:
            found = self.data["request_tokens"].get(token)
            return dict(found) if found else None

    def approve(self, token, user_id):
        """Marks the request token authorised by user_id; returns its verifier, or None."""
        with self._lock:
            found = self.data["request_tokens"].get(token)
            if found is None:
                return None
            if not found.get("verifier"):
                found["verifier"] = "%06d" % secrets.randbelow(1000000)
            found["user_id"] = user_id
            self._save()
            return found["verifier"]

    def exchange_request_token(self, token):
        """Consumes an approved request token and gives (access token, secret, user id)."""
        with self._lock:
            found = self.data["request_tokens"].pop(token)
            access = self.issue_access_token(found.get("user_id") or self.first_account_id())
            self._save()
            return access

    def issue_access_token(self, user_id, token=None, secret=None):
        with self._lock:
            token = token or secrets.token_hex(16)
            secret = secret or secrets.token_hex(16)
            self.data["access_tokens"][token] = {"secret": secret, "user_id": user_id}
            self._save()
            return token, secret, user_id

    def access_token(self, token):
        with self._lock:
            found = self.data["access_tokens"].get(token)
            return dict(found) if found else None
