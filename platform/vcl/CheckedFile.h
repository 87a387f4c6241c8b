// Checked file input and output, for the files the game keeps beside itself ("gameres.sav",
// "skitter.cfg", "screen.bmp"). The folder holds the player's files: a link planted under one of
// the game's names is refused, never followed, and new files are made exclusively. A file that is
// not there is told quietly; every other failure raises EInOutError naming the file and the error.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class EInOutError : public std::runtime_error {
public:
    EInOutError(const std::string& fileName, const std::string& problem);
    const std::string& FileName() const { return FFileName; }
    // What went wrong, without the file's name.
    const std::string& Problem() const { return FProblem; }

private:
    std::string FFileName;
    std::string FProblem;
};

enum class TFileAccess { Read, ReadWrite };

// The file a name stood for when the game wrote it, so that the game removes only its own. It is
// held open: while it is, no other file can take its place on the disk under the same identity.
class TFileIdentity {
public:
    explicit TFileIdentity(int fd = -1) : FFd(fd) {}
    ~TFileIdentity();
    TFileIdentity(TFileIdentity&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    TFileIdentity& operator=(TFileIdentity&& other) noexcept;
    // Whether the name stands for this file now.
    bool IsNamed(const std::string& fileName) const;

private:
    int FFd;
};

class TCheckedFile {
public:
    TCheckedFile() = default;
    ~TCheckedFile();  // closes quietly if still open
    TCheckedFile(const TCheckedFile&) = delete;
    TCheckedFile& operator=(const TCheckedFile&) = delete;

    // Opens an existing file; false (and nothing raised) when there is no such file. A link, a
    // folder, a pipe or a file this user may not open this way raises EInOutError; so does a file
    // whose own mode forbids it, even to root.
    bool OpenExisting(const std::string& fileName, TFileAccess access = TFileAccess::ReadWrite);
    // Makes the file, which must not exist yet, empty, for reading and writing (mode 0644 before
    // the umask).
    void CreateNew(const std::string& fileName);
    // Waits for the lock of the open file (shared for readers, exclusive for a writer); it holds
    // until the file is closed.
    void Lock(bool exclusive);
    bool IsOpen() const { return FFd >= 0; }

    int64_t Size() const;
    int64_t Position() const;
    void Seek(int64_t position);
    // Reads exactly count bytes; a short read raises EInOutError ("read past the end").
    void Read(void* buffer, size_t count);
    // Writes all count bytes or raises EInOutError (a full disk included).
    void Write(const void* buffer, size_t count);
    // Cuts the file to size bytes.
    void Truncate(int64_t size);
    // Flushes to the disk and closes; a failure raises EInOutError. Closing a closed file does nothing.
    void Close();

    const std::string& FileName() const { return FFileName; }

private:
    [[noreturn]] void Fail(const std::string& problem) const;
    void Opened(int fd, bool write);
    int FFd = -1;
    std::string FFileName;
};

// How a name that is a symbolic link is taken when a whole file is read.
enum class TLinks {
    Follow,  // the installed game's data files are links into its install folder
    Refuse,  // no link anywhere on the way: a file another program names
};

// The largest data file the game reads whole: far above the size of any of its own.
inline constexpr int64_t MaxDataFileSize = int64_t{256} << 20;

// Reads a whole regular file of at most maxSize bytes. It opens without waiting, so a pipe is
// refused as a device or a folder is, and it reads only the size the file has, so a file that
// grows meanwhile is not read for ever. Every failure (a missing file included) raises
// EInOutError naming the file. `info` gets the file's status as it was read.
std::vector<uint8_t> ReadWholeFile(const std::string& fileName, TLinks links, int64_t maxSize = MaxDataFileSize,
                                   struct stat* info = nullptr);

// Puts the bytes in place of the file: they are written to a new file of a unique name beside it
// (made exclusively, owner-only while written) that is then renamed over the name, so a failed
// write leaves the old file whole and a reader of the old file never sees the new bytes. A name
// that is a link, a folder, or a file this user (root included) may not write by its mode is
// refused and stays as it was. The
// new file gets `mode`, or else the old file's permissions (0644 before the umask for a new one).
TFileIdentity ReplaceFile(const std::string& fileName, const void* data, size_t size,
                          std::optional<mode_t> mode = std::nullopt);
// Removes the file only while the name still stands for the file the game wrote.
void RemoveIfSame(const std::string& fileName, const TFileIdentity& identity);
