/*
 * Builds the fixed table that pairs each script-visible name with its body in namespace api and
 * hands it out as a read-only span. The DV_API macro turns the identifier into the name string, so
 * the name a script calls and the C++ function it reaches cannot drift apart. The table's order is
 * the registration order that ApiFunctions promises.
 */
#include "ScriptApi.h"

#include <iterator>

namespace dv {

namespace {

// #name turns the bare identifier into a string literal, so DV_API(Trim) becomes {"Trim",
// &api::Trim}. The macro is undefined right after the table so it cannot leak into other code.
#define DV_API(name) {#name, &api::name}

const TApiFunction Functions[] = {
    DV_API(MessageBox), DV_API(CommonOutput), DV_API(Length), DV_API(Trim), DV_API(TrimLeft),
    DV_API(TrimRight), DV_API(LeftStr), DV_API(RightStr), DV_API(MidStr), DV_API(Delete),
    DV_API(UpperCase), DV_API(LowerCase), DV_API(Pos), DV_API(ExecRegExpr), DV_API(CompareStr),
    DV_API(CompareText), DV_API(StringReplace), DV_API(SmartSC2TC),
    DV_API(GetMainBoardBoxLeftRightChangeState), DV_API(MainBoardBoxLeftRightChange),
    DV_API(GetMainBoardBoxTopBottomChangeState), DV_API(MainBoardBoxTopBottomChange), DV_API(ShowAbout),
    DV_API(GetMainMoveManage), DV_API(GoHere), DV_API(Sleep), DV_API(Random), DV_API(ProcessMessages),
    DV_API(MessageBeep), DV_API(PlaySoundOK), DV_API(PlaySoundNo), DV_API(InputBox), DV_API(SkinExists),
    DV_API(GetCurrRecordFileName), DV_API(GetCurrRecordIndex), DV_API(GetCurrRecordCount),
    DV_API(ExtractFilePath), DV_API(GetModuleFileName), DV_API(CreateNewRecord), DV_API(SetMainFormCaption),
    DV_API(SetApplicationTitle), DV_API(PathFileExists), DV_API(LoadStringFromFile),
    DV_API(LoadStringFromResource), DV_API(Assigned), DV_API(MoveNodeOp), DV_API(GetMoveNodeData),
    DV_API(SetMoveNodeData), DV_API(XY2PT), DV_API(PT2X), DV_API(PT2Y), DV_API(Piece2ID),
    DV_API(PieceID2Color), DV_API(PieceID2Piece), DV_API(ListOp), DV_API(BoardOp), DV_API(GetHeaderData),
    DV_API(SetHeaderData), DV_API(HeaderOp), DV_API(GetMoveManageData), DV_API(SetMoveManageData),
    DV_API(MoveManageOp), DV_API(StringSave), DV_API(StringLoad), DV_API(StringSet), DV_API(StringGet),
    DV_API(GetTickCount), DV_API(GetCurrentLuaState), DV_API(print), DV_API(cls), DV_API(GetSearchData),
    DV_API(SetSearchData), DV_API(SearchOp), DV_API(SetRegData), DV_API(GetRegData), DV_API(Search),
    DV_API(ChangeMainPageCtrlActive), DV_API(LoadLibrary), DV_API(CopyToClipboard),
    DV_API(PasteFromClipboard), DV_API(ClipboardHasText), DV_API(ECCOStr), DV_API(ECCOOpening),
    DV_API(ECCOVariation), DV_API(ECCOIndex), DV_API(ECCOVersion),
};

#undef DV_API

// This compile-time check fixes the table at exactly 86 entries, the count the header states.
// Adding or removing a function without changing this number stops the build.
static_assert(std::size(Functions) == 86);

} // namespace

// The span refers to the static array itself, so it stays valid for the whole run of the program.
std::span<const TApiFunction> ApiFunctions() { return Functions; }

} // namespace dv
