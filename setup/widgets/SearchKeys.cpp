/*
 * Only a keypress without Control, Alt or Meta for which searchTextForKey gives non-empty text is
 * taken: the box gets the focus and that text, with the cursor at its end.
 */
#include "setup/widgets/SearchKeys.h"

#include "data/RecordSearch.h"

#include <QKeyEvent>
#include <QLineEdit>

bool startSearchWithKey(QKeyEvent *key, QLineEdit *searchBox)
{
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString text = plain ? searchTextForKey(key->text()) : QString();
    if (text.isEmpty())
        return false;
    searchBox->setFocus();
    searchBox->setText(text);
    searchBox->setCursorPosition(int(text.size()));
    return true;
}
