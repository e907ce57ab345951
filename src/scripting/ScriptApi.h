/*
 * Declares the table of script-callable functions and the bodies its entries point to, grouped by
 * the file that defines them. Every body has the same shape. It takes one TScriptCall, reads its
 * arguments from it and appends its results to it, so the table in ScriptApi.cpp can hold them all
 * as one function-pointer type. A body declared here reaches scripts only after ScriptApi.cpp
 * lists it with DV_API and the size check there is raised to match.
 */
#pragma once

#include "ScriptEntry.h"

#include <span>

namespace dv {

// A forward declaration is enough here because every body takes the call by reference.
class TScriptCall;

// The 86 program functions under `dva.`, in the order they are registered.
std::span<const TApiFunction> ApiFunctions();

// The bodies, one group per file.
namespace api {

// Texts (ScriptTextFunctions.cpp).
void Length(TScriptCall& call);
void Trim(TScriptCall& call);
void TrimLeft(TScriptCall& call);
void TrimRight(TScriptCall& call);
void LeftStr(TScriptCall& call);
void RightStr(TScriptCall& call);
void MidStr(TScriptCall& call);
void Delete(TScriptCall& call);
void UpperCase(TScriptCall& call);
void LowerCase(TScriptCall& call);
void Pos(TScriptCall& call);
void ExecRegExpr(TScriptCall& call);
void CompareStr(TScriptCall& call);
void CompareText(TScriptCall& call);
void StringReplace(TScriptCall& call);
void SmartSC2TC(TScriptCall& call);

// The main window and the program (ScriptWindowFunctions.cpp).
void MessageBox(TScriptCall& call);
// The TScriptEnvironment methods that share these names (MessageBox, CommonOutput, InputBox,
// ShowAbout and others) throw a script error in the base class, which has no main window.
void CommonOutput(TScriptCall& call);
void GetMainBoardBoxLeftRightChangeState(TScriptCall& call);
void MainBoardBoxLeftRightChange(TScriptCall& call);
void GetMainBoardBoxTopBottomChangeState(TScriptCall& call);
void MainBoardBoxTopBottomChange(TScriptCall& call);
void ShowAbout(TScriptCall& call);
void GetMainMoveManage(TScriptCall& call);
void GoHere(TScriptCall& call);
void Sleep(TScriptCall& call);
void Random(TScriptCall& call);
void ProcessMessages(TScriptCall& call);
void MessageBeep(TScriptCall& call);
void PlaySoundOK(TScriptCall& call);
void PlaySoundNo(TScriptCall& call);
void InputBox(TScriptCall& call);
void SkinExists(TScriptCall& call);
void GetCurrRecordFileName(TScriptCall& call);
void GetCurrRecordIndex(TScriptCall& call);
void GetCurrRecordCount(TScriptCall& call);
void ExtractFilePath(TScriptCall& call);
void GetModuleFileName(TScriptCall& call);
void CreateNewRecord(TScriptCall& call);
void SetMainFormCaption(TScriptCall& call);
void SetApplicationTitle(TScriptCall& call);
void ChangeMainPageCtrlActive(TScriptCall& call);
void Search(TScriptCall& call);
void print(TScriptCall& call);
void cls(TScriptCall& call);

// Files, stored strings, settings and the clipboard (ScriptStorageFunctions.cpp).
void PathFileExists(TScriptCall& call);
void LoadStringFromFile(TScriptCall& call);
void LoadStringFromResource(TScriptCall& call);
void LoadLibrary(TScriptCall& call);
void StringSave(TScriptCall& call);
void StringLoad(TScriptCall& call);
void StringSet(TScriptCall& call);
void StringGet(TScriptCall& call);
void GetTickCount(TScriptCall& call);
void GetCurrentLuaState(TScriptCall& call);
void SetRegData(TScriptCall& call);
void GetRegData(TScriptCall& call);
void CopyToClipboard(TScriptCall& call);
void PasteFromClipboard(TScriptCall& call);
void ClipboardHasText(TScriptCall& call);

// Points, pieces and ECCO codes (ScriptPointFunctions.cpp).
void XY2PT(TScriptCall& call);
// Board points are single numbers from 0 to 89 throughout the script API, the range CheckedPoint
// enforces. BoardOp splits them into coordinates with squareX and squareY.
void PT2X(TScriptCall& call);
void PT2Y(TScriptCall& call);
void Piece2ID(TScriptCall& call);
void PieceID2Color(TScriptCall& call);
void PieceID2Piece(TScriptCall& call);
void ECCOStr(TScriptCall& call);
void ECCOOpening(TScriptCall& call);
void ECCOVariation(TScriptCall& call);
void ECCOIndex(TScriptCall& call);
void ECCOVersion(TScriptCall& call);

// Move nodes and lists (ScriptNodeFunctions.cpp, ScriptListFunctions.cpp).
void Assigned(TScriptCall& call);
void MoveNodeOp(TScriptCall& call);
void GetMoveNodeData(TScriptCall& call);
void SetMoveNodeData(TScriptCall& call);
void ListOp(TScriptCall& call);

// Boards, headers, record managers, search criteria.
void BoardOp(TScriptCall& call);
void GetHeaderData(TScriptCall& call);
void SetHeaderData(TScriptCall& call);
void HeaderOp(TScriptCall& call);
void GetMoveManageData(TScriptCall& call);
void SetMoveManageData(TScriptCall& call);
void MoveManageOp(TScriptCall& call);
void GetSearchData(TScriptCall& call);
void SetSearchData(TScriptCall& call);
void SearchOp(TScriptCall& call);

} // namespace api

} // namespace dv
