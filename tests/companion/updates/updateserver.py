#!/usr/bin/env python3
"""A stand-in for the update server on 127.0.0.1, for the tests.

Arguments: the folder to serve, the request log, the certificate and its key (TLS).
Prints the port it listens on, then serves until killed. Every GET is appended to the log
as its path. Path prefixes change how a file of the folder is served:
  /stall/<path>     headers and half the body in ten pieces, then nothing more
  /redirect/<path>  302 to /<path>
  /wrong/<path>     the file with its first byte changed
  /nolength/<path>  the file without a Content-Length (the connection ends it)
"""
import http.server
import os
import socketserver
import ssl
import sys
import threading
import time

ROOT, LOG, CERT, KEY = sys.argv[1:5]
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def send_body(self, body, length=True):
        self.send_response(200)
        self.send_header('Content-Type', 'application/octet-stream')
        if length:
            self.send_header('Content-Length', str(len(body)))
        else:
            self.send_header('Connection', 'close')
            self.close_connection = True
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with lock:
            with open(LOG, 'a') as f:
                f.write(self.path + '\n')
        path = self.path.split('?')[0]
        mode = None
        for prefix in ('stall', 'redirect', 'wrong', 'nolength'):
            if path.startswith('/' + prefix + '/'):
                mode = prefix
                path = path[len(prefix) + 1:]
                break
        if mode == 'redirect':
            self.send_response(302)
            self.send_header('Location', path)
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        local = os.path.normpath(os.path.join(ROOT, path.lstrip('/')))
        if not local.startswith(os.path.abspath(ROOT)) or not os.path.isfile(local):
            body = b'not found'
            self.send_response(404)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        with open(local, 'rb') as f:
            body = f.read()
        if mode == 'stall':
            self.send_response(200)
            self.send_header('Content-Length', str(len(body) + 1000))
            self.end_headers()
            half = body[:len(body) // 2]
            step = max(1, len(half) // 10)
            for i in range(0, len(half), step):
                self.wfile.write(half[i:i + step])
                self.wfile.flush()
                time.sleep(0.05)
            time.sleep(60)
            return
        if mode == 'wrong' and body:
            body = bytes([body[0] ^ 0xFF]) + body[1:]
        self.send_body(body, mode != 'nolength')


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(CERT, KEY)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
