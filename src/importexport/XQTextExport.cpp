/*
 * Renders the record through the text-format writer into memory and returns the result as a string
 * in the interface script.
 */
#include "XQTextExport.h"

#include "ImportExportNames.h"

#include "core/CoreServices.h"
#include "formats/ChineseCodec.h"
#include "record/MoveManage.h"

#include <QBuffer>

namespace dv {

namespace {

const TImportExportNames Names{{u"文本棋谱", u"文字棋譜"}, {u"文本棋谱|导出文本格式的棋谱。", u"文字棋譜|匯出文字格式的棋譜。"}};

} // namespace

TXQTextExport::TXQTextExport(TLanguage language) : m_language(language)
{
    m_writer.GetFilterText(language);
}

// Sets the writer's head template and column count for later exports.
void TXQTextExport::SetLayout(const QString& head, int cols)
{
    m_writer.Head = head;
    m_writer.Cols = cols;
}

QString TXQTextExport::GetName() const { return NameInLanguage(Names, m_language); }

QString TXQTextExport::GetHint() const { return HintInLanguage(Names, m_language); }

QString TXQTextExport::Export(TMoveManage& record)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // The writer's bytes are UTF-16LE. A writer error gives an empty string, which means there is
    // nothing to deliver.
    if (m_writer.SaveToStream(stream, record.header, record.rootmovenode()) != xrOK)
        return QString();
    return ToLanguageScript(m_language, DecodeChinese(stream.data(), TChineseCodec::UTF16LE));
}

} // namespace dv
