#!/usr/bin/env python3
"""A stand-in for the two map-tile services on 127.0.0.1, for the tests.

Prints the port it listens on, then serves until killed. Every request is appended to the
log file named by the first argument as "METHOD path?query". Tiles by zoom level:
1 fresh for a day (Cache-Control max-age=86400), 2 without Cache-Control, 3 a 404,
4 a redirect, 5 bytes that are no picture, 6 a max-age too large for 32 bits.
"""
import http.server
import json
import struct
import sys
import time
import zlib

LOG = sys.argv[1]


def png(r, g, b):
    raw = b''.join(b'\x00' + bytes((r, g, b)) * 256 for _ in range(256))

    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 256, 256, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def record(self):
        with open(LOG, 'a') as f:
            f.write('%s %s\n' % (self.command, self.path))

    def reply(self, code, body, ctype='application/json', headers=()):
        self.send_response(code)
        self.send_header('Content-Type', ctype)
        self.send_header('Content-Length', str(len(body)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def tile(self, zoom, x, y):
        if zoom == 3:
            return self.reply(404, b'no such tile', 'text/plain')
        if zoom == 4:
            return self.reply(302, b'', 'text/plain', [('Location', '/moved/tile.png')])
        if zoom == 5:
            return self.reply(200, b'<html>not a picture</html>', 'image/png', [('Cache-Control', 'max-age=86400')])
        headers = []
        if zoom == 1:
            headers = [('Cache-Control', 'public, max-age=86400')]
        elif zoom == 6:
            headers = [('Cache-Control', 'max-age=99999999999')]
        return self.reply(200, png((x * 40) % 256, (y * 40) % 256, 200), 'image/png', headers)

    def do_POST(self):
        self.record()
        length = int(self.headers.get('Content-Length', 0))
        self.rfile.read(length)
        if self.path.startswith('/v1/createSession'):
            body = {'session': 'SESSION-1', 'expiry': str(int(time.time()) + 3600),
                    'tileWidth': 256, 'tileHeight': 256, 'imageFormat': 'png'}
            return self.reply(200, json.dumps(body).encode())
        self.reply(404, b'{}')

    def do_GET(self):
        self.record()
        path = self.path.split('?')[0]
        parts = path.strip('/').split('/')
        if path.startswith('/tile/v1/viewport'):
            body = {'copyright': 'Map data test', 'maxZoomRects': [{'maxZoom': 18}, {'maxZoom': 21}]}
            return self.reply(200, json.dumps(body).encode())
        if path.endswith('/tiles.json'):
            return self.reply(200, json.dumps({'attribution': 'test maps', 'maxzoom': 19}).encode())
        if path.startswith('/v1/2dtiles/'):      # Google: /v1/2dtiles/z/x/y
            z, x, y = int(parts[2]), int(parts[3]), int(parts[4])
            return self.tile(z, x, y)
        if path.startswith('/v1/maptiles/') and len(parts) == 7:   # Seznam: fmt/256/z/x/y
            z, x, y = int(parts[4]), int(parts[5]), int(parts[6])
            return self.tile(z, x, y)
        self.reply(404, b'{}')


server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
