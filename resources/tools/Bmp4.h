#pragma once
// Writes a picture as an uncompressed 4-bit bitmap with the VGA palette, the
// form the program's bitmaps have always had; Qt reads it but cannot write it.
#include <QImage>
#include <QString>

// False, with a reason in error, when a pixel is not a palette colour or the
// file cannot be written.
bool WriteBmp4(const QImage& picture, const QString& path, QString* error);
