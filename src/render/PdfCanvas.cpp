#include "render/PdfCanvas.h"

#include "data/Version.h"
#include "render/BlockThread.h"
#include "render/TextGlyphs.h"

#include <QPainterPath>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace curvista {

namespace {

// Decimals of the points that are not whole units (curves, text outlines): a hundredth of a
// unit is far below what any printer shows.
constexpr int kDecimals = 2;
// A figure has a few looks of symbols; beyond this many, symbols are drawn shape by shape.
constexpr std::size_t kMostForms = 256;
// The drawing compresses to a fifth or less at the fastest level; stronger levels cost more
// time than they save bytes.
constexpr int kCompression = Z_BEST_SPEED;

// The date a document was made, as PDF writes dates: when SOURCE_DATE_EPOCH gives it (so
// that documents made again are the same), otherwise now.
std::string CreationDate() {
    std::time_t when = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        errno = 0;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (errno == 0 && end != epoch && *end == '\0' && seconds >= 0)
            when = static_cast<std::time_t>(seconds);
    }
    std::tm utc{};
    gmtime_r(&when, &utc);
    char date[32];
    std::strftime(date, sizeof date, "D:%Y%m%d%H%M%SZ", &utc);
    return date;
}

// A text string of the document's information: UTF-16 with its byte order mark, in hex.
void PutTextString(TextBuffer& out, const QString& text) {
    out.Put("<FEFF");
    for (const QChar c : text)
        out.PutHex(c.unicode(), 4);
    out.Put('>');
}

} // namespace

// Compresses the page's drawing into the file. A page of many points fills block after block
// of drawing, and compressing takes as long as drawing them: the blocks are compressed on a
// thread of their own while the next is drawn (a small page never starts it), in order, so the
// file's bytes are those of compressing on the drawing's thread. A failure of the thread (the
// file's write) reaches the drawing at its next block or at the end.
class PdfCanvas::Deflater {
public:
    explicit Deflater(TextBuffer& file)
        : file_(file), blocks_([this](std::string_view block) { Compress(block, false); }, 0) {
        if (deflateInit(&stream_.z, kCompression) != Z_OK)
            throw OutputError("Cannot start the compression of a PDF page.");
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Takes a block of the drawing.
    void Take(std::string_view bytes) { blocks_.Take(bytes); }

    // Compresses what is left and ends the stream; returns the compressed length.
    std::size_t Finish() {
        blocks_.Finish();
        Compress({}, true);
        return written_;
    }

private:
    void Compress(std::string_view bytes, bool finish) {
        z_stream& z = stream_.z;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z.avail_in = static_cast<uInt>(bytes.size());
        for (;;) {
            z.next_out = out_.get();
            z.avail_out = static_cast<uInt>(kOut);
            const int result = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR)
                throw OutputError("The compression of a PDF page failed.");
            const std::size_t made = kOut - z.avail_out;
            file_.Put(std::string_view(reinterpret_cast<const char*>(out_.get()), made));
            written_ += made;
            if (finish ? result == Z_STREAM_END : z.avail_out != 0) break;
        }
    }

    struct Stream {
        z_stream z{};
        ~Stream() { deflateEnd(&z); }
    };
    static constexpr std::size_t kOut = 1 << 16;
    TextBuffer& file_;
    Stream stream_;
    // Written by zlib before it is read; never cleared.
    std::unique_ptr<unsigned char[]> out_ = std::make_unique_for_overwrite<unsigned char[]>(kOut);
    std::size_t written_ = 0;
    BlockThread blocks_; // last: its thread ends before the stream does
};

PdfCanvas::PdfCanvas(OutputFile& file, int width, int height, int resolution, double penWidth,
                     DocumentInfo info)
    : FileCanvas(width, height, resolution, penWidth, std::move(info)), width_(width),
      height_(height), raw_([&file](std::string_view bytes) { file.Write(bytes); }),
      deflater_(std::make_unique<Deflater>(raw_)),
      content_([this](std::string_view bytes) { deflater_->Take(bytes); }), out_(&content_) {
    // 1.6 for fonts embedded as OpenType; a binary comment says the file holds bytes beyond
    // ASCII.
    raw_.Put("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
    StartObject(4);
    raw_.Put("<< /Length 5 0 R /Filter /FlateDecode >>\nstream\n");
    // Device units with y running down, onto the page in points; flat ends and bevelled joins,
    // as the painter draws lines. Lines and fills start black.
    const double scale = 72.0 / resolution;
    content_.PutDecimal(scale, 6);
    content_.Put(" 0 0 ");
    content_.PutDecimal(-scale, 6);
    content_.Put(" 0 ");
    content_.PutDecimal(height * scale, 4);
    content_.Put(" cm\n0 J 2 j\n");
    page_.stroke = page_.fill = qRgb(0, 0, 0);
    page_.dashes = QList<qreal>();
}

PdfCanvas::~PdfCanvas() = default;

void PdfCanvas::StartObject(int number) {
    const auto n = static_cast<std::size_t>(number);
    if (offsets_.size() <= n) offsets_.resize(n + 1, 0);
    offsets_[n] = raw_.Total();
    raw_.PutInteger(number);
    raw_.Put(" 0 obj\n");
}

void PdfCanvas::End() {
    if (ended_) return;
    Finish();
    content_.Flush();
    const std::size_t length = deflater_->Finish();
    raw_.Put("\nendstream\nendobj\n");
    ended_ = true;
    StartObject(5);
    raw_.PutInteger(static_cast<long long>(length));
    raw_.Put("\nendobj\n");
    StartObject(6);
    raw_.Put("<<");
    if (!Info().title.isEmpty()) {
        raw_.Put(" /Title ");
        PutTextString(raw_, Info().title);
    }
    if (!Info().description.isEmpty()) {
        raw_.Put(" /Subject ");
        PutTextString(raw_, Info().description);
    }
    raw_.Put(" /Creator (CURVISTA " CURVISTA_VERSION ") /Producer (CURVISTA " CURVISTA_VERSION
             ") /CreationDate (");
    raw_.Put(CreationDate());
    raw_.Put(") >>\nendobj\n");
    constexpr int kFirstFont = 7;
    fonts_.Write(raw_, kFirstFont, [this](int number) { StartObject(number); });
    const int firstForm = kFirstFont + PdfFonts::kObjectsEach * static_cast<int>(fonts_.Count());
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        const Form& form = forms_[i];
        StartObject(firstForm + static_cast<int>(i));
        raw_.Put("<< /Type /XObject /Subtype /Form /BBox [");
        for (const double corner : {-form.reach, -form.reach, form.reach, form.reach}) {
            raw_.PutDecimal(corner, kDecimals);
            raw_.Put(' ');
        }
        raw_.Put("] /Length ");
        raw_.PutInteger(static_cast<long long>(form.content.size()));
        raw_.Put(" >>\nstream\n");
        raw_.Put(form.content);
        raw_.Put("\nendstream\nendobj\n");
    }
    StartObject(3);
    raw_.Put("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ");
    raw_.PutDecimal(width_ * 72.0 / Resolution(), 4);
    raw_.Put(' ');
    raw_.PutDecimal(height_ * 72.0 / Resolution(), 4);
    raw_.Put("] /Contents 4 0 R\n/Resources << /ProcSet [/PDF /Text]");
    PutResources("Font", "F", kFirstFont, fonts_.Count(), PdfFonts::kObjectsEach);
    PutResources("XObject", "S", firstForm, forms_.size());
    raw_.Put(" >> >>\nendobj\n");
    StartObject(2);
    raw_.Put("<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n");
    StartObject(1);
    raw_.Put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    const std::size_t xref = raw_.Total();
    raw_.Put("xref\n0 ");
    raw_.PutInteger(static_cast<long long>(offsets_.size()));
    raw_.Put("\n0000000000 65535 f \n");
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[i]);
        raw_.Put(std::string_view(entry, 20));
    }
    raw_.Put("trailer\n<< /Size ");
    raw_.PutInteger(static_cast<long long>(offsets_.size()));
    raw_.Put(" /Root 1 0 R /Info 6 0 R >>\nstartxref\n");
    raw_.PutInteger(static_cast<long long>(xref));
    raw_.Put("\n%%EOF\n");
    raw_.Flush();
}

// A resource dictionary of count objects from first on, named prefix1, prefix2, ...
void PdfCanvas::PutResources(const char* kind, const char* prefix, int first, std::size_t count,
                             int step) {
    if (count == 0) return;
    raw_.Put(" /");
    raw_.Put(kind);
    raw_.Put(" <<");
    for (std::size_t i = 0; i < count; ++i) {
        raw_.Put(" /");
        raw_.Put(prefix);
        raw_.PutInteger(static_cast<long long>(i + 1));
        raw_.Put(' ');
        raw_.PutInteger(first + step * static_cast<long long>(i));
        raw_.Put(" 0 R");
    }
    raw_.Put(" >>");
}

void PdfCanvas::PutPoint(const QPointF& point) {
    out_->PutDecimal(point.x() - origin_.x(), kDecimals);
    out_->Put(' ');
    out_->PutDecimal(point.y() - origin_.y(), kDecimals);
    out_->Put(' ');
}

void PdfCanvas::PutColor(QRgb rgb, const char* op) {
    for (const int channel : {qRed(rgb), qGreen(rgb), qBlue(rgb)}) {
        out_->PutDecimal(channel / 255.0, 3);
        out_->Put(' ');
    }
    out_->Put(op);
}

bool PdfCanvas::UsePen(const QPen& pen) {
    if (pen.style() == Qt::NoPen) return false;
    State& s = *state_;
    const QRgb rgb = pen.color().rgb();
    if (s.stroke != rgb) {
        PutColor(rgb, " RG\n");
        s.stroke = rgb;
    }
    const double width = pen.widthF() > 0 ? pen.widthF() : LineWidth();
    if (s.width != width) {
        out_->PutDecimal(width, kDecimals);
        out_->Put(" w\n");
        s.width = width;
    }
    // Dashes as the painter draws them, in multiples of the line width; a thinner line's
    // pattern is its own, so the lengths tell whether they change.
    QList<qreal> dashes;
    if (pen.style() != Qt::SolidLine) {
        dashes = pen.dashPattern();
        for (qreal& length : dashes)
            length *= width;
    }
    if (s.dashes != dashes) {
        out_->Put('[');
        for (qsizetype i = 0; i < dashes.size(); ++i) {
            if (i > 0) out_->Put(' ');
            out_->PutDecimal(dashes[i], kDecimals);
        }
        out_->Put("] 0 d\n");
        s.dashes = std::move(dashes);
    }
    return true;
}

bool PdfCanvas::UseFill(const QBrush& fill) {
    if (fill.style() == Qt::NoBrush) return false;
    const QRgb rgb = fill.color().rgb();
    if (state_->fill != rgb) {
        PutColor(rgb, " rg\n");
        state_->fill = rgb;
    }
    return true;
}

void PdfCanvas::Paint(bool stroke, bool fill) {
    out_->Put(stroke && fill ? "B*\n" : fill ? "f*\n" : stroke ? "S\n" : "n\n");
}

void PdfCanvas::PutPath(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isCurveTo() && i + 2 < path.elementCount()) {
            PutPoint(e);
            PutPoint(path.elementAt(i + 1));
            PutPoint(path.elementAt(i + 2));
            out_->Put("c\n");
            i += 2;
            continue;
        }
        PutPoint(e);
        out_->Put(e.isMoveTo() ? "m\n" : "l\n");
    }
}

void PdfCanvas::DrawRun(const QPolygonF& points, const QPen& pen) {
    if (points.isEmpty() || !UsePen(pen)) return;
    PutPoint(points[0]);
    out_->Put("m\n");
    for (qsizetype i = 1; i < points.size(); ++i) {
        PutPoint(points[i]);
        out_->Put("l\n");
    }
    out_->Put("S\n");
}

void PdfCanvas::DrawLine(const QLineF& line, const QPen& pen) {
    if (!UsePen(pen)) return;
    PutPoint(line.p1());
    out_->Put("m ");
    PutPoint(line.p2());
    out_->Put("l S\n");
}

void PdfCanvas::DrawBox(const QRectF& box, const QPen& pen, const QBrush& fill) {
    const bool stroke = UsePen(pen), filled = UseFill(fill);
    if (!stroke && !filled) return;
    PutPoint(box.topLeft());
    out_->PutDecimal(box.width(), kDecimals);
    out_->Put(' ');
    out_->PutDecimal(box.height(), kDecimals);
    out_->Put(" re ");
    Paint(stroke, filled);
}

void PdfCanvas::DrawEllipse(const QRectF& box, const QPen& pen, const QBrush& fill) {
    const bool stroke = UsePen(pen), filled = UseFill(fill);
    if (!stroke && !filled) return;
    QPainterPath path;
    path.addEllipse(box);
    PutPath(path);
    out_->Put("h ");
    Paint(stroke, filled);
}

// Arcs and pies as the painter makes them: the same curves from the same angles, at most a
// whole turn.
void PdfCanvas::DrawArc(const QRectF& box, int start, int span, const QPen& pen) {
    if (!UsePen(pen)) return;
    span = std::clamp(span, -360 * 16, 360 * 16);
    QPainterPath path;
    path.arcMoveTo(box, start / 16.0);
    path.arcTo(box, start / 16.0, span / 16.0);
    PutPath(path);
    out_->Put("S\n");
}

void PdfCanvas::DrawPie(const QRectF& box, int start, int span, const QPen& pen,
                        const QBrush& fill) {
    const bool stroke = UsePen(pen), filled = UseFill(fill);
    if (!stroke && !filled) return;
    span = std::clamp(span, -360 * 16, 360 * 16);
    QPainterPath path;
    path.moveTo(box.center());
    path.arcTo(box, start / 16.0, span / 16.0);
    path.closeSubpath();
    PutPath(path);
    out_->Put("h ");
    Paint(stroke, filled);
}

// Each glyph where Qt places it, in the font Qt draws it in: runs of glyphs in one font on one
// baseline are one string, with the gaps between the advances the font gives and the places
// Qt gives; glyphs without a font program are filled outlines.
void PdfCanvas::DrawText(const QPointF& baseline, const QString& text, const QFont& font) {
    if (text.isEmpty()) return;
    UseFill(QBrush(Qt::black));
    const std::shared_ptr<const std::vector<TextGlyph>> glyphs = GlyphsOf(text, font, TextDevice());
    QPainterPath outlines;
    for (const TextGlyph& glyph : *glyphs)
        if (!glyph.font) outlines.addPath(glyph.outline.translated(baseline));
    if (!outlines.isEmpty()) {
        PutPath(outlines);
        out_->Put("f\n");
    }
    int current = 0; // the font resource set
    double size = 0;
    QPointF pen; // where the next glyph goes without a gap
    bool inText = false, inArray = false, inString = false;
    const auto endString = [&] {
        if (inString) out_->Put('>');
        inString = false;
    };
    const auto endArray = [&] {
        endString();
        if (inArray) out_->Put("] TJ\n");
        inArray = false;
    };
    for (const TextGlyph& glyph : *glyphs) {
        if (!glyph.font) continue;
        const int used = fonts_.Use(glyph);
        const QPointF at = baseline + glyph.at;
        bool place = !inText || std::abs(at.y() - pen.y()) > 1e-3;
        if (!inText) out_->Put("BT\n");
        inText = true;
        if (used != current || glyph.size != size) {
            endArray();
            out_->Put("/F");
            out_->PutInteger(used);
            out_->Put(' ');
            out_->PutDecimal(glyph.size, 3);
            out_->Put(" Tf\n");
            current = used;
            size = glyph.size;
            place = true;
        }
        if (place) {
            endArray();
            // The text's own y runs up: the page's is turned over once more.
            out_->Put("1 0 0 -1 ");
            PutPoint(at);
            out_->Put("Tm\n");
        }
        if (!inArray) out_->Put('[');
        inArray = true;
        if (!place && std::abs(at.x() - pen.x()) > 1e-3) {
            endString();
            out_->PutDecimal((pen.x() - at.x()) * 1000 / size, 2);
        }
        if (!inString) out_->Put('<');
        inString = true;
        out_->PutHex(glyph.glyph, 4);
        pen = at + QPointF(fonts_.Advance(used, glyph.glyph) * size / 1000, 0);
    }
    endArray();
    if (inText) out_->Put("ET\n");
}

void PdfCanvas::DrawSymbol(const SymbolShape& shape, const SymbolLook& look, const QPointF& centre,
                           double extent) {
    auto form =
        std::find_if(forms_.begin(), forms_.end(), [&](const Form& f) { return f.look == look; });
    if (form == forms_.end()) {
        if (!std::isfinite(extent) || forms_.size() >= kMostForms) {
            Canvas::Symbol(shape);
            return;
        }
        // Drawn once around its centre, with every setting it uses, since a form takes the
        // settings of where it is placed.
        Form made;
        made.look = look;
        made.reach = extent + 2 * LineWidth() + 2;
        {
            TextBuffer buffer([&made](std::string_view bytes) { made.content.append(bytes); },
                              4096);
            out_ = &buffer;
            formState_ = State{};
            state_ = &formState_;
            origin_ = centre;
            Canvas::Symbol(shape);
            Finish();
            buffer.Flush();
            out_ = &content_;
            state_ = &page_;
            origin_ = QPointF();
        }
        forms_.push_back(std::move(made));
        form = forms_.end() - 1;
    } else {
        LeaveStateOfSymbol(shape);
    }
    out_->Put("q 1 0 0 1 ");
    PutPoint(centre);
    out_->Put("cm /S");
    out_->PutInteger(static_cast<long long>(form - forms_.begin() + 1));
    out_->Put(" Do Q\n");
}

} // namespace curvista
