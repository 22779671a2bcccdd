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
    gzip=1           compress what is sent (the part a range selects, as a compressing proxy would)
                     with Content-Encoding: gzip; lengths and cuts then count compressed bytes
    trickle=N        send the body N bytes a second
    on_manifest=1    the faults hold for the manifest too
    then=1           queue these settings to take over once the current ones ran their `times`
    clear=1          back to good behaviour

GET /standin/update/requests lists the requests for files so far as JSON: path, Range header,
Accept-Encoding header, status.
"""

import gzip
import json
import os
import re
import threading
import time
import urllib.parse

MANIFEST = "gengxin.xml"
BLOCK = 256 * 1024


def add_arguments(parser):
    parser.add_argument("--update-dir", help="folder whose files the update directory serves")
    parser.add_argument("--update-fault", default="", help="initial fault settings, as in /standin/update/fault")


class Faults:
    """A queue of fault steps, each a dict of settings and how many answers it holds for."""

    def __init__(self, initial):
        self._lock = threading.Lock()
        self._steps = []
        self.log = []
        if initial:
            self.set(urllib.parse.parse_qsl(initial))

    def set(self, pairs):
        with self._lock:
            values = dict(pairs)
            if values.pop("clear", None):
                self._steps = []
            queued = values.pop("then", None)
            times = values.pop("times", None)
            settings = {name: int(value) for name, value in values.items()}
            remaining = int(times) if times is not None else None
            if queued:
                self._steps.append([settings, remaining])
            elif self._steps:
                self._steps[0][0].update(settings)
                self._steps[0][1] = remaining
            elif settings:
                self._steps = [[settings, remaining]]
            return dict(self._steps[0][0]) if self._steps else {}

    def _drop_spent(self):
        while self._steps and self._steps[0][1] is not None and self._steps[0][1] <= 0:
            self._steps.pop(0)

    def take(self):
        """The settings for the next answer, counting it against the step's `times`."""
        with self._lock:
            self._drop_spent()
            if not self._steps:
                return {}
            step = self._steps[0]
            if step[1] is not None:
                step[1] -= 1
            return dict(step[0])

    def record(self, exchange, status):
        with self._lock:
            self.log.append({"path": exchange.path, "range": exchange.headers.get("Range"),
                             "accept_encoding": exchange.headers.get("Accept-Encoding"), "status": status})

    def peek(self):
        """The settings now in force, without counting an answer."""
        with self._lock:
            self._drop_spent()
            return dict(self._steps[0][0]) if self._steps else {}


def parse_range(header, size):
    """(start, end) inclusive for "bytes=N-" or "bytes=N-M"; None when absent or unusable."""
    match = re.fullmatch(r"\s*bytes\s*=\s*(\d+)\s*-\s*(\d*)\s*", header or "")
    if not match:
        return None
    start = int(match.group(1))
    end = int(match.group(2)) if match.group(2) else size - 1
    return start, min(end, size - 1)


def send_file(exchange, path, faults, sent):
    """Answers with the file (or the range asked); sent["status"] is set once the head is out."""
    size = os.path.getsize(path)
    range_header = exchange.headers.get("Range")
    wanted = None if faults.get("ignore_range") else parse_range(range_header, size)
    if wanted and wanted[0] >= size:
        exchange.send(416, "range not satisfiable\n", headers=[("Content-Range", "bytes */%d" % size)])
        return 416
    start, end = wanted if wanted else (0, size - 1)
    status = 206 if wanted else 200
    length = max(0, end - start + 1)
    compressed = None
    if faults.get("gzip"):
        with open(path, "rb") as source:
            source.seek(start)
            compressed = gzip.compress(source.read(length))
        length = len(compressed)
    raw = exchange.raw
    raw.send_response(status)
    raw.send_header("Content-Type", "application/octet-stream")
    raw.send_header("Accept-Ranges", "bytes")
    if compressed is not None:
        raw.send_header("Content-Encoding", "gzip")
    if wanted:
        raw.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
    cut = faults.get("cut_after")
    if faults.get("no_length"):
        raw.send_header("Connection", "close")
        raw.close_connection = True
    else:
        raw.send_header("Content-Length", str(max(0, length + faults.get("wrong_length", 0))))
    raw.end_headers()
    sent["status"] = status
    send = length if cut is None else min(length, cut)
    if "wrong_length" in faults:
        send = min(send, max(0, length + faults["wrong_length"]))
    trickle = faults.get("trickle")
    for block in body_blocks(path, start, send, compressed, trickle or BLOCK):
        raw.wfile.write(block)
        if trickle:
            raw.wfile.flush()
            time.sleep(1)
    raw.wfile.flush()
    if cut is not None or faults.get("wrong_length", 0) > 0:
        raw.close_connection = True
    exchange.answered = True
    return status


def body_blocks(path, start, count, compressed, block_size):
    """The first `count` bytes to send, from the compressed body or the file from `start` on."""
    if compressed is not None:
        for at in range(0, count, block_size):
            yield compressed[at:min(count, at + block_size)]
        return
    with open(path, "rb") as source:
        source.seek(start)
        while count > 0:
            block = source.read(min(block_size, count))
            if not block:
                break
            yield block
            count -= len(block)


def handle_file(exchange, folder, faults):
    name = exchange.path[len("/update/"):]
    if not name or "/" in name or name in (".", "..") or name.startswith("."):
        exchange.send(404, "no such file\n")
        return
    path = os.path.join(folder, name)
    if not os.path.isfile(path):
        faults.record(exchange, 404)
        exchange.send(404, "no such file\n")
        return
    settings = faults.take() if name != MANIFEST or faults.peek().get("on_manifest") else {}
    if settings.get("refuse"):
        status = settings["refuse"]
        exchange.send(status, "refused\n")
    else:
        sent = {}
        try:
            status = send_file(exchange, path, settings, sent)
        except (ConnectionError, TimeoutError):
            # The client went away mid-answer; the request still counts, with the status it got.
            faults.record(exchange, sent.get("status"))
            raise
    faults.record(exchange, status)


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
