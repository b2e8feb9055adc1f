#include "qtmessageboxes.h"

#include "appicon.h"
#include "boxkeyguard.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {
QMessageBox::Icon qtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None:
        return QMessageBox::NoIcon;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QList<QMessageBox::StandardButton> qtButtons(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::Ok:
        return {QMessageBox::Ok};
    case BoxButtons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case BoxButtons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    }
    return {QMessageBox::Ok};
}

BoxAnswer answerFor(QMessageBox::StandardButton button, BoxButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return BoxAnswer::Ok;
    case QMessageBox::Yes:
        return BoxAnswer::Yes;
    case QMessageBox::No:
        return BoxAnswer::No;
    case QMessageBox::Cancel:
        return BoxAnswer::Cancel;
    default:
        break;
    }
    // Closed without a button: the answer that changes nothing.
    return buttons == BoxButtons::YesNo ? BoxAnswer::No
                                        : (buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel);
}

/** A text taller than the screen scrolls inside the box, so that the whole box and its buttons stay in sight. */
void fitOnScreen(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int index = grid && label ? grid->indexOf(label) : -1;
    if (!screen || index < 0)
        return;
    const int textHeight = label->sizeHint().height();
    const int rest = grid->totalMinimumSize().height() - label->minimumSizeHint().height();
    // Room is left for the window's frame and title, which the desktop adds.
    const int room = screen->availableGeometry().height() * 4 / 5 - rest;
    if (textHeight <= room)
        return;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto* scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    scroll->setFixedHeight(room);
    scroll->setMinimumWidth(label->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    grid->addWidget(scroll, row, column, rowSpan, columnSpan);
}
} // namespace

QtMessageBoxes::QtMessageBoxes(std::chrono::milliseconds settling) : m_settling(settling) {}

BoxAnswer QtMessageBoxes::show(const BoxRequest& request)
{
    // With none of Tocsin's windows in use, the keys now being typed are meant for another program.
    const bool unbidden = request.setForeground || !QApplication::activeWindow();
    QMessageBox box;
    box.setWindowIcon(AppIcon::icon());
    box.setWindowTitle(request.title);
    box.setText(QString(request.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qtIcon(request.icon));
    const auto buttons = qtButtons(request.buttons);
    for (const auto button : buttons)
        box.addButton(button);
    const int defaultIndex = qBound(0, request.defaultButton - 1, int(buttons.size()) - 1);
    box.setDefaultButton(buttons.at(defaultIndex));
    if (buttons.size() == 1)
        box.setEscapeButton(buttons.first());
    if (request.rightToLeftReading)
        box.setLayoutDirection(Qt::RightToLeft);
    if (request.setForeground) {
        // A reminder hidden behind another program's window is a reminder lost. Some desktops show a window
        // that comes unasked only behind the one in use, so it asks for the keyboard; the guard below keeps the
        // keys then still being typed for that window from answering it.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    const BoxKeyGuard guard(box, unbidden ? m_settling : std::chrono::milliseconds::zero());
    // Wide enough for the desktop to show the whole title above a short text.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleWidth = QFontMetrics(box.font()).horizontalAdvance(request.title) * 5 / 4 + 120;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    fitOnScreen(box);
    box.exec();
    return answerFor(box.standardButton(box.clickedButton()), request.buttons);
}
