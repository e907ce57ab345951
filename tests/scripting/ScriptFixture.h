#pragma once

#include "app/InstallCoreServices.h"
#include "app/RegData.h"
#include "app/shell/RecordSession.h"
#include "scripting/LuaControl.h"
#include "scripting/LuaException.h"
#include "scripting/SessionScriptEnvironment.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dv::test {

inline QString SampleRecord() { return QStringLiteral(DV_TEST_DATA_DIR "/app/sample.dvr"); }

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "scripting_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Shows results in the tests' chunks: dva.print writes nil and booleans as
// nothing, so values pass through S first.
inline const QString ShowPrelude = QStringLiteral(
    "function S(v) if v == nil then return 'nil' elseif v == true then return 'true' "
    "elseif v == false then return 'false' else return v end end\n");

// One chunk and what it prints (or "error: ..." and a part of the message).
struct TChunkCase {
    const char* chunk;
    const char* expected;
};

// A record session over a main folder of its own, the script host and a
// headless environment whose console is a text the test reads.
class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(m_folder.isValid());
        QDir().mkpath(Folder() + QStringLiteral("Datas"));
        settings = std::make_unique<TRegData>(Folder());
        settings->Write(rkLibraryPath, QStringLiteral("DVL\\"));
        installCoreServices(*settings);
        dialogs.defaultAnswer = TMainFormDialogs::TAnswer::No; // nothing is saved unasked
        Start(lgSimplified);
    }

    void TearDown() override
    {
        state.reset();
        host.reset();
        environment.reset();
        if (session)
            session->Record().SetModified(false);
        session.reset();
    }

    // A new run of the program in that interface language.
    void Start(TLanguage language)
    {
        state.reset();
        host.reset();
        environment.reset();
        session.reset();
        session = std::make_unique<TRecordSession>(*settings, language, dialogs);
        environment = std::make_unique<TSessionScriptEnvironment>(
            *session, *settings, TProgramFolders(Folder(), QStringLiteral(DV_DATA_DIR "/")),
            QStringLiteral("/opt/dorvanta/dorvanta"), [this](const QString& text) { output += text; });
        host = std::make_unique<TLuaControl>(Folder() + QStringLiteral("Datas/"));
        host->RegisterMainWindow(environment.get());
        state = host->NewState();
    }

    QString Folder() const { return m_folder.path() + u'/'; }

    // Runs the chunk (with the prelude) in the fixture's state: what it
    // printed, or "error: " and the script error's message.
    QString Run(const QString& chunk, TScriptState* in = nullptr)
    {
        output.clear();
        try {
            (in ? *in : *state).RunText(ShowPrelude + chunk, QStringLiteral("test"));
        } catch (const ELuaException& e) {
            return QStringLiteral("error: ") + e.Message();
        }
        return output;
    }

    // Every row's chunk in the fixture's state: an expectation starting with
    // "error: " must be part of the script error's message, any other is the
    // whole output.
    template <size_t N>
    void ExpectChunks(const TChunkCase (&cases)[N])
    {
        for (const TChunkCase& c : cases) {
            SCOPED_TRACE(c.chunk);
            const QString got = Run(QString::fromUtf8(c.chunk));
            const QString expected = QString::fromUtf8(c.expected);
            if (expected.startsWith(QLatin1String("error: ")))
                EXPECT_TRUE(got.startsWith(QLatin1String("error: ")) && got.contains(expected.mid(7))) << got.toStdString();
            else
                EXPECT_EQ(got, expected);
        }
    }

    // Opens a copy of the sample record; a changed record open before is
    // dropped unsaved.
    bool OpenSample()
    {
        const QString copy = Folder() + QStringLiteral("sample.dvr");
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(SampleRecord(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        session->Record().SetModified(false);
        return session->OpenFile(copy, QStringLiteral("open"));
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Folder() + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    std::unique_ptr<TRegData> settings;
    TScriptedDialogs dialogs;
    std::unique_ptr<TRecordSession> session;
    std::unique_ptr<TSessionScriptEnvironment> environment;
    std::unique_ptr<TLuaControl> host;
    std::unique_ptr<TScriptState> state;
    QString output;

private:
    QTemporaryDir m_folder;
};

} // namespace dv::test
