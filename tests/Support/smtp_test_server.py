"""SMTP server for the mail tests, on 127.0.0.1 and a free port.

Prints "PORT <n>" once it listens, then one "MAIL <json>" line for every message it
accepts. Stops when its standard input closes. With --hold-data it answers a message's data
only after a line "RELEASE" on its standard input, so a test can act while a client waits.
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


class Handler:
    def __init__(self, hide_auth, released):
        self.hide_auth = hide_auth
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
        sys.stdout.write("MAIL " + json.dumps(record) + "\n")
        sys.stdout.flush()
        if self.released is not None:
            await self.released.wait()
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", required=True,
                        choices=["plain", "starttls", "implicit", "plain-noauth", "nostarttls"])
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
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    released = asyncio.Event() if args.hold_data else None
    handler = Handler(hide_auth=not with_auth, released=released)

    def factory():
        return SMTP(handler,
                    hostname="smtp.test",
                    tls_context=context if args.mode == "starttls" else None,
                    require_starttls=args.mode == "starttls",
                    auth_required=with_auth,
                    auth_require_tls=args.mode == "starttls",
                    authenticator=authenticator if with_auth else None,
                    timeout=30)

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
