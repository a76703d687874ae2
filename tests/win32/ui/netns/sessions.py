#!/usr/bin/env python3
"""The parts of tallyra-netns-e2e.sh that are easier in Python.

serve ADDRESS          the peer: a name server answering every A question
                       with ADDRESS, and a TCP service on port 9000 that takes
                       "SEND RECEIVE\\n", reads SEND bytes, then writes RECEIVE
                       bytes and closes.
traffic HOST SEND RECEIVE
                       one exchange with that service.
stream HOST SECONDS SEND RECEIVE
                       exchanges with that service for SECONDS, four a
                       second, at SEND and RECEIVE bytes a second.
popup TEXT SEND RECEIVE
                       checks the status pop-up's text: the sent and received
                       amounts are this session's traffic.
check FOLDER IP SEND:RECEIVE...
                       checks a program folder after the run: one row per
                       session in data/conn.dat with that session's bytes and
                       IP, and Tallyra.ini's month totals the sum of the rows.
"""

import re
import socket
import socketserver
import sqlite3
import struct
import sys
import threading
import time

PORT = 9000

# Interface counters include the Ethernet, IP and TCP headers and the
# acknowledgements. With the link's 64 KB frames these stay below 3 %, but a
# loaded machine sends smaller segments: 4.8 % has been seen. The fixed part
# covers ARP, name lookups and the small segments at the start of a
# connection (about 20 KB seen). Both sessions' amounts differ by far more
# than this, so a row holding the other session's bytes still fails.
HEADER_SHARE = 0.08
HEADER_FIXED = 64 * 1024


def within(value, payload, rounding=0.0):
    """Whether VALUE, known to +-ROUNDING, counts PAYLOAD bytes and their
    headers."""
    return value + rounding >= payload and value - rounding <= payload * (1 + HEADER_SHARE) + HEADER_FIXED


class Exchange(socketserver.StreamRequestHandler):
    def handle(self):
        send, receive = map(int, self.rfile.readline().split())
        left = send
        while left > 0:
            chunk = self.rfile.read(min(left, 1 << 16))
            if not chunk:
                return
            left -= len(chunk)
        self.wfile.write(b"r" * receive)


class Service(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def answer(query, address):
    """A reply to a DNS query: the A record ADDRESS for an A question, no
    records for anything else."""
    ident, _, count = struct.unpack("!HHH", query[:6])
    end = 12
    while query[end] != 0:
        end += query[end] + 1
    question = query[12 : end + 5]
    kind = struct.unpack("!H", query[end + 1 : end + 3])[0]
    records = b""
    if count == 1 and kind == 1:
        records = struct.pack("!HHHIH", 0xC00C, 1, 1, 0, 4) + socket.inet_aton(address)
    header = struct.pack("!HHHHHH", ident, 0x8180, 1, 1 if records else 0, 0, 0)
    return header + question + records


def serve(address):
    names = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    names.bind(("0.0.0.0", 53))
    service = Service(("0.0.0.0", PORT), Exchange)
    threading.Thread(target=service.serve_forever, daemon=True).start()
    print("serving", flush=True)
    while True:
        query, client = names.recvfrom(512)
        try:
            names.sendto(answer(query, address), client)
        except (IndexError, struct.error):
            pass


def traffic(host, send, receive):
    with socket.create_connection((host, PORT), timeout=30) as peer:
        peer.sendall(b"%d %d\n" % (send, receive))
        peer.sendall(b"s" * send)
        received = 0
        while chunk := peer.recv(1 << 16):
            received += len(chunk)
    if received != receive:
        sys.exit(f"received {received} bytes, expected {receive}")


def stream(host, seconds, send, receive):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        started = time.monotonic()
        traffic(host, send // 4, receive // 4)
        time.sleep(max(0.0, 0.25 - (time.monotonic() - started)))


UNITS = {"byte": 1, "KB": 1024, "MB": 1024**2, "GB": 1024**3}


def amount(text, label):
    """The bytes an amount line of the pop-up shows ("当前发送: 1.02MB")."""
    found = re.search(label + r": ([0-9.]+)(byte|KB|MB|GB)", text)
    if not found:
        sys.exit(f"no {label} line in the status pop-up:\n{text}")
    return float(found.group(1)) * UNITS[found.group(2)], found.group(0)


def popup(text, send, receive):
    failures, lines = [], []
    for label, payload in (("当前发送", send), ("当前接收", receive)):
        value, line = amount(text, label)
        lines.append(line)
        # Two decimals of the unit: up to half a hundredth either way.
        half = (1024**2 if value >= 1024**2 else 1024) * 0.005
        if not within(value, payload, half):
            failures.append(f'"{line}" is not this session\'s {payload} bytes')
    if failures:
        sys.exit("\n".join(failures) + "\nstatus pop-up:\n" + text)
    print("status pop-up: " + ", ".join(lines))


def check(folder, ip, sessions):
    expected = [tuple(map(int, session.split(":"))) for session in sessions]
    db = sqlite3.connect(f"file:{folder}/data/conn.dat?mode=ro", uri=True)
    rows = db.execute("SELECT SentByteI, RecByteI, ClientIP FROM conn ORDER BY ID").fetchall()
    failures = []
    if len(rows) != len(expected):
        failures.append(f"{len(rows)} rows for {len(expected)} sessions")
    for number, (row, (send, receive)) in enumerate(zip(rows, expected), 1):
        sent, received, client_ip = row
        if not within(sent, send):
            failures.append(f"session {number}: SentByteI {sent:.0f}, sent {send}")
        if not within(received, receive):
            failures.append(f"session {number}: RecByteI {received:.0f}, received {receive}")
        if client_ip != ip:
            failures.append(f"session {number}: ClientIP {client_ip}, expected {ip}")
    settings = open(f"{folder}/Tallyra.ini", encoding="gbk").read()
    for key, column in (("TotalOut", 0), ("TotalIn", 1)):
        stored = re.search(rf"^{key}=(\d+)\s*$", settings, re.M)
        total = sum(row[column] for row in rows)
        if not stored or int(stored.group(1)) != total:
            failures.append(f"{key} {stored and stored.group(1)}, the rows' sum is {total:.0f}")
    if failures:
        sys.exit("\n".join(failures) + f"\nrows: {rows}\nTallyra.ini:\n{settings}")
    for number, (sent, received, client_ip) in enumerate(rows, 1):
        print(f"row {number}: SentByteI {sent:.0f}, RecByteI {received:.0f}, ClientIP {client_ip}")


def main(args):
    command = args[0]
    if command == "serve":
        serve(args[1])
    elif command == "traffic":
        traffic(args[1], int(args[2]), int(args[3]))
    elif command == "stream":
        stream(args[1], float(args[2]), int(args[3]), int(args[4]))
    elif command == "popup":
        popup(args[1], int(args[2]), int(args[3]))
    elif command == "check":
        check(args[1], args[2], args[3:])
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv[1:])
