#!/usr/bin/python3
"""Starts the stand-in services on one loopback port.

Prints "port N" as the first line of standard output once it accepts connections, so callers can ask
for port 0. Stops when the lifeline file (if given) disappears or the watched process (if given) ends.
"""

import argparse
import http.server
import importlib
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from services import Services  # noqa: E402

SKIPPED = {"server", "services"}


def service_modules():
    folder = os.path.dirname(os.path.abspath(__file__))
    for file_name in sorted(os.listdir(folder)):
        name, extension = os.path.splitext(file_name)
        if extension == ".py" and name not in SKIPPED and not name.startswith("test_"):
            module = importlib.import_module(name)
            if hasattr(module, "register"):
                yield module


class RequestHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # A client that announces more body than it sends gets cut off instead of holding a thread.
    timeout = 15
    services = None

    def handle_one_request(self):
        try:
            super().handle_one_request()
        except (ConnectionError, TimeoutError):
            self.close_connection = True

    def _dispatch(self):
        self.services.dispatch(self)

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = _dispatch

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def watch(lifeline, parent_pid, server):
    while True:
        time.sleep(0.1)
        if lifeline and not os.path.exists(lifeline):
            break
        if parent_pid:
            try:
                os.kill(parent_pid, 0)
            except ProcessLookupError:
                break
    server.shutdown()


def main():
    modules = list(service_modules())
    parser = argparse.ArgumentParser(description="Local stand-ins for the services the box talks to.")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (0: any free port)")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--state-dir", help="where the services keep their state (default: a new temporary folder)")
    parser.add_argument("--lifeline", help="stop when this file no longer exists")
    parser.add_argument("--exit-with-pid", type=int, default=0, help="stop when this process has ended")
    parser.add_argument("--verbose", action="store_true", help="log every request to standard error")
    for module in modules:
        if hasattr(module, "add_arguments"):
            module.add_arguments(parser)
    options = parser.parse_args()

    state_root = options.state_dir or tempfile.mkdtemp(prefix="standin-")
    os.makedirs(state_root, exist_ok=True)
    services = Services(state_root)
    for module in modules:
        module.register(services, options)

    RequestHandler.services = services
    server = http.server.ThreadingHTTPServer((options.host, options.port), RequestHandler)
    server.daemon_threads = True
    server.verbose = options.verbose
    print("port %d" % server.server_address[1], flush=True)
    if options.lifeline or options.exit_with_pid:
        threading.Thread(target=watch, args=(options.lifeline, options.exit_with_pid, server), daemon=True).start()
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    server.server_close()
    print("stopped", flush=True)


if __name__ == "__main__":
    main()
