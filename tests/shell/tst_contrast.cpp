#include "picker/frmcalendar.h"
#include "picker/monthgrid.h"
#include "platform/readabletext.h"
#include "shell/frmabout.h"
#include "support/windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {
/** A palette of the given window, text, base and button colours, as a desktop theme hands Qt one. */
QPalette themePalette(QColor window, QColor text, QColor base, QColor link)
{
    QPalette palette(text, window, window.lighter(130), window.darker(150), window.darker(120), text, base);
    palette.setColor(QPalette::Link, link);
    return palette;
}

/** Plasma's Breeze Dark and GNOME's Adwaita-dark, as Qt gets them from the desktop. */
QPalette breezeDark()
{
    return themePalette(QColor(0x31, 0x36, 0x3b), QColor(0xfc, 0xfc, 0xfc), QColor(0x1b, 0x1e, 0x20),
                        QColor(0x1d, 0x99, 0xf3));
}
QPalette adwaitaDark()
{
    return themePalette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d),
                        QColor(0x35, 0x84, 0xe4));
}

/** What the widget's text is painted in, and what that text stands on, in the group it is painted in. */
struct TextOnGround
{
    QColor text;
    QColor ground;
};

QPalette::ColorGroup groupOf(const QWidget& widget)
{
    return widget.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

/** A label fills no background of its own: its text stands on the first widget below it that does. */
QColor groundBelow(const QWidget& widget)
{
    const QWidget* below = &widget;
    while (!below->isWindow() && !below->autoFillBackground())
        below = below->parentWidget();
    const QPalette::ColorRole role = below->isWindow() ? QPalette::Window : below->backgroundRole();
    return below->palette().color(groupOf(widget), role);
}

/** The colours of a text the widget draws, or nothing for a widget that draws no text. */
std::optional<TextOnGround> textOf(const QWidget& widget)
{
    const QPalette& palette = widget.palette();
    const QPalette::ColorGroup group = groupOf(widget);
    const auto pair = [&](QPalette::ColorRole text, QPalette::ColorRole ground) {
        return TextOnGround{palette.color(group, text), palette.color(group, ground)};
    };
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return std::nullopt;
        return TextOnGround{palette.color(group, label->foregroundRole()), groundBelow(widget)};
    }
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget))
        return pair(QPalette::Text, QPalette::Base);
    // The picker's day numbers are painted in the grid's button colours.
    if (qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
        qobject_cast<const MonthGrid*>(&widget))
        return pair(QPalette::ButtonText, QPalette::Button);
    return std::nullopt;
}

/**
 * Every text of the window that the user sees, by object name, with its contrast where that is too low.
 * Disabled controls are left out: their greyed text says they cannot be used. The hidden fields below the
 * client area are never seen.
 */
QStringList unreadable(const QWidget& window, QStringList& checked)
{
    QStringList faults;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QRect place(widget->mapTo(&window, QPoint()), widget->size());
        if (!widget->isVisibleTo(&window) || !widget->isEnabled() || !window.rect().intersects(place))
            continue;
        const auto colours = textOf(*widget);
        if (!colours)
            continue;
        checked << widget->objectName();
        const double contrast = ReadableText::contrast(colours->text, colours->ground);
        if (contrast < ReadableText::minimumContrast)
            faults << QStringLiteral("%1: %2 on %3, %4:1")
                          .arg(widget->objectName(), colours->text.name(), colours->ground.name())
                          .arg(contrast, 0, 'f', 2);
    }
    return faults;
}
} // namespace

/** Every text of the main window, the date picker and the About box reads in a light theme and in dark ones. */
class TestContrast final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_light = QApplication::style()->standardPalette();
    }
    void cleanup() { QApplication::setPalette(m_light); }

    void contrastOfKnownPairs_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("contrast");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same grey") << QColor(224, 224, 224) << QColor(224, 224, 224) << 1.0;
        QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    }
    void contrastOfKnownPairs()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, contrast);
        QVERIFY2(qAbs(ReadableText::contrast(a, b) - contrast) < 0.01,
                 qPrintable(QString::number(ReadableText::contrast(a, b))));
    }

    void keepsAColourThatReadsAndShadesOneThatDoesNot_data()
    {
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<bool>("kept");
        QTest::newRow("link blue on light grey") << QColor(0xef, 0xf0, 0xf1) << QColor(0, 0, 192) << true;
        QTest::newRow("link blue on dark grey") << QColor(0x31, 0x36, 0x3b) << QColor(0, 0, 192) << false;
        QTest::newRow("black on dark grey") << QColor(0x35, 0x35, 0x35) << QColor(Qt::black) << false;
        QTest::newRow("light text on the message grey") << QColor(224, 224, 224) << QColor(0xfc, 0xfc, 0xfc) << false;
        QTest::newRow("mid grey on mid grey") << QColor(128, 128, 128) << QColor(120, 120, 120) << false;
    }
    void keepsAColourThatReadsAndShadesOneThatDoesNot()
    {
        QFETCH(QColor, ground);
        QFETCH(QColor, wanted);
        QFETCH(bool, kept);
        const QColor chosen = ReadableText::on(ground, wanted);
        QCOMPARE(chosen == wanted, kept);
        QVERIFY(ReadableText::contrast(chosen, ground) >= ReadableText::minimumContrast);
        // A shade reads clearly, not barely: as far as either end allows.
        const double reachable =
            qMax(ReadableText::contrast(Qt::white, ground), ReadableText::contrast(Qt::black, ground));
        if (!kept)
            QVERIFY(ReadableText::contrast(chosen, ground) >= qMin(ReadableText::shadedContrast, reachable) - 0.1);
        // A blue link stays blue: shaded, not replaced.
        if (wanted.blue() > wanted.red())
            QVERIFY(chosen.blue() > chosen.red());
    }

    void everyTextReads_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("switchedWhileOpen");
        const QPalette light = QApplication::style()->standardPalette();
        QTest::newRow("light") << light << false;
        QTest::newRow("Breeze Dark") << breezeDark() << false;
        QTest::newRow("Adwaita-dark") << adwaitaDark() << false;
        QTest::newRow("Breeze Dark, chosen while the windows are open") << breezeDark() << true;
        QTest::newRow("light again after a dark start") << light << true;
    }
    void everyTextReads()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, switchedWhileOpen);
        // A theme chosen while Tocsin runs reaches windows that are open already: they start in the other one.
        const QPalette first = !switchedWhileOpen ? palette : palette == m_light ? breezeDark() : m_light;
        QApplication::setPalette(first);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        frmabout about(&form, f.test.urlOpener);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        if (switchedWhileOpen)
            QApplication::setPalette(palette);
        // The windows take the new theme when the events of the change have been handled.
        QCoreApplication::processEvents();

        QStringList checked;
        QStringList faults = unreadable(form, checked) + unreadable(about, checked);
        // "Days prior:" as a caption, and a first reminder date in its place.
        setDates(form, QDate(2026, 12, 24), 1);
        faults += unreadable(form, checked);
        setDates(form, QDate(2026, 12, 24), -1);
        faults += unreadable(form, checked);

        frmCalendar calendar(&form, f.test.platform, nullptr);
        QTimer::singleShot(0, &calendar, [&] {
            faults += unreadable(calendar, checked);
            calendar.cmdCancel()->click();
        });
        QDate date(2026, 12, 24);
        calendar.GetDate(date);

        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
        for (const char* name : {"lblSaved", "cboSavedmessages", "txtMessageName", "txtmessage", "lblchoosendate",
                                 "lblDaysprior", "cmdcalendar", "lblprogtitle", "lblversion", "lblurl", "cmdok",
                                 "lblMonth", "picMonth", "lbllongdate", "cmdCancel"})
            QVERIFY2(checked.contains(QLatin1String(name)), name);
    }

    void textTypedIntoTheGreyBoxReads_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("Breeze Dark") << breezeDark();
    }
    void textTypedIntoTheGreyBoxReads()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        WindowFixture f;
        frmmain& form = f.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The grey of the message text box stays whatever the theme, and what is typed is drawn on it.
        QPlainTextEdit* box = form.txtmessage();
        QCOMPARE(box->palette().color(QPalette::Base), QColor(224, 224, 224));
        box->setPlainText(QStringLiteral("HHHHHHHH"));
        const QImage picture = box->viewport()->grab().toImage();
        double best = 1.0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                best = qMax(best, ReadableText::contrast(picture.pixelColor(x, y), QColor(224, 224, 224)));
        QVERIFY2(best >= ReadableText::minimumContrast, qPrintable(QString::number(best)));
    }

private:
    QPalette m_light;
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
