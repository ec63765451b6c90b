/*
 * Makes the font a document can embed by copying a fixed set of tables into a new HarfBuzz face.
 * Of tries Qt's own tables first, then a file that fontconfig lists, and remembers the outcome for
 * the thread. The constructor reads names and metrics once; glyph lookups, advances and subsets go
 * to the kept face. HarfBuzz objects are reference counted, so each helper releases what it
 * acquires, and the finished face passes to FontProgram::Face.
 */
#include "render/FontProgram.h"

#include <QByteArray>
#include <QRawFont>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace curvista {

namespace {

// The tables a document's font needs: the glyphs, their metrics and names. Layout tables stay
// behind, since the glyphs are placed where Qt placed them.
constexpr std::array<hb_tag_t, 11> kTables = {
    HB_TAG('h', 'e', 'a', 'd'), HB_TAG('h', 'h', 'e', 'a'), HB_TAG('m', 'a', 'x', 'p'),
    HB_TAG('h', 'm', 't', 'x'), HB_TAG('l', 'o', 'c', 'a'), HB_TAG('g', 'l', 'y', 'f'),
    HB_TAG('C', 'F', 'F', ' '), HB_TAG('c', 'm', 'a', 'p'), HB_TAG('p', 'o', 's', 't'),
    HB_TAG('n', 'a', 'm', 'e'), HB_TAG('O', 'S', '/', '2'),
};

// Going through unsigned char keeps a negative char from filling the high bits with its sign; the
// 16-bit cast then restores the sign of the whole value: FF 38 gives -200.
int BigEndian16(const char* at) {
    return static_cast<std::int16_t>((static_cast<unsigned char>(at[0]) << 8) |
                                     static_cast<unsigned char>(at[1]));
}

std::uint32_t BigEndian32(const char* at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
}

// The bytes of a table, empty when the face has none.
std::string TableOf(hb_face_t* face, hb_tag_t tag) {
    hb_blob_t* blob = hb_face_reference_table(face, tag);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    // The data belongs to the blob, so it is copied before the blob is released.
    std::string bytes(data ? data : "", data ? length : 0);
    hb_blob_destroy(blob);
    return bytes;
}

// A font made of the tables table gives (null for none), or none without the tables of glyphs.
hb_face_t* FaceOfTables(const std::function<hb_blob_t*(hb_tag_t)>& table) {
    hb_face_t* builder = hb_face_builder_create();
    bool outlines = false, metrics = true;
    for (const hb_tag_t tag : kTables) {
        hb_blob_t* blob = table(tag);
        const bool present = blob && hb_blob_get_length(blob) > 0;
        // The builder takes its own reference to the blob, so ours is released below in either
        // case.
        if (present) hb_face_builder_add_table(builder, tag, blob);
        hb_blob_destroy(blob);
        // One kind of outlines is enough, glyf or CFF, but all four metrics tables must be there.
        // A font with glyf and no hmtx gives null.
        if (tag == HB_TAG('g', 'l', 'y', 'f') || tag == HB_TAG('C', 'F', 'F', ' '))
            outlines = outlines || present;
        if (tag == HB_TAG('h', 'e', 'a', 'd') || tag == HB_TAG('h', 'h', 'e', 'a') ||
            tag == HB_TAG('h', 'm', 't', 'x') || tag == HB_TAG('m', 'a', 'x', 'p'))
            metrics = metrics && present;
    }
    // The builder's tables are written out as one font file and opened again as an ordinary face.
    // That face holds its own reference to the blob, and Subset can hand out the same bytes whole.
    hb_blob_t* whole = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    hb_face_t* face = outlines && metrics ? hb_face_create(whole, 0) : nullptr;
    hb_blob_destroy(whole);
    return face;
}

hb_face_t* FaceOfQtsTables(const QRawFont& raw) {
    return FaceOfTables([&raw](hb_tag_t tag) -> hb_blob_t* {
        // A tag packs its four letters with the first in the highest byte, so the shifts by 24,
        // 16, 8 and 0 spell the name in order.
        const char name[] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                             static_cast<char>(tag >> 8), static_cast<char>(tag), 0};
        const QByteArray bytes = raw.fontTable(name);
        if (bytes.isEmpty()) return nullptr;
        // The blob must copy the bytes, since the QByteArray is gone when the lambda returns.
        return hb_blob_create(bytes.constData(), static_cast<unsigned>(bytes.size()),
                              HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    });
}

// The TrueType or OpenType file fontconfig has of family and style, and its face in the file.
std::optional<std::pair<std::string, int>> SfntFileOf(const QString& family, const QString& style) {
    const QByteArray familyBytes = family.toUtf8(), styleBytes = style.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyBytes.data()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(styleBytes.data()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr);
    // FcFontList returns only fonts that match the pattern and puts no similar font in its place,
    // so a missing family gives an empty set and no file.
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    std::optional<std::pair<std::string, int>> found;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcChar8 *file = nullptr, *format = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch)
            continue;
        // A font without an index leaves 0, the first face in the file.
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        const std::string kind(reinterpret_cast<const char*>(format));
        // Other formats, such as Type 1, lack the tables that FaceOfTables copies. The path is
        // copied into found because file points into the font set, which is destroyed below.
        if (kind == "TrueType" || kind == "CFF")
            found.emplace(reinterpret_cast<const char*>(file), index);
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

hb_face_t* FaceOfFile(const std::string& file, int index) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) return nullptr;
    hb_face_t* whole = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);
    // The lambda reads from whole, which therefore has to live until FaceOfTables is done.
    hb_face_t* face =
        FaceOfTables([whole](hb_tag_t tag) { return hb_face_reference_table(whole, tag); });
    hb_face_destroy(whole);
    return face;
}

// Drops every character but ASCII letters, digits, '-', '_' and '.', so "Some Sans+Bold" becomes
// "SomeSansBold". A name with nothing left becomes "Font", since a name may not be empty.
std::string PdfNameOf(const std::string& name) {
    std::string kept;
    for (const char c : name)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.')
            kept += c;
    return kept.empty() ? std::string("Font") : kept;
}

} // namespace

// Owns the face passed in and a font made from it. The font's scale is the em's own size, so
// HarfBuzz answers in font units and Thousandths is the one place where they are converted.
struct FontProgram::Face {
    explicit Face(hb_face_t* made) : face(made), font(hb_font_create(made)) {
        upem = static_cast<int>(hb_face_get_upem(face));
        hb_font_set_scale(font, upem, upem);
    }
    ~Face() {
        hb_font_destroy(font);
        hb_face_destroy(face);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    int Thousandths(double units) const {
        // With 2048 units to the em, 1434 units are 700.2 thousandths and give 700.
        return static_cast<int>(std::lround(units * 1000.0 / upem));
    }

    hb_face_t* face;
    hb_font_t* font;
    int upem = 1000;
};

std::shared_ptr<const FontProgram> FontProgram::Of(const QRawFont& raw) {
    if (!raw.isValid()) return nullptr;
    // A font's tables are copied once a thread: texts ask again and again.
    const QByteArray head = raw.fontTable("head");
    // The zero bytes keep family "A B" with style "C" apart from "A" with "B C". The head table
    // tells apart fonts that share both names but differ in that table.
    std::string key = raw.familyName().toStdString() + '\0' + raw.styleName().toStdString() + '\0' +
                      std::string(head.constData(), static_cast<std::size_t>(head.size()));
    thread_local std::map<std::string, std::shared_ptr<const FontProgram>> known;
    if (const auto found = known.find(key); found != known.end()) return found->second;
    std::shared_ptr<const FontProgram> program;
    if (hb_face_t* face = FaceOfQtsTables(raw)) {
        // The key is copied here, not moved, because the map still needs it below.
        program.reset(new FontProgram(key, std::make_unique<Face>(face), true));
    } else if (const auto file = SfntFileOf(raw.familyName(), raw.styleName())) {
        // The program is keyed by file and face index, so different Qt fonts that lead to the same
        // file get equal keys. Its glyph numbers may differ from Qt's, hence the false.
        if (hb_face_t* face = FaceOfFile(file->first, file->second))
            program.reset(new FontProgram(file->first + '\0' + std::to_string(file->second),
                                          std::make_unique<Face>(face), false));
    }
    // A null result is stored too, so a font without a usable program is not searched for again.
    known.emplace(std::move(key), program);
    return program;
}

FontProgram::FontProgram(std::string key, std::unique_ptr<Face> face, bool qtsGlyphs)
    : key_(std::move(key)), face_(std::move(face)), qtsGlyphs_(qtsGlyphs) {
    hb_face_t* f = face_->face;
    cff_ = !TableOf(f, HB_TAG('C', 'F', 'F', ' ')).empty();

    char name[128];
    // Goes in as the buffer's size and comes back as the length written. A longer name is cut, and
    // a missing one gives length 0, which PdfNameOf turns into "Font".
    unsigned length = sizeof name;
    hb_ot_name_get_utf8(f, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, name);
    postScriptName_ = PdfNameOf(std::string(name, length));

    const std::string head = TableOf(f, HB_TAG('h', 'e', 'a', 'd'));
    // The box is four signed 16-bit numbers in bytes 36 to 43. A shorter table leaves it at zero.
    if (head.size() >= 44) {
        metrics_.xMin = face_->Thousandths(BigEndian16(&head[36]));
        metrics_.yMin = face_->Thousandths(BigEndian16(&head[38]));
        metrics_.xMax = face_->Thousandths(BigEndian16(&head[40]));
        metrics_.yMax = face_->Thousandths(BigEndian16(&head[42]));
    }
    // The fallback is already in thousandths and is not converted again. The order below matters:
    // descent and ascent fall back on the box, and capHeight on the ascent just set.
    const auto position = [&](hb_ot_metrics_tag_t tag, int fallback) {
        hb_position_t value = 0;
        return hb_ot_metrics_get_position(face_->font, tag, &value) ? face_->Thousandths(value)
                                                                    : fallback;
    };
    metrics_.ascent = position(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, metrics_.yMax);
    metrics_.descent = position(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, metrics_.yMin);
    metrics_.capHeight = position(HB_OT_METRICS_TAG_CAP_HEIGHT, metrics_.ascent);
    const std::string post = TableOf(f, HB_TAG('p', 'o', 's', 't'));
    if (post.size() >= 16) {
        // The angle is a signed 16.16 fixed-point number: FFF40000 is -786432, and divided by
        // 65536 that is -12 degrees.
        metrics_.italicAngle = static_cast<std::int32_t>(BigEndian32(&post[4])) / 65536.0;
        metrics_.fixedPitch = BigEndian32(&post[12]) != 0;
    }
}

// Defined here because destroying the unique_ptr needs the complete Face, which the header only
// declares.
FontProgram::~FontProgram() = default;

unsigned FontProgram::Glyph(char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(face_->font, c, &glyph) ? glyph : 0;
}

int FontProgram::Advance(unsigned glyph) const {
    return face_->Thousandths(hb_font_get_glyph_h_advance(face_->font, glyph));
}

std::string FontProgram::Subset(const std::vector<unsigned>& glyphs) const {
    hb_face_t* subset = nullptr;
    if (hb_subset_input_t* input = hb_subset_input_create_or_fail()) {
        hb_set_t* kept = hb_subset_input_glyph_set(input);
        hb_set_add(kept, 0);
        for (const unsigned glyph : glyphs)
            hb_set_add(kept, glyph);
        // Retained numbers keep glyph codes already written in a document valid, at the cost of
        // empty slots for the glyphs left out.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        subset = hb_subset_or_fail(face_->face, input);
        hb_subset_input_destroy(input);
    }
    // The result is copied into a string before both the blob and the subset are released.
    hb_blob_t* blob = hb_face_reference_blob(subset ? subset : face_->face);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    std::string bytes(data ? data : "", data ? length : 0);
    hb_blob_destroy(blob);
    if (subset) hb_face_destroy(subset);
    return bytes;
}

} // namespace curvista
