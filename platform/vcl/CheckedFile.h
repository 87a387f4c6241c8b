// Checked file input and output, for the files the game keeps beside itself ("gameres.sav",
// "skitter.cfg"). The first open of a file is tried quietly; every later operation is checked and
// raises EInOutError naming the file and the error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
public:
    EInOutError(const std::string& fileName, const std::string& problem);
    const std::string& FileName() const { return FFileName; }

private:
    std::string FFileName;
};

class TCheckedFile {
public:
    TCheckedFile() = default;
    ~TCheckedFile();  // closes quietly if still open
    TCheckedFile(const TCheckedFile&) = delete;
    TCheckedFile& operator=(const TCheckedFile&) = delete;

    // Opens an existing file for reading and writing; false (and nothing raised) when it cannot.
    bool OpenExisting(const std::string& fileName);
    // Creates the file anew, empty, for reading and writing (mode 0644 before the umask).
    void Rewrite(const std::string& fileName);
    bool IsOpen() const { return FFd >= 0; }

    int64_t Size() const;
    int64_t Position() const;
    void Seek(int64_t position);
    // Reads exactly count bytes; a short read raises EInOutError ("read past the end").
    void Read(void* buffer, size_t count);
    // Writes all count bytes or raises EInOutError (a full disk included).
    void Write(const void* buffer, size_t count);
    // Flushes to the disk and closes; a failure raises EInOutError. Closing a closed file does nothing.
    void Close();

    const std::string& FileName() const { return FFileName; }

private:
    [[noreturn]] void Fail(const std::string& problem) const;
    int FFd = -1;
    std::string FFileName;
};
