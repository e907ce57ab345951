/*
 * Builds the rule-based opening classifier from the rules text and the names table, and answers
 * the TEccoClassifier queries with it. MakeEccoClassifier parses both inputs and checks that the
 * table names every code the rules can answer. BuiltInEccoClassifier reads the resource copies
 * once, into a function-local static shared by all callers. LoadEccoClassifier reads the files
 * from disk on each call. Classifying turns the line into move names, matches them against the
 * rule tree and packs the answered text code.
 */
#include "EccoRuleClassifier.h"

#include "Ecco.h"
#include "EccoLine.h"
#include "InternalError.h"

#include <QFile>

namespace dv {

namespace {

const QString RulesFile = QStringLiteral("ecco-rules.txt");
const QString NamesFile = QStringLiteral("ecco-codes.tsv");

bool readUtf8(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

TEccoRuleClassifier::TEccoRuleClassifier(TEccoRules rules, TEccoNames names)
    : m_rules(std::move(rules)), m_names(std::move(names))
{
}

std::int32_t TEccoRuleClassifier::EccoIndex(const QString& moves) const
{
    // Text that stops reading partway is classified on the moves read before it.
    return ClassifyLine(EccoMovesFromText(moves));
}

QString TEccoRuleClassifier::EccoOpening(std::int32_t code) const
{
    return m_names.Opening(EccoToText(code));
}

QString TEccoRuleClassifier::EccoVariation(std::int32_t code) const
{
    return m_names.Variation(EccoToText(code));
}

QString TEccoRuleClassifier::EccoVersion() const
{
    return m_rules.Version();
}

std::int32_t TEccoRuleClassifier::ClassifyLine(const std::vector<TMove>& moves) const
{
    // An empty name list, from no moves or a refused first move, returns 0 without asking the
    // rules.
    const QStringList names = EccoMoveNames(moves);
    if (names.isEmpty())
        return 0;
    // The rules answer a text code such as "C65", which TextToEcco packs into the integer form the
    // interface uses.
    return TextToEcco(m_rules.Classify(names));
}

std::shared_ptr<const TEccoRuleClassifier> MakeEccoClassifier(const QString& rules, const QString& names,
                                                              QString* error)
{
    TEccoRules r;
    if (!r.Parse(rules)) {
        setError(error, QStringLiteral("%1, %2").arg(RulesFile, r.Error()));
        return nullptr;
    }
    TEccoNames n;
    if (!n.Parse(names)) {
        setError(error, QStringLiteral("%1, %2").arg(NamesFile, n.Error()));
        return nullptr;
    }
    // The codes are checked in rule-file order, so the error names the first unnamed code.
    for (const QString& code : r.Codes())
        if (!n.Contains(code)) {
            setError(error, QStringLiteral("%1 answers %2, which %3 does not name").arg(RulesFile, code, NamesFile));
            return nullptr;
        }
    return std::make_shared<TEccoRuleClassifier>(std::move(r), std::move(n));
}

std::shared_ptr<const TEccoRuleClassifier> BuiltInEccoClassifier()
{
    // The lambda runs once, on first call. Later calls share the same immutable instance.
    static const std::shared_ptr<const TEccoRuleClassifier> builtIn = [] {
        QString rules, names, error;
        readUtf8(QStringLiteral(":/ecco/") + RulesFile, rules);
        readUtf8(QStringLiteral(":/ecco/") + NamesFile, names);
        auto classifier = MakeEccoClassifier(rules, names, &error);
        // The compiled-in data is checked by the tests; broken, it is a build fault.
        DV_ASSERT(classifier != nullptr);
        return classifier;
    }();
    return builtIn;
}

std::shared_ptr<const TEccoRuleClassifier> LoadEccoClassifier(const QString& rulesPath, const QString& namesPath,
                                                              QString* error)
{
    QString rules, names;
    // Both paths are read before anything is parsed. The first unreadable path ends the call, and
    // the error names it.
    for (const auto& [path, text] : {std::pair{rulesPath, &rules}, std::pair{namesPath, &names}})
        if (!readUtf8(path, *text)) {
            setError(error, QStringLiteral("%1 cannot be read").arg(path));
            return nullptr;
        }
    return MakeEccoClassifier(rules, names, error);
}

} // namespace dv
