"""Account pictures that the box must not take as they come: the service's placeholder GIF (its
first bytes read "GIF89a2"), bytes that are no picture, and a picture far too large. Point an
account at one with /standin/microblog/account?profile_image_url=/standin/avatar/NAME."""

import struct

SIDE = 50  # the placeholder's width: its low byte is "2" right after "GIF89a"


def placeholder_gif():
    header = b"GIF89a" + struct.pack("<HH", SIDE, SIDE) + b"\x80\x00\x00"
    palette = b"\xcc\xcc\xcc" + b"\x00\x00\x00"
    image = b"\x2c" + struct.pack("<HHHH", 0, 0, SIDE, SIDE) + b"\x00"
    # One LZW-coded block of a single colour: clear, then the first pixel and an end code.
    data = b"\x02\x02\x44\x01\x00"
    return header + palette + image + data + b"\x3b"


PICTURES = {
    "placeholder.gif": ("image/gif", placeholder_gif),
    "not-a-picture.png": ("image/png", lambda: "这不是图片".encode("utf-8") * 10),
    "huge.png": ("image/png", lambda: b"\x89PNG\r\n\x1a\n" + b"\x00" * (3 * 1024 * 1024)),
}


def handle(exchange):
    found = PICTURES.get(exchange.path[len("/standin/avatar/"):])
    if found is None:
        return exchange.send(404, "no such picture\n")
    content_type, make = found
    return exchange.send(200, make(), content_type)


def register(services, options):
    services.route("/standin/avatar/", handle)
