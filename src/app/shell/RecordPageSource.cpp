/*
 * Answers the page server's requests for the open record and for the library selected on the
 * library page. RecordRequest serves the comment and information pages built from the templates
 * and settings. Failing those, it serves a file in the record file's folder, then a resource
 * inside the record's own library. ResourceRequest reads a resource of the library the selection
 * callback names, and shows text kinds through the library template. Every miss becomes a 404
 * plain-text reply.
 */
#include "RecordPageSource.h"

#include "RecordSession.h"
#include "TextFileReader.h"

#include "library/DVLReaders.h"
#include "presentation/ResourceKinds.h"
#include "presentation/ServedPath.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace dv {

namespace {

TPageReply htmlPage(const QString& page) { return {200, "text/html", PageBytes(page)}; }

TPageReply notFound() { return {404, "text/plain", "Not Found"}; }

// Libraries store resource names as their writer gave them, with Windows
// separators where there are folders.
bool readResource(const QString& library, const QString& name, QByteArray& bytes)
{
    // The buffer writes into the caller's array, so a successful read leaves the resource in
    // `bytes`.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (ReadResourceFromFile(library, name, buffer))
        return true;
    // A failed first try may have written part of a resource, so the array is emptied and the
    // buffer rewound before the second try.
    bytes.clear();
    buffer.seek(0);
    // Only names holding a forward slash get a second try, with every '/' turned into '\', e.g.
    // "img/a.png" is retried as "img\a.png".
    return name.contains(u'/') && ReadResourceFromFile(library, QString(name).replace(u'/', u'\\'), buffer);
}

} // namespace

TRecordPageSource::TRecordPageSource(const TRecordSession& session, const TPageTemplates& templates)
    : m_session(session)
    , m_templates(templates)
{
}

TPageReply TRecordPageSource::RecordRequest(const QString& name, const QString& pageBase)
{
    // Both page names are matched by prefix only, so whatever follows the opening brace is not
    // looked at here.
    if (name.startsWith(QLatin1String("COMMENT{")))
        return htmlPage(CommentPageText(m_templates, m_settings, m_session.Record().currmovenode().comment, pageBase));
    if (name.startsWith(QLatin1String("RECORDINFO{")))
        return htmlPage(InfoPageText(m_templates, m_settings, m_session.Record().header, pageBase, m_infoText));

    // A record with no file has no folder or library to read from.
    const QString fileName = m_session.Files().FileName();
    if (fileName.isEmpty())
        return notFound();
    // A file beside the record is preferred over a library resource of the same name; an empty
    // path means the folder gives no such file.
    if (const QString path = FileInsideFolder(QFileInfo(fileName).absolutePath(), name); !path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return notFound();
        return {200, ContentTypeOf(name), file.readAll()};
    }
    QByteArray bytes;
    // Only a record opened from a library can supply resources from it.
    if (m_session.Files().IsLibrary() && readResource(fileName, name, bytes))
        return {200, ContentTypeOf(name), bytes};
    return notFound();
}

TPageReply TRecordPageSource::ResourceRequest(const QString& name, const QString& pageBase)
{
    // Without a callback, or with no library selected, the name stays empty and the reply is 404.
    const QString library = m_selectedLibrary ? m_selectedLibrary() : QString();
    QByteArray bytes;
    if (library.isEmpty() || !readResource(library, name, bytes))
        return notFound();
    // Text kinds are decoded and rendered as an HTML page; any other kind is returned as raw bytes
    // with the type its name gives.
    if (IsKindIn(name, ResourceKinds::Texts))
        return htmlPage(LibraryTextPage(m_templates, m_settings, TextFromFileBytes(bytes), pageBase));
    return {200, ContentTypeOf(name), bytes};
}

} // namespace dv
