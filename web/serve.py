#!/usr/bin/python3
"""serve.py FOLDER [PORT]: serves the built web edition on 127.0.0.1 (the first
free port from PORT, 8000 by default) until interrupted. A file with a .gz
beside it goes out compressed to a browser that takes gzip."""

import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            return super().send_head()
        compressed = path + ".gz"
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(compressed):
            try:
                body = open(compressed, "rb")
            except OSError:
                return super().send_head()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return body
        return super().send_head()

    def log_message(self, *arguments):
        pass


def main():
    if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if len(sys.argv) not in (2, 3):
        print("usage: serve.py FOLDER [PORT]", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)  # noqa: E731
    for candidate in range(port, port + 50):
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", candidate), handler)
            break
        except OSError:
            continue
    else:
        print(f"serve.py: no free port from {port} to {port + 49}", file=sys.stderr)
        return 1
    print(f"Tessarok in the browser: http://127.0.0.1:{server.server_port}/ (Ctrl-C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
