#include "render/PngImage.h"

#include "data/Version.h"

#include <QSysInfo>

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <new>
#include <vector>

namespace curvista {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    // No exception may cross the library's frames: a failed append ends the encoding.
    try {
        static_cast<std::string*>(png_get_io_ptr(png))
            ->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void Flush(png_structp) {}

// A text chunk's keyword and text, kept alive until the chunks are written.
struct Text {
    const char* key;
    QByteArray value;
    bool latin1;
};

Text TextOf(const char* key, const QString& value) {
    // Latin-1 text as tEXt, which every reader shows; beyond it UTF-8 in iTXt.
    for (const QChar c : value)
        if (c.unicode() > 0xff) return {key, value.toUtf8(), false};
    return {key, value.toLatin1(), true};
}

// libpng reports failures by a long jump back here, so nothing in this function owns memory
// the jump would leave behind: the caller's vectors and strings are made before it.
bool Encode(const QImage& image, std::vector<png_text>& texts, int dotsPerMetre, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Append, Flush);
    const bool grey = image.format() == QImage::Format_Grayscale8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(dotsPerMetre),
                 static_cast<png_uint_32>(dotsPerMetre), PNG_RESOLUTION_METER);
    png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    if (!grey) {
        // RGB32 holds each pixel as 0xffRRGGBB: B, G, R, 0xff in memory on little-endian
        // machines, A, R, G, B on big-endian ones.
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        } else {
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
        }
    }
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string PngOf(const QImage& image, const DocumentInfo& info, int dotsPerMetre) {
    const QImage page =
        image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_RGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    std::vector<Text> kept;
    if (!info.title.isEmpty()) kept.push_back(TextOf("Title", info.title));
    if (!info.description.isEmpty()) kept.push_back(TextOf("Description", info.description));
    kept.push_back(TextOf("Software", QStringLiteral("CURVISTA " CURVISTA_VERSION)));
    std::vector<png_text> texts(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        png_text& t = texts[i];
        t.compression = kept[i].latin1 ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
        t.key = const_cast<char*>(kept[i].key);
        t.text = kept[i].value.data();
        if (kept[i].latin1)
            t.text_length = static_cast<std::size_t>(kept[i].value.size());
        else
            t.itxt_length = static_cast<std::size_t>(kept[i].value.size());
    }
    std::string out;
    if (!Encode(page, texts, dotsPerMetre, out)) return {};
    return out;
}

} // namespace curvista
