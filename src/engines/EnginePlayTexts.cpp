/*
 * Builds the texts engine play shows from simplified-character pieces, the role name and the side
 * the engine played. Each finished text goes whole through EngineTextInScript, which converts it
 * when `traditional` is set.
 */
#include "EnginePlayTexts.h"

#include "UCCIStatus.h"

namespace dv {

namespace {

QString playing(TPieceColor side)
{
    // Any side other than red reads as black.
    return side == pcRed ? QStringLiteral("执红的") : QStringLiteral("执黑的");
}

} // namespace

QString EngineMoveCaption(int role, bool traditional)
{
    return EngineTextInScript(EngineRoleName(role) + QStringLiteral("行棋"), traditional);
}

QString ResultCaption(bool traditional)
{
    return EngineTextInScript(QStringLiteral("结果"), traditional);
}

QString EngineOutcomeText(int role, TPieceColor side, TUCCIOutcome outcome, bool traditional)
{
    QString said;
    switch (outcome) {
    case uoMove:
        // A plain move gets no outcome text; EnginePlay sends only other outcomes here.
        return QString();
    case uoDraw:
        said = QStringLiteral("求和.");
        break;
    case uoResign:
        said = QStringLiteral("认输.");
        break;
    case uoNoMove:
        said = QStringLiteral("无结果.");
        break;
    }
    return EngineTextInScript(playing(side) + EngineRoleName(role) + QStringLiteral("返回: ") + said, traditional);
}

QString WinnerText(TPieceColor winner, bool traditional)
{
    return EngineTextInScript(winner == pcRed ? QStringLiteral("红方获胜!") : QStringLiteral("黑方获胜!"), traditional);
}

QString UnplayableAnswerText(int role, TPieceColor side, const TUCCIAnswer& answer, bool stopped,
                             bool traditional)
{
    // The engine's answer is appended as UCCIAnswerText renders it, so the user sees what was
    // refused.
    QString text = playing(side) + EngineRoleName(role) + QStringLiteral("返回的着法在当前局面中无法走出: ") +
                   UCCIAnswerText(answer);
    // Added only when automatic play for that side was switched off.
    if (stopped)
        text += QStringLiteral("\n引擎执棋已关闭。");
    return EngineTextInScript(text, traditional);
}

} // namespace dv
