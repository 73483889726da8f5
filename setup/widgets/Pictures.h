#pragma once
#include <QPixmap>

// The program's pictures, drawn rather than shipped as files.
namespace Pictures {

QPixmap basketball(int size);
QPixmap court(int width, int height);

} // namespace Pictures
