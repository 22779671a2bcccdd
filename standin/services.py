"""The registry that the stand-in's service modules plug into.

A service module is any top-level standin/*.py file that defines

    register(services, options)        # required: claim path prefixes with services.route(...)
    add_arguments(parser)              # optional: add its own command-line options (argparse)

server.py imports every such file, so adding a service is adding a file.
"""

import os
import sys
import traceback
import urllib.parse


class Exchange:
    """One HTTP request and the means to answer it.

    Ordinary handlers read method/path/query/headers/body() and call send() once. Handlers that
    must misbehave on purpose (cut connections, wrong lengths, slow bodies) may write to
    exchange.raw.wfile themselves and set exchange.raw.close_connection = True.
    """

    def __init__(self, raw):
        self.raw = raw
        self.method = raw.command
        target = urllib.parse.urlsplit(raw.path)
        self.path = target.path
        self.query = target.query
        self.headers = raw.headers
        self._body = None
        self.answered = False

    @property
    def base_url(self):
        """The address the client used to reach us, "http://host:port" (https when served over TLS),
        without a trailing slash."""
        host = self.headers.get("Host") or "%s:%d" % self.raw.server.server_address[:2]
        return getattr(self.raw.server, "scheme", "http") + "://" + host

    def query_params(self):
        """The query's name/value pairs, decoded, blank values kept, in order."""
        return urllib.parse.parse_qsl(self.query, keep_blank_values=True)

    def body(self):
        """The request body (Content-Length bytes, read once); b"" when there is none."""
        if self._body is None:
            length = int(self.headers.get("Content-Length") or 0)
            self._body = self.raw.rfile.read(length) if length > 0 else b""
        return self._body

    def send(self, status, body=b"", content_type="text/plain; charset=utf-8", headers=()):
        """Answers with a whole body; str bodies are sent as UTF-8."""
        if isinstance(body, str):
            body = body.encode("utf-8")
        self.raw.send_response(status)
        self.raw.send_header("Content-Type", content_type)
        self.raw.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.raw.send_header(name, value)
        self.raw.end_headers()
        if self.method != "HEAD":
            self.raw.wfile.write(body)
        self.answered = True


class Services:
    """Path prefixes and the handlers that answer them; the longest matching prefix wins."""

    def __init__(self, state_root):
        self._routes = []
        self._state_root = state_root

    def route(self, prefix, handler):
        """Sends every request whose path starts with `prefix` to handler(exchange)."""
        if not prefix.startswith("/"):
            raise ValueError("a prefix starts with '/': %r" % prefix)
        self._routes.append((prefix, handler))
        self._routes.sort(key=lambda item: len(item[0]), reverse=True)

    def state_dir(self, name):
        """A folder of the state directory that belongs to the service `name`, created on demand."""
        folder = os.path.join(self._state_root, name)
        os.makedirs(folder, exist_ok=True)
        return folder

    def dispatch(self, raw):
        exchange = Exchange(raw)
        handler = next((h for prefix, h in self._routes if exchange.path.startswith(prefix)), None)
        if handler is None:
            exchange.send(404, "no stand-in service answers %s\n" % exchange.path)
            return
        try:
            handler(exchange)
        except Exception:  # a fault in a stand-in must not look like a hang to the client
            traceback.print_exc(file=sys.stderr)
            if not exchange.answered:
                exchange.send(500, "stand-in fault\n")
        if not exchange.answered and not raw.close_connection:
            exchange.send(500, "the handler gave no answer\n")
        if exchange._body is None and not raw.close_connection:
            exchange.body()  # an unread body would be taken for the next request on this connection
