/*
 * Converts older libraries into folders of record files one at a time, and builds the simplified
 * or traditional messages that report the outcome.
 */
#include "LegacyBatchConvert.h"

#include "library/DVLConvert.h"

namespace dv {

namespace {

// Ends both the failure report and the success text. It says that a library with the same name
// already in the target folder gets a number suffix.
QString sameNameNote(TLanguage language)
{
    return language == lgTraditional
               ? QStringLiteral("轉換過程中，如果目的資料夾中原先已含有同名棋庫，則自動在棋庫名后面加數字尾碼。")
               : QStringLiteral("转换过程中，如果目标文件夹中原先已含有同名棋库，则自动在棋库名后面加数字后缀。");
}

} // namespace

QStringList ConvertOldLibrariesToFolders(const QStringList& libraries, const QString& folder, TLanguage language,
                                         const std::function<void(int number, int count)>& beforeEach)
{
    QStringList failed;
    for (qsizetype i = 0; i < libraries.size(); ++i) {
        // The callback is optional. Its numbers run from 1 to the count, so with three libraries
        // it hears 1 of 3 before the first.
        if (beforeEach)
            beforeEach(int(i) + 1, int(libraries.size()));
        // Numbered files keep the library's order in a folder listing.
        if (!ConvertOldLibraryToFolder(libraries[i], folder, true, language))
            failed << libraries[i];
    }
    // Lists, in input order, only the libraries whose conversion returned false. A failure does
    // not stop the loop, and an empty list means every library converted.
    return failed;
}

QString LegacyBatchFailureReport(const QStringList& failed, TLanguage language)
{
    const QString head = language == lgTraditional ? QStringLiteral("在轉換時下列棋庫遇到了一些問題，不完全成功：")
                                                   : QStringLiteral("在转换时下列棋库遇到了一些问题，不完全成功：");
    // The heading, each failed path and the note are separated by CRLF, with a blank line before
    // the note.
    return head + QStringLiteral("\r\n") + failed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") +
           sameNameNote(language);
}

QString LegacyBatchSuccessText(TLanguage language)
{
    return (language == lgTraditional ? QStringLiteral("棋譜轉換成功。") : QStringLiteral("棋谱转换成功。")) +
           sameNameNote(language);
}

} // namespace dv
