#pragma once

#include "render/FontProgram.h"

#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class QFont;
class QPaintDevice;

namespace curvista {

// One glyph of a text as Qt lays it out: at its place from the start of the text's baseline,
// in device units with y down, and the characters it shows. A glyph that no font program has
// (a character no installed font has, or a font Qt reads in a form of its own) is its outline
// at its place instead.
struct TextGlyph {
    std::shared_ptr<const FontProgram> font; // none: drawn as outline
    unsigned glyph = 0;                      // in font
    double size = 0;                         // the font's em, in device units
    QPointF at;
    QString text;
    QPainterPath outline;
};

// The glyphs of text in font on device, in the fonts Qt chooses for it there (with the fonts
// it falls back on for characters the font lacks), kept a thread for the next time.
std::shared_ptr<const std::vector<TextGlyph>> GlyphsOf(const QString& text, const QFont& font,
                                                       const QPaintDevice& device);

} // namespace curvista
