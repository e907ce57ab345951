/*
 * Runs a record's script through a fixed order of steps. Load resets the presentation, checks the
 * name, reads the text from beside the record or from its library, and asks the user once per
 * GUID. It then runs the text in a new confined state, reads the presentation from the state's
 * globals, applies the read-only flag and calls OnRecordLoad. Changed and unload call their hooks
 * on the live state. RunLink runs clicked text in that state or in a transient one.
 */
#include "RecordScript.h"

#include "LuaControl.h"
#include "LuaException.h"

#include "app/shell/TextFileReader.h"
#include "core/RecordScriptName.h"
#include "library/DVLReaders.h"
#include "record/MoveManage.h"

#include <QBuffer>
#include <QFileInfo>

namespace dv {

TRecordScript::TRecordScript(TLuaControl& host) : m_host(host) {}

TRecordScript::~TRecordScript() = default;

bool TRecordScript::IsBareName(const QString& name) { return IsBareScriptName(name); }

void TRecordScript::unload()
{
    if (!m_state)
        return;
    // The hook runs before the reset, while the script's state still exists.
    m_state->CallHook(QStringLiteral("OnRecordUnload"), {}, 0);
    m_state.reset();
}

void TRecordScript::Reset(const TRecordShowSet& defaults)
{
    unload();
    m_show = defaults;
}

void TRecordScript::Changed()
{
    if (m_state)
        m_state->CallHook(QStringLiteral("OnRecordChange"), {}, 0);
}

TScriptConfinement TRecordScript::confinementOf(const TRecordOrigin& origin)
{
    // The record's own folder, or the library's folder, is always allowed, and the plug-in folder
    // is added when known. The library file is passed only for library records.
    const QString folder = QFileInfo(origin.file).absolutePath();
    QStringList folders{folder};
    if (!origin.pluginFolder.isEmpty())
        folders << origin.pluginFolder;
    return TScriptConfinement::Of(folders, origin.library ? origin.file : QString());
}

TRecordScript::TLoad TRecordScript::Load(TMoveManage& record, const TRecordOrigin& origin,
                                         const TRecordShowSet& defaults, const TAsk& ask, QString& error)
{
    Reset(defaults);
    const QString name = record.header.script.trimmed();
    if (name.isEmpty())
        return TLoad::NoScript;
    // Names with a path are refused before any file is read.
    if (!IsBareName(name)) {
        error = QStringLiteral("棋谱脚本必须是棋谱所在文件夹或棋库中的文件名: ") + name;
        return TLoad::Refused;
    }
    QString text;
    const QString beside = QFileInfo(origin.file).absolutePath() + u'/' + name;
    // An empty origin file skips the lookup beside the record.
    if (!origin.file.isEmpty() && QFileInfo(beside).isFile())
        ReadProgramTextFile(beside, text);
    // The library is tried only when the file beside the record gave no text, so an empty file
    // there also falls through to the library.
    if (text.isEmpty() && origin.library) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (ReadResourceFromFile(origin.file, name, buffer))
            text = TextFromFileBytes(bytes);
    }
    if (text.isEmpty())
        return TLoad::Missing;

    const QString guid = record.header.guid;
    auto known = m_answers.constFind(guid);
    bool allowed = known != m_answers.constEnd() ? *known : false;
    // The answer is remembered by GUID. A record with an empty GUID is asked about on every load,
    // and a missing ask function counts as a refusal.
    if (known == m_answers.constEnd()) {
        allowed = ask && ask(record.header.name, name);
        if (!guid.isEmpty())
            m_answers.insert(guid, allowed);
    }
    if (!allowed)
        return TLoad::Declined;

    try {
        m_state = m_host.NewState();
        // Confinement is set before RunText, so even the script's top-level code runs confined.
        m_state->Confine(confinementOf(origin));
        m_state->RunText(text, QStringLiteral("RecordScript[") + origin.file + QStringLiteral("][") + name
                                   + QStringLiteral("]"));
    } catch (const ELuaException& e) {
        // The record stays; its script's state goes with the error.
        error = e.Message();
        // With the state gone, Active is false and the presentation keeps the defaults set by
        // Reset, since readPresentation is not reached.
        m_state.reset();
        return TLoad::Failed;
    }
    // The globals are read once, after the top-level code and before OnRecordLoad, so the hook's
    // own changes to them are not read here.
    readPresentation();
    // When the script sets no RecordReadOnly, the flag comes from the defaults passed to Reset.
    record.ReadOnly = m_show.RecordReadOnly;
    m_state->CallHook(QStringLiteral("OnRecordLoad"), {}, 0);
    return TLoad::Loaded;
}

void TRecordScript::readPresentation()
{
    TScriptState& s = *m_state;
    s.ReadText(QStringLiteral("RecordInfoUBB"), m_show.RecordInfoUBB);
    s.ReadText(QStringLiteral("LabelRed"), m_show.LabelRed);
    s.ReadText(QStringLiteral("LabelBlack"), m_show.LabelBlack);
    s.ReadText(QStringLiteral("BGSound"), m_show.BGSound);
    s.ReadInteger(QStringLiteral("BGSoundLoop"), m_show.BGSoundLoop);
    s.ReadText(QStringLiteral("InfoBackGround"), m_show.InfoBackGround);
    s.ReadText(QStringLiteral("InfoBGColor"), m_show.InfoBGColor);
    s.ReadText(QStringLiteral("InfoFontName"), m_show.InfoFontName);
    s.ReadInteger(QStringLiteral("InfoFontSize"), m_show.InfoFontSize);
    s.ReadInteger(QStringLiteral("InfoLineHeight"), m_show.InfoLineHeight);
    s.ReadText(QStringLiteral("CommentBackGround"), m_show.CommentBackGround);
    s.ReadText(QStringLiteral("CommentBGColor"), m_show.CommentBGColor);
    s.ReadText(QStringLiteral("CommentFontName"), m_show.CommentFontName);
    s.ReadInteger(QStringLiteral("CommentFontSize"), m_show.CommentFontSize);
    s.ReadInteger(QStringLiteral("CommentLineHeight"), m_show.CommentLineHeight);
    s.ReadText(QStringLiteral("BoardSkin"), m_show.BoardSkin);
    s.ReadBoolean(QStringLiteral("RecordReadOnly"), m_show.RecordReadOnly);
}

void TRecordScript::RunLink(const QString& address, const TRecordOrigin& origin)
{
    // Drops as many leading characters as the prefix has, which is ten.
    QString text = address.mid(int(qstrlen("DVASCRIPT:")));
    // For example, "f(|{1}|)" becomes "f([1])".
    text.replace(QStringLiteral("|{"), QStringLiteral("[")).replace(QStringLiteral("}|"), QStringLiteral("]"));
    if (m_state) {
        m_state->RunText(text, QStringLiteral("ScriptFromWebClick"));
        return;
    }
    // A transient confined state is built when no record script is live. The unique_ptr closes it
    // even if RunText throws.
    const std::unique_ptr<TScriptState> transient = m_host.NewState();
    transient->Confine(confinementOf(origin));
    transient->RunText(text, QStringLiteral("ScriptFromWebClick"));
}

} // namespace dv
