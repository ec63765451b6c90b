/*
 * Turns a text into placed glyphs. GlyphsOf looks in its thread's own cache and, on a miss, has
 * LaidOut set the text as one line with Qt. LaidOut then asks the layout for the glyphs of one
 * character after another, so that each glyph knows the characters it shows, and gives it either a
 * number in a font program or an outline.
 */
#include "render/TextGlyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>

#include <unordered_map>

namespace curvista {

namespace {

std::vector<TextGlyph> LaidOut(const QString& text, const QFont& font, const QPaintDevice& device) {
    const QFont onDevice(font, &device);
    QTextLayout layout(text, onDevice, &device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return {};
    // Qt gives glyph positions from the layout's top; taking this off makes y count from the
    // baseline.
    const double baseline = line.y() + line.ascent();

    std::vector<TextGlyph> glyphs;
    // Qt's font and glyph number of the last glyph: a glyph that several characters make
    // comes again for each of them.
    const FontProgram* lastFont = nullptr;
    unsigned lastGlyph = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one character of two units and is looked up as a whole; a lone
        // surrogate counts as one unit.
        const qsizetype n =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString characters = text.mid(i, n);
        const char32_t c =
            n == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        for (const QGlyphRun& run : layout.glyphRuns(static_cast<int>(i), static_cast<int>(n))) {
            const QRawFont raw = run.rawFont();
            const std::shared_ptr<const FontProgram> program = FontProgram::Of(raw);
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype k = 0; k < indexes.size() && k < positions.size(); ++k) {
                const QPointF at(positions[k].x(), positions[k].y() - baseline);
                // A ligature of f and i comes once for each letter at the same place and ends as
                // one glyph with the text "fi". The two glyphs of "ll" differ in place and stay
                // apart.
                if (!glyphs.empty() && lastFont == program.get() && lastGlyph == indexes[k] &&
                    glyphs.back().at == at) {
                    glyphs.back().text += characters;
                    continue;
                }
                lastFont = program.get();
                lastGlyph = indexes[k];
                TextGlyph& glyph = glyphs.emplace_back();
                glyph.size = raw.pixelSize();
                glyph.at = at;
                glyph.text = characters;
                // Qt's glyph number is used only where the program numbers its glyphs alike;
                // otherwise the character is looked up. 0 stands for no glyph and leads to the
                // outline.
                const unsigned number = !program               ? 0
                                        : program->QtsGlyphs() ? indexes[k]
                                                               : program->Glyph(c);
                if (number != 0) {
                    glyph.font = program;
                    glyph.glyph = number;
                } else {
                    glyph.outline = raw.pathForGlyph(indexes[k]).translated(at);
                }
            }
        }
        i += n;
    }
    return glyphs;
}

} // namespace

std::shared_ptr<const std::vector<TextGlyph>> GlyphsOf(const QString& text, const QFont& font,
                                                       const QPaintDevice& device) {
    // Figures set the same numbers and titles again and again; laying a text out locks Qt's
    // font database, which every thread shares.
    thread_local std::unordered_map<QString, std::shared_ptr<const std::vector<TextGlyph>>> known;
    // The zero characters keep the parts apart: without them, "1x" at 96 dpi and "61x" at 9 dpi
    // would both end in "961x".
    QString key = font.key() + QChar(0) + QString::number(device.logicalDpiY()) + QChar(0) + text;
    if (const auto found = known.find(key); found != known.end()) return found->second;
    constexpr std::size_t kKept = 1 << 14;
    // At 16384 texts the whole cache is dropped. Glyphs already handed out live on through their
    // shared pointers.
    if (known.size() == kKept) known.clear();
    auto glyphs = std::make_shared<const std::vector<TextGlyph>>(LaidOut(text, font, device));
    known.emplace(std::move(key), glyphs);
    return glyphs;
}

} // namespace curvista
