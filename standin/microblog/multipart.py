"""Reads a multipart/form-data body strictly: a body a real server would reject is refused here too."""

import re


class MalformedBody(Exception):
    pass


class Part:
    def __init__(self, name, filename, content_type, content):
        self.name = name
        self.filename = filename
        self.content_type = content_type
        self.content = content


_DISPOSITION = re.compile(r'^form-data; name="([^"]*)"(?:; filename="([^"]*)")?$')


def boundary_of(content_type):
    match = re.match(r"^multipart/form-data;\s*boundary=(\S+)$", content_type or "")
    if not match:
        raise MalformedBody("Content-Type is not multipart/form-data with a boundary: %r" % content_type)
    return match.group(1).strip('"').encode("ascii")


def parse(body, content_type):
    """The parts of `body`, in order. The body must run from the first delimiter to the closing one."""
    delimiter = b"--" + boundary_of(content_type)
    closing = delimiter + b"--"
    if not body.startswith(delimiter + b"\r\n"):
        raise MalformedBody("the body does not begin with the delimiter line")
    trimmed = body[:-2] if body.endswith(b"\r\n") else body
    if not trimmed.endswith(closing):
        raise MalformedBody("the body does not end with the closing delimiter (is Content-Length right?)")
    chunks = trimmed[len(delimiter) + 2:len(trimmed) - len(closing)].split(b"\r\n" + delimiter + b"\r\n")
    if chunks == [b""]:
        return []
    if not chunks[-1].endswith(b"\r\n"):
        raise MalformedBody("the last part does not end with CR LF before the closing delimiter")
    chunks[-1] = chunks[-1][:-2]
    return [_part(chunk) for chunk in chunks]


def _part(chunk):
    head, separator, content = chunk.partition(b"\r\n\r\n")
    if not separator:
        raise MalformedBody("a part has no blank line after its head")
    headers = {}
    for line in head.decode("utf-8", "strict").split("\r\n"):
        name, colon, value = line.partition(":")
        if not colon:
            raise MalformedBody("bad part header line %r" % line)
        headers[name.strip().lower()] = value.strip()
    match = _DISPOSITION.match(headers.get("content-disposition", ""))
    if not match:
        raise MalformedBody("bad Content-Disposition %r" % headers.get("content-disposition"))
    return Part(match.group(1), match.group(2), headers.get("content-type"), content)


PICTURE_KINDS = [(b"\xff\xd8\xff", "jpg"), (b"\x89PNG\r\n\x1a\n", "png"), (b"GIF87a", "gif"),
                 (b"GIF89a", "gif"), (b"BM", "bmp")]


def picture_kind(content):
    """The file extension for picture bytes, or None when they are not a picture we take."""
    return next((kind for magic, kind in PICTURE_KINDS if content.startswith(magic)), None)
