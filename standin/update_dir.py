"""Stand-in of the vendor's update directory: the manifest and the program files under /update/.

Files are served from --update-dir (default: the service's state folder "update"), with HTTP Range.
Program files (every file but gengxin.xml) can be made to misbehave, from the command line with
--update-fault or at run time with GET /standin/update/fault?..., using these settings:

    cut_after=N      send the announced length but only N bytes of the body, then close
    times=K          the fault holds for the next K program-file answers (default: until cleared)
    no_length=1      send the body without Content-Length, ending it by closing the connection
    wrong_length=D   announce D bytes more (or fewer, when negative) than the body has
    refuse=STATUS    answer with STATUS and a short error page
    ignore_range=1   answer range requests with the whole file
    clear=1          back to good behaviour

GET /standin/update/requests lists the requests for files so far as JSON: path, Range header, status.
"""

import json
import os
import re
import threading
import urllib.parse

MANIFEST = "gengxin.xml"
BLOCK = 256 * 1024


def add_arguments(parser):
    parser.add_argument("--update-dir", help="folder whose files the update directory serves")
    parser.add_argument("--update-fault", default="", help="initial fault settings, as in /standin/update/fault")


class Faults:
    def __init__(self, initial):
        self._lock = threading.Lock()
        self._settings = {}
        self._remaining = None
        self.log = []
        if initial:
            self.set(urllib.parse.parse_qsl(initial))

    def set(self, pairs):
        with self._lock:
            values = dict(pairs)
            if values.pop("clear", None):
                self._settings, self._remaining = {}, None
            times = values.pop("times", None)
            self._settings.update({name: int(value) for name, value in values.items()})
            self._remaining = int(times) if times is not None else None
            return dict(self._settings)

    def take(self):
        """The settings for the next program-file answer, counting it against `times`."""
        with self._lock:
            if self._remaining is not None:
                if self._remaining <= 0:
                    self._settings, self._remaining = {}, None
                else:
                    self._remaining -= 1
            return dict(self._settings)

    def record(self, path, range_header, status):
        with self._lock:
            self.log.append({"path": path, "range": range_header, "status": status})


def parse_range(header, size):
    """(start, end) inclusive for "bytes=N-" or "bytes=N-M"; None when absent or unusable."""
    match = re.fullmatch(r"\s*bytes\s*=\s*(\d+)\s*-\s*(\d*)\s*", header or "")
    if not match:
        return None
    start = int(match.group(1))
    end = int(match.group(2)) if match.group(2) else size - 1
    return start, min(end, size - 1)


def send_file(exchange, path, faults):
    size = os.path.getsize(path)
    range_header = exchange.headers.get("Range")
    wanted = None if faults.get("ignore_range") else parse_range(range_header, size)
    if wanted and wanted[0] >= size:
        exchange.send(416, "range not satisfiable\n", headers=[("Content-Range", "bytes */%d" % size)])
        return 416
    start, end = wanted if wanted else (0, size - 1)
    status = 206 if wanted else 200
    length = max(0, end - start + 1)
    raw = exchange.raw
    raw.send_response(status)
    raw.send_header("Content-Type", "application/octet-stream")
    raw.send_header("Accept-Ranges", "bytes")
    if wanted:
        raw.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
    cut = faults.get("cut_after")
    if faults.get("no_length"):
        raw.send_header("Connection", "close")
        raw.close_connection = True
    else:
        raw.send_header("Content-Length", str(max(0, length + faults.get("wrong_length", 0))))
    raw.end_headers()
    send = length if cut is None else min(length, cut)
    if "wrong_length" in faults:
        send = min(send, max(0, length + faults["wrong_length"]))
    with open(path, "rb") as source:
        source.seek(start)
        while send > 0:
            block = source.read(min(BLOCK, send))
            if not block:
                break
            raw.wfile.write(block)
            send -= len(block)
    raw.wfile.flush()
    if cut is not None or faults.get("wrong_length", 0) > 0:
        raw.close_connection = True
    exchange.answered = True
    return status


def handle_file(exchange, folder, faults):
    name = exchange.path[len("/update/"):]
    if not name or "/" in name or name in (".", "..") or name.startswith("."):
        exchange.send(404, "no such file\n")
        return
    path = os.path.join(folder, name)
    if not os.path.isfile(path):
        faults.record(exchange.path, exchange.headers.get("Range"), 404)
        exchange.send(404, "no such file\n")
        return
    settings = {} if name == MANIFEST else faults.take()
    if settings.get("refuse"):
        status = settings["refuse"]
        exchange.send(status, "refused\n")
    else:
        status = send_file(exchange, path, settings)
    faults.record(exchange.path, exchange.headers.get("Range"), status)


def handle_control(exchange, faults):
    if exchange.path == "/standin/update/fault":
        exchange.send(200, json.dumps(faults.set(exchange.query_params())), "application/json")
    elif exchange.path == "/standin/update/requests":
        exchange.send(200, json.dumps(faults.log), "application/json")
    else:
        exchange.send(404, "unknown control\n")


def register(services, options):
    folder = options.update_dir or services.state_dir("update")
    faults = Faults(options.update_fault)
    services.route("/update/", lambda exchange: handle_file(exchange, folder, faults))
    services.route("/standin/update/", lambda exchange: handle_control(exchange, faults))
