#include "platform/nativefolder.h"

#include "common/programfolder.h"
#include "platform/posix/regularfile.h"
#include "store/fileerror.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString& messageSuffix = ProgramFolder::messageSuffix;

bool isMessageName(const QByteArray& name)
{
    // The suffix in any case, as a listing by "*.tcn" matches it.
    return name.size() >= messageSuffix.size() &&
           name.right(messageSuffix.size()).toLower() == messageSuffix.toLatin1();
}

bool isRegularEntry(DIR* dir, const dirent& entry)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info = {};
    return ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

QString systemReason(int failure)
{
    return QString::fromLocal8Bit(std::strerror(failure));
}

/**
 * A regular file opened for reading with the system's calls alone: a scan reads thousands, and QFile adds a
 * dozen calls to each. A pipe or a device is never opened.
 */
class ReadDescriptor final
{
public:
    explicit ReadDescriptor(const QString& path)
    {
        const RegularFile file = RegularFile::open(QFile::encodeName(path), O_RDONLY);
        m_fd = file.descriptor;
        m_failure = file.failure;
        m_notRegular = file.notRegular;
        m_size = file.size;
    }
    ~ReadDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }
    qint64 size() const { return m_size; }
    /** Why the open failed, as the file's error. */
    TocsinError error(const QString& path) const
    {
        if (m_failure == ENOENT)
            return fileNotFoundError(path);
        return fileAccessError(path, m_notRegular ? QStringLiteral("not a regular file") : systemReason(m_failure));
    }

private:
    int m_fd = -1;
    int m_failure = 0;
    bool m_notRegular = false;
    qint64 m_size = 0;
};
} // namespace

NativeFolder::Listing NativeFolder::listMessageFiles(const QString& folder)
{
    Listing listing;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return listing;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isMessageName(name) || !isRegularEntry(dir, *entry))
            continue;
        const QString decoded = QFile::decodeName(name);
        (QFile::encodeName(decoded) == name ? listing.names : listing.misnamed) << decoded;
    }
    ::closedir(dir);
    return listing;
}

QString NativeFolder::listedName(const QString& folder, const QString& description)
{
    const QByteArray stem = QFile::encodeName(description);
    QByteArray found;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != stem.size() + messageSuffix.size() || !name.startsWith(stem) || !isMessageName(name) ||
            !isRegularEntry(dir, *entry))
            continue;
        if (found.isEmpty() || name < found)
            found = name;
    }
    ::closedir(dir);
    return found.isEmpty() ? QString() : QFile::decodeName(found);
}

QStringList NativeFolder::ownRegularFiles(const QString& folder, const QRegularExpression& names)
{
    QStringList found;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!names.match(name).hasMatch() || QFile::encodeName(name) != entry->d_name)
            continue;
        struct stat info = {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            found << name;
    }
    ::closedir(dir);
    return found;
}

void NativeFolder::moveOverLink(QTemporaryFile& written, const QString& path)
{
    // rename() puts the file in the link's place; Qt's renames refuse a name that is taken.
    if (::fsync(written.handle()) != 0 ||
        ::rename(QFile::encodeName(written.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        throw fileAccessError(path, systemReason(errno));
    }
}

QByteArray NativeFolder::readFile(const QString& path, qint64 largest)
{
    const ReadDescriptor file(path);
    if (!file.isOpen())
        throw file.error(path);
    if (file.size() > largest)
        throw fileTooLargeError(path);
    // Room for one byte more than the file holds: a read that does not fill it has found the end, without a
    // read more. A file that grows meanwhile is read on, up to one byte past the limit.
    QByteArray bytes(qMin(file.size(), largest) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        const ssize_t got = ::read(file.handle(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw fileAccessError(path, systemReason(errno));
        filled += got;
        if (got == 0 || filled < bytes.size())
            break;
        if (filled > largest)
            throw fileTooLargeError(path);
        bytes.resize(qMin(2 * filled, largest + 1));
    }
    bytes.truncate(filled);
    return bytes;
}

bool NativeFolder::isReadableFile(const QString& path)
{
    return ReadDescriptor(path).isOpen();
}
