"""The catalogue's stand-in sites and share pages answer what the box asks for, under the settings the box reads."""

import json
import pathlib
import re
import unittest
import urllib.error
import urllib.request

from server_process import ServerProcess

HERE = pathlib.Path(__file__).resolve().parent


class CatalogueSitesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = ServerProcess()
        cls.base = "http://127.0.0.1:%d" % cls.server.port

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def get(self, path):
        try:
            with urllib.request.urlopen(self.base + path, timeout=10) as answer:
                return answer.status, answer.headers.get("Content-Type"), answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers.get("Content-Type"), error.read()

    def test_every_site_setting_of_the_box_points_at_a_page_of_that_site(self):
        source = (HERE.parent / "base" / "ServiceSettings.cpp").read_text(encoding="utf-8")
        box_sites = set(re.findall(r'\{"site_(\w+)",', source))
        self.assertTrue(box_sites)
        _, _, body = self.get("/standin/catalogue/settings")
        settings = dict(line.split("=", 1) for line in body.decode().splitlines())
        for name in box_sites:
            address = settings.get("NIMDESK_SITE_" + name.upper())
            self.assertIsNotNone(address, name)
            status, _, page = self.get(address[len(self.base):] + "/hao123.html?f=1")
            self.assertEqual(status, 200, name)
            self.assertIn(("<code>%s</code>" % name).encode(), page)
            self.assertIn(b"<code>/hao123.html</code>", page)
        for key in ("NIMDESK_VENDOR_HOME", "NIMDESK_VENDOR_WEIBO"):
            self.assertEqual(self.get(settings[key][len(self.base):])[0], 200, key)
        self.assertEqual(self.get("/site/unknown/")[0], 404)

    def test_share_pages_show_and_log_what_they_received(self):
        query = "?appkey=5293046852&title=%E8%B1%86%E7%93%A3%20FM%26more&pic=" + self.base + "/pic/yinyue.jpg"
        status, _, page = self.get("/share/sina/share/share.php" + query)
        self.assertEqual(status, 200)
        self.assertIn("豆瓣 FM&amp;more".encode(), page)
        self.assertIn(b"5293046852", page)
        self.assertEqual(self.get("/share/tencent/share/share.php?appkey=k&title=x&pic=")[0], 200)
        shares = json.loads(self.get("/standin/catalogue/log")[2])["shares"]
        self.assertEqual([(s["service"], s["title"]) for s in shares[-2:]], [("sina", "豆瓣 FM&more"), ("tencent", "x")])

    def test_vendor_pictures_statistics_and_poster(self):
        for name in ("yinyue", "dianying", "shenghuo", "wanggou"):
            status, kind, body = self.get("/pic/%s.jpg" % name)
            self.assertEqual((status, kind, body[:8]), (200, "image/png", b"\x89PNG\r\n\x1a\n"), name)
        self.assertEqual(self.get("/pic/other.jpg")[0], 404)
        before = json.loads(self.get("/standin/catalogue/log")[2])["stats_visits"]
        self.assertEqual(self.get("/tongji.html")[0], 200)
        self.assertEqual(json.loads(self.get("/standin/catalogue/log")[2])["stats_visits"], before + 1)
        self.assertEqual(self.get("/haibao.htm")[0], 200)


if __name__ == "__main__":
    unittest.main()
