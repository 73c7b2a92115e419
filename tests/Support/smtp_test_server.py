"""SMTP server for the mail tests, on 127.0.0.1 and a free port.

Prints "PORT <n>" once it listens, then one "MAIL <json>" line for every message it
accepts, one "OPEN" line for every connection it takes and one "CLOSED" line for every
connection that ends. Stops when its standard input closes.

Three modes stand for servers that stop answering: "silent" accepts connections and never
says a word (no greeting, no TLS handshake); "stuck-after-data" takes the whole message and
never answers the final "."; "stuck-at-quit" takes the message and never answers QUIT.
With --hold-data it answers a message's data only after a line "RELEASE" on its standard
input, so a test can act while a client waits.
"""

import argparse
import asyncio
import base64
import json
import logging
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

warnings.simplefilter("ignore")
# Refused handshakes and logins are what the tests provoke; only the results matter.
logging.disable(logging.CRITICAL)


def report(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class Handler:
    def __init__(self, hide_auth, stuck_after_data, released=None):
        self.hide_auth = hide_auth
        self.stuck_after_data = stuck_after_data
        self.released = released

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        if self.hide_auth:
            responses = [r for r in responses if not r[4:].upper().startswith("AUTH")]
        return responses

    async def handle_DATA(self, server, session, envelope):
        record = {
            "from": envelope.mail_from,
            "to": list(envelope.rcpt_tos),
            "data": base64.b64encode(envelope.original_content or b"").decode("ascii"),
        }
        report("MAIL " + json.dumps(record))
        if self.stuck_after_data:
            await asyncio.get_running_loop().create_future()  # never done
        if self.released is not None:
            await self.released.wait()
        return "250 OK"


class StuckAtQuitHandler(Handler):
    async def handle_QUIT(self, server, session, envelope):
        await asyncio.get_running_loop().create_future()  # never done


class ReportingSMTP(SMTP):
    def connection_made(self, transport):
        super().connection_made(transport)
        if self._original_transport is None:  # not again after STARTTLS
            report("OPEN")

    def connection_lost(self, error):
        super().connection_lost(error)
        report("CLOSED")


class Silent(asyncio.Protocol):
    def connection_made(self, transport):
        report("OPEN")

    def connection_lost(self, error):
        report("CLOSED")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", required=True,
                        choices=["plain", "starttls", "implicit", "plain-noauth", "nostarttls", "silent",
                                 "stuck-after-data", "stuck-at-quit"])
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--hold-data", action="store_true")
    args = parser.parse_args()

    context = None
    if args.mode in ("starttls", "implicit"):
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    user = args.user.encode("utf-8")
    password = args.password.encode("utf-8")

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password
        return AuthResult(success=ok, handled=False)

    with_auth = args.mode != "plain-noauth"
    stuck = args.mode in ("stuck-after-data", "stuck-at-quit")
    handler_class = StuckAtQuitHandler if args.mode == "stuck-at-quit" else Handler
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    released = asyncio.Event() if args.hold_data else None
    handler = handler_class(hide_auth=not with_auth, stuck_after_data=args.mode == "stuck-after-data",
                            released=released)

    def factory():
        if args.mode == "silent":
            return Silent()
        return ReportingSMTP(handler,
                             hostname="smtp.test",
                             tls_context=context if args.mode == "starttls" else None,
                             require_starttls=args.mode == "starttls",
                             auth_required=with_auth,
                             auth_require_tls=args.mode == "starttls",
                             authenticator=authenticator if with_auth else None,
                             # A stuck server must not drop the line on its own either.
                             timeout=3600 if stuck else 30)

    server = loop.run_until_complete(loop.create_server(
        factory, host="127.0.0.1", port=0, ssl=context if args.mode == "implicit" else None))
    port = server.sockets[0].getsockname()[1]
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()

    stopped = loop.create_future()

    def on_stdin():
        data = sys.stdin.buffer.read1(4096)
        if not data:
            loop.remove_reader(sys.stdin.fileno())
            if not stopped.done():
                stopped.set_result(None)
        elif released is not None and b"RELEASE" in data:
            released.set()

    loop.add_reader(sys.stdin.fileno(), on_stdin)
    loop.run_until_complete(stopped)
    server.close()
    loop.run_until_complete(server.wait_closed())


if __name__ == "__main__":
    main()
