"""The stand-in microblog REST API: token addresses, the catalogue's methods and test controls."""

import html
import urllib.parse

from . import catalogue, documents, multipart, signature
from .signature import Refusal

STATUS_LIMIT = 140  # characters, as the service counts them


class Api:
    def __init__(self, store, app_key, app_secret, auto_verifier=None):
        self.store = store
        self.app_key = app_key
        self.app_secret = app_secret
        self.auto_verifier = auto_verifier
        self.nonces = signature.NonceBook()
        self.refuse_uploads = False  # set through /standin/microblog/faults?upload=refuse

    # Entry points

    def handle(self, exchange):
        if exchange.path.startswith("/oauth/"):
            return self.handle_oauth(exchange)
        method = catalogue.find(exchange.path)
        if method is None:
            fmt = "json" if exchange.path.endswith(".json") else "xml"
            return self.refuse(exchange, fmt, 404, 40401, "no such method: %s" % exchange.path)
        if exchange.method != method.verb:
            return self.refuse(exchange, method.format, 405, 40301, "%s takes %s, not %s"
                               % (method.name, method.verb, exchange.method))
        try:
            if not method.signed:
                return self.answer_unsigned(exchange, method)
            parts = self.text_and_file_parts(exchange)
            params, user_id = self.authenticate(exchange, [(p.name, p.content.decode("utf-8")) for p in parts[0]])
        except Refusal as refusal:
            return self.refuse(exchange, method.format, 400 if refusal.code < 40100 else 401,
                               refusal.code, refusal.message)
        return self.answer(exchange, method, params, user_id, parts[1])

    def handle_oauth(self, exchange):
        name = exchange.path[len("/oauth/"):]
        if name == "authorize":
            return self.authorize_page(exchange)
        if name not in ("request_token", "access_token"):
            return exchange.send(404, documents.error_form(exchange.path, 40401, "no such address"))
        try:
            params, given = self.signed_params(exchange, [])
            if name == "request_token":
                verify_key = ""
                if signature.oauth_value(params, "oauth_token", required=False) is not None:
                    raise Refusal(40001, "a request token is asked for without a token")
            else:
                request = self.store.request_token(signature.oauth_value(params, "oauth_token"))
                if request is None:
                    raise Refusal(40110, "token_rejected")
                verify_key = request["secret"]
            signature.verify(exchange.method, exchange.base_url + exchange.path, params, given,
                             self.app_secret, verify_key)
            if name == "request_token":
                token, secret = self.store.issue_request_token(self.auto_verifier)
                if self.auto_verifier:
                    self.store.approve(token, self.store.first_account_id())
                return exchange.send(200, "oauth_token=%s&oauth_token_secret=%s" % (token, secret))
            verifier = signature.oauth_value(params, "oauth_verifier")
            if not request.get("user_id") or verifier != request.get("verifier"):
                raise Refusal(40111, "verifier_fail")
            token, secret, user_id = self.store.exchange_request_token(signature.oauth_value(params, "oauth_token"))
            return exchange.send(200, "oauth_token=%s&oauth_token_secret=%s&user_id=%s" % (token, secret, user_id))
        except Refusal as refusal:
            return exchange.send(401, documents.error_form(exchange.path, refusal.code, refusal.message))

    # Signatures

    def signed_params(self, exchange, body_params):
        if exchange.headers.get("Content-Type", "").startswith("application/x-www-form-urlencoded"):
            body_params = body_params + urllib.parse.parse_qsl(exchange.body().decode("utf-8"), keep_blank_values=True)
        params, given = signature.collect(exchange.query, exchange.headers.get("Authorization"), body_params)
        signature.check_envelope(params, self.app_key, self.nonces)
        return params, given

    def authenticate(self, exchange, body_params):
        """The request's parameters and the account its access token belongs to."""
        params, given = self.signed_params(exchange, body_params)
        access = self.store.access_token(signature.oauth_value(params, "oauth_token"))
        if access is None:
            raise Refusal(40110, "token_rejected")
        signature.verify(exchange.method, exchange.base_url + exchange.path, params, given,
                         self.app_secret, access["secret"])
        return params, access["user_id"]

    def text_and_file_parts(self, exchange):
        """([text parts], [file parts]) of a multipart body; two empty lists for any other body."""
        content_type = exchange.headers.get("Content-Type", "")
        if not content_type.startswith("multipart/"):
            return [], []
        try:
            parts = multipart.parse(exchange.body(), content_type)
            for part in parts:
                if part.filename is None:
                    part.content.decode("utf-8")
        except (multipart.MalformedBody, UnicodeDecodeError) as error:
            raise Refusal(40002, "malformed multipart body: %s" % error)
        return [p for p in parts if p.filename is None], [p for p in parts if p.filename is not None]

    # Answers

    def send_document(self, exchange, fmt, root, value, status=200):
        content_type, body = documents.render(fmt, root, value)
        exchange.send(status, body, content_type)

    def refuse(self, exchange, fmt, status, code, message):
        self.send_document(exchange, fmt, "hash", documents.error(exchange.path, code, message), status)

    def answer_unsigned(self, exchange, method):
        params = exchange.query_params()
        if method.name == "emotions" and dict(params).get("source") != self.app_key:
            raise Refusal(40109, "source_unknown")
        if method.name == "help/test":
            return self.send_document(exchange, "json", "hash", "ok")
        emotions = [{"phrase": "[哈哈]", "type": "face", "url": exchange.base_url + "/avatar/1000002.png",
                     "category": "", "is_hot": False, "is_common": True}]
        if method.format == "json":
            return self.send_document(exchange, "json", "emotions", emotions)
        return self.send_document(exchange, "xml", "emotions", {"emotion": emotions[0]})

    def answer(self, exchange, method, params, user_id, files):
        values = dict(params)
        fmt = method.format
        account = self.store.account(user_id)
        if method.name == "account/verify_credentials":
            return self.send_document(exchange, fmt, "user", documents.user(account, exchange.base_url))
        if method.name == "statuses/unread":
            counters = self.store.counters(user_id)
            if values.get("with_new_status") != "1":
                counters.pop("new_status")
            return self.send_document(exchange, fmt, "count", counters)
        if method.name in ("statuses/friends_timeline", "statuses/public_timeline"):
            return self.timeline(exchange, fmt, user_id, values)
        if method.name == "statuses/update":
            return self.post_status(exchange, fmt, account, values, None)
        if method.name == "statuses/upload":
            return self.post_status(exchange, fmt, account, values, files)
        if method.name == "statuses/show/{id}":
            found = self.store.status(method.path_id)
            if found is None:
                return self.refuse(exchange, fmt, 400, 40031, "target weibo does not exist")
            return self.send_document(exchange, fmt, "status",
                                      documents.status(found, self.store.account(found["user_id"]), exchange.base_url))
        if method.name == "statuses/destroy/{id}":
            found = self.store.remove_status(user_id, method.path_id)
            if found is None:
                return self.refuse(exchange, fmt, 400, 40031, "target weibo does not exist")
            return self.send_document(exchange, fmt, "status", documents.status(found, account, exchange.base_url))
        return self.send_document(exchange, fmt, "hash", documents.generic(exchange.path, method.name, params))

    def timeline(self, exchange, fmt, user_id, values):
        try:
            count = int(values.get("count") or 20)
            page = int(values.get("page") or 1)
            statuses = self.store.timeline(user_id, values.get("since_id"), values.get("max_id"), count, page)
        except ValueError:
            return self.refuse(exchange, fmt, 400, 40013, "a number is expected")
        listed = [documents.status(s, self.store.account(s["user_id"]), exchange.base_url) for s in statuses]
        return self.send_document(exchange, fmt, "statuses", listed)

    def post_status(self, exchange, fmt, account, values, files):
        text = values.get("status", "")
        if not text.strip():
            return self.refuse(exchange, fmt, 400, 40012, "content is null")
        if len(text) > STATUS_LIMIT:
            return self.refuse(exchange, fmt, 400, 40013, "text too long")
        picture, kind = None, None
        if files is not None and self.refuse_uploads:
            return self.refuse(exchange, fmt, 400, 40045, "uploads are refused for this test")
        if files is not None:
            if len(files) != 1 or files[0].name != "pic":
                return self.refuse(exchange, fmt, 400, 40045, "exactly one picture part named pic is expected")
            picture, kind = files[0].content, multipart.picture_kind(files[0].content)
            if kind is None:
                return self.refuse(exchange, fmt, 400, 40045, "unsupported image type")
        created = self.store.add_status(account["id"], text, picture, kind or "jpg")
        # Uploads are answered briefly: the uploading client reads a single packet of the answer.
        self.send_document(exchange, fmt, "status",
                           documents.status(created, account, exchange.base_url, full_user=files is None))

    # The authorisation page

    def authorize_page(self, exchange):
        values = dict(exchange.query_params())
        if exchange.method == "POST":
            values.update(urllib.parse.parse_qsl(exchange.body().decode("utf-8", "replace"), keep_blank_values=True))
        token = values.get("oauth_token", "")
        if self.store.request_token(token) is None:
            return exchange.send(400, page("授权失败", "<p>未知的 oauth_token。</p>"), "text/html; charset=utf-8")
        if values.get("approve") == "1":
            verifier = self.store.approve(token, self.store.first_account_id())
            body = '<p>授权成功。授权码：<code id="oauth_verifier">%s</code></p>' % verifier
            return exchange.send(200, page("授权成功", body), "text/html; charset=utf-8")
        body = ('<p>应用请求访问你的帐号。</p><form method="post" action="/oauth/authorize">'
                '<input type="hidden" name="oauth_token" value="%s">'
                '<input type="hidden" name="approve" value="1"><button type="submit">授权</button></form>'
                % html.escape(token))
        return exchange.send(200, page("授权", body), "text/html; charset=utf-8")

    # Test controls

    def control(self, exchange):
        name = exchange.path[len("/standin/microblog/"):]
        user_id = dict(exchange.query_params()).pop("user_id", self.store.first_account_id())
        if name == "counters":
            values = {k: v for k, v in exchange.query_params() if k != "user_id"}
            try:
                counters = self.store.set_counters(user_id, values)
            except ValueError:
                return exchange.send(400, "counters are numbers\n")
            return exchange.send(200, "".join("%s=%s\n" % item for item in counters.items()))
        if name == "account":
            values = {k: v for k, v in exchange.query_params() if k != "user_id"}
            changed = self.store.update_account(user_id, values)
            if changed is None:
                return exchange.send(404, "no such account\n")
            return exchange.send(200, "".join("%s=%s\n" % item for item in sorted(changed.items())))
        if name == "faults":
            self.refuse_uploads = dict(exchange.query_params()).get("upload") == "refuse"
            return exchange.send(200, "upload=%s\n" % ("refuse" if self.refuse_uploads else "accept"))
        if name == "statuses":
            import json
            return exchange.send(200, json.dumps(self.store.all_statuses(), ensure_ascii=False),
                                 "application/json; charset=utf-8")
        if name.startswith("pictures/"):
            return self.send_file(exchange, self.store.pictures, name[len("pictures/"):])
        return exchange.send(404, "no such control\n")

    def send_file(self, exchange, folder, file_name):
        if "/" in file_name or file_name.startswith("."):
            return exchange.send(404, "no such picture\n")
        try:
            with open("%s/%s" % (folder, file_name), "rb") as file:
                content = file.read()
        except OSError:
            return exchange.send(404, "no such picture\n")
        kind = multipart.picture_kind(content) or "jpeg"
        return exchange.send(200, content, "image/" + {"jpg": "jpeg"}.get(kind, kind))


def page(title, body):
    return ('<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title></head><body><h1>%s</h1>%s'
            '</body></html>' % (title, title, body))
