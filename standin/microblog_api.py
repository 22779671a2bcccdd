"""The microblog REST API stand-in: OAuth 1.0a token addresses and the API methods at the root."""

from microblog import catalogue
from microblog.api import Api
from microblog.avatar import avatar_png
from microblog.signin import SignInPages
from microblog.store import Store

# The box's built-in application credentials, so an unconfigured box talks to us unchanged.
DEFAULT_APP_KEY = "5293046852"
DEFAULT_APP_SECRET = "7b3e90f4c2d61a8e5f0b9c73d4e2a6f1"


def add_arguments(parser):
    group = parser.add_argument_group("microblog API")
    group.add_argument("--app-key", default=DEFAULT_APP_KEY, help="the one application key accepted")
    group.add_argument("--app-secret", default=DEFAULT_APP_SECRET, help="that application's secret")
    group.add_argument("--access-token", help="issue this access token for the first account at start")
    group.add_argument("--access-secret", help="the secret of --access-token")
    group.add_argument("--auto-approve", metavar="VERIFIER",
                       help="approve every request token at once, with this verifier")


def register(services, options):
    store = Store(services.state_dir("microblog"))
    if options.access_token and options.access_secret:
        store.issue_access_token(store.first_account_id(), options.access_token, options.access_secret)
    api = Api(store, options.app_key, options.app_secret, options.auto_approve)
    for prefix in catalogue.prefixes():
        services.route(prefix, api.handle)
    services.route("/standin/microblog/", api.control)
    services.route("/sina1/", SignInPages(options.app_key, options.app_secret).handle)
    services.route("/avatar/", lambda exchange: exchange.send(200, avatar_png(exchange.path), "image/png"))
