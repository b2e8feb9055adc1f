/*
 * Gives a date label its spoken form and hooks it into Qt's accessibility.
 */
#include "shell/datelabel.h"

#include "common/datetext.h"
#include "shell/datelabelaccessible.h"

#include <QAccessible>

DateLabel::DateLabel(const QString& meaning, QWidget* parent) : QLabel(parent), m_meaning(meaning)
{
    // Static, so that only the first label installs the factory.
    static const bool accessible = (QAccessible::installFactory(&DateLabelAccessible::create), true);
    Q_UNUSED(accessible)
}

QString DateLabel::spokenText() const
{
    if (!DateText::toDate(text()))
        return text();
    return m_meaning + QStringLiteral(": ") + text();
}
