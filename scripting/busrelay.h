#pragma once
// The bus operations of a script child: each one is sent to the worker, which
// runs it on the dumper under its claim and sends back the result and the
// bytes. The worker checks every request, since the child runs untrusted
// scripts.
#include <QByteArray>

class BusRelay
{
  public:
    // Sends a request and waits for its reply.
    using Exchange = QByteArray (*)(const QByteArray &request);

    // Fills BusOps with operations that go through exchange.
    static void install(Exchange exchange);
    // Runs one request on this process's BusOps; the reply to send back.
    static QByteArray serve(const QByteArray &request);
};
