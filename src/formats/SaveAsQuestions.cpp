/*
 * Builds the texts of the save-as flow in simplified or traditional Chinese through
 * TextForLanguage: a warning for lossy formats, an overwrite confirmation, and the name and filter
 * the dialog starts with. The functions only return data, and an empty text in TQuestion means
 * nothing is asked.
 */
#include "SaveAsQuestions.h"

#include "FileCtrlManage.h"
#include "FormatLanguage.h"
#include "XQFile.h"

#include <QFileInfo>

namespace dv {

TQuestion SaveTypeQuestion(const TXQFile& format, int language, bool unsupportPrompt)
{
    // The read-support clause is added only when the format already misses variations or the full
    // header.
    if (!unsupportPrompt || (format.SupportsVariations() && format.SupportsFullHeader()))
        return {};
    auto piece = [&](const char16_t* simplified, const char16_t* traditional) {
        return TextForLanguage(language, QString::fromUtf16(simplified), QString::fromUtf16(traditional));
    };
    QString text = piece(u"所选择的文件保存类型", u"所選擇的檔案儲存類型");
    if (!format.SupportsVariations())
        text += piece(u"，不支持变着存储", u"，不支援變著存儲");
    if (!format.SupportsFullHeader())
        text += piece(u"，不支持完整的棋谱属性", u"，不支援完整的棋譜內容");
    if (!format.CanRead())
        text += piece(u"，不支持读取", u"，不支援讀取");
    text += piece(u"，可能会丢失部分信息，是否继续？", u"，可能會丟失部分資訊，是否繼續？");
    return {piece(u"保存文件", u"儲存檔案"), text};
}

QString WithFormatExtension(const QString& fileName, const TXQFile& format)
{
    // A mask such as "*.ccm" loses its asterisk and becomes ".ccm", which is then compared with
    // the end of the name.
    const QString extension = format.GetExtensionMask().remove(u'*');
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

TQuestion OverwriteQuestion(const QString& fileName, int language)
{
    return {TextForLanguage(language, QStringLiteral("覆盖"), QStringLiteral("覆寫")),
            fileName + TextForLanguage(language, QStringLiteral(" 文件已存在，是否覆盖？"),
                                       QStringLiteral(" 檔案已存在，是否覆寫？"))};
}

TSaveAsProposal ProposeSaveAs(const TFileCtrlManage& registry, const TXQDataHeader& header)
{
    // With no current file name, or a library open, the proposal is the record's title and the
    // first filter.
    if (registry.FileName().isEmpty() || registry.IsLibrary())
        return {header.name, 1};
    const QFileInfo file(registry.FileName());
    // Strips the suffix and its dot, e.g. "game.xqf" becomes "game"; a name without a suffix is
    // kept whole.
    const QString withoutExtension = file.suffix().isEmpty()
                                         ? registry.FileName()
                                         : registry.FileName().left(registry.FileName().size() - file.suffix().size() - 1);
    // A failed lookup (index below 0) falls back to filter 1; otherwise the 0-based index becomes
    // 1-based.
    const int index = registry.IndexOfFormat(registry.FindFormat(false), false);
    return {withoutExtension, index >= 0 ? index + 1 : 1};
}

} // namespace dv
