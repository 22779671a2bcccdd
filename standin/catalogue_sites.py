"""The catalogue's sites, the vendor's statistics page, poster and share pictures, and both share pages.

Every catalogue site lives under /site/NAME/ so one server can play them all: point the box's
setting site_NAME at http://HOST:PORT/site/NAME (GET /standin/catalogue/settings lists every such
setting for this server). Each page says which site, path and query it was asked for. The share
pages show what they received; GET /standin/catalogue/log answers the statistics visits and the
shares received as JSON.
"""

import html
import json
import threading

from microblog.avatar import rgb_png

# The box's catalogue settings: site_NAME for each name.
SITE_NAMES = (
    "kugou", "1ting", "xiami", "qqmusic", "baiduting", "kuwoplayer", "kugoutopics", "doubanfm", "yinyuetai",
    "duomi", "qiyi", "xunlei", "sohutv", "m1905", "tudou", "youkuredirect", "youku", "56", "ifeng", "ku6", "pptv",
    "sinaweibo", "tencentweibo", "renren", "kaixin001", "51ditu", "qunar", "kuxun", "meishichina", "58", "baidu",
    "zongheng", "rt", "shopping_guide", "group_buying", "taobao", "tmall", "7k7k", "4399",
)
# Pages of the vendor's own that are not catalogue sites.
VENDOR_PAGES = ("vendorhome",)

# Share pictures on the vendor's site and the colours of their two bands.
SHARE_PICTURES = {
    "yinyue.jpg": ((231, 76, 60), (250, 215, 160)),
    "dianying.jpg": ((52, 73, 94), (133, 193, 233)),
    "shenghuo.jpg": ((39, 174, 96), (171, 235, 198)),
    "wanggou.jpg": ((230, 126, 34), (249, 231, 159)),
}

SHARE_SERVICES = {"sina": "新浪微博", "tencent": "腾讯微博"}


def _page(title, body):
    return ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%s</title>"
            "<style>body{font-family:sans-serif;margin:2em;background:#f4f7fb}dt{font-weight:bold}"
            "code{background:#fff;padding:2px 4px}</style></head><body><h1>%s</h1>%s</body></html>"
            % (html.escape(title), html.escape(title), body))


def _fields(pairs):
    return "<dl>" + "".join("<dt>%s</dt><dd><code>%s</code></dd>" % (html.escape(name), html.escape(value))
                            for name, value in pairs) + "</dl>"


def _picture(bands):
    first, second = bands
    return rgb_png(200, 120, lambda x, y: first if (x + y) // 30 % 2 == 0 else second)


class Log:
    """What the box has reported and shared, for tests and the demo's tour."""

    def __init__(self):
        self._lock = threading.Lock()
        self._visits = 0
        self._shares = []

    def visit(self):
        with self._lock:
            self._visits += 1

    def share(self, record):
        with self._lock:
            self._shares.append(record)

    def as_json(self):
        with self._lock:
            return json.dumps({"stats_visits": self._visits, "shares": self._shares}, ensure_ascii=False)


def site_page(exchange):
    name = exchange.path[len("/site/"):].split("/", 1)[0]
    if name not in SITE_NAMES + VENDOR_PAGES:
        exchange.send(404, _page("no such site", "<p>%s</p>" % html.escape(name)), "text/html; charset=utf-8")
        return
    rest = exchange.path[len("/site/") + len(name):] or "/"
    body = _fields([("site", name), ("path", rest), ("query", exchange.query)])
    exchange.send(200, _page("stand-in site: " + name, body), "text/html; charset=utf-8")


def share_picture(exchange):
    bands = SHARE_PICTURES.get(exchange.path[len("/pic/"):])
    if bands is None:
        exchange.send(404, "no such picture\n")
        return
    # Drawn as PNG: browsers and the web view go by the bytes, not the name.
    exchange.send(200, _picture(bands), "image/png")


def share_page(exchange, service, log):
    params = dict(exchange.query_params())
    record = {"service": service, "appkey": params.get("appkey", ""), "title": params.get("title", ""),
              "pic": params.get("pic", ""), "raw_query": exchange.query}
    log.share(record)
    body = (_fields([("appkey", record["appkey"]), ("title", record["title"]), ("pic", record["pic"])])
            + "<p><img alt=\"picture\" src=\"%s\"></p><button>分享</button>" % html.escape(record["pic"], quote=True))
    exchange.send(200, _page("分享到" + SHARE_SERVICES[service], body), "text/html; charset=utf-8")


def settings_lines(base_url):
    lines = ["NIMDESK_SITE_%s=%s/site/%s" % (name.upper(), base_url, name) for name in SITE_NAMES]
    lines += ["NIMDESK_VENDOR_SITE=" + base_url, "NIMDESK_VENDOR_HOME=" + base_url + "/site/vendorhome",
              "NIMDESK_VENDOR_WEIBO=" + base_url + "/site/sinaweibo/nimbobox",
              "NIMDESK_SINA_SHARE=" + base_url + "/share/sina", "NIMDESK_TENCENT_SHARE=" + base_url + "/share/tencent"]
    return "\n".join(lines) + "\n"


def register(services, options):
    log = Log()

    def stats(exchange):
        log.visit()
        exchange.send(200, _page("统计", "<p>visit counted</p>"), "text/html; charset=utf-8")

    services.route("/site/", site_page)
    services.route("/pic/", share_picture)
    services.route("/tongji.html", stats)
    services.route("/haibao.htm", lambda exchange: exchange.send(
        200, _page("海报", "<p>the vendor's poster page</p>"), "text/html; charset=utf-8"))
    for service in SHARE_SERVICES:
        services.route("/share/%s/share/share.php" % service,
                       lambda exchange, service=service: share_page(exchange, service, log))
    services.route("/standin/catalogue/log", lambda exchange: exchange.send(
        200, log.as_json(), "application/json; charset=utf-8"))
    services.route("/standin/catalogue/settings", lambda exchange: exchange.send(
        200, settings_lines(exchange.base_url)))
