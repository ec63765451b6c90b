/*
 * Builds two texts describing a document from a plot file's path, a figure range and a top title:
 * the cleaned title, and a phrase such as "Figures 2 to 5 of run.plt".
 */
#include "render/DocumentInfo.h"

#include "render/TextCodec.h"

#include <QFile>

#include <filesystem>

namespace curvista {

namespace {

QString WithoutControls(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

} // namespace

DocumentInfo FiguresInfo(const std::string& plotFile, int first, int last,
                         const std::string& topTitle) {
    const QString file = QFile::decodeName(
        QByteArray::fromStdString(std::filesystem::path(plotFile).filename().string()));
    const QString figures = last == first ? QStringLiteral("Figure %1").arg(first)
                                          : QStringLiteral("Figures %1 to %2").arg(first).arg(last);
    // Control characters become spaces before trimming, so one at either end of the title goes
    // too.
    return {WithoutControls(ToQString(topTitle)).trimmed(),
            WithoutControls(figures + QStringLiteral(" of ") + file)};
}

} // namespace curvista
