#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dv {

// The opening classification as data: a tree of rules, each an ECCO code
// with the moves a game must have played to get it (the syntax is described
// at the top of the shipped rules file, Datas/ecco-rules.txt). The matcher
// only compares move names; which moves are looked at and how they are
// named is EccoLine's business.
class TEccoRules {
public:
    // Moves of each side looked at: the first 20 plies.
    static constexpr int MovesPerSide = 10;

    TEccoRules();
    ~TEccoRules();
    TEccoRules(TEccoRules&&) noexcept;
    TEccoRules& operator=(TEccoRules&&) noexcept;

    // Reads the rules text. On a line that does not read the answer is false,
    // Error() names the line and the rules stay empty.
    bool Parse(const QString& text);
    QString Error() const { return m_error; }
    bool IsEmpty() const;
    // The text of the "version" line; empty when there is none.
    QString Version() const { return m_version; }
    // Every code the rules can answer, in the order of the file.
    QStringList Codes() const;

    // The code ("C65") of the last rule the line satisfies along the tree;
    // empty when no rule holds. `names` are the line's move names in order,
    // Red's first (EccoMoveNames); only the first MovesPerSide of each side
    // count.
    QString Classify(const QStringList& names) const;

private:
    struct TRule;

    std::unique_ptr<TRule> m_root;
    QString m_error;
    QString m_version;
};

} // namespace dv
