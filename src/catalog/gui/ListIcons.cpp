/*
 * Draws the picture of a tree or list row by reading an integer from the model role given at
 * construction and mapping it to a standard style icon. Rows without that role keep their normal
 * decoration.
 */
#include "ListIcons.h"

#include <QApplication>
#include <QStyle>

namespace dv {

TStatePictureDelegate::TStatePictureDelegate(int role, QObject* parent) : QStyledItemDelegate(parent), m_role(role) {}

QIcon TStatePictureDelegate::PictureFor(int picture)
{
    const QStyle& style = *QApplication::style();
    switch (picture) {
    case 0: return style.standardIcon(QStyle::SP_DriveHDIcon);
    case 1: return style.standardIcon(QStyle::SP_DirIcon);
    case 2: return style.standardIcon(QStyle::SP_FileDialogDetailedView);
    case 3: return style.standardIcon(QStyle::SP_FileIcon);
    // Any other number gives a null icon.
    default: return {};
    }
}

void TStatePictureDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant picture = index.data(m_role);
    // Without the role, nothing is overridden.
    if (!picture.isValid())
        return;
    option->icon = PictureFor(picture.toInt());
    option->features |= QStyleOptionViewItem::HasDecoration;
}

} // namespace dv
