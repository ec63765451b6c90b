#pragma once

#include "render/DocumentInfo.h"

#include <QImage>

#include <string>

namespace curvista {

// The page image as PNG bytes: grey pages (Format_Grayscale8) as grey, others as RGB, with the
// resolution in pHYs and the document's title and description, and the program that wrote it,
// as text chunks (tEXt where Latin-1 holds the text, else iTXt in UTF-8). Each row is
// filtered against the one above and compressed in runs: a page of lines on white is mostly
// rows like the last, and this is both faster and smaller than trying every filter. Empty when
// the image cannot be encoded.
std::string PngOf(const QImage& image, const DocumentInfo& info, int dotsPerMetre);

} // namespace curvista
