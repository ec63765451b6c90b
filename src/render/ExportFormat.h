#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace curvista {

// Where a printer document goes: the system printer, or a PDF, SVG or PNG file.
enum class PrintTarget { SystemPrinter, Pdf, Svg, Png };

// The files a figure is exported to: the plotter file, the printed page as PDF, SVG or PNG, or
// its values as CSV.
enum class ExportFormat { Hpgl, Pdf, Svg, Png, Csv };

struct ExportFormatInfo {
    ExportFormat format;
    std::string_view name;           // on the command line
    std::string_view extension;      // of the file written (ExportFileName)
    std::string_view filter;         // in a file dialog
    std::optional<PrintTarget> page; // the printer document of the printed page; none for the
                                     // plotter file, which the plotter device writes, and the
                                     // values, which are not drawn
};

inline constexpr std::array<ExportFormatInfo, 5> kExportFormats{{
    {ExportFormat::Hpgl, "hpgl", ".HP", "HP-GL (*.HP *.hp)", std::nullopt},
    {ExportFormat::Pdf, "pdf", ".pdf", "PDF (*.pdf)", PrintTarget::Pdf},
    {ExportFormat::Svg, "svg", ".svg", "SVG (*.svg)", PrintTarget::Svg},
    {ExportFormat::Png, "png", ".png", "PNG (*.png)", PrintTarget::Png},
    {ExportFormat::Csv, "csv", ".csv", "CSV (*.csv)", std::nullopt},
}};

// In the order of the enum, which indexes the table.
static_assert([] {
    for (std::size_t i = 0; i < kExportFormats.size(); ++i)
        if (static_cast<std::size_t>(kExportFormats[i].format) != i) return false;
    return true;
}());

constexpr const ExportFormatInfo& FormatInfo(ExportFormat format) {
    return kExportFormats[static_cast<std::size_t>(format)];
}

// The resolution of the PNG's page image in dots an inch: the default and the range offered.
inline constexpr int kDefaultPngDpi = 150, kLeastPngDpi = 72, kMostPngDpi = 1200;

// The file a figure is exported to: FIGURE3.HP, FIGURE3.pdf.
inline std::string ExportFileName(ExportFormat format, int figure) {
    return "FIGURE" + std::to_string(figure) + std::string(FormatInfo(format).extension);
}

// The format of a command-line name: hpgl, pdf, svg, png or csv.
constexpr std::optional<ExportFormat> ExportFormatByName(std::string_view name) {
    for (const ExportFormatInfo& info : kExportFormats)
        if (info.name == name) return info.format;
    return std::nullopt;
}

// The format of a file's extension (".pdf", ".HP"), in any case.
constexpr std::optional<ExportFormat> ExportFormatByExtension(std::string_view extension) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (const ExportFormatInfo& info : kExportFormats) {
        if (info.extension.size() != extension.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < extension.size(); ++i)
            same = same && lower(info.extension[i]) == lower(extension[i]);
        if (same) return info.format;
    }
    return std::nullopt;
}

} // namespace curvista
