#include "platform/qtmessageboxes.h"

#include "platform/appicon.h"
#include "platform/boxkeyguard.h"
#include "platform/keepabove.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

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

/** The room a box has for its text on the screen: the screen's height, less the rest of the box and what the
    desktop adds around it. */
int roomForText(QGridLayout& grid, QLabel& label)
{
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QWIDGETSIZE_MAX;
    // The rest of the box without the text: a layout's sizes stop at QLAYOUTSIZE_MAX, a long text's does not.
    const bool shown = !label.isHidden();
    label.hide();
    grid.invalidate();
    const int rest = grid.totalMinimumSize().height();
    label.setVisible(shown);
    grid.invalidate();
    return screen->availableGeometry().height() * 4 / 5 - rest;
}

/**
 * A text taller than the screen scrolls inside the box, so that the whole box and its buttons stay in sight. It
 * goes into a read-only text view, which lays out only the lines in sight: a label lays out all of its text at
 * every size question and every paint, seconds for a report that names a hundred thousand files.
 */
void fitOnScreen(QMessageBox& box, const QString& text)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int index = grid && label ? grid->indexOf(label) : -1;
    if (index < 0) {
        box.setText(text);
        return;
    }
    // Measured by its lines, before the label is given it: laying it out would take as long as showing it.
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    const QFontMetrics metrics = label->fontMetrics();
    const int room = roomForText(*grid, *label);
    if (lines * qint64(metrics.lineSpacing()) <= room) {
        box.setText(text);
        return;
    }
    // The box's label keeps the text, hidden, for Ctrl+C and for QMessageBox's own sizing; as plain text without
    // a way to select it, it is not laid out.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    box.setText(text);
    label->hide();
    auto* view = new QPlainTextEdit(&box);
    view->setObjectName(QStringLiteral("tocsin_msgbox_text"));
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->viewport()->setBackgroundRole(QPalette::Window);
    view->viewport()->setAutoFillBackground(false);
    view->setPlainText(text);
    view->setFixedHeight(room);
    // As wide as the longest lines, measured among the longest by their characters; a longer one wraps.
    QList<QStringView> longest;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (longest.size() < 32 || line.size() > longest.constLast().size()) {
            longest.insert(std::upper_bound(longest.begin(), longest.end(), line,
                                            [](QStringView a, QStringView b) { return a.size() > b.size(); }),
                           line);
            if (longest.size() > 32)
                longest.removeLast();
        }
    }
    int widest = 0;
    for (const QStringView line : std::as_const(longest))
        widest = qMax(widest, metrics.horizontalAdvance(line.toString()));
    const int margins = int(2 * view->document()->documentMargin()) + view->contentsMargins().left() +
                        view->contentsMargins().right() + view->verticalScrollBar()->sizeHint().width();
    view->setMinimumWidth(qMin(widest + margins + metrics.averageCharWidth(), 4 * room));
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(view, row, column, rowSpan, columnSpan);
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
            // Where the desktop keeps the keys for the window in use, its taskbar marks the box instead.
            QApplication::alert(&box);
        });
        keepAboveOtherPrograms(box);
    }
    const BoxKeyGuard guard(box, unbidden ? m_settling : std::chrono::milliseconds::zero());
    // Wide enough for the desktop to show the whole title above a short text.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleWidth = QFontMetrics(box.font()).horizontalAdvance(request.title) * 5 / 4 + 120;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    fitOnScreen(box, QString(request.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    box.exec();
    return answerFor(box.standardButton(box.clickedButton()), request.buttons);
}
