/*
 * Serves record pages and library resources over HTTP on a pair of loopback ports. Start binds
 * both listeners or neither. Each request passes through four checks in turn: the Host header, the
 * GET method, the token path, and the name's kind. Only then is it answered by the shared
 * TPageSource, with the page or resource base address of that port. Every reply, refusals
 * included, goes through answer, which adds the same headers.
 */
#include "PageServer.h"

#include "PageSource.h"
#include "ResourceKinds.h"
#include "ServedPath.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace dv {

namespace {

QString randomToken()
{
    quint32 words[4];
    // Four system-random 32-bit words give 128 bits, written as 32 hex characters.
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

} // namespace

void TPageServer::answer(const QHttpServerRequest& request, QTcpSocket* socket, const TPageReply& reply)
{
    // A reply without a type is sent as plain text.
    const QByteArray type = reply.contentType.isEmpty() ? QByteArray("text/plain") : reply.contentType;
    QHttpServerResponder responder = makeResponder(request, socket);
    // nosniff keeps the browser to the stated type, and no-store keeps pages of the user's records
    // out of the cache.
    responder.write(reply.body,
                    {{"Content-Type", type}, {"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}},
                    QHttpServerResponder::StatusCode(reply.status));
}

namespace {

TPageReply refused() { return {403, "text/plain", "Forbidden"}; }

bool isPage(const QString& name)
{
    return name.startsWith(QLatin1String("COMMENT{")) || name.startsWith(QLatin1String("RECORDINFO{"));
}

} // namespace

TPageServer::TPageServer(TPageSource& source, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_source(source)
    , m_token(randomToken())
{
}

bool TPageServer::Start(quint16 firstPort, int tries)
{
    quint16 port = firstPort;
    // Ports go up in steps of two so each try is a fresh pair; the loop stops before 65535, so
    // port + 1 always fits in a quint16.
    for (int i = 0; i < tries && port < 65535; ++i, port += 2) {
        auto pages = std::make_unique<QTcpServer>();
        auto resources = std::make_unique<QTcpServer>();
        // When either listen fails, both unique_ptrs free their servers at the end of the pass, so
        // a half-bound pair never stays open.
        if (pages->listen(QHostAddress::LocalHost, port) && resources->listen(QHostAddress::LocalHost, port + 1)) {
            pages->setParent(this);
            resources->setParent(this);
            bind(pages.release());
            bind(resources.release());
            // Set only on success, so PagePort and the base addresses stay 0 and empty after a
            // failed Start.
            m_pagePort = port;
            return true;
        }
    }
    return false;
}

QString TPageServer::base(quint16 port, const QString& token)
{
    return port ? QStringLiteral("http://127.0.0.1:%1/%2/").arg(port).arg(token) : QString();
}

QString TPageServer::PageBase() const { return base(m_pagePort, m_token); }

QString TPageServer::ResourceBase() const { return base(ResourcePort(), m_token); }

bool TPageServer::hostAccepted(const QHttpServerRequest& request, quint16 port) const
{
    QByteArray host;
    for (const auto& [key, value] : request.headers())
        if (key.compare("Host", Qt::CaseInsensitive) == 0) {
            // A second Host header refuses the request, whatever the first one said.
            if (!host.isEmpty())
                return false;
            host = value.trimmed().toLower();
        }
    const QByteArray suffix = ':' + QByteArray::number(port);
    // The port must be the one the request came in on; a missing Host leaves host empty, which
    // never matches.
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

bool TPageServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // The local port tells the page port from the resource port, since both listeners feed this
    // one handler.
    const quint16 port = socket->localPort();
    if (!hostAccepted(request, port)) {
        answer(request, socket, refused());
        return true;
    }
    if (request.method() != QHttpServerRequest::Method::Get) {
        answer(request, socket, {405, "text/plain", "Method Not Allowed"});
        return true;
    }
    const TServedName served = ServedName(request.url().path(QUrl::FullyEncoded), m_token);
    if (served.refused) {
        answer(request, socket, refused());
        return true;
    }
    const bool pagePort = port == m_pagePort;
    // Pages are only taken on the page port; any other name, on either port, must have a served
    // file kind.
    if (!(pagePort && isPage(served.name)) && !IsKindIn(served.name, ResourceKinds::Served)) {
        answer(request, socket, refused());
        return true;
    }
    answer(request, socket,
           pagePort ? m_source.RecordRequest(served.name, PageBase())
                    : m_source.ResourceRequest(served.name, ResourceBase()));
    // Every request is answered here, so missingHandler is never reached through this path.
    return true;
}

void TPageServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    answer(request, socket, {404, "text/plain", "Not Found"});
}

} // namespace dv
