#pragma once

#include <QString>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>

namespace dv {

// The four settings files of the data folder, each with its section of keys.
enum class TRegFile : std::uint8_t { Set, RecordColumns, Bookmarks, Engine };
QString RegFileName(TRegFile file);    // "Set.dat", ...
QString RegFileSection(TRegFile file); // section of the keys below

enum class TRegType : std::uint8_t { Integer, Boolean, Text };

// How a number read or written is brought into its range.
enum class TRegClamp : std::uint8_t {
    None,
    Clamp,         // below min reads min, above max reads max
    OutsideToZero, // outside min..max reads 0
};

struct TRegRange {
    TRegClamp mode = TRegClamp::None;
    int min = 0;
    int max = 0;
};
constexpr TRegRange Between(int lo, int hi) { return {TRegClamp::Clamp, lo, hi}; }
constexpr TRegRange AtLeast(int lo) { return {TRegClamp::Clamp, lo, INT_MAX}; }
constexpr TRegRange ZeroOutside(int lo, int hi) { return {TRegClamp::OutsideToZero, lo, hi}; }

// One key of a settings file. Integers and booleans are stored as decimal
// text, texts as Base64 of UTF-16LE (RegText.h).
struct TRegKey {
    const char* name = "";
    TRegFile file = TRegFile::Set;
    TRegType type = TRegType::Integer;
    bool cached = false;              // read once, then served from memory
    int intDefault = 0;               // integers and booleans
    bool systemDefault = false;       // the default is the system's interface language
    TRegRange range = {};             // integers
    const char16_t* textDefault = u""; // texts, simplified interface
    const char16_t* textDefaultTraditional = nullptr; // texts, traditional interface when it differs
    bool folder = false;              // a non-empty value reads with a trailing separator
    int familySize = 0;               // > 0: the keys name + "0" to name + (familySize - 1)
};

// Typed handles, so that a reader returns the key's own type.
template <TRegType T>
struct TRegKeyOf {
    TRegKey key;
};
using TRegIntKey = TRegKeyOf<TRegType::Integer>;
using TRegBoolKey = TRegKeyOf<TRegType::Boolean>;
using TRegTextKey = TRegKeyOf<TRegType::Text>;

constexpr TRegIntKey IntKey(TRegKey k)
{
    k.type = TRegType::Integer;
    return {k};
}
constexpr TRegBoolKey BoolKey(TRegKey k)
{
    k.type = TRegType::Boolean;
    return {k};
}
constexpr TRegTextKey TextKey(TRegKey k)
{
    k.type = TRegType::Text;
    return {k};
}

// Brings a number into the key's range.
int ClampRegValue(const TRegKey& key, int value);
// The name of a key, or of member `index` of a key family.
QString RegKeyName(const TRegKey& key, int index = -1);

// Every key, in the order of the files and tables.
std::span<const TRegKey* const> AllRegKeys();

struct TRegKeyRef {
    const TRegKey* key = nullptr;
    int index = -1; // member of a family, else -1
};
// Looks a key up by its name, letter case ignored ("HistoryGUID3" finds a
// family member).
std::optional<TRegKeyRef> FindRegKey(const QString& name);

inline constexpr char16_t TxtFileHeadSimplified[] =
    u"标题：{TITLE}\r\n分类：{URL}\r\n来源：{FROM}\r\n赛事类型：{CONTESTTYPE}\r\n赛事：{CONTEST}\r\n"
    u"轮次：{ROUND}\r\n组别：{GROUP}\r\n台次：{TABLE}\r\n日期：{DATE}\r\n地点：{SITE}\r\n"
    u"时间规则：{TIMERULE}\r\n裁判员：{REFEREE}\r\n记录员：{RECORDER}\r\n红方：{REDNAME}\r\n"
    u"红等级分：{REDRATING}\r\n红方用时：{REDTIME}\r\n红队：{REDTEAM}\r\n黑方：{BLACKNAME}\r\n"
    u"黑等级分：{BLACKRATING}\r\n黑方用时：{BLACKTIME}\r\n黑队：{BLACKTEAM}\r\n"
    u"解说：{COMMENTATOR}(Email:{COMMENTATORURL})\r\n录入：{CREATOR}(Email:{CREATORURL})\r\n"
    u"创建日期：{DATECREATED}\r\n修改日期：{DATEMODIFIED}\r\nECCO：{ECCO} {ECCOOPENING}\r\n"
    u"棋谱类型：{RECORDTYPE}\r\n对局种类：{RECORDKIND}\r\n结果：{RESULTNAME}\r\n"
    u"结束方式：{RESULTTYPE}\r\nFEN ：{FEN}";
inline constexpr char16_t TxtFileHeadTraditional[] =
    u"標題：{TITLE}\r\n分類：{URL}\r\n來源：{FROM}\r\n賽事類型：{CONTESTTYPE}\r\n賽事：{CONTEST}\r\n"
    u"輪次：{ROUND}\r\n組別：{GROUP}\r\n臺次：{TABLE}\r\n日期：{DATE}\r\n地點：{SITE}\r\n"
    u"時間規則：{TIMERULE}\r\n裁判員：{REFEREE}\r\n記錄員：{RECORDER}\r\n紅方：{REDNAME}\r\n"
    u"紅等級分：{REDRATING}\r\n紅方用時：{REDTIME}\r\n紅隊：{REDTEAM}\r\n黑方：{BLACKNAME}\r\n"
    u"黑等級分：{BLACKRATING}\r\n黑方用時：{BLACKTIME}\r\n黑隊：{BLACKTEAM}\r\n"
    u"解說：{COMMENTATOR}(Email:{COMMENTATORURL})\r\n錄入：{CREATOR}(Email:{CREATORURL})\r\n"
    u"建立日期：{DATECREATED}\r\n修改日期：{DATEMODIFIED}\r\nECCO：{ECCO} {ECCOOPENING}\r\n"
    u"棋譜類型：{RECORDTYPE}\r\n對局種類：{RECORDKIND}\r\n結果：{RESULTNAME}\r\n"
    u"結束方式：{RESULTTYPE}\r\nFEN ：{FEN}";

// Set.dat: interface and boards.
inline constexpr auto rkLanguage = IntKey({.name = "Language", .systemDefault = true, .range = Between(0, 1)});
inline constexpr auto rkAutoCode = BoolKey({.name = "AutoCode", .cached = true});
inline constexpr auto rkTitleStyle = IntKey({.name = "TitleStyle", .cached = true, .range = ZeroOutside(0, 4)});
inline constexpr auto rkToolbarVisible = BoolKey({.name = "ToolbarVisible", .intDefault = 1});
inline constexpr auto rkStatusbarVisible = BoolKey({.name = "StatusbarVisible", .intDefault = 1});
inline constexpr auto rkCommentFontSize =
    IntKey({.name = "CommentFontSize", .cached = true, .intDefault = 12, .range = Between(1, 72)});
inline constexpr auto rkInfoFontSize =
    IntKey({.name = "InfoFontSize", .cached = true, .intDefault = 12, .range = Between(1, 72)});
inline constexpr auto rkEditFontSize =
    IntKey({.name = "EditFontSize", .cached = true, .intDefault = 9, .range = Between(1, 72)});
inline constexpr auto rkLabelRedName = TextKey(
    {.name = "LabelRedName", .cached = true, .textDefault = u"红方 {REDNAME}", .textDefaultTraditional = u"紅方 {REDNAME}"});
inline constexpr auto rkLabelBlackName =
    TextKey({.name = "LabelBlackName", .cached = true, .textDefault = u"黑方 {BLACKNAME}"});
inline constexpr auto rkBoardSkin = TextKey({.name = "BoardSkin", .textDefault = u"Default"});
inline constexpr auto rkBoardSkinDeduce = TextKey({.name = "BoardSkinDeduce", .textDefault = u"DefaultDeduce"});
inline constexpr auto rkBoardSkinPreview = TextKey({.name = "BoardSkinPreview", .textDefault = u"DefaultPreview"});
inline constexpr auto rkBoardSkinSearch = TextKey({.name = "BoardSkinSearch", .textDefault = u"DefaultProperty"});
inline constexpr auto rkBoardSkinFEN = TextKey({.name = "BoardSkinFEN", .textDefault = u"DefaultProperty"});
inline constexpr auto rkBoardSkinProperty = TextKey({.name = "BoardSkinProperty", .textDefault = u"DefaultProperty"});
inline constexpr auto rkAnimateOn = BoolKey({.name = "AnimateOn", .cached = true, .intDefault = 1});
inline constexpr auto rkSoundOn = BoolKey({.name = "SoundOn", .cached = true, .intDefault = 1});
inline constexpr auto rkDeduceAnimateOn = BoolKey({.name = "DeduceAnimateOn", .cached = true});
inline constexpr auto rkDeduceSoundOn = BoolKey({.name = "DeduceSoundOn", .cached = true});
inline constexpr auto rkPreviewAnimateOn = BoolKey({.name = "PreviewAnimateOn"});
inline constexpr auto rkPreviewSoundOn = BoolKey({.name = "PreviewSoundOn"});
inline constexpr auto rkAnimateTime = IntKey({.name = "AnimateTime", .intDefault = 300});

// Set.dat: records, files and tools.
inline constexpr auto rkLibraryPath = TextKey({.name = "LibraryPath", .folder = true});
inline constexpr auto rkTreeRootName = TextKey({.name = "TreeRootName", .textDefault = u"棋库"});
inline constexpr auto rkTreeViewUseLibName = BoolKey({.name = "TreeViewUseLibName", .cached = true, .intDefault = 1});
inline constexpr auto rkLastSelectedFolder = TextKey({.name = "LastSelectedFolder", .cached = true});
inline constexpr auto rkLastSelectedLibrary = TextKey({.name = "LastSelectedLibrary", .cached = true});
inline constexpr auto rkLastSavedLibrary = TextKey({.name = "LastSavedLibrary", .cached = true});
inline constexpr auto rkDefaultIsDVF = BoolKey({.name = "DefaultIsDVF"});
inline constexpr auto rkUnsupportPrompt = BoolKey({.name = "UnsupportPrompt", .intDefault = 1});
inline constexpr auto rkUndoMaxNode =
    IntKey({.name = "UndoMaxNode", .cached = true, .intDefault = 5000, .range = AtLeast(0)});
inline constexpr auto rkUndoStep = IntKey({.name = "UndoStep", .cached = true, .intDefault = 100, .range = AtLeast(0)});
inline constexpr auto rkShortIgnoreCase = BoolKey({.name = "ShortIgnoreCase", .cached = true});
inline constexpr auto rkUserName = TextKey({.name = "UserName"});
inline constexpr auto rkUserEmail = TextKey({.name = "UserEmail"});
inline constexpr auto rkXQFCode = IntKey({.name = "XQFCode", .range = ZeroOutside(0, 1)});
inline constexpr auto rkPGNSaveCode = IntKey({.name = "PGNSaveCode", .range = ZeroOutside(0, 3)});
inline constexpr auto rkPGNICCS = BoolKey({.name = "PGNICCS"});
inline constexpr auto rkTxtFileHead = TextKey({.name = "TxtFileHead",
                                               .cached = true,
                                               .textDefault = TxtFileHeadSimplified,
                                               .textDefaultTraditional = TxtFileHeadTraditional});
inline constexpr auto rkTextFileCols = IntKey({.name = "TextFileCols", .intDefault = 2, .range = AtLeast(1)});
inline constexpr auto rkTextImportFilter = TextKey({.name = "TextImportFilter"});
inline constexpr auto rkSearchThread = IntKey({.name = "SearchThread", .cached = true, .range = Between(0, 32)});
inline constexpr auto rkSearchCumulative = BoolKey({.name = "SearchCumulative"});
inline constexpr auto rkAutoTime =
    IntKey({.name = "AutoTime", .cached = true, .intDefault = 1000, .range = Between(1, 30000)});
inline constexpr auto rkAutoNextRecord = BoolKey({.name = "AutoNextRecord", .cached = true, .intDefault = 1});
inline constexpr auto rkSimType = IntKey({.name = "SimType", .range = ZeroOutside(0, 2)});
inline constexpr auto rkSimBranch = BoolKey({.name = "SimBranch", .intDefault = 1});
inline constexpr auto rkSimHideList = BoolKey({.name = "SimHideList", .intDefault = 1});
// The opening code of a record is worked out anew when it is opened and
// saved; off, a record keeps the code it was read with.
inline constexpr auto rkEccoOnLoad = BoolKey({.name = "EccoOnLoad", .intDefault = 1});
inline constexpr auto rkSimTime = IntKey({.name = "SimTime", .cached = true, .intDefault = 1000, .range = Between(0, 5000)});
inline constexpr int HistorySize = 9;
inline constexpr auto rkHistoryFileName = TextKey({.name = "HistoryFileName", .familySize = HistorySize});
inline constexpr auto rkHistoryGUID = TextKey({.name = "HistoryGUID", .familySize = HistorySize});
inline constexpr auto rkHistoryRecordName = TextKey({.name = "HistoryRecordName", .familySize = HistorySize});
inline constexpr auto rkAutoCheckUpdate = BoolKey({.name = "AutoCheckUpdate", .intDefault = 1});
inline constexpr auto rkDownloadDelay = IntKey({.name = "DownloadDelay"});
inline constexpr auto rkDownloadURL = TextKey({.name = "DownloadURL"});
inline constexpr auto rkLastVer = TextKey({.name = "LastVer"});

// RecordColumnsSet.dat: widths of the library record list's columns in
// pixels, 0 for a hidden column, in column order.
inline constexpr int RecordColumnCount = 35;
constexpr TRegIntKey ColumnKey(const char* name, int width)
{
    return IntKey(
        {.name = name, .file = TRegFile::RecordColumns, .cached = true, .intDefault = width, .range = Between(0, 3000)});
}
inline constexpr std::array<TRegIntKey, RecordColumnCount> rkRecordColumns = {
    ColumnKey("CRName", 250),        ColumnKey("CRURL", 0),          ColumnKey("CRFrom", 0),
    ColumnKey("CRContestType", 0),   ColumnKey("CRContest", 200),    ColumnKey("CRRound", 0),
    ColumnKey("CRGroup", 0),         ColumnKey("CRTable", 0),        ColumnKey("CRDate", 0),
    ColumnKey("CRSite", 0),          ColumnKey("CRTimeRule", 0),     ColumnKey("CRRed", 80),
    ColumnKey("CRRedTeam", 0),       ColumnKey("CRRedTime", 0),      ColumnKey("CRRedRating", 0),
    ColumnKey("CRBlack", 80),        ColumnKey("CRBlackTeam", 0),    ColumnKey("CRBlackTime", 0),
    ColumnKey("CRBlackRating", 0),   ColumnKey("CRReferee", 0),      ColumnKey("CRRecorder", 0),
    ColumnKey("CRCommentator", 0),   ColumnKey("CRCommentatorURL", 0), ColumnKey("CRCreator", 0),
    ColumnKey("CRCreatorURL", 0),    ColumnKey("CRDateCreated", 0),  ColumnKey("CRDateModified", 0),
    ColumnKey("CRECCO", 0),          ColumnKey("CRRecordType", 40),  ColumnKey("CRRecordKind", 0),
    ColumnKey("CRRecordResult", 40), ColumnKey("CRResultType", 0),   ColumnKey("CRColor", 0),
    ColumnKey("CRBout", 0),          ColumnKey("CRScript", 0),
};

// BookmarksSet.dat: the number of bookmarks; the bookmarks themselves are
// sections of their own (TRegData::ReadBookmarks).
inline constexpr int MaxBookmarks = 20;
inline constexpr auto rkBookmarkCount =
    IntKey({.name = "Count", .file = TRegFile::Bookmarks, .range = Between(0, MaxBookmarks)});

// EngineSet.dat: the two engines.
inline constexpr auto rkMaster = TextKey({.name = "Master", .file = TRegFile::Engine, .cached = true});
inline constexpr auto rkMasterAdd = TextKey({.name = "MasterAdd", .file = TRegFile::Engine});
inline constexpr auto rkMasterOpenBook = TextKey({.name = "MasterOpenBook", .file = TRegFile::Engine});
inline constexpr auto rkMasterDeep = IntKey({.name = "MasterDeep", .file = TRegFile::Engine, .intDefault = 8});
inline constexpr auto rkMasterTime = IntKey({.name = "MasterTime", .file = TRegFile::Engine, .intDefault = 30});
inline constexpr auto rkMasterUseDeep = BoolKey({.name = "MasterUseDeep", .file = TRegFile::Engine, .intDefault = 1});
inline constexpr auto rkSlave = TextKey({.name = "Slave", .file = TRegFile::Engine});
inline constexpr auto rkSlaveAdd = TextKey({.name = "SlaveAdd", .file = TRegFile::Engine});
inline constexpr auto rkSlaveOpenBook = TextKey({.name = "SlaveOpenBook", .file = TRegFile::Engine});
inline constexpr auto rkSlaveDeep = IntKey({.name = "SlaveDeep", .file = TRegFile::Engine, .intDefault = 8});
inline constexpr auto rkSlaveTime = IntKey({.name = "SlaveTime", .file = TRegFile::Engine, .intDefault = 30});
inline constexpr auto rkSlaveUseDeep = BoolKey({.name = "SlaveUseDeep", .file = TRegFile::Engine, .intDefault = 1});
// The protocol each engine speaks: 0 found out at start (UCI when it answers
// "uci", else UCCI), 1 UCCI, 2 UCI.
inline constexpr auto rkMasterProtocol =
    IntKey({.name = "MasterProtocol", .file = TRegFile::Engine, .range = ZeroOutside(0, 2)});
inline constexpr auto rkSlaveProtocol =
    IntKey({.name = "SlaveProtocol", .file = TRegFile::Engine, .range = ZeroOutside(0, 2)});
// Lines the analysis pane asks the engine for.
inline constexpr auto rkAnalysisLines =
    IntKey({.name = "AnalysisLines", .file = TRegFile::Engine, .intDefault = 1, .range = Between(1, 5)});

} // namespace dv
