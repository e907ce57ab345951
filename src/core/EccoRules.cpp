/*
 * Parses the indented rules text into a tree of rules and walks that tree to classify a line of
 * move names. Parse keeps a stack of open rules keyed by indentation. Each rule line becomes a
 * child of the nearest less-indented rule, and a '---' line starts a new group among that parent's
 * later children. Classify splits the names into Red's and Black's moves. Starting at the root, it
 * keeps descending into the child whose conditions all hold and were met earliest. It answers the
 * code of the first rule none of whose children hold.
 */
#include "EccoRules.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace dv {

namespace {

enum TSide : int { sRed = 0, sBlack = 1 };

// One condition of a rule: see the rules file for the forms.
struct TCondition {
    QStringList names; // any one of them
    int side = sRed;
    int window = TEccoRules::MovesPerSide;
    int count = 1; // occurrences needed
    bool negated = false;
    QStringList before; // the move must come before any of these
    int beforeSide = sRed;
};

using TSideMoves = std::array<QStringList, 2>;

constexpr int NotHeld = -1;

// Every move name ends in its target number: Chinese numerals for Red,
// full-width digits for Black.
int sideOfName(const QString& name)
{
    // A name that is not four characters long, or ends in neither numeral set, has no side;
    // readNames then refuses it.
    if (name.size() != 4)
        return -1;
    const QChar last = name.back();
    if (QStringView(u"一二三四五六七八九").contains(last))
        return sRed;
    if (last >= QChar(u'１') && last <= QChar(u'９'))
        return sBlack;
    return -1;
}

// 1-based ply of the count-th move among `names` in the first `window` moves
// of `side`; NotHeld when there are fewer.
int plyOf(const TSideMoves& moves, int side, const QStringList& names, int window, int count)
{
    const QStringList& own = moves[std::size_t(side)];
    const int n = std::min(window, int(own.size()));
    int found = 0;
    for (int i = 0; i < n; ++i)
        if (names.contains(own[i]) && ++found == count)
            return 2 * i + side + 1;
    return NotHeld;
}

// The ply by which the condition was met (0 for one met by an absence), or
// NotHeld.
int heldAt(const TCondition& c, const TSideMoves& moves)
{
    const int ply = plyOf(moves, c.side, c.names, c.window, c.count);
    bool held = ply != NotHeld;
    // An ordering condition holds only if the matched move comes strictly before the first of the
    // other moves, or if none of them occurs in that side's first MovesPerSide moves.
    if (held && !c.before.isEmpty()) {
        const int other = plyOf(moves, c.beforeSide, c.before, TEccoRules::MovesPerSide, 1);
        held = other == NotHeld || ply < other;
    }
    // A negated condition is met at ply 0 so it never delays its rule. A plain condition returns
    // its ply so that rules can be ranked by how early they were met.
    if (c.negated)
        return held ? NotHeld : 0;
    return held ? ply : NotHeld;
}

// Reads "a|b|c" into names of one side; false with `error` set otherwise.
bool readNames(const QString& text, QStringList& names, int& side, QString& error)
{
    // An empty text splits into one empty name, which sideOfName refuses.
    names = text.split(QLatin1Char('|'));
    side = -1;
    for (const QString& name : names) {
        const int s = sideOfName(name);
        if (s < 0) {
            error = QStringLiteral("'%1' is not a move name").arg(name);
            return false;
        }
        if (side >= 0 && s != side) {
            error = QStringLiteral("'%1' mixes Red's and Black's moves").arg(text);
            return false;
        }
        side = s;
    }
    return true;
}

bool readCondition(QString token, TCondition& c, QString& error)
{
    if (token.startsWith(QLatin1Char('!'))) {
        c.negated = true;
        token.remove(0, 1);
    }
    // The form is [!]names[@window][<names]. A leading '!' negates the whole condition, ordering
    // included.
    const QStringList parts = token.split(QLatin1Char('<'));
    if (parts.size() > 2) {
        error = QStringLiteral("'%1' has more than one '<'").arg(token);
        return false;
    }
    if (parts.size() == 2 && !readNames(parts[1], c.before, c.beforeSide, error))
        return false;
    QString played = parts[0];
    const qsizetype at = played.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        bool ok = false;
        // The window counts the side's own moves: '@3' looks at its first three.
        c.window = played.mid(at + 1).toInt(&ok);
        if (!ok || c.window < 1 || c.window > TEccoRules::MovesPerSide) {
            error = QStringLiteral("'%1' needs a number of moves from 1 to %2 after '@'")
                        .arg(token)
                        .arg(TEccoRules::MovesPerSide);
            return false;
        }
        played.truncate(at);
    }
    return readNames(played, c.names, c.side, error);
}

} // namespace

struct TEccoRules::TRule {
    QString code;
    std::vector<TCondition> conditions;
    int group = 0; // rules below one rule are tried group by group
    std::vector<std::unique_ptr<TRule>> children;
    // While reading: the line's indentation and the group a next child joins.
    int indent = -1;
    int openGroup = 0;
};

TEccoRules::TEccoRules() : m_root(std::make_unique<TRule>()) {}
TEccoRules::~TEccoRules() = default;
TEccoRules::TEccoRules(TEccoRules&&) noexcept = default;
TEccoRules& TEccoRules::operator=(TEccoRules&&) noexcept = default;

bool TEccoRules::Parse(const QString& text)
{
    static const QRegularExpression codePattern(QStringLiteral("^[A-E][0-9][0-9]$"));
    auto root = std::make_unique<TRule>();
    // This is the stack of rules a deeper line may still join. The root has indent -1, so it is
    // never popped.
    std::vector<TRule*> open{root.get()};
    QString version;
    m_error.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        auto fail = [&](const QString& why) {
            m_error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
            return false;
        };
        QString line = lines[n];
        // Text from '#' onward is ignored, and a line that is blank after that is skipped.
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0)
            line.truncate(hash);
        if (line.trimmed().isEmpty())
            continue;
        int indent = 0;
        while (indent < line.size() && line[indent] == QLatin1Char(' '))
            ++indent;
        // Indentation is measured in spaces, so a tab or other whitespace after the leading spaces
        // is refused.
        if (line[indent].isSpace())
            return fail(QStringLiteral("indent with spaces only"));
        const QStringList tokens = line.simplified().split(QLatin1Char(' '));
        if (tokens[0] == QLatin1String("version")) {
            version = tokens.mid(1).join(QLatin1Char(' '));
            continue;
        }
        // Rules at the same or deeper indentation are popped, so equal indentation makes siblings
        // and the parent is the nearest rule indented less.
        while (open.back()->indent >= indent)
            open.pop_back();
        TRule& parent = *open.back();
        if (tokens[0] == QLatin1String("---")) {
            if (tokens.size() > 1)
                return fail(QStringLiteral("'---' stands alone"));
            // '---' raises the group number of the parent found by this line's indentation, so
            // that parent's later children form the next group.
            ++parent.openGroup;
            continue;
        }
        if (!codePattern.match(tokens[0]).hasMatch())
            return fail(QStringLiteral("'%1' is not an ECCO code").arg(tokens[0]));
        auto rule = std::make_unique<TRule>();
        rule->code = tokens[0];
        rule->indent = indent;
        rule->group = parent.openGroup;
        for (qsizetype t = 1; t < tokens.size(); ++t) {
            TCondition c;
            QString why;
            if (!readCondition(tokens[t], c, why))
                return fail(why);
            // count is how often this exact token appears among tokens 1..t. In a rule with the
            // same token twice, the first needs one occurrence and the second needs two.
            c.count = int(std::count(tokens.begin() + 1, tokens.begin() + t + 1, tokens[t]));
            rule->conditions.push_back(c);
        }
        open.push_back(rule.get());
        parent.children.push_back(std::move(rule));
    }
    // The new tree and version replace the old ones only after every line has read. A failed parse
    // returns before this and leaves both untouched.
    m_root = std::move(root);
    m_version = version;
    return true;
}

bool TEccoRules::IsEmpty() const
{
    return m_root->children.empty();
}

QStringList TEccoRules::Codes() const
{
    QStringList codes;
    // This is a depth-first walk in file order. A code used by several rules is listed once, at
    // its first appearance.
    auto collect = [&](auto& self, const TRule& rule) -> void {
        for (const auto& child : rule.children) {
            if (!codes.contains(child->code))
                codes << child->code;
            self(self, *child);
        }
    };
    collect(collect, *m_root);
    return codes;
}

QString TEccoRules::Classify(const QStringList& names) const
{
    TSideMoves moves;
    // Names alternate Red, Black from ply 1, so even indices go to Red. Names beyond 2 ×
    // MovesPerSide are dropped.
    for (qsizetype i = 0; i < names.size() && i < 2 * MovesPerSide; ++i)
        moves[std::size_t(i % 2)] << names[i];
    const TRule* rule = m_root.get();
    for (;;) {
        const TRule* best = nullptr;
        int bestPly = 0;
        for (const auto& child : rule->children) {
            // Once a child holds, children of later groups are not tried. Within a group the
            // earliest-met child wins, and on a tie the first one wins.
            if (best && child->group != best->group)
                break;
            int ply = 0;
            bool held = true;
            for (const TCondition& c : child->conditions) {
                const int at = heldAt(c, moves);
                if (at == NotHeld) {
                    held = false;
                    break;
                }
                // A rule counts as met at the ply of its latest-met condition.
                ply = std::max(ply, at);
            }
            if (held && (!best || ply < bestPly)) {
                best = child.get();
                bestPly = ply;
            }
        }
        // When no child holds, the current rule's code is the answer; at the root that code is
        // empty.
        if (!best)
            return rule->code;
        rule = best;
    }
}

} // namespace dv
