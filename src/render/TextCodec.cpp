#include "render/TextCodec.h"

#include <QStringDecoder>

#include <optional>

namespace curvista {

namespace {

// The text of valid UTF-8 bytes; none when the bytes are not valid UTF-8.
std::optional<QString> FromUtf8(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (utf8.hasError()) return std::nullopt;
    return text;
}

QString FromCp1252(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(Cp1252Char(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

QString ToQString(std::string_view bytes) {
    std::optional<QString> text = FromUtf8(bytes);
    return text ? *std::move(text) : FromCp1252(bytes);
}

QString ToQString(std::string_view part, std::string_view whole) {
    // A part of valid UTF-8 cut at blanks is valid UTF-8 itself.
    return FromUtf8(whole) ? ToQString(part) : FromCp1252(part);
}

std::string ToBytes(const QString& text, const std::string& shownFrom) {
    return text == ToQString(shownFrom) ? shownFrom : text.toStdString();
}

} // namespace curvista
