/*
 * Checks that TextFromFileBytes turns raw file bytes into text: UTF-16 in either byte order and
 * UTF-8, each behind its byte order mark, and GBK without a mark all decode to the same string,
 * and every line, the last one included, comes back ending in CR LF.
 */
#include "app/shell/TextFileReader.h"

#include <QStringEncoder>

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

TEST(TextFileReader, ByteOrderMarksAndTheAnsiCodePageGiveTheSameText)
{
    const QString text = QStringLiteral("红方：{REDNAME}\r\n第二行");
    // One CR LF more than the input: the last line ends with one too, although the input text does
    // not.
    const QString expected = text + QStringLiteral("\r\n");
    // GBK stands for the ANSI code page that files without a byte order mark are read in.
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE), gbk("GBK");
    const QByteArray files[] = {
        QByteArray("\xFF\xFE", 2) + QByteArray(le(text)),
        QByteArray("\xFE\xFF", 2) + QByteArray(be(text)),
        QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
        QByteArray(gbk(text)),
    };
    for (const QByteArray& bytes : files)
        EXPECT_EQ(TextFromFileBytes(bytes), expected) << bytes.toHex().left(12).toStdString();
}

TEST(TextFileReader, EveryLineEndsInCrLf)
{
    // Lone LF, lone CR and CR LF each become a single CR LF, so "a\nb\rc\r\nd" gives four lines.
    EXPECT_EQ(TextFromFileBytes("a\nb\rc\r\nd"), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    EXPECT_EQ(TextFromFileBytes("a\n"), QStringLiteral("a\r\n"));
    // Empty input stays empty: no line ending is added when there is no line.
    EXPECT_EQ(TextFromFileBytes(""), QString());
}
