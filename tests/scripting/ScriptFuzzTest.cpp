// Random chunks calling random functions of the script API with random
// arguments (numbers, texts, nil, live, freed and foreign handles, results
// of earlier calls): every failure must be a script error, never a crash or
// another exception. Run under AddressSanitizer and UndefinedBehaviorSanitizer
// to see the memory faults a wrong handle or index would cause.

#include "ScriptFixture.h"

#include "scripting/ScriptApi.h"

#include <random>

using namespace dv;
using namespace dv::test;

namespace {

using ScriptFuzzTest = ScriptFixture;

// What each new state starts with: handles of every kind, one freed, and a
// pool that the random calls fill with their results.
const char* const StatePrelude =
    "pool = {} mm = dva.GetMainMoveManage() own = dva.MoveManageOp(nil, 'create') "
    "root = dva.GetMoveManageData(mm, 'rootmovenode') node = dva.GetMoveNodeData(root, 'next') "
    "kids = dva.GetMoveNodeData(root, 'child') list = dva.ListOp(nil, 'create') "
    "board = dva.BoardOp(nil, 'create') header = dva.HeaderOp(nil, 'create') "
    "criteria = dva.SearchOp(nil, 'create') lstate = dva.GetCurrentLuaState() "
    "stale = dva.BoardOp(nil, 'create') dva.BoardOp(stale, 'free') "
    "gone = dva.MoveNodeOp(nil, 'create') dva.MoveNodeOp(gone, 'free') "
    "function take(h) foreign = h end\n";

const char* const Words[] = {
    "create", "free", "next", "child", "parent", "name", "board", "header", "count", "getitem", "setitem", "add",
    "insert", "delete", "deleteall", "remove", "clear", "copy", "move", "movestring", "setpiece", "getpiece",
    "isempty", "isstart", "start", "current", "currmovenode", "rootmovenode", "gohere", "no", "comment", "fen",
    "newguid", "macroreplace", "red", "black", "title", "result", "ecco", "files", "default", "step", "from", "to",
    "canmove", "canput", "getmovename", "settocurrent", "copyfromcurrent", "isroot", "librarypath", "cumulative",
    "maketext", "makeindex", "type", "content", "select", "clearresult", "象棋", "马８进７", "车一进九", "",
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "[a]\nb=c", "%s%n", "\\\"'",
};

const char* const Values[] = {
    "nil", "true", "false", "0", "1", "-1", "2", "5", "9", "10", "44", "89", "90", "255", "256", "-2147483649",
    "2147483648", "1e300", "-1e300", "0.5", "(0/0)", "(1/0)", "mm", "own", "root", "node", "kids", "list", "board",
    "header", "criteria", "lstate", "stale", "gone", "foreign", "pool", "libfile",
};

// Handles of the kind a group of functions takes first, so that most calls
// get past the handle check and reach the bodies.
struct TFirstArguments {
    const char* function;
    QStringList handles;
};

const TFirstArguments FirstArguments[] = {
    {"MoveNodeOp", {"node", "root", "dva.GetMoveNodeData(node, 'next')", "gone"}},
    {"GetMoveNodeData", {"node", "root", "dva.MoveNodeOp(nil, 'current')"}},
    {"SetMoveNodeData", {"node", "dva.MoveNodeOp(nil, 'create')"}},
    {"ListOp", {"kids", "list", "dva.GetMoveNodeData(node, 'child')"}},
    {"BoardOp", {"board", "dva.GetMoveManageData(own, 'board')", "dva.GetMoveManageData(mm, 'board')"}},
    {"GetHeaderData", {"header", "dva.GetMoveManageData(mm, 'header')"}},
    {"SetHeaderData", {"header", "dva.GetMoveManageData(own, 'header')"}},
    {"HeaderOp", {"header", "dva.GetMoveManageData(mm, 'header')"}},
    {"GetMoveManageData", {"mm", "own"}},
    {"SetMoveManageData", {"mm", "own"}},
    {"MoveManageOp", {"mm", "own"}},
    {"GetSearchData", {"criteria"}},
    {"SetSearchData", {"criteria"}},
    {"SearchOp", {"criteria"}},
    {"Search", {"criteria"}},
};

class TChunkMaker {
public:
    explicit TChunkMaker(std::uint32_t seed)
        : m_random(seed)
    {
        for (const TApiFunction& f : ApiFunctions())
            m_functions.push_back(QString::fromLatin1(f.name));
    }

    // One to three calls; results go to the pool and feed later calls.
    QString Chunk()
    {
        QString chunk;
        const int calls = Pick(3) + 1;
        for (int i = 0; i < calls; ++i)
            chunk += QStringLiteral("pool[%1] = %2\n").arg(Pick(16)).arg(Call());
        return chunk;
    }

private:
    int Pick(int n) { return int(m_random() % std::uint32_t(n)); }

    QString Call()
    {
        QString function;
        do
            function = m_functions[Pick(int(m_functions.size()))];
        while (function == QLatin1String("Sleep") && Pick(8) != 0);
        QStringList arguments;
        const int count = Pick(5);
        for (int i = 0; i < count; ++i)
            arguments << Argument(i);
        for (const TFirstArguments& first : FirstArguments) {
            if (function == QLatin1String(first.function) && Pick(4) != 0) {
                const QString handle = first.handles[Pick(int(first.handles.size()))];
                if (arguments.isEmpty())
                    arguments << handle;
                else
                    arguments[0] = handle;
                if (arguments.size() < 2 || Pick(3) != 0)
                    arguments.insert(1, Quoted(QString::fromUtf8(Words[Pick(int(std::size(Words)))])));
            }
        }
        if (function == QLatin1String("Sleep"))
            arguments = QStringList{QString::number(Pick(3))};
        return QStringLiteral("dva.%1(%2)").arg(function, arguments.join(QStringLiteral(", ")));
    }

    QString Argument(int position)
    {
        switch (Pick(6)) {
        case 0:
        case 1: // an operation or field word, mostly where functions take one
            if (position == 1 || Pick(3) == 0)
                return Quoted(QString::fromUtf8(Words[Pick(int(std::size(Words)))]));
            [[fallthrough]];
        case 2:
            return QString::fromLatin1(Values[Pick(int(std::size(Values)))]);
        case 3:
            return QStringLiteral("pool[%1]").arg(Pick(16));
        case 4:
            return QString::number(Pick(200) - 20);
        default: {
            QString text;
            for (int i = Pick(6); i > 0; --i)
                text += QChar(char16_t(Pick(3) == 0 ? 0x4E00 + Pick(0x5000) : 0x20 + Pick(0x5F)));
            return Quoted(text);
        }
        }
    }

    static QString Quoted(QString text)
    {
        text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")).replace(u'\n', QStringLiteral("\\n"));
        return u'\'' + text + u'\'';
    }

    std::mt19937 m_random;
    QStringList m_functions;
};

TEST_F(ScriptFuzzTest, RandomCallsFailOnlyAsScriptErrors)
{
    ASSERT_TRUE(OpenSample());
    WriteFile(QStringLiteral("lib.lua"), "pool[1] = dva.BoardOp(stale, 'isempty')\n");
    TChunkMaker maker(20261214);
    int scriptErrors = 0;
    int otherFailures = 0;
    std::unique_ptr<TScriptState> previous;
    for (int i = 0; i < 10000; ++i) {
        if (i % 500 == 0) {
            // A new state, given a handle of the one before.
            previous = std::move(state);
            state = host->NewState();
            state->SetTimeLimit(5000);
            ASSERT_EQ(Run(QString::fromLatin1(StatePrelude)), QString());
            if (previous) {
                previous->RunText(QStringLiteral("h = dva.BoardOp(nil, 'create')"), QStringLiteral("fuzz"));
                const auto theirs = previous->Global(QStringLiteral("h"));
                ASSERT_TRUE(theirs.has_value());
                ASSERT_TRUE(state->CallHook(QStringLiteral("take"), {std::get<void*>(theirs->value)}, 0));
            }
            // A file that random calls load: its error ends the calling script.
            state->RunText(QStringLiteral("libfile = '%1'").arg(Folder() + QStringLiteral("lib.lua")),
                           QStringLiteral("fuzz"));
        }
        const QString chunk = maker.Chunk();
        output.clear();
        try {
            state->RunText(chunk, QStringLiteral("fuzz"));
        } catch (const ELuaException& e) {
            ++scriptErrors;
            EXPECT_FALSE(e.Message().isEmpty()) << chunk.toStdString();
        } catch (...) {
            ++otherFailures;
            ADD_FAILURE() << "not a script error: " << chunk.toStdString();
        }
        if (otherFailures > 5)
            break;
    }
    EXPECT_EQ(otherFailures, 0);
    // Both kinds of outcome were seen often: the arguments reach the bodies.
    EXPECT_GT(scriptErrors, 1000);
    EXPECT_LT(scriptErrors, 9000);
    // The record on the board is whole: its current node is in its tree.
    TMoveManage& record = session->Record();
    const TMoveNode* top = &record.currmovenode();
    while (top->parent)
        top = top->parent;
    EXPECT_EQ(top, &record.rootmovenode());
    record.First();
    record.Last();
    record.SetModified(false);
}

} // namespace
