"""The vendor's sign-in pages: they authorise the box for the first account and end at the return
address "sina1/put.php?TOKEN||SECRET", which the box watches for."""

import urllib.parse

from .api import page

RETURN_PAGE = "/sina1/put.php"


class SignInPages:
    def __init__(self, store):
        self.store = store

    def handle(self, exchange):
        if exchange.path == RETURN_PAGE:
            return exchange.send(200, page("登录成功", "<p>登录成功，请稍候。</p>"), "text/html; charset=utf-8")
        if exchange.path in ("/sina1/", "/sina1/login"):
            values = dict(exchange.query_params())
            if exchange.method == "POST":
                values.update(urllib.parse.parse_qsl(exchange.body().decode("utf-8", "replace")))
            if values.get("approve") == "1":
                token, secret, _ = self.store.issue_access_token(self.store.first_account_id())
                target = "%s?%s||%s" % (RETURN_PAGE, token, secret)
                return exchange.send(302, page("登录", '<a href="%s">继续</a>' % target), "text/html; charset=utf-8",
                                     headers=[("Location", target)])
            body = ('<p>用微博帐号登录桌面盒子。</p><form method="post" action="/sina1/login">'
                    '<input type="hidden" name="approve" value="1"><button type="submit">登录并授权</button></form>')
            return exchange.send(200, page("新浪微博登陆", body), "text/html; charset=utf-8")
        return exchange.send(404, "no such page\n")
