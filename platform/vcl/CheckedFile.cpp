#include "CheckedFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemError(const char* operation)
{
    return std::string(operation) + ": " + std::strerror(errno);
}

} // namespace

EInOutError::EInOutError(const std::string& fileName, const std::string& problem)
    : std::runtime_error("\"" + fileName + "\": " + problem), FFileName(fileName)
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

bool TCheckedFile::OpenExisting(const std::string& fileName)
{
    Close();
    FFileName = fileName;
    FFd = ::open(fileName.c_str(), O_RDWR | O_CLOEXEC);
    return FFd >= 0;
}

void TCheckedFile::Rewrite(const std::string& fileName)
{
    Close();
    FFileName = fileName;
    FFd = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (FFd < 0)
        Fail(SystemError("create"));
}

int64_t TCheckedFile::Size() const
{
    if (FFd < 0)
        Fail("file not open");
    struct stat info {};
    if (::fstat(FFd, &info) != 0)
        Fail(SystemError("size"));
    return info.st_size;
}

int64_t TCheckedFile::Position() const
{
    if (FFd < 0)
        Fail("file not open");
    const off_t position = ::lseek(FFd, 0, SEEK_CUR);
    if (position < 0)
        Fail(SystemError("position"));
    return position;
}

void TCheckedFile::Seek(int64_t position)
{
    if (FFd < 0)
        Fail("file not open");
    if (position < 0 || ::lseek(FFd, position, SEEK_SET) < 0)
        Fail(position < 0 ? std::string("seek: negative position") : SystemError("seek"));
}

void TCheckedFile::Read(void* buffer, size_t count)
{
    if (FFd < 0)
        Fail("file not open");
    auto* at = static_cast<char*>(buffer);
    while (count > 0) {
        const ssize_t got = ::read(FFd, at, count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail(SystemError("read"));
        if (got == 0)
            Fail("read past the end");
        at += got;
        count -= static_cast<size_t>(got);
    }
}

void TCheckedFile::Write(const void* buffer, size_t count)
{
    if (FFd < 0)
        Fail("file not open");
    const auto* at = static_cast<const char*>(buffer);
    while (count > 0) {
        const ssize_t put = ::write(FFd, at, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            Fail(SystemError("write"));
        at += put;
        count -= static_cast<size_t>(put);
    }
}

void TCheckedFile::Close()
{
    if (FFd < 0)
        return;
    const int fd = FFd;
    FFd = -1;
    // Devices and pipes cannot be synchronised; for them the write itself is the last check.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const std::string problem = SystemError("flush");
        ::close(fd);
        Fail(problem);
    }
    if (::close(fd) != 0)
        Fail(SystemError("close"));
}
