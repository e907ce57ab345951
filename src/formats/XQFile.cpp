/*
 * Gives every record format its shared behaviour: the filter text and mask come from the traits
 * the subclass passes in, each load and save answers xrUnsupported until a subclass overrides it,
 * and the game-index calls fall back to one game per file. It also maps result codes to messages
 * in the three interface languages.
 */
#include "XQFile.h"

#include "FormatLanguage.h"

namespace dv {

TXQFile::~TXQFile() = default;

QString TXQFile::GetFilterText(int language)
{
    // The raw value is stored before the column is chosen, so 5 is kept as the language while the
    // simplified text (column 0) is returned.
    m_language = language;
    const int column = language == 1 || language == 2 ? language : 0;
    return QString::fromUtf16(m_traits.description[column]);
}

QString TXQFile::GetExtensionMask() const { return QString::fromUtf16(m_traits.mask); }

TXQFileResult TXQFile::LoadFromFile(const QString&, TXQDataHeader&, TMoveNode&) { return xrUnsupported; }

TXQFileResult TXQFile::SaveToFile(const QString&, const TXQDataHeader&, const TMoveNode&) { return xrUnsupported; }

TXQFileResult TXQFile::LoadFromStream(QIODevice&, TXQDataHeader&, TMoveNode&) { return xrUnsupported; }

TXQFileResult TXQFile::SaveToStream(QIODevice&, const TXQDataHeader&, const TMoveNode&) { return xrUnsupported; }

int TXQFile::GameCount(const QString&) { return 1; }

TXQFileResult TXQFile::LoadGameFromFile(const QString& fileName, int index, TXQDataHeader& header, TMoveNode& root)
{
    // Any index but 0, negatives included, gives xrDataReadError without opening the file.
    return index == 0 ? LoadFromFile(fileName, header, root) : xrDataReadError;
}

QString GetXQFileErrorText(int code, int language)
{
    switch (code) {
    case xrFormatError:
        return TextForLanguage(language, QStringLiteral("文件格式错误."), QStringLiteral("檔案格式錯誤."),
                               QStringLiteral("File format error."));
    case xrVersionTooNew:
        return TextForLanguage(language, QStringLiteral("棋谱文件版本太新,无法识别,请更新Dorvanta."),
                               QStringLiteral("棋譜檔案版本太新,無法識別,請更新Dorvanta."));
    case xrVersionTooOld:
        return TextForLanguage(language, QStringLiteral("棋谱文件版本太旧,该版Dorvanta已不支持."),
                               QStringLiteral("棋譜檔案版本太舊,該版Dorvanta已不支持."));
    case xrDataReadError:
        return ConvertedForLanguage(language, QStringLiteral("数据读取错误."));
    case xrFileReadError:
        // Built from two pieces: the word for file chosen by language, then a phrase converted to
        // the language.
        return TextForLanguage(language, QStringLiteral("文件"), QStringLiteral("檔案")) +
               ConvertedForLanguage(language, QStringLiteral("读取错误."));
    case xrFileWriteError:
        return TextForLanguage(language, QStringLiteral("文件"), QStringLiteral("檔案")) +
               ConvertedForLanguage(language, QStringLiteral("写入错误."));
    case xrUnsupported:
        return ConvertedForLanguage(language, QStringLiteral("不支持的功能."));
    case xrCancelled:
        return ConvertedForLanguage(language, QStringLiteral("操作已取消."));
    case xrUnknown:
        return ConvertedForLanguage(language, QStringLiteral("未知错误."));
    // Any int that is none of the enum's values lands here.
    default:
        return ConvertedForLanguage(language, QStringLiteral("未定义的错误."));
    }
}

} // namespace dv
