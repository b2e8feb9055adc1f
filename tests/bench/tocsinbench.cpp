// Measures Tocsin's start-up scan and a save against the floor of reading the same files with the system's calls,
// in one run, under the locale it is run with. Usage: tocsin-bench [counts...]   (default 1000 10000)
#include "bench/benchfolder.h"
#include "bench/posixread.h"
#include "common/datetext.h"
#include "engine/startup.h"
#include "support/enginefixture.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {
// A fixed day, used both for writing the folder and for the clock, so that the same messages are
// due whenever the benchmark runs.
const QDate today(2026, 12, 22);

/** Every box is answered at once: the scan is measured, not the user. */
class AnsweringBoxes final : public MessageBoxes
{
public:
    BoxAnswer show(const BoxRequest& request) override
    {
        ++shown;
        return request.buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    }
    int shown = 0;
};

/** The least and the median of several runs, in milliseconds. */
struct Timing
{
    double least = 0;
    double median = 0;
    QString text() const { return QStringLiteral("%1 ms (median %2)").arg(least, 8, 'f', 1).arg(median, 6, 'f', 1); }
};

// Calls prepare before each run with the timer not yet started, so its cost is left out. runs must
// be at least 1, as the result reads the first element.
Timing timed(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    // After sorting, the middle element is the median for an odd number of runs: index 4 of 9,
    // index 2 of 5.
    return {times.first(), times.at(times.size() / 2)};
}

/** The floor: open, read and close every message file, as any scan must. */
void plainRead(const QString& folder)
{
    // Reading no bytes ends the benchmark, because a floor without any reading would make the
    // ratios meaningless.
    if (readMessageFiles(QFile::encodeName(folder).constData()) == 0)
        qFatal("nothing read");
}

// One complete set of program objects on a folder. Members are built in the order they are
// declared: services from boxes and test, host from store and services, and module from all three,
// so the declarations must keep this order.
struct Run
{
    TestServices test;
    AnsweringBoxes boxes;
    Services services{boxes, test.clock, test.sound, test.urlOpener, test.instanceCheck};
    MessageStore store;
    FrmMainLoader host;
    Module1 module;
    explicit Run(const QString& folder)
        : store(ProgramFolder(folder)), host(store, services), module(store, services, host)
    {
        // The module needs the host in its constructor, so the host can get the module only
        // afterwards.
        host.attach(module);
        // Reports a tray whatever the desktop offers, so the measured path does not depend on it.
        host.setTrayAvailable([] { return true; });
        // 10:00 lies before 23:00, where the windows of the messages due today start.
        test.clock.set(today, QTime(10, 0));
    }
};

// Lets each start meet the folder without these two files from the run before; removing one that
// is not there does no harm.
void clearWorkingFiles(const QString& folder)
{
    QFile::remove(QDir(folder).filePath(QStringLiteral("Timerfile")));
    QFile::remove(QDir(folder).filePath(QStringLiteral("Temp")));
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << QString::fromLocal8Bit(argv[i]).toInt();
    if (counts.isEmpty())
        counts = {1000, 10000};
    QTextStream out(stdout);
    for (const int count : counts) {
        QTemporaryDir dir;
        writeBenchFolder(dir.path(), count, today, QTime(23, 0));
        const QString folder = dir.path();
        // Both numbers are odd, which gives the median a true middle; the larger folders get fewer
        // runs because each takes longer.
        const int runs = count >= 10000 ? 5 : 9;
        // An untimed read first, so that the timed ones find the files in the system's cache.
        plainRead(folder);
        const Timing floor = timed(
            runs, [] {}, [&] { plainRead(folder); });

        // Declared outside the lambdas because the save below works on the Run that the last
        // start-up left behind.
        std::unique_ptr<Run> run;
        const Timing startup = timed(
            runs,
            [&] {
                clearWorkingFiles(folder);
                // Building the objects belongs to the preparation; the timed part is Startup and
                // its Main.
                run = std::make_unique<Run>(folder);
            },
            [&] {
                Startup start(run->store, run->module, run->host, run->services);
                start.Main();
            });
        const int listed = run->host.form().cboSavedmessages()->count();
        const Timing save = timed(
            runs,
            [&] {
                // Puts the form back to an unsaved message each time. The file and the list entry
                // of the previous run are removed, so every run saves a new message and does not
                // overwrite one.
                frmmain& form = run->host.form();
                form.txtMessageName()->setText(QStringLiteral("A new one"));
                form.txtmessage()->setPlainText(QStringLiteral("Saved in the benchmark"));
                setDates(form, today.addDays(3));
                // click() does nothing on a disabled button, which would leave an empty action to
                // be timed.
                form.cmdSaveMessage()->setEnabled(true);
                QFile::remove(QDir(folder).filePath(QStringLiteral("A new one.tcn")));
                form.cboSavedmessages()->removeItem(form.cboSavedmessages()->findText(QStringLiteral("A new one")));
            },
            [&] { run->host.form().cmdSaveMessage()->click(); });
        // A folder an older Tocsin wrote, or one copied in, remembers no form until its first save: its files tell
        // it through the scan's own reads.
        const QString dateForm = QDir(folder).filePath(QStringLiteral("Dateform"));
        // The same start-up as above, but with Dateform removed before each run.
        const Timing unremembered = timed(
            runs,
            [&] {
                clearWorkingFiles(folder);
                QFile::remove(dateForm);
                run = std::make_unique<Run>(folder);
            },
            [&] {
                Startup start(run->store, run->module, run->host, run->services);
                start.Main();
            });

        out << QStringLiteral("%1 message files (%2 listed), %3\n").arg(count).arg(listed).arg(QLocale().name());
        out << QStringLiteral("  POSIX read of the files     %1\n").arg(floor.text());
        // Ratios divide the least times, which other load on the machine disturbs least: 30 ms
        // over a floor of 20 ms prints 1.50.
        out << QStringLiteral("  start-up scan               %1   ratio %2\n")
                   .arg(startup.text())
                   .arg(startup.least / floor.least, 0, 'f', 2);
        out << QStringLiteral("  scan, no form remembered    %1   ratio %2\n")
                   .arg(unremembered.text())
                   .arg(unremembered.least / floor.least, 0, 'f', 2);
        out << QStringLiteral("  save, with its rescan       %1   ratio %2 (target at most 2 at 10000)\n")
                   .arg(save.text())
                   .arg(save.least / floor.least, 0, 'f', 2);
        out.flush();
        run.reset();
    }
    return 0;
}
