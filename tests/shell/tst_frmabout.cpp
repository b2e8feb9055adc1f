#include "common/urlopener.h"
#include "shell/frmabout.h"
#include "support/windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
/** How the main window and the box stood at the moment the address was opened. */
class StateAtOpening final : public UrlOpener
{
public:
    explicit StateAtOpening(const QWidget& main) : m_main(main) {}
    void open(const QString& address) override
    {
        opened << address;
        mainVisible = m_main.isVisible();
        mainMinimised = m_main.isMinimized();
        boxOpen = m_main.findChild<frmabout*>() && m_main.findChild<frmabout*>()->isVisible();
    }
    QStringList opened;
    bool mainVisible = false;
    bool mainMinimised = false;
    bool boxOpen = false;

private:
    const QWidget& m_main;
};
} // namespace

/** The About box's link: the main window out of the way before the browser comes, the box closed after. */
class TestAbout final : public QObject
{
    Q_OBJECT

private slots:
    void linkMinimisesAWindowInSightAndLeavesAHiddenOneHidden_data()
    {
        QTest::addColumn<bool>("inSight");
        QTest::newRow("main window in sight") << true;
        QTest::newRow("main window in the tray") << false;
    }
    void linkMinimisesAWindowInSightAndLeavesAHiddenOneHidden()
    {
        QFETCH(bool, inSight);
        WindowFixture f;
        frmmain& form = f.form();
        if (inSight) {
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
        }
        StateAtOpening opener(form);
        {
            frmabout about(&form, opener);
            about.show();
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            QTest::mouseClick(about.lblurl(), Qt::LeftButton);
            QVERIFY(!about.isVisible());
        }
        QCOMPARE(opener.opened, QStringList{frmabout::homePage});
        QVERIFY(opener.boxOpen);
        QCOMPARE(opener.mainVisible, inSight);
        QCOMPARE(opener.mainMinimised, inSight);
        QCOMPARE(form.isVisible(), inSight);
        if (inSight)
            return;
        // About again from the tray leaves the window where it was, and Show Settings shows it as ever.
        QTimer::singleShot(0, &form, [&] {
            if (auto* about = form.findChild<frmabout*>())
                about->cmdok()->click();
        });
        form.showAbout();
        QVERIFY(!form.isVisible());
        form.showSettings();
        QVERIFY(form.isVisible() && !form.isMinimized());
        QCOMPARE(form.txtMessageName()->text(), QStringLiteral("Alter this..."));
    }
};

QTEST_MAIN(TestAbout)
#include "tst_frmabout.moc"
