#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QRawFont;

namespace curvista {

// What a document says of a font beside its program, in thousandths of the em.
struct FontMetrics {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0; // the box of every glyph
    int ascent = 0, descent = 0, capHeight = 0;
    double italicAngle = 0;
    bool fixedPitch = false;
};

// The program of a font that Qt draws text in, as a TrueType or OpenType (CFF) font: the
// tables Qt has of it, or where Qt's font is a Type 1 font, those of the font file of the same
// family and style that fontconfig has in one of those forms. Immutable: shared between the
// texts and documents of a thread.
class FontProgram {
public:
    // The program of raw, or none when no such program is at hand.
    static std::shared_ptr<const FontProgram> Of(const QRawFont& raw);
    ~FontProgram();
    FontProgram(const FontProgram&) = delete;
    FontProgram& operator=(const FontProgram&) = delete;

    // Tells programs apart, the same for the same font in any thread.
    const std::string& Key() const { return key_; }
    // True when its glyph numbers are those of Qt's font; otherwise a glyph is found by its
    // character (Glyph).
    bool QtsGlyphs() const { return qtsGlyphs_; }
    // The glyph of character c, 0 when the font has none.
    unsigned Glyph(char32_t c) const;
    // The glyphs are CFF outlines (an OpenType font), else TrueType outlines.
    bool Cff() const { return cff_; }
    // Its PostScript name, of the characters a PDF name may hold.
    const std::string& PostScriptName() const { return postScriptName_; }
    // The advance of glyph, in thousandths of the em, rounded.
    int Advance(unsigned glyph) const;
    const FontMetrics& Metrics() const { return metrics_; }
    // The font with only these glyphs (and glyph 0), each keeping its number, hints dropped;
    // the whole font where the subsetter refuses it.
    std::string Subset(const std::vector<unsigned>& glyphs) const;

private:
    struct Face;
    FontProgram(std::string key, std::unique_ptr<Face> face, bool qtsGlyphs);

    std::string key_;
    std::unique_ptr<Face> face_;
    bool qtsGlyphs_, cff_ = false;
    std::string postScriptName_;
    FontMetrics metrics_;
};

} // namespace curvista
