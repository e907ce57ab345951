#pragma once

#include "app/shell/RecordSession.h"

#include "app/InstallCoreServices.h"
#include "engines/EngineTestSupport.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dv::test {

// A record session as the window starts it, headless: settings in a folder
// of its own (libraries under "DVL/"), the core services installed, the
// simplified interface and scripted dialogs. Every test ends with the
// record unchanged, so that closing the session asks nothing.
class TSessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_folder.isValid());
        settings = std::make_unique<TRegData>(Folder());
        settings->Write(rkLibraryPath, QStringLiteral("DVL\\"));
        installCoreServices(*settings);
        session = std::make_unique<TRecordSession>(*settings, lgSimplified, dialogs);
    }

    void TearDown() override
    {
        session->Record().SetModified(false);
        session.reset();
    }

    // The session's folder, with a slash at the end.
    QString Folder() const { return m_folder.path() + u'/'; }

    std::unique_ptr<TRegData> settings;
    TScriptedDialogs dialogs;
    std::unique_ptr<TRecordSession> session;

private:
    QTemporaryDir m_folder;
};

} // namespace dv::test
