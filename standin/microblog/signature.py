"""Checks an OAuth 1.0a HMAC-SHA1 signature the way the service does, from the request alone.

Everything is recomputed with oauthlib's signature functions from what arrived on the wire, so a
client whose signer agrees with itself but not with the standard is refused.
"""

import hmac
import threading
import time

from oauthlib.oauth1.rfc5849 import signature as rfc5849

TIMESTAMP_WINDOW = 300  # seconds either side of our clock


class Refusal(Exception):
    def __init__(self, code, message):
        super().__init__(message)
        self.code = code
        self.message = message


def collect(query, authorization, body_params):
    """The request's parameters from the query, the Authorization header and the body, signature
    left out, plus the signature that came with them."""
    headers = {"Authorization": authorization} if authorization else None
    try:
        every = rfc5849.collect_parameters(uri_query=query, body=body_params, headers=headers,
                                           exclude_oauth_signature=False)
    except ValueError as error:
        raise Refusal(40001, "malformed parameters: %s" % error)
    signatures = [value for name, value in every if name == "oauth_signature"]
    if len(signatures) != 1:
        raise Refusal(40102, "exactly one oauth_signature is required")
    params = [(name, value) for name, value in every if name != "oauth_signature"]
    return params, signatures[0]


def oauth_value(params, name, required=True):
    values = [value for key, value in params if key == name]
    if len(values) > 1:
        raise Refusal(40001, "%s given more than once" % name)
    if not values:
        if required:
            raise Refusal(40001, "%s missing" % name)
        return None
    return values[0]


class NonceBook:
    """Nonces seen inside the timestamp window; a second use is a replay."""

    def __init__(self):
        self._seen = {}
        self._lock = threading.Lock()

    def first_use(self, consumer_key, token, timestamp, nonce):
        now = time.time()
        with self._lock:
            for key in [k for k, seen_at in self._seen.items() if now - seen_at > 2 * TIMESTAMP_WINDOW]:
                del self._seen[key]
            key = (consumer_key, token or "", timestamp, nonce)
            if key in self._seen:
                return False
            self._seen[key] = now
            return True


def check_envelope(params, consumer_key, nonces, now=None):
    """The OAuth values every signed request carries: method, version, our consumer, a fresh
    timestamp and an unused nonce."""
    if oauth_value(params, "oauth_consumer_key") != consumer_key:
        raise Refusal(40109, "consumer_key_unknown")
    if oauth_value(params, "oauth_signature_method") != "HMAC-SHA1":
        raise Refusal(40103, "unsupported signature method")
    version = oauth_value(params, "oauth_version", required=False)
    if version not in (None, "1.0", "1.0a"):
        raise Refusal(40104, "unsupported oauth_version %s" % version)
    timestamp = oauth_value(params, "oauth_timestamp")
    if not timestamp.isdigit():
        raise Refusal(40106, "timestamp not a number")
    now = time.time() if now is None else now
    if abs(int(timestamp) - now) > TIMESTAMP_WINDOW:
        raise Refusal(40106, "timestamp refused: %s is more than %d s from %d" % (timestamp, TIMESTAMP_WINDOW, now))
    nonce = oauth_value(params, "oauth_nonce")
    if not nonce:
        raise Refusal(40105, "nonce missing")
    if not nonces.first_use(consumer_key, oauth_value(params, "oauth_token", required=False), timestamp, nonce):
        raise Refusal(40105, "nonce used before")


def verify(method, url, params, given_signature, consumer_secret, token_secret):
    """Refuses unless given_signature is HMAC-SHA1 over the standard base string of this request."""
    base = rfc5849.signature_base_string(method.upper(), rfc5849.base_string_uri(url),
                                         rfc5849.normalize_parameters(params))
    expected = rfc5849.sign_hmac_sha1(base, consumer_secret, token_secret or "")
    if not hmac.compare_digest(expected.encode(), given_signature.encode()):
        raise Refusal(40107, "signature_invalid; base string expected: %s" % base)
