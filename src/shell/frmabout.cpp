/*
 * Builds a fixed-size dialog from coordinates in twips and turns a plain label into a link. The
 * constructor places the labels and the button, and puts the dialog's own event filter on the link
 * label. A left-button release there goes through eventFilter to openHomePage, which hands the
 * address to the opener and closes the dialog. The two dividing lines are no widgets: paintEvent
 * draws them at each repaint.
 */
#include "shell/frmabout.h"

#include "common/urlopener.h"
#include "platform/readabletext.h"
#include "platform/twips.h"
#include "version.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int labelLeft = 360;

// The size is measured once, in the font inherited from parent, so parent's font must be set
// before the call. A label given another font afterwards needs its size set again, as the title
// and version are. A top of 345 twips lands at pixel 23.
QLabel* label(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(QLatin1String(name));
    widget->move(Twips::toPixels(labelLeft), Twips::toPixels(top));
    widget->adjustSize();
    return widget;
}

QFont sized(double points, bool bold)
{
    QFont font = Twips::interfaceFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
} // namespace

frmabout::frmabout(QWidget* mainWindow, UrlOpener& urlOpener)
    : QDialog(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_urlOpener(urlOpener)
{
    setObjectName(QStringLiteral("frmabout"));
    setWindowTitle(QStringLiteral("About"));
    setFont(Twips::interfaceFont());
    setFixedSize(Twips::toPixels(3300), Twips::toPixels(4395));

    auto* title = label(this, "lblprogtitle", QLatin1String(tocsin::programTitle), 345);
    title->setFont(sized(13.5, false));
    title->setFixedSize(Twips::toPixels(3675), Twips::toPixels(330));
    m_lblversion = label(this, "lblversion", versionLine(), 675);
    m_lblversion->setFont(sized(9.75, true));
    m_lblversion->setFixedSize(Twips::toPixels(3675), Twips::toPixels(195) + 2);
    label(this, "lbltext1", QStringLiteral("This program is free of charge:"), 1695);
    label(this, "lbltext2", QStringLiteral("use it and pass it on freely."), 1890);
    label(this, "lbltext3", QStringLiteral("Play and enjoy!"), 2085);
    label(this, "lbltext4", QStringLiteral("For updates and other freeware,"), 2700);
    label(this, "lbltext5", QStringLiteral("Visit my homepage at"), 2895);
    m_lblurl = label(this, "lblurl", homePage, 3105);
    ReadableText::keep(*m_lblurl, QPalette::WindowText, QPalette::Window, QColor(0, 0, 192));
    m_lblurl->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the release is caught here; m_lblurl must be set by now, as
    // eventFilter compares against it.
    m_lblurl->installEventFilter(this);

    m_cmdok = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdok->setObjectName(QStringLiteral("cmdok"));
    m_cmdok->setGeometry(Twips::rect(855, 3600, 1590, 390));
    connect(m_cmdok, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmabout::versionLine()
{
    return QStringLiteral("Version ") + tocsin::versionText();
}

void frmabout::openHomePage()
{
    // Only a window in sight is minimised: showing one that waits hidden in the tray would bring it up.
    if (m_mainWindow && m_mainWindow->isVisible())
        m_mainWindow->showMinimized();
    m_urlOpener.open(homePage);
    close();
}

void frmabout::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that the lines end up on top.
    QDialog::paintEvent(event);
    QPainter painter(this);
    const int left = Twips::toPixels(labelLeft);
    const int right = Twips::toPixels(2985);
    for (const int top : {1545, 2415}) {
        const int y = Twips::toPixels(top);
        painter.setPen(QColor(64, 0, 64));
        painter.drawLine(left, y, right, y);
        // drawLine includes both end points: from 24 to 199 is 176 pixels, hence the + 1. The
        // light band fills the two rows below the dark one.
        painter.fillRect(QRect(left, y + 1, right - left + 1, 2), palette().color(QPalette::Light));
    }
}

bool frmabout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lblurl && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openHomePage();
        return true;
    }
    // Everything but that release takes its usual course.
    return QDialog::eventFilter(watched, event);
}
