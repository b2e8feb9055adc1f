// Usage: tocsin-benchfolder FOLDER COUNT YYYY-MM-DD: writes COUNT message files for the benchmarks.
#include "benchfolder.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: tocsin-benchfolder FOLDER COUNT YYYY-MM-DD\n");
        return 2;
    }
    writeBenchFolder(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toInt(),
                     QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate));
    return 0;
}
