/*
 * Gathers the glyphs that a PDF's texts use, font by font, then writes each font as five objects
 * that refer to each other by number. Use files a glyph under its font program and gives the
 * number by which the page names the font; Advance takes that number back. Write reads what has
 * been gathered and builds the name, widths, subset and character map from the same glyph list, so
 * it must follow the last Use.
 */
#include "render/PdfFonts.h"

#include "render/OutputFile.h"
#include "render/TextGlyphs.h"

#include <zlib.h>

#include <cstdint>

namespace curvista {

namespace {

// A stream object's body: its dictionary's entries beside its length and filter, then the
// bytes compressed.
void PutStream(TextBuffer& out, const std::string& bytes, const std::string& entries) {
    // compressBound gives the largest size the result can have, so the buffer suffices. compress2
    // then sets length to the size really used, and only that much of packed is written.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &length,
                  reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        throw OutputError("The compression of a PDF font failed.");
    out.Put("<< /Length ");
    out.PutInteger(static_cast<long long>(length));
    out.Put(" /Filter /FlateDecode");
    out.Put(entries);
    out.Put(" >>\nstream\n");
    out.Put(std::string_view(packed.data(), length));
    out.Put("\nendstream\nendobj\n");
}

// The six capitals that name a subset, from what it holds, so that the same subset of the
// same font has the same name in every document.
std::string SubsetTag(const std::string& key, const std::map<unsigned, QString>& glyphs) {
    // A 64-bit FNV-1a hash; the multiplication wraps by design of unsigned arithmetic.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (const char c : key)
        mix(static_cast<unsigned char>(c));
    // The map runs in ascending glyph order, so the order in which the texts used the glyphs
    // doesn't change the tag. Shifting takes the low byte first on every machine.
    for (const auto& [glyph, text] : glyphs)
        for (int shift = 0; shift < 32; shift += 8)
            mix(static_cast<unsigned char>(glyph >> shift));
    std::string tag;
    // Base 26 digits, lowest first: a hash of 27 would give BBAAAA.
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag += static_cast<char>('A' + hash % 26);
    return tag;
}

// The map from each glyph number to the characters it shows (UTF-16).
std::string ToUnicode(const std::map<unsigned, QString>& glyphs) {
    std::string map;
    // The bytes reach map through the callback, so map is complete only after the Flush at the
    // end.
    TextBuffer out([&map](std::string_view bytes) { map.append(bytes); }, 4096);
    out.Put("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    // At most a hundred entries a block.
    auto at = glyphs.begin();
    while (at != glyphs.end()) {
        std::size_t count = 0;
        // The count stands before its entries, so it is taken ahead without moving at: 250 glyphs
        // make blocks of 100, 100 and 50.
        for (auto next = at; next != glyphs.end() && count < 100; ++next)
            ++count;
        out.PutInteger(static_cast<long long>(count));
        out.Put(" beginbfchar\n");
        for (std::size_t i = 0; i < count; ++i, ++at) {
            out.Put('<');
            out.PutHex(at->first, 4);
            out.Put("> <");
            // A glyph may show several UTF-16 units: an "fi" ligature becomes <00660069>. Control
            // characters are written as spaces.
            for (const QChar c : at->second)
                out.PutHex(c.unicode() < 0x20 ? 0x20 : c.unicode(), 4);
            out.Put(">\n");
        }
        out.Put("endbfchar\n");
    }
    out.Put("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    out.Flush();
    return map;
}

} // namespace

int PdfFonts::Use(const TextGlyph& glyph) {
    // emplace adds the font only if its program is new, with the index it is about to get in
    // fonts_. The address stays a valid key because the Font holds the program alive.
    auto [at, added] = index_.emplace(glyph.font.get(), static_cast<int>(fonts_.size()));
    if (added) fonts_.push_back(Font{glyph.font, {}});
    // A glyph met again keeps the text it was first seen with.
    fonts_[static_cast<std::size_t>(at->second)].glyphs.emplace(glyph.glyph, glyph.text);
    return at->second + 1;
}

// font must be a number Use returned, as the index isn't checked. Write takes its widths from the
// same call, so layout and document agree.
int PdfFonts::Advance(int font, unsigned glyph) const {
    return fonts_[static_cast<std::size_t>(font - 1)].program->Advance(glyph);
}

void PdfFonts::Write(TextBuffer& out, int first,
                     const std::function<void(int)>& startObject) const {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const Font& font = fonts_[i];
        const FontProgram& program = *font.program;
        const FontMetrics& m = program.Metrics();
        // With first 10, the first font takes objects 10 to 14 and the second 15 to 19.
        const int base = first + kObjectsEach * static_cast<int>(i);
        const std::string name =
            SubsetTag(program.Key(), font.glyphs) + '+' + program.PostScriptName();
        const auto reference = [&out](int number) {
            out.PutInteger(number);
            out.Put(" 0 R");
        };

        startObject(base);
        out.Put("<< /Type /Font /Subtype /Type0 /BaseFont /");
        out.Put(name);
        out.Put(" /Encoding /Identity-H /DescendantFonts [");
        reference(base + 1);
        out.Put("] /ToUnicode ");
        reference(base + 4);
        out.Put(" >>\nendobj\n");

        startObject(base + 1);
        out.Put(program.Cff() ? "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /"
                              : "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /");
        out.Put(name);
        out.Put(" /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                " /FontDescriptor ");
        reference(base + 2);
        // Codes in the text are glyph numbers and pass through unchanged, so the subset must keep
        // the font's own numbering.
        if (!program.Cff()) out.Put(" /CIDToGIDMap /Identity");
        // The widths of runs of glyphs that follow each other.
        out.Put("\n/W [");
        // Glyphs 3, 4 and 7 with widths 500, 600 and 250 give "3 [500 600 ] 7 [250 ]". The inner
        // loop takes at least one glyph, so the outer one ends.
        for (auto at = font.glyphs.begin(); at != font.glyphs.end();) {
            out.Put(' ');
            out.PutInteger(at->first);
            out.Put(" [");
            unsigned next = at->first;
            for (; at != font.glyphs.end() && at->first == next; ++at, ++next) {
                out.PutInteger(program.Advance(at->first));
                out.Put(' ');
            }
            out.Put(']');
        }
        out.Put(" ] >>\nendobj\n");

        startObject(base + 2);
        out.Put("<< /Type /FontDescriptor /FontName /");
        out.Put(name);
        out.Put(" /Flags ");
        // Symbolic is 4, fixed pitch 1 and italic 64: a slanted fixed pitch font gets 69.
        out.PutInteger(4 + (m.fixedPitch ? 1 : 0) + (m.italicAngle != 0 ? 64 : 0));
        out.Put(" /FontBBox [");
        for (const int v : {m.xMin, m.yMin, m.xMax, m.yMax}) {
            out.PutInteger(v);
            out.Put(' ');
        }
        out.Put("] /ItalicAngle ");
        out.PutDecimal(m.italicAngle, 2);
        out.Put(" /Ascent ");
        out.PutInteger(m.ascent);
        out.Put(" /Descent ");
        out.PutInteger(m.descent);
        out.Put(" /CapHeight ");
        out.PutInteger(m.capHeight);
        out.Put(" /StemV 80 ");
        out.Put(program.Cff() ? "/FontFile3 " : "/FontFile2 ");
        reference(base + 3);
        out.Put(" >>\nendobj\n");

        std::vector<unsigned> used;
        used.reserve(font.glyphs.size());
        for (const auto& entry : font.glyphs)
            used.push_back(entry.first);
        const std::string subset = program.Subset(used);
        startObject(base + 3);
        // Length1 is the size before compression, unlike the Length that PutStream writes.
        PutStream(out, subset,
                  program.Cff() ? std::string(" /Subtype /OpenType")
                                : " /Length1 " + std::to_string(subset.size()));

        startObject(base + 4);
        PutStream(out, ToUnicode(font.glyphs), {});
    }
}

} // namespace curvista
