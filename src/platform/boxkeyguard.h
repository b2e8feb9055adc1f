#pragma once

#include "platform/keyrepeats.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QSet>
#include <chrono>

class QKeyEvent;
class QWidget;

/**
 * Keeps keys meant for another window away from a box that comes up while the user types there. The box never
 * takes a key whose press began before it appeared (it sees only the repeats and the release), and, when it is
 * given a settling time, it takes no key at all until the keyboard has been quiet for that long since it
 * appeared: every key it refuses meanwhile starts the wait again, so a user still typing cannot dismiss it.
 */
class BoxKeyGuard final : public QObject
{
public:
    BoxKeyGuard(QWidget& box, std::chrono::milliseconds settling);
    ~BoxKeyGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inBox(QObject* watched) const;
    bool refuses(const QKeyEvent& key) const;
    void startSettling();

    QWidget& m_box;
    const KeyRepeats m_repeats;
    const std::chrono::milliseconds m_settling;
    QDeadlineTimer m_settled;
    /** The keys whose press the box took, until their release. */
    QSet<int> m_down;
};
