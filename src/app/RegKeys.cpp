/*
 * Gives the settings files their names and sections, brings numbers into a key's range, and builds
 * key names, including the numbered members of key families. AllRegKeys builds one list of
 * pointers to the header's key constants on its first call. FindRegKey searches that list by name,
 * so a key left out of the list cannot be found by name. The pointers refer to inline constexpr
 * objects, which live for the whole program.
 */
#include "RegKeys.h"

#include "core/InternalError.h"

#include <algorithm>
#include <vector>

namespace dv {

QString RegFileName(TRegFile file)
{
    switch (file) {
    case TRegFile::Set:
        return QStringLiteral("Set.dat");
    case TRegFile::RecordColumns:
        return QStringLiteral("RecordColumnsSet.dat");
    case TRegFile::Bookmarks:
        return QStringLiteral("BookmarksSet.dat");
    case TRegFile::Engine:
        return QStringLiteral("EngineSet.dat");
    }
    // Reached only with a value outside the four enumerators.
    DV_INTERNAL_ERROR(QStringLiteral("unknown settings file"));
}

QString RegFileSection(TRegFile file)
{
    switch (file) {
    case TRegFile::Set:
    case TRegFile::Bookmarks:
        // Bookmarks uses the section name "Set" too, but the keys live in a different file,
        // BookmarksSet.dat, so they do not mix with Set.dat.
        return QStringLiteral("Set");
    case TRegFile::RecordColumns:
        return QStringLiteral("DVLRecordList");
    case TRegFile::Engine:
        return QStringLiteral("Engine");
    }
    DV_INTERNAL_ERROR(QStringLiteral("unknown settings file"));
}

int ClampRegValue(const TRegKey& key, int value)
{
    const TRegRange& r = key.range;
    switch (r.mode) {
    case TRegClamp::None:
        return value;
    case TRegClamp::Clamp:
        return std::clamp(value, r.min, r.max);
    case TRegClamp::OutsideToZero:
        // Example: PGNSaveCode with ZeroOutside(0, 3) reads 5 as 0, while Between(1, 72) reads 100
        // as 72.
        return value < r.min || value > r.max ? 0 : value;
    }
    // Reached only with a mode outside the enumerators; the number then passes unchanged.
    return value;
}

QString RegKeyName(const TRegKey& key, int index)
{
    // A family key needs an index in 0..familySize-1 and a plain key needs -1. For example,
    // HistoryGUID with index 3 gives "HistoryGUID3".
    DV_ASSERT((key.familySize > 0) == (index >= 0) && index < key.familySize);
    const QString name = QString::fromLatin1(key.name);
    return index < 0 ? name : name + QString::number(index);
}

std::span<const TRegKey* const> AllRegKeys()
{
    // Built once in a static initialiser, which C++ runs only once even with several threads. The
    // keys are grouped by file: Set.dat, the column widths, the bookmark count, then the engine
    // keys.
    static const std::vector<const TRegKey*> keys = [] {
        std::vector<const TRegKey*> all = {
            &rkLanguage.key,          &rkAutoCode.key,          &rkTitleStyle.key,
            &rkToolbarVisible.key,    &rkStatusbarVisible.key,  &rkCommentFontSize.key,
            &rkInfoFontSize.key,      &rkEditFontSize.key,      &rkLabelRedName.key,
            &rkLabelBlackName.key,    &rkBoardSkin.key,         &rkBoardSkinDeduce.key,
            &rkBoardSkinPreview.key,  &rkBoardSkinSearch.key,   &rkBoardSkinFEN.key,
            &rkBoardSkinProperty.key, &rkAnimateOn.key,         &rkSoundOn.key,
            &rkDeduceAnimateOn.key,   &rkDeduceSoundOn.key,     &rkPreviewAnimateOn.key,
            &rkPreviewSoundOn.key,    &rkAnimateTime.key,       &rkLibraryPath.key,
            &rkTreeRootName.key,      &rkTreeViewUseLibName.key, &rkLastSelectedFolder.key,
            &rkLastSelectedLibrary.key, &rkLastSavedLibrary.key, &rkDefaultIsDVF.key,
            &rkUnsupportPrompt.key,   &rkUndoMaxNode.key,       &rkUndoStep.key,
            &rkShortIgnoreCase.key,   &rkUserName.key,          &rkUserEmail.key,
            &rkXQFCode.key,           &rkPGNSaveCode.key,       &rkPGNICCS.key,
            &rkTxtFileHead.key,       &rkTextFileCols.key,      &rkTextImportFilter.key,
            &rkSearchThread.key,      &rkSearchCumulative.key,  &rkAutoTime.key,
            &rkAutoNextRecord.key,    &rkSimType.key,           &rkSimBranch.key,
            &rkSimHideList.key,       &rkSimTime.key,           &rkHistoryFileName.key,
            &rkHistoryGUID.key,       &rkHistoryRecordName.key, &rkAutoCheckUpdate.key,
            &rkDownloadDelay.key,     &rkDownloadURL.key,       &rkLastVer.key,
            &rkEccoOnLoad.key,
        };
        for (const TRegIntKey& column : rkRecordColumns)
            all.push_back(&column.key);
        all.push_back(&rkBookmarkCount.key);
        for (const TRegKey* k : {&rkMaster.key, &rkMasterAdd.key, &rkMasterOpenBook.key, &rkMasterDeep.key,
                                 &rkMasterTime.key, &rkMasterUseDeep.key, &rkSlave.key, &rkSlaveAdd.key,
                                 &rkSlaveOpenBook.key, &rkSlaveDeep.key, &rkSlaveTime.key, &rkSlaveUseDeep.key,
                                 &rkMasterProtocol.key, &rkSlaveProtocol.key, &rkAnalysisLines.key})
            all.push_back(k);
        return all;
    }();
    return keys;
}

std::optional<TRegKeyRef> FindRegKey(const QString& name)
{
    for (const TRegKey* key : AllRegKeys()) {
        const QString keyName = QString::fromLatin1(key->name);
        // A plain key must match the whole name. A family key matches its name as a prefix
        // followed by an index.
        if (key->familySize == 0) {
            if (name.compare(keyName, Qt::CaseInsensitive) == 0)
                return TRegKeyRef{key, -1};
            continue;
        }
        if (!name.startsWith(keyName, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const QString digits = name.mid(keyName.size());
        const int index = digits.toInt(&ok);
        // Only plain decimal indexes in range count. "HistoryGUID3" finds index 3, while
        // "HistoryGUID03", "HistoryGUID9" (HistorySize is 9) and "HistoryGUID-1" go on to the
        // later keys and end in nullopt.
        if (ok && digits == QString::number(index) && index >= 0 && index < key->familySize)
            return TRegKeyRef{key, index};
    }
    return std::nullopt;
}

} // namespace dv
