// Decoding of the start window's JPEG background with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

// Throws std::runtime_error when the bytes are no JPEG picture libjpeg can read.
QImage DecodeJpeg(const QByteArray& bytes);
