/*
 * Splits hints into tool tip and status text, and for the traditional interface rewrites a
 * window's texts through ToInterfaceVocabulary. ConvertWindowTexts converts the window itself,
 * then every descendant widget and every action found by findChildren, which searches recursively,
 * and then puts the interface font first. convertWidget tests each widget kind with qobject_cast
 * and converts each matching text, skipping texts that are empty.
 */
#include "WindowTexts.h"

#include "app/InterfaceLanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace dv {

namespace {

// The split is at the first bar only. "Open|Open a record" gives "Open" and "Open a record";
// "A|B|C" gives "A" and "B|C"; with no bar both parts are the whole hint.
void splitHint(const QString& hint, QString& shortText, QString& longText)
{
    const qsizetype bar = hint.indexOf(u'|');
    shortText = bar < 0 ? hint : hint.left(bar);
    longText = bar < 0 ? hint : hint.mid(bar + 1);
}

template <class Get, class Set>
void convert(TLanguage language, Get get, Set set)
{
    // Empty texts are skipped, so unset tips and titles stay empty and the converter is never
    // called for them.
    const QString text = get();
    if (!text.isEmpty())
        set(ToInterfaceVocabulary(language, text));
}

void convertWidget(QWidget& w, TLanguage language)
{
    convert(language, [&] { return w.toolTip(); }, [&](const QString& t) { w.setToolTip(t); });
    convert(language, [&] { return w.statusTip(); }, [&](const QString& t) { w.setStatusTip(t); });
    convert(language, [&] { return w.windowTitle(); }, [&](const QString& t) { w.setWindowTitle(t); });
    if (auto* button = qobject_cast<QAbstractButton*>(&w))
        convert(language, [&] { return button->text(); }, [&](const QString& t) { button->setText(t); });
    if (auto* label = qobject_cast<QLabel*>(&w))
        convert(language, [&] { return label->text(); }, [&](const QString& t) { label->setText(t); });
    if (auto* box = qobject_cast<QGroupBox*>(&w))
        convert(language, [&] { return box->title(); }, [&](const QString& t) { box->setTitle(t); });
    if (auto* menu = qobject_cast<QMenu*>(&w))
        convert(language, [&] { return menu->title(); }, [&](const QString& t) { menu->setTitle(t); });
    // The contents of edit fields are converted as well, which is why ConvertWindowTexts must run
    // before user values are loaded.
    if (auto* edit = qobject_cast<QLineEdit*>(&w))
        convert(language, [&] { return edit->text(); }, [&](const QString& t) { edit->setText(t); });
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&w))
        convert(language, [&] { return memo->toPlainText(); }, [&](const QString& t) { memo->setPlainText(t); });
    if (auto* tabs = qobject_cast<QTabWidget*>(&w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            convert(language, [&] { return tabs->tabText(i); }, [&](const QString& t) { tabs->setTabText(i, t); });
            convert(language, [&] { return tabs->tabToolTip(i); }, [&](const QString& t) { tabs->setTabToolTip(i, t); });
        }
    }
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
        for (int i = 0; i < combo->count(); ++i)
            convert(language, [&] { return combo->itemText(i); }, [&](const QString& t) { combo->setItemText(i, t); });
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(&w)) {
        QTreeWidgetItem* header = tree->headerItem();
        // The header item can be null, so the loop checks it before reading its column count.
        for (int i = 0; header && i < header->columnCount(); ++i)
            convert(language, [&] { return header->text(i); }, [&](const QString& t) { header->setText(i, t); });
    }
    if (auto* table = qobject_cast<QTableWidget*>(&w)) {
        // Only columns that have a header item are converted.
        for (int i = 0; i < table->columnCount(); ++i)
            if (QTableWidgetItem* item = table->horizontalHeaderItem(i))
                convert(language, [&] { return item->text(); }, [&](const QString& t) { item->setText(t); });
    }
}

void convertAction(QAction& a, TLanguage language)
{
    convert(language, [&] { return a.text(); }, [&](const QString& t) { a.setText(t); });
    convert(language, [&] { return a.toolTip(); }, [&](const QString& t) { a.setToolTip(t); });
    convert(language, [&] { return a.statusTip(); }, [&](const QString& t) { a.setStatusTip(t); });
}

} // namespace

void SetHint(QAction& action, const QString& hint)
{
    QString shortText, longText;
    splitHint(hint, shortText, longText);
    action.setToolTip(shortText);
    action.setStatusTip(longText);
}

void SetHint(QWidget& widget, const QString& hint)
{
    QString shortText, longText;
    splitHint(hint, shortText, longText);
    widget.setToolTip(shortText);
    widget.setStatusTip(longText);
}

void ConvertWindowTexts(QWidget& window, TLanguage language)
{
    // The simplified interface returns before anything is changed, including the font.
    if (language != lgTraditional)
        return;
    convertWidget(window, language);
    for (QWidget* child : window.findChildren<QWidget*>())
        convertWidget(*child, language);
    for (QAction* action : window.findChildren<QAction*>())
        convertAction(*action, language);
    // The interface font first; the present families stay behind it for the
    // systems that do not have it.
    QFont font = window.font();
    QStringList families = font.families();
    // Some fonts report no family list, so the single family is kept as the fallback behind the
    // interface font.
    if (families.isEmpty())
        families << font.family();
    families.prepend(InterfaceFontName(language));
    font.setFamilies(families);
    window.setFont(font);
}

} // namespace dv
