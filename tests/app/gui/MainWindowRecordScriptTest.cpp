// The sample library's record that carries its own script, opened in the
// window with the plain record panes: the user is asked once for the
// record, the script's information text, fonts and colours reach the panes,
// and a new record takes them away again.

#include "MainWindowFixture.h"

#include <QPalette>
#include <QTextBrowser>

namespace dv::test {
namespace {

class MainWindowRecordScriptTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        library = CopyIn(QStringLiteral(DV_SAMPLE_LIBRARY_DIR "/脚本示例/棋谱脚本示例.dvl"),
                         QStringLiteral("DVL/脚本示例/棋谱脚本示例.dvl"));
    }

    QTextBrowser& Info() { return form->RecordPage().InfoView(); }
    QTextBrowser& Comment() { return form->RecordPage().CommentView(); }
    static QColor Base(const QWidget& pane) { return pane.palette().color(QPalette::Base); }

    std::vector<TScriptedDialogs::TShown> ScriptQuestions() const
    {
        std::vector<TScriptedDialogs::TShown> asked;
        for (const auto& question : dialogs->questions)
            if (question.caption == QStringLiteral("棋谱脚本"))
                asked.push_back(question);
        return asked;
    }

    QString library;
};

TEST_F(MainWindowRecordScriptTest, TheRecordsScriptIsAskedForOnceAndStylesThePanes)
{
    ASSERT_NO_FATAL_FAILURE(Start(library + QStringLiteral(" 0")));
    EXPECT_EQ(Record().header.script, QStringLiteral("Lesson.dvs"));
    ASSERT_EQ(ScriptQuestions().size(), 1u) << ShownMessages().toStdString();
    EXPECT_TRUE(ScriptQuestions()[0].text.contains(QStringLiteral("Lesson.dvs")));
    EXPECT_TRUE(dialogs->messages.empty()) << ShownMessages().toStdString();
    const QFont plainFont = QApplication::font(&Info());
    const QColor plainBase = QApplication::palette(&Info()).color(QPalette::Base);

    // The script's own information text, its header macros expanded.
    const QString info = Info().toPlainText();
    EXPECT_TRUE(info.contains(QStringLiteral("[color=#A00000]ZHAO GuoRong[/color] 对 [color=#0000A0]KE YongQing[/color]")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("[script=ShowMaterial()]数一数双方的子力[/script]")));
    EXPECT_FALSE(info.contains(QStringLiteral("[table]"))); // not the information template
    EXPECT_EQ(Info().font().family(), QStringLiteral("楷体"));
    EXPECT_EQ(Info().font().pointSize(), 14);
    EXPECT_EQ(Base(Info()), QColor(0xFF, 0xF8, 0xE7));
    EXPECT_EQ(Comment().font().pointSize(), 13);
    EXPECT_EQ(Base(Comment()), QColor(0xF0, 0xF6, 0xFF));
    EXPECT_EQ(Comment().font().family(), plainFont.family()); // the script named no comment font

    // The same record opened again runs its script without asking again.
    ASSERT_TRUE(form->Session().OpenByText(library + QStringLiteral(" 0"), false));
    QCoreApplication::processEvents();
    EXPECT_EQ(ScriptQuestions().size(), 1u);
    EXPECT_EQ(Base(Info()), QColor(0xFF, 0xF8, 0xE7));

    // A new record has no script: the panes look as the settings say again.
    Trigger(Action("actFileNew"));
    EXPECT_EQ(Info().font().family(), plainFont.family());
    EXPECT_EQ(Info().font().pointSize(), settings->Read(rkInfoFontSize));
    EXPECT_EQ(Base(Info()), plainBase);
    EXPECT_EQ(Base(Comment()), plainBase);
    EXPECT_TRUE(Info().toPlainText().contains(QStringLiteral("[table]")));
}

TEST_F(MainWindowRecordScriptTest, ADeclinedScriptLeavesTheRecordAsTheSettingsShowIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    dialogs->answers = {TMainFormDialogs::TAnswer::No};
    ASSERT_TRUE(form->Session().OpenByText(library + QStringLiteral(" 0"), false));
    QCoreApplication::processEvents();
    ASSERT_EQ(ScriptQuestions().size(), 1u);
    EXPECT_EQ(Record().header.script, QStringLiteral("Lesson.dvs"));
    EXPECT_GT(MoveList().count(), 100); // the record itself is shown
    EXPECT_TRUE(Info().toPlainText().contains(QStringLiteral("[table]")));
    EXPECT_NE(Info().font().family(), QStringLiteral("楷体"));
    EXPECT_NE(Base(Info()), QColor(0xFF, 0xF8, 0xE7));
}

} // namespace
} // namespace dv::test
