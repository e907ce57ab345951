#pragma once

#include <QStyledItemDelegate>

namespace dv {

// Draws the picture of a row of the library page's tree and lists from the
// number a role of the model gives: 0 the root, 1 a folder, 2 a library,
// 3 a record.
class TStatePictureDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TStatePictureDelegate(int role, QObject* parent = nullptr);

    static QIcon PictureFor(int picture);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_role;
};

} // namespace dv
