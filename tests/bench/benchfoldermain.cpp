// Usage: tocsin-benchfolder FOLDER COUNT YYYY-MM-DD [quiet]: writes COUNT message files for the benchmarks;
// quiet gives every message due that day a window still ahead, so that the start shows no box.
#include "benchfolder.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: tocsin-benchfolder FOLDER COUNT YYYY-MM-DD [quiet]\n");
        return 2;
    }
    writeBenchFolder(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toInt(),
                     QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate), argc == 5);
    return 0;
}
