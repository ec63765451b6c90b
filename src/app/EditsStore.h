#pragma once

#include "app/PlotFileEdits.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <string>

namespace curvista {

// A store file that cannot be taken: what() says what is wrong in it.
class EditsFormatError : public std::runtime_error {
public:
    EditsFormatError(const std::string& what, bool newer)
        : std::runtime_error(what), newer(newer) {}
    bool newer; // written in a later format than this program reads
};

// The text of a store file: a JSON object naming its format and version, the plot file it
// belongs to and each figure's record. Reading refuses anything else with EditsFormatError.
QByteArray EditsToJson(const QString& plotFile, const PlotFileEdits& edits);
PlotFileEdits EditsFromJson(const QByteArray& json, const QString& plotFile);

// Where the edits of the plot files are kept: one store file per plot file in a directory of
// the user's, named after the plot file's absolute path (which the file also holds), so that
// a read-only, copied or removed run directory is never written to. Files are written whole
// or not at all.
class EditsStore {
public:
    static constexpr int kVersion = 1;
    // A store file larger than this is refused unread.
    static constexpr long long kMostBytes = 16LL << 20;

    explicit EditsStore(QString directory) : directory_(std::move(directory)) {}
    // The user's: curvista/edits in the user's data directory (XDG_DATA_HOME); "" when the
    // user has none (no home directory), and then nothing is kept between runs.
    static QString UserDirectory();

    // The store file of a plot file (an absolute path).
    QString FileFor(const QString& plotFile) const;

    struct Loaded {
        PlotFileEdits edits;
        std::string problem; // "" when read or when nothing is kept, else the user's message
        // False when the store file must stay as it is (a later format, or a damaged file that
        // could not be moved aside): edits made now are kept for this run only.
        bool writable = true;
    };
    // The edits kept for plotFile. A damaged store file is moved aside (its name with
    // ".damaged"), so that nothing in it is lost, and the problem says so.
    Loaded Load(const QString& plotFile) const;
    // Keeps edits for plotFile: nothing kept removes its store file. Throws OutputError.
    void Save(const QString& plotFile, const PlotFileEdits& edits) const;

private:
    QString directory_;
};

} // namespace curvista
