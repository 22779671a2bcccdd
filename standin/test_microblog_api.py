"""The stand-in API accepts standard OAuth 1.0a requests and refuses what a real service refuses.

Requests are signed here with oauthlib's own client, never with the stand-in's code.
"""

import http.client
import os
import pathlib
import re
import time
import unittest
import urllib.parse

from oauthlib.oauth1 import Client, SIGNATURE_TYPE_AUTH_HEADER, SIGNATURE_TYPE_QUERY

from server_process import ServerProcess

KEY, SECRET = "test-key", "test-secret"
TOKEN, TOKEN_SECRET = "access-token", "access-secret"
BOUNDARY = "------------------4ea38943271ab"
JPEG = b"\xff\xd8\xff\xe0" + bytes(range(256)) * 8 + b"\xff\xd9"


class StandinApiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = ServerProcess("--app-key", KEY, "--app-secret", SECRET, "--access-token", TOKEN,
                                   "--access-secret", TOKEN_SECRET)
        cls.state = cls.server.state
        cls.port = cls.server.port
        cls.base = "http://127.0.0.1:%d/" % cls.port

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def send(self, method, url, body=None, headers=None):
        target = urllib.parse.urlsplit(url)
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        path = target.path + ("?" + target.query if target.query else "")
        connection.request(method, path, body=body, headers=headers or {})
        answer = connection.getresponse()
        result = answer.status, answer.read().decode("utf-8")
        connection.close()
        return result

    def signed(self, method, path, params=None, placement=SIGNATURE_TYPE_QUERY, **client_options):
        options = dict(resource_owner_key=TOKEN, resource_owner_secret=TOKEN_SECRET)
        options.update(client_options)
        client = Client(KEY, client_secret=SECRET, signature_type=placement, **options)
        url = self.base + path
        if params:
            url += "?" + urllib.parse.urlencode(params, quote_via=urllib.parse.quote)
        url, headers, _ = client.sign(url, http_method=method)
        return self.send(method, url, headers=headers)

    def test_signed_requests_are_answered(self):
        cases = [
            ("GET", "account/verify_credentials.xml", None, SIGNATURE_TYPE_QUERY, "<screen_name>云朵测试</screen_name>"),
            ("GET", "account/verify_credentials.json", None, SIGNATURE_TYPE_AUTH_HEADER, '"screen_name": "云朵测试"'),
            ("GET", "statuses/unread.xml", {"with_new_status": "1"}, SIGNATURE_TYPE_AUTH_HEADER, "<new_status>"),
            ("GET", "statuses/friends_timeline.xml", {"count": "1"}, SIGNATURE_TYPE_AUTH_HEADER, "<statuses>"),
            ("GET", "users/show.json", {"user_id": "1000002"}, SIGNATURE_TYPE_AUTH_HEADER, '"user_id": "1000002"'),
            ("DELETE", "blocks/destroy.xml", {"user_id": "7"}, SIGNATURE_TYPE_AUTH_HEADER, "<user_id>7</user_id>"),
            ("GET", "statuses/show/3000001.xml", None, SIGNATURE_TYPE_QUERY, "<id>3000001</id>"),
        ]
        for method, path, params, placement, expected in cases:
            with self.subTest(path=path):
                status, text = self.signed(method, path, params, placement)
                self.assertEqual(status, 200, text)
                self.assertIn(expected, text)

    def test_status_text_survives_reserved_and_chinese_characters(self):
        text = "中文 a&b+c=d %20 ~"
        status, answer = self.signed("POST", "statuses/update.xml", {"status": text}, SIGNATURE_TYPE_AUTH_HEADER)
        self.assertEqual(status, 200, answer)
        status, listing = self.send("GET", self.base + "standin/microblog/statuses")
        self.assertIn('"text": "%s"' % text, listing)

    def test_out_of_band_authorisation(self):
        client = Client(KEY, client_secret=SECRET, signature_type=SIGNATURE_TYPE_QUERY)
        status, answer = self.send("GET", client.sign(self.base + "oauth/request_token")[0])
        self.assertEqual(status, 200, answer)
        request = dict(urllib.parse.parse_qsl(answer))
        page = self.send("GET", self.base + "oauth/authorize?oauth_token=%s&oauth_callback=oob" % request["oauth_token"])[1]
        self.assertIn('name="approve"', page)
        approved = self.send("POST", self.base + "oauth/authorize", "oauth_token=%s&approve=1" % request["oauth_token"],
                             {"Content-Type": "application/x-www-form-urlencoded"})[1]
        verifier = re.search('<code id="oauth_verifier">([0-9]+)</code>', approved).group(1)

        def exchange(verifier, secret=request["oauth_token_secret"]):
            client = Client(KEY, client_secret=SECRET, resource_owner_key=request["oauth_token"],
                            resource_owner_secret=secret, verifier=verifier, signature_type=SIGNATURE_TYPE_QUERY)
            return self.send("GET", client.sign(self.base + "oauth/access_token")[0])

        for name, wrong in [("wrong verifier", dict(verifier="1" + verifier)),
                            ("wrong secret", dict(verifier=verifier, secret="x"))]:
            with self.subTest(name):
                status, answer = exchange(**wrong)
                self.assertEqual(status, 401)
                self.assertTrue(answer.startswith("error_code="), answer)
        status, answer = exchange(verifier)
        self.assertEqual(status, 200, answer)
        access = dict(urllib.parse.parse_qsl(answer))
        self.assertEqual(access["user_id"], "1000001")
        client = Client(KEY, client_secret=SECRET, resource_owner_key=access["oauth_token"],
                        resource_owner_secret=access["oauth_token_secret"], signature_type=SIGNATURE_TYPE_QUERY)
        self.assertEqual(self.send("GET", client.sign(self.base + "account/verify_credentials.xml")[0])[0], 200)
        self.assertEqual(exchange(verifier)[0], 401, "a request token is exchanged once")

    def test_vendor_sign_in_ends_at_the_return_address_with_a_working_pair(self):
        self.assertIn('action="/sina1/login"', self.send("GET", self.base + "sina1/")[1])
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("POST", "/sina1/login", "approve=1", {"Content-Type": "application/x-www-form-urlencoded"})
        answer = connection.getresponse()
        answer.read()
        connection.close()
        self.assertEqual(answer.status, 302)
        location = answer.getheader("Location")
        self.assertTrue(location.startswith("/sina1/put.php?"), location)
        token, secret = location.split("?", 1)[1].split("||")
        status, text = self.signed("GET", "account/verify_credentials.xml", resource_owner_key=token,
                                   resource_owner_secret=secret)
        self.assertEqual(status, 200, text)

    def test_refusals(self):
        stale = str(int(time.time()) - 301)
        future = str(int(time.time()) + 400)
        cases = [
            ("bad signature", dict(client_secret="other")),
            ("bad token secret", dict(resource_owner_secret="other")),
            ("unknown token", dict(resource_owner_key="nobody")),
            ("stale timestamp", dict(timestamp=stale)),
            ("future timestamp", dict(timestamp=future)),
        ]
        for name, options in cases:
            with self.subTest(name):
                client_options = dict(resource_owner_key=TOKEN, resource_owner_secret=TOKEN_SECRET)
                client_options.update(options)
                secret = client_options.pop("client_secret", SECRET)
                client = Client(KEY, client_secret=secret, signature_type=SIGNATURE_TYPE_QUERY, **client_options)
                url, headers, _ = client.sign(self.base + "statuses/unread.xml")
                status, text = self.send("GET", url, headers=headers)
                self.assertEqual(status, 401)
                self.assertIn("<error_code>401</error_code>", text)

    def test_a_replayed_nonce_is_refused(self):
        client = Client(KEY, client_secret=SECRET, resource_owner_key=TOKEN, resource_owner_secret=TOKEN_SECRET,
                        signature_type=SIGNATURE_TYPE_QUERY)
        url, headers, _ = client.sign(self.base + "statuses/unread.json")
        self.assertEqual(self.send("GET", url)[0], 200)
        status, text = self.send("GET", url)
        self.assertEqual(status, 401)
        self.assertIn('"error": "40105:Error: nonce used before"', text)

    def test_a_plus_sign_meaning_space_breaks_the_signature(self):
        # Query values are form-decoded: a client that sends "+" for a plus sign signed something else.
        client = Client(KEY, client_secret=SECRET, resource_owner_key=TOKEN, resource_owner_secret=TOKEN_SECRET,
                        signature_type=SIGNATURE_TYPE_AUTH_HEADER)
        url, headers, _ = client.sign(self.base + "statuses/update.xml?status=a%2Bb", http_method="POST")
        status, _ = self.send("POST", url.replace("%2B", "+"), headers=headers)
        self.assertEqual(status, 401)

    def test_wrong_verb_and_unknown_method(self):
        self.assertEqual(self.signed("GET", "statuses/update.xml", {"status": "x"})[0], 405)
        status, text = self.signed("GET", "statuses/nothing.json")
        self.assertEqual(status, 404)
        self.assertIn('"error_code": "404"', text)

    def upload(self, text_parts, picture, sign_parts=None, body_edit=lambda body: body):
        signed_parts = text_parts if sign_parts is None else sign_parts
        client = Client(KEY, client_secret=SECRET, resource_owner_key=TOKEN, resource_owner_secret=TOKEN_SECRET,
                        signature_type=SIGNATURE_TYPE_QUERY)
        url, _, _ = client.sign(self.base + "statuses/upload.xml?source=" + KEY, http_method="POST",
                                body=urllib.parse.urlencode(signed_parts, quote_via=urllib.parse.quote),
                                headers={"Content-Type": "application/x-www-form-urlencoded"})
        body = b""
        for name, value in text_parts:
            body += ('--%s\r\nContent-Disposition: form-data; name="%s"\r\n\r\n%s\r\n'
                     % (BOUNDARY, name, value)).encode("utf-8")
        body += ('--%s\r\nContent-Disposition: form-data; name="pic"; filename="upload.jpg"\r\n'
                 'Content-Type: image/jpg\r\n\r\n' % BOUNDARY).encode("utf-8") + picture + b"\r\n"
        body = body_edit(body + ("--%s--" % BOUNDARY).encode("utf-8"))
        return self.send("POST", url, body,
                         {"Content-Type": "multipart/form-data; boundary=" + BOUNDARY})

    def test_upload_keeps_the_picture_and_signs_its_text_parts(self):
        status, text = self.upload([("status", "截图 & 分享")], JPEG)
        self.assertEqual(status, 200, text)
        self.assertIn("<text>截图 &amp; 分享</text>", text)
        pictures = os.path.join(self.state.name, "microblog", "pictures")
        kept = [pathlib.Path(pictures, name).read_bytes() for name in os.listdir(pictures)]
        self.assertIn(JPEG, kept)

    def test_upload_refusals(self):
        cases = [
            ("status part left out of the signature", dict(sign_parts=[])),
            ("body cut short", dict(body_edit=lambda body: body[:-5])),
            ("status part not UTF-8", dict(body_edit=lambda body: body.replace("截图".encode(), "截图".encode("gbk")))),
            ("not a picture", dict(picture=b"plain text")),
        ]
        for name, options in cases:
            with self.subTest(name):
                picture = options.pop("picture", JPEG)
                status, text = self.upload([("status", "截图")], picture, **options)
                self.assertIn(status, (400, 401), text)
                self.assertIn("<error_code>", text)


if __name__ == "__main__":
    unittest.main()
