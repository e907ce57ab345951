#pragma once

#include "EccoClassifier.h"
#include "EccoNames.h"
#include "EccoRules.h"
#include "MoveGen.h"

#include <memory>
#include <vector>

namespace dv {

// The program's own opening classifier: the rules of Datas/ecco-rules.txt
// over the first plies of a line (EccoLine), with the names of
// Datas/ecco-codes.tsv. Immutable once built, so any thread may use it.
class TEccoRuleClassifier final : public TEccoClassifier {
public:
    TEccoRuleClassifier(TEccoRules rules, TEccoNames names);

    // The letter (or Chinese) names of a line from the start, joined with or
    // without blanks.
    std::int32_t EccoIndex(const QString& moves) const override;
    QString EccoOpening(std::int32_t code) const override;
    QString EccoVariation(std::int32_t code) const override;
    QString EccoVersion() const override;

    // The packed code of any line of moves from the start position, Red to
    // move; 0 for a line without moves.
    std::int32_t ClassifyLine(const std::vector<TMove>& moves) const;
    const TEccoNames& Names() const { return m_names; }

private:
    TEccoRules m_rules;
    TEccoNames m_names;
};

// Reads a classifier from the rules text and the names table; null, with
// `error` saying why, when either does not read or the rules answer a code
// the table does not name.
std::shared_ptr<const TEccoRuleClassifier> MakeEccoClassifier(const QString& rules, const QString& names,
                                                              QString* error = nullptr);

// The classifier built from the rules and names compiled into the program.
std::shared_ptr<const TEccoRuleClassifier> BuiltInEccoClassifier();

// The classifier of the shipped files (Datas/ecco-rules.txt and
// Datas/ecco-codes.tsv), so that edited rules take effect without a new
// build; null, with `error` set, when they are missing or do not read.
std::shared_ptr<const TEccoRuleClassifier> LoadEccoClassifier(const QString& rulesPath, const QString& namesPath,
                                                              QString* error = nullptr);

} // namespace dv
