#pragma once

#include "render/PainterCanvas.h"

namespace curvista {

// A canvas that writes its document into a file as it draws, so that nothing of the document
// is held: a page of 10^7 points costs no more memory than a page of ten.
class FileCanvas : public DeviceCanvas {
public:
    // Draws what is held back and closes the document. Without End the document stays
    // unfinished: its file is to be given up. Every write throws OutputError with the file's
    // reason when it fails.
    virtual void End() = 0;

protected:
    using DeviceCanvas::DeviceCanvas;
};

} // namespace curvista
