#pragma once

#include "common/messageboxes.h"

#include <QList>
#include <QStringList>
#include <functional>

/**
 * Message boxes for tests: every box must have been expected, in order, with its exact text, title, icon and
 * buttons. An unexpected box is recorded as a problem and answered with the reply that changes nothing, so a
 * test fails instead of blocking.
 */
class ScriptedMessageBoxes final : public MessageBoxes
{
public:
    /** The next box: what it must look like, the answer, and what happens while it is open. */
    void expect(const BoxRequest& request, BoxAnswer answer = BoxAnswer::Ok, std::function<void()> whileOpen = {});
    /** The next boxes, in any order (a scan follows the folder's own order); each is answered with the reply
        that changes nothing. */
    void expectAnyOrder(const QList<BoxRequest>& requests);
    BoxAnswer show(const BoxRequest& request) override;

    const QList<BoxRequest>& shown() const { return m_shown; }
    /** True when every expected box came, in order and as expected, and no other. */
    bool clean() const { return m_problems.isEmpty() && m_script.isEmpty(); }
    /** What went wrong, for the failure message. */
    QString report() const;
    void clear();

private:
    struct Scripted
    {
        BoxRequest request;
        BoxAnswer answer;
        std::function<void()> whileOpen;
        /** Set for a group of boxes expected in any order; request and answer are then unused. */
        QList<BoxRequest> anyOrder;
    };
    static BoxAnswer unchanging(const BoxRequest& request);
    QList<Scripted> m_script;
    QList<BoxRequest> m_shown;
    QStringList m_problems;
};

/** A box with the given fields; the rest as most of Tocsin's boxes are. */
BoxRequest box(const QString& text, const QString& title, BoxIcon icon = BoxIcon::None,
               BoxButtons buttons = BoxButtons::Ok, int defaultButton = 1);
/** A reminder box: foreground and right-to-left reading, OK only, no icon. */
BoxRequest reminder(const QString& text, const QString& title);

#define VERIFY_BOXES(boxes) QVERIFY2((boxes).clean(), qPrintable((boxes).report()))
