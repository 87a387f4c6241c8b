#include "Cp1251.h"

#include <QList>

#include <iconv.h>

#include <stdexcept>

namespace {

// A conversion descriptor of glibc's iconv, closed with its owner.
class TConverter {
public:
    TConverter(const char* to, const char* from)
        : FHandle(iconv_open(to, from))
    {
        if (FHandle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
    }
    ~TConverter() { iconv_close(FHandle); }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    // Converts one whole unit; false when the target has no such character.
    bool Convert(const char* in, size_t inSize, char* out, size_t outCapacity, size_t& outSize)
    {
        iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out;
        size_t inLeft = inSize;
        size_t outLeft = outCapacity;
        const size_t result = iconv(FHandle, &inPtr, &inLeft, &outPtr, &outLeft);
        outSize = outCapacity - outLeft;
        return result != static_cast<size_t>(-1) && inLeft == 0;
    }

private:
    iconv_t FHandle;
};

// The text in the code page, "?" for each character it lacks; `complete` tells whether none was.
std::string Encode(const QString& text, bool& complete)
{
    TConverter converter("CP1251", "UTF-32LE");
    std::string bytes;
    complete = true;
    for (const uint c : text.toUcs4()) {
        const char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                            static_cast<char>((c >> 16) & 0xFF), static_cast<char>((c >> 24) & 0xFF)};
        char out[8];
        size_t outSize = 0;
        if (converter.Convert(in, sizeof in, out, sizeof out, outSize) && outSize == 1) {
            bytes += out[0];
        } else {
            bytes += '?';
            complete = false;
        }
    }
    return bytes;
}

}  // namespace

std::string ToCp1251(const QString& text)
{
    bool complete = true;
    return Encode(text, complete);
}

bool FitsCp1251(const QString& text)
{
    bool complete = true;
    Encode(text, complete);
    return complete;
}

QString FromCp1251(const std::string& bytes)
{
    TConverter converter("UTF-8", "CP1251");
    QString text;
    for (const char b : bytes) {
        char out[8];
        size_t outSize = 0;
        if (converter.Convert(&b, 1, out, sizeof out, outSize))
            text += QString::fromUtf8(out, static_cast<qsizetype>(outSize));
        else
            text += QLatin1Char('?');  // 0x98, the one byte the code page leaves undefined
    }
    return text;
}
