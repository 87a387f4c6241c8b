#include "JpegPicture.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decoder, which cleans up and turns the message into an exception.
struct TJpegError {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, error->Message);
    std::longjmp(error->Jump, 1);
}

// Warnings (a truncated file, for one) stay quiet: the decoder goes on with what it has.
extern "C" void JpegQuietMessage(j_common_ptr) {}

// Only objects without destructors live in this frame, so the jump back skips nothing.
bool DecodeInto(const QByteArray& bytes, QImage& image, TJpegError& error)
{
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&error.Base);
    error.Base.error_exit = JpegErrorExit;
    error.Base.output_message = JpegQuietMessage;
    if (setjmp(error.Jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB888);
    if (image.isNull() || info.output_components != 3) {
        std::snprintf(error.Message, sizeof error.Message, "picture of %ux%u cannot be held",
                      info.output_width, info.output_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray& bytes)
{
    QImage image;
    TJpegError error{};
    if (!DecodeInto(bytes, image, error)) {
        image = QImage();
        throw std::runtime_error(std::string("JPEG picture: ") + error.Message);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}
