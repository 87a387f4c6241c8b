#include "CheckedFile.h"

#include "Translation.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The texts of the errors, in the program's language; the system's own description of an error
// (strerror) is the C library's.
std::string Text(const char* source)
{
    return TranslatedText("CheckedFile", source).toStdString();
}

constexpr const char* NotOpen = QT_TRANSLATE_NOOP("CheckedFile", "файл не открыт");

std::string SystemError(const char* operation, int error = errno)
{
    return Text(operation) + ": " + std::strerror(error);
}

// Why an open of a name of the game's folder failed, in the player's terms.
std::string OpenProblem(const char* operation, int error)
{
    // O_NOFOLLOW answers a link with ELOOP.
    if (error == ELOOP)
        return Text(operation) + ": " +
               Text(QT_TRANSLATE_NOOP("CheckedFile", "это имя — символическая ссылка, а игра не ходит по ссылкам "
                                                     "в своей папке; удалите ссылку"));
    return SystemError(operation, error);
}

mode_t DefaultMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

// Writes all bytes; 0, or the error that stopped it (a full disk included).
int WriteAll(int fd, const void* data, size_t size)
{
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(fd, at, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        at += put;
        size -= static_cast<size_t>(put);
    }
    return 0;
}

// Reads exactly size bytes; empty, or what stopped it (the end of the file included).
std::string ReadAll(int fd, void* buffer, size_t size)
{
    auto* at = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SystemError(QT_TRANSLATE_NOOP("CheckedFile", "чтение"));
        if (got == 0)
            return Text(QT_TRANSLATE_NOOP("CheckedFile", "чтение за концом файла"));
        at += got;
        size -= static_cast<size_t>(got);
    }
    return std::string();
}

// Devices and pipes cannot be synchronised; for them the write itself is the last check.
bool Synchronised(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

// Whether the file's own mode keeps this user from reading or writing it. The system already
// refuses such an open to everyone but root, who may open anything: a file the player protected
// (a read-only hall of fame) stays protected from a game run as root too.
bool ProtectedByMode(const struct stat& info, bool read, bool write)
{
    if (::geteuid() != 0)
        return false;
    return (read && (info.st_mode & 0444) == 0) || (write && (info.st_mode & 0222) == 0);
}

// The permissions the replacement takes over, after checking that the name may be replaced:
// nothing there, or a regular file this user may write.
mode_t CheckReplaceable(const std::string& fileName)
{
    struct stat info {};
    if (::lstat(fileName.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return DefaultMode();
        throw EInOutError(fileName, SystemError(QT_TRANSLATE_NOOP("CheckedFile", "поиск")));
    }
    if (S_ISLNK(info.st_mode))
        throw EInOutError(fileName, OpenProblem(QT_TRANSLATE_NOOP("CheckedFile", "замена"), ELOOP));
    if (!S_ISREG(info.st_mode))
        throw EInOutError(fileName,
                          Text(QT_TRANSLATE_NOOP("CheckedFile", "замена: это имя — не обычный файл; он оставлен как есть")));
    // The rename would replace a file whose permissions forbid this user to write it.
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int error = fd < 0 ? errno : ProtectedByMode(info, false, true) ? EACCES : 0;
    if (fd >= 0 && error != 0)
        ::close(fd);
    if (error != 0)
        throw EInOutError(fileName, SystemError(QT_TRANSLATE_NOOP("CheckedFile", "запись"), error) +
                                        Text(QT_TRANSLATE_NOOP("CheckedFile", "; файл оставлен как есть")));
    ::close(fd);
    return info.st_mode & 07777;
}

// Opens for reading without waiting (a pipe with no writer would wait for ever). Refused links
// are refused anywhere on the way, a linked folder included.
int OpenForReading(const std::string& fileName, TLinks links)
{
    constexpr int Flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (links == TLinks::Follow)
        return ::open(fileName.c_str(), Flags);
    open_how how {};
    how.flags = Flags | O_NOFOLLOW;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, fileName.c_str(), &how, sizeof how);
    if (fd >= 0 || errno != ENOSYS)
        return static_cast<int>(fd);
    // A kernel without openat2: the name must already be the file's one real path.
    char* real = ::realpath(fileName.c_str(), nullptr);
    const bool direct = real != nullptr && fileName == real;
    std::free(real);
    if (!direct) {
        errno = ELOOP;
        return -1;
    }
    return ::open(fileName.c_str(), Flags | O_NOFOLLOW);
}

} // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& fileName, TLinks links, int64_t maxSize, struct stat* info)
{
    const int fd = OpenForReading(fileName, links);
    if (fd < 0)
        throw EInOutError(fileName, links == TLinks::Refuse && errno == ELOOP
                                        ? Text(QT_TRANSLATE_NOOP("CheckedFile", "открытие: на пути символическая ссылка, "
                                                                                "а по ссылкам игра не ходит"))
                                        : SystemError(QT_TRANSLATE_NOOP("CheckedFile", "открытие")));
    const auto fail = [&](const std::string& problem) {
        ::close(fd);
        throw EInOutError(fileName, problem);
    };
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "открытие")));
    if (!S_ISREG(status.st_mode))
        fail(Text(QT_TRANSLATE_NOOP("CheckedFile", "открытие: это имя — не обычный файл (папка, канал или устройство)")));
    if (status.st_size > maxSize)
        fail(TranslatedText("CheckedFile", QT_TRANSLATE_NOOP("CheckedFile", "чтение: файл больше, чем читает игра "
                                                                            "(%1 байт, не более %2)"))
                 .arg(status.st_size)
                 .arg(maxSize)
                 .toStdString());
    std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size));
    if (const std::string problem = ReadAll(fd, bytes.data(), bytes.size()); !problem.empty())
        fail(problem);
    ::close(fd);
    if (info != nullptr)
        *info = status;
    return bytes;
}

EInOutError::EInOutError(const std::string& fileName, const std::string& problem)
    : std::runtime_error(TranslatedText("CheckedFile", QT_TRANSLATE_NOOP("CheckedFile", "«%1»: %2"))
                             .arg(QString::fromStdString(fileName), QString::fromStdString(problem))
                             .toStdString()),
      FFileName(fileName),
      FProblem(problem)
{
}

TCheckedFile::~TCheckedFile()
{
    if (FFd >= 0)
        ::close(FFd);
}

void TCheckedFile::Fail(const std::string& problem) const
{
    throw EInOutError(FFileName, problem);
}

void TCheckedFile::Opened(int fd, bool write)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "открытие"), error));
    }
    // A folder or a pipe under the name would be read as records or wait for ever.
    if (S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        ::close(fd);
        Fail(Text(QT_TRANSLATE_NOOP("CheckedFile", "открытие: это имя — не обычный файл")));
    }
    if (ProtectedByMode(info, true, write)) {
        ::close(fd);
        Fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "открытие"), EACCES));
    }
    // Opened without waiting (for a pipe); from now on reads and writes wait as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FFd = fd;
}

bool TCheckedFile::OpenExisting(const std::string& fileName, TFileAccess access)
{
    Close();
    FFileName = fileName;
    const int mode = access == TFileAccess::Read ? O_RDONLY : O_RDWR;
    const int fd = ::open(fileName.c_str(), mode | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        Fail(OpenProblem(QT_TRANSLATE_NOOP("CheckedFile", "открытие"), errno));
    }
    Opened(fd, access == TFileAccess::ReadWrite);
    return true;
}

void TCheckedFile::CreateNew(const std::string& fileName)
{
    Close();
    FFileName = fileName;
    // O_EXCL also refuses a link, a dangling one included.
    const int fd = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        const bool link = error == EEXIST && ::lstat(fileName.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
        Fail(OpenProblem(QT_TRANSLATE_NOOP("CheckedFile", "создание"), link ? ELOOP : error));
    }
    Opened(fd, true);
}

void TCheckedFile::Lock(bool exclusive)
{
    if (FFd < 0)
        Fail(Text(NotOpen));
    while (::flock(FFd, exclusive ? LOCK_EX : LOCK_SH) != 0)
        if (errno != EINTR)
            Fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "блокировка")));
}

int64_t TCheckedFile::Size() const
{
    if (FFd < 0)
        Fail(Text(NotOpen));
    struct stat info {};
    if (::fstat(FFd, &info) != 0)
        Fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "размер")));
    return info.st_size;
}

int64_t TCheckedFile::Position() const
{
    if (FFd < 0)
        Fail(Text(NotOpen));
    const off_t position = ::lseek(FFd, 0, SEEK_CUR);
    if (position < 0)
        Fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "позиция")));
    return position;
}

void TCheckedFile::Seek(int64_t position)
{
    if (FFd < 0)
        Fail(Text(NotOpen));
    if (position < 0 || ::lseek(FFd, position, SEEK_SET) < 0)
        Fail(position < 0 ? Text(QT_TRANSLATE_NOOP("CheckedFile", "переход: отрицательная позиция"))
                          : SystemError(QT_TRANSLATE_NOOP("CheckedFile", "переход")));
}

void TCheckedFile::Read(void* buffer, size_t count)
{
    if (FFd < 0)
        Fail(Text(NotOpen));
    if (const std::string problem = ReadAll(FFd, buffer, count); !problem.empty())
        Fail(problem);
}

void TCheckedFile::Write(const void* buffer, size_t count)
{
    if (FFd < 0)
        Fail(Text(NotOpen));
    if (const int error = WriteAll(FFd, buffer, count))
        Fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "запись"), error));
}

void TCheckedFile::Truncate(int64_t size)
{
    if (FFd < 0)
        Fail(Text(NotOpen));
    if (::ftruncate(FFd, size) != 0)
        Fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "усечение")));
}

void TCheckedFile::Close()
{
    if (FFd < 0)
        return;
    // A failed flush leaves the file open, so that what was written can still be cut back.
    if (!Synchronised(FFd))
        Fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "сброс на диск")));
    const int fd = FFd;
    FFd = -1;
    if (::close(fd) != 0)
        Fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "закрытие")));
}

TFileIdentity ReplaceFile(const std::string& fileName, const void* data, size_t size, std::optional<mode_t> mode)
{
    const mode_t permissions = mode.value_or(CheckReplaceable(fileName));
    std::string temporary = fileName + ".XXXXXX";
    // mkostemp makes the file exclusively and owner-only.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw EInOutError(fileName, SystemError(QT_TRANSLATE_NOOP("CheckedFile", "создание")));
    const auto fail = [&](const std::string& problem, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temporary.c_str());
        throw EInOutError(fileName, problem);
    };
    if (const int error = WriteAll(fd, data, size))
        fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "запись"), error), true);
    if (::fchmod(fd, permissions) != 0)
        fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "права доступа")), true);
    if (!Synchronised(fd))
        fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "сброс на диск")), true);
    if (std::rename(temporary.c_str(), fileName.c_str()) != 0)
        fail(SystemError(QT_TRANSLATE_NOOP("CheckedFile", "замена")), true);
    return TFileIdentity(fd);
}

TFileIdentity::~TFileIdentity()
{
    if (FFd >= 0)
        ::close(FFd);
}

TFileIdentity& TFileIdentity::operator=(TFileIdentity&& other) noexcept
{
    if (this != &other) {
        if (FFd >= 0)
            ::close(FFd);
        FFd = std::exchange(other.FFd, -1);
    }
    return *this;
}

bool TFileIdentity::IsNamed(const std::string& fileName) const
{
    struct stat named {};
    struct stat held {};
    return FFd >= 0 && ::lstat(fileName.c_str(), &named) == 0 && ::fstat(FFd, &held) == 0 &&
           S_ISREG(named.st_mode) && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

void RemoveIfSame(const std::string& fileName, const TFileIdentity& identity)
{
    if (identity.IsNamed(fileName))
        ::unlink(fileName.c_str());
}
