#pragma once

#include "platform/keyrepeats.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <chrono>

class QAbstractButton;
class QKeyEvent;
class QWidget;

/**
 * Keeps keys meant for another window away from a box that comes up while the user types there. The box never
 * takes a key whose press began before it appeared (it sees only the repeats and the release), and, when it is
 * given a settling time, it takes no key at all until the keyboard has been quiet for that long since it
 * appeared: every key it refuses meanwhile starts the wait again, so a user still typing cannot dismiss it.
 * While it waits its buttons are disabled, with a description that says why, so that the user sees, and a screen
 * reader says, that the box does not take keys yet; once they are enabled the default button has the focus again.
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
    bool holding() const;
    void hold();
    void release();

    QWidget& m_box;
    const KeyRepeats m_repeats;
    /** Runs while the box waits for the keyboard to be quiet. */
    QTimer m_settling;
    QList<QPointer<QAbstractButton>> m_buttons;
    /** The widget that had the focus before the buttons were disabled. */
    QPointer<QWidget> m_focusBefore;
    /** The keys whose press the box took, until their release. */
    QSet<int> m_down;
};
