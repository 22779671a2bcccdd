"""Serves every stand-in over TLS when given a certificate and its key, so clients' https paths can be
tried on loopback with a certificate made for the test."""
import http.server
import ssl


def add_arguments(parser):
    parser.add_argument("--tls-cert", help="PEM certificate: serve over TLS with it")
    parser.add_argument("--tls-key", help="PEM private key of --tls-cert")


def register(services, options):
    if not options.tls_cert:
        return
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.tls_cert, options.tls_key)
    accept_plain = http.server.ThreadingHTTPServer.get_request

    def get_request(server):
        # A client that refuses the certificate fails the handshake here; the server drops it and goes on.
        connection, address = accept_plain(server)
        connection.settimeout(15)
        return context.wrap_socket(connection, server_side=True), address

    http.server.ThreadingHTTPServer.get_request = get_request
    http.server.ThreadingHTTPServer.scheme = "https"
