#include "platform/framecentring.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

namespace {
constexpr int framingChecks = 40;
constexpr int framingCheckInterval = 50;

/** Where a frame of that size stands centred; nothing once the window is no longer to be moved. */
using CentredPlace = std::function<std::optional<QPoint>(QSize frame)>;

QPoint centredIn(const QRect& area, QSize frame)
{
    return area.topLeft() + QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2);
}

void centreOnceFramed(QPointer<QWidget> window, const CentredPlace& place, int checksLeft)
{
    if (!window)
        return;
    const std::optional<QPoint> wanted = place(window->frameGeometry().size());
    if (!wanted)
        return;
    // The desktop tells the size of the frame some moments after it mapped the window.
    const bool framed = window->frameGeometry().size() != window->size();
    if (framed && window->frameGeometry().topLeft() == *wanted)
        return;
    if (framed) {
        window->move(*wanted);
    } else if (checksLeft % 10 == 0) {
        // Qt learns the frame's size only from the window's next configuration, which a desktop that framed it
        // without moving it never sends: a step down and back asks for one.
        window->move(window->pos() + QPoint(0, 1));
        window->move(window->pos() - QPoint(0, 1));
    }
    if (checksLeft > 0)
        QTimer::singleShot(framingCheckInterval, window,
                           [window, place, checksLeft] { centreOnceFramed(window, place, checksLeft - 1); });
}
} // namespace

void centreOnOwner(QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // Until the desktop has framed the dialog, its frame is taken to be as large as the owner's.
    const QSize ownerFrame = owner->frameGeometry().size() - owner->size();
    dialog.move(centredIn(owner->frameGeometry(), dialog.size() + ownerFrame));
    const CentredPlace onOwner = [dialog = QPointer<QWidget>(&dialog),
                                  owner = QPointer<const QWidget>(owner)](QSize frame) -> std::optional<QPoint> {
        if (!dialog->isVisible() || !owner)
            return std::nullopt;
        return centredIn(owner->frameGeometry(), frame);
    };
    // The first look comes once the dialog is on the screen.
    QTimer::singleShot(framingCheckInterval, &dialog, [dialog = QPointer<QWidget>(&dialog), onOwner] {
        centreOnceFramed(dialog, onOwner, framingChecks);
    });
}

void centreOnScreen(QWidget& window)
{
    const CentredPlace onScreen = [window = QPointer<QWidget>(&window)](QSize frame) -> std::optional<QPoint> {
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return window->frameGeometry().topLeft();
        return centredIn(screen->geometry(), frame);
    };
    window.move(*onScreen(window.frameGeometry().size()));
    // The desktop frames the window as it maps it, and tells the frame's size some moments later.
    if (window.frameGeometry().size() == window.size())
        centreOnceFramed(&window, onScreen, framingChecks);
}
