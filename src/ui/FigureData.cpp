/*
 * Fills one clipboard object with two formats by calling FigureTableText twice with the same
 * figure, texts and polar flag but a different table style; the caller owns the result.
 */
#include "ui/FigureData.h"

#include "render/CsvWriter.h"

namespace curvista {

std::unique_ptr<QMimeData> FigureData(const LoadedFigure& figure, const FigureTexts& texts,
                                      bool polar) {
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(FigureTableText(figure, texts, polar, kTabTable)));
    const std::string csv = FigureTableText(figure, texts, polar, kCsvTable);
    data->setData(QStringLiteral("text/csv"),
                  QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
    return data;
}

} // namespace curvista
