#pragma once

#include "render/FontProgram.h"
#include "render/TextBuffer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace curvista {

struct TextGlyph;

// The fonts of a PDF document: each font program its texts use, embedded as a subset of the
// glyphs they use with a map from each glyph to the characters it shows, so that the texts can
// be searched and copied. A text names a font and its glyphs by their numbers (two bytes each).
class PdfFonts {
public:
    // The number of the font resource (1, 2, ...) of the glyph's font, which now keeps it.
    int Use(const TextGlyph& glyph);
    // The advance of a glyph the document uses, in thousandths of the em, as the document says.
    int Advance(int font, unsigned glyph) const;
    std::size_t Count() const { return fonts_.size(); }

    // How many objects each font takes.
    static constexpr int kObjectsEach = 5;
    // Writes the fonts as objects first, first + 1, ... into out; startObject(number) begins
    // each object.
    void Write(TextBuffer& out, int first, const std::function<void(int)>& startObject) const;

private:
    struct Font {
        std::shared_ptr<const FontProgram> program;
        std::map<unsigned, QString> glyphs; // each glyph used and what it shows
    };
    std::vector<Font> fonts_;
    std::map<const FontProgram*, int> index_;
};

} // namespace curvista
