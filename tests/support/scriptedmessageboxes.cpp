/*
 * Plays a script of expected boxes against those the program shows. expect and expectAnyOrder
 * queue entries, show uses them up from the front and notes each mismatch, and report lists the
 * mismatches followed by whatever is still queued. A mismatch never stops the run, so the test
 * must check the outcome at its end.
 */
#include "support/scriptedmessageboxes.h"

void ScriptedMessageBoxes::expect(const BoxRequest& request, BoxAnswer answer, std::function<void()> whileOpen)
{
    m_script.append({request, answer, std::move(whileOpen), {}});
}

void ScriptedMessageBoxes::expectAnyOrder(const QList<BoxRequest>& requests)
{
    // An empty group must not be queued: show tells groups by a non-empty anyOrder and would take
    // it for a single blank box.
    if (!requests.isEmpty())
        m_script.append({BoxRequest{}, BoxAnswer::Ok, {}, requests});
}

BoxAnswer ScriptedMessageBoxes::unchanging(const BoxRequest& request)
{
    switch (request.buttons) {
    case BoxButtons::Ok:
        return BoxAnswer::Ok;
    case BoxButtons::OkCancel:
        return BoxAnswer::Cancel;
    case BoxButtons::YesNo:
        return BoxAnswer::No;
    }
    return BoxAnswer::Ok;
}

BoxAnswer ScriptedMessageBoxes::show(const BoxRequest& request)
{
    m_shown.append(request);
    if (m_script.isEmpty()) {
        m_problems << QStringLiteral("unexpected box: ") + describe(request);
        return unchanging(request);
    }
    if (!m_script.first().anyOrder.isEmpty()) {
        QList<BoxRequest>& group = m_script.first().anyOrder;
        // Removes one match only, so a box expected twice must be listed twice. A box that doesn't
        // match leaves the group waiting.
        if (!group.removeOne(request))
            m_problems << QStringLiteral("box not among those expected now: ") + describe(request);
        if (group.isEmpty())
            m_script.removeFirst();
        return unchanging(request);
    }
    // Taken off the script before whileOpen runs, so a box shown meanwhile is matched against the
    // next entry. A wrong box uses up the entry as well and still gets its scripted answer.
    const Scripted next = m_script.takeFirst();
    if (!(next.request == request))
        m_problems
            << QStringLiteral("expected box: %1\n     got box: %2").arg(describe(next.request), describe(request));
    if (next.whileOpen)
        next.whileOpen();
    return next.answer;
}

QString ScriptedMessageBoxes::report() const
{
    QStringList lines = m_problems;
    for (const Scripted& missing : m_script) {
        if (missing.anyOrder.isEmpty())
            lines << QStringLiteral("expected box never shown: ") + describe(missing.request);
        for (const BoxRequest& request : missing.anyOrder)
            lines << QStringLiteral("expected box never shown: ") + describe(request);
    }
    return lines.join(QLatin1Char('\n'));
}

void ScriptedMessageBoxes::clear()
{
    m_script.clear();
    m_shown.clear();
    m_problems.clear();
}

BoxRequest box(const QString& text, const QString& title, BoxIcon icon, BoxButtons buttons, int defaultButton)
{
    BoxRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return request;
}

BoxRequest reminder(const QString& text, const QString& title)
{
    BoxRequest request = box(text, title);
    request.setForeground = true;
    request.rightToLeftReading = true;
    return request;
}
