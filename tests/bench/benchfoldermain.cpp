// Usage: tocsin-benchfolder FOLDER COUNT YYYY-MM-DD [HH:MM]: writes COUNT message files for the benchmarks, in
// the form of the locale it runs under; those due that day get a window starting at HH:MM, or come a day later
// without it, so that the start shows no box.
#include "bench/benchfolder.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: tocsin-benchfolder FOLDER COUNT YYYY-MM-DD [HH:MM]\n");
        return 2;
    }
    std::optional<QTime> windows;
    if (argc == 5)
        windows = QTime::fromString(QString::fromLatin1(argv[4]), QStringLiteral("HH:mm"));
    writeBenchFolder(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toInt(),
                     QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate), windows);
    return 0;
}
