#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

// One answer of the page server.
struct TPageReply {
    int status = 404;
    QByteArray contentType;
    QByteArray body;
};

// What the page server serves. Requests reach it on the thread the server
// lives on (the interface thread), so a page is built from one consistent
// state of the record. Names are already checked: decoded, relative, no
// "." or ".." parts, of a served kind unless they name a page.
class TPageSource {
public:
    virtual ~TPageSource() = default;
    // The record page port: "COMMENT{...}", "RECORDINFO{...}" or a file
    // beside the record or in its library. `pageBase` ends in "/".
    virtual TPageReply RecordRequest(const QString& name, const QString& pageBase) = 0;
    // The resource port: a resource of the library selected on the library page.
    virtual TPageReply ResourceRequest(const QString& name, const QString& pageBase) = 0;
};

} // namespace dv
