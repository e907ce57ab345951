/*
 * Drives the engine settings dialog the way a user would: each widget is found by its object name,
 * the dialog is filled through SetSettings for role 0 (master) and role 1 (slave), widgets are
 * edited directly, and the result is read back through Settings. SetFileChooser swaps the file
 * chooser for a lambda, so the browse buttons run without a real file dialog and the test controls
 * which path comes back. A third test builds a second dialog with the traditional interface and
 * checks its captions.
 */
#include "presentation/TestApplication.h"

#include "app/engine/EngineSettingsDialog.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

namespace {

class EngineSettingsDialogTest : public ::testing::Test {
protected:
    // Runs once before any fixture is built, so the application object exists before m_dialog, a
    // widget, is constructed for each test.
    static void SetUpTestSuite() { test::TestApplication(); }

    // Looks a widget up by object name among all of the dialog's descendants; a missing name is
    // reported as a test failure that carries the name.
    template <class W>
    W& field(const char* name)
    {
        W* w = m_dialog.findChild<W*>(QString::fromLatin1(name));
        if (!w)
            ADD_FAILURE() << "no field " << name;
        return *w;
    }

    // Built fresh for every test with the simplified interface, whose captions are the texts
    // compared in the first two tests.
    TEngineSettingsDialog m_dialog{lgSimplified};
};

} // namespace

// What the dialog is given it shows, and what is edited it returns; only
// the spin of the chosen limit can be edited.
TEST_F(EngineSettingsDialogTest, ShowsAndReturnsBothEngines)
{
    const TEngineSettings master{QStringLiteral("/usr/games/eleeye"), QStringLiteral("BOOK.DAT"),
                                 QStringLiteral("setoption a 1\nsetoption b 2"), true, 12, 45, epUCI};
    // The slave limits by time (useDeep false) with 9999, which the time spin shows unchanged.
    const TEngineSettings slave{QStringLiteral("second"), QString(), QString(), false, 0, 9999, epAuto};
    m_dialog.SetSettings(0, master);
    m_dialog.SetSettings(1, slave);

    EXPECT_EQ(field<QLineEdit>("masterPath").text(), master.path);
    EXPECT_EQ(field<QLineEdit>("masterBook").text(), master.openBook);
    EXPECT_EQ(field<QComboBox>("masterProtocol").currentText(), QStringLiteral("UCI"));
    EXPECT_EQ(field<QComboBox>("slaveProtocol").currentText(), QStringLiteral("自动识别"));
    EXPECT_EQ(field<QPlainTextEdit>("masterAdd").toPlainText(), master.add);
    EXPECT_TRUE(field<QRadioButton>("masterByDepth").isChecked());
    EXPECT_TRUE(field<QSpinBox>("masterDepth").isEnabled());
    EXPECT_FALSE(field<QSpinBox>("masterTime").isEnabled());
    EXPECT_TRUE(field<QRadioButton>("slaveByTime").isChecked());
    EXPECT_FALSE(field<QSpinBox>("slaveDepth").isEnabled());
    EXPECT_TRUE(field<QSpinBox>("slaveTime").isEnabled());
    EXPECT_EQ(field<QSpinBox>("slaveTime").value(), 9999);

    // Clicking the time radio moves which spin is enabled before any value is read back.
    field<QRadioButton>("masterByTime").click();
    EXPECT_FALSE(field<QSpinBox>("masterDepth").isEnabled());
    EXPECT_TRUE(field<QSpinBox>("masterTime").isEnabled());
    // QSpinBox clamps setValue to its range, so 12000 is held as the maximum, 9999, as the later
    // check of m.time shows.
    field<QSpinBox>("masterTime").setValue(12000); // beyond the spin's range
    field<QLineEdit>("slaveBook").setText(QStringLiteral("book2.dat"));
    field<QComboBox>("slaveProtocol").setCurrentIndex(1);

    // The depth of 12 comes back though its spin is disabled; only useDeep follows the radio.
    const TEngineSettings m = m_dialog.Settings(0);
    EXPECT_EQ(m.path, master.path);
    EXPECT_EQ(m.add, master.add);
    EXPECT_FALSE(m.useDeep);
    EXPECT_EQ(m.deep, 12);
    EXPECT_EQ(m.time, 9999);
    EXPECT_EQ(m.protocol, epUCI);
    // The slave's deep of 0 passes through unchanged, and protocol index 1 comes back as epUCCI.
    const TEngineSettings s = m_dialog.Settings(1);
    EXPECT_EQ(s.openBook, QStringLiteral("book2.dat"));
    EXPECT_FALSE(s.useDeep);
    EXPECT_EQ(s.deep, 0);
    EXPECT_EQ(s.protocol, epUCCI);
}

// Each "..." asks with its own title; only an existing file is taken.
TEST_F(EngineSettingsDialogTest, BrowseButtonsTakeExistingFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("engine"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // answer is what the fake chooser returns; title and filters record the arguments of its last
    // call.
    QString answer, title;
    QStringList filters;
    m_dialog.SetFileChooser([&](QWidget*, const QString& t, const QString&, const QStringList& f) {
        title = t;
        filters = f;
        return answer;
    });
    const struct {
        const char* button;
        const char* edit;
        const char16_t* title;
        bool program;
    } cases[] = {
        {"masterPathButton", "masterPath", u"请选择主引擎的执行文件", true},
        {"masterBookButton", "masterBook", u"请选择主引擎的开局库", false},
        {"slavePathButton", "slavePath", u"请选择副引擎的执行文件", true},
        {"slaveBookButton", "slaveBook", u"请选择副引擎的开局库", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QLineEdit& edit = field<QLineEdit>(c.edit);
        edit.setText(QStringLiteral("before"));
        // An empty answer and a path to a file that does not exist both leave the edit's text as
        // it was.
        for (const QString& chosen : {QString(), dir.filePath(QStringLiteral("missing"))}) {
            answer = chosen;
            field<QPushButton>(c.button).click();
            EXPECT_EQ(edit.text(), QStringLiteral("before"));
        }
        answer = existing;
        field<QPushButton>(c.button).click();
        EXPECT_EQ(edit.text(), existing);
        EXPECT_EQ(title, QString::fromUtf16(c.title));
        // Each chooser gets exactly one filter; only the choosers for executables carry the
        // executable-file text, while the book choosers' filter lacks it.
        ASSERT_EQ(filters.size(), 1);
        EXPECT_EQ(filters[0].contains(QStringLiteral("可执行文件")), c.program) << filters[0].toStdString();
    }
}

TEST_F(EngineSettingsDialogTest, TraditionalInterfaceConvertsTheTexts)
{
    // A separate dialog with the traditional interface; the captions of every radio button, label,
    // push button and group box must include the traditional forms.
    TEngineSettingsDialog dialog(lgTraditional);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("UCCI引擎設置"));
    QStringList texts;
    for (const QRadioButton* r : dialog.findChildren<QRadioButton*>())
        texts << r->text();
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        texts << l->text();
    for (const QPushButton* b : dialog.findChildren<QPushButton*>())
        texts << b->text();
    for (const QGroupBox* g : dialog.findChildren<QGroupBox*>())
        texts << g->title();
    for (const char16_t* expected : {u"限定深度(層):", u"限定時間(秒):", u"開局庫:", u"附加指令:", u"確定(&O)", u" 副引擎 "})
        EXPECT_TRUE(texts.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString();
}
