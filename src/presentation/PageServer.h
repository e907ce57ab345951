#pragma once

#include <QAbstractHttpServer>
#include <QString>

class QTcpServer;

namespace dv {

class TPageSource;
struct TPageReply;

// The loopback server of the record pages and library resources: two ports
// on 127.0.0.1 (pages, then resources on the next port). Every address
// carries a random token of this run as its first part, and a request must
// name the server by its loopback address in its Host header, so that
// neither another web site (through a rebound host name) nor another user
// of the machine can read the user's records.
class TPageServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    explicit TPageServer(TPageSource& source, QObject* parent = nullptr);

    // Binds the two ports together, from `firstPort` on and raised by 2
    // while either is taken, at most `tries` times.
    bool Start(quint16 firstPort = 3041, int tries = 64);

    quint16 PagePort() const { return m_pagePort; }
    quint16 ResourcePort() const { return m_pagePort ? m_pagePort + 1 : 0; }
    const QString& Token() const { return m_token; }
    // "http://127.0.0.1:<port>/<token>/"; empty before Start.
    QString PageBase() const;
    QString ResourceBase() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    static void answer(const QHttpServerRequest& request, QTcpSocket* socket, const TPageReply& reply);
    static QString base(quint16 port, const QString& token);
    bool hostAccepted(const QHttpServerRequest& request, quint16 port) const;

    TPageSource& m_source;
    QString m_token;
    quint16 m_pagePort = 0;
};

} // namespace dv
