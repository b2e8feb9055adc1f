#include "system/windows/mutexinstancecheck.h"

#include "common/tocsinerror.h"
#include "system/windows/windowserror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <windows.h>

MutexInstanceCheck::MutexInstanceCheck(const QString& programFolder)
{
    // Windows names are the same in any case: C:\Tocsin and c:\tocsin are one folder.
    QString folder = QFileInfo(programFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(programFolder).absolutePath());
    const QByteArray key = QDir::toNativeSeparators(folder).toLower().toUtf8();
    // Local\: the user's own session; another user's Tocsin on the same folder is no earlier instance.
    m_name = QStringLiteral("Local\\Tocsin-%1")
                 .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16)));
}

MutexInstanceCheck::~MutexInstanceCheck()
{
    if (m_mutex)
        CloseHandle(m_mutex);
}

bool MutexInstanceCheck::earlierInstanceRunning()
{
    if (m_mutex)
        return false;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, m_name.toStdWString().c_str());
    const DWORD failure = GetLastError();
    if (!mutex) {
        // A mutex of that name held under rights that keep this process out: someone runs there.
        if (failure == ERROR_ACCESS_DENIED)
            return true;
        throw TocsinError(TocsinError::pathFileAccess,
                          QStringLiteral("Path/File access error: the mark %1 cannot be made: %2")
                              .arg(m_name, windowsErrorText(failure)));
    }
    if (failure == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return true;
    }
    m_mutex = mutex;
    return false;
}
