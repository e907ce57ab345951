/*
 * Carries out the calls that scripts make on the main window: message and input boxes, console
 * output, window and application captions, switching main pages, board inversion, search-page
 * access, clipboard, navigation and sounds. Each call is passed to the form, its dialogs or Qt.
 * The base session environment handles searches when the form has no search page. Message boxes
 * use the Windows encoding of the type argument: the low four bits pick the button set, the next
 * four pick the icon, and bits 8 to 11 pick the default button. The answer is a Windows ID number.
 * Copying criteria to or from a missing search page throws EScriptError, and so does switching to
 * a main page that has no tab.
 */
#include "MainFormScriptEnvironment.h"

#include "DVAMainForm.h"
#include "ScriptConsole.h"

#include "app/ScriptConversion.h"
#include "catalog/gui/SearchPage.h"
#include "scripting/ScriptCall.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>

namespace dv {

namespace {

// The Windows message box: button sets 0..5, icons 16/32/48/64, default
// button 256/512/768; answers are the ID numbers the script compares with.
constexpr int IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7;

// Pairs a Qt button with the Windows ID a script receives when that button is clicked.
struct TBoxButton {
    QMessageBox::StandardButton button;
    int answer;
};

// Set numbers with no case here, including 0, give a single OK button.
std::vector<TBoxButton> boxButtons(int set)
{
    using B = QMessageBox;
    switch (set) {
    case 1:
        return {{B::Ok, IdOk}, {B::Cancel, IdCancel}};
    case 2:
        return {{B::Abort, IdAbort}, {B::Retry, IdRetry}, {B::Ignore, IdIgnore}};
    case 3:
        return {{B::Yes, IdYes}, {B::No, IdNo}, {B::Cancel, IdCancel}};
    case 4:
        return {{B::Yes, IdYes}, {B::No, IdNo}};
    case 5:
        return {{B::Retry, IdRetry}, {B::Cancel, IdCancel}};
    default:
        return {{B::Ok, IdOk}};
    }
}

QMessageBox::Icon boxIcon(int type)
{
    // Only bits 4 to 7 choose the icon. For example, type 36 (32 + 4) gives a question icon with
    // Yes and No buttons.
    switch (type & 0xF0) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

[[noreturn]] void missingPage(const QString& page)
{
    // The script receives this as an error naming the page word it asked for.
    throw EScriptError(QStringLiteral("the %1 page is not part of this window").arg(page));
}

} // namespace

TMainFormScriptEnvironment::TMainFormScriptEnvironment(TDVAMainForm& form, TMainFormDialogs& dialogs,
                                                       TRegData& settings, const TProgramFolders& folders,
                                                       const QString& programPath)
    : TSessionScriptEnvironment(form.Session(), settings, folders, programPath, {})
    , m_form(form)
    , m_dialogs(dialogs)
{
}

void TMainFormScriptEnvironment::ConsoleAppend(const QString& text)
{
    // Text is dropped until SetConsole has been called.
    if (m_console)
        m_console->Append(text);
}

void TMainFormScriptEnvironment::ConsoleClear()
{
    if (m_console)
        m_console->ClearOutput();
    // Pending events are processed so the cleared console repaints before the script continues.
    QCoreApplication::processEvents();
}

void TMainFormScriptEnvironment::ProcessEvents() { QCoreApplication::processEvents(); }

int TMainFormScriptEnvironment::MessageBox(const QString& text, const QString& caption, int type)
{
    QMessageBox box(boxIcon(type), caption, text, QMessageBox::NoButton, &m_form);
    const std::vector<TBoxButton> buttons = boxButtons(type & 0x0F);
    for (const TBoxButton& b : buttons)
        box.addButton(b.button);
    // Bits 8 to 11 choose the default button by its position in the set. For example, type 0x104
    // makes No, the second button, the default. An index past the set falls back to the first
    // button.
    const std::size_t preferred = std::size_t((type >> 8) & 0x0F);
    box.setDefaultButton(buttons[preferred < buttons.size() ? preferred : 0].button);
    // exec returns the clicked standard button, which is mapped back to its Windows ID.
    const int clicked = box.exec();
    for (const TBoxButton& b : buttons)
        if (b.button == clicked)
            return b.answer;
    // Closed without a button: the box's cancel answer, or its only one.
    return buttons.size() == 1 ? buttons.front().answer : IdCancel;
}

void TMainFormScriptEnvironment::CommonOutput(const QString& text, const QString& caption)
{
    m_dialogs.ShowOutput(caption, text);
}

bool TMainFormScriptEnvironment::BoardInversion(bool topBottom) { return m_form.BoardInversion(topBottom); }

void TMainFormScriptEnvironment::SetBoardInversion(bool topBottom, bool on) { m_form.SetBoardInversion(topBottom, on); }

void TMainFormScriptEnvironment::ShowAbout() { m_form.ShowAboutBox(); }

QString TMainFormScriptEnvironment::InputBox(const QString& caption, const QString& prompt, const QString& text)
{
    QInputDialog dialog(&m_form);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    // Button captions follow the script's language and are converted to traditional characters
    // when that language is traditional.
    const auto shown = [this](const QString& simplified) {
        return Language() == lgTraditional ? ToTraditionalChars(simplified) : simplified;
    };
    dialog.setOkButtonText(shown(QStringLiteral("确定(&O)")));
    dialog.setCancelButtonText(shown(QStringLiteral("取消(&C)")));
    if (QLineEdit* field = dialog.findChild<QLineEdit*>()) {
        // Input is limited to 255 characters and starts fully selected. Cancel returns an empty
        // string, as does OK on an empty field.
        field->setMaxLength(255);
        field->selectAll();
    }
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

void TMainFormScriptEnvironment::SetMainFormCaption(const QString& text)
{
    // A fixed program suffix is appended to whatever caption the script gives.
    m_form.setWindowTitle(text + QStringLiteral(" - Dorvanta"));
}

void TMainFormScriptEnvironment::SetApplicationTitle(const QString& text)
{
    QGuiApplication::setApplicationDisplayName(text + QStringLiteral(" - Dorvanta"));
}

void TMainFormScriptEnvironment::ChangeMainPage(const QString& page)
{
    // Page words are matched case-insensitively, so "Search" and "search" both pick the search
    // tab.
    const QString word = page.toLower();
    auto* pages = qobject_cast<QTabWidget*>(m_form.centralWidget());
    if (!pages)
        return;
    // Pages by the start of their captions: "打谱", "棋谱管理", "搜索".
    const QString caption = word == QLatin1String("record")    ? QStringLiteral("打谱")
                            : word == QLatin1String("library") ? QStringLiteral("棋谱管理")
                            : word == QLatin1String("search")  ? QStringLiteral("搜索")
                                                               : QString();
    if (caption.isEmpty())
        return; // an unknown page word does nothing
    // The first tab whose caption starts with the mapped caption becomes current. If no tab
    // matches, the script gets an error.
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->tabText(i).startsWith(caption)) {
            pages->setCurrentIndex(i);
            return;
        }
    }
    missingPage(word);
}

void TMainFormScriptEnvironment::CopyFromSearchPage(TDVASearchData& criteria)
{
    // A missing search page is an error here, rather than yielding empty criteria.
    if (!m_form.SearchPage())
        missingPage(QStringLiteral("search"));
    criteria = m_form.SearchPage()->CriteriaFromControls();
}

void TMainFormScriptEnvironment::SetSearchPage(const TDVASearchData& criteria)
{
    if (!m_form.SearchPage())
        missingPage(QStringLiteral("search"));
    m_form.SearchPage()->SetControls(criteria);
}

QString TMainFormScriptEnvironment::CheckedLibraries()
{
    // Without a search page this answers an empty string rather than an error.
    return m_form.SearchPage() ? m_form.SearchPage()->CheckedLibraries() : QString();
}

// The page's searches run on a thread of their own: a script's search waits
// for it, so that the engine is never used from two threads at once.
void TMainFormScriptEnvironment::Search(const TDVASearchData& criteria)
{
    // Without a search page, the session environment runs the search itself.
    if (TSearchPage* page = m_form.SearchPage())
        page->RunScriptSearch(criteria);
    else
        TSessionScriptEnvironment::Search(criteria);
}

void TMainFormScriptEnvironment::ClearSearchResult()
{
    if (TSearchPage* page = m_form.SearchPage())
        page->ClearResultsNow();
    else
        TSessionScriptEnvironment::ClearSearchResult();
}

void TMainFormScriptEnvironment::CopyToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString TMainFormScriptEnvironment::ClipboardText() { return QGuiApplication::clipboard()->text(); }

// Only text counts: a clipboard holding only other formats, or empty text, answers false.
bool TMainFormScriptEnvironment::ClipboardHasText() { return !QGuiApplication::clipboard()->text().isEmpty(); }

void TMainFormScriptEnvironment::GoHere(int n) { m_form.GoToMove(n); }

// The requested type is ignored, and every call gives the same beep.
void TMainFormScriptEnvironment::MessageBeep(int) { m_dialogs.Beep(); }

void TMainFormScriptEnvironment::PlaySound(const QString& path) { m_dialogs.PlaySound(path); }

} // namespace dv
