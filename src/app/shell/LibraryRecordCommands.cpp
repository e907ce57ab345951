/*
 * Runs the library page's commands on selected records and resources of one library: copy and
 * move, delete, order saving, imports, exports and header edits. Each checks its inputs and asks
 * through the context's dialogs, with a progress window where the work is long. It then calls a
 * library procedure, announces changed libraries to the session, follows the open record where
 * needed and plays the result sound. Copy and move share transfer. overwriteAnswer turns the
 * dialogs' answers into the procedures' three-way overwrite answer.
 */
#include "LibraryRecordCommands.h"

#include "DialogFilter.h"
#include "DialogTransferProgress.h"
#include "HeaderChanges.h"
#include "RecordSession.h"

#include "app/InterfaceLanguage.h"
#include "app/RecordFormatSettings.h"
#include "catalog/LibraryCommandDialogs.h"
#include "formats/FormatSettings.h"
#include "library/RecordHeaderEdit.h"
#include "library/RecordTransfer.h"

#include <QDir>

namespace dv {

namespace {

// The resource types a library takes, for the open dialog.
QStringList resourceFilters(TLanguage language)
{
    // Each entry is a label followed by its masks in parentheses, with semicolons turned into
    // spaces; "*.txt;*.ubb" becomes "(*.txt *.ubb)". The first entry holds every mask of the
    // others, plus htm and html.
    const bool traditional = language == lgTraditional;
    const auto pair = [&](const char16_t* simplified, const char16_t* traditionalText, const QString& masks) {
        // The label chosen for the language is still passed through ToInterfaceScript.
        return ToInterfaceScript(language, QString::fromUtf16(traditional ? traditionalText : simplified)) + QStringLiteral(" (") +
               QString(masks).replace(u';', u' ') + u')';
    };
    return {pair(u"所有支持的格式", u"所有支持的格式",
                 QStringLiteral("*.dvs;*.txt;*.htm;*.html;*.ubb;*.pdf;*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.tif;*.tiff;*.swf;"
                                "*.mp3;*.wav;*.wma;*.mid;*.midi;*.ra;*.rm;*.rmvb;*.wmv;*.mp4;*.mov;*.mpg;*.mpeg;*.avi")),
            pair(u"Dorvanta脚本文件", u"Dorvanta脚本档案", QStringLiteral("*.dvs")),
            pair(u"文本文件", u"文字档案", QStringLiteral("*.txt;*.ubb")),
            pair(u"PDF文件", u"PDF档案", QStringLiteral("*.pdf")),
            pair(u"图像文件", u"图像档案", QStringLiteral("*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.tif;*.tiff")),
            pair(u"Flash文件", u"Flash档案", QStringLiteral("*.swf")),
            pair(u"声音文件", u"声音档案", QStringLiteral("*.mp3;*.wav;*.wma;*.mid;*.midi;*.ra")),
            pair(u"视频文件", u"视频档案", QStringLiteral("*.rm;*.rmvb;*.wmv;*.mp4;*.mov;*.mpg;*.mpeg;*.avi"))};
}

TOverwriteAnswer overwriteAnswer(TMainFormDialogs::TAnswer answer)
{
    // Yes and No map directly; any other answer, Cancel included, becomes Cancel.
    switch (answer) {
    case TMainFormDialogs::TAnswer::Yes:
        return TOverwriteAnswer::Yes;
    case TMainFormDialogs::TAnswer::No:
        return TOverwriteAnswer::No;
    default:
        return TOverwriteAnswer::Cancel;
    }
}

} // namespace

TLibraryRecordCommands::TLibraryRecordCommands(TLibraryCommandContext context) : m_context(std::move(context)) {}

QString TLibraryRecordCommands::CopyRecords(const QString& library, const QList<int>& indexes)
{
    return transfer(library, indexes, false);
}

QString TLibraryRecordCommands::MoveRecords(const QString& library, const QList<int>& indexes)
{
    return transfer(library, indexes, true);
}

QString TLibraryRecordCommands::transfer(const QString& library, const QList<int>& indexes, bool move)
{
    // An empty library or an empty selection returns at once, with no dialog.
    if (library.isEmpty() || indexes.isEmpty())
        return {};
    const QString caption = move ? text(u"移动棋谱", u"移動棋譜") : text(u"复制棋谱", u"復制棋譜");
    const QString prompt = move ? text(u"请选择棋谱移动目标棋库", u"請選擇棋譜移動目標棋庫")
                                : text(u"请选择棋谱复制目标棋库", u"請選擇棋譜復制目標棋庫");
    // The source library is passed as the library to leave out. An empty choice ends the command.
    const QString target = m_context.chooser->ChooseLibrary(caption, prompt, library, QString(), library);
    if (target.isEmpty())
        return {};
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), caption, caption);
    const TRecordTransferResult result = move ? dv::MoveRecords(library, indexes, target, &progress)
                                              : dv::CopyRecords(library, indexes, target, &progress);
    // A library that would not open gives only the refusal sound, with no message.
    if (!result.opened) {
        sound(false);
        return {};
    }
    // The target is announced only when records arrived in it. The source is announced only when a
    // move deleted records from it, and the session then follows the open record to the target.
    if (result.copied > 0)
        m_context.session->AnnounceLibraryChanged(target);
    if (result.deleted > 0) {
        m_context.session->AnnounceLibraryChanged(library);
        m_context.session->FollowLibraryRecord(library, target);
    }
    // A message appears only after a failure or a cancel; a transfer without either is confirmed
    // by the sound alone.
    if (result.failed > 0 || result.cancelled) {
        QString report = text(u"已%1 %2 局棋谱。", u"已%1 %2 局棋譜。")
                             .arg(move ? text(u"移动", u"移動") : text(u"复制", u"復制"))
                             .arg(result.copied);
        if (result.failed > 0)
            report += text(u"\r\n%1 局无法读取或写入，留在原棋库中。", u"\r\n%1 局無法讀取或寫入，留在原棋庫中。")
                          .arg(result.failed);
        if (result.cancelled)
            report += text(u"\r\n已取消。", u"\r\n已取消。");
        // A cancel without failures is shown as information; any failure is shown as a warning.
        m_context.dialogs->Message(caption, report,
                                   result.failed > 0 ? TMainFormDialogs::TIcon::Warning : TMainFormDialogs::TIcon::Information);
    }
    sound(result.failed == 0 && !result.cancelled);
    return target;
}

bool TLibraryRecordCommands::DeleteRecords(const QString& library, const QStringList& guids)
{
    if (library.isEmpty() || guids.isEmpty())
        return false;
    const QString caption = text(u"删除棋谱", u"刪除棋譜");
    if (m_context.dialogs->Ask(caption, text(u"确定要删除选中的棋谱?", u"確定要刪除選中的棋譜?"), false) !=
        TMainFormDialogs::TAnswer::Yes)
        return false;
    // Records are picked by guid, not by index. A negative count means the library could not be
    // opened or was damaged.
    const int deleted = dv::DeleteRecords(library, guids);
    if (deleted < 0) {
        m_context.dialogs->Message(caption, text(u"棋库 %1 无法打开或已损坏。", u"棋庫 %1 無法開啟或已損壞。").arg(library),
                                   TMainFormDialogs::TIcon::Warning);
        return false;
    }
    // The library is announced even when no guid matched a record.
    m_context.session->AnnounceLibraryChanged(library);
    m_context.session->FollowLibraryRecord(library);
    return true;
}

bool TLibraryRecordCommands::SaveOrder(const QString& library, const QList<int>& indexes)
{
    const QString caption = text(u"保存当前顺序", u"儲存當前順序");
    // An empty library returns false before the question is asked. Saving needs an explicit Yes.
    if (library.isEmpty() ||
        m_context.dialogs->Ask(caption, text(u"是否确定将当前棋谱列表的顺序保存到棋库?", u"是否確定將當前棋譜列表的順序儲存到棋庫?"),
                               false) != TMainFormDialogs::TAnswer::Yes)
        return false;
    // `indexes` is the list's current order, which is written to the library.
    const bool saved = SaveRecordOrder(library, indexes);
    if (saved) {
        m_context.session->AnnounceLibraryChanged(library);
        m_context.session->FollowLibraryRecord(library);
    }
    sound(saved);
    return saved;
}

TLibraryRecordImport TLibraryRecordCommands::ImportRecords(const QString& library)
{
    if (library.isEmpty())
        return {};
    // The session's file registry supplies both the filters of the open dialog and the readers
    // used for the import.
    TFileCtrlManage& files = m_context.session->Files();
    const QStringList chosen = m_context.dialogs->OpenFileNames(text(u"导入棋谱", u"匯入棋譜"),
                                                                m_context.session->DialogFolder(),
                                                                DialogFilters(files.GetOpenFilter()));
    if (chosen.isEmpty())
        return {};
    const QString caption = text(u"导入棋谱", u"匯入棋譜");
    const QString info = text(u"正在导入: ", u"正在匯入: ");
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), caption, info);
    const TLibraryRecordImport done = ImportRecordFilesToLibrary(library, files, chosen, &progress, caption, info);
    // The library is announced only when records were added or replaced.
    if (done.counts.added + done.counts.replaced > 0)
        m_context.session->AnnounceLibraryChanged(library);
    // The confirmation sound needs the library to open and no record to fail.
    sound(done.opened && done.counts.failed == 0);
    return done;
}

TLibraryRecordImport TLibraryRecordCommands::ImportRecordFolder(const QString& library)
{
    if (library.isEmpty())
        return {};
    const QString folder = m_context.dialogs->FolderName(
        text(u"请选择棋谱文件所在的文件夹", u"請選擇棋譜檔案所在的資料夾"), m_context.session->DialogFolder());
    if (folder.isEmpty())
        return {};
    const QString caption = text(u"导入棋谱文件夹", u"匯入棋譜資料夾");
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), caption, text(u"正在搜索可导入的棋谱。", u"正在搜索可匯入的棋譜。"));
    progress.Cancelled(); // the window shows while the folder is searched
    QStringList files;
    // The search fills `files` before any import starts.
    m_context.session->Files().ListRecordFiles(folder, files, true);
    const QString info = text(u"正在导入: ", u"正在匯入: ");
    const TLibraryRecordImport done =
        ImportRecordFilesToLibrary(library, m_context.session->Files(), files, &progress, caption, info);
    if (done.counts.added + done.counts.replaced > 0)
        m_context.session->AnnounceLibraryChanged(library);
    sound(done.opened && done.counts.failed == 0);
    return done;
}

TRecordExportResult TLibraryRecordCommands::ExportRecords(const QString& library, const QList<int>& indexes, int format)
{
    if (library.isEmpty() || indexes.isEmpty())
        return {};
    // A registry of its own: the exports must not change the open record's
    // file state.
    TFileCtrlManage registry;
    // The separate registry takes the session's language and, when settings exist, the stored
    // format settings, so the writer behaves as configured.
    registry.Language = int(m_context.session->Language());
    if (m_context.settings)
        ApplyRecordFormatSettings(registry.Formats(), ReadRecordFormatSettings(*m_context.settings));
    // `format` selects one of the registry's formats. When it gives no writer, an empty result is
    // returned before any dialog opens.
    TXQFile* writer = registry.FormatAt(format, false);
    if (!writer)
        return {};
    QString folder = m_context.dialogs->FolderName(text(u"请选择棋谱导出目的文件夹", u"請選擇棋譜匯出目的資料夾"),
                                                   m_context.session->DialogFolder());
    if (folder.isEmpty())
        return {};
    const QString caption = text(u"导出棋谱", u"匯出棋譜");
    TDialogTransferProgress progress(*m_context.dialogs, m_context.session->Language(), caption, caption);
    // The overwrite question allows Cancel, which overwriteAnswer passes on to the export.
    const auto askOverwrite = [this, &caption](const QString& file) {
        return overwriteAnswer(m_context.dialogs->Ask(
            caption, QDir::toNativeSeparators(file) + text(u" 文件已存在，是否覆盖？", u" 檔案已存在，是否覆寫？"), true));
    };
    const TRecordExportResult result = ExportRecordFiles(library, indexes, folder, *writer, registry, askOverwrite, &progress);
    // The folder is opened for the user only when the library itself opened.
    if (result.opened)
        m_context.chooser->OpenFolder(folder);
    return result;
}

bool TLibraryRecordCommands::EditHeaders(const QString& library, const QList<int>& indexes, const THeaderChanges& changes)
{
    if (library.isEmpty() || indexes.isEmpty())
        return false;
    // The library is announced before the edit, whatever its result.
    m_context.session->AnnounceLibraryChanged(library);
    const TLanguage language = m_context.session->Language();
    const TRecordHeaderEditResult result =
        EditRecordHeaders(library, indexes, [&changes, language](TXQDataHeader& stored) { changes.ApplyTo(stored, language); });
    if (!result.opened) {
        sound(false);
        return false;
    }
    // `result.renamed` is passed to the session, which follows the open record of this library
    // with it.
    m_context.session->FollowLibraryRecord(library, QString(), result.renamed);
    if (result.failed > 0)
        m_context.dialogs->Message(text(u"棋谱属性", u"棋譜屬性"),
                                   text(u"%1 局棋谱的标题信息无法读取或写入，未修改。", u"%1 局棋譜的標題資訊無法讀取或寫入，未修改。")
                                       .arg(result.failed),
                                   TMainFormDialogs::TIcon::Warning);
    // Returns true once the library opened, even when some headers could not be changed.
    sound(result.failed == 0);
    return true;
}

TResourceTransferResult TLibraryRecordCommands::ImportResources(const QString& library)
{
    if (library.isEmpty())
        return {};
    const QString caption = text(u"导入资源文件", u"匯入資源檔案");
    const QStringList files =
        m_context.dialogs->OpenFileNames(caption, m_context.session->DialogFolder(), resourceFilters(m_context.session->Language()));
    if (files.isEmpty())
        return {};
    // Each name already in the library asks Yes, No or Cancel. No announcement or sound follows
    // the import.
    return ImportResourceFiles(library, files, [this, &caption](const QString& name) {
        return overwriteAnswer(m_context.dialogs->Ask(
            caption, name + text(u" 资源文件在棋库中已存在,是否覆盖?", u" 資源檔案在棋庫中已存在,是否覆蓋?"), true));
    });
}

TResourceTransferResult TLibraryRecordCommands::ExportResources(const QString& library, const QStringList& names)
{
    if (library.isEmpty() || names.isEmpty())
        return {};
    const QString folder = m_context.dialogs->FolderName(text(u"请选择资源导出目的文件夹", u"請選擇資源匯出目的資料夾"),
                                                         m_context.session->DialogFolder());
    if (folder.isEmpty())
        return {};
    const QString caption = text(u"导出资源文件", u"匯出資源檔案");
    // Each name already in the folder asks Yes, No or Cancel. The procedure's result is returned
    // without a message or sound.
    return dv::ExportResources(library, names, folder, [this, &caption](const QString& name) {
        return overwriteAnswer(m_context.dialogs->Ask(
            caption, name + text(u" 在目的文件夹中已存在,是否覆盖?", u" 在目的資料夾中已存在,是否覆蓋?"), true));
    });
}

QString TLibraryRecordCommands::text(const char16_t* simplified, const char16_t* traditional) const
{
    // Both texts are built on each call, and the session's language picks one of them.
    return TextByLanguage(m_context.session->Language(), QString::fromUtf16(simplified), QString::fromUtf16(traditional));
}

void TLibraryRecordCommands::sound(bool ok) const
{
    // The callback is optional; with none set, nothing plays.
    if (m_context.sound)
        m_context.sound(ok);
}

} // namespace dv
