"""The vendor's sign-in pages: they authorise the box for the first account by running the OAuth 1.0a
flow against the stand-in API over HTTP (request token, approval, access token), as the vendor's site
does against the real service, and end at the return address "sina1/put.php?TOKEN||SECRET", which the
box watches for."""

import http.client
import re
import urllib.parse

from oauthlib.oauth1 import SIGNATURE_TYPE_QUERY, Client

from .api import page

RETURN_PAGE = "/sina1/put.php"


class SignInPages:
    def __init__(self, app_key, app_secret):
        self.app_key = app_key
        self.app_secret = app_secret

    def handle(self, exchange):
        if exchange.path == RETURN_PAGE:
            return exchange.send(200, page("登录成功", "<p>登录成功，请稍候。</p>"), "text/html; charset=utf-8")
        if exchange.path in ("/sina1/", "/sina1/login"):
            values = dict(exchange.query_params())
            if exchange.method == "POST":
                values.update(urllib.parse.parse_qsl(exchange.body().decode("utf-8", "replace")))
            if values.get("approve") == "1":
                token, secret = self.authorise(exchange.raw.server.server_address[1])
                target = "%s?%s||%s" % (RETURN_PAGE, token, secret)
                return exchange.send(302, page("登录", '<a href="%s">继续</a>' % target), "text/html; charset=utf-8",
                                     headers=[("Location", target)])
            body = ('<p>用微博帐号登录桌面盒子。</p><form method="post" action="/sina1/login">'
                    '<input type="hidden" name="approve" value="1"><button type="submit">登录并授权</button></form>')
            return exchange.send(200, page("新浪微博登陆", body), "text/html; charset=utf-8")
        return exchange.send(404, "no such page\n")

    def authorise(self, port):
        """The three legs against the API on `port`; the access token and its secret."""
        base = "http://127.0.0.1:%d/" % port
        client = Client(self.app_key, client_secret=self.app_secret, signature_type=SIGNATURE_TYPE_QUERY)
        request = dict(urllib.parse.parse_qsl(_get(port, client.sign(base + "oauth/request_token")[0])))
        approved = _post_form(port, "/oauth/authorize", "oauth_token=%s&approve=1" % request["oauth_token"])
        verifier = re.search('<code id="oauth_verifier">([0-9]+)</code>', approved).group(1)
        client = Client(self.app_key, client_secret=self.app_secret, resource_owner_key=request["oauth_token"],
                        resource_owner_secret=request["oauth_token_secret"], verifier=verifier,
                        signature_type=SIGNATURE_TYPE_QUERY)
        access = dict(urllib.parse.parse_qsl(_get(port, client.sign(base + "oauth/access_token")[0])))
        return access["oauth_token"], access["oauth_token_secret"]


def _answer(port, method, target, body=None, headers=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        connection.request(method, target, body=body, headers=headers or {})
        answer = connection.getresponse()
        text = answer.read().decode("utf-8")
        if answer.status != 200:
            raise RuntimeError("the API refused the sign-in: %d %s" % (answer.status, text))
        return text
    finally:
        connection.close()


def _get(port, url):
    target = urllib.parse.urlsplit(url)
    return _answer(port, "GET", target.path + "?" + target.query)


def _post_form(port, path, form):
    return _answer(port, "POST", path, form, {"Content-Type": "application/x-www-form-urlencoded"})
