#pragma once

#include "catalog/SearchData.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace dv {

// The search page's criteria controls other than the board and the scope:
// record types, results, the three comparison modes, the side to move,
// "结果累加", the players, the opening code, the text and the move limit.
class TSearchCriteriaBox : public QWidget {
    Q_OBJECT

public:
    explicit TSearchCriteriaBox(QWidget* parent = nullptr);

    // Every field but `board`, `files` and `cumulative`.
    void Read(TDVASearchData& criteria) const;
    void Show(const TDVASearchData& criteria);

    QCheckBox& TypeBox(int i) const { return *m_type[i]; }
    QCheckBox& ResultBox(int i) const { return *m_result[i]; }
    QCheckBox& IgnoreOther() const { return *m_ignoreOther; }
    QCheckBox& OnlyInit() const { return *m_onlyInit; }
    QCheckBox& PieceOnly() const { return *m_pieceOnly; }
    QComboBox& MoveColor() const { return *m_moveColor; }
    QCheckBox& Cumulative() const { return *m_cumulative; }
    QLineEdit& Red() const { return *m_red; }
    QLineEdit& Black() const { return *m_black; }
    QLineEdit& Ecco() const { return *m_ecco; }
    QToolButton& EccoPicker() const { return *m_eccoPicker; }
    QLineEdit& Content() const { return *m_content; }
    QCheckBox& RegExpr() const { return *m_regExpr; }
    QSpinBox& Step() const { return *m_step; }
    QComboBox& StepDirection() const { return *m_stepDirection; }

private:
    QCheckBox* m_type[4];
    QCheckBox* m_result[5];
    QCheckBox* m_ignoreOther;
    QCheckBox* m_onlyInit;
    QCheckBox* m_pieceOnly;
    QComboBox* m_moveColor;
    QCheckBox* m_cumulative;
    QLineEdit* m_red;
    QLineEdit* m_black;
    QLineEdit* m_ecco;
    QToolButton* m_eccoPicker;
    QLineEdit* m_content;
    QCheckBox* m_regExpr;
    QSpinBox* m_step;
    QComboBox* m_stepDirection;
};

} // namespace dv
